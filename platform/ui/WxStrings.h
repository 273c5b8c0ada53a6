// Text at the toolkit boundary: the model holds code page 1252 bytes, wx holds Unicode.
#pragma once

#include "platform/base/CString.h"

#include <wx/string.h>

wxString ToWx(const CString& text);
wxString ToWx(const char* text);
// Characters the code page lacks become '?'.
CString FromWx(const wxString& text);
