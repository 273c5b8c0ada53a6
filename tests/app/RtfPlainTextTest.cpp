// The licence's RTF as the text a reader sees.
#include "app/RtfPlainText.h"

#include <gtest/gtest.h>

TEST(RtfPlainText, ParagraphsWithoutControlWordsTablesOrBraces)
{
    struct CASE {
        const char* rtf;
        const char* text;
    };
    const CASE cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20{\\b Licence}\\par\\par Use it.\\par}",
         "Licence\n\nUse it.\n"},
        {"{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Writer;}Caf\\'e9\\tab ok\\line x}", "Caf\xe9\tok\nx\n"},
        {"{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d\n"},
        {"{\\rtf1 \\u233?t\\u8364?}", "\xe9t?\n"},
        {"{\\rtf1 cut\\", "cut\n"},
        {"}}}plain{{{", "plain\n"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(RtfPlainText(c.rtf), CString(c.text));
    }
    // Nesting far past the bound neither overflows nor leaks text from skipped groups.
    std::string deep(10000, '{');
    deep += "x";
    deep += std::string(10000, '}');
    EXPECT_EQ(RtfPlainText(CString(deep.c_str())), CString());
}
