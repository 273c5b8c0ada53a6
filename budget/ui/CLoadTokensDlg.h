// CLoadTokensDlg: "Load Tokens" / "Load Fringes", whether a loaded list merges with the
// budget's own ("Merge with Existing ...", the default) or replaces it ("Overwrite
// Existing ..."). Its OK reads "Load".
#pragma once

#include "app/ui/CMyDialog.h"

class CLoadTokensDlg : public CMyDialog {
public:
    enum { IDD = 5305, IDC_MERGE = 1221 };
    // what: the word naming what is loaded ("Tokens", "Fringes").
    CLoadTokensDlg(wxWindow* parent, CWinAppEx& app, const CString& what = "Tokens");
    bool IsMerge() const { return m_choice == 0; }

    // Runs the dialog: the document's load choice (merge, overwrite or cancel).
    static int Ask(wxWindow* parent, CWinAppEx& app, const CString& what);

private:
    int m_choice = 0; // 0 merge, 1 overwrite
};
