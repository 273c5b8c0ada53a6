/*
 * Sums, walks and stores an account that owns a list of child accounts. Totals come straight from
 * the list, while fringe bases are gathered by visiting each child and descending into those that
 * are parents themselves. HasEntries and SetHidden go through the virtual GetChildCount and
 * GetChild, so a subclass that shows other children changes what they reach. Derived classes reuse
 * SerializeParent and IsCorruptParent.
 */
#include "budget/CBudgetParentAcct.h"

#include "budget/CBudget.h"
#include "budget/FRINGE.h"
#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

#include <vector>

CBudgetParentAcct::CBudgetParentAcct(CBudget* budget, BYTE type)
    : CBudgetAcct(type, budget), m_children(this, budget ? budget->GetDocument() : nullptr)
{
    m_flags |= FLAG_PARENT_KIND;
}

CBudgetParentAcct::~CBudgetParentAcct() = default;

LONGLONG CBudgetParentAcct::ComputeTotal() const
{
    if (IsExcluded())
        return 0;
    return m_children.GetTotal();
}

// A fringe applied to a parent covers its direct non-parent children, each capped by
// the ceiling on its own; deeper levels count only where they apply it themselves.
void CBudgetParentAcct::AddFringeBases(const FRINGE* const* fringes, int count, LONGLONG* bases) const
{
    // Amounts are added to whatever bases already holds, so the caller must set its count elements
    // beforehand.
    if (IsExcluded() || count <= 0)
        return;
    // Both arrays keep the index of fringes, with null for a fringe that does not count, so
    // bases[i] means the same fringe at every depth.
    std::vector<const FRINGE*> applies(size_t(count), nullptr);
    std::vector<const FRINGE*> reach(size_t(count), nullptr);
    for (int i = 0; i < count; ++i)
        if (fringes[i] && fringes[i]->enabled && AppliesFringe(fringes[i]->name))
            applies[size_t(i)] = fringes[i];
    auto visit = [&](const CBudgetAcct* child) {
        if (child->IsExcluded())
            return;
        bool any = false;
        for (int i = 0; i < count; ++i) {
            const FRINGE* f = fringes[i];
            // A fringe reaches the child if this parent applies it or the child does. With both,
            // it is still one entry, so the child's total is added once.
            reach[size_t(i)] = f && f->enabled && (applies[size_t(i)] || child->AppliesFringe(f->name)) ? f : nullptr;
            any = any || reach[size_t(i)];
        }
        if (!any)
            return;
        if (child->IsParentKind()) {
            // The nested parent takes reach as its candidates and tests them again with its own
            // AppliesFringe. It builds its own arrays, so reach stays unchanged during the call.
            child->AddFringeBases(reach.data(), count, bases);
            return;
        }
        const LONGLONG total = child->GetTotal();
        for (int i = 0; i < count; ++i)
            if (reach[size_t(i)])
                bases[i] += CapByCeiling(total, *reach[size_t(i)]);
    };
    auto* self = const_cast<CBudgetParentAcct*>(this);
    // GetChildList is virtual, which lets a resource account build its lines first. Other kinds,
    // such as unit accounts, go by index because their GetChild filters the list.
    if (m_type == TYPE_PARENT || m_type == TYPE_RESOURCE) {
        const CBudgetAcctList* list = self->GetChildList();
        for (const CBudgetAcct* child = list->GetFirst(); child; child = list->GetNext(child))
            visit(child);
        return;
    }
    const int children = self->GetChildCount(false);
    for (int i = 0; i < children; ++i)
        if (const CBudgetAcct* child = self->GetChild(i, false))
            visit(child);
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

// Marks this account first, then its children, excluded ones too; a child that is a parent passes
// the state on in turn.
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

// Compares addresses among the direct children in m_children; grandchildren are not searched.
bool CBudgetParentAcct::HasChild(const CBudgetAcct* account)
{
    for (CBudgetAcct* a = m_children.GetFirst(); a; a = m_children.GetNext(a))
        if (a == account)
            return true;
    return false;
}

void CBudgetParentAcct::SerializeParent(CArchive& ar)
{
    // The order is the archive layout: base fields, children, extension block. Storing and loading
    // both run through it.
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
