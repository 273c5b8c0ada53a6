/*
 * Holds the choices, checks and texts behind the revision and locking dialogs, with no window
 * code. The print-kind model fills its entries when constructed, and its other methods decide by
 * an entry's mode, not its position. The last kind chosen is shared by all instances, so a later
 * model can start on it. Page settings are read by FromFormat and written back by ToFormat;
 * neither calls Validate, which is a separate step.
 */
#include "format/RevisionDialogs.h"

#include "common/CProgramPalette.h"
#include "common/DrawHelpers.h"
#include "content/CParagraph.h"
#include "format/CPrintSetup.h"

#include <unordered_set>

namespace {

int g_lastPrintKind = 0; // 0: none chosen in this run

} // namespace

CRevPrintQryModel::CRevPrintQryModel(bool hasRevisions) : m_hasRevisions(hasRevisions)
{
    if (hasRevisions)
        m_entries = {{"Revision Pages", 3}, {"New White Draft", 5}, {"Outstanding Draft", 4}};
    else
        m_entries = {{"Outstanding Draft", 4}, {"New White Draft", 5}};
}

int CRevPrintQryModel::GetInitialSelection() const
{
    // The search goes by mode because the two lists differ in order: with 3 remembered and no
    // revisions, the modes are 4 and 5, nothing matches and the first entry is used, as it is for
    // 0.
    for (size_t i = 0; i < m_entries.size(); i++)
        if (m_entries[i].mode == g_lastPrintKind)
            return int(i);
    return 0;
}

CString CRevPrintQryModel::GetDescription(int selection) const
{
    if (selection < 0 || selection >= int(m_entries.size()))
        return CString();
    switch (m_entries[size_t(selection)].mode) {
    case 3: return "Print all or some of the current revisions for distribution on colored revision pages.";
    case 4: return "Reprint pages from the outstanding draft. This option excludes any current revisions.";
    default:
        return m_hasRevisions ? "Print all current revisions for distribution as a new white draft."
                              : "Print the entire script for redistribution as a new white draft.";
    }
}

bool CRevPrintQryModel::IsSlugEnabled(int selection) const
{
    return selection >= 0 && selection < int(m_entries.size()) && m_entries[size_t(selection)].mode == 3;
}

bool CRevPrintQryModel::Choose(int selection)
{
    if (selection < 0 || selection >= int(m_entries.size()))
        return false;
    m_chosen = g_lastPrintKind = m_entries[size_t(selection)].mode;
    return true;
}

void CRevPrintQryModel::ForgetLastChoice() { g_lastPrintKind = 0; }

int CRevPrintQryModel::GetLastChoice() { return g_lastPrintKind; }

bool HasCurrentRevisions(const CParagraph* firstLive, const CParagraph* firstLocked)
{
    // The locked chain's twins are looked up here by address alone. The first loop either returns
    // or finishes, so the set holds every live paragraph before the second loop uses it.
    std::unordered_set<const CParagraph*> live;
    for (const CParagraph* p = firstLive; p; p = p->GetNext()) {
        if (!p->GetTwin() || !(p->GetFlags2() & PARA2_TWIN_EQUAL))
            return true;
        live.insert(p);
    }
    for (const CParagraph* p = firstLocked; p; p = p->GetNext())
        if (!p->GetTwin() || !live.count(p->GetTwin()))
            return true;
    return false;
}

const char* const CRevPageModel::kFudgeEntries[5] = {"Don't fudge bottom margin", "Fudge 1 line", "Fudge 2 lines",
                                                     "Fudge 3 lines", "Fudge to limit of printer"};
const char* const CRevPageModel::kDepthEntries[3] = {"One (1A)", "Two (1A1)", "Three (1A1A)"};

REV_PAGE_VALUES CRevPageModel::Validate(REV_PAGE_VALUES v)
{
    // A value out of range goes to the default, not to the nearest bound: a fudge of 5 becomes 2,
    // not 4.
    if (v.fudge < 0 || v.fudge > 4)
        v.fudge = 2;
    if (v.runLength < 0 || v.runLength > 16)
        v.runLength = 12;
    if (v.depth < 1 || v.depth > 3)
        v.depth = 2;
    v.preSub = v.preSub != 0;
    return v;
}

REV_PAGE_VALUES CRevPageModel::FromFormat(const CPrintSetup& s)
{
    REV_PAGE_VALUES v;
    v.runLength = s.m_pageIntegrityWeight;
    v.fudge = s.m_revisionFudge;
    v.depth = s.m_revisionDepth;
    v.preSub = s.m_preSubNumbers;
    v.dialoguePercent = s.m_dialogueConsolidation;
    v.scenePercent = s.m_sceneConsolidation;
    v.pagePercent = s.m_pageConsolidation;
    return v;
}

bool CRevPageModel::ToFormat(const REV_PAGE_VALUES& v, CPrintSetup& s)
{
    // The comparison covers every field, so a new one must be copied in FromFormat as well;
    // otherwise its default would be compared with the value given.
    if (v == FromFormat(s))
        return false;
    s.m_pageIntegrityWeight = v.runLength;
    s.m_revisionFudge = v.fudge;
    s.m_revisionDepth = v.depth;
    s.m_preSubNumbers = v.preSub;
    s.m_dialogueConsolidation = v.dialoguePercent;
    s.m_sceneConsolidation = v.scenePercent;
    s.m_pageConsolidation = v.pagePercent;
    return true;
}

CString CRevisionSlugModel::GetResult(const CString& date) const
{
    CString text = m_slug.GetText();
    text.Replace("%", date);
    return text;
}

unsigned long CRevisionSlugModel::GetResultColor() const
{
    // Colour indices 0 to 11 select palette entries 16 to 27, so index 3 gives entry 19.
    return m_slug.HasColour() ? ResolvePaletteColor(PALETTEINDEX(16 + m_slug.GetColourIndex())) : RGB(255, 255, 255);
}

bool CLockQueryModel::Ok(CString& message) const
{
    // NONE is -1, so DONT_LOCK, which is 0, passes as a real answer.
    if (m_choice == NONE) {
        message = "You haven't made a choice.";
        return false;
    }
    return true;
}
