// The report builders' rules on the fixture production, where the expected pages do not
// show them: days that span days, week columns, engaged days, days off, settings that
// leave rows or lines out, the location tree and the budget's outline.
#include "tests/reports/ReportFixture.h"

#include "budget/CBudget.h"
#include "production/CBreakdownPage.h"
#include "production/CLocationResource.h"
#include "production/CResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"
#include "story/CDivider.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

std::string AllPages(ReportProduction& p) { return p.Pages(0, p.report->GetPageCount()); }

} // namespace

// A day closed by three end-of-day dividers spans three days: its scenes are listed once
// under "Days 1-3", and the next day is day 4.
TEST(ReportBuilders, OneLineSchedule_ADaySpanningDaysIsListedOnce)
{
    ReportProduction p;
    CElementList& schedule = p.first->GetSchedule();
    ELEMENT_NODE* firstEnd = schedule.FindNode(p.pages[5])->next; // after scene 6
    schedule.AddElement(new CDivider(ET_END_OF_DAY), firstEnd);
    schedule.AddElement(new CDivider(ET_END_OF_DAY), firstEnd);
    p.Build(RK_SCHEDULE, 1);
    const std::string text = AllPages(p);
    EXPECT_NE(text.find("\nDays 1-3 | Mon, 03/04/24 - Wed, 03/06/24\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nDay 4 | Thu, 03/07/24\nMAIN STREET"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nDay 2 |"), text.rfind("\nDay 2 |")); // the second unit's only
}

// With Saturday and Sunday off every week, a week runs from Sunday: Sunday's column is
// 2 X wide and Saturday's hidden. A prop used on one day only reads start, work and
// finish in that day's cell.
TEST(ReportBuilders, DayOutOfDays_WeekColumnsAndAOneDayEngagement)
{
    ReportProduction p;
    p.first->SetStartDate(COleDateTime(2024, 2, 29)); // a Thursday
    auto* candle = new CResource(CAT_PROPS);
    candle->SetName(EF_NAME, "CANDLE");
    p.doc.GetResourceList().AddElement(candle);
    p.pages[3]->GetResources().AddElement(candle)->value = 1; // scene 4, day 2 (Friday)
    CReport& r = p.Build(RK_DOOD, CAT_PROPS);
    const CTable& chart = r.GetTable(0);
    // Day columns start at column 4: Thu, Fri, Sat, Sun, Mon.
    EXPECT_EQ(chart.GetColumnWidth(4), r.X(4));
    EXPECT_EQ(chart.GetColumnWidth(6), 0);
    EXPECT_EQ(chart.GetColumnWidth(7), r.X(2));
    EXPECT_EQ(chart.GetColumnWidth(8), r.X(4));
    EXPECT_FALSE(chart.IsColumnTied(6)); // Saturday ends the week
    EXPECT_NE(p.Pages(0, 1).find("\nCANDLE | SWF | 03/01/24 | 03/01/24 | 1 | 0 | 1\n"), std::string::npos)
        << p.Pages(0, 1);
}

TEST(ReportBuilders, CallSheet_OnADayOffThereIsNone)
{
    ReportProduction p;
    p.doc.GetCallSheetDate() = COleDateTime(2024, 3, 9); // a Saturday of the first unit's weeks
    p.Build(RK_SHEETS, 2);
    ASSERT_EQ(p.report->GetPageCount(), 1);
    EXPECT_NE(p.Pages(0, 1).find("The call date is set to 03/09/24, but no scenes are scheduled for that day."),
              std::string::npos)
        << p.Pages(0, 1);
}

TEST(ReportBuilders, Strips_WithoutDividerLinesShowOnlyVerticalLines)
{
    ReportProduction p;
    g_Settings.StripDiv = 0;
    CReport& r = p.Build(RK_SCHEDULE, 2);
    const CTable& body = r.GetTable(1);
    ASSERT_EQ(body.GetRows(), 23); // 18 pages and 5 dividers
    EXPECT_EQ(body.GetCell(0, 0).m_borders, CB_LEFT | CB_RIGHT);
    EXPECT_EQ(body.GetCell(4, 0).m_borders, 0);
    EXPECT_NE(p.Pages(1, 1).find("END OF DAY 1"), std::string::npos);
}

TEST(ReportBuilders, ResourceList_NestsSetsUnderTheirLocations)
{
    ReportProduction p;
    p.sets[3]->SetParent(p.locations[0]); // the diner moves to the farm
    p.Build(RK_RESOURCE_LIST, 129);
    const std::string text = p.Pages(0, 1);
    const size_t farm = text.find("\nFARM |"), kitchen = text.find("\nFARMHOUSE KITCHEN |"),
                 barn = text.find("\nBARN |"), diner = text.find("\nDINER |"), town = text.find("\nTOWN |");
    ASSERT_NE(farm, std::string::npos) << text;
    EXPECT_LT(farm, kitchen);
    EXPECT_LT(kitchen, barn);
    EXPECT_LT(barn, diner);
    EXPECT_LT(diner, town);
}

TEST(ReportBuilders, Continuity_WithoutEmptyDaysListsOnlyDaysWithTheCategory)
{
    ReportProduction p;
    p.Build(RK_CONTINUITY, CAT_PROPS);
    const std::string all = AllPages(p);
    g_Settings.RIncEmpty = 0;
    p.Build(RK_CONTINUITY, CAT_PROPS);
    const std::string used = AllPages(p);
    // The second unit's first day lists no prop, and its travel day none either.
    EXPECT_NE(all.find("\n1 | Mon, 03/11/24\n2 | Tue, 03/12/24 | TRAVEL DAY\n3 | "), std::string::npos) << all;
    EXPECT_NE(used.find("\nSecond Unit\nDay # | Date\n3 | Wed, 03/13/24 | 2 SHOTGUN,  LANTERN\n"), std::string::npos)
        << used;
    EXPECT_NE(used.find("\n2 | Tue, 03/05/24 | 2 SHOTGUN\n"), std::string::npos) << used;
}

TEST(ReportBuilders, Budget_ClampsItsSettingsAndOutlinesAccountAndDetailPages)
{
    ReportProduction p;
    g_Settings.BdgtSpacing = 5;
    g_Settings.BdgtMin = 300;
    CReport& r = p.Build(RK_BUDGET, 0);
    EXPECT_EQ(g_Settings.BdgtSpacing, 2);
    EXPECT_EQ(g_Settings.BdgtMin, 200);
    EXPECT_EQ(p.app->GetSettingInt("BdgtSpacing", -1), 2);
    int accounts = 0, details = 0;
    for (int i = 0; i < r.GetTableCount(); ++i) {
        const CTable& t = r.GetTable(i);
        const CString& outline = t.GetOutlineText();
        if (outline.Left(5) == "1000 ")
            EXPECT_EQ(t.GetOutlineLevel(), 4);
        accounts += t.GetOutlineLevel() == 4;
        details += t.GetOutlineLevel() == 5;
        if (outline.Left(5) == "2110 ")
            EXPECT_EQ(t.GetOutlineLevel(), 5) << outline.GetString();
    }
    EXPECT_GT(accounts, 20);
    EXPECT_GT(details, 0);
}
