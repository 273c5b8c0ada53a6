/*
 * Runs the idle chores in counted steps after input and stops when they ask for no more. Filter
 * sees the events and calls Restart for those that count as input; HandleIdle then drives OnIdle
 * and requests further idle events while work remains. The count and the active flag carry the
 * state from one idle call to the next.
 */
#include "platform/ui/CIdleLoop.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/window.h>

#include <gdk/gdk.h>

namespace {
wxDEFINE_EVENT(EVT_TAVI_IDLE_WAKE, wxCommandEvent);
}

void SendIdleEventsOnlyWhereAsked() { wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED); }

void WantIdleEvents(wxWindow* window)
{
    if (window)
        window->SetExtraStyle(window->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
}

void CIdleLoop::Restart()
{
    m_count = 0;
    m_active = true;
}

// The count goes up before either exit, so the next call continues with the following step. If the
// chores want more after 0 and only 0 is quiet, counts 0 and 1 share a call; after 1 the call ends
// if an event waits or no probe is set.
bool CIdleLoop::OnIdle()
{
    // The toolkit sends an idle event after every batch of events, timers included; the
    // chores run only after input.
    if (!m_active)
        return false;
    bool more = false;
    for (;;) {
        more = m_chores ? m_chores(m_count) : false;
        const bool quiet = m_quiet && m_quiet(m_count);
        m_count++;
        if (!more)
            break;
        // Input that came while the count ran is handled before the next count, as soon
        // as it would have been with one count a call.
        if (!quiet && (!m_waiting || m_waiting()))
            break;
    }
    if (!more)
        m_active = false;
    return more;
}

bool CIdleLoop::ToolkitEventWaiting()
{
    if (wxTheApp && wxTheApp->HasPendingEvents())
        return true;
    return gdk_events_pending();
}

int CIdleLoop::WakeEventType() { return EVT_TAVI_IDLE_WAKE; }

// QueueEvent takes ownership of the event, so it is not deleted here.
void CIdleLoop::QueueWake(wxEvtHandler* handler)
{
    if (handler)
        handler->QueueEvent(new wxCommandEvent(EVT_TAVI_IDLE_WAKE));
}

bool CIdleLoop::IsInputEvent(const wxEvent& event)
{
    wxEventType t = event.GetEventType();
    if (t == EVT_TAVI_IDLE_WAKE || t == wxEVT_KEY_DOWN || t == wxEVT_CHAR || t == wxEVT_CHAR_HOOK ||
        t == wxEVT_LEFT_DOWN || t == wxEVT_LEFT_UP || t == wxEVT_RIGHT_DOWN || t == wxEVT_RIGHT_UP ||
        t == wxEVT_MIDDLE_DOWN || t == wxEVT_MIDDLE_UP || t == wxEVT_LEFT_DCLICK || t == wxEVT_MOUSEWHEEL ||
        t == wxEVT_MENU || t == wxEVT_TOOL)
        return true;
    // A motion event that repeats the last position is no input. The test stores each new
    // position, so asking twice about the same event gives true, then false.
    if (t == wxEVT_MOTION) {
        const auto& m = static_cast<const wxMouseEvent&>(event);
        wxPoint p = m.GetPosition();
        if (p.x == m_lastX && p.y == m_lastY)
            return false;
        m_lastX = p.x;
        m_lastY = p.y;
        return true;
    }
    return false;
}

void CIdleLoop::Filter(const wxEvent& event)
{
    if (IsInputEvent(event))
        Restart();
}

void CIdleLoop::HandleIdle(wxIdleEvent& event)
{
    if (OnIdle())
        event.RequestMore();
    // Skipping lets other handlers see the idle event too.
    event.Skip();
}

void CIdleLoop::Attach(wxApp* app)
{
    m_app = app;
    app->Bind(wxEVT_IDLE, &CIdleLoop::HandleIdle, this);
    app->Bind(EVT_TAVI_IDLE_WAKE, &CIdleLoop::HandleWake, this);
}

// Unbind needs the same method and object as Attach; clearing the pointer makes a second call
// harmless.
void CIdleLoop::Detach()
{
    if (m_app) {
        m_app->Unbind(wxEVT_IDLE, &CIdleLoop::HandleIdle, this);
        m_app->Unbind(EVT_TAVI_IDLE_WAKE, &CIdleLoop::HandleWake, this);
        m_app = nullptr;
    }
}
