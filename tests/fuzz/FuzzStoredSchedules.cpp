// A unit's record as the document file holds it, with its stored schedules, read beside a
// generated production of six scenes (the pages its schedules name by index): the first
// byte picks the unit, the first (which schedules the six) or the second (which holds
// nothing, so what it names is another unit's), the rest is the record. Any bytes
// either read or raise the archive's exception. What was read stores again; then every
// stored schedule is loaded into the unit's schedule and the load undone, as the "Load
// Schedule" dialog would, and the document is freed: nothing is touched after it was
// freed, nothing is left behind, and a page is never freed while a schedule holds it.
#include "document/CTaviDoc.h"
#include "platform/base/Exceptions.h"
#include "production/CUnit.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/ProductionGenerator.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CTaviDoc doc;
    GenerateProduction(doc, {6, 4, 1});
    auto* unit = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(data[0] & 1));
    try {
        testsupport::LoadObject(*unit, std::vector<BYTE>(data + 1, data + size));
    } catch (const CException&) {
        return 0;
    }
    testsupport::StoreObject(*unit);
    const int count = unit->GetStoredScheduleCount();
    for (int i = 0; i < count; ++i) {
        // A changed schedule asks first; the headless message box answers its default.
        if (!doc.DoCmdLoadStoredSchedule(unit, i))
            continue;
        if (unit->GetStoredScheduleCount() != count)
            std::abort();
        doc.OnEditUndo();
    }
    testsupport::StoreObject(*unit);
    return 0;
}
