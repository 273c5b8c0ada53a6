/*
 * Edits the model's texts through a bound form. The four crew edits are bound to the same
 * m_unitTexts for every unit, and the model changes what those hold when another unit is selected.
 * Text therefore moves from the edits to the model before a switch and back to the edits after it,
 * and the model stores the result on OK.
 */
#include "reports/ui/CProdInfoDlg.h"

#include <wx/choice.h>

CProdInfoDlg::CProdInfoDlg(wxWindow* parent, CWinAppEx& app, CProdInfoModel& model)
    : CMyDialog(parent, IDD, "Report Strings", app), m_model(model)
{
    SetHelpTopic(61);
    // Names are taken in the order of GetUnits, so a list row is also the unit index that
    // SelectUnit receives.
    std::vector<CString> units;
    for (const CProdInfoModel::UNIT_RECORD& r : model.GetUnits())
        units.push_back(r.name);
    const CString group = "Info by Unit";
    BuildForm({{.id = IDC_TITLE, .kind = FK_EDIT, .label = "Production Title / Number:", .bind = FormBind(model.m_docTexts[0]),
                .width = 260},
               {.id = IDC_WRITER, .kind = FK_EDIT, .label = "Writer:", .bind = FormBind(model.m_docTexts[1])},
               {.id = IDC_COMPANY, .kind = FK_EDIT, .label = "Production Company:", .bind = FormBind(model.m_docTexts[2])},
               {.id = IDC_PRODUCER, .kind = FK_EDIT, .label = "Producer:", .bind = FormBind(model.m_docTexts[3])},
               {.id = IDC_UNIT, .kind = FK_CHOICE, .label = "Unit:", .group = group, .choices = units},
               {.id = IDC_DIRECTOR, .kind = FK_EDIT, .label = "Director:", .bind = FormBind(model.m_unitTexts[0]),
                .group = group},
               {.id = IDC_MANAGER, .kind = FK_EDIT, .label = "Production Manager:", .bind = FormBind(model.m_unitTexts[1]),
                .group = group},
               {.id = IDC_FIRST_AD, .kind = FK_EDIT, .label = "First Assistant Director:",
                .bind = FormBind(model.m_unitTexts[2]), .group = group},
               {.id = IDC_SECOND_AD, .kind = FK_EDIT, .label = "Second Assistant Director:",
                .bind = FormBind(model.m_unitTexts[3]), .group = group}},
              {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    GetUnitList()->SetSelection(model.GetShownUnit());
    GetUnitList()->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { SelectUnit(e.GetSelection()); });
    // Without units there are no crew names to edit.
    if (model.GetUnits().empty())
        for (int id : {IDC_UNIT, IDC_DIRECTOR, IDC_MANAGER, IDC_FIRST_AD, IDC_SECOND_AD})
            FindWindow(id)->Enable(false);
    OnInitDialog();
}

wxChoice* CProdInfoDlg::GetUnitList() const { return m_form.Find<wxChoice>(IDC_UNIT); }

void CProdInfoDlg::SelectUnit(int index)
{
    // What the edits hold goes to the unit shown so far, then the new unit's texts show.
    m_form.TransferDataFromWindow();
    // Must stand between the two transfers: switching earlier would put the typed names under the
    // new unit, and without the second transfer the edits would still show the old one.
    m_model.SelectUnit(index);
    m_form.TransferDataToWindow();
    // The row is set from the model, so the list also follows when the unit is changed by a call
    // and not by the user.
    GetUnitList()->SetSelection(m_model.GetShownUnit());
}

bool CProdInfoDlg::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // Reached only after the base class has taken the fields, so the model never stores a form
    // that failed to transfer.
    m_model.OnOK();
    return true;
}
