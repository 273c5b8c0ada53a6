// Helpers of the workbook tests: the records of a BIFF5 stream, and the real readers
// (python3-xlrd, Gnumeric's ssconvert) run on a written file.
#pragma once

#include "tests/support/RunCommand.h"
#include "platform/base/Types.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace workbooktest {

struct RECORD {
    WORD type;
    size_t offset; // of the record header in the stream
    std::vector<BYTE> data;

    WORD Word(size_t at) const { return WORD(data[at] | data[at + 1] << 8); }
    DWORD Dword(size_t at) const { return DWORD(Word(at)) | DWORD(Word(at + 2)) << 16; }
    double Double(size_t at) const
    {
        double d;
        std::memcpy(&d, &data[at], 8);
        return d;
    }
    std::string Text(size_t at, size_t lengthBytes) const
    {
        const size_t n = lengthBytes == 1 ? data[at] : Word(at);
        return std::string(data.begin() + long(at + lengthBytes), data.begin() + long(at + lengthBytes + n));
    }
};

inline std::vector<RECORD> Records(const std::vector<BYTE>& stream)
{
    std::vector<RECORD> out;
    size_t at = 0;
    while (at + 4 <= stream.size()) {
        const WORD type = WORD(stream[at] | stream[at + 1] << 8);
        const WORD length = WORD(stream[at + 2] | stream[at + 3] << 8);
        if (at + 4 + length > stream.size())
            break;
        out.push_back(RECORD{type, at, std::vector<BYTE>(stream.begin() + long(at + 4), stream.begin() + long(at + 4 + length))});
        at += 4 + length;
    }
    return out;
}

inline std::vector<const RECORD*> OfType(const std::vector<RECORD>& records, WORD type)
{
    std::vector<const RECORD*> out;
    for (const RECORD& r : records)
        if (r.type == type)
            out.push_back(&r);
    return out;
}

// Runs a command line; answers its standard output and sets the exit status.
inline std::string Run(const std::string& command, int& status) { return testsupport::RunCommand(command, status); }

// Runs a Python script with the system's python3 (the one python3-xlrd installs into),
// the workbook's path as its one argument.
inline std::string RunPython(const std::string& script, const std::string& path, int& status)
{
    const std::string scriptPath = path + ".py";
    if (FILE* f = std::fopen(scriptPath.c_str(), "w")) {
        std::fwrite(script.data(), 1, script.size(), f);
        std::fclose(f);
    }
    return Run("/usr/bin/python3 '" + scriptPath + "' '" + path + "' 2>&1", status);
}

// Every sheet of the workbook recalculated by Gnumeric and written as CSV, one file per
// sheet; answers the text of sheet `sheet` (0-based), empty when conversion failed.
inline std::string RecalculatedCsv(const std::string& path, int sheet, int& status)
{
    const std::string out = path + ".csv";
    Run("ssconvert --recalc -S '" + path + "' '" + out + "' > '" + out + ".log' 2>&1", status);
    std::string text;
    if (FILE* f = std::fopen((out + "." + std::to_string(sheet)).c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

} // namespace workbooktest
