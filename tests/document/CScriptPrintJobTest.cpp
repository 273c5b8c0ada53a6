// The script's print job: the hooks a print or a preview calls, driven on a recording
// device context as the print loop of the windowing layer drives them.
#include "common/CWinAppEx.h"
#include "document/CScriptPrintJob.h"
#include "document/DocWindows.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CRecordingDC.h"
#include "tests/support/RevisionSession.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::MessageRecorder;
using testsupport::RevisionSession;

namespace {

struct PaneFrame : IDocFrame {
    bool IsClosing() const override { return false; }
    void DropDocumentState() override {}
    void EnableOverwritePane(bool) override {}
    IResourceSheet* CreateResourceSheet(CTaviDoc*, int) override { return nullptr; }
    IBudgetWindow* CreateBudgetWindow(CTaviDoc*) override { return nullptr; }
    CString GetRevisionSetName(int kind, int set) const override
    {
        return CString::Formatted("SET %d/%d", kind, set);
    }
    void ShowRevisionSet(int kind, int set, const CString& text) override
    {
        shown.push_back(std::to_string(kind) + "/" + std::to_string(set) + " " + text.Str());
    }
    std::vector<std::string> shown;
};

// A session of 45 action paragraphs (two pages), the frame and an application
// object in place, and a job on the document.
struct JobFixture {
    CWinAppEx app;
    PaneFrame frame;
    RevisionSession s;
    CScriptPrintJob job{s.doc};
    CRecordingDC printer;

    JobFixture()
    {
        CTaviDoc::SetFrame(&frame);
        std::vector<std::pair<BYTE, const char*>> specs;
        for (int i = 0; i < 45; i++)
            specs.push_back({PT_ACTION, i == 0 ? "FIRST LINE of the script." : "A line of action that runs on."});
        s.Build(specs);
    }
    ~JobFixture() { CTaviDoc::SetFrame(nullptr); }

    TPrint& Print() { return s.Print(); }
    // The whole print loop over the pages of the print info.
    std::vector<std::string> RunJob(CPrintInfo& info)
    {
        std::vector<std::string> texts;
        Print().OnBeginPrinting(&printer, info);
        for (UINT page = info.GetFromPage(); page <= info.GetToPage(); page++) {
            info.m_nCurPage = page;
            Print().OnPrepareDC(&printer, &info);
            printer.ClearCalls();
            Print().OnPrint(&printer, info);
            std::string text;
            for (const std::string& call : printer.GetCalls({"TextOut", "ExtTextOut"}))
                text += call + "\n";
            texts.push_back(text);
        }
        Print().OnEndPrinting(&printer, info);
        return texts;
    }
};

} // namespace

TEST(CScriptPrintJob, SpecDraft_RangeFromTheTitlePageDescriptionPanesAndPages)
{
    JobFixture f;
    f.s.BuildPages(PRINT_SPEC);
    f.Print().GetPages().Reset();
    CPrintInfo info;
    ASSERT_TRUE(f.Print().OnPreparePrinting(info));
    EXPECT_EQ(f.app.GetPrintJobName(), "SCRIPT: SET 1/1");
    const UINT pages = UINT(f.Print().GetPages().GetCount(true));
    ASSERT_GE(pages, 2u);
    EXPECT_EQ(info.GetFromPage(), 0u);
    EXPECT_EQ(info.GetToPage(), pages);

    f.Print().OnBeginPrinting(&f.printer, info);
    EXPECT_EQ(info.m_strPageDesc, "Page %u of %u\nPages %u-%u of %u (0=Title Page)");
    ASSERT_FALSE(f.frame.shown.empty());
    const std::string& pane = f.frame.shown.back();
    EXPECT_EQ(pane.substr(0, 4), "1/1 ");
    EXPECT_NE(pane.find(" Mins/Page"), std::string::npos) << pane;
    // The timing is spread over the pages: the whole time over less than the page count.
    const double minutes = atof(pane.c_str() + 4);
    const double total = f.s.doc.GetTotalTime() / 60000.0;
    EXPECT_GT(minutes, total / pages);
    EXPECT_LT(minutes, total / (pages - 1));
    // Printing ran with the running times cleared; they come back with the next timing.
    EXPECT_EQ(f.s.doc.GetFirstParagraph()->GetNext()->GetTiming(), 0);

    info.m_nCurPage = 1;
    f.Print().OnPrint(&f.printer, info);
    bool first = false;
    for (const std::string& call : f.printer.GetCalls({"ExtTextOut", "TextOut"}))
        first = first || call.find("FIRST LINE") != std::string::npos;
    EXPECT_TRUE(first);
    f.Print().OnEndPrinting(&f.printer, info);
    EXPECT_EQ(f.Print().GetPages().GetCount(), 0); // the job's pages are released
}

TEST(CScriptPrintJob, Dialog_CancelOrNothingToPrintEndsTheJobAndReleasesThePages)
{
    JobFixture f;
    f.s.BuildPages(PRINT_SPEC);
    struct CASE {
        const char* name;
        bool ok, titlePage, previewButton, excludeAll;
        bool expectPrint, expectPagesKept;
        UINT from;
    } cases[] = {
        {"OK without the title page", true, false, false, false, true, true, 1},
        {"cancel", false, true, false, false, false, false, 0},
        {"cancel by the preview button", false, true, true, false, false, true, 0},
        {"no page and no title page", true, false, false, true, false, false, 0},
        {"only the title page", true, true, false, true, true, true, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        f.s.BuildPages(PRINT_SPEC);
        f.job.printDialog = [&](CPrintInfo&, bool& titlePage, bool& previewButton) {
            titlePage = c.titlePage;
            previewButton = c.previewButton;
            if (c.excludeAll)
                f.Print().GetPages().SetFlags(true, PAGE_EXCLUDED);
            return c.ok;
        };
        CPrintInfo info;
        EXPECT_EQ(f.Print().OnPreparePrinting(info), c.expectPrint);
        EXPECT_EQ(f.Print().GetPages().GetCount() > 0, c.expectPagesKept);
        if (c.expectPrint)
            EXPECT_EQ(info.GetFromPage(), c.from);
    }
}

TEST(CScriptPrintJob, FirstProductionDraft_OnlyAPrintFromThePreviewAsksToLock)
{
    struct CASE {
        const char* name;
        bool fromPreview, answer, excludeOne;
        bool expectLocked;
        const char* message;
    } cases[] = {
        {"a plain print never locks", false, true, false, false, ""},
        {"from the preview, locked", true, true, false, true, ""},
        {"from the preview, not locked", true, false, false, false,
         "You have elected not to lock this print session. The program will assume that the pages you printed have "
         "not been distributed."},
        {"a page left out", true, true, true, false, ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        JobFixture f;
        MessageRecorder messages;
        f.s.doc.OnRevisionTrackingMode();
        f.s.BuildPages(PRINT_FIRST_PRODUCTION);
        f.app.m_printFromPreview = c.fromPreview;
        int asked = 0;
        f.job.lockQuestion = [&] {
            asked++;
            return c.answer;
        };
        if (c.excludeOne)
            f.Print().GetPages().GetNext(nullptr)->m_flags |= PAGE_EXCLUDED;
        CPrintInfo info;
        info.SetFromPage(1);
        info.SetToPage(UINT(f.Print().GetPages().GetCount(true)));
        f.RunJob(info);
        EXPECT_EQ(asked, c.fromPreview && !c.excludeOne ? 1 : 0);
        EXPECT_EQ(f.Print().GetRevisionAnchor() != nullptr, c.expectLocked);
        EXPECT_EQ(f.Print().m_draftNumber, c.expectLocked ? 2 : 1);
        EXPECT_EQ(messages.Last(), c.message);
    }
}

TEST(CScriptPrintJob, RevisionSet_PrintsRevisedPagesAndCountsThoseLeftOut)
{
    JobFixture f;
    f.s.linesPerPage = 12;
    f.s.StartAndLock();
    // Two revised pages: an edit on the first page and one on the last.
    CParagraph* first = f.s.doc.GetFirstParagraph();
    CParagraph* last = first;
    while (last->GetNext())
        last = last->GetNext();
    for (CParagraph* p : {first->GetNext(), last}) {
        p->SetText("A changed line of action, longer than it was before the lock.");
        f.s.doc.RelayoutParagraph(p);
        f.s.doc.NoteRevisionChange(p);
    }
    f.s.BuildRevisionSet();
    CPageList& pages = f.Print().GetPages();
    ASSERT_EQ(pages.CountJobPages(), 2) << f.s.PageList();

    // Printed from the preview the dialog opened: its pages are the job's.
    CPrintInfo info;
    f.app.m_pendingPreview = 1;
    f.Print().OnBeginPrinting(&f.printer, info);
    EXPECT_EQ(info.m_strPageDesc, "Preview page %u of %u\nPreview page %u-%u of %u");
    EXPECT_EQ(info.GetMaxPage(), 2u);
    EXPECT_EQ(f.frame.shown.back(), "3/2 "); // nothing left out: no count

    // Leaving one out: the job holds one page, and the status says so.
    f.app.m_pendingPreview = 1;
    for (CPage* p = pages.GetNext(nullptr); p; p = pages.GetNext(p))
        if (p->m_flags & PAGE_JOB) {
            p->m_flags |= PAGE_EXCLUDED;
            break;
        }
    f.Print().OnBeginPrinting(&f.printer, info);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    EXPECT_EQ(f.frame.shown.back(), "3/2 PRINTING 1 of 2 REVISED PAGES");
    EXPECT_EQ(f.app.m_pendingPreview, 0);

    // Sides print the locked pages of the day's scenes, described as side pages.
    TPrint::SIDES sides;
    sides.isSceneInSides = [](const CParagraph*) { return true; };
    f.Print().SetSides(sides);
    f.s.BuildPages(PRINT_SIDES);
    f.app.m_pendingPreview = 1;
    f.Print().OnBeginPrinting(&f.printer, info);
    EXPECT_EQ(info.m_strPageDesc, "Side Page %u of %u\nSide pages %u-%u of %u");
}

TEST(CScriptPrintJob, PrepareDC_RebuildsOnlyAfterTheFormatChanged)
{
    JobFixture f;
    f.s.BuildPages(PRINT_SPEC);
    CPrintInfo info;
    f.Print().OnBeginPrinting(&f.printer, info);
    const UINT pages = info.GetMaxPage();
    // A format with fewer lines per page makes more pages, but only once it is announced.
    f.Print().GetSetup().m_bottomMargin += 5.0f;
    f.Print().OnPrepareDC(&f.printer, &info);
    EXPECT_EQ(info.GetMaxPage(), pages);
    f.Print().m_formatChanged = 1;
    f.Print().OnPrepareDC(&f.printer, &info);
    EXPECT_EQ(f.Print().m_formatChanged, 0);
    EXPECT_GT(info.GetMaxPage(), pages);
}

// The printer breaks lines elsewhere than the screen: once the pages are no longer needed
// the script is laid out for the screen again, and its line count is the paragraphs' again.
TEST(CScriptPrintJob, ScreenLayout_BackOnceTheJobOrTheTemporaryPagesEnd)
{
    JobFixture f;
    std::vector<std::pair<BYTE, const char*>> specs;
    for (int i = 0; i < 20; i++) {
        specs.push_back({PT_ACTION, "A line of action long enough to wrap at the narrow width of a fresh view, "
                                    "and again at the printer's margins, though not in the same places."});
        specs.push_back({PT_CUE, "MARY"});
        specs.push_back({PT_DIALOGUE, "I told you it would come to this one day, didn't I?"});
    }
    f.s.Build(specs);
    CTaviDoc& doc = f.s.doc;
    const int screen = doc.CountAllLines();
    ASSERT_EQ(doc.GetScriptLineCount(), screen);

    f.s.BuildPages(PRINT_SPEC);
    ASSERT_NE(doc.CountAllLines(), screen); // the printer's layout
    CPrintInfo info;
    info.SetFromPage(1);
    info.SetToPage(1);
    f.RunJob(info);
    EXPECT_EQ(doc.CountAllLines(), screen);
    EXPECT_EQ(doc.GetScriptLineCount(), screen);

    // Pages for a report, paginated on the default printer and dropped again.
    ASSERT_TRUE(f.Print().EnsurePaginated());
    EXPECT_NE(doc.CountAllLines(), screen);
    f.Print().ReleaseScratchPages();
    EXPECT_EQ(doc.CountAllLines(), screen);
    EXPECT_EQ(doc.GetScriptLineCount(), screen);
}
