// CElementEdit: an edit box bound to one text field of a current element of the document
// (see app/ElementBinding.h for the binding codes). It shows the field of whatever element
// is current for its binding and follows the document's hints through its form view.
//
// Typing goes through the document's in-place string edit: the first change begins one
// (CTaviDoc::BeginStringEdit, which opens the "String Edit" undo group and keeps the old
// text), and losing the focus ends it (CTaviDoc::EndStringEdit stores the text, or drops
// the group when nothing changed), so a whole edit is one undo step. No edit begins while
// the box writes its own text or while undo or redo replays. A note binding (the default)
// may be typed into before its note exists: the first keystroke makes the note, and a
// note left empty goes again.
//
// Use: make it in a form view's row (FORM_ROW::make), then SetElement(field, code) once;
// the form's RefreshControls and hints do the rest.
#pragma once

#include "app/ui/CMyEdit.h"
#include "app/ui/CMyFormView.h"
#include "document/DocWindows.h"

class CElement;
class CTaviDoc;

class CElementEdit : public CMyEdit, public IStringEditBox, public IFormHintControl {
public:
    // doc null: the program's document.
    CElementEdit(wxWindow* parent, wxWindowID id, CTaviDoc* doc, long style = 0, const wxSize& size = wxDefaultSize);
    ~CElementEdit() override;

    // Ends a pending string edit, then binds the box.
    void SetElement(int field, int code);
    int GetField() const { return m_field; }
    int GetBinding() const { return m_code; }
    // The element the box shows now (null when none is current).
    CElement* GetElement() const;

    // Shows the element's field (empty and disabled without an element, except a note
    // binding while there is a current paragraph).
    void RefreshFromDocument() override;
    void OnDocUpdate(LPARAM hint, void* object) override;

    // IStringEditBox: the document reads the field and the text back when the edit ends.
    CString GetEditText(int& field) const override;
    void SetEditText(const CString& text) override;
    const void* GetHintSender() const override;

private:
    CTaviDoc* Doc() const;
    void OnTextChanged(wxCommandEvent& event);

    CTaviDoc* m_doc;
    int m_field = 0xFFFF;
    int m_code = 0xFFFF;
    int m_updating = 0;
};

// The form view a control stands in (its hint sender), or null.
CMyFormView* FindParentFormView(const wxWindow* control);
// What a control names as the sender of its hints: its form view as the document knows
// it, else its parent window.
const void* GetFormHintSender(const wxWindow* control);
