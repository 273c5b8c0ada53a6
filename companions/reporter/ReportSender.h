// tavi_updater: waits beside the main program and sends a diagnostic report it left to
// the report server. Everything the sender waits for goes through a host, so tests run it
// on their own clock.
#pragma once

#include "platform/base/CString.h"

#include <string>

class IReportSenderHost {
public:
    virtual ~IReportSenderHost() = default;
    // Waits; the real host sleeps, a test's advances its clock.
    virtual void Sleep(DWORD milliseconds) = 0;
};

enum : DWORD {
    REPORT_POLL_MS = 1000,
    REPORT_POLL_ROUNDS = 300,
    REPORT_RETRY_MS = 6000000, // 100 minutes
};

BOOL IsReportSenderRunning();
BOOL IsUninstallerRunning();

// The form body "log=..." of the values log00..log99 of section "report": every string
// value in order, each form-encoded and followed by "%0D%0A". Empty slots of a ring that
// is not full are passed over, so the command log after them goes too. FALSE when no line
// was found.
BOOL BuildReportBody(std::string& body);
// Form encoding: letters, digits and "*-._" stay, a space becomes '+', every other byte
// "%XX".
std::string FormEncode(const std::string& text);

// The address a post goes to: a bare host name means http://host/srep.asp; an http:// or
// https:// address without a path gets "/srep.asp". Empty for an empty or unusable server.
std::string ReportUrl(const CString& server);
// POSTs the body to the report server with the user agent "tavi"; TRUE only when the
// server answered with a 2xx status.
BOOL PostReport(const std::string& body);

class CReportSender {
public:
    explicit CReportSender(IReportSenderHost& host);

    // The whole program: one sender at a time; waits for the main program; 0.
    int Run();
    void WaitForMainProgram();
    // Sends the pending report when the user agreed to reports; retries a failed post
    // every 100 minutes until it succeeds or the program is uninstalled.
    void SendPendingReport();

private:
    // The uninstaller runs, or the install folder this sender started under was removed.
    bool Uninstalled() const;
    // Waits out the retry period in polls; false when uninstalled meanwhile.
    bool WaitToRetry();

    IReportSenderHost& m_host;
    CString m_installFolder;
};
