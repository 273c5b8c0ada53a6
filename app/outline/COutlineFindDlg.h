// COutlineFindDlg and COutlineReplaceDlg: the outline views' "Find" (370) and "Replace"
// (371) dialogs without their windows: the texts and the check box, which buttons are
// enabled, and what each button does through the view. Both take the view's texts when
// made and hand them back when closed (by "Close" or Esc alike).
#pragma once

#include "platform/base/CString.h"

class COutlineView;

class COutlineFindDlg {
public:
    enum : int { IDD = 370, IDC_FIND_WHAT = 1035, IDC_MATCH_CASE = 1538, IDC_FIND_NEXT = 1036, IDC_FIND_PRIOR = 1037,
                 IDC_HELP = 1057 };
    explicit COutlineFindDlg(COutlineView& view);
    CString findWhat;
    bool matchCase = false;
    // "Find Next" and "Find Prior" only with a text to find.
    bool CanFind() const { return !findWhat.IsEmpty(); }
    bool FindNext();
    bool FindPrior();
    void Close();

private:
    COutlineView& m_view;
};

class COutlineReplaceDlg {
public:
    enum : int { IDD = 371, IDC_FIND_WHAT = 1539, IDC_REPLACE_WITH = 1036, IDC_FIND_NEXT = 1037, IDC_REPLACE = 3,
                 IDC_REPLACE_ALL = 1541, IDC_MATCH_CASE = 1538, IDC_HELP = 1057 };
    explicit COutlineReplaceDlg(COutlineView& view);
    CString findWhat, replaceWith;
    bool matchCase = false;
    bool CanFind() const { return !findWhat.IsEmpty(); }
    // "Replace" is enabled while a found match is shown.
    bool CanReplace() const { return m_replaceEnabled; }
    bool FindNext();
    bool Replace();
    // True when something was replaced: the dialog takes its values over and closes.
    // Otherwise "Not found" and it stays open.
    bool ReplaceAll();
    void Close();

private:
    COutlineView& m_view;
    bool m_replaceEnabled = false;
};
