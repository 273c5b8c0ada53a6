// Horizontal and vertical line segments that merge when they touch or overlap on one line,
// so that the many short border lines of a report grid become few long ones in a PDF.
#pragma once

#include <deque>

class CLineSegment {
public:
    CLineSegment() = default;
    // Ordered so that x1 <= x2 and y1 <= y2.
    CLineSegment(double xa, double ya, double xb, double yb);
    virtual ~CLineSegment() = default;

    // 100 when x2 < x1, 200 when y2 < y1 (reported as damage), else 0.
    virtual int IsCorrupt() const;
    // Takes the other segment into this one when both lie on one horizontal or vertical
    // line with a gap of at most one point; answers whether it did.
    bool Merge(const CLineSegment& other);

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class CLineSegmentList {
public:
    virtual ~CLineSegmentList() = default;
    // Merges the segment into the last one that takes it, or appends it.
    void Add(const CLineSegment& segment);
    // Removes the first segment into out; false when the list is empty.
    bool RemoveHead(CLineSegment& out);
    bool IsEmpty() const { return m_segments.empty(); }
    int GetCount() const { return int(m_segments.size()); }
    void RemoveAll() { m_segments.clear(); }

private:
    std::deque<CLineSegment> m_segments;
};
