// Message boxes for the model. The model asks through AfxMessageBox; the user interface
// installs the host that shows the box, and tests install a recording one. Without a
// host the text goes to the standard error stream and the default button is answered.
#pragma once

#include "platform/base/CString.h"

enum : UINT {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};

enum { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class IMessageBoxHost {
public:
    virtual ~IMessageBoxHost() = default;
    // Shows the text with the buttons and icon of type; answers the button pressed.
    virtual int ShowMessageBox(const CString& text, UINT type) = 0;
};

// The host stays the caller's; null removes it. Answers the previous host.
IMessageBoxHost* SetMessageBoxHost(IMessageBoxHost* host);

int AfxMessageBox(const char* text, UINT type = MB_OK);
