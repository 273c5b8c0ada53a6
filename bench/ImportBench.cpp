#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/gdi/CMeasureDC.h"
#include "reports/CHTMWriter.h"
#include "reports/CRTFWriter.h"
#include "reports/CTXTWriter.h"
#include "reports/import/ScriptImporter.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// A generated 120-page script exported by one of our writers: the bytes another program
// would have written.
template <typename Writer>
std::vector<char> ExportedScript(const char* extension)
{
    CTaviDoc doc;
    GenerateScript(doc, 120, 4321);
    TPrint print(doc.GetSentinel());
    CMeasureDC dc;
    print.PrepareDevice(&dc);
    print.ScratchBuild(false);
    const std::string path = "/tmp/tavi-import-bench-" + std::to_string(getpid()) + extension;
    {
        Writer writer;
        print.PrintToFile(writer, path.c_str());
        writer.Close();
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

template <typename Writer>
void ImportScript(benchmark::State& state, const char* extension, ScriptImporter::Format format)
{
    const std::vector<char> bytes = ExportedScript<Writer>(extension);
    int paragraphs = 0;
    for (auto _ : state) {
        CTaviDoc doc;
        ScriptImporter importer(&doc);
        importer.ReadAllLines(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), format);
        importer.CleanLines();
        importer.Analyse();
        importer.CreateParagraphs();
        paragraphs = 0;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            paragraphs++;
        benchmark::DoNotOptimize(paragraphs);
    }
    state.counters["paragraphs"] = paragraphs;
    state.counters["KB"] = double(bytes.size()) / 1024.0;
}

} // namespace

// Import of a 120-page screenplay, building and laying out the document included (goals:
// plain text under 10 ms, RTF and HTML under 15 ms).
static void BM_ImportText(benchmark::State& state) { ImportScript<CTXTWriter>(state, ".txt", ScriptImporter::FormatText); }
static void BM_ImportRtf(benchmark::State& state) { ImportScript<CRTFWriter>(state, ".rtf", ScriptImporter::FormatRtf); }
static void BM_ImportHtml(benchmark::State& state) { ImportScript<CHTMWriter>(state, ".htm", ScriptImporter::FormatHtml); }
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ImportRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportHtml)->Unit(benchmark::kMillisecond);
