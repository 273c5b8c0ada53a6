#include "platform/ui/WxStrings.h"

#include "platform/base/Encoding.h"

wxString ToWx(const CString& text)
{
    std::string utf8 = Cp1252ToUtf8(text.View());
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

wxString ToWx(const char* text) { return ToWx(CString(text ? text : "")); }

CString FromWx(const wxString& text)
{
    wxScopedCharBuffer utf8 = text.utf8_str();
    return Utf8ToCp1252(std::string_view(utf8.data(), utf8.length()));
}
