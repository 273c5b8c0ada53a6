/*
 * Keeps a find-and-replace dialog and its model in step. The constructor starts the model, builds
 * the controls from its values, binds the handlers and ends with the base class's OnInitDialog. An
 * edit in either text field or a press of one of the four action buttons first copies the controls
 * into the model through ToModel, so searching, replacing and the enabled state work on what is on
 * screen. The destructor copies them a last time and saves the state, whichever way the dialog was
 * closed.
 */
#include "editor/ui/CReplaceWindow.h"

#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
enum { ID_FIND_NEXT = 1036, ID_FIND_PREVIOUS = 1037, ID_REPLACE = 3 };
} // namespace

CReplaceWindow::CReplaceWindow(wxWindow* parent, CTaviDoc* doc, CWinAppEx& app)
    : CMyDialog(parent, 145, "Replace", app), m_model(doc)
{
    // Comes before the controls, which take their starting text and check marks from the model's
    // members.
    m_model.OnInitDialog();
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* edits = new wxFlexGridSizer(2, 6, 6);
    edits->AddGrowableCol(1);
    edits->Add(new wxStaticText(this, wxID_ANY, "Find what:"), 0, wxALIGN_CENTER_VERTICAL);
    m_find = new wxTextCtrl(this, 1044, ToWx(m_model.m_find), wxDefaultPosition, wxSize(220, -1));
    edits->Add(m_find, 1, wxEXPAND);
    edits->Add(new wxStaticText(this, wxID_ANY, "Replace with:"), 0, wxALIGN_CENTER_VERTICAL);
    m_replace = new wxTextCtrl(this, 1045, ToWx(m_model.m_replacement), wxDefaultPosition, wxSize(220, -1));
    edits->Add(m_replace, 1, wxEXPAND);
    left->Add(edits, 0, wxEXPAND | wxALL, 8);
    // Static because m_checks keeps a pointer to this table and uses it again in Read, long after
    // the constructor has returned.
    static const SEARCH_CHECK_BOX boxes[5] = {{1038, "Match Case", &FIND_CHECKS::matchCase},
                                              {1039, "Dialog", &FIND_CHECKS::dialogue},
                                              {1040, "Action", &FIND_CHECKS::action},
                                              {1042, "Scene Head", &FIND_CHECKS::scene},
                                              {1041, "Other", &FIND_CHECKS::other}};
    left->Add(m_checks.Create(this, "Search", boxes, m_model.m_checks), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    const std::vector<wxButton*> made =
        LayOutSearchDialog(this, left,
                           {{ID_FIND_NEXT, "Find &Next"}, {ID_FIND_PREVIOUS, "Find &Previous"}, {ID_REPLACE, "&Replace"},
                            {wxID_OK, "Replace &All"}});
    // The buttons come back in the order listed, without Close, so index 0 is Find Next and 3 is
    // Replace All. The list must not outgrow the four slots of m_buttons.
    std::copy(made.begin(), made.end(), m_buttons);

    m_find->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); });
    m_replace->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); });
    m_buttons[0]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToModel(), m_model.FindInDirection(true); });
    m_buttons[1]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToModel(), m_model.FindInDirection(false); });
    m_buttons[2]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToModel(), m_model.OnReplace(); });
    // This handler does not skip the event, so the toolkit's own closing on wxID_OK does not
    // happen: the dialog stays open when OnReplaceAll returns false.
    m_buttons[3]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        ToModel();
        if (m_model.OnReplaceAll())
            EndModal(wxID_OK);
    });
    // Needs m_buttons filled, since it goes through all four pointers.
    UpdateButtons();
    OnInitDialog();
    m_find->SetFocus();
}

CReplaceWindow::~CReplaceWindow()
{
    // The child controls still exist here; wxWidgets destroys them later, in the base class
    // destructor.
    ToModel();
    m_model.SaveState();
}

void CReplaceWindow::ToModel()
{
    m_model.m_find = FromWx(m_find->GetValue());
    m_model.m_replacement = FromWx(m_replace->GetValue());
    m_checks.Read(m_model.m_checks);
}

void CReplaceWindow::UpdateButtons()
{
    // AreButtonsEnabled is asked of the model, which must hold the current text first.
    ToModel();
    for (wxButton* b : m_buttons)
        b->Enable(m_model.AreButtonsEnabled());
}
