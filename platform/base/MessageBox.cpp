/*
 * Routes message boxes to the installed host, or prints the text and answers by itself when there
 * is none.
 */
#include "platform/base/MessageBox.h"

#include <cstdio>

namespace {
IMessageBoxHost* g_host = nullptr;

// The button a box without a user would have focused.
int DefaultAnswer(UINT type)
{
    // The low four bits select the buttons; icon and default-button flags lie above. MB_YESNO |
    // MB_ICONWARNING | MB_DEFBUTTON2 is 0x134, which leaves 4 and answers IDNO.
    const UINT buttons = type & 0x0F;
    const bool second = (type & MB_DEFBUTTON2) != 0;
    switch (buttons) {
    case MB_OKCANCEL:
        return second ? IDCANCEL : IDOK;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return second ? IDNO : IDYES;
    default:
        return IDOK;
    }
}
} // namespace

IMessageBoxHost* SetMessageBoxHost(IMessageBoxHost* host)
{
    IMessageBoxHost* previous = g_host;
    g_host = host;
    return previous;
}

int AfxMessageBox(const char* text, UINT type)
{
    const CString message(text);
    if (g_host)
        return g_host->ShowMessageBox(message, type);
    std::fprintf(stderr, "%s\n", message.GetString());
    return DefaultAnswer(type);
}
