/*
 * Fills a parent account with lines that the document generates for one category, and drops them
 * when they go stale. The totals, fringe and child accessors call Rebuild before touching
 * m_children, and m_built tells whether the list is current. Invalidate clears both, so the next
 * access generates again. Code that reads m_children directly, such as OwnChildren, sees the list
 * as it stands without building it.
 */
#include "budget/CBudgetResourceAcct.h"

#include "budget/CBudget.h"
#include "budget/IBudgetDocument.h"
#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "platform/base/CArchive.h"

namespace {
// These values are compared with the index the document returns for m_category, so they must agree
// with its category order. Categories not listed keep their plain description.
enum { CAT_PROPS = 0, CAT_SET_DRESSING = 1, CAT_VEHICLES = 3, CAT_WARDROBE = 5, CAT_HAIR = 6, CAT_MAKEUP = 7,
       CAT_SPECIAL_EQUIPMENT = 8, CAT_LOCATION = 17, CAT_SET = 18, CAT_CAST = 19 };
}

CBudgetResourceAcct::CBudgetResourceAcct(CBudget* budget) : CBudgetParentAcct(budget, TYPE_RESOURCE) {}

int CBudgetResourceAcct::GetCategoryIndex() const
{
    IBudgetDocument* document = m_budget ? m_budget->GetDocument() : nullptr;
    // Without a document the result is -1, which callers treat like an unknown category.
    return document ? document->GetCategoryIndex(m_category) : -1;
}

void CBudgetResourceAcct::Invalidate()
{
    if (!m_built)
        return;
    m_children.Clear();
    m_built = 0;
}

// The generated lines depend on the active unit's calendar: rebuilt on first use while
// the budget is active; an inactive budget's resource accounts have no lines.
void CBudgetResourceAcct::Rebuild() const
{
    if (m_built || !m_budget || !m_budget->IsActive())
        return;
    // Building on demand changes the list inside const methods such as ComputeTotal, hence the
    // cast.
    auto* self = const_cast<CBudgetResourceAcct*>(this);
    // Set before the lines are built, so that a call back into this account's accessors meanwhile
    // returns at once instead of starting a second build. It also stays set for an unknown
    // category, which is then not retried until Invalidate.
    self->m_built = 1;
    if (GetCategoryIndex() < 0)
        return;
    if (IBudgetDocument* document = m_budget ? m_budget->GetDocument() : nullptr)
        document->BuildResourceLines(*self);
}

LONGLONG CBudgetResourceAcct::ComputeTotal() const
{
    Rebuild();
    return CBudgetParentAcct::ComputeTotal();
}

void CBudgetResourceAcct::AddFringeBases(const FRINGE* const* fringes, int count, LONGLONG* bases) const
{
    Rebuild();
    CBudgetParentAcct::AddFringeBases(fringes, count, bases);
}

CBudgetAcctList* CBudgetResourceAcct::GetChildList()
{
    Rebuild();
    return &m_children;
}

int CBudgetResourceAcct::GetChildCount(bool includeExcluded)
{
    Rebuild();
    return m_children.GetCount(includeExcluded);
}

CBudgetAcct* CBudgetResourceAcct::GetChild(int index, bool includeExcluded)
{
    Rebuild();
    return m_children.GetAt(index, includeExcluded);
}

CString CBudgetResourceAcct::GetTotalText() const
{
    // An unknown category shows as an error, although its numeric total is simply that of an empty
    // list.
    if (GetCategoryIndex() < 0)
        return BudgetErrorText;
    return CBudgetAcct::GetTotalText();
}

// The name is the text displayed in the stretch column, so a lookup by name, such as that of a
// percent account, has to match this wording.
CString CBudgetResourceAcct::GetAcctName() const { return GetColumnText(GetStretchColumn()); }

CString CBudgetResourceAcct::GetDescriptionText() const
{
    const int category = GetCategoryIndex();
    switch (category) {
    case CAT_PROPS:
    case CAT_SET_DRESSING:
    case CAT_VEHICLES:
    case CAT_WARDROBE:
    case CAT_SPECIAL_EQUIPMENT:
        // An associated cost keeps its own description. Otherwise, "Props" reads "Props: Purchases
        // & Rentals".
        return m_assocCost ? m_description : m_description + ": Purchases & Rentals";
    case CAT_HAIR:
    case CAT_MAKEUP:
        return m_assocCost ? m_description : "Special " + m_description;
    case CAT_LOCATION:
    case CAT_SET:
        if (m_assocCost)
            return m_description;
        // For locations and sets the subtype replaces the description altogether, while for cast
        // it is appended.
        switch (m_subtype) {
        case 1:
            return "Stage Rental";
        case 2:
            return "Local Site Rental";
        case 3:
            return "Location Rental";
        default:
            return "Site Rental";
        }
    case CAT_CAST:
        switch (m_subtype) {
        case 1:
            return m_description + ": Principal Players";
        case 2:
            return m_description + ": Supporting Players";
        case 3:
            return m_description + ": Day Players";
        default:
            return m_description;
        }
    default:
        return m_description;
    }
}

// Generated lines are never stored.
void CBudgetResourceAcct::Serialize(CArchive& ar)
{
    // Dropping the lines first means an empty list is written, and that m_built is 0 after
    // loading, so the lines are generated afresh.
    Invalidate();
    CBudgetAcct::Serialize(ar);
    m_children.Serialize(ar, m_budget);
    // This block closes the part laid out like any parent; the fields below have a second one of
    // their own.
    SerializeExtensionBlock(ar);
    if (ar.IsStoring())
        ar << m_category << m_subtype << m_paidHolidays << m_excludeNoCost << m_assocCost;
    else
        ar >> m_category >> m_subtype >> m_paidHolidays >> m_excludeNoCost >> m_assocCost;
    SerializeExtensionBlock(ar);
    // Lines read from a damaged file would otherwise pass for generated ones.
    if (ar.IsLoading())
        m_children.Clear();
}

bool CBudgetResourceAcct::IsCorrupt() const
{
    if (IsCorruptParent())
        return true;
    TraceStep("CBudgetResourceAcct::IsCorrupt");
    if (m_category.IsEmpty()) {
        ReportCorruptCode(100);
        return true;
    }
    if (IsTopLevel()) {
        ReportCorruptValue(200, "TYP", m_type);
        return true;
    }
    // Lines may exist only while m_built is set; otherwise Invalidate would return early and leave
    // them in place.
    if (!m_built && !m_children.IsEmpty()) {
        ReportCorruptValue(300, "ACCTS", m_children.GetCount(true));
        return true;
    }
    // Lines belong to the active unit, so a budget's resource accounts must be invalidated when it
    // stops being active.
    if (m_built && m_budget && !m_budget->IsActive()) {
        ReportCorruptCode(400);
        return true;
    }
    return false;
}
