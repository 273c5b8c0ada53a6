#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/gdi/CMeasureDC.h"

#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// A generated script with the format prepared on the virtual printer.
struct PAGINATED {
    CTaviDoc doc;
    TPrint print{doc.GetSentinel()};
    CMeasureDC dc;
    explicit PAGINATED(int pages)
    {
        GenerateScript(doc, pages, 4321);
        print.PrepareDevice(&dc);
    }
};

} // namespace

// Layout and pagination of a whole script from scratch (goals: 120 pages under 1 ms,
// 300 pages under 3 ms).
static void BM_LayoutAndPaginate(benchmark::State& state)
{
    PAGINATED s(int(state.range(0)));
    for (auto _ : state)
        s.print.ScratchBuild(false);
    state.counters["pages"] = s.print.GetPages().GetCount();
    int paragraphs = 0, chars = 0;
    for (CParagraph* p = s.doc.GetFirstParagraph(); p; p = p->GetNext()) {
        paragraphs++;
        chars += p->GetLength();
    }
    state.counters["paragraphs"] = paragraphs;
    state.counters["chars"] = chars;
}
BENCHMARK(BM_LayoutAndPaginate)->Arg(120)->Arg(300)->Unit(benchmark::kMicrosecond);

// Heap in use for a 120-page script generated, laid out and paginated (goal: under 8 MB).
static void BM_HeapOfPaginatedScript(benchmark::State& state)
{
    size_t heap = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto s = std::make_unique<PAGINATED>(120);
        s->print.ScratchBuild(false);
        heap = std::max(heap, mallinfo2().uordblks - before); // the first run also fills the block pools
    }
    state.counters["heap_MB"] = double(heap) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HeapOfPaginatedScript)->Iterations(3)->Unit(benchmark::kMillisecond);

// Pagination alone, the paragraphs already laid out.
static void BM_PaginateOnly(benchmark::State& state)
{
    PAGINATED s(120);
    s.print.ScratchBuild(false);
    for (auto _ : state)
        s.print.ScratchBuild(true);
    state.counters["pages"] = s.print.GetPages().GetCount();
}
BENCHMARK(BM_PaginateOnly)->Unit(benchmark::kMicrosecond);

// Typing into one paragraph in the middle of a 120-page script: its re-layout and the
// incremental repagination that follows (goal: under 20 us).
static void BM_EditParagraphAndRepaginate(benchmark::State& state)
{
    PAGINATED s(120);
    s.print.ScratchBuild(false);
    CParagraph* para = s.doc.GetFirstParagraph();
    for (int i = 0; i < 1500 && para->GetNext(); i++)
        para = para->GetNext();
    while (para->GetNext() && para->GetType() != PT_ACTION)
        para = para->GetNext();
    int n = 0;
    for (auto _ : state) {
        // Alternately add and remove a word, so that the layout changes both ways.
        if (n++ & 1)
            para->SetText(CString(para->GetText(), para->GetLength() - 1).Left(para->GetLength() - 7));
        else
            para->SetText(CString(para->GetText(), para->GetLength() - 1) + " extra");
        s.print.GetSetup().LayoutParagraph(para);
        s.print.ParagraphChanged(para);
        s.print.Repaginate();
    }
}
BENCHMARK(BM_EditParagraphAndRepaginate)->Unit(benchmark::kMicrosecond);

// Re-laying out every paragraph at a new width (goal: under 2 ms for 120 pages).
static void BM_RelayoutAtNewWidth(benchmark::State& state)
{
    PAGINATED s(120);
    CPrintSetup& setup = s.print.GetSetup();
    int shift = 0;
    for (auto _ : state) {
        shift = shift ? 0 : 288;
        for (int slot = 0; slot < FORMAT_SLOTS; slot++)
            setup.m_right[slot] -= shift ? 288 : -288;
        setup.RecalcBreaks(s.doc.GetFirstParagraph());
    }
}
BENCHMARK(BM_RelayoutAtNewWidth)->Unit(benchmark::kMicrosecond);
