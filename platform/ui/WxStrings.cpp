/*
 * Converts text between code page 1252 and wxString through UTF-8, with a shortcut for ASCII on
 * the way to wx.
 */
#include "platform/ui/WxStrings.h"

#include "platform/base/Encoding.h"

#include <algorithm>

wxString ToWx(const CString& text)
{
    // Plain ASCII (most texts) is its own code points: no conversion through UTF-8.
    const std::string_view view = text.View();
    // Without the cast a signed char of 0x80 would be -128 and pass as ASCII.
    if (std::all_of(view.begin(), view.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return wxString(std::wstring(view.begin(), view.end()));
    std::string utf8 = Cp1252ToUtf8(view);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

wxString ToWx(const char* text) { return ToWx(CString(text ? text : "")); }

CString FromWx(const wxString& text)
{
    wxScopedCharBuffer utf8 = text.utf8_str();
    return Utf8ToCp1252(std::string_view(utf8.data(), utf8.length()));
}
