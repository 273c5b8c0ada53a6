// Breakdown grid files (".bdn"): any bytes either load whole or are refused.
#include "platform/base/CArchive.h"
#include "production/BreakdownGridFile.h"
#include "production/CBreakdownGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CBreakdownGrid grid;
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    try {
        if (LoadGridFile(ar, grid) == GRID_FILE_OK) {
            // A loaded grid stores again.
            CMemFile out;
            CArchive store(&out, CArchive::store);
            StoreGridFile(store, grid);
            store.Close();
        }
    } catch (const CException&) {
    }
    return 0;
}
