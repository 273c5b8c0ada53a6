/*
 * Times both directions of the same payload block: unpacking it in a whole install, and building
 * it again from its own entries. Both benchmarks get the block through one cached read of the file
 * at TAVI_PAYLOAD_BLOCK and skip with an error if it does not parse. The install is driven through
 * CTaviInstallApp with a UI that answers by itself.
 */
#include "bench/BenchHome.h"
#include "companions/installer/CTaviInstallApp.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The payload this build linked into taviinstall.
const BYTES& BuiltPayload()
{
    // Read once, on the first call. A file that cannot be opened gives an empty block, with no
    // error raised here.
    static const BYTES block = [] {
        std::ifstream in(TAVI_PAYLOAD_BLOCK, std::ios::binary);
        return BYTES((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return block;
}

class CQuietUi : public IInstallerUi {
public:
    bool ConfirmInstall(CTaviInstallApp&, bool) override { return true; }
    bool ShowSuccess(const CString&) override { return false; }
};

} // namespace

// A fresh install of the whole payload into a new prefix, the desktop database updates
// left out.
static void BM_InstallWholePayload(benchmark::State& state)
{
    CBenchHome home;
    CPayload payload;
    if (!payload.Parse(BuiltPayload().data(), BuiltPayload().size())) {
        state.SkipWithError("no payload: build taviinstall first");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing .config and counting the prefix up (prefix1, prefix2) keep a round from meeting
        // what the last one installed.
        std::filesystem::remove_all(home.Root() + "/.config");
        const std::string prefix = home.Root() + "/prefix" + std::to_string(++round);
        state.ResumeTiming();
        CQuietUi ui;
        CTaviInstallApp app(payload, ui);
        app.ParseCommandLine({"--prefix", prefix});
        app.updateDesktopDatabases = false;
        app.SetDefaults();
        if (!app.DoInstall())
            state.SkipWithError("the install failed");
        state.PauseTiming();
        std::filesystem::remove_all(prefix);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstallWholePayload)->Unit(benchmark::kMillisecond);

// What tavipayload does at build time: compress the large entries and lay out the block.
static void BM_BuildPayload(benchmark::State& state)
{
    CPayload payload;
    if (!payload.Parse(BuiltPayload().data(), BuiltPayload().size())) {
        state.SkipWithError("no payload: build taviinstall first");
        return;
    }
    // Contents are unpacked before the loop, so the timing covers only compression, copying and
    // layout.
    std::vector<std::pair<const PAYLOAD_ENTRY*, BYTES>> files;
    size_t total = 0;
    for (const PAYLOAD_ENTRY& entry : PayloadTable()) {
        BYTES bytes;
        if (payload.Contents(entry.id, bytes)) {
            total += bytes.size();
            files.emplace_back(&entry, std::move(bytes));
        }
    }
    for (auto _ : state) {
        std::vector<PAYLOAD_PART> parts;
        for (const auto& [entry, bytes] : files)
            parts.push_back(PAYLOAD_PART{entry->id, entry->storage,
                                         entry->storage == PAYLOAD_COMPRESSED ? SzddCompress(bytes.data(), bytes.size()) : bytes});
        benchmark::DoNotOptimize(BuildPayload(parts));
    }
    // Throughput counts the unpacked sizes summed in total, not the size of the block built.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total));
}
BENCHMARK(BM_BuildPayload)->Unit(benchmark::kMillisecond);
