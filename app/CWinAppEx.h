// CWinAppEx: the program's own application base, shared by the system's programs. Here
// the headless part: the registry names and the profile functions over the settings store.
// Sections and value names are the system's own ("Settings", "report", "dlg%dx", ...).
#pragma once

#include "platform/base/CString.h"

class CWinAppEx {
public:
    virtual ~CWinAppEx() = default;

    // The settings key becomes Software\<company>\<profile> of the current user.
    void SetRegistryNames(const char* company, const char* profile);

    // Any section of the settings key. Writing an empty text through WriteProfileString
    // stores an empty text; the Setting and Display forms remove the value instead.
    int GetProfileInt(const char* section, const char* name, int defaultValue) const;
    BOOL WriteProfileInt(const char* section, const char* name, int value);
    CString GetProfileString(const char* section, const char* name, const char* defaultValue = "") const;
    BOOL WriteProfileString(const char* section, const char* name, const char* value);

    // Section "Settings".
    int GetSettingInt(const char* name, int defaultValue) const;
    void WriteSettingInt(const char* name, int value);
    CString GetSettingString(const char* name, const char* defaultValue = "") const;
    void WriteSettingString(const char* name, const CString& text);
    double GetSettingDouble(const char* name, double defaultValue) const;
    void WriteSettingDouble(const char* name, double value);

    // The display section named by GetDisplayMetrics at the moment of the call.
    int GetDisplayInt(const char* name, int defaultValue) const;
    void WriteDisplayInt(const char* name, int value);
    CString GetDisplayString(const char* name, const char* defaultValue = "") const;
    void WriteDisplayString(const char* name, const CString& text);
    CString GetDisplayMetrics() const;

protected:
    CString m_company = "Korvane";
    CString m_profile = "Tavistrel2";
};
