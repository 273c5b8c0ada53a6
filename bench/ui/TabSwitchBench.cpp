// Switching tabs in the running program: from the click's selection to the X server having
// drawn the new view (the toolkit's loop runs the paint, then the display is synced). The
// explorer tabs on a 120-page script (the goal: under 50 ms), and a shown character tree of
// about 5,000 items rebuilt (the goal: under 200 ms).
#include "bench/BenchHome.h"
#include "bench/ScriptGenerator.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CTaviShell.h"
#include "document/CTaviDoc.h"
#include "platform/ui/CWxView.h"
#include "story/ui/CExplorerWnd.h"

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

// The running program on a generated script of so many pages, its production side made.
bool StartOnScript(CTaviShell& shell, int pages, benchmark::State& state)
{
    shell.installMessageBoxes = false;
    if (!shell.Start({}, wxTheApp)) {
        state.SkipWithError("the shell did not start");
        return false;
    }
    shell.GetFrame()->SetSize(0, 0, 1200, 900);
    CTaviDoc& doc = shell.GetDocument();
    GenerateScript(doc, pages, 11);
    doc.ConvertVersion1();
    doc.UndoFlushCue();
    doc.NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    return true;
}

// Each switch brings forward an explorer whose tree an edit made while it was hidden has
// marked for a rebuild: the rebuild and the paint.
void BM_SwitchToExplorerTab(benchmark::State& state)
{
    CTaviShell shell;
    if (!StartOnScript(shell, 120, state))
        return;
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 20; i++)
        Pump();
    CTaviDoc& doc = shell.GetDocument();
    CMyTabView* tabs = shell.GetFrame()->GetExplorerSplitter()->GetRow(0);
    CParagraph* edited = doc.GetFirstParagraph()->GetNext();
    int next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        doc.NotifyViews(nullptr, HINT_PARA_TEXT, edited);
        state.ResumeTiming();
        tabs->SetSelection(size_t(next));
        tabs->GetActiveView()->Update();
        Pump();
        next = (next + 1) % 4;
    }
    shell.GetDocument().SetModifiedFlag(FALSE);
}
BENCHMARK(BM_SwitchToExplorerTab)->Unit(benchmark::kMillisecond);

// The Characters tab of a 400-page script rebuilt while shown: the item tree, its copy in
// the toolkit's tree (frozen), and the paint.
void BM_CharacterTreeRebuildShown(benchmark::State& state)
{
    CTaviShell shell;
    if (!StartOnScript(shell, 400, state))
        return;
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    CMyTabView* tabs = shell.GetFrame()->GetExplorerSplitter()->GetRow(0);
    tabs->SetSelection(1);
    for (int i = 0; i < 20; i++)
        Pump();
    auto* cast = dynamic_cast<CExplorerWnd*>(tabs->GetActiveView());
    if (!cast) {
        state.SkipWithError("no character explorer");
        return;
    }
    for (auto _ : state) {
        cast->GetExplorer().Rebuild();
        cast->Update();
        Pump();
    }
    state.counters["items"] = double(cast->GetExplorer().CountItems());
    shell.GetDocument().SetModifiedFlag(FALSE);
}
BENCHMARK(BM_CharacterTreeRebuildShown)->Unit(benchmark::kMillisecond);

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
