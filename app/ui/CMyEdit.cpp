/*
 * Gives edit boxes the shared context menu and, where asked, capitals.
 */
#include "app/ui/CMyEdit.h"

#include "app/ui/CommandMenus.h"

CMyEdit::CMyEdit(wxWindow* parent, wxWindowID id, const wxString& value, long style, const wxSize& size)
    : wxTextCtrl(parent, id, value, wxDefaultPosition, size, style)
{
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowContextMenu(this); });
}

void CMyEdit::ShowContextMenu(wxWindow* window) { TrackCommandMenu(window, EditContextMenu()); }

void CMyEdit::KeepUppercase(wxTextCtrl* edit)
{
    edit->Bind(wxEVT_TEXT, [edit](wxCommandEvent& e) {
        const wxString upper = edit->GetValue().Upper();
        // ChangeValue sends no text event, so this handler does not call itself. Replacing the
        // text moves the caret; it is put back where the typing was, not at the end.
        if (upper != edit->GetValue()) {
            const long at = edit->GetInsertionPoint();
            edit->ChangeValue(upper);
            edit->SetInsertionPoint(at);
        }
        e.Skip();
    });
}
