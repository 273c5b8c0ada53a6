#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/gdi/CMeasureDC.h"
#include "reports/CHTMWriter.h"
#include "reports/CRTFWriter.h"
#include "reports/CTXTWriter.h"
#include "reports/import/ScriptImporter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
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

namespace {

// Imports the bytes as the writer does (ImportFile: the conversion with its breakdown
// pages, sets and cast, the bookmarks and the closing check) from a file of that name.
int ImportFileOf(const std::string& bytes, const char* extension)
{
    const std::string path = "/tmp/tavi-import-bench-" + std::to_string(getpid()) + extension;
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    // The import's notices (bookmarked spots) are answered without a word.
    const MessageBoxHandler previous = SetMessageBoxHandler([](const CString&, UINT, UINT) { return IDOK; });
    CTaviDoc doc;
    ScriptImporter importer(&doc);
    importer.ImportFile(path.c_str(), ScriptImporter::FormatOfPath(path.c_str()));
    SetMessageBoxHandler(previous);
    std::remove(path.c_str());
    int paragraphs = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        paragraphs++;
    return paragraphs;
}

} // namespace

// A text file of many scenes, each at a set of its own: the import grows linearly with
// their count (the goal: 20,000 scenes in under 2 s, within five times the time of 4,000).
static void BM_ImportManyScenes(benchmark::State& state)
{
    std::string bytes;
    for (int i = 0; i < state.range(0); i++)
        bytes += "INT. ROOM " + std::to_string(i + 1) + " - DAY\n\nThe door opens.\n\n";
    int paragraphs = 0;
    for (auto _ : state)
        paragraphs = ImportFileOf(bytes, ".txt");
    state.counters["paragraphs"] = paragraphs;
}
BENCHMARK(BM_ImportManyScenes)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

namespace {

long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0)
            return std::atol(line.c_str() + n);
    return -1;
}

} // namespace

// The import of a 16 MB file keeps within a small multiple of the file's size: the peak
// resident memory the import adds, per byte of the file, measured in a child process on a
// fresh peak (the goal: under 4 bytes a byte). Lines: 0 blank lines, 1 short text lines,
// 2 a screenplay's lines.
static void BM_ImportMemory16MB(benchmark::State& state)
{
    const size_t size = 16u << 20;
    std::string bytes;
    bytes.reserve(size);
    const char* const kinds[] = {"\n", "Go.\n", "She crosses to the window and looks out at the rain.\n"};
    const std::string unit = kinds[state.range(0)];
    while (bytes.size() + unit.size() <= size)
        bytes += unit;
    double perByte = 0;
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            std::abort();
        const pid_t child = fork();
        if (child == 0) {
            // A fresh peak: "5" to clear_refs sets it to what is resident now.
            std::ofstream("/proc/self/clear_refs") << "5";
            const long before = StatusKb("VmRSS:");
            ImportFileOf(bytes, ".txt");
            const long added = StatusKb("VmHWM:") - before;
            if (write(pipeEnds[1], &added, sizeof added) != sizeof added)
                _exit(1);
            _exit(0);
        }
        long added = 0;
        if (read(pipeEnds[0], &added, sizeof added) != sizeof added)
            added = -1;
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        int status = 0;
        waitpid(child, &status, 0);
        perByte = double(added) * 1024.0 / double(bytes.size());
    }
    state.counters["file_MB"] = double(bytes.size()) / (1 << 20);
    state.counters["peak_per_byte"] = perByte;
}
BENCHMARK(BM_ImportMemory16MB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
