// The scene card in the running program following the script view's caret to another
// scene of a 120-page script, from the caret's move to the X server having drawn the
// window again (goal for the card's part: under 2 ms). The same moves with the detail
// row showing the bookmarks (a form with nothing to follow) are the baseline: the
// difference is what the card costs.
#include "bench/ScriptGenerator.h"

#include "app/story/ui/CSceneFormView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CTaviShell.h"
#include "app/ui/CTaviView.h"
#include "document/CTaviDoc.h"
#include "resources/CommandIds.h"

#include <benchmark/benchmark.h>
#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <vector>

namespace {

void PumpEvents()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop && loop->Pending())
        loop->Dispatch();
    gdk_display_sync(gdk_display_get_default());
}

// Each move goes to the first paragraph after the heading of another scene; the detail
// row shows the scene card, or with bookmarks the empty bookmark list.
void CaretMoves(benchmark::State& state, bool bookmarks)
{
    CTaviShell shell;
    shell.installMessageBoxes = false;
    if (!shell.Start({}, wxTheApp)) {
        state.SkipWithError("the shell did not start");
        return;
    }
    CTaviDoc& doc = shell.GetDocument();
    GenerateProducedScript(doc, 120, 4711);
    std::vector<CParagraph*> targets;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_SCENE && p->GetNext() && p->GetNext()->GetNext())
            targets.push_back(p->GetNext());
    CMainFrame* frame = shell.GetFrame();
    frame->SetSize(0, 0, 1200, 900);
    doc.NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    frame->ExecuteCommand(ID_DETAIL_VIEW);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 20; i++)
        PumpEvents();
    CMyTabView* tabs = frame->GetPrimarySplitter()->GetRow(1);
    auto* script = dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", frame));
    if (!tabs || !dynamic_cast<CSceneFormView*>(tabs->GetActiveView()) || !script) {
        state.SkipWithError("the script view or the scene card is not showing");
        return;
    }
    if (bookmarks) {
        tabs->SetSelection(size_t(tabs->FindTab("CBookmarkFormView")));
        for (int i = 0; i < 20; i++)
            PumpEvents();
    }
    size_t next = 0;
    double a = 0, b = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        script->CaretSetPos(targets[next], 0);
        auto t1 = std::chrono::steady_clock::now();
        frame->Update();
        PumpEvents();
        auto t2 = std::chrono::steady_clock::now();
        a += std::chrono::duration<double, std::milli>(t1 - t0).count();
        b += std::chrono::duration<double, std::milli>(t2 - t1).count();
        next = (next + 7) % targets.size();
    }
    state.counters["move"] = a / state.iterations();
    state.counters["paint"] = b / state.iterations();
    doc.SetModifiedFlag(FALSE);
}

void BM_CaretToAnotherScene_CardFollows(benchmark::State& state) { CaretMoves(state, false); }
void BM_CaretToAnotherScene_Bookmarks(benchmark::State& state) { CaretMoves(state, true); }
BENCHMARK(BM_CaretToAnotherScene_CardFollows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaretToAnotherScene_Bookmarks)->Unit(benchmark::kMillisecond);

} // namespace
