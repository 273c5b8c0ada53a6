// The print previews: opening the script preview of a 120-page script (the job's pages
// built on the printer and the first two pages drawn at screen scale), paging on (the
// next page drawn), and opening the report preview of a 300-scene shooting schedule.
#include "ReportProductionGenerator.h"
#include "ScriptGenerator.h"

#include "app/CReportPreviewModel.h"
#include "app/CScriptPreviewModel.h"
#include "app/CTaviApp.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>

namespace {

// A window of 1000 by 700 pixels to draw the shown pages into.
struct WINDOW {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1000, 700);
    cairo_t* cr = cairo_create(surface);
    ~WINDOW()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

void BM_ScriptPreview_Open120Pages(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateScript(doc, 120, 4321);
    WINDOW window;
    for (auto _ : state) {
        CPreviewPages pages;
        CScriptPreviewModel model(doc, pages);
        model.Begin(PRINT_SPEC);
        pages.DrawPages(window.cr, CSize(1000, 700), CPoint(), model);
        state.counters["pages"] = pages.GetMaxPage();
        model.End();
    }
    state.SetLabel("goal: under 50 ms");
}
BENCHMARK(BM_ScriptPreview_Open120Pages)->Unit(benchmark::kMillisecond);

void BM_ScriptPreview_NextPage(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateScript(doc, 120, 4321);
    WINDOW window;
    CPreviewPages pages;
    pages.SetPagesRequested(1);
    CScriptPreviewModel model(doc, pages);
    model.Begin(PRINT_SPEC);
    for (auto _ : state) {
        if (!pages.NextPage())
            pages.FirstPage();
        pages.DrawPages(window.cr, CSize(1000, 700), CPoint(), model);
    }
    model.End();
    state.SetLabel("goal: under 10 ms");
}
BENCHMARK(BM_ScriptPreview_NextPage)->Unit(benchmark::kMillisecond);

void BM_ReportPreview_ShootingSchedule300Scenes(benchmark::State& state)
{
    CTaviApp app;
    app.LoadHeaderWords();
    CTaviDoc doc;
    doc.OnNewDocument();
    REPORT_PRODUCTION_SPEC spec;
    spec.pages = 140; // 313 scenes over 63 days of one unit
    spec.cast = 80;
    spec.units = 1;
    GenerateReportProduction(doc, spec, 7);
    WINDOW window;
    for (auto _ : state) {
        CPreviewPages pages;
        auto model = std::make_unique<CReportPreviewModel>(doc, pages);
        model->SetReport(RK_SCHEDULE, 0, true);
        pages.DrawPages(window.cr, CSize(1000, 700), CPoint(), *model);
        state.counters["pages"] = pages.GetMaxPage();
        // Closing the preview stores the report chosen in the settings: not part of opening.
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetLabel("goal: under 100 ms");
}
BENCHMARK(BM_ReportPreview_ShootingSchedule300Scenes)->Unit(benchmark::kMillisecond);

} // namespace
