// Resource accounts follow the schedule: lines, quantities and totals of a small unit
// worked out by hand, and what changes when the schedule does.
#include "document/CTaviDoc.h"

#include "budget/CBudget.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetQRComponent.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetWHComponent.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "story/CDivider.h"
#include "tests/budget/ChartFigures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using chartfigures::Child;

namespace {

// One line as the budget shows it: the row's texts joined by "|".
std::string Row(CBudgetAcct* line)
{
    std::string out;
    for (int c = 0; c < line->GetColumnCount(); ++c)
        out += (c ? "|" : "") + std::string(line->GetColumnText(c));
    return out;
}

std::vector<std::string> Rows(CBudgetAcct* account)
{
    std::vector<std::string> out;
    for (int i = 0; i < account->GetChildCount(true); ++i)
        out.push_back(Row(account->GetChild(i, true)));
    return out;
}

CBudgetAcct* TopByNumber(CBudget& budget, const char* number) { return budget.GetTopLevel()->FindByNumber(number); }

// The first unit shoots from Monday 4 March 2024 (weekends off, Wednesday 6 March a
// dated no-shoot day):
//   day 1 Mon 4   page 1: ANNA, BEN, GUN x2
//   day 2 Tue 5   page 2: BEN
//   day 3 Thu 7   page 3: ANNA, CARL, GUN x1, TRUNK
//   company travel day Fri 8
//   day 4 Mon 11  page 4: ANNA
struct ResourceAccounts : ::testing::Test {
    ResourceAccounts()
    {
        doc.OnNewDocument();
        unit = doc.GetUnit(0);
        anna = AddCharacter("ANNA", CCharacterResource::PLAYER_PRINCIPAL, 1000, "Ann Actor");
        ben = AddCharacter("BEN", CCharacterResource::PLAYER_SUPPORTING, 500, "");
        carl = AddCharacter("CARL", CCharacterResource::PLAYER_DAY, 0, "");
        gun = AddResource("GUN", 0, 50, 0);
        trunk = AddResource("TRUNK", 0, 0, 300);
        unit->SetStartDate(COleDateTime(2024, 3, 4));
        doc.GetDaysOff().ToggleDate(COleDateTime(2024, 3, 6));
        pages[0] = AddPage({{anna, 1}, {ben, 1}, {gun, 2}});
        EndOfDay();
        pages[1] = AddPage({{ben, 1}});
        EndOfDay();
        pages[2] = AddPage({{anna, 1}, {carl, 1}, {gun, 1}, {trunk, 1}});
        EndOfDay();
        unit->GetSchedule().AddElement(new CDivider(ET_TRAVEL_DAY));
        pages[3] = AddPage({{anna, 1}});
    }
    ~ResourceAccounts() override
    {
        if (CBudget* active = CBudget::GetActive())
            active->Deactivate();
    }

    CCharacterResource* AddCharacter(const char* name, int playerType, int rate, const char* actor)
    {
        auto* c = new CCharacterResource;
        c->SetName(EF_NAME, name);
        c->SetName(CF_ACTOR, actor);
        c->SetPlayerType(playerType);
        c->SetDefaults();
        c->SetDailyRate(rate);
        doc.GetResourceList().AddElement(c);
        return c;
    }
    CResource* AddResource(const char* name, int category, int daily, int flat)
    {
        auto* r = new CResource(category);
        r->SetName(EF_NAME, name);
        r->SetDefaults();
        r->SetDailyRate(daily);
        r->SetFlatRate(flat);
        doc.GetResourceList().AddElement(r);
        return r;
    }
    CBreakdownPage* AddPage(std::vector<std::pair<CResource*, int>> resources)
    {
        auto* page = new CBreakdownPage(nullptr, &doc.GetResourceList());
        for (auto& [r, count] : resources)
            page->GetResources().AddElement(r)->value = DWORD(count);
        doc.GetBreakdownPageList().AddElement(page);
        unit->GetSchedule().AddElement(page);
        return page;
    }
    void EndOfDay() { unit->GetSchedule().AddElement(new CDivider(ET_END_OF_DAY)); }
    CBudget& Budget() { return *unit->GetBudget(); }
    CBudgetAcct* Cast(const char* number) { return Child(TopByNumber(Budget(), "13"), number); }
    CBudgetAcct* Props() { return Child(TopByNumber(Budget(), "25"), "50"); }
    // The budget window activates its budget whenever it becomes active again.
    void Reactivate()
    {
        Budget().Deactivate();
        Budget().Activate();
    }

    CTaviDoc doc;
    CUnit* unit = nullptr;
    CCharacterResource *anna = nullptr, *ben = nullptr, *carl = nullptr;
    CResource *gun = nullptr, *trunk = nullptr;
    CBreakdownPage* pages[4] = {};
};

} // namespace

// ANNA works Mon 4, Thu 7, Mon 11 and travels Fri 8; she holds Tue 5; Wed 6 is a paid
// holiday only with the option on; the weekend is off. BEN works Mon and Tue and does
// not travel. CARL costs nothing but is scheduled here, so he still gets his line.
TEST_F(ResourceAccounts, Cast_WorkAndHoldDaysFromTheSchedule)
{
    Budget().Activate();
    CBudgetAcct* principal = Cast("05");
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(principal->GetColumnText(1), "Cast: Principal Players");
    EXPECT_EQ(Rows(principal), (std::vector<std::string>{"ANNA (Ann Actor)|4|1|5|$1,000|$5,000"}));
    EXPECT_EQ(principal->GetTotal(), 5000);
    EXPECT_EQ(Rows(Cast("10")), (std::vector<std::string>{"BEN|2|0|2|$500|$1,000"}));
    EXPECT_EQ(Rows(Cast("15")), (std::vector<std::string>{"CARL|1|0|1||"}));

    auto* account = static_cast<CBudgetResourceAcct*>(principal);
    account->m_paidHolidays = 1;
    account->Invalidate();
    EXPECT_EQ(Rows(principal), (std::vector<std::string>{"ANNA (Ann Actor)|4|2|6|$1,000|$6,000"}));
    EXPECT_EQ(TopByNumber(Budget(), "13")->GetTotal(), 6000 + 1000);

    // Excluding lines that cost nothing drops CARL.
    auto* dayPlayers = static_cast<CBudgetResourceAcct*>(Cast("15"));
    dayPlayers->m_excludeNoCost = 1;
    dayPlayers->Invalidate();
    EXPECT_TRUE(Rows(dayPlayers).empty());
    EXPECT_FALSE(Budget().IsCorrupt());
}

// GUN (50 a day) is used on day 1 twice and on day 3 once: two dated lines. TRUNK costs
// 300 once: a flat line without a date, in the first unit that schedules it only.
TEST_F(ResourceAccounts, Props_DailyLinesWithTheirQuantitiesAndTheFlatCostOnce)
{
    CBreakdownPage* later = new CBreakdownPage(nullptr, &doc.GetResourceList());
    later->GetResources().AddElement(trunk)->value = 1;
    doc.GetBreakdownPageList().AddElement(later);
    CUnit* second = doc.GetUnit(1);
    second->SetStartDate(COleDateTime(2024, 3, 18));
    second->GetSchedule().AddElement(later);

    Budget().Activate();
    CBudgetAcct* props = Props();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->GetColumnText(1), "Props: Purchases & Rentals");
    EXPECT_EQ(Rows(props), (std::vector<std::string>{
                               "Mon, 03/04/24|GUN|2|$50|$100",
                               "Thu, 03/07/24|GUN|1|$50|$50",
                               "|TRUNK|1|$300|$300",
                           }));
    EXPECT_EQ(props->GetTotal(), 450);
    const auto* qr = static_cast<CBudgetQRComponent*>(
        static_cast<CBudgetLeafAcct*>(props->GetChild(2, true))->Components().GetLast());
    EXPECT_EQ(qr->m_rateLabel, "FLAT COST");

    // The second unit schedules TRUNK too, but its cost stays with the first.
    CBudget& other = *second->GetBudget();
    other.Activate();
    EXPECT_TRUE(Rows(Child(TopByNumber(other, "25"), "50")).empty());
    other.Deactivate();
}

// A change of the schedule reaches the lines once the budget is activated again: BEN
// joins day 3 (so he holds nothing and works three days), GUN is needed three times on
// day 2, and day 4 goes (ANNA no longer travels).
TEST_F(ResourceAccounts, ScheduleChange_ChangesTheLines)
{
    Budget().Activate();
    EXPECT_EQ(Props()->GetTotal(), 450);
    pages[2]->GetResources().AddElement(ben)->value = 1;
    pages[1]->GetResources().AddElement(gun)->value = 3;
    ELEMENT_NODE* lastNode = unit->GetSchedule().FindNode(pages[3]);
    unit->GetSchedule().RemoveNode(lastNode);
    Reactivate();
    EXPECT_EQ(Rows(Cast("05")), (std::vector<std::string>{"ANNA (Ann Actor)|2|1|3|$1,000|$3,000"}));
    EXPECT_EQ(Rows(Cast("10")), (std::vector<std::string>{"BEN|3|0|3|$500|$1,500"}));
    EXPECT_EQ(Rows(Props()), (std::vector<std::string>{
                                 "Mon, 03/04/24|GUN|2|$50|$100",
                                 "Tue, 03/05/24|GUN|3|$50|$150",
                                 "Thu, 03/07/24|GUN|1|$50|$50",
                                 "|TRUNK|1|$300|$300",
                             }));
    EXPECT_EQ(Props()->GetTotal(), 600);
}

// Rates: the associated cost named by the account's description replaces the primary
// rates; an inactive budget's resource accounts have no lines.
TEST_F(ResourceAccounts, AssociatedCosts_AndInactiveBudgets)
{
    anna->SetAssocDailyRate("Per Diem", 60);
    Budget().Activate(); // the first activation gives the budget its chart
    Budget().Deactivate();
    auto* account = static_cast<CBudgetResourceAcct*>(Cast("05"));
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->GetChildCount(true), 0);
    Budget().Activate();
    account->SetDescription("Per Diem");
    account->m_assocCost = 1;
    account->Invalidate();
    EXPECT_EQ(account->GetColumnText(1), "Per Diem: Principal Players");
    EXPECT_EQ(Rows(account), (std::vector<std::string>{"ANNA (Ann Actor)|4|1|5|$60|$300"}));
    Budget().Deactivate();
    EXPECT_EQ(account->GetChildCount(true), 0);
    EXPECT_EQ(account->GetTotal(), 0);
}
