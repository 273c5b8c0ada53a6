// CPgNum: a page number of up to four levels, level 0 first: 12, 12A, 12A1, 12A1B.
// Levels 0 and 2 are numbers, levels 1 and 3 letters; all zero is no number. A zero
// level before a later one is written as ":" and the later level in lower case
// (12:i is 12, 0, 1; :a is 0, 1), which is how revision pages slot in before a page.
#pragma once

#include "platform/base/CString.h"

class CArchive;

class CPgNum {
public:
    enum { Levels = 4 };

    CPgNum() = default;
    explicit CPgNum(WORD level0, WORD level1 = 0, WORD level2 = 0, WORD level3 = 0) : m_levels{level0, level1, level2, level3} {}
    virtual ~CPgNum() = default;
    CPgNum(const CPgNum&) = default;
    CPgNum& operator=(const CPgNum&) = default;

    WORD GetLevel(int level) const { return level >= 0 && level < Levels ? m_levels[level] : 0; }
    void SetLevel(int level, WORD value)
    {
        if (level >= 0 && level < Levels)
            m_levels[level] = value;
    }
    bool IsZero() const { return !m_levels[0] && !m_levels[1] && !m_levels[2] && !m_levels[3]; }
    void Clear() { *this = CPgNum(); }

    // Level by level from level 0, as unsigned values: <0, 0, >0.
    int Compare(const CPgNum& other) const;
    bool operator==(const CPgNum& other) const { return Compare(other) == 0; }
    bool operator!=(const CPgNum& other) const { return Compare(other) != 0; }
    bool operator<(const CPgNum& other) const { return Compare(other) < 0; }
    bool operator>(const CPgNum& other) const { return Compare(other) > 0; }
    bool operator<=(const CPgNum& other) const { return Compare(other) <= 0; }
    bool operator>=(const CPgNum& other) const { return Compare(other) >= 0; }

    // At the first level where the two differ, this level is the other's plus one:
    // 12 follows 11, 12A follows 12, 13 follows 12A, 12A1 follows 12A.
    bool IsSuccessorOf(const CPgNum& other) const;
    // Adds one to the last non-zero level (to level 0 when all are zero).
    void Increment();
    CString Format() const;
    // Empty text matches no number; otherwise the formatted text, case-blind.
    bool MatchesText(const CString& text) const;

    // Makes this number (the previous page's) the next free number that still sorts
    // before nextLocked, at most `depth` levels below the base (1..3); preSub allows
    // numbers such as 12:i. Answers whether the new number fits before nextLocked.
    bool NextBetween(const CPgNum& nextLocked, int depth, int preSub);

    // Two DWORDs: level 2 << 16 | level 0, level 3 << 16 | level 1; then the extension
    // block (read above schema 3).
    void Serialize(CArchive& ar);

private:
    WORD m_levels[Levels] = {};
};
