// tavirem2: removes the installation.
//   tavirem2          the dialog "Remove Tavistrel"
//   tavirem2 --yes    the same without a window (also when there is no display)
#include "companions/uninstaller/CConsoleRemoveUi.h"
#include "companions/uninstaller/ui/CWxRemoveUi.h"
#include "companions/shared/ui/CompanionToolkit.h"

#include <string>

int main(int argc, char** argv)
{
    bool yes = false;
    for (int i = 1; i < argc; ++i)
        yes = yes || std::string(argv[i]) == "--yes";
    if (!yes && StartCompanionToolkit(argv[0])) {
        int status = 0;
        {
            CWxRemoveUi ui;
            CTaviRemoveApp app(ui);
            status = app.InitInstance();
        }
        EndCompanionToolkit();
        return status;
    }
    CConsoleRemoveUi ui;
    ui.yes = yes;
    CTaviRemoveApp app(ui);
    return app.InitInstance();
}
