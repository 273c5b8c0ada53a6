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

} // namespace

int AfxMessageBox(const CString& text, UINT type, UINT helpId)
{
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = Handler();
    }
    if (handler)
        return handler(text, type, helpId);
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text.View()).c_str());
    return IDOK;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(Handler(), std::move(handler));
}
