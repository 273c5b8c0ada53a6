// Heading labels as the lists and explorers show them.
#include "document/CTaviDoc.h"

#include "common/WordLists.h"

CString CTaviDoc::GetHeadingLabel(const CParagraph* para, int style) const
{
    if (!para)
        return CString();
    return para->GetHeadingLabel(IsTrackingMode() ? style : 0, IsRevisedDraft(), false, 0);
}

// Revision tracking is the print engine's state; until the document embeds the engine
// no draft is tracked, so labels carry no scene numbers.
bool CTaviDoc::IsTrackingMode() const { return m_print.m_revisionTracking != 0; }

// The first production draft has been printed and locked.
bool CTaviDoc::IsRevisedDraft() const { return m_print.m_revisionTracking && m_print.m_draftNumber > 1; }

void CTaviDoc::GetScenePlaceText(const CParagraph* header, CString& place) const
{
    place.Empty();
    if (!header)
        return;
    const int prefixEnd = SkipSceneHeaderPrefix(header->GetText(), header->GetLength());
    const int end = header->GetLength() - 1;
    CString last;
    int runStart = -1, segments = 0;
    for (int offset = prefixEnd; offset < end;) {
        const CString segment = header->GetNextSegment(offset);
        if (segment.IsEmpty())
            break;
        place += segment;
        if (++segments >= 2)
            last = segment;
        if (offset >= end)
            break;
        const int start = offset;
        const CString run = header->GetSeparatorRun(offset);
        if (run.IsEmpty())
            break;
        runStart = start;
        place += run;
    }
    if (runStart >= 0)
        place = place.Left(runStart - prefixEnd);
    place.Trim();
    place.MakeUpper();
    last.Trim();
    last.MakeUpper();
    // Only a day or night word is dropped; any other last segment belongs to the place.
    if (segments < 2 || (!IsNightWord(last) && !IsDayWord(last))) {
        place = header->GetPlainText().Mid(prefixEnd);
        place.Trim();
    }
}
