// Windowed tests: the real event loop, simulated keys and mouse (XTest), screenshots and
// pixels read back from the X server. Run under Xvfb with the X11 backend (ctest and
// scripts/run-tests-whole do), one windowed test at a time.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <sys/types.h>

#include <functional>
#include <string>

class CTaviShell;
class wxWindow;

class wxApp;

namespace uitest {

// Whether the test executable was only asked to list its tests (which needs no display).
bool ListsTestsOnly(int argc, char** argv);
// Starts the toolkit for windowed tests with `app` as the application object: the X11
// backend, no overlay scroll bars, assertions printed instead of shown (a modal assertion
// box nobody answers would hang the test), image handlers. FALSE (said on stderr)
// without a display.
bool StartTestToolkit(wxApp* app, char* program);

// The shell whose idle loop the test application feeds (null: none).
void SetCurrentShell(CTaviShell* shell);
CTaviShell* GetCurrentShell();

// Runs the toolkit's real loop for ms milliseconds (never Yield: it sends idle events).
void RunLoopFor(int ms);
// Runs the loop until the condition holds or timeoutMs passed; answers the condition.
bool RunUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
// Waits for the X server to draw everything asked of it.
void SyncDisplay();

// The pointer goes to the window's centre first: without a window manager the X focus
// follows the pointer.
void PointAt(wxWindow* window);
// A key press (down and up) with wxMOD_* modifiers, then the loop runs a little.
void PressKey(int keyCode, int modifiers = 0);
void ClickAt(wxWindow* window, int x, int y);
// Types letters, digits and spaces as keys (capitals with Shift) into the focused window.
void TypeText(const std::string& text);

// The screen's pixels of a window (client area) as the X server shows them.
wxImage GrabWindow(wxWindow* window);
// Saves the whole screen as PNG under the build's screenshots folder; answers the path.
std::string SaveScreenshot(const std::string& name);
// Pixels that differ between two images of one size; -1 when the sizes differ.
long CountDifferingPixels(const wxImage& a, const wxImage& b);

// The mapped top-level X window of another process (GTK marks its windows with
// _NET_WM_PID), or 0; and where a window stands on the screen (empty when it is gone).
unsigned long WindowOfProcess(pid_t pid);
wxRect ScreenRectOfWindow(unsigned long window);
// Whether a window manager has taken the top-level window into a frame of its own (its
// X window is no longer a child of the root).
bool IsFramedByWindowManager(wxWindow* top);

// Runs `drive` on the first shown window of type W once it is up, while `command` holds
// its modal loop. The drive must end the loop as its last act (EndWithClick or a key
// sent without running the loop), since a loop run after that would take the exit.
template <class W>
int DriveModal(const std::function<void(W&)>& drive, const std::function<void()>& command)
{
    int shown = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* wnd = dynamic_cast<W*>(top); wnd && wnd->IsShown()) {
                shown++;
                RunLoopFor(150);
                drive(*wnd);
                return;
            }
        timer.StartOnce(100);
    });
    timer.StartOnce(200);
    command();
    return shown;
}

// Drives the first window of type W that shows while the watch stands, once, from a
// timer of the loop that runs it: a window opened after another modal one has ended, or
// from a button whose click must be left to the loop (EndWithClick) because what it opens
// ends the window the click came from.
template <class W>
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(W&)> drive) : m_drive(std::move(drive))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_driven)
                return;
            for (wxWindow* top : wxTopLevelWindows)
                if (auto* wnd = dynamic_cast<W*>(top); wnd && wnd->IsShown()) {
                    m_driven = true;
                    m_timer.Stop();
                    RunLoopFor(150);
                    m_drive(*wnd);
                    return;
                }
        });
        m_timer.Start(100);
    }
    bool Driven() const { return m_driven; }

private:
    std::function<void(W&)> m_drive;
    wxTimer m_timer;
    bool m_driven = false;
};

// A click on the window's centre that leaves the loop to the modal window.
void EndWithClick(wxWindow* button);

// Runs `command`, which shows the toolkit's own message boxes (native GTK dialogs, no
// toolkit windows): each box, once it is on the screen, is saved as a screenshot named
// `screenshot` (with its number after the first) and answered with `key` (Return takes
// the default button, Escape cancels). Answers how many boxes were answered so.
int AnswerNativeBoxes(const std::string& screenshot, int key, const std::function<void()>& command);

} // namespace uitest
