/*
 * Builds the sort question once, in InitDialog, which ShowModal runs first. Each radio button
 * writes its own choice into m_choice, and the caller reads that after ShowModal returns wxID_OK.
 */
#include "app/ui/CSortQueryDlg.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace {
// The radio buttons in dialog order and the choice each stands for.
const struct {
    int id;
    const char* label;
    int choice;
} kChoices[3] = {{1484, "Number of scenes", 0}, {1486, "Alphabetically", 1}, {1485, "Order of appearance", 2}};
} // namespace

CSortQueryDlg::CSortQueryDlg(wxWindow* parent, CWinAppEx& app) : CMyDialog(parent, 355, "Sort By", app) {}

wxRadioButton* CSortQueryDlg::GetRadio(int id) const
{
    // The result is also null for a known id until InitDialog has created the buttons.
    for (int i = 0; i < 3; i++)
        if (kChoices[i].id == id)
            return m_radios[i];
    return nullptr;
}

void CSortQueryDlg::InitDialog()
{
    // ShowModal calls this again, and a second pass would add a second set of controls.
    if (m_built)
        return;
    m_built = true;
    SetHelpTopic(m_helpTopic);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < 3; i++) {
        m_radios[i] = new wxRadioButton(this, kChoices[i].id, kChoices[i].label, wxDefaultPosition, wxDefaultSize,
                                        i == 0 ? wxRB_GROUP : 0);
        sizer->Add(m_radios[i], 0, wxLEFT | wxRIGHT | wxTOP, 10);
        // Copied on each pass, because the handler runs long after the loop variable is gone.
        const int choice = kChoices[i].choice;
        m_radios[i]->Bind(wxEVT_RADIOBUTTON, [this, choice](wxCommandEvent&) { m_choice = choice; });
    }
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "Sort"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->AddButton(new wxButton(this, wxID_HELP, "Help"));
    buttons->Realize();
    sizer->Add(buttons, 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(sizer);
    // SetValue sends no radio event, so m_choice is set by hand to match the first button.
    m_choice = 0;
    m_radios[0]->SetValue(true);
    OnInitDialog();
}

int CSortQueryDlg::ShowModal()
{
    InitDialog();
    return CMyDialog::ShowModal();
}
