// MessageRecorder: records the message boxes shown while it lives.
#pragma once

#include "platform/base/AfxMessageBox.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Installs a handler that keeps each box's text and type and answers `answer`; the
// handler it replaced comes back when it goes.
class MessageRecorder {
public:
    explicit MessageRecorder(int answer = IDOK) : answer(answer)
    {
        m_previous = SetMessageBoxHandler([this](const CString& text, UINT type, UINT) {
            texts.push_back(text.Str());
            types.push_back(type);
            if (onShow)
                onShow(texts.back());
            return this->answer;
        });
    }
    ~MessageRecorder() { SetMessageBoxHandler(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The newest text; empty when no box was shown.
    std::string Last() const { return texts.empty() ? std::string() : texts.back(); }

    std::vector<std::string> texts;
    std::vector<UINT> types;
    int answer;
    // Called with each text as it is shown, for recorders that keep one ordered log.
    std::function<void(const std::string&)> onShow;

private:
    MessageBoxHandler m_previous;
};

} // namespace testsupport
