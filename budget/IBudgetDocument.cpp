/*
 * Supplies the default behaviour a budget document inherits: the predefined resource categories,
 * looked up by code or by name, and the filling of empty budgets with a default chart. The chart
 * itself is built by CBudgetChart.
 */
#include "budget/IBudgetDocument.h"

#include "budget/CBudget.h"
#include "budget/CBudgetChart.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/IBudgetUnit.h"

// The position in this array is the category's code, so changing the order would change what a
// code means.
const char* const IBudgetDocument::PredefinedCategories[20] = {
    "Props",          "Set Dressing",   "Stunts",    "Vehicles",           "Animals",
    "Wardrobe",       "Hair",           "Makeup",    "Special Equipment",  "Music",
    "Sound Effects",  "Optical Effects", "Mechanical Effects", "Stand-Ins", "Extras (Atmos)",
    "Extras (Silent Bit)", "Extras (Special)", "Location", "Set",       "Cast",
};

CString IBudgetDocument::GetCategoryName(int index) const
{
    return index >= 0 && index < 20 ? CString(PredefinedCategories[index]) : CString();
}

int IBudgetDocument::GetCategoryIndex(const char* name) const
{
    if (!name || !*name)
        return -1;
    // The search goes past the twenty names here because GetCategoryName is virtual and a document
    // may name higher codes. Codes without a name are skipped.
    for (int i = 0; i < 128; ++i) {
        const CString category = GetCategoryName(i);
        if (!category.IsEmpty() && category.CompareNoCase(name) == 0)
            return i;
    }
    return -1;
}

void IBudgetDocument::EnsureDefaultBudgets()
{
    // Leaving early keeps a caller's suppression in force; the end of this method would switch it
    // off.
    if (IsUndoSuppressed())
        return;
    SuppressUndo(true);
    for (int i = 0; i < GetUnitCount(); ++i) {
        IBudgetUnit* unit = GetUnitAt(i);
        CBudget* budget = unit ? unit->GetUnitBudget() : nullptr;
        if (budget && budget->GetTopLevel()->IsEmpty())
            AddDefaultBudget(i == 0, budget);
    }
    SuppressUndo(false);
}

void IBudgetDocument::AddDefaultBudget(bool first, CBudget* budget)
{
    if (budget)
        CBudgetChart(*budget).AddDefaultBudget(first);
}
