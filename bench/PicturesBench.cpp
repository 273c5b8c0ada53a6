// The single-page views: a force step of the relations graph for 60 nodes (goal: under
// 0.1 ms) and a whole layout of 200 nodes (under 1 s); a timeline repaint of a 150-scene
// script (under 10 ms, the spans computed once); the charts' figures of a 120-page script
// (under 20 ms).
#include "ScriptGenerator.h"

#include "document/CTaviDoc.h"
#include "platform/gdi/CMeasureDC.h"
#include "platform/gdi/DeviceCaps.h"
#include "reports/CChartView.h"
#include "story/relations/CGraphLayout.h"
#include "story/timeline/CTimelineExplorerView.h"

#include <benchmark/benchmark.h>

namespace {

CGraphLayout RandomGraph(int n, uint32_t seed)
{
    CGraphLayout layout;
    CRandom random(seed);
    for (int i = 0; i < n; i++) {
        GRAPH_NODE node;
        node.width = 500;
        node.height = 150;
        node.weight = 0.1 + 0.9 * (random.Next() / 32767.0);
        node.px = CGraphLayout::UniformHalf(random);
        node.py = CGraphLayout::UniformHalf(random);
        node.relationCount = 4;
        for (int r = 0; r < 4; r++) {
            node.related[r] = random.Next() % n;
            node.relationWeight[r] = 0.1 + 0.9 * (random.Next() / 32767.0);
        }
        layout.nodes.push_back(node);
    }
    layout.topBand = 300;
    return layout;
}

} // namespace

static void BM_GraphForceStep60(benchmark::State& state)
{
    CGraphLayout layout = RandomGraph(60, 7);
    for (auto _ : state) {
        layout.ForceStep();
        benchmark::DoNotOptimize(layout.nodes[0].px);
    }
}
BENCHMARK(BM_GraphForceStep60)->Unit(benchmark::kMicrosecond);

static void BM_GraphLayout200(benchmark::State& state)
{
    std::atomic<bool> stop{false};
    for (auto _ : state) {
        CGraphLayout layout = RandomGraph(200, 11);
        layout.Run(stop, 60, 120);
        benchmark::DoNotOptimize(layout.nodes[0].x);
    }
}
BENCHMARK(BM_GraphLayout200)->Unit(benchmark::kMillisecond);

static void BM_TimelineRepaint150Scenes(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateProducedScript(doc, 120, 4711);
    int scenes = 0;
    for (const CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        scenes += p->GetType() == PT_SCENE;
    CTimelineExplorerView view(&doc);
    view.SetClientSize(CSize(300, 900));
    view.OnInitialUpdate();
    view.SetZoom(8000); // the whole script in the window
    CMeasureDC dc(ScreenCaps(300, 900));
    view.OnDraw(dc);
    for (auto _ : state)
        view.OnDraw(dc);
    state.counters["scenes"] = scenes;
}
BENCHMARK(BM_TimelineRepaint150Scenes)->Unit(benchmark::kMillisecond);

static void BM_ChartFigures120Pages(benchmark::State& state)
{
    CTaviDoc doc;
    GenerateProducedScript(doc, 120, 4711);
    CChartView view(&doc);
    for (auto _ : state) {
        view.ComputeAll();
        benchmark::DoNotOptimize(view.GetSeries(9).GetValue(0));
    }
}
BENCHMARK(BM_ChartFigures120Pages)->Unit(benchmark::kMillisecond);
