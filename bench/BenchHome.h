// Points HOME and the XDG folders at a temporary folder while it lives, so a benchmark
// leaves the user's settings and files alone.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class CBenchHome {
public:
    CBenchHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavi-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern;
        setenv("HOME", m_root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root + "/.local/share").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (m_root + "/Documents").c_str(), 1);
    }
    ~CBenchHome()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};
