/*
 * Brings wxWidgets up and down by hand for a program that has its own main, and gives message
 * boxes a window to stand over.
 */
#include "companions/shared/ui/CompanionToolkit.h"

#include "platform/ui/UiMessageBox.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/toplevel.h>

#include <cstdlib>

wxWindow* CompanionMessageParent()
{
    wxWindow* parent = nullptr;
    // There is no break: the last shown window in the list wins.
    for (wxWindow* w : wxTopLevelWindows)
        if (w->IsShown())
            parent = w;
    return parent;
}

bool StartCompanionToolkit(char* program)
{
    setenv("GDK_BACKEND", "x11", 1);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    // The instance must be set before wxEntryStart, which initialises that object.
    wxApp::SetInstance(new wxApp);
    // The program's own switches are not the toolkit's.
    int argc = 1;
    char* argv[] = {program, nullptr};
    if (!wxEntryStart(argc, argv))
        return false;
    InstallWxMessageBoxes("Tavistrel", CompanionMessageParent);
    return true;
}

void EndCompanionToolkit() { wxEntryCleanup(); }
