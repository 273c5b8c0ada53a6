// The texts that name headings and scenes in the outline, the explorers, the strip board
// and the reports.
#include "content/CParagraph.h"

// Builds display labels from a paragraph's text, the numbers of the scenes under it and its
// timing. GetHeadingLabel puts the parts together, taking the range from GetSceneRangeText and the
// duration from FormatTiming; a dialogue paragraph hands the request back to the one before it.
CString CParagraph::GetHeadingLabel(int style, bool markRevised, bool withTiming, int maxLength) const
{
    if (m_type == PT_DIALOGUE) {
        if (!m_prev || m_prev->m_type == PT_SENTINEL)
            return CString();
        return m_prev->GetHeadingLabel(style, markRevised, withTiming, maxLength);
    }
    CString text = IsOmitted() ? CString("[OMIT]") : GetPlainText();
    if (style != 0 && (HasSceneRecord() || GetOutlineLevel() > 1)) {
        if (style == 2) {
            const CString range = GetSceneRangeText(1, markRevised);
            if (!range.IsEmpty())
                text += "  (" + range + ")";
        } else if (style == 1) {
            const CString range = GetSceneRangeText(0, markRevised);
            if (!range.IsEmpty())
                text = range + ": " + text;
        }
    }
    // A cue followed by dialogue shows that speech and leaves the timing out, even when it was
    // asked for.
    if (m_type == PT_CUE && m_next && m_next->m_type == PT_DIALOGUE)
        text += ":  " + m_next->GetPlainText();
    else if (withTiming)
        text += "   " + FormatTiming(false, false);
    // Cut last, so the limit covers the range and timing too.
    if (maxLength > 0 && text.GetLength() > maxLength)
        text = text.Left(maxLength);
    return text;
}

// Collects the numbered paragraphs from here up to end, which is excluded, or to the next
// paragraph of the same or a higher level.
CString CParagraph::GetSceneRangeText(int style, bool markRevised, const CParagraph* end) const
{
    const int level = GetOutlineLevel();
    const CParagraph *first = nullptr, *last = nullptr;
    int count = 0;
    for (const CParagraph* p = this; p && p != end; p = p->m_next) {
        if (p != this && p->GetOutlineLevel() >= level)
            break;
        if (!p->HasSceneRecord())
            continue;
        count++;
        if (!first)
            first = p;
        last = p;
        // An omitted scene stands for itself only.
        if (first->IsOmitted())
            break;
    }
    if (count == 0)
        return CString();
    CString text;
    if (count == 1) {
        text = first->GetSceneNumber(markRevised);
    } else if (style == 0 || count == 2 || (style == 1 && count > 3) || (style == 2 && count > 5)) {
        // Style 1 lists three scenes, "Scns 4, 5 & 6", but shortens four to "Scns 4 to 7". Two are
        // always written as a range, and a range ignores markRevised.
        text = first->GetSceneNumber(false) + (style == 0 ? "-" : " to ") + last->GetSceneNumber(false);
    } else {
        text = first->GetSceneNumber(markRevised);
        for (const CParagraph* p = first->m_next; p; p = p->m_next) {
            if (!p->HasSceneRecord())
                continue;
            text += (p == last ? " & " : ", ") + p->GetSceneNumber(markRevised);
            if (p == last)
                break;
        }
    }
    if (style == 1)
        text = (count == 1 ? "Scn " : "Scns ") + text;
    else if (style == 2)
        text = (count == 1 ? "Scene " : "Scenes ") + text;
    return text;
}

CString CParagraph::FormatTiming(bool round, bool withSeconds) const
{
    if (m_timing < 0)
        return CString();
    const int minutes = m_timing / 60000;
    int seconds = (m_timing % 60000) / 1000;
    // Rounds down to a quarter minute: 100000 ms is 1 minute 40, shown as "01:30".
    if (round)
        seconds -= seconds % 15;
    return withSeconds ? CString::Formatted("%02d:%02d", minutes, seconds) : CString::Formatted("%02d mins", minutes);
}
