// Switching tabs in the running program: from the click's selection to the X server having
// drawn the new view (the toolkit's loop runs the paint, then the display is synced).
#include "bench/ui/UiBench.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CTaviShell.h"
#include "document/CTaviDoc.h"
#include "platform/ui/CWxView.h"

#include <benchmark/benchmark.h>
#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/evtloop.h>

namespace {

using uibench::Pump;

void BM_SwitchPrimaryTab(benchmark::State& state)
{
    CTaviShell shell;
    // What start-up has to say goes to stderr: a modal box nobody answers would stop the run.
    shell.installMessageBoxes = false;
    if (!shell.Start({}, wxTheApp)) {
        state.SkipWithError("the shell did not start");
        return;
    }
    CMainFrame* frame = shell.GetFrame();
    frame->SetSize(0, 0, 1200, 900);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 20; i++)
        Pump();
    CMyTabView* tabs = frame->GetPrimarySplitter()->GetRow(0);
    int next = 1;
    for (auto _ : state) {
        tabs->SetSelection(size_t(next));
        tabs->GetActiveView()->Update();
        Pump();
        next = (next + 1) % int(tabs->GetPageCount());
    }
    shell.GetDocument().SetModifiedFlag(FALSE);
}
BENCHMARK(BM_SwitchPrimaryTab)->Unit(benchmark::kMillisecond);

} // namespace
