/*
 * Builds the parts that search dialogs share: a group of five check boxes tied to the fields of
 * FIND_CHECKS, and the layout with its column of buttons. Create must run before Read, which uses
 * the table and controls stored there.
 */
#include "editor/ui/SearchChecks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

wxSizer* CSearchChecks::Create(wxWindow* parent, const char* title, const SEARCH_CHECK_BOX (&boxes)[5],
                               const FIND_CHECKS& checks)
{
    // Only the pointer is kept, so the caller's table must live as long as Read may be called.
    m_boxes = boxes;
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, title);
    for (int i = 0; i < 5; i++) {
        m_controls[i] = new wxCheckBox(group->GetStaticBox(), boxes[i].id, boxes[i].label);
        // The member pointer picks the field: an entry with &FIND_CHECKS::scene reads checks.scene
        // here, and Read writes it back.
        m_controls[i]->SetValue(checks.*(boxes[i].field));
        group->Add(m_controls[i], 0, wxALL, 2);
    }
    return group;
}

void CSearchChecks::Read(FIND_CHECKS& checks) const
{
    for (int i = 0; i < 5; i++)
        checks.*(m_boxes[i].field) = m_controls[i]->GetValue();
}

std::vector<wxButton*> LayOutSearchDialog(wxDialog* dialog, wxSizer* fields,
                                          const std::vector<std::pair<int, const char*>>& buttons)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(fields, 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    std::vector<wxButton*> made;
    for (const auto& [id, label] : buttons) {
        made.push_back(new wxButton(dialog, id, label));
        column->Add(made.back(), 0, wxEXPAND | wxBOTTOM, 4);
    }
    column->Add(new wxButton(dialog, wxID_CANCEL, "Close"), 0, wxEXPAND | wxBOTTOM, 4);
    top->Add(column, 0, wxALL, 8);
    dialog->SetSizerAndFit(top);
    // The list of buttons must not be empty. Close is not in the returned vector.
    made.front()->SetDefault();
    dialog->SetEscapeId(wxID_CANCEL);
    return made;
}
