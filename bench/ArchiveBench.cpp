#include "platform/base/CArchive.h"

#include <benchmark/benchmark.h>

// Writing and reading back a stream of mixed numbers and strings, as a document file does.
static void BM_ArchiveRoundTrip(benchmark::State& state)
{
    const CString text("INT. KITCHEN - NIGHT");
    for (auto _ : state) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            for (int i = 0; i < 10000; ++i)
                ar << i << WORD(i) << text;
            ar.Close();
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        int n;
        WORD w;
        CString s;
        for (int i = 0; i < 10000; ++i)
            ar >> n >> w >> s;
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_ArchiveRoundTrip);
