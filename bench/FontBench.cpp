// Fonts are asked for their widths on every layout: creating a font, selecting it and
// reading the 256 widths must come from the caches, not from the font files.
#include "platform/gdi/CMeasureDC.h"

#include <benchmark/benchmark.h>

static void BM_CreateSelectAndReadWidths(benchmark::State& state)
{
    CMeasureDC dc;
    dc.SetMapMode(MM_TWIPS);
    int widths[256];
    int size = 80;
    for (auto _ : state) {
        CFont font;
        font.CreatePointFont(size, "Courier New", &dc);
        dc.SelectObject(&font);
        dc.GetCharWidth32(0, 255, widths);
        benchmark::DoNotOptimize(widths[65]);
        size = size == 160 ? 80 : size + 10;
    }
}
BENCHMARK(BM_CreateSelectAndReadWidths);

static void BM_TextExtent(benchmark::State& state)
{
    CMeasureDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFont font;
    font.CreatePointFont(120, "Arial", &dc);
    dc.SelectObject(&font);
    const char* text = "INT. KITCHEN - NIGHT. The rain in Spain falls mainly on the plain.";
    for (auto _ : state)
        benchmark::DoNotOptimize(dc.GetTextExtent(text, -1));
}
BENCHMARK(BM_TextExtent);
