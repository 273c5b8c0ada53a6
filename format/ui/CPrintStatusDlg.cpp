/*
 * Builds the status window of a print job around one abort flag per thread. Making the window
 * clears the flag, Cancel and the close box set it, and the job polls it between pages.
 */
#include "format/ui/CPrintStatusDlg.h"

#include "platform/ui/WxStrings.h"

#include <wx/stattext.h>

bool& CPrintStatusDlg::UserAborted()
{
    thread_local bool aborted = false;
    return aborted;
}

CPrintStatusDlg::CPrintStatusDlg(wxWindow* parent, CWinAppEx& app, const CString& title, const CString& document,
                                 const CString& printer)
    : CMyDialog(parent, IDD, ToWx(title), app)
{
    UserAborted() = false;
    SetPositionKeys(nullptr, nullptr);
    BuildForm({{.id = IDC_DOCUMENT, .kind = FK_STATIC, .label = document, .width = 280},
               {.kind = FK_STATIC, .label = "on the"},
               {.id = IDC_PRINTER, .kind = FK_STATIC, .label = printer},
               {.id = IDC_PAGE, .kind = FK_STATIC, .label = " ", .width = 120}},
              {{wxID_CANCEL}});
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) { UserAborted() = true; }, wxID_CANCEL);
    // The close is vetoed because the job still holds a pointer to the window and destroys it
    // itself.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& e) {
        UserAborted() = true;
        e.Veto();
    });
    CentreOnParent();
    OnInitDialog();
}

void CPrintStatusDlg::SetPageText(const CString& text)
{
    if (auto* page = m_form.Find<wxStaticText>(IDC_PAGE))
        page->SetLabel(ToWx(text));
    // Paints the new text at once, without waiting for the event loop.
    Update();
}
