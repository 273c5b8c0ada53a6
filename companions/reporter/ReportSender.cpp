/*
 * Waits in the background for a pending report and posts it to the report server as a web form.
 * Run takes the sender's atom, watches the main program and hands over to SendPendingReport, which
 * copies the report out of the settings store, clears the pending atom and posts until it succeeds
 * or must give up. Global atoms carry the state shared with the other programs, and all waiting
 * goes through the host's Sleep.
 */
#include "companions/reporter/ReportSender.h"

#include "common/GlobalAtom.h"
#include "companions/shared/InstallRecord.h"
#include "platform/base/CSettingsStore.h"
#include "platform/base/Encoding.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>

BOOL IsReportSenderRunning() { return FindGlobalAtom(ReportSenderAtom); }
BOOL IsUninstallerRunning() { return FindGlobalAtom(UninstallerAtom); }

namespace {

BOOL IsReportPendingNow() { return FindGlobalAtom(ReportPendingAtom); }
BOOL IsMainRunning() { return FindGlobalAtom(MainProgramAtom); }

// Any stat failure, not just a missing path, counts as no folder.
bool FolderExists(const CString& path)
{
    struct stat st{};
    return ::stat(OsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Returning the full size tells libcurl the data was taken; a smaller number would abort the
// transfer.
size_t DiscardAnswer(char*, size_t size, size_t count, void*) { return size * count; }

// One libcurl easy handle, cleaned up however the post ends.
class CInetHandle {
public:
    // curl_easy_init can return null, which PostReport tests before use.
    CInetHandle() : m_curl(curl_easy_init()) {}
    ~CInetHandle()
    {
        if (m_headers)
            curl_slist_free_all(m_headers);
        if (m_curl)
            curl_easy_cleanup(m_curl);
    }
    // A copy would free the same handle and header list twice.
    CInetHandle(const CInetHandle&) = delete;
    CInetHandle& operator=(const CInetHandle&) = delete;
    CURL* Get() const { return m_curl; }
    curl_slist*& Headers() { return m_headers; }

private:
    CURL* m_curl;
    curl_slist* m_headers = nullptr;
};

} // namespace

// Letters, digits and * - . _ stay as they are, a space becomes +, and other bytes become % and
// two hex digits: "a b&" gives "a+b%26".
std::string FormEncode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
            c == '.' || c == '_') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Joins the entries log00 to log99 into one form field, skipping gaps and empty lines. Returns
// FALSE when nothing was found.
BOOL BuildReportBody(std::string& body)
{
    CSettingsStore& store = ProgramStore();
    body = "log=";
    if (!store.SectionExists("report"))
        return FALSE;
    for (int i = 0; i < 100; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "log%02d", i);
        CString line;
        if (!store.QueryString("report", name, line) || line.IsEmpty())
            continue;
        body += FormEncode(line.Str());
        // A line break that is already encoded; passing it through FormEncode would escape the
        // percent signs again.
        body += "%0D%0A";
    }
    // Four is the length of "log=", so a longer body holds at least one line.
    return body.size() > 4;
}

// Returns an empty string for an address it will not use. A bare host gets the http scheme and the
// default page, while an address that already has a path keeps it.
std::string ReportUrl(const CString& server)
{
    std::string url = server.Str();
    if (url.empty())
        return std::string();
    for (unsigned char c : url)
        if (c <= ' ' || c >= 0x7F)
            return std::string();
    size_t hostStart;
    if (url.compare(0, 7, "http://") == 0) {
        hostStart = 7;
    } else if (url.compare(0, 8, "https://") == 0) {
        hostStart = 8;
    } else {
        // Some other scheme was given, so it is refused rather than prefixed.
        if (url.find("://") != std::string::npos)
            return std::string();
        url = "http://" + url;
        hostStart = 7;
    }
    if (url.size() == hostStart || url[hostStart] == '/')
        return std::string();
    if (url.find('/', hostStart) == std::string::npos)
        url += "/srep.asp";
    return url;
}

BOOL PostReport(const std::string& body)
{
    const std::string url = ReportUrl(GetReportServer());
    if (url.empty())
        return FALSE;
    // Runs once per process and the outcome is remembered, so a failed initialisation is not tried
    // again.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        return FALSE;
    CInetHandle handle;
    CURL* curl = handle.Get();
    if (!curl)
        return FALSE;
    handle.Headers() = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only the two schemes the address may name; a redirect is not followed.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "tavi");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle.Headers());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl does not copy this data, so body must stay unchanged until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardAnswer);
    if (curl_easy_perform(curl) != CURLE_OK)
        return FALSE;
    // CURLE_OK only says that the exchange completed. A 404, or a redirect that was not followed,
    // still counts as a failed post.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status < 300;
}

// The folder is remembered at the start so that its later disappearance can be noticed.
CReportSender::CReportSender(IReportSenderHost& host) : m_host(host), m_installFolder(GetAppPathFolder()) {}

int CReportSender::Run()
{
    // Leaving here skips the clearing below, which is only for a run that obtained the atom.
    if (!HoldSoleGlobalAtom(ReportSenderAtom))
        return 0;
    WaitForMainProgram();
    SetGlobalAtom(ReportSenderAtom, FALSE);
    return 0;
}

// Returns after handling one report, when the main program has ended, or on an uninstall. While
// the main program keeps running, a pending report is looked for only after a full set of rounds.
void CReportSender::WaitForMainProgram()
{
    for (;;) {
        for (DWORD round = 0; round < REPORT_POLL_ROUNDS; ++round) {
            if (!IsMainRunning()) {
                if (IsReportPendingNow())
                    SendPendingReport();
                return;
            }
            m_host.Sleep(REPORT_POLL_MS);
            if (Uninstalled())
                return;
        }
        if (IsReportPendingNow()) {
            SendPendingReport();
            return;
        }
    }
}

void CReportSender::SendPendingReport()
{
    // Agreement and the pending atom are tested after this pause, as either may change during it.
    m_host.Sleep(REPORT_POLL_MS);
    // Without the user's agreement the report stays where it is, unsent.
    if (!ReportsAgreed() || !IsReportPendingNow())
        return;
    // Read first, then free the main program to write its next report.
    std::string body;
    const BOOL any = BuildReportBody(body);
    SetGlobalAtom(ReportPendingAtom, FALSE);
    if (!any)
        return;
    // Retries reuse the copy in body, so the main program may overwrite the stored report
    // meanwhile. Agreement is asked for again before each retry.
    while (!PostReport(body)) {
        if (!WaitToRetry() || !ReportsAgreed())
            return;
    }
}

// With no folder known at the start, only a running uninstaller counts.
bool CReportSender::Uninstalled() const
{
    return IsUninstallerRunning() || (!m_installFolder.IsEmpty() && (GetAppPathFolder().IsEmpty() || !FolderExists(m_installFolder)));
}

// Sleeps in short steps to notice an uninstall early. The total is rounded up to whole steps: a
// delay of two and a half steps would take three.
bool CReportSender::WaitToRetry()
{
    for (DWORD waited = 0; waited < REPORT_RETRY_MS; waited += REPORT_POLL_MS) {
        m_host.Sleep(REPORT_POLL_MS);
        if (Uninstalled())
            return false;
    }
    return true;
}
