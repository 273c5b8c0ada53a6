/*
 * Lays out a detail row by turning a column number into a role, from which the text, header,
 * alignment and width follow. ColumnRole takes off the number and description when they are
 * present, passes the rest to the component list as that list's own column index, and puts the
 * total last. Column numbers therefore shift when the number or description is emptied, and code
 * that wants component columns must start from GetFirstComponentColumn.
 */
#include "budget/CBudgetLeafAcct.h"

#include "budget/CBudget.h"
#include "budget/CBudgetComponent.h"
#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

CBudgetLeafAcct::CBudgetLeafAcct(CBudget* budget) : CBudgetAcct(TYPE_LEAF, budget) {}

LONGLONG CBudgetLeafAcct::ComputeTotal() const
{
    if (IsExcluded())
        return 0;
    return m_components.GetTotal();
}

int CBudgetLeafAcct::GetFirstComponentColumn() const
{
    return (m_number.IsEmpty() ? 0 : 1) + (m_description.IsEmpty() ? 0 : 1);
}

int CBudgetLeafAcct::GetColumnCount() const
{
    return GetFirstComponentColumn() + m_components.GetTotalColumnCount() + (m_components.HasTotalColumn() ? 1 : 0);
}

namespace {
enum Role { ROLE_NONE, ROLE_NUMBER, ROLE_DESCRIPTION, ROLE_COMPONENT, ROLE_TOTAL };
}

// What a column of the row is: the number, the description, a component's, the total.
static Role ColumnRole(const CBudgetLeafAcct& account, int column, int& inner)
{
    inner = -1;
    if (column < 0)
        return ROLE_NONE;
    // The decrement happens only when the number is present, which leaves the column relative to
    // what follows. With a number, no description, three component columns and a total, column 0
    // is the number, 1 to 3 are components with inner 0 to 2, and 4 is the total.
    if (!account.GetNumber().IsEmpty() && column-- == 0)
        return ROLE_NUMBER;
    if (!account.GetDescription().IsEmpty() && column-- == 0)
        return ROLE_DESCRIPTION;
    const CBudgetComponentList& list = account.Components();
    if (column < list.GetTotalColumnCount()) {
        inner = column;
        return ROLE_COMPONENT;
    }
    if (column == list.GetTotalColumnCount() && list.HasTotalColumn())
        return ROLE_TOTAL;
    return ROLE_NONE;
}

CString CBudgetLeafAcct::GetColumnText(int column) const
{
    int inner;
    switch (ColumnRole(*this, column, inner)) {
    case ROLE_NUMBER:
        return GetNumberText();
    case ROLE_DESCRIPTION:
        return m_description;
    case ROLE_COMPONENT:
        return m_components.GetColumnText(inner);
    case ROLE_TOTAL:
        return GetTotalText();
    default:
        return CString();
    }
}

CString CBudgetLeafAcct::GetColumnHeader(int column) const
{
    int inner;
    switch (ColumnRole(*this, column, inner)) {
    case ROLE_NUMBER:
        return g_Settings.BdgtNumField;
    case ROLE_DESCRIPTION:
        return g_Settings.BdgtDescField;
    case ROLE_COMPONENT: {
        // A lone prep/shoot/wrap component gets full words for its day columns; GetColumnWidth
        // widens the row to fit, 3 + 5 = 8 for "TTL DAYS". Its rate and amount keep their own
        // headers.
        const CBudgetComponent* only = m_components.GetCount() == 1 ? m_components.GetFirst() : nullptr;
        if (only && only->GetType() == CBudgetComponent::TYPE_PSW && inner < 4) {
            static const char* const days[] = {"PREP", "SHOOT", "WRAP", "TTL DAYS"};
            return days[inner];
        }
        return m_components.GetColumnHeader(inner);
    }
    case ROLE_TOTAL:
        return g_Settings.BdgtTotalField;
    default:
        return CString();
    }
}

int CBudgetLeafAcct::GetColumnAlign(int column) const
{
    int inner;
    switch (ColumnRole(*this, column, inner)) {
    case ROLE_NUMBER:
        return ALIGN_CENTER;
    case ROLE_DESCRIPTION:
        return ALIGN_LEFT;
    case ROLE_COMPONENT:
        return m_components.GetColumnAlign(inner);
    default:
        return ALIGN_RIGHT;
    }
}

int CBudgetLeafAcct::GetColumnWidth(int units, int column) const
{
    int inner;
    const Role role = ColumnRole(*this, column, inner);
    const int count = GetColumnCount();
    int width = 0;
    bool remaining = false;
    switch (role) {
    case ROLE_TOTAL:
        width = IsTopLevel() ? 15 : 12;
        break;
    case ROLE_NUMBER:
        width = GetNumberWidth();
        break;
    case ROLE_DESCRIPTION:
        remaining = true;
        break;
    case ROLE_COMPONENT:
        width = m_components.GetColumnWidth(inner);
        // A negative component width means that the column takes whatever space the others leave.
        remaining = width < 0;
        break;
    default:
        return 1;
    }
    if (remaining) {
        width = units;
        for (int c = 0; c < count; ++c) {
            if (c == column)
                continue;
            int other;
            const Role r = ColumnRole(*this, c, other);
            // Stretching columns are skipped because their width depends on this same calculation;
            // the recursive call below thus reaches fixed columns only and ends there.
            if (r == ROLE_DESCRIPTION || (r == ROLE_COMPONENT && m_components.GetColumnWidth(other) < 0))
                continue;
            width -= GetColumnWidth(units, c);
        }
        // Crowded rows still leave the stretching column a twelfth of the units, 8 out of 96.
        width = std::max(width, units / 12);
    }
    bool hasPSW = false;
    for (const CBudgetComponent* c = m_components.GetFirst(); c; c = m_components.GetNext(c))
        hasPSW = hasPSW || c->GetType() == CBudgetComponent::TYPE_PSW;
    // The adjustment applies to whichever column was asked for, and the recursive widths above
    // already include it. In a row of 8 columns without day columns, each loses 3, so 12 becomes
    // 9, but none drops below 5.
    if (hasPSW && m_components.GetCount() == 1)
        width += 5;
    else if (!hasPSW && count > 5)
        width = std::max(width - (count - 5), 5);
    return width;
}

int CBudgetLeafAcct::GetStretchColumn() const
{
    // A column that was set explicitly wins; a negative value means none was. The default is the
    // column after the number, or the first one when there is no number.
    if (m_stretchColumn >= 0)
        return m_stretchColumn;
    return m_number.IsEmpty() ? 0 : 1;
}

bool CBudgetLeafAcct::HasSameHeaders(const CBudgetAcct* previous, int pageColumns) const
{
    if (!CBudgetAcct::HasSameHeaders(previous, pageColumns))
        return false;
    if (previous->GetType() != TYPE_LEAF || previous->GetColumnCount() != GetColumnCount())
        return true;
    const auto* other = static_cast<const CBudgetLeafAcct*>(previous);
    int column = GetFirstComponentColumn();
    for (const CBudgetComponent* c = m_components.GetFirst(); c; c = m_components.GetNext(c)) {
        // Translates this component's first column to its place on the page, then to the other
        // account's column there, so the comparison is by position on the page and not by
        // component index.
        const int otherColumn = other->UnmapColumn(MapColumn(column, pageColumns), pageColumns);
        int inner = -1;
        const CBudgetComponent* match =
            otherColumn < 0 ? nullptr
                            : other->m_components.FindColumn(otherColumn - other->GetFirstComponentColumn(), inner);
        // An inner column other than 0 means the other component starts further left, so the
        // headers would not line up even with equal names.
        if (!match || inner != 0 || match->GetColumnCount() != c->GetColumnCount() || match->GetName() != c->GetName())
            return false;
        column += c->GetColumnCount();
    }
    return true;
}

void CBudgetLeafAcct::Serialize(CArchive& ar)
{
    CBudgetAcct::Serialize(ar);
    // The components lie between the account's base data and the extension block, and loading must
    // keep that order. The budget is passed along for the components created on loading.
    m_components.Serialize(ar, m_budget);
    SerializeExtensionBlock(ar);
}

bool CBudgetLeafAcct::IsCorrupt() const
{
    if (IsCorruptBase() || m_components.IsCorrupt())
        return true;
    TraceStep("CBudgetLeafAcct::IsCorrupt");
    // At most one column may stretch, since GetColumnWidth would give two of them the same
    // leftover space. A description already counts as one.
    int stretching = m_description.IsEmpty() ? 0 : 1;
    for (int c = 0; c < m_components.GetTotalColumnCount(); ++c)
        if (m_components.GetColumnWidth(c) < 0)
            ++stretching;
    if (stretching >= 2) {
        ReportCorruptValue(100, "NUM", stretching);
        return true;
    }
    return false;
}
