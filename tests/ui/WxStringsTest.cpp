// Text at the toolkit boundary: code page 1252 bytes to Unicode and back, plain ASCII and
// the code page's own letters and marks alike.
#include "platform/ui/WxStrings.h"

#include <gtest/gtest.h>

TEST(WxStrings, CodePageTextBecomesUnicodeAndComesBack)
{
    struct CASE {
        const char* bytes;
        const wchar_t* unicode;
    };
    const CASE cases[] = {
        {"", L""},
        {"Pgs 1-10", L"Pgs 1-10"},
        {"INT. CAF\xC9 - DAY", L"INT. CAF\u00C9 - DAY"},
        {"\x93quoted\x94 \x80 5", L"\u201Cquoted\u201D \u20AC 5"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.bytes);
        const wxString text = ToWx(CString(c.bytes));
        EXPECT_EQ(text, wxString(c.unicode));
        EXPECT_EQ(FromWx(text), CString(c.bytes));
    }
}
