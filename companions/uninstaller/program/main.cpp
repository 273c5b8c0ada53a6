// tavirem2: removes the installation. Without a window, "--yes" stands for the "Remove"
// button; messages go to stderr.
#include "companions/uninstaller/CTaviRemoveApp.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

class CConsoleUi : public IRemoveUi {
public:
    bool yes = false;
    bool ConfirmRemove() override
    {
        if (!yes)
            std::fprintf(stderr, "This program will remove Tavistrel from your computer. Run it with --yes to remove.\n");
        const bool answer = yes;
        yes = false;
        return answer;
    }
    void Sleep(DWORD milliseconds) override { ::usleep(useconds_t(milliseconds) * 1000); }
};

} // namespace

int main(int argc, char** argv)
{
    CConsoleUi ui;
    for (int i = 1; i < argc; ++i)
        ui.yes = ui.yes || std::string(argv[i]) == "--yes";
    CTaviRemoveApp app(ui);
    return app.InitInstance();
}
