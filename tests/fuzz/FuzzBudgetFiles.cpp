// The budget files (whole budgets, account tables, tokens, fringes, resource costs): the
// first byte picks the kind, the rest is the file. Any bytes either load whole, and then
// store again, or are refused with the damage named; the live budget is never touched,
// as every load reads into objects made for it.
#include "budget/BudgetFiles.h"
#include "budget/CBudget.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CExpTokenList.h"
#include "document/CTaviDoc.h"
#include "platform/base/Exceptions.h"
#include "production/CUnit.h"
#include "tests/support/MemoryArchive.h"

#include <cstdlib>

namespace {

std::vector<BYTE> Stored(CBudget& budget)
{
    return testsupport::StoreWith([&](CArchive& ar) { StoreBudgetFile(ar, budget); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CTaviDoc document;
    document.OnNewDocument();
    CTaviDoc* doc = &document;
    CBudget& live = *doc->GetUnit(0)->GetBudget();
    const std::vector<BYTE> pristine = Stored(live);

    CString damage;
    BudgetFileResult result = BUDGET_FILE_WRONG_KIND;
    const auto load = [&](CArchive& ar) {
        switch (data[0] % BFK_COUNT) {
        case BFK_ACCOUNTS: {
            CBudget fresh(doc->GetUnit(0), doc);
            result = LoadBudgetFile(ar, fresh, &damage);
            if (result == BUDGET_FILE_OK)
                testsupport::StoreWith([&](CArchive& s) { StoreBudgetFile(s, fresh); });
            break;
        }
        case BFK_TABLE: {
            CBudgetParentAcct fresh(&live);
            result = LoadTableFile(ar, fresh, &damage);
            if (result == BUDGET_FILE_OK)
                testsupport::StoreWith([&](CArchive& s) { StoreTableFile(s, fresh); });
            break;
        }
        case BFK_TOKENS: {
            CExpTokenList fresh;
            fresh.CopyFrom(*live.GetTokenList());
            result = LoadTokenFile(ar, fresh, &damage);
            if (result == BUDGET_FILE_OK)
                testsupport::StoreWith([&](CArchive& s) { StoreTokenFile(s, fresh); });
            break;
        }
        case BFK_FRINGES: {
            CFringeList fresh;
            result = LoadFringeFile(ar, live, fresh, &damage);
            if (result == BUDGET_FILE_OK)
                testsupport::StoreWith([&](CArchive& s) { live.SerializeFringes(s, &fresh); });
            CBudget::ReleaseFringeList(fresh);
            break;
        }
        case BFK_COSTS: {
            std::vector<CTaviDoc::RESOURCE_COST_ROW> rows;
            if (ReadBudgetFileTag(ar, BFK_COSTS))
                result = doc->ReadResourceCosts(ar, rows, &damage);
            break;
        }
        }
    };
    try {
        testsupport::LoadWith(std::vector<BYTE>(data + 1, data + size), load);
    } catch (const CException&) {
        // Only a failed read of the tag may throw; the bodies answer DAMAGED.
        if (result != BUDGET_FILE_WRONG_KIND)
            std::abort();
    }
    if (result == BUDGET_FILE_DAMAGED && damage.IsEmpty())
        std::abort();
    if (Stored(live) != pristine)
        std::abort();
    return 0;
}
