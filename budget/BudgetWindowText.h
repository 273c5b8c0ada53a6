// What the budget window shows of an account or a component, worked out without a window:
// the account tree's items, the accounts page's number fields, type line and button
// captions, which sub-form an account takes, and the entry page's field rows. The pages
// only copy these into their controls.
#pragma once

#include "platform/base/CString.h"

class CBudgetAcct;
class CBudgetComponent;

namespace budgetwin {

// Tree images, in the order of the tree's image list.
enum TREE_IMAGE {
    IMAGE_ACCOUNT = 0,
    IMAGE_STANDARD = 1,
    IMAGE_RESOURCE = 2,
    IMAGE_ASSOC_RESOURCE = 3,
    IMAGE_DETAIL_PARENT = 4,
    IMAGE_EXCLUDED = 5,
};

// Whether the tree shows the account's children: only parent accounts (type 3) open.
bool ShowsChildren(const CBudgetAcct* account);
// "1105 Writers": the full number, a blank when there is one, the description column.
CString TreeItemText(const CBudgetAcct* account);
int TreeItemImage(const CBudgetAcct* account);
bool TreeItemBold(const CBudgetAcct* account);

// The two number fields of the accounts page.
struct NUMBER_FIELDS {
    CString first, second;
    bool firstEnabled = false, secondEnabled = false;
};
NUMBER_FIELDS GetNumberFields(const CBudgetAcct* account);
// "Account Type:  Detail"; empty without an account.
CString GetTypeLine(const CBudgetAcct* account);
// Whether the exclude check may change the account.
bool CanExclude(const CBudgetAcct* account);
// The description field is the associated cost's name on such a resource account.
bool CanEditDescription(const CBudgetAcct* account);

// The captions and states of the accounts page's buttons.
struct ACCOUNT_BUTTONS {
    CString addChild, remove, fringes, moveUp, moveDown;
    bool addChildEnabled = false, removeEnabled = false, fringesEnabled = false;
    bool moveUpEnabled = false, moveDownEnabled = false;
};
ACCOUNT_BUTTONS GetAccountButtons(const CBudgetAcct* account);
// The parent a new child goes under: the account itself when it is a parent or at the top
// level, else its parent.
CBudgetAcct* GetAddChildTarget(CBudgetAcct* account);

// The sub-form below the accounts page's fields.
enum SUB_FORM { SUB_NONE = -1, SUB_COMPONENTS = 0, SUB_PARENT = 1, SUB_PERCENT = 2, SUB_RESOURCE = 3, SUB_SUM = 4 };
SUB_FORM GetSubForm(const CBudgetAcct* account);

// The entry page's field rows for a component: up to four rows (label, value, enabled),
// the flat check, and the row's column in the account row (for the highlight).
struct ENTRY_ROWS {
    int count = 0;
    CString labels[4], values[4];
    bool enabled[4] = {true, true, true, true};
    int columns[4] = {0, 1, 2, 4};
    bool flatShown = false, flat = false;
};
// allowLabel: the label a flat rate takes (the "BdgtAllow" setting).
ENTRY_ROWS GetEntryRows(const CBudgetComponent* component, const CString& allowLabel);

} // namespace budgetwin
