/*
 * Keeps a character's texts and aliases, recognises the character in script cues, and gathers how
 * strongly it relates to others. Names are matched against the resource name first and then the
 * aliases, and the short name is computed from both. Relations are built in passes: ResetRelations
 * zeroes them, CountSceneWith and AddRelationWeight add to them, and GetTopRelations picks the
 * strongest. m_aliasCount mirrors the alias list, so whatever changes one must change the other.
 */
#include "production/CCharacterResource.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "platform/base/CArchive.h"
#include "production/ResourceCategories.h"

namespace {

// A field's position here is its slot in m_texts, so field 34 is slot 9. Reordering would change
// the meaning of stored files, which hold the texts by slot, and IsEmpty counts on fields 8 to 16
// coming first.
const int kFields[CCharacterResource::TextCount] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 34,
                                                    35, 36, 37, 42, 43, 44, 45, 46, 47, 48};

int FieldIndex(int field)
{
    for (int i = 0; i < CCharacterResource::TextCount; ++i)
        if (kFields[i] == field)
            return i;
    return -1;
}

} // namespace

CCharacterResource::CCharacterResource() : CResource(CAT_CAST) { SetType(ET_CHARACTER); }

CCharacterResource::~CCharacterResource() = default;

void CCharacterResource::SetName(int field, const CString& text)
{
    const int i = FieldIndex(field);
    // The short name is derived on each request, so an attempt to set it is dropped rather than
    // passed to the base class.
    if (i >= 0)
        SetStringCompact(m_texts[i], text);
    else if (field != CF_SHORT_NAME)
        CResource::SetName(field, text);
}

CString CCharacterResource::GetName(int field) const
{
    if (field == CF_SHORT_NAME)
        return GetShortName();
    const int i = FieldIndex(field);
    return i >= 0 ? m_texts[i] : CResource::GetName(field);
}

int CCharacterResource::GetImage(int& selected) const
{
    const int image = GetListRefs() > 1 ? 19 : 7;
    selected = image + 1;
    return image;
}

bool CCharacterResource::IsEmpty() const
{
    // Only the first nine texts count; a character with just later texts, a player type or
    // relations still answers empty.
    if (!CResource::IsEmpty() || m_aliasCount > 0)
        return false;
    for (int i = 0; i < 9; ++i) // fields 8 to 16
        if (!m_texts[i].IsEmpty())
            return false;
    return true;
}

CString CCharacterResource::GetShortName(int maxLength) const
{
    CString best = Name();
    // The strict comparison keeps the earlier of equal lengths, with the name ahead of the
    // aliases. For Elizabeth with aliases Liz and Bet the result is Liz, and a maxLength of 2 cuts
    // it to Li.
    for (const CString& alias : m_aliases)
        if (alias.GetLength() < best.GetLength())
            best = alias;
    if (maxLength > 0 && maxLength < best.GetLength())
        best = best.Left(maxLength);
    return best;
}

// The alias must differ from the name, since IsCorrupt reports an equal one.
void CCharacterResource::InsertAlias(const CString& alias, int position)
{
    if (position < 0 || position >= m_aliases.GetCount())
        m_aliases.AddTail(alias);
    else
        m_aliases.InsertAt(position, alias);
    ++m_aliasCount;
}

// Handing the returned position back to InsertAlias puts the alias where it was, also when it was
// the last.
int CCharacterResource::RemoveAlias(const CString& alias)
{
    const int at = m_aliases.Find(alias);
    if (at < 0)
        return -1;
    m_aliases.RemoveAt(at);
    --m_aliasCount;
    return at;
}

bool CCharacterResource::MatchesName(const CString& text) const
{
    if (Name().CompareNoCase(text) == 0)
        return true;
    for (const CString& alias : m_aliases)
        if (alias.CompareNoCase(text) == 0)
            return true;
    return false;
}

bool CCharacterResource::MatchesCue(const CString& cue) const
{
    CString text = cue;
    text.Trim();
    if (text.IsEmpty())
        return false;
    // Splitting comes before parentheses are cut, and each part goes through the whole method
    // again. "ANNA/BOB (O.S.)" is tried as ANNA and then as BOB. A part that starts with a
    // parenthesis becomes empty and matches nothing.
    const int split = text.FindOneOf("&/\\,");
    if (split >= 0)
        return MatchesCue(text.Left(split)) || MatchesCue(text.Mid(split + 1));
    const int paren = text.FindOneOf("()");
    if (paren >= 0) {
        text = text.Left(paren);
        text.TrimRight();
    }
    return !text.IsEmpty() && MatchesName(text);
}

DYAD* CCharacterResource::GetRelation(const CCharacterResource* other) const
{
    for (const auto& d : m_relations)
        if (d->other == other)
            return d.get();
    return nullptr;
}

// Only this character's side is updated; the other character needs its own call for the relation
// to show there.
void CCharacterResource::CountSceneWith(CCharacterResource* other)
{
    if (DYAD* d = GetRelation(other))
        ++d->sharedScenes;
    else
        m_relations.push_back(std::make_unique<DYAD>(DYAD{other, 1, 0}));
}

DYAD* CCharacterResource::AddRelationWeight(CCharacterResource* other, int weight)
{
    // A zero weight neither creates a relation nor looks up an existing one, so null does not
    // prove there is none.
    if (weight == 0)
        return nullptr;
    if (DYAD* d = GetRelation(other)) {
        d->weight += weight;
        return d;
    }
    m_relations.push_back(std::make_unique<DYAD>(DYAD{other, 0, weight}));
    return m_relations.back().get();
}

void CCharacterResource::ResetRelations()
{
    // The records stay in place, so pointers to them remain valid until DeleteRelations.
    for (auto& d : m_relations)
        d->sharedScenes = d->weight = 0;
}

int CCharacterResource::GetTopRelations(DYAD* items, int n, double fraction)
{
    int filled = 0;
    int threshold = -1;
    std::vector<DYAD*> taken;
    // The first pass accepts any weight from 0 up; the winner then sets the bar that later ones
    // must exceed. With weights 10, 6 and 4 and a fraction of 0.5 the bar is 5, so 10 and 6 are
    // filled in. If all weights are 0, just one is returned.
    while (filled < n && filled < int(m_relations.size())) {
        DYAD* best = nullptr;
        for (auto& d : m_relations)
            if (d->weight > threshold && (!best || d->weight > best->weight))
                best = d.get();
        if (!best)
            break;
        items[filled++] = *best;
        if (filled == 1)
            threshold = int(best->weight * fraction);
        // Taken relations are marked by a negative weight until the search is done.
        best->weight = -best->weight - 1;
        // The extra 1 in the mark matters for weight 0, which becomes -1 and drops out of the
        // search; plain negation would leave it at 0.
        taken.push_back(best);
    }
    // Undoes the marks, so -11 becomes 10 again. The copies in items were made before marking and
    // hold the true weights.
    for (DYAD* d : taken)
        d->weight = -(d->weight + 1);
    return filled;
}

void CCharacterResource::Serialize(CArchive& ar)
{
    SerializeResource(ar);
    m_aliases.Serialize(ar);
    if (ar.IsStoring()) {
        for (const CString& t : m_texts)
            ar << t;
        ar << m_playerType;
    } else {
        for (CString& t : m_texts)
            ar >> t;
        ar >> m_playerType;
    }
    SerializeExtensionBlock(ar);
    // The count is not stored but taken from the list, which keeps the two equal after loading.
    m_aliasCount = m_aliases.GetCount();
}

bool CCharacterResource::IsCorrupt() const
{
    if (CResource::IsCorrupt())
        return true;
    TraceStep("CCharacterResource::IsCorrupt");
    if (m_aliases.Find(Name()) >= 0) {
        ReportCorruptText(100, Name());
        return true;
    }
    if (m_aliasCount != m_aliases.GetCount()) {
        ReportCorruptValues(200, "NUM", m_aliasCount, m_aliases.GetCount());
        return true;
    }
    // The constructor fixes both type and category, so any other value here points to damaged
    // data.
    if (GetType() != ET_CHARACTER) {
        ReportCorruptValue(300, "TYP", GetType());
        return true;
    }
    if (GetCategory() != CAT_CAST) {
        ReportCorruptValue(400, "CAT", GetCategory());
        return true;
    }
    return false;
}
