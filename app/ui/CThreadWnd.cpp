#include "app/ui/CThreadWnd.h"

#include "common/DrawHelpers.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

wxColour ToColour(COLORREF c)
{
    const COLORREF rgb = ResolvePaletteColor(c);
    return wxColour(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

COLORREF FromColour(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

// The list of themes under the type field has an id of its own beside the field's.
constexpr int kTypeListId = CThreadDlg::IDC_TYPE + 1000;

} // namespace

CThreadWnd::CThreadWnd(wxWindow* parent, CWinAppEx& app, CThreadDlg& dlg)
    : CMyDialog(parent, CThreadDlg::IDD, "Thread Properties", app), m_dlg(dlg)
{
    if (!dlg.title.IsEmpty())
        SetTitle(ToWx(dlg.title));
    m_name = new wxTextCtrl(this, CThreadDlg::IDC_NAME, ToWx(dlg.name), wxDefaultPosition, FromDIP(wxSize(260, -1)));
    m_type = new wxTextCtrl(this, CThreadDlg::IDC_TYPE, ToWx(dlg.type));
    m_types = new wxListBox(this, kTypeListId, wxDefaultPosition, FromDIP(wxSize(260, 160)));
    int widest = 0;
    for (const CString& theme : CThreadDlg::GetTypeChoices()) {
        m_types->Append(ToWx(theme));
        widest = std::max(widest, m_types->GetTextExtent(ToWx(theme)).GetWidth());
    }
    // Wide enough for the longest theme beside the scroll bar: no sideways scrolling.
    m_types->SetMinSize(wxSize(std::max(FromDIP(260), widest + FromDIP(48)), FromDIP(160)));
    m_types->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { m_type->ChangeValue(e.GetString()); });
    m_types->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        if (Validate() && TransferDataFromWindow())
            EndModal(wxID_OK);
    });
    m_foreground = new wxColourPickerCtrl(this, CThreadDlg::IDC_FOREGROUND, ToColour(dlg.foreground));
    m_background = new wxColourPickerCtrl(this, CThreadDlg::IDC_BACKGROUND, ToColour(dlg.background));

    auto* grid = new wxFlexGridSizer(2, FromDIP(wxSize(8, 6)));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Thread name:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_name, 1, wxEXPAND);
    // Level with the type field, above the list.
    grid->Add(new wxStaticText(this, wxID_ANY, "Thread type:"), 0, wxTOP, FromDIP(7));
    auto* type = new wxBoxSizer(wxVERTICAL);
    type->Add(m_type, 0, wxEXPAND);
    type->Add(m_types, 1, wxEXPAND);
    grid->Add(type, 1, wxEXPAND);
    auto* colours = new wxBoxSizer(wxHORIZONTAL);
    colours->Add(new wxStaticText(this, wxID_ANY, "Foreground"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    colours->Add(m_foreground, 0, wxRIGHT, 16);
    colours->Add(new wxStaticText(this, wxID_ANY, "Background"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    colours->Add(m_background, 0);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxALL | wxEXPAND, 12);
    sizer->Add(colours, 0, wxLEFT | wxRIGHT, 12);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 12);
    SetSizerAndFit(sizer);
    m_name->SetFocus();
    m_name->SelectAll();
    OnInitDialog();
}

wxColourPickerCtrl* CThreadWnd::GetPicker(int id) const
{
    return id == CThreadDlg::IDC_FOREGROUND ? m_foreground : id == CThreadDlg::IDC_BACKGROUND ? m_background : nullptr;
}

bool CThreadWnd::TransferDataFromWindow()
{
    m_dlg.name = FromWx(m_name->GetValue());
    m_dlg.type = FromWx(m_type->GetValue());
    if (!m_dlg.OnOK()) {
        m_name->SetFocus();
        return false;
    }
    m_dlg.foreground = FromColour(m_foreground->GetColour());
    m_dlg.background = FromColour(m_background->GetColour());
    return true;
}
