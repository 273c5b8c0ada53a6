#include "production/CDaysOff.h"
#include "production/CDood.h"
#include "production/CUnitCalendar.h"
#include "tests/support/Random15.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// 300 strips over 60 shooting days (a few of them travel days and two-day days), 80
// resources of which each scene needs a handful, weekends and two holidays off.
struct Production {
    Production()
    {
        // Seeded, so that every run builds the same production.
        testsupport::Random15 rng(1234);
        days.ToggleDate(COleDateTime(2024, 5, 27));
        days.ToggleDate(COleDateTime(2024, 7, 4));
        for (int day = 0; day < 60; ++day) {
            for (int p = 0; p < 5; ++p) {
                SCHEDULE_SLOT page;
                page.locale = BYTE(1 + rng.Next() % 3);
                slots.push_back(page);
                std::vector<int> needs;
                for (int k = 0, n = 2 + rng.Next() % 6; k < n; ++k)
                    needs.push_back(rng.Next() % 80);
                uses.push_back(needs);
            }
            SCHEDULE_SLOT divider;
            divider.kind = day % 17 == 16 ? SLOT_TRAVEL : SLOT_END_OF_DAY;
            slots.push_back(divider);
            if (day % 11 == 5)
                slots.push_back(divider); // a day that lasts two days
            uses.resize(slots.size());
        }
        for (int r = 0; r < 80; ++r)
            modes.push_back(r % 3 == 0 ? DOOD_MODE_AUTODROP : r % 3 == 1 ? DOOD_MODE_HOLD : DOOD_MODE_RUNOFSHOW);
    }

    // What the unit and every resource recompute before a reader uses them.
    int Recompute()
    {
        calendar.Invalidate();
        calendar.Compute(COleDateTime(2024, 5, 6), days, slots);
        std::vector<std::vector<int>> pagesOf(80);
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].kind == SLOT_PAGE)
                for (int r : uses[i])
                    pagesOf[size_t(r)].push_back(int(i));
        int work = 0;
        for (int r = 0; r < 80; ++r) {
            CDood& d = doods[size_t(r)];
            d.Copy(calendar.GetDood());
            for (int i : pagesOf[size_t(r)])
                d.MarkWork(slots[size_t(i)].calendarDay, slots[size_t(i)].span);
            d.ApplyTravel(r % 10 == 0, modes[size_t(r)]);
            d.ApplyDropHold(modes[size_t(r)], r % 3 == 0 ? 99 : 1, r % 3 == 0 ? 2 : 10);
            d.Recount();
            work += d.GetWorkDays();
        }
        return work;
    }

    CDaysOff days;
    std::vector<SCHEDULE_SLOT> slots;
    std::vector<std::vector<int>> uses;
    std::vector<int> modes;
    CUnitCalendar calendar;
    CDood doods[80];
};

void BM_CalendarAndDoods_300Strips60Days80Resources(benchmark::State& state)
{
    Production production;
    for (auto _ : state)
        benchmark::DoNotOptimize(production.Recompute());
    state.SetLabel("goal: under 2 ms");
}
BENCHMARK(BM_CalendarAndDoods_300Strips60Days80Resources)->Unit(benchmark::kMicrosecond);

// FindDropRun must stay linear: doubling the days doubles the time.
void BM_FindDropRun(benchmark::State& state)
{
    const int n = int(state.range(0));
    CDood d(n);
    for (int i = 0; i < n; ++i)
        d.SetCode(i, i % 7 == 0 ? DOOD_WORK : i % 7 >= 5 ? DOOD_DAYOFF : DOOD_HOLD);
    d.SetCode(n - 1, DOOD_WORK);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.FindDropRun(0, n - 1, 1));
    state.SetComplexityN(n);
}
BENCHMARK(BM_FindDropRun)->RangeMultiplier(4)->Range(64, 16384)->Complexity(benchmark::oN);

} // namespace
