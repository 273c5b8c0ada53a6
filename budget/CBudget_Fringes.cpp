/*
 * Keeps the budget's ordered list of fringes: lookup by name, insertion, reordering, copying,
 * swapping and storage. A list holds pointers and counts as one reference in each fringe's
 * refCount, while the fringe's list field points back to the list that holds it. Code that puts a
 * fringe in a list or takes it out has to keep both fields in step. A fringe normally passes from
 * CreateFringe to InsertFringe, and ReleaseFringeList gives up the references of a whole list.
 */
#include "budget/CBudget.h"

#include "common/ArchiveHelpers.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"

#include <algorithm>

// The new fringe belongs to the caller and is in no list until InsertFringe gets it. A name
// already in use returns null.
FRINGE* CBudget::CreateFringe(const char* name, const char* description, double percent, int ceiling) const
{
    if (FindFringe(name))
        return nullptr;
    auto* fringe = new FRINGE;
    fringe->name = name ? name : "";
    fringe->description = description ? description : "";
    fringe->percent = percent;
    fringe->ceiling = ceiling;
    return fringe;
}

void CBudget::InsertFringe(FRINGE* fringe, FRINGE* before)
{
    if (!fringe)
        return;
    ++fringe->refCount;
    fringe->list = &m_fringes;
    // A null position appends, and so does one that is not in the list, because find then returns
    // the end.
    auto at = std::find(m_fringes.begin(), m_fringes.end(), before);
    m_fringes.insert(before ? at : m_fringes.end(), fringe);
}

bool CBudget::RemoveFringe(FRINGE* fringe)
{
    auto at = std::find(m_fringes.begin(), m_fringes.end(), fringe);
    if (!fringe || at == m_fringes.end())
        return false;
    m_fringes.erase(at);
    fringe->list = nullptr;
    // Drops the list's reference but does not delete, even at 0, so the caller still has to deal
    // with the fringe.
    --fringe->refCount;
    return true;
}

FRINGE* CBudget::FindFringeIn(const CFringeList& list, const char* name)
{
    const CString text(name ? name : "");
    for (FRINGE* fringe : list)
        if (fringe->name.GetLength() == text.GetLength() && fringe->name.CompareNoCase(text) == 0)
            return fringe;
    return nullptr;
}

int CBudget::IndexOfFringe(const char* name) const
{
    const FRINGE* fringe = FindFringe(name);
    auto at = std::find(m_fringes.begin(), m_fringes.end(), fringe);
    return fringe ? int(at - m_fringes.begin()) : -1;
}

FRINGE* CBudget::GetNextFringe(const FRINGE* fringe) const
{
    auto at = std::find(m_fringes.begin(), m_fringes.end(), fringe);
    if (at == m_fringes.end() || ++at == m_fringes.end())
        return nullptr;
    return *at;
}

bool CBudget::MoveFringeUp(FRINGE* fringe)
{
    auto at = std::find(m_fringes.begin(), m_fringes.end(), fringe);
    if (at == m_fringes.end() || at == m_fringes.begin())
        return false;
    // Only the pointers trade places, so other holders of either fringe stay valid; indexes from
    // IndexOfFringe change.
    std::iter_swap(at, at - 1);
    return true;
}

bool CBudget::MoveFringeDown(FRINGE* fringe)
{
    auto at = std::find(m_fringes.begin(), m_fringes.end(), fringe);
    if (at == m_fringes.end() || at + 1 == m_fringes.end())
        return false;
    std::iter_swap(at, at + 1);
    return true;
}

void CBudget::CopyFringes(CFringeList& target, const CFringeList& source)
{
    for (const FRINGE* fringe : source) {
        auto* copy = new FRINGE;
        copy->name = fringe->name;
        copy->description = fringe->description;
        copy->percent = fringe->percent;
        copy->ceiling = fringe->ceiling;
        // A copy starts enabled whatever the source says, and its single reference is that of the
        // target, which is added to and not cleared first.
        copy->enabled = 1;
        copy->refCount = 1;
        copy->list = &target;
        target.push_back(copy);
    }
}

void CBudget::ReleaseFringeList(CFringeList& list)
{
    for (FRINGE* fringe : list) {
        // A fringe referenced elsewhere outlives the list, so its back pointer must not stay on
        // it.
        fringe->list = nullptr;
        if (--fringe->refCount <= 0)
            delete fringe;
    }
    list.clear();
}

void CBudget::SwapFringeList(CFringeList& list)
{
    m_fringes.swap(list);
    // Swapping exchanges the contents but not the vector objects, so the fringes on both sides
    // must be pointed at their new list.
    for (FRINGE* fringe : m_fringes)
        fringe->list = &m_fringes;
    for (FRINGE* fringe : list)
        fringe->list = &list;
}

void CBudget::SerializeFringes(CArchive& ar, CFringeList* target)
{
    if (ar.IsStoring()) {
        ar << int(m_fringes.size());
        for (const FRINGE* fringe : m_fringes)
            ar << fringe->name << fringe->description << fringe->percent << fringe->ceiling << fringe->enabled;
        SerializeExtensionBlock(ar);
        return;
    }
    CFringeList& list = target ? *target : m_fringes;
    int count = 0;
    ar >> count;
    if (count < 0)
        ar.ThrowDamage(CArchiveException::badIndex, "fringe list");
    // Two empty texts, the percent, the ceiling and the enabled byte each.
    ar.CheckAvailable(ULONGLONG(count), 15);
    for (int i = 0; i < count; ++i) {
        FRINGE read;
        ar >> read.name >> read.description >> read.percent >> read.ceiling >> read.enabled;
        // Loading merges by name: a known fringe is updated in place, which keeps its address and
        // refCount for other holders. A name repeated in the archive overwrites the earlier entry,
        // so the list can grow by less than count.
        if (FRINGE* same = FindFringeIn(list, read.name)) {
            same->name = read.name;
            same->description = read.description;
            same->percent = read.percent;
            same->ceiling = read.ceiling;
            same->enabled = read.enabled;
            continue;
        }
        auto* fringe = new FRINGE(read);
        fringe->refCount = 1;
        fringe->list = &list;
        list.push_back(fringe);
    }
    SerializeExtensionBlock(ar);
}
