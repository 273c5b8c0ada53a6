// The element lists of a document file: the first byte picks the list, the rest is its
// stored form. Any bytes either read as a list or raise the archive's exception; what was
// read stores again, and freeing the document afterwards touches nothing freed (a count
// that wrapped would), nor leaves anything behind.
#include "content/CElementList.h"
#include "document/CTaviDoc.h"
#include "platform/base/Exceptions.h"
#include "tests/support/MemoryArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CTaviDoc doc;
    doc.OnNewDocument();
    CElementList* lists[] = {&doc.GetThreadList(),   &doc.GetOutlineElementList(), &doc.GetResourceList(),
                             &doc.GetBreakdownPageList(), &doc.GetUnitList(),      &doc.GetNoteList(),
                             &doc.GetScriptOrderList(), &doc.GetChronoList()};
    const size_t pick = data[0] % (sizeof lists / sizeof lists[0]);
    CElementList& list = *lists[pick];
    // Script order and chronology are stored against the outline, the rest on their own.
    const bool owned = pick >= 6;
    const auto serialize = [&](CArchive& ar) {
        if (owned)
            list.SerializeWithOwner(ar, doc.GetOutlineElementList());
        else
            list.Serialize(ar, &doc);
    };
    try {
        testsupport::LoadWith(std::vector<BYTE>(data + 1, data + size), serialize);
        testsupport::StoreWith(serialize);
    } catch (const CException&) {
    }
    return 0;
}
