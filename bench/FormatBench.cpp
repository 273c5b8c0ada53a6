#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"
#include "format/CPrintSetup.h"
#include "format/TPrint.h"
#include "format/FormatFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/gdi/CMeasureDC.h"

#include <benchmark/benchmark.h>

// Preparing the format for the printer, as every pagination does: fonts made and measured,
// margins, positions and line counts.
static void BM_PrepareDevice(benchmark::State& state)
{
    CPrintSetup setup;
    setup.SetFactoryDefaults();
    CMeasureDC dc;
    for (auto _ : state) {
        setup.PrepareDevice(&dc, 1);
        benchmark::DoNotOptimize(setup.m_linesPerPage);
    }
}
BENCHMARK(BM_PrepareDevice);

// Reading a ".stp" file over the live format.
static void BM_LoadFormatFile(benchmark::State& state)
{
    CPrintSetup setup;
    setup.SetFactoryDefaults();
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        StoreFormatFile(ar, setup);
        ar.Close();
    }
    const std::vector<BYTE> bytes = stored.Detach();
    for (auto _ : state) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        benchmark::DoNotOptimize(LoadFormatFile(ar, setup));
    }
}
BENCHMARK(BM_LoadFormatFile);

// A format changed in the sheet applied to a 120-page script: the screen layout of every
// paragraph again, then the pages built on the printer (goal: under 5 ms).
static void BM_ApplyChangedFormat(benchmark::State& state)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    GenerateScript(doc, 120, 4321);
    TPrint& print = doc.GetPrint();
    print.EnsurePaginated();
    CPrintSetup& setup = doc.GetPrintSetup();
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        setup.m_rightMargins[FMT_ACTION] = narrow ? 7.0f : 7.5f;
        doc.OnFormatChanged();
        print.EnsurePaginated();
    }
    state.counters["pages"] = print.GetPages().GetCount();
    doc.SetModifiedFlag(FALSE);
}
BENCHMARK(BM_ApplyChangedFormat)->Unit(benchmark::kMicrosecond);
