// What the accounts page's dialogs and the forms below its fields show and accept, worked
// out without a window: the add-account dialog's kinds, its choice box and its checks, and
// the fields of the component, percent, resource and sum forms. The windows copy these
// into their controls and call the document's commands with what they answer.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CBudget;
class CBudgetAcct;
class CBudgetComponent;
class CBudgetLeafAcct;
class CBudgetPcntAcct;
class CBudgetSumAcct;

namespace budgetwin {

// ---- "Add Account"

// The initial components a new standard account can take (the index goes to the command).
extern const char* const kInitialComponents[4];

// The add-account dialog without its window. Top-level mode adds under the budget's root,
// child mode under a top-level parent account.
class CInsertAcctModel {
public:
    struct KIND {
        const char* text;
        int type; // CBudgetAcct::TYPE_*
    };
    // categories: the document's resource category names by index (empty ones skipped);
    // units: the names of the production units other than the budget's own.
    CInsertAcctModel(bool topLevel, CBudgetAcct* parent, CBudgetAcct* current, std::vector<CString> categories,
                     std::vector<CString> units);

    bool IsTopLevel() const { return m_topLevel; }
    CBudgetAcct* GetParent() const { return m_parent; }
    CBudgetAcct* GetCurrent() const { return m_current; }
    const std::vector<KIND>& GetKinds() const;
    // The parent's number in child mode ("00" for the second field at the top level).
    CString GetFixedNumber() const;

    // Applies the kind at the index of GetKinds (-1: none); answers what the window shows.
    struct FORM {
        bool choiceShown = false;
        CString choiceLabel;
        std::vector<CString> choices;
        int choiceSelected = -1;
        bool descriptionShown = true;
        bool descriptionReadOnly = false;
        bool clearDescription = false; // what was typed goes (the kind before was a unit account)
        CString description;           // written into the field when it is read-only
        bool numberShown = true;
        bool okEnabled = false;
    };
    FORM SelectKind(int index);
    int GetKindType() const;
    // A choice in the box: category, unit name, initial components or reference account.
    void Choose(int index);
    // The document's index of the chosen category (-1: none listed).
    int GetCategoryIndex() const;
    const CString& GetUnitName() const { return m_unit; }
    int GetInitialComponents() const { return m_components; }
    const CString& GetReferenceName() const { return m_reference; }

    // The checks of OK in order: the first failure's message (empty: all passed). number
    // is the editable number field's text, description the description field's; on
    // success `number` is the two-digit number to create.
    CString Check(const CString& numberText, const CString& descriptionText, CString& number) const;
    // Where a new sum account goes: before the current account when it is the parent's child.
    CBudgetAcct* GetSumPlace() const;

private:
    std::vector<CString> ReferenceNames() const;

    bool m_topLevel;
    CBudgetAcct* m_parent;
    CBudgetAcct* m_current;
    std::vector<CString> m_categoryNames;
    std::vector<int> m_categoryIndexes;
    std::vector<CString> m_units;
    int m_kind = -1;
    int m_category = 0;   // the index into the listed categories
    int m_components = 0;
    CString m_unit;
    CString m_reference;
};

// "Associated Cost": the name an associated-cost account takes; empty for a primary-cost
// account. False (with the message) when an associated cost has no name.
bool CheckAssocCostName(bool associated, const CString& typed, CString& name, CString& message);

// ---- the forms below the accounts page's fields

// The component form's edits for the selected component of a standard account.
struct LEAF_FIELDS {
    bool deleteEnabled = false, upEnabled = false, downEnabled = false;
    bool nameEnabled = false;
    CString name;
    bool fieldEnabled = false;
    CString fieldLabel = "Field Name:";
    CString field;
};
LEAF_FIELDS GetLeafFields(const CBudgetLeafAcct* account, const CBudgetComponent* component);

// A fraction shown as a percent in its shortest form (0.15 gives "15").
CString FormatPercent(double fraction);
// The percent typed, as a fraction: the number at the text's start / 100; 0 without one.
double ParsePercent(const CString& text);
// The names a percent account may refer to: its siblings' descriptions (a resource
// account's description column), trimmed, without empty ones and itself.
std::vector<CString> GetReferenceChoices(const CBudgetAcct* account);
// The description the percent form lists an account by.
CString GetReferenceText(const CBudgetAcct* account);

// The subtypes a resource account of the category can take (empty: none).
std::vector<CString> GetSubtypeNames(int category);

// "Sum Range:  1000-1900", or "Sum Range:  Empty".
CString GetSumRangeLine(const CBudgetSumAcct* account);

} // namespace budgetwin
