/*
 * Presents the settings store through registry-style calls. Create joins the parent's path and the
 * subkey and has the store split the result into a file key and a section; the value methods then
 * find the store by file key and pass the section along. Each object owns the key behind m_hKey,
 * and null means closed.
 */
#include "common/CRegistryKey.h"

#include "platform/base/SpecialFolders.h"

REGISTRY_KEY g_hkeyCurrentUser;

const char* const SettingsKeyPath = "Software\\Korvane\\Tavistrel2\\Settings\\";

BOOL CRegistryKey::Create(HKEY parent, const char* subkey, DWORD access)
{
    // Closing first means a failed Create leaves no old key open. The parent must not be this
    // object's own m_hKey, which is freed here before the path is read from it.
    Close();
    if (!parent || GetConfigHome().IsEmpty())
        return FALSE;
    CString path = parent->fileKey;
    if (!parent->section.IsEmpty())
        path += "\\" + parent->section;
    if (subkey && *subkey)
        path += CString("\\") + subkey;
    auto key = new REGISTRY_KEY;
    if (!CSettingsStore::SplitKeyPath(path, key->fileKey, key->section)) {
        delete key;
        return FALSE;
    }
    m_hKey = key;
    return TRUE;
}

BOOL CRegistryKey::Close()
{
    delete m_hKey;
    m_hKey = nullptr;
    return TRUE;
}

CSettingsStore& CRegistryKey::Store() const { return CSettingsStore::ForKey(m_hKey->fileKey); }

BOOL CRegistryKey::SetString(const char* name, const char* text)
{
    // The null test has to stay on the left, because Store dereferences m_hKey; a closed key thus
    // answers FALSE.
    return m_hKey && Store().SetString(m_hKey->section, name, text);
}

BOOL CRegistryKey::SetDword(const char* name, DWORD value)
{
    return m_hKey && Store().SetDword(m_hKey->section, name, value);
}

BOOL CRegistryKey::SetValue(const char* name, DWORD type, const void* data, DWORD size)
{
    return m_hKey && Store().SetValue(m_hKey->section, name, type, data, size);
}

BOOL CRegistryKey::DeleteValue(const char* name)
{
    return m_hKey && Store().DeleteValue(m_hKey->section, name);
}

BOOL CRegistryKey::QueryDword(const char* name, DWORD& value)
{
    return m_hKey && Store().QueryDword(m_hKey->section, name, value);
}

BOOL CRegistryKey::QueryString(const char* name, CString& text)
{
    if (!m_hKey || !Store().QueryString(m_hKey->section, name, text)) {
        text.Empty();
        return FALSE;
    }
    // Drops a single trailing zero that was stored as part of the data: four characters ending in
    // '\0' become three.
    if (!text.IsEmpty() && text.GetAt(text.GetLength() - 1) == '\0')
        text = text.Left(text.GetLength() - 1);
    return TRUE;
}

BOOL OpenSettingsKey(CRegistryKey& key)
{
    return key.Create(HKEY_CURRENT_USER, SettingsKeyPath, KEY_CREATE_SUB_KEY | KEY_SET_VALUE | KEY_QUERY_VALUE);
}
