/*
 * Edits a copy of the hidden-button sets, one bar at a time. Choosing a bar refills the check list
 * from its set, and each tick or untick is written to that set at once, so switching bars loses
 * nothing. The caller's own map is not touched; after OK it reads m_hidden, and after Cancel it
 * can simply drop the dialog.
 */
#include "app/ui/CToolbarCustomDlg.h"

#include "app/ToolbarLayout.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
// The bars a user arranges; the floating Full Screen bar keeps its one button.
const char* const kBars[] = {"Primary", "Bookmarks", "Views"};
} // namespace

CToolbarCustomDlg::CToolbarCustomDlg(wxWindow* parent, CWinAppEx& app, std::map<std::string, std::set<unsigned>> hidden)
    : CMyDialog(parent, 33182, "Customize Toolbars", app), m_hidden(std::move(hidden))
{
    const int margin = FromDIP(10);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Toolbar:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, margin / 2);
    m_bars = new wxChoice(this, wxID_ANY);
    // Titles are added in the order of kBars, so the choice's selection is also the index into
    // kBars. Each name there must be one that FindToolbar knows.
    for (const char* name : kBars)
        m_bars->Append(FindToolbar(name)->title);
    row->Add(m_bars, 1);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Buttons shown:"), 0, wxLEFT | wxRIGHT | wxTOP, margin);
    m_buttons = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(240, 220)));
    sizer->Add(m_buttons, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);
    auto* reset = new wxButton(this, wxID_ANY, "&Reset");
    sizer->Add(reset, 0, wxLEFT | wxTOP, margin);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    sizer->Add(buttons, 0, wxALL | wxEXPAND, margin);
    SetSizerAndFit(sizer);

    m_bars->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillButtons(); });
    m_buttons->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) {
        const int row = e.GetInt();
        if (row < 0 || row >= int(m_shownIds.size()))
            return;
        // The set holds what is hidden, so a ticked button is erased from it and an unticked one
        // is inserted.
        std::set<unsigned>& bar = m_hidden[kBars[m_bars->GetSelection()]];
        if (m_buttons->IsChecked(unsigned(row)))
            bar.erase(m_shownIds[size_t(row)]);
        else
            bar.insert(m_shownIds[size_t(row)]);
    });
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Empties the chosen bar's set only; the other bars keep their changes.
        m_hidden[kBars[m_bars->GetSelection()]].clear();
        FillButtons();
    });
    SelectBar(0);
    OnInitDialog();
}

// Setting the selection from code sends no choice event, so the list is refilled explicitly.
void CToolbarCustomDlg::SelectBar(int index)
{
    m_bars->SetSelection(index);
    FillButtons();
}

void CToolbarCustomDlg::FillButtons()
{
    const char* name = kBars[std::max(0, m_bars->GetSelection())];
    // A bar without an entry gets an empty set here, which means that all its buttons are shown.
    const std::set<unsigned>& hidden = m_hidden[name];
    m_buttons->Clear();
    m_shownIds.clear();
    for (UINT id : FindToolbar(name)->tools) {
        // Separators get no row, so rows and tool positions differ: tools 10, 0, 20 give row 0 for
        // 10 and row 1 for 20. m_shownIds keeps the id of each row.
        if (id == 0)
            continue;
        m_buttons->Append(ToWx(ToolName(id)));
        // The size before the push is the index of the row just appended.
        m_buttons->Check(unsigned(m_shownIds.size()), hidden.count(id) == 0);
        m_shownIds.push_back(id);
    }
}
