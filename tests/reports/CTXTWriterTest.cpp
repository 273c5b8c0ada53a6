#include "reports/CTXTWriter.h"

#include "tests/reports/WriterTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A three-page export as the print engine drives it: title page, then two script pages
// with style bytes, an inner line break and a blank row kept inside a page.
TEST(CTXTWriter, ThreePageExport_MatchesGolden)
{
    const std::vector<std::vector<std::string>> pages = {
        {"                              THE LONG ROAD", "", "                               Written by"},
        {"\2INT. KITCHEN - NIGHT\5", "", "Maria stirs the pot.\x1e She waits.", "                    MARIA",
         "          I told you \1never\4."},
        {"\3EXT. ROAD - DAY\6", "Caf\xe9 lights flicker."},
    };
    const std::string path = writertest::FreshPath("script.txt");
    {
        CTXTWriter w;
        ASSERT_TRUE(w.Open(path.c_str()));
        w.BeginDocument();
        for (const auto& lines : pages) {
            w.BeginPage();
            for (const std::string& line : lines)
                w.WriteLine(line.data(), int(line.size()));
            w.PageBreak();
        }
        w.EndDocument();
        w.Close();
    }
    const std::string text = writertest::ReadText(path);
    EXPECT_EQ(text, writertest::ReadText(testenv::DataPath("reports/txt_three_pages.txt")));
    // The last page too is followed by three CR LF pairs after its own line end.
    const std::string tail = "flicker.\r\n\r\n\r\n\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}
