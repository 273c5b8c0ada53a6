// The relations graph's view without a window: building, the worker's life, drawing,
// the mouse and keys, printing one page.
#include "tests/story/relations/GraphFixture.h"

#include "document/HintCodes.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/DeviceCaps.h"
#include "production/CCharacterResource.h"
#include "resources/CommandIds.h"
#include "story/relations/CGraphView.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using graphtest::QueueWindow;

namespace {

// A view on a generated script is driven as its window would drive it, with QueueWindow standing
// in for the window's thread. The first paint builds the graph and starts the worker; the worker
// posts calls into the queue, and the test runs them once the layout has ended. LayOut goes
// through that whole sequence, and tests that need settled nodes call it first. The script and the
// layout both start from fixed seeds, so the runs are repeatable. The view must be destroyed
// before its window is taken away, since the worker posts to that window.
struct GraphViewTest : ::testing::Test {
    void SetUp() override
    {
        // The generator's seed is fixed too, so each test sees the same characters and relations.
        GenerateProducedScript(doc, 20, 4711);
        view.SetWindow(&window);
        view.SetClientSize(CSize(800, 600));
        view.SetRandomSeed(99);
    }
    void TearDown() override
    {
        // Ends the worker while the window is still attached.
        view.OnDestroy();
        view.SetWindow(nullptr);
    }
    // A paint of the window; answers what was drawn.
    std::vector<std::string> Paint()
    {
        CRecordingDC dc(ScreenCaps(800, 600));
        view.OnDraw(dc);
        return dc.GetCalls({"TextOut", "ExtTextOut"});
    }
    // Paints until the layout has ended, as the window does on the worker's notices.
    void LayOut()
    {
        // The order matters: the paint starts the worker, the wait lets it finish, the posted
        // calls bring its end to the view, and the last paint draws the finished graph.
        Paint();
        view.WaitForLayout();
        window.RunPosted();
        Paint();
    }
    // Nodes live on a page of 10000 by 10000 units whatever the client size. A node at 5000, 5000
    // is at pixel 400, 300 here.
    CPoint PixelOf(const GRAPH_NODE& n) const { return CPoint(n.x * 800 / 10000, n.y * 600 / 10000); }

    CTaviDoc doc;
    QueueWindow window;
    CGraphView view{&doc};
};

bool Drew(const std::vector<std::string>& calls, const char* text)
{
    // A part of a drawn string is enough, so a name matches even when it is drawn along with other
    // text.
    for (const std::string& c : calls)
        if (c.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(GraphViewNoData, AScriptWithoutCharactersShowsNoData)
{
    CTaviDoc doc;
    graphtest::MakeScript(doc, {{PT_SCENE, "INT. ROOM - DAY"}, {PT_ACTION, "Empty."}});
    CGraphView view(&doc);
    QueueWindow window;
    view.SetWindow(&window);
    CRecordingDC dc(ScreenCaps(800, 600));
    view.OnDraw(dc);
    EXPECT_TRUE(Drew(dc.GetCalls({"TextOut"}), "No Data"));
    // Without characters there is nothing to lay out, so the paint must not start a worker.
    EXPECT_FALSE(view.IsRunning());
    EXPECT_EQ(view.GetPointSize(), 7) << "the graph starts at 7 points";
    view.SetWindow(nullptr);
}

TEST_F(GraphViewTest, BuildsLaysOutOnTheWorkerAndDrawsTheNodes)
{
    Paint();
    // The worker may be done before this line is reached. In that case the calls it left in the
    // queue show that it ran.
    EXPECT_TRUE(view.IsRunning() || !window.posted.empty());
    view.WaitForLayout();
    EXPECT_GT(window.RunPosted(), 0) << "the worker asked for repaints and told its end";
    ASSERT_TRUE(view.HasNodes());
    const std::vector<std::string> texts = Paint();
    for (const GRAPH_NODE& n : view.GetLayout().nodes) {
        EXPECT_TRUE(Drew(texts, n.name.GetString())) << n.name.GetString();
        EXPECT_GE(n.weight, 0.1);
        EXPECT_LE(n.weight, 1.0);
    }
    EXPECT_TRUE(Drew(texts, "Patent Pending"));
    // Lighter nodes first.
    const auto& nodes = view.GetLayout().nodes;
    // The order by weight puts the heaviest node at the back, which is the node the other tests
    // click and look for.
    for (size_t i = 1; i < nodes.size(); i++)
        EXPECT_LE(nodes[i - 1].weight, nodes[i].weight);
}

TEST_F(GraphViewTest, TheSameSeedGivesTheSameLayout)
{
    LayOut();
    // The places are copied out because Refresh discards the nodes.
    std::vector<CPoint> first;
    for (const GRAPH_NODE& n : view.GetLayout().nodes)
        first.push_back(CPoint(n.x, n.y));
    view.RunCommand(ID_REFRESH);
    EXPECT_FALSE(view.HasNodes()) << "Refresh builds anew";
    LayOut();
    ASSERT_EQ(view.GetLayout().nodes.size(), first.size());
    for (size_t i = 0; i < first.size(); i++)
        EXPECT_EQ(CPoint(view.GetLayout().nodes[i].x, view.GetLayout().nodes[i].y), first[i]);
}

TEST_F(GraphViewTest, ClickDragAndKeysMoveTheCurrentCharactersNode)
{
    LayOut();
    // A copy, so that the starting place survives the drag and can be compared with the new one.
    const GRAPH_NODE node = view.GetLayout().nodes.back();
    view.OnLButtonDown(PixelOf(node));
    EXPECT_TRUE(window.captured);
    ASSERT_NE(doc.GetCurrentCharacter(), nullptr);
    EXPECT_EQ(static_cast<CCharacterResource*>(doc.GetCurrentCharacter())->GetShortName(30), node.name);
    // The drag is followed by index, and the index is read before the button is released.
    const int index = view.GetDraggedNode();
    view.OnMouseMove(PixelOf(node) + CSize(40, 30));
    // The release point is 0, 0 on purpose: the node stays where the last move put it.
    view.OnLButtonUp(CPoint());
    EXPECT_FALSE(window.captured);
    const GRAPH_NODE& moved = view.GetLayout().nodes[index];
    // 40 pixels of 800 are 500 units across, and 30 of 600 are 500 units down. The tolerance
    // covers pixel rounding, as one pixel is 12.5 units wide and almost 17 high.
    EXPECT_NEAR(moved.x, node.x + 500, 20);
    EXPECT_NEAR(moved.y, node.y + 500, 20);
    // moved is a reference into the layout and changes with the key, so the old x is saved first.
    const int x = moved.x;
    EXPECT_TRUE(view.OnKey(PK_LEFT));
    EXPECT_EQ(view.GetLayout().nodes[index].x, x - 10);

    // A click on empty space leaves no current character; the keys then sound.
    view.OnLButtonDown(CPoint(0, 599));
    EXPECT_EQ(doc.GetCurrentCharacter(), nullptr);
    testsupport::UiRecorder ui;
    // The key counts as handled even when there is no node to move.
    EXPECT_TRUE(view.OnKey(PK_UP));
    EXPECT_EQ(ui.sounds.size(), 1u);
}

TEST_F(GraphViewTest, StartStopAndDestroyMidLayoutEndTheWorkerCleanly)
{
    // Round modulo 3 picks the way out: 0 stops the layout first, 1 clicks and then reports a
    // document change, and 2 destroys the view at once. Repeating the rounds lets the calls meet
    // the worker at different moments.
    for (int round = 0; round < 20; round++) {
        auto graph = std::make_unique<CGraphView>(&doc);
        graph->SetWindow(&window);
        graph->SetClientSize(CSize(800, 600));
        CRecordingDC dc(ScreenCaps(800, 600));
        graph->OnDraw(dc);
        if (round % 3 == 0)
            graph->StopLayout();
        if (round % 3 == 1) {
            // The mouse is refused while the worker owns the nodes.
            graph->OnLButtonDown(CPoint(400, 300));
            graph->OnUpdate(nullptr, HINT_DOCUMENT_CHANGED, nullptr);
            // A changed document ends a running layout, and the worker is already gone when
            // OnUpdate returns.
            EXPECT_FALSE(graph->IsRunning());
        }
        graph->OnDestroy();
        EXPECT_FALSE(graph->IsRunning());
        graph.reset();
        // What the worker posted before it ended is dropped with the window.
        std::lock_guard<std::mutex> lock(window.m);
        // The calls are dropped, not run, because the graph that posted them no longer exists.
        window.posted.clear();
    }
}

TEST_F(GraphViewTest, PrintsOnePageWithItsTitle)
{
    LayOut();
    const CString path = CString(std::getenv("HOME")) + "/graph.pdf";
    ASSERT_TRUE(view.ExportPdf(path));
    const std::string command = "pdftotext -layout '" + std::string(path.GetString()) + "' - 2>/dev/null";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        // fread returns 0 at the end of the output. The text is appended by length because the
        // buffer has no closing zero.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        pclose(pipe);
    }
    EXPECT_NE(text.find("Relations for"), std::string::npos) << text;
    // The heaviest character stands for the nodes: its name must reach the printed page as text.
    EXPECT_NE(text.find(view.GetLayout().nodes.back().name.GetString()), std::string::npos) << text;
    const std::string pages = "qpdf --show-npages '" + std::string(path.GetString()) + "'";
    FILE* pipe = popen(pages.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Starts at 0 so that a failed read cannot pass for one page.
    int count = 0;
    EXPECT_EQ(fscanf(pipe, "%d", &count), 1);
    pclose(pipe);
    EXPECT_EQ(count, 1);
}
