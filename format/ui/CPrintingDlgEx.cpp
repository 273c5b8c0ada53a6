/*
 * Shows the fixed facts of a print job once and its page progress as the loop reports it.
 * PrintProgress gives the counter's text and the bar's range and position, both for the first
 * display and for each SetProgress. Cancel and the close box only raise a flag, which the loop has
 * to poll through IsCancelled.
 */
#include "format/ui/CPrintingDlgEx.h"

#include "format/PrintDialogs.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

CPrintingDlgEx::CPrintingDlgEx(wxWindow* parent, CWinAppEx& app, const CString& jobType, const CString& document,
                               const CString& printer, const CString& port, int from, int to)
    : CMyDialog(parent, IDD, "Printing...", app), m_from(from), m_to(to)
{
    // The loop places the window in the middle of the frame each time.
    SetPositionKeys(nullptr, nullptr);
    // The counter opens with page from - 1, the state before the first page is printed.
    BuildForm({{.kind = FK_STATIC, .label = "Job Type:"},
               {.id = IDC_TYPE, .kind = FK_STATIC, .label = jobType, .flags = FF_SAME_ROW},
               {.kind = FK_STATIC, .label = "Document:"},
               {.id = IDC_DOCUMENT, .kind = FK_STATIC, .label = document, .flags = FF_SAME_ROW},
               {.kind = FK_STATIC, .label = "Printer:"},
               {.id = IDC_PRINTER, .kind = FK_STATIC, .label = printer, .flags = FF_SAME_ROW},
               {.kind = FK_STATIC, .label = "Port:"},
               {.id = IDC_PORT, .kind = FK_STATIC, .label = port, .flags = FF_SAME_ROW},
               {.kind = FK_STATIC, .label = "Page:"},
               {.id = IDC_PAGE, .kind = FK_STATIC, .label = PrintProgress(from, to, from - 1).text, .flags = FF_SAME_ROW,
                .width = 120},
               {.id = IDC_PROGRESS,
                .kind = FK_STATIC,
                .make = [this](wxWindow* parent, const FORM_ROW& row) {
                    // The range is at least 1, so a PrintProgress range of 0 still gives the gauge
                    // something to divide.
                    m_bar = new wxGauge(parent, row.id, std::max(PrintProgress(m_from, m_to, m_from).range, 1),
                                        wxDefaultPosition, parent->FromDIP(wxSize(300, 18)));
                    return m_bar;
                }}},
              {{wxID_CANCEL}});
    // The label exists only once BuildForm has run. SetProgress uses this pointer and m_bar
    // without a null check.
    m_counter = m_form.Find<wxStaticText>(IDC_PAGE);
    // Cancel only asks: the window stays until the loop ends it.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_cancelled = true; }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        m_cancelled = true;
        e.Veto();
    });
    CentreOnParent();
    OnInitDialog();
}

void CPrintingDlgEx::SetProgress(int page)
{
    const PRINT_PROGRESS p = PrintProgress(m_from, m_to, page);
    m_counter->SetLabel(ToWx(p.text));
    // A position beyond the bar is cut to its end: with a range of 5, position 6 shows as 5.
    m_bar->SetValue(std::min(p.position, m_bar->GetRange()));
    Update();
}
