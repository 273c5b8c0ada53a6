// The auto-scheduler on generated productions: the cost of its result beside the cost of
// script order and of the location-grouped order, the hard rules of the applied result,
// one fitness evaluation, and how fast a cancel stops the worker.
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CDaysOff.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/schedule/AUTO_SCHEDULE_SETTINGS.h"
#include "production/schedule/CAutoScheduleRun.h"
#include "production/schedule/CGenePool.h"
#include "tests/support/ProductionGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

AUTO_SCHEDULE_SETTINGS Standard()
{
    AUTO_SCHEDULE_SETTINGS settings;
    settings.depth = AUTO_SCHEDULE_SETTINGS::STANDARD;
    return settings;
}

struct RULES {
    int pages = 0;
    int onDayOff = 0;       // pages whose calendar day is a day off
    int missingTravel = 0;  // remote moves without a travel day between them
    int violations = 0;     // pages with a resource outside its availability on their day
    int avoidable = 0;      // of them, pages that some day of the shoot would have suited
};

// The applied schedule against the hard rules.
RULES CheckRules(CTaviDoc& doc, CUnit& unit, const CGenePool& pool)
{
    RULES rules;
    unit.ComputeDays();
    const CDood& calendar = unit.GetCalendarDood();
    const CBreakdownPage* previous = nullptr;
    // Set by a travel day and cleared at each page, so it tells whether travel lies between two
    // neighbouring pages. Other elements are skipped and change neither this nor the previous
    // page.
    bool travelSince = false;
    for (CElement* e : unit.GetSchedule()) {
        if (e->GetType() == ET_TRAVEL_DAY) {
            travelSince = true;
            continue;
        }
        if (e->GetType() != ET_BREAKDOWN_PAGE)
            continue;
        auto* page = static_cast<CBreakdownPage*>(e);
        ++rules.pages;
        rules.onDayOff += calendar.IsDayOff(page->m_calendarDay);
        if (page->HasAvailabilityViolation(unit.GetDateOfDay(page->m_calendarDay))) {
            ++rules.violations;
            // Looks for one working day on which the page's resources are all available. It tests
            // the page alone, not whether that day has room for it, and stops at the first match
            // so that a page counts once.
            for (int day = 0; day < calendar.GetLength(); ++day)
                if (!calendar.IsDayOff(day) && !page->HasAvailabilityViolation(unit.GetDateOfDay(day))) {
                    ++rules.avoidable;
                    break;
                }
        }
        if (previous) {
            // Transitions are looked up by strip index, which is not the position in the schedule,
            // so both pages are searched for in the pool. A page without a strip leaves -1, and
            // the pair is then not judged.
            int a = -1, b = -1;
            for (int i = 0; i < pool.GetStripCount(); ++i) {
                if (pool.GetStrip(i).page == previous)
                    a = i;
                if (pool.GetStrip(i).page == page)
                    b = i;
            }
            // The transition is held in units of TransitionSeconds and is scaled to seconds before
            // the comparison. A move of exactly DaySeconds does not count as remote.
            if (a >= 0 && b >= 0 && pool.GetTransition(a, b) * CGenePool::TransitionSeconds > CGenePool::DaySeconds &&
                !travelSince)
                ++rules.missingTravel;
        }
        previous = page;
        travelSince = false;
    }
    return rules;
}

// The calendar day of each position of the order, shot as the search simulates it.
std::vector<int> ShootDays(CTaviDoc& doc, CUnit& unit, const CGenePool& pool, const std::vector<WORD>& order)
{
    const CDaysOffWalk walk(doc.GetDaysOff(), unit.GetStartDate());
    std::vector<int> days(order.size());
    // The shoot begins on the first day that the walk does not skip. The carry is declared outside
    // the loop so that its value lasts from one simulated day to the next.
    int day = walk.SkipDaysOff(0), start = 0, carry = 0;
    while (start < pool.GetStripCount()) {
        int travel, span;
        // The return value is the position after the last strip of this day, so positions start to
        // next - 1 share one calendar day, even when the span is longer than one.
        const int next = pool.SimulateDay(start, order.data(), travel, carry, span);
        for (int k = start; k < next; ++k)
            days[size_t(k)] = day;
        // Advances one working day at a time, so days off in between use up neither span nor
        // travel. With span 1 and travel 1 from day 4, and days 5 and 6 off, the steps lead to day
        // 7 and then day 8.
        for (int d = 0; d < span + travel; ++d)
            day = walk.SkipDaysOff(day + 1);
        start = next;
    }
    return days;
}

// Here k is a position in the order, not a strip index. The days must come from ShootDays for this
// same order, since both are read at k.
bool IsViolated(CUnit& unit, const CGenePool& pool, const std::vector<WORD>& order, const std::vector<int>& days,
                size_t k)
{
    return pool.GetStrip(order[k]).page->HasAvailabilityViolation(unit.GetDateOfDay(days[k]));
}

// Pages with an availability violation when the order is shot as the search simulates it.
int CountViolations(CTaviDoc& doc, CUnit& unit, const CGenePool& pool, const std::vector<WORD>& order)
{
    const std::vector<int> days = ShootDays(doc, unit, pool, order);
    int violations = 0;
    for (size_t k = 0; k < order.size(); ++k)
        violations += IsViolated(unit, pool, order, days, k);
    return violations;
}

// Strips of the order with a violation that a single move to another position would
// clear while making the whole order cheaper: none means every violation left costs
// more to avoid, strip by strip, than it costs to keep.
int CheaperClearingMoves(CTaviDoc& doc, CUnit& unit, const CGenePool& pool, const std::vector<WORD>& order)
{
    const int64_t cost = pool.Cost(order);
    const std::vector<int> days = ShootDays(doc, unit, pool, order);
    int found = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        if (!IsViolated(unit, pool, order, days, k))
            continue;
        // Tries every other position, and each trial that passes the cost test simulates the whole
        // shoot again, so the work grows quickly with the number of violated strips.
        for (size_t to = 0; to < order.size(); ++to) {
            if (to == k)
                continue;
            std::vector<WORD> moved = order;
            const WORD strip = moved[k];
            // Erasing first makes "to" the strip's final position in either direction. With A B C
            // D, k = 1 and to = 3, the erase leaves A C D and the insert gives A C D B; with to =
            // 0 it gives B A C D.
            moved.erase(moved.begin() + std::ptrdiff_t(k));
            moved.insert(moved.begin() + std::ptrdiff_t(to), strip);
            // The cost test comes first and spares the simulation for orders that are not strictly
            // cheaper. The days are computed afresh because a move can shift other strips too, but
            // the violation is checked just for the moved strip at its new position.
            if (pool.Cost(moved) >= cost || IsViolated(unit, pool, moved, ShootDays(doc, unit, pool, moved), to))
                continue;
            ++found;
            // One such move is enough, so a strip adds at most 1 however many positions would suit
            // it.
            break;
        }
    }
    return found;
}

// Compares the search's result with the two starting orders on the same generated production.
// Preparation and rule checks run while the timer is paused. The variables outside the loop are
// overwritten by each pass, so the counters describe the last one.
void BM_AutoSchedule(benchmark::State& state)
{
    const int scenes = int(state.range(0)), resources = int(state.range(1));
    int64_t script = 0, grouped = 0, result = 0;
    int generations = 0;
    RULES after;
    int scriptViolations = 0, groupedViolations = 0, cheaperMoves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CTaviDoc doc;
        const GENERATED_PRODUCTION production = GenerateProduction(doc, {scenes, resources, 1});
        CAutoScheduleRun run;
        run.Prepare(Standard(), *production.unit, doc, 1);
        // Refers to the pool inside the run, so it shows the starting orders now and the best
        // result once Join has returned. It must not outlive the run.
        const CGenePool& pool = run.GetPool();
        script = pool.Cost(pool.GetScriptOrder());
        grouped = pool.Cost(pool.GetGroupedOrder());
        state.ResumeTiming();
        run.Start();
        run.Join();
        state.PauseTiming();
        // Fitness is the negated cost, so the sign is turned back to compare it with the script
        // and grouped costs.
        result = -pool.GetBestFitness();
        generations = pool.GetProgress().generation;
        scriptViolations = CountViolations(doc, *production.unit, pool, pool.GetScriptOrder());
        groupedViolations = CountViolations(doc, *production.unit, pool, pool.GetGroupedOrder());
        // These counts simulate orders from the pool, whereas CheckRules walks the unit's real
        // schedule and so has to wait until the command below has applied the result.
        cheaperMoves = CheaperClearingMoves(doc, *production.unit, pool, pool.GetBestOrder());
        doc.DoCmdApplyAutoSchedule(production.unit, pool, true);
        after = CheckRules(doc, *production.unit, pool);
        state.ResumeTiming();
    }
    state.counters["script"] = double(script);
    state.counters["grouped"] = double(grouped);
    state.counters["result"] = double(result);
    // Below 1 the search beat the script order: a cost of 700 against 1000 gives 0.7.
    state.counters["ratio"] = double(result) / double(script);
    state.counters["generations"] = generations;
    state.counters["dayOff"] = after.onDayOff;
    state.counters["noTravel"] = after.missingTravel;
    state.counters["violations"] = after.violations;
    state.counters["avoidable"] = after.avoidable;
    state.counters["violationsScript"] = scriptViolations;
    state.counters["cheaperMoves"] = cheaperMoves;
    // The violations of the grouped order appear in this line alone; they have no counter.
    std::printf("auto-schedule %d strips, %d resources: script order %lld, grouped %lld, result %lld (%.2f of "
                "script order) after %d generations; %d pages on days off, %d remote moves without travel, "
                "%d pages with availability violations (script order %d, grouped %d; %d of them had a free day "
                "in the shoot, %d a single move that clears it and costs less)\n",
                scenes, resources, (long long)script, (long long)grouped, (long long)result,
                double(result) / double(script), generations, after.onDayOff, after.missingTravel, after.violations,
                scriptViolations, groupedViolations, after.avoidable, cheaperMoves);
    state.SetLabel("goal: 300 x 80 under 10 s on one core, result at most 0.7 of script order");
}
// Each pair is the number of scenes and the number of resources.
BENCHMARK(BM_AutoSchedule)
    ->Args({60, 20})
    ->Args({150, 50})
    ->Args({300, 80})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same search spread over four threads: the same result, sooner.
void BM_AutoSchedule_FourThreads(benchmark::State& state)
{
    int64_t result = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CTaviDoc doc;
        const GENERATED_PRODUCTION production = GenerateProduction(doc, {300, 80, 1});
        CAutoScheduleRun run;
        // The production matches the 300 x 80 case of BM_AutoSchedule, and just the last argument
        // differs, 4 threads instead of 1, so the two "result" counters can be compared directly.
        run.Prepare(Standard(), *production.unit, doc, 4);
        state.ResumeTiming();
        run.Start();
        run.Join();
        result = -run.GetPool().GetBestFitness();
    }
    state.counters["result"] = double(result);
}
BENCHMARK(BM_AutoSchedule_FourThreads)->Unit(benchmark::kMillisecond)->Iterations(1);

// Sets up a pool by hand, without a run or worker thread, so that the loop times single
// evaluations of one fixed order. The pool is initialised, allocated and given its strips before
// the grouped order is read from it.
void BM_GenePoolFitness_300Strips80Resources(benchmark::State& state)
{
    CTaviDoc doc;
    const GENERATED_PRODUCTION production = GenerateProduction(doc, {300, 80, 1});
    CGenePool pool;
    pool.Init(300, 75, 420000, 1, 8, production.unit, &doc);
    pool.Allocate();
    pool.BuildStrips();
    const std::vector<WORD> order = pool.GetGroupedOrder();
    for (auto _ : state)
        benchmark::DoNotOptimize(pool.Fitness(order.data()));
    state.SetLabel("goal: under 20 us");
}
BENCHMARK(BM_GenePoolFitness_300Strips80Resources)->Unit(benchmark::kMicrosecond);

// From the cancel to the worker joined, with the search in full swing on one thread or
// with helpers evaluating beside it.
void BM_AutoSchedule_CancelLatency(benchmark::State& state)
{
    const int threads = int(state.range(0));
    // One document serves all passes. No result is applied to it, so each new run is prepared from
    // the same schedule.
    CTaviDoc doc;
    const GENERATED_PRODUCTION production = GenerateProduction(doc, {300, 80, 1});
    AUTO_SCHEDULE_SETTINGS settings = Standard();
    settings.depth = AUTO_SCHEDULE_SETTINGS::VERY_DEEP;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CAutoScheduleRun run;
        run.Prepare(settings, *production.unit, doc, threads);
        run.Start();
        // Gives the worker time to get into the search before the cancel; the wait itself is not
        // timed.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state.ResumeTiming();
        // A separate clock is read because the benchmark reports an average over the passes, while
        // the goal concerns the slowest one. Passes of 2, 3 and 9 ms leave 9 in worst.
        const auto from = std::chrono::steady_clock::now();
        run.Cancel();
        run.Join();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
        worst = std::max(worst, ms);
    }
    state.counters["worst_ms"] = worst;
    state.SetLabel("goal: under 10 ms");
}
BENCHMARK(BM_AutoSchedule_CancelLatency)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
