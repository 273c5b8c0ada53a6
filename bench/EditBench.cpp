#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// A generated script with every paragraph laid out and an empty undo ring.
void PrepareScript(CTaviDoc& doc, int pages)
{
    GenerateScript(doc, pages, 4242);
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        doc.RelayoutParagraph(p);
    doc.UndoFlushCue();
}

} // namespace

// Typing 10,000 characters into a 120-page script, 100 in each of 100 paragraphs spread
// over the script, undo groups included (the goal: under 20 ms in all).
static void BM_Typing10000Characters(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareScript(doc, 120);
    std::vector<CParagraph*> actions;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_ACTION)
            actions.push_back(p);
    std::vector<CParagraph*> targets;
    for (size_t i = 0; i < 100 && !actions.empty(); i++)
        targets.push_back(actions[i * actions.size() / 100]);
    const char* const text = "the quick brown fox jumps over the lazy dog ";
    for (auto _ : state) {
        for (CParagraph* p : targets) {
            DocPos pos(p, 0);
            for (int i = 0; i < 100; i++)
                doc.TypeChar(pos, text[i % 44]);
        }
        doc.TypeEnd(nullptr);
        state.PauseTiming();
        while (doc.GetUndoGroupCount() > 0)
            doc.OnEditUndo();
        doc.UndoFlushCue();
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = double(targets.size());
}
BENCHMARK(BM_Typing10000Characters)->Unit(benchmark::kMillisecond);

namespace {

// One group of 2,000 word replacements, one text entry each (the most a Replace All of
// 2,000 hits can record).
int Replace2000Words(CTaviDoc& doc)
{
    doc.UndoAddHead(UG_REPLACE_ALL, -1, -1);
    int hits = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p && hits < 2000; p = p->GetNext()) {
        // The text moves to a new buffer with each replacement: search on by offset.
        int from = 0;
        while (hits < 2000) {
            const char* at = std::strstr(p->GetText() + from, "the ");
            if (!at)
                break;
            int caret = int(at - p->GetText());
            doc.OverwriteText(p, caret, 3, "THE");
            from = caret + 3;
            hits++;
        }
    }
    return hits;
}

} // namespace

// Undoing it over a 500-page script (the goal for a 2,000-hit Replace All: under 20 ms).
static void BM_Undo2000WordReplacements(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareScript(doc, 500);
    state.counters["hits"] = Replace2000Words(doc);
    for (auto _ : state) {
        doc.OnEditUndo();
        state.PauseTiming();
        doc.OnEditRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Undo2000WordReplacements)->Unit(benchmark::kMillisecond);

// Redoing it again (the goal: under 20 ms).
static void BM_Redo2000WordReplacements(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareScript(doc, 500);
    state.counters["hits"] = Replace2000Words(doc);
    for (auto _ : state) {
        state.PauseTiming();
        doc.OnEditUndo();
        state.ResumeTiming();
        doc.OnEditRedo();
    }
}
BENCHMARK(BM_Redo2000WordReplacements)->Unit(benchmark::kMillisecond);
