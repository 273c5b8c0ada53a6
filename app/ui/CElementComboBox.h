// CElementComboBox: an editable combo box bound to one text field of a current element,
// with suggestions to pick from. Its kind is the field it edits and chooses the element
// (app/ElementBinding.h): 6 the current scene's set, 15 and 16 the current character's
// primary and secondary type (the roles table listed), 31 to 33 the current location's
// types (the settings table listed). Whatever is typed or picked is stored, so a value
// need not come from the list.
//
// A picked item is stored at once in one undoable step (CTaviDoc::DoCmdSetString);
// typing goes through the document's in-place string edit, begun at the first change and
// ended when the box loses the focus, one undo step for the whole edit.
//
// Use: make it in a form view's row (FORM_ROW::make; wxCB_SORT for a sorted list), then
// SetKind(kind) once; the form's RefreshControls resets the list and fills the box.
#pragma once

#include "app/ui/CMyComboBox.h"
#include "document/DocWindows.h"

class CElement;
class CTaviDoc;

class CElementComboBox : public CMyComboBox, public IStringEditBox {
public:
    // doc null: the program's document.
    CElementComboBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc, long style = wxCB_DROPDOWN,
                     const wxSize& size = wxDefaultSize);
    ~CElementComboBox() override;

    void SetKind(int kind);
    int GetKind() const { return m_kind; }
    int GetRefreshHint() const { return m_refreshHint; }
    CElement* GetElement() const;
    // The list back to the kind's table (empty for other kinds).
    void ResetList();

    // Adds the sets' values (kind 6), shows the element's field, enabled only with an
    // element.
    void Fill() override;
    void OnDocUpdate(LPARAM hint, void* object) override;
    void CommitText(const CString& text) override;

    CString GetEditText(int& field) const override;
    void SetEditText(const CString& text) override;
    const void* GetHintSender() const override;

private:
    CTaviDoc* Doc() const;

    CTaviDoc* m_doc;
    int m_kind = -1;
    int m_refreshHint = -1;
    int m_filling = 0;
};
