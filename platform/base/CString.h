// CString: a byte string in code page 1252, the text type of the whole model.
// Value semantics over std::string; lengths and indexes are ints as the model expects.
// Case changes and case-blind comparisons follow the character classes (CharClass.h).
#pragma once

#include "platform/base/Types.h"

#include <string>
#include <string_view>

// The length is kept apart from the content, so zero bytes may stand inside the text. Methods that
// take a plain pointer without a length see only the part before the first zero.
class CString {
public:
    CString() = default;
    // std::string must not be built from a null pointer, so null becomes the empty string.
    CString(const char* text) : m_str(text ? text : "") {}
    // Takes exactly length bytes, zeros included, so text must provide that many. A null text or a
    // length of 0 or less gives an empty string.
    CString(const char* text, int length) : m_str(text ? text : "", text && length > 0 ? size_t(length) : 0) {}
    CString(char ch, int repeat = 1) : m_str(repeat > 0 ? size_t(repeat) : 0, ch) {}
    CString(std::string text) : m_str(std::move(text)) {}
    CString(std::string_view text) : m_str(text) {}

    int GetLength() const { return int(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    // Indexes out of range answer 0 on reading and are ignored on writing.
    char GetAt(int i) const { return i >= 0 && i < GetLength() ? m_str[size_t(i)] : '\0'; }
    // Returns a copy of the character, so changes go through SetAt.
    char operator[](int i) const { return GetAt(i); }
    void SetAt(int i, char ch)
    {
        if (i >= 0 && i < GetLength())
            m_str[size_t(i)] = ch;
    }

    const char* GetString() const { return m_str.c_str(); }
    // Lets a CString stand where a C string is expected; the pointer holds until the string
    // changes. Variadic calls such as Format apply no conversion, so pass GetString() there.
    operator const char*() const { return m_str.c_str(); }
    const std::string& Str() const { return m_str; }
    // Hands out the member itself, so edits through the reference change this object.
    std::string& Str() { return m_str; }
    std::string_view View() const { return m_str; }

    // Exact comparison byte by byte (unsigned), and case-blind by the character classes.
    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;
    int Compare(const CString& other) const;
    int CompareNoCase(const CString& other) const;

    CString& operator=(const char* text)
    {
        m_str = text ? text : "";
        return *this;
    }
    CString& operator=(char ch)
    {
        m_str.assign(1, ch);
        return *this;
    }
    // Appends the whole of other, zero bytes included; the overload for a pointer stops at the
    // first zero and ignores null.
    CString& operator+=(const CString& other)
    {
        m_str += other.m_str;
        return *this;
    }
    CString& operator+=(const char* text)
    {
        if (text)
            m_str += text;
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_str += ch;
        return *this;
    }

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* chars) const;
    CString SpanExcluding(const char* chars) const;

    // Find answers -1 when there is no match (or the start lies past the end).
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    // Replace and Remove answer how many matches they handled, Insert and Delete the new length.
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char ch);
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    CString& TrimLeft(const char* chars);
    CString& TrimRight(const char* chars);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // The hidden this counts as argument 1, so the format is argument 2 and its values start at 3.
    // The static Formatted has no this and uses 1 and 2.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    static CString Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // A writable buffer of at least minLength bytes; ReleaseBuffer(-1) cuts at the first 0.
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Copies length bytes without looking for a terminator; a negative length appends nothing.
    void Append(const char* text, int length) { m_str.append(text, size_t(length > 0 ? length : 0)); }

private:
    std::string m_str;
};

// Compares length and all bytes, whereas the overloads with a pointer stop at the first zero and
// treat null as empty.
inline bool operator==(const CString& a, const CString& b) { return a.Str() == b.Str(); }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(a == b); }
// Orders by unsigned byte value with case counting, so "Z" comes before "a". This is the order a
// std::map with CString keys uses by default.
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

inline CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}
// A null a is turned into an empty string by the constructor.
inline CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
// Matching char exactly makes s + 'x' append a character; otherwise the conversion to const char*
// would bring built-in pointer arithmetic into the choice.
inline CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

// Case-blind comparison of two byte ranges by the character classes.
int CompareNoCaseCp1252(const char* a, const char* b);

// Lets CString be a key in unordered containers. It hashes all bytes with case counting, which
// agrees with operator== on two CStrings, as such containers require.
template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.Str()); }
};
