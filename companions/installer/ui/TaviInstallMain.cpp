// taviinstall: installs or updates TAVISTREL2 from the payload linked into it.
//   taviinstall [--prefix DIR]                       the install or update dialogs
//   taviinstall /p                                   the silent update (no questions)
//   taviinstall [--prefix DIR] --accept-license [--run]   the same without windows
// Without a display, or with a console switch, no window opens: questions are answered
// by their default buttons and messages go to stderr.
#include "companions/installer/CConsoleInstallUi.h"
#include "companions/installer/ui/CWxInstallerUi.h"
#include "companions/shared/ui/CompanionToolkit.h"

#include <cstdio>

extern "C" const unsigned char tavi_payload_start[];
extern "C" const unsigned char tavi_payload_end[];

int main(int argc, char** argv)
{
    CPayload payload;
    if (!payload.Parse(tavi_payload_start, size_t(tavi_payload_end - tavi_payload_start))) {
        std::fprintf(stderr, "taviinstall: the installer is damaged.\n");
        return 1;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!HasConsoleInstallSwitch(args) && StartCompanionToolkit(argv[0])) {
        int status = 0;
        {
            CWxInstallerUi ui(payload);
            CTaviInstallApp app(payload, ui);
            app.ParseCommandLine(args);
            status = app.InitInstance();
        }
        EndCompanionToolkit();
        return status;
    }
    CConsoleInstallUi ui;
    for (const std::string& a : args) {
        ui.acceptLicense = ui.acceptLicense || a == "--accept-license";
        ui.run = ui.run || a == "--run";
    }
    CTaviInstallApp app(payload, ui);
    app.ParseCommandLine(args);
    return app.InitInstance();
}
