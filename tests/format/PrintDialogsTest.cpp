// The print dialogs without their windows: the script's Print dialog (its page list, its
// checks before printing, the printer's page), the range of the print dialog of every
// job, and the print progress counter.
#include "format/PrintDialogs.h"

#include "format/CPageList.h"
#include "format/TPrint.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRecordingDC.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// n job pages numbered 1..n over one paragraph each.
struct Job {
    CParagraph sentinel;
    std::vector<std::unique_ptr<CParagraph>> paras;
    CPageList pages;
    explicit Job(int n)
    {
        sentinel.SetType(PT_SENTINEL);
        for (int k = 1; k <= n; k++) {
            paras.push_back(std::make_unique<CParagraph>("Text.", PT_ACTION));
            paras.back()->InsertAfter(k == 1 ? &sentinel : paras[size_t(k) - 2].get());
            if (k == 1)
                pages.SetParagraphs(paras.front().get(), false);
            CPage* p = pages.AppendPage();
            p->m_firstPara = p->m_lastPara = paras.back().get();
            p->m_number = CPgNumCouplet(CPgNum(WORD(k)));
            p->m_flags |= PAGE_JOB;
        }
    }
};

} // namespace

TEST(CScriptPrintModel, OpensOnTheSelectionAndOffersPagesOnlyForTwoOrMore)
{
    struct CASE {
        int pages;
        bool anchor;
        const char* all;
        bool pagesEnabled, printEnabled;
        const char* example;
    };
    const CASE cases[] = {
        {12, false, "All 12 pages", true, true, "7, 10-15, 25"},
        {1, false, "All 1 pages", false, true, "7, 10-15, 25"},
        {0, false, "All 0 pages", false, false, "7, 10-15, 25"},
        {5, true, "All 5 pages", true, true, "7A, 15B-25"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.pages);
        Job job(c.pages);
        CScriptPrintModel model(PRINT_SPEC, job.pages, c.anchor);
        EXPECT_EQ(model.GetAllText(), CString(c.all));
        EXPECT_EQ(model.ArePagesEnabled(), c.pagesEnabled);
        EXPECT_EQ(model.IsPrintEnabled(), c.printEnabled);
        EXPECT_TRUE(model.GetExampleText().Str().ends_with(c.example));
        EXPECT_FALSE(model.m_pagesChecked);
        EXPECT_TRUE(model.m_titlePage);
    }
    // Pages left out when it opens: "Pages:" with the selection's text.
    Job job(8);
    job.pages.ParseRange("2-3", false);
    CScriptPrintModel model(PRINT_SPEC, job.pages, false);
    EXPECT_TRUE(model.m_pagesChecked);
    EXPECT_EQ(model.m_pageText, CString("2-3"));
}

TEST(CScriptPrintModel, PageListEditTidiesItsTextAndAnEmptyOneMeansAll)
{
    Job job(30);
    CScriptPrintModel model(PRINT_SPEC, job.pages, false);
    model.EditFocused();
    EXPECT_TRUE(model.m_pagesChecked);
    CString text = "7, 10 -15,25";
    EXPECT_TRUE(model.EditLeft(text, false));
    EXPECT_EQ(text, CString("7, 10-15,25"));
    EXPECT_EQ(job.pages.GetCount(true), 8);
    text = "";
    model.EditLeft(text, false);
    EXPECT_FALSE(model.m_pagesChecked);
    EXPECT_EQ(job.pages.GetCount(true), 30);
    // Select Pages cancelled after it changed the selection: the edit's text holds.
    text = "4";
    model.EditLeft(text, false);
    job.pages.ParseRange("9-10", false);
    model.SelectEnded(false);
    EXPECT_EQ(job.pages.FormatRange(), CString("4"));
    job.pages.ParseRange("9-10", false);
    model.SelectEnded(true);
    EXPECT_EQ(model.m_pageText, CString("9-10"));
    EXPECT_TRUE(model.m_pagesChecked);
}

TEST(CScriptPrintModel, PrintNowRefusesNothingAndAsksBeforeAPartialDraftThatMayBeLocked)
{
    struct CASE {
        int mode;
        bool title;
        const char* selection; // applied before OK with "Pages:" checked
        bool forPreview;
        CScriptPrintModel::OK_RESULT result;
    };
    const CASE cases[] = {
        {PRINT_SPEC, true, "x", false, CScriptPrintModel::OK_PRINT},      // the title page alone
        {PRINT_SPEC, false, "x", false, CScriptPrintModel::OK_REFUSED},
        {PRINT_REVISION_SET, true, "x", false, CScriptPrintModel::OK_REFUSED},
        {PRINT_FIRST_PRODUCTION, true, "2-3", false, CScriptPrintModel::OK_ASK_NOTICE},
        {PRINT_WHITE, true, "2-3", false, CScriptPrintModel::OK_ASK_NOTICE},
        {PRINT_REVISION_SET, true, "2-3", false, CScriptPrintModel::OK_PRINT},
        {PRINT_FIRST_PRODUCTION, false, "x", true, CScriptPrintModel::OK_PRINT}, // Preview skips both
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.selection);
        Job job(6);
        CScriptPrintModel model(c.mode, job.pages, false);
        job.pages.ParseRange(c.selection, false);
        CString message;
        EXPECT_EQ(model.OnOK(c.title, false, c.forPreview, message), c.result);
        if (c.result == CScriptPrintModel::OK_REFUSED)
            EXPECT_EQ(message, CString("No pages have been selected for printing"));
        if (c.result == CScriptPrintModel::OK_ASK_NOTICE)
            EXPECT_TRUE(message.Str().starts_with(c.mode == PRINT_WHITE ? "Notice: When printing a white draft,"
                                                                        : "Notice: When printing a first production draft,"));
    }
    // "All" selects every page whatever the edit said.
    Job job(6);
    CScriptPrintModel model(PRINT_FIRST_PRODUCTION, job.pages, false);
    job.pages.ParseRange("2", false);
    CString message;
    EXPECT_EQ(model.OnOK(true, true, false, message), CScriptPrintModel::OK_PRINT);
    EXPECT_EQ(job.pages.GetCount(true), 6);
}

TEST(PrintDialogs, APrinterOfAnotherPageDisablesPrintingOrTheRange)
{
    Job job(4);
    CScriptPrintModel model(PRINT_SPEC, job.pages, false);
    // Two inches wider: no "Print Now"; back to the first printer: again.
    model.PrinterChanged(32, 0);
    EXPECT_FALSE(model.IsPrintEnabled());
    model.PrinterChanged(0, 0);
    EXPECT_TRUE(model.IsPrintEnabled());
    for (auto [dw, dh, fits] : {std::tuple{-1, 0, true}, {-2, 0, false}, {16, 16, true}, {0, -1, false}}) {
        model.PrinterChanged(dw, dh);
        EXPECT_EQ(model.IsPrintEnabled(), fits) << dw << " " << dh;
    }
    // The print dialog of every job: an eighth of an inch leaves the range, half an inch
    // takes it back to "All".
    PRINT_RANGE_STATE state;
    state.all = false;
    state.pagesChecked = true;
    MyPrintPrinterChanged(2, 0, false, false, true, state);
    EXPECT_TRUE(state.pagesChecked);
    EXPECT_TRUE(state.pagesEnabled);
    MyPrintPrinterChanged(-8, 0, false, false, true, state);
    EXPECT_TRUE(state.all);
    EXPECT_FALSE(state.pagesChecked);
    EXPECT_FALSE(state.pagesEnabled);
    MyPrintPrinterChanged(0, 0, false, true, true, state);
    EXPECT_FALSE(state.pagesEnabled) << "a job of one page has no range";
}

TEST(PrintDialogs, ProgressCountsFromTheJobsFirstPageOnOneScale)
{
    const PRINT_PROGRESS first = PrintProgress(5, 9, 5);
    EXPECT_EQ(first.text, CString("1 of 5"));
    EXPECT_EQ(first.position, 1);
    EXPECT_EQ(first.range, 5);
    const PRINT_PROGRESS last = PrintProgress(5, 9, 9);
    EXPECT_EQ(last.text, CString("5 of 5"));
    EXPECT_EQ(last.position, last.range);
    EXPECT_EQ(PrintProgress(5, 9, 40).position, 5) << "never past the bar's end";
    EXPECT_EQ(PrintProgress(1, 0, 1).range, 0);
}

TEST(PrintDialogs, PageSetupSampleDrawsItsKindAndLeavesOthersToTheDefault)
{
    CRecordingDC dc;
    CFont font;
    font.CreatePointFont(60, "Arial", &dc);
    dc.SelectObject(&font);
    EXPECT_FALSE(DrawPageSetupSample(&dc, CRect(0, 0, 1000, 1400), 0, 0, 0));
    EXPECT_TRUE(DrawPageSetupSample(&dc, CRect(0, 0, 1000, 1400), 4, 0, 0));
    EXPECT_TRUE(dc.GetCalls({"LineTo", "Rectangle", "ExtTextOut", "TextOut"}).empty()) << "kind 4 draws nothing";
    // Cards of 2 x 3 on an upright page: one inner column line and two row lines, and
    // the text in each of the six cards; on a page wider than tall, 3 x 2.
    ASSERT_TRUE(DrawPageSetupSample(&dc, CRect(0, 0, 2000, 2800), 3, 2, 3));
    EXPECT_EQ(dc.GetCalls({"LineTo"}).size(), 3u);
    EXPECT_GE(dc.GetCalls({"ExtTextOut", "TextOut"}).size(), 6u);
    dc.ClearCalls();
    ASSERT_TRUE(DrawPageSetupSample(&dc, CRect(0, 0, 2800, 2000), 3, 2, 3));
    EXPECT_EQ(dc.GetCalls({"LineTo"}).size(), 3u);
    // The step list: lines every twelfth of the longer side.
    dc.ClearCalls();
    ASSERT_TRUE(DrawPageSetupSample(&dc, CRect(0, 0, 1200, 1200), 2, 0, 0));
    EXPECT_EQ(dc.GetCalls({"LineTo"}).size(), 11u);
}
