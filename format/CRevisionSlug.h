// CRevisionSlug: the revision slug printed on revised pages ("REVISED %" with a colour),
// as the format's template and as each revised page's own stamped copy. The text holds
// the colour's word (a colour name or alias such as "Canary"); the slug keeps that word
// and the colour index it stands for (0 BLUE .. 11 WHITE, -1 none).
#pragma once

#include "platform/base/CString.h"

class CArchive;

class CRevisionSlug {
public:
    enum { ColourCount = 12 };

    CRevisionSlug() = default;
    virtual ~CRevisionSlug() = default;
    CRevisionSlug(const CRevisionSlug&) = default;
    CRevisionSlug& operator=(const CRevisionSlug&) = default;

    // The text trimmed; the colour word and index are found in it.
    void SetText(const CString& text);
    const CString& GetText() const { return m_text; }
    const CString& GetColourWord() const { return m_colourWord; }
    int GetColourIndex() const { return m_colourIndex; }
    bool HasColour() const { return m_colourIndex >= 0; }

    // Searches the text, case-blind, for the twelve colour names, then the six aliases,
    // each as a whole word; the first found in that order answers its colour index
    // (-1 for none) with the word's position and length.
    int FindColour(int* position = nullptr, int* length = nullptr) const;
    // Puts the colour's name in place of the colour word, or appends " (NAME)" when the
    // text has none; a negative index takes the word out with its blanks and brackets.
    void SetColour(int index);
    // The same with the given word, whose colour becomes the index (-1 for no colour).
    void SetColourWord(const CString& word);
    // WHITE is followed by BLUE; nothing without a colour.
    void NextColour();

    bool IsSameAs(const CRevisionSlug& other) const { return m_text == other.m_text; }

    // The text, then the extension block. With keepColour the colour word is taken out
    // of the stored text where loading can put it back, and loading puts the slug's
    // current colour word in place of the stored text's colour word (or appends it), so
    // that a slug stored and read with the same colour comes back as it was.
    // Raises CArchiveException on damage.
    void Serialize(CArchive& ar, int keepColour);

    // The colour's name ("BLUE".."WHITE"); empty outside 0..11.
    static CString ColourName(int index);
    // The colour a name or alias stands for, case-blind; -1 when it is none.
    static int ColourOfWord(const CString& word);

private:
    void ReplaceColourWord(const CString& word);
    // The stored text as reading gives it back with this slug's colour word.
    CString WithColourWordOf(const CString& stored) const;

    CString m_text;
    CString m_colourWord;
    int m_colourIndex = -1;
};
