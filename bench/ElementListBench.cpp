#include "document/CTaviDoc.h"
#include "platform/base/CArchive.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

std::vector<BYTE> StoreList(CElementList& list, CTaviDoc& doc)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.SetObjectSchema(5);
    list.Serialize(ar, &doc);
    ar.Close();
    return file.Detach();
}

void ReadList(benchmark::State& state, CElementList& list, CTaviDoc& doc, const std::vector<BYTE>& bytes)
{
    for (auto _ : state) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        ar.SetObjectSchema(5);
        list.Serialize(ar, &doc);
        benchmark::DoNotOptimize(list.GetCount());
    }
    state.SetComplexityN(state.range(0));
}

// n threads, each the parent of the next: the longest parent chains a list can hold.
void FillThreadChain(CTaviDoc& doc, int n)
{
    CElementList& threads = doc.GetThreadList();
    threads.Clear();
    CThread* parent = nullptr;
    for (int i = 0; i < n; i++) {
        auto* thread = new CThread;
        thread->SetParent(parent);
        threads.AddElement(thread);
        parent = thread;
    }
}

} // namespace

// Reading a thread list whose threads form one chain: every parent link is checked for a
// loop (goal for 60,000 threads: well under 100 ms, and linear).
static void BM_ReadThreadChain(benchmark::State& state)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    FillThreadChain(doc, int(state.range(0)));
    const std::vector<BYTE> bytes = StoreList(doc.GetThreadList(), doc);
    ReadList(state, doc.GetThreadList(), doc, bytes);
}
BENCHMARK(BM_ReadThreadChain)->Arg(7500)->Arg(15000)->Arg(30000)->Arg(60000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Reading an outline of n steps, step i on thread i of n threads: every step finds its
// thread by position (goal for 60,000 steps: well under 100 ms, and linear).
static void BM_ReadStepsOnThreads(benchmark::State& state)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    const int n = int(state.range(0));
    CElementList& threads = doc.GetThreadList();
    CElementList& outline = doc.GetOutlineElementList();
    doc.GetScriptOrderList().Clear();
    doc.GetChronoList().Clear();
    outline.Clear();
    threads.Clear();
    for (int i = 0; i < n; i++) {
        auto* thread = new CThread;
        threads.AddElement(thread);
        auto* step = new CStep;
        step->SetThread(thread);
        outline.AddElement(step);
    }
    const std::vector<BYTE> bytes = StoreList(outline, doc);
    ReadList(state, outline, doc, bytes);
}
BENCHMARK(BM_ReadStepsOnThreads)->Arg(7500)->Arg(15000)->Arg(30000)->Arg(60000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
