/*
 * Works out what the budget account dialogs and forms show and accept, without touching a window.
 * For a new account the path is SelectKind, which sets the kind and returns the form to draw, then
 * Choose for each pick in the choice box, then Check on OK; the getters afterwards read back what
 * was chosen. The picks are kept per kind in the model, so switching kinds and back restores them.
 * The free functions below hold no state: each derives its text, flags or lists from the account
 * it is given.
 */
#include "budget/BudgetAccountForms.h"

#include "budget/CBudgetAcct.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetComponent.h"
#include "budget/CBudgetComponentList.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetTextComponent.h"

#include <cstdio>
#include <cstdlib>

namespace budgetwin {

const char* const kInitialComponents[4] = {"None (will add manually)", "Single Flat Rate Component",
                                           "Prep, Shoot, Wrap Components", "Quantity/Rate Component"};

namespace {

// The position in these tables is the index SelectKind takes, and the same index means different
// kinds in the two tables: 1 is a fringe account here and a detail account among the children. An
// index therefore has to be resolved through GetKinds of the same model.
const std::vector<CInsertAcctModel::KIND> kTopKinds = {
    {"Parent Account", CBudgetAcct::TYPE_PARENT}, {"Fringe Account", CBudgetAcct::TYPE_FRINGE},
    {"Unit Account", CBudgetAcct::TYPE_UNIT},     {"Percent Account", CBudgetAcct::TYPE_PCNT},
    {"Sum Account", CBudgetAcct::TYPE_SUM},       {"Standard Account", CBudgetAcct::TYPE_LEAF},
};
// TYPE_PARENT appears here as "Detail Account" and in the top-level table as "Parent Account"; the
// type is the same, so code that depends on it needs no separate case.
const std::vector<CInsertAcctModel::KIND> kChildKinds = {
    {"Standard Account", CBudgetAcct::TYPE_LEAF}, {"Detail Account", CBudgetAcct::TYPE_PARENT},
    {"Resource Account", CBudgetAcct::TYPE_RESOURCE}, {"Sum Account", CBudgetAcct::TYPE_SUM},
    {"Percent Account", CBudgetAcct::TYPE_PCNT},
};

const int kCategoryLocation = 17;
const int kCategorySet = 18;
const int kCategoryCast = 19;

// Answers the first match, so of two equal names the earlier one is shown as selected; -1 leaves
// the choice box without a selection.
int IndexOf(const std::vector<CString>& names, const CString& name)
{
    for (size_t i = 0; i < names.size(); i++)
        if (names[i] == name)
            return int(i);
    return -1;
}

} // namespace

CInsertAcctModel::CInsertAcctModel(bool topLevel, CBudgetAcct* parent, CBudgetAcct* current,
                                   std::vector<CString> categories, std::vector<CString> units)
    : m_topLevel(topLevel), m_parent(parent), m_current(current), m_units(std::move(units))
{
    // Skipping empty names shifts the positions, so each listed name keeps its document index
    // beside it. For {"", "A", "", "B"} the names are {"A", "B"} and the indexes {1, 3}; picking
    // the second entry later gives 3.
    for (size_t i = 0; i < categories.size(); i++)
        if (!categories[i].IsEmpty()) {
            m_categoryNames.push_back(categories[i]);
            m_categoryIndexes.push_back(int(i));
        }
}

const std::vector<CInsertAcctModel::KIND>& CInsertAcctModel::GetKinds() const
{
    return m_topLevel ? kTopKinds : kChildKinds;
}

CString CInsertAcctModel::GetFixedNumber() const
{
    return m_topLevel || !m_parent ? CString("00") : m_parent->GetNumber();
}

int CInsertAcctModel::GetKindType() const { return m_kind < 0 ? -1 : GetKinds()[size_t(m_kind)].type; }

std::vector<CString> CInsertAcctModel::ReferenceNames() const
{
    // Blank descriptions stay in this list, unlike in GetReferenceChoices. SelectKind shows it and
    // Choose builds it again to look up an index, so both must get the same entries in the same
    // order.
    std::vector<CString> names;
    if (CBudgetAcctList* list = m_parent ? m_parent->GetChildList() : nullptr)
        for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a))
            names.push_back(GetReferenceText(a));
    return names;
}

CInsertAcctModel::FORM CInsertAcctModel::SelectKind(int index)
{
    // Read before m_kind changes: clearDescription below needs the kind being left.
    const int before = GetKindType();
    // An index outside the table counts as no kind, which disables OK and makes GetKindType answer
    // -1, so the switch falls to its default.
    m_kind = index >= 0 && index < int(GetKinds().size()) ? index : -1;
    FORM f;
    f.okEnabled = m_kind >= 0;
    switch (GetKindType()) {
    case CBudgetAcct::TYPE_RESOURCE:
        f.choiceShown = true;
        f.choiceLabel = "Resource Category:";
        f.choices = m_categoryNames;
        // m_category starts at 0, so the first category is preselected; with no categories listed,
        // 0 < 0 fails and nothing is selected.
        f.choiceSelected = m_category < int(f.choices.size()) ? m_category : -1;
        f.descriptionShown = false;
        break;
    case CBudgetAcct::TYPE_UNIT:
        f.choiceShown = true;
        f.choiceLabel = "Unit:";
        f.choices = m_units;
        // The first unit is taken as soon as the kind is selected, so OK works without touching
        // the box. A unit chosen earlier is kept.
        if (m_unit.IsEmpty() && !m_units.empty())
            m_unit = m_units.front();
        f.choiceSelected = IndexOf(m_units, m_unit);
        f.descriptionReadOnly = true;
        f.description = m_unit;
        break;
    case CBudgetAcct::TYPE_LEAF:
        f.choiceShown = true;
        f.choiceLabel = "Initial Components:";
        f.choices.assign(std::begin(kInitialComponents), std::end(kInitialComponents));
        f.choiceSelected = m_components;
        break;
    case CBudgetAcct::TYPE_PCNT:
        f.choiceShown = true;
        f.choiceLabel = "Reference Acct:";
        f.choices = ReferenceNames();
        // The same default as for units: the first sibling stands until Choose replaces it.
        if (m_reference.IsEmpty() && !f.choices.empty())
            m_reference = f.choices.front();
        f.choiceSelected = IndexOf(f.choices, m_reference);
        break;
    default: break;
    }
    // True when leaving a unit account, whose field held the unit's name and not typed text. Going
    // from unit to standard clears the field; from standard to percent keeps what was typed.
    f.clearDescription = before == CBudgetAcct::TYPE_UNIT && GetKindType() != CBudgetAcct::TYPE_UNIT;
    f.numberShown = GetKindType() != CBudgetAcct::TYPE_SUM;
    return f;
}

void CInsertAcctModel::Choose(int index)
{
    // An empty selection arrives as a negative index and leaves the earlier pick standing. Indexes
    // past the end of the current kind's list are ignored in the same way.
    if (index < 0)
        return;
    switch (GetKindType()) {
    case CBudgetAcct::TYPE_RESOURCE:
        if (index < int(m_categoryNames.size()))
            m_category = index;
        break;
    case CBudgetAcct::TYPE_UNIT:
        if (index < int(m_units.size()))
            m_unit = m_units[size_t(index)];
        break;
    case CBudgetAcct::TYPE_LEAF:
        if (index < 4)
            m_components = index;
        break;
    case CBudgetAcct::TYPE_PCNT: {
        const std::vector<CString> names = ReferenceNames();
        if (index < int(names.size()))
            m_reference = names[size_t(index)];
        break;
    }
    default: break;
    }
}

int CInsertAcctModel::GetCategoryIndex() const
{
    // Translates the position in the box to the document's index; with no categories listed there
    // is nothing to translate and the answer is -1.
    return m_category < int(m_categoryIndexes.size()) ? m_categoryIndexes[size_t(m_category)] : -1;
}

CString CInsertAcctModel::Check(const CString& numberText, const CString& descriptionText, CString& number) const
{
    const int type = GetKindType();
    if (type < 0)
        return "Please select an account type";
    // Emptied first so that a sum account, which has no number, returns an empty one. A later
    // failure can leave a number here, so it counts only when the returned message is empty.
    number.Empty();
    if (type != CBudgetAcct::TYPE_SUM) {
        number = numberText;
        number.Trim();
        if (number.IsEmpty() || number.GetLength() > 2)
            return "Please enter a two digit account number";
        // Padded before the lookup, so that a typed "5" is compared as "05" and clashes with an
        // existing 05.
        if (number.GetLength() == 1)
            number = "0" + number;
        if (CBudgetAcctList* list = m_parent ? m_parent->GetChildList() : nullptr; list && list->FindByNumber(number))
            return "Account number already in use";
    }
    // These two kinds have no typed description: SelectKind hides the field for a resource account
    // and fills it with the unit's name for a unit account.
    if (type != CBudgetAcct::TYPE_RESOURCE && type != CBudgetAcct::TYPE_UNIT) {
        CString description = descriptionText;
        if (description.Trim().IsEmpty())
            return "Please enter a description for the account";
    }
    // SelectKind has already taken the first unit if there was one, so an empty name here means
    // that there was nothing to offer.
    if (type == CBudgetAcct::TYPE_UNIT && m_unit.IsEmpty())
        return "No units exist apart from the current one";
    return CString();
}

CBudgetAcct* CInsertAcctModel::GetSumPlace() const
{
    // Null when the current account is missing or sits under another parent, since it then marks
    // no position among this parent's children.
    return m_current && m_parent && m_current->GetParent() == m_parent ? m_current : nullptr;
}

bool CheckAssocCostName(bool associated, const CString& typed, CString& name, CString& message)
{
    // Both outputs are cleared up front, so a primary-cost account gets an empty name even if
    // something was typed, and no old message survives.
    name.Empty();
    message.Empty();
    if (!associated)
        return true;
    name = typed;
    name.Trim();
    if (!name.IsEmpty())
        return true;
    message = "Please enter a name for the associated cost";
    return false;
}

LEAF_FIELDS GetLeafFields(const CBudgetLeafAcct* account, const CBudgetComponent* component)
{
    LEAF_FIELDS f;
    // Without a selected component the defaults stand: every edit and button is disabled.
    if (!account || !component)
        return f;
    const CBudgetComponentList& list = account->Components();
    f.deleteEnabled = true;
    // Moving up is off for the first component and moving down for the last, so a lone component
    // can only be deleted.
    f.upEnabled = list.GetFirst() != component;
    f.downEnabled = list.GetNext(component) != nullptr;
    const BYTE type = component->GetType();
    if (type == CBudgetComponent::TYPE_QTYRATE || type == CBudgetComponent::TYPE_PSW) {
        f.nameEnabled = true;
        f.name = component->GetName();
    }
    // The casts below rely on GetType matching the object's real class. Types without a case keep
    // the field disabled under its default label.
    switch (type) {
    case CBudgetComponent::TYPE_TEXT:
        f.fieldEnabled = true;
        f.field = static_cast<const CBudgetTextComponent*>(component)->m_fieldName;
        break;
    case CBudgetComponent::TYPE_QTYRATE:
        f.fieldEnabled = true;
        f.fieldLabel = "Units:";
        f.field = static_cast<const CBudgetQtyRateComponent*>(component)->m_unitsLabel;
        break;
    case CBudgetComponent::TYPE_FLAT:
        // A flat amount is named only where the account's row has a total column of its own.
        if (list.HasTotalColumn()) {
            f.fieldEnabled = true;
            f.field = static_cast<const CBudgetFlatComponent*>(component)->m_fieldName;
        }
        break;
    default: break;
    }
    return f;
}

CString FormatPercent(double fraction)
{
    char text[64];
    // %g keeps six significant digits and drops trailing zeros: 0.125 gives "12.5", while a third
    // gives "33.3333". Reading that text back with ParsePercent gives 0.333333, not the original
    // fraction.
    std::snprintf(text, sizeof text, "%g", fraction * 100);
    return text;
}

double ParsePercent(const CString& text)
{
    const char* start = text.GetString();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // strtod leaves end at start when it finds no number. Text after the number is ignored, so
    // "12.5%" gives 0.125 and "abc" gives 0.
    return end == start ? 0.0 : value / 100;
}

CString GetReferenceText(const CBudgetAcct* account)
{
    // Trims a copy, so the account's own name is unchanged; a null account gives an empty text.
    CString text = account ? account->GetAcctName() : CString();
    return text.Trim();
}

std::vector<CString> GetReferenceChoices(const CBudgetAcct* account)
{
    std::vector<CString> names;
    CBudgetAcctList* list = account ? account->GetList() : nullptr;
    if (!list)
        return names;
    // The account is left out by its address, not its text, so a sibling with the same description
    // is still listed.
    for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a))
        if (a != account)
            if (CString text = GetReferenceText(a); !text.IsEmpty())
                names.push_back(text);
    return names;
}

std::vector<CString> GetSubtypeNames(int category)
{
    if (category == kCategoryLocation || category == kCategorySet)
        return {"All Locales", "Stage", "Local", "Remote"};
    if (category == kCategoryCast)
        return {"All Player Types", "Principal Players", "Supporting Players", "Day Players"};
    return {};
}

CString GetSumRangeLine(const CBudgetSumAcct* account)
{
    CString line = "Sum Range:  ";
    CBudgetAcct* start = nullptr;
    CBudgetAcct* end = nullptr;
    // Both ends must be found; a range with one end missing is shown as empty, and the full
    // numbers are never read through null.
    if (account && account->GetRange(start, end) && start && end)
        return line + start->GetFullNumber() + "-" + end->GetFullNumber();
    return line + "Empty";
}

} // namespace budgetwin
