// The search: generations (evaluation, ranking, stagnation), breeding and its operators,
// and the helper threads that share the evaluations of a generation.
#include "production/schedule/CGenePool.h"
#include "production/schedule/CGenePool_Internal.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <numeric>
#include <thread>

namespace {

// Marks a child position that has no strip yet, so no strip index may reach this value.
constexpr WORD kEmpty = 0xFFFF;

} // namespace

// Helper threads that evaluate members of the current population beside the worker.
// Each takes the next member not yet taken, so the work spreads whatever the threads'
// speeds; every member's fitness depends on its order alone.
class CGenePool::CFitnessTeam {
public:
    // The threads start in the body, when all members exist. They leave m_scratch alone until the
    // first round begins, so the vector may still grow while earlier helpers are already waiting.
    CFitnessTeam(CGenePool& pool, int helpers) : m_pool(pool)
    {
        for (int i = 0; i < helpers; ++i) {
            m_scratch.push_back(std::make_unique<SCRATCH>());
            m_threads.emplace_back([this, i] { Work(i); });
        }
    }
    ~CFitnessTeam()
    {
        {
            // Setting the flag under the mutex keeps a helper from missing it between testing its
            // condition and going to sleep. The joins must finish before the members the helpers
            // use are destroyed.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

    // Returns once every member was evaluated or the search stopped running.
    void Evaluate(SCRATCH& own)
    {
        {
            // The counter, the number of busy helpers and the round change together under the
            // mutex, so a helper that sees the new round also sees the other two.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_next.store(0);
            m_busy = int(m_threads.size());
            ++m_round;
        }
        m_wake.notify_all();
        // The calling thread takes members as well, with its own scratch.
        m_pool.EvaluateRange(m_next, own);
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waits for every helper even after a cancel, so none of them still writes to m_fitness
        // when this returns. It also means that no helper can miss a round, because the next one
        // cannot start before all have reported.
        m_done.wait(lock, [this] { return m_busy == 0; });
    }

private:
    void Work(int id)
    {
        // Starts equal to the initial m_round, so a thread that gets going only after the first
        // Evaluate call still joins that round.
        int seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stop || m_round != seen; });
                if (m_stop)
                    return;
                seen = m_round;
            }
            // Runs outside the lock, so the helpers work in parallel. A helper that wakes late
            // finds the counter past the end and returns at once, but must still lower m_busy.
            m_pool.EvaluateRange(m_next, *m_scratch[size_t(id)]);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                --m_busy;
            }
            // One notification is enough, as only the thread inside Evaluate waits on m_done.
            m_done.notify_one();
        }
    }

    CGenePool& m_pool;
    std::vector<std::unique_ptr<SCRATCH>> m_scratch;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::atomic<int> m_next{0};
    int m_round = 0;
    int m_busy = 0;
    bool m_stop = false;
};

void CGenePool::Search(const ProgressFn& progress)
{
    // Only the change from prepared to running lets a search begin, so a second call, or one after
    // a cancel, returns without doing anything.
    int expected = GENE_PREPARED;
    if (!m_scratch || !m_state.compare_exchange_strong(expected, GENE_RUNNING))
        return;
    std::unique_ptr<CFitnessTeam> team;
    // The calling thread evaluates too, hence one helper fewer than m_threads.
    if (m_threads > 1)
        team = std::make_unique<CFitnessTeam>(*this, m_threads - 1);
    m_team = team.get();
    while (IsRunning()) {
        RunGeneration();
        if (progress)
            progress(GetProgress());
        // The generation may have reached the stagnation limit, or a cancel may have arrived;
        // either way the ranked population is left as it is instead of being bred again.
        if (!IsRunning())
            break;
        Breed();
    }
    // Cleared before the team is destroyed at the end of the scope, so that no dangling pointer
    // remains.
    m_team = nullptr;
}

// ---- generations

void CGenePool::EvaluateRange(std::atomic<int>& next, SCRATCH& scratch)
{
    for (;;) {
        // fetch_add gives each index to exactly one thread, so the writes to m_fitness never meet.
        // The running state is tested before each member, which lets a cancel take effect without
        // finishing the population.
        const int k = next.fetch_add(1);
        if (k >= m_popSize || !IsRunning())
            return;
        m_fitness[size_t(k)] = Fitness(m_members[size_t(k)], scratch);
    }
}

void CGenePool::EvaluatePopulation()
{
    if (m_team) {
        m_team->Evaluate(*m_scratch);
        return;
    }
    std::atomic<int> next{0};
    EvaluateRange(next, *m_scratch);
}

void CGenePool::RankPopulation()
{
    // Best first; members of equal fitness keep their places, so the ranking is the
    // same with every standard library.
    std::vector<int> order(static_cast<size_t>(m_popSize));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_fitness[size_t(a)] > m_fitness[size_t(b)]; });
    // Only the row pointers move along with their fitness values; the orders themselves are not
    // copied.
    std::vector<WORD*> members(static_cast<size_t>(m_popSize));
    std::vector<int64_t> fitness(static_cast<size_t>(m_popSize));
    for (size_t j = 0; j < order.size(); ++j) {
        members[j] = m_members[size_t(order[j])];
        fitness[j] = m_fitness[size_t(order[j])];
    }
    m_members.swap(members);
    m_fitness.swap(fitness);
}

void CGenePool::FindDuplicates()
{
    // Equal orders have equal fitness, so after ranking they stand within one run of
    // equal values; inside a run, orders are compared only when their hashes agree.
    const size_t bytes = size_t(m_n) * sizeof(WORD);
    std::fill(m_duplicate.begin(), m_duplicate.end(), 0);
    std::vector<std::pair<uint64_t, int>> run;
    // Takes one run of equal fitness at a time: for 9, 7, 7, 7, 4 only members 1 to 3 are hashed
    // and compared.
    for (int from = 0; from < m_popSize;) {
        int to = from + 1;
        while (to < m_popSize && m_fitness[size_t(to)] == m_fitness[size_t(from)])
            ++to;
        if (to - from > 1) {
            run.clear();
            for (int k = from; k < to; ++k) {
                uint64_t hash = 14695981039346656037ull;
                for (int i = 0; i < m_n; ++i)
                    hash = (hash ^ m_members[size_t(k)][i]) * 1099511628211ull;
                run.emplace_back(hash, k);
            }
            // Sorting brings equal hashes together, so the inner loop can stop at the first
            // different one. The memcmp decides, so a mere hash collision marks nothing, and both
            // partners of a true match are marked.
            std::sort(run.begin(), run.end());
            for (size_t a = 0; a < run.size(); ++a)
                for (size_t b = a + 1; b < run.size() && run[b].first == run[a].first; ++b)
                    if (std::memcmp(m_members[size_t(run[a].second)], m_members[size_t(run[b].second)], bytes) == 0)
                        m_duplicate[size_t(run[a].second)] = m_duplicate[size_t(run[b].second)] = 1;
        }
        from = to;
    }
}

void CGenePool::RunGeneration()
{
    EvaluatePopulation();
    // After a cancel part of m_fitness may be left from earlier members, so nothing may be ranked
    // from it.
    if (!IsRunning())
        return;
    RankPopulation();
    // Only a strict gain counts; a generation that merely equals the best adds to the stagnation.
    if (!m_haveBest || m_fitness[0] > m_bestFitness) {
        m_haveBest = true;
        m_bestFitness = m_fitness[0];
        m_bestIndex = 0;
        std::copy(m_members[0], m_members[0] + m_n, m_best.begin());
        m_stagnant.store(0, std::memory_order_relaxed);
    } else {
        const int stagnant = m_stagnant.load(std::memory_order_relaxed) + 1;
        m_stagnant.store(stagnant, std::memory_order_relaxed);
        if (stagnant > m_longest.load(std::memory_order_relaxed))
            m_longest.store(stagnant, std::memory_order_relaxed);
        // With a limit of 50, the search finishes at the 51st generation in a row without a gain.
        if (stagnant > m_stagnationLimit) {
            // A cancel that came first stays a cancel.
            int expected = GENE_RUNNING;
            m_state.compare_exchange_strong(expected, GENE_FINISHED);
        }
    }
    // The weights depend on rank alone, not on the distance in fitness, and fall by 1 per place:
    // with 200 members the first gets 50 + 1 + 200 = 251 and the last 52.
    m_weightSum = 0;
    for (int j = 0; j < m_popSize; ++j) {
        m_rankWeights[size_t(j)] = m_popSize / 4 + 1 + m_popSize - j;
        m_weightSum += m_rankWeights[size_t(j)];
    }
    FindDuplicates();
}

// Builds the next population in m_next from the ranking, weights and duplicate marks that
// RunGeneration left, then swaps the two sets of rows. A return on cancel comes before the swap,
// so the current members stay whole.
void CGenePool::Breed()
{
    const size_t n = size_t(m_n);
    // The best members pass on unchanged, one for every 200 but at least one, so the top fitness
    // cannot be lost by breeding.
    const int elite = std::max(m_popSize / 200, 1);
    for (int i = 0; i < m_popSize; ++i) {
        if (!IsRunning())
            return;
        WORD* child = m_next[size_t(i)];
        if (i < elite) {
            std::copy(m_members[size_t(i)], m_members[size_t(i)] + n, child);
            continue;
        }
        const int parent = PickWeighted(m_rankWeights.data(), m_popSize, m_weightSum, m_random);
        // A parent that exists more than once is more likely to be changed than copied again.
        const int bonus = m_duplicate[size_t(parent)] ? int(DuplicateBonus) : 0;
        const WORD* a = m_members[size_t(parent)];
        if (m_random.Next() < CrossoverChance + bonus) {
            // The same member may be picked twice; the crossover then yields a plain copy of it.
            const int other = PickWeighted(m_rankWeights.data(), m_popSize, m_weightSum, m_random);
            Crossover(a, m_members[size_t(other)], child, m_random);
        } else if (m_random.Next() < SegmentMoveChance + bonus) {
            SegmentMove(a, child, m_random);
        } else {
            std::copy(a, a + n, child);
        }
        if (m_random.Next() < MutateChance)
            Mutate(child, m_random);
    }
    m_members.swap(m_next);
    m_generation.fetch_add(1, std::memory_order_relaxed);
}

// ---- operators

int64_t CGenePool::ScaleWeights(int64_t* values, int count)
{
    if (count <= 0)
        return 0;
    const auto [lo, hi] = std::minmax_element(values, values + count);
    // Shifts the values so that the lowest becomes raise, which is at least 1, and keeps their
    // differences: -50, 150, 350 has raise 1 + 400 / 100 = 5 and turns into 5, 205, 405 with the
    // sum 615. Negative gains thus become usable weights.
    const int64_t low = *lo, raise = 1 + (*hi - *lo) / 100;
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        values[i] = values[i] - low + raise;
        sum += values[i];
    }
    return sum;
}

int CGenePool::PickWeighted(const int64_t* weights, int count, int64_t sum, CRandom& random)
{
    // The product of two 64-bit values needs 128 bits. The draw is scaled to the sum and the first
    // entry whose running total reaches it wins: with weights 5, 205, 405 a scaled draw of 100
    // gives index 1.
    const unsigned __int128 product = (unsigned __int128)(uint64_t)random.Next() * (uint64_t)std::max<int64_t>(sum, 0);
    const int64_t r = int64_t(product / CRandom::Max);
    int64_t running = 0;
    for (int i = 0; i < count; ++i) {
        running += weights[i];
        if (running >= r)
            return i;
    }
    return count - 1;
}

// Puts the strips not yet placed into the empty positions, in the order of source. m_placed must
// match the child's contents exactly; then there are as many gaps as unplaced strips, and from can
// only move forward without running off the end.
void CGenePool::FillGaps(WORD* child, const WORD* source)
{
    int from = 0;
    for (int i = 0; i < m_n; ++i) {
        if (child[i] != kEmpty)
            continue;
        while (m_placed[source[from]])
            ++from;
        child[i] = source[from];
        m_placed[source[from]] = 1;
    }
}

void CGenePool::Crossover(const WORD* a, const WORD* b, WORD* child, CRandom& random)
{
    const int n = m_n;
    int64_t* w = m_scratchWeights.data();
    // Gaps that cost much in both parents weigh more, so the cuts tend to fall on poor joins.
    for (int i = 0; i <= n; ++i)
        w[i] = PairCost(a, i) + PairCost(b, i);
    const int64_t sum = ScaleWeights(w, n + 1);
    int lo = PickWeighted(w, n + 1, sum, random), hi = PickWeighted(w, n + 1, sum, random);
    if (lo > hi)
        std::swap(lo, hi);
    std::fill(m_placed.begin(), m_placed.end(), 0);
    std::fill(child, child + n, kEmpty);
    for (int i = lo; i < hi; ++i) {
        child[i] = a[i];
        m_placed[a[i]] = 1;
    }
    // Outside the cut piece the child keeps b's strip wherever it is still unplaced. For a = 0 1 2
    // 3 4, b = 4 3 2 1 0 and the cuts 1 and 3, the piece 1 2 gives _ 1 2 _ _, b adds 4 and 0, and
    // FillGaps puts 3 in the last gap: 4 1 2 3 0.
    for (int i = 0; i < n; ++i)
        if ((i < lo || i >= hi) && !m_placed[b[i]]) {
            child[i] = b[i];
            m_placed[b[i]] = 1;
        }
    FillGaps(child, a);
}

void CGenePool::SegmentMove(const WORD* s, WORD* child, CRandom& random)
{
    const int n = m_n;
    int64_t* w = m_scratchWeights.data();
    for (int i = 0; i <= n; ++i)
        w[i] = PairCost(s, i);
    int64_t sum = ScaleWeights(w, n + 1);
    int i = PickWeighted(w, n + 1, sum, random), k = PickWeighted(w, n + 1, sum, random);
    if (i > k)
        std::swap(i, k);
    // An empty segment or the whole order has nowhere to move.
    if (i == k || (i == 0 && k == n)) {
        std::copy(s, s + n, child);
        return;
    }
    // The gain of putting the segment s[i..k-1] before position j.
    for (int j = 0; j <= n; ++j) {
        if (j >= i && j < k) {
            w[j] = 0;
            continue;
        }
        const int64_t after = j == n ? GetCost(s[k - 1], s[k - 1]) : GetCost(s[k - 1], s[j]);
        const int64_t before = j == 0 ? GetCost(s[i], s[i]) : GetCost(s[j - 1], s[i]);
        w[j] = PairCost(s, j) - after - before;
    }
    sum = ScaleWeights(w, n + 1);
    const int j = PickWeighted(w, n + 1, sum, random);
    // j counts positions in the old order, so a target behind the segment shifts back by its
    // length: with i = 1, k = 3 and j = 5 the segment starts at 3. A target within the segment or
    // right behind it leaves the segment in place.
    const int at = j > k ? j - (k - i) : (i < j && j <= k) ? i : j;
    std::fill(m_placed.begin(), m_placed.end(), 0);
    std::fill(child, child + n, kEmpty);
    for (int t = 0; t < k - i; ++t) {
        child[at + t] = s[i + t];
        m_placed[s[i + t]] = 1;
    }
    // Strips whose position is still free stay where they are; only those pushed out go to the
    // holes. Moving strip 3 of 0 1 2 3 to the front therefore gives 3 1 2 0, not 3 0 1 2.
    for (int x = 0; x < n; ++x)
        if (child[x] == kEmpty && !m_placed[s[x]]) {
            child[x] = s[x];
            m_placed[s[x]] = 1;
        }
    FillGaps(child, s);
}

void CGenePool::Mutate(WORD* o, CRandom& random)
{
    const int n = m_n;
    if (n < 2)
        return;
    int64_t* w = m_scratchWeights.data();
    for (int i = 0; i <= n - 2; ++i) {
        // What swapping the neighbours i and i + 1 saves: the old costs of the up to three joins
        // involved minus the new ones. The joins on the outer sides exist only away from the ends
        // of the order.
        int64_t gain = GetCost(o[i], o[i + 1]) - GetCost(o[i + 1], o[i]);
        if (i > 0)
            gain += GetCost(o[i - 1], o[i]) - GetCost(o[i - 1], o[i + 1]);
        if (i < n - 2)
            gain += GetCost(o[i + 1], o[i + 2]) - GetCost(o[i], o[i + 2]);
        w[i] = gain;
    }
    // After scaling even the worst swap keeps a positive weight, so the order can also move
    // through a loss.
    const int64_t sum = ScaleWeights(w, n - 1);
    const int i = PickWeighted(w, n - 1, sum, random);
    std::swap(o[i], o[i + 1]);
}
