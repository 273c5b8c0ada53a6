// CIdleLoop: the idle processing of the class library. After a message that counts as
// input, the chores run with the counts 0, 1, 2, ...; the chore function answers whether
// it wants more. One idle call runs count after count until the chores are done or an
// event waits (the toolkit walks every window after each idle call, so a call should do
// as much as it can while nothing waits). When the chores say no, the loop sleeps until
// the next input (timers, paints and the idle and update events of the toolkit never
// restart it; the frame's wake timer queues a wake event that does).
//
// The counting is headless; Attach binds it to a wx application: wxEVT_IDLE drives it and
// FilterEvent restarts it on the events of the whitelist.
#pragma once

#include <functional>

class wxApp;
class wxEvent;
class wxEvtHandler;
class wxIdleEvent;
class wxCommandEvent;

class wxWindow;

// Idle events go to the application (the chores) and to the windows that ask for them,
// not to every window of the program at every pass (the windows' own idle work, the
// toolkit's OnInternalIdle, runs for all of them as before). A window with an idle handler
// of its own, or of a toolkit class that has one, asks with WantIdleEvents.
void SendIdleEventsOnlyWhereAsked();
void WantIdleEvents(wxWindow* window);

class CIdleLoop {
public:
    using Chores = std::function<bool(long count)>;

    void SetChores(Chores chores) { m_chores = std::move(chores); }
    // The counts at which the chores do nothing: such a count runs in the same idle call as
    // the count after it, whatever waits (it takes no time). Empty: every count works.
    void SetQuietCounts(std::function<bool(long count)> quiet) { m_quiet = std::move(quiet); }
    // Asked after each count that worked: true while an event waits to be handled, which
    // ends the idle call there (the next call goes on with the next count). Empty: an idle
    // call ends at each count that works.
    void SetEventWaiting(std::function<bool()> waiting) { m_waiting = std::move(waiting); }
    // The toolkit's probe for SetEventWaiting: an event from the display (read or not yet
    // read) or an event queued to the application. Cheap: no turn of the main loop.
    static bool ToolkitEventWaiting();
    // Input arrived: the next idle call has the count 0.
    void Restart();
    // One idle call: the counts from the current one on, until the chores are done or a
    // count that worked finds an event waiting. True when the chores asked for more.
    bool OnIdle();
    bool IsActive() const { return m_active; }
    long GetCount() const { return m_count; }

    // The event type that wakes the loop (queued by the frame's wake timer).
    static int WakeEventType();
    // Queues a wake event to the handler.
    static void QueueWake(wxEvtHandler* handler);
    // True for the events that restart the chores: key down, char, mouse buttons and
    // wheel, motion to a new position, menu and toolbar commands, the wake event.
    bool IsInputEvent(const wxEvent& event);

    // The wx side: the application's idle events call OnIdle and ask for more while the
    // chores want it. The application's FilterEvent calls Filter for every event.
    void Attach(wxApp* app);
    void Detach();
    void Filter(const wxEvent& event);

private:
    void HandleIdle(wxIdleEvent& event);
    void HandleWake(wxCommandEvent& event) {}

    Chores m_chores;
    std::function<bool(long count)> m_quiet;
    std::function<bool()> m_waiting;
    long m_count = 0;
    bool m_active = true;
    wxApp* m_app = nullptr;
    long m_lastX = -1, m_lastY = -1;
};
