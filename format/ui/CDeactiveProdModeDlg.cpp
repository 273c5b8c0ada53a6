/*
 * Asks for a deliberate yes before revision tracking is discarded. The check box fills m_checked,
 * which becomes the answer only when the dialog's data is accepted, and the helper function runs
 * the dialog and reduces it to one bool.
 */
#include "format/ui/CDeactiveProdModeDlg.h"

#include "platform/ui/WxStrings.h"

#include <wx/stattext.h>

const char* const CDeactiveProdModeDlg::kNotice =
    "NOTICE: Turning off revision tracking will discard all scene numbers, revision pages, omitted scenes, and other "
    "tracking information. This action can't be undone.\r\n\r\nAre you sure you wish to proceed?";

CDeactiveProdModeDlg::CDeactiveProdModeDlg(wxWindow* parent, CWinAppEx& app)
    : CMyDialog(parent, IDD, "Revision Tracking Notice", app)
{
    CString notice = kNotice;
    // The static text control expects plain "\n" line breaks.
    notice.Replace("\r\n", "\n");
    BuildForm({{.kind = FK_STATIC,
                .label = notice,
                .make = [](wxWindow* parent, const FORM_ROW& row) {
                    auto* text = new wxStaticText(parent, wxID_ANY, ToWx(row.label));
                    text->Wrap(parent->FromDIP(360));
                    return text;
                }},
               {.id = IDC_CONFIRM, .kind = FK_CHECK, .label = "Yes -- turn off revision tracking.", .bind = FormBind(m_checked)}},
              {{wxID_OK}, {wxID_CANCEL}});
    OnInitDialog();
}

bool CDeactiveProdModeDlg::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // Copied only after the base transfer succeeds, so cancelling leaves the answer at false.
    m_confirmed = m_checked;
    return true;
}

bool AskTurnOffRevisionTracking(wxWindow* parent, CWinAppEx& app)
{
    CDeactiveProdModeDlg dlg(parent, app);
    // OK with the box unchecked counts as a no, just like Cancel.
    return dlg.ShowModal() == wxID_OK && dlg.IsConfirmed();
}
