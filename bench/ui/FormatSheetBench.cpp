// Opening the script format sheet in the running program: the format's values copied into
// the sheet, the first page made with its font lists, the sheet shown and drawn (goal:
// under 100 ms; the printer's fonts are enumerated once a run, before the first opening).
#include "app/ui/CMainFrame.h"
#include "app/ui/CTaviShell.h"
#include "document/CTaviDoc.h"
#include "format/CSetupSheetModel.h"
#include "format/TPrint.h"
#include "format/ui/CSetupSheet.h"

#include <benchmark/benchmark.h>
#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/evtloop.h>

namespace {

void Pump()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop && loop->Pending())
        loop->Dispatch();
    gdk_display_sync(gdk_display_get_default());
}

void BM_OpenFormatSheet(benchmark::State& state)
{
    CTaviShell shell;
    shell.installMessageBoxes = false;
    if (!shell.Start({}, wxTheApp)) {
        state.SkipWithError("the shell did not start");
        return;
    }
    CMainFrame* frame = shell.GetFrame();
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 20; i++)
        Pump();
    CTaviDoc& doc = shell.GetDocument();
    PrinterFonts();
    for (auto _ : state) {
        CSetupSheetModel model;
        model.Load(doc.GetPrint().GetSetup(), &PrinterFonts(), false, false);
        auto* sheet = new CSetupSheet(frame, shell.GetApp(), model, 0, &doc);
        sheet->ShowModeless();
        sheet->Update();
        Pump();
        state.PauseTiming();
        // Deleted now, while the model it shows and the frame still live (the toolkit
        // deletes a destroyed window at idle time).
        sheet->Destroy();
        wxTheApp->ProcessIdle();
        Pump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFormatSheet)->Unit(benchmark::kMillisecond);

} // namespace
