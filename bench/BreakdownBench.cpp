// The breakdown's windows without the toolkit: the resource explorer's full rebuild over
// 1,000 resources (the goal: under 100 ms), and what a breakdown form computes when the
// caret enters another scene: the lines of its lists for the new page (the goal for the
// form: under 5 ms).
#include "ShownExplorerWindow.h"

#include "app/production/BreakdownLists.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/ResourceCategories.h"
#include "story/explorers/CResourceExplorerView.h"
#include "tests/support/ProductionGenerator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A generated production topped up to 1,000 plain resources over the predefined
// categories other than places and the cast.
void MakeThousandResources(CTaviDoc& doc)
{
    GenerateProduction(doc, PRODUCTION_SPEC{300, 200, 5});
    int plain = doc.GetResourceList().CountOfType(ET_RESOURCE);
    for (int i = 0; plain < 1000; i++, plain++)
        doc.FindOrCreateResource(i % CAT_LOCATION, CString::Formatted("BENCH ITEM %d", i), true);
    doc.UndoFlushCue();
}

} // namespace

// 300 scenes and 1,000 resources besides the places and the cast.
static void BM_ResourceTreeRebuild(benchmark::State& state)
{
    CTaviDoc doc;
    MakeThousandResources(doc);
    ShownExplorerWindow window;
    CResourceExplorerView view(&doc);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    for (auto _ : state)
        view.Rebuild();
    state.counters["items"] = double(view.CountItems());
    state.counters["resources"] = double(doc.GetResourceList().CountOfType(ET_RESOURCE));
    view.SetWindow(nullptr);
}
BENCHMARK(BM_ResourceTreeRebuild)->Unit(benchmark::kMillisecond);

// The three forms' lists for one page after another.
static void BM_BreakdownFormLines(benchmark::State& state)
{
    CTaviDoc doc;
    MakeThousandResources(doc);
    std::vector<CBreakdownPage*> pages;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (CBreakdownPage* page = p->GetType() == PT_SCENE ? doc.GetBreakdownPage(p) : nullptr)
            pages.push_back(page);
    size_t i = 0;
    for (auto _ : state) {
        CBreakdownPage* page = pages[i++ % pages.size()];
        const std::vector<int> categories = breakdown::UsedOtherCategories(doc);
        size_t lines = breakdown::CastCheckLines(doc, page).size() + breakdown::PageCastLines(doc, page).size() +
                       breakdown::PageResourceLines(doc, page).size();
        if (!categories.empty())
            lines += breakdown::CategoryCheckLines(doc, page, categories.front()).size();
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_BreakdownFormLines)->Unit(benchmark::kMicrosecond);
