#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"
#include "document/IClipboard.h"
#include "editor/CScriptEditor.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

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

namespace {

// A 300-page script as an import leaves it: headings with their details, breakdown pages
// and sets, cues with their cast, the undo ring empty.
void PrepareProduction(CTaviDoc& doc)
{
    PrepareScript(doc, 300);
    doc.ConvertVersion1();
    doc.UndoFlushCue();
}

void CutAll(CTaviDoc& doc)
{
    CParagraph* last = doc.GetLastParagraph();
    doc.UndoAddHeadAtPos(UG_CUT, DocPos(doc.GetFirstParagraph(), 0));
    CTaviDoc::FreeParagraphChain(doc.DeleteBetween(DocPos(doc.GetFirstParagraph(), 0),
                                                   DocPos(last, last->GetLength() - 1)));
}

} // namespace

// Cutting the whole of a 300-page script, breakdown upkeep included: one undo group of
// tens of thousands of entries (the goal: under 200 ms).
static void BM_CutWholeScript300Pages(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareProduction(doc);
    for (auto _ : state) {
        CutAll(doc);
        state.PauseTiming();
        state.counters["ring_slots"] = doc.GetUndoRingSize();
        doc.OnEditUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CutWholeScript300Pages)->Unit(benchmark::kMillisecond);

// Undoing that cut, which brings back every paragraph, page, set and cast count (the
// goal: under 200 ms).
static void BM_UndoCutWholeScript300Pages(benchmark::State& state)
{
    CTaviDoc doc;
    PrepareProduction(doc);
    for (auto _ : state) {
        state.PauseTiming();
        CutAll(doc);
        state.ResumeTiming();
        doc.OnEditUndo();
    }
    int paragraphs = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        paragraphs++;
    state.counters["paragraphs"] = paragraphs;
}
BENCHMARK(BM_UndoCutWholeScript300Pages)->Unit(benchmark::kMillisecond);

namespace {

class CBenchClipboard : public IClipboard {
public:
    std::vector<unsigned char> bytes;
    bool Store(const std::vector<unsigned char>& b, const CString&) override
    {
        bytes = b;
        return true;
    }
    bool GetPrivate(std::vector<unsigned char>& out) override
    {
        out = bytes;
        return true;
    }
    bool GetText(CString&) override { return false; }
    bool HasPrivate() override { return true; }
    bool HasText() override { return false; }
};

} // namespace

// Pasting paragraphs that each carry a note, as the script view pastes (the notes become
// elements of the script, each with its undo entry): linear in their count (the goal:
// 80,000 notes in under 500 ms, within five times the time of 16,000).
static void BM_PasteNotes(benchmark::State& state)
{
    CBenchClipboard clipboard;
    for (int i = 0; i < state.range(0); i++) {
        const std::string text = "Line " + std::to_string(i) + " of the pasted action.";
        clipboard.bytes.push_back(PT_ACTION);
        clipboard.bytes.push_back(0);
        clipboard.bytes.push_back(PARA2_HAS_NOTE);
        clipboard.bytes.insert(clipboard.bytes.end(), text.begin(), text.end());
        clipboard.bytes.push_back(0);
        const std::string note = "note " + std::to_string(i);
        clipboard.bytes.insert(clipboard.bytes.end(), note.begin(), note.end());
        clipboard.bytes.push_back(0);
    }
    clipboard.bytes.push_back(255);
    clipboard.bytes.push_back(3);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CTaviDoc>();
        PrepareScript(*doc, 5);
        doc->SetClipboard(&clipboard);
        auto editor = std::make_unique<CScriptEditor>(*doc);
        editor->CaretSetPos(doc->GetFirstParagraph()->GetNext(), 0);
        state.ResumeTiming();
        editor->Paste();
        state.PauseTiming();
        state.counters["notes"] = doc->GetNoteList().GetCount();
        doc->SetClipboard(nullptr);
        editor.reset();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteNotes)->Arg(16000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(1);
