/*
 * Edits a working copy of the caller's strings that lives in the list box itself. InitDialog fills
 * it from m_strings, the button handlers change it, and TransferDataFromWindow writes it back. The
 * handlers that change the list also set m_modified and call UpdateButtons, because changing a
 * list box from code sends no selection event. The caller must set the rules and array pointers
 * before InitDialog or ShowModal.
 */
#include "app/ui/CStringListDlg.h"

#include "app/ui/CMyEdit.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstring>

CStringListDlg::CStringListDlg(wxWindow* parent, CWinAppEx& app) : CMyDialog(parent, 500, "Edit Strings", app) {}

// Gives null for Cancel and Help, which are not kept in members, and for every id before
// InitDialog.
wxButton* CStringListDlg::GetButton(int id) const
{
    switch (id) {
    case 3: return m_add;
    case 4: return m_remove;
    case 1721: return m_up;
    case 1712: return m_down;
    case 1320: return m_defaultsButton;
    case wxID_OK: return m_ok;
    default: return nullptr;
    }
}

void CStringListDlg::InitDialog()
{
    if (m_built)
        return;
    m_built = true;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_edit = new wxTextCtrl(this, 1035, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(240, -1)));
    // The control enforces the length limit, so CheckNewString has no test for it.
    m_edit->SetMaxLength(unsigned(m_maxLength));
    left->Add(m_edit, 0, wxEXPAND | wxBOTTOM, 6);
    m_list = new wxListBox(this, 1212, wxDefaultPosition, FromDIP(wxSize(240, 220)));
    left->Add(m_list, 1, wxEXPAND);
    sizer->Add(left, 1, wxALL | wxEXPAND, 10);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto button = [&](int id, const char* label) {
        auto* b = new wxButton(this, id, label);
        right->Add(b, 0, wxEXPAND | wxBOTTOM, 4);
        return b;
    };
    m_add = button(3, "&Add");
    m_remove = button(4, "&Remove");
    m_up = button(1721, "Move &Up");
    m_down = button(1712, "Move &Dn");
    m_defaultsButton = button(1320, "Defaults");
    right->AddSpacer(12);
    m_ok = button(wxID_OK, "OK");
    button(wxID_CANCEL, "Cancel");
    button(wxID_HELP, "Help");
    sizer->Add(right, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    if (!m_title.IsEmpty())
        SetTitle(ToWx(m_title));
    if (m_uppercase)
        CMyEdit::KeepUppercase(m_edit);
    // The button is hidden rather than left out, because the Bind below and UpdateButtons' callers
    // expect the built controls to exist.
    if (!m_defaults) {
        m_defaultsButton->Disable();
        m_defaultsButton->Hide();
    }
    if (m_strings)
        for (int i = 0; i < m_strings->GetSize(); i++)
            m_list->Append(ToWx(m_strings->GetAt(i)));
    m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        UpdateButtons();
        e.Skip();
    });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    m_up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveUp(); });
    m_down->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveDown(); });
    m_defaultsButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDefaults(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        if (e.GetId() == wxID_CANCEL)
            OnCancel();
        // OnCancel only clears m_modified; skipping the event lets the dialog's own handler close
        // it.
        e.Skip();
    }, wxID_CANCEL);
    // Filling the list above sent no events, so the first button states are worked out here.
    UpdateButtons();
    OnInitDialog();
}

int CStringListDlg::ShowModal()
{
    InitDialog();
    return CMyDialog::ShowModal();
}

// Sets each button by whether its action can do something now. With three strings, selecting the
// first disables Move Up and selecting the last disables Move Dn; OK is held back while a required
// item is missing.
void CStringListDlg::UpdateButtons()
{
    CString text = FromWx(m_edit->GetValue());
    text.Trim();
    const int sel = m_list->GetSelection();
    const int count = int(m_list->GetCount());
    m_add->Enable(!text.IsEmpty());
    m_remove->Enable(sel != wxNOT_FOUND);
    m_up->Enable(sel != wxNOT_FOUND && sel > 0);
    m_down->Enable(sel != wxNOT_FOUND && sel < count - 1);
    m_ok->Enable(!m_requireItem || count > 0);
}

// Expects trimmed text, as OnAdd passes it. The first rule broken decides the message: "A, B" with
// both spaces and punctuation barred is refused for its space.
CString CStringListDlg::CheckNewString(const CString& text) const
{
    if (m_noSpaces && text.Find(' ') >= 0)
        return "Spaces not allowed";
    // strchr also matches the terminator of its search string, so a null character is excluded
    // separately.
    if (m_noPunctuation)
        for (int i = 0; i < text.GetLength(); i++)
            if (std::strchr("!\"#'(),.;:?", text[i]) && text[i] != '\0')
                return "Punctuation not allowed";
    // Case is ignored: "Bob" is refused when "BOB" is listed.
    if (m_noDuplicates)
        for (unsigned i = 0; i < m_list->GetCount(); i++)
            if (FromWx(m_list->GetString(i)).CompareNoCase(text) == 0)
                return "Duplicate strings not allowed";
    // With a limit of 3, the third string is accepted while the list holds 2, and a fourth is
    // refused.
    if (int(m_list->GetCount()) >= m_maxStrings)
        return CString::Formatted("Limit is %d strings", m_maxStrings);
    return CString();
}

void CStringListDlg::OnAdd()
{
    CString text = FromWx(m_edit->GetValue());
    text.Trim();
    if (text.IsEmpty())
        return;
    const CString refusal = CheckNewString(text);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_ICONEXCLAMATION);
        return;
    }
    m_list->SetSelection(m_list->Append(ToWx(text)));
    m_modified = 1;
    UpdateButtons();
}

void CStringListDlg::OnRemove()
{
    const int sel = m_list->GetSelection();
    if (sel == wxNOT_FOUND)
        return;
    m_list->Delete(unsigned(sel));
    const int count = int(m_list->GetCount());
    // The selection stays at the same place, or moves to the new last line: from three strings,
    // removing index 1 or index 2 both leave index 1 selected.
    if (count > 0)
        m_list->SetSelection(sel < count ? sel : count - 1);
    m_modified = 1;
    UpdateButtons();
}

// Both indices must be valid. The selection goes to b, where the moved string now is, so repeated
// clicks carry it further.
void CStringListDlg::Swap(int a, int b)
{
    const wxString first = m_list->GetString(unsigned(a));
    m_list->SetString(unsigned(a), m_list->GetString(unsigned(b)));
    m_list->SetString(unsigned(b), first);
    m_list->SetSelection(b);
    // Records that an edit was made, not that the list differs: moving a string up and back down
    // leaves 1.
    m_modified = 1;
    UpdateButtons();
}

void CStringListDlg::OnMoveUp()
{
    const int sel = m_list->GetSelection();
    // This also rules out no selection, which is -1.
    if (sel > 0)
        Swap(sel, sel - 1);
}

void CStringListDlg::OnMoveDown()
{
    const int sel = m_list->GetSelection();
    if (sel != wxNOT_FOUND && sel < int(m_list->GetCount()) - 1)
        Swap(sel, sel + 1);
}

void CStringListDlg::OnDefaults()
{
    if (!m_defaults)
        return;
    // Replaces the whole list instead of merging; the caller's array is untouched until OK.
    m_list->Clear();
    for (int i = 0; i < m_defaults->GetSize(); i++)
        m_list->Append(ToWx(m_defaults->GetAt(i)));
    m_modified = 1;
    UpdateButtons();
}

void CStringListDlg::OnCancel() { m_modified = 0; }

bool CStringListDlg::TransferDataFromWindow()
{
    // Without an array there is nothing to write, and true still lets OK close the dialog.
    if (!m_strings)
        return true;
    m_strings->RemoveAll();
    for (unsigned i = 0; i < m_list->GetCount(); i++)
        m_strings->Add(FromWx(m_list->GetString(i)));
    return true;
}
