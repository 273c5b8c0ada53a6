/*
 * Starts the shell, passes it events and shuts it down, and holds the optional start-up timing.
 * OnInit installs the probe and the signal filter before the shell starts; OnExit asks the shell
 * for the exit code before destroying it. The probe's first-paint hook runs later, from inside a
 * view's paint, and reaches the frame through the global application object.
 */
#include "app/ui/CTaviWxApp.h"

#include "app/CrashFilter.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTaviShell.h"
#include "document/CTaviDoc.h"
#include "platform/ui/CWxView.h"
#include "platform/ui/WxStrings.h"

#include <gdk/gdk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

CTaviWxApp::CTaviWxApp() = default;
CTaviWxApp::~CTaviWxApp() = default;

bool CTaviWxApp::OnInit()
{
    // No assertion box that nobody answers: the toolkit's complaints go to stderr.
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
        std::fprintf(stderr, "wx assertion %s:%d %s %s\n", (const char*)file.utf8_str(), line,
                     (const char*)cond.utf8_str(), (const char*)msg.utf8_str());
    });
    // The hook has to be in place before the shell starts, as a view may paint as soon as it
    // exists.
    InstallStartupProbe();
    InstallFatalSignalFilter();
    std::vector<CString> args;
    for (int i = 1; i < argc; i++)
        args.push_back(FromWx(argv[i]));
    m_shell = std::make_unique<CTaviShell>();
    if (!m_shell->Start(args, this)) {
        // The toolkit does not call OnExit after a failed OnInit, so the shell is destroyed here.
        m_shell.reset();
        return false;
    }
    SetTopWindow(m_shell->GetFrame());
    return true;
}

int CTaviWxApp::OnExit()
{
    int code = 0;
    if (m_shell) {
        code = m_shell->Exit();
        m_shell.reset();
    }
    return code;
}

int CTaviWxApp::FilterEvent(wxEvent& event)
{
    if (m_shell) {
        m_shell->GetIdleLoop().Filter(event);
        // A key the shell takes stops here as processed and reaches no window; the rest goes on as
        // usual.
        if (event.GetEventType() == wxEVT_CHAR_HOOK && m_shell->PreTranslateKey(static_cast<wxKeyEvent&>(event)))
            return Event_Processed;
    }
    return Event_Skip;
}

// The process's start from /proc: field 22 of its stat line, in clock ticks since boot.
double ProcessAgeMs()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name in field 2 may itself hold spaces and brackets, so fields are counted from
    // the last closing bracket.
    size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Skipping the bracket and the space puts field 3 at position 0; the loop then steps over 19
    // spaces to field 22.
    std::string rest = line.substr(close + 2);
    unsigned long long start = 0;
    int field = 3;
    size_t pos = 0;
    while (field < 22 && pos != std::string::npos) {
        pos = rest.find(' ', pos);
        if (pos != std::string::npos)
            pos++;
        field++;
    }
    if (pos == std::string::npos)
        return -1;
    start = std::strtoull(rest.c_str() + pos, nullptr, 10);
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    // With 100 ticks a second, a start of 5000 ticks is 50 s after boot; an uptime of 50.42 s then
    // gives 420 ms.
    return (uptime - double(start) / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

void InstallStartupProbe()
{
    if (!std::getenv("TAVI_STARTUP_PROBE"))
        return;
    CWxView::SetFirstPaintHook([] {
        // The paint is done once the X server has drawn it.
        gdk_display_sync(gdk_display_get_default());
        std::printf("first paint after %.1f ms, resident %ld kB\n", ProcessAgeMs(), ResidentKb());
        std::fflush(stdout);
        if (wxTheApp)
            wxTheApp->CallAfter([] {
                if (auto* app = dynamic_cast<CTaviWxApp*>(wxTheApp))
                    if (app->GetShell() && app->GetShell()->GetFrame()) {
                        app->GetShell()->GetDocument().SetModifiedFlag(FALSE);
                        // The forced close cannot be vetoed by a handler.
                        app->GetShell()->GetFrame()->Close(true);
                    }
            });
    });
}
