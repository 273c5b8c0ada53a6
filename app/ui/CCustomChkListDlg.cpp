/*
 * Lays out a list beside a column of buttons and keeps both a mirror of the checklist model. A
 * button's step changes the model through Run, then ShowModel copies the texts, the selection and
 * the enabled states back to the window. A click in the list goes the other way first: it hands
 * its line to the model. The controls must exist before the first ShowModel, which uses them
 * unchecked.
 */
#include "app/ui/CCustomChkListDlg.h"

#include "app/CTaviApp.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

CCustomChkListDlg::CCustomChkListDlg(wxWindow* parent, CTaviDoc& doc)
    : CMyDialog(parent, 444, "Customize Checklist", *GetTaviApp()), m_model(doc)
{
    const int margin = FromDIP(int(DLG_MARGIN)), gap = FromDIP(int(DLG_GAP));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListBox(this, IDC_LIST, wxDefaultPosition, FromDIP(wxSize(400, 250)));
    sizer->Add(m_list, 1, wxALL | wxEXPAND, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The bound handler copies step because it outlives the constructor; column and gap are taken
    // by reference, but used only while the buttons are made.
    auto button = [&](int id, const char* label, std::function<void()> step) {
        auto* b = new wxButton(this, id, label);
        column->Add(b, 0, wxEXPAND | wxBOTTOM, gap);
        b->Bind(wxEVT_BUTTON, [this, step](wxCommandEvent&) { Run(step); });
    };
    button(IDC_ADD, "&Add...", [this] { m_model.Add(); });
    button(IDC_DELETE, "&Delete", [this] { m_model.Delete(); });
    button(IDC_EDIT, "&Edit...", [this] { m_model.Edit(); });
    button(IDC_UP, "Move &Up", [this] { m_model.Move(-1); });
    button(IDC_DOWN, "Move &Dn", [this] { m_model.Move(+1); });
    button(IDC_DEFAULTS, "De&faults", [this] { m_model.Defaults(); });
    column->AddStretchSpacer();
    auto* close = new wxButton(this, wxID_CANCEL, "Close");
    column->Add(close, 0, wxEXPAND);
    sizer->Add(column, 0, wxTOP | wxRIGHT | wxBOTTOM | wxEXPAND, margin);
    SetSizerAndFit(sizer);
    SetEscapeId(wxID_CANCEL);
    close->SetDefault();

    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        m_model.Select(m_list->GetSelection());
        ShowModel();
    });
    // Edit takes no line number and works on the model's own selection, so the clicked line is
    // handed over first.
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        m_model.Select(m_list->GetSelection());
        Run([this] { m_model.Edit(); });
    });
    m_model.Fill();
    ShowModel();
    OnInitDialog();
}

wxButton* CCustomChkListDlg::GetButton(int id) const { return dynamic_cast<wxButton*>(FindWindow(id)); }

// A click leaves the focus on the button; giving it back lets the arrow keys go on working in the
// list.
void CCustomChkListDlg::Run(const std::function<void()>& step)
{
    step();
    ShowModel();
    m_list->SetFocus();
}

void CCustomChkListDlg::ShowModel()
{
    const auto& entries = m_model.GetEntries();
    // Refilled only when the texts changed, so the list keeps its scroll place.
    bool same = m_list->GetCount() == entries.size();
    // The counts are compared first, so i is a valid line in both; a rename or a move shows up as
    // the first line that differs.
    for (size_t i = 0; same && i < entries.size(); i++)
        same = m_list->GetString(unsigned(i)) == ToWx(entries[i].text);
    if (!same) {
        wxArrayString texts;
        for (const CHECKLIST_ENTRY& e : entries)
            texts.Add(ToWx(e.text));
        // Set drops the list's selection, which is why the selection is put back below and not
        // before.
        m_list->Set(texts);
    }
    if (m_model.GetSelection() >= 0)
        m_list->SetSelection(m_model.GetSelection());
    else
        m_list->SetSelection(wxNOT_FOUND);
    GetButton(IDC_DELETE)->Enable(m_model.CanDelete());
    GetButton(IDC_EDIT)->Enable(m_model.CanEdit());
    GetButton(IDC_UP)->Enable(m_model.CanMoveUp());
    GetButton(IDC_DOWN)->Enable(m_model.CanMoveDown());
}
