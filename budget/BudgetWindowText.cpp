/*
 * Works out what the budget window shows for one account or component, as plain texts, flags and
 * numbers. The functions read the account's type, level and number and keep no state of their own.
 * GetAccountButtons relies on GetAddChildTarget to find where a child would go, and WithNumber
 * puts the account's number into its captions. GetEntryRows does the same work for a component,
 * whose type decides the rows and whose flat flag changes labels, enabled fields and highlighted
 * columns.
 */
#include "budget/BudgetWindowText.h"

#include "budget/CBudgetComponent.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetTextComponent.h"

namespace budgetwin {

namespace {

// The type test must come before the cast, because only resource accounts have the associated-cost
// field.
bool IsAssocCostAcct(const CBudgetAcct* account)
{
    return account && account->GetType() == CBudgetAcct::TYPE_RESOURCE &&
           static_cast<const CBudgetResourceAcct*>(account)->m_assocCost != 0;
}

// "Delete $$$$" with number 1105 becomes "Delete 1105". An empty number takes the plain caption,
// so the placeholder is not shown.
CString WithNumber(const char* plain, const char* withNumber, const CString& number)
{
    if (number.IsEmpty())
        return plain;
    CString text = withNumber;
    text.Replace("$$$$", number);
    return text;
}

} // namespace

// A parent-kind account of another type stays closed in the tree, since both conditions must hold.
bool ShowsChildren(const CBudgetAcct* account)
{
    return account && account->IsParentKind() && account->GetType() == CBudgetAcct::TYPE_PARENT;
}

CString TreeItemText(const CBudgetAcct* account)
{
    if (!account)
        return CString();
    CString text = account->GetFullNumber();
    // The blank goes in only after a number, so an unnumbered account's text does not start with a
    // space.
    if (!text.IsEmpty())
        text += " ";
    text += account->GetColumnText(account->GetStretchColumn());
    return text;
}

// The account must not be null here. Exclusion is tested first and hides the type: an excluded
// resource account shows the excluded image, not the resource one.
int TreeItemImage(const CBudgetAcct* account)
{
    if (account->IsExcluded())
        return IMAGE_EXCLUDED;
    switch (account->GetType()) {
    case CBudgetAcct::TYPE_RESOURCE: return IsAssocCostAcct(account) ? IMAGE_ASSOC_RESOURCE : IMAGE_RESOURCE;
    case CBudgetAcct::TYPE_LEAF: return IMAGE_STANDARD;
    case CBudgetAcct::TYPE_PARENT: return account->IsTopLevel() ? IMAGE_ACCOUNT : IMAGE_DETAIL_PARENT;
    // Sum, percent, fringe and unit accounts share the general account image.
    default: return IMAGE_ACCOUNT;
    }
}

bool TreeItemBold(const CBudgetAcct* account) { return account && account->GetType() == CBudgetAcct::TYPE_SUM; }

// A top-level account numbered 1100 gives "1100" and a fixed "00", with only the first field open.
// Below the top level the first field shows the parent's number, closed, and the second the
// account's own.
NUMBER_FIELDS GetNumberFields(const CBudgetAcct* account)
{
    NUMBER_FIELDS f;
    if (!account)
        return f;
    if (account->IsTopLevel()) {
        // An unnumbered top-level account leaves both fields empty and disabled.
        if (!account->GetNumber().IsEmpty()) {
            f.first = account->GetNumber();
            f.firstEnabled = true;
            f.second = "00";
        }
        return f;
    }
    if (const CBudgetAcct* parent = account->GetParent())
        f.first = parent->GetNumber();
    f.second = account->GetNumber();
    // The second field opens only for an account that already has a number and has a parent.
    f.secondEnabled = !account->GetNumber().IsEmpty() && account->GetParent();
    return f;
}

// The same parent type reads "Parent" at top level and "Detail" below it. A type without a case
// leaves the line with its label alone.
CString GetTypeLine(const CBudgetAcct* account)
{
    if (!account)
        return CString();
    CString kind;
    switch (account->GetType()) {
    case CBudgetAcct::TYPE_PARENT: kind = account->IsTopLevel() ? "Parent" : "Detail"; break;
    case CBudgetAcct::TYPE_RESOURCE: kind = IsAssocCostAcct(account) ? "Resource (Associated Cost)" : "Resource"; break;
    case CBudgetAcct::TYPE_UNIT: kind = "Production Unit"; break;
    case CBudgetAcct::TYPE_FRINGE: kind = "Fringe"; break;
    case CBudgetAcct::TYPE_LEAF: kind = "Standard"; break;
    case CBudgetAcct::TYPE_SUM: kind = "Sum"; break;
    case CBudgetAcct::TYPE_PCNT: kind = "Percent"; break;
    default: break;
    }
    return "Account Type:  " + kind;
}

// Sums and production units cannot be excluded; neither can a missing account.
bool CanExclude(const CBudgetAcct* account)
{
    return account && account->GetType() != CBudgetAcct::TYPE_SUM && account->GetType() != CBudgetAcct::TYPE_UNIT;
}

bool CanEditDescription(const CBudgetAcct* account) { return account && !IsAssocCostAcct(account); }

// A top-level account is returned whatever its type, so the result may be a sum, for instance,
// that takes no children. It can also be null. Callers have to test the type before adding, as
// GetAccountButtons does.
CBudgetAcct* GetAddChildTarget(CBudgetAcct* account)
{
    if (!account)
        return nullptr;
    if (account->GetType() == CBudgetAcct::TYPE_PARENT || account->IsTopLevel())
        return account;
    return account->GetParent();
}

ACCOUNT_BUTTONS GetAccountButtons(const CBudgetAcct* account)
{
    ACCOUNT_BUTTONS b;
    const CString number = account ? account->GetFullNumber() : CString();
    // The cast only lets the lookup be shared with callers that change accounts; the result is
    // held as const and nothing is modified here.
    const CBudgetAcct* target = GetAddChildTarget(const_cast<CBudgetAcct*>(account));
    // Requires a real parent with a number of its own, which rules out top-level accounts of other
    // types.
    b.addChildEnabled = target && target->GetType() == CBudgetAcct::TYPE_PARENT && !target->GetFullNumber().IsEmpty();
    if (number.IsEmpty() || !target)
        b.addChild = "Add Child...";
    else
        b.addChild = WithNumber("Add Child...", target->IsTopLevel() ? "Add Child of $$$$..." : "Add $$$$ Detail Item...",
                                number);
    b.remove = WithNumber("Delete", "Delete $$$$", number);
    b.removeEnabled = account != nullptr;
    b.fringes = WithNumber("Fringes...", "Fringes for $$$$...", number);
    // Open only to accounts directly below a top-level one; top-level accounts and deeper detail
    // items have it disabled.
    b.fringesEnabled = account && account->GetParent() && account->GetParent()->IsTopLevel();
    b.moveUp = WithNumber("Move Up", "Move $$$$ Up", number);
    b.moveDown = WithNumber("Move Dn", "Move $$$$ Dn", number);
    // The list's ends are marked by sentinel accounts. A neighbour that is a sentinel means the
    // account is already first, or last for the line below, and cannot move that way.
    b.moveUpEnabled = account && account->GetPrevAcct() && !account->GetPrevAcct()->IsSentinel();
    b.moveDownEnabled = account && account->GetNextAcct() && !account->GetNextAcct()->IsSentinel();
    return b;
}

// A detail parent has no sub-form although it shares its type with top-level parents. Units and
// fringe accounts fall to the default and have none either.
SUB_FORM GetSubForm(const CBudgetAcct* account)
{
    if (!account)
        return SUB_NONE;
    switch (account->GetType()) {
    case CBudgetAcct::TYPE_PARENT: return account->IsTopLevel() ? SUB_PARENT : SUB_NONE;
    case CBudgetAcct::TYPE_RESOURCE: return SUB_RESOURCE;
    case CBudgetAcct::TYPE_LEAF: return SUB_COMPONENTS;
    case CBudgetAcct::TYPE_SUM: return SUB_SUM;
    case CBudgetAcct::TYPE_PCNT: return SUB_PERCENT;
    default: return SUB_NONE;
    }
}

// Rows beyond count keep their defaults and are not meant to be shown. Without a component, count
// stays 0.
ENTRY_ROWS GetEntryRows(const CBudgetComponent* component, const CString& allowLabel)
{
    ENTRY_ROWS r;
    if (!component)
        return r;
    switch (component->GetType()) {
    case CBudgetComponent::TYPE_TEXT:
        r.count = 1;
        r.labels[0] = "Text:";
        r.values[0] = static_cast<const CBudgetTextComponent*>(component)->m_text;
        break;
    case CBudgetComponent::TYPE_FLAT:
        r.count = 1;
        r.labels[0] = "AMT:";
        r.values[0] = static_cast<const CBudgetFlatComponent*>(component)->m_amount;
        break;
    case CBudgetComponent::TYPE_QTYRATE: {
        const auto* c = static_cast<const CBudgetQtyRateComponent*>(component);
        r.count = 2;
        // A component's own unit label replaces "QTY", so "Weeks" gives "Weeks:".
        r.labels[0] = (c->m_unitsLabel.IsEmpty() ? CString("QTY") : c->m_unitsLabel) + ":";
        r.values[0] = c->m_quantity;
        r.values[1] = c->m_rate;
        r.flatShown = true;
        r.flat = c->m_flat != 0;
        // A flat rate makes the quantity irrelevant: its field is disabled but keeps its value,
        // the rate row takes the allowance label, and its highlight moves from column 1 to column
        // 2.
        r.labels[1] = r.flat ? allowLabel + ":" : CString("RATE:");
        r.enabled[0] = !r.flat;
        if (r.flat)
            r.columns[1] = 2;
        break;
    }
    case CBudgetComponent::TYPE_PSW: {
        const auto* c = static_cast<const CBudgetPSWComponent*>(component);
        r.count = 4;
        r.labels[0] = "Prep Days:";
        r.labels[1] = "Shoot Days:";
        r.labels[2] = "Wrap Days:";
        r.values[0] = c->m_prep;
        r.values[1] = c->m_shoot;
        r.values[2] = c->m_wrap;
        r.values[3] = c->m_rate;
        r.flatShown = true;
        r.flat = c->m_flat != 0;
        r.labels[3] = r.flat ? allowLabel + ":" : CString("Daily Rate:");
        // Only the three day counts are disabled when flat; the rate in row 3 stays open.
        for (int i = 0; i < 3; i++)
            r.enabled[i] = !r.flat;
        // The rate's highlight moves from its default column 4 to column 5.
        if (r.flat)
            r.columns[3] = 5;
        break;
    }
    default: break;
    }
    return r;
}

} // namespace budgetwin
