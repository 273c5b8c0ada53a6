// Breakdown grid files (".bdn"): any bytes either load whole or are refused.
#include "production/BreakdownGridFile.h"
#include "production/CBreakdownGrid.h"
#include "tests/support/MemoryArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CBreakdownGrid grid;
    try {
        int result = -1;
        testsupport::LoadWith(std::vector<BYTE>(data, data + size),
                              [&](CArchive& ar) { result = LoadGridFile(ar, grid); });
        // A loaded grid stores again.
        if (result == GRID_FILE_OK)
            testsupport::StoreWith([&](CArchive& ar) { StoreGridFile(ar, grid); });
    } catch (const CException&) {
    }
    return 0;
}
