// CPgNumCouplet: the first and last page number of a page. The last is zero unless the
// page stands for several numbers of an earlier draft (printed "12-13").
#pragma once

#include "format/CPgNum.h"

class CPgNumCouplet {
public:
    CPgNumCouplet() = default;
    explicit CPgNumCouplet(const CPgNum& first, const CPgNum& last = CPgNum()) : m_first(first), m_last(last) {}
    virtual ~CPgNumCouplet() = default;
    CPgNumCouplet(const CPgNumCouplet&) = default;
    CPgNumCouplet& operator=(const CPgNumCouplet&) = default;

    bool IsZero() const { return m_first.IsZero() && m_last.IsZero(); }
    bool operator==(const CPgNumCouplet& other) const { return m_first == other.m_first && m_last == other.m_last; }
    bool operator!=(const CPgNumCouplet& other) const { return !(*this == other); }

    // "12", or "12-13" when the last number is set.
    CString Format() const;
    // Empty text matches an empty couplet; otherwise the first number, the last number
    // or the whole text, case-blind.
    bool MatchesText(const CString& text) const;
    // The first number succeeds the previous couplet's last number (its first when the
    // last is zero).
    bool FollowsFrom(const CPgNumCouplet& previous) const;
    // A set last number must be greater than the first (200); without a first number
    // there is no last either (100). Reports through the corruption report.
    virtual bool IsCorrupt() const;

    // The first number, then the last.
    void Serialize(CArchive& ar);

    CPgNum m_first;
    CPgNum m_last;
};
