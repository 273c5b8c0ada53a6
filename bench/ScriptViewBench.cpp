// The script view's keystroke path without a window: one typed key (the decision, the
// document's typing command, relayout of the paragraph, auto-type and the caret update)
// in a 120-page script, with the caret in the middle of the script.
#include "ScriptGenerator.h"

#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "editor/CScriptEditor.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct TypingSetup {
    CTaviDoc doc;
    CScriptEditor editor{doc};
    CParagraph* target = nullptr;

    explicit TypingSetup(BYTE type)
    {
        DefaultConvWords(g_Settings.ConvWords);
        ResetHeaderWords(g_Settings.HeaderWords);
        GenerateScript(doc, 120, 4242);
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            doc.RelayoutParagraph(p);
        doc.UndoFlushCue();
        std::vector<CParagraph*> ofType;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            if (p->GetType() == type)
                ofType.push_back(p);
        target = ofType[ofType.size() / 2];
    }
};

} // namespace

// A word typed and taken back again in an action paragraph in the middle of the script:
// each iteration is one key (a character or a Backspace).
static void BM_ScriptViewKeyInAction(benchmark::State& state)
{
    TypingSetup s(PT_ACTION);
    s.editor.CaretSetPos(s.target, s.target->GetLength() - 1);
    const char* const word = "fridge ";
    int typed = 0;
    for (auto _ : state) {
        if (typed < 7) {
            s.editor.TypeCharacter(word[typed++], false);
        } else {
            s.editor.DoBackspaceKey();
            if (++typed == 14)
                typed = 0;
        }
        s.editor.CaretMoved(true);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptViewKeyInAction)->Unit(benchmark::kMicrosecond);

// A key in a cue, where every character asks the cue-name completion.
static void BM_ScriptViewKeyInCue(benchmark::State& state)
{
    TypingSetup s(PT_CUE);
    s.editor.CaretSetPos(s.target, 0);
    int typed = 0;
    for (auto _ : state) {
        if (typed == 0) {
            s.editor.TypeCharacter('M', true);
            typed = 1;
        } else {
            s.editor.DoBackspaceKey();
            typed = 0;
        }
        s.editor.CaretMoved(true);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptViewKeyInCue)->Unit(benchmark::kMicrosecond);
