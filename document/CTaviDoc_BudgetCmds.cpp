// The budget commands: each checks its arguments, asks where the change is destructive,
// opens one undo group and calls the edit primitives. A command that ends up changing
// nothing drops its group again. The budget window's pages call these.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetChart.h"
#include "budget/CBudgetComponentList.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetFringeAcct.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetTextComponent.h"
#include "budget/CBudgetUnitAcct.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CResource.h"

#include <algorithm>

// Turns user edits of resource rates, accounts, fringes, tokens and components into undoable
// steps. UndoAddHeadBudget opens a group, and the primitives called after it add their entries
// there, so one undo takes back a whole command. Where an edit can be judged beforehand, refusals,
// unchanged values and questions come before the group is opened. Where the outcome shows only by
// trying, as with moves and batches, the group comes first and UndoRemoveLastGroup discards it if
// nothing happened. A false result means the budget was left as it was. Component texts share one
// dispatcher, keyed by the undo group code.
const char* const BudgetNumberDigitsMessage = "Number must have two digits";
const char* const BudgetNumberInUseMessage = "Number already in use.";
const char* const BudgetNumberAcrossSumMessage = "That number would move the account past a sum account.";
const char* const BudgetChildrenFirstMessage = "The child items must be deleted first.";
const char* const BudgetDeleteEntriesQuestion =
    "That account contains one or more entries. Are you sure you want to delete it?";
const char* const BudgetHardwiredTokenMessage = "Hardwired tokens can't be deleted";
const char* const BudgetDeleteComponentQuestion =
    "The component you wish to delete contains a non-zero entry. Are you sure you wish to delete it?";

namespace {

// Null becomes an empty string, so callers need a single IsEmpty test for missing and blank input.
// Spaces are the one character trimmed; a tab would stay and count as text.
CString Trimmed(const char* text)
{
    CString t = text ? text : "";
    t.Trim(' ');
    return t;
}

// "That fringe is used by 1 account.  Are you sure ..." with the plural from 2 on.
CString UsedByQuestion(const char* what, int users)
{
    CString text = CString::Formatted("That %s is used by %d account", what, users);
    if (users > 1)
        text += "s";
    return text + ".  Are you sure you wish to delete it?";
}

void ErrorSound() { PlayWaveSound(SOUND_ERROR); }

} // namespace

// ---- resource costs

bool CTaviDoc::DoCmdSetResourceFlatRate(CResource* resource, int rate)
{
    // An equal rate leaves before the group is opened: setting 250 on a resource already at 250
    // adds no step to the undo list. The null test has to stand first, since the comparison reads
    // through the pointer.
    if (!resource || resource->Info().flatRate == rate)
        return false;
    // The change belongs to a resource and not to one account, so the group is opened without an
    // account.
    UndoAddHeadBudget(UG_EDIT_RESOURCE_FLAT_RATE, nullptr);
    SetResourceFlatRate(resource, rate);
    return true;
}

// Compares with and sets the primary daily rate held in Info(). Rates kept under a cost name go
// through DoCmdSetResourceAssocDailyRate.
bool CTaviDoc::DoCmdSetResourceDailyRate(CResource* resource, int rate)
{
    if (!resource || resource->Info().dailyRate == rate)
        return false;
    UndoAddHeadBudget(UG_EDIT_RESOURCE_DAILY_RATE, nullptr);
    SetResourceDailyRate(resource, rate);
    return true;
}

// Sets a daily rate filed under a cost name. The trimmed name serves both the lookup and the
// store, so " Meals " and "Meals" reach the same rate. A blank name is refused here, because
// ApplyResourceCost reads an empty name as the primary rate.
bool CTaviDoc::DoCmdSetResourceAssocDailyRate(CResource* resource, const char* name, int rate)
{
    const CString cost = Trimmed(name);
    if (!resource || cost.IsEmpty() || resource->GetAssocDailyRate(cost) == rate)
        return false;
    // Shares its group code with the primary daily rate. The entry inside the group tells the two
    // apart, being UT_RESOURCE_ASSOC_DAILY_RATE here and UT_RESOURCE_DAILY_RATE there.
    UndoAddHeadBudget(UG_EDIT_RESOURCE_DAILY_RATE, nullptr);
    SetResourceAssocDailyRate(resource, cost, rate);
    return true;
}

// The flat-rate twin of the command above, with the same trimming and the same refusal of blank
// names. It compares with the flat rate, so an equal daily rate under that name has no bearing.
bool CTaviDoc::DoCmdSetResourceAssocFlatRate(CResource* resource, const char* name, int rate)
{
    const CString cost = Trimmed(name);
    if (!resource || cost.IsEmpty() || resource->GetAssocFlatRate(cost) == rate)
        return false;
    UndoAddHeadBudget(UG_EDIT_RESOURCE_FLAT_RATE, nullptr);
    SetResourceAssocFlatRate(resource, cost, rate);
    return true;
}

// Copies one rate of the given resource to the resources that match the account's category and
// subtype. The account also decides which rate is meant: the one filed under its associated cost
// name, or the primary rate if that name is empty. The daily flag picks between daily and flat.
bool CTaviDoc::DoCmdSetRateForAllResources(CResource* resource, CBudgetResourceAcct* account, bool daily)
{
    if (!resource || !account)
        return false;
    const CString cost = account->GetAssocCostName();
    const int rate = cost.IsEmpty() ? (daily ? resource->Info().dailyRate : resource->Info().flatRate)
                                    : (daily ? resource->GetAssocDailyRate(cost) : resource->GetAssocFlatRate(cost));
    // The question shows the rate just read from the given resource. A No leaves before the undo
    // group exists, so there is nothing to clean up.
    const CString question = CString::Formatted(
        daily ? "Set the daily-rate to %d for all listed resources?" : "Set the flat-rate to %d for all listed resources?",
        rate);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const int category = account->GetCategoryIndex();
    const int subtype = account->m_subtype;
    // Opened before the loop because whether a resource really differs is found out one by one.
    // The entries of the whole batch land in this one group, so a single undo restores the old
    // rates together.
    UndoAddHeadBudget(UG_DUPLICATE_RATES, account);
    bool changed = false;
    for (CElement* e : m_resources) {
        // m_resources is a list of CElement, and the type has to be in this range before the cast
        // to CResource. The test relies on the type codes between ET_RESOURCE and ET_CHARACTER
        // belonging to resource classes.
        if (e->GetType() < ET_RESOURCE || e->GetType() > ET_CHARACTER)
            continue;
        auto* r = static_cast<CResource*>(e);
        if (r->GetCategory() != category)
            continue;
        // Subtype 0 means no narrowing, so the whole category takes part.
        if (subtype != 0) {
            // In category 19 the subtype is matched against the player type, which is read through
            // CCharacterResource. The type test comes first in the condition so that the cast is
            // reached for ET_CHARACTER elements alone.
            if (category == 19 && (r->GetType() != ET_CHARACTER ||
                                   static_cast<CCharacterResource*>(r)->GetPlayerType() != subtype))
                continue;
            // In categories 17 and 18 the subtype is matched against the locale. A plain
            // ET_RESOURCE is skipped before the cast to CLocationResource.
            if ((category == 17 || category == 18) &&
                (r->GetType() == ET_RESOURCE || static_cast<CLocationResource*>(r)->GetLocale() != subtype))
                continue;
        }
        // A fresh record for each resource, with just the daily or the flat rate filled in.
        // ApplyResourceCost skips a rate of -1 and one the resource already has, so matching
        // resources add no entry.
        RESOURCE_COST record;
        record.resource = r;
        record.assocName = cost;
        (daily ? record.dailyRate : record.flatRate) = rate;
        // The call must stand on the left of the ||. Written as "changed ||
        // ApplyResourceCost(record)", the loop would stop applying rates after the first resource
        // that changed.
        changed = ApplyResourceCost(record) || changed;
    }
    if (!changed)
        UndoRemoveLastGroup(0);
    return changed;
}

// ---- accounts

bool CTaviDoc::DoCmdSetAcctNumber(CBudgetAcct* account, const char* text)
{
    // Looks the list up through the account itself. An account without a parent or without a list
    // is not renumbered, which the test below turns away silently.
    CBudgetAcctList* list = account ? account->GetList() : nullptr;
    if (!account || !account->GetParent() || !list)
        return false;
    CString number = Trimmed(text);
    if (number.IsEmpty())
        return false;
    // Pads a single character, so typing "5" is compared and stored as "05" and clashes with an
    // existing "05". A text such as "123" stays at three characters and is refused with a message
    // just below.
    if (number.GetLength() == 1)
        number = "0" + number;
    if (number.GetLength() > 2) {
        AfxMessageBox(BudgetNumberDigitsMessage);
        return false;
    }
    // An exact comparison, so a change of letter case still counts as a change, while the clash
    // test below ignores case.
    if (number == account->GetNumber())
        return false;
    // Walks the account's own list, so the same number may exist under another parent. The account
    // itself is skipped, which lets "1a" become "1A" without clashing with itself.
    for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a))
        if (a != account && a->GetNumber().CompareNoCase(number) == 0) {
            AfxMessageBox(BudgetNumberInUseMessage);
            return false;
        }
    // Carrying the account past a sum account would change the subtotal it counts in
    // without a word; the number is refused instead.
    if (list->MoveCrossesSumAcct(account, number)) {
        AfxMessageBox(BudgetNumberAcrossSumMessage);
        return false;
    }
    // Asked before the number is written, while list and account still agree. The result is the
    // account that should follow the renumbered one and is used below as the insertion point.
    CBudgetAcct* before = list->FindRenumberPoint(account, number);
    UndoAddHeadBudget(UG_SET_ACCT_NUMBER, account);
    SetBudgetAcctNumber(account, number);
    // If the right follower is already in place, the number alone changes: 10 becoming 11 between
    // 05 and 20 still has 20 after it. Otherwise the account is taken out and put back, and as
    // both entries join the group opened above, one undo restores number and place together. The
    // removal entry holds a reference to the account in between.
    if (before != list->GetNext(account)) {
        RemoveBudgetAcct(list, account);
        InsertBudgetAcct(list, account, before);
    }
    return true;
}

// The trimmed copy serves just the test for blank text; what is compared and stored is the text as
// given. So " Camera" differs from "Camera" and keeps its leading space, while a description of
// spaces alone is refused.
bool CTaviDoc::DoCmdSetAcctDescription(CBudgetAcct* account, const char* text)
{
    if (!account || !text || Trimmed(text).IsEmpty() || account->GetDescription() == text)
        return false;
    UndoAddHeadBudget(UG_SET_ACCT_DESCRIPTION, account);
    SetBudgetAcctDescription(account, text);
    return true;
}

bool CTaviDoc::DoCmdSetAcctExcluded(CBudgetAcct* account, bool on)
{
    // Asking for the state the account is already in ends here, so clicking the same choice twice
    // does not add a second undo step.
    if (!account || account->IsExcluded() == on)
        return false;
    UndoAddHeadBudget(UG_EXCLUDE_ACCT, account);
    SetBudgetAcctExcluded(account, on);
    return true;
}

// Adds a leaf account before the current one and gives it the component layout of a neighbouring
// leaf, so the new line starts with the same fields. Returns null if the parent has no child list
// or no budget.
CBudgetLeafAcct* CTaviDoc::DoCmdAddDetailItem(CBudgetAcct* parent, CBudgetAcct* current)
{
    CBudgetAcctList* list = parent ? parent->GetChildList() : nullptr;
    CBudget* budget = parent ? parent->GetBudget() : nullptr;
    if (!list || !budget)
        return nullptr;
    // A current account from another list can serve neither as insertion point nor as layout model
    // here, so it is dropped.
    if (current && current->GetList() != list)
        current = nullptr;
    auto* item = new CBudgetLeafAcct(budget);
    item->SetDescription("[ITEM NAME]");
    // The current account is the model if it is a leaf; if not, GetPrev(nullptr) supplies one from
    // the list. That one can be missing or of another type, hence the second type test before the
    // cast.
    const CBudgetAcct* model = current && current->GetType() == CBudgetAcct::TYPE_LEAF ? current : list->GetPrev(nullptr);
    // The layout is copied while the item is still outside the list and before the group is
    // opened. Its components therefore get no entries of their own; the insertion entry holds the
    // item, and they come and go with it.
    if (model && model->GetType() == CBudgetAcct::TYPE_LEAF)
        static_cast<const CBudgetLeafAcct*>(model)->Components().CopyLayout(item->Components(), budget);
    UndoAddHeadBudget(UG_ADD_DETAIL_ITEM, parent);
    InsertBudgetAcct(list, item, current);
    return item;
}

// Checks that the parent can take children before a group is opened; AddDetailAcct then does the
// work with the remaining arguments passed on unchanged. The returned account is what
// AddDetailAcct yields.
CBudgetLeafAcct* CTaviDoc::DoCmdCreateLeafAcct(CBudgetAcct* parent, const char* number, const char* description,
                                               int kind, const char* formula)
{
    if (!parent || !parent->GetChildList())
        return nullptr;
    UndoAddHeadBudget(UG_ADD_CHILD_ACCT, parent);
    return AddDetailAcct(parent, number, description, kind, formula);
}

// The same guard as for leaf accounts, with a group code of its own. Category, subtype and cost
// name go to AddResourceAcct unchecked, so a caller has to supply a combination that makes sense.
CBudgetResourceAcct* CTaviDoc::DoCmdCreateResourceAcct(CBudgetAcct* parent, const char* number, int category,
                                                       int subtype, const char* assocName)
{
    if (!parent || !parent->GetChildList())
        return nullptr;
    UndoAddHeadBudget(UG_ADD_RESOURCE_ACCT, parent);
    return AddResourceAcct(parent, number, category, subtype, assocName);
}

// A sum account is placed by the given follower and not by number, since its position decides what
// it adds up. InsertNewSumAcct creates and inserts it.
CBudgetSumAcct* CTaviDoc::DoCmdCreateSumAcct(CBudgetAcct* parent, const char* description, int mode,
                                             CBudgetAcct* before)
{
    if (!parent || !parent->GetChildList())
        return nullptr;
    UndoAddHeadBudget(UG_ADD_SUM_ACCT, parent);
    return InsertNewSumAcct(parent, description, mode, before);
}

// Percent and base name are passed on as they are. The refusal of negative percents in
// DoCmdSetPcntAcctPercent applies to later edits and is not repeated here.
CBudgetPcntAcct* CTaviDoc::DoCmdCreatePcntAcct(CBudgetAcct* parent, const char* number, const char* description,
                                               const char* baseName, double percent)
{
    if (!parent || !parent->GetChildList())
        return nullptr;
    UndoAddHeadBudget(UG_ADD_PERCENT_ACCT, parent);
    return AddPcntAcct(parent, number, description, baseName, percent);
}

CBudgetParentAcct* CTaviDoc::DoCmdCreateParentAcct(CBudgetAcct* parent, const char* number, const char* description)
{
    if (!parent || !parent->GetChildList())
        return nullptr;
    UndoAddHeadBudget(UG_ADD_PARENT_ACCT, parent);
    return AddParentAcct(parent, number, description);
}

CBudgetFringeAcct* CTaviDoc::DoCmdCreateFringeAcct(CBudgetAcct* parent, const char* number, const char* description)
{
    // The account is made before the group is opened, so a failed creation returns null and leaves
    // no empty undo step behind.
    CBudgetFringeAcct* account = parent ? CreateFringeAcct(parent->GetBudget(), number, description) : nullptr;
    if (!account)
        return nullptr;
    UndoAddHeadBudget(UG_ADD_FRINGE_ACCT, parent);
    // The place follows from the account's number, which CreateFringeAcct was given above. The
    // insertion also makes the new account the current one.
    InsertAcctByNumber(parent, account);
    return account;
}

CBudgetUnitAcct* CTaviDoc::DoCmdCreateUnitAcct(CBudgetAcct* parent, const char* number, const char* description)
{
    // The same order as for fringe accounts: create, test, open the group, insert by number.
    CBudgetUnitAcct* account = parent ? CreateUnitAcct(parent->GetBudget(), number, description) : nullptr;
    if (!account)
        return nullptr;
    UndoAddHeadBudget(UG_ADD_UNIT_ACCT, parent);
    InsertAcctByNumber(parent, account);
    return account;
}

// Removes an account after a series of checks. The group is opened last, so a refusal or a No
// leaves the undo list untouched.
bool CTaviDoc::DoCmdDeleteAcct(CBudgetAcct* account)
{
    CBudgetAcctList* list = account ? account->GetList() : nullptr;
    if (!account || !list)
        return false;
    // A parent account has to be emptied by hand first; it is refused outright and no question is
    // asked. Accounts of other types that hold entries can go after a Yes to the question below.
    if (account->GetType() == CBudgetAcct::TYPE_PARENT && account->GetChildCount(true) > 0) {
        AfxMessageBox(BudgetChildrenFirstMessage);
        return false;
    }
    if (account->HasEntries() && AfxMessageBox(BudgetDeleteEntriesQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // The last account at the top level stays, so that level does not become empty through this
    // command. The refusal is signalled by sound alone.
    if (account->IsTopLevel() && list->GetCount(true) == 1) {
        ErrorSound();
        return false;
    }
    UndoAddHeadBudget(UG_REMOVE_ACCT, account);
    RemoveBudgetAcct(list, account);
    return true;
}

bool CTaviDoc::DoCmdMoveAcct(CBudgetAcct* account, bool up)
{
    CBudgetAcctList* list = account ? account->GetList() : nullptr;
    if (!account || !account->GetParent() || !list)
        return false;
    // Whether the account can move is known only from the primitive's result, and the primitive
    // adds its entry to the open group. So the group comes first and is dropped again if the
    // account cannot go further that way.
    UndoAddHeadBudget(UG_MOVE_ACCT, account);
    if (up ? MoveBudgetAcctUp(list, account) : MoveBudgetAcctDown(list, account))
        return true;
    UndoRemoveLastGroup(0);
    ErrorSound();
    return false;
}

// ---- resource accounts

bool CTaviDoc::DoCmdSetResourceAcctCategory(CBudgetResourceAcct* account, const char* category, int subtype,
                                            const void* sender)
{
    // Sets the category, if one is given, and the subtype in one step. There is no test for
    // unchanged values, so the command records a step and returns true even if both stay as they
    // were.
    if (!account)
        return false;
    UndoAddHeadBudget(UG_SET_ACCT_RES_CATEGORY, account);
    // A null category leaves category and description alone and changes just the subtype.
    if (category) {
        // The description follows the category name except when the account is tied to an
        // associated cost. DoCmdSetResourceAcctAssocCost has then put the cost's name into the
        // description, and overwriting it would lose that name.
        if (!account->m_assocCost)
            SetBudgetAcctDescription(account, category);
        SetResourceAcctCategory(account, category, sender);
    }
    SetResourceAcctSubtype(account, subtype, sender);
    return true;
}

// A name ties the account to that associated cost, null returns it to the plain category. The cost
// name is kept as the account's description, so the description is written in both cases.
bool CTaviDoc::DoCmdSetResourceAcctAssocCost(CBudgetResourceAcct* account, const char* name)
{
    if (!account)
        return false;
    UndoAddHeadBudget(UG_SET_ASSOCIATED_COST, account);
    if (name) {
        SetBudgetAcctDescription(account, name);
        // The two flags are switched just when the account first goes over to a named cost. Going
        // from one cost name to another changes the description alone, so an exclude-no-cost
        // setting altered in the meantime is kept.
        if (!account->m_assocCost) {
            SetResourceAcctExcludeNoCost(account, true);
            SetResourceAcctAssocCost(account, true);
        }
    } else {
        // Going back to the category, the description returns to the category name. The flags are
        // cleared only if a cost had been set, so an ordinary account keeps its own
        // exclude-no-cost setting.
        SetBudgetAcctDescription(account, account->GetCategoryName());
        if (account->m_assocCost) {
            SetResourceAcctExcludeNoCost(account, false);
            SetResourceAcctAssocCost(account, false);
        }
    }
    return true;
}

bool CTaviDoc::DoCmdSetResourceAcctPaidHolidays(CBudgetResourceAcct* account, bool on)
{
    // The flag is stored as an int, so it is brought to a bool before the comparison; otherwise a
    // stored value other than 0 or 1 would look changed against true.
    if (!account || (account->m_paidHolidays != 0) == on)
        return false;
    UndoAddHeadBudget(UG_TOGGLE_PAID_HOLIDAYS, account);
    SetResourceAcctPaidHolidays(account, on);
    return true;
}

// Changes the exclude-no-cost flag by itself. DoCmdSetResourceAcctAssocCost sets the same flag as
// part of a larger step.
bool CTaviDoc::DoCmdSetResourceAcctExcludeNoCost(CBudgetResourceAcct* account, bool on)
{
    if (!account || (account->m_excludeNoCost != 0) == on)
        return false;
    UndoAddHeadBudget(UG_TOGGLE_EXCLUDE_NO_COST, account);
    SetResourceAcctExcludeNoCost(account, on);
    return true;
}

// ---- fringes

bool CTaviDoc::DoCmdMoveFringe(CBudget* budget, FRINGE* fringe, bool up)
{
    if (!budget || !fringe)
        return false;
    // Fringes belong to the budget, so no account goes with the group. It is opened ahead of the
    // attempt because a fringe at the end of the list cannot move, which the primitive reports by
    // false.
    UndoAddHeadBudget(UG_MOVE_FRINGE, nullptr);
    if (up ? MoveFringeUp(budget, fringe) : MoveFringeDown(budget, fringe))
        return true;
    UndoRemoveLastGroup(0);
    ErrorSound();
    return false;
}

bool CTaviDoc::DoCmdDeleteFringe(CBudget* budget, FRINGE* fringe)
{
    if (!budget || !fringe)
        return false;
    // Users are counted by fringe name, since accounts refer to a fringe by name. An unused fringe
    // goes without a question; otherwise No is the default button, so pressing Enter does not
    // delete it.
    const int users = budget->CountFringeUsers(fringe->name);
    if (users > 0 && AfxMessageBox(UsedByQuestion("fringe", users), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    UndoAddHeadBudget(UG_REMOVE_FRINGE, nullptr);
    // RemoveFringe returns false if the fringe is not in this budget's list, and then the group
    // just opened is taken away again.
    if (RemoveFringe(budget, fringe))
        return true;
    UndoRemoveLastGroup(0);
    return false;
}

// Brings the account's fringes in line with a list of fringes and wanted states. Fringes that are
// not in the list keep their state, and an entry already in its wanted state is passed over.
bool CTaviDoc::DoCmdSetAcctFringes(CBudgetAcct* account, const std::vector<std::pair<const FRINGE*, bool>>& marks)
{
    if (!account)
        return false;
    UndoAddHeadBudget(UG_CHANGE_ACCT_FRINGES, account);
    bool changed = false;
    for (const auto& [fringe, marked] : marks) {
        if (!fringe)
            continue;
        // Whether the fringe applies is asked anew for each entry, after the changes made so far.
        // A fringe marked twice is therefore added once.
        if (marked && !account->AppliesFringe(fringe->name)) {
            AddAcctFringe(account, fringe->name);
            changed = true;
        } else if (!marked && account->AppliesFringe(fringe->name)) {
            // The name as the account holds it, which may differ in letter case.
            for (const CString& held : account->GetFringeNames())
                if (held.CompareNoCase(fringe->name) == 0) {
                    // The copy keeps the name alive while the account drops the string that held
                    // refers to. The break that follows is needed because the collection being
                    // walked has just changed.
                    RemoveAcctFringe(account, CString(held));
                    break;
                }
            changed = true;
        }
    }
    if (!changed)
        UndoRemoveLastGroup(0);
    return changed;
}

FRINGE* CTaviDoc::DoCmdAddFringe(CBudget* budget, const char* name, const char* description, double percent,
                                 int ceiling, FRINGE* before)
{
    // A null budget or a refused creation gives null before a group exists. InsertFringe then
    // places the new fringe in front of the one given.
    FRINGE* fringe = budget ? budget->CreateFringe(name, description, percent, ceiling) : nullptr;
    if (!fringe)
        return nullptr;
    UndoAddHeadBudget(UG_ADD_FRINGE, nullptr);
    InsertFringe(budget, fringe, before);
    return fringe;
}

// Compares the four fields one by one and sets those that differ, so a dialog can pass everything
// back and still record just the real edits. All of them share one group, which is dropped if the
// fields were equal.
bool CTaviDoc::DoCmdEditFringe(FRINGE* fringe, const char* name, const char* description, double percent, int ceiling)
{
    if (!fringe)
        return false;
    // Null texts count as empty, both for the comparison and for what is stored.
    const CString newName = name ? name : "";
    const CString newDescription = description ? description : "";
    UndoAddHeadBudget(UG_SET_FRINGE_DATA, nullptr);
    bool changed = false;
    if (fringe->name != newName) {
        SetFringeName(fringe, newName);
        changed = true;
    }
    if (fringe->description != newDescription) {
        SetFringeDescription(fringe, newDescription);
        changed = true;
    }
    // An exact comparison of doubles: any difference, however small, is stored as a new percent.
    // Equal values, as when a dialog returns the number it was given, add no entry.
    if (fringe->percent != percent) {
        SetFringePercent(fringe, percent);
        changed = true;
    }
    if (fringe->ceiling != ceiling) {
        SetFringeCeiling(fringe, ceiling);
        changed = true;
    }
    if (!changed)
        UndoRemoveLastGroup(0);
    return changed;
}

bool CTaviDoc::DoCmdSetFringeEnabled(FRINGE* fringe, bool on)
{
    // The primitive below can only flip the state, so this test is what makes the result match the
    // argument. Without it, asking to enable an enabled fringe would disable it.
    if (!fringe || (fringe->enabled != 0) == on)
        return false;
    UndoAddHeadBudget(UG_FRINGE_TOGGLE, nullptr);
    ToggleFringeEnabled(fringe);
    return true;
}

// ---- tokens

bool CTaviDoc::DoCmdMoveToken(CBudget* budget, CExpToken* token, bool up)
{
    if (!budget || !token)
        return false;
    // The group is opened before the attempt because the token primitives report a move that is
    // not possible by returning false. They act on the budget's token list and not on the budget.
    UndoAddHeadBudget(UG_MOVE_TOKEN, nullptr);
    CExpTokenList* list = budget->GetTokenList();
    if (up ? MoveTokenUp(list, token) : MoveTokenDown(list, token))
        return true;
    ErrorSound();
    UndoRemoveLastGroup(0);
    return false;
}

bool CTaviDoc::DoCmdDeleteToken(CBudget* budget, CExpToken* token)
{
    if (!budget || !token)
        return false;
    // A token in STATE_VALUE is refused before its users are counted, so no question is asked
    // about something that cannot be deleted.
    if (token->GetState() == CExpToken::STATE_VALUE) {
        AfxMessageBox(BudgetHardwiredTokenMessage);
        return false;
    }
    // Users are counted by token name. With three users the question names three accounts and
    // starts on No; with none the token goes at once.
    const int users = budget->CountTokenUsers(token->Name());
    if (users > 0 && AfxMessageBox(UsedByQuestion("token", users), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    UndoAddHeadBudget(UG_REMOVE_TOKEN, nullptr);
    if (RemoveToken(budget->GetTokenList(), token))
        return true;
    UndoRemoveLastGroup(0);
    return false;
}

CExpToken* CTaviDoc::DoCmdAddToken(CBudget* budget, const char* description, const char* name, const char* formula,
                                   CExpToken* before)
{
    CExpTokenList* list = budget ? budget->GetTokenList() : nullptr;
    // The list creates the token but does not take it in; that happens in InsertToken, inside the
    // undo group.
    CExpToken* token = list ? list->Create(name, description, formula) : nullptr;
    if (!token)
        return nullptr;
    UndoAddHeadBudget(UG_ADD_TOKEN, nullptr);
    InsertToken(list, token, before);
    // Comes after the insertion, because InsertToken has by then re-evaluated the budget's tokens
    // and the new formula has been worked out along with the others.
    budget->ShowTokenError(token);
    return token;
}

// Sets those of the three texts that differ, in one group. A new name or formula can alter
// computed values and may bring up an error message; a new description cannot.
bool CTaviDoc::DoCmdEditToken(CBudget* budget, CExpToken* token, const char* description, const char* name,
                              const char* formula)
{
    if (!budget || !token)
        return false;
    UndoAddHeadBudget(UG_SET_TOKEN_DATA, nullptr);
    bool changed = false, evaluate = false;
    if (token->GetDescription() != (description ? description : "")) {
        SetTokenDescription(token, description);
        changed = true;
    }
    if (token->GetName() != (name ? name : "")) {
        SetTokenName(token, name);
        changed = evaluate = true;
    }
    if (token->GetFormula() != (formula ? formula : "")) {
        SetTokenFormula(token, formula);
        changed = evaluate = true;
    }
    // Reported once, after both name and formula are in place. Reporting after each setter could
    // show an error for a half-finished edit, such as a new name still paired with the old
    // formula.
    if (evaluate)
        budget->ShowTokenError(token);
    if (!changed)
        UndoRemoveLastGroup(0);
    return changed;
}

// ---- components

CBudgetComponent* CTaviDoc::DoCmdAddComponent(CBudgetLeafAcct* detail, CBudgetComponent* current, BYTE type)
{
    if (!detail)
        return nullptr;
    // Lets through just the four component types this command supports, before the type reaches
    // the factory.
    if (type != CBudgetComponent::TYPE_TEXT && type != CBudgetComponent::TYPE_FLAT &&
        type != CBudgetComponent::TYPE_QTYRATE && type != CBudgetComponent::TYPE_PSW)
        return nullptr;
    CBudgetComponent* component = CBudgetComponentList::CreateOfType(type, detail->GetBudget());
    if (!component)
        return nullptr;
    UndoAddHeadBudget(UG_INSERT_COMPONENT, detail);
    // The current component becomes the follower of the new one. InsertComponent ignores it if it
    // belongs to another account.
    InsertComponent(detail, component, current);
    return component;
}

bool CTaviDoc::DoCmdDeleteComponent(CBudgetLeafAcct* detail, CBudgetComponent* component)
{
    // The component has to sit in this very account's list. Otherwise the undo entry would name
    // the wrong account as owner.
    if (!detail || !component || component->GetList() != &detail->Components())
        return false;
    // A component whose total is zero goes without a question; undo can bring it back either way.
    if (component->GetTotal() != 0 &&
        AfxMessageBox(BudgetDeleteComponentQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    UndoAddHeadBudget(UG_DELETE_COMPONENT, detail);
    RemoveComponent(detail, component);
    return true;
}

bool CTaviDoc::DoCmdMoveComponent(CBudgetLeafAcct* detail, CBudgetComponent* component, bool up)
{
    if (!detail || !component || component->GetList() != &detail->Components())
        return false;
    UndoAddHeadBudget(UG_MOVE_COMPONENT, detail);
    // The move primitives check the list's membership again and return false at either end of the
    // list. The group opened above is then removed and the error sound played.
    if (up ? MoveComponentUp(detail, component) : MoveComponentDown(detail, component))
        return true;
    UndoRemoveLastGroup(0);
    ErrorSound();
    return false;
}

// Two component types have a flat switch, each in its own class and with its own primitive. The
// group is opened first and removed at the end if neither branch applied, which covers a null
// component, another type and a switch already in the wanted state.
bool CTaviDoc::DoCmdSetComponentFlat(CBudgetLeafAcct* detail, CBudgetComponent* component, bool on)
{
    UndoAddHeadBudget(UG_TOGGLE_FLAT_RATE, detail);
    if (component && component->GetType() == CBudgetComponent::TYPE_QTYRATE &&
        (static_cast<CBudgetQtyRateComponent*>(component)->m_flat != 0) != on) {
        SetQtyRateComponentFlat(detail, component, on);
        return true;
    }
    if (component && component->GetType() == CBudgetComponent::TYPE_PSW &&
        (static_cast<CBudgetPSWComponent*>(component)->m_flat != 0) != on) {
        SetPSWComponentFlat(detail, component, on);
        return true;
    }
    UndoRemoveLastGroup(0);
    return false;
}

namespace {

// The field a text setter changes, for the unchanged-text test; null when the component
// is not of the setter's kind.
const CString* ComponentField(BYTE group, const CBudgetComponent* c)
{
    switch (group) {
    // A name exists on every component type, so this case needs no type test. The cases below
    // check the type before casting.
    case UG_SET_COMPONENT_NAME: return &c->GetName();
    case UG_SET_TEXT_COMPONENT_TEXT:
    case UG_SET_TEXT_COMPONENT_FIELD:
        if (c->GetType() != CBudgetComponent::TYPE_TEXT)
            return nullptr;
        return group == UG_SET_TEXT_COMPONENT_TEXT ? &static_cast<const CBudgetTextComponent*>(c)->m_text
                                              : &static_cast<const CBudgetTextComponent*>(c)->m_fieldName;
    case UG_SET_FLAT_COMPONENT_AMOUNT:
    case UG_SET_FLAT_COMPONENT_FIELD:
        if (c->GetType() != CBudgetComponent::TYPE_FLAT)
            return nullptr;
        return group == UG_SET_FLAT_COMPONENT_AMOUNT ? &static_cast<const CBudgetFlatComponent*>(c)->m_amount
                                        : &static_cast<const CBudgetFlatComponent*>(c)->m_fieldName;
    case UG_SET_PREP_DAYS:
    case UG_SET_SHOOT_DAYS:
    case UG_SET_WRAP_DAYS:
    case UG_SET_PSW_RATE: {
        if (c->GetType() != CBudgetComponent::TYPE_PSW)
            return nullptr;
        // Four group codes share this case; the last arm stands for UG_SET_PSW_RATE without naming
        // it, so a code added to the case needs an arm of its own.
        const auto* p = static_cast<const CBudgetPSWComponent*>(c);
        return group == UG_SET_PREP_DAYS ? &p->m_prep
               : group == UG_SET_SHOOT_DAYS ? &p->m_shoot
               : group == UG_SET_WRAP_DAYS  ? &p->m_wrap
                                            : &p->m_rate;
    }
    case UG_SET_QUANTITY:
    case UG_SET_RATE:
    case UG_SET_UNITS: {
        if (c->GetType() != CBudgetComponent::TYPE_QTYRATE)
            return nullptr;
        const auto* q = static_cast<const CBudgetQtyRateComponent*>(c);
        return group == UG_SET_QUANTITY ? &q->m_quantity : group == UG_SET_RATE ? &q->m_rate : &q->m_unitsLabel;
    }
    // An unknown code gives null, which makes DoCmdSetComponentText refuse it.
    default: return nullptr;
    }
}

} // namespace

// Carries out the component text edits. The group code does three jobs: it picks the field to
// compare, labels the undo group and picks the primitive to call.
bool CTaviDoc::DoCmdSetComponentText(BYTE group, CBudgetLeafAcct* detail, CBudgetComponent* component,
                                     const char* text)
{
    const CString* field = component ? ComponentField(group, component) : nullptr;
    // A null field means a missing component, a wrong type or an unknown code. Null text is
    // compared as empty, so clearing an empty field is no change.
    if (!field || *field == (text ? text : ""))
        return false;
    UndoAddHeadBudget(group, detail);
    // Has to cover the same codes as ComponentField. A code known there but absent here would open
    // a group, change nothing and still return true.
    switch (group) {
    case UG_SET_COMPONENT_NAME: SetComponentName(detail, component, text); break;
    case UG_SET_TEXT_COMPONENT_TEXT: SetTextComponentText(detail, component, text); break;
    case UG_SET_TEXT_COMPONENT_FIELD: SetTextComponentField(detail, component, text); break;
    case UG_SET_FLAT_COMPONENT_AMOUNT: SetFlatComponentAmount(detail, component, text); break;
    case UG_SET_FLAT_COMPONENT_FIELD: SetFlatComponentField(detail, component, text); break;
    case UG_SET_PREP_DAYS: SetPSWComponentPrep(detail, component, text); break;
    case UG_SET_SHOOT_DAYS: SetPSWComponentShoot(detail, component, text); break;
    case UG_SET_WRAP_DAYS: SetPSWComponentWrap(detail, component, text); break;
    case UG_SET_PSW_RATE: SetPSWComponentRate(detail, component, text); break;
    case UG_SET_QUANTITY: SetQtyRateComponentQty(detail, component, text); break;
    case UG_SET_RATE: SetQtyRateComponentRate(detail, component, text); break;
    case UG_SET_UNITS: SetQtyRateComponentUnits(detail, component, text); break;
    default: break;
    }
    return true;
}

// The named commands from here on bind one group code each and leave the checks to
// DoCmdSetComponentText. A component of the wrong type therefore gives false and no undo step.
bool CTaviDoc::DoCmdSetComponentName(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_COMPONENT_NAME, d, c, t); }
bool CTaviDoc::DoCmdSetTextComponentText(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_TEXT_COMPONENT_TEXT, d, c, t); }
bool CTaviDoc::DoCmdSetTextComponentField(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_TEXT_COMPONENT_FIELD, d, c, t); }
bool CTaviDoc::DoCmdSetFlatComponentAmount(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_FLAT_COMPONENT_AMOUNT, d, c, t); }
bool CTaviDoc::DoCmdSetFlatComponentField(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_FLAT_COMPONENT_FIELD, d, c, t); }
bool CTaviDoc::DoCmdSetPSWComponentPrep(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_PREP_DAYS, d, c, t); }
bool CTaviDoc::DoCmdSetPSWComponentShoot(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_SHOOT_DAYS, d, c, t); }
bool CTaviDoc::DoCmdSetPSWComponentWrap(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_WRAP_DAYS, d, c, t); }
bool CTaviDoc::DoCmdSetPSWComponentRate(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_PSW_RATE, d, c, t); }
bool CTaviDoc::DoCmdSetQtyRateComponentQty(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_QUANTITY, d, c, t); }
bool CTaviDoc::DoCmdSetQtyRateComponentRate(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_RATE, d, c, t); }
bool CTaviDoc::DoCmdSetQtyRateComponentUnits(CBudgetLeafAcct* d, CBudgetComponent* c, const char* t) { return DoCmdSetComponentText(UG_SET_UNITS, d, c, t); }

// ---- percent and sum accounts

bool CTaviDoc::DoCmdSetPcntAcctPercent(CBudgetPcntAcct* account, double percent)
{
    // Written as a negated >= so that NaN is refused together with negative numbers; "percent < 0"
    // would let NaN through. Zero is allowed, and there is no upper limit.
    if (!account || !(percent >= 0) || account->m_percent == percent)
        return false;
    UndoAddHeadBudget(UG_SET_PERCENT, account);
    SetPcntAcctPercent(account, percent);
    return true;
}

bool CTaviDoc::DoCmdSetPcntAcctBase(CBudgetPcntAcct* account, const char* name)
{
    // Null is refused, but an empty name is accepted and clears the reference, unlike an account
    // description, which cannot be blank.
    if (!account || !name || account->m_baseName == name)
        return false;
    UndoAddHeadBudget(UG_SET_REFERENCE_ACCT, account);
    SetPcntAcctBase(account, name);
    return true;
}

bool CTaviDoc::DoCmdSetSumAcctMode(CBudgetSumAcct* account, int mode)
{
    // The mode is compared and stored as a plain int, with no range check, so the caller has to
    // pass a mode that CBudgetSumAcct knows.
    if (!account || account->m_mode == mode)
        return false;
    UndoAddHeadBudget(UG_TOGGLE_CUMULATIVE, account);
    SetSumAcctMode(account, mode);
    return true;
}
