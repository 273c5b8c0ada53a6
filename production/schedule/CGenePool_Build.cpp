// BuildStrips: everything the search reads, computed once so that an evaluation is table
// look-ups only; then the location-grouped order and the initial population.
#include "production/schedule/CGenePool.h"
#include "production/schedule/CGenePool_Internal.h"

#include "content/CElementList.h"
#include "platform/base/MulDiv.h"
#include "production/CBreakdownPage.h"
#include "production/CDaysOff.h"
#include "production/CDood.h"
#include "production/CResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"
#include "production/schedule/IScheduleDocument.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace {

bool IsLocationType(const CElement* e) { return e->GetType() == ET_LOCATION || e->GetType() == ET_SET; }

bool IsResourceType(const CElement* e) { return e->GetType() >= ET_RESOURCE && e->GetType() <= ET_CHARACTER; }

} // namespace

// The steps run in the order of their needs: the heading codes need the strips in script order,
// the durations need the codes, the calendar length needs the durations, the availability table
// needs the slots and the calendar length, and the initial population needs the cost matrix and
// the grouped order.
void CGenePool::BuildStrips()
{
    // m_strips must already hold m_n entries, because CollectStrips fills it in place and does not
    // resize it; otherwise nothing is built.
    if (!m_unit || !m_doc || m_strips.size() != size_t(m_n))
        return;
    CollectStrips();
    ComputeStripCodes();
    ComputeDurations();
    BuildResourceSlots();
    BuildCalendar();
    BuildAvailability();
    BuildCostMatrix();
    BuildGroupedOrder();
    // Gives m_best a complete order before any generation has been evaluated.
    m_best = m_grouped;
    BuildInitialPopulation();
    PrepareScratch(*m_scratch);
}

void CGenePool::CollectStrips()
{
    size_t k = 0;
    for (CElement* e : m_unit->GetSchedule()) {
        // Shots and elements other than breakdown pages get no strip; the bound on k keeps a
        // schedule with more pages than strips from writing past the end.
        if (e->GetType() != ET_BREAKDOWN_PAGE || static_cast<CBreakdownPage*>(e)->IsShot() || k >= m_strips.size())
            continue;
        GENE_STRIP& strip = m_strips[k++];
        strip = GENE_STRIP();
        strip.page = static_cast<CBreakdownPage*>(e);
        const int index = m_doc->GetSceneOutlineIndex(*strip.page);
        // A page without an outline position gets INT_MAX, so the sort below puts it last.
        strip.outlineIndex = index < 0 ? INT_MAX : index;
        m_doc->GetSceneSections(*strip.page, strip.firstSection, strip.lastSection);
        strip.set = strip.page->GetSet();
        // Pages without a set stand at a pseudo-location of the default locale.
        strip.locale = strip.set ? BYTE(strip.set->GetLocale()) : BYTE(CLocationResource::LOCALE_LOCAL);
    }
    // Script order; pages of one scene position (or of none) keep their schedule order.
    std::stable_sort(m_strips.begin(), m_strips.end(),
                     [](const GENE_STRIP& a, const GENE_STRIP& b) { return a.outlineIndex < b.outlineIndex; });
}

void CGenePool::ComputeStripCodes()
{
    // 0 means not given and lasts until the first heading that states the code.
    BYTE intExt = 0, dayNight = 0;
    for (GENE_STRIP& strip : m_strips) {
        // A heading that says nothing of a code keeps the code of the strip before it.
        const WORD flags = strip.page->GetHeadingFlags();
        // The tests run in sequence, so a heading with both HF_INT and HF_EXT ends as exterior
        // (1), and one with both day and night flags ends as night (2).
        if (flags & HF_INT)
            intExt = 2;
        if (flags & HF_EXT)
            intExt = 1;
        if (flags & (HF_DAY | HF_DAWN))
            dayNight = 1;
        if (flags & (HF_NIGHT | HF_DUSK))
            dayNight = 2;
        strip.intExt = intExt;
        strip.dayNight = dayNight;
    }
}

void CGenePool::ComputeDurations()
{
    for (GENE_STRIP& strip : m_strips) {
        int sectionMs = 0, actionMs = 0;
        m_doc->GetSceneTiming(*strip.page, sectionMs, actionMs);
        int64_t t = std::max(sectionMs, 0);
        // Away from a stage the section time grows by a quarter, and an exterior then adds another
        // quarter at night or an eighth otherwise. For 64000 ms at a night exterior: 64000 + 16000
        // = 80000, then + 20000 = 100000. Pages without a set get no surcharge, and the action
        // time is added afterwards unscaled.
        if (strip.set && strip.locale != CLocationResource::LOCALE_STAGE) {
            t += t >> 2;
            if (strip.intExt == 1)
                t += strip.dayNight == 2 ? t >> 2 : t >> 3;
        }
        t += std::max(actionMs, 0);
        int64_t d = t * DaySeconds / m_msPerDay;
        // Rounded as the platform's MulDiv rounds: halves away from zero.
        if ((t * DaySeconds % m_msPerDay) * 2 >= m_msPerDay)
            ++d;
        // Takes an eighth off after the rounding, so 800 becomes 700; the cap below then limits
        // the result to MaxStripDays days.
        d -= d >> 3;
        strip.duration = int(std::min<int64_t>(d, int64_t(DaySeconds) * MaxStripDays));
    }
}

// Gives each resource met on a strip one slot, in order of first appearance, and stores the
// strips' slot lists back to back: strip i owns m_stripRes from m_stripResStart[i] up to, but not
// including, m_stripResStart[i + 1]. Strips with 3, 0 and 2 slots give the starts 0, 3, 3, 5.
void CGenePool::BuildResourceSlots()
{
    m_resources.clear();
    std::unordered_map<const CResource*, int> slots;
    int dropTotal = 0;
    // Hands out an index instead of a reference, because a later push_back may move the slots.
    auto slotOf = [&](CResource* resource) {
        auto it = slots.find(resource);
        if (it != slots.end())
            return it->second;
        RESOURCE_SLOT slot;
        slot.resource = resource;
        const RESOURCE_INFO& info = resource->Info();
        int64_t weight = resource->GetScheduleWeight(m_balance);
        const int category = info.category;
        // Extras are weighted by their quantity; the lower bound of 1 keeps a quantity of zero
        // from wiping out the weight.
        if (category == CAT_EXTRAS_ATMOS || category == CAT_EXTRAS_SILENT || category == CAT_EXTRAS_SPECIAL)
            weight *= std::max(m_doc->GetMaxSceneQuantity(*resource), 1);
        slot.weight = weight;
        slot.cast = category == CAT_CAST;
        slot.charged = weight > 0 && info.doodMode != DOOD_MODE_RUNOFSHOW;
        // The added 10 keeps a resource of weight 0 from being free outside its availability
        // windows.
        slot.availBase = (weight + 10 + (slot.cast ? resource->GetListRefs() : 0)) * AvailabilityUnit;
        slot.minDropDays = std::max(info.minDropDays, 1);
        if (slot.cast && info.doodMode == DOOD_MODE_AUTODROP && info.maxDrops > 0) {
            // No more drops can ever be found than there are idle runs between strips.
            slot.maxDrops = std::min(info.maxDrops, std::max(m_n, 1));
            // Each droppable cast member gets a range of its own in the drop runs: limits of 2 and
            // 3 give the offsets 0 and 2.
            slot.dropOffset = dropTotal;
            dropTotal += slot.maxDrops;
        }
        const int index = int(m_resources.size());
        m_resources.push_back(slot);
        slots.emplace(resource, index);
        return index;
    };

    m_stripResStart.assign(size_t(m_n) + 1, 0);
    m_stripRes.clear();
    for (int i = 0; i < m_n; ++i) {
        m_stripResStart[size_t(i)] = int(m_stripRes.size());
        const size_t from = m_stripRes.size();
        auto add = [&](CResource* resource) {
            const int slot = slotOf(resource);
            // Only this strip's part of the list is searched, so a location reached through
            // several sets is entered once for the strip, yet again for other strips that use it.
            if (std::find(m_stripRes.begin() + ptrdiff_t(from), m_stripRes.end(), slot) == m_stripRes.end())
                m_stripRes.push_back(slot);
        };
        for (CElement* e : m_strips[size_t(i)].page->GetResources()) {
            if (!IsResourceType(e))
                continue;
            add(static_cast<CResource*>(e));
            // A set or a location engages every place it stands in.
            if (IsLocationType(e))
                for (CLocationResource* up = static_cast<CLocationResource*>(e)->GetParent(); up; up = up->GetParent())
                    add(up);
        }
    }
    m_stripResStart[size_t(m_n)] = int(m_stripRes.size());
}

void CGenePool::BuildCalendar()
{
    // Every simulated day advances the calendar by at most its days (one more than the
    // long-day rule gives the first strip alone, and one more for a carried night) and a
    // travel day, so this many working-day steps bound any order.
    int64_t steps = 1;
    for (const GENE_STRIP& strip : m_strips)
        steps += 4 + strip.duration / DaySeconds;
    const CDaysOffWalk walk(m_doc->GetScheduleDaysOff(), m_start);
    std::vector<char> off;
    // Asks the walk about each day once, in increasing order, and keeps the answers up to the
    // furthest day wanted so far.
    auto isOff = [&](int day) {
        while (off.size() <= size_t(day))
            off.push_back(walk.IsDayOff(int(off.size())) ? 1 : 0);
        return off[size_t(day)] != 0;
    };
    // The limit of GetLongestRun() + 1 steps ends the loop even if every day is off.
    auto skip = [&](int day) {
        for (int run = 0; run <= walk.GetLongestRun() && isOff(day); ++run)
            ++day;
        return day;
    };
    int day = skip(0);
    for (int64_t s = 0; s < steps; ++s)
        day = skip(day + 1);
    const int length = std::max(day + 1, 3 * m_n + 6);
    isOff(length);
    m_calendarLength = length;
    // m_skip maps a day to the first working day at or after it. Filling it backwards lets a run
    // of days off pass on the answer of the day behind it: with days 5 and 6 off, entries 5 and 6
    // both hold 7. The extra last entry holds the length itself, which gives the backward loop its
    // starting value.
    m_skip.assign(size_t(length) + 1, length);
    for (int d = length - 1; d >= 0; --d)
        m_skip[size_t(d)] = off[size_t(d)] ? m_skip[size_t(d) + 1] : d;
}

void CGenePool::BuildAvailability()
{
    m_availDays.clear();
    // Without a valid start no day has a date, so every slot keeps availOffset -1, just like a
    // resource without windows.
    if (m_start.GetStatus() != COleDateTime::valid)
        return;
    for (RESOURCE_SLOT& slot : m_resources) {
        if (slot.resource->GetWindowCount() == 0)
            continue;
        // The tables lie end to end with m_calendarLength bytes each, so day d of this slot is
        // found at availOffset + d.
        slot.availOffset = int(m_availDays.size());
        for (int d = 0; d < m_calendarLength; ++d) {
            const int away = slot.resource->DaysToAvailability(AddDays(m_start, d));
            m_availDays.push_back(BYTE(std::clamp(away, 0, int(MaxAvailabilityDays))));
        }
    }
}

// Row a, column b belongs to the ordered pair of strip a followed by strip b, so the two
// directions may differ. The diagonal is filled too, since SegmentMove asks for the cost of a
// strip with itself at the ends of an order.
void CGenePool::BuildCostMatrix()
{
    const size_t n = size_t(m_n);
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b) {
            const int transition = TransitionCost(int(a), int(b));
            m_transition[a * n + b] = BYTE(transition);
            // The sum is formed in 64 bits and capped, so a large balance saturates the int32_t
            // entry instead of overflowing it.
            const int64_t cost = OrderCost(int(a), int(b)) + int64_t(transition) * m_balance * TransitionCostUnit;
            m_cost[a * n + b] = int32_t(std::min<int64_t>(cost, INT32_MAX));
        }
}

// ---- the location-grouped order

void CGenePool::BuildGroupedOrder()
{
    m_grouped.clear();
    std::vector<char> placed(size_t(m_n), 0);
    AppendGroup(nullptr, placed);
    // Strips without a set, or at a set the document does not list, form the group of
    // the pseudo-location, so that the order holds every strip.
    const size_t from = m_grouped.size();
    for (int i = 0; i < m_n; ++i)
        if (!placed[size_t(i)])
            m_grouped.push_back(WORD(i));
    SortGroup(from);
}

// Walks the location tree depth first: a location recurses into its children, while a set appends
// its strips and sorts just that stretch. The first call passes null and so starts at the elements
// without a parent; siblings follow the order of the document's list.
void CGenePool::AppendGroup(const CElement* parent, std::vector<char>& placed)
{
    for (CElement* e : m_doc->GetScheduleResources()) {
        if (!IsLocationType(e) || static_cast<CLocationResource*>(e)->GetParent() != parent)
            continue;
        if (e->GetType() == ET_LOCATION) {
            AppendGroup(e, placed);
            continue;
        }
        const size_t from = m_grouped.size();
        for (int i = 0; i < m_n; ++i)
            if (m_strips[size_t(i)].set == e && !placed[size_t(i)]) {
                m_grouped.push_back(WORD(i));
                placed[size_t(i)] = 1;
            }
        SortGroup(from);
    }
}

void CGenePool::SortGroup(size_t from)
{
    // Not given, day, night; then not given, exterior, interior; then script order.
    std::sort(m_grouped.begin() + ptrdiff_t(from), m_grouped.end(), [this](WORD a, WORD b) {
        const GENE_STRIP& sa = m_strips[a];
        const GENE_STRIP& sb = m_strips[b];
        if (sa.dayNight != sb.dayNight)
            return sa.dayNight < sb.dayNight;
        if (sa.intExt != sb.intExt)
            return sa.intExt < sb.intExt;
        // Strip indexes are script positions because CollectStrips sorted m_strips. They also
        // leave no two entries equal, so the result does not depend on the sort being stable.
        return a < b;
    });
}

void CGenePool::BuildInitialPopulation()
{
    const std::vector<WORD> script = GetScriptOrder();
    const size_t n = size_t(m_n);
    // With m_popSize 100, copies is 33 and crossed is 67: members 0-32 are plain copies, 33-66 are
    // crossovers with the other order and 67-99 are segment moves. Even members start from the
    // grouped order, odd ones from the script order.
    const int copies = m_popSize / 3, crossed = MulDiv(m_popSize, 2, 3);
    for (int k = 0; k < m_popSize; ++k) {
        const WORD* source = k % 2 == 0 ? m_grouped.data() : script.data();
        const WORD* partner = k % 2 == 0 ? script.data() : m_grouped.data();
        WORD* member = m_members[size_t(k)];
        if (k < copies)
            std::copy(source, source + n, member);
        else if (k < crossed)
            Crossover(source, partner, member, m_buildRandom);
        else
            SegmentMove(source, member, m_buildRandom);
    }
}
