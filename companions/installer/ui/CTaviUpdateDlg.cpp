/*
 * Builds the update prompt from the shared welcome dialog, with no extra controls.
 */
#include "companions/installer/ui/CTaviUpdateDlg.h"

CTaviUpdateDlg::CTaviUpdateDlg(wxWindow* parent, CTaviInstallApp& app)
    : CWelcomeDlg(parent, app, "Update", "This program will update your existing Tavistrel installation.")
{
    Finish(nullptr);
}
