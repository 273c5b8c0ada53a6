// CPrintBox: "Report", a text shown in a rich text box that the user can print, save or
// send by e-mail. The caller sets the caption, a file to show (then neither saving nor
// mail is offered) or the pieces of text to show, and the name saving proposes.
#pragma once

#include "app/ui/CMyDialog.h"

#include <vector>

class CRichEditCtrlEx;

class CPrintBox : public CMyDialog {
public:
    enum { IDD = 186, IDC_TEXT = 1276, IDC_PRINT = 1277, IDC_SAVE_AS = 1023, IDC_EMAIL = 1024, IDC_CLOSE = 1 };
    CPrintBox(wxWindow* parent, CWinAppEx& app);

    CString m_caption;
    CString m_file;
    CString m_saveName;
    bool m_noEmail = false;
    bool m_noSave = false;
    struct PIECE {
        CString text;
        bool bold = false;
    };
    std::vector<PIECE> m_pieces;
    CString m_mailText;

    int ShowModal() override;
    CRichEditCtrlEx* GetText() const { return m_text; }
    void OnPrint();
    void OnSaveAs();
    void OnEmail();

private:
    CRichEditCtrlEx* m_text = nullptr;
};
