/*
 * Tells typed text from picked text by m_edited, which typing sets and which a pick or a commit
 * clears, so that losing the focus commits a text just once.
 */
#include "app/ui/CMyComboBox.h"

#include "app/ui/CMyEdit.h"
#include "platform/ui/WxStrings.h"

namespace {
CString Trimmed(const wxString& text)
{
    CString s = FromWx(text);
    s.Trim();
    return s;
}
} // namespace

CMyComboBox::CMyComboBox(wxWindow* parent, wxWindowID id, long style, const wxSize& size)
    : wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, size, 0, nullptr, style)
{
    Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        // Setting the text from a picked item is no typing.
        if (!IsBeingDeleted() && GetSelection() == wxNOT_FOUND)
            m_edited = 1;
        e.Skip();
    });
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
        if (GetSelection() != wxNOT_FOUND) {
            // Cleared before the commit: should CommitText take the focus away, the focus handler
            // below finds nothing left to commit.
            m_edited = 0;
            CommitText(Trimmed(GetString(unsigned(GetSelection()))));
        }
        e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        if (m_edited) {
            m_edited = 0;
            CommitText(Trimmed(GetValue()));
        }
        e.Skip();
    });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { CMyEdit::ShowContextMenu(this); });
}
