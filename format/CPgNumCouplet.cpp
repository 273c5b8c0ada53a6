/*
 * Prints, matches, checks and stores a page's pair of numbers by handing each half to CPgNum. A
 * zero last number means that the page has a single number, and the methods branch on that.
 */
#include "format/CPgNumCouplet.h"

#include "common/Diagnostics.h"

CString CPgNumCouplet::Format() const
{
    CString text = m_first.Format();
    if (!m_last.IsZero())
        text += "-" + m_last.Format();
    return text;
}

bool CPgNumCouplet::MatchesText(const CString& text) const
{
    if (text.IsEmpty())
        return IsZero();
    // A page 12-14 is found by 12, 14 or 12-14, but not by 13.
    return m_first.MatchesText(text) || (!m_last.IsZero() && m_last.MatchesText(text)) ||
           Format().CompareNoCase(text) == 0;
}

bool CPgNumCouplet::FollowsFrom(const CPgNumCouplet& previous) const
{
    return m_first.IsSuccessorOf(previous.m_last.IsZero() ? previous.m_first : previous.m_last);
}

bool CPgNumCouplet::IsCorrupt() const
{
    TraceStep("CPgNumCouplet::IsCorrupt");
    if (!m_first.IsZero()) {
        // Equal numbers count as corrupt too: a single page leaves the last number zero instead of
        // repeating the first.
        if (!m_last.IsZero() && m_last <= m_first) {
            ReportCorruptPair(200, m_first.Format(), m_last.Format());
            return true;
        }
    } else if (!m_last.IsZero()) {
        ReportCorruptPair(100, "PG", m_last.Format());
        return true;
    }
    return false;
}

void CPgNumCouplet::Serialize(CArchive& ar)
{
    m_first.Serialize(ar);
    m_last.Serialize(ar);
}
