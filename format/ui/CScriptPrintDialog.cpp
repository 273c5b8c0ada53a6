/*
 * Runs the page range part of the script's print dialog and decides whether printing may start.
 * The radio pair, the page text and the "Select..." window all change one choice held by the
 * CScriptPrintModel, so each handler tells the model first and then calls ShowRange to bring the
 * radio buttons into line. On OK the rows are transferred into the model, its OnOK judges them,
 * and AskOutputFile is reached once it agrees or the user accepts its notice.
 */
#include "format/ui/CScriptPrintDialog.h"

#include "format/ui/CPageRangeDlg.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// RangeRows runs while the base is still being built, before m_model is bound. That is why it
// takes the model as a parameter and uses the dialog pointer only inside the button's action,
// which runs later on a click.
CScriptPrintDialog::CScriptPrintDialog(wxWindow* parent, CWinAppEx& app, PRINT_DIALOG_DATA& data,
                                       CScriptPrintModel& model)
    : CMyPrintDialog(parent, app, data, 1538, RangeRows(this, model), "Print Now"), m_model(model)
{
    if (auto* example = dynamic_cast<wxStaticText*>(FindWindow(IDC_EXAMPLE)))
        example->Wrap(FromDIP(340));
    wxTextCtrl* edit = GetPageEdit();
    edit->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        m_model.EditFocused();
        ShowRange();
        e.Skip();
    });
    edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        CString text = FromWx(GetPageEdit()->GetValue());
        // ChangeValue sends no text event, unlike SetValue, so the model's rewritten text does not
        // come back as if the user had typed it.
        if (m_model.EditLeft(text))
            GetPageEdit()->ChangeValue(ToWx(text));
        ShowRange();
        e.Skip();
    });
    const bool pages = model.ArePagesEnabled();
    for (int id : {IDC_SCRIPT_PAGES, IDC_PAGE_LIST, IDC_SELECT, IDC_EXAMPLE})
        if (wxWindow* w = FindWindow(id))
            w->Enable(pages);
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(model.IsPrintEnabled());
    GetSizer()->SetSizeHints(this);
    OnInitDialog();
}

std::vector<FORM_ROW> CScriptPrintDialog::RangeRows(CScriptPrintDialog* self, CScriptPrintModel& model)
{
    const CString group = "Print range";
    // The radio group's index is "Pages:" checked: 0 "All", 1 "Pages:".
    return {
        {.id = IDC_SCRIPT_ALL, .kind = FK_RADIO, .bind = FormBind(model.m_pagesChecked), .group = group,
         .choices = {model.GetAllText(), "Pages:"}},
        {.id = IDC_PAGE_LIST, .kind = FK_EDIT, .bind = FormBind(model.m_pageText), .group = group, .width = 220},
        {.id = IDC_SELECT, .kind = FK_BUTTON, .label = "Select...", .group = group, .flags = FF_SAME_ROW,
         .action = [self] { self->OnSelect(); }},
        {.id = IDC_EXAMPLE, .kind = FK_STATIC, .label = model.GetExampleText(), .group = group},
        {.id = IDC_TITLE_PAGE, .kind = FK_CHECK, .label = "Print title page", .bind = FormBind(model.m_titlePage),
         .group = group},
    };
}

wxTextCtrl* CScriptPrintDialog::GetPageEdit() const { return m_form.Find<wxTextCtrl>(IDC_PAGE_LIST); }

void CScriptPrintDialog::ShowRange()
{
    if (auto* all = dynamic_cast<wxRadioButton*>(FindWindow(IDC_SCRIPT_ALL)))
        all->SetValue(!m_model.m_pagesChecked);
    if (auto* pages = dynamic_cast<wxRadioButton*>(FindWindow(IDC_SCRIPT_PAGES)))
        pages->SetValue(m_model.m_pagesChecked);
}

void CScriptPrintDialog::OnSelect()
{
    // The inner block destroys the page window before the model and the edit are updated. The
    // model hears of a cancel too, through SelectEnded(false), and the text is written back in
    // both cases.
    bool ok = false;
    {
        CPageRangeDlg dlg(this, m_app, m_model.GetPrintMode(), m_model.GetPages());
        ok = dlg.ShowModal() == wxID_OK;
    }
    m_model.SelectEnded(ok);
    GetPageEdit()->ChangeValue(ToWx(m_model.m_pageText));
    ShowRange();
}

void CScriptPrintDialog::OnPrinterChanged(int dw, int dh)
{
    m_model.PrinterChanged(dw, dh);
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(m_model.IsPrintEnabled());
}

bool CScriptPrintDialog::TransferDataFromWindow()
{
    // The base's file question comes last, once the pages may print.
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    const bool all = !m_model.m_pagesChecked;
    if (!all) {
        // EditLeft works on a copy here, so a text it rewrites does not reach the edit from this
        // place.
        CString text = m_model.m_pageText;
        m_model.EditLeft(text, false);
    }
    CString message;
    switch (m_model.OnOK(m_model.m_titlePage, all, m_data.preview, message)) {
    case CScriptPrintModel::OK_PRINT: return AskOutputFile();
    case CScriptPrintModel::OK_REFUSED: AfxMessageBox(message, MB_ICONEXCLAMATION); break;
    case CScriptPrintModel::OK_ASK_NOTICE:
        // MB_DEFBUTTON2 makes Cancel the default, so pressing Enter on the notice does not print.
        if (AfxMessageBox(message, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDOK)
            return AskOutputFile();
        break;
    }
    // A refusal and a declined notice both end here: the dialog stays open with the caret back in
    // the page text.
    GetPageEdit()->SetFocus();
    return false;
}
