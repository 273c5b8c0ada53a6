// What every report keeps, checked over the pages rather than against expected text:
// nothing is drawn outside a page, every scheduled scene is listed once, day totals add
// up, and large productions paginate without losing a scene, a resource or an account.
#include "tests/reports/ReportFixture.h"

#include "bench/ReportProductionGenerator.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/CBudgetAcctList.h"
#include "production/CBreakdownPage.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

using namespace reporttest;

namespace {

// Empty lines inside the text are kept, but a final "\n" adds no empty line after it, and an empty
// text gives no lines at all: "a\n\nb\n" becomes "a", "", "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// How often each scene number stands in a strip title ("Scn 12:  ...") over the pages.
std::map<int, int> SceneTitleCounts(const std::vector<std::string>& pages)
{
    // The anchor ties a title to the start of a line, and since callers search line by line, "Scn
    // 12:" further along in a line is not counted.
    static const std::regex title(R"(^Scn (\d+):)");
    std::map<int, int> counts;
    for (const std::string& page : pages)
        for (const std::string& line : Lines(page)) {
            std::smatch m;
            if (std::regex_search(line, m, title))
                ++counts[std::stoi(m[1])];
        }
    return counts;
}

// The scene numbers a unit schedules (all numbers of the generated and fixture scripts
// are plain integers).
std::vector<int> ScheduledScenes(CTaviDoc& doc)
{
    // Units are walked in order and their schedules joined, so a scene held by two units would
    // stand twice in the result. Schedule elements that are not breakdown pages are passed over,
    // as are pages whose paragraph has no scene record. atoi reads only leading digits: a number
    // such as "12A" would come out as 12 and merge with scene 12.
    std::vector<int> scenes;
    for (int u = 0; u < doc.GetUnitCount(); ++u)
        for (CElement* e : doc.GetUnit(u)->GetSchedule())
            if (e->GetType() == ET_BREAKDOWN_PAGE)
                if (const SCENE_RECORD* scene = static_cast<CBreakdownPage*>(e)->GetParagraph()->GetSceneRecord())
                    scenes.push_back(std::atoi(scene->number));
    return scenes;
}

// What the subtype means depends on the kind: for RK_DOOD it can be a resource category such as
// CAT_CAST, for RK_SCHEDULE the value 1 asks for the one-line schedule.
struct KIND_CASE {
    int kind;
    int subtype;
};

} // namespace

TEST(ReportInvariants, EveryKind_DrawsNothingOutsideItsPages)
{
    const KIND_CASE cases[] = {
        {RK_SCHEDULE, 0},          {RK_SCHEDULE, 1},          {RK_SCHEDULE, 2},
        {RK_SHEETS, 0},            {RK_SHEETS, 1},            {RK_SHEETS, 2},
        {RK_DOOD, CAT_CAST},       {RK_DOOD, 129},            {RK_DOOD, 130},
        {RK_DOOD, CAT_PROPS},      {RK_RESOURCE_LIST, CAT_CAST}, {RK_RESOURCE_LIST, 129},
        {RK_RESOURCE_LIST, CAT_LOCATION}, {RK_RESOURCE_LIST, CAT_SET}, {RK_DESCRIPTIONS, CAT_CAST},
        {RK_DESCRIPTIONS, CAT_SET}, {RK_RESOURCE_BREAKDOWN, CAT_CAST}, {RK_RESOURCE_BREAKDOWN, 129},
        {RK_CONTINUITY, CAT_CAST}, {RK_CONTINUITY, CAT_LOCATION}, {RK_SCENE_CARDS, 0},
        {RK_SCENE_CARDS, 5},       {RK_SCENE_CARDS, 9},       {RK_SEQUENCE_CARDS, 8},
        {RK_BUDGET, 0},            {RK_BUDGET, 1},            {RK_STORY, 2},
        {RK_STORY, 3},             {RK_STORY, 6},             {RK_STORY, 7},
    };
    ReportProduction p;
    for (const KIND_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " subtype " << c.subtype);
        BuiltReport built = BuildReport(p.doc, c.kind, c.subtype);
        // A report without pages would pass the next check with nothing tested, because an empty
        // result there means only that no page broke the rule.
        EXPECT_GE(built.report->GetPageCount(), 1);
        EXPECT_EQ(PagesDrawnOutside(*built.report, built.caps), "");
    }
}

TEST(ReportInvariants, Schedules_ListEveryScheduledSceneOnce)
{
    ReportProduction p;
    const std::vector<int> scheduled = ScheduledScenes(p.doc);
    // Stops the test here if the schedules came out short; with an empty list the loop over the
    // scenes below would check nothing.
    ASSERT_EQ(scheduled.size(), 30u);
    for (int oneLine = 0; oneLine <= 1; ++oneLine)
        for (int consolidated = 0; consolidated <= 1; ++consolidated) {
            SCOPED_TRACE(testing::Message() << "one-line " << oneLine << " consolidated " << consolidated);
            // Set before the build, because each pass builds a fresh report to be checked under
            // this setting.
            g_Settings.SchedCons = consolidated;
            BuiltReport built = BuildReport(p.doc, RK_SCHEDULE, oneLine);
            const std::map<int, int> counts = SceneTitleCounts(PageTexts(*built.report, built.caps));
            // Equal sizes rule out a title for a scene that is not scheduled, and also a scene
            // scheduled twice; the loop below then finds missing and repeated titles.
            EXPECT_EQ(counts.size(), scheduled.size());
            // A missing scene is read as 0 through count(), since at() would throw and end the
            // test without naming the scene.
            for (int scene : scheduled)
                EXPECT_EQ(counts.count(scene) ? counts.at(scene) : 0, 1) << "scene " << scene;
        }
}

// The fixture counts lengths in minutes of whole half minutes, so the lengths printed
// add up exactly to the totals printed.
TEST(ReportInvariants, ShootingSchedule_DayTotalsAreTheSumOfTheScenesAbove)
{
    ReportProduction p;
    for (int consolidated = 0; consolidated <= 1; ++consolidated) {
        g_Settings.SchedCons = consolidated;
        BuiltReport built = BuildReport(p.doc, RK_SCHEDULE, 0);
        // Matches a length standing in a column of its own, with a bar on both sides, so the "End
        // of Day" line, which has none around its total, is not added as a scene. Scene 1 lasts (1
        // % 4 + 2) x 30 = 90 seconds and is read as 1.5.
        static const std::regex length(R"( \| (\d+\.\d) mins \| )");
        static const std::regex total(R"(^End of Day (\d+)\.   Total Length: (\d+\.\d) mins$)");
        // Declared outside the page loop because a day may run on over a page break; only a total
        // line sets it back to 0. Halves are exact in a double, so the sum gathers no rounding
        // error.
        double sum = 0;
        // Counting the totals found keeps the test from passing when the pattern matches no line.
        int days = 0;
        for (const std::string& page : PageTexts(*built.report, built.caps))
            for (const std::string& line : Lines(page)) {
                std::smatch m;
                if (std::regex_search(line, m, total)) {
                    EXPECT_DOUBLE_EQ(std::stod(m[2]), sum) << line;
                    sum = 0;
                    ++days;
                } else if (std::regex_search(line, m, length)) {
                    sum += std::stod(m[1]);
                }
            }
        // Five days of the first unit and three shooting days of the second.
        EXPECT_EQ(days, 8) << "consolidated " << consolidated;
    }
}

TEST(ReportInvariants, BreakdownSheets_ShootingOrderLeavesOutUnscheduledScenes)
{
    ReportProduction p;
    // The vector counts from 0, so index 17 is the breakdown page of scene 18. Only its place in
    // the schedule is taken away; the page stays in the document, as the 30 sheets expected next
    // show.
    p.first->GetSchedule().RemoveNode(p.first->GetSchedule().FindNode(p.pages[17]));
    EXPECT_EQ(BuildReport(p.doc, RK_SHEETS, 0).report->GetPageCount(), 30);
    BuiltReport shooting = BuildReport(p.doc, RK_SHEETS, 1);
    EXPECT_EQ(shooting.report->GetPageCount(), 29);
    // The line end in the searched text demands that the line stops after the number.
    for (const std::string& page : PageTexts(*shooting.report, shooting.caps))
        EXPECT_EQ(page.find("Scene 18\n"), std::string::npos);
}

// ---- large productions

namespace {

// The member order matters: the application object is built before the document and destroyed
// after it.
struct GeneratedReports {
    explicit GeneratedReports(const REPORT_PRODUCTION_SPEC& spec)
    {
        app.LoadHeaderWords();
        doc.OnNewDocument();
        production = GenerateReportProduction(doc, spec, 7);
    }
    // The body runs before any member is destroyed, so the document's contents are deleted while
    // the application object still exists.
    ~GeneratedReports() { doc.DeleteContents(); }

    CTaviApp app;
    CTaviDoc doc;
    GENERATED_REPORT_PRODUCTION production;
};

// The scene count is not set here but results from generating 140 pages, which is why the tests
// assert it, or the day count, before relying on it. At 5 scenes a day, 300 scenes fill 60 days,
// all in the one unit.
REPORT_PRODUCTION_SPEC ThreeHundredScenes()
{
    REPORT_PRODUCTION_SPEC spec;
    spec.pages = 140;
    spec.cast = 80;
    spec.units = 1;
    spec.scenesPerDay = 5;
    return spec;
}

} // namespace

TEST(ReportInvariants, ThreeHundredScenes_ScheduleLosesNoSceneAndKeepsInsideItsPages)
{
    GeneratedReports g(ThreeHundredScenes());
    ASSERT_GE(g.production.scenes, 300);
    const std::vector<int> scheduled = ScheduledScenes(g.doc);
    for (int oneLine = 0; oneLine <= 1; ++oneLine) {
        SCOPED_TRACE(oneLine ? "one-line" : "shooting");
        BuiltReport built = BuildReport(g.doc, RK_SCHEDULE, oneLine);
        EXPECT_EQ(PagesDrawnOutside(*built.report, built.caps), "");
        const std::map<int, int> counts = SceneTitleCounts(PageTexts(*built.report, built.caps));
        // The loop below visits only titles that were found, so a lost scene shows up here, as a
        // smaller size, and a repeated one there.
        EXPECT_EQ(counts.size(), scheduled.size());
        for (const auto& [scene, count] : counts)
            EXPECT_EQ(count, 1) << "scene " << scene;
    }
}

TEST(ReportInvariants, DayOutOfDaysOf80CastOver60Days_ListsEveryMemberOnceInEveryPart)
{
    GeneratedReports g(ThreeHundredScenes());
    ASSERT_GE(g.production.days, 60);
    BuiltReport built = BuildReport(g.doc, RK_DOOD, CAT_CAST);
    CReport& report = *built.report;
    EXPECT_EQ(PagesDrawnOutside(report, built.caps), "");
    const std::vector<std::string> pages = PageTexts(report, built.caps);
    // 60 days of 4 X do not fit a landscape page: the chart runs in horizontal parts, each
    // repeating the heading columns, so every part names every member once.
    ASSERT_GT(report.GetPage(0).extraParts, 0);
    // The first column and the number in the generated name must agree, which the loop checks to
    // catch a row whose heading cells were mixed up.
    static const std::regex row(R"(^(\d+) \| Player (\d+) \| )");
    std::map<int, std::map<int, int>> seen; // part -> member -> rows
    // Rows are counted by part and not by page, because the 80 members of one part may spread over
    // several pages. Text k belongs to page k.
    for (int k = 0; k < report.GetPageCount(); ++k)
        for (const std::string& line : Lines(pages[size_t(k)])) {
            std::smatch m;
            if (std::regex_search(line, m, row)) {
                EXPECT_EQ(m[1], m[2]) << line;
                ++seen[report.GetPage(k).part][std::stoi(m[2])];
            }
        }
    // The first part is not among the extra ones: with extraParts at 2, three parts must have been
    // seen.
    EXPECT_EQ(int(seen.size()), report.GetPage(0).extraParts + 1);
    for (const auto& [part, members] : seen) {
        // A member without a row has no entry in the map, so the size catches lost members and the
        // loop below repeated ones.
        EXPECT_EQ(members.size(), 80u) << "part " << part;
        for (const auto& [member, rows] : members)
            EXPECT_EQ(rows, 1) << "part " << part << " member " << member;
    }
}

TEST(ReportInvariants, BudgetOfTheDefaultChart_ListsEveryTopLevelAccountAndKeepsInsideItsPages)
{
    GeneratedReports g(REPORT_PRODUCTION_SPEC{});
    BuiltReport built = BuildReport(g.doc, RK_BUDGET, 0);
    EXPECT_EQ(PagesDrawnOutside(*built.report, built.caps), "");
    // The top sheet: the pages before the first account page (outline level 4 or 5).
    CReport& report = *built.report;
    // Despite its name this becomes the index of the first table at outline level 4 or deeper, not
    // a number of pages. If there is no such table it ends at the table count, and the whole
    // report is taken as the top sheet.
    int accountPages = 0;
    while (accountPages < report.GetTableCount() && report.GetTable(accountPages).GetOutlineLevel() < 4)
        ++accountPages;
    const std::vector<std::string> pages = PageTexts(report, built.caps);
    std::string topSheet;
    // A table can take several pages, so the page's table index decides where the top sheet ends.
    for (int k = 0; k < report.GetPageCount() && report.GetPage(k).table < accountPages; ++k)
        topSheet += pages[size_t(k)];
    const CBudgetAcctList* top = g.doc.GetUnit(0)->GetBudget()->GetTopLevel();
    int accounts = 0;
    // The description is searched as one unbroken piece of text, so one split over two lines would
    // count as missing.
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a), ++accounts)
        EXPECT_NE(topSheet.find(a->GetDescription().GetString()), std::string::npos) << a->GetDescription().GetString();
    // Guards against a short or empty account list, with which the loop above would prove little.
    EXPECT_GT(accounts, 40);
}
