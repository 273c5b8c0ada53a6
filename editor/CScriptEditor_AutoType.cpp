// Auto-type completions of headings, transitions and cues, the heading's segment steps
// and the dead-key accents of the script view.
#include "editor/CScriptEditor.h"

#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"

#include <cctype>

// Offers completions while a word is typed, and composes accented letters from an armed accent.
// The scene heading, transition and cue methods each look up a proposal in the document and pass
// it to OfferCompletion, which replaces the paragraph's text or, without a proposal, closes what
// lies after the typed length n. Their result tells the caller whether the paragraph changed.
// Accents are separate: ArmAccent stores a code that ComposeAccent can turn into a single-byte
// letter.
bool CScriptEditor::OfferCompletion(CParagraph* para, int n, const CString& proposal)
{
    const int end = para->GetLength() - 1;
    if (!proposal.IsEmpty()) {
        // A proposal equal to the present text counts as no change, so the paragraph is not
        // rewritten.
        if (proposal.GetLength() == end && std::equal(proposal.GetString(), proposal.GetString() + end, para->GetText()))
            return false;
        m_doc.ReplaceParaText(para, proposal.GetString(), proposal.GetLength(), false, -1, true);
        return true;
    }
    if (n < end) {
        m_doc.CloseOpenAttributes(para, n, false, true);
        return true;
    }
    return false;
}

bool CScriptEditor::AutoTypeSceneHeader(CParagraph* para, int n)
{
    const int end = para->GetLength() - 1;
    // Typing before the start mark gets no lookup; the mark moves to the text's end, so completion
    // resumes only once n reaches it.
    if (n < m_autoTypeStart) {
        m_autoTypeStart = end;
        return false;
    }
    return OfferCompletion(para, n, m_doc.FindHeaderCompletion(para->GetText(), end, n));
}

bool CScriptEditor::AutoTypeTransition(CParagraph* para, int n)
{
    return OfferCompletion(para, n, m_doc.FindTransitionCompletion(para->GetText(), n));
}

bool CScriptEditor::AutoTypeCue(CParagraph* para, int n)
{
    const int paren = para->FindOpenParen(0);
    CString proposal = paren > 0 && paren < n ? m_doc.FindCueExtension(para->GetText(), n, paren)
                                              : m_doc.GuessCue(para, n);
    // A guessed name completes what was typed; the rest of the cue stays behind it.
    if (!proposal.IsEmpty() && !(paren > 0 && paren < n)) {
        const int end = para->GetLength() - 1;
        // With n 2, a parenthesis at 5 and end 9, the four characters from 5 are appended; with no
        // parenthesis after n, rest equals end and nothing is.
        const int rest = paren > n ? paren : end;
        if (rest < end)
            proposal += CString(para->GetText() + rest, end - rest);
    }
    return OfferCompletion(para, n, proposal);
}

void CScriptEditor::DropAutoType()
{
    if (IsInAutoTypeRegion())
        m_doc.CloseOpenAttributesAt(m_caret, false, true);
}

void CScriptEditor::ArmAccent(int key, bool shift)
{
    struct ARM {
        int key;
        bool shift;
        int accent;
    };
    static const ARM arms[] = {
        {'2', true, '@'}, {'@', true, '@'}, {'6', true, '^'}, {'^', true, '^'}, {';', true, ':'}, {':', true, ':'},
        {'`', true, '~'}, {'~', true, '~'}, {',', false, ','}, {'`', false, '`'}, {'\'', false, '\''},
    };
    // Cleared first, so a key that matches no entry also cancels an accent armed earlier.
    m_pendingAccent = 0;
    for (const ARM& a : arms)
        if (a.key == key && a.shift == shift)
            m_pendingAccent = a.accent;
}

char CScriptEditor::ComposeAccent(int accent, char ch)
{
    const bool lower = ch >= 'a' && ch <= 'z';
    const char upper = lower ? char(ch - 32) : ch;
    struct TABLE {
        int accent;
        const char* letters;
        const unsigned char* codes;
    };
    static const unsigned char acute[] = {193, 201, 205, 211, 218, 221};
    static const unsigned char cedilla[] = {199};
    static const unsigned char umlaut[] = {196, 203, 207, 214, 220};
    static const unsigned char ring[] = {197};
    static const unsigned char circumflex[] = {194, 202, 206, 212, 219};
    static const unsigned char grave[] = {192, 200, 204, 210, 217};
    static const unsigned char tilde[] = {195, 209, 213};
    static const TABLE tables[] = {
        {'\'', "AEIOUY", acute}, {',', "C", cedilla}, {':', "AEIOU", umlaut}, {'@', "A", ring},
        {'^', "AEIOU", circumflex}, {'`', "AEIOU", grave}, {'~', "ANO", tilde},
    };
    // The y with diaeresis has its own codes in either case.
    if (accent == ':' && upper == 'Y')
        return char(lower ? 255 : 159);
    // Letters and codes run in parallel, and each lower-case code lies 32 above its capital: acute
    // with 'e' finds E at index 1, giving 201 + 32 = 233.
    for (const TABLE& t : tables) {
        if (t.accent != accent)
            continue;
        for (int i = 0; t.letters[i]; i++)
            if (t.letters[i] == upper)
                return char(t.codes[i] + (lower ? 32 : 0));
    }
    // A letter the accent cannot take comes back unchanged, in its original case.
    return ch;
}
