/*
 * Puts the headless settings model behind sliders, check boxes and buttons. The check boxes are
 * bound to model fields through their form rows, while the sliders are copied by the two Transfer
 * overrides, driven by one table. Values go from model to controls when defaults are restored, and
 * back on Refresh and on destruction.
 */
#include "app/story/ui/CGraphSettingsWnd.h"

#include <wx/slider.h>

namespace {

// Ties a slider's control id and group title to the model field it edits. The pointer to member
// lets the loops over the table read and write the fields without naming them, so a further slider
// needs just one more entry.
struct SLIDER {
    int id;
    const char* group;
    int CGraphSettingsDlg::*position;
};
const SLIDER kSliders[] = {
    {CGraphSettingsDlg::IDC_THRESHOLD, "Connection Threshold", &CGraphSettingsDlg::threshold},
    {CGraphSettingsDlg::IDC_GEOGRAPHIC, "Geographic Component", &CGraphSettingsDlg::geographic},
    {CGraphSettingsDlg::IDC_ATTRACTION, "Relation Attraction Force", &CGraphSettingsDlg::attraction},
    {CGraphSettingsDlg::IDC_REPELLENT, "Global Repellent Force", &CGraphSettingsDlg::repellent},
};

wxWindow* MakeSlider(wxWindow* parent, const FORM_ROW& row)
{
    auto* slider = new wxSlider(parent, row.id, 0, 0, CGraphSettingsDlg::SliderMax, wxDefaultPosition,
                                parent->FromDIP(wxSize(260, -1)), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    slider->SetTickFreq(CGraphSettingsDlg::TickStep);
    return slider;
}

} // namespace

CGraphSettingsWnd::CGraphSettingsWnd(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, CGraphView* graph)
    : CMyDialog(parent, CGraphSettingsDlg::IDD, "Relation Settings", app), m_model(doc, graph)
{
    // Loaded first, so that the controls start from the document's settings.
    m_model.Load();
    std::vector<FORM_ROW> rows;
    // These rows have no bind, unlike the check boxes; TransferDataToWindow and
    // TransferDataFromWindow carry their values.
    for (const SLIDER& s : kSliders)
        rows.push_back({.id = s.id, .kind = FK_EDIT, .group = s.group, .flags = FF_WIDE, .make = MakeSlider});
    rows.push_back({.id = CGraphSettingsDlg::IDC_EXCLUDE, .kind = FK_CHECK,
                    .label = "Exclude characters appearing in only one scene", .bind = FormBind(m_model.exclude)});
    rows.push_back(
        {.id = CGraphSettingsDlg::IDC_LINES, .kind = FK_CHECK, .label = "Draw connecting lines", .bind = FormBind(m_model.lines)});
    rows.push_back({.id = CGraphSettingsDlg::IDC_CIRCULAR, .kind = FK_CHECK, .label = "Use circular-style nodes",
                    .bind = FormBind(m_model.circular)});
    rows.push_back({.id = CGraphSettingsDlg::IDC_DEFAULTS, .kind = FK_BUTTON, .label = "Defaults", .action = [this] {
                        m_model.Defaults();
                        // Defaults changes only the model's fields, so the controls must be set
                        // from them again; otherwise the next transfer back would restore the old
                        // values.
                        TransferDataToWindow();
                    }});
    rows.push_back({.id = CGraphSettingsDlg::IDC_REFRESH, .kind = FK_BUTTON, .label = "Refresh", .flags = FF_SAME_ROW,
                    .action = [this] {
                        // The controls are read before the refresh, which would otherwise work
                        // with the values of the last transfer.
                        TransferDataFromWindow();
                        m_model.Refresh();
                    }});
    BuildForm(std::move(rows), {{wxID_OK, "Close"}, {wxID_HELP}});
    // Escape and the title bar's close button end it as Close does.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_CANCEL);
    OnInitDialog();
}

CGraphSettingsWnd::~CGraphSettingsWnd()
{
    // Any end of the dialog applies what the controls show.
    TransferDataFromWindow();
    // Comes after the transfer, so the model closes with the final control values. The child
    // controls still exist at this point, as the base class destroys them after this body.
    m_model.OnClose();
}

wxSlider* CGraphSettingsWnd::GetSlider(int id) const { return m_form.Find<wxSlider>(id); }

bool CGraphSettingsWnd::TransferDataToWindow()
{
    // A slider that is not found is skipped and its field left alone; the base call then handles
    // the bound rows.
    for (const SLIDER& s : kSliders)
        if (wxSlider* slider = GetSlider(s.id))
            slider->SetValue(m_model.*s.position);
    return CMyDialog::TransferDataToWindow();
}

bool CGraphSettingsWnd::TransferDataFromWindow()
{
    for (const SLIDER& s : kSliders)
        if (wxSlider* slider = GetSlider(s.id))
            m_model.*s.position = slider->GetValue();
    return CMyDialog::TransferDataFromWindow();
}
