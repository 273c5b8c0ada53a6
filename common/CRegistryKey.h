// CRegistryKey: an open key of the settings store, in the registry's terms. A key path
// below HKEY_CURRENT_USER such as "Software\\Korvane\\Tavistrel2\\Settings\\" names the
// settings file of Software\Korvane\Tavistrel2 and, in it, the section "Settings".
#pragma once

#include "platform/base/CSettingsStore.h"

// An open key: the key of its settings file and its section there.
struct REGISTRY_KEY {
    CString fileKey;
    CString section;
};
using HKEY = REGISTRY_KEY*;

// The root: the keys of the current user.
extern REGISTRY_KEY g_hkeyCurrentUser;
#define HKEY_CURRENT_USER (&g_hkeyCurrentUser)

enum : DWORD {
    KEY_QUERY_VALUE = 0x0001,
    KEY_SET_VALUE = 0x0002,
    KEY_CREATE_SUB_KEY = 0x0004,
    KEY_ALL_ACCESS = 0xF003F,
};

class CRegistryKey {
public:
    CRegistryKey() = default;
    ~CRegistryKey() { Close(); }
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Opens the key (created on the first write); FALSE leaves the handle null.
    BOOL Create(HKEY parent, const char* subkey, DWORD access = KEY_ALL_ACCESS);
    // TRUE on success and when already closed.
    BOOL Close();

    BOOL SetString(const char* name, const char* text);
    BOOL SetDword(const char* name, DWORD value);
    BOOL SetValue(const char* name, DWORD type, const void* data, DWORD size);
    BOOL DeleteValue(const char* name);
    // TRUE only for a REG_DWORD of exactly 4 bytes.
    BOOL QueryDword(const char* name, DWORD& value);
    // TRUE only for a REG_SZ; a terminating zero in the data is dropped; on any failure
    // the text is emptied.
    BOOL QueryString(const char* name, CString& text);

    // The store behind an open key (the handle must not be null).
    CSettingsStore& Store() const;

    HKEY m_hKey = nullptr;
};

// The fixed settings key of every program of the system, with create, set and query access.
extern const char* const SettingsKeyPath; // "Software\\Korvane\\Tavistrel2\\Settings\\"
BOOL OpenSettingsKey(CRegistryKey& key);
