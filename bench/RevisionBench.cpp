// Revision tracking on a generated 120-page script (about 150 scenes), locked as a first
// production draft. Goals: rematching the edited scene under 1 ms, RematchAll under
// 20 ms, locking a draft under 2 ms, the revised-page build after an edit under 2 ms.
#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"
#include "platform/gdi/CMeasureDC.h"

#include <benchmark/benchmark.h>

namespace {

struct LOCKED_SCRIPT {
    CTaviDoc doc;
    CMeasureDC dc;
    GENERATED_SCRIPT script;
    LOCKED_SCRIPT()
    {
        dc.SetMapMode(MM_TWIPS);
        script = GenerateScript(doc, 120, 4321);
        doc.SetPathName("/nonexistent/bench.scp");
        doc.SetRevisionSave([] { return true; });
        doc.OnRevisionTrackingMode();
        Build(PRINT_FIRST_PRODUCTION);
        doc.GetPrint().m_printOrigin = 1;
        doc.LockPrintedDraft(true);
        doc.RematchAll();
    }
    void Build(int mode)
    {
        TPrint& print = doc.GetPrint();
        print.SetPrintMode(mode);
        print.PrepareDevice(&dc);
        print.BuildAllPages();
    }
    // An action paragraph in the middle of the script.
    CParagraph* Middle()
    {
        int n = 0;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            if (++n > script.paragraphs / 2 && p->GetType() == PT_ACTION)
                return p;
        return doc.GetFirstParagraph();
    }
};

// Two texts that take turns, so that every iteration is an edit.
void Edit(CTaviDoc& doc, CParagraph* p, int i)
{
    doc.ReplaceParaText(p, i & 1 ? "The lights go out all at once and somebody screams." : "The lights flicker.", -1,
                        false, 0, false);
}

} // namespace

static void BM_RematchEditedScene(benchmark::State& state)
{
    LOCKED_SCRIPT s;
    CParagraph* p = s.Middle();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Edit(s.doc, p, i++);
        state.ResumeTiming();
        s.doc.MatchSnapshotUpdate();
    }
    state.counters["scenes"] = s.script.scenes;
}
BENCHMARK(BM_RematchEditedScene)->Unit(benchmark::kMicrosecond);

static void BM_RematchAll(benchmark::State& state)
{
    LOCKED_SCRIPT s;
    Edit(s.doc, s.Middle(), 1);
    for (auto _ : state)
        s.doc.RematchAll();
    state.counters["scenes"] = s.script.scenes;
}
BENCHMARK(BM_RematchAll)->Unit(benchmark::kMillisecond);

static void BM_LockDraft(benchmark::State& state)
{
    LOCKED_SCRIPT s;
    for (auto _ : state) {
        state.PauseTiming();
        s.Build(PRINT_FIRST_PRODUCTION);
        state.ResumeTiming();
        s.doc.GetPrint().Lock();
    }
    state.counters["pages"] = s.doc.GetPrint().GetLockedPages().GetCount();
}
BENCHMARK(BM_LockDraft)->Unit(benchmark::kMicrosecond);

static void BM_RevisionBuildAfterEdit(benchmark::State& state)
{
    LOCKED_SCRIPT s;
    s.Build(PRINT_REVISION_SET);
    CParagraph* p = s.Middle();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Edit(s.doc, p, i++);
        s.doc.MatchSnapshotUpdate();
        state.ResumeTiming();
        s.doc.GetPrint().RevisionBuild(false);
    }
    state.counters["pages"] = s.doc.GetPrint().GetPages().GetCount();
    state.counters["revised"] = s.doc.GetPrint().GetPages().CountJobPages();
}
BENCHMARK(BM_RevisionBuildAfterEdit)->Unit(benchmark::kMicrosecond);
