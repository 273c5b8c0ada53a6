// Reports of the fixture production printed through the text writer, against expected
// pages in tests/data/reports written from the report definitions and the fixture.
#include "tests/reports/ReportFixture.h"

#include "production/ResourceCategories.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

struct EXPECTED_PAGES {
    const char* file;
    int first; // page index from 0
    int count;
};

struct EXPECTED_REPORT {
    const char* name;
    int kind;
    int subtype;
    bool compactOneLine;
    int pages; // the whole report's page count
    std::vector<EXPECTED_PAGES> files;
};

class ReportExpected : public ::testing::TestWithParam<EXPECTED_REPORT> {};

TEST_P(ReportExpected, PagesMatchTheExpectedText)
{
    const EXPECTED_REPORT& c = GetParam();
    ReportProduction p;
    g_Settings.CompOneline = c.compactOneLine;
    p.Build(c.kind, c.subtype);
    EXPECT_EQ(p.report->GetPageCount(), c.pages);
    for (const EXPECTED_PAGES& f : c.files) {
        const std::string expected = Expected(f.file);
        const std::string actual = p.Pages(f.first, f.count);
        EXPECT_EQ(expected, actual) << f.file << "\n" << Diff(expected, actual);
    }
}

// Each unit's schedule restarts the page numbers; the first unit's days each start a
// page of the shooting schedule, while the one-line schedule runs its last scene over.
// Breakdown sheets are one a scene; the call date falls on the first unit's second day;
// cards of subtype 8 stand 2 x 5 on a portrait page. The budget's top sheet runs onto a
// second page; the fringe account lists one row per fringe; a line with a detail page
// says where it stands.
INSTANTIATE_TEST_SUITE_P(
    Fixture, ReportExpected,
    ::testing::Values(
        EXPECTED_REPORT{"ShootingSchedule", RK_SCHEDULE, 0, false, 9, {{"shooting_schedule_first_unit.txt", 0, 5}}},
        EXPECTED_REPORT{"OneLineSchedule", RK_SCHEDULE, 1, true, 3, {{"one_line_schedule.txt", 0, 3}}},
        EXPECTED_REPORT{"BreakdownSheet", RK_SHEETS, 0, false, 30, {{"breakdown_sheet_scene1.txt", 0, 1}}},
        EXPECTED_REPORT{"CallSheet", RK_SHEETS, 2, false, 1, {{"call_sheet_first_unit_day2.txt", 0, 1}}},
        EXPECTED_REPORT{"CastDayOutOfDays", RK_DOOD, CAT_CAST, false, 2, {{"cast_day_out_of_days.txt", 0, 2}}},
        EXPECTED_REPORT{"SceneCards", RK_SCENE_CARDS, 8, false, 3, {{"scene_cards_page1.txt", 0, 1}}},
        EXPECTED_REPORT{"Budget", RK_BUDGET, 0, false, 16,
                        {{"budget_top_sheet.txt", 0, 2},
                         {"budget_fringes_page4.txt", 3, 1},
                         {"budget_detail_references_page5.txt", 4, 1}}}),
    [](const ::testing::TestParamInfo<EXPECTED_REPORT>& info) { return std::string(info.param.name); });

} // namespace
