// CMyComboBox: a combo box that hands a finished text to its subclass: a picked item at
// once, a typed text when the box loses the focus (and only when something was typed).
// Both are trimmed. Its edit part has the edit boxes' context menu. Subclasses fill the
// list and follow the document's hints.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <wx/combobox.h>

class CMyComboBox : public wxComboBox {
public:
    CMyComboBox(wxWindow* parent, wxWindowID id, long style = wxCB_DROPDOWN, const wxSize& size = wxDefaultSize);

    virtual void Fill() = 0;
    virtual void OnDocUpdate(LPARAM hint, void* object) = 0;
    virtual void CommitText(const CString& text) = 0;

    bool IsEdited() const { return m_edited != 0; }

private:
    int m_edited = 0;
};
