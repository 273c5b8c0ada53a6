/*
 * Moves text between an editable combo box and one field of the current element. Typing raises
 * wxEVT_TEXT, which begins a string edit in the document, and losing the focus ends it; CommitText
 * stores a text directly. Fill brings the field back into the box. m_filling is above zero while
 * the box writes to itself, so its own changes are not taken for the user's.
 */
#include "app/ui/CElementComboBox.h"

#include "app/ElementBinding.h"
#include "app/ui/CElementEdit.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

CElementComboBox::CElementComboBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc, long style, const wxSize& size)
    : CMyComboBox(parent, id, style, size), m_doc(doc)
{
    Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        e.Skip();
        CTaviDoc* d = Doc();
        // A selected list entry is not typing, so it begins no edit here. Once this box is the
        // active one, further keystrokes belong to the edit already begun.
        if (!d || m_filling || d->GetActiveEditBox() == this || d->IsReplaying() || GetSelection() != wxNOT_FOUND)
            return;
        if (CElement* element = GetElement())
            d->BeginStringEdit(this, element);
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        if (CTaviDoc* d = Doc())
            d->EndStringEdit();
        e.Skip();
    });
}

// The document reads the text back through this box, so a pending edit must end while the object
// can still answer.
CElementComboBox::~CElementComboBox()
{
    if (CTaviDoc* d = Doc(); d && d->GetActiveEditBox() == this)
        d->EndStringEdit();
}

CTaviDoc* CElementComboBox::Doc() const { return m_doc ? m_doc : CTaviDoc::GetTheDocument(); }

void CElementComboBox::SetKind(int kind)
{
    m_kind = kind;
    m_refreshHint = GetComboRefreshHint(kind);
}

CElement* CElementComboBox::GetElement() const { return GetComboElement(Doc(), m_kind); }

void CElementComboBox::ResetList()
{
    // A counter, not a flag, so that an inner fill cannot lift the guard of an outer one.
    m_filling++;
    Clear();
    for (const CString& choice : GetComboChoices(nullptr, m_kind))
        Append(ToWx(choice));
    m_filling--;
}

void CElementComboBox::Fill()
{
    CTaviDoc* d = Doc();
    m_filling++;
    // Adds just the values not yet listed, comparing case; older entries stay until ResetList.
    if (m_kind == 6)
        for (const CString& choice : GetComboChoices(d, m_kind))
            if (FindString(ToWx(choice), true) == wxNOT_FOUND)
                Append(ToWx(choice));
    // Ended before the field is read; otherwise the old text would be shown over what was typed.
    if (d)
        d->EndStringEdit();
    const CElement* element = GetElement();
    const wxString text = element ? ToWx(element->GetName(m_kind)) : wxString();
    const int index = text.IsEmpty() ? wxNOT_FOUND : FindString(text, true);
    if (index != wxNOT_FOUND)
        SetSelection(index);
    else {
        // Clearing the selection may empty the edit field, so the text is written after it.
        SetSelection(wxNOT_FOUND);
        ChangeValue(text);
    }
    Enable(element != nullptr);
    m_filling--;
}

void CElementComboBox::OnDocUpdate(LPARAM hint, void* object)
{
    if (ComboFollowsHint(Doc(), m_kind, int(hint), object))
        Fill();
}

void CElementComboBox::CommitText(const CString& text)
{
    CTaviDoc* d = Doc();
    if (!d || m_filling)
        return;
    // A typed text is stored by the edit it began; a picked one in a step of its own.
    d->EndStringEdit();
    if (CElement* element = GetElement())
        d->DoCmdSetString(GetHintSender(), element, m_kind, text);
}

CString CElementComboBox::GetEditText(int& field) const
{
    field = m_kind;
    return FromWx(GetValue());
}

void CElementComboBox::SetEditText(const CString& text)
{
    m_filling++;
    ChangeValue(ToWx(text));
    m_filling--;
}

const void* CElementComboBox::GetHintSender() const { return GetFormHintSender(this); }
