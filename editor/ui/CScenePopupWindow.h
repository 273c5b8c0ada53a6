// The two small popups typed into beside a paragraph: the scene number (template 232,
// "Scn #") and its extension (template 231, "Extension:"). Borderless and without a
// caption, placed with their top-left corner at a screen point; Enter ends with OK,
// Escape with Cancel. The caller trims and applies the text.
#pragma once

#include "platform/base/CString.h"

#include <wx/dialog.h>

class wxTextCtrl;

class CScenePopupWindow : public wxDialog {
public:
    enum KIND { SCENE_NUMBER, EXTENSION };
    CScenePopupWindow(wxWindow* parent, KIND kind, const wxPoint& screenAt, const CString& text);
    CString GetText() const;
    wxTextCtrl* GetEdit() { return m_edit; }
    // Runs the popup; true (and the text) after OK.
    static bool Ask(wxWindow* parent, KIND kind, const wxPoint& screenAt, CString& text);

private:
    wxTextCtrl* m_edit = nullptr;
};
