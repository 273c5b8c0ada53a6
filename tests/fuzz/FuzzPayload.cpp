// The installer's payload block and SZDD expansion: any bytes are refused or read within
// their bounds, and whatever SZDD compresses expands back to itself.
#include "companions/installer/Payload.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    CPayload payload;
    if (payload.Parse(data, size)) {
        BYTES out;
        for (const PAYLOAD_ENTRY& entry : PayloadTable())
            payload.Contents(entry.id, out);
    }
    BYTES expanded;
    SzddExpand(data, size, expanded, size_t(1) << 22);

    const BYTES packed = SzddCompress(data, size);
    if (!SzddExpand(packed.data(), packed.size(), expanded) || expanded != BYTES(data, data + size))
        std::abort();
    return 0;
}
