// tavirem2: removes what the installer put in place, exactly as its uninstall manifest
// lists it. Files of the user's own (in the install folder or beside the installed data,
// such as saved presets, schemes and the dictionary) are never listed and so stay; a
// folder that still holds them stays too. What could not be removed is reported.
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <string>
#include <vector>

class CInstallManifest;

class IRemoveUi {
public:
    virtual ~IRemoveUi() = default;
    // The dialog "Remove Tavistrel"; TRUE for "Remove".
    virtual bool ConfirmRemove() = 0;
    // Waits while the report sender still runs (the real one sleeps).
    virtual void Sleep(DWORD milliseconds) = 0;
};

class CTaviRemoveApp {
public:
    explicit CTaviRemoveApp(IRemoveUi& ui) : m_ui(ui) {}
    ~CTaviRemoveApp();

    // The whole program: 0 removed or nothing to do, 1 aborted.
    int InitInstance();
    // "Remove": the running-program prompt, DoRemove, its closing message.
    bool OnRemove();
    bool DoRemove();

    // What the last DoRemove could not remove (listed files) and the folders it left
    // because they hold files that are not the installation's.
    std::vector<std::string> notRemoved, keptFolders;

private:
    void ForgetDesktopEntries(const CInstallManifest& manifest, const std::vector<std::string>& made);

    IRemoveUi& m_ui;
    bool m_holdsAtom = false;
};
