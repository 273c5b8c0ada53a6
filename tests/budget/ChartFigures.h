// Amounts on four lines of the default chart and the totals they give on the first
// unit's top sheet, through its subtotals, fringes, percent accounts and the second
// unit's account. The budget tests use them on fake units, the document tests on the
// document's own.
#pragma once

#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"

#include <gtest/gtest.h>

#include <vector>

namespace chartfigures {

inline CBudgetAcct* TopLevel(CBudget& budget, const char* description)
{
    const CBudgetAcctList* top = budget.GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
        if (a->GetDescription() == description)
            return a;
    return nullptr;
}

inline CBudgetAcct* Child(CBudgetAcct* parent, const char* number)
{
    return parent ? parent->GetChildList()->FindByNumber(number) : nullptr;
}

inline void SetFlat(CBudgetAcct* line, const char* amount)
{
    static_cast<CBudgetFlatComponent*>(static_cast<CBudgetLeafAcct*>(line)->Components().GetFirst())->m_amount =
        amount;
}

inline void PutLines(CBudget& first, CBudget& second)
{
    SetFlat(Child(TopLevel(first, "Screenplay, Story & Rights"), "15"), "100000"); // +G,WGA
    SetFlat(Child(TopLevel(first, "Production Department"), "80"), "20000");
    SetFlat(TopLevel(first, "Overhead"), "5000");
    SetFlat(Child(TopLevel(second, "Production Department"), "80"), "1000");
}

// Expects the totals of the lines above on the first budget, which is active.
inline void ExpectTotals(CBudget& first)
{
    // WGA 12.5 % up to 202000, FICA 7.65 % up to 64500, FUI and SUI up to 7000,
    // Worker's Comp 3.98 %, Payroll Srvc and Medicare 1.45 % each.
    const LONGLONG fringes = 12500 + 4934 + 56 + 378 + 3980 + 1450 + 1450;
    EXPECT_EQ(TopLevel(first, "Above-the-Line Fringes")->GetTotal(), fringes);
    EXPECT_EQ(TopLevel(first, "TOTAL ABOVE THE LINE")->GetTotal(), 100000 + fringes);
    EXPECT_EQ(TopLevel(first, "TOTAL BELOW THE LINE")->GetTotal(), 20000);
    const LONGLONG direct = 100000 + fringes + 20000;
    EXPECT_EQ(TopLevel(first, "TOTAL DIRECT COSTS")->GetTotal(), direct);
    EXPECT_EQ(TopLevel(first, "Contingency")->GetTotal(), 2000);
    EXPECT_EQ(TopLevel(first, "Completion Bond")->GetTotal(), LONGLONG(direct * 0.035));
    EXPECT_EQ(TopLevel(first, "Second Unit")->GetTotal(), 1000);
    EXPECT_TRUE(first.IsActive());
    EXPECT_EQ(TopLevel(first, "TOTAL NEGATIVE COSTS")->GetTotal(),
              direct + 2000 + LONGLONG(direct * 0.035) + 5000 + 1000);

    // One pass over the top sheet gives what each account gives on its own.
    const std::vector<LONGLONG> sheet = first.GetTopSheetTotals();
    const CBudgetAcctList* top = first.GetTopLevel();
    ASSERT_EQ(int(sheet.size()), top->GetCount(true));
    size_t i = 0;
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a), ++i)
        EXPECT_EQ(sheet[i], a->GetTotal()) << a->GetDescription().GetString();
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(first.IsCorrupt());
}

} // namespace chartfigures
