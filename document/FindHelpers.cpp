/*
 * Folds search text to capitals and carries the capitals of a found passage over to its
 * replacement.
 */
#include "document/FindHelpers.h"

#include "content/CParagraph.h"
#include "platform/base/CharClass.h"

#include <algorithm>

CString SearchedText(const CString& text, bool matchCase)
{
    CString searched = text;
    if (!matchCase)
        searched.MakeUpper();
    return searched;
}

bool IsAllCapitals(const char* text, int length)
{
    bool capital = false;
    for (int i = 0; i < length; i++) {
        const WORD cls = CharClassOf(text[i]);
        if (cls & CC_LOWER)
            return false;
        // Digits and blanks decide nothing: "A 1" passes, "12" does not.
        capital = capital || (cls & CC_UPPER);
    }
    return capital;
}

CString MatchedReplacement(const CString& replacement, bool matchCase, const CParagraph& para, int from, int to)
{
    from = std::clamp(from, 0, para.GetLength());
    // Bounded below by the clamped from, so the length is never negative: 4..2 becomes 4..4, which
    // has no capital and leaves the replacement as given.
    to = std::clamp(to, from, para.GetLength());
    if (matchCase || !IsAllCapitals(para.GetText() + from, to - from))
        return replacement;
    CString upper = replacement;
    upper.MakeUpper();
    return upper;
}
