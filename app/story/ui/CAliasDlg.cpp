/*
 * Builds the aliases dialog and keeps its controls in step with CAliasModel, which makes the
 * changes. Assign, Unassign and a drop ask the model first, and only when it reports success does
 * Refresh bring the model, the tree and the suggestions up to date. Refresh ends in UpdateButtons,
 * which sets labels and enabling from the selected row and the typed text; selecting or typing
 * runs that step alone.
 */
#include "app/story/ui/CAliasDlg.h"

#include "app/story/ui/CAliasTree.h"
#include "app/ui/CMainFrame.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"
#include "production/CCharacterResource.h"
#include "resources/CommandIds.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// The document is held by reference and must outlive the dialog.
CAliasDlg::CAliasDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc)
    : CMyDialog(parent, 361, "Aliases", app), m_doc(doc), m_model(doc)
{
    SetHelpTopic(28);
    // Through the frame, so that a pending edit ends first and the views follow.
    m_model.undo = [] {
        if (CMainFrame* frame = CMainFrame::GetMainFrame())
            frame->ExecuteCommand(ID_EDIT_UNDO);
    };
    m_model.redo = [] {
        if (CMainFrame* frame = CMainFrame::GetMainFrame())
            frame->ExecuteCommand(ID_EDIT_REDO);
    };
    const int gap = FromDIP(int(DLG_GAP));
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_treeLabel = new wxStaticText(this, IDC_TREE_LABEL, "Select Character:");
    content->Add(m_treeLabel, 0, wxBOTTOM, gap / 2);
    m_tree = new CAliasTree(this, IDC_TREE);
    m_tree->SetMinSize(FromDIP(wxSize(300, 240)));
    content->Add(m_tree, 1, wxEXPAND);
    m_unassign = new wxButton(this, IDC_UNASSIGN, "&Unassign Alias");
    content->Add(m_unassign, 0, wxTOP | wxALIGN_RIGHT, gap);
    m_aliasLabel = new wxStaticText(this, IDC_ALIAS_LABEL, "Alias:");
    content->Add(m_aliasLabel, 0, wxTOP, gap * 2);
    m_alias = new wxComboBox(this, IDC_ALIAS, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
    content->Add(m_alias, 0, wxTOP | wxEXPAND, gap / 2);
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    m_undo = new wxButton(this, IDC_UNDO, "Undo");
    m_redo = new wxButton(this, IDC_REDO, "Redo");
    steps->Add(m_undo, 0);
    steps->Add(m_redo, 0, wxLEFT, gap);
    content->Add(steps, 0, wxTOP, gap * 2);
    SetContent(content, {{wxID_OK, "&Assign Alias"}, {wxID_CANCEL, "Close"}, {wxID_HELP}});

    // Assign Alias is the default button but keeps the dialog open.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Assign(); }, wxID_OK);
    m_unassign->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Unassign(); });
    m_undo->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_model.Undo();
        Refresh();
    });
    m_redo->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_model.Redo();
        Refresh();
    });
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
        UpdateButtons();
        e.Skip();
    });
    m_alias->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        UpdateButtons();
        e.Skip();
    });
    m_alias->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
        UpdateButtons();
        e.Skip();
    });
    // Typing is shut off for the length of the drag, and onDragEnd gives it back through
    // UpdateButtons.
    m_tree->onDragStart = [this](const CAliasModel::ROW& row) {
        m_treeLabel->SetLabel(ToWx("Dragging " + row.GetText()));
        m_aliasLabel->Enable(false);
        m_alias->Enable(false);
        if (wxWindow* ok = FindWindow(wxID_OK))
            ok->Enable(false);
    };
    // EndDrag passes copies of the rows, so both references stay good while Refresh empties and
    // refills the tree.
    m_tree->onDrop = [this](const CAliasModel::ROW& dragged, const CAliasModel::ROW& target) {
        if (m_model.Drop(dragged, target))
            Refresh();
    };
    // Runs after a drop and after a drag that came to nothing. The tree has cleared its dragged
    // item by then, so UpdateButtons can enable typing again.
    m_tree->onDragEnd = [this] {
        m_treeLabel->SetLabel("Select Character:");
        UpdateButtons();
    };
    Refresh();
    OnInitDialog();
}

// The model goes first because the tree and the suggestions are read from it; the buttons go last
// because they depend on the new selection.
void CAliasDlg::Refresh()
{
    m_model.Refresh();
    m_tree->Fill(m_model, dynamic_cast<const CCharacterResource*>(m_doc.GetCurrentCharacter()));
    // Clearing the combo box also empties its text field, so the typed text is saved and put back.
    // ChangeValue sends no text event, which leaves the one UpdateButtons call below.
    const wxString typed = m_alias->GetValue();
    m_alias->Clear();
    for (const CString& name : m_model.GetSuggestions())
        m_alias->Append(ToWx(name));
    m_alias->ChangeValue(typed);
    UpdateButtons();
}

void CAliasDlg::UpdateButtons()
{
    // The row points into the tree's own list and is null when nothing is selected. It must not be
    // kept across a refill.
    const CAliasModel::ROW* row = m_tree->GetSelectedRow();
    m_aliasLabel->SetLabel(ToWx(CAliasModel::GetAliasLabel(row)));
    const bool typing = CAliasModel::CanType(row) && !m_tree->IsDragging();
    m_aliasLabel->Enable(typing);
    m_alias->Enable(typing);
    // The default button needs both a row that takes a typed alias and a text that can be assigned
    // to it.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(typing && CAliasModel::CanAssign(row, FromWx(m_alias->GetValue())));
    m_unassign->Enable(CAliasModel::CanUnassign(row));
    m_undo->Enable(m_model.CanUndo());
    m_redo->Enable(m_model.CanRedo());
    Layout();
}

// Called for wxID_OK by a handler that does not skip the event, so the standard handling that
// would close the dialog is not reached.
void CAliasDlg::Assign()
{
    if (m_model.Assign(m_tree->GetSelectedRow(), FromWx(m_alias->GetValue()))) {
        // Emptied before Refresh, which would otherwise carry the assigned text over. After a
        // refusal the text stays in the box.
        m_alias->ChangeValue(wxEmptyString);
        Refresh();
    }
}

void CAliasDlg::Unassign()
{
    if (m_model.Unassign(m_tree->GetSelectedRow()))
        Refresh();
}
