/*
 * Times the PDF export alone: one script is generated and paginated before the loop, and the size
 * and page count of the result are read after it as counters.
 */
#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/gdi/CMeasureDC.h"
#include "reports/export/ScriptPdfExport.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

// A 120-page script exported as PDF into a temporary folder, fonts embedded (goal: under
// 10 ms).
static void BM_ExportScriptPdf(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateScript(doc, 120, 4321);
    CMeasureDC printer;
    // The document's own TPrint is paginated here, since the export is handed the document and the
    // printer but no TPrint.
    TPrint& print = doc.GetPrint();
    print.PrepareDevice(&printer);
    print.ScratchBuild(false);
    // The process id keeps benchmark processes running at the same time from writing to one file.
    const std::string path = "/tmp/tavi-pdf-bench-" + std::to_string(getpid()) + ".pdf";
    for (auto _ : state)
        ExportScriptPdf(doc, &printer, path.c_str());
    FILE* file = fopen(path.c_str(), "rb");
    // If the file cannot be opened, the KB counter is left out and the timing still stands.
    if (file) {
        // The position at the end is the size in bytes: 512000 is shown as 500 KB.
        fseek(file, 0, SEEK_END);
        state.counters["KB"] = double(ftell(file)) / 1024.0;
        fclose(file);
    }
    std::remove(path.c_str());
    state.counters["pages"] = print.GetPages().GetCount(true);
}
BENCHMARK(BM_ExportScriptPdf)->Unit(benchmark::kMillisecond);
