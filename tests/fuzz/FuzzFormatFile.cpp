// Script format files (".stp"): any bytes either load whole or are refused, and a refused
// load leaves the live format as it was.
#include "format/CPrintSetup.h"
#include "format/FormatFile.h"
#include "platform/base/CArchive.h"

#include <cstdlib>

static std::vector<BYTE> Stored(CPrintSetup& setup)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    StoreFormatFile(ar, setup);
    ar.Close();
    return file.Detach();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPrintSetup setup;
    static const std::vector<BYTE> pristine = Stored(setup);
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    try {
        if (LoadFormatFile(ar, setup) != FORMAT_FILE_OK && Stored(setup) != pristine)
            std::abort();
        else
            Stored(setup);
    } catch (const CException&) {
    }
    return 0;
}
