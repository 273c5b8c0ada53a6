#include "companions/uninstaller/CConsoleRemoveUi.h"

#include <cstdio>
#include <unistd.h>

bool CConsoleRemoveUi::ConfirmRemove()
{
    if (!yes)
        std::fprintf(stderr, "This program will remove Tavistrel from your computer. Run it with --yes to remove.\n");
    // Answered once: a cancelled running-program prompt then ends the program.
    const bool answer = yes;
    yes = false;
    return answer;
}

void CConsoleRemoveUi::Sleep(DWORD milliseconds) { ::usleep(useconds_t(milliseconds) * 1000); }
