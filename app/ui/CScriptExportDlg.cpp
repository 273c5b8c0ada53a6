/*
 * Asks for a print mode and a PDF page range through fields bound to members, then turns those
 * members into m_choice once the base class has transferred them.
 */
#include "app/ui/CScriptExportDlg.h"

#include <algorithm>

CScriptExportDlg::CScriptExportDlg(wxWindow* parent, CWinAppEx& app, const std::vector<int>& modes, int pages)
    : CMyDialog(parent, 1700, "Export Script", app), m_modes(modes), m_last(std::max(pages, 1))
{
    std::vector<CString> names;
    for (int mode : m_modes)
        names.push_back(PrintModeName(mode));
    // Fixed before the user can edit m_last, so both spins run from 0 to the page count.
    const FORM_RANGE range{0, double(m_last)};
    BuildForm({{.id = 1701, .kind = FK_CHOICE, .label = "Draft:", .bind = FormBind(m_mode), .choices = names},
               {.id = 1702, .kind = FK_SPIN, .label = "PDF pages from:", .bind = FormBind(m_first), .range = range},
               {.id = 1703, .kind = FK_SPIN, .label = "to:", .bind = FormBind(m_last), .range = range},
               {.kind = FK_STATIC, .label = "Page 0 is the title page. Text, HTML and RTF take every page."}},
              {{wxID_OK}, {wxID_CANCEL}});
    m_form.FindControl(1701)->SetFocus();
    OnInitDialog();
}

bool CScriptExportDlg::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // m_mode is a position in m_modes, not a mode itself; without modes the choice is 1.
    m_choice.printMode = m_modes.empty() ? 1 : m_modes[size_t(std::clamp(m_mode, 0, int(m_modes.size()) - 1))];
    // A reversed range is put in order: 9 to 3 becomes 3 to 9.
    m_choice.firstPage = std::min(m_first, m_last);
    m_choice.lastPage = std::max(m_first, m_last);
    return true;
}
