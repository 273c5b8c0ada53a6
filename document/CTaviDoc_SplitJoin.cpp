// Splitting and joining paragraphs, deleting between two positions and inserting a cut
// or copied chain. A speech is never cut between its cue and its dialogue.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "document/CParaNote.h"

#include <string>

namespace {

// The length includes one closing character, which is left off: length 4 gives 3 characters. The
// clamp at 0 keeps a length of 0 from turning into a huge size_t.
std::string BodyOf(const CParagraph* para)
{
    return std::string(para->GetText(), size_t(std::max(para->GetLength() - 1, 0)));
}

// Looks forward from a cue; a cue followed by something other than dialogue doesn't count. CueOf
// looks the other way, from the dialogue back to the cue directly before it.
bool IsCueWithDialogue(const CParagraph* p)
{
    return p && p->GetType() == PT_CUE && p->GetNext() && p->GetNext()->GetType() == PT_DIALOGUE;
}

CParagraph* CueOf(CParagraph* p)
{
    return p && p->GetType() == PT_DIALOGUE && p->GetPrev() && p->GetPrev()->GetType() == PT_CUE ? p->GetPrev() : nullptr;
}

// A copy of a chain for the caller, while the undo entry keeps the originals.
CParagraph* CopyChain(const CParagraph* chain)
{
    CParagraph* head = nullptr;
    CParagraph* tail = nullptr;
    for (const CParagraph* p = chain; p; p = p->GetNext()) {
        auto* copy = new CParagraph;
        copy->CopyPart(*p, 0, -1);
        // Links run both ways within the copy, and its head has no predecessor. A null chain gives
        // a null copy.
        if (tail) {
            tail->SetNext(copy);
            copy->SetPrev(tail);
        } else {
            head = copy;
        }
        tail = copy;
    }
    return head;
}

} // namespace

// The position is a local one, so the caller's own offsets aren't adjusted; SplitParagraph does
// move m_curPos to the second half.
void CTaviDoc::SplitAt(CParagraph* para, int offset)
{
    if (!para || para == &m_sentinel)
        return;
    DocPos pos(para, offset);
    SplitParagraph(pos);
}

void CTaviDoc::SplitParagraph(DocPos& pos)
{
    TraceStep("SplitParagraph");
    CParagraph* para = pos.GetParagraph();
    if (!para || para == &m_sentinel)
        return;
    pos.Normalize();
    SplitAttributesAtCaret(pos, 1, 4);
    SplitAttributesAtCaret(pos, 2, 5);
    SplitAttributesAtCaret(pos, 3, 6);
    // Read after the attribute splits, which work on pos and may shift it; an index taken earlier
    // could cut at the wrong character.
    const int caret = pos.GetCharIndex();

    auto* second = new CParagraph;
    // The second half is copied while para still has its full text; the cut follows further down.
    second->CopyPart(*para, caret, -1);
    InsertParagraphAfter(second, para);
    // A split speech becomes two speeches of the same character.
    if (CParagraph* cue = CueOf(para)) {
        auto* cueCopy = new CParagraph;
        cueCopy->CopyPart(*cue, 0, -1);
        // Inserted after para as well, which puts it ahead of second. The order becomes first
        // half, copied cue, second half.
        InsertParagraphAfter(cueCopy, para);
    }
    // With "HELLO WORLD" and caret 6 the first half is "HELLO " and the second "WORLD". The caret
    // must not exceed the body's length, or substr throws.
    const std::string first = BodyOf(para).substr(0, size_t(caret));
    ReplaceParaText(para, first.data(), int(first.size()), true, caret, true);
    m_curPos.Set(second, 0);
    if (SpaceDialogueParensOf(second))
        RelayoutParagraph(second);
}

// Joins the paragraph of pos with the next; the character index in pos isn't used. A result of 0
// doesn't mean refusal, as it is also returned whenever wantClass is false.
int CTaviDoc::JoinAtPos(DocPos& pos, bool wantClass)
{
    CParagraph* p = pos.GetParagraph();
    if (!p || p == &m_sentinel || !p->GetNext() || !IsParagraphInScript(p))
        return 0;
    CParagraph* n = p->GetNext();
    if ((p->GetFlags() | n->GetFlags()) & PARA_SCENE_LOCKED)
        return 0;
    // A dialogue joined across a cue loses the cue.
    CParagraph* cue = nullptr;
    if (p->GetType() == PT_DIALOGUE && n->GetType() == PT_CUE) {
        cue = n;
        n = n->GetNext();
        // n is now the paragraph behind the cue, which the first lock test didn't cover.
        if (!n || (n->GetFlags() & PARA_SCENE_LOCKED))
            return 0;
    }
    const std::string head = BodyOf(p);
    // Both bodies are read before anything is removed, and the refusals come first too, so a
    // refused join leaves the paragraphs as they were.
    const std::string joined = head + BodyOf(n);
    // Refused rather than cut: the joined text must stay within the text limit.
    if (int(joined.size()) + 1 > MaxSetTextLength) {
        ReportTextTooLong();
        return 0;
    }
    // The second paragraph's note goes on with the joined one, after the first's own.
    CString noteText;
    // Done while n is still in the script. Notes "A" and "B" become one note "A B"; if n has none,
    // the first paragraph's note is left alone.
    if (const CElement* second = GetParaNote(n)) {
        noteText = second->GetName(EF_NOTE_TEXT);
        if (CElement* own = GetParaNote(p)) {
            noteText = own->GetName(EF_NOTE_TEXT) + " " + noteText;
            RemoveElementNote(own);
        }
    }
    if (cue)
        RemoveParagraph(cue);
    RemoveParagraph(n);
    // The length of the first body is passed as the caret, which is the seam between the two
    // texts.
    ReplaceParaText(p, joined.data(), int(joined.size()), true, int(head.size()), true);
    if (!noteText.IsEmpty() && !m_replaying) {
        auto* note = new CParaNote(p);
        note->SetName(EF_NOTE_TEXT, noteText);
        AttachParaNote(note);
    }
    pos = m_curPos;
    return wantClass ? m_curPos.GetCharClass() : 0;
}

int CTaviDoc::JoinWithNext(CParagraph* para, bool wantClass)
{
    TraceStep("JoinWithNext");
    if (!para)
        return 0;
    DocPos pos(para, para->GetLength() - 1);
    return JoinAtPos(pos, wantClass);
}

// Both positions are copies, so swapping them doesn't affect the caller. The character at the end
// position is deleted too. The removed paragraphs come back as a chain whose flags tell
// InsertChainAtPos which ends were whole.
CParagraph* CTaviDoc::DeleteBetween(DocPos start, DocPos end)
{
    if (start == end || !start.GetParagraph() || !end.GetParagraph())
        return nullptr;
    if (end.IsBefore(start, false))
        std::swap(start, end);
    CParagraph* q = start.GetParagraph();
    const int b = start.GetCharIndex();
    CParagraph* p = end.GetParagraph();
    int a = end.GetCharIndex();
    const int length = p->GetLength();
    // Bit 1 means the run starts with a whole paragraph, bit 2 that it ends with one. For "HELLO",
    // length 6, an end index of 4 takes the last letter and keeps bit 2; index 2 clears it, as
    // "LO" stays behind.
    int flags = (b == 0 && q->GetType() != PT_DIALOGUE) ? 3 : 2;
    if (a < length - 2)
        flags &= ~2;
    // Taken before the splits below change p and a.
    const bool dialogueEnd = a == length - 2 || p->GetType() == PT_DIALOGUE;

    // At a paragraph start there is nothing to split off: the run starts there.
    CParagraph* first = q;
    if (!(flags & 1) && b > 0) {
        const int before = q->GetLength();
        SplitAt(q, b);
        first = q->GetNext();
        if (p == q) {
            p = first;
            // A split speech has a copied cue in front of its second half, while the end position
            // belongs in the dialogue behind it.
            if (IsCueWithDialogue(p))
                p = p->GetNext();
            // The end index is recounted from the second half's start. In "HELLO WORLD", length
            // 12, split at 6, the new half has length 6, so index 8 becomes 2, still the "R".
            a -= before - p->GetLength();
        }
    }
    if (!(flags & 2))
        SplitAt(p, a + 1);
    // A speech goes as a whole: a run starting at its dialogue takes the cue along, and one ending
    // at a cue takes the dialogue.
    if (CParagraph* cue = CueOf(first))
        first = cue;
    if (IsCueWithDialogue(p))
        p = p->GetNext();

    CParagraph* before = first->GetPrev();
    const bool recorded = m_undoSuspend == 0;
    CParagraph* chain = RemoveParagraphRange(first, p, (flags & 1) != 0);
    // With undo recording on, the entry keeps the removed paragraphs, so the caller gets copies
    // and the two never share one.
    if (recorded)
        chain = CopyChain(chain);
    // Both ends were cut inside a paragraph, so the remains are joined: removing 2 to 8 from
    // "HELLO WORLD" leaves "HE" and "LD", then "HELD".
    if (flags == 0 && before != &m_sentinel && CanMergeParagraphs(before, before->GetNext()))
        JoinWithNext(before, false);
    if (chain)
        chain->SetChainFlags(dialogueEnd ? flags & ~2 : flags);
    return chain;
}

void CTaviDoc::InsertChainAtPos(const DocPos& position, CParagraph* chain)
{
    if (!chain || !position.GetParagraph())
        return;
    int flags = chain->GetChainFlags();
    DocPos pos = position;
    CParagraph* para = pos.GetParagraph();
    // Length 1 is the closing character alone. Such an empty paragraph gives way to the chain, and
    // flags 3 then rules out merging with the neighbours.
    if (para->GetLength() == 1 && para->GetNext() && para->GetType() != PT_DIALOGUE &&
        !(para->GetFlags() & PARA_SCENE_LOCKED)) {
        CParagraph* next = para->GetNext();
        RemoveParagraph(para);
        para = next;
        pos.Set(para, 0);
        flags = 3;
    }
    // Must be found before the chain is linked in; afterwards GetNext would run on into the
    // script.
    CParagraph* last = chain;
    while (last->GetNext())
        last = last->GetNext();
    const bool wholeStart = (flags & 1) != 0;
    const bool wholeEnd = (flags & 2) != 0;

    CParagraph* target = para;
    switch (pos.GetCharClass()) {
    case 2:
        InsertParagraphChain(chain, para);
        if (!wholeStart && CanMergeParagraphs(para, chain))
            JoinWithNext(para, false);
        return;
    case 3: {
        // Split first, so that the chain can go between the two halves.
        SplitAt(para, pos.GetCharIndex());
        InsertParagraphChain(chain, para);
        if (!wholeStart && CanMergeParagraphs(para, chain)) {
            // A chain of one paragraph is absorbed by the join that follows, so the seam at its
            // end is then at para. "X" put into "AB" and "CD" gives "ABX", then "ABXCD".
            if (last == chain)
                last = para;
            JoinWithNext(para, false);
        }
        if (!wholeEnd && CanMergeParagraphs(last, last->GetNext()))
            JoinWithNext(last, false);
        return;
    }
    case 1:
        // Inserting before a dialogue would part it from its cue, so the chain goes before the
        // cue.
        if (CParagraph* cue = CueOf(target))
            target = cue;
        break;
    default:
        if (target->GetType() == PT_DIALOGUE && target->GetNext()) {
            target = target->GetNext();
            if (CParagraph* cue = CueOf(target))
                target = cue;
        }
        break;
    }
    InsertParagraphChain(chain, target->GetPrev());
    // After the insertion target's predecessor is the chain's last paragraph, so this joins the
    // chain's end with what follows it.
    if (!wholeEnd && CanMergeParagraphs(target->GetPrev(), target))
        JoinWithNext(target->GetPrev(), false);
    if (!wholeStart && chain->GetType() == PT_CUE && IsParagraphInScript(chain) &&
        CanMergeParagraphs(chain->GetPrev(), chain))
        JoinWithNext(chain->GetPrev(), false);
}
