// ScopedValue: a change to a variable (an option, a global) that is undone when the scope
// ends, however the test leaves it, failed assertions included.
#pragma once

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

} // namespace testsupport
