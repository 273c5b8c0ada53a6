/*
 * Shows the model's entries as a check list, with the rows in entry order, so a row number doubles
 * as the entry index. OnGo passes the selected row to the model while the dialog stays open, and
 * TransferDataFromWindow passes one flag per row once the base class has accepted the form.
 */
#include "format/ui/CMarkListDlg.h"

#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CMarkListDlg::CMarkListDlg(wxWindow* parent, CWinAppEx& app, CMarkListModel& model, int dialogId, const char* title,
                           const char* prompt)
    : CMyDialog(parent, dialogId, title, app), m_model(model)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, prompt), 0, wxBOTTOM, FromDIP(DLG_GAP));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxCheckListBox(this, IDC_LIST, wxDefaultPosition, FromDIP(wxSize(500, 220)));
    for (const CMarkListModel::ENTRY& e : model.GetEntries())
        m_list->Append(ToWx(e.text));
    row->Add(m_list, 1, wxEXPAND);
    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* removeAll = new wxButton(this, IDC_REMOVE_ALL, "Remove All");
    auto* keepAll = new wxButton(this, IDC_KEEP_ALL, "Keep All");
    m_go = new wxButton(this, IDC_GO, "Go");
    for (wxButton* b : {removeAll, keepAll, m_go})
        side->Add(b, 0, wxEXPAND | wxBOTTOM, FromDIP(DLG_GAP));
    row->Add(side, 0, wxLEFT, FromDIP(DLG_GAP * 2));
    content->Add(row, 1, wxEXPAND);
    SetContent(content, {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    // A checked row means "remove", so Remove All checks every row and Keep All clears them. The
    // handlers copy this lambda because the local is gone once the constructor returns.
    auto checkAll = [this](bool on) {
        for (unsigned i = 0; i < m_list->GetCount(); i++)
            m_list->Check(i, on);
    };
    removeAll->Bind(wxEVT_BUTTON, [checkAll](wxCommandEvent&) { checkAll(true); });
    keepAll->Bind(wxEVT_BUTTON, [checkAll](wxCommandEvent&) { checkAll(false); });
    m_go->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGo(); });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnGo(); });
    // Go is disabled without a selection, but a double click reaches OnGo without passing the
    // button, so OnGo tests the selection itself.
    m_go->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_list->GetSelection() != wxNOT_FOUND); });
    OnInitDialog();
}

void CMarkListDlg::OnGo()
{
    const int selection = m_list->GetSelection();
    if (selection != wxNOT_FOUND)
        m_model.Go(selection);
}

bool CMarkListDlg::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // One flag per row in list order: three rows with the middle one checked give false, true,
    // false.
    std::vector<bool> checked;
    for (unsigned i = 0; i < m_list->GetCount(); i++)
        checked.push_back(m_list->IsChecked(i));
    m_model.Apply(checked);
    return true;
}
