/*
 * Edits a copy of the caller's revision-page values and writes it back when OK succeeds. The form
 * rows are bound to the fields of m_shown, and transfers move values between those fields and the
 * controls. m_values refers to the caller's own object, which must outlive the window and is
 * written in one place, at the end of TransferDataFromWindow.
 */
#include "format/ui/CRevPageDlg.h"

#include <wx/slider.h>

#include <algorithm>

CRevPageDlg::CRevPageDlg(wxWindow* parent, CWinAppEx& app, REV_PAGE_VALUES& values)
    : CMyDialog(parent, IDD, "Revision Page Generation", app), m_values(values), m_shown(values)
{
    const std::vector<CString> fudge(std::begin(CRevPageModel::kFudgeEntries), std::end(CRevPageModel::kFudgeEntries));
    const std::vector<CString> depth(std::begin(CRevPageModel::kDepthEntries), std::end(CRevPageModel::kDepthEntries));
    const CString runs = " Revision Page Run-Length ";
    const CString marks = " Mark-Consolidation Thresholds ";
    const CString options = " Options ";
    // The depth list carries its own values 1, 2 and 3 beside its entries. The three thresholds
    // run to 101, one above a full percentage, because 101 has a meaning of its own.
    BuildForm(
        {
            {.kind = FK_STATIC, .label = "ALLOW LONG RUNS\nFewer A/B pages\nMore unrevised text distributed", .group = runs},
            {.id = IDC_RUN_LENGTH, .kind = FK_SLIDER, .bind = FormBind(m_shown.runLength), .range = {0, 16},
             .group = runs, .flags = FF_SAME_ROW, .width = 160},
            {.kind = FK_STATIC, .label = "REQUIRE SHORT RUNS\nMore A/B pages\nLess unrevised text distributed",
             .group = runs, .flags = FF_SAME_ROW},
            {.id = IDC_DIALOGUE, .kind = FK_SPIN, .label = "Dialogue:", .bind = FormBind(m_shown.dialoguePercent),
             .range = {0, 101}, .group = marks, .width = 120},
            {.kind = FK_STATIC, .label = "% marked", .group = marks, .flags = FF_SAME_ROW},
            {.id = IDC_SCENES, .kind = FK_SPIN, .label = "Scenes:", .bind = FormBind(m_shown.scenePercent),
             .range = {0, 101}, .group = marks, .width = 120},
            {.kind = FK_STATIC, .label = "% marked", .group = marks, .flags = FF_SAME_ROW},
            {.id = IDC_PAGES, .kind = FK_SPIN, .label = "Pages:", .bind = FormBind(m_shown.pagePercent),
             .range = {0, 101}, .group = marks, .width = 120},
            {.kind = FK_STATIC, .label = "% marked", .group = marks, .flags = FF_SAME_ROW},
            {.kind = FK_STATIC, .label = "Enter 101 to never consolidate or 0 to always consolidate.", .group = marks},
            {.id = IDC_FUDGE, .kind = FK_CHOICE, .label = "Bottom margin fudging:", .bind = FormBind(m_shown.fudge),
             .group = options, .choices = fudge},
            {.id = IDC_DEPTH, .kind = FK_CHOICE, .label = "Page number depth:", .bind = FormBind(m_shown.depth),
             .group = options, .choices = depth, .values = {1, 2, 3}},
            {.id = IDC_PRE_SUB, .kind = FK_CHECK, .label = "Allow pre-sub revision\npage numbers (1, 1:i, 1A)",
             .bind = FormBind(m_shown.preSub), .group = options},
            {.id = IDC_DEFAULTS, .kind = FK_BUTTON, .label = "Defaults", .action = [this] {
                 // Assigning into m_shown keeps the addresses the rows are bound to. The caller's
                 // values stay untouched, so Cancel still undoes a click on Defaults.
                 m_shown = CRevPageModel::Defaults();
                 m_form.TransferDataToWindow();
             }},
        },
        {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    // Over the range 0 to 16 the ticks fall at 0, 4, 8, 12 and 16. An arrow key moves by 1 and a
    // page step by 4.
    if (auto* slider = m_form.Find<wxSlider>(IDC_RUN_LENGTH)) {
        slider->SetTickFreq(4);
        slider->SetLineSize(1);
        slider->SetPageSize(4);
    }
    OnInitDialog();
}

bool CRevPageDlg::TransferDataFromWindow()
{
    // The caller's value is needed below to recognise an untouched slider. A stored 20 is compared
    // as 16: if the slider still reads 16, 20 goes to Validate, but if it was moved to 10, 10
    // does. A stored 8 lies in range and is never put back.
    const int stored = m_values.runLength;
    // A failed transfer returns before m_values is written.
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // The slider cannot show a stored run length outside its range: untouched, that value
    // goes to the check as it was (and becomes the default).
    if ((stored < 0 || stored > 16) && m_shown.runLength == std::clamp(stored, 0, 16))
        m_shown.runLength = stored;
    m_values = CRevPageModel::Validate(m_shown);
    return true;
}
