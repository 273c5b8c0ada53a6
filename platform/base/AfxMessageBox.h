// Message boxes for code below the user interface. The model calls AfxMessageBox; the
// windowed program installs a handler that shows a real box. Without one (tests, tools),
// the text goes to stderr and the answer is the box's default button (IDOK for an OK
// box, IDYES for a yes/no box, the second button with MB_DEFBUTTON2). Tests install a
// recording handler.
#pragma once

#include "platform/base/CString.h"

#include <functional>

enum : UINT {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_ICONHAND = 0x0010,
    MB_ICONERROR = 0x0010,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONWARNING = 0x0030,
    MB_ICONASTERISK = 0x0040,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
};

enum { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// (text, type, help id) -> the button pressed.
using MessageBoxHandler = std::function<int(const CString& text, UINT type, UINT helpId)>;

int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);
// Installs a handler and answers the one it replaces; an empty handler restores the default.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
