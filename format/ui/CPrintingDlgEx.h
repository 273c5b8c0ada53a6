// CPrintingDlgEx: "Printing...", the modeless progress window of the program's print
// loop: the job's type, the document, the printer and its port, "n of m" with a bar.
// Cancel asks the loop to stop after the page being printed (the loop closes the window).
#pragma once

#include "app/ui/CMyDialog.h"

class wxGauge;
class wxStaticText;

class CPrintingDlgEx : public CMyDialog {
public:
    enum { IDD = 513, IDC_TYPE = 1859, IDC_DOCUMENT = 1860, IDC_PRINTER = 1861, IDC_PORT = 1862, IDC_PAGE = 1043,
           IDC_PROGRESS = 1542 };
    // from, to: the job's first and last page.
    CPrintingDlgEx(wxWindow* parent, CWinAppEx& app, const CString& jobType, const CString& document,
                   const CString& printer, const CString& port, int from, int to);
    // The page being printed.
    void SetProgress(int page);
    bool IsCancelled() const { return m_cancelled; }
    wxStaticText* GetCounter() const { return m_counter; }
    wxGauge* GetBar() const { return m_bar; }

private:
    int m_from, m_to;
    bool m_cancelled = false;
    wxStaticText* m_counter = nullptr;
    wxGauge* m_bar = nullptr;
};
