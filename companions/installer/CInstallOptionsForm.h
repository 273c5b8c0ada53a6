// The "Install Options" dialog without its window: the dialog's own copy of the install
// location and the seven options, the rules that enable its controls, "Browse..." and
// "Defaults", and the read-back on "OK". "Install to:" is the prefix the installation
// goes under (the program then lands in <prefix>/lib/tavistrel2).
#pragma once

#include "companions/installer/CTaviInstallApp.h"

#include <string>

class CInstallOptionsForm {
public:
    // The dialog's values from the installer (on opening).
    void Load(const CTaviInstallApp& app);
    // "Defaults": the installer's defaults again, then shown.
    void Defaults(CTaviInstallApp& app);
    // "OK": the values go back to the installer. "Cancel" simply does not call it.
    void Store(CTaviInstallApp& app) const;

    // The install-location field and "Browse..." only while "Program files" is checked.
    bool FolderEnabled() const { return options.programFiles; }
    // "All users" and "Current user only" only while a shortcut is chosen.
    bool UsersEnabled() const { return options.startMenu || options.desktop; }

    // "Browse...": the refusal shown instead of the folder browser (an installed copy
    // cannot move), or null when the browser opens.
    static const char* BrowseRefusal(const CTaviInstallApp& app);
    // The folder the browser answered: taken when it is not empty and passes
    // ValidateFolder (which shows its message otherwise); TRUE when taken.
    bool TakeBrowsedFolder(const std::string& choice);

    std::string folder;
    INSTALL_OPTIONS options;
};
