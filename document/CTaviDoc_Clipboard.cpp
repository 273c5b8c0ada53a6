// Cut, copy and paste of script runs: the private byte stream that carries paragraphs with
// their types, flags and attribute codes, the plain text for other programs, and reading
// a stream back into a chain that InsertChainAtPos puts into the script.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "document/CParaNote.h"
#include "content/CParagraph.h"
#include "document/IClipboard.h"

namespace {

constexpr unsigned char kEndMark = 255;
// First flag bits a pasted paragraph may carry: bookmark, centred, dual columns, scene
// record, locked.
constexpr BYTE kPasteFlags = PARA_BOOKMARK | PARA_CENTRED | PARA_DUAL_LEFT | PARA_DUAL_RIGHT | PARA_SCENE_RECORD |
                             PARA_SCENE_LOCKED;
constexpr BYTE kPasteFlags2 = PARA2_ISOLATE_WORD | PARA2_HAS_NOTE | PARA2_REV_MARK1 | PARA2_REV_MARK2;

// Which of bold, underline and italic are open before the offset.
void OpenAttributes(const CParagraph* para, int offset, bool open[3])
{
    open[0] = open[1] = open[2] = false;
    for (int i = 0; i < offset && i < para->GetLength(); i++) {
        const char ch = para->GetCharAt(i);
        if (ch >= 1 && ch <= 3)
            open[ch - 1] = true;
        else if (ch >= 4 && ch <= 6)
            open[ch - 4] = false;
    }
}

// Exclusive end in the last paragraph: through the end character, never the closing blank.
int ExclusiveEnd(const DocPos& end)
{
    const int closing = end.GetParagraph()->GetLength() - 1;
    return end.GetCharIndex() >= closing ? closing : end.GetCharIndex() + 1;
}

void LinkAfter(CParagraph*& head, CParagraph*& tail, CParagraph* para)
{
    if (!head) {
        head = para;
        para->SetPrev(nullptr);
    } else {
        tail->SetNext(para);
        para->SetPrev(tail);
    }
    para->SetNext(nullptr);
    tail = para;
}

} // namespace

void CTaviDoc::WriteClipboardStream(std::vector<unsigned char>& out, DocPos start, DocPos end) const
{
    out.clear();
    if (start.IsEmpty() || end.IsEmpty())
        return;
    const int endTo = ExclusiveEnd(end);
    CParagraph* first = start.GetParagraph();
    // A speech never travels without its cue, which goes whole.
    if (first->GetType() == PT_DIALOGUE && first->GetPrev() && first->GetPrev()->GetType() == PT_CUE)
        first = first->GetPrev();
    for (CParagraph* p = first; p; p = p->GetNext()) {
        const bool partStart = p == start.GetParagraph() && !start.IsAtParaStart();
        const bool isEnd = p == end.GetParagraph();
        out.push_back(p->GetType());
        out.push_back(p->GetFlags());
        out.push_back(p->GetFlags2());
        int from = 0;
        if (partStart) {
            from = start.GetCharIndex();
            bool open[3];
            OpenAttributes(p, from, open);
            for (int code : {2, 1, 3})
                if (open[code - 1])
                    out.push_back(BYTE(code));
        }
        const int to = isEnd ? endTo : p->GetLength() - 1;
        for (int i = from; i < to; i++)
            out.push_back(BYTE(p->GetCharAt(i)));
        if (isEnd) {
            bool open[3];
            OpenAttributes(p, to, open);
            for (int code : {5, 4, 6})
                if (open[code - 4])
                    out.push_back(BYTE(code));
        }
        out.push_back(0);
        if (p->GetFlags2() & PARA2_HAS_NOTE) {
            if (!partStart)
                if (const CElement* note = GetParaNote(p))
                    for (char ch : std::string(note->GetName(EF_NOTE_TEXT)))
                        out.push_back(BYTE(ch));
            out.push_back(0);
        }
        if (isEnd)
            break;
    }
    out.push_back(kEndMark);
    out.push_back(BYTE((start.IsAtParaStart() ? 1 : 0) | (end.IsAtParaEnd() ? 2 : 0)));
}

CString CTaviDoc::WriteClipboardText(DocPos start, DocPos end) const
{
    CString text;
    if (start.IsEmpty() || end.IsEmpty())
        return text;
    const int endTo = ExclusiveEnd(end);
    for (CParagraph* p = start.GetParagraph(); p; p = p->GetNext()) {
        if (p != start.GetParagraph())
            text += "\r\n";
        const int from = p == start.GetParagraph() ? start.GetCharIndex() : 0;
        const int to = p == end.GetParagraph() ? endTo : p->GetLength() - 1;
        for (int i = from; i < to; i++) {
            const char ch = p->GetCharAt(i);
            if ((ch < 1 || ch > 6) && ch != 30)
                text += ch;
        }
        if (p == end.GetParagraph())
            break;
    }
    return text;
}

CParagraph* CTaviDoc::ReadClipboardStream(const std::vector<unsigned char>& bytes, PASTED_NOTES* notes)
{
    // The block comes from another program's memory: every field is checked against
    // what is left, and damage refuses the whole block.
    CParagraph* head = nullptr;
    CParagraph* tail = nullptr;
    size_t at = 0;
    const size_t size = bytes.size();
    auto fail = [&]() -> CParagraph* {
        FreeParagraphChain(head);
        if (notes)
            notes->clear();
        return nullptr;
    };
    // A text up to its 0, at most MaxSetTextLength bytes.
    auto readText = [&](std::string& text) {
        text.clear();
        while (at < size && bytes[at] != 0) {
            if (int(text.size()) < MaxSetTextLength)
                text.push_back(char(bytes[at]));
            at++;
        }
        if (at >= size)
            return false;
        at++;
        return true;
    };
    std::string text, note;
    while (true) {
        if (at >= size)
            return fail();
        if (bytes[at] == kEndMark)
            break;
        if (size - at < 4)
            return fail();
        const BYTE type = bytes[at];
        const BYTE flags = bytes[at + 1] & kPasteFlags;
        BYTE flags2 = bytes[at + 2] & kPasteFlags2;
        at += 3;
        if (type > PT_CUE || type == 5 || type == 8)
            return fail();
        if (!readText(text))
            return fail();
        if (flags2 & PARA2_HAS_NOTE) {
            if (!readText(note))
                return fail();
            // The note becomes an element of this document when the chain goes in.
            flags2 &= BYTE(~PARA2_HAS_NOTE);
        } else {
            note.clear();
        }
        if (!head && type == PT_DIALOGUE)
            LinkAfter(head, tail, new CParagraph("", PT_CUE));
        auto* para = new CParagraph(text.c_str(), type);
        para->SetFlags(flags & BYTE(~PARA_SCENE_RECORD));
        para->SetFlags2(flags2);
        // Scene numbers are never pasted: a numbered paragraph gets "?".
        if (flags & PARA_SCENE_RECORD)
            para->AddSceneRecord();
        // Headings and cues are never formatted.
        if (type == PT_SCENE || type == PT_CUE) {
            const CString plain = para->GetPlainText();
            para->SetText(plain.GetString(), plain.GetLength());
        }
        LinkAfter(head, tail, para);
        if (notes && !note.empty())
            notes->emplace_back(para, CString(note.c_str(), int(note.size())));
    }
    at++;
    if (!head || at >= size)
        return fail();
    MakeChainSound(head, PT_SENTINEL);
    head->SetChainFlags(bytes[at] & 3);
    return head;
}

void CTaviDoc::MakeChainSound(CParagraph* first, BYTE typeBefore)
{
    // What another program wrote is held to what the script allows, as the paste-text
    // rules build it: a speech without its cue is action, a locked number needs its
    // scene record, and a paragraph stands in one dual column at most.
    BYTE previous = typeBefore;
    for (CParagraph* p = first; p; p = p->GetNext()) {
        BYTE flags = p->GetFlags();
        if ((flags & PARA_SCENE_LOCKED) && !(flags & PARA_SCENE_RECORD))
            flags &= BYTE(~PARA_SCENE_LOCKED);
        if ((flags & PARA_DUAL_LEFT) && (flags & PARA_DUAL_RIGHT))
            flags &= BYTE(~PARA_DUAL_RIGHT);
        if (p->GetType() == PT_DIALOGUE && previous != PT_CUE) {
            p->SetType(PT_ACTION);
            flags &= BYTE(~(PARA_DUAL_LEFT | PARA_DUAL_RIGHT));
        }
        p->SetFlags(flags);
        previous = p->GetType();
    }
}

bool CTaviDoc::ClipboardStore(DocPos start, DocPos end)
{
    if (!m_clipboard)
        return false;
    TraceStep("ClipboardStore");
    CParagraph* next = end.GetParagraph() ? end.GetParagraph()->GetNext() : nullptr;
    if (next && next->GetType() == PT_DIALOGUE)
        end.Set(next, next->GetLength() - 1);
    std::vector<unsigned char> bytes;
    WriteClipboardStream(bytes, start, end);
    if (!m_clipboard->Store(bytes, WriteClipboardText(start, end))) {
        AfxMessageBox("Unable to access clipboard.");
        return false;
    }
    return true;
}

CParagraph* CTaviDoc::PasteFromClipboard(PASTED_NOTES* notes)
{
    std::vector<unsigned char> bytes;
    if (!m_clipboard || !m_clipboard->GetPrivate(bytes))
        return nullptr;
    return ReadClipboardStream(bytes, notes);
}

void CTaviDoc::AttachPastedNotes(const PASTED_NOTES& notes)
{
    for (const auto& [para, text] : notes) {
        auto* note = new CParaNote(para);
        note->SetName(EF_NOTE_TEXT, text);
        AttachParaNote(note);
    }
}
