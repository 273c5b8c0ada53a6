// CTaviWxApp: the toolkit's application object of TAVISTREL2. It owns the shell, feeds
// every event to the idle loop's filter, and hands the run's end to the shell.
#pragma once

#include <wx/app.h>

#include <memory>

class CTaviShell;

class CTaviWxApp : public wxApp {
public:
    CTaviWxApp();
    ~CTaviWxApp() override;
    bool OnInit() override;
    int OnExit() override;
    int FilterEvent(wxEvent& event) override;
    CTaviShell* GetShell() const { return m_shell.get(); }

private:
    std::unique_ptr<CTaviShell> m_shell;
};

// Set by the environment variable TAVI_STARTUP_PROBE: prints the milliseconds from the
// process's start to the first painted view, then quits (the start-up benchmark).
void InstallStartupProbe();
// Milliseconds since this process started, and its resident memory.
double ProcessAgeMs();
long ResidentKb();
