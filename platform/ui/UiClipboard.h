// The clipboard with the program's own format beside plain text. The private format
// carries raw bytes (zero bytes survive); the text goes out as UTF-8 from code page 1252.
#pragma once

#include "platform/base/CString.h"

#include <vector>

namespace uiclip {

// Puts both forms on the clipboard at once; false when the clipboard cannot be opened.
bool Put(const char* privateFormat, const std::vector<unsigned char>& bytes, const CString& text);
bool PutText(const CString& text);
bool HasFormat(const char* privateFormat);
// The private bytes; false when the clipboard has none.
bool GetPrivate(const char* privateFormat, std::vector<unsigned char>& bytes);
bool GetText(CString& text);

} // namespace uiclip
