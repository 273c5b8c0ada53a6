// The gene pool's life cycle, its state and the fitness of an order: the day simulation,
// the resources' days and availability, and the step costs of the two matrices.
#include "production/schedule/CGenePool.h"
#include "production/schedule/CGenePool_Internal.h"

#include "content/CElementList.h"
#include "platform/base/MulDiv.h"
#include "production/CBreakdownPage.h"
#include "production/CUnit.h"

#include <algorithm>
#include <new>

CGenePool::CGenePool() = default;

CGenePool::~CGenePool() = default;

// Resets the pool for a new unit and leaves it without arrays until Allocate. The state is stored
// outright, not exchanged, so no worker may be running. Out-of-range settings are clamped: bias 0
// gives an order weight of 500, bias 16 gives 120,500.
void CGenePool::Init(int populationSize, int stagnationLimit, int msPerDay, int bias, int balance, CUnit* unit,
                     IScheduleDocument* doc)
{
    Free();
    m_popSize = std::max(populationSize, 2);
    m_stagnationLimit = std::max(stagnationLimit, 0);
    m_msPerDay = std::max(msPerDay, 1);
    m_orderWeight = std::clamp(bias, 0, 16) * 7500 + 500;
    m_balance = std::clamp(balance, 0, 16);
    m_unit = unit;
    m_doc = doc;
    m_start = unit ? unit->GetStartDate() : COleDateTime();
    m_n = 0;
    if (unit)
        for (CElement* e : unit->GetSchedule())
            if (e->GetType() == ET_BREAKDOWN_PAGE && !static_cast<CBreakdownPage*>(e)->IsShot())
                ++m_n;
    m_state.store(GENE_PREPARED);
    m_generation.store(0);
    m_stagnant.store(0);
    m_longest.store(0);
    m_weightSum = -1;
    m_haveBest = false;
    m_bestFitness = INT64_MIN;
    m_bestIndex = 0;
}

void CGenePool::SetSeed(uint32_t seed)
{
    // The worker and the user-interface thread draw from sequences of their own.
    m_buildRandom.Seed(seed);
    m_random.Seed(seed ^ 0x5DEECE6u);
}

bool CGenePool::Allocate()
{
    // Strip indexes are stored as WORD, and the two matrices take five bytes per pair of strips:
    // 1,000 strips need about 5 MB.
    if (!m_unit || !m_doc || m_n > MaxStrips)
        return false;
    try {
        const size_t n = size_t(m_n), p = size_t(m_popSize);
        m_strips.assign(n, GENE_STRIP());
        m_cost.assign(n * n, 0);
        m_transition.assign(n * n, 0);
        m_popA.assign(p * n, 0);
        m_popB.assign(p * n, 0);
        m_members.assign(p, nullptr);
        m_next.assign(p, nullptr);
        // Members are reached through row pointers into the two blocks, so orders can change place
        // without copying strips. The pointers hold only until m_popA or m_popB is assigned again.
        for (size_t k = 0; k < p; ++k) {
            m_members[k] = m_popA.data() + k * n;
            m_next[k] = m_popB.data() + k * n;
        }
        m_fitness.assign(p, 0);
        m_rankWeights.assign(p, 0);
        m_duplicate.assign(p, 0);
        m_scratchWeights.assign(n + 1, 0);
        m_placed.assign(n, 0);
        m_best.assign(n, 0);
        m_grouped.assign(n, 0);
        m_scratch = std::make_unique<SCRATCH>();
    } catch (const std::bad_alloc&) {
        Free();
        return false;
    }
    return true;
}

// m_best and m_grouped are not released, so a result can still be read afterwards.
void CGenePool::Free()
{
    // Swapping with empty vectors gives the memory back; clear would keep it.
    std::vector<GENE_STRIP>().swap(m_strips);
    std::vector<int32_t>().swap(m_cost);
    std::vector<BYTE>().swap(m_transition);
    std::vector<int>().swap(m_stripResStart);
    std::vector<int>().swap(m_stripRes);
    std::vector<RESOURCE_SLOT>().swap(m_resources);
    std::vector<BYTE>().swap(m_availDays);
    std::vector<int>().swap(m_skip);
    std::vector<WORD>().swap(m_popA);
    std::vector<WORD>().swap(m_popB);
    std::vector<WORD*>().swap(m_members);
    std::vector<WORD*>().swap(m_next);
    std::vector<int64_t>().swap(m_fitness);
    std::vector<int64_t>().swap(m_rankWeights);
    std::vector<char>().swap(m_duplicate);
    std::vector<int64_t>().swap(m_scratchWeights);
    std::vector<char>().swap(m_placed);
    m_scratch.reset();
    m_calendarLength = 0;
}

// ---- state

bool CGenePool::RequestCancel()
{
    int expected = GENE_RUNNING;
    if (m_state.compare_exchange_strong(expected, GENE_CANCELLED))
        return true;
    expected = GENE_PREPARED;
    if (m_state.compare_exchange_strong(expected, GENE_CANCELLED))
        return true;
    // A failed exchange leaves the state it found in expected, so repeating a cancel answers true
    // and a finished search answers false.
    return expected == GENE_CANCELLED;
}

bool CGenePool::FinishWithoutSearch()
{
    int expected = GENE_PREPARED;
    return m_state.compare_exchange_strong(expected, GENE_FINISHED);
}

GENE_PROGRESS CGenePool::GetProgress() const
{
    // The counters are read one by one without ordering, so they may belong to neighbouring
    // generations; they serve for display only.
    GENE_PROGRESS p;
    p.generation = m_generation.load(std::memory_order_relaxed);
    p.stagnant = m_stagnant.load(std::memory_order_relaxed);
    p.longest = m_longest.load(std::memory_order_relaxed);
    p.limit = m_stagnationLimit;
    return p;
}

std::vector<WORD> CGenePool::GetScriptOrder() const
{
    std::vector<WORD> order(static_cast<size_t>(m_n));
    for (int i = 0; i < m_n; ++i)
        order[size_t(i)] = WORD(i);
    return order;
}

// ---- step costs

int64_t CGenePool::PairCost(const WORD* order, int i) const
{
    // An order of n strips has n + 1 positions. With three strips, positions 1 and 2 are the steps
    // between them, while 0 and 3 read the diagonal entry of the first and the last strip.
    if (m_n == 0)
        return 0;
    if (i <= 0)
        return GetCost(order[0], order[0]);
    if (i >= m_n)
        return GetCost(order[m_n - 1], order[m_n - 1]);
    return GetCost(order[i - 1], order[i]);
}

int CGenePool::TransitionCost(int a, int b) const
{
    const GENE_STRIP& sa = m_strips[size_t(a)];
    const GENE_STRIP& sb = m_strips[size_t(b)];
    if (a != b) {
        // The null test keeps two pages without a set from counting as the same set; they fall
        // through to the shared location and cost 4.
        if (sa.set && sa.set == sb.set)
            return 1;
        // Pages without a set share one pseudo-location.
        if (TopLocation(sa.set) == TopLocation(sb.set))
            return 4;
    }
    // The farther locale of the two decides. SimulateDay turns a unit into 900 seconds, so 96 is
    // 86,400 seconds, more than a shooting day, and forces a travel day. A strip paired with
    // itself also ends here.
    switch (std::max(sa.locale, sb.locale)) {
    case 1: return 4;
    case 2: return 6;
    case 3: return 96;
    default: return 0;
    }
}

// Only the direct successor is free. With a weight of 500, jumping 8 strips ahead costs 250, and
// going 8 back costs 500 + 500 = 1,000.
int64_t CGenePool::OrderCost(int a, int b) const
{
    const int64_t w = m_orderWeight;
    int64_t cost;
    if (b == a + 1)
        cost = 0;
    else if (b < a)
        cost = w + MulDiv(a - b, int(w), 8);
    else
        cost = MulDiv(b - a, int(w), 16);
    const GENE_STRIP& sa = m_strips[size_t(a)];
    const GENE_STRIP& sb = m_strips[size_t(b)];
    if (sa.lastSection >= 0 && sb.firstSection >= 0 && sa.lastSection != sb.firstSection)
        cost += ChronoSectionCost;
    return cost;
}

// ---- the day simulation

int CGenePool::SimulateDay(int start, const WORD* order, int& travel, int& carry, int& days) const
{
    travel = 0;
    days = 0;
    if (start >= m_n || start < 0)
        return 0;
    const int n = m_n;
    int s = order[start];
    const bool nightDay = m_strips[size_t(s)].dayNight == 2;
    // A late night eats into a following day shoot: 20,000 seconds carried in leave 5,600 already
    // used after half a day is taken off. A day that opens with a night strip starts from zero.
    if (nightDay)
        carry = 0;
    else
        carry = std::max(carry - HalfDaySeconds, 0);
    // The first strip is taken whatever its length, so every call moves on by at least one strip
    // and the loop in Fitness ends.
    carry += m_strips[size_t(s)].duration;
    int next = start + 1;
    for (int p = s; next < n; ++next) {
        const int t = order[next];
        const int u = m_transition[size_t(p) * size_t(n) + size_t(t)] * TransitionSeconds;
        // Tested before the fit, so a remote move brings a travel day even when the day was
        // already full.
        if (u > DaySeconds) {
            travel = 1;
            break;
        }
        const bool pNight = m_strips[size_t(p)].dayNight == 2;
        const bool tNight = m_strips[size_t(t)].dayNight == 2;
        int duration = m_strips[size_t(t)].duration;
        // Day may turn into night once at most, if no more than half a day is used, and costs
        // 7,200 seconds extra. Night never turns back into day. A strip with no time given counts
        // as day.
        if (!pNight && tNight) {
            if (carry > HalfDaySeconds)
                break;
            duration += NightChangeSeconds;
        } else if (pNight && !tNight) {
            break;
        }
        if (carry + u + duration > DaySeconds)
            break;
        carry += u + duration;
        p = t;
    }
    days = 1;
    // Only an overlong first strip gets here. 70,000 seconds become 41,200 and then 12,400, which
    // makes three days; up to 32,400 still passes as one.
    while (carry > LongDaySeconds) {
        ++days;
        carry -= DaySeconds;
    }
    // Only a night day carries time into the next day.
    if (!nightDay)
        carry = 0;
    return next;
}

// ---- fitness

void CGenePool::PrepareScratch(SCRATCH& scratch) const
{
    const size_t r = m_resources.size();
    scratch.last.assign(r, -1);
    scratch.first.assign(r, -1);
    scratch.count.assign(r, 0);
    scratch.dropFilled.assign(r, 0);
    size_t drops = 0;
    for (const RESOURCE_SLOT& slot : m_resources)
        if (slot.dropOffset >= 0)
            drops = std::max(drops, size_t(slot.dropOffset) + size_t(slot.maxDrops));
    scratch.drops.assign(drops, 0);
}

// Days must arrive in ascending order for each slot, since idle runs are measured from the last
// marked day. They are calendar days, so days off count as idle too.
void CGenePool::MarkResource(int slot, int day, SCRATCH& s, int64_t& availability) const
{
    const RESOURCE_SLOT& r = m_resources[size_t(slot)];
    const int last = s.last[size_t(slot)];
    if (last == day)
        return; // a day already marked costs nothing
    if (last < 0) {
        s.first[size_t(slot)] = day;
    } else if (r.dropOffset >= 0) {
        // Keep the longest idle runs that may become drops, longest first.
        const int gap = day - last - 1;
        if (gap >= r.minDropDays) {
            int* best = &s.drops[size_t(r.dropOffset)];
            int& filled = s.dropFilled[size_t(slot)];
            int at = -1;
            // An insertion into a list kept longest first. With room for two and 9, 6 held, a gap
            // of 7 replaces the 6, and a gap of 12 shifts the 9 down and drops the 6.
            if (filled < r.maxDrops)
                at = filled++;
            else if (best[r.maxDrops - 1] < gap)
                at = r.maxDrops - 1;
            if (at >= 0) {
                while (at > 0 && best[at - 1] < gap) {
                    best[at] = best[at - 1];
                    --at;
                }
                best[at] = gap;
            }
        }
    }
    s.last[size_t(slot)] = day;
    s.count[size_t(slot)]++;
    if (r.availOffset >= 0) {
        const int d = m_availDays[size_t(r.availOffset) + size_t(day)];
        // A base of 1,500 and 3 days to the nearest availability add 1,500 + 300 x 3 = 2,400.
        if (d)
            availability += r.availBase + r.availBase / 5 * d;
    }
}

int64_t CGenePool::ResourceDaysCost(const SCRATCH& s) const
{
    int64_t total = 0;
    for (size_t k = 0; k < m_resources.size(); ++k) {
        const RESOURCE_SLOT& r = m_resources[k];
        if (!r.charged || s.count[k] == 0)
            continue;
        const int64_t span = s.last[k] - s.first[k];
        int64_t engaged; // holds + work days
        if (r.cast) {
            // Every idle day between the first and the last work day is held, except the
            // runs that become drops.
            engaged = span + 1;
            if (r.dropOffset >= 0)
                for (int i = 0; i < s.dropFilled[k]; ++i)
                    engaged -= s.drops[size_t(r.dropOffset) + size_t(i)];
        } else {
            engaged = s.count[k];
        }
        // Cast working first on day 2 and last on day 11 with one drop of 5 days: span 9, engaged
        // 10 - 5 = 5, so 4 x weight x 19.
        total += 4 * r.weight * (2 * engaged + span);
    }
    return total;
}

int64_t CGenePool::Fitness(const WORD* order) const
{
    // m_scratch tells whether Allocate succeeded; the evaluation itself uses a local scratch, so
    // it shares no working state with other calls.
    if (!m_scratch)
        return 0;
    SCRATCH scratch;
    return Fitness(order, scratch);
}

int64_t CGenePool::Fitness(const WORD* order, SCRATCH& s) const
{
    const int n = m_n;
    if (n == 0)
        return 0;
    if (s.last.size() != m_resources.size())
        PrepareScratch(s);
    else {
        // first and drops may stay stale: first is rewritten at a slot's first mark, and only the
        // dropFilled leading entries of drops are read.
        std::fill(s.last.begin(), s.last.end(), -1);
        std::fill(s.count.begin(), s.count.end(), 0);
        std::fill(s.dropFilled.begin(), s.dropFilled.end(), 0);
    }

    int64_t seq = 0;
    for (int i = 0; i <= n; ++i)
        seq += PairCost(order, i);

    const int lastDay = m_calendarLength;
    // Moves to the next shooting day. Past the end of the calendar the index is clamped, so m_skip
    // must have an entry at m_calendarLength.
    auto advance = [&](int day) { return m_skip[size_t(std::min(day + 1, lastDay))]; };
    int day = m_skip[0];
    int64_t penalty = 0, availability = 0;
    int start = 0, carry = 0;
    bool afterTravel = false;
    while (start < n) {
        const int64_t pc = PairCost(order, start);
        // The step into a day's first strip is charged at half, after a travel day at a quarter:
        // of 1,000, 500 or 250 remain.
        seq -= pc >> 1;
        if (afterTravel)
            seq -= pc >> 2;
        int travel, days;
        const int next = SimulateDay(start, order, travel, carry, days);
        // The last day is charged like every other: its resources work on it too.
        for (int k = start; k < next; ++k) {
            const int strip = order[k];
            for (int j = m_stripResStart[size_t(strip)], end = m_stripResStart[size_t(strip) + 1]; j < end; ++j)
                MarkResource(m_stripRes[size_t(j)], day, s, availability);
        }
        for (int d = 0; d < days; ++d)
            day = advance(day);
        if (travel) {
            penalty += TravelPenalty;
            day = advance(day);
        }
        afterTravel = travel != 0;
        start = next;
    }
    // Both ends are tested separately, so an order of one remote strip pays twice.
    if (m_strips[order[0]].locale == 3)
        penalty += RemoteEndPenalty;
    if (m_strips[order[n - 1]].locale == 3)
        penalty += RemoteEndPenalty;
    // day now stands on the first shooting day after the last one used, so days off in between are
    // charged as well, at 625 x 40 = 25,000 each. The sum is negated because the search looks for
    // the highest fitness.
    return -(penalty + CostScale * (ResourceDaysCost(s) + CalendarDayCost * int64_t(day)) + availability + seq);
}
