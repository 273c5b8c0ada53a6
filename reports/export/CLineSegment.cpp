/*
 * Joins border segments as they are added, so the list holds fewer, longer lines, handed out from
 * the front.
 */
#include "reports/export/CLineSegment.h"

#include "common/Diagnostics.h"

#include <algorithm>

// Each axis is sorted on its own, which keeps horizontal and vertical lines intact but can flip a
// diagonal.
CLineSegment::CLineSegment(double xa, double ya, double xb, double yb)
    : x1(std::min(xa, xb)), y1(std::min(ya, yb)), x2(std::max(xa, xb)), y2(std::max(ya, yb))
{
}

int CLineSegment::IsCorrupt() const
{
    TraceStep("CLineSegment::IsCorrupt");
    if (x2 < x1) {
        ReportCorruptCode(100);
        return 100;
    }
    if (y2 < y1) {
        ReportCorruptCode(200);
        return 200;
    }
    return 0;
}

bool CLineSegment::Merge(const CLineSegment& b)
{
    if (y1 == y2 && b.y1 == b.y2 && y1 == b.y1) {
        // With x2 at 10, a segment starting at 11 still joins; one at 11.5 does not.
        if (x2 + 1 < b.x1 || x1 - 1 > b.x2)
            return false;
        x1 = std::min(x1, b.x1);
        x2 = std::max(x2, b.x2);
        return true;
    }
    if (x1 == x2 && b.x1 == b.x2 && x1 == b.x1) {
        if (y2 + 1 < b.y1 || y1 - 1 > b.y2)
            return false;
        y1 = std::min(y1, b.y1);
        y2 = std::max(y2, b.y2);
        return true;
    }
    return false;
}

void CLineSegmentList::Add(const CLineSegment& segment)
{
    // Stops at the first merge, so two stored segments that now touch stay separate.
    for (auto it = m_segments.rbegin(); it != m_segments.rend(); ++it)
        if (it->Merge(segment))
            return;
    m_segments.push_back(segment);
}

bool CLineSegmentList::RemoveHead(CLineSegment& out)
{
    if (m_segments.empty())
        return false;
    out = m_segments.front();
    m_segments.pop_front();
    return true;
}
