// The options dialog in the running program: opening it until its first page is drawn,
// and OK once every page was visited (the settings in one write, conv.dat and
// header.dat, the document told) on a script of 120 pages.
#include "app/OptionsDialog.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptDialog.h"
#include "app/ui/CTaviShell.h"
#include "bench/ScriptGenerator.h"
#include "common/CAppSettings.h"
#include "common/WordLists.h"
#include "document/CTaviDoc.h"

#include <benchmark/benchmark.h>
#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <ctime>

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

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
    double okSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        COptDialog dialog(shell.GetFrame(), shell.GetApp(), &shell.GetDocument(), OPT_SCRIPT);
        dialog.CallAfter([&] {
            for (const OPTIONS_PAGE& p : OptionsPages())
                dialog.ShowOptionsPage(p.number);
            // A value and a word of the General page's lists changed (and changed back at
            // the next iteration), so that the settings file and header.dat are written.
            g_Settings.SchedCons = g_Settings.SchedCons ? 0 : 1;
            CStringList& days = g_Settings.HeaderWords[HDR_DAY];
            if (days.GetCount() > 0 && days.GetTail() == "DAYBREAK")
                days.RemoveTail();
            else
                days.AddTail("DAYBREAK");
            dialog.GetSession().NoteHeaderListChanged(false);
            PumpAndSync();
            state.ResumeTiming();
            const double start = ProcessCpuSeconds();
            dialog.PressOK();
            okSeconds += ProcessCpuSeconds() - start;
            state.PauseTiming();
        });
        dialog.ShowModal();
        PumpAndSync();
        state.ResumeTiming();
        // The dialog goes with its 28 pages' controls at the end of the iteration, timed.
    }
    // What OK itself runs (the pages' and the session's OK, the saves, the document told),
    // beside the whole, which also counts the dialog's end with its controls.
    state.counters["ok_cpu_ms"] = okSeconds / double(state.iterations()) * 1000;
}
BENCHMARK(BM_OptionsOkEveryPageVisited)->Unit(benchmark::kMillisecond);

} // namespace
