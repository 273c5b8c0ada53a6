/*
 * Drives real windows for the tests: it starts wxWidgets on GTK's X11 backend, sends simulated
 * keys and clicks, and reads pixels back through the root window. StartTestToolkit has to succeed
 * first, because the display and window helpers need the connection it opens. The input helpers
 * run the event loop for a moment after sending, so the program has handled the input when they
 * return; EndWithClick leaves that to the modal loop around it. Waiting is built on RunLoopFor,
 * whose loops nest inside one another.
 */
#include "tests/ui/UiHarness.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

// X11 after the toolkit: its macros would clash with the toolkit's names.
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xatom.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace uitest {

namespace {
// Borrowed, not deleted here. The test application's FilterEvent reads it for each event, so it
// has to be set back to null before the shell is destroyed.
CTaviShell* g_shell = nullptr;
}

bool ListsTestsOnly(int argc, char** argv)
{
    // Starts at 1 to skip the program's name. The 18 characters are the whole flag, so a form with
    // a value, such as --gtest_list_tests=1, matches too. Ask before InitGoogleTest, which removes
    // the flags it recognises from argv.
    for (int i = 1; i < argc; i++)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return true;
    return false;
}

bool StartTestToolkit(wxApp* app, char* program)
{
    // Both variables are set before wxEntryStart because GTK reads its environment as it starts;
    // the 1 replaces a value inherited from the caller. The Xlib calls further down need an X11
    // display.
    setenv("GDK_BACKEND", "x11", 1);
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
    // Has to precede wxEntryStart, which would otherwise look for an application object of its own
    // making.
    wxApp::SetInstance(app);
    // The toolkit gets the program name only, so it never tries to parse the test runner's flags.
    int argc = 1;
    char* argv[] = {program, nullptr};
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the toolkit cannot start: no display?\n");
        return false;
    }
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
        std::fprintf(stderr, "wx assertion %s:%d %s %s\n", (const char*)file.utf8_str(), line,
                     (const char*)cond.utf8_str(), (const char*)msg.utf8_str());
    });
    // Checks and radios drawn in their final state at once: a screenshot taken soon after a
    // change shows the state, not a frame of the toolkit's transition.
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    wxInitAllImageHandlers();
    return true;
}

void SetCurrentShell(CTaviShell* shell) { g_shell = shell; }
CTaviShell* GetCurrentShell() { return g_shell; }

void RunLoopFor(int ms)
{
    // A fresh loop for each call, so this can be called from a handler that already runs inside
    // another loop.
    wxGUIEventLoop loop;
    wxTimer timer;
    // A modal dialog started inside this loop runs a loop of its own: this one ends only
    // once it is the innermost loop again.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // IsRunning holds only for the innermost active loop. While a dialog's loop is on top the
        // timer tries again every 20 ms, so the call can last longer than ms.
        if (loop.IsRunning())
            loop.Exit();
        else
            timer.StartOnce(20);
    });
    timer.StartOnce(ms);
    loop.Run();
}

bool RunUntil(const std::function<bool()>& condition, int timeoutMs)
{
    // The steady clock does not jump when the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the deadline: one that already holds answers true without
    // running the loop, even with a timeout of 0.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        RunLoopFor(20);
    }
    return true;
}

void SyncDisplay() { gdk_display_sync(gdk_display_get_default()); }

void PointAt(wxWindow* window)
{
    wxUIActionSimulator sim;
    wxRect r = window->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    RunLoopFor(60);
}

void PressKey(int keyCode, int modifiers)
{
    wxUIActionSimulator sim;
    sim.Char(keyCode, modifiers);
    RunLoopFor(120);
}

void TypeText(const std::string& text)
{
    wxUIActionSimulator sim;
    for (char ch : text) {
        // The simulator wants the unshifted key plus modifiers: 'R' is sent as 'r' with Shift,
        // while digits and spaces go as they are.
        const bool upper = ch >= 'A' && ch <= 'Z';
        sim.Char(upper ? ch - 'A' + 'a' : ch, upper ? wxMOD_SHIFT : 0);
        RunLoopFor(10);
    }
    RunLoopFor(100);
}

void ClickAt(wxWindow* window, int x, int y)
{
    wxUIActionSimulator sim;
    wxPoint p = window->ClientToScreen(wxPoint(x, y));
    sim.MouseMove(p);
    // Lets the window see the pointer arrive before the button goes down.
    RunLoopFor(60);
    sim.MouseClick();
    RunLoopFor(120);
}

// Takes over the caller's reference to the pixbuf and releases it. A null pixbuf gives an invalid
// image, for which CountDifferingPixels answers -1.
static wxImage FromPixbuf(GdkPixbuf* pixbuf)
{
    if (!pixbuf)
        return wxImage();
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf), channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    wxImage image(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Rows may be padded, so a row starts at y * stride, not y * w * channels. With 5
            // pixels of 3 channels and a stride of 16, pixel (2, 1) starts at byte 16 + 6 = 22. A
            // fourth channel, alpha, is skipped.
            const guchar* p = data + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(pixbuf);
    return image;
}

wxImage GrabWindow(wxWindow* window)
{
    SyncDisplay();
    // The copy is taken from the root window, so the client origin is turned into screen
    // coordinates, and whatever covers the window is in the picture too.
    wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    wxSize size = window->GetClientSize();
    GdkWindow* root = gdk_get_default_root_window();
    return FromPixbuf(gdk_pixbuf_get_from_window(root, origin.x, origin.y, size.x, size.y));
}

std::string SaveScreenshot(const std::string& name)
{
    SyncDisplay();
    const char* folder = std::getenv("TAVI_SCREENSHOTS");
    const char* tmp = std::getenv("TAVI_TEST_TMP");
    // A run by hand, outside ctest, writes under the system's temporary folder rather than
    // into whatever folder it was started from (which may be the source tree).
    std::string dir = folder ? folder : (tmp ? std::string(tmp) : std::filesystem::temp_directory_path().string()) +
                                            "/screenshots";
    // Creates the last folder of the path only; its parent has to exist. A folder that is already
    // there is simply used.
    mkdir(dir.c_str(), 0755);
    std::string path = dir + "/" + name + ".png";
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    if (pixbuf) {
        gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
        g_object_unref(pixbuf);
    }
    return path;
}

long CountDifferingPixels(const wxImage& a, const wxImage& b)
{
    // Invalid images are refused as well, since GetData has no pixels to offer for them.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return -1;
    long n = 0;
    const unsigned char *p = a.GetData(), *q = b.GetData();
    // The data is packed RGB, three bytes a pixel: pixel 10 is bytes 30 to 32. A pixel counts once
    // however many of its channels differ.
    for (long i = 0; i < long(a.GetWidth()) * a.GetHeight(); i++)
        if (p[3 * i] != q[3 * i] || p[3 * i + 1] != q[3 * i + 1] || p[3 * i + 2] != q[3 * i + 2])
            n++;
    return n;
}

unsigned long WindowOfProcess(pid_t pid)
{
    Display* display = gdk_x11_get_default_xdisplay();
    // True asks only for an existing atom. None means no client has named the property yet, so no
    // window can carry it.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // Lists direct children of the root only; a window that a manager has put into a frame is not
    // among them.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads one item. Xlib hands out format 32 data as an array of longs, whatever the size of
        // a long, hence the cast to unsigned long before the comparison.
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data && items == 1 && format == 32 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid)
            found = children[i];
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

wxRect ScreenRectOfWindow(unsigned long window)
{
    Display* display = gdk_x11_get_default_xdisplay();
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    // Translating the window's own (0, 0) to the root gives its screen position even inside a
    // frame, where its attributes would give x and y relative to the parent.
    if (!window || !XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return wxRect();
    return wxRect(x, y, attributes.width, attributes.height);
}

bool IsFramedByWindowManager(wxWindow* top)
{
    // There is no X window to ask about until the widget is realized; that case, like a null top,
    // answers false.
    GdkWindow* window = top ? gtk_widget_get_window(GTK_WIDGET(top->GetHandle())) : nullptr;
    if (!window)
        return false;
    Display* display = gdk_x11_get_default_xdisplay();
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, GDK_WINDOW_XID(window), &root, &parent, &children, &count))
        return false;
    if (children)
        XFree(children);
    return parent != root;
}

void EndWithClick(wxWindow* button)
{
    // PointAt runs the loop, so it comes before the click. Nothing here runs it afterwards, which
    // leaves the exit to the modal loop.
    PointAt(button);
    wxUIActionSimulator().MouseClick();
}

namespace {
// A message box of the toolkit that is mapped on the screen, or null.
GtkWidget* ShownMessageBox()
{
    GtkWidget* found = nullptr;
    // The caller frees the list but not the windows in it.
    GList* tops = gtk_window_list_toplevels();
    for (GList* l = tops; l && !found; l = l->next)
        if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            found = GTK_WIDGET(l->data);
    g_list_free(tops);
    return found;
}
} // namespace

int AnswerNativeBoxes(const std::string& screenshot, int key, const std::function<void()>& command)
{
    int answered = 0;
    // The box answered last. It may still be mapped at the next tick, and comparing pointers keeps
    // it from being answered twice.
    GtkWidget* last = nullptr;
    wxTimer timer;
    // Fires inside the loop that a box runs while command waits for it. The timer is one-shot and
    // restarted at the end, so the RunLoopFor calls below cannot re-enter this handler.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkWidget* box = ShownMessageBox();
        if (!box || box == last) {
            timer.StartOnce(100);
            return;
        }
        last = box;
        // The box is drawn, then the pointer goes over it (the X focus follows it).
        RunLoopFor(200);
        SyncDisplay();
        // The first box keeps the plain name and later ones get a number: "box", "box-2", "box-3".
        SaveScreenshot(answered == 0 ? screenshot : screenshot + "-" + std::to_string(answered + 1));
        GdkWindow* window = gtk_widget_get_window(box);
        int x = 0, y = 0;
        gdk_window_get_origin(window, &x, &y);
        wxUIActionSimulator sim;
        sim.MouseMove(x + gdk_window_get_width(window) / 2, y + gdk_window_get_height(window) / 2);
        RunLoopFor(100);
        answered++;
        // The key goes last, with no loop run after it, so the box's own loop takes it and ends.
        sim.Char(key);
        timer.StartOnce(100);
    });
    timer.StartOnce(100);
    command();
    return answered;
}

} // namespace uitest
