// Helpers of the production tests: byte builders for the stored forms, with the shared
// message recorder and memory archives of tests/support.
#pragma once

#include "platform/base/CString.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/MessageRecorder.h"

#include <cstring>
#include <vector>

using testsupport::MessageRecorder;
using testsupport::LoadObject;
using testsupport::LoadWith;
using testsupport::StoreObject;
using testsupport::StoreWith;

inline std::vector<BYTE> Int32(int v)
{
    return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
}

inline std::vector<BYTE>& operator+=(std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected stored bytes, written field by field without the archive: little-endian
// integers, counted strings below 255 bytes, dates as status then the day count.
class Golden {
public:
    Golden& Byte(BYTE v) { return Raw(&v, 1); }
    Golden& Word(WORD v) { return Raw(&v, 2); }
    Golden& Int(int v) { return Raw(&v, 4); }
    Golden& Dbl(double v) { return Raw(&v, 8); }
    Golden& Str(const char* text)
    {
        const size_t n = std::strlen(text);
        Byte(BYTE(n));
        return Raw(text, n);
    }
    Golden& Str(const CString& text) { return Str(text.GetString()); }
    Golden& Date(double day) { return Int(0).Dbl(day); }
    // The extension block: an empty int array and an empty string array.
    Golden& Trailer() { return Int(0).Int(0); }
    // The element part: name, extension block, unique id.
    Golden& Element(const char* name, int id) { return Str(name).Trailer().Int(id); }
    Golden& Append(const std::vector<BYTE>& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    operator const std::vector<BYTE>&() const { return bytes; }

    std::vector<BYTE> bytes;

private:
    Golden& Raw(const void* p, size_t n)
    {
        const BYTE* b = static_cast<const BYTE*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
};
