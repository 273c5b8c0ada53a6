#include "reports/CHTMWriter.h"
#include "reports/CTXTWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

// Writing a 120-page script of 55 styled lines a page as the print engine's text export
// does, to a file in the temporary folder, with the atomic replace at the end.
template <class W>
static void ExportScript(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "tavi_writer_bench.out").string();
    const std::string heading = "\2INT. KITCHEN - NIGHT\5";
    const std::string action = "Maria stirs the pot & waits for the \1door\4 to open.\x1e She listens.";
    for (auto _ : state) {
        W w;
        w.Open(path.c_str());
        w.BeginDocument();
        for (int page = 0; page < 120; ++page) {
            w.BeginPage();
            for (int line = 0; line < 55; ++line) {
                const std::string& text = line % 11 == 0 ? heading : action;
                w.WriteLine(text.data(), int(text.size()));
            }
            w.PageBreak();
        }
        w.EndDocument();
        w.Close();
    }
    std::filesystem::remove(path);
}
BENCHMARK(ExportScript<CTXTWriter>)->Name("BM_TextExport120Pages")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportScript<CHTMWriter>)->Name("BM_HtmlExport120Pages")->Unit(benchmark::kMillisecond);
