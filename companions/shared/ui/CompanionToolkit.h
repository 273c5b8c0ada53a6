// Starting the toolkit for a companion's windows: the X11 backend (dialog positions need
// it), a plain application object, and message boxes for AfxMessageBox. FALSE when there
// is no display; the program then runs without windows.
#pragma once

bool StartCompanionToolkit(char* program);
// The window a message box stands over: the newest one shown (a companion's dialog stays
// up while it works), or none.
class wxWindow;
wxWindow* CompanionMessageParent();
// Ends what StartCompanionToolkit started.
void EndCompanionToolkit();
