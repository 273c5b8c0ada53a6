// CThreadDlg: the headless half of "Thread Properties" (dialog 360): the caption, the
// thread name (edit 1522), the thread type (combo box 1510, offering the story themes)
// and the foreground and background colours (pickers 1508 and 1509). The caller fills
// the four values and reads them back after OK; the window comes with the shell.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <vector>

// The four values of the dialog (and its caption), filled before and read after it.
struct THREAD_PROPS {
    CString title; // "Insert Thread" or "Edit Thread Properties"
    CString name;
    CString type;
    COLORREF foreground = 0;
    COLORREF background = 0;
};

class CThreadDlg : public THREAD_PROPS {
public:
    enum { IDD = 360, IDC_NAME = 1522, IDC_TYPE = 1510, IDC_FOREGROUND = 1508, IDC_BACKGROUND = 1509 };

    // The lines of the type box: the story themes in table order.
    static std::vector<CString> GetTypeChoices();
    // OK with the texts as the window holds them: both are trimmed; an empty name says so,
    // and the dialog stays open (false).
    bool OnOK();
};
