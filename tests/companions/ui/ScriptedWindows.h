// Driving modal windows from a test: the code under test runs its dialogs in their own
// loops while a timer plays a script of steps, each waiting for what it acts on (a
// dialog of a class, a message box with a text) and then acting with simulated keys and
// mouse, as a user would.
#pragma once

#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>
#include <vector>

namespace uitest {

struct SCRIPT_STEP {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
};

// Runs `run` while the steps play; answers the names of the steps that never came
// (empty when the whole script ran). A step that does not come within timeoutMs fails
// the script, and the windows still open are cancelled so that `run` returns.
std::vector<std::string> RunScripted(const std::function<void()>& run, const std::vector<SCRIPT_STEP>& steps,
                                     int timeoutMs = 15000);

// The shown top-level window of class T (the newest), or null.
template <class T> T* FindShown()
{
    T* found = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* t = dynamic_cast<T*>(w); t && t->IsShown())
            found = t;
    return found;
}

// The shown message box whose text holds `text`, or null.
GtkWidget* FindMessageBox(const std::string& text);
// Its main and secondary text.
std::string MessageBoxText(GtkWidget* box);
// Clicks the button labelled `label` (mnemonics ignored) in a toolkit dialog.
bool ClickButton(GtkWidget* dialog, const std::string& label);
// Runs the events that come for ms milliseconds, one at a time on the loop that runs, so
// that a modal window opened by one of them simply nests (no loop is told to exit).
void Pump(int ms);
// Clicks a control of our own windows at its centre.
void Click(wxWindow* control);

} // namespace uitest
