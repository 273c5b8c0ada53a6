// The budget edit primitives: every change to a budget goes through one of them. Each
// records its undo entry (unless recording is suspended, as during replay), makes its
// change and sends its budget hint. Replay is in CTaviDoc_UndoBudget.cpp.
#include "document/CTaviDoc.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetChart.h"
#include "budget/CBudgetComponent.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetTextComponent.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "document/BUDGET_UNDO.h"
#include "production/CResource.h"
#include "production/CUnit.h"

#include <algorithm>
#include <utility>

namespace {

// Applies single changes to budget data and leaves behind what is needed to take them back. A
// setter puts the old value into a BUDGET_UNDO, passes it to UndoAddBudget, changes the object,
// refreshes what depends on it and notifies the views; account edits also make that account
// current. Inserts and removals note the follower before the list changes, while moves are
// recorded after they succeed. Entries that carry an object in or out of a list hold counted
// references. A record made without a kind keeps a bare pointer, so its object must outlive the
// entry.
std::unique_ptr<BUDGET_UNDO> Record(void* object, BUDGET_UNDO::KEEP kind = BUDGET_UNDO::KEEP_NONE)
{
    auto record = std::make_unique<BUDGET_UNDO>();
    record->Hold(object, kind);
    return record;
}

// Copies the text into the record, so it has to be called while the object still holds the old
// value. The owner is used for component entries, where it is the detail account the component
// belongs to.
std::unique_ptr<BUDGET_UNDO> TextRecord(void* object, const CString& text, void* owner = nullptr)
{
    auto record = Record(object);
    record->text = text;
    record->owner = owner;
    return record;
}

// The integer counterpart of TextRecord. Flags travel through it as well, a bool arriving as 0 or
// 1.
std::unique_ptr<BUDGET_UNDO> ValueRecord(void* object, int value, void* owner = nullptr)
{
    auto record = Record(object);
    record->value = value;
    record->owner = owner;
    return record;
}

} // namespace

// ---- records

void BUDGET_UNDO::AddRef(void* what, KEEP kind)
{
    // Null is accepted, so Hold can pass a missing follower straight through.
    if (!what)
        return;
    // The pointer carries no type, so kind alone decides the cast; a kind that does not match the
    // object would treat its memory as another class. KEEP_NONE falls to the default and takes no
    // reference.
    switch (kind) {
    case KEEP_ACCT: static_cast<CBudgetAcct*>(what)->AddRef(); break;
    case KEEP_COMPONENT: static_cast<CBudgetComponent*>(what)->AddRef(); break;
    case KEEP_TOKEN: static_cast<CExpToken*>(what)->AddRef(); break;
    case KEEP_FRINGE: ++static_cast<FRINGE*>(what)->refCount; break;
    case KEEP_ELEMENT: static_cast<CElement*>(what)->AddUndoRef(); break;
    default: break;
    }
}

// The mirror image of AddRef. The two switches must list the same kinds: a kind handled in one and
// not in the other would leak the object or release it too early.
void BUDGET_UNDO::Release(void* what, KEEP kind)
{
    if (!what)
        return;
    switch (kind) {
    case KEEP_ACCT: static_cast<CBudgetAcct*>(what)->Release(); break;
    case KEEP_COMPONENT: static_cast<CBudgetComponent*>(what)->Release(); break;
    case KEEP_TOKEN: static_cast<CExpToken*>(what)->Release(); break;
    case KEEP_FRINGE: {
        auto* fringe = static_cast<FRINGE*>(what);
        // FRINGE is counted by a plain field, so the last holder has to delete it here. The
        // decrement comes first: a count of 1 drops to 0 and the fringe goes, a count of 2 drops
        // to 1 and it stays.
        if (--fringe->refCount <= 0)
            delete fringe;
        break;
    }
    case KEEP_ELEMENT: {
        auto* element = static_cast<CElement*>(what);
        // An element has a separate count for undo references. After that is lowered,
        // DeleteIfUnreferenced decides whether the element goes, since it may still be in use
        // elsewhere.
        element->RemoveUndoRef();
        CElement::DeleteIfUnreferenced(element);
        break;
    }
    default: break;
    }
}

// Takes references to an object and, for inserts and removals, to the neighbour that marks its
// place. Meant for a fresh record: pointers already stored would be overwritten without being
// released.
void BUDGET_UNDO::Hold(void* what, KEEP kind, void* follower)
{
    object = what;
    objectKind = kind;
    AddRef(object, objectKind);
    before = follower;
    // Object and follower come from the same list and share one kind. With no follower the kind is
    // KEEP_NONE, so the destructor has nothing to release for it.
    beforeKind = follower ? kind : KEEP_NONE;
    AddRef(before, beforeKind);
}

// Runs when an entry is discarded and gives back the references taken by Hold. If the entry was
// the last holder of a removed object, this is where that object is deleted.
BUDGET_UNDO::~BUDGET_UNDO()
{
    Release(object, objectKind);
    Release(before, beforeKind);
    // A fringe list stores bare FRINGE pointers, so destroying the container would not give up its
    // references; ReleaseFringeList does that beforehand.
    if (fringes)
        CBudget::ReleaseFringeList(*fringes);
}

// The one gate through which the budget entries pass. While recording is suspended the record is
// simply destroyed, references included, so primitives may build one without asking first.
void CTaviDoc::UndoAddBudget(BYTE type, std::unique_ptr<BUDGET_UNDO> record)
{
    if (!IsRecordingUndo() || !record)
        return;
    // The undo list stores the record as an integer. Ownership passes to it only if UndoAdd
    // accepts the entry; release() then stops this pointer from deleting it. If it is refused, the
    // record is freed on return.
    if (UndoAdd(type, -1, -1, reinterpret_cast<INT_PTR>(record.get())))
        record.release();
}

// Budget hints go through here without a sender unless one is given. The arguments are reordered
// for NotifyViews, which wants the sender first.
void CTaviDoc::NotifyBudget(int code, void* object, const void* sender) { NotifyViews(sender, code, object); }

// A token list has no link to its budget that is used here, so the units are searched for the
// budget holding this very list. Null comes back for a list that is not installed in a unit.
CBudget* CTaviDoc::FindTokenListBudget(const CExpTokenList* list) const
{
    if (!list)
        return nullptr;
    for (CElement* e : m_units) {
        CBudget* budget = static_cast<CUnit*>(e)->GetBudget();
        if (budget && budget->GetTokenList() == list)
            return budget;
    }
    return nullptr;
}

// Values that name or use a token are recomputed whenever tokens change, so totals read
// afterwards see the new values.
void CTaviDoc::ReevaluateTokensOf(const CExpTokenList* list)
{
    // Without an owning budget there is nothing to recompute, as when a token is edited before its
    // list has been given to a unit.
    if (CBudget* budget = FindTokenListBudget(list))
        budget->ReevaluateTokens();
}

// ---- the budget and its lists

std::unique_ptr<CBudget> CTaviDoc::SetUnitBudget(CUnit* unit, std::unique_ptr<CBudget> budget)
{
    // With an argument missing, the budget offered is handed back, so ownership returns to the
    // caller and nothing is lost.
    if (!unit || !budget)
        return budget;
    // Taken before the move, after which the parameter is empty; the hint below still needs the
    // pointer.
    CBudget* added = budget.get();
    std::unique_ptr<CBudget> old = unit->SetBudget(std::move(budget));
    // While recording, the undo entry takes the old budget and the method returns null. With
    // recording suspended, as in replay, the old budget goes to the caller, who can keep it for
    // the opposite direction.
    if (IsRecordingUndo()) {
        auto record = Record(unit);
        record->budget = std::move(old);
        UndoAddBudget(UT_UNIT_BUDGET, std::move(record));
    }
    NotifyBudget(HINT_UNIT_BUDGET, added);
    return old;
}

std::unique_ptr<CExpTokenList> CTaviDoc::SetBudgetTokenList(CBudget* budget, std::unique_ptr<CExpTokenList> list)
{
    if (!budget || !list)
        return list;
    // The old list is swapped out first, then the hardwired values are written into the new one,
    // and then its tokens are evaluated. Evaluating earlier would let formulas work with hardwired
    // tokens that have not been filled in yet.
    std::unique_ptr<CExpTokenList> old = budget->ReplaceTokenList(std::move(list));
    budget->SetHardwiredTokenValues();
    budget->ReevaluateTokens();
    // The entry becomes the owner of the old list, so the return value is null while recording and
    // the old list otherwise.
    if (IsRecordingUndo()) {
        auto record = Record(budget);
        record->tokens = std::move(old);
        UndoAddBudget(UT_TOKEN_LIST, std::move(record));
    }
    NotifyBudget(HINT_BUDGET_TOKEN_LIST, nullptr);
    return old;
}

std::unique_ptr<CFringeList> CTaviDoc::SetBudgetFringeList(CBudget* budget, std::unique_ptr<CFringeList> list)
{
    if (!budget || !list)
        return list;
    // After the swap the parameter holds the budget's former fringes. These go into the undo
    // entry, or back to the caller when recording is suspended.
    budget->SwapFringeList(*list);
    if (IsRecordingUndo()) {
        auto record = Record(budget);
        record->fringes = std::move(list);
        UndoAddBudget(UT_FRINGE_LIST, std::move(record));
    }
    NotifyBudget(HINT_BUDGET_FRINGE_LIST, nullptr);
    return list;
}

// ---- fringes

void CTaviDoc::SetFringeName(FRINGE* fringe, const char* text)
{
    if (!fringe)
        return;
    // The argument is built before the assignment below, so the entry keeps the old name. With the
    // two lines exchanged, undo would restore the new one.
    UndoAddBudget(UT_FRINGE_NAME, TextRecord(fringe, fringe->name));
    fringe->name = text ? text : "";
    NotifyBudget(HINT_FRINGE_NAME, fringe);
}

void CTaviDoc::SetFringeDescription(FRINGE* fringe, const char* text)
{
    if (!fringe)
        return;
    // The old description is copied into the entry even when the text is the same; the test for
    // unchanged text is made in DoCmdEditFringe.
    UndoAddBudget(UT_FRINGE_DESCRIPTION, TextRecord(fringe, fringe->description));
    fringe->description = text ? text : "";
    NotifyBudget(HINT_FRINGE_DESCRIPTION, fringe);
}

// The entry keeps the old percent itself, so undo gives back exactly what was there.
void CTaviDoc::SetFringePercent(FRINGE* fringe, double percent)
{
    if (!fringe)
        return;
    if (IsRecordingUndo()) {
        auto record = Record(fringe);
        record->real = fringe->percent;
        UndoAddBudget(UT_FRINGE_PERCENT, std::move(record));
    }
    fringe->percent = percent;
    NotifyBudget(HINT_FRINGE_PERCENT, fringe);
}

// The ceiling is a whole number and fits the entry's int value, whereas the percent needs the
// separate real field.
void CTaviDoc::SetFringeCeiling(FRINGE* fringe, int ceiling)
{
    if (!fringe)
        return;
    UndoAddBudget(UT_FRINGE_CEILING, ValueRecord(fringe, fringe->ceiling));
    fringe->ceiling = ceiling;
    NotifyBudget(HINT_FRINGE_CEILING, fringe);
}

void CTaviDoc::ToggleFringeEnabled(FRINGE* fringe)
{
    if (!fringe)
        return;
    // Stores the old state instead of merely noting a flip, so the entry says which state to
    // return to.
    UndoAddBudget(UT_FRINGE_ENABLED, ValueRecord(fringe, fringe->enabled));
    fringe->enabled = fringe->enabled ? 0 : 1;
    NotifyBudget(HINT_FRINGE_ENABLED, fringe);
}

// The entry holds the new fringe and its follower, so both stay alive after later commands take
// them out of the budget. The budget is noted as the owner, since a FRINGE is passed around
// without it.
void CTaviDoc::InsertFringe(CBudget* budget, FRINGE* fringe, FRINGE* before)
{
    if (!budget || !fringe)
        return;
    if (IsRecordingUndo()) {
        auto record = std::make_unique<BUDGET_UNDO>();
        record->Hold(fringe, BUDGET_UNDO::KEEP_FRINGE, before);
        record->owner = budget;
        UndoAddBudget(UT_INSERT_FRINGE, std::move(record));
    }
    budget->InsertFringe(fringe, before);
    NotifyBudget(HINT_FRINGE_INSERTED, fringe);
}

bool CTaviDoc::RemoveFringe(CBudget* budget, FRINGE* fringe)
{
    if (!budget || !fringe)
        return false;
    const CFringeList& fringes = budget->GetFringes();
    // Looks for the pointer itself, not for an equal name. A fringe that is not in this budget
    // leaves no entry, and DoCmdDeleteFringe uses the false to drop its group.
    if (std::find(fringes.begin(), fringes.end(), fringe) == fringes.end())
        return false;
    if (IsRecordingUndo()) {
        auto record = std::make_unique<BUDGET_UNDO>();
        // The follower has to be read while the fringe is still in the list; after the removal its
        // place could no longer be told. Null stands for a fringe that was last.
        record->Hold(fringe, BUDGET_UNDO::KEEP_FRINGE, budget->GetNextFringe(fringe));
        record->owner = budget;
        UndoAddBudget(UT_REMOVE_FRINGE, std::move(record));
    }
    budget->RemoveFringe(fringe);
    NotifyBudget(HINT_FRINGE_REMOVED, fringe);
    return true;
}

bool CTaviDoc::MoveFringeUp(CBudget* budget, FRINGE* fringe)
{
    // The list does the move and says whether it was possible, so the entry is written afterwards.
    // A fringe that cannot go up leaves no trace and sends no hint.
    if (!budget || !budget->MoveFringeUp(fringe))
        return false;
    auto record = Record(fringe, BUDGET_UNDO::KEEP_FRINGE);
    record->owner = budget;
    UndoAddBudget(UT_FRINGE_UP, std::move(record));
    NotifyBudget(HINT_FRINGE_MOVED, fringe);
    return true;
}

bool CTaviDoc::MoveFringeDown(CBudget* budget, FRINGE* fringe)
{
    if (!budget || !budget->MoveFringeDown(fringe))
        return false;
    // Up and down have separate entry types, so the type alone gives the direction and the record
    // needs no position.
    auto record = Record(fringe, BUDGET_UNDO::KEEP_FRINGE);
    record->owner = budget;
    UndoAddBudget(UT_FRINGE_DOWN, std::move(record));
    NotifyBudget(HINT_FRINGE_MOVED, fringe);
    return true;
}

// ---- tokens

void CTaviDoc::SetTokenDescription(CExpToken* token, const char* text)
{
    if (!token)
        return;
    // A description takes no part in evaluation, so unlike name and formula it does not lead to
    // re-evaluation.
    UndoAddBudget(UT_TOKEN_DESCRIPTION, TextRecord(token, token->GetDescription()));
    token->SetDescription(text);
    NotifyBudget(HINT_TOKEN_DESCRIPTION, token);
}

void CTaviDoc::SetTokenName(CExpToken* token, const char* text)
{
    if (!token)
        return;
    UndoAddBudget(UT_TOKEN_NAME, TextRecord(token, token->GetName()));
    token->SetName(text);
    // Only a change of name calls this. It is a static method, so the effect is not tied to the
    // list this token is in, and it runs before the tokens are evaluated again.
    CExpTokenList::TouchNames();
    // Formulas may refer to the token by name, so the others in its budget are evaluated again
    // before the views are told. Views reading totals on the hint then see current numbers.
    ReevaluateTokensOf(token->GetOwner());
    NotifyBudget(HINT_TOKEN_NAME, token);
}

void CTaviDoc::SetTokenFormula(CExpToken* token, const char* text)
{
    if (!token)
        return;
    UndoAddBudget(UT_TOKEN_FORMULA, TextRecord(token, token->GetFormula()));
    token->SetFormula(text);
    // The value of this token and of those built on it may change, so the whole list is evaluated
    // and not just this token.
    ReevaluateTokensOf(token->GetOwner());
    NotifyBudget(HINT_TOKEN_FORMULA, token);
}

void CTaviDoc::InsertToken(CExpTokenList* list, CExpToken* token, CExpToken* before)
{
    if (!list || !token)
        return;
    if (IsRecordingUndo()) {
        auto record = std::make_unique<BUDGET_UNDO>();
        // Takes a reference to the token and to the one it goes in front of. The list is recorded
        // as owner, not the budget, as the list is what the insertion acts on.
        record->Hold(token, BUDGET_UNDO::KEEP_TOKEN, before);
        record->owner = list;
        UndoAddBudget(UT_INSERT_TOKEN, std::move(record));
    }
    list->Insert(token, before);
    ReevaluateTokensOf(list);
    NotifyBudget(HINT_TOKEN_INSERTED, token);
}

bool CTaviDoc::RemoveToken(CExpTokenList* list, CExpToken* token)
{
    // A negative position means the token is not in this list. Testing it here keeps the removal
    // from recording an entry for something that never took place.
    if (!list || !token || list->Position(token) < 0)
        return false;
    if (IsRecordingUndo()) {
        auto record = std::make_unique<BUDGET_UNDO>();
        record->Hold(token, BUDGET_UNDO::KEEP_TOKEN, list->GetNextToken(token));
        record->owner = list;
        UndoAddBudget(UT_REMOVE_TOKEN, std::move(record));
    }
    // The list's reference goes; the entry's (or the caller's) keeps the token.
    token->AddRef();
    // The extra reference taken above lasts until the end of the method, so the token survives
    // even if recording is off and the list was its last holder.
    list->Remove(token);
    ReevaluateTokensOf(list);
    NotifyBudget(HINT_TOKEN_REMOVED, nullptr);
    token->Release();
    return true;
}

bool CTaviDoc::MoveTokenUp(CExpTokenList* list, CExpToken* token)
{
    // The move comes before the record, so a refused move ends here without an entry, an
    // evaluation or a hint.
    if (!list || !list->MoveUp(token))
        return false;
    auto record = Record(token, BUDGET_UNDO::KEEP_TOKEN);
    record->owner = list;
    UndoAddBudget(UT_TOKEN_UP, std::move(record));
    // The order of the tokens has changed, so they are evaluated again before the views hear of
    // the move.
    ReevaluateTokensOf(list);
    NotifyBudget(HINT_TOKEN_MOVED, token);
    return true;
}

bool CTaviDoc::MoveTokenDown(CExpTokenList* list, CExpToken* token)
{
    if (!list || !list->MoveDown(token))
        return false;
    // Holds the token itself, as a later command may remove it from the list while this entry is
    // still waiting to be undone.
    auto record = Record(token, BUDGET_UNDO::KEEP_TOKEN);
    record->owner = list;
    UndoAddBudget(UT_TOKEN_DOWN, std::move(record));
    ReevaluateTokensOf(list);
    NotifyBudget(HINT_TOKEN_MOVED, token);
    return true;
}

// ---- accounts

void CTaviDoc::InsertBudgetAcct(CBudgetAcctList* list, CBudgetAcct* account, CBudgetAcct* before)
{
    if (!list || !account)
        return;
    if (IsRecordingUndo()) {
        auto record = std::make_unique<BUDGET_UNDO>();
        // The follower is held just if it belongs to this list. One from another list could not
        // mark the place when the entry is replayed.
        record->Hold(account, BUDGET_UNDO::KEEP_ACCT, before && before->GetList() == list ? before : nullptr);
        record->owner = list;
        UndoAddBudget(UT_INSERT_ACCT, std::move(record));
    }
    list->Insert(account, before);
    // Comes after the insertion and before the hint, so views that react to the hint find the new
    // account already current.
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_ACCOUNT_INSERTED, account);
}

bool CTaviDoc::MoveBudgetAcctUp(CBudgetAcctList* list, CBudgetAcct* account)
{
    // Records nothing if the list refuses, which is how DoCmdMoveAcct learns that its group has to
    // be dropped.
    if (!list || !list->MoveUp(account))
        return false;
    auto record = Record(account, BUDGET_UNDO::KEEP_ACCT);
    record->owner = list;
    UndoAddBudget(UT_ACCT_UP, std::move(record));
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_ACCOUNT_MOVED, account);
    return true;
}

bool CTaviDoc::MoveBudgetAcctDown(CBudgetAcctList* list, CBudgetAcct* account)
{
    // The downward counterpart: the same record under another entry type, so replay can tell the
    // direction from the type.
    if (!list || !list->MoveDown(account))
        return false;
    auto record = Record(account, BUDGET_UNDO::KEEP_ACCT);
    record->owner = list;
    UndoAddBudget(UT_ACCT_DOWN, std::move(record));
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_ACCOUNT_MOVED, account);
    return true;
}

bool CTaviDoc::RemoveBudgetAcct(CBudgetAcctList* list, CBudgetAcct* account)
{
    // Refuses an account from another list and a sentinel, which marks a place in the list and is
    // not an entry that can be taken out.
    if (!list || !account || account->GetList() != list || account->IsSentinel())
        return false;
    // Neighbours and parent are read while the account is still linked in. The follower serves the
    // undo entry as well as the choice of the next current account.
    CBudgetAcct* follower = list->GetNext(account);
    CBudgetAcct* previous = list->GetPrev(account);
    CBudgetAcct* parent = account->GetParent();
    // Held across the removal, so that the list letting go never frees it under us.
    account->AddRef();
    if (IsRecordingUndo()) {
        auto record = std::make_unique<BUDGET_UNDO>();
        record->Hold(account, BUDGET_UNDO::KEEP_ACCT, follower);
        record->owner = list;
        UndoAddBudget(UT_REMOVE_ACCT, std::move(record));
    }
    list->Remove(account);
    // The current account moves on to the follower, then to the one before, then to the parent.
    // Deleting 20 from 10, 20, 30 selects 30; deleting 30 from that list selects 20; deleting the
    // last child selects the parent.
    SetCurrentBudgetAcct(follower ? follower : previous ? previous : parent);
    NotifyBudget(HINT_ACCOUNT_REMOVED, nullptr);
    account->Release();
    return true;
}

void CTaviDoc::SetBudgetAcctNumber(CBudgetAcct* account, const char* text)
{
    if (!account)
        return;
    // Changes the number and leaves the account where it stands. Keeping the list in order is up
    // to the caller, as DoCmdSetAcctNumber does with a removal and an insertion.
    UndoAddBudget(UT_ACCT_NUMBER, TextRecord(account, account->GetNumber()));
    account->SetNumber(text);
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_ACCOUNT_NUMBER, account);
}

void CTaviDoc::SetBudgetAcctDescription(CBudgetAcct* account, const char* text)
{
    if (!account)
        return;
    // Copies the old description first. This setter also serves the resource account commands,
    // which use the description for the category or cost name.
    UndoAddBudget(UT_ACCT_DESCRIPTION, TextRecord(account, account->GetDescription()));
    account->SetDescription(text);
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_ACCOUNT_DESCRIPTION, account);
}

void CTaviDoc::SetBudgetAcctExcluded(CBudgetAcct* account, bool on)
{
    if (!account)
        return;
    // The old state is kept as 0 or 1 in the entry's int value.
    UndoAddBudget(UT_ACCT_EXCLUDED, ValueRecord(account, account->IsExcluded()));
    account->SetExcluded(on);
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_ACCOUNT_EXCLUDED, account);
}

void CTaviDoc::AddAcctFringe(CBudgetAcct* account, const char* name, int at)
{
    if (!account)
        return;
    // There is no old value to keep here; the entry stores the name being added, which is what
    // undo has to take away again.
    UndoAddBudget(UT_ADD_ACCT_FRINGE, TextRecord(account, name));
    account->AddFringeName(name, at);
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_ACCOUNT_FRINGE_ADDED, account);
}

void CTaviDoc::RemoveAcctFringe(CBudgetAcct* account, const char* name)
{
    if (!account)
        return;
    // The place is kept so that undo puts the name back where it stood (the account's
    // bytes come back the same).
    int at = -1;
    for (int i = 0; i < account->GetFringeNames().GetCount(); i++)
        if (account->GetFringeNames().GetAt(i).CompareNoCase(name) == 0)
            at = i;
    // The entry carries both name and index, and has to be built before the removal shifts the
    // names behind it.
    auto record = TextRecord(account, name);
    record->value = at;
    UndoAddBudget(UT_REMOVE_ACCT_FRINGE, std::move(record));
    account->RemoveFringeName(name);
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_ACCOUNT_FRINGE_REMOVED, account);
}

void CTaviDoc::SetResourceAcctAssocCost(CBudgetResourceAcct* account, bool on)
{
    if (!account)
        return;
    // The flags of a resource account are ints, so the old value fits a ValueRecord directly.
    UndoAddBudget(UT_RES_ACCT_ASSOC_COST, ValueRecord(account, account->m_assocCost));
    account->m_assocCost = on ? 1 : 0;
    // The setting decides which rates count for this account, so what it has computed so far is
    // discarded before the views are told and read it again.
    account->Invalidate();
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_ASSOC_COST_OPTION, account);
}

void CTaviDoc::SetResourceAcctSubtype(CBudgetResourceAcct* account, int subtype, const void* sender)
{
    if (!account)
        return;
    // The sender travels with the hint to NotifyViews. Most account setters here send none.
    UndoAddBudget(UT_RES_ACCT_SUBTYPE, ValueRecord(account, account->m_subtype));
    account->m_subtype = subtype;
    // Another subtype selects other resources, so the account's stored result no longer fits.
    account->Invalidate();
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_RESOURCE_ACCOUNT_SUBTYPE, account, sender);
}

void CTaviDoc::SetResourceAcctCategory(CBudgetResourceAcct* account, const char* text, const void* sender)
{
    if (!account)
        return;
    // The category is recorded as text and set through SetCategoryName, not by writing the field,
    // so the account can do its own work on the change.
    UndoAddBudget(UT_RES_ACCT_CATEGORY, TextRecord(account, account->m_category));
    account->SetCategoryName(text);
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_RESOURCE_ACCOUNT_CATEGORY, account, sender);
}

void CTaviDoc::SetResourceAcctPaidHolidays(CBudgetResourceAcct* account, bool on)
{
    if (!account)
        return;
    UndoAddBudget(UT_RES_ACCT_PAID_HOLIDAYS, ValueRecord(account, account->m_paidHolidays));
    account->m_paidHolidays = on ? 1 : 0;
    // Whether holidays are paid affects the amount, so the account has to be computed again.
    account->Invalidate();
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_PAID_HOLIDAYS, account);
}

void CTaviDoc::SetResourceAcctExcludeNoCost(CBudgetResourceAcct* account, bool on)
{
    if (!account)
        return;
    // Written by the user's own command and also as part of switching to an associated cost; in
    // that case this entry is one of several in the group.
    UndoAddBudget(UT_RES_ACCT_EXCLUDE_NO_COST, ValueRecord(account, account->m_excludeNoCost));
    account->m_excludeNoCost = on ? 1 : 0;
    account->Invalidate();
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_EXCLUDE_NO_COST, account);
}

void CTaviDoc::SetPcntAcctPercent(CBudgetPcntAcct* account, double percent)
{
    if (!account)
        return;
    // Kept apart from ValueRecord because a percent is a double: 7.5 stored in the int value would
    // come back as 7.
    if (IsRecordingUndo()) {
        auto record = Record(account);
        record->real = account->m_percent;
        UndoAddBudget(UT_PCNT_ACCT_PERCENT, std::move(record));
    }
    account->m_percent = percent;
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_PERCENT_ACCOUNT_PERCENT, account);
}

void CTaviDoc::SetPcntAcctBase(CBudgetPcntAcct* account, const char* text)
{
    if (!account)
        return;
    // The base account is kept by name and not by pointer, so the old name is all that undo needs.
    UndoAddBudget(UT_PCNT_ACCT_BASE, TextRecord(account, account->m_baseName));
    account->m_baseName = text ? text : "";
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_PERCENT_ACCOUNT_BASE, account);
}

void CTaviDoc::SetSumAcctMode(CBudgetSumAcct* account, int mode)
{
    if (!account)
        return;
    // The old mode is kept as a number. Going back is a matter of writing it again, whatever modes
    // exist.
    UndoAddBudget(UT_SUM_ACCT_MODE, ValueRecord(account, account->m_mode));
    account->m_mode = mode;
    SetCurrentBudgetAcct(account);
    NotifyBudget(HINT_SUM_ACCOUNT_MODE, account);
}

// ---- components

void CTaviDoc::InsertComponent(CBudgetLeafAcct* detail, CBudgetComponent* component, CBudgetComponent* before)
{
    if (!detail || !component)
        return;
    // A follower from another account's list is ignored, which has to happen before the record is
    // made so that entry and insertion agree on the place.
    if (before && before->GetList() != &detail->Components())
        before = nullptr;
    if (IsRecordingUndo()) {
        auto record = std::make_unique<BUDGET_UNDO>();
        record->Hold(component, BUDGET_UNDO::KEEP_COMPONENT, before);
        record->owner = detail;
        UndoAddBudget(UT_INSERT_COMPONENT, std::move(record));
    }
    // The component joins the list after its entry has been written. The detail account then
    // becomes current, so the views show where the change took place.
    detail->Components().Insert(component, before);
    SetCurrentBudgetAcct(detail);
    NotifyBudget(HINT_COMPONENT_INSERTED, component);
}

bool CTaviDoc::RemoveComponent(CBudgetLeafAcct* detail, CBudgetComponent* component)
{
    if (!detail || !component || component->GetList() != &detail->Components())
        return false;
    // Keeps the component alive until the matching Release at the end. With recording off, the
    // list's reference could be the last one.
    component->AddRef();
    if (IsRecordingUndo()) {
        auto record = std::make_unique<BUDGET_UNDO>();
        // The next component is read before the removal and held by the entry, so undo can put
        // this one back in front of it.
        record->Hold(component, BUDGET_UNDO::KEEP_COMPONENT, detail->Components().GetNext(component));
        record->owner = detail;
        UndoAddBudget(UT_REMOVE_COMPONENT, std::move(record));
    }
    detail->Components().Remove(component);
    SetCurrentBudgetAcct(detail);
    NotifyBudget(HINT_COMPONENT_REMOVED, nullptr);
    component->Release();
    return true;
}

bool CTaviDoc::MoveComponentUp(CBudgetLeafAcct* detail, CBudgetComponent* component)
{
    // The move stands last in the condition: it is tried only once the pointers and the list have
    // been checked. If the list refuses, nothing has been recorded.
    if (!detail || !component || component->GetList() != &detail->Components() ||
        !detail->Components().MoveUp(component))
        return false;
    auto record = Record(component, BUDGET_UNDO::KEEP_COMPONENT);
    record->owner = detail;
    UndoAddBudget(UT_COMPONENT_UP, std::move(record));
    SetCurrentBudgetAcct(detail);
    NotifyBudget(HINT_COMPONENT_MOVED, component);
    return true;
}

bool CTaviDoc::MoveComponentDown(CBudgetLeafAcct* detail, CBudgetComponent* component)
{
    // The same order as for moving up: the move is attempted at the end of the condition and
    // recorded after it has worked.
    if (!detail || !component || component->GetList() != &detail->Components() ||
        !detail->Components().MoveDown(component))
        return false;
    auto record = Record(component, BUDGET_UNDO::KEEP_COMPONENT);
    record->owner = detail;
    UndoAddBudget(UT_COMPONENT_DOWN, std::move(record));
    SetCurrentBudgetAcct(detail);
    NotifyBudget(HINT_COMPONENT_MOVED, component);
    return true;
}

// Shared body of the typed text setters. The field has to be a member of the given component,
// which callers ensure through As; there is no null test here. Type and hint must match that
// field, as replay and views go by them.
void CTaviDoc::SetComponentText(BYTE type, int hint, CBudgetLeafAcct* detail, CBudgetComponent* component,
                                CString& field, const char* text)
{
    UndoAddBudget(type, TextRecord(component, field, detail));
    field = text ? text : "";
    // The detail may be missing; the text is then still changed and recorded, and the current
    // account stays as it was.
    if (detail)
        SetCurrentBudgetAcct(detail);
    NotifyBudget(hint, component);
}

// The same steps as SetComponentText for a switch stored as int. It normalises the new state to 0
// or 1.
void CTaviDoc::SetComponentFlag(BYTE type, int hint, CBudgetLeafAcct* detail, CBudgetComponent* component,
                                int& field, bool on)
{
    UndoAddBudget(type, ValueRecord(component, field, detail));
    field = on ? 1 : 0;
    if (detail)
        SetCurrentBudgetAcct(detail);
    NotifyBudget(hint, component);
}

namespace {

// A cast guarded by the component's own type byte. The template argument and the type code have to
// name the same class, as nothing else checks the pair. A null or foreign component gives null,
// and the setters below then do nothing.
template <class T>
T* As(CBudgetComponent* component, BYTE type)
{
    return component && component->GetType() == type ? static_cast<T*>(component) : nullptr;
}

} // namespace

// The name is reached through an accessor and SetName, so SetComponentText, which needs a
// reference to the field, cannot be used. The steps are otherwise the same, and any component type
// is accepted.
void CTaviDoc::SetComponentName(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    if (!component)
        return;
    UndoAddBudget(UT_COMPONENT_NAME, TextRecord(component, component->GetName(), detail));
    component->SetName(text);
    if (detail)
        SetCurrentBudgetAcct(detail);
    NotifyBudget(HINT_COMPONENT_NAME, component);
}

void CTaviDoc::SetTextComponentText(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    // The body runs only if the cast succeeds, so a component of another type is passed over
    // without an entry or a hint.
    if (auto* c = As<CBudgetTextComponent>(component, CBudgetComponent::TYPE_TEXT))
        SetComponentText(UT_TEXT_COMPONENT_TEXT, HINT_TEXT_COMPONENT_TEXT, detail, c, c->m_text, text);
}

void CTaviDoc::SetTextComponentField(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    if (auto* c = As<CBudgetTextComponent>(component, CBudgetComponent::TYPE_TEXT))
        SetComponentText(UT_TEXT_COMPONENT_FIELD, HINT_TEXT_COMPONENT_FIELD, detail, c, c->m_fieldName, text);
}

void CTaviDoc::SetFlatComponentAmount(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    // The amount is kept as the text that was typed, so undo gives back the same wording and not a
    // reformatted number.
    if (auto* c = As<CBudgetFlatComponent>(component, CBudgetComponent::TYPE_FLAT))
        SetComponentText(UT_FLAT_COMPONENT_AMOUNT, HINT_FLAT_COMPONENT_AMOUNT, detail, c, c->m_amount, text);
}

void CTaviDoc::SetFlatComponentField(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    if (auto* c = As<CBudgetFlatComponent>(component, CBudgetComponent::TYPE_FLAT))
        SetComponentText(UT_FLAT_COMPONENT_FIELD, HINT_FLAT_COMPONENT_FIELD, detail, c, c->m_fieldName, text);
}

void CTaviDoc::SetPSWComponentPrep(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    // Prep, shoot, wrap and rate differ here just in field, entry type and hint. These three have
    // to be changed together when one of the setters is copied.
    if (auto* c = As<CBudgetPSWComponent>(component, CBudgetComponent::TYPE_PSW))
        SetComponentText(UT_PSW_PREP, HINT_PSW_COMPONENT_PREP, detail, c, c->m_prep, text);
}

void CTaviDoc::SetPSWComponentShoot(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    if (auto* c = As<CBudgetPSWComponent>(component, CBudgetComponent::TYPE_PSW))
        SetComponentText(UT_PSW_SHOOT, HINT_PSW_COMPONENT_SHOOT, detail, c, c->m_shoot, text);
}

void CTaviDoc::SetPSWComponentWrap(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    if (auto* c = As<CBudgetPSWComponent>(component, CBudgetComponent::TYPE_PSW))
        SetComponentText(UT_PSW_WRAP, HINT_PSW_COMPONENT_WRAP, detail, c, c->m_wrap, text);
}

void CTaviDoc::SetPSWComponentRate(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    if (auto* c = As<CBudgetPSWComponent>(component, CBudgetComponent::TYPE_PSW))
        SetComponentText(UT_PSW_RATE, HINT_PSW_COMPONENT_RATE, detail, c, c->m_rate, text);
}

void CTaviDoc::SetPSWComponentFlat(CBudgetLeafAcct* detail, CBudgetComponent* component, bool flat)
{
    // Goes through SetComponentFlag, so the entry holds the old int and not a text.
    if (auto* c = As<CBudgetPSWComponent>(component, CBudgetComponent::TYPE_PSW))
        SetComponentFlag(UT_PSW_FLAT, HINT_PSW_COMPONENT_FLAT, detail, c, c->m_flat, flat);
}

void CTaviDoc::SetQtyRateComponentQty(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    // The quantity is stored as text like the other fields, so the entry keeps what was typed.
    if (auto* c = As<CBudgetQtyRateComponent>(component, CBudgetComponent::TYPE_QTYRATE))
        SetComponentText(UT_QTYRATE_QTY, HINT_QTY_RATE_COMPONENT_QTY, detail, c, c->m_quantity, text);
}

void CTaviDoc::SetQtyRateComponentRate(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    if (auto* c = As<CBudgetQtyRateComponent>(component, CBudgetComponent::TYPE_QTYRATE))
        SetComponentText(UT_QTYRATE_RATE, HINT_QTY_RATE_COMPONENT_RATE, detail, c, c->m_rate, text);
}

void CTaviDoc::SetQtyRateComponentFlat(CBudgetLeafAcct* detail, CBudgetComponent* component, bool flat)
{
    // Uses an entry type of its own, separate from the PSW one, since the flat switch lies in a
    // different class.
    if (auto* c = As<CBudgetQtyRateComponent>(component, CBudgetComponent::TYPE_QTYRATE))
        SetComponentFlag(UT_QTYRATE_FLAT, HINT_QTY_RATE_COMPONENT_FLAT, detail, c, c->m_flat, flat);
}

void CTaviDoc::SetQtyRateComponentUnits(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text)
{
    if (auto* c = As<CBudgetQtyRateComponent>(component, CBudgetComponent::TYPE_QTYRATE))
        SetComponentText(UT_QTYRATE_UNITS, HINT_QTY_RATE_COMPONENT_UNITS, detail, c, c->m_unitsLabel, text);
}

// ---- resource costs

void CTaviDoc::InvalidateResourceAccts(const CResource* resource, const char* assocName)
{
    // A null resource gives category -1, which is passed on as it is. The budgets of all units are
    // visited because a resource can be counted in more than one of them.
    const int category = resource ? resource->GetCategory() : -1;
    for (CElement* e : m_units)
        if (CBudget* budget = static_cast<CUnit*>(e)->GetBudget())
            budget->InvalidateResourceAccts(category, assocName);
}

// Shared body of the four rate setters. The type names both the rate to change and the entry to
// record; the associated flat rate is handled by the default branches, so any code other than the
// three listed is treated as that one.
void CTaviDoc::SetResourceRate(BYTE type, CResource* resource, const char* name, int rate)
{
    if (!resource)
        return;
    const CString cost = name ? name : "";
    int old = 0;
    switch (type) {
    case UT_RESOURCE_DAILY_RATE: old = resource->Info().dailyRate; break;
    case UT_RESOURCE_FLAT_RATE: old = resource->Info().flatRate; break;
    case UT_RESOURCE_ASSOC_DAILY_RATE: old = resource->GetAssocDailyRate(cost); break;
    default: old = resource->GetAssocFlatRate(cost); break;
    }
    if (IsRecordingUndo()) {
        // Resources live outside the budget and can be deleted on their own, so the entry takes an
        // undo reference to the element. The cost name goes along, as replay could not otherwise
        // tell which associated rate is meant.
        auto record = Record(resource, BUDGET_UNDO::KEEP_ELEMENT);
        record->text = cost;
        record->value = old;
        UndoAddBudget(type, std::move(record));
    }
    // Accounts are invalidated only for a real difference. The cost name is passed for the
    // associated types and null for the primary ones, which relies on the two associated codes
    // being numbered from UT_RESOURCE_ASSOC_DAILY_RATE upwards.
    if (old != rate)
        InvalidateResourceAccts(resource, type >= UT_RESOURCE_ASSOC_DAILY_RATE ? cost.GetString() : nullptr);
    switch (type) {
    case UT_RESOURCE_DAILY_RATE: resource->SetDailyRate(rate); break;
    case UT_RESOURCE_FLAT_RATE: resource->SetFlatRate(rate); break;
    case UT_RESOURCE_ASSOC_DAILY_RATE: resource->SetAssocDailyRate(cost, rate); break;
    default: resource->SetAssocFlatRate(cost, rate); break;
    }
    // The hint tells daily from flat but not primary from associated, so views have to treat both
    // alike.
    const bool daily = type == UT_RESOURCE_DAILY_RATE || type == UT_RESOURCE_ASSOC_DAILY_RATE;
    NotifyBudget(daily ? HINT_RESOURCE_DAILY_RATE : HINT_RESOURCE_FLAT_RATE, resource);
}

// The primary rates have no cost name; the null passed here becomes an empty text in the entry.
void CTaviDoc::SetResourceDailyRate(CResource* resource, int rate) { SetResourceRate(UT_RESOURCE_DAILY_RATE, resource, nullptr, rate); }
void CTaviDoc::SetResourceFlatRate(CResource* resource, int rate) { SetResourceRate(UT_RESOURCE_FLAT_RATE, resource, nullptr, rate); }

void CTaviDoc::SetResourceAssocDailyRate(CResource* resource, const char* name, int rate)
{
    SetResourceRate(UT_RESOURCE_ASSOC_DAILY_RATE, resource, name, rate);
}

void CTaviDoc::SetResourceAssocFlatRate(CResource* resource, const char* name, int rate)
{
    SetResourceRate(UT_RESOURCE_ASSOC_FLAT_RATE, resource, name, rate);
}

// Applies a set of rates to one resource through the recording setters. An empty cost name selects
// the primary rates, any other name the associated ones. Returns whether at least one rate was
// changed.
bool CTaviDoc::ApplyResourceCost(const RESOURCE_COST& cost)
{
    CResource* r = cost.resource;
    if (!r)
        return false;
    bool changed = false;
    const bool primary = cost.assocName.IsEmpty();
    // Both present rates are read up front, so each is compared with what the resource had on
    // entry.
    const int daily = primary ? r->Info().dailyRate : r->GetAssocDailyRate(cost.assocName);
    const int flat = primary ? r->Info().flatRate : r->GetAssocFlatRate(cost.assocName);
    // A rate of -1 means leave this one alone. With a resource at daily 300 and flat 50, a record
    // of daily 350 and flat -1 sets the daily rate and keeps 50; a record of daily 300 changes
    // nothing.
    if (cost.dailyRate != -1 && cost.dailyRate != daily) {
        if (primary)
            SetResourceDailyRate(r, cost.dailyRate);
        else
            SetResourceAssocDailyRate(r, cost.assocName, cost.dailyRate);
        changed = true;
    }
    // Tested independently of the daily rate, so one record can change both and then adds two
    // entries to the open group.
    if (cost.flatRate != -1 && cost.flatRate != flat) {
        if (primary)
            SetResourceFlatRate(r, cost.flatRate);
        else
            SetResourceAssocFlatRate(r, cost.assocName, cost.flatRate);
        changed = true;
    }
    return changed;
}

// ---- composites

void CTaviDoc::InsertAcctByNumber(CBudgetAcct* parent, CBudgetAcct* account)
{
    CBudgetAcctList* list = parent ? parent->GetChildList() : nullptr;
    if (!list || !account)
        return;
    // The list works out the place from the account's number, which therefore has to be set before
    // this call.
    InsertBudgetAcct(list, account, list->FindInsertPoint(account->GetNumber()));
}

CBudgetSumAcct* CTaviDoc::InsertNewSumAcct(CBudgetAcct* parent, const char* description, int mode, CBudgetAcct* before)
{
    CBudgetAcctList* list = parent ? parent->GetChildList() : nullptr;
    // The list is tested first, which also covers a null parent, so the budget is read only from a
    // parent that exists.
    CBudgetSumAcct* sum = list ? CreateSumAcct(parent->GetBudget(), description, mode) : nullptr;
    // Inserted in front of the given account and not by number. A failed creation inserts nothing
    // and gives the caller null.
    if (sum)
        InsertBudgetAcct(list, sum, before);
    return sum;
}

// Opens the undo group that the following primitives fill. It must be called before them, or their
// entries would fall into the group of an earlier command.
int CTaviDoc::UndoAddHeadBudget(BYTE code, CBudgetAcct* account)
{
    // The page shown at the time goes into the group, or -1 if the budget window is not open.
    const int page = m_budgetWindow ? m_budgetWindow->GetActivePage() : -1;
    const int result = UndoAddHead(code, -1, page, account);
    // Refreshed right after the group is added, because the undo list has just changed. The result
    // of UndoAddHead is kept and passed on.
    if (m_budgetWindow)
        m_budgetWindow->RefreshUndoButtons();
    return result;
}
