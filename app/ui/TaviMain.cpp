// TAVISTREL2's main: the X11 backend first (window and dialog positions need it), then
// the toolkit's entry.
#include "app/ui/CTaviWxApp.h"

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(CTaviWxApp);

int main(int argc, char** argv)
{
    setenv("GDK_BACKEND", "x11", 1);
    return wxEntry(argc, argv);
}
