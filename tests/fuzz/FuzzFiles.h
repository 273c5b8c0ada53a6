// The files of harnesses whose readers take a path: one temporary folder per run of a
// harness, and the input written whole to a file in it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzzfiles {

// A new folder /tmp/tavi-fuzz-<name>-XXXXXX; the harness ends when none can be made.
inline std::string MakeFolder(const char* name)
{
    std::string pattern = std::string("/tmp/tavi-fuzz-") + name + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

inline void Write(const std::string& path, const uint8_t* data, size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace fuzzfiles
