// Command routing by the system's command ids. A CCmdTarget holds command handlers and
// update handlers (single ids or ranges); CCmdUI carries what an update handler decides
// (enabled, check state, text); CCommandRouter walks the targets the frame supplies.
//
// The update handler is the command's gate: Execute runs the update first and refuses a
// command that comes out disabled, whether it came from a menu, a toolbar button, an
// accelerator or a posted message. A command that no target handles is disabled, even when
// an update handler would enable it; one that has a handler but no update handler is
// enabled.
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <vector>

class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    void Enable(BOOL on = TRUE) { m_enabled = on != FALSE; m_enableSet = true; }
    // 0 clear, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1) { m_check = check; }
    void SetText(const CString& text) { m_text = text; m_textSet = true; }

    UINT m_nID;
    bool m_enabled = true;
    bool m_enableSet = false;
    int m_check = 0;
    bool m_textSet = false;
    CString m_text;
};

class CCmdTarget {
public:
    using Handler = std::function<void(UINT id)>;
    using UpdateHandler = std::function<void(CCmdUI& ui)>;

    virtual ~CCmdTarget() = default;
    // Binding an id again replaces its handler (the later binding answers).
    void OnCommand(UINT id, std::function<void()> handler);
    void OnCommandRange(UINT first, UINT last, Handler handler);
    void OnUpdate(UINT id, UpdateHandler handler);
    void OnUpdateRange(UINT first, UINT last, UpdateHandler handler);

    bool HasCommand(UINT id) const;
    // Runs the update handler of the id when there is one.
    bool RunUpdate(CCmdUI& ui) const;
    // Runs the command handler of the id when there is one.
    bool RunCommand(UINT id) const;

private:
    struct Entry {
        UINT first, last;
        Handler command;
        UpdateHandler update;
    };
    const Entry* Find(UINT id, bool update) const;
    std::vector<Entry> m_entries;
};

class CCommandRouter {
public:
    // The targets in routing order (active view, document adapter, frame, application,
    // then the other visible views), asked afresh for every command.
    std::function<std::vector<CCmdTarget*>()> route;
    // Runs before a command executes (ends string edits, broadcasts hints, logs).
    std::function<void(UINT id)> preStep;

    // The update state of the command.
    CCmdUI Update(UINT id) const;
    // Runs the command when its update leaves it enabled; false when refused or unhandled.
    bool Execute(UINT id) const;
    // Whether a target of the route has a command handler for the id (whatever its gate says).
    bool IsHandled(UINT id) const;
};
