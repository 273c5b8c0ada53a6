/*
 * Answers questions about one scene from two sources: its resource list, and bits parsed from its
 * heading text. Location questions start at the set in that list and climb its parent links. Strip
 * colour, letters and the INT/EXT text are read from the stored heading bits, which Serialize does
 * not write, so ParseSceneHeading or SetHeadingFlags has to run before they mean anything. Because
 * bits can be carried over, headings are parsed in script order, each given the flags of the scene
 * before. CDetail is a separate element that keeps notes, answers and a checklist for a scene,
 * sequence or act heading.
 */
#include "production/CBreakdownPage.h"

#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "platform/base/CArchive.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"

#include <vector>

// The page keeps the resourceOwner pointer without owning the list; null is allowed and handled in
// Serialize.
CBreakdownPage::CBreakdownPage(CParagraph* heading, CElementList* resourceOwner)
    : CMappedElement(heading), m_owner(resourceOwner)
{
    SetType(ET_BREAKDOWN_PAGE);
    SetLevel(2);
}

CBreakdownPage::~CBreakdownPage() = default;

void CBreakdownPage::SetName(int field, const CString& text)
{
    // Notes keep their outer blanks, while a synopsis is trimmed before it is stored.
    if (field == PF_NOTES) {
        SetStringCompact(m_notes, text);
    } else if (field == PF_SYNOPSIS) {
        CString trimmed = text;
        trimmed.Trim();
        SetStringCompact(m_synopsis, trimmed);
    } else {
        CMappedElement::SetName(field, text);
    }
}

CString CBreakdownPage::GetName(int field) const
{
    if (field == PF_NOTES)
        return m_notes;
    if (field == PF_SYNOPSIS)
        return m_synopsis;
    return CMappedElement::GetName(field);
}

int CBreakdownPage::GetImage(int& selected) const
{
    const int image = IsShot() ? 30 : 29;
    selected = image;
    return image;
}

// The first set found is the answer, which is unambiguous because IsCorrupt rejects a page with
// two. Null means the scene has no set yet.
CSetResource* CBreakdownPage::GetSet() const
{
    for (CElement* e : m_resources)
        if (e->GetType() == ET_SET)
            return static_cast<CSetResource*>(e);
    return nullptr;
}

bool CBreakdownPage::IsAtLocation(const CLocationResource* location) const
{
    const CSetResource* set = GetSet();
    if (!set || !location)
        return false;
    // The walk begins at the set itself, so asking for the page's own set also answers true, as
    // does a location several parents up.
    for (const CLocationResource* l = set; l; l = l->GetParent())
        if (l == location)
            return true;
    return false;
}

bool CBreakdownPage::HasResource(const CResource* resource) const
{
    // A shot answers false here and in HasCategory whatever its list holds, whereas
    // GetResourceCount and GetResourceFlags do not look at the shot mark.
    if (IsShot() || !resource)
        return false;
    // Locations are not allowed in the list itself (see IsCorrupt), so they are looked up through
    // the set instead of by node.
    if (resource->GetType() == ET_LOCATION)
        return IsAtLocation(static_cast<const CLocationResource*>(resource));
    return m_resources.FindNode(resource) != nullptr;
}

bool CBreakdownPage::HasCategory(int code) const
{
    if (IsShot())
        return false;
    // A negative code stands for no restriction: every page that is not a shot matches, even one
    // without resources.
    if (code < 0)
        return true;
    // A page is in the location category when its set has a parent, since the list holds no
    // location to test.
    if (code == CAT_LOCATION) {
        const CSetResource* set = GetSet();
        return set && set->GetParent();
    }
    // The flag test has to come before the cast, because the list holds plain elements.
    for (CElement* e : m_resources)
        if (e->HasFlag(ELF_RESOURCE) && static_cast<CResource*>(e)->IsInCategory(code))
            return true;
    return false;
}

int CBreakdownPage::GetResourceCount(const CResource* resource) const
{
    const ELEMENT_NODE* n = resource ? m_resources.FindNode(resource) : nullptr;
    return n ? int(n->value) : 0;
}

int CBreakdownPage::GetResourceFlags(const CResource* resource, int mask) const
{
    const ELEMENT_NODE* n = resource ? m_resources.FindNode(resource) : nullptr;
    return n ? n->wordValue & mask : 0;
}

// One unavailable resource is enough, so the search stops at the first. A page with no resources
// has no violation.
bool CBreakdownPage::HasAvailabilityViolation(const COleDateTime& date) const
{
    for (CElement* e : m_resources) {
        if (!e->HasFlag(ELF_RESOURCE))
            continue;
        const bool available = e->GetType() == ET_SET ? static_cast<CSetResource*>(e)->IsAvailableInherited(date)
                                                      : static_cast<CResource*>(e)->IsAvailable(date);
        if (!available)
            return true;
    }
    return false;
}

bool CBreakdownPage::GetStripColor(int& index) const
{
    // A colour needs both a place bit and a time bit; otherwise index is left untouched and the
    // caller must look at the result. INT wins if both place bits are set, and night is tested
    // before day. INT with NIGHT gives 16, EXT with DAY gives 18, while dawn (22) and dusk (20)
    // ignore the place.
    const WORD f = m_headingFlags;
    if (!(f & (HF_INT | HF_EXT)) || !(f & (HF_DAY | HF_NIGHT | HF_DAWN | HF_DUSK)))
        return false;
    const bool interior = (f & HF_INT) != 0;
    if (f & HF_NIGHT)
        index = interior ? 16 : 19;
    else if (f & HF_DAY)
        index = interior ? 27 : 18;
    else
        index = f & HF_DAWN ? 22 : 20;
    return true;
}

char CBreakdownPage::GetIntExtLetter() const
{
    char c = m_headingFlags & HF_INT ? g_Settings.IntExtLetters[0] : m_headingFlags & HF_EXT ? g_Settings.IntExtLetters[1] : 0;
    // A carried value is shown in lower case: adding 32 turns the ASCII capital 'I' (73) into 'i'
    // (105). The test of c keeps 0, meaning no letter, from becoming a blank.
    if (c && (m_headingFlags & HF_INTEXT_CARRIED))
        c = char(c + 32);
    return c;
}

// Dawn and dusk have no letter and answer 0, as does a heading without a time.
char CBreakdownPage::GetDayNightLetter() const
{
    char c = m_headingFlags & HF_DAY ? g_Settings.DayNightLetters[0] : m_headingFlags & HF_NIGHT ? g_Settings.DayNightLetters[1] : 0;
    if (c && (m_headingFlags & HF_TIME_CARRIED))
        c = char(c + 32);
    return c;
}

CString CBreakdownPage::GetIntExtText() const
{
    if (m_headingFlags & HF_INT)
        return g_Settings.ShortIntWord;
    if (m_headingFlags & HF_EXT)
        return g_Settings.ShortExtWord;
    return CString();
}

WORD CBreakdownPage::ParseHeadingText(const CString& text, WORD previousFlags)
{
    const int length = text.GetLength();
    const int prefixEnd = SkipSceneHeaderPrefix(text, length);
    CString prefix = text.Left(prefixEnd);
    prefix.Trim();
    TrimTrailingNonLetters(prefix);

    // The segments after the prefix, each trimmed of its separators.
    std::vector<CString> segments;
    // Each segment runs to the start of the next. One that trims to nothing is still pushed and
    // counts in the tests below. The second break ends the loop when the next start does not
    // advance.
    for (int n = 0;; ++n) {
        const int start = SceneHeaderSegmentStart(text, length, n);
        if (start >= length)
            break;
        const int end = SceneHeaderSegmentStart(text, length, n + 1);
        CString segment = text.Mid(start, end - start);
        segment.Trim();
        segment.TrimRight(" .-/\\,:;");
        segment.TrimLeft(" .-/\\,:;");
        segments.push_back(segment);
        if (end <= start)
            break;
    }

    // The place is carried only when the heading has no prefix at all; a prefix that is neither an
    // INT nor an EXT word leaves both bits clear. The carried bit is set even if the previous
    // scene had no place to hand on.
    WORD flags = 0;
    if (prefixEnd > 0 && IsIntWord(prefix))
        flags |= HF_INT;
    else if (prefixEnd > 0 && IsExtWord(prefix))
        flags |= HF_EXT;
    else if (prefixEnd == 0)
        flags |= WORD((previousFlags & (HF_INT | HF_EXT)) | HF_INTEXT_CARRIED);

    const int count = int(segments.size());
    auto timeBit = [](const CString& s) -> WORD {
        if (IsDayWord(s))
            return HF_DAY;
        if (IsNightWord(s))
            return HF_NIGHT;
        if (IsDawnWord(s))
            return HF_DAWN;
        if (IsDuskWord(s))
            return HF_DUSK;
        return 0;
    };
    // The first segment is never read as a time, so a place named like a time of day is not
    // mistaken for one. The last segment is tried first, then the one before it, which finds a
    // time followed by a further remark.
    const WORD last = count >= 2 ? timeBit(segments[size_t(count - 1)]) : 0;
    const WORD before = count >= 3 ? timeBit(segments[size_t(count - 2)]) : 0;
    // Time is carried only if neither segment names one, and then only for a missing prefix or a
    // closing continuity word. With previous flags 0x09 (INT, NIGHT) and a heading lacking both
    // prefix and time, the place step gives 0x41 and this one adds 0x88, making 0xC9.
    if (last)
        flags |= last;
    else if (before)
        flags |= before;
    else if ((flags & HF_INTEXT_CARRIED) || (count >= 2 && IsContinuityWord(segments[size_t(count - 1)])))
        flags |= WORD((previousFlags & (HF_DAY | HF_NIGHT | HF_DAWN | HF_DUSK)) | HF_TIME_CARRIED);
    return flags;
}

// Pass the returned value on as previousFlags for the next scene; that is how a place or time
// travels over several headings that omit it.
WORD CBreakdownPage::ParseSceneHeading(WORD previousFlags)
{
    const CParagraph* heading = GetParagraph();
    m_headingFlags = ParseHeadingText(heading ? heading->GetPlainText() : CString(), previousFlags);
    return m_headingFlags;
}

void CBreakdownPage::Serialize(CArchive& ar)
{
    CElement::Serialize(ar);
    // Without an owner the resources are serialized against this empty list.
    CElementList none;
    m_resources.SerializeWithOwner(ar, m_owner ? *m_owner : none);
    if (ar.IsStoring()) {
        // Reading must follow this same order. The calendar values and heading flags are left out
        // and have to be set again after loading.
        ar << m_notes << m_synopsis << m_shot;
    } else {
        ar >> m_notes >> m_synopsis >> m_shot;
    }
    SerializeExtensionBlock(ar);
}

bool CBreakdownPage::IsCorrupt() const
{
    if (CMappedElement::IsCorrupt() || m_resources.IsCorrupt())
        return true;
    TraceStep("CBreakdownPage::IsCorrupt");
    int sets = 0;
    // These checks protect the rest of the class: the casts to CResource rely on the resource
    // flag, and GetSet relies on there being at most one set.
    for (CElement* e : m_resources) {
        if (!e->HasFlag(ELF_RESOURCE)) {
            ReportCorruptValue(100, "TYP", e->GetType());
            return true;
        }
        if (e->GetType() == ET_LOCATION) {
            ReportCorruptValue(200, "TYP", ET_LOCATION);
            return true;
        }
        sets += e->GetType() == ET_SET;
    }
    if (sets >= 2) {
        ReportCorruptValue(300, "NUM", sets);
        return true;
    }
    return false;
}

// ---- details

CDetail::CDetail(CParagraph* heading) : CMappedElement(heading)
{
    // A null heading is treated as a scene. The level decides the element type: act 4, sequence 3,
    // anything else 2.
    const BYTE paraType = heading ? heading->GetType() : BYTE(PT_SCENE);
    const BYTE level = paraType == PT_ACT ? 4 : paraType == PT_SEQUENCE ? 3 : 2;
    SetType(level == 4 ? ET_ACT_DETAIL : level == 3 ? ET_SEQUENCE_DETAIL : ET_SCENE_DETAIL);
    SetLevel(level);
    SetFlags(GetFlags() | ELF_OUTLINE_MARK);
}

void CDetail::SetName(int field, const CString& text)
{
    // The four answer fields map to array slots by subtracting 38, so field 40 is slot 2. GetName
    // must use the same range.
    if (field == 1)
        SetStringCompact(m_notes, text);
    else if (field >= 38 && field <= 41)
        SetStringCompact(m_answers[field - 38], text);
    else
        CMappedElement::SetName(field, text);
}

CString CDetail::GetName(int field) const
{
    if (field == 1)
        return m_notes;
    if (field >= 38 && field <= 41)
        return m_answers[field - 38];
    return CMappedElement::GetName(field);
}

int CDetail::GetImage(int& selected) const
{
    // The selected image directly follows the normal one, so a sequence uses 11 and 12.
    const int image = GetType() == ET_ACT_DETAIL ? 13 : GetType() == ET_SEQUENCE_DETAIL ? 11 : 9;
    selected = image + 1;
    return image;
}

void CDetail::SetFlag(int bit, bool on)
{
    // The mask keeps the shift within the 32 bits of the checklist; bit 33 therefore addresses bit
    // 1, just as in TestFlag.
    const DWORD mask = DWORD(1) << (bit & 31);
    m_checklist = on ? m_checklist | mask : m_checklist & ~mask;
}

void CDetail::Serialize(CArchive& ar)
{
    CElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_checklist << m_notes;
        for (const CString& a : m_answers)
            ar << a;
    } else {
        ar >> m_checklist >> m_notes;
        for (CString& a : m_answers)
            ar >> a;
    }
    SerializeExtensionBlock(ar);
}

bool CDetail::IsCorrupt() const
{
    if (CMappedElement::IsCorrupt())
        return true;
    TraceStep("CDetail::IsCorrupt");
    // The constructor sets this mark on every detail, so its absence means damage.
    if (!HasFlag(ELF_OUTLINE_MARK)) {
        ReportCorruptValue(100, "TYP", GetType());
        return true;
    }
    return false;
}
