// The spelling engine and the thesaurus over the data the build makes: loading Main.dct
// (goal: under 5 ms), checking every word of a 120-page script (under 10 ms),
// suggestions for one misspelt word (under 2 ms) and a thesaurus lookup (under 200 µs).
#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"
#include "editor/CSpellChecker.h"
#include "editor/CThesDlg.h"
#include "platform/base/AfxMessageBox.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A user folder of its own for the custom and session stores.
const char* UserFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/tavi-bench-spell-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        return std::string(pattern);
    }();
    return folder.c_str();
}

const char* const kMisspellings[] = {"recieve", "teh", "goverment", "untill", "definately",
                                     "occured", "accomodate", "Kitchan", "does'nt", "awarness"};

} // namespace

static void BM_SpellLoadMainDictionary(benchmark::State& state)
{
    for (auto _ : state) {
        CSpellDictionary main;
        main.SetFolder(TAVI_BUILT_DATA);
        if (main.ReadFile("Main.dct") != SPELL_OK)
            state.SkipWithError("Main.dct cannot be read");
        benchmark::DoNotOptimize(main.GetItemCount());
    }
}
BENCHMARK(BM_SpellLoadMainDictionary)->Unit(benchmark::kMicrosecond);

// Every paragraph of a 120-page script checked in full against the three stores.
static void BM_SpellPass120Pages(benchmark::State& state)
{
    CSpellChecker engine;
    if (!engine.InitSpellCheck(TAVI_BUILT_DATA, UserFolder())) {
        state.SkipWithError("the dictionaries cannot be read");
        return;
    }
    CTaviDoc doc;
    const GENERATED_SCRIPT info = GenerateScript(doc, 120, 2024);
    int marks = 0;
    for (auto _ : state) {
        doc.SpellRebuildAll(nullptr, -1);
        marks = 0;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            marks += p->GetSpellMarks().GetSize();
    }
    state.counters["paragraphs"] = info.paragraphs;
    state.counters["marks"] = marks;
    doc.DeleteContents();
}
BENCHMARK(BM_SpellPass120Pages)->Unit(benchmark::kMillisecond);

// Suggestions for one misspelt word, over a table of common misspellings.
static void BM_SpellSuggestions(benchmark::State& state)
{
    CSpellDictionary main;
    main.SetFolder(TAVI_BUILT_DATA);
    if (main.ReadFile("Main.dct") != SPELL_OK) {
        state.SkipWithError("Main.dct cannot be read");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(main.GetSuggestions(kMisspellings[i]));
        i = (i + 1) % std::size(kMisspellings);
    }
}
BENCHMARK(BM_SpellSuggestions)->Unit(benchmark::kMicrosecond);

// A lookup as the dialog makes it: the word (or its stem) found, its clusters listed and
// the first one's tree filled.
static void BM_ThesaurusLookup(benchmark::State& state)
{
    SetMessageBoxHandler([](const CString&, UINT, UINT) { return IDOK; });
    CThesDlg dlg(TAVI_BUILT_DATA, "happy");
    if (!dlg.OnInitDialog()) {
        state.SkipWithError("the thesaurus cannot be opened");
        return;
    }
    const char* const words[] = {"run", "door", "happier", "cities", "ran", "quickly", "walked", "house"};
    size_t i = 0;
    for (auto _ : state) {
        dlg.LookUp(words[i]);
        benchmark::DoNotOptimize(dlg.GetListItems().size());
        i = (i + 1) % std::size(words);
    }
    SetMessageBoxHandler(nullptr);
}
BENCHMARK(BM_ThesaurusLookup)->Unit(benchmark::kMicrosecond);

// Opening the thesaurus: thes.bin read, the pool mapped, the index read.
static void BM_ThesaurusOpen(benchmark::State& state)
{
    for (auto _ : state) {
        CThesaurus t;
        if (!t.OpenData(TAVI_BUILT_DATA))
            state.SkipWithError("the thesaurus cannot be opened");
        benchmark::DoNotOptimize(t.GetSetCount());
    }
}
BENCHMARK(BM_ThesaurusOpen)->Unit(benchmark::kMillisecond);
