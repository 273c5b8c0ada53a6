#include "format/CRevisionSlug.h"

#include "common/ArchiveHelpers.h"
#include "platform/base/CArchive.h"
#include "platform/base/CharClass.h"

namespace {

const char* const kColourNames[CRevisionSlug::ColourCount] = {
    "BLUE", "PINK", "YELLOW", "GREEN", "GOLD", "BUFF", "SALMON", "CHERRY", "TAN", "GRAY", "IVORY", "WHITE",
};

struct COLOUR_ALIAS {
    const char* word;
    int colour;
};
const COLOUR_ALIAS kAliases[] = {
    {"RED", 7}, {"GOLDENROD", 4}, {"ORANGE", 4}, {"PUMPKIN", 4}, {"CREAM", 10}, {"CANARY", 2},
};

// Position of word in text as a whole word (no letter or digit on either side), case-blind.
int FindWholeWord(const CString& text, const char* word)
{
    CString upper(text);
    upper.MakeUpper();
    const int len = int(std::char_traits<char>::length(word));
    for (int at = upper.Find(word); at >= 0; at = upper.Find(word, at + 1)) {
        const bool before = at > 0 && IsCharClass(text[at - 1], CC_ALNUM);
        const bool after = at + len < text.GetLength() && IsCharClass(text[at + len], CC_ALNUM);
        if (!before && !after)
            return at;
    }
    return -1;
}

} // namespace

CString CRevisionSlug::ColourName(int index)
{
    return index >= 0 && index < ColourCount ? CString(kColourNames[index]) : CString();
}

int CRevisionSlug::ColourOfWord(const CString& word)
{
    CString w(word);
    w.Trim();
    for (int i = 0; i < ColourCount; i++)
        if (w.CompareNoCase(kColourNames[i]) == 0)
            return i;
    for (const COLOUR_ALIAS& alias : kAliases)
        if (w.CompareNoCase(alias.word) == 0)
            return alias.colour;
    return -1;
}

void CRevisionSlug::SetText(const CString& text)
{
    m_text = text;
    m_text.Trim();
    m_colourWord.Empty();
    m_colourIndex = -1;
    int at = 0, len = 0;
    const int colour = FindColour(&at, &len);
    if (colour >= 0) {
        m_colourWord = m_text.Mid(at, len);
        m_colourIndex = colour;
    }
}

int CRevisionSlug::FindColour(int* position, int* length) const
{
    auto found = [&](int at, const char* word, int colour) {
        if (position)
            *position = at;
        if (length)
            *length = int(std::char_traits<char>::length(word));
        return colour;
    };
    for (int i = 0; i < ColourCount; i++) {
        const int at = FindWholeWord(m_text, kColourNames[i]);
        if (at >= 0)
            return found(at, kColourNames[i], i);
    }
    for (const COLOUR_ALIAS& alias : kAliases) {
        const int at = FindWholeWord(m_text, alias.word);
        if (at >= 0)
            return found(at, alias.word, alias.colour);
    }
    return -1;
}

void CRevisionSlug::ReplaceColourWord(const CString& word)
{
    int at = 0, len = 0;
    if (FindColour(&at, &len) >= 0) {
        if (!word.IsEmpty()) {
            m_text = m_text.Left(at) + word + m_text.Mid(at + len);
            return;
        }
        // Take out "(" and the blanks before the word and ")" after it, so that
        // "REVISED % (BLUE)" becomes "REVISED %".
        int first = at, end = at + len;
        while (first > 0 && m_text[first - 1] == '(')
            first--;
        while (end < m_text.GetLength() && m_text[end] == ')')
            end++;
        while (first > 0 && m_text[first - 1] == ' ')
            first--;
        if (first == 0)
            while (end < m_text.GetLength() && m_text[end] == ' ')
                end++;
        m_text = m_text.Left(first) + m_text.Mid(end);
    } else if (!word.IsEmpty()) {
        m_text += " (" + word + ")";
    }
}

void CRevisionSlug::SetColour(int index)
{
    if (index >= ColourCount)
        return;
    const CString name = ColourName(index);
    ReplaceColourWord(name);
    m_colourWord = name;
    m_colourIndex = index < 0 ? -1 : index;
}

void CRevisionSlug::SetColourWord(const CString& word)
{
    CString w(word);
    w.Trim();
    ReplaceColourWord(w);
    m_colourWord = w;
    m_colourIndex = ColourOfWord(w);
}

void CRevisionSlug::NextColour()
{
    if (m_colourIndex >= 0)
        SetColour((m_colourIndex + 1) % ColourCount);
}

CString CRevisionSlug::WithColourWordOf(const CString& stored) const
{
    CRevisionSlug read;
    read.SetText(stored);
    read.ReplaceColourWord(m_colourWord);
    return read.m_text;
}

void CRevisionSlug::Serialize(CArchive& ar, int keepColour)
{
    if (ar.IsStoring()) {
        CString stored = m_text;
        if (keepColour && HasColour()) {
            // The colour word is left out only where reading puts it back as it stands: a
            // text with a second colour word (the first would then take its place) or
            // with the word elsewhere than at its end is stored whole.
            CRevisionSlug plain(*this);
            plain.ReplaceColourWord(CString());
            if (WithColourWordOf(plain.m_text) == m_text)
                stored = plain.m_text;
        }
        ar << stored;
        SerializeExtensionBlock(ar);
    } else {
        CString text;
        ar >> text;
        if (keepColour && HasColour()) {
            // The slug keeps its colour: the word found in the stored text, or none, makes
            // way for the current one.
            const CString word = m_colourWord;
            const int colour = m_colourIndex;
            m_text = WithColourWordOf(text);
            m_colourWord = word;
            m_colourIndex = colour;
        } else {
            SetText(text);
        }
        SerializeExtensionBlock(ar);
    }
}
