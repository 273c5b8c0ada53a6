// Switching tabs in the running program: from the click's selection to the X server having
// drawn the new view (the toolkit's loop runs the paint, then the display is synced).
#include "bench/BenchHome.h"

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

#include <cstdlib>

namespace {

class BenchApp : public wxApp {};

void Pump()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop && loop->Pending())
        loop->Dispatch();
    gdk_display_sync(gdk_display_get_default());
}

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

int main(int argc, char** argv)
{
    // The user's settings and files stay untouched; the program reads the data this build
    // made (dictionaries, thesaurus) unless told otherwise.
    CBenchHome home;
    setenv("TAVI_SHARE_DIR", TAVI_BUILT_DATA, 0);
    setenv("GDK_BACKEND", "x11", 1);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
