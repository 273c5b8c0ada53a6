/*
 * Asks for one short text in a small popup. Ask builds the popup on the stack, runs it modally and
 * hands the typed text back through its reference parameter only when the popup ended with OK.
 */
#include "editor/ui/CScenePopupWindow.h"

#include "platform/ui/WxStrings.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CScenePopupWindow::CScenePopupWindow(wxWindow* parent, KIND kind, const wxPoint& screenAt, const CString& text)
    : wxDialog(parent, kind == SCENE_NUMBER ? 232 : 231, "", wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, kind == SCENE_NUMBER ? "Scn #" : "Extension:"), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Enter could not end
    // the popup through the handler below.
    m_edit = new wxTextCtrl(this, 1035, ToWx(text), wxDefaultPosition, wxSize(90, -1), wxTE_PROCESS_ENTER);
    row->Add(m_edit, 0, wxALL, 3);
    SetSizerAndFit(row);
    // No buttons: Enter and Escape end the popup themselves.
    m_edit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    // The dialog gets this event before the focused field sees the key. Skip passes other keys on;
    // without it nothing could be typed.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE)
            EndModal(wxID_CANCEL);
        else
            e.Skip();
    });
    // The popup keeps its size; only its corner moves.
    Move(screenAt);
    m_edit->SetFocus();
    m_edit->SelectAll();
}

CString CScenePopupWindow::GetText() const { return FromWx(m_edit->GetValue()); }

bool CScenePopupWindow::Ask(wxWindow* parent, KIND kind, const wxPoint& screenAt, CString& text)
{
    CScenePopupWindow popup(parent, kind, screenAt, text);
    // After Escape the caller's text is left as it was.
    if (popup.ShowModal() != wxID_OK)
        return false;
    text = popup.GetText();
    return true;
}
