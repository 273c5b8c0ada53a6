// Special folders, the XDG folders of the user in place of the shell's folders. Paths are
// code page 1252 and carry no trailing separator; nothing here creates a folder.
#pragma once

#include "platform/base/CString.h"

enum {
    CSIDL_PERSONAL = 0x0005,       // the user's documents: XDG_DOCUMENTS_DIR, else ~/Documents
    CSIDL_APPDATA = 0x001A,        // the user's application data: XDG_DATA_HOME, else ~/.local/share
    CSIDL_COMMON_APPDATA = 0x0023, // the shipped data: TAVI_SHARE_DIR, else an installed program's
                                   // P/share/tavistrel2, else the built <prefix>/share/tavistrel2
};

// The path of a special folder; empty for an unknown id or when the home folder is unknown.
CString GetSpecialFolderPath(int csidl);

// The user's home folder: HOME, else the password database's entry.
CString GetHomeFolder();
// XDG_CONFIG_HOME, else ~/.config. The settings files live here.
CString GetConfigHome();
