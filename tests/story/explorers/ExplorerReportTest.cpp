// The story reports that print an explorer's tree (headers, threads, locations,
// characters): the report finds the document's explorer of the kind, rebuilds its tree
// and prints it as shown; the PDF is read back with qpdf and pdftotext.
#include "platform/gdi/CMeasureDC.h"
#include "reports/export/ReportPdfExport.h"
#include "story/explorers/CCharacterExplorerView.h"
#include "story/explorers/CHeaderExplorerView.h"
#include "story/explorers/CLocationExplorerView.h"
#include "story/explorers/CThreadExplorerView.h"
#include "tests/reports/ReportFixture.h"
#include "tests/story/explorers/ExplorerFixture.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using reporttest::ReportProduction;

namespace {

// Story reports are built by kind number and their page text is compared with the rows the
// explorers hold. The report takes its tree from an explorer that exists on the document, so the
// explorers are constructed before the builds that need them and stay alive through them. Lines
// cuts a page down to its first rows, which keeps the comparisons to the heading and the top of
// the tree. One report also goes through the PDF writer and outside tools, and the thread report
// runs on the explorer fixture's smaller script.
std::string Lines(const std::string& text, int count)
{
    size_t end = 0;
    // Each pass moves end to the next line break. With fewer lines than asked for, end becomes
    // npos and substr returns the whole text.
    for (int i = 0; i < count && end != std::string::npos; i++)
        end = text.find('\n', end + 1);
    return text.substr(0, end);
}

} // namespace

TEST(ExplorerReport, TreesPrintAsTheExplorersShowThem)
{
    ReportProduction p;
    p.Build(RK_STORY, 5);
    // Built before any explorer exists, so the report must cope with finding none.
    EXPECT_NE(p.Pages(0, 1).find("No items"), std::string::npos) << "no explorer, no tree";

    CHeaderExplorerView headers(&p.doc);
    CCharacterExplorerView characters(&p.doc);
    CLocationExplorerView locations(&p.doc);
    // The list's type is spelled out because the three addresses have different pointer types and
    // would not deduce to a common one.
    for (CExplorerView* v : std::initializer_list<CExplorerView*>{&headers, &characters, &locations})
        v->OnInitialUpdate(); // no window: hidden, rebuilt by the report
    p.Build(RK_STORY, 0);
    // The blank after \x95 also ends the hex escape, which would otherwise take in any hex digits
    // that followed.
    EXPECT_EQ(Lines(p.Pages(0, 1), 3), "HEADERS | NORTH ROAD | Pg. 1 of 1\n"
                                       "\x95 | INT. FARMHOUSE KITCHEN - DAY  (Scn 1)\n"
                                       "\x95 | EXT. BARN - NIGHT  (Scn 2)");
    p.Build(RK_STORY, 4);
    EXPECT_EQ(Lines(p.Pages(0, 1), 5), "LOCATIONS | NORTH ROAD | Pg. 1 of 1\n"
                                       "FARM\n"
                                       "\x95 | FARMHOUSE KITCHEN\n"
                                       "\x95 | BARN\n"
                                       "TOWN")
        << "the scenes under a set are left out";
    p.Build(RK_STORY, 5);
    EXPECT_EQ(Lines(p.Pages(0, 1), 4), "CHARACTERS | NORTH ROAD | Pg. 1 of 4\n"
                                       "ANNA\n"
                                       "\x95 | INT. FARMHOUSE KITCHEN - DAY  (Scn 1)\n"
                                       "Then tell me again, slowly this time, and I will try to believe you.");

    // The same tree through the PDF writer, read back with the reader's tools.
    const std::string path = testenv::FreshHome() + "/characters.pdf";
    CMeasureDC printer(p.caps);
    ASSERT_TRUE(ExportReportPdf(*p.report, &printer, path.c_str(), "Characters"));
    int status = 0;
    // Error output is folded into the result so that a failed check prints what qpdf complained
    // about.
    const std::string check = testsupport::RunCommand("qpdf --check '" + path + "' 2>&1", status);
    EXPECT_EQ(status, 0) << check;
    const std::string text = testsupport::RunCommand("pdftotext -layout '" + path + "' - 2>&1", status);
    EXPECT_EQ(status, 0);
    // The built page has two blanks before the bracket. pdftotext spaces words by their position
    // on the page, so one blank is expected here.
    for (const char* expected : {"ANNA", "INT. FARMHOUSE KITCHEN - DAY (Scn 1)", "BEN", "EXT. BARN - NIGHT (Scn 2)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text.substr(0, 800);
}

class ThreadReport : public explorertest::ExplorerTest<CThreadExplorerView> {};

TEST_F(ThreadReport, StepsUnderTheirThreadsAndTheLooseOnesUnderABanner)
{
    reporttest::BuiltReport built = reporttest::BuildReport(doc, RK_STORY, 1);
    const std::vector<std::string> pages = reporttest::PageTexts(*built.report, built.caps);
    ASSERT_FALSE(pages.empty());
    const std::string& page = pages[0];
    // c is searched from the end of the page because the loose steps close the tree.
    const size_t plot = page.find("PLOT"), a = page.find("a"), sub = page.find("SUB"),
                 banner = page.find("Steps Not Assigned to a Thread"), c = page.rfind(" c");
    ASSERT_NE(plot, std::string::npos) << page;
    ASSERT_NE(banner, std::string::npos) << page;
    EXPECT_LT(plot, sub);
    // This also catches a missing SUB: npos is the largest size_t and cannot be less than the
    // banner's position.
    EXPECT_LT(sub, banner);
    EXPECT_LT(banner, c);
    EXPECT_NE(a, std::string::npos);
}
