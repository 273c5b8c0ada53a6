// taviinstall: installs or updates TAVISTREL2 from the payload linked into it.
//   taviinstall [--prefix DIR] [--accept-license] [--run]   a fresh install or an update
//   taviinstall /p                                          the silent update
// Without a window the questions are answered by their default buttons and the
// messages go to stderr.
#include "companions/installer/CTaviInstallApp.h"

#include <cstdio>

extern "C" const unsigned char tavi_payload_start[];
extern "C" const unsigned char tavi_payload_end[];

namespace {

class CConsoleUi : public IInstallerUi {
public:
    bool acceptLicense = false, run = false;
    bool ConfirmInstall(CTaviInstallApp& app, bool update) override
    {
        if (update || acceptLicense)
            return true;
        std::fprintf(stderr, "This program will install Tavistrel Zelk to %s. Please read and accept the license "
                             "agreement: run it again with --accept-license.\n", app.prefix.c_str());
        return false;
    }
    bool ShowSuccess(const CString& text) override
    {
        std::printf("%s\n", text.GetString());
        return run;
    }
};

} // namespace

int main(int argc, char** argv)
{
    CPayload payload;
    if (!payload.Parse(tavi_payload_start, size_t(tavi_payload_end - tavi_payload_start))) {
        std::fprintf(stderr, "taviinstall: the installer is damaged.\n");
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    CConsoleUi ui;
    for (const std::string& a : args) {
        ui.acceptLicense = ui.acceptLicense || a == "--accept-license";
        ui.run = ui.run || a == "--run";
    }
    CTaviInstallApp app(payload, ui);
    app.ParseCommandLine(args);
    return app.InitInstance();
}
