// report_png: renders the pages of reports into PNG files, to look at them.
//
//   report_png OUTDIR [--pages N] [--cast N] [--per-day N] [--seed N] [--scale S] KIND:SUBTYPE...
//
// The reports are built from a generated production (bench/ReportProductionGenerator.h) on the
// virtual printer, turned to landscape where the report asks for it, and each page is
// drawn through CReport::PrintPage into a Cairo raster of the paper at S pixels per device
// unit (0.1 by default: 144 pixels per inch). Files are OUTDIR/rKIND_SUBTYPE_pNNN.png.
// Without reports it renders the shooting schedule, the one-line schedule, the strips,
// a breakdown sheet, the call sheet, the cast day-out-of-days, scene cards and the budget.
#include "bench/ReportProductionGenerator.h"

#include "common/CAppSettings.h"
#include "app/CTaviApp.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CCairoDC.h"
#include "platform/gdi/CMeasureDC.h"
#include "reports/CReport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [--pages N] [--cast N] [--per-day N] [--seed N] [--scale S] KIND:SUBTYPE...\n",
                     argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    REPORT_PRODUCTION_SPEC spec;
    unsigned seed = 1;
    double scale = 0.1;
    std::vector<std::pair<int, int>> reports;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto number = [&] { return i + 1 < argc ? std::atof(argv[++i]) : 0.0; };
        if (a == "--pages")
            spec.pages = int(number());
        else if (a == "--cast")
            spec.cast = int(number());
        else if (a == "--per-day")
            spec.scenesPerDay = int(number());
        else if (a == "--seed")
            seed = unsigned(number());
        else if (a == "--scale")
            scale = number();
        else if (const size_t colon = a.find(':'); colon != std::string::npos)
            reports.push_back({std::atoi(a.c_str()), std::atoi(a.c_str() + colon + 1)});
    }
    if (reports.empty())
        reports = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 19}, {7, 8}, {9, 0}};

    CTaviApp app;
    app.LoadHeaderWords();
    CTaviDoc doc;
    doc.OnNewDocument();
    const GENERATED_REPORT_PRODUCTION production = GenerateReportProduction(doc, spec, seed);
    std::printf("%d scenes, %d days in the first unit\n", production.scenes, production.days);
    doc.GetCallSheetDate() = COleDateTime(2024, 3, 5);

    int failures = 0;
    for (const auto& [kind, subtype] : reports) {
        CReport report(&doc);
        report.SetReportType(kind, subtype);
        const DEVICE_CAPS caps = report.GetPrinterCaps();
        CMeasureDC printer(caps);
        const int pages = report.BuildForPrinter(&printer, true);
        std::printf("%s: %d pages\n", report.GetTitle().GetString(), pages);
        for (int k = 0; k < pages; ++k) {
            CCairoDC raster(caps, scale);
            REPORT_PRINT_INFO info;
            info.currentPage = k + 1;
            report.PrintPage(&raster, info);
            char name[64];
            std::snprintf(name, sizeof(name), "/r%d_%d_p%03d.png", kind, subtype, k + 1);
            if (!raster.WritePng((out + name).c_str())) {
                std::fprintf(stderr, "cannot write %s%s\n", out.c_str(), name);
                ++failures;
            }
        }
    }
    return failures ? 1 : 0;
}
