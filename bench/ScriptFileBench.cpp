#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string TempFolder()
{
    static std::string folder = [] {
        char pattern[] = "/tmp/tavi-bench-XXXXXX";
        return std::string(mkdtemp(pattern) ? pattern : "/tmp");
    }();
    return folder;
}

// A 120-page script whose headings have their details, as a script typed in the editor.
void MakeScript(CTaviDoc& doc)
{
    GenerateScript(doc, 120, 1234);
    AddHeadingDetails(doc);
    doc.UndoFlushCue();
}

} // namespace

// Saving a 120-page script (goal: under 3 ms): the archive and trailer, written to a
// temporary beside the file and renamed over it; the flush to the disk is apart below.
static void BM_SaveScript120(benchmark::State& state)
{
    CTaviDoc doc;
    MakeScript(doc);
    const std::string path = TempFolder() + "/save.scp", temp = path + ".tmp";
    size_t size = 0;
    for (auto _ : state) {
        const std::vector<BYTE> bytes = doc.MakeFileImage();
        FILE* f = std::fopen(temp.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::rename(temp.c_str(), path.c_str());
        size = bytes.size();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_SaveScript120)->Unit(benchmark::kMillisecond);

// Saving grows in proportion to the text: the same save of 120, 500 and 1,000 pages, in
// memory (the archive and trailer), fitted against the bytes written.
static void BM_SaveScriptScaling(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateScript(doc, int(state.range(0)), 1234);
    AddHeadingDetails(doc);
    doc.UndoFlushCue();
    size_t size = 0;
    for (auto _ : state) {
        const std::vector<BYTE> bytes = doc.MakeFileImage();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(size);
    state.counters["s_per_byte"] =
        benchmark::Counter(double(size) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(int64_t(size));
}
BENCHMARK(BM_SaveScriptScaling)->Arg(120)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The whole save as the program does it, flush to the disk included.
static void BM_SaveScript120Durable(benchmark::State& state)
{
    CTaviDoc doc;
    MakeScript(doc);
    const std::string path = TempFolder() + "/durable.scp";
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnSaveDocument(path.c_str()));
}
BENCHMARK(BM_SaveScript120Durable)->Unit(benchmark::kMillisecond);

// Opening a 120-page script (goal: under 3 ms): probe, read, lay out, maps.
static void BM_OpenScript120(benchmark::State& state)
{
    CTaviDoc doc;
    MakeScript(doc);
    const std::string path = TempFolder() + "/open.scp";
    doc.OnSaveDocument(path.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnOpenDocument(path.c_str()));
}
BENCHMARK(BM_OpenScript120)->Unit(benchmark::kMillisecond);

// The idle integrity check of a 120-page script (goal: under 1 ms).
static void BM_IntegrityCheck120(benchmark::State& state)
{
    CTaviDoc doc;
    MakeScript(doc);
    if (doc.CheckIntegrity(true))
        state.SkipWithError("the generated script is damaged");
    for (auto _ : state) {
        bool corrupt = doc.ElementsCorrupt() || doc.UnitsCorrupt() || doc.ScriptCorrupt();
        corrupt |= doc.CuesCorrupt();
        benchmark::DoNotOptimize(corrupt);
    }
}
BENCHMARK(BM_IntegrityCheck120)->Unit(benchmark::kMicrosecond);
