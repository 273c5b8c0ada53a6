// Helpers of the format tests: a format's file bytes and loading bytes into a format.
#pragma once

#include "format/CPrintSetup.h"
#include "format/FormatFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

#include <vector>

namespace formattest {

inline std::vector<BYTE> FileBytes(CPrintSetup& setup)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        StoreFormatFile(ar, setup);
        ar.Close();
    }
    return file.Detach();
}

inline FormatFileResult LoadBytes(const std::vector<BYTE>& bytes, CPrintSetup& setup)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return LoadFormatFile(ar, setup);
}

} // namespace formattest
