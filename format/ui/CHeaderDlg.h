// CHeaderDlg: "Header" or "Footer" (template 267): the running header's or footer's text
// (at most 255 characters, what its stored form holds), alignment, position from the page
// edge, where it prints, grey printing and its font (the script's or one of its own).
#pragma once

#include "app/ui/CMyDialog.h"
#include "format/CHeaderEdit.h"

class CHeaderDlg : public CMyDialog {
public:
    enum {
        IDD = 267,
        IDC_TEXT = 1035,
        IDC_SPECIAL = 1878,
        IDC_LEFT = 1394, // then 1395 centre, 1396 right
        IDC_POSITION = 1873,
        IDC_SCRIPT_FONT = 1880, // then 1881 "Custom font:"
        IDC_FONT_TEXT = 1876,
        IDC_FONT = 1877,
        IDC_FIRST_PAGE = 1397,
        IDC_TITLE_PAGE = 1866,
        IDC_GREY = 1669,
    };
    // face: the script's face, which the special characters are shown in.
    CHeaderDlg(wxWindow* parent, CWinAppEx& app, CHeaderEdit& edit, const CString& face);
    bool TransferDataFromWindow() override;
    // The font's description and whether its button works follow the font radio.
    void RefreshFont();
    // The font dialog's answer (face, points, bold, italic) taken as a user's choice.
    void TakeFont(const CString& face, int points, bool bold, bool italic);

private:
    void OnChooseFont();
    void OnSpecialCharacter();
    CHeaderEdit& m_edit;
    CString m_face;
    CString m_text;
    int m_ownFont = 0;
    CString m_position;
    int m_align = 1;
};
