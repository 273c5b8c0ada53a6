// What the windowed benchmarks share: the toolkit's loop run until nothing is pending and
// the X server has drawn everything asked of it.
#pragma once

#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/evtloop.h>

class CTaviShell;

namespace uibench {

// The shell whose idle loop the benchmark application feeds every event, as the program's
// own application does (the idle chores then run after each key); null: none.
inline CTaviShell*& CurrentShell()
{
    static CTaviShell* shell = nullptr;
    return shell;
}

// Dispatches what is pending.
inline void DispatchPending()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop && loop->Pending())
        loop->Dispatch();
}

// Dispatches what is pending, then waits for the X server.
inline void Pump()
{
    DispatchPending();
    gdk_display_sync(gdk_display_get_default());
}

// One idle pass as the toolkit's idle callback makes it: the events queued to the
// application first (a CallAfter, the frame's wake), then the idle event. True when a
// window asks for more idle time.
inline bool IdlePass()
{
    wxTheApp->ProcessPendingEvents();
    return wxTheApp->ProcessIdle();
}

// Dispatches until the events are done and no window asks for more idle time (the idle
// chores, the toolbars' and menus' update handlers), as the program settles after a key;
// then waits for the X server to have drawn it all. `idle` makes each idle pass (a
// benchmark may count their time).
inline void Settle(bool (*idle)() = IdlePass)
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int i = 0; i < 200; i++) {
        DispatchPending();
        if (loop && loop->Pending())
            continue;
        if (!idle())
            break;
    }
    Pump();
}

} // namespace uibench
