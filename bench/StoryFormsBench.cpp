// The story forms' lists on a 120-page script made by the upkeep: the dialogue list of a
// character with about 300 cues filled again (goal: under 5 ms), and the bookmark list of
// every fifteenth paragraph.
#include "ScriptGenerator.h"

#include "app/story/CParagraphLines.h"
#include "document/CTaviDoc.h"
#include "production/CCharacterResource.h"

#include <benchmark/benchmark.h>


static void BM_FillDialogueList(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateProducedScript(doc, 120, 4711);
    CCharacterResource* joe = doc.FindCastMember("JOE");
    if (!joe) {
        state.SkipWithError("no JOE in the script");
        return;
    }
    // Joe takes over other names until about 300 cues are his.
    auto countCues = [&] {
        int cues = 0;
        for (const CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            cues += p->GetType() == PT_CUE && joe->MatchesCue(p->GetCueName());
        return cues;
    };
    for (const char* other : {"SAM", "ANNA", "MARIA"})
        if (countCues() < 300)
            joe->InsertAlias(other, -1);
    doc.SetCurrentCharacter(nullptr, joe);
    CParagraphLines lines;
    int speeches = 0;
    for (auto _ : state) {
        lines.FillDialogue(doc);
        speeches = lines.GetCount();
        benchmark::DoNotOptimize(speeches);
    }
    state.counters["cues"] = countCues();
    state.counters["lines"] = speeches;
}
BENCHMARK(BM_FillDialogueList)->Unit(benchmark::kMillisecond);

static void BM_FillBookmarkList(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateProducedScript(doc, 120, 4711);
    // Every fifteenth paragraph bookmarked.
    int index = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (index++ % 15 == 0)
            doc.ToggleBookmark(p);
    CParagraphLines lines;
    for (auto _ : state) {
        lines.FillBookmarks(doc);
        benchmark::DoNotOptimize(lines.GetCount());
    }
    state.counters["lines"] = lines.GetCount();
}
BENCHMARK(BM_FillBookmarkList)->Unit(benchmark::kMillisecond);
