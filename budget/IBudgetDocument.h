// IBudgetDocument: what the budget model takes from the document that holds the units.
// The document implements it; tests use a fake.
#pragma once

#include "platform/base/CString.h"

class CBudget;
class CBudgetResourceAcct;
class IBudgetUnit;

class IBudgetDocument {
public:
    virtual ~IBudgetDocument() = default;

    // The next document-wide budget id (1000 after a reset); every account takes one.
    virtual int NewBudgetId() = 0;
    // The production units in the document's order; the first is never removed.
    virtual int GetUnitCount() const = 0;
    virtual IBudgetUnit* GetUnitAt(int index) const = 0;
    // Days from the earliest start to the latest end over all scheduled units; 0 when none.
    virtual int GetDaySpanAll() const { return 0; }

    // Resource category names by code; an empty name marks a free code.
    virtual CString GetCategoryName(int index) const;
    // The code of a category name ignoring case, -1 when absent.
    virtual int GetCategoryIndex(const char* name) const;

    // While undo recording is suppressed no default budget is built.
    virtual bool IsUndoSuppressed() const { return false; }
    virtual void SuppressUndo(bool on) {}

    // Gives every unit whose budget has no top-level accounts the default budget: the
    // first unit the full chart, the others its middle part.
    virtual void EnsureDefaultBudgets();
    // The default fringes and the full chart (first) or its middle part.
    virtual void AddDefaultBudget(bool first, CBudget* budget);

    // Generates the lines of a resource account from the document's resources and the
    // active unit's calendar; the default generates none.
    virtual void BuildResourceLines(CBudgetResourceAcct& account) {}

    // The names of the twenty predefined categories, codes 0 to 19.
    static const char* const PredefinedCategories[20];
};
