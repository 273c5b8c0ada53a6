/*
 * Orders, advances, prints and stores four-level page numbers. Comparison and succession are both
 * settled at the first level that differs, so inserted numbers sort between their neighbours.
 * Increment and NextBetween change the number in place, and MatchesText tests against what Format
 * prints.
 */
#include "format/CPgNum.h"

#include "common/ArchiveHelpers.h"
#include "common/TextHelpers.h"
#include "platform/base/CArchive.h"

int CPgNum::Compare(const CPgNum& other) const
{
    for (int i = 0; i < Levels; i++)
        if (m_levels[i] != other.m_levels[i])
            return m_levels[i] < other.m_levels[i] ? -1 : 1;
    return 0;
}

bool CPgNum::IsSuccessorOf(const CPgNum& other) const
{
    // Levels after the deciding one are ignored, so 13B also follows 12; equal numbers do not
    // follow each other.
    for (int i = 0; i < Levels; i++)
        if (m_levels[i] != other.m_levels[i])
            return int(m_levels[i]) == int(other.m_levels[i]) + 1;
    return false;
}

void CPgNum::Increment()
{
    int last = 0;
    for (int i = 0; i < Levels; i++)
        if (m_levels[i])
            last = i;
    // A level at its 16-bit maximum stays there instead of wrapping to zero.
    if (m_levels[last] < 0xFFFF)
        m_levels[last]++;
}

CString CPgNum::Format() const
{
    CString text;
    int skipped = 0;
    for (int i = 0; i < Levels; i++) {
        const int value = m_levels[i];
        if (!value) {
            skipped++;
            continue;
        }
        const bool letters = (i & 1) != 0;
        // Colons are written only once a later non-zero level turns up, so trailing zeros print
        // nothing: 12, 0, 0, 1 gives 12::a.
        if (skipped) {
            text += CString(':', skipped);
            CString level = letters ? ColumnLetters(value, FALSE) : RomanNumeral(value);
            text += level.MakeLower();
            skipped = 0;
        } else if (letters) {
            text += ColumnLetters(value, FALSE);
        } else {
            text.AppendFormat("%d", value);
        }
    }
    return text;
}

bool CPgNum::MatchesText(const CString& text) const
{
    if (text.IsEmpty())
        return IsZero();
    return Format().CompareNoCase(text) == 0;
}

bool CPgNum::NextBetween(const CPgNum& nextLocked, int depth, int preSub)
{
    depth = depth < 1 || depth > 3 ? 2 : depth;
    int chosen = depth;
    bool fits = false;
    for (int level = 0; level < Levels; level++) {
        // From 12, a locked 14 gives 13 and a locked 13 gives 12A. A locked 12A gives 12:i with
        // preSub; without it the result is 12A itself and the answer is false.
        const int c = m_levels[level];
        const int n = nextLocked.m_levels[level];
        if (c + 1 == n) {
            if (c != 0 || preSub) {
                chosen = level + 1;
                fits = true;
            } else {
                chosen = level;
            }
            break;
        }
        if (n > c + 1) {
            chosen = level;
            fits = true;
            break;
        }
    }
    // Besides keeping to the depth asked for, this keeps the index inside the array: a match at
    // level 3 sets chosen to 4.
    if (chosen > depth) {
        chosen = depth;
        fits = false;
    }
    if (m_levels[chosen] < 0xFFFF)
        m_levels[chosen]++;
    // Deeper levels restart: 12A1 before a locked 14 becomes 13, not 13A1.
    for (int i = chosen + 1; i < Levels; i++)
        m_levels[i] = 0;
    return fits;
}

void CPgNum::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // 12A1 is stored as 0x0001000C, then 0x00000001; loading must unpack the same pairs.
        ar << MAKELONG(m_levels[0], m_levels[2]) << MAKELONG(m_levels[1], m_levels[3]);
        SerializeExtensionBlock(ar);
    } else {
        DWORD even = 0, odd = 0;
        ar >> even >> odd;
        m_levels[0] = LOWORD(even);
        m_levels[2] = HIWORD(even);
        m_levels[1] = LOWORD(odd);
        m_levels[3] = HIWORD(odd);
        SerializeExtensionBlock(ar);
    }
}
