// The report engine: the chosen report and its settings, margins, pagination (ties,
// numbering sections, horizontal parts, continued tables) and the builders' mends; and
// the document's report commands.
#include "tests/reports/ReportFixture.h"

#include "common/CWinAppEx.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"
#include "production/CCharacterResource.h"
#include "tests/support/ScopedValue.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using namespace reporttest;

// ---- the chosen report

TEST(CReport, SetReportType_RemembersSubtypesAndHoldsStillWhilePrinting)
{
    CTaviApp app;
    CTaviDoc doc;
    CReport report(&doc);
    // A subtype of -1 asks for the one last used with this kind. Nothing has been chosen yet, so
    // the kind's default comes back.
    report.SetReportType(RK_DOOD, -1);
    EXPECT_EQ(report.GetSubtype(), CAT_CAST);
    report.SetReportType(RK_DOOD, 130);
    report.SetReportType(RK_SCHEDULE, 1);
    // Subtypes are remembered per kind: the 1 given to RK_SCHEDULE in between does not disturb the
    // 130 kept for RK_DOOD.
    report.SetReportType(RK_DOOD, -1);
    EXPECT_EQ(report.GetSubtype(), 130);
    report.SetReportType(11, 2); // no such kind: the kind stays
    EXPECT_EQ(report.GetKind(), RK_DOOD);
    // Only the unknown kind is refused; the subtype passed with it still takes effect on the
    // current kind.
    EXPECT_EQ(report.GetSubtype(), 2);

    app.m_printFromPreview = 1;
    report.SetReportType(RK_BUDGET, 0);
    EXPECT_EQ(report.GetKind(), RK_DOOD);
    // The first flag is cleared before the second is set, so each is shown to block a change of
    // report by itself.
    app.m_printFromPreview = 0;
    app.m_pendingPreview = 1;
    report.SetReportType(RK_BUDGET, 0);
    EXPECT_EQ(report.GetKind(), RK_DOOD);
}

TEST(CReport, Settings_TheChoiceOutlivesTheReportAndOddCardLayoutsRead8)
{
    CTaviApp app;
    CTaviDoc doc;
    {
        // The block ends the first report's life before the settings are read, so nothing checked
        // below can come from a report that is still alive.
        CReport report(&doc);
        report.SetReportType(RK_RESOURCE_LIST, CAT_SET);
    }
    EXPECT_EQ(app.GetProfileInt("Settings", "CurRepCat", -1), RK_RESOURCE_LIST);
    EXPECT_EQ(app.GetProfileInt("Settings", "CurRepParam", -1), CAT_SET);
    // CardParam1 holds the scene card layout and CardParam2 the sequence card layout. The stored
    // 12 reads back as 8, while 3 is accepted as it is.
    app.WriteProfileInt("Settings", "CardParam1", 12);
    app.WriteProfileInt("Settings", "CardParam2", 3);
    CReport report(&doc);
    EXPECT_EQ(report.GetKind(), RK_RESOURCE_LIST);
    EXPECT_EQ(report.GetSubtype(), CAT_SET);
    EXPECT_EQ(report.GetRememberedSubtype(RK_SCENE_CARDS), 8);
    EXPECT_EQ(report.GetRememberedSubtype(RK_SEQUENCE_CARDS), 3);
}

TEST(CReport, Titles_OrientationAndCardLayouts)
{
    ReportProduction p;
    struct CASE {
        int kind, subtype;
        const char* title;
        int orientation;
    };
    const CASE cases[] = {
        {RK_SCHEDULE, 2, "STRIPS", 2},
        {RK_SHEETS, 2, "DAILY CALL SHEET", 1},
        {RK_DOOD, CAT_CAST, "ACTORS\r\nDAY-OUT-OF-DAYS", 2},
        {RK_DOOD, CAT_PROPS, "PROPS\r\nDAY-OUT-OF-DAYS", 2},
        {RK_RESOURCE_LIST, 129, "LOCATION / SET LIST", 1},
        {RK_RESOURCE_BREAKDOWN, CAT_PROPS, "PROPS BREAKDOWN", 1},
        {RK_CONTINUITY, 131, "WARDROBE, HAIR, MAKEUP", 1},
        {RK_SCENE_CARDS, 5, "SCENE CARDS", 2},
        {RK_SCENE_CARDS, 6, "SCENE CARDS", 1},
        {RK_BUDGET, 1, "SECOND UNIT BUDGET", 1},
        {RK_STORY, 7, "STORY OVERVIEW", 1},
        {RK_STORY, 9, "", 1},
    };
    CReport report(&p.doc);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.title);
        // One report serves all the cases, so each call must replace both the title and the
        // orientation left by the case before. Scene cards show that the subtype alone can turn
        // the page: layouts 5 and 6 share a title but not an orientation.
        report.SetReportType(c.kind, c.subtype);
        EXPECT_EQ(report.GetTitle(), c.title);
        EXPECT_EQ(report.GetOrientation(), c.orientation);
    }
    int first = 0, second = 0;
    CReport::GetCardLayout(6, first, second);
    // Both results are folded into one number: layout 6 gives 2 and 3, hence 23. Layout 0 below
    // gives 1 and 2, hence 12.
    EXPECT_EQ(first * 10 + second, 23);
    CReport::GetCardLayout(0, first, second);
    EXPECT_EQ(first * 10 + second, 12);
}

TEST(CReport, LoadMargins_DefaultsByKindAndPairsOverFourInchesBecomeOneInch)
{
    CTaviApp app;
    CTaviDoc doc;
    CReport report(&doc);
    report.SetReportType(RK_SCENE_CARDS, 1);
    report.LoadMargins();
    EXPECT_DOUBLE_EQ(report.m_topMargin, 0.625);
    EXPECT_DOUBLE_EQ(report.m_leftMargin, 0.562);

    // Strips: 0.2 inch, the top a whole number of strip heights of at least 0.3 inch.
    g_Settings.StripHeight = 0.25;
    report.SetReportType(RK_SCHEDULE, 2);
    report.LoadMargins();
    EXPECT_DOUBLE_EQ(report.m_leftMargin, 0.2);
    // One strip of 0.25 inch is below the 0.3 minimum, so the top margin takes two strips, 0.5
    // inch.
    EXPECT_DOUBLE_EQ(report.m_topMargin, 0.5);

    report.SetReportType(RK_DOOD, CAT_CAST);
    // Left and right add up to 6 inches, over the limit of 4, so both come back as 1. Top and
    // bottom add up to 2 and are kept: each pair is judged separately.
    report.m_leftMargin = report.m_rightMargin = 3;
    report.m_topMargin = 1.5;
    report.m_bottomMargin = 0.5;
    report.SaveMargins();
    // Overwritten so that the values checked below have to come from LoadMargins and not from what
    // was assigned before saving.
    report.m_leftMargin = report.m_rightMargin = report.m_topMargin = 0;
    report.LoadMargins();
    EXPECT_DOUBLE_EQ(report.m_leftMargin, 1);
    EXPECT_DOUBLE_EQ(report.m_rightMargin, 1);
    EXPECT_DOUBLE_EQ(report.m_topMargin, 1.5);
    EXPECT_DOUBLE_EQ(report.m_bottomMargin, 0.5);
}

// ---- pagination

namespace {

// The page header's right cell as each page reads it.
std::vector<std::string> HeaderTexts(MeasuredReport& m, const char* text)
{
    CReport& r = m.report();
    r.BuildPageHeader(m.printer.get(), r.GetPageHeader(), false, text, false, true);
    r.LayoutPages();
    std::vector<std::string> out;
    for (int k = 0; k < r.GetPageCount(); ++k) {
        r.DrawPageByIndex(m.printer.get(), k); // sets the page counters
        // The macros read the counters left by the page drawn last. Substituting before drawing
        // would give each page the numbers of the one before it.
        out.push_back(r.GetPageHeader().SubstituteMacros(text, false).GetString());
    }
    return out;
}

} // namespace

TEST(CReport, Pagination_RestartNumberingStartsASection)
{
    MeasuredReport m;
    const int h = m.report().GetPageHeight();
    // Four rows of a third of a page are taller than one page, so each table needs two.
    m.MakeTables(2, 4, h / 3);
    // Both tables restart the count, so $$PG and $$PT work within a section: the third page reads
    // 1 of 2, not 3 of 4.
    m.report().GetTable(0).m_restartNumbering = 1;
    m.report().GetTable(1).m_restartNumbering = 1;
    m.report().GetTable(1).SetPageBreak(nullptr);
    const std::vector<std::string> expected = {"1 of 2", "2 of 2", "1 of 2", "2 of 2"};
    EXPECT_EQ(HeaderTexts(m, "$$PG of $$PT"), expected);
}

TEST(CReport, Pagination_HorizontalPartsArePagesOfOneVerticalPage)
{
    MeasuredReport m;
    const int w = m.report().GetPageWidth();
    CTable& t = m.MakeTable(2, 9);
    // The heading column is repeated in each part and takes a quarter of the width, which leaves
    // room for three more columns. The other eight therefore split into 3, 3 and 2, making three
    // parts.
    t.m_headingColumns = 1;
    for (int c = 0; c < 9; ++c)
        t.SetColumnWidth(c, w / 4 - 1);
    for (int row = 0; row < 2; ++row)
        t.SetRowHeight(row, 100);
    const std::vector<std::string> expected = {"Page 1-A", "Page 1-B", "Page 1-C"};
    EXPECT_EQ(HeaderTexts(m, "Page $$PP-$$PS"), expected);
    // The part index counts from 0 and differs from page to page, while extraParts is the number
    // of parts beyond the first and is the same on all three pages.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m.report().GetPage(k).part, k);
        EXPECT_EQ(m.report().GetPage(k).extraParts, 2);
    }
}

TEST(CReport, GetTieHeight_ARunTallerThanHalfAPageCountsHalfAPageAndARow)
{
    MeasuredReport m;
    const int h = m.report().GetPageHeight();
    m.MakeTables(1, 20, h / 10);
    CTable& t = m.report().GetTable(0);
    // A tied row stays with the row after it, so tying rows 1 to 18 makes one run that reaches
    // through row 19. At a tenth of a page per row it is almost two pages tall.
    for (int row = 1; row < 19; ++row)
        t.SetRowTied(row);
    // Row 1 starts a run: six rows pass half the page, then the row after them counts.
    EXPECT_EQ(m.report().GetTieHeight(0, 1), 7 * (h / 10));
    // Inside the run a row counts alone; an untied row counts alone.
    EXPECT_EQ(m.report().GetTieHeight(0, 5), h / 10);
    EXPECT_EQ(m.report().GetTieHeight(0, 0), h / 10);
    // No page can hold the whole run, so the layout has to break inside it. Counting only half a
    // page and a row for such a run keeps the demand for space within what a page can offer.
    m.report().LayoutPages();
    EXPECT_GT(m.report().GetPageCount(), 1);
}

TEST(CReport, ContinuedTable_RepeatsItsHeadingWithContinuationLabels)
{
    MeasuredReport m;
    CReport& r = m.report();
    const int h = r.GetPageHeight();
    // Twelve rows of an eighth of a page make one and a half pages, so the first table runs over
    // onto the second page and the next table can start below its end.
    m.MakeTables(2, 12, h / 8);
    CTable& t = r.GetTable(0);
    t.m_headingRows = 1;
    t.m_continuationLabels = 1;
    t.SetCellText(0, 0, "Cast $$tc");
    for (int row = 1; row < 12; ++row)
        t.SetCellText(row, 0, CString::Formatted("Member %d", row));
    t.SetCellFlags(1, 0, CF_BOLD);
    t.SetCellText(1, 0, "PROPS");
    r.GetTable(1).SetCellText(0, 0, "Next $$tc");
    r.LayoutPages();
    ASSERT_EQ(r.GetPageCount(), 4);
    ASSERT_EQ(r.GetPage(1).table, 0);
    // The bold row must lie on the page before. Otherwise the label could be taken from a row on
    // this page, and the search upwards for the category would go untested.
    ASSERT_GT(r.GetPage(1).firstRow, 1);
    const std::vector<std::string> pages = PageTexts(r, m.built.caps);
    // The heading cell shows the bold category above the first body row, continued; the
    // second table, starting on the same page, is no continuation.
    EXPECT_EQ(pages[1].substr(0, pages[1].find('\n')), "PROPS (cont'd)");
    EXPECT_NE(pages[1].find("\nMember 11\nNext\n"), std::string::npos) << pages[1];
    // On the table's first page the heading keeps its own text and $$tc prints nothing.
    EXPECT_EQ(pages[0].substr(0, pages[0].find('\n')), "Cast");
}

// ---- builders

TEST(CReport, BudgetOfAUnitBeyondTheListIsTheFirstUnits)
{
    ReportProduction p;
    // Subtype 7 is past the end of the unit list. The build falls back to the first unit, which
    // the page count and the account line below identify.
    p.Build(RK_BUDGET, 7);
    EXPECT_EQ(p.report->GetPageCount(), 16);
    EXPECT_NE(p.Pages(0, 1).find("1000 | Screenplay, Story & Rights | 3 | $ | 100,000"), std::string::npos);
}

// Large fonts on small cards leave no line for the text: every card still gets its title
// line, and the build says that cards overflowed.
TEST(CReport, Cards_TooSmallForTheFontStillGetATitleLine)
{
    ReportProduction p;
    // The steps are done one by one instead of through p.Build, because the margins have to be
    // changed after LoadMargins, which would overwrite them, and before the report is measured.
    p.report = std::make_unique<CReport>(&p.doc);
    CReport& r = *p.report;
    r.SetReportType(RK_SCENE_CARDS, 9);
    r.LoadMargins();
    r.m_topMargin = r.m_bottomMargin = 4.5; // 2 inches of paper for six rows of cards
    p.caps = VirtualPrinterCaps();
    CMeasureDC printer(p.caps);
    r.CreateFonts("Arial", 16, &printer);
    int current = 0;
    ASSERT_EQ(r.MeasureAndBuild(&printer, current, true), 3);
    EXPECT_EQ(r.GetNotice(), "One or more cards overflowed.  Try using a smaller font, or excluding steps.");
    // Each title's first line: its heading's start.
    const std::string text = p.Text();
    int titles = 0;
    // Counts the scene headings by finding "T. " and checking for IN or EX in front of it, which
    // matches both INT. and EXT. The test for at >= 2 keeps at - 2 from wrapping around at the
    // start of the text.
    for (size_t at = text.find("T. "); at != std::string::npos; at = text.find("T. ", at + 1))
        titles += at >= 2 && (text.compare(at - 2, 2, "IN") == 0 || text.compare(at - 2, 2, "EX") == 0);
    EXPECT_EQ(titles, 30) << text;
    // The helper names the pages that draw outside their area, so an empty string means that even
    // overflowing cards stay within the page.
    EXPECT_EQ(PagesDrawnOutside(r, p.caps), "");
}

// Names that wrap take more rows than the count of resources reserves; the grid grows so
// that every resource of the scene is listed.
TEST(CReport, ResourceGrid_NamesThatWrapLoseNoResource)
{
    ReportProduction p;
    for (CCharacterResource* c : p.cast)
        c->SetName(EF_NAME, c->GetName() + " WHO IS KNOWN IN THE TOWN BY A NAME FAR TOO LONG FOR ONE LINE");
    p.Build(RK_SCHEDULE, 0);
    EXPECT_EQ(PagesDrawnOutside(*p.report, p.caps), "");
    const std::string day2 = p.Pages(1, 1);
    // Scene 3 has Clara, Henry and Leo, scene 9 Ben, Frank and Iris.
    for (const char* name : {"CLARA", "HENRY", "LEO", "BEN", "FRANK", "IRIS", "DAVID"})
        EXPECT_NE(day2.find(std::string("| ") + name + " WHO IS"), std::string::npos) << name << "\n" << day2;
}

// ---- the document's report commands

namespace {

// Stands in for the main window: it records what the document asks to preview and which category
// it offers first, and answers the category question with a value the test sets. An answer of -1
// means the user cancelled.
struct ReportFrame : IDocFrame {
    bool IsClosing() const override { return false; }
    void DropDocumentState() override {}
    void EnableOverwritePane(bool) override {}
    IResourceSheet* CreateResourceSheet(CTaviDoc*, int) override { return nullptr; }
    IBudgetWindow* CreateBudgetWindow(CTaviDoc*) override { return nullptr; }
    bool PreviewReport(int group, int index) override
    {
        shown.push_back({group, index});
        return hasExplorer;
    }
    int ChooseReportCategory(int category) override
    {
        offered.push_back(category);
        return answer;
    }
    bool hasExplorer = true;
    int answer = -1;
    std::vector<std::pair<int, int>> shown;
    std::vector<int> offered;
};

} // namespace

TEST(CTaviDocReports, ShowReport_AsksTheFrameAndTheCategoryIsRemembered)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    ReportFrame frame;
    CTaviDoc::SetFrame(&frame);
    doc.ShowReport(-1, -1);
    doc.ShowBudgetReport(doc.GetUnit(1));
    EXPECT_EQ(frame.shown, (std::vector<std::pair<int, int>>{{-1, -1}, {9, 1}}));

    frame.shown.clear();
    doc.AskReportCategory(RK_CONTINUITY); // cancelled
    frame.answer = CAT_PROPS;
    doc.AskReportCategory(RK_DOOD);
    // Asked twice, since the second question must offer the category chosen in the first: RK_DOOD
    // offers 19 and then CAT_PROPS.
    doc.AskReportCategory(RK_DOOD);
    EXPECT_EQ(frame.offered, (std::vector<int>{130, 19, CAT_PROPS}));
    EXPECT_EQ(frame.shown, (std::vector<std::pair<int, int>>{{RK_DOOD, CAT_PROPS}, {RK_DOOD, CAT_PROPS}}));
    EXPECT_EQ(doc.GetReportCategory(RK_DOOD), CAT_PROPS);
    // The cancelled question opened no preview and left the category at the 130 it had offered.
    EXPECT_EQ(doc.GetReportCategory(RK_CONTINUITY), 130);
    // The frame pointer is static and refers to a local object, so it must be cleared before this
    // function returns, or a later document would call a frame that no longer exists.
    CTaviDoc::SetFrame(nullptr);
    doc.DeleteContents();
}

TEST(CTaviDocReports, GetReportFont_DefaultsByKindAndAStoredSizeIsClampedAndWrittenBack)
{
    CTaviApp app;
    CTaviDoc doc;
    CString face;
    int size = 0;
    doc.GetReportFont(RK_DOOD, CAT_CAST, face, size);
    EXPECT_EQ(face, "Arial");
    EXPECT_EQ(size, 7);
    doc.GetReportFont(RK_STORY, 2, face, size);
    EXPECT_EQ(face, "Times New Roman");
    EXPECT_EQ(size, 9);

    // Size 20 is over the maximum of 16. After the read, the profile entry holds 16 as well, so
    // the limit applies to the stored value and not just to the one returned.
    doc.SaveReportFont(RK_SCHEDULE, 0, "Courier New", 20);
    doc.GetReportFont(RK_SCHEDULE, 0, face, size);
    EXPECT_EQ(face, "Courier New");
    EXPECT_EQ(size, 16);
    EXPECT_EQ(app.GetProfileInt("Settings", "ReportPoint" + ReportProfileKey(RK_SCHEDULE, 0), 0), 16);
}
