// A running program for a windowed test: the shell started on a new script, its frame at
// a known size on the Xvfb screen, message boxes recorded (answering `answer`).
#pragma once

#include "app/ui/CMainFrame.h"
#include "app/ui/CTaviShell.h"
#include "tests/support/MessageRecorder.h"
#include "tests/ui/UiHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The frame's wx id of a system command.
    int WxId(UINT id) { return frame->GetIds().ToWx(id); }
    // Menu state after the update handlers ran, as the menu shows it when opened.
    bool MenuEnabled(UINT id);
    bool MenuChecked(UINT id);
    // The Script tab's view, clicked so that it has the focus (null when there is none).
    class CTaviView* FocusScriptView();

    std::unique_ptr<CTaviShell> shell;
    CMainFrame* frame = nullptr;
    std::unique_ptr<testsupport::MessageRecorder> boxes;
};

class CTaviView;

// The toolkit's message boxes, shown for real over the frame (for uitest::AnswerNativeBoxes
// to answer), with their texts kept; the recording handler comes back when it goes.
class RealMessageBoxes {
public:
    explicit RealMessageBoxes(std::function<wxWindow*()> parent);
    ~RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;
    std::vector<std::string> texts;

private:
    MessageBoxHandler m_previous;
};

// The running program with the focus in its script view.
class ScriptViewShellTest : public ShellTest {
protected:
    void SetUp() override;
    CTaviView* view = nullptr;
};
