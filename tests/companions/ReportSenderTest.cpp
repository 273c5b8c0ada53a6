#include "companions/reporter/ReportSender.h"

#include "common/Diagnostics.h"
#include "common/GlobalAtom.h"
#include "companions/shared/InstallRecord.h"
#include "platform/base/CSettingsStore.h"
#include "tests/companions/TestHttpServer.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::TestHttpServer;

namespace {

// The sender's clock: sleeping only advances the time, and a test may act at a moment.
class FakeHost : public IReportSenderHost {
public:
    void Sleep(DWORD milliseconds) override
    {
        now += milliseconds;
        ++sleeps;
        if (onSleep)
            onSleep(now);
    }
    unsigned long long now = 0;
    int sleeps = 0;
    std::function<void(unsigned long long)> onSleep;
};

void WriteReport(const std::vector<std::string>& lines)
{
    for (size_t i = 0; i < lines.size(); ++i)
        ProgramStore().SetString("report", CString::Formatted("log%02d", int(i)), lines[i].c_str());
}

void AgreeAndPoint(const std::string& address)
{
    SetReportsAgreed(TRUE);
    ProgramStore().SetString("Settings", "ReportServer", address.c_str());
}

// A trace ring that was not full leaves empty slots before the command log.
const std::vector<std::string> kReport = {"Build 7 Crash in a&b=c", "CTaviDoc::Serialize - Begin", "", "",
                                          "COMMAND LOG",  "Paste 100%"};
const std::string kBody = "log=Build+7+Crash+in+a%26b%3Dc%0D%0ACTaviDoc%3A%3ASerialize+-+Begin%0D%0A"
                          "COMMAND+LOG%0D%0APaste+100%25%0D%0A";

// The user agreed, the server is set, and the main program left a report.
void LeaveReportFor(const TestHttpServer& server)
{
    AgreeAndPoint(server.Address());
    WriteReport(kReport);
    SetGlobalAtom(ReportPendingAtom, TRUE);
}

} // namespace

TEST(ReportBody, EncodesEveryLineAndPassesOverEmptySlots)
{
    std::string body;
    EXPECT_FALSE(BuildReportBody(body));
    EXPECT_EQ(body, "log=");
    WriteReport(kReport);
    ASSERT_TRUE(BuildReportBody(body));
    EXPECT_EQ(body, kBody);
    EXPECT_EQ(FormEncode("\xE9~/+\t"), "%E9%7E%2F%2B%09");
}

TEST(ReportBody, CarriesTheCommandLogOfACrashLogWhoseTraceRingIsNotFull)
{
    ClearTraceRings();
    TraceStep("Open - Begin");
    TraceCommand("Insert Scene");
    SaveCrashLog(1);
    std::string body;
    ASSERT_TRUE(BuildReportBody(body));
    EXPECT_NE(body.find("Open+-+Begin%0D%0A"), std::string::npos) << body;
    EXPECT_NE(body.find("Insert+Scene%0D%0A"), std::string::npos) << body;
    SetGlobalAtom(ReportPendingAtom, FALSE);
}

TEST(ReportBody, ServerAddresses)
{
    const struct {
        const char* server;
        const char* url;
    } cases[] = {
        {"reports.example.org", "http://reports.example.org/srep.asp"},
        {"https://reports.example.org", "https://reports.example.org/srep.asp"},
        {"http://127.0.0.1:8080/in/srep.asp", "http://127.0.0.1:8080/in/srep.asp"},
        {"", ""},
        {"ftp://reports.example.org", ""},
        {"http://", ""},
        {"host with space", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportUrl(c.server), c.url) << c.server;
}

TEST(ReportSender, PostsThePendingReportOnceTheMainProgramHasGone)
{
    TestHttpServer server;
    LeaveReportFor(server);
    FakeHost host;
    EXPECT_EQ(CReportSender(host).Run(), 0);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].head.substr(0, 25), "POST /srep.asp HTTP/1.1\r\n");
    EXPECT_NE(requests[0].head.find("User-Agent: tavi\r\n"), std::string::npos);
    EXPECT_NE(requests[0].head.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(requests[0].body, kBody);
    EXPECT_FALSE(FindGlobalAtom(ReportPendingAtom));
    EXPECT_FALSE(IsReportSenderRunning());
    // The report stays in the settings; only the pending marker goes.
    CString first;
    EXPECT_TRUE(ProgramStore().QueryString("report", "log00", first));
    EXPECT_EQ(host.now, 1000u);
}

TEST(ReportSender, ServerErrorAndDroppedConnectionAreRetriedEveryHundredMinutes)
{
    TestHttpServer server({TestHttpServer::ERROR_500, TestHttpServer::DROP, TestHttpServer::OK_200});
    LeaveReportFor(server);
    FakeHost host;
    std::vector<unsigned long long> postTimes;
    size_t seen = 0;
    host.onSleep = [&](unsigned long long now) {
        if (server.Requests().size() != seen) {
            seen = server.Requests().size();
            postTimes.push_back(now);
        }
    };
    CReportSender(host).Run();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests)
        EXPECT_EQ(r.body, kBody);
    // Posts at 1 s, then 100 minutes after each failure.
    EXPECT_EQ(host.now, 1000u + 2ull * REPORT_RETRY_MS);
    ASSERT_EQ(postTimes.size(), 2u);
    EXPECT_EQ(postTimes[0], 1000u + REPORT_POLL_MS);
    EXPECT_EQ(postTimes[1], 1000u + REPORT_RETRY_MS + REPORT_POLL_MS);
}

TEST(ReportSender, NothingLeavesTheMachineWithoutTheUsersAgreement)
{
    TestHttpServer server;
    ProgramStore().SetString("Settings", "ReportServer", server.Address().c_str());
    WriteReport(kReport);
    SetGlobalAtom(ReportPendingAtom, TRUE);
    FakeHost host;
    CReportSender(host).Run();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(FindGlobalAtom(ReportPendingAtom)) << "the report waits, unsent";

    SetReportsAgreed(FALSE);
    CReportSender(host).Run();
    EXPECT_TRUE(server.Requests().empty());
}

TEST(ReportSender, RetriesStopOnceTheProgramIsUninstalled)
{
    TestHttpServer server({TestHttpServer::ERROR_500, TestHttpServer::ERROR_500, TestHttpServer::ERROR_500});
    LeaveReportFor(server);
    FakeHost host;
    host.onSleep = [](unsigned long long now) {
        if (now == 60000)
            SetGlobalAtom(UninstallerAtom, TRUE);
    };
    CReportSender(host).Run();
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(host.now, 60000u);
    SetGlobalAtom(UninstallerAtom, FALSE);
}

TEST(ReportSender, WaitsBesideTheMainProgram)
{
    TestHttpServer server;
    AgreeAndPoint(server.Address());
    SetGlobalAtom(MainProgramAtom, TRUE);

    // No report, and the main program ends after 5 s: the sender ends with it, silently.
    FakeHost quiet;
    quiet.onSleep = [](unsigned long long now) {
        if (now == 5000)
            SetGlobalAtom(MainProgramAtom, FALSE);
    };
    CReportSender(quiet).Run();
    EXPECT_EQ(quiet.now, 5000u);
    EXPECT_TRUE(server.Requests().empty());

    // A report while the main program keeps running goes after the 300 polls.
    SetGlobalAtom(MainProgramAtom, TRUE);
    WriteReport(kReport);
    SetGlobalAtom(ReportPendingAtom, TRUE);
    FakeHost busy;
    CReportSender(busy).Run();
    EXPECT_EQ(busy.now, 300u * REPORT_POLL_MS + 1000u);
    EXPECT_EQ(server.Requests().size(), 1u);

    // The uninstaller's start ends the wait within a poll.
    FakeHost stopped;
    stopped.onSleep = [](unsigned long long now) {
        if (now == 3000)
            SetGlobalAtom(UninstallerAtom, TRUE);
    };
    CReportSender(stopped).Run();
    EXPECT_EQ(stopped.now, 3000u);
    SetGlobalAtom(UninstallerAtom, FALSE);
    SetGlobalAtom(MainProgramAtom, FALSE);
}

TEST(ReportSender, ASecondSenderEndsAtOnce)
{
    ASSERT_TRUE(HoldSoleGlobalAtom(ReportSenderAtom));
    EXPECT_FALSE(HoldSoleGlobalAtom(ReportSenderAtom));
    SetGlobalAtom(ReportPendingAtom, TRUE);
    FakeHost host;
    CReportSender(host).Run();
    EXPECT_EQ(host.sleeps, 0);
    EXPECT_TRUE(FindGlobalAtom(ReportPendingAtom));
    SetGlobalAtom(ReportSenderAtom, FALSE);
}
