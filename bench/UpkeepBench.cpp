// The production side following a 120-page script: a keystroke in a cue, renaming a
// character with hundreds of cues, Auto Locations, cutting the whole script and undoing
// it, sorting 200 characters.
#include "ScriptGenerator.h"

#include "common/WordLists.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CCharacterResource.h"
#include "production/ResourceCategories.h"

#include <benchmark/benchmark.h>

namespace {

// The generated script with the breakdown pages, sets, details and cast its headings and
// cues give, made by the upkeep itself; the ring is empty.
void PrepareProducedScript(CTaviDoc& doc, int pages = 120)
{
    ResetHeaderWords(g_Settings.HeaderWords);
    GenerateScript(doc, pages, 4711);
    doc.RebuildCueCounts();
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetOutlineLevel() >= 2)
            doc.DynamicHeaderAdded(p);
    doc.UndoFlushCue();
}

CParagraph* FindCue(CTaviDoc& doc, const char* name, int skip)
{
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_CUE && p->GetCueName() == name && skip-- <= 0)
            return p;
    return nullptr;
}

int CountCues(CTaviDoc& doc, const CCharacterResource* character)
{
    int n = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        n += p->GetType() == PT_CUE && character->MatchesCue(p->GetCueName());
    return n;
}

struct QuietBoxes {
    QuietBoxes() { previous = SetMessageBoxHandler([](const CString&, UINT, UINT) { return IDOK; }); }
    ~QuietBoxes() { SetMessageBoxHandler(previous); }
    MessageBoxHandler previous;
};

} // namespace

// A letter typed at the end of a cue and taken back again: two keystrokes, each counting
// the scene's cast again (goal: under 10 µs a keystroke).
static void BM_CueKeystroke(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareProducedScript(doc);
    CParagraph* cue = FindCue(doc, "ANNA", 40);
    for (auto _ : state) {
        DocPos pos(cue, cue->GetLength() - 1);
        doc.TypeChar(pos, 'X');
        DocPos back(cue, cue->GetLength() - 2);
        doc.DeleteCharAtCaret(back);
    }
    state.counters["keystrokes"] = benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CueKeystroke)->Unit(benchmark::kMicrosecond);

// Renaming JOE with all his cues (goal: under 2 ms for 300 cues on 120 pages; the
// generator gives him about 140 there, so the longer script gives him 300).
static void BM_RenameCharacter(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareProducedScript(doc, int(state.range(0)));
    auto* joe = static_cast<CCharacterResource*>(doc.FindResource(CAT_CAST, "JOE"));
    state.counters["cues"] = CountCues(doc, joe);
    for (auto _ : state) {
        doc.UndoAddHeadAtPara(UG_RENAME_CHARACTER, nullptr);
        doc.RenameCharacter(nullptr, joe, "JOSEPH");
        state.PauseTiming();
        doc.OnEditUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenameCharacter)->Arg(120)->Arg(260)->Unit(benchmark::kMillisecond);

// Auto Locations over the script's sets (goal: under 5 ms).
static void BM_AutoLocations(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareProducedScript(doc);
    int sets = 0;
    for (CElement* e : doc.GetResourceList())
        sets += e->GetType() == ET_SET;
    state.counters["sets"] = sets;
    for (auto _ : state) {
        doc.DoCmdAutoLocations();
        state.PauseTiming();
        doc.OnEditUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoLocations)->Unit(benchmark::kMillisecond);

// Cutting the whole script (every page, detail and character goes) and undoing the cut
// (goal: under 50 ms together). The cut records about nine entries a scene; a group that
// outgrows the 2,047 live entries of the ring loses its head and can no longer be undone,
// which the "undone" counter shows.
static void BM_CutWholeScriptAndUndo(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareProducedScript(doc, int(state.range(0)));
    state.counters["pages"] = doc.GetBreakdownPageList().GetCount();
    const int paragraphs = doc.GetParagraphIndex(doc.GetLastParagraph()) + 1;
    bool undone = true;
    int entries = 0;
    for (auto _ : state) {
        doc.UndoAddHeadAtPara(UG_CUT, nullptr);
        doc.RemoveParagraphRange(doc.GetFirstParagraph(), doc.GetLastParagraph(), false);
        // The ring was empty: the cursor counts the cut's entries until the ring wraps.
        entries = doc.GetUndoCursor() - doc.GetUndoOldest();
        doc.OnEditUndo();
        state.PauseTiming();
        undone = undone && doc.GetParagraphIndex(doc.GetLastParagraph()) + 1 == paragraphs;
        if (!undone)
            PrepareProducedScript(doc, int(state.range(0)));
        doc.UndoFlushCue();
        state.ResumeTiming();
    }
    state.counters["undone"] = undone ? 1 : 0;
    if (undone)
        state.counters["entries"] = entries;
}
BENCHMARK(BM_CutWholeScriptAndUndo)->Arg(50)->Arg(120)->Unit(benchmark::kMillisecond);

// Sorting 200 characters listed in reverse order (goal: under 5 ms).
static void BM_SortCharacters(benchmark::State& state)
{
    QuietBoxes quiet;
    CTaviDoc doc;
    doc.DeleteContents();
    for (int i = 199; i >= 0; i--)
        doc.FindOrCreateResource(CAT_CAST, CString::Formatted("CHARACTER %03d", i), true);
    doc.UndoFlushCue();
    for (auto _ : state) {
        doc.DoCmdSortCharacters();
        state.PauseTiming();
        doc.OnEditUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortCharacters)->Unit(benchmark::kMillisecond);
