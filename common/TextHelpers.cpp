/*
 * Stateless helpers for letter case, numbers as text and paths. Case and path functions mostly
 * change the string passed in, while the number functions answer a new one. ColumnLetters and
 * LettersToNumber are inverses for positive numbers when called with the same skipIO. The path
 * functions share IsPathSeparator, and RemoveFileName relies on GetPathRoot to know how much must
 * stay.
 */
#include "common/TextHelpers.h"

#include "platform/base/CharClass.h"

#include <climits>
#include <cmath>
#include <cstring>

const char* const BudgetErrorText = "ERR";

namespace {

constexpr char kApostrophe = '\'';

CString LetterRun(long long count)
{
    if (count > MaxLetterRun)
        count = MaxLetterRun;
    return CString('A', int(count));
}

// The alphabet of the column letters: A-Z, or without I and O.
const char* ColumnAlphabet(BOOL skipIO) { return skipIO ? "ABCDEFGHJKLMNPQRSTUVWXYZ" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; }

} // namespace

// ---- case and characters

void TitleCase(CString& text)
{
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char ch = text[i];
        if (!IsLetterChar(ch))
            continue;
        BOOL lower = FALSE;
        if (i > 0) {
            const char prev = text[i - 1];
            // "o'neil" becomes "O'Neil" (the n is at index 2), but "don't" becomes "Don't" (the t
            // is at index 4).
            lower = IsCharClass(prev, CC_ALNUM) || (prev == kApostrophe && i != 2);
        }
        text.SetAt(i, lower ? CharToLower(ch) : CharToUpper(ch));
    }
}

void CopyCasePattern(const CString& pattern, CString& text)
{
    // All four patterns start as possible and each letter strikes out those it contradicts. "THE"
    // leaves only all capitals, "The cat" only sentence case; "The" leaves title and sentence
    // case, and title wins below, so "big house" becomes "Big House".
    BOOL allCaps = TRUE, allSmall = TRUE, title = TRUE, sentence = TRUE;
    BOOL anyLetter = FALSE;
    for (int i = 0; i < pattern.GetLength(); ++i) {
        const char ch = pattern[i];
        const BOOL wordStart = i == 0 || !IsLetterChar(pattern[i - 1]);
        if (IsCharClass(ch, CC_UPPER)) {
            anyLetter = TRUE;
            allSmall = FALSE;
            if (!wordStart)
                title = FALSE;
            if (i > 0)
                sentence = FALSE;
        } else if (IsCharClass(ch, CC_LOWER)) {
            anyLetter = TRUE;
            allCaps = FALSE;
            if (wordStart)
                title = FALSE;
            if (i == 0)
                sentence = FALSE;
        }
    }
    // A pattern without letters says nothing about case.
    if (!anyLetter || (!allCaps && !allSmall && !title && !sentence))
        return;
    // Only a pattern of one-capital words is both all capitals and title case; taking it
    // as title case keeps the result independent of the text's own case.
    if (title) {
        sentence = FALSE;
        allCaps = FALSE;
    }
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        const BOOL wordStart = i == 0 || !IsLetterChar(text[i - 1]);
        if (IsCharClass(ch, CC_UPPER)) {
            if (allSmall || (sentence && i != 0) || (title && !wordStart))
                text.SetAt(i, CharToLower(ch));
        } else if (IsCharClass(ch, CC_LOWER)) {
            if (allCaps || (sentence && i == 0) || (title && wordStart))
                text.SetAt(i, CharToUpper(ch));
        }
    }
}

void TrimTrailingNonLetters(CString& text)
{
    int n = text.GetLength();
    while (n > 0 && !IsLetterChar(text[n - 1]))
        --n;
    text = text.Left(n);
}

void NormalizeQuoteChar(char& ch)
{
    // Read as a BYTE because a plain char may be signed, which would make codes from 128 up
    // negative.
    const BYTE c = BYTE(ch);
    if (c >= 128 || c == 96) {
        if (IsCharClass(ch, CC_DQUOTE)) {
            ch = '"';
            return;
        }
        if (IsCharClass(ch, CC_SQUOTE)) {
            ch = '\'';
            return;
        }
    }
    if (c == 150)
        ch = '-';
    else if (c == 160)
        ch = ' ';
}

void SetStringCompact(CString& string, const char* text)
{
    string = text;
    std::string& s = string.Str();
    const size_t spare = s.capacity() - s.size();
    // Shrinks only when the gain is worth a reallocation: 100 characters in a buffer of 200 are
    // shrunk, in a buffer of 180 they are not.
    if (s.capacity() > 64 && spare >= 64 && (spare >= s.size() || spare >= 256))
        s.shrink_to_fit();
}

// ---- numbers as text

CString IntToString(int n)
{
    if (n >= 0)
        return CString::Formatted("%d", n);
    // Widened before the sign changes, as the negative of INT_MIN does not fit an int.
    return LetterRun(-(long long)n);
}

CString RomanNumeral(int n)
{
    // The subtractive pairs stand in the table in falling order, so taking the largest that fits
    // is enough: 1994 gives M, CM, XC, IV.
    static const struct {
        int value;
        const char* text;
    } kPairs[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                  {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    constexpr int kMaxLength = 50;
    CString result;
    for (const auto& pair : kPairs) {
        while (n >= pair.value) {
            // Checked before appending, so a pair is never split; 60000 stops after fifty "M".
            if (result.GetLength() + int(strlen(pair.text)) > kMaxLength)
                return result;
            result += pair.text;
            n -= pair.value;
        }
    }
    return result;
}

CString ColumnLetters(int n, BOOL skipIO)
{
    const char* alphabet = ColumnAlphabet(skipIO);
    const int base = skipIO ? 24 : 26;
    CString result;
    long long v = n;
    while (v > 0) {
        // There is no zero digit, so 1 is taken off before each division. For 28: 27 % 26 = 1
        // gives "B", 27 / 26 = 1 leaves "A" in front, hence "AB".
        --v;
        result.Insert(0, alphabet[v % base]);
        v /= base;
    }
    return result;
}

int LettersToNumber(const char* text, BOOL skipIO)
{
    const CString s(text);
    if (s.IsEmpty())
        return 1;
    // Walks back over the capitals at the end, so "Scene 12AB" is read as "AB", 1 * 26 + 2 = 28.
    int start = s.GetLength();
    while (start > 0 && IsCharClass(s[start - 1], CC_PLAIN_UPPER))
        --start;
    if (start == s.GetLength())
        return 0;
    const int base = skipIO ? 24 : 26;
    long long value = 0;
    for (int i = start; i < s.GetLength(); ++i) {
        int digit = s[i] - 'A' + 1;
        if (skipIO) {
            // I and O are not in the alphabet; each counts as the letter after it.
            if (s[i] > 'O')
                digit -= 2;
            else if (s[i] > 'I')
                digit -= 1;
        }
        value = value * base + digit;
        // Tested after each letter, so the value is at most INT_MAX before the next multiplication
        // and cannot overflow a long long.
        if (value > INT_MAX)
            return INT_MAX;
    }
    return int(value);
}

CString ColumnLettersPadded(int n)
{
    if (n > 0)
        return ColumnLetters(n);
    // 0 gives "AA", -1 gives "AAA".
    return LetterRun(2 - (long long)n);
}

const char* GetPadFormat(int maximum)
{
    if (maximum <= 9)
        return "%d";
    if (maximum <= 99)
        return "%.2d";
    return "%.3d";
}

CString NumberedFileName(const CString& path, int n, int count)
{
    if (count == 1)
        return path;
    CString base(path);
    const CString ext = SplitExtension(base);
    // The width follows count, not n, so the names of one set have equal length and sort in number
    // order up to 999.
    base.AppendFormat(GetPadFormat(count), n);
    if (!ext.IsEmpty())
        base += "." + ext;
    return base;
}

// steps is the number of steps per unit and must not be 0: 1.3 with 4 steps gives floor(5.7) / 4 =
// 1.25. With 1 step, -2.5 goes up to -2.
double RoundToStep(double value, double steps) { return std::floor(value * steps + 0.5) / steps; }

double NearestRounding(double value, double steps1, double steps2)
{
    const double a = RoundToStep(value, steps1);
    const double b = RoundToStep(value, steps2);
    return std::fabs(b - value) < std::fabs(a - value) ? b : a;
}

// ---- paths

BOOL IsPathSeparator(char ch) { return ch == '\\' || ch == '/'; }

void AddTrailingSlash(CString& path)
{
    if (!path.IsEmpty() && !IsPathSeparator(path[path.GetLength() - 1]))
        path += '/';
}

void AppendPath(CString& path, const char* name)
{
    AddTrailingSlash(path);
    path += name;
}

void RemoveTrailingSlashes(CString& path)
{
    int n = path.GetLength();
    // Stopping at one character keeps "/" from becoming an empty path.
    while (n > 1 && IsPathSeparator(path[n - 1]))
        --n;
    path = path.Left(n);
}

CString GetPathRoot(const CString& path)
{
    const int n = path.GetLength();
    if (n >= 2 && IsCharClass(path[0], CC_LETTER) && path[1] == ':')
        return n >= 3 && IsPathSeparator(path[2]) ? path.Left(3) : path.Left(2);
    // Must come before the single-separator test, which would take "/" as the root of a share
    // path.
    if (n >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) {
        // \\server\share\ : the root ends after the share's separator.
        int seps = 0;
        for (int i = 2; i < n; ++i) {
            if (IsPathSeparator(path[i]) && ++seps == 2)
                return path.Left(i + 1);
        }
        // Without a separator after the share name the whole path is the root.
        return path;
    }
    if (n >= 1 && IsPathSeparator(path[0]))
        return path.Left(1);
    return CString();
}

void RemoveFileName(CString& path)
{
    int last = path.GetLength() - 1;
    while (last >= 0 && !IsPathSeparator(path[last]))
        --last;
    const CString root = GetPathRoot(path);
    // No separator at all: "C:file" leaves "C:", a plain file name leaves an empty path.
    if (last < 0) {
        path = root;
        RemoveTrailingSlashes(path);
        return;
    }
    // The last separator belongs to the root, so cutting there would damage it: "/file" gives "/"
    // and "C:/a" gives "C:".
    if (last < root.GetLength()) {
        path = root;
        RemoveTrailingSlashes(path);
        return;
    }
    path = path.Left(last);
}

CString SplitExtension(CString& path)
{
    const int dot = path.ReverseFind('.');
    int sep = path.GetLength() - 1;
    while (sep >= 0 && !IsPathSeparator(path[sep]))
        --sep;
    // A dot before the last separator belongs to a folder, as in "dir.d/file". A dot at the very
    // end is cut off although the answer is empty.
    if (dot <= 0 || dot < sep)
        return CString();
    const CString ext = path.Mid(dot + 1);
    path = path.Left(dot);
    return ext;
}
