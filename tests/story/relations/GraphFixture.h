// The relations graph without a window: a hand-made script whose cues and breakdown pages
// give known relations, and a window stand-in that queues the calls the worker posts.
#pragma once

#include "bench/ScriptGenerator.h"
#include "document/CTaviDoc.h"
#include "tests/document/UpkeepFixture.h"
#include "reports/CSinglePageView.h"

#include <functional>
#include <mutex>
#include <vector>

namespace graphtest {

// The script of the paragraphs given with what the upkeep makes of them (details,
// breakdown pages with their sets and cast, cue counts, timing).
inline void MakeScript(CTaviDoc& doc, const std::vector<edittest::PARA_SPEC>& paragraphs)
{
    upkeeptest::BuildProducedScript(doc, paragraphs);
    doc.TimingCalc(true);
}

// Queues what the worker posts; the test runs it as the window's thread would.
struct QueueWindow : ISinglePageWindow {
    void InvalidatePage() override { invalidates++; }
    void PostToWindow(std::function<void()> call) override
    {
        std::lock_guard<std::mutex> lock(m);
        posted.push_back(std::move(call));
    }
    void CaptureMouse(bool on) override { captured = on; }
    void ActivateViewClass(const char* viewClass) override { activated = viewClass; }
    // Runs what was posted so far; answers how many calls ran.
    int RunPosted()
    {
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard<std::mutex> lock(m);
            calls.swap(posted);
        }
        for (auto& c : calls)
            c();
        return int(calls.size());
    }
    std::mutex m;
    std::vector<std::function<void()>> posted;
    int invalidates = 0;
    bool captured = false;
    std::string activated;
};

} // namespace graphtest
