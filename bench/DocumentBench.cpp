#include "ScriptGenerator.h"

#include "document/CParaNote.h"
#include "document/CTaviDoc.h"
#include "platform/base/CArchive.h"

#include <benchmark/benchmark.h>

// Building a script of 30, 120 and 300 pages in memory (the goal for 120 pages: under 2 ms).
static void BM_BuildScript(benchmark::State& state)
{
    CTaviDoc doc;
    GENERATED_SCRIPT info;
    for (auto _ : state)
        info = GenerateScript(doc, int(state.range(0)), 1234);
    state.counters["paragraphs"] = info.paragraphs;
    state.counters["scenes"] = info.scenes;
}
BENCHMARK(BM_BuildScript)->Arg(30)->Arg(120)->Arg(300)->Unit(benchmark::kMicrosecond);

// Emptying the document again after a 120-page script.
static void BM_DeleteContents(benchmark::State& state)
{
    CTaviDoc doc;
    for (auto _ : state) {
        state.PauseTiming();
        GenerateScript(doc, 120, 99);
        state.ResumeTiming();
        doc.DeleteContents();
    }
}
BENCHMARK(BM_DeleteContents)->Unit(benchmark::kMicrosecond);

// Storing a list of n paragraph-bound elements: one pass, however many elements (linear).
static void BM_StoreBoundList(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateScript(doc, 300, 7);
    CElementList& notes = doc.GetNoteList();
    const int n = int(state.range(0));
    CParagraph* p = doc.GetFirstParagraph();
    for (int i = 0; i < n; i++) {
        notes.AddElement(new CParaNote(p));
        p = p->GetNext() ? p->GetNext() : doc.GetFirstParagraph();
    }
    for (auto _ : state) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        notes.Serialize(ar, &doc);
        ar.Close();
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_StoreBoundList)->RangeMultiplier(2)->Range(625, 5000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// Reading the same list back: paragraphs are found by index in one pass.
static void BM_ReadBoundList(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateScript(doc, 300, 7);
    const int n = int(state.range(0));
    std::vector<BYTE> bytes;
    {
        CElementList notes;
        CParagraph* p = doc.GetFirstParagraph();
        for (int i = 0; i < n; i++) {
            notes.AddElement(new CParaNote(p));
            p = p->GetNext() ? p->GetNext() : doc.GetFirstParagraph();
        }
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.SetObjectSchema(5);
        notes.Serialize(ar, &doc);
        ar.Close();
        bytes = file.Detach();
    }
    for (auto _ : state) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        ar.SetObjectSchema(5);
        doc.GetNoteList().Serialize(ar, &doc);
        benchmark::DoNotOptimize(doc.GetNoteList().GetCount());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ReadBoundList)->RangeMultiplier(2)->Range(625, 5000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// A new view width lays the whole 120-page script out again on screen.
static void BM_SetViewWidth(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateScript(doc, 120, 5);
    int width = 800;
    for (auto _ : state) {
        width = width == 800 ? 801 : 800;
        doc.SetViewWidth(width);
    }
    state.counters["lines"] = doc.GetScriptLineCount();
}
BENCHMARK(BM_SetViewWidth)->Unit(benchmark::kMicrosecond);

// Moving the current paragraph through a 120-page script, one paragraph at a time.
static void BM_UpdateCurrentParaWalk(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateScript(doc, 120, 6);
    CParagraph* p = doc.GetFirstParagraph();
    for (auto _ : state) {
        doc.UpdateCurrentPara(nullptr, p);
        p = p->GetNext() ? p->GetNext() : doc.GetFirstParagraph();
    }
}
BENCHMARK(BM_UpdateCurrentParaWalk)->Unit(benchmark::kMicrosecond);
