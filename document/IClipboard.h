// The system clipboard as the document sees it: the program's private format (raw bytes)
// beside plain text (code page 1252). The user interface installs one on the document;
// without one (tests, tools) nothing is stored and nothing pasted.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Both forms at once (an empty byte vector stores the text alone); false when the
    // clipboard could not be opened.
    virtual bool Store(const std::vector<unsigned char>& privateBytes, const CString& text) = 0;
    // False when the clipboard holds no block of the private format.
    virtual bool GetPrivate(std::vector<unsigned char>& bytes) = 0;
    virtual bool GetText(CString& text) = 0;
    virtual bool HasPrivate() = 0;
    virtual bool HasText() = 0;
};

// The name the private format is registered by.
inline constexpr const char* kPrivateClipboardFormat = "Tavistrel screenplay 3";
