// "Select Pages" over the 300 pages of a script's print job: from the dialog's
// construction (the group list, the tree of pages grouped by scenes, the selection's text)
// to the X server having drawn it, with what it leaves for the next idle time.
#include "bench/ScriptGenerator.h"
#include "bench/ui/UiBench.h"

#include "app/ui/CMainFrame.h"
#include "app/CTaviApp.h"
#include "app/ui/CTaviShell.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "format/ui/CPageRangeDlg.h"
#include "platform/gdi/CMeasureDC.h"

#include <benchmark/benchmark.h>
#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/evtloop.h>

namespace {

void BM_PageRangeDialog_Open300Pages(benchmark::State& state)
{
    CTaviShell shell;
    shell.installMessageBoxes = false;
    if (!shell.Start({}, wxTheApp)) {
        state.SkipWithError("the shell did not start");
        return;
    }
    CTaviDoc& doc = shell.GetDocument();
    GenerateScript(doc, 300, 4321);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    wxTheApp->ProcessPendingEvents();
    uibench::Pump();
    // The job's pages on the virtual printer, as the print dialog has them.
    TPrint& print = doc.GetPrint();
    CMeasureDC dc;
    dc.SetMapMode(MM_TWIPS);
    print.SetPrintMode(PRINT_SPEC);
    print.PrepareDevice(&dc);
    print.BuildAllPages();
    CPageRangeModel groups(PRINT_SPEC, print.GetPages());
    for (size_t i = 0; i < groups.GetGroupEntries().size(); i++)
        if (groups.GetGroupEntries()[i].grouping == PG_SCENES)
            groups.RememberEntry(&shell.GetApp(), int(i));
    for (auto _ : state) {
        auto* dlg = new CPageRangeDlg(shell.GetFrame(), shell.GetApp(), PRINT_SPEC, print.GetPages());
        dlg->Show();
        uibench::Pump();
        // What the dialog leaves for after its showing (the tree's scrolled extent, set once
        // its rows are in) is part of its opening: the program runs it at the next idle time.
        wxTheApp->ProcessPendingEvents();
        uibench::Pump();
        state.counters["pages"] = double(groups.JobPages().size());
        state.PauseTiming();
        dlg->Destroy();
        uibench::Pump();
        state.ResumeTiming();
    }
    print.ReleaseJobPages();
    print.RestoreScreenLayout();
    doc.SetModifiedFlag(FALSE);
    state.SetLabel("goal: under 20 ms");
}
BENCHMARK(BM_PageRangeDialog_Open300Pages)->Unit(benchmark::kMillisecond);

} // namespace
