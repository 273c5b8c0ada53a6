#include "app/ui/CScriptExportDlg.h"

#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

CScriptExportDlg::CScriptExportDlg(wxWindow* parent, CWinAppEx& app, const std::vector<int>& modes, int pages)
    : CMyDialog(parent, 1700, "Export Script", app), m_modes(modes)
{
    pages = std::max(pages, 1);
    auto* grid = new wxFlexGridSizer(2, FromDIP(8), FromDIP(8));
    grid->Add(new wxStaticText(this, wxID_ANY, "Draft:"), 0, wxALIGN_CENTER_VERTICAL);
    m_mode = new wxChoice(this, 1701);
    for (int mode : m_modes)
        m_mode->Append(ToWx(PrintModeName(mode)));
    m_mode->SetSelection(0);
    grid->Add(m_mode, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "PDF pages from:"), 0, wxALIGN_CENTER_VERTICAL);
    m_first = new wxSpinCtrl(this, 1702, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, pages, 0);
    grid->Add(m_first, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "to:"), 0, wxALIGN_CENTER_VERTICAL);
    m_last = new wxSpinCtrl(this, 1703, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, pages, pages);
    grid->Add(m_last, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL | wxEXPAND, FromDIP(10));
    sizer->Add(new wxStaticText(this, wxID_ANY, "Page 0 is the title page. Text, HTML and RTF take every page."), 0,
               wxLEFT | wxRIGHT, FromDIP(10));
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, FromDIP(10));
    SetSizerAndFit(sizer);
    m_mode->SetFocus();
    OnInitDialog();
}

bool CScriptExportDlg::TransferDataFromWindow()
{
    const int chosen = m_mode->GetSelection();
    m_choice.printMode = m_modes.empty() ? 1 : m_modes[size_t(std::max(chosen, 0))];
    m_choice.firstPage = std::min(m_first->GetValue(), m_last->GetValue());
    m_choice.lastPage = std::max(m_first->GetValue(), m_last->GetValue());
    return true;
}
