// Real message boxes for AfxMessageBox: the MB_* type becomes the dialog's buttons, icon
// and default, the button pressed becomes IDOK, IDYES, ... The parent is the window the
// caller names (the main frame), else the top window.
#pragma once

#include "platform/base/AfxMessageBox.h"

#include <functional>

class wxWindow;

// The wx style of an MB_* type (buttons, icon, default button).
long MessageBoxStyle(UINT type);
// Installs the handler that shows wxMessageDialog; the caption is the program's name.
// Answers the handler it replaced.
MessageBoxHandler InstallWxMessageBoxes(const CString& caption, std::function<wxWindow*()> parent);
