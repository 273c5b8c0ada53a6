// Settings of the editor's dialogs (section "Settings"), read and written through the
// application object; without one, the defaults and nothing stored.
#pragma once

#include "platform/base/CString.h"

namespace dlgsettings {
int GetInt(const char* name, int fallback);
CString GetString(const char* name);
void WriteInt(const char* name, int value);
void WriteString(const char* name, const CString& value);
CString Trimmed(CString text);
} // namespace dlgsettings
