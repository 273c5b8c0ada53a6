/*
 * Carries out the byte-string operations on one std::string: comparing, slicing, searching,
 * editing, trimming, formatting and raw buffer access. Positions and counts arrive as ints and are
 * clamped or rejected before they become size_t, since a negative one would turn into a huge
 * value. Case-blind comparisons and case changes go byte by byte through CharToLower and
 * CharToUpper, and the printf-style methods share FormatInto. Slices are returned as new strings,
 * while edits and trims work in place; the trims return the object so that calls can be chained.
 */
#include "platform/base/CString.h"

#include "platform/base/CharClass.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

bool IsTrimBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// Walks both texts to the first differing byte or the common terminator. Bytes are widened as
// unsigned, so 0xE9 sorts after 'z'; a null pointer counts as an empty text.
int CompareBytes(const char* a, const char* b, bool noCase)
{
    a = a ? a : "";
    b = b ? b : "";
    for (;; ++a, ++b) {
        int ca = BYTE(*a);
        int cb = BYTE(*b);
        if (noCase) {
            ca = BYTE(CharToLower(char(ca)));
            cb = BYTE(CharToLower(char(cb)));
        }
        // This test must precede the zero test: past it both bytes are equal, so a zero ends both
        // texts and neither pointer runs beyond its terminator.
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

// Appends the formatted text to out, trying a stack buffer first and formatting again only when
// that is too small. A formatting error leaves out unchanged.
void FormatInto(std::string& out, const char* format, va_list args)
{
    va_list copy;
    // The first pass uses up its argument list, so it gets a copy and args stays fresh for a
    // second pass.
    va_copy(copy, args);
    char small[256];
    const int n = vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return;
    // n leaves out the terminator: 255 characters still fit in the buffer, 256 do not.
    if (size_t(n) < sizeof small) {
        out.append(small, size_t(n));
        return;
    }
    const size_t old = out.size();
    // Makes room for the terminator that vsnprintf writes, which is cut off again below. With 10
    // bytes present and n = 300 the string grows to 311 and ends at 310.
    out.resize(old + size_t(n) + 1);
    vsnprintf(out.data() + old, size_t(n) + 1, format, args);
    out.resize(old + size_t(n));
}

} // namespace

int CompareNoCaseCp1252(const char* a, const char* b) { return CompareBytes(a, b, true); }

// The overloads taking a pointer stop at the first zero byte, so a string holding 'a', 0, 'b'
// equals "a" here but not in the CString overloads.
int CString::Compare(const char* other) const { return CompareBytes(m_str.c_str(), other, false); }
int CString::CompareNoCase(const char* other) const { return CompareBytes(m_str.c_str(), other, true); }

int CString::Compare(const CString& other) const
{
    // Byte strings may hold embedded zeros; compare the whole ranges unsigned.
    const int r = m_str.compare(other.m_str);
    // std::string::compare promises only a sign, so the answer is reduced to -1, 0 or 1.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const CString& other) const
{
    const size_t n = std::min(m_str.size(), other.m_str.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = BYTE(CharToLower(m_str[i]));
        const int cb = BYTE(CharToLower(other.m_str[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With equal common parts the shorter string sorts first: "AB" against "abc" gives -1.
    if (m_str.size() == other.m_str.size())
        return 0;
    return m_str.size() < other.m_str.size() ? -1 : 1;
}

CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(0, size_t(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    // A negative start moves to 0 without shortening count: Mid(-2, 3) of "abcdef" is "abc".
    first = std::max(first, 0);
    if (first >= GetLength() || count <= 0)
        return CString();
    // Subtracting from the length avoids first + count, which could overflow for a large count.
    count = std::min(count, GetLength() - first);
    return CString(m_str.substr(size_t(first), size_t(count)));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(m_str.size() - size_t(count)));
}

CString CString::SpanIncluding(const char* chars) const
{
    // npos means that the set covers the whole string, and substr then takes all of it. A null or
    // empty set gives an empty result here, but the whole string in SpanExcluding.
    const size_t n = m_str.find_first_not_of(chars ? chars : "");
    return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(const char* chars) const
{
    const size_t n = m_str.find_first_of(chars ? chars : "");
    return CString(m_str.substr(0, n));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t n = m_str.find(ch, size_t(start));
    return n == std::string::npos ? -1 : int(n);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for a character, a start equal to the length is allowed, so an empty sub
    // is found there.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t n = m_str.find(sub, size_t(start));
    return n == std::string::npos ? -1 : int(n);
}

int CString::ReverseFind(char ch) const
{
    const size_t n = m_str.rfind(ch);
    return n == std::string::npos ? -1 : int(n);
}

int CString::FindOneOf(const char* chars) const
{
    const size_t n = m_str.find_first_of(chars ? chars : "");
    return n == std::string::npos ? -1 : int(n);
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (char& c : m_str) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty search text would match at every step without moving pos, and the loop would never
    // end.
    if (!from || !*from)
        return 0;
    const std::string_view f(from);
    const std::string_view t(to ? to : "");
    // Building the result apart keeps inserted text from being searched again: "a" to "aa" turns
    // "aba" into "aabaa" with a count of 2. It also lets from and to point into this string.
    std::string out;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        const size_t hit = m_str.find(f, pos);
        if (hit == std::string::npos)
            break;
        out.append(m_str, pos, hit - pos);
        out.append(t);
        pos = hit + f.size();
        ++count;
    }
    if (count) {
        out.append(m_str, pos, std::string::npos);
        m_str.swap(out);
    }
    return count;
}

int CString::Remove(char ch)
{
    const size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return int(before - m_str.size());
}

int CString::Insert(int index, char ch)
{
    // An index below 0 inserts at the front and one past the end appends.
    index = std::clamp(index, 0, GetLength());
    m_str.insert(size_t(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    index = std::clamp(index, 0, GetLength());
    if (text)
        m_str.insert(size_t(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // Here a bad index changes nothing, while a count that is too large is cut to the tail.
    if (index >= 0 && index < GetLength() && count > 0)
        m_str.erase(size_t(index), size_t(std::min(count, GetLength() - index)));
    return GetLength();
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_str.size() && IsTrimBlank(m_str[n]))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && IsTrimBlank(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft(char ch)
{
    // The second element terminates the set. Trimming a zero byte therefore means an empty set and
    // removes nothing.
    const char set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(char ch)
{
    const char set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }

CString& CString::TrimLeft(const char* chars)
{
    const size_t n = m_str.find_first_not_of(chars ? chars : "");
    m_str.erase(0, n == std::string::npos ? m_str.size() : n);
    return *this;
}

CString& CString::TrimRight(const char* chars)
{
    // npos means that nothing is left to keep, because the string is empty or consists only of
    // characters of the set.
    const size_t n = m_str.find_last_not_of(chars ? chars : "");
    m_str.resize(n == std::string::npos ? 0 : n + 1);
    return *this;
}

CString& CString::MakeUpper()
{
    for (char& c : m_str)
        c = CharToUpper(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_str)
        c = CharToLower(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

void CString::Format(const char* format, ...)
{
    // Formatting into a separate string lets the arguments point into this object's own text. On a
    // formatting error the object ends up empty.
    std::string out;
    va_list args;
    va_start(args, format);
    FormatInto(out, format, args);
    va_end(args);
    m_str.swap(out);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatInto(m_str, format, args);
    va_end(args);
}

CString CString::Formatted(const char* format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    FormatInto(out, format, args);
    va_end(args);
    return CString(std::move(out));
}

char* CString::GetBuffer(int minLength)
{
    // Only grows, and the added bytes are zeros. The pointer holds until the string is next
    // changed in size.
    if (minLength > GetLength())
        m_str.resize(size_t(minLength));
    return m_str.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_str.resize(size_t(std::max(length, 0)));
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // The search for a zero is bounded by the current size. A given length can only shorten the
    // string, so the whole text must fit in the buffer asked for before.
    if (newLength < 0)
        newLength = int(strnlen(m_str.c_str(), m_str.size()));
    m_str.resize(size_t(std::min(newLength, GetLength())));
}
