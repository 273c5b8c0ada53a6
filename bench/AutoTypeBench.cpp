#include "ScriptGenerator.h"

#include "common/WordLists.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A 120-page script with the statistics of a loaded document.
void PrepareScript(CTaviDoc& doc)
{
    ResetHeaderWords(g_Settings.HeaderWords);
    GenerateScript(doc, 120, 4711);
    doc.RebuildHeaderStatistics();
    doc.RebuildCueStatistics();
    doc.RebuildTransitionCandidates();
    const CStringList none;
    for (const char* name : {"JOE", "JOELLE", "JOEY", "MARY", "MARTIN", "ANN"})
        doc.RegisterCharacterCue(name, none);
}

// Message boxes answer at once and say nothing.
struct QuietBoxes {
    QuietBoxes() { previous = SetMessageBoxHandler([](const CString&, UINT, UINT) { return IDOK; }); }
    ~QuietBoxes() { SetMessageBoxHandler(previous); }
    MessageBoxHandler previous;
};

} // namespace

// One completion while a scene header, a transition or a cue is typed (goal: under 50 µs).
static void BM_HeaderCompletion(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareScript(doc);
    const char typed[] = "INT. K";
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.FindHeaderCompletion(typed, 6, 6));
        doc.GetWordStats(WS_FIRST_SEGMENTS).SetAllMarks(0);
    }
}
BENCHMARK(BM_HeaderCompletion)->Unit(benchmark::kMicrosecond);

static void BM_TransitionCompletion(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareScript(doc);
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.FindTransitionCompletion("CUT", 3));
        doc.SetTransitionOfferCounts(0);
    }
}
BENCHMARK(BM_TransitionCompletion)->Unit(benchmark::kMicrosecond);

static void BM_GuessCue(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareScript(doc);
    CParagraph* cue = doc.GetLastParagraph();
    for (CParagraph* p = cue; p && p != doc.GetSentinel(); p = p->GetPrev())
        if (p->GetType() == PT_CUE) {
            cue = p;
            break;
        }
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.GuessCue(cue, 2));
        doc.SetCueOfferCounts(0);
    }
}
BENCHMARK(BM_GuessCue)->Unit(benchmark::kMicrosecond);

namespace {

// Puts four hits into action and dialogue paragraphs until there are 2,000, then replaces
// them all; answers the number of hits.
int PrepareReplaceAll(CTaviDoc& doc)
{
    PrepareScript(doc);
    int hits = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p && hits < 2000; p = p->GetNext()) {
        if (p->GetType() != PT_ACTION && p->GetType() != PT_DIALOGUE)
            continue;
        std::string text(p->GetText(), size_t(p->GetLength() - 1));
        text += " qdoor, qdoor, qdoor and qdoor.";
        p->SetText(text.c_str());
        doc.RelayoutParagraph(p);
        hits += 4;
    }
    doc.UndoFlushCue();
    doc.DoCmdReplaceAll("qdoor", "gate", FIND_ACTION | FIND_DIALOGUE, 0);
    return hits;
}

} // namespace

// Undoing, and redoing, a Replace All of 2,000 hits (goal: under 20 ms each).
static void BM_UndoReplaceAll(benchmark::State& state)
{
    QuietBoxes quiet;
    CTaviDoc doc;
    const int hits = PrepareReplaceAll(doc);
    for (auto _ : state) {
        doc.OnEditUndo();
        state.PauseTiming();
        doc.OnEditRedo();
        state.ResumeTiming();
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_UndoReplaceAll)->Unit(benchmark::kMillisecond);

static void BM_RedoReplaceAll(benchmark::State& state)
{
    QuietBoxes quiet;
    CTaviDoc doc;
    const int hits = PrepareReplaceAll(doc);
    for (auto _ : state) {
        state.PauseTiming();
        doc.OnEditUndo();
        state.ResumeTiming();
        doc.OnEditRedo();
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_RedoReplaceAll)->Unit(benchmark::kMillisecond);

// The Replace All itself, for reference.
static void BM_ReplaceAll(benchmark::State& state)
{
    QuietBoxes quiet;
    CTaviDoc doc;
    PrepareReplaceAll(doc);
    for (auto _ : state) {
        state.PauseTiming();
        doc.OnEditUndo();
        state.ResumeTiming();
        doc.DoCmdReplaceAll("qdoor", "gate", FIND_ACTION | FIND_DIALOGUE, 0);
    }
}
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);
