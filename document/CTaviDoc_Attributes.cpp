// The in-text attribute codes (1/4 underline, 2/5 bold, 3/6 italic) and the blanks around
// parentheticals in dialogue. Every change goes through InsertChar and DeleteChar, so it
// is recorded, and every position given is corrected for codes inserted or removed
// before it.
#include "document/CTaviDoc.h"

#include <algorithm>

namespace {

// The cast keeps characters above 127 out of the range where char is signed, and 0 is not a code.
bool IsAttributeCode(char ch) { return BYTE(ch) >= 1 && BYTE(ch) <= 6; }

// Each row holds the opening code, then the closing one; callers swap the two to look for a close
// directly followed by an open.
const char kPairs[3][2] = {{1, 4}, {2, 5}, {3, 6}};

// Two offsets in one paragraph that follow the edits made before them.
struct Carets {
    int first;
    int second;
    // Only a deletion strictly before an offset moves it. With an offset of 5, deleting at 3 gives
    // 4, while deleting at 5 leaves 5, now in front of the character that slid in.
    void Removed(int at)
    {
        if (at < first)
            first--;
        if (at < second)
            second--;
    }
    void Inserted(int at)
    {
        if (at < first)
            first++;
        if (at < second)
            second++;
    }
};

// Leaves the paragraph's last character out of the scans and gives 0 for an empty paragraph. The
// loops call it afresh on each turn because their own edits change the length.
int BodyLength(const CParagraph* para) { return std::max(para->GetLength() - 1, 0); }

// Keeps only the outermost codes of one attribute, in a single pass that counts depth. In 1 a 1 b
// 4 c 4 the second 1 arrives at depth 1 and the first 4 at depth 2, so both go and 1 a b c 4
// remains. An opening code that is never closed stays.
void NormalizeNesting(CTaviDoc& doc, CParagraph* para, Carets& carets, char open, char close)
{
    int depth = 0;
    int i = 0;
    while (i < BodyLength(para)) {
        const char ch = para->GetCharAt(i);
        if (ch == open) {
            if (depth != 0) {
                // The index stays put after a deletion, since the next character has moved into
                // this place.
                doc.DeleteChar(para, i);
                carets.Removed(i);
            } else {
                i++;
            }
            depth++;
        } else if (ch == close) {
            if (depth != 1) {
                doc.DeleteChar(para, i);
                carets.Removed(i);
            } else {
                i++;
            }
            // A stray closing code does not make the next opening one stray too.
            depth = std::max(depth - 1, 0);
        } else {
            i++;
        }
    }
}

// Deletes a first and second code that have no text between them, looking past codes of other
// attributes. In 1 2 4 b the 1 and the 4 go and 2 b remains. The index is then tested again, so 1
// 1 4 4 disappears entirely.
void RemovePairs(CTaviDoc& doc, CParagraph* para, Carets& carets, char first, char second)
{
    int i = 0;
    while (i < BodyLength(para)) {
        if (para->GetCharAt(i) != first) {
            i++;
            continue;
        }
        int j = i + 1;
        while (j < BodyLength(para) && IsAttributeCode(para->GetCharAt(j)) && para->GetCharAt(j) != second)
            j++;
        if (j < BodyLength(para) && para->GetCharAt(j) == second) {
            // The later code goes first, so that i still points at the earlier one.
            doc.DeleteChar(para, j);
            carets.Removed(j);
            doc.DeleteChar(para, i);
            carets.Removed(i);
        } else {
            i++;
        }
    }
}

void RemoveAllPairs(CTaviDoc& doc, CParagraph* para, Carets& carets)
{
    for (const auto& pair : kPairs)
        RemovePairs(doc, para, carets, pair[0], pair[1]);
    // A close followed at once by its open changes nothing in the text, so 1 a 4 1 b 4 becomes 1 a
    // b 4.
    for (const auto& pair : kPairs)
        RemovePairs(doc, para, carets, pair[1], pair[0]);
}

// Answers whether a blank was inserted.
bool InsertBlank(CTaviDoc& doc, CParagraph* para, int at, int& caret)
{
    // The length shows whether InsertChar really added the blank; if it did not, the caret must
    // stay where it is.
    const int before = para->GetLength();
    doc.InsertChar(' ', para, at);
    if (para->GetLength() == before)
        return false;
    // A caret exactly at the insertion point moves too, and so ends up behind the new blank.
    if (at <= caret)
        caret++;
    return true;
}

bool SpaceParens(CTaviDoc& doc, CParagraph* para, int& caret)
{
    if (!para || para->GetType() != PT_DIALOGUE)
        return false;
    bool changed = false;
    // Running backwards keeps the positions still to be visited unaffected by the blanks inserted
    // behind them.
    for (int i = BodyLength(para) - 1; i >= 0; i--) {
        if (para->GetCharAt(i) != ')')
            continue;
        // Codes between the parenthesis and a blank are skipped, so a blank behind a closing code
        // still counts.
        int j = i + 1;
        while (j < BodyLength(para) && IsAttributeCode(para->GetCharAt(j)))
            j++;
        if (j >= BodyLength(para) || para->GetCharAt(j) != ' ')
            changed |= InsertBlank(doc, para, i + 1, caret);
    }
    for (int i = 0; i < BodyLength(para); i++) {
        if (para->GetCharAt(i) != '(')
            continue;
        int j = i - 1;
        while (j >= 0 && IsAttributeCode(para->GetCharAt(j)))
            j--;
        // A parenthesis with nothing but codes before it opens the paragraph and gets no blank.
        if (j >= 0 && para->GetCharAt(j) != ' ' && InsertBlank(doc, para, i, caret)) {
            changed = true;
            i++;
        }
    }
    return changed;
}

} // namespace

void CTaviDoc::NormalizeAttributeNesting(DocPos& pos, char open, char close)
{
    if (CParagraph* para = pos.GetParagraph()) {
        // Only the first offset is used here; the second is a filler.
        Carets carets{pos.GetCharIndex(), 0};
        NormalizeNesting(*this, para, carets, open, close);
        pos.SetChar(carets.first);
    }
}

void CTaviDoc::NormalizeAllAttributeNesting(DocPos& pos)
{
    for (const auto& pair : kPairs)
        NormalizeAttributeNesting(pos, pair[0], pair[1]);
}

void CTaviDoc::RemoveEmptyAttributePairs(DocPos& pos, char first, char second)
{
    if (CParagraph* para = pos.GetParagraph()) {
        Carets carets{pos.GetCharIndex(), 0};
        RemovePairs(*this, para, carets, first, second);
        pos.SetChar(carets.first);
    }
}

void CTaviDoc::RemoveAllEmptyAttributePairs(DocPos& pos)
{
    if (CParagraph* para = pos.GetParagraph()) {
        Carets carets{pos.GetCharIndex(), 0};
        RemoveAllPairs(*this, para, carets);
        pos.SetChar(carets.first);
    }
}

void CTaviDoc::RemoveEmptySpanAtCaret(DocPos& pos, char open, char close)
{
    CParagraph* para = pos.GetParagraph();
    const int caret = pos.GetCharIndex();
    if (!para || caret < 0 || caret >= BodyLength(para))
        return;
    int back = caret - 1;
    while (back >= 0 && IsAttributeCode(para->GetCharAt(back)) && para->GetCharAt(back) != open)
        back--;
    if (back < 0 || para->GetCharAt(back) != open)
        return;
    int ahead = caret + 1;
    while (ahead < BodyLength(para) && IsAttributeCode(para->GetCharAt(ahead)) && para->GetCharAt(ahead) != close)
        ahead++;
    if (ahead >= BodyLength(para) || para->GetCharAt(ahead) != close)
        return;
    DeleteChar(para, ahead);
    DeleteChar(para, back);
    // Of the two deleted codes only the one at back lay before the caret, so it moves by one.
    pos.SetChar(caret - 1);
}

void CTaviDoc::RemoveEmptySpansAtCaret(DocPos& pos)
{
    for (const auto& pair : kPairs)
        RemoveEmptySpanAtCaret(pos, pair[0], pair[1]);
}

void CTaviDoc::SplitAttributesAtCaret(DocPos& pos, char open, char close)
{
    CParagraph* para = pos.GetParagraph();
    if (!para)
        return;
    const int caret = pos.GetCharIndex();
    // The nearest code of this attribute before the caret decides: a close means it is off here
    // and there is nothing to split.
    for (int i = caret - 1; i >= 0; i--) {
        const char ch = para->GetCharAt(i);
        if (ch == close)
            return;
        if (ch == open) {
            // Both go in at the same index, so the close, inserted last, lands in front. With the
            // caret at 2, 1 a b 4 becomes 1 a 4 1 b 4 and the caret at 3 stands between the new
            // codes. RemovePairs called with close and open would take them out again.
            InsertChar(open, para, caret);
            InsertChar(close, para, caret);
            RelayoutParagraph(para);
            pos.SetChar(caret + 1);
            return;
        }
    }
}

bool CTaviDoc::IsAttributeOnThroughout(const DocPos& start, const DocPos& end, char open, char close) const
{
    const CParagraph* para = start.GetParagraph();
    if (!para || para != end.GetParagraph())
        return false;
    int s = start.GetCharIndex();
    int e = end.GetCharIndex();
    if (s > e)
        std::swap(s, e);
    // Codes at the edges of the selection do not count against it: selecting all of 1 a b 4
    // narrows to a b, which is underlined throughout.
    while (s < e && IsAttributeCode(para->GetCharAt(s)))
        s++;
    while (e > s && IsAttributeCode(para->GetCharAt(e - 1)))
        e--;
    int depth = 0;
    for (int i = 0; i < s; i++) {
        if (para->GetCharAt(i) == open)
            depth++;
        else if (para->GetCharAt(i) == close)
            depth--;
    }
    if (depth == 0)
        return false;
    // A code of this attribute inside the range means that it is on for only part of the text.
    for (int i = s; i < e; i++)
        if (para->GetCharAt(i) == open || para->GetCharAt(i) == close)
            return false;
    return true;
}

void CTaviDoc::ToggleAttributeRange(DocPos& start, DocPos& end, char open, char close)
{
    CParagraph* para = start.GetParagraph();
    if (!para || para != end.GetParagraph())
        return;
    const bool on = IsAttributeOnThroughout(start, end, open, close);
    Carets carets{std::min(start.GetCharIndex(), end.GetCharIndex()), std::max(start.GetCharIndex(), end.GetCharIndex())};
    const int s = carets.first;
    const int e = carets.second;
    // The end is handled first so that s stays valid. Switching off b in 1 a b c 4 gives 1 a 4 b 1
    // c 4.
    InsertChar(on ? open : close, para, e);
    InsertChar(on ? close : open, para, s);
    // The selection keeps covering its text, between the two new codes.
    carets.first = s + 1;
    carets.second = e + 1;
    // Merges the new codes with those already there: switching on a 1 b in a 1 b 4 first gives 1 a
    // 1 b 4 4, then 1 a b 4.
    NormalizeNesting(*this, para, carets, open, close);
    RemovePairs(*this, para, carets, open, close);
    RemovePairs(*this, para, carets, close, open);
    RelayoutParagraph(para);
    // The start receives the lower offset even if the selection was made backwards.
    start.SetChar(carets.first);
    end.SetChar(carets.second);
    NotifyViews(nullptr, HINT_PARA_TEXT, para);
}

void CTaviDoc::NormalizeScriptAttributes()
{
    // Part of opening a file, not an edit the user could take back.
    SuspendUndo();
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        // Most paragraphs carry no attribute code at all: nothing to nest or pair.
        const char* text = p->GetText();
        const char* end = text + p->GetLength();
        if (std::find_if(text, end, [](char c) { return IsAttributeCode(c); }) == end)
            continue;
        Carets carets{0, 0};
        // Nesting has to come before pairing. In 4 1 a 4 it drops the stray 4 and keeps 1 a 4;
        // pairing first would remove 4 1 and lose the underline.
        for (const auto& pair : kPairs)
            NormalizeNesting(*this, p, carets, pair[0], pair[1]);
        RemoveAllPairs(*this, p, carets);
    }
    // Must be reached whenever SuspendUndo was called, so the loop above skips paragraphs with
    // continue and never returns.
    ResumeUndo();
}

bool CTaviDoc::SpaceDialogueParens(DocPos& pos)
{
    CParagraph* para = pos.GetParagraph();
    int caret = pos.GetCharIndex();
    // Also covers a null paragraph; when nothing was inserted, pos and the layout are left alone.
    if (!SpaceParens(*this, para, caret))
        return false;
    RelayoutParagraph(para);
    pos.SetChar(caret);
    return true;
}

// For use without a caret: the local one is discarded, and RelayoutParagraph is not called here.
bool CTaviDoc::SpaceDialogueParensOf(CParagraph* para)
{
    int caret = 0;
    return SpaceParens(*this, para, caret);
}
