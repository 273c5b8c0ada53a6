// A document and units for budget tests: ids from 1000, named units with set day counts,
// each owning its budget.
#pragma once

#include "budget/CBudget.h"
#include "budget/IBudgetDocument.h"
#include "budget/IBudgetUnit.h"

#include <memory>
#include <vector>

class FakeUnit : public IBudgetUnit {
public:
    // The name is set before the budget is made, so a budget that asks its unit's name during its
    // own construction already gets it.
    FakeUnit(const char* name, IBudgetDocument* document) : m_name(name) { m_budget = std::make_unique<CBudget>(this, document); }
    // The budget goes while the unit is still whole, so calls it makes back to its unit on
    // deletion still reach these overrides. By then reset() has cleared the pointer, so
    // GetUnitBudget() answers null.
    ~FakeUnit() override { m_budget.reset(); }

    CString GetUnitName() const override { return m_name; }
    CBudget* GetUnitBudget() const override { return m_budget.get(); }
    bool ComputeDays() override
    {
        ++computeCalls;
        return days.span > 0;
    }
    BUDGET_DAYS GetBudgetDays() const override { return days; }
    void BuildResourceDays() override { ++builds; }
    void FreeResourceDays() override { ++frees; }

    CBudget& Budget() { return *m_budget; }

    CString m_name;
    BUDGET_DAYS days;
    int computeCalls = 0;
    int builds = 0;
    int frees = 0;

private:
    std::unique_ptr<CBudget> m_budget;
};

class FakeDocument : public IBudgetDocument {
public:
    ~FakeDocument() override
    {
        // Budgets deactivate on deletion; the units go first, newest first.
        while (!units.empty())
            units.pop_back();
    }
    int NewBudgetId() override { return nextId++; }
    int GetUnitCount() const override { return int(units.size()); }
    IBudgetUnit* GetUnitAt(int index) const override
    {
        return index >= 0 && index < GetUnitCount() ? units[size_t(index)].get() : nullptr;
    }
    int GetDaySpanAll() const override { return daySpanAll; }
    bool IsUndoSuppressed() const override { return suppressed; }
    void SuppressUndo(bool on) override { suppressed = on; }

    FakeUnit& AddUnit(const char* name)
    {
        // The unit and its budget are fully built before the vector grows, so the new unit isn't
        // counted yet while its budget is constructed.
        units.push_back(std::make_unique<FakeUnit>(name, this));
        return *units.back();
    }

    int nextId = 1000;
    int daySpanAll = 0;
    bool suppressed = false;
    // Held by pointer, so the references that AddUnit returned stay valid when later units make
    // the vector grow.
    std::vector<std::unique_ptr<FakeUnit>> units;
};
