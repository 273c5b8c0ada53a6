/*
 * Puts a two-way question to the user and turns the button pressed and the radio's index into one
 * of the document's three load codes.
 */
#include "budget/ui/CLoadTokensDlg.h"

#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

CLoadTokensDlg::CLoadTokensDlg(wxWindow* parent, CWinAppEx& app, const CString& what)
    : CMyDialog(parent, IDD, ToWx("Load " + what), app)
{
    BuildForm({{.id = IDC_MERGE,
                .kind = FK_RADIO,
                .bind = FormBind(m_choice),
                .choices = {"Merge with Existing " + what, "Overwrite Existing " + what}}},
              {{wxID_OK, "Load"}, {wxID_CANCEL}});
    OnInitDialog();
}

int CLoadTokensDlg::Ask(wxWindow* parent, CWinAppEx& app, const CString& what)
{
    CLoadTokensDlg dlg(parent, app, what);
    // Anything but OK counts as cancel, so the radio is consulted only after "Load".
    if (dlg.ShowModal() != wxID_OK)
        return CTaviDoc::BUDGET_LOAD_CANCEL;
    return dlg.IsMerge() ? CTaviDoc::BUDGET_LOAD_MERGE : CTaviDoc::BUDGET_LOAD_OVERWRITE;
}
