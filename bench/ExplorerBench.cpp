// The explorers' item trees without a window: a full rebuild of a character tree of about
// 5,000 items (the goal: under 200 ms with its window), and what a typed key costs with
// the four explorers shown and refreshed as the idle pass does (the goal: under 2 ms, and
// no rebuild while typing).
#include "ScriptGenerator.h"
#include "ShownExplorerWindow.h"

#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "editor/CScriptEditor.h"
#include "story/explorers/CCharacterExplorerView.h"
#include "story/explorers/CHeaderExplorerView.h"
#include "story/explorers/CLocationExplorerView.h"
#include "story/explorers/CThreadExplorerView.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

void ProduceScript(CTaviDoc& doc, int pages)
{
    DefaultConvWords(g_Settings.ConvWords);
    ResetHeaderWords(g_Settings.HeaderWords);
    GenerateScript(doc, pages, 4242);
    doc.ConvertVersion1();
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        doc.RelayoutParagraph(p);
    doc.UndoFlushCue();
}

} // namespace

// A 400-page script's cast: about 5,000 items (characters, their scenes and cues).
static void BM_CharacterTreeRebuild(benchmark::State& state)
{
    CTaviDoc doc;
    ProduceScript(doc, 400);
    ShownExplorerWindow window;
    CCharacterExplorerView view(&doc);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    for (auto _ : state)
        view.Rebuild();
    state.counters["items"] = double(view.CountItems());
    view.SetWindow(nullptr);
}
BENCHMARK(BM_CharacterTreeRebuild)->Unit(benchmark::kMillisecond);

namespace {

struct ExplorersShown {
    CTaviDoc doc;
    CScriptEditor editor{doc};
    ShownExplorerWindow window;
    std::vector<std::unique_ptr<CExplorerView>> views;

    explicit ExplorersShown(BYTE type)
    {
        ProduceScript(doc, 120);
        views.push_back(std::make_unique<CHeaderExplorerView>(&doc));
        views.push_back(std::make_unique<CCharacterExplorerView>(&doc));
        views.push_back(std::make_unique<CLocationExplorerView>(&doc));
        views.push_back(std::make_unique<CThreadExplorerView>(&doc));
        for (auto& v : views) {
            v->SetWindow(&window);
            v->OnInitialUpdate();
            v->FlushPendingRefresh();
        }
        std::vector<CParagraph*> ofType;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            if (p->GetType() == type)
                ofType.push_back(p);
        CParagraph* target = ofType[ofType.size() / 2];
        editor.CaretSetPos(target, type == PT_CUE ? 0 : target->GetLength() - 1);
        editor.CaretMoved(true);
        Idle();
        window.clears = 0;
    }
    ~ExplorersShown()
    {
        for (auto& v : views)
            v->SetWindow(nullptr);
    }
    void Idle()
    {
        doc.FlushDeferredHints();
        for (auto& v : views)
            v->FlushPendingRefresh();
    }
};

// A key typed or taken back, the caret's update, then the explorers' refresh; with
// endRun, every key also ends its typing run, so that the explorers get the hints of a
// finished edit (the paragraph's text, a cue's cast) each time.
void TypeAndRefresh(benchmark::State& state, BYTE type, const char* word, bool endRun = false)
{
    ExplorersShown s(type);
    const int length = int(std::strlen(word));
    int typed = 0;
    for (auto _ : state) {
        if (typed < length) {
            s.editor.TypeCharacter(word[typed++], type == PT_CUE);
        } else {
            s.editor.DoBackspaceKey();
            if (++typed == 2 * length)
                typed = 0;
        }
        s.editor.CaretMoved(true);
        if (endRun)
            s.doc.TypeEnd(nullptr);
        s.Idle();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rebuilds"] = double(s.window.clears);
}

} // namespace

static void BM_ExplorersKeyInDialogue(benchmark::State& state) { TypeAndRefresh(state, PT_DIALOGUE, "fridge "); }
BENCHMARK(BM_ExplorersKeyInDialogue)->Unit(benchmark::kMicrosecond);

static void BM_ExplorersKeyInCue(benchmark::State& state) { TypeAndRefresh(state, PT_CUE, "M"); }
BENCHMARK(BM_ExplorersKeyInCue)->Unit(benchmark::kMicrosecond);

static void BM_ExplorersKeyEndingTheRunInCue(benchmark::State& state) { TypeAndRefresh(state, PT_CUE, "M", true); }
BENCHMARK(BM_ExplorersKeyEndingTheRunInCue)->Unit(benchmark::kMicrosecond);

static void BM_ExplorersKeyEndingTheRunInDialogue(benchmark::State& state)
{
    TypeAndRefresh(state, PT_DIALOGUE, "fridge ", true);
}
BENCHMARK(BM_ExplorersKeyEndingTheRunInDialogue)->Unit(benchmark::kMicrosecond);
