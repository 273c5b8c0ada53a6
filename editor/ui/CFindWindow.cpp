/*
 * Builds the Find and Go To windows and copies their entries to the models before each action, so
 * that the models work on what is on the screen. Find owns its model and stays open after a search
 * in either direction; Go To borrows the caller's model, which must outlive the window. A Go
 * button closes its window only when the model returns a nonzero result, which becomes the
 * dialog's result. Both destructors copy the entries once more and have them saved, however the
 * window was closed.
 */
#include "editor/ui/CFindWindow.h"

#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
enum { ID_FIND_NEXT = 1036, ID_FIND_PREVIOUS = 1037, ID_BOOKMARK_ALL = 1 };
// Parallel to kGoButtons and to the arrays in the CGotoWindow constructor: page, scene, time,
// proportion. A change of order must be made in all of them and in ToModel.
const int kGoEdits[4] = {CGotoDlg::EDIT_PAGE, CGotoDlg::EDIT_SCENE, CGotoDlg::EDIT_TIME, CGotoDlg::EDIT_PERCENT};
const int kGoButtons[4] = {CGotoDlg::GO_PAGE, CGotoDlg::GO_SCENE, CGotoDlg::GO_TIME, CGotoDlg::GO_PERCENT};
} // namespace

CFindWindow::CFindWindow(wxWindow* parent, CTaviDoc* doc, CWinAppEx& app)
    : CMyDialog(parent, 144, "Find", app), m_model(doc)
{
    // Comes first because the text and check boxes below start from the model's values.
    m_model.OnInitDialog();
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Find what:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_text = new wxTextCtrl(this, 1035, ToWx(m_model.m_text), wxDefaultPosition, wxSize(220, -1));
    row->Add(m_text, 1);
    left->Add(row, 0, wxEXPAND | wxALL, 8);
    // Each row ties a control id and label to the FIND_CHECKS member it shows, so one routine can
    // create and read them all.
    static const SEARCH_CHECK_BOX boxes[5] = {{1040, "Action", &FIND_CHECKS::action},
                                              {1039, "Dialog", &FIND_CHECKS::dialogue},
                                              {1042, "Scene Head", &FIND_CHECKS::scene},
                                              {1041, "Other", &FIND_CHECKS::other},
                                              {1038, "Match case", &FIND_CHECKS::matchCase}};
    wxSizer* group = m_checks.Create(this, " Search In ", boxes, m_model.m_checks);
    left->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    const std::vector<wxButton*> made = LayOutSearchDialog(
        this, left, {{ID_FIND_NEXT, "Find &Next"}, {ID_FIND_PREVIOUS, "Find &Previous"}, {wxID_OK, "Bookmark &All"}});
    // The order of the list above is kept: 0 is next, 1 previous, 2 bookmark all. The array holds
    // three, so no further button may be added without enlarging it.
    std::copy(made.begin(), made.end(), m_buttons);

    // Bound only once m_buttons is filled, since UpdateButtons goes through all three pointers.
    m_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); });
    m_buttons[0]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToModel(), m_model.FindInDirection(true); });
    m_buttons[1]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToModel(), m_model.FindInDirection(false); });
    // The window stays open when the model reports that nothing was done.
    m_buttons[2]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        ToModel();
        if (m_model.OnBookmarkAll())
            EndModal(wxID_OK);
    });
    // Gives the buttons their first state, before any typing.
    UpdateButtons();
    OnInitDialog();
    m_text->SetFocus();
}

CFindWindow::~CFindWindow()
{
    // The child controls still exist here; the toolkit destroys them later, in the base class
    // destructor.
    ToModel();
    m_model.SaveState();
}

void CFindWindow::ToModel()
{
    m_model.m_text = FromWx(m_text->GetValue());
    m_checks.Read(m_model.m_checks);
}

void CFindWindow::UpdateButtons()
{
    // The model judges its own copy of the text, so that has to be current first.
    ToModel();
    for (wxButton* b : m_buttons)
        b->Enable(m_model.AreButtonsEnabled());
}

CGotoWindow::CGotoWindow(wxWindow* parent, CGotoDlg& model, CWinAppEx& app)
    : CMyDialog(parent, 214, "Go To", app), m_model(model)
{
    m_model.OnInitDialog();
    auto* grid = new wxFlexGridSizer(4, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, ""));
    grid->Add(new wxStaticText(this, wxID_ANY, "Current"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Go To"));
    grid->Add(new wxStaticText(this, wxID_ANY, ""));
    const char* labels[4] = {"Page #:", "Scene #:", "Time:", "Proportion:"};
    const CString* current[4] = {&m_model.m_currentPage, &m_model.m_currentScene, &m_model.m_currentTime,
                                 &m_model.m_currentPercent};
    CString* entries[4] = {&m_model.m_pageEntry, &m_model.m_sceneEntry, &m_model.m_timeEntry, &m_model.m_percentEntry};
    const int currentIds[4] = {1044, 1045, 1339, 1340};
    // Each pass makes one grid row of four cells: label, read-only current value, entry and Go
    // button.
    for (int i = 0; i < 4; i++) {
        grid->Add(new wxStaticText(this, wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(this, currentIds[i], ToWx(*current[i]), wxDefaultPosition, wxSize(80, -1), wxTE_READONLY));
        m_entries[i] = new wxTextCtrl(this, kGoEdits[i], ToWx(*entries[i]), wxDefaultPosition, wxSize(80, -1));
        grid->Add(m_entries[i]);
        auto* go = new wxButton(this, kGoButtons[i], "Go");
        grid->Add(go);
        // Pages and scenes can be missing and then grey out both entry and button; time and
        // proportion can always be used.
        const bool available = i == 0 ? m_model.m_pagesAvailable : i == 1 ? m_model.m_scenesAvailable : true;
        m_entries[i]->Enable(available);
        go->Enable(available);
        // Copied into the handlers by value, because the loop variable is gone when they run.
        const int button = kGoButtons[i], edit = kGoEdits[i];
        go->Bind(wxEVT_BUTTON, [this, button](wxCommandEvent&) { Go(button); });
        m_entries[i]->Bind(wxEVT_SET_FOCUS, [this, edit](wxFocusEvent& e) {
            // Remembers the entry used last, which decides what Enter does. The event is skipped
            // on so that the control still handles its focus.
            m_model.OnEditFocused(edit);
            e.Skip();
        });
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(row, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);
    // Enter presses the Go button of the entry used last.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // The hook sees keys before the focused control, so Enter means Go even with the focus on
        // Cancel; other keys are passed on, which keeps Tab and Escape working.
        if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER)
            Go(m_model.GetDefaultGo());
        else
            e.Skip();
    });
    OnInitDialog();
    // No entry matches an unknown id, and the focus is then left alone.
    if (wxTextCtrl* last = GetEntry(m_model.m_lastEdit))
        last->SetFocus();
}

CGotoWindow::~CGotoWindow()
{
    ToModel();
    m_model.SaveEntries();
}

wxTextCtrl* CGotoWindow::GetEntry(int edit)
{
    for (int i = 0; i < 4; i++)
        if (kGoEdits[i] == edit)
            return m_entries[i];
    return nullptr;
}

void CGotoWindow::ToModel()
{
    m_model.m_pageEntry = FromWx(m_entries[0]->GetValue());
    m_model.m_sceneEntry = FromWx(m_entries[1]->GetValue());
    m_model.m_timeEntry = FromWx(m_entries[2]->GetValue());
    m_model.m_percentEntry = FromWx(m_entries[3]->GetValue());
}

void CGotoWindow::Go(int button)
{
    // OnGo works on the model's entries, so they are copied first.
    ToModel();
    const int result = m_model.OnGo(button);
    // The proportion's refusal puts "0.0" back into its entry.
    m_entries[3]->ChangeValue(ToWx(m_model.m_percentEntry));
    // Zero keeps the window open for another try.
    if (result)
        EndModal(result);
}
