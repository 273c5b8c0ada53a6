/*
 * Binds two dialogs to their models: one steps through misspelt words, the other edits the custom
 * dictionary and is opened from the first. In the spelling window ShowWord loads a word and its
 * suggestions, the buttons pass straight to the model, and UpdateControls makes the controls
 * follow the model's mode. Leaving for a window that is not a dialog switches it to restart mode.
 * The dictionary window works on the model's list and refills its list box after changes; OK
 * passes through the model before the dialog ends.
 */
#include "editor/ui/CSpellErrorWindow.h"

#include "document/CTaviDoc.h"
#include "editor/CSpellChecker.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
// ID_REPLACE and ID_ADD_WORD are both 3. They do not clash, because they belong to different
// dialogs and the handlers are bound to the buttons themselves.
enum {
    ID_IGNORE_ONCE = 1036,
    ID_IGNORE_ALL = 1596,
    ID_REPLACE = 3,
    ID_ADD_CUSTOM = 1598,
    ID_EDIT_CUSTOM = 1599,
    ID_ADD_WORD = 3,
    ID_REMOVE_WORD = 4
};
} // namespace

CSpellErrorWindow::CSpellErrorWindow(wxWindow* parent, CTaviDoc& doc, CSpellChecker& spelling, CWinAppEx& app)
    : CMyDialog(parent, 394, "Spelling Error", app), m_doc(doc), m_spelling(spelling), m_model(doc, spelling)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Not in dictionary:"), 0, wxBOTTOM, 4);
    // wxST_NO_AUTORESIZE keeps the label's width as words of different lengths are put in.
    m_word = new wxStaticText(this, 1600, "", wxDefaultPosition, wxSize(240, -1), wxST_NO_AUTORESIZE);
    m_word->SetFont(wxFont(wxFontInfo(12).FaceName("Arial")));
    left->Add(m_word, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(new wxStaticText(this, wxID_ANY, "Replace with:"), 0, wxBOTTOM, 4);
    m_replace = new wxTextCtrl(this, 1594, "");
    left->Add(m_replace, 0, wxEXPAND);
    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(240, 140));
    left->Add(m_list, 1, wxEXPAND);
    top->Add(left, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_first = new wxButton(this, ID_IGNORE_ONCE, "&Ignore this occurrence");
    m_ignoreAll = new wxButton(this, ID_IGNORE_ALL, "Ignore all occurrences");
    m_replaceButton = new wxButton(this, ID_REPLACE, "&Replace");
    m_add = new wxButton(this, ID_ADD_CUSTOM, "&Add to custom");
    m_editCustom = new wxButton(this, ID_EDIT_CUSTOM, "&Edit custom...");
    for (wxButton* b : {m_first, m_ignoreAll, m_replaceButton, m_add, m_editCustom})
        buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 4);
    auto* close = new wxButton(this, wxID_CANCEL, "Close");
    buttons->Add(close, 0, wxEXPAND | wxTOP, 8);
    top->Add(buttons, 0, wxALL, 8);
    SetSizerAndFit(top);
    // Escape would otherwise press the wxID_CANCEL button; here it must not close the window.
    SetEscapeId(wxID_NONE);

    m_replace->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_model.SetReplacement(FromWx(m_replace->GetValue()));
        UpdateControls();
    });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        // ChangeValue sends no wxEVT_TEXT, so the handler above does not run and the model has to
        // be given the replacement here.
        m_replace->ChangeValue(e.GetString());
        m_model.SetReplacement(FromWx(e.GetString()));
        UpdateControls();
    });
    m_first->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnIgnoreOnce(); });
    m_ignoreAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnIgnoreAll(); });
    m_replaceButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnReplace(); });
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAddToCustom(); });
    m_editCustom->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditCustom(); });
    // The toolkit's own handling of wxID_CANCEL would only hide a modeless dialog, so this handler
    // destroys it.
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Destroy deletes a top-level window later, not at once, so the document is told now. The
        // destructor tells it again: OnDocWindowDestroyed has to bear a second call for the same
        // window.
        m_doc.OnDocWindowDestroyed(this);
        Destroy();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        m_doc.OnDocWindowDestroyed(this);
        Destroy();
    });
    // Left for a window that is not a dialog (the script): the run waits for a restart.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
        // The focus is looked up through CallAfter, once the switch of windows has settled. A null
        // focus, as when another application comes to the front, changes nothing, and neither does
        // a move to a dialog such as the custom dictionary.
        if (!e.GetActive())
            CallAfter([this] {
                wxWindow* focus = wxWindow::FindFocus();
                wxWindow* owner = focus ? wxGetTopLevelParent(focus) : nullptr;
                if (owner && owner != this && !dynamic_cast<wxDialog*>(owner))
                    EnterRestartMode();
            });
        e.Skip();
    });
    OnInitDialog();
}

CSpellErrorWindow::~CSpellErrorWindow()
{
    // Also reached when the parent destroys the window without the Close button or the close
    // event, so the model and the document are told here too.
    m_model.OnClose();
    m_doc.OnDocWindowDestroyed(this);
}

// Called for each word to show, on a window that may be hidden or already open. The old
// suggestions are cleared first. The replacement starts empty and is filled only by typing or by
// picking from the list.
void CSpellErrorWindow::ShowWord(const CString& word, IScriptView* view)
{
    m_model.ShowWord(word, view);
    m_list->Clear();
    const CStringArray& suggestions = m_model.GetSuggestions();
    for (int i = 0; i < suggestions.GetSize(); i++)
        m_list->Append(ToWx(suggestions[i]));
    // As ChangeValue raises no event, the model's replacement is emptied separately; otherwise the
    // text of the previous word would stay in the model.
    m_replace->ChangeValue("");
    m_model.SetReplacement("");
    UpdateControls();
    if (!IsShown())
        Show();
}

void CSpellErrorWindow::EnterRestartMode()
{
    // The activation handler can ask for this each time the user goes to another window, so a call
    // while the model is not checking is ignored.
    if (!m_model.IsChecking())
        return;
    m_model.EnterRestartMode();
    UpdateControls();
}

void CSpellErrorWindow::DestroyDocWindow() { Destroy(); }

void CSpellErrorWindow::UpdateControls()
{
    const bool checking = m_model.IsChecking();
    m_word->SetLabel(ToWx(m_model.GetWordLabel()));
    // Both captions belong to one button with one handler, OnIgnoreOnce, so it is the model that
    // has to tell ignoring from restarting.
    m_first->SetLabel(checking ? "&Ignore this occurrence" : "Restart from cursor");
    for (wxWindow* w : {static_cast<wxWindow*>(m_replace), static_cast<wxWindow*>(m_list),
                        static_cast<wxWindow*>(m_ignoreAll), static_cast<wxWindow*>(m_add),
                        static_cast<wxWindow*>(m_editCustom)})
        w->Enable(checking);
    // Replace has a condition of its own in the model and is therefore kept out of the loop above.
    m_replaceButton->Enable(m_model.IsReplaceEnabled());
}

void CSpellErrorWindow::OnEditCustom()
{
    // A new model is made for each opening. It is declared before the window, which keeps a
    // reference to it, so the window is destroyed first.
    CCustomDictionaryDlg model(m_spelling.GetCustom(), &m_spelling.GetMain(), &m_doc);
    CCustomDictionaryWindow window(this, model, m_app);
    // The spelling model hears of the edit only after OK.
    if (window.ShowModal() == wxID_OK)
        m_model.OnCustomEdited();
}

// ---- the custom dictionary

CCustomDictionaryWindow::CCustomDictionaryWindow(wxWindow* parent, CCustomDictionaryDlg& model, CWinAppEx& app)
    : CMyDialog(parent, 173, "Edit Custom Dictionary", app), m_model(model)
{
    // Must precede FillList, which shows the model's words and selection.
    m_model.OnInitDialog();
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Add word:"), 0, wxALIGN_CENTER_VERTICAL);
    m_edit = new wxTextCtrl(this, 1035, "", wxDefaultPosition, wxSize(200, -1));
    m_edit->SetMaxLength(CCustomDictionaryDlg::MaxWordLength);
    grid->Add(m_edit, 1, wxEXPAND);
    m_add = new wxButton(this, ID_ADD_WORD, "&Add");
    grid->Add(m_add, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Remove word:"), 0, wxALIGN_TOP);
    m_list = new wxListBox(this, 1212, wxDefaultPosition, wxSize(200, 180));
    grid->Add(m_list, 1, wxEXPAND);
    m_remove = new wxButton(this, ID_REMOVE_WORD, "&Remove");
    grid->Add(m_remove, 0, wxEXPAND | wxALIGN_TOP);
    top->Add(grid, 1, wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(row, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);
    FillList();

    m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_model.m_edit = FromWx(m_edit->GetValue());
        UpdateButtons();
    });
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_model.m_edit = FromWx(m_edit->GetValue());
        // The list box is refilled only when OnAdd reports success.
        if (m_model.OnAdd())
            FillList();
    });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        m_model.OnSelect(e.GetSelection());
        UpdateButtons();
    });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_model.OnRemove();
        FillList();
    });
    // The button is found by its id because no member keeps it. Its handler takes the place of the
    // toolkit's, so that OnOK runs before the dialog ends.
    FindWindow(wxID_OK)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_model.OnOK();
        EndModal(wxID_OK);
    });
    OnInitDialog();
    m_edit->SetFocus();
}

// Row numbers equal indexes in the model's list: row 2 shows m_model.m_list[2]. The selection
// handler passes the row straight to OnSelect, so the list box must not be given a sorting style.
void CCustomDictionaryWindow::FillList()
{
    m_list->Clear();
    for (int i = 0; i < m_model.m_list.GetSize(); i++)
        m_list->Append(ToWx(m_model.m_list[i]));
    // Clear dropped the selection, so it is taken from the model again. SetSelection sends no
    // event, hence the call to UpdateButtons below.
    if (m_model.IsRemoveEnabled())
        m_list->SetSelection(m_model.m_selection);
    UpdateButtons();
}

void CCustomDictionaryWindow::UpdateButtons()
{
    m_add->Enable(m_model.IsAddEnabled());
    m_remove->Enable(m_model.IsRemoveEnabled());
}
