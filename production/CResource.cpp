/*
 * Holds what resources have in common: texts, rates, availability windows, drop policy and
 * remembered day-out-of-days. BuildDood computes a calendar from the unit's schedule, then looks
 * for a remembered record with the same work days and lets it replace the computed one.
 * RememberDood keeps those records newest first, with one for each pattern of work days. Windows
 * belong to the resource from InsertAvailabilityWindow until RemoveAvailabilityWindow hands them
 * back. The settings live in a pool block that is allocated in the constructor and freed in the
 * destructor.
 */
#include "production/CResource.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "content/CMemAllocator.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"
#include "production/CBreakdownPage.h"
#include "production/CDaysOff.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Files of version 3 and older hold this many remembered records and no count.
constexpr int kOldDoodCount = 64;

COleDateTime Midnight(const COleDateTime& d) { return DateOnly(d); }

bool SameDay(const COleDateTime& a, const COleDateTime& b)
{
    // Compares the calendar day alone, so two times on the same date are equal.
    return a.GetYear() == b.GetYear() && a.GetDayOfYear() == b.GetDayOfYear();
}

// Same length and the same set of work days.
bool SameWorkPattern(const CDood& a, const CDood& b)
{
    if (a.GetLength() != b.GetLength())
        return false;
    for (int d = 0; d < a.GetLength(); ++d)
        if ((a.GetCode(d) == DOOD_WORK) != (b.GetCode(d) == DOOD_WORK))
            return false;
    return true;
}

} // namespace

CResource::CResource(int category) : m_info(static_cast<RESOURCE_INFO*>(g_ResourcePool.Alloc()))
{
    if (!m_info)
        AfxThrowMemoryException();
    *m_info = RESOURCE_INFO{};
    SetType(ET_RESOURCE);
    SetFlags(GetFlags() | ELF_RESOURCE);
    // The category must be set before SetDefaults, which picks the drop policy by it.
    m_info->category = category;
    m_info->priority = 2;
    m_info->scheduleWeight = -1;
    SetDefaults();
}

CResource::~CResource() { g_ResourcePool.Free(m_info); }

void CResource::SetDefaults()
{
    // A category not listed below gets run of show, under which ApplyDropHold sets neither holds
    // nor drops; 99 and 1 matter once the mode is changed to auto drop.
    int maxDrops = 99, minDays = 1, mode = DOOD_MODE_RUNOFSHOW;
    switch (m_info->category) {
    case CAT_VEHICLES:
    case CAT_ANIMALS: minDays = 2, mode = DOOD_MODE_AUTODROP; break;
    case CAT_STAND_INS:
    case CAT_EXTRAS_ATMOS:
    case CAT_EXTRAS_SILENT:
    case CAT_EXTRAS_SPECIAL: mode = DOOD_MODE_AUTODROP; break;
    case CAT_LOCATION:
    case CAT_SET: minDays = 5, mode = DOOD_MODE_AUTODROP; break;
    // Cast gets at most one drop, and an idle run must last 10 days to qualify.
    case CAT_CAST: maxDrops = 1, minDays = 10, mode = DOOD_MODE_AUTODROP; break;
    default: break;
    }
    m_info->maxDrops = maxDrops;
    m_info->minDropDays = minDays;
    m_info->doodMode = mode;
}

void CResource::SetName(int field, const CString& text)
{
    if (field == RF_DESCRIPTION)
        SetStringCompact(m_description, text);
    else if (field == RF_NOTES)
        SetStringCompact(m_notes, text);
    else
        CElement::SetName(field, text);
}

CString CResource::GetName(int field) const
{
    if (field == RF_DESCRIPTION)
        return m_description;
    if (field == RF_NOTES)
        return m_notes;
    return CElement::GetName(field);
}

int CResource::GetImage(int& selected) const
{
    selected = 26;
    return 25;
}

bool CResource::IsEmpty() const
{
    return GetListRefs() <= 1 && m_windows.empty() && m_description.IsEmpty() && m_notes.IsEmpty();
}

bool CResource::SetDailyRate(int rate)
{
    if (m_info->dailyRate == rate)
        return false;
    m_info->dailyRate = rate;
    return true;
}

bool CResource::SetFlatRate(int rate)
{
    if (m_info->flatRate == rate)
        return false;
    m_info->flatRate = rate;
    return true;
}

int CResource::GetAssocDailyRate(const CString& name) const
{
    auto it = m_assocDaily.find(name);
    return it == m_assocDaily.end() ? 0 : it->second;
}

int CResource::GetAssocFlatRate(const CString& name) const
{
    auto it = m_assocFlat.find(name);
    return it == m_assocFlat.end() ? 0 : it->second;
}

int CResource::SetRate(std::map<CString, int>& map, const CString& name, int rate)
{
    auto it = map.find(name);
    const int current = it == map.end() ? 0 : it->second;
    if (current == rate)
        return 0;
    // A rate of 0 is kept as a missing entry. The iterator is valid for the erase: had the name
    // been missing, current would be 0 and the method would have returned above.
    if (rate == 0)
        map.erase(it);
    else
        map[name] = rate;
    return 1;
}

bool CResource::IsInCategory(int code) const { return IsCategoryInCode(m_info->category, code); }

bool CResource::IsLocationOrSet() const { return GetType() == ET_LOCATION || GetType() == ET_SET; }

// ---- availability

bool CResource::IsAvailable(const COleDateTime& date) const
{
    if (m_windows.empty())
        return true;
    const int d = GetDayNumber(date);
    for (const auto& w : m_windows)
        if (GetDayNumber(w->first) <= d && d <= GetDayNumber(w->last))
            return true;
    return false;
}

int CResource::DaysToAvailability(const COleDateTime& date) const
{
    if (m_windows.empty())
        return 0;
    const int d = GetDayNumber(date);
    int best = INT_MAX;
    for (const auto& w : m_windows) {
        const int first = GetDayNumber(w->first), last = GetDayNumber(w->last);
        // The distance counts in both directions. With windows on days 10 to 12 and 20 to 25, day
        // 15 is 3 days after the first and 5 before the second, so the answer is 3.
        const int distance = d < first ? first - d : d > last ? d - last : 0;
        best = std::min(best, distance);
    }
    return best;
}

bool CResource::HasAvailabilityWindow(const COleDateTime& first, const COleDateTime& last) const
{
    for (const auto& w : m_windows)
        if (SameDay(w->first, first) && SameDay(w->last, last))
            return true;
    return false;
}

void CResource::InsertAvailabilityWindow(DATEWIN* window, int position)
{
    // Takes over the window, so the caller must not delete it afterwards. The times are cut off
    // here, which covers windows read from a file too, and a position out of range appends.
    window->first = Midnight(window->first);
    window->last = Midnight(window->last);
    std::unique_ptr<DATEWIN> owned(window);
    if (position < 0 || position >= int(m_windows.size()))
        m_windows.push_back(std::move(owned));
    else
        m_windows.insert(m_windows.begin() + position, std::move(owned));
}

int CResource::RemoveAvailabilityWindow(DATEWIN* window)
{
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i].get() == window) {
            // The window goes back to the caller, who has to delete it. Without the release, the
            // erase would destroy it while the caller still holds the pointer.
            m_windows[i].release();
            m_windows.erase(m_windows.begin() + long(i));
            return int(i);
        }
    return -1;
}

// ---- day-out-of-days

void CResource::CreateDood(int days) { m_workingDood = std::make_unique<CDood>(days); }

bool CResource::RememberDood(const CDood& dood)
{
    for (size_t i = 0; i < m_doods.size(); ++i) {
        if (!SameWorkPattern(*m_doods[i], dood))
            continue;
        bool changed = false;
        if (i != 0) {
            // The front record moves into the slot of the one being replaced, which keeps one
            // record for each work pattern. With A B C remembered, a new version of C gives C B A.
            m_doods[i]->Copy(*m_doods[0]);
            changed = true;
        }
        // Reached with an equal front record when the same calendar is remembered twice in a row;
        // the result then tells the caller that nothing changed.
        if (m_doods[0]->IsEqual(dood))
            return changed;
        m_doods[0]->Copy(dood);
        return true;
    }
    m_doods.insert(m_doods.begin(), std::make_unique<CDood>(dood));
    // The record at the back is the one to go when the list is too long.
    if (int(m_doods.size()) > MaxRememberedDoods)
        m_doods.pop_back();
    return true;
}

bool CResource::RestoreDood(CDood& dood) const
{
    for (const auto& r : m_doods)
        if (SameWorkPattern(*r, dood)) {
            // The whole record is taken over, including its holds, drops and travel days, and not
            // just the work days that matched.
            dood.Copy(*r);
            return true;
        }
    return false;
}

void CResource::RefreshDoods()
{
    for (auto& r : m_doods) {
        // Holds and drops in the records are worked out anew from the current policy, so this
        // belongs after a change of mode or drop limits. ApplyDropHold leaves the counters stale,
        // hence the Recount.
        r->ApplyDropHold(m_info->doodMode, m_info->maxDrops, m_info->minDropDays);
        r->Recount();
    }
}

int CResource::GetScheduleWeight(int locationWeight)
{
    int weight = 0;
    const int priority = m_info->priority;
    if (priority > 0) {
        const int category = m_info->category;
        // With locationWeight 5, a location has base 10, cast 11 and other categories 2. Raising
        // locationWeight thus favours locations over cast.
        const int base = category == CAT_LOCATION || category == CAT_SET ? 2 * locationWeight
                         : category == CAT_CAST                           ? 16 - locationWeight
                                                                          : 2;
        // Cast at base 11 weighs 11, 33, 133 and 1033 for priorities 1, 2, 3 and above. Priority 0
        // or less leaves the weight at 0.
        weight = priority == 1 ? base : priority == 2 ? base * 3 : priority == 3 ? base * 3 + 100 : base * 3 + 1000;
    }
    m_info->scheduleWeight = weight;
    return weight;
}

// ---- stored form

void CResource::SerializeWindows(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int(m_windows.size());
        for (const auto& w : m_windows)
            ar << w->first << w->last;
    } else {
        int count;
        ar >> count;
        // A bad count is rejected before the present windows are cleared.
        if (count < 0)
            ar.ThrowDamage(CArchiveException::badIndex, "availability windows");
        ar.CheckAvailable(ULONGLONG(count), 24);
        m_windows.clear();
        for (int i = 0; i < count; ++i) {
            auto w = std::make_unique<DATEWIN>();
            ar >> w->first >> w->last;
            InsertAvailabilityWindow(w.release(), -1);
        }
    }
    SerializeExtensionBlock(ar);
}

void CResource::SerializeDoods(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int(m_doods.size());
        // Written oldest first because RememberDood puts each record it reads at the front. A B C
        // is stored as C B A and comes back as C, then B C, then A B C.
        for (auto it = m_doods.rbegin(); it != m_doods.rend(); ++it)
            (*it)->Serialize(ar);
    } else {
        int count = kOldDoodCount;
        if (ar.GetObjectSchema() >= 4) {
            ar >> count;
            if (count < 0)
                ar.ThrowDamage(CArchiveException::badIndex, "remembered day-out-of-days");
        }
        ar.CheckAvailable(ULONGLONG(count), 4);
        m_doods.clear();
        for (int i = 0; i < count; ++i) {
            CDood d;
            d.Serialize(ar);
            // Empty records are read, to keep the place in the file, but not kept. Files with the
            // fixed number of records can contain them.
            if (d.GetLength() > 0)
                RememberDood(d);
        }
    }
    SerializeExtensionBlock(ar);
}

void CResource::SerializeAssocRates(CArchive& ar)
{
    for (std::map<CString, int>* map : {&m_assocDaily, &m_assocFlat}) {
        if (ar.IsStoring()) {
            ar << int(map->size());
            for (const auto& [name, rate] : *map)
                ar << name << rate;
            continue;
        }
        int count;
        ar >> count;
        if (count < 0)
            ar.ThrowDamage(CArchiveException::badIndex, "associated rates");
        ar.CheckAvailable(ULONGLONG(count), 5);
        map->clear();
        for (int i = 0; i < count; ++i) {
            CString name;
            int rate;
            ar >> name >> rate;
            // A stored 0 is dropped, in keeping with SetRate, where a missing name means 0.
            if (rate != 0)
                (*map)[name] = rate;
        }
    }
}

void CResource::SerializeResource(CArchive& ar)
{
    CElement::Serialize(ar);
    SerializeWindows(ar);
    SerializeDoods(ar);
    SerializeAssocRates(ar);
    RESOURCE_INFO& i = *m_info;
    if (ar.IsStoring()) {
        ar << m_description << m_notes;
        ar << i.doodMode << i.maxDrops << i.minDropDays << i.priority << i.dailyRate << i.flatRate;
    } else {
        ar >> m_description >> m_notes;
        ar >> i.doodMode >> i.maxDrops >> i.minDropDays >> i.priority >> i.dailyRate >> i.flatRate;
        // The weight is not stored. It returns to the constructor's -1 until GetScheduleWeight
        // computes it from the priority just read.
        i.scheduleWeight = -1;
    }
    SerializeExtensionBlock(ar);
}

void CResource::Serialize(CArchive& ar) { SerializeResource(ar); }

bool CResource::IsCorrupt() const
{
    if (CElement::IsCorrupt())
        return true;
    for (const auto& r : m_doods)
        if (r->IsCorrupt())
            return true;
    // The step is named after the records are checked, because each CDood check names its own
    // step.
    TraceStep("CResource::IsCorrupt");
    if (!HasFlag(ELF_RESOURCE)) {
        ReportCorruptValue(100, "TYP", GetType());
        return true;
    }
    if (m_info->doodMode < DOOD_MODE_AUTODROP || m_info->doodMode > DOOD_MODE_RUNOFSHOW) {
        ReportCorruptValue(300, "VAL", m_info->doodMode);
        return true;
    }
    if (GetType() < ET_RESOURCE || GetType() > ET_CHARACTER) {
        ReportCorruptValue(400, "TYP", GetType());
        return true;
    }
    return false;
}

CString EscapeSettingsName(const CString& name)
{
    static const char kHex[] = "0123456789ABCDEF";
    CString out;
    for (int i = 0; i < name.GetLength(); ++i) {
        // The cast to BYTE keeps characters above 0x7F from being negative, which would break the
        // range test and the index into kHex.
        const BYTE c = BYTE(name[i]);
        // The percent sign is escaped as well, so an escape cannot be confused with text: "A=B"
        // becomes "A%3DB" and "50%" becomes "50%25".
        if (c < 0x20 || c > 0x7E || std::strchr("=[];#%\\/", c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

void CResource::BuildDood(CUnit& unit, CDood& dood)
{
    // The default has to be built first, since its work days are what RestoreDood searches by. If
    // no record matches, the default stands.
    BuildDefaultDood(unit, dood);
    if (RestoreDood(dood))
        dood.Recount();
}

void CResource::BuildDefaultDood(CUnit& unit, CDood& dood)
{
    if (!unit.GetCalendar().IsCurrent())
        unit.ComputeDays();
    // The copy brings the unit's days off and company travel days, which the next steps need in
    // place: MarkWorkDays steps over the former and ApplyTravel moves or clears the latter.
    dood.Copy(unit.GetCalendarDood());
    dood.ResetUnitCounts(); // studio and location days are the unit's alone
    dood.MarkWorkDays(unit, this);
    // Travel has to be settled before holds are filled in, because a travel day is engaged and so
    // can move the first or last day between which ApplyDropHold works.
    dood.ApplyTravel(IsLocationOrSet(), m_info->doodMode);
    dood.ApplyDropHold(m_info->doodMode, m_info->maxDrops, m_info->minDropDays);
    dood.Recount();
}
