// UiRecorder: records what the model asks of the user interface while it lives.
#pragma once

#include "common/CAppUiHooks.h"
#include "tests/support/MessageRecorder.h"

#include <string>
#include <vector>

namespace testsupport {

// Installs itself as the application's UI hooks (and a message recorder answering
// `answer`); the hooks it replaced come back when it goes. Every request also goes to
// one ordered log: "message:<text>", "sound:<id>", "help:<topic>", "clear modified",
// "close", "quit".
class UiRecorder : public CAppUiHooks {
public:
    explicit UiRecorder(int answer = IDYES) : boxes(answer)
    {
        boxes.onShow = [this](const std::string& text) { events.push_back("message:" + text); };
        m_previous = SetAppUiHooks(this);
    }
    ~UiRecorder() override { SetAppUiHooks(m_previous); }
    UiRecorder(const UiRecorder&) = delete;
    UiRecorder& operator=(const UiRecorder&) = delete;

    void ClearDocumentModified() override { events.push_back("clear modified"); }
    void CloseMainWindow() override { events.push_back("close"); }
    int PlaySoundResource(int id) override
    {
        sounds.push_back(id);
        events.push_back("sound:" + std::to_string(id));
        return 1;
    }

    bool ShowHelpTopic(int topic) override
    {
        events.push_back("help:" + std::to_string(topic));
        return true;
    }

    MessageRecorder boxes;
    std::vector<int> sounds;
    std::vector<std::string> events;

private:
    CAppUiHooks* m_previous = nullptr;
};

} // namespace testsupport
