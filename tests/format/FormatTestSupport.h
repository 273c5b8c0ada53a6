// Helpers of the format tests: a format's file bytes and loading bytes into a format.
#pragma once

#include "format/CPrintSetup.h"
#include "format/FormatFile.h"
#include "tests/support/MemoryArchive.h"

#include <vector>

namespace formattest {

inline std::vector<BYTE> FileBytes(CPrintSetup& setup)
{
    return testsupport::StoreWith([&setup](CArchive& ar) { StoreFormatFile(ar, setup); });
}

inline FormatFileResult LoadBytes(const std::vector<BYTE>& bytes, CPrintSetup& setup)
{
    FormatFileResult result{};
    testsupport::LoadWith(bytes, [&](CArchive& ar) { result = LoadFormatFile(ar, setup); });
    return result;
}

} // namespace formattest
