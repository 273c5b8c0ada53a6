/*
 * Holds the dialog's copy of the folder and options, so edited values reach the installer only
 * through Store.
 */
#include "companions/installer/CInstallOptionsForm.h"

#include "common/Folders.h"
#include "platform/base/Encoding.h"

void CInstallOptionsForm::Load(const CTaviInstallApp& app)
{
    folder = app.prefix;
    options = app.options;
}

void CInstallOptionsForm::Defaults(CTaviInstallApp& app)
{
    app.SetDefaults();
    Load(app);
}

void CInstallOptionsForm::Store(CTaviInstallApp& app) const
{
    app.options = options;
    // An installed copy keeps its place; for a new one SetPrefix also renews the folders derived
    // from the prefix.
    if (!app.installed)
        app.SetPrefix(folder);
}

const char* CInstallOptionsForm::BrowseRefusal(const CTaviInstallApp& app)
{
    return app.installed ? "Tavistrel is already installed at the location shown. If you wish to install to a "
                           "different location, you must uninstall first."
                         : nullptr;
}

bool CInstallOptionsForm::TakeBrowsedFolder(const std::string& choice)
{
    // An empty choice is refused first, so ValidateFolder shows no message for it.
    if (choice.empty() || !ValidateFolder(FromOsPath(choice), TRUE))
        return false;
    folder = choice;
    return true;
}
