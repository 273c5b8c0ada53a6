// A typed key in the running program: the key goes through the X server (XTest) to the
// script view of a 120-page script, which edits, lays out and repaints; then the program
// settles (its idle chores, the toolbars' and status panes' updates) and the X server has
// drawn it all. The time counted is the program's own CPU time (all its threads), the goal
// at most 1 ms a key. A word is typed and taken back with Backspace, a key an iteration.
#include "bench/ScriptGenerator.h"
#include "bench/ui/UiBench.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CTaviShell.h"
#include "app/ui/CTaviView.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"

#include <benchmark/benchmark.h>
#include <wx/time.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One key, from sending it until the program has settled and the X server has drawn it.
// Out of line, so that an instruction count can be taken of it alone.
__attribute__((noinline)) void TypeOneKey(wxUIActionSimulator& sim, int key, const CParagraph& target, int length)
{
    sim.Char(key);
    // The key has been handled when the paragraph's length moved; until then the loop
    // waits for the X server's events.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int i = 0; i < 1000 && target.GetLength() == length; i++)
        loop->Dispatch();
    uibench::Settle();
}

void BM_TypeKeyInScriptWindow(benchmark::State& state)
{
    CTaviShell shell;
    shell.installMessageBoxes = false;
    if (!shell.Start({}, wxTheApp)) {
        state.SkipWithError("the shell did not start");
        return;
    }
    uibench::CurrentShell() = &shell;
    CMainFrame* frame = shell.GetFrame();
    frame->SetSize(0, 0, 1200, 900);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    CTaviDoc& doc = shell.GetDocument();
    GenerateScript(doc, 120, 4242);
    AddHeadingDetails(doc);
    doc.UndoFlushCue();
    doc.ForgetViewWidth();
    doc.NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    auto* view = dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", frame));
    if (!view) {
        uibench::CurrentShell() = nullptr;
        state.SkipWithError("no script view");
        return;
    }
    // An action paragraph in the middle of the script, the caret at its end.
    std::vector<CParagraph*> actions;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_ACTION)
            actions.push_back(p);
    CParagraph* target = actions[actions.size() / 2];
    wxUIActionSimulator sim;
    for (int i = 0; i < 20; i++)
        uibench::Settle();
    sim.MouseMove(view->GetScreenRect().GetPosition() + wxPoint(40, 40));
    view->SetFocus();
    view->CaretSetPos(target, target->GetLength() - 1);
    for (int i = 0; i < 20; i++)
        uibench::Settle();

    const char* const word = "fridge ";
    int typed = 0;
    std::vector<double> times;
    for (auto _ : state) {
        // A writer's pace: the next key comes after the program has gone quiet (its timers
        // and the toolbars' updates of the pause happen outside the time counted).
        const wxLongLong until = wxGetLocalTimeMillis() + 60;
        while (wxGetLocalTimeMillis() < until) {
            uibench::Settle();
            wxMilliSleep(5);
        }
        uibench::Settle();
        const int length = target->GetLength();
        const double start = ProcessCpuSeconds();
        int key = WXK_BACK;
        if (typed < 7)
            key = word[typed++];
        else if (++typed == 14)
            typed = 0;
        TypeOneKey(sim, key, *target, length);
        const double spent = ProcessCpuSeconds() - start;
        times.push_back(spent);
        state.SetIterationTime(spent);
    }
    state.SetItemsProcessed(state.iterations());
    // The typical key beside the mean, which the occasional idle chore raises.
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2] * 1000;
        state.counters["p90_ms"] = times[times.size() * 9 / 10] * 1000;
    }
    doc.SetModifiedFlag(FALSE);
    uibench::CurrentShell() = nullptr;
}
BENCHMARK(BM_TypeKeyInScriptWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(140);

} // namespace
