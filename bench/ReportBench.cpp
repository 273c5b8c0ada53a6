// Reports built and paginated as the preview rebuilds them while scheduling: the
// shooting schedule of 300 scenes, the cast day-out-of-days of 80 members over 60 days
// and 300 scene cards of one production, and the budget report of the default chart of
// a production of the generator's usual size.
#include "ReportProductionGenerator.h"

#include "app/CTaviApp.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CMeasureDC.h"
#include "production/ResourceCategories.h"
#include "reports/CReport.h"

#include <benchmark/benchmark.h>

namespace {

struct ReportBench {
    ReportBench(int kind, int subtype, const REPORT_PRODUCTION_SPEC& spec) : report(&doc)
    {
        app.LoadHeaderWords();
        doc.OnNewDocument();
        GenerateReportProduction(doc, spec, 7);
        report.SetReportType(kind, subtype);
        report.LoadMargins();
        caps = report.GetOrientation() == 2 ? LandscapeCaps(VirtualPrinterCaps()) : VirtualPrinterCaps();
        printer = std::make_unique<CMeasureDC>(caps);
        CString face;
        int size = 0;
        doc.GetReportFont(kind, subtype, face, size);
        report.CreateFonts(face, size, printer.get());
        printer->SelectObject(report.GetFont(0));
    }
    ~ReportBench()
    {
        report.Reset();
        doc.DeleteContents();
    }
    int Build()
    {
        int current = 0;
        return report.MeasureAndBuild(printer.get(), current, true);
    }

    CTaviApp app;
    CTaviDoc doc;
    CReport report;
    DEVICE_CAPS caps;
    std::unique_ptr<CMeasureDC> printer;
};

REPORT_PRODUCTION_SPEC Large()
{
    REPORT_PRODUCTION_SPEC spec;
    spec.pages = 140; // 313 scenes over 63 days of one unit
    spec.cast = 80;
    spec.units = 1;
    return spec;
}

void Run(benchmark::State& state, int kind, int subtype, const REPORT_PRODUCTION_SPEC& spec, const char* goal)
{
    ReportBench bench(kind, subtype, spec);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Build());
    state.counters["pages"] = bench.report.GetPageCount();
    state.SetLabel(goal);
}

void BM_ShootingSchedule_300Scenes(benchmark::State& state) { Run(state, RK_SCHEDULE, 0, Large(), "goal: under 10 ms"); }
BENCHMARK(BM_ShootingSchedule_300Scenes)->Unit(benchmark::kMillisecond);

void BM_DayOutOfDays_80Cast60Days(benchmark::State& state) { Run(state, RK_DOOD, CAT_CAST, Large(), "goal: under 5 ms"); }
BENCHMARK(BM_DayOutOfDays_80Cast60Days)->Unit(benchmark::kMillisecond);

void BM_BudgetReport_DefaultChart(benchmark::State& state) { Run(state, RK_BUDGET, 0, REPORT_PRODUCTION_SPEC{}, "goal: under 5 ms"); }
BENCHMARK(BM_BudgetReport_DefaultChart)->Unit(benchmark::kMillisecond);

void BM_SceneCards_300Scenes(benchmark::State& state) { Run(state, RK_SCENE_CARDS, 8, Large(), "goal: under 10 ms"); }
BENCHMARK(BM_SceneCards_300Scenes)->Unit(benchmark::kMillisecond);

} // namespace
