// The word lists conv.dat and header.dat: any bytes either read as lists or raise the
// archive's exception.
#include "common/WordLists.h"
#include "platform/base/CArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStringList lists[8];
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    try {
        SerializeWordLists(ar, lists, 8);
    } catch (const CException&) {
    }
    return 0;
}
