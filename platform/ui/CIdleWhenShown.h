// CIdleWhenShown: a window whose idle work waits while it is hidden. The toolkit walks
// every window of the program after each idle call (its own deferred work: tab order,
// deferred showing, a generic control's layout, update events); a hidden page or pane and
// its children stay out of that walk, and when the window is mapped again it makes the
// walk of its subtree at once, before it is drawn, so that nothing that piled up is lost
// or shown late.
//
// Only for containers that are shown and hidden as a whole (a tab's page, a floating
// pane): what their children do at idle time matters only while they show. A tab set
// hides its pages without telling them (IsShown follows the toolkit's child visibility),
// so the catching up follows the mapping, which every way of showing a window goes through.
#pragma once

#include <gtk/gtk.h>
#include <wx/event.h>
#include <wx/window.h>

template <class Base> class CIdleWhenShown : public Base {
public:
    using Base::Base;
    ~CIdleWhenShown() override
    {
        if (this->m_widget)
            g_signal_handlers_disconnect_by_data(this->m_widget, this);
    }

    bool SendIdleEvents(wxIdleEvent& event) override
    {
        if (!this->IsShown())
            return false;
        return Base::SendIdleEvents(event);
    }

private:
    static void OnMapped(GtkWidget*, gpointer self) { static_cast<CIdleWhenShown*>(self)->CatchUp(); }
    void CatchUp()
    {
        if (!this->IsShown())
            return;
        wxIdleEvent idle;
        Base::SendIdleEvents(idle);
    }
    // After the toolkit's own handler, so that the children are mapped too.
    bool ConnectMapped()
    {
        if (this->m_widget)
            g_signal_connect_after(this->m_widget, "map", G_CALLBACK(OnMapped), this);
        return true;
    }
    bool m_mappedConnected = ConnectMapped();
};
