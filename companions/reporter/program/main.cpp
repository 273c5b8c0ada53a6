// tavi_updater: sends a diagnostic report the main program left, then ends. No window.
#include "companions/reporter/ReportSender.h"

#include <csignal>
#include <unistd.h>

namespace {

class CRealHost : public IReportSenderHost {
public:
    void Sleep(DWORD milliseconds) override { ::usleep(useconds_t(milliseconds) * 1000); }
};

} // namespace

int main()
{
    // A broken connection must not end the sender by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    CRealHost host;
    return CReportSender(host).Run();
}
