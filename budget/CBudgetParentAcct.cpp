#include "budget/CBudgetParentAcct.h"

#include "app/ArchiveHelpers.h"
#include "app/Diagnostics.h"
#include "budget/CBudget.h"
#include "budget/FRINGE.h"
#include "platform/base/CArchive.h"

CBudgetParentAcct::CBudgetParentAcct(CBudget* budget, BYTE type)
    : CBudgetAcct(type, budget), m_children(this, budget ? budget->GetDocument() : nullptr)
{
    m_flags |= FLAG_PARENT_KIND;
}

CBudgetParentAcct::~CBudgetParentAcct() = default;

LONGLONG CBudgetParentAcct::GetTotal() const
{
    if (IsExcluded())
        return 0;
    return m_children.GetTotal();
}

// A fringe applied to a parent covers its direct non-parent children, each capped by
// the ceiling on its own; deeper levels count only where they apply it themselves.
LONGLONG CBudgetParentAcct::GetFringeBase(const FRINGE& fringe) const
{
    if (!fringe.enabled || IsExcluded())
        return 0;
    const bool applies = AppliesFringe(fringe.name);
    auto* self = const_cast<CBudgetParentAcct*>(this);
    LONGLONG base = 0;
    const int count = self->GetChildCount(false);
    for (int i = 0; i < count; ++i) {
        CBudgetAcct* child = self->GetChild(i, false);
        if (!child || (!applies && !child->AppliesFringe(fringe.name)))
            continue;
        if (child->IsParentKind()) {
            base += child->GetFringeBase(fringe);
            continue;
        }
        const LONGLONG total = child->GetTotal();
        base += total > 0 && fringe.ceiling > 0 && total > fringe.ceiling ? fringe.ceiling : total;
    }
    return base;
}

bool CBudgetParentAcct::HasEntries() const
{
    auto* self = const_cast<CBudgetParentAcct*>(this);
    const int count = self->GetChildCount(true);
    for (int i = 0; i < count; ++i)
        if (const CBudgetAcct* child = self->GetChild(i, true); child && child->HasEntries())
            return true;
    return false;
}

void CBudgetParentAcct::SetHidden(bool on)
{
    CBudgetAcct::SetHidden(on);
    const int count = GetChildCount(true);
    for (int i = 0; i < count; ++i)
        if (CBudgetAcct* child = GetChild(i, true))
            child->SetHidden(on);
}

int CBudgetParentAcct::GetChildCount(bool includeExcluded) { return m_children.GetCount(includeExcluded); }

CBudgetAcct* CBudgetParentAcct::GetChild(int index, bool includeExcluded)
{
    return m_children.GetAt(index, includeExcluded);
}

int CBudgetParentAcct::CountChildrenOfType(BYTE type)
{
    int count = 0;
    for (CBudgetAcct* a = m_children.GetFirst(); a; a = m_children.GetNext(a))
        if (a->GetType() == type)
            ++count;
    return count;
}

bool CBudgetParentAcct::HasChild(const CBudgetAcct* account)
{
    for (CBudgetAcct* a = m_children.GetFirst(); a; a = m_children.GetNext(a))
        if (a == account)
            return true;
    return false;
}

void CBudgetParentAcct::SerializeParent(CArchive& ar)
{
    CBudgetAcct::Serialize(ar);
    m_children.Serialize(ar, m_budget);
    SerializeExtensionBlock(ar);
}

void CBudgetParentAcct::Serialize(CArchive& ar) { SerializeParent(ar); }

bool CBudgetParentAcct::IsCorruptParent() const
{
    if (IsCorruptBase() || m_children.IsCorrupt())
        return true;
    TraceStep("CBudgetParentAcct::IsCorrupt");
    return false;
}

bool CBudgetParentAcct::IsCorrupt() const { return IsCorruptParent(); }
