// Loading and saving the budget files. A file is read whole into objects made for it and
// checked before anything of the document changes; a file of another kind or a damaged
// one is refused with its message, and the undo history stays as it was.
#include "document/CTaviDoc.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "budget/BudgetFiles.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/Exceptions.h"
#include "production/CResource.h"
#include "production/CUnit.h"

#include <memory>

namespace {


// Opens the file and runs the reader over it; false, with the message shown, when the
// file cannot be opened, is of another kind or is damaged.
bool ReadBudgetFile(const char* path, BudgetFileKind kind, const std::function<BudgetFileResult(CArchive&, CString*)>& read,
                    const std::function<bool()>& afterTag = nullptr)
{
    // The reader fills this in when it returns BUDGET_FILE_DAMAGED. It is declared outside the try
    // block, so the text can be shown after the archive and file have been closed.
    CString damage;
    BudgetFileResult result = BUDGET_FILE_OK;
    try {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        // The tag is read first, so a file of another kind never reaches the body reader, which
        // would take its bytes for the wrong structure.
        if (!ReadBudgetFileTag(ar, kind)) {
            result = BUDGET_FILE_WRONG_KIND;
        } else {
            // This runs once the kind is known to be right but before the body is read, so the
            // user is not asked about merging a file that would be refused anyway. A false answer
            // here is a cancel and returns without a message.
            if (afterTag && !afterTag())
                return false;
            result = read(ar, &damage);
        }
    } catch (const CFileException& e) {
        AfxMessageBox(CString("Unable to open the file ") + (path ? path : "") + "\n" + e.GetErrorMessage(),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (result == BUDGET_FILE_WRONG_KIND)
        AfxMessageBox(BudgetFileKinds[kind].notThisKind, MB_OK | MB_ICONWARNING);
    else if (result == BUDGET_FILE_DAMAGED)
        AfxMessageBox(damage, MB_OK | MB_ICONEXCLAMATION);
    return result == BUDGET_FILE_OK;
}

} // namespace

// ---- loading

CBudget* CTaviDoc::LoadBudget(CBudget* budget, const char* path)
{
    // The budget passed in serves only to find its unit. The file is loaded into a new budget made
    // for that unit, so a failed load leaves the present one in place.
    CUnit* unit = FindBudgetUnit(budget);
    if (!unit)
        return nullptr;
    auto fresh = std::make_unique<CBudget>(unit, this);
    if (!ReadBudgetFile(path, BFK_ACCOUNTS, [&](CArchive& ar, CString* damage) {
            return LoadBudgetBody(ar, *fresh, damage);
        }))
        return nullptr;
    // Only a budget that loaded replaces the unit's, and only then does history go.
    UndoFlushCue();
    // The head is added after the flush, which would otherwise take it away too, and before the
    // budget is swapped.
    UndoAddHeadBudget(UG_LOAD_CHART_OF_ACCTS, nullptr);
    // The raw pointer is taken before the move empties fresh. It is needed below for the token
    // update and as the return value.
    CBudget* loaded = fresh.get();
    SetUnitBudget(unit, std::move(fresh));
    // Tokens are recalculated only for an active budget, and only after it has been installed in
    // the unit. The hardwired values are set first because the evaluation that follows may use
    // them.
    if (loaded->IsActive()) {
        loaded->SetHardwiredTokenValues();
        loaded->ReevaluateTokens();
    }
    return loaded;
}

// Replaces a top-level account with the table in the file and returns the new account. Null means
// that nothing was replaced: the account is missing, has no budget or list, or is not top level,
// the user declined, or the file could not be loaded.
CBudgetParentAcct* CTaviDoc::LoadTable(CBudgetAcct* account, const char* path)
{
    CBudget* budget = account ? account->GetBudget() : nullptr;
    CBudgetAcctList* list = account ? account->GetList() : nullptr;
    if (!budget || !list || !account->IsTopLevel())
        return nullptr;
    // The question comes before the file is opened, and only when there are children to lose. An
    // account without children is replaced without asking.
    if (account->GetChildCount(true) > 0 &&
        AfxMessageBox("This operation will overwrite account " + account->GetFullNumber() + " and all its children.",
                      MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return nullptr;
    auto fresh = std::make_unique<CBudgetParentAcct>(budget);
    if (!ReadBudgetFile(path, BFK_TABLE, [&](CArchive& ar, CString* damage) {
            return LoadTableBody(ar, *fresh, damage);
        }))
        return nullptr;
    // The table takes the number and excluded state of the account it replaces, whatever the file
    // held, so it fills the same slot in the chart.
    fresh->SetNumber(account->GetNumber());
    fresh->SetExcluded(account->IsExcluded());
    // The neighbour is looked up while the account is still in the list. After the removal there
    // would be nothing to tell where the table belongs.
    CBudgetAcct* follower = list->GetNext(account);
    UndoAddHeadBudget(UG_LOAD_TABLE, account);
    RemoveBudgetAcct(list, account);
    // Ownership is given up here because the list takes a raw pointer. From this line on fresh no
    // longer deletes the table.
    CBudgetParentAcct* table = fresh.release();
    InsertBudgetAcct(list, table, follower);
    return table;
}

// The new list is prepared in two steps: the callback run after the tag puts in what is kept of
// the current tokens, then the body reader adds the file's tokens to that same list. The budget's
// own list is untouched until the whole file has loaded.
bool CTaviDoc::LoadTokens(CBudget* budget, const char* path, const std::function<int()>& askMerge)
{
    if (!budget)
        return false;
    CExpTokenList* current = budget->GetTokenList();
    auto tokens = std::make_unique<CExpTokenList>();
    const bool ok = ReadBudgetFile(
        path, BFK_TOKENS, [&](CArchive& ar, CString* damage) { return LoadTokenBody(ar, *tokens, damage); },
        [&] {
            // Merging is the default, so the user is asked only if there are formula tokens that
            // an overwrite would drop. Without an askMerge callback the load merges.
            int choice = BUDGET_LOAD_MERGE;
            if (current->HasFormulaTokens())
                choice = askMerge ? askMerge() : BUDGET_LOAD_MERGE;
            if (choice == BUDGET_LOAD_MERGE) {
                tokens->CopyFrom(*current);
                return true;
            }
            // Any answer other than merge or overwrite cancels the load.
            if (choice != BUDGET_LOAD_OVERWRITE)
                return false;
            // Overwriting drops only the formula tokens. Value tokens are carried over as copies,
            // since the current list keeps its own objects until it is replaced.
            for (int i = 0; i < current->GetCount(); ++i)
                if (const CExpToken* t = current->GetAt(i); t->GetState() == CExpToken::STATE_VALUE) {
                    auto* copy = new CExpToken;
                    copy->CopyFrom(*t);
                    tokens->Insert(copy);
                }
            return true;
        });
    if (!ok)
        return false;
    UndoAddHeadBudget(UG_LOAD_TOKENS, nullptr);
    SetBudgetTokenList(budget, std::move(tokens));
    return true;
}

bool CTaviDoc::LoadFringes(CBudget* budget, const char* path, const std::function<int()>& askMerge)
{
    if (!budget)
        return false;
    auto fringes = std::make_unique<CFringeList>();
    // Released unless installed.
    struct Owner {
        // A reference, so the destructor sees whether the list is still held. After a successful
        // load the move has emptied the pointer and nothing is released. On an early return the
        // contents are released first, and the list itself goes afterwards, because owner is
        // declared after fringes and so is destroyed before it.
        std::unique_ptr<CFringeList>& list;
        ~Owner()
        {
            if (list)
                CBudget::ReleaseFringeList(*list);
        }
    } owner{fringes};
    const bool ok = ReadBudgetFile(
        path, BFK_FRINGES,
        [&](CArchive& ar, CString* damage) { return LoadFringeBody(ar, *budget, *fringes, damage); },
        [&] {
            // As with tokens, merging is the default and the question is asked only if the budget
            // already has fringes. Overwriting starts from an empty list and keeps none of them.
            int choice = BUDGET_LOAD_MERGE;
            if (!budget->GetFringes().empty())
                choice = askMerge ? askMerge() : BUDGET_LOAD_MERGE;
            if (choice == BUDGET_LOAD_MERGE)
                CBudget::CopyFringes(*fringes, budget->GetFringes());
            return choice == BUDGET_LOAD_MERGE || choice == BUDGET_LOAD_OVERWRITE;
        });
    if (!ok)
        return false;
    // The limit is tested on the finished list, so after a merge it covers the budget's fringes
    // and the file's together. Exactly MAX_FRINGES is still accepted.
    if (fringes->size() > size_t(CBudget::MAX_FRINGES)) {
        AfxMessageBox(FringeLimitMessage);
        return false;
    }
    UndoAddHeadBudget(UG_LOAD_FRINGES, nullptr);
    SetBudgetFringeList(budget, std::move(fringes));
    return true;
}

// ---- saving (atomically: a failed save leaves the earlier file)

void CTaviDoc::SaveBudgetFile(const char* path, CBudget& budget)
{
    StoreFileAtomically(path, [&](CArchive& ar) { StoreBudgetFile(ar, budget); });
}

void CTaviDoc::SaveTableFile(const char* path, CBudgetParentAcct& table)
{
    StoreFileAtomically(path, [&](CArchive& ar) { StoreTableFile(ar, table); });
}

void CTaviDoc::SaveTokenFile(const char* path, CBudget& budget)
{
    StoreFileAtomically(path, [&](CArchive& ar) { StoreTokenFile(ar, *budget.GetTokenList()); });
}

void CTaviDoc::SaveFringeFile(const char* path, CBudget& budget)
{
    StoreFileAtomically(path, [&](CArchive& ar) { StoreFringeFile(ar, budget); });
}

// ---- resource costs (".rsc")

namespace {

void SerializeRateMap(CArchive& ar, const std::map<CString, int>& rates)
{
    // The count goes first because ReadRateMap needs it to know how many pairs follow. The two
    // functions must change together.
    ar << int(rates.size());
    for (const auto& [name, rate] : rates)
        ar << name << rate;
}

// A 32-bit count of (name, rate) pairs, each at least a length byte and the rate.
void ReadRateMap(CArchive& ar, std::vector<std::pair<CString, int>>& rates)
{
    int count = 0;
    ar >> count;
    // The sign is tested before the cast below, which would turn a negative count into a huge
    // unsigned one.
    if (count < 0)
        ar.ThrowDamage(CArchiveException::badIndex, "resource costs");
    // Checks the count against the archive before the loop trusts it: a count of 1000 needs at
    // least 5000 bytes.
    ar.CheckAvailable(ULONGLONG(count), 5);
    for (int i = 0; i < count; ++i) {
        CString name;
        int rate = 0;
        ar >> name >> rate;
        rates.emplace_back(name, rate);
    }
}

} // namespace

void CTaviDoc::SaveResourceCostFile(const char* path)
{
    StoreFileAtomically(path, [&](CArchive& ar) {
        WriteFileTag(ar, BudgetFileKinds[BFK_COSTS].tag, BudgetFileSchema);
        ar << int(m_categories.GetSize());
        for (int i = 0; i < m_categories.GetSize(); ++i) {
            // An empty category is written as its name alone, with no member count.
            // ReadResourceCosts skips on the same test, so both sides must agree or the reader
            // would lose its place.
            ar << m_categories[i];
            if (m_categories[i].IsEmpty())
                continue;
            // Members are collected first because their count has to be written ahead of them. The
            // type range test must precede the cast, as m_resources holds CElement pointers.
            std::vector<CResource*> members;
            for (CElement* e : m_resources)
                if (e->GetType() >= ET_RESOURCE && e->GetType() <= ET_CHARACTER &&
                    static_cast<CResource*>(e)->GetCategory() == i)
                    members.push_back(static_cast<CResource*>(e));
            ar << int(members.size());
            for (CResource* r : members) {
                ar << r->GetName(EF_NAME) << r->Info().dailyRate << r->Info().flatRate;
                SerializeRateMap(ar, r->GetAssocDailyRates());
                SerializeRateMap(ar, r->GetAssocFlatRates());
            }
        }
    });
}

BudgetFileResult CTaviDoc::ReadResourceCosts(CArchive& ar, std::vector<RESOURCE_COST_ROW>& rows, CString* damage) const
{
    rows.clear();
    try {
        int categories = 0;
        ar >> categories;
        // A document has at most 128 category codes.
        if (categories < 0 || categories > 128)
            ar.ThrowDamage(CArchiveException::badIndex, "resource costs");
        for (int c = 0; c < categories; ++c) {
            CString category;
            ar >> category;
            if (category.IsEmpty())
                continue;
            // The category is matched by its name, as the file's order need not be this
            // document's. A negative index means the document lacks the category; its rows are
            // still read, but with no resource.
            const int index = GetCategoryIndex(category);
            int count = 0;
            ar >> count;
            if (count < 0)
                ar.ThrowDamage(CArchiveException::badIndex, "resource costs");
            // A name's length byte, two rates and two map counts each.
            ar.CheckAvailable(ULONGLONG(count), 17);
            for (int i = 0; i < count; ++i) {
                RESOURCE_COST_ROW row;
                row.category = category;
                ar >> row.name >> row.dailyRate >> row.flatRate;
                std::vector<std::pair<CString, int>> daily, flat;
                ReadRateMap(ar, daily);
                ReadRateMap(ar, flat);
                row.resource = nullptr;
                for (CElement* e : m_resources)
                    if (e->GetType() >= ET_RESOURCE && e->GetType() <= ET_CHARACTER && index >= 0 &&
                        static_cast<CResource*>(e)->GetCategory() == index &&
                        e->GetName(EF_NAME).CompareNoCase(row.name) == 0) {
                        row.resource = static_cast<CResource*>(e);
                        break;
                    }
                // The resource's own row comes first, followed by one row for each associated
                // rate. Two daily rates and one flat rate give four rows.
                rows.push_back(row);
                for (const auto& [name, rate] : daily) {
                    RESOURCE_COST_ROW a = row;
                    a.assocName = name;
                    a.dailyRate = rate;
                    // Minus one marks the rate this row does not carry. A name found in both maps
                    // gives two rows, each with one rate.
                    a.flatRate = -1;
                    rows.push_back(a);
                }
                for (const auto& [name, rate] : flat) {
                    RESOURCE_COST_ROW a = row;
                    a.assocName = name;
                    a.dailyRate = -1;
                    a.flatRate = rate;
                    rows.push_back(a);
                }
            }
        }
    } catch (const CArchiveException& e) {
        // Rows read before the damage are dropped, so the caller never gets part of a file.
        rows.clear();
        if (damage)
            *damage = e.GetErrorMessage();
        return BUDGET_FILE_DAMAGED;
    }
    return BUDGET_FILE_OK;
}

// Returns true only if a cost was really changed. An unreadable file and a load that altered
// nothing both give false.
bool CTaviDoc::LoadResourceCosts(const char* path, const std::function<void(std::vector<RESOURCE_COST_ROW>&)>& choose)
{
    std::vector<RESOURCE_COST_ROW> rows;
    if (!ReadBudgetFile(path, BFK_COSTS, [&](CArchive& ar, CString* damage) { return ReadResourceCosts(ar, rows, damage); }))
        return false;
    // Rows are offered ticked where the document has the resource; the dialog may untick.
    for (RESOURCE_COST_ROW& row : rows)
        row.chosen = row.resource != nullptr;
    if (choose)
        choose(rows);
    UndoAddHeadBudget(UG_LOAD_RESOURCE_COSTS, nullptr);
    bool changed = false;
    for (const RESOURCE_COST_ROW& row : rows) {
        if (!row.chosen || !row.resource)
            continue;
        RESOURCE_COST cost;
        cost.resource = row.resource;
        cost.assocName = row.assocName;
        cost.dailyRate = row.dailyRate < 0 ? -1 : row.dailyRate;
        cost.flatRate = row.flatRate < 0 ? -1 : row.flatRate;
        // The call stands on the left of the operator so that it runs for every chosen row. The
        // other way round, short-circuiting would skip all rows after the first change.
        changed = ApplyResourceCost(cost) || changed;
    }
    if (changed) {
        PlayWaveSound(SOUND_NOTICE);
        return true;
    }
    // Nothing changed, so the undo group opened above is taken off again, and the budget window's
    // buttons are brought back in step.
    UndoRemoveLastGroup(0);
    if (m_budgetWindow)
        m_budgetWindow->RefreshUndoButtons();
    return false;
}
