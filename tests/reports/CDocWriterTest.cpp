/*
 * Checks how a line with embedded style codes is split into characters and style switches, and how
 * the plain text writer puts the result into a file. The first part uses a writer that records
 * both kinds of call in one string, so their order can be compared.
 */
#include "reports/CTXTWriter.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records the style switches between the characters it is given.
struct RecordingWriter : CDocWriter {
    std::string out;
    void WriteByte(char ch) override { out += ch; }
    // Style numbers index the letters: 0 is I, 1 is B and 2 is U.
    void SetStyle(int style, bool on) override { out += std::string(on ? "<" : "</") + "IBU"[style] + ">"; }
};

std::string ReadText(const std::string& path)
{
    const auto bytes = testenv::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(CDocWriter, StyledText_NestsSwitchesAndDropsLineBreaks)
{
    RecordingWriter w;
    // The literal is cut after each code because a hex escape takes every hex digit that follows:
    // "\x02B" would be one character.
    const char line[] = "A\x02" "B\x02" "C\x05" "D\x05" "E\x05" "\x1e" "F\x03" "G\x06";
    w.WriteLine(line, int(sizeof(line) - 1));
    // The second "off" ends the nested bold; the third is stray and does nothing.
    EXPECT_EQ(w.out, "A<B>BCD</B>EF<I>G</I>\r\n");
}

TEST(CTXTWriter, File_LinesAndPageBreaksWithoutStyles)
{
    const std::string path = testenv::FreshHome() + "/out.txt";
    {
        CTXTWriter w;
        ASSERT_TRUE(w.Open(path.c_str()));
        w.BeginDocument();
        w.WriteLine("\x01Title\x04", 7);
        w.PageBreak();
        w.EndDocument();
        w.Close();
    }
    EXPECT_EQ(ReadText(path), "Title\r\n\r\n\r\n\r\n");
    CTXTWriter bad;
    EXPECT_FALSE(bad.Open("/nonexistent-folder/out.txt"));
}

TEST(CTXTWriter, FailedExport_LeavesTheEarlierFile)
{
    const std::string path = testenv::FreshHome() + "/out.txt";
    testenv::WriteFile(path, {'o', 'l', 'd'});
    try {
        CTXTWriter w;
        ASSERT_TRUE(w.Open(path.c_str()));
        w.WriteLine("new", 3);
        // Leaves the block without Close, so the writer is destroyed with its export unfinished.
        throw CFileException();
    } catch (const CFileException&) {
    }
    EXPECT_EQ(ReadText(path), "old");
}
