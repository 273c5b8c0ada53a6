// CPrintStatusDlg: "Printing", the modeless status window of a rich-edit print job: the
// document, the printer and the page. Its Cancel sets the thread's user-abort flag, which
// the job reads between pages; making the window clears it.
#pragma once

#include "app/ui/CMyDialog.h"

class wxStaticText;

class CPrintStatusDlg : public CMyDialog {
public:
    enum { IDD = 30722, IDC_DOCUMENT = 201, IDC_PRINTER = 202, IDC_PAGE = 204 };
    CPrintStatusDlg(wxWindow* parent, CWinAppEx& app, const CString& title, const CString& document,
                    const CString& printer);
    void SetPageText(const CString& text);
    // The user-abort flag of the calling thread.
    static bool& UserAborted();
};
