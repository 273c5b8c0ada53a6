// The options dialog in the running program: opening it until its first page is drawn,
// and OK once every page was visited (the settings in one write, conv.dat and
// header.dat, the document told) on a script of 120 pages.
#include "app/OptionsDialog.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptDialog.h"
#include "app/ui/CTaviShell.h"
#include "bench/ScriptGenerator.h"
#include "document/CTaviDoc.h"

#include <benchmark/benchmark.h>
#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/evtloop.h>

namespace {

void PumpAndSync()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop && loop->Pending())
        loop->Dispatch();
    gdk_display_sync(gdk_display_get_default());
}

struct RUNNING_PROGRAM {
    CTaviShell shell;
    bool started = false;
    explicit RUNNING_PROGRAM(int pages)
    {
        shell.installMessageBoxes = false;
        started = shell.Start({}, wxTheApp);
        if (!started)
            return;
        shell.GetFrame()->SetSize(0, 0, 1200, 900);
        if (pages > 0)
            GenerateScript(shell.GetDocument(), pages, 7);
        shell.GetDocument().SetModifiedFlag(FALSE);
    }
    ~RUNNING_PROGRAM() { shell.GetDocument().SetModifiedFlag(FALSE); }
};

// From the command to the first page drawn on the screen, for the page shown last.
void BM_OptionsOpen(benchmark::State& state)
{
    RUNNING_PROGRAM program(120);
    if (!program.started) {
        state.SkipWithError("the shell did not start");
        return;
    }
    CTaviShell& shell = program.shell;
    shell.GetApp().WriteSettingInt("InitialOpt", int(state.range(0)));
    for (auto _ : state) {
        COptDialog dialog(shell.GetFrame(), shell.GetApp(), &shell.GetDocument());
        dialog.CallAfter([&] {
            PumpAndSync();
            dialog.EndModal(wxID_CANCEL);
        });
        dialog.ShowModal();
        state.PauseTiming();
        PumpAndSync();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptionsOpen)->Arg(OPT_SCRIPT)->Arg(OPT_FONT_SCRIPT)->Unit(benchmark::kMillisecond);

// OK with all 28 pages made: what the OK button runs, to the dialog's end.
void BM_OptionsOkEveryPageVisited(benchmark::State& state)
{
    RUNNING_PROGRAM program(120);
    if (!program.started) {
        state.SkipWithError("the shell did not start");
        return;
    }
    CTaviShell& shell = program.shell;
    for (auto _ : state) {
        state.PauseTiming();
        COptDialog dialog(shell.GetFrame(), shell.GetApp(), &shell.GetDocument(), OPT_SCRIPT);
        dialog.CallAfter([&] {
            for (const OPTIONS_PAGE& p : OptionsPages())
                dialog.ShowOptionsPage(p.number);
            // A change on the General page's lists, so that header.dat is written too.
            dialog.GetSession().NoteHeaderListChanged(false);
            PumpAndSync();
            state.ResumeTiming();
            dialog.PressOK();
            state.PauseTiming();
        });
        dialog.ShowModal();
        PumpAndSync();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptionsOkEveryPageVisited)->Unit(benchmark::kMillisecond);

} // namespace
