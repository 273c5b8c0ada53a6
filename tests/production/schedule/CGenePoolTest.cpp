#include "production/schedule/CGenePool.h"

#include "production/ResourceCategories.h"
#include "tests/production/schedule/ScheduleWorld.h"
#include "tests/support/Golden.h"
#include "tests/support/ProductionGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace {

std::vector<WORD> Order(std::initializer_list<int> strips)
{
    std::vector<WORD> order;
    for (int s : strips)
        order.push_back(WORD(s));
    return order;
}

std::string Text(const std::vector<WORD>& order)
{
    std::string text;
    for (WORD s : order)
        text += (text.empty() ? "" : " ") + std::to_string(s);
    return text;
}

// Every order of the strips, cheapest first; the orders of the lowest cost.
struct BRUTE_FORCE {
    int64_t cost = INT64_MAX;
    std::vector<std::vector<WORD>> best;
};

BRUTE_FORCE Cheapest(const CGenePool& pool)
{
    BRUTE_FORCE result;
    std::vector<WORD> order = pool.GetScriptOrder();
    do {
        const int64_t cost = pool.Cost(order);
        if (cost < result.cost) {
            result.cost = cost;
            result.best.clear();
        }
        if (cost == result.cost)
            result.best.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return result;
}

bool IsPermutation(const WORD* order, int n)
{
    std::vector<char> seen(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        if (order[i] >= n || seen[order[i]])
            return false;
        seen[order[i]] = 1;
    }
    return true;
}

} // namespace

// ---- roulette arithmetic

TEST(CGenePoolRoulette, ScaleWeights_LiftsEveryValueAboveTheLowest)
{
    int64_t values[] = {5, 10, 205};
    EXPECT_EQ(CGenePool::ScaleWeights(values, 3), 3 + 8 + 203);
    EXPECT_EQ(values[0], 3); // 5 - 5 + 1 + 200 / 100
    EXPECT_EQ(values[2], 203);

    // Gains may be negative and far apart; 64-bit sums do not wrap.
    int64_t wide[] = {-(int64_t(1) << 50), int64_t(1) << 50};
    const int64_t sum = CGenePool::ScaleWeights(wide, 2);
    EXPECT_GT(sum, int64_t(1) << 51);
    EXPECT_EQ(wide[0], 1 + ((int64_t(1) << 51) / 100));
}

TEST(CGenePoolRoulette, PickWeighted_FirstIndexWhoseRunningSumReachesTheDraw)
{
    // r = draw x sum / 32767: with sum 32767 the draw itself.
    struct CASE {
        int draw;
        int expected;
    };
    const int64_t weights[] = {10, 0, 20, 32737};
    for (const CASE& c : {CASE{0, 0}, CASE{10, 0}, CASE{11, 2}, CASE{30, 2}, CASE{31, 3}, CASE{32767, 3}}) {
        SCOPED_TRACE(c.draw);
        // Find a seed whose first draw is the case's draw.
        uint32_t seed = 0;
        for (;; ++seed) {
            CRandom probe(seed);
            if (probe.Next() == c.draw)
                break;
        }
        CRandom random(seed);
        EXPECT_EQ(CGenePool::PickWeighted(weights, 4, 32767, random), c.expected);
    }
    // A sum far beyond 32 bits still picks inside the weights.
    const int64_t huge[] = {int64_t(1) << 45, int64_t(1) << 45};
    CRandom random(3);
    for (int i = 0; i < 100; ++i) {
        const int k = CGenePool::PickWeighted(huge, 2, int64_t(1) << 46, random);
        ASSERT_TRUE(k == 0 || k == 1);
    }
}

// ---- the day simulation

class GenePoolDays : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = world.Set("STAGE 1", world.Location("STUDIO", CLocationResource::LOCALE_STAGE));
        desert = world.Set("DUNES", world.Location("DESERT", CLocationResource::LOCALE_REMOTE));
    }
    int Simulate(const std::vector<WORD>& order, int start, int& travel, int& carry, int& days)
    {
        return pool.SimulateDay(start, order.data(), travel, carry, days);
    }

    ScheduleWorld world;
    CGenePool pool;
    CSetResource* stage = nullptr;
    CSetResource* desert = nullptr;
};

TEST_F(GenePoolDays, DayToNight_CostsTwoHoursUnlessHalfTheDayIsGone)
{
    world.Scene(stage, HF_INT | HF_DAY, 7000);
    world.Scene(stage, HF_INT | HF_NIGHT, 7000);
    world.Scene(stage, HF_INT | HF_DAY, 14700);
    world.Scene(stage, HF_INT | HF_NIGHT, 7000);
    world.Build(pool);
    int travel, carry = 0, days;
    // 7000, then 900 between strips at one set, 7000 and 7200 for the change to night.
    EXPECT_EQ(Simulate(Order({0, 1, 2, 3}), 0, travel, carry, days), 2);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(travel, 0);
    EXPECT_EQ(carry, 0); // a day that began by day carries nothing
    // Past half a day (14,700 s) the change to night ends the day.
    EXPECT_EQ(Simulate(Order({2, 3, 0, 1}), 0, travel, carry, days), 1);
    // Night to day always ends the day.
    EXPECT_EQ(Simulate(Order({1, 0, 2, 3}), 0, travel, carry, days), 1);
}

TEST_F(GenePoolDays, LongStrip_TakesDaysOfItsOwnAndANightCarriesOver)
{
    world.Scene(stage, HF_INT | HF_DAY, 70000);
    world.Scene(stage, HF_INT | HF_NIGHT, 56000);
    world.Scene(stage, HF_INT | HF_DAY, 7000);
    world.Build(pool);
    int travel, carry = 0, days;
    // 70,000 s: above 32,400 twice, so three days.
    EXPECT_EQ(Simulate(Order({0, 2, 1}), 0, travel, carry, days), 1);
    EXPECT_EQ(days, 3);
    // A night strip of 56,000 s: two days, and 56,000 - 28,800 = 27,200 s carried on.
    carry = 0;
    EXPECT_EQ(Simulate(Order({1, 2, 0}), 0, travel, carry, days), 1);
    EXPECT_EQ(days, 2);
    EXPECT_EQ(carry, 56000 - 28800);
    // The next day begins with the carry less half a day (12,800) and 7,000 on top; the
    // 70,000 s strip does not fit after them. A day begun by day carries nothing on.
    EXPECT_EQ(Simulate(Order({1, 2, 0}), 1, travel, carry, days), 2);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(carry, 0);
}

TEST_F(GenePoolDays, RemoteMove_EndsTheDayWithATravelDay)
{
    world.Scene(stage, HF_INT | HF_DAY, 700);
    world.Scene(desert, HF_EXT | HF_DAY, 700);
    world.Build(pool);
    EXPECT_EQ(pool.GetTransition(0, 1), 96);
    int travel, carry = 0, days;
    EXPECT_EQ(Simulate(Order({0, 1}), 0, travel, carry, days), 1);
    EXPECT_EQ(travel, 1);
}

// ---- fitness

TEST(CGenePoolFitness, RemoteEndsAndTravelCostWhatTheyShould)
{
    ScheduleWorld world;
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", CLocationResource::LOCALE_STAGE));
    CSetResource* dunes = world.Set("DUNES", world.Location("DESERT", CLocationResource::LOCALE_REMOTE));
    // The sets and locations themselves cost nothing, so only days, travel and order count.
    for (CElement* e : world.doc.GetResourceList())
        static_cast<CResource*>(e)->Info().priority = 0;
    world.Scene(stage, HF_INT | HF_DAY, 7000);
    world.Scene(dunes, HF_EXT | HF_DAY, 7000);
    CGenePool pool;
    world.Build(pool, 10, 5, 0, 0); // no order weight beyond its base, no location balance
    // Stage then desert: a day, a travel day, a day (calendar days 0 to 2 elapse), the
    // desert at the end; the order is script order and costs nothing.
    EXPECT_EQ(pool.Cost(Order({0, 1})), 75000 + 37500 + 40 * 625 * 3);
    // Desert first: the same, and one step backwards: 500 + 500 / 8 (rounded) = 563, less
    // half of it and a quarter more as the first pair of the day after the travel day.
    EXPECT_EQ(pool.Cost(Order({1, 0})), 75000 + 37500 + 40 * 625 * 3 + 563 - 281 - 140);
}

TEST(CGenePoolFitness, LowestPriorityResourceAddsNothing)
{
    ScheduleWorld world;
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", CLocationResource::LOCALE_STAGE));
    CCharacterResource* ann = world.Cast("ANN");
    world.Scene(stage, HF_INT | HF_DAY, 21000, {ann});
    world.Scene(stage, HF_INT | HF_DAY, 21000);
    world.Scene(stage, HF_INT | HF_DAY, 21000, {ann});
    CGenePool withAnn;
    world.Build(withAnn);
    const std::vector<WORD> apart = Order({0, 1, 2});
    const int64_t costWith = withAnn.Cost(apart);
    ann->Info().priority = 0;
    CGenePool without;
    world.Build(without);
    // Ann works days 0 and 2 and is held on day 1: 4 x 24 x (2 x 3 + 2), times 40.
    EXPECT_EQ(costWith - without.Cost(apart), 40 * 4 * 24 * (2 * 3 + 2));
}

TEST(CGenePoolFitness, CrowdsOfExtrasCostBeyondThirtyTwoBits)
{
    ScheduleWorld world;
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
    auto* crowd = new CResource(CAT_EXTRAS_ATMOS);
    crowd->SetName(EF_NAME, "CROWD");
    crowd->Info().priority = 4; // Highest: 2 x 3 + 1000
    world.doc.GetResourceList().AddElement(crowd);
    world.Scene(stage, HF_DAY, 21000, {crowd});
    world.Scene(stage, HF_DAY, 21000);
    world.Scene(stage, HF_DAY, 21000, {crowd});
    world.pages[0]->GetResources().FindNode(crowd)->value = 9999;
    CGenePool withCrowd;
    world.Build(withCrowd);
    crowd->Info().priority = 0;
    CGenePool without;
    world.Build(without);
    // 1006 x 9999 a day, working days 0 and 2: 4 x w x (2 x 2 + 2), times 40.
    const int64_t weight = 1006 * 9999;
    EXPECT_EQ(withCrowd.Cost(Order({0, 1, 2})) - without.Cost(Order({0, 1, 2})), 40 * 4 * weight * 6);
}

TEST(CGenePoolFitness, LastDayIsChargedLikeEveryOther)
{
    ScheduleWorld world;
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
    CCharacterResource* ann = world.Cast("ANN");
    // Ann is available only in April; the unit starts on Monday 4 March.
    auto* april = new DATEWIN{COleDateTime(2024, 4, 1), COleDateTime(2024, 4, 30)};
    ann->InsertAvailabilityWindow(april, -1);
    world.Scene(stage, HF_INT | HF_DAY, 21000);
    world.Scene(stage, HF_INT | HF_DAY, 21000, {ann});
    CGenePool unavailable;
    world.Build(unavailable);
    ann->RemoveAvailabilityWindow(april);
    delete april;
    CGenePool available;
    world.Build(available);
    // Her one scene is the last day's, Tuesday 5 March, 27 days before her window: a base
    // of (24 + 10 + her 2 lists) x 1500 and a fifth of it per day away.
    const int64_t base = (24 + 10 + 2) * 1500;
    EXPECT_EQ(unavailable.Cost(Order({0, 1})) - available.Cost(Order({0, 1})), base + base / 5 * 27);
}

TEST(CGenePoolFitness, DaysOffAndLongStripsStayInsideTheCalendar)
{
    ScheduleWorld world;
    // Only Wednesdays work, and every Wednesday of two months but one is listed off.
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (weekday != 4 && !world.doc.GetDaysOff().IsWeekdayOff(weekday))
            world.doc.GetDaysOff().ToggleWeekday(weekday);
    for (int day = 6; day < 60; day += 7)
        if (day != 41)
            world.doc.GetDaysOff().ToggleDate(AddDays(COleDateTime(2024, 3, 4), day - 4));
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", CLocationResource::LOCALE_STAGE));
    CSetResource* dunes = world.Set("DUNES", world.Location("DESERT", CLocationResource::LOCALE_REMOTE));
    CCharacterResource* ann = world.Cast("ANN");
    ann->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2030, 1, 1), COleDateTime(2030, 1, 2)}, -1);
    for (int i = 0; i < 6; ++i)
        world.Scene(i % 2 ? dunes : stage, HF_EXT | HF_NIGHT, 7 * 20000, {ann});
    CGenePool pool;
    world.Build(pool);
    // Far more days than 3 n + 6 calendar days hold; every order stays inside (the
    // sanitizer build watches the indexes) and costs its days.
    EXPECT_GT(pool.GetCalendarLength(), 3 * 6 + 6);
    std::vector<WORD> order = pool.GetScriptOrder();
    do
        ASSERT_GT(pool.Cost(order), 40 * 625 * pool.GetStripCount() * 5);
    while (std::next_permutation(order.begin(), order.end()));
}

// ---- the grouped order

TEST(CGenePoolGrouped, GroupsByLocationThenDayBeforeNightAndKeepsEveryStrip)
{
    ScheduleWorld world;
    CLocationResource* town = world.Location("TOWN", CLocationResource::LOCALE_LOCAL);
    CSetResource* bar = world.Set("BAR", town);
    CLocationResource* farm = world.Location("FARM", CLocationResource::LOCALE_LOCAL, town);
    CSetResource* barn = world.Set("BARN", farm);
    world.Scene(barn, HF_EXT | HF_NIGHT, 700); // 0
    world.Scene(bar, HF_INT | HF_NIGHT, 700);  // 1
    world.Scene(nullptr, HF_INT | HF_DAY, 700); // 2: no set
    world.Scene(barn, HF_EXT | HF_DAY, 700);   // 3
    world.Scene(bar, HF_INT | HF_DAY, 700);    // 4
    world.Scene(nullptr, HF_EXT | HF_NIGHT, 700); // 5: no set
    CGenePool pool;
    world.Build(pool);
    // The bar (town's own set) first, then the farm inside the town, then the strips
    // without a set; inside each group day before night.
    EXPECT_EQ(Text(pool.GetGroupedOrder()), "4 1 3 0 2 5");
    EXPECT_EQ(Text(pool.GetBestOrder()), "4 1 3 0 2 5");
    for (int k = 0; k < pool.GetPopulationSize(); ++k)
        ASSERT_TRUE(IsPermutation(pool.GetMember(k), 6));
}

// ---- the search

TEST(CGenePoolSearch, OperatorsAlwaysBreedPermutations)
{
    ScheduleWorld world;
    CSetResource* sets[3] = {world.Set("A", world.Location("LA", 1)), world.Set("B", world.Location("LB", 2)),
                             world.Set("C", world.Location("LC", 3))};
    for (int i = 0; i < 23; ++i)
        world.Scene(sets[i % 3], WORD(i % 2 ? HF_NIGHT : HF_DAY), 700 * (1 + i % 5));
    CGenePool pool;
    world.Build(pool);
    CRandom random(11);
    std::vector<WORD> a = pool.GetScriptOrder(), b = pool.GetGroupedOrder(), child(23);
    for (int round = 0; round < 500; ++round) {
        pool.Crossover(a.data(), b.data(), child.data(), random);
        ASSERT_TRUE(IsPermutation(child.data(), 23));
        pool.SegmentMove(child.data(), a.data(), random);
        ASSERT_TRUE(IsPermutation(a.data(), 23));
        pool.Mutate(a.data(), random);
        ASSERT_TRUE(IsPermutation(a.data(), 23));
        std::swap(a, b);
    }
}

TEST(CGenePoolSearch, StagnationLimit_FinishesAfterOneGenerationMore)
{
    ScheduleWorld world;
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
    world.Scene(stage, HF_DAY, 700);
    world.Scene(stage, HF_DAY, 700);
    CGenePool pool;
    world.Build(pool, 20, 10);
    std::vector<GENE_PROGRESS> seen;
    pool.Search([&](const GENE_PROGRESS& p) { seen.push_back(p); });
    EXPECT_EQ(pool.GetState(), GENE_FINISHED);
    // Two strips in script order are the best at once: generation 1 sets the best, the
    // eleven after it do not improve it.
    ASSERT_EQ(seen.size(), 12u);
    EXPECT_EQ(seen.back().stagnant, 11);
    EXPECT_EQ(seen.back().longest, 11);
    EXPECT_EQ(Text(pool.GetBestOrder()), "0 1");
}

TEST(CGenePoolSearch, CancelWinsOverFinishAndFinishOverCancel)
{
    ScheduleWorld world;
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
    world.Scene(stage, HF_DAY, 700);
    world.Scene(stage, HF_DAY, 700);
    CGenePool cancelled;
    world.Build(cancelled);
    EXPECT_TRUE(cancelled.RequestCancel());
    cancelled.Search();
    EXPECT_EQ(cancelled.GetState(), GENE_CANCELLED);
    EXPECT_EQ(cancelled.GetProgress().generation, 0);

    CGenePool finished;
    world.Build(finished, 10, 0);
    finished.Search();
    ASSERT_EQ(finished.GetState(), GENE_FINISHED);
    EXPECT_FALSE(finished.RequestCancel());
    EXPECT_EQ(finished.GetState(), GENE_FINISHED);
}

TEST(CGenePoolSearch, SameSeed_SameResultWhateverTheThreads)
{
    ScheduleWorld world;
    CSetResource* sets[4] = {world.Set("A", world.Location("LA", 1)), world.Set("B", world.Location("LB", 2)),
                             world.Set("C", world.Location("LC", 3)), world.Set("D", world.Location("LD", 2))};
    CCharacterResource* cast[3] = {world.Cast("ANN"), world.Cast("BOB"), world.Cast("CY")};
    cast[1]->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2024, 3, 11), COleDateTime(2024, 3, 20)}, -1);
    for (int i = 0; i < 30; ++i)
        world.Scene(sets[(i * 7) % 4], WORD(i % 3 ? HF_DAY : HF_NIGHT), 700 * (2 + i % 7),
                    {cast[i % 3], cast[(i / 3) % 3]});
    auto run = [&](int threads, uint32_t seed) {
        CGenePool pool;
        world.Build(pool, 40, 15, 1, 8, seed);
        pool.SetThreads(threads);
        pool.Search();
        return std::make_pair(pool.GetBestOrder(), pool.GetBestFitness());
    };
    const auto one = run(1, 5);
    EXPECT_EQ(run(1, 5), one);
    EXPECT_EQ(run(4, 5), one);
}

// The result of a seed is pinned in a golden file: a change of platform, library or
// thread count that moved a single random draw or tie would show here.
TEST(CGenePoolSearch, Seeded_GivesTheGoldenOrderOnEveryMachine)
{
    CTaviDoc doc;
    const GENERATED_PRODUCTION production = GenerateProduction(doc, {40, 12, 3});
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        CGenePool pool;
        pool.Init(100, 50, 420000, 1, 8, production.unit, &doc);
        pool.SetSeed(2024);
        pool.SetThreads(threads);
        ASSERT_TRUE(pool.Allocate());
        pool.BuildStrips();
        pool.Search();
        ASSERT_EQ(pool.GetState(), GENE_FINISHED);
        testsupport::ExpectMatchesGolden(
            "production/auto_schedule_seed2024.txt",
            {"A generated production of 40 scenes and 12 resources (seed 3), searched with population",
             "100, stagnation limit 50, shoot rate 7, bias 1, balance 8 and seed 2024."},
            {"script order cost " + std::to_string(pool.Cost(pool.GetScriptOrder())),
             "grouped order cost " + std::to_string(pool.Cost(pool.GetGroupedOrder())),
             "result cost " + std::to_string(-pool.GetBestFitness()),
             "generations " + std::to_string(pool.GetProgress().generation),
             "order " + Text(pool.GetBestOrder())});
    }
}

TEST(CGenePoolSearch, OwnScratchLeavesTheResourcesWorkingDaysAlone)
{
    ScheduleWorld world;
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
    CCharacterResource* ann = world.Cast("ANN");
    for (int i = 0; i < 5; ++i)
        world.Scene(stage, HF_DAY, 14000, {ann});
    // The active budget's working day-out-of-days of Ann.
    ann->CreateDood(9);
    ann->GetWorkingDood()->SetCode(4, DOOD_TRAVEL);
    CGenePool pool;
    world.Build(pool);
    pool.Search();
    ASSERT_NE(ann->GetWorkingDood(), nullptr);
    EXPECT_EQ(ann->GetWorkingDood()->GetLength(), 9);
    EXPECT_EQ(ann->GetWorkingDood()->GetCode(4), DOOD_TRAVEL);
    EXPECT_EQ(ann->GetWorkingDood()->GetCode(0), DOOD_NONE);
}

// ---- small productions whose best order is worked out by hand

namespace {

// One stage set for all; strips of a full day unless told otherwise.
struct HAND_CASE {
    const char* name;
    std::function<void(ScheduleWorld&)> build;
    const char* best; // the cheapest order, strip by strip
};

void PrintTo(const HAND_CASE& c, std::ostream* os) { *os << c.name; }

} // namespace

class GenePoolHandFixtures : public ::testing::TestWithParam<HAND_CASE> {};

TEST_P(GenePoolHandFixtures, SearchFindsTheOrderWorkedOutByHand)
{
    const HAND_CASE& c = GetParam();
    ScheduleWorld world;
    c.build(world);
    CGenePool pool;
    world.Build(pool, 100, 50); // the default depth, "Shallow"
    // The hand-worked order is the cheapest of all orders, and the only one.
    const BRUTE_FORCE all = Cheapest(pool);
    ASSERT_EQ(all.best.size(), 1u) << Text(all.best[0]) << " and " << Text(all.best.back());
    ASSERT_EQ(Text(all.best[0]), c.best);
    pool.Search();
    EXPECT_EQ(pool.GetState(), GENE_FINISHED);
    EXPECT_EQ(Text(pool.GetBestOrder()), c.best);
    EXPECT_EQ(-pool.GetBestFitness(), all.cost);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, GenePoolHandFixtures,
    ::testing::Values(
        // Ann is free only on the last two days of four: her two scenes (first in the
        // script) go there, the others keep their order before them.
        HAND_CASE{"CastAvailability",
                  [](ScheduleWorld& w) {
                      CSetResource* stage = w.Set("STAGE", w.Location("STUDIO", 1));
                      CCharacterResource* ann = w.Cast("ANN");
                      ann->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2024, 3, 6), COleDateTime(2024, 3, 7)},
                                                    -1);
                      w.Scene(stage, HF_INT | HF_DAY, 21000, {ann});
                      w.Scene(stage, HF_INT | HF_DAY, 21000, {ann});
                      w.Scene(stage, HF_INT | HF_DAY, 21000);
                      w.Scene(stage, HF_INT | HF_DAY, 21000);
                  },
                  "2 3 0 1"},
        // Two remote places alternate in the script: each place once, one travel day
        // between them; backwards once, where a day begins after travel.
        HAND_CASE{"TwoRemotePlaces",
                  [](ScheduleWorld& w) {
                      CSetResource* a = w.Set("CANYON", w.Location("ARIZONA", 3));
                      CSetResource* b = w.Set("GLACIER", w.Location("ALASKA", 3));
                      w.Scene(a, HF_EXT | HF_DAY, 3500);
                      w.Scene(b, HF_EXT | HF_DAY, 3500);
                      w.Scene(a, HF_EXT | HF_DAY, 3500);
                      w.Scene(b, HF_EXT | HF_DAY, 3500);
                  },
                  "0 2 1 3"},
        // Day scenes before night scenes: all four fit one day that turns to night once.
        HAND_CASE{"DayThenNight",
                  [](ScheduleWorld& w) {
                      CSetResource* stage = w.Set("STAGE", w.Location("STUDIO", 1));
                      w.Scene(stage, HF_INT | HF_NIGHT, 3500);
                      w.Scene(stage, HF_INT | HF_DAY, 3500);
                      w.Scene(stage, HF_INT | HF_NIGHT, 3500);
                      w.Scene(stage, HF_INT | HF_DAY, 3500);
                  },
                  "1 3 0 2"},
        // Bob works in scenes 1 and 3 of four full days: held a day in between unless his
        // scenes are side by side. The cheapest step backwards that puts them together
        // swaps the last two (3 before 2 costs less than 2 before 1 after 0 -> 2).
        HAND_CASE{"CastHeldBetweenScenes",
                  [](ScheduleWorld& w) {
                      CSetResource* stage = w.Set("STAGE", w.Location("STUDIO", 1));
                      CCharacterResource* bob = w.Cast("BOB");
                      w.Scene(stage, HF_INT | HF_DAY, 21000);
                      w.Scene(stage, HF_INT | HF_DAY, 21000, {bob});
                      w.Scene(stage, HF_INT | HF_DAY, 21000);
                      w.Scene(stage, HF_INT | HF_DAY, 21000, {bob});
                  },
                  "0 1 3 2"},
        // A stage and a remote desert alternate, two strips to a day: each place's four
        // in script order, one travel day between them (any other split travels twice).
        // The desert goes first: a day's first pair is charged half, and the first pair
        // of all is the first strip's own cost, 57,600 for a remote strip against 2,400
        // for the stage; that outweighs stepping back from 7 to 0 (15,000 + 57,600 for
        // the move, a quarter of it charged after the travel day) instead of from 6 to 1.
        HAND_CASE{"DesertThenStage",
                  [](ScheduleWorld& w) {
                      CSetResource* stage = w.Set("STAGE", w.Location("STUDIO", 1));
                      CSetResource* dunes = w.Set("DUNES", w.Location("DESERT", 3));
                      for (int i = 0; i < 8; ++i)
                          w.Scene(i % 2 ? dunes : stage, HF_EXT | HF_DAY, 10500);
                  },
                  "1 3 5 7 0 2 4 6"},
        // A stage and a street nearby alternate: the stage's three scenes fill the first
        // day, the street's the second, instead of three days of moving to and fro.
        HAND_CASE{"StageAndStreet",
                  [](ScheduleWorld& w) {
                      CSetResource* stage = w.Set("STAGE", w.Location("STUDIO", 1));
                      CSetResource* street = w.Set("MAIN STREET", w.Location("TOWN", 2));
                      for (int i = 0; i < 6; ++i)
                          w.Scene(i % 2 ? street : stage, HF_INT | HF_DAY, 7000);
                  },
                  "0 2 4 1 3 5"}),
    [](const ::testing::TestParamInfo<HAND_CASE>& info) { return std::string(info.param.name); });
