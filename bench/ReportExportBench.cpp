// The shooting schedule of 300 scenes written to files as the report preview's export
// writes it: HTML and comma-separated values (goal under 3 ms each) and PDF (goal under
// 10 ms), into a temporary folder. The report is built once; only the writing is timed.
#include "ReportProductionGenerator.h"

#include "app/CTaviApp.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CMeasureDC.h"
#include "reports/CReport.h"
#include "reports/export/ReportPdfExport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct ScheduleExport {
    ScheduleExport() : report(&doc)
    {
        app.LoadHeaderWords();
        doc.OnNewDocument();
        REPORT_PRODUCTION_SPEC spec;
        spec.pages = 140; // 313 scenes over 63 days of one unit
        spec.cast = 80;
        spec.units = 1;
        GenerateReportProduction(doc, spec, 7);
        report.SetReportType(RK_SCHEDULE, 0);
        report.LoadMargins();
        caps = VirtualPrinterCaps();
        printer = std::make_unique<CMeasureDC>(caps);
        CString face;
        int size = 0;
        doc.GetReportFont(RK_SCHEDULE, 0, face, size);
        report.CreateFonts(face, size, printer.get());
        printer->SelectObject(report.GetFont(0));
        int current = 0;
        report.MeasureAndBuild(printer.get(), current, true);
    }
    ~ScheduleExport()
    {
        if (!getenv("KEEP_EXPORT"))
            std::remove(path.c_str());
        report.Reset();
        doc.DeleteContents();
    }

    CTaviApp app;
    CTaviDoc doc;
    CReport report;
    DEVICE_CAPS caps;
    std::unique_ptr<CMeasureDC> printer;
    std::string path = "/tmp/tavi-report-export-bench-" + std::to_string(getpid());
};

void BM_ShootingSchedule300_Html(benchmark::State& state)
{
    ScheduleExport e;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.report.ExportHtml(e.path.c_str(), "Schedule", false, true));
    state.SetLabel("goal: under 3 ms");
}
BENCHMARK(BM_ShootingSchedule300_Html)->Unit(benchmark::kMillisecond);

void BM_ShootingSchedule300_Csv(benchmark::State& state)
{
    ScheduleExport e;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.report.ExportCsv(e.path.c_str(), false));
    state.SetLabel("goal: under 3 ms");
}
BENCHMARK(BM_ShootingSchedule300_Csv)->Unit(benchmark::kMillisecond);

void BM_ShootingSchedule300_Pdf(benchmark::State& state)
{
    ScheduleExport e;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportReportPdf(e.report, e.printer.get(), e.path.c_str(), "Schedule"));
    state.counters["pages"] = e.report.GetPageCount();
    state.SetLabel("goal: under 10 ms");
}
BENCHMARK(BM_ShootingSchedule300_Pdf)->Unit(benchmark::kMillisecond);

} // namespace
