/*
 * Gives the pages of the format sheet their shared plumbing between form rows and the common
 * CSetupSheetModel. A page lays out its rows with BuildPage, binding fields through FloatBind and
 * BitBind, then calls FollowClicks so that its UpdateControls runs after each click. Since the
 * pages share one model, OnSetActive reloads the controls whenever a page comes to the front.
 */
#include "format/ui/CSetupPage.h"

#include "platform/ui/WxStrings.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <charconv>
#include <cstdlib>

CSetupPage::CSetupPage(const CString& caption, int helpTopic, CSetupSheetModel& model, int pageIndex)
    : CPropertyPage(caption, helpTopic), m_model(model), m_pageIndex(pageIndex)
{
}

bool CSetupPage::OnSetActive()
{
    m_model.m_lastPage = m_pageIndex;
    // The controls are loaded before UpdateControls, whose rules may read them through IsChecked
    // or EditNumber.
    TransferDataToWindow();
    UpdateControls();
    return true;
}

void CSetupPage::BuildPage(std::vector<FORM_ROW> rows, std::vector<std::vector<FORM_ROW>> columns)
{
    auto fixWidths = [](std::vector<FORM_ROW>& list) {
        for (FORM_ROW& row : list)
            if (row.width && (row.kind == FK_EDIT || row.kind == FK_COMBO || row.kind == FK_CHOICE))
                row.flags |= FF_FIXED;
    };
    fixWidths(rows);
    if (columns.empty()) {
        BuildForm(std::move(rows));
        return;
    }
    const int margin = FromDIP(int(DLG_MARGIN)), gap = FromDIP(int(DLG_GAP));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(GetForm().Build(this, std::move(rows)), 0, wxEXPAND);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    for (size_t i = 0; i < columns.size(); i++) {
        fixWidths(columns[i]);
        // Each column but the first gets a left margin, which makes the space between neighbours.
        line->Add(GetForm().Build(this, std::move(columns[i])), 0, i ? wxLEFT : 0, margin);
    }
    content->Add(line, 0, wxTOP, gap);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 1, wxALL | wxEXPAND, margin);
    SetSizer(sizer);
}

void CSetupPage::FollowClicks()
{
    auto follow = [this](wxCommandEvent& e) {
        e.Skip();
        // The update is queued rather than called, so it runs after the click has been fully
        // handled and the other handlers reached by Skip have finished.
        CallAfter([this] { UpdateControls(); });
    };
    Bind(wxEVT_CHECKBOX, follow);
    Bind(wxEVT_RADIOBUTTON, follow);
    Bind(wxEVT_CHOICE, follow);
}

FORM_BIND CSetupPage::FloatBind(float& field)
{
    // Both lambdas keep a reference to the field, so it must outlive the form. A plain cast of
    // 1.2f to double gives about 1.2000000477; going through the text "1.2" gives 1.2.
    return FormBind(
        [&field] {
            // The float's shortest text, so that 1.2f shows as 1.2 and not as its double.
            char buf[32];
            // to_chars writes no terminator, so one byte of the buffer is held back for the zero
            // that strtod needs.
            const auto end = std::to_chars(buf, buf + sizeof buf - 1, field).ptr;
            *end = 0;
            return FORM_VALUE(std::strtod(buf, nullptr));
        },
        [&field](const FORM_VALUE& v) {
            if (const double* d = std::get_if<double>(&v))
                field = float(*d);
        });
}

FORM_BIND CSetupPage::BitBind(int& flags, int bit)
{
    return FormBind([&flags, bit] { return FORM_VALUE((long long)((flags & bit) ? 1 : 0)); },
                    [&flags, bit](const FORM_VALUE& v) {
                        // Other bits are left alone: with flags 5 and bit 4 the box shows checked,
                        // and clearing it leaves 1. A value that is not a long long changes
                        // nothing.
                        const long long* on = std::get_if<long long>(&v);
                        if (on && *on)
                            flags |= bit;
                        else if (on)
                            flags &= ~bit;
                    });
}

void CSetupPage::EnableControl(int id, bool enable)
{
    if (wxWindow* w = GetForm().FindControl(id))
        w->Enable(enable);
}

bool CSetupPage::IsChecked(int id) const
{
    auto* check = const_cast<CSetupPage*>(this)->GetForm().Find<wxCheckBox>(id);
    return check && check->GetValue();
}

void CSetupPage::SetChecked(int id, bool checked)
{
    if (auto* check = GetForm().Find<wxCheckBox>(id))
        check->SetValue(checked);
}

wxTextCtrl* CSetupPage::Edit(int id) const { return const_cast<CSetupPage*>(this)->GetForm().Find<wxTextCtrl>(id); }

double CSetupPage::EditNumber(int id, double fallback) const
{
    wxTextCtrl* edit = Edit(id);
    double value = 0;
    // ToCDouble expects a decimal point in any locale and the whole text to be a number: " 1.5 "
    // gives 1.5, while "1.5 in" or an empty edit gives the fallback.
    if (!edit || !edit->GetValue().Trim().Trim(false).ToCDouble(&value))
        return fallback;
    return value;
}

void CSetupPage::SetEditText(int id, const CString& text)
{
    if (wxTextCtrl* edit = Edit(id)) {
        edit->ChangeValue(ToWx(text));
        // ChangeValue raises no event that could mark the page, so it is marked here.
        SetModified(true);
    }
}
