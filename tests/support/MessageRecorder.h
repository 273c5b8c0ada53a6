// MessageRecorder: records the message boxes shown while it lives.
#pragma once

#include "platform/base/AfxMessageBox.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Installs a handler that keeps each box's text and type and answers `answer`, or, with
// DefaultButton, each box's default button as a person pressing Enter would; the handler
// it replaced comes back when it goes.
class MessageRecorder {
public:
    static constexpr int DefaultButton = 0;

    explicit MessageRecorder(int answer = IDOK) : answer(answer)
    {
        m_previous = SetMessageBoxHandler([this](const CString& text, UINT type, UINT) {
            texts.push_back(text.Str());
            types.push_back(type);
            if (onShow)
                onShow(texts.back());
            return this->answer == DefaultButton ? DefaultAnswer(type) : this->answer;
        });
    }
    ~MessageRecorder() { SetMessageBoxHandler(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The newest text; empty when no box was shown.
    std::string Last() const { return texts.empty() ? std::string() : texts.back(); }
    // Whether a box with exactly this text was shown.
    bool Saw(const std::string& text) const
    {
        for (const std::string& t : texts)
            if (t == text)
                return true;
        return false;
    }

    std::vector<std::string> texts;
    std::vector<UINT> types;
    int answer;
    // Called with each text as it is shown, for recorders that keep one ordered log.
    std::function<void(const std::string&)> onShow;

private:
    static int DefaultAnswer(UINT type)
    {
        const bool second = (type & MB_DEFBUTTON2) != 0;
        switch (type & 0x0F) {
        case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
        case MB_YESNO:
        case MB_YESNOCANCEL: return second ? IDNO : IDYES;
        default: return IDOK;
        }
    }

    MessageBoxHandler m_previous;
};

} // namespace testsupport
