// The budget window in the running program on the default chart of a new production:
// F12 to the window drawn on its entry page (goal: under 100 ms), and an amount committed
// on the entry page to the totals drawn again (goal: under 5 ms).
#include "app/ui/CMainFrame.h"
#include "app/ui/CTaviShell.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/ui/CBudgetEntryPage.h"
#include "budget/ui/CBudgetTreeCtrl.h"
#include "document/CTaviDoc.h"
#include "production/CUnit.h"

#include <benchmark/benchmark.h>
#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/evtloop.h>

namespace {

// Runs what the active loop has queued, then waits for the X server to have handled the drawing
// requests, so a timed step ends with the window on the screen. With no active loop it only syncs.
void PumpEvents()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop && loop->Pending())
        loop->Dispatch();
    gdk_display_sync(gdk_display_get_default());
}

// Null while no budget window is open, so callers check it before use.
CBudgetPropSheet* Window(CTaviDoc& doc) { return dynamic_cast<CBudgetPropSheet*>(doc.GetBudgetWindow()); }

void BM_BudgetWindow_Open(benchmark::State& state)
{
    CTaviShell shell;
    shell.installMessageBoxes = false;
    if (!shell.Start({}, wxTheApp)) {
        state.SkipWithError("the shell did not start");
        return;
    }
    CTaviDoc& doc = shell.GetDocument();
    // Page 0 is the entry page, the index BM_BudgetWindow_CommitToTotals fetches it by.
    shell.GetApp().WriteProfileInt("dialogpos", "bpg", 0);
    wxGUIEventLoop loop;
    // No main loop runs here; without an activated one PumpEvents would find none and dispatch
    // nothing.
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 10; i++)
        PumpEvents();
    for (auto _ : state) {
        doc.ToggleBudgetWindow();
        if (CBudgetPropSheet* w = Window(doc))
            w->Update();
        PumpEvents();
        state.PauseTiming();
        // The second toggle closes the window untimed, so the next iteration opens it again;
        // pumping here keeps the closing's events out of that timing.
        doc.ToggleBudgetWindow();
        PumpEvents();
        state.ResumeTiming();
    }
    doc.SetModifiedFlag(FALSE);
}

void BM_BudgetWindow_CommitToTotals(benchmark::State& state)
{
    CTaviShell shell;
    shell.installMessageBoxes = false;
    if (!shell.Start({}, wxTheApp)) {
        state.SkipWithError("the shell did not start");
        return;
    }
    CTaviDoc& doc = shell.GetDocument();
    shell.GetApp().WriteProfileInt("dialogpos", "bpg", 0);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    doc.ToggleBudgetWindow();
    for (int i = 0; i < 10; i++)
        PumpEvents();
    CBudgetPropSheet* window = Window(doc);
    CBudget* budget = window ? window->GetBudget() : nullptr;
    CBudgetAcct* story = budget ? budget->GetTopLevel()->GetFirst() : nullptr;
    // The search is among the first account's children, hence "15" for the line the message calls
    // 1115.
    auto* line = story ? static_cast<CBudgetLeafAcct*>(story->GetChildList()->FindByNumber("15")) : nullptr;
    auto* page = window ? static_cast<CBudgetEntryPage*>(window->GetBudgetPage(0)) : nullptr;
    if (!line || !page || !line->Components().GetFirst()) {
        state.SkipWithError("no line 1115 on the entry page");
        return;
    }
    // Selected and drawn before the loop, so that the timing starts with the line already showing.
    page->GetTree()->SelectItem(page->GetTree()->FindItem(line));
    PumpEvents();
    int amount = 1000;
    for (auto _ : state) {
        // The amount goes 1001, 1002 and so on, so no commit repeats the value before it.
        doc.DoCmdSetFlatComponentAmount(line, line->Components().GetFirst(), CString::Formatted("%d", ++amount));
        window->Update();
        PumpEvents();
    }
    doc.SetModifiedFlag(FALSE);
}

// Registration happens before main; wxTheApp is needed only once the benchmarks run.
BENCHMARK(BM_BudgetWindow_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BudgetWindow_CommitToTotals)->Unit(benchmark::kMillisecond);

} // namespace
