/*
 * Reads a program's version from the text file beside it, or from the text built in, with one
 * parser for both.
 */
#include "common/FileVersion.h"

#include "platform/base/Encoding.h"

#include <cstdio>
#include <fstream>
#include <string>

#ifndef TAVI_VERSION
#define TAVI_VERSION "0.0.0.0"
#endif

namespace {

bool ParseVersion(const std::string& text, FILE_VERSION& version)
{
    unsigned part[4] = {};
    int used = 0;
    // Five digits at most keep a number from overflowing, so 99999 is read whole and refused by
    // the range test below; %n stores the length read and is not counted in the 4.
    if (std::sscanf(text.c_str(), "%5u.%5u.%5u.%5u%n", &part[0], &part[1], &part[2], &part[3], &used) != 4)
        return false;
    for (size_t i = size_t(used); i < text.size(); ++i)
        if (text[i] != '\n' && text[i] != '\r' && text[i] != ' ')
            return false;
    for (unsigned p : part)
        if (p > 0xFFFF)
            return false;
    version.dwFileVersionMS = MAKELONG(WORD(part[1]), WORD(part[0]));
    version.dwFileVersionLS = MAKELONG(WORD(part[3]), WORD(part[2]));
    return true;
}

} // namespace

BOOL GetFileVersion(const CString& path, FILE_VERSION& version)
{
    version = FILE_VERSION();
    std::ifstream in(OsPath(path) + ".version");
    std::string text;
    if (!in || !std::getline(in, text) || text.size() > 64)
        return FALSE;
    FILE_VERSION read;
    if (!ParseVersion(text, read))
        return FALSE;
    version = read;
    return TRUE;
}

FILE_VERSION GetBuiltVersion()
{
    FILE_VERSION version;
    // A text that does not parse leaves the version 0.
    ParseVersion(TAVI_VERSION, version);
    return version;
}
