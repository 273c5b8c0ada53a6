/*
 * Times one trace step and a full load and save of the options, the latter two inside a bench
 * home.
 */
#include "app/CTaviApp.h"
#include "bench/BenchHome.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>


static void BM_TraceStep(benchmark::State& state)
{
    for (auto _ : state)
        TraceStep("CParagraph::IsCorrupt");
}
BENCHMARK(BM_TraceStep);

// Every value of the options: 144 of the main table, 55 display values, the folders.
static void BM_LoadSettings(benchmark::State& state)
{
    CBenchHome home;
    CTaviApp app;
    g_Settings = CAppSettings();
    app.LoadSettings();
    // Writes the values out once, so that the timed loads read a filled store.
    app.SaveSettings();
    for (auto _ : state)
        app.LoadSettings();
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMillisecond);

static void BM_SaveSettings(benchmark::State& state)
{
    CBenchHome home;
    CTaviApp app;
    g_Settings = CAppSettings();
    app.LoadSettings();
    int n = 0;
    for (auto _ : state) {
        // Runs through 100 to 1099: n = 1 gives 101, n = 1000 gives 100.
        g_Settings.AutoKeys = 100 + (++n % 1000); // a real change each time
        app.SaveSettings();
    }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);
