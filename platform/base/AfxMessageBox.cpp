/*
 * Passes a message box to the installed handler; with none, prints the text to stderr and works
 * out the answer from the type bits. Threads share one handler, so both public functions reach it
 * under g_mutex.
 */
#include "platform/base/AfxMessageBox.h"

#include "platform/base/Encoding.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

// The button a box without a user would have focused: the first, or the second with
// MB_DEFBUTTON2.
int DefaultAnswer(UINT type)
{
    const bool second = (type & MB_DEFBUTTON2) != 0;
    // The low four bits name the button set: 0x0124 gives 4, a yes/no box, and its 0x0100 bit
    // turns IDYES into IDNO.
    switch (type & 0x0F) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_ABORTRETRYIGNORE: return second ? IDRETRY : IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_RETRYCANCEL: return second ? IDCANCEL : IDRETRY;
    default: return IDOK;
    }
}

} // namespace

int AfxMessageBox(const CString& text, UINT type, UINT helpId)
{
    MessageBoxHandler handler;
    {
        // Only the copy is made under the lock: a handler that opens another box or installs a new
        // handler would otherwise deadlock.
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = Handler();
    }
    if (handler)
        return handler(text, type, helpId);
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text.View()).c_str());
    return DefaultAnswer(type);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(Handler(), std::move(handler));
}
