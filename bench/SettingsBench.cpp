#include "app/CTaviApp.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Points HOME and the XDG folders at a temporary folder, so the user's settings stay alone.
class CBenchHome {
public:
    CBenchHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavi-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern;
        setenv("HOME", m_root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root + "/.local/share").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (m_root + "/Documents").c_str(), 1);
    }
    ~CBenchHome()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

private:
    std::string m_root;
};

} // namespace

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
        g_Settings.AutoKeys = 100 + (++n % 1000); // a real change each time
        app.SaveSettings();
    }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);
