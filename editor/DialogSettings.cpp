/*
 * Passes each dialog setting to the application object, which is looked up anew on every call, so
 * a call made while there is none falls back instead of failing.
 */
#include "editor/DialogSettings.h"

#include "common/CWinAppEx.h"

namespace dlgsettings {

int GetInt(const char* name, int fallback)
{
    CWinAppEx* app = GetWinAppEx();
    return app ? app->GetSettingInt(name, fallback) : fallback;
}
CString GetString(const char* name)
{
    CWinAppEx* app = GetWinAppEx();
    return app ? app->GetSettingString(name) : CString();
}
void WriteInt(const char* name, int value)
{
    if (CWinAppEx* app = GetWinAppEx())
        app->WriteSettingInt(name, value);
}
void WriteString(const char* name, const CString& value)
{
    if (CWinAppEx* app = GetWinAppEx())
        app->WriteSettingString(name, value);
}
CString Trimmed(CString text)
{
    // The parameter is a copy, so the caller's string keeps its blanks.
    text.Trim();
    return text;
}

} // namespace dlgsettings

