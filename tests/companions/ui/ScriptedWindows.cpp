#include "tests/companions/ui/ScriptedWindows.h"

#include "tests/ui/UiHarness.h"

#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace uitest {

void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        // Inside a toolkit message box no loop of ours runs: its own loop is fed directly.
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop && loop->Pending())
            loop->Dispatch();
        else if (!loop && g_main_context_pending(nullptr))
            g_main_context_iteration(nullptr, FALSE);
        else
            wxMilliSleep(5);
    }
}

namespace {

std::string WithoutMnemonics(const char* label)
{
    std::string out;
    for (const char* p = label; p && *p; ++p)
        if (*p != '_')
            out += *p;
    return out;
}

GtkWidget* FindButton(GtkWidget* widget, const std::string& label)
{
    if (GTK_IS_BUTTON(widget) && WithoutMnemonics(gtk_button_get_label(GTK_BUTTON(widget))) == label)
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* c = children; c && !found; c = c->next)
        found = FindButton(GTK_WIDGET(c->data), label);
    g_list_free(children);
    return found;
}

// Closes what is left open, so that the code under test comes back.
void CancelEverything()
{
    GList* all = gtk_window_list_toplevels();
    for (GList* w = all; w; w = w->next)
        if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
            gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_CANCEL);
    g_list_free(all);
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal())
            d->EndModal(wxID_CANCEL);
}

// The window that takes input now: a message box when one is up, else the newest modal
// dialog of ours.
const void* TopWindow()
{
    const void* top = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* w = all; w && !top; w = w->next)
        if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            top = w->data;
    g_list_free(all);
    if (top)
        return top;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal())
            top = d;
    return top;
}

} // namespace

std::vector<std::string> RunScripted(const std::function<void()>& run, const std::vector<SCRIPT_STEP>& steps,
                                     int timeoutMs)
{
    size_t next = 0;
    bool starting = false, gaveUp = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A step's action may open a modal window (a click on "Options..."): the next step
    // acts inside that window's loop while the earlier action waits for it to close. A
    // timer's source does not fire again while its handler runs, so each step starts a
    // fresh timer for the steps after it. A step starts only when the window that takes
    // input is none an earlier, unfinished action started on: not while one waits for its
    // own clicks (a dialog it closed is still ending), only inside a window it opened.
    std::vector<std::unique_ptr<wxTimer>> timers;
    std::vector<const void*> acting;
    std::function<void()> tick = [&] {
        if (starting || std::find(acting.begin(), acting.end(), TopWindow()) != acting.end())
            return;
        if (gaveUp || next >= steps.size()) {
            if (gaveUp)
                CancelEverything();
            return;
        }
        if (!steps[next].ready()) {
            gaveUp = std::chrono::steady_clock::now() > deadline;
            return;
        }
        starting = true;
        Pump(150); // the window is drawn and takes input
        starting = false;
        const size_t step = next++;
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        auto timer = std::make_unique<wxTimer>();
        timer->Bind(wxEVT_TIMER, [&](wxTimerEvent&) { tick(); });
        timer->Start(50);
        timers.push_back(std::move(timer));
        acting.push_back(TopWindow());
        steps[step].act();
        acting.pop_back();
    };
    auto first = std::make_unique<wxTimer>();
    first->Bind(wxEVT_TIMER, [&](wxTimerEvent&) { tick(); });
    first->Start(50);
    timers.push_back(std::move(first));
    run();
    for (auto& t : timers)
        t->Stop();
    std::vector<std::string> missing;
    for (size_t i = next; i < steps.size(); ++i)
        missing.push_back(steps[i].name);
    return missing;
}

std::string MessageBoxText(GtkWidget* box)
{
    gchar* text = nullptr;
    gchar* secondary = nullptr;
    g_object_get(G_OBJECT(box), "text", &text, "secondary-text", &secondary, nullptr);
    std::string out = text ? text : "";
    if (secondary)
        out += std::string("\n") + secondary;
    g_free(text);
    g_free(secondary);
    return out;
}

GtkWidget* FindMessageBox(const std::string& text)
{
    GList* all = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* w = all; w && !found; w = w->next) {
        GtkWidget* widget = GTK_WIDGET(w->data);
        if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_mapped(widget) &&
            MessageBoxText(widget).find(text) != std::string::npos)
            found = widget;
    }
    g_list_free(all);
    return found;
}

bool ClickButton(GtkWidget* dialog, const std::string& label)
{
    GtkWidget* button = FindButton(dialog, label);
    if (!button)
        return false;
    GtkWidget* top = gtk_widget_get_toplevel(button);
    int x = 0, y = 0, ox = 0, oy = 0;
    gtk_widget_translate_coordinates(button, top, 0, 0, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    GtkAllocation a;
    gtk_widget_get_allocation(button, &a);
    wxUIActionSimulator sim;
    sim.MouseMove(ox + x + a.width / 2, oy + y + a.height / 2);
    Pump(60);
    sim.MouseClick();
    Pump(120);
    return true;
}

void Click(wxWindow* control)
{
    const wxRect r = control->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    Pump(60);
    sim.MouseClick();
    Pump(120);
}

} // namespace uitest
