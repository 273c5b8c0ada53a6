#include "common/RtfText.h"

#include <gtest/gtest.h>

TEST(LicenseText, ReadsTheTextOfRtf)
{
    struct CASE {
        const char* rtf;
        const char* text;
    };
    const CASE cases[] = {
        // The tables and \* destinations are not text; \par ends a line.
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator x;}"
         "\\f0 One\\par Two}", "One\nTwo"},
        {"{\\rtf1 caf\\'e9 \\{x\\} a\\\\b\\tab c}", "caf\xe9 {x} a\\b\tc"},
        {"{\\rtf1{\\b Licence}\\par\\par Use it.\\line again}", "Licence\n\nUse it.\nagain"},
        // \u with its one fallback character; one the code page lacks becomes '?'.
        {"{\\rtf1 \\u8212?x \\u20013?y}", "\x97x ?y"},
        // Damage ends the text where it begins, without reading past the input.
        {"{\\rtf1 cut\\'4", "cut"},
        {"{\\rtf1 one} two", "one"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(LicenseText(LicenseRuns(c.rtf)), c.text);
    }
}

TEST(LicenseText, KeepsTheBoldRuns)
{
    const std::vector<LICENSE_RUN> runs = LicenseRuns("{\\rtf1 {\\b Title}\\par plain \\b bold\\b0  end}");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].text, "Title");
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].text, "\nplain ");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[3].text, " end");
}

TEST(LicenseText, DeepNestingStopsInsteadOfExhaustingTheStack)
{
    const std::string rtf = std::string(100000, '{') + "x";
    EXPECT_EQ(LicenseText(LicenseRuns(rtf)), "");
}
