// A typed key in the running program: the key goes through the X server (XTest) to the
// script view of a 120-page script, which edits, lays out and repaints; then the program
// settles (its idle chores, the toolbars' and status panes' updates) and the X server has
// drawn it all. A word is typed and taken back with Backspace, a key an iteration.
//
// The time counted is the program's own CPU time (all its threads) from sending the key
// until the program has settled, the goal at most 1 ms a key. Two figures beside it:
// handler_ms, the CPU inside the toolkit's event handler (the key, the paints) and the
// idle passes alone, which leaves out what the harness does around them (sending the key,
// asking the event loop again and again whether anything is pending, waiting for the X
// server); and the median and 90th percentile of the keys.
#include "bench/ScriptGenerator.h"
#include "bench/ui/UiBench.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CTaviShell.h"
#include "app/ui/CTaviView.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/time.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The CPU spent in the program's handlers: every event the toolkit hands to its widgets
// (the key, the paints) and every idle pass, counted once where one runs inside another.
struct HANDLER_CPU {
    double total = 0;
    int depth = 0;
    double started = 0;
    void Enter()
    {
        if (depth++ == 0)
            started = ProcessCpuSeconds();
    }
    void Leave()
    {
        if (--depth == 0)
            total += ProcessCpuSeconds() - started;
    }
};
HANDLER_CPU g_handlers;

void TimedEvent(GdkEvent* event, gpointer)
{
    g_handlers.Enter();
    gtk_main_do_event(event);
    g_handlers.Leave();
}

// The toolkit's own handler, put back after the timed keys.
void PlainEvent(GdkEvent* event, gpointer) { gtk_main_do_event(event); }

// The window's paints, counted while the benchmark waits for the window to go quiet.
int g_exposes = 0;
void CountedEvent(GdkEvent* event, gpointer)
{
    if (event->type == GDK_EXPOSE)
        g_exposes++;
    gtk_main_do_event(event);
}

// Runs the program until nothing has been drawn for a while. A window that has just opened
// shows its scroll bars' indicators, holds them for two seconds and fades them out: a frame
// every 16 ms over the script view and the explorer's tree, for about three seconds after
// the opening, which is no part of a typed key.
void WaitUntilQuiet()
{
    gdk_event_handler_set(CountedEvent, nullptr, nullptr);
    const wxLongLong deadline = wxGetLocalTimeMillis() + 15000;
    wxLongLong quietSince = wxGetLocalTimeMillis();
    while (wxGetLocalTimeMillis() < deadline && wxGetLocalTimeMillis() - quietSince < 2500) {
        const int before = g_exposes;
        uibench::Settle();
        wxMilliSleep(5);
        if (g_exposes != before)
            quietSince = wxGetLocalTimeMillis();
    }
    gdk_event_handler_set(PlainEvent, nullptr, nullptr);
}

bool TimedIdle()
{
    g_handlers.Enter();
    const bool more = uibench::IdlePass();
    g_handlers.Leave();
    return more;
}

// As uibench::Settle, with the idle passes counted.
void SettleTimed() { uibench::Settle(TimedIdle); }

// One key, from sending it until the program has settled and the X server has drawn it.
// The key is pressed and released through XTest on the program's own connection, as a
// keyboard would; the simulator's pause after a key and its extra connection stay out.
// Out of line, so that an instruction count can be taken of it alone.
__attribute__((noinline)) void TypeOneKey(int key, const CParagraph& target, int length)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const KeySym symbol = key == WXK_BACK ? XK_BackSpace : key == ' ' ? XK_space : KeySym(key);
    const KeyCode code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    // The key has been handled when the paragraph's length moved; until then the loop
    // waits for the X server's events.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int i = 0; i < 1000 && target.GetLength() == length; i++)
        loop->Dispatch();
    SettleTimed();
}

void BM_TypeKeyInScriptWindow(benchmark::State& state)
{
    CTaviShell shell;
    shell.installMessageBoxes = false;
    if (!shell.Start({}, wxTheApp)) {
        state.SkipWithError("the shell did not start");
        return;
    }
    uibench::CurrentShell() = &shell;
    CMainFrame* frame = shell.GetFrame();
    frame->SetSize(0, 0, 1200, 900);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    CTaviDoc& doc = shell.GetDocument();
    GenerateScript(doc, 120, 4242);
    AddHeadingDetails(doc);
    doc.UndoFlushCue();
    doc.ForgetViewWidth();
    doc.NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    auto* view = dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", frame));
    if (!view) {
        uibench::CurrentShell() = nullptr;
        state.SkipWithError("no script view");
        return;
    }
    // An action paragraph in the middle of the script, the caret at its end.
    std::vector<CParagraph*> actions;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_ACTION)
            actions.push_back(p);
    CParagraph* target = actions[actions.size() / 2];
    wxUIActionSimulator sim;
    for (int i = 0; i < 20; i++)
        uibench::Settle();
    sim.MouseMove(view->GetScreenRect().GetPosition() + wxPoint(40, 40));
    view->SetFocus();
    view->CaretSetPos(target, target->GetLength() - 1);
    for (int i = 0; i < 20; i++)
        uibench::Settle();
    WaitUntilQuiet();

    const char* const word = "fridge ";
    int typed = 0;
    std::vector<double> times;
    std::vector<double> handlerTimes;
    for (auto _ : state) {
        // A writer's pace: the next key comes after the program has gone quiet (its timers
        // and the toolbars' updates of the pause happen outside the time counted).
        const wxLongLong until = wxGetLocalTimeMillis() + 60;
        while (wxGetLocalTimeMillis() < until) {
            uibench::Settle();
            wxMilliSleep(5);
        }
        uibench::Settle();
        const int length = target->GetLength();
        // The toolkit's own handler is put back after a yield: ours goes in before each key.
        gdk_event_handler_set(TimedEvent, nullptr, nullptr);
        g_handlers.total = 0;
        const double start = ProcessCpuSeconds();
        int key = WXK_BACK;
        if (typed < 7)
            key = word[typed++];
        else if (++typed == 14)
            typed = 0;
        TypeOneKey(key, *target, length);
        const double spent = ProcessCpuSeconds() - start;
        gdk_event_handler_set(PlainEvent, nullptr, nullptr);
        times.push_back(spent);
        handlerTimes.push_back(g_handlers.total);
        state.SetIterationTime(spent);
    }
    state.SetItemsProcessed(state.iterations());
    // The typical key beside the mean, which the occasional idle chore raises.
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2] * 1000;
        state.counters["p90_ms"] = times[times.size() * 9 / 10] * 1000;
        double handlers = 0;
        for (double t : handlerTimes)
            handlers += t;
        state.counters["handler_ms"] = handlers / double(handlerTimes.size()) * 1000;
        std::sort(handlerTimes.begin(), handlerTimes.end());
        state.counters["handler_median_ms"] = handlerTimes[handlerTimes.size() / 2] * 1000;
    }
    doc.SetModifiedFlag(FALSE);
    uibench::CurrentShell() = nullptr;
}
BENCHMARK(BM_TypeKeyInScriptWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(140);

} // namespace
