// The commands of a headless view (an explorer, a single-page view): each id with its
// action and its update handler, which is the command's gate. The window that hosts the
// view binds every id to the frame's router and asks the view for the state.
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <vector>

// The state an update handler gives a command.
struct VIEW_CMD_UI {
    bool enabled = true;
    int check = 0;
    bool textSet = false;
    CString text;
    void Enable(bool on) { enabled = on; }
    void SetText(const CString& t)
    {
        text = t;
        textSet = true;
    }
    // Hands the state to the window's update object (Enable, SetCheck, SetText).
    template <class UI> void ApplyTo(UI& ui) const
    {
        ui.Enable(enabled);
        ui.SetCheck(check);
        if (textSet)
            ui.SetText(text);
    }
};

struct VIEW_COMMAND {
    UINT id;
    std::function<void()> run;
    std::function<void(VIEW_CMD_UI&)> update; // empty: always enabled
};

class CViewCommands {
public:
    // An id added again takes the new handlers.
    void Add(UINT id, std::function<void()> run, std::function<void(VIEW_CMD_UI&)> update = {});
    // Runs the command when its update leaves it enabled; false when refused or unknown.
    bool Run(UINT id) const;
    // The command's state into ui; false when the id is unknown.
    bool Update(UINT id, VIEW_CMD_UI& ui) const;
    const std::vector<VIEW_COMMAND>& GetCommands() const { return m_commands; }

private:
    std::vector<VIEW_COMMAND> m_commands;
};
