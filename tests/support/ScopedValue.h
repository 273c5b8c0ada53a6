// ScopedValue: a change to a variable (an option, a global) that is undone when the scope
// ends, however the test leaves it, failed assertions included.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

template <typename T>
class ScopedValue {
public:
    template <typename V>
    ScopedValue(T& target, V&& value) : m_target(target), m_saved(target)
    {
        m_target = std::forward<V>(value);
    }
    ~ScopedValue() { m_target = std::move(m_saved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

    // Changes the value again within the scope; the first saved value still comes back.
    template <typename V>
    void Set(V&& value)
    {
        m_target = std::forward<V>(value);
    }

private:
    T& m_target;
    T m_saved;
};

template <typename T, typename V>
ScopedValue(T&, V&&) -> ScopedValue<T>;

// The same for an environment variable: set for the scope, then as it was (or unset).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_saved = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_saved)
            ::setenv(m_name.c_str(), m_saved->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_saved;
};

} // namespace testsupport
