/*
 * Builds the controls of two dialogs and the toolbar's type box, and carries values between them
 * and their models. The locked paragraph window copies its fields to the model only on OK, whereas
 * the paste window writes a type change to the model at once and then reads the common type back.
 * The type box works the same way: a choice goes to the model, and the control is then set from
 * what the model says. Types travel as entry indexes, so lists must be filled in the order the
 * models use.
 */
#include "editor/ui/CEditorWindows.h"

#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
const char* TypeName(BYTE type)
{
    return CTypeComboBox::GetEntryText(CTypeComboBox::TypeToIndex(type));
}

void FillTypeEntries(wxChoice* choice)
{
    // Appended in index order, so that a selection can be handed to IndexToType as it is.
    for (int i = 0; i < CTypeComboBox::EntryCount; i++)
        choice->Append(CTypeComboBox::GetEntryText(i));
}

wxSizer* OkCancelRow(wxWindow* parent, const char* okLabel)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(parent, wxID_OK, okLabel), 0, wxRIGHT, 6);
    row->Add(new wxButton(parent, wxID_CANCEL, "Cancel"));
    return row;
}
} // namespace

// ---- the locked paragraph

CEditLockedParaWindow::CEditLockedParaWindow(wxWindow* parent, CEditLockedParaDlg& model, CWinAppEx& app)
    : CMyDialog(parent, 504, "Edit Locked Paragraph", app), m_model(model)
{
    // Runs before the controls are made, because they take their text, types and selection from
    // the model.
    m_model.OnInitDialog();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Paragraph text:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_text = new wxTextCtrl(this, 1035, ToWx(m_model.m_text), wxDefaultPosition, wxSize(380, 90), wxTE_MULTILINE);
    top->Add(m_text, 1, wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Paragraph type:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_types = new wxChoice(this, 1173);
    // One entry per model type in the same order, which makes the list's selection usable as
    // m_typeIndex. These indexes are not those of CTypeComboBox.
    for (BYTE type : m_model.GetTypes())
        m_types->Append(TypeName(type));
    m_types->SetSelection(m_model.m_typeIndex);
    m_types->Enable(!m_model.GetTypes().empty());
    row->Add(m_types, 0);
    top->Add(row, 0, wxLEFT | wxRIGHT, 8);
    top->Add(OkCancelRow(this, "OK"), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);
    // The row does not hand out its button, so it is found by id. The handler does not skip the
    // event, so the toolkit's own closing on OK does not run and the model's answer picks the
    // result.
    FindWindow(wxID_OK)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_model.m_text = FromWx(m_text->GetValue());
        m_model.m_typeIndex = m_types->GetSelection();
        EndModal(m_model.OnOK() ? wxID_OK : wxID_CANCEL);
    });
    OnInitDialog();
    m_text->SetFocus();
}

// ---- pasted text

CClipboardWindow::CClipboardWindow(wxWindow* parent, CClipboardDlg& model, CWinAppEx& app)
    : CMyDialog(parent, 211, "Paste Text", app), m_model(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_lines = new wxListBox(this, 1212, wxDefaultPosition, wxSize(520, 260), 0, nullptr, wxLB_EXTENDED | wxLB_HSCROLL);
    // List positions equal the model's line indexes, which GetSelectedLines relies on.
    for (const CClipboardDlg::LINE& line : m_model.GetLines())
        m_lines->Append(ToWx(line.text));
    top->Add(m_lines, 1, wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Paste line as:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_type = new wxChoice(this, 1173);
    FillTypeEntries(m_type);
    row->Add(m_type, 0, wxRIGHT, 16);
    m_preserve = new wxCheckBox(this, 1312, "Preserve breaks");
    row->Add(m_preserve, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxLEFT | wxRIGHT, 8);
    top->Add(OkCancelRow(this, "Paste"), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);
    m_lines->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FollowSelection(); });
    // The type goes to all selected lines; reading it back shows what the model made of it. OK
    // needs no handler, since nothing is left to copy.
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_model.SetTypeOfLines(GetSelectedLines(), CTypeComboBox::IndexToType(m_type->GetSelection()));
        FollowSelection();
    });
    // Sets the type box for the initial selection, as no list event has come yet.
    FollowSelection();
    OnInitDialog();
    m_lines->SetFocus();
}

// Read from the control itself, so the caller must ask before the window is destroyed.
bool CClipboardWindow::IsPreserveBreaks() const { return m_preserve->GetValue(); }

std::vector<int> CClipboardWindow::GetSelectedLines() const
{
    wxArrayInt selected;
    m_lines->GetSelections(selected);
    return std::vector<int>(selected.begin(), selected.end());
}

void CClipboardWindow::FollowSelection()
{
    bool enabled = false;
    const int type = m_model.GetTypeOfLines(GetSelectedLines(), enabled);
    // A negative type means there is no common one to show, so the box goes blank; whether it can
    // be used is the model's separate answer.
    m_type->SetSelection(type < 0 ? wxNOT_FOUND : CTypeComboBox::TypeToIndex(BYTE(type)));
    m_type->Enable(enabled);
}

// ---- the type box

CTypeComboWindow::CTypeComboWindow(wxWindow* parent, std::function<CTaviDoc*()> activeDocument,
                                   std::function<void()> activateView)
    : wxChoice(parent, wxID_ANY), m_activeDocument(std::move(activeDocument)), m_activateView(std::move(activateView))
{
    SetFont(wxFont(wxFontInfo(9).FaceName("Arial")));
    FillTypeEntries(this);
    SetSelection(wxNOT_FOUND);
    // The handler uses the members, since the parameters were moved from above.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (CTaviDoc* doc = m_activeDocument ? m_activeDocument() : nullptr)
            m_model.OnChoose(doc, GetSelection());
        // Runs without a document too: the control has already moved to the user's entry and must
        // return to the model's.
        ShowModel();
        if (m_activateView)
            m_activateView();
    });
}

void CTypeComboWindow::Update(CTaviDoc* doc, bool enable, bool multiParagraphSelection)
{
    m_model.Update(doc, enable, multiParagraphSelection);
    ShowModel();
}

void CTypeComboWindow::ShowModel()
{
    // wxNOT_FOUND is -1, so a blank control equals a model without an entry. Setting a wxChoice
    // from code sends no choice event, so this does not come back to the handler.
    if (GetSelection() != m_model.GetSelection())
        SetSelection(m_model.GetSelection() < 0 ? wxNOT_FOUND : m_model.GetSelection());
    if (IsEnabled() != m_model.IsEnabled())
        Enable(m_model.IsEnabled());
}
