// Script format files (".stp"): any bytes either load whole or are refused, and a refused
// load leaves the live format as it was.
#include "format/CPrintSetup.h"
#include "format/FormatFile.h"
#include "tests/support/MemoryArchive.h"

#include <cstdlib>

static std::vector<BYTE> Stored(CPrintSetup& setup)
{
    return testsupport::StoreWith([&](CArchive& ar) { StoreFormatFile(ar, setup); });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPrintSetup setup;
    static const std::vector<BYTE> pristine = Stored(setup);
    try {
        int result = -1;
        testsupport::LoadWith(std::vector<BYTE>(data, data + size),
                              [&](CArchive& ar) { result = LoadFormatFile(ar, setup); });
        if (result != FORMAT_FILE_OK && Stored(setup) != pristine)
            std::abort();
        else
            Stored(setup);
    } catch (const CException&) {
    }
    return 0;
}
