/*
 * Binds an edit box to a field of the current element and finds the form view that a control names
 * as its hint sender. The first keystroke begins the document's string edit, and losing the focus,
 * rebinding, refreshing or destroying the box ends it. m_updating marks the box's own writes, so
 * they neither begin an edit nor refresh the box again.
 */
#include "app/ui/CElementEdit.h"

#include "app/ElementBinding.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

CMyFormView* FindParentFormView(const wxWindow* control)
{
    for (wxWindow* w = control ? control->GetParent() : nullptr; w; w = w->GetParent())
        if (auto* form = dynamic_cast<CMyFormView*>(w))
            return form;
    return nullptr;
}

// The result is an untyped pointer, so the conversion to CView must come first: in a class with
// several bases, another base's address would not compare equal.
const void* GetFormHintSender(const wxWindow* control)
{
    // The document skips a sender by the view pointer it holds.
    if (CMyFormView* form = FindParentFormView(control))
        return static_cast<const CView*>(form);
    return control ? control->GetParent() : nullptr;
}

CElementEdit::CElementEdit(wxWindow* parent, wxWindowID id, CTaviDoc* doc, long style, const wxSize& size)
    : CMyEdit(parent, id, wxEmptyString, style, size), m_doc(doc)
{
    Bind(wxEVT_TEXT, &CElementEdit::OnTextChanged, this);
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        if (CTaviDoc* d = Doc())
            d->EndStringEdit();
        e.Skip();
    });
    // Taking the focus also makes the box that had it end its own edit.
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
        SetFocus();
        e.Skip();
    });
}

CElementEdit::~CElementEdit()
{
    // The document must not keep a box that is gone: its text is stored now.
    if (CTaviDoc* d = Doc(); d && d->GetActiveEditBox() == this)
        d->EndStringEdit();
}

CTaviDoc* CElementEdit::Doc() const { return m_doc ? m_doc : CTaviDoc::GetTheDocument(); }

// The pending edit ends first because GetEditText reports m_field: changed earlier, the old text
// would be stored under the new field. The box shows the new binding only at the next refresh.
void CElementEdit::SetElement(int field, int code)
{
    if (CTaviDoc* d = Doc())
        d->EndStringEdit();
    m_field = field;
    m_code = code;
}

CElement* CElementEdit::GetElement() const { return GetBoundElement(Doc(), m_code); }

void CElementEdit::RefreshFromDocument()
{
    if (m_updating)
        return;
    m_updating = 1;
    CTaviDoc* d = Doc();
    // Stores the typed text before it is replaced. The element is looked up afterwards, since
    // ending an edit can remove an empty note.
    if (d)
        d->EndStringEdit();
    const CElement* element = GetElement();
    const wxString text = element ? ToWx(element->GetName(m_field)) : wxString();
    Enable(IsBoundEditEnabled(d, m_code));
    // Rewriting an equal text would needlessly move the caret.
    if (GetValue() != text)
        ChangeValue(text);
    m_updating = 0;
}

void CElementEdit::OnDocUpdate(LPARAM hint, void* object)
{
    if (BoundEditFollowsHint(Doc(), m_code, int(hint), object))
        RefreshFromDocument();
}

void CElementEdit::OnTextChanged(wxCommandEvent& event)
{
    event.Skip();
    CTaviDoc* d = Doc();
    // Typing "abc" begins one edit at "a"; at "b" and "c" this box is already the active one. A
    // field of 0xFFFF means SetElement has not bound the box.
    if (!d || m_updating || d->GetActiveEditBox() == this || d->IsReplaying() || m_field == 0xFFFF)
        return;
    CElement* element = GetElement();
    // A note binding begins with no element: the document makes the note.
    if (element || IsBoundEditEnabled(d, m_code))
        d->BeginStringEdit(this, element);
}

CString CElementEdit::GetEditText(int& field) const
{
    field = m_field;
    return FromWx(GetValue());
}

void CElementEdit::SetEditText(const CString& text)
{
    m_updating++;
    ChangeValue(ToWx(text));
    m_updating--;
}

const void* CElementEdit::GetHintSender() const { return GetFormHintSender(this); }
