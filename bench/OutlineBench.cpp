// The outline views and the strip board on a generated production of 300 scenes: a key
// typed into a step's row to the repaint of what it invalidated, a full repaint of a
// screenful of a 500-row step list and of the chrono list with its out-of-sequence gaps,
// and a strip dragged across the 300-strip board to the repaint of its drop marks. Drawn
// into an off-screen Cairo surface the size of the view.
#include "app/outline/CChronoView.h"
#include "app/outline/CStepView.h"
#include "app/outline/IOutlineWindow.h"
#include "app/schedule/CScheduleView.h"
#include "common/CAppSettings.h"
#include "document/CTaviDoc.h"
#include "platform/base/CDocument.h"
#include "platform/gdi/CCairoDC.h"
#include "production/CUnit.h"
#include "story/CStep.h"
#include "tests/support/ProductionGenerator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 1000;

// The view's window: its size and focus; what the view invalidates is kept for the paint.
class BenchWindow : public IOutlineWindow, public CView {
public:
    CSize GetClientArea() const override { return CSize(kWidth, kHeight); }
    bool HasFocus() const override { return true; }
    bool IsVisible() const override { return true; }
    void InvalidateRect(const CRect& rect) override { invalid.push_back(rect); }
    void InvalidateAll() override { invalid.push_back(CRect(0, 0, kWidth, kHeight)); }
    void ScrollContent(int) override { InvalidateAll(); }
    void UpdateNow() override {}
    void SetScrollBar(int, int, int) override {}
    void SetCapture(bool on) override { capture = on; }
    bool HasCapture() const override { return capture; }
    void SetCursorShape(int) override {}
    void TakeFocus() override {}
    const void* GetSender() const override { return static_cast<const CView*>(this); }
    void OnUpdate(const void* sender, LPARAM hint, void* object) override
    {
        if (view)
            view->OnUpdate(sender, int(hint), object);
    }
    const char* GetViewClassName() const override { return view ? view->GetViewClassName() : ""; }
    bool IsViewVisible() const override { return true; }

    // Paints what was invalidated since the last paint, as the toolkit would.
    void PaintInvalid(CDC& dc)
    {
        for (const CRect& r : invalid) {
            const int saved = dc.SaveDC();
            dc.IntersectClipRect(r);
            view->OnDraw(dc);
            dc.RestoreDC(saved);
        }
        invalid.clear();
    }

    COutlineView* view = nullptr;
    bool capture = false;
    std::vector<CRect> invalid;
};

template <class V>
struct OUTLINE_SETUP {
    CTaviDoc doc;
    BenchWindow window;
    std::unique_ptr<V> view;
    CCairoDC dc{ScreenCaps(kWidth, kHeight, 96)};
    GENERATED_PRODUCTION production;

    explicit OUTLINE_SETUP(int scenes)
    {
        production = GenerateProduction(doc, {.scenes = scenes, .resources = 20});
        doc.UndoFlushCue();
    }
    void Open()
    {
        view = std::make_unique<V>(doc, window);
        window.view = view.get();
        doc.AddView(&window);
        view->OnInitialUpdate();
        view->OnSetFocus();
    }
    ~OUTLINE_SETUP()
    {
        if (view) {
            view->OnDestroy();
            doc.RemoveView(&window);
        }
    }
};

// Steps under the scenes until the script-order list holds the rows asked for: two more
// under every third scene in each pass.
void AddSteps(CTaviDoc& doc, int rows)
{
    CElementList& outline = doc.GetScriptOrderList();
    int scene = 0;
    while (outline.GetCount() < rows)
        for (ELEMENT_NODE* node = outline.GetNextNode(); node && outline.GetCount() < rows;) {
            ELEMENT_NODE* next = outline.GetNextNode(node);
            if (node->element->GetType() == ET_SCENE_DETAIL && scene++ % 3 == 0)
                for (int i = 0; i < 2; i++) {
                    auto* step = new CStep;
                    step->SetName(EF_NAME, i ? "They argue over the map and the road they lost" : "Joe finds the letter");
                    doc.InsertOutlineElement(step, next);
                }
            node = next;
        }
    doc.UndoFlushCue();
}

} // namespace

// A key typed into a step's row, and its repaint (the goal: under 2 ms). Each iteration
// types a letter and takes it back with Backspace: two keys, each repainted.
static void BM_OutlineKeyToRepaint(benchmark::State& state)
{
    OUTLINE_SETUP<CStepView> s(300);
    AddSteps(s.doc, 500);
    s.Open();
    ELEMENT_NODE* node = s.doc.GetScriptOrderList().GetNodeAt(12);
    while (node->element->GetType() != ET_STEP)
        node = s.doc.GetScriptOrderList().GetNextNode(node);
    s.view->SelectElement(false, node->element);
    s.view->BeginEdit(node, -1);
    s.window.PaintInvalid(s.dc);
    for (auto _ : state) {
        s.view->OnChar('x', false);
        s.window.PaintInvalid(s.dc);
        s.view->OnKeyDown(OK_BACK, false, false);
        s.window.PaintInvalid(s.dc);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("two keys; goal: under 2 ms a key");
}
BENCHMARK(BM_OutlineKeyToRepaint)->Unit(benchmark::kMillisecond);

// A full repaint of the step view at the middle of a 500-row list (the goal: under 10 ms).
static void BM_OutlineFullRepaint500(benchmark::State& state)
{
    OUTLINE_SETUP<CStepView> s(300);
    AddSteps(s.doc, 500);
    s.Open();
    s.view->SetTopIndex(s.doc.GetScriptOrderList().GetCount() / 2);
    for (auto _ : state)
        s.view->OnDraw(s.dc);
    state.counters["rows"] = double(s.doc.GetScriptOrderList().GetCount());
    state.SetLabel("goal: under 10 ms");
}
BENCHMARK(BM_OutlineFullRepaint500)->Unit(benchmark::kMillisecond);

// The same for a chrono list of 500 steps with every tenth step moved back in story time,
// so that many rows carry the out-of-sequence gap.
static void BM_ChronoFullRepaintWithGaps(benchmark::State& state)
{
    OUTLINE_SETUP<CChronoView> s(300);
    AddSteps(s.doc, 800);
    g_Settings.ShowOutOfSequence = 1;
    CElementList& chrono = s.doc.GetChronoList();
    std::vector<ELEMENT_NODE*> steps;
    for (ELEMENT_NODE* n = chrono.GetNextNode(); n; n = chrono.GetNextNode(n))
        steps.push_back(n);
    for (size_t i = 10; i < steps.size(); i += 10)
        s.doc.MoveChronoRange(steps[i], steps[i], steps[i - 7]);
    s.doc.UndoFlushCue();
    s.Open();
    s.view->SetTopIndex(chrono.GetCount() / 2);
    int gaps = 0;
    for (ELEMENT_NODE* n = chrono.GetNextNode(); n; n = chrono.GetNextNode(n))
        gaps += s.view->IsOutOfSequence(n);
    for (auto _ : state)
        s.view->OnDraw(s.dc);
    state.counters["rows"] = double(chrono.GetCount());
    state.counters["gaps"] = double(gaps);
    state.SetLabel("goal: under 10 ms");
}
BENCHMARK(BM_ChronoFullRepaintWithGaps)->Unit(benchmark::kMillisecond);

// The board of the generated production cut into days of four scenes, opened; answers
// the scenes in their schedule order.
static std::vector<CElement*> OpenFourScenesADay(OUTLINE_SETUP<CScheduleView>& s)
{
    CUnit* unit = s.production.unit;
    std::vector<CElement*> pages;
    for (CElement* e : unit->GetSchedule())
        pages.push_back(e);
    for (size_t i = 4; i < pages.size(); i += 4) {
        s.doc.SelectBreakdownPage(nullptr, pages[i]);
        s.doc.DoCmdInsertScheduleDivider(unit, ET_END_OF_DAY);
    }
    s.doc.UndoFlushCue();
    s.Open();
    return pages;
}

// A strip dragged by its grip across a 300-strip board of 75 days: each pointer move to
// the next row moves the drop mark and repaints the two rows (the goal: under 10 ms a
// move).
static void BM_StripDragMove(benchmark::State& state)
{
    OUTLINE_SETUP<CScheduleView> s(300);
    const std::vector<CElement*> pages = OpenFourScenesADay(s);
    s.view->SelectElement(false, pages[2]);
    CRect row;
    s.view->GetElementRect(pages[2], row, false);
    s.view->OnLButtonDown(CPoint(kWidth - 5, (row.top + row.bottom) / 2), false);
    s.window.PaintInvalid(s.dc);
    const int rowHeight = row.Height();
    int y = 40, step = rowHeight;
    for (auto _ : state) {
        s.view->OnMouseMove(CPoint(200, y), true);
        s.window.PaintInvalid(s.dc);
        y += step;
        if (y > kHeight - 60 || y < 40)
            step = -step;
    }
    s.view->OnLButtonUp(CPoint(200, y));
    state.SetLabel("goal: under 10 ms");
}
BENCHMARK(BM_StripDragMove)->Unit(benchmark::kMillisecond);

// The drop of a strip on another day and the repaint that follows, undone outside the
// timing.
static void BM_StripDrop(benchmark::State& state)
{
    OUTLINE_SETUP<CScheduleView> s(300);
    const std::vector<CElement*> pages = OpenFourScenesADay(s);
    for (auto _ : state) {
        s.view->SelectElement(false, pages[2]);
        s.view->MoveElement(pages[2], pages[9], DRAG_ITEM);
        s.window.PaintInvalid(s.dc);
        state.PauseTiming();
        s.doc.OnEditUndo();
        s.window.invalid.clear();
        state.ResumeTiming();
    }
    state.SetLabel("goal: under 10 ms");
}
BENCHMARK(BM_StripDrop)->Unit(benchmark::kMillisecond);
