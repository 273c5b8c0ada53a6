// Replay of the budget entries (types 128-185): with recording suspended, each calls the
// primitive that recorded it (or its inverse) with what its BUDGET_UNDO record keeps.
// Value entries exchange the kept value and the present one, so the same entry serves
// undo and redo alike; list entries undo with the inverse primitive and redo with the
// recording one. Every replayed primitive sends its hint again.
#include "document/CTaviDoc.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetComponent.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPSWComponent.h"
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

namespace {

// The record's address travels in the plain field entry.c, so a zero there comes back as a null
// pointer; UndoBudgetEntry and RedoBudgetEntry test for that before they use the record.
BUDGET_UNDO* RecordOf(const UNDO_ENTRY& entry) { return reinterpret_cast<BUDGET_UNDO*>(entry.c); }

// The cast is unchecked, so the entry type alone decides which T is right. Naming a T that doesn't
// match what was recorded under that type compiles without complaint and reads foreign memory.
template <class T>
T* Kept(const BUDGET_UNDO& r)
{
    return static_cast<T*>(r.object);
}

// Reads the member that the matching setter in SwapBudgetValue is about to overwrite. The
// downcasts rely on type to tell the component's real class. The result is returned by value, so
// it stays as it was once the setter changes the member. A type without a case yields an empty
// string.
CString ComponentText(BYTE type, CBudgetComponent* c)
{
    switch (type) {
    case UT_COMPONENT_NAME: return c->GetName();
    case UT_TEXT_COMPONENT_TEXT: return static_cast<CBudgetTextComponent*>(c)->m_text;
    case UT_TEXT_COMPONENT_FIELD: return static_cast<CBudgetTextComponent*>(c)->m_fieldName;
    case UT_FLAT_COMPONENT_AMOUNT: return static_cast<CBudgetFlatComponent*>(c)->m_amount;
    case UT_FLAT_COMPONENT_FIELD: return static_cast<CBudgetFlatComponent*>(c)->m_fieldName;
    case UT_PSW_PREP: return static_cast<CBudgetPSWComponent*>(c)->m_prep;
    case UT_PSW_SHOOT: return static_cast<CBudgetPSWComponent*>(c)->m_shoot;
    case UT_PSW_WRAP: return static_cast<CBudgetPSWComponent*>(c)->m_wrap;
    case UT_PSW_RATE: return static_cast<CBudgetPSWComponent*>(c)->m_rate;
    case UT_QTYRATE_QTY: return static_cast<CBudgetQtyRateComponent*>(c)->m_quantity;
    case UT_QTYRATE_RATE: return static_cast<CBudgetQtyRateComponent*>(c)->m_rate;
    case UT_QTYRATE_UNITS: return static_cast<CBudgetQtyRateComponent*>(c)->m_unitsLabel;
    default: return CString();
    }
}

// The name matters only for the two associated rates; the plain daily and flat rates ignore it.
// The default branch stands for UT_RESOURCE_ASSOC_FLAT_RATE, which holds because SwapBudgetValue
// calls this for just the four rate types.
int ResourceRate(BYTE type, const CResource* r, const CString& name)
{
    switch (type) {
    case UT_RESOURCE_DAILY_RATE: return r->Info().dailyRate;
    case UT_RESOURCE_FLAT_RATE: return r->Info().flatRate;
    case UT_RESOURCE_ASSOC_DAILY_RATE: return r->GetAssocDailyRate(name);
    default: return r->GetAssocFlatRate(name);
    }
}

} // namespace

// Meant for entries whose c field holds a BUDGET_UNDO, not for the head entry, where
// PrepareBudgetReplay reads the same field as an account pointer.
void CTaviDoc::FreeBudgetEntry(UNDO_ENTRY& entry)
{
    delete RecordOf(entry);
    // With the field cleared, a second call deletes a null pointer, which does nothing, and a
    // later undo or redo of the entry returns early.
    entry.c = 0;
}

// Brings the budget window to the place of the change. The head entry uses its fields differently
// from the entries replayed by UndoBudgetEntry and RedoBudgetEntry: c is the account itself rather
// than a record, and b is handed on to the window.
void CTaviDoc::PrepareBudgetReplay(const UNDO_ENTRY& head)
{
    m_curBudgetAcct = reinterpret_cast<void*>(head.c);
    // The toggle is called only when there is no window. The pointer is tested again afterwards
    // because the toggle may leave it null, and then the replay goes on without showing a place.
    if (!m_budgetWindow)
        ToggleBudgetWindow();
    if (m_budgetWindow)
        m_budgetWindow->ShowUndoPlace(head.b, m_curBudgetAcct);
}

// Exchanges the record's value with the one now in the object, which is why undo and redo can both
// call it. Say a fringe percent went from 10 to 12, so the record keeps 10: undo stores 12 in the
// record and sets 10, then redo stores 10 and sets 12. The setters are the ordinary recording
// primitives and nothing here suspends recording, so that must be done before the call.
void CTaviDoc::SwapBudgetValue(UNDO_ENTRY& entry)
{
    BUDGET_UNDO& r = *RecordOf(entry);
    // Copies are taken first because each case below overwrites the record's field with the
    // present value before it passes the kept one to the setter.
    const CString keptText = r.text;
    const int keptValue = r.value;
    const double keptReal = r.real;
    switch (entry.type) {
    case UT_UNIT_BUDGET:
        // Here the setter makes the exchange itself: it takes the kept contents by move and
        // returns what goes back into the record. The token and fringe lists below work the same
        // way.
        r.budget = SetUnitBudget(Kept<CUnit>(r), std::move(r.budget));
        break;
    case UT_TOKEN_LIST:
        r.tokens = SetBudgetTokenList(Kept<CBudget>(r), std::move(r.tokens));
        break;
    case UT_FRINGE_LIST:
        r.fringes = SetBudgetFringeList(Kept<CBudget>(r), std::move(r.fringes));
        break;
    case UT_FRINGE_NAME:
        // The present value has to be read before the setter runs; in the opposite order the
        // record would receive the value just set, and the next replay would change nothing.
        r.text = Kept<FRINGE>(r)->name;
        SetFringeName(Kept<FRINGE>(r), keptText);
        break;
    case UT_FRINGE_DESCRIPTION:
        r.text = Kept<FRINGE>(r)->description;
        SetFringeDescription(Kept<FRINGE>(r), keptText);
        break;
    case UT_FRINGE_PERCENT:
        r.real = Kept<FRINGE>(r)->percent;
        SetFringePercent(Kept<FRINGE>(r), keptReal);
        break;
    case UT_FRINGE_CEILING:
        r.value = Kept<FRINGE>(r)->ceiling;
        SetFringeCeiling(Kept<FRINGE>(r), keptValue);
        break;
    case UT_FRINGE_ENABLED:
        // There is only a toggle for this flag, not a setter, so it is called just when the
        // present state differs from the kept one. With the flag at 1 and 0 kept, the record takes
        // 1 and the toggle runs; if both were 1, toggling would wrongly switch it off.
        r.value = Kept<FRINGE>(r)->enabled;
        if (Kept<FRINGE>(r)->enabled != BYTE(keptValue))
            ToggleFringeEnabled(Kept<FRINGE>(r));
        break;
    case UT_TOKEN_DESCRIPTION:
        r.text = Kept<CExpToken>(r)->GetDescription();
        SetTokenDescription(Kept<CExpToken>(r), keptText);
        break;
    case UT_TOKEN_NAME:
        r.text = Kept<CExpToken>(r)->GetName();
        SetTokenName(Kept<CExpToken>(r), keptText);
        break;
    case UT_TOKEN_FORMULA:
        r.text = Kept<CExpToken>(r)->GetFormula();
        SetTokenFormula(Kept<CExpToken>(r), keptText);
        break;
    case UT_ACCT_NUMBER:
        r.text = Kept<CBudgetAcct>(r)->GetNumber();
        SetBudgetAcctNumber(Kept<CBudgetAcct>(r), keptText);
        break;
    case UT_ACCT_DESCRIPTION:
        r.text = Kept<CBudgetAcct>(r)->GetDescription();
        SetBudgetAcctDescription(Kept<CBudgetAcct>(r), keptText);
        break;
    case UT_ACCT_EXCLUDED:
        r.value = Kept<CBudgetAcct>(r)->IsExcluded();
        SetBudgetAcctExcluded(Kept<CBudgetAcct>(r), keptValue != 0);
        break;
    case UT_RES_ACCT_ASSOC_COST:
        r.value = Kept<CBudgetResourceAcct>(r)->m_assocCost;
        SetResourceAcctAssocCost(Kept<CBudgetResourceAcct>(r), keptValue != 0);
        break;
    case UT_RES_ACCT_SUBTYPE:
        r.value = Kept<CBudgetResourceAcct>(r)->m_subtype;
        SetResourceAcctSubtype(Kept<CBudgetResourceAcct>(r), keptValue);
        break;
    case UT_RES_ACCT_CATEGORY:
        r.text = Kept<CBudgetResourceAcct>(r)->m_category;
        SetResourceAcctCategory(Kept<CBudgetResourceAcct>(r), keptText);
        break;
    case UT_RES_ACCT_PAID_HOLIDAYS:
        r.value = Kept<CBudgetResourceAcct>(r)->m_paidHolidays;
        SetResourceAcctPaidHolidays(Kept<CBudgetResourceAcct>(r), keptValue != 0);
        break;
    case UT_RES_ACCT_EXCLUDE_NO_COST:
        r.value = Kept<CBudgetResourceAcct>(r)->m_excludeNoCost;
        SetResourceAcctExcludeNoCost(Kept<CBudgetResourceAcct>(r), keptValue != 0);
        break;
    case UT_PCNT_ACCT_PERCENT:
        r.real = Kept<CBudgetPcntAcct>(r)->m_percent;
        SetPcntAcctPercent(Kept<CBudgetPcntAcct>(r), keptReal);
        break;
    case UT_PCNT_ACCT_BASE:
        r.text = Kept<CBudgetPcntAcct>(r)->m_baseName;
        SetPcntAcctBase(Kept<CBudgetPcntAcct>(r), keptText);
        break;
    case UT_SUM_ACCT_MODE:
        r.value = Kept<CBudgetSumAcct>(r)->m_mode;
        SetSumAcctMode(Kept<CBudgetSumAcct>(r), keptValue);
        break;
    case UT_PSW_FLAT:
        r.value = Kept<CBudgetPSWComponent>(r)->m_flat;
        // The flag is read through the derived class, while the setter takes the base component
        // together with the leaf account from r.owner.
        SetPSWComponentFlat(static_cast<CBudgetLeafAcct*>(r.owner), Kept<CBudgetComponent>(r), keptValue != 0);
        break;
    case UT_QTYRATE_FLAT:
        r.value = Kept<CBudgetQtyRateComponent>(r)->m_flat;
        SetQtyRateComponentFlat(static_cast<CBudgetLeafAcct*>(r.owner), Kept<CBudgetComponent>(r), keptValue != 0);
        break;
    case UT_RESOURCE_DAILY_RATE:
    case UT_RESOURCE_FLAT_RATE:
    case UT_RESOURCE_ASSOC_DAILY_RATE:
    case UT_RESOURCE_ASSOC_FLAT_RATE:
        // Only r.value is exchanged here. r.text is the name that picks the associated rate, so it
        // must stay unchanged for the next replay to reach the same rate.
        r.value = ResourceRate(entry.type, Kept<CResource>(r), r.text);
        SetResourceRate(entry.type, Kept<CResource>(r), r.text, keptValue);
        break;
    default:
        // The range test depends on the component text types being numbered in one run from
        // UT_COMPONENT_NAME to UT_QTYRATE_UNITS. A type with its own case above never gets here.
        // One added inside the run needs a case both in ComponentText and in the inner switch,
        // since otherwise the record's text is replaced by an empty string and no setter is
        // called.
        if (entry.type >= UT_COMPONENT_NAME && entry.type <= UT_QTYRATE_UNITS) {
            auto* detail = static_cast<CBudgetLeafAcct*>(r.owner);
            auto* c = Kept<CBudgetComponent>(r);
            // Amounts, quantities and rates of components are kept as text like names, so this one
            // read serves the whole group.
            r.text = ComponentText(entry.type, c);
            switch (entry.type) {
            case UT_COMPONENT_NAME: SetComponentName(detail, c, keptText); break;
            case UT_TEXT_COMPONENT_TEXT: SetTextComponentText(detail, c, keptText); break;
            case UT_TEXT_COMPONENT_FIELD: SetTextComponentField(detail, c, keptText); break;
            case UT_FLAT_COMPONENT_AMOUNT: SetFlatComponentAmount(detail, c, keptText); break;
            case UT_FLAT_COMPONENT_FIELD: SetFlatComponentField(detail, c, keptText); break;
            case UT_PSW_PREP: SetPSWComponentPrep(detail, c, keptText); break;
            case UT_PSW_SHOOT: SetPSWComponentShoot(detail, c, keptText); break;
            case UT_PSW_WRAP: SetPSWComponentWrap(detail, c, keptText); break;
            case UT_PSW_RATE: SetPSWComponentRate(detail, c, keptText); break;
            case UT_QTYRATE_QTY: SetQtyRateComponentQty(detail, c, keptText); break;
            case UT_QTYRATE_RATE: SetQtyRateComponentRate(detail, c, keptText); break;
            case UT_QTYRATE_UNITS: SetQtyRateComponentUnits(detail, c, keptText); break;
            default: break;
            }
        }
        break;
    }
}

// List entries are undone by the inverse primitive, and their cases assign nothing to the record,
// so the same owner, object and neighbour are there for redo. An entry without a record is
// skipped, and the result is null on every path.
CParagraph* CTaviDoc::UndoBudgetEntry(UNDO_ENTRY& entry)
{
    BUDGET_UNDO* record = RecordOf(entry);
    if (!record)
        return nullptr;
    BUDGET_UNDO& r = *record;
    switch (entry.type) {
    case UT_INSERT_TOKEN: RemoveToken(static_cast<CExpTokenList*>(r.owner), Kept<CExpToken>(r)); break;
    case UT_REMOVE_TOKEN:
        // The very object that was removed goes back, not a copy, so other entries that point to
        // it still match. Its place is given by a neighbour pointer rather than an index, so it
        // relies on that neighbour being back where it was when the removal was recorded.
        InsertToken(static_cast<CExpTokenList*>(r.owner), Kept<CExpToken>(r), static_cast<CExpToken*>(r.before));
        break;
    // A move passes no position, so undo relies on up and down being exact opposites: C moved up
    // in A B C gives A C B, and moving it down gives A B C again.
    case UT_TOKEN_UP: MoveTokenDown(static_cast<CExpTokenList*>(r.owner), Kept<CExpToken>(r)); break;
    case UT_TOKEN_DOWN: MoveTokenUp(static_cast<CExpTokenList*>(r.owner), Kept<CExpToken>(r)); break;
    case UT_INSERT_FRINGE: RemoveFringe(static_cast<CBudget*>(r.owner), Kept<FRINGE>(r)); break;
    case UT_REMOVE_FRINGE:
        InsertFringe(static_cast<CBudget*>(r.owner), Kept<FRINGE>(r), static_cast<FRINGE*>(r.before));
        break;
    case UT_FRINGE_UP: MoveFringeDown(static_cast<CBudget*>(r.owner), Kept<FRINGE>(r)); break;
    case UT_FRINGE_DOWN: MoveFringeUp(static_cast<CBudget*>(r.owner), Kept<FRINGE>(r)); break;
    case UT_INSERT_ACCT: RemoveBudgetAcct(static_cast<CBudgetAcctList*>(r.owner), Kept<CBudgetAcct>(r)); break;
    case UT_REMOVE_ACCT:
        InsertBudgetAcct(static_cast<CBudgetAcctList*>(r.owner), Kept<CBudgetAcct>(r),
                         static_cast<CBudgetAcct*>(r.before));
        break;
    case UT_ACCT_UP: MoveBudgetAcctDown(static_cast<CBudgetAcctList*>(r.owner), Kept<CBudgetAcct>(r)); break;
    case UT_ACCT_DOWN: MoveBudgetAcctUp(static_cast<CBudgetAcctList*>(r.owner), Kept<CBudgetAcct>(r)); break;
    // For account fringes r.object is the account, and the fringe is identified by its name in
    // r.text instead of by a pointer.
    case UT_ADD_ACCT_FRINGE: RemoveAcctFringe(Kept<CBudgetAcct>(r), r.text); break;
    // Undoing a removal also hands over r.value, whereas the redo of an addition calls
    // AddAcctFringe with the account and name alone.
    case UT_REMOVE_ACCT_FRINGE: AddAcctFringe(Kept<CBudgetAcct>(r), r.text, r.value); break;
    case UT_INSERT_COMPONENT:
        RemoveComponent(static_cast<CBudgetLeafAcct*>(r.owner), Kept<CBudgetComponent>(r));
        break;
    case UT_REMOVE_COMPONENT:
        InsertComponent(static_cast<CBudgetLeafAcct*>(r.owner), Kept<CBudgetComponent>(r),
                        static_cast<CBudgetComponent*>(r.before));
        break;
    case UT_COMPONENT_UP:
        MoveComponentDown(static_cast<CBudgetLeafAcct*>(r.owner), Kept<CBudgetComponent>(r));
        break;
    case UT_COMPONENT_DOWN:
        MoveComponentUp(static_cast<CBudgetLeafAcct*>(r.owner), Kept<CBudgetComponent>(r));
        break;
    default:
        // Value entries land here, as does any type without a case above; SwapBudgetValue leaves
        // the record alone for types it doesn't handle.
        SwapBudgetValue(entry);
        break;
    }
    return nullptr;
}

// Mirrors UndoBudgetEntry case by case with the directions exchanged. A new list type needs a case
// in both switches, because in either one a missing case falls through to SwapBudgetValue, which
// has no list handling.
CParagraph* CTaviDoc::RedoBudgetEntry(UNDO_ENTRY& entry)
{
    BUDGET_UNDO* record = RecordOf(entry);
    if (!record)
        return nullptr;
    BUDGET_UNDO& r = *record;
    switch (entry.type) {
    case UT_INSERT_TOKEN:
        // The neighbour in r.before isn't needed to undo an insertion, but it must have been
        // recorded then so that redo can put the token back in the same place.
        InsertToken(static_cast<CExpTokenList*>(r.owner), Kept<CExpToken>(r), static_cast<CExpToken*>(r.before));
        break;
    case UT_REMOVE_TOKEN: RemoveToken(static_cast<CExpTokenList*>(r.owner), Kept<CExpToken>(r)); break;
    case UT_TOKEN_UP: MoveTokenUp(static_cast<CExpTokenList*>(r.owner), Kept<CExpToken>(r)); break;
    case UT_TOKEN_DOWN: MoveTokenDown(static_cast<CExpTokenList*>(r.owner), Kept<CExpToken>(r)); break;
    case UT_INSERT_FRINGE:
        InsertFringe(static_cast<CBudget*>(r.owner), Kept<FRINGE>(r), static_cast<FRINGE*>(r.before));
        break;
    case UT_REMOVE_FRINGE: RemoveFringe(static_cast<CBudget*>(r.owner), Kept<FRINGE>(r)); break;
    case UT_FRINGE_UP: MoveFringeUp(static_cast<CBudget*>(r.owner), Kept<FRINGE>(r)); break;
    case UT_FRINGE_DOWN: MoveFringeDown(static_cast<CBudget*>(r.owner), Kept<FRINGE>(r)); break;
    case UT_INSERT_ACCT:
        InsertBudgetAcct(static_cast<CBudgetAcctList*>(r.owner), Kept<CBudgetAcct>(r),
                         static_cast<CBudgetAcct*>(r.before));
        break;
    case UT_REMOVE_ACCT: RemoveBudgetAcct(static_cast<CBudgetAcctList*>(r.owner), Kept<CBudgetAcct>(r)); break;
    case UT_ACCT_UP: MoveBudgetAcctUp(static_cast<CBudgetAcctList*>(r.owner), Kept<CBudgetAcct>(r)); break;
    case UT_ACCT_DOWN: MoveBudgetAcctDown(static_cast<CBudgetAcctList*>(r.owner), Kept<CBudgetAcct>(r)); break;
    case UT_ADD_ACCT_FRINGE: AddAcctFringe(Kept<CBudgetAcct>(r), r.text); break;
    case UT_REMOVE_ACCT_FRINGE: RemoveAcctFringe(Kept<CBudgetAcct>(r), r.text); break;
    case UT_INSERT_COMPONENT:
        InsertComponent(static_cast<CBudgetLeafAcct*>(r.owner), Kept<CBudgetComponent>(r),
                        static_cast<CBudgetComponent*>(r.before));
        break;
    case UT_REMOVE_COMPONENT:
        RemoveComponent(static_cast<CBudgetLeafAcct*>(r.owner), Kept<CBudgetComponent>(r));
        break;
    case UT_COMPONENT_UP: MoveComponentUp(static_cast<CBudgetLeafAcct*>(r.owner), Kept<CBudgetComponent>(r)); break;
    case UT_COMPONENT_DOWN:
        MoveComponentDown(static_cast<CBudgetLeafAcct*>(r.owner), Kept<CBudgetComponent>(r));
        break;
    default:
        // The same call as in undo: the earlier exchange left the undone value in the record, so
        // exchanging once more brings it back.
        SwapBudgetValue(entry);
        break;
    }
    return nullptr;
}
