/*
 * Keeps locations and sets in a tree of parent pointers, where a child without its own locale or
 * availability takes that of the nearest ancestor that has one. SetParent refuses loops and moves
 * the list reference a child holds on its parent; the destructor gives the reference back the same
 * way. On loading, the parent is at first just a position in the list, and the list links it
 * later. Sets reuse the location code and add a text of their own and a path computed from their
 * ancestors.
 */
#include "production/CLocationResource.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "content/CElementList.h"
#include "platform/base/CArchive.h"
#include "production/ResourceCategories.h"

#include <functional>

namespace {

// The place of a field number in this table is its index in m_texts. The texts are stored in that
// order, so reordering the table would give texts already saved to the wrong fields.
const int kLocationFields[CLocationResource::TextCount] = {29, 30, 31, 32, 33, 49, 50, 51, 52};
constexpr int kSetField = 6;

int LocationFieldIndex(int field)
{
    for (int i = 0; i < CLocationResource::TextCount; ++i)
        if (kLocationFields[i] == field)
            return i;
    return -1;
}

} // namespace

CLocationResource::CLocationResource() : CResource(CAT_LOCATION) { SetType(ET_LOCATION); }

// Gives back the reference held on the parent, which may delete the parent and so carry on up the
// chain.
CLocationResource::~CLocationResource() { SetParent(nullptr); }

void CLocationResource::SetName(int field, const CString& text)
{
    const int i = LocationFieldIndex(field);
    if (i >= 0)
        SetStringCompact(m_texts[i], text);
    else
        CResource::SetName(field, text);
}

CString CLocationResource::GetName(int field) const
{
    const int i = LocationFieldIndex(field);
    return i >= 0 ? m_texts[i] : CResource::GetName(field);
}

int CLocationResource::GetImage(int& selected) const
{
    selected = 28;
    return 27;
}

bool CLocationResource::IsEmpty() const { return CResource::IsEmpty() && m_locale == 0; }

bool CLocationResource::Contains(const CLocationResource* location) const
{
    // Bounded by the depth a sound tree can have, so a damaged chain cannot hang it.
    int steps = 0;
    // The walk starts at the location itself, so a location contains itself, and SetParent thereby
    // also refuses to make one its own parent.
    for (const CLocationResource* l = location; l && steps < 0x10000; l = l->m_parent, ++steps)
        if (l == this)
            return true;
    return false;
}

void CLocationResource::SetParent(CLocationResource* location)
{
    // A set is never a parent, and no location may become its own ancestor: refusing every
    // loop, not only one of two, keeps every walk up the tree finite.
    if (location && (location->GetType() != ET_LOCATION || Contains(location)))
        location = nullptr;
    if (location == m_parent)
        return;
    CLocationResource* old = m_parent;
    m_parent = location;
    // The new parent is referenced before the old one is released. Moving a child up to its
    // grandparent shows why: releasing the old parent can delete it, its destructor then releases
    // the grandparent, and that could be deleted too if the child did not hold it yet.
    if (location)
        location->AddListRef();
    if (old)
        CElement::ReleaseListRef(old);
}

int CLocationResource::GetDepth() const
{
    // Bounded as Contains is: a damaged chain cannot hang it.
    int depth = 0;
    for (const CLocationResource* l = m_parent; l && depth < 0x10000; l = l->m_parent)
        ++depth;
    return depth;
}

int CLocationResource::GetLocale()
{
    for (CLocationResource* l = this; l; l = l->m_parent) {
        // The correction is written into whichever level is visited, this one or an ancestor,
        // which is why the method is not const. A stored 7 becomes 3; 0 and negative values pass
        // the question on to the parent.
        if (l->m_locale > LOCALE_REMOTE)
            l->m_locale = LOCALE_REMOTE;
        if (l->m_locale > 0)
            return l->m_locale;
    }
    return LOCALE_LOCAL;
}

bool CLocationResource::IsAvailableInherited(const COleDateTime& date) const
{
    // One level decides alone. Windows further up are not combined with it, so a child's window
    // can allow a date that its parent's windows exclude.
    for (const CLocationResource* l = this; l; l = l->m_parent)
        if (l->GetWindowCount() > 0)
            return l->IsAvailable(date);
    return true;
}

int CLocationResource::DaysToAvailabilityInherited(const COleDateTime& date) const
{
    for (const CLocationResource* l = this; l; l = l->m_parent)
        if (l->GetWindowCount() > 0)
            return l->DaysToAvailability(date);
    return 0;
}

void CLocationResource::SerializeLocation(CArchive& ar, CElementList& list)
{
    SerializeResource(ar);
    if (ar.IsStoring()) {
        for (const CString& t : m_texts)
            ar << t;
        ar << list.GetIndex().IndexOf(m_parent) << m_locale;
    } else {
        for (CString& t : m_texts)
            ar >> t;
        // m_parent is not set here, since the parent may come later in the list than its child.
        ar >> m_storedParent >> m_locale;
        Info().scheduleWeight = -1;
    }
    SerializeExtensionBlock(ar);
}

void CLocationResource::LinkCheckedParent(CLocationResource* location) { ReplaceLink(m_parent, location); }

bool CLocationResource::IsCorrupt() const
{
    if (CResource::IsCorrupt())
        return true;
    TraceStep("CLocationResource::IsCorrupt");
    // Sets are accepted as well, because CSetResource::IsCorrupt runs this check before its own
    // stricter one.
    if (GetType() != ET_LOCATION && GetType() != ET_SET) {
        ReportCorruptValue(100, "TYP", GetType());
        return true;
    }
    if (GetCategory() != CAT_LOCATION && GetCategory() != CAT_SET) {
        ReportCorruptValue(200, "CAT", GetCategory());
        return true;
    }
    return false;
}

// ---- sets

CSetResource::CSetResource()
{
    SetType(ET_SET);
    // The base constructor chose the drop defaults for CAT_LOCATION. They remain right after this
    // change because SetDefaults treats CAT_SET the same way.
    Info().category = CAT_SET;
}

void CSetResource::SetName(int field, const CString& text)
{
    if (field == kSetField)
        SetStringCompact(m_setText, text);
    else if (field != LF_SET_LOCATION_PATH)
        CLocationResource::SetName(field, text);
}

CString CSetResource::GetName(int field) const
{
    if (field == kSetField)
        return m_setText;
    if (field != LF_SET_LOCATION_PATH)
        return CLocationResource::GetName(field);
    CString path;
    for (const CLocationResource* l = m_parent; l; l = l->GetParent()) {
        const CString& name = l->Name();
        // An ancestor is skipped when the path already begins with its name, whatever the case.
        // "Kitchen" below "House" gives "House:Kitchen", but "Paris Cafe" below "Paris" stays
        // "Paris Cafe".
        if (!name.IsEmpty() && path.Left(name.GetLength()).CompareNoCase(name) == 0)
            continue;
        if (!path.IsEmpty())
            path = ":" + path;
        path = name + path;
    }
    return path;
}

int CSetResource::GetImage(int& selected) const
{
    selected = 22;
    return 21;
}

// References alone decide; the texts, windows and locale of a set do not keep it from being empty.
bool CSetResource::IsEmpty() const { return GetListRefs() < 2; }

void CSetResource::SerializeSet(CArchive& ar, CElementList& list)
{
    SerializeLocation(ar, list);
    if (ar.IsStoring())
        ar << m_setText;
    else
        ar >> m_setText;
    SerializeExtensionBlock(ar);
}

bool CSetResource::IsCorrupt() const
{
    if (CLocationResource::IsCorrupt())
        return true;
    TraceStep("CSetResource::IsCorrupt");
    if (GetType() != ET_SET) {
        ReportCorruptValue(100, "TYP", GetType());
        return true;
    }
    if (GetCategory() != CAT_SET) {
        ReportCorruptValue(200, "CAT", GetCategory());
        return true;
    }
    return false;
}

std::vector<std::pair<CLocationResource*, int>> ListLocationTree(const CElementList& resources, int locale)
{
    std::vector<CLocationResource*> locations;
    for (CElement* e : resources)
        if (e->GetType() == ET_LOCATION)
            locations.push_back(static_cast<CLocationResource*>(e));
    std::vector<std::pair<CLocationResource*, int>> listed;
    // The chain of parents ends (loops are refused), so the walk does too.
    std::function<void(const CLocationResource*, int)> walk = [&](const CLocationResource* parent, int depth) {
        for (CLocationResource* l : locations) {
            if (l->GetParent() != parent)
                continue;
            // If a Remote location holds a Local one that holds another Local one, asking for
            // locale 2 lists the two Local ones at depths 0 and 1. The hidden parent is still
            // walked through, or its children would be lost.
            const bool shown = locale == 0 || l->GetLocale() == locale;
            if (shown)
                listed.emplace_back(l, depth);
            walk(l, shown ? depth + 1 : depth);
        }
    };
    // The walk starts from locations without a parent, so one whose parent is not in the list is
    // not reached.
    walk(nullptr, 0);
    return listed;
}
