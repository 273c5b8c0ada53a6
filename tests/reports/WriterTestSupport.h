// Helpers of the writer tests: a fresh output path per test and the file read back as text.
#pragma once

#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <functional>
#include <string>

namespace writertest {

// A path in a new, empty folder.
inline std::string FreshPath(const char* name)
{
    static int s_count = 0;
    const std::filesystem::path dir = std::filesystem::path(testenv::Root()) / ("writers" + std::to_string(++s_count));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

inline std::string ReadText(const std::string& path)
{
    const auto bytes = testenv::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

inline void WriteText(const std::string& path, const std::string& text)
{
    testenv::WriteFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// What a fresh writer of type W leaves in its file after write and Close.
template <class W>
std::string Written(const std::function<void(W&)>& write)
{
    const std::string path = FreshPath("out");
    W w;
    if (!w.Open(path.c_str()))
        return "<not opened>";
    write(w);
    w.Close();
    return ReadText(path);
}

// Number of entries in the folder of a path (temporary files left behind show up here).
inline int FilesBeside(const std::string& path)
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        ++n;
    return n;
}

} // namespace writertest
