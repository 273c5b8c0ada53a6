// In-place edits of element text fields: the edit box keeps the text while the user
// types; the element gets it once, when the box lets go. Paragraph notes are made on the
// first keystroke and removed again when their text is left empty.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "document/CParaNote.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"

namespace {

// What entry 93 keeps: the element (with an undo reference) and the field's other text.
struct ELEMENT_STRING {
    CElement* element;
    CString text;
};
} // namespace

void CTaviDoc::UndoAddElementString(CElement* element, int field, const CString& old)
{
    if (!element || m_undoSuspend != 0)
        return;
    element->AddUndoRef();
    UndoAdd(UT_ELEMENT_STRING, -1, field, reinterpret_cast<INT_PTR>(new ELEMENT_STRING{element, old}));
}

void CTaviDoc::SwapElementString(UNDO_ENTRY& entry)
{
    if (entry.a == UndoInfoItem) {
        auto* text = reinterpret_cast<CString*>(entry.c);
        if (!text)
            return;
        const CString present = m_info.GetItem(entry.b);
        m_info.SetItem(entry.b, *text);
        *text = present;
        NotifyViews(nullptr, HINT_STRING_CHANGED, nullptr);
        return;
    }
    auto* kept = reinterpret_cast<ELEMENT_STRING*>(entry.c);
    if (!kept || !kept->element)
        return;
    TraceStep("SwapElementString");
    const CString present = kept->element->GetName(entry.b);
    kept->element->SetName(entry.b, kept->text);
    kept->text = present;
    NotifyViews(nullptr, HINT_STRING_CHANGED, kept->element);
}

void CTaviDoc::FreeElementString(UNDO_ENTRY& entry)
{
    if (entry.a == UndoInfoItem) {
        delete reinterpret_cast<CString*>(entry.c);
        return;
    }
    auto* kept = reinterpret_cast<ELEMENT_STRING*>(entry.c);
    if (CElement* element = kept->element) {
        element->RemoveUndoRef();
        CElement::DeleteIfUnreferenced(element);
    }
    delete kept;
}

CString CTaviDoc::GetEditText(const IStringEditBox* box, int& field)
{
    CString text = box->GetEditText(field);
    text.Trim();
    return text;
}

void CTaviDoc::BeginStringEdit(IStringEditBox* box, CElement* element)
{
    if (!box)
        return;
    // Opening an edit ends the pending one first, as any other change does.
    EndStringEdit();
    int field = 0;
    GetEditText(box, field);
    TraceCommand(CString::Formatted("BeginStringEdit (ID=%d)", field));
    // The group's paragraph: a set's scene, or for a note the paragraph it belongs to.
    const CParagraph* groupPara = nullptr;
    if (element && element->GetType() != ET_PARA_NOTE)
        groupPara = element->GetType() == ET_SET ? m_curScene : nullptr;
    else if (m_curPara)
        groupPara = m_curPara->GetType() == PT_CUE && m_curPara->GetNext() &&
                            m_curPara->GetNext()->GetType() == PT_DIALOGUE
                        ? m_curPara->GetNext()
                        : m_curPara;
    SuspendSounds(0);
    UndoAddHeadAtPara(UG_STRING_EDIT, groupPara);
    SuspendSounds(1);
    if (!element) {
        if (!IsParagraphInScript(m_curPara))
            return;
        auto* note = new CParaNote(const_cast<CParagraph*>(m_curPara->GetCueOfDialogue()));
        AttachParaNote(note);
        element = note;
    }
    UndoAddElementString(element, field, element->GetName(field));
    // Held while the edit is pending: removing an emptied note must not free it under us.
    element->AddUndoRef();
    m_activeEdit = box;
    m_editedElement = element;
}

void CTaviDoc::EndStringEdit()
{
    if (!m_activeEdit)
        return;
    TraceCommand("EndStringEdit (with active edit box)");
    IStringEditBox* box = m_activeEdit;
    m_activeEdit = nullptr;
    CElement* element = m_editedElement;
    m_editedElement = nullptr;
    if (!element)
        return;

    int field = 0;
    const CString text = GetEditText(box, field);
    const CString old = element->GetName(field);
    if (text.IsEmpty() && field == EF_NOTE_TEXT)
        RemoveElementNote(element);
    if (text != old) {
        PlayWaveSound(SOUND_EDIT);
        element->SetName(field, text);
        NotifyViews(box->GetHintSender(), HINT_STRING_CHANGED, element);
        if (field == 3 && text.IsEmpty())
            box->SetEditText(element->GetName(3));
    } else {
        // An edit that changed nothing leaves no undo step.
        UndoRemoveLastGroup(1);
    }
    element->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(element);
}

bool CTaviDoc::DoCmdSetString(const void* sender, CElement* element, int field, const CString& text)
{
    if (!element)
        return false;
    TraceCommand("DoCmdSetString");
    EndStringEdit();
    CString value = text;
    if (field == EF_NAME && element->HasFlag(ELF_RESOURCE)) {
        const int category = static_cast<CResource*>(element)->GetCategory();
        if (category == CAT_SET || category == CAT_CAST)
            value.MakeUpper();
        if (value == element->GetName(field))
            return false;
        if (!CheckResourceName(category, value) || ValidateResourceName(value, element, -1, true))
            return false;
    } else if (value == element->GetName(field)) {
        return false;
    }
    // A set's and a plain resource's change is told at the current scene.
    const BYTE type = element->GetType();
    UndoAddHeadAtPara(UG_STRING_EDIT, type == ET_SET || type == ET_RESOURCE ? m_curScene : nullptr);
    SetItemString(element, field, value, sender);
    return true;
}

// ---- paragraph notes

void CTaviDoc::AttachParaNote(CElement* note, ELEMENT_NODE* before)
{
    CParagraph* para = static_cast<CMappedElement*>(note)->GetParagraph();
    m_notes.AddElement(note, before);
    // A note added at the end (a paste attaches many) is the last one: no search.
    if (m_undoSuspend == 0)
        UndoAdd(UT_ATTACH_NOTE, before ? m_notes.IndexOf(note) : m_notes.GetCount() - 1, -1, 0);
    m_paraToNote.SetAt(para, note);
    para->SetFlags2(para->GetFlags2() | PARA2_HAS_NOTE);
    NotifyViews(nullptr, HINT_NOTE_ATTACHED, para);
}

void CTaviDoc::RemoveParaNote(ELEMENT_NODE* node)
{
    if (!node)
        return;
    CElement* note = node->element;
    CParagraph* para = static_cast<CMappedElement*>(note)->GetParagraph();
    if (m_undoSuspend == 0)
        UndoAdd(UT_REMOVE_NOTE, m_notes.IndexOf(note), -1, UndoKeepElement(note));
    m_paraToNote.RemoveKey(para);
    m_notes.RemoveNode(node);
    para->SetFlags2(para->GetFlags2() & ~PARA2_HAS_NOTE);
    NotifyViews(nullptr, HINT_NOTE_REMOVED, para);
    CElement::DeleteIfUnreferenced(note);
}

CElement* CTaviDoc::GetParaNote(const CParagraph* para) const
{
    CElement* note = nullptr;
    const bool mapped = para && m_paraToNote.Lookup(para, note) && note;
    const bool flagged = para && (para->GetFlags2() & PARA2_HAS_NOTE);
    if (flagged && !mapped)
        TraceStep("GetParaNote ERR1");
    if (mapped && !flagged)
        TraceStep("GetParaNote ERR2");
    return mapped ? note : nullptr;
}

void CTaviDoc::RemoveElementNote(CElement* note)
{
    if (ELEMENT_NODE* node = m_notes.FindNode(note))
        RemoveParaNote(node);
}

void CTaviDoc::UndoTakeOutNote(UNDO_ENTRY& entry)
{
    ELEMENT_NODE* node = m_notes.GetNodeAt(entry.a);
    if (!node || entry.c)
        return;
    entry.c = UndoKeepElement(node->element);
    RemoveParaNote(node);
}

void CTaviDoc::UndoPutBackNote(UNDO_ENTRY& entry)
{
    CElement* note = UndoKeptElement(entry);
    if (!note || entry.a < 0 || entry.a > m_notes.GetCount())
        return;
    AttachParaNote(note, m_notes.GetNodeAt(entry.a));
    UndoFreeEntry(entry);
}
