// The timeline without a window: its spans, threads and columns, zooming, hit-testing,
// following the current scene and its drawing.
#include "tests/document/DocTestFakes.h"
#include "tests/document/StoryFixture.h"
#include "tests/story/relations/GraphFixture.h"

#include "document/HintCodes.h"
#include "platform/gdi/CRecordingDC.h"
#include "production/CLocationResource.h"
#include "platform/gdi/DeviceCaps.h"
#include "resources/CommandIds.h"
#include "story/timeline/CTimelineExplorerView.h"

#include <gtest/gtest.h>

namespace {

struct TimelineTest : storytest::StoryTest {
    void SetUp() override
    {
        StoryTest::SetUp();
        doc.TimingCalc(true);
        view.SetWindow(&window);
        view.SetClientSize(CSize(300, 400));
        view.OnInitialUpdate();
    }
    void TearDown() override { view.SetWindow(nullptr); }
    // Draws into a recording device and returns only its text calls. Tests also call it just to
    // have a painted view before they read GetLayout().
    std::vector<std::string> Paint()
    {
        CRecordingDC dc(ScreenCaps(300, 400));
        view.OnDraw(dc);
        return dc.GetCalls({"TextOut", "ExtTextOut"});
    }
    // Declared before the view so that it is destroyed after it, as the view holds a pointer to
    // it.
    graphtest::QueueWindow window;
    CTimelineExplorerView view{&doc};
};

bool Drew(const std::vector<std::string>& calls, const std::string& text)
{
    // Recorded text stands in single quotes, so the quotes in the search force a whole match: 0:05
    // is not found inside '10:05'.
    for (const std::string& c : calls)
        if (c.find("'" + text + "'") != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST_F(TimelineTest, SpansThreadsAndContinuity)
{
    Paint();
    const CTimelineLayout& l = view.GetLayout();
    ASSERT_EQ(l.scenes.size(), 3u);
    EXPECT_EQ(l.scenes[0].header, Para(0));
    EXPECT_EQ(l.scenes[1].header, Para(4));
    EXPECT_EQ(l.scenes[2].header, Para(7));
    // No header follows the last scene, so its span runs to the end of the script.
    EXPECT_EQ(l.scenes[2].end, doc.GetTotalTime());
    EXPECT_FALSE(l.hasActs);
    EXPECT_TRUE(l.hasSequences);
    ASSERT_EQ(l.threads.size(), 2u);
    // PLOT has steps in the first and the last scene: the garden shows its continuity.
    EXPECT_TRUE(l.HasStep(0, 0));
    // The first index is the scene, the second the thread. Scene 1 has no step of thread 0 but
    // lies between its steps in scenes 0 and 2.
    EXPECT_FALSE(l.HasStep(1, 0));
    EXPECT_TRUE(l.IsBetweenSteps(1, 0));
    EXPECT_TRUE(l.HasStep(2, 0));
    EXPECT_TRUE(l.HasStep(0, 1));
    // An earlier step alone is not enough: thread 1 has one in scene 0, yet scene 1 does not count
    // as between steps.
    EXPECT_FALSE(l.IsBetweenSteps(1, 1));
    EXPECT_EQ(l.width[CTimelineLayout::COL_ACTS], 0);
    EXPECT_EQ(l.width[CTimelineLayout::COL_SEQUENCES], 2 * view.X2);
}

TEST(TimelineColumns, TheSceneColumnWidensOrTheBlockIsCentred)
{
    struct CASE {
        bool acts, sequences;
        int threads, x1, x2, x3;
        // First case: 10000 - 6 * 20 leaves 9880, the column takes 100 * 10 = 1000, and half of
        // the remaining 8880 puts the start at 4440. Second: 6800 is left, less than 100 * 100, so
        // the column takes it all and starts at 0. Third: the threads' 9100 and the gaps' 4200
        // already exceed 10000, so the x3 minimum of 3000 holds.
        int sceneWidth, start;
    };
    // c = 10000 - acts - sequences - threads - 6 x2.
    const CASE cases[] = {
        {false, false, 0, 10, 20, 30, 1000, (10000 - 120 - 1000) / 2}, // wide enough: centred
        {true, true, 2, 100, 200, 300, 10000 - 600 - 400 - 1000 - 1200, 0}, // 100 x1 does not fit
        {true, true, 10, 100, 700, 3000, 3000, 0},                         // narrower than x3
    };
    for (const CASE& c : cases) {
        CTimelineLayout l;
        l.hasActs = c.acts;
        l.hasSequences = c.sequences;
        l.threads.resize(c.threads);
        l.LayoutColumns(c.x1, c.x2, c.x3);
        EXPECT_EQ(l.width[CTimelineLayout::COL_SCENES], c.sceneWidth) << c.threads;
        EXPECT_EQ(l.left[0], c.start) << c.threads;
        // Three extra units of x2 are added to the thread count: 2 threads at 200 give 1000.
        // Without threads the column vanishes, extra units included.
        EXPECT_EQ(l.width[CTimelineLayout::COL_THREADS], c.threads ? c.x2 * (c.threads + 3) : 0);
        EXPECT_EQ(l.left[5], l.left[4] + l.width[4]);
    }
}

TEST(TimelineThreads, OnlyTheFirstTenThreadsGetColumns)
{
    CTaviDoc doc;
    graphtest::MakeScript(doc, {{PT_SCENE, "INT. ROOM - DAY"}, {PT_ACTION, "Wait."}});
    for (int i = 0; i < 12; i++) {
        auto* t = new CThread;
        t->SetName(EF_NAME, CString::Formatted("T%d", i));
        doc.InsertThreadNode(t, nullptr);
    }
    CTimelineLayout l;
    l.Build(doc);
    EXPECT_EQ(l.threads.size(), 10u);
}

TEST_F(TimelineTest, ClickSelectsTheSceneAndZoomStepsAreChecked)
{
    Paint();
    const CTimelineLayout& l = view.GetLayout();
    // Columns are laid out in 10000ths of the width, so a column centre at 5000 becomes pixel 150
    // of 300.
    const int x = (l.left[CTimelineLayout::COL_SCENES] + l.width[CTimelineLayout::COL_SCENES] / 2) * 300 / 10000;
    // Just below the scene's start: the first paragraph at or after that time is in it.
    view.RunCommand(ID_ZOOM_X8);
    // The zoom is time per pixel. The division below rounds down and one pixel is added, so the
    // click lands at most one pixel's time after the start; a scene longer than two pixels surely
    // contains it.
    ASSERT_GT(l.scenes[1].end - l.scenes[1].start, 2 * view.GetZoom());
    const int y = l.scenes[1].start / view.GetZoom() + 1;
    view.OnLButtonDown(CPoint(x, y));
    EXPECT_EQ(doc.GetCurrentScene(), Para(4));
    view.OnKey(PK_DOWN);
    EXPECT_EQ(doc.GetCurrentScene(), Para(7));
    view.OnKey(PK_ESCAPE);
    EXPECT_EQ(doc.GetCurrentPara(), nullptr);

    for (const auto& [command, zoom] : {std::pair{ID_ZOOM_X1, 8000}, std::pair{ID_ZOOM_X8, 1000}}) {
        view.RunCommand(command);
        EXPECT_EQ(view.GetZoom(), zoom);
        // Relies on the zoom command ids being consecutive. Only the command last run may carry
        // the check mark.
        for (UINT id = ID_ZOOM_X1; id <= ID_ZOOM_X8; id++) {
            PAGE_CMD_UI ui;
            view.UpdateCommand(id, ui);
            EXPECT_EQ(ui.check, id == command ? 1 : 0);
        }
    }
}

TEST(TimelineView, RulerLabelsByZoomAndTheCurrentSceneCentred)
{
    CTaviDoc doc;
    GenerateProducedScript(doc, 60, 11);
    ASSERT_GT(doc.GetTotalTime(), 30 * 60000);
    graphtest::QueueWindow window;
    CTimelineExplorerView view(&doc);
    view.SetWindow(&window);
    view.SetClientSize(CSize(300, 600));
    auto paint = [&] {
        CRecordingDC dc(ScreenCaps(300, 600));
        view.OnDraw(dc);
        return dc.GetCalls({"TextOut", "ExtTextOut"});
    };
    // Close up, every five minutes; from far away only the quarter hours.
    view.RunCommand(ID_ZOOM_X8);
    auto texts = paint();
    // At zoom 1000 five minutes, 300000, fall at pixel 300, inside the 600 pixel window.
    EXPECT_TRUE(Drew(texts, "0:05"));
    EXPECT_TRUE(Drew(texts, "0:00"));
    view.RunCommand(ID_ZOOM_X1);
    texts = paint();
    // The mark would be in sight at 300000 / 8000 = 37 pixels, so its absence comes from the
    // coarser label step and not from clipping.
    EXPECT_FALSE(Drew(texts, "0:05"));
    EXPECT_TRUE(Drew(texts, "0:15"));

    // The script view moves to a late scene: the timeline centres it.
    view.RunCommand(ID_ZOOM_X4);
    paint();
    CParagraph* late = nullptr;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_SCENE && p->GetTiming() > doc.GetTotalTime() / 2) {
            late = p;
            break;
        }
    ASSERT_NE(late, nullptr);
    doc.UpdateCurrentPara(nullptr, late);
    // The test hands the view the hint itself, after the document's current paragraph has been
    // moved.
    view.OnUpdate(nullptr, HINT_CURRENT_SCENE, late);
    const TIMELINE_SPAN& span = view.GetLayout().scenes[view.GetLayout().SpanOf(late)];
    const int middle = (span.start + span.end) / 2 / view.GetZoom();
    // Half the window height is added to the scroll position to get the content pixel at the
    // window's middle. The tolerance absorbs the integer divisions.
    EXPECT_NEAR(view.GetScrollPos() + 300, middle, 2);
    view.SetWindow(nullptr);
}

TEST_F(TimelineTest, PrintsTheWholeScriptOnOnePage)
{
    const CString path = CString(std::getenv("HOME")) + "/timeline.pdf";
    ASSERT_TRUE(view.ExportPdf(path));
    // The pages are counted by qpdf from the written file. If the tool can't run, popen may still
    // succeed, and the fscanf check below fails instead.
    FILE* pipe = popen(("qpdf --show-npages '" + std::string(path.GetString()) + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    int pages = 0;
    EXPECT_EQ(fscanf(pipe, "%d", &pages), 1);
    pclose(pipe);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(view.GetPrintJobName(), "TIMELINE");
}

// A double click on the locations column opens the location's property sheet.
TEST_F(TimelineTest, DoubleClickOnALocationOpensItsPropertySheet)
{
    // The scene's set stands in a location, the top-most one the column shows.
    auto* set = static_cast<CSetResource*>(doc.GetSceneSet(Para(4)));
    ASSERT_NE(set, nullptr);
    auto* location = new CLocationResource;
    location->SetName(EF_NAME, "OLD FARM");
    doc.GetResourceList().AddElement(location);
    set->SetParent(location);
    Log log;
    FakeFrame frame(log);
    // The frame is static in CTaviDoc and points to a local here, so it must be cleared before
    // this test returns.
    CTaviDoc::SetFrame(&frame);
    Paint();
    const CTimelineLayout& l = view.GetLayout();
    const int x = (l.left[CTimelineLayout::COL_LOCATIONS] + l.width[CTimelineLayout::COL_LOCATIONS] / 2) * 300 / 10000;
    view.RunCommand(ID_ZOOM_X8);
    const int y = l.scenes[1].start / view.GetZoom() + 1;
    view.OnLButtonDblClk(CPoint(x, y));
    // Comparing the whole log also proves that nothing else was logged, such as a second sheet.
    EXPECT_EQ(log, Log{"sheet opened " + std::to_string(ET_LOCATION)});
    EXPECT_EQ(doc.GetCurrentLocation(), location);
    // The sheet goes while its log is still there.
    doc.CloseAuxWindows();
    CTaviDoc::SetFrame(nullptr);
}
