// CGenePool: the genetic search for a good shooting order of one unit's strips (the pages
// of its schedule not yet shot). An order is a permutation of strip indexes, strip i
// being the i-th strip in script order. Its fitness (higher is better, never above 0) is
// found by simulating shooting days of 28,800 seconds along the order and charging every
// calendar day, every day a resource is engaged or held, every day a resource works
// outside its availability, travel between remote places, and every step away from
// script order. A population is bred by rank roulette, crossover, segment moves and swap
// mutations until no better order appeared for more than the stagnation limit of
// generations.
//
// Life cycle: Init, Allocate, BuildStrips on the user-interface thread; Search on the
// worker thread; then the document applies the best order on the user-interface thread
// once the worker has been joined. The worker alone writes the search state; another
// thread reads the state and the progress counters and may only request a cancel.
//
// State: 1 prepared, 2 running, 3 cancel requested, 4 finished. Every change is a
// compare-and-exchange from the state it expects, so a cancel is never overridden by a
// finish and a finished search is never turned into a cancelled one.
//
// Determinism: every random choice comes from generators seeded by SetSeed (one for the
// initial population, one for the search). Fitness evaluation may be spread over helper
// threads (SetThreads); each evaluation depends only on its order, so the result for a
// seed is the same whatever the number of threads.
//
// The search keeps its own scratch state for the resources' days; it never touches a
// resource's working day-out-of-days, which belongs to the active budget.
#pragma once

#include "platform/base/CRandom.h"
#include "platform/base/Time.h"
#include "platform/base/Types.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CBreakdownPage;
class CElement;
class CLocationResource;
class CResource;
class CSetResource;
class CUnit;
class IScheduleDocument;

enum : int { GENE_PREPARED = 1, GENE_RUNNING = 2, GENE_CANCELLED = 3, GENE_FINISHED = 4 };

// What the worker reports after every generation.
struct GENE_PROGRESS {
    int generation = 0;
    int stagnant = 0; // generations since the best order last improved
    int longest = 0;  // the longest such run so far
    int limit = 0;    // the stagnation limit
};

// One strip: a page not marked as shot.
struct GENE_STRIP {
    CBreakdownPage* page = nullptr;
    CSetResource* set = nullptr; // null: the page has no set (a pseudo-location of its own)
    int outlineIndex = 0;        // position of the scene in the outline; INT_MAX when none
    BYTE intExt = 0;             // 1 exterior, 2 interior, 0 not given
    BYTE dayNight = 0;           // 1 day, 2 night, 0 not given
    BYTE locale = 0;             // the set's locale: 1 stage, 2 local, 3 remote
    int duration = 0;            // seconds of a shooting day
    int firstSection = -1;       // chronological sections of the scene's steps
    int lastSection = -1;
};

class CGenePool {
public:
    enum : int {
        DaySeconds = 28800,
        HalfDaySeconds = 14400,
        LongDaySeconds = 32400,
        NightChangeSeconds = 7200,
        TransitionSeconds = 900,
        TravelPenalty = 75000,
        RemoteEndPenalty = 37500,
        CalendarDayCost = 625,
        CostScale = 40,
        ChronoSectionCost = 60000,
        TransitionCostUnit = 75,
        AvailabilityUnit = 1500,
        MaxAvailabilityDays = 50,
        // Chances out of 32768.
        CrossoverChance = 10922,
        SegmentMoveChance = 3276,
        MutateChance = 1638,
        DuplicateBonus = 10922,
        MaxStrips = 32767,
        // No strip lasts longer than this many shooting days.
        MaxStripDays = 100,
    };
    using ProgressFn = std::function<void(const GENE_PROGRESS&)>;

    CGenePool();
    virtual ~CGenePool();
    CGenePool(const CGenePool&) = delete;
    CGenePool& operator=(const CGenePool&) = delete;

    // ---- preparation (user-interface thread)
    // bias 0..16 (order weight bias x 7500 + 500), balance 0..16 (0 cast .. 16 location),
    // msPerDay the screen milliseconds shot in an ideal day. State 1; n is counted.
    void Init(int populationSize, int stagnationLimit, int msPerDay, int bias, int balance, CUnit* unit,
              IScheduleDocument* doc);
    void SetSeed(uint32_t seed);
    // Helper threads for fitness evaluation (1: none). The result does not depend on it.
    void SetThreads(int threads) { m_threads = threads < 1 ? 1 : threads; }
    // The arrays of the search; false when they cannot be had ("Out of memory").
    bool Allocate();
    // Strips in script order, their codes and durations, the resources' weights and
    // availability, the calendar, both matrices, the grouped order (the best order until
    // the search finds a better one) and the initial population.
    void BuildStrips();
    void Free();

    // ---- the search (worker thread)
    // The worker's body: running, then generations and breeding while running. Progress
    // is called on this thread after every generation.
    void Search(const ProgressFn& progress = ProgressFn());
    // Evaluates, sorts and ranks the population; may finish the search by stagnation.
    void RunGeneration();
    // The next population from the current one; swaps them unless stopped.
    void Breed();

    // ---- state
    int GetState() const { return m_state.load(); }
    // Running or prepared becomes cancelled; false when the search had already finished.
    bool RequestCancel();
    // Prepared becomes finished without a search (the grouped order is the result).
    bool FinishWithoutSearch();
    GENE_PROGRESS GetProgress() const;

    // ---- result and model
    int GetStripCount() const { return m_n; }
    const GENE_STRIP& GetStrip(int i) const { return m_strips[size_t(i)]; }
    CUnit* GetUnit() const { return m_unit; }
    const std::vector<WORD>& GetBestOrder() const { return m_best; }
    int64_t GetBestFitness() const { return m_bestFitness; }
    const std::vector<WORD>& GetGroupedOrder() const { return m_grouped; }
    // 0, 1, .. n-1.
    std::vector<WORD> GetScriptOrder() const;
    int GetPopulationSize() const { return m_popSize; }
    const WORD* GetMember(int k) const { return m_members[size_t(k)]; }
    int64_t GetMemberFitness(int k) const { return m_fitness[size_t(k)]; }
    int GetCalendarLength() const { return m_calendarLength; }

    // Simulates the shooting day that starts with order[start]: answers the index of the
    // first strip of the next day; travel is set when a company travel day follows; carry
    // (seconds) goes from a night day into the next day; days is how many days it takes.
    int SimulateDay(int start, const WORD* order, int& travel, int& carry, int& days) const;
    // The fitness of a whole order of GetStripCount strips.
    int64_t Fitness(const WORD* order) const;
    // The cost the search minimises: -Fitness.
    int64_t Cost(const std::vector<WORD>& order) const { return -Fitness(order.data()); }

    int TransitionCost(int a, int b) const;
    int64_t OrderCost(int a, int b) const;
    // The matrix entry of the pair that ends at position i (0..n; both ends the diagonal).
    int64_t PairCost(const WORD* order, int i) const;
    int64_t GetCost(int a, int b) const { return m_cost[size_t(a) * size_t(m_n) + size_t(b)]; }
    int GetTransition(int a, int b) const { return m_transition[size_t(a) * size_t(m_n) + size_t(b)]; }

    // ---- breeding operators (the generator is the caller's)
    void Crossover(const WORD* a, const WORD* b, WORD* child, CRandom& random);
    void SegmentMove(const WORD* source, WORD* child, CRandom& random);
    void Mutate(WORD* order, CRandom& random);
    // Every value becomes value - min + 1 + (max - min) / 100; answers their sum.
    static int64_t ScaleWeights(int64_t* values, int count);
    // r = random x sum / 32767 (truncated); the first index whose running sum reaches r,
    // else the last.
    static int PickWeighted(const int64_t* weights, int count, int64_t sum, CRandom& random);

private:
    struct RESOURCE_SLOT;
    struct SCRATCH;
    class CFitnessTeam;

    int64_t Fitness(const WORD* order, SCRATCH& scratch) const;
    int64_t ResourceDaysCost(const SCRATCH& scratch) const;
    void MarkResource(int slot, int day, SCRATCH& scratch, int64_t& availability) const;
    void PrepareScratch(SCRATCH& scratch) const;
    void EvaluatePopulation();
    void EvaluateRange(std::atomic<int>& next, SCRATCH& scratch);
    void RankPopulation();
    void FindDuplicates();
    void FillGaps(WORD* child, const WORD* source);
    bool IsRunning() const { return m_state.load(std::memory_order_relaxed) == GENE_RUNNING; }

    // BuildStrips, step by step.
    void CollectStrips();
    void ComputeWeights();
    void ComputeStripCodes();
    void ComputeDurations();
    void BuildResourceSlots();
    void BuildCalendar();
    void BuildAvailability();
    void BuildCostMatrix();
    void BuildGroupedOrder();
    void AppendGroup(const CElement* parent, std::vector<char>& placed);
    void SortGroup(size_t from);
    void BuildInitialPopulation();

    // settings
    int m_popSize = 0;
    int m_stagnationLimit = 0;
    int m_msPerDay = 1;
    int m_orderWeight = 500;
    int m_balance = 0;
    int m_threads = 1;
    CUnit* m_unit = nullptr;
    IScheduleDocument* m_doc = nullptr;
    COleDateTime m_start;

    // strips and their tables
    int m_n = 0;
    std::vector<GENE_STRIP> m_strips;
    std::vector<int32_t> m_cost;        // n x n, row a, column b; diagonal: as first or last
    std::vector<BYTE> m_transition;     // n x n transition units
    std::vector<int> m_stripResStart;   // n + 1 offsets into m_stripRes
    std::vector<int> m_stripRes;        // resource slots each strip engages, ancestors included
    std::vector<RESOURCE_SLOT> m_resources;
    std::vector<BYTE> m_availDays;      // per slot with windows: min(days to availability, 50)
    std::vector<int> m_skip;            // first calendar day at or after d that is no day off
    int m_calendarLength = 0;
    std::vector<WORD> m_grouped;

    // population
    std::vector<WORD> m_popA, m_popB;
    std::vector<WORD*> m_members, m_next;
    std::vector<int64_t> m_fitness;
    std::vector<int64_t> m_rankWeights;
    int64_t m_weightSum = -1;
    std::vector<char> m_duplicate;
    std::vector<int64_t> m_scratchWeights; // n + 1, for the operators' roulettes
    std::vector<char> m_placed;
    std::unique_ptr<SCRATCH> m_scratch; // for evaluations outside the search
    CFitnessTeam* m_team = nullptr;     // the helper threads while a search runs

    // best so far
    std::vector<WORD> m_best;
    int64_t m_bestFitness = INT64_MIN;
    int m_bestIndex = 0;
    bool m_haveBest = false;

    CRandom m_buildRandom;
    CRandom m_random;
    std::atomic<int> m_state{GENE_PREPARED};
    std::atomic<int> m_generation{0};
    std::atomic<int> m_stagnant{0};
    std::atomic<int> m_longest{0};
};
