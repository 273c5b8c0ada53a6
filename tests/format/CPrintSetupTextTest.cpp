/*
 * Checks where text lands when a format draws it, and in which pieces. With a device,
 * DrawFormattedRun splits a run where its look or its codes change and sends each piece to the
 * recording device, whose list of calls is then compared. With a null device the same method
 * writes into the rows of text that the setup holds, so AllocateTextPage has to come first there.
 * The attributes variable is passed from one run to the next, so a test sets it when a run has to
 * start in a given state.
 */
#include "format/CPrintSetup.h"

#include "platform/gdi/CRecordingDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A default format prepared on the virtual printer through a recording device.
struct PreparedFormat {
    CPrintSetup setup;
    CRecordingDC dc;
    // The defaults must be in place before PrepareDevice measures with them. The calls are cleared
    // last, so a test sees only what its own drawing recorded.
    PreparedFormat()
    {
        setup.SetFactoryDefaults();
        setup.PrepareDevice(&dc, 1);
        dc.ClearCalls();
    }
    std::vector<std::string> Calls(std::initializer_list<const char*> names) const { return dc.GetCalls(names); }
};

// Builds the list of character widths the recorder prints after a text: a count of 3 gives "
// dx=144,144,144".
std::string Dx(int count) { return " dx=" + [&] { std::string s; for (int i = 0; i < count; i++) s += (i ? ",144" : "144"); return s; }(); }

// Pads with blanks to the full width, because GetTextPageRow answers whole rows. The text must not
// be longer than a row, or the count of blanks would be negative.
CString Row(const char* text)
{
    CString row(text);
    return row + CString(' ', CPrintSetup::TextPageColumns - row.GetLength());
}

} // namespace

TEST(CPrintSetupText, DrawFormattedRun_DialogueParentheticalAndCodes)
{
    PreparedFormat f;
    f.setup.m_types[FMT_PAREN].flags |= TF_CAPS;
    int attributes = 0;
    const CString text("Hello (softly) \x02there\x05 ");
    // The end index is exclusive, so one less than the length leaves out the last blank. That
    // leaves 6 + 8 + 1 + 5 = 20 characters of 144, as the two codes add no width. The answer is
    // the position after the last character, 4032 + 2880 = 6912.
    const int end = f.setup.DrawFormattedRun(&f.dc, 4032, -2000, text, 0, text.GetLength() - 1, FMT_DIALOGUE, attributes);
    EXPECT_EQ(end, 4032 + 20 * 144);
    EXPECT_EQ(attributes, 0);
    const std::vector<std::string> expected = {
        "ExtTextOut 4032,-2000 'Hello '" + Dx(6),
        "ExtTextOut 4896,-2000 '(SOFTLY)'" + Dx(8),
        "ExtTextOut 6048,-2000 ' '" + Dx(1),
        "ExtTextOut 6192,-2000 'there'" + Dx(5),
    };
    EXPECT_EQ(f.Calls({"ExtTextOut"}), expected);
    // "there" is bold: the font is made again with the bold weight for it.
    const std::vector<std::string> fonts = f.Calls({"SelectFont"});
    ASSERT_FALSE(fonts.empty());
    EXPECT_NE(fonts.back().find("w=700"), std::string::npos);
}

TEST(CPrintSetupText, DrawFormattedRun_CapitalsLineBreaksAndUnderlineAsALine)
{
    PreparedFormat f;
    int attributes = 0;
    // The break code 0x1e is neither drawn nor given a width: five characters of 144 put HOUSE at
    // 2160 + 720 = 2880. The codes 1 and 4 switch the underline on and off around it.
    const CString text("int. \x1e\x01house\x04");
    f.setup.DrawFormattedRun(&f.dc, 2160, -3000, text, 0, text.GetLength(), FMT_SCENE, attributes);
    const std::vector<std::string> expected = {
        "ExtTextOut 2160,-3000 'INT. '" + Dx(5),
        "ExtTextOut 2880,-3000 'HOUSE'" + Dx(5),
    };
    EXPECT_EQ(f.Calls({"ExtTextOut"}), expected);
    const int under = -3000 + f.setup.m_underlineOffset;
    const std::vector<std::string> line = {
        "MoveTo 2880," + std::to_string(under),
        "LineTo " + std::to_string(2880 + 720) + "," + std::to_string(under),
    };
    const std::vector<std::string> moves = f.Calls({"MoveTo", "LineTo"});
    // The two iterators below need at least two calls, so a shorter list has to stop the test
    // here.
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(moves.begin(), moves.begin() + 2), line);
    for (const std::string& font : f.Calls({"SelectFont"}))
        EXPECT_EQ(font.find("underline"), std::string::npos);
}

TEST(CPrintSetupText, DrawAligned_LeftRightCentred)
{
    struct CASE {
        int x, alignment, drawnAt;
    };
    // Four characters are 576 wide. Right alignment ends the text at x, centring moves it back by
    // half, 288. In the last case 400 - 576 would be -176, so the text starts at 360 instead.
    const CASE cases[] = {
        {5000, 1, 5000},
        {5000, 2, 5000 - 4 * 144},
        {5000, 3, 5000 - 2 * 144},
        {400, 2, 360}, // never left of the printable area
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.alignment);
        PreparedFormat f;
        f.setup.m_types[FMT_ACTION].flags |= TF_CAPS;
        f.setup.DrawAligned(&f.dc, c.x, -500, "12A.", 0, c.alignment);
        EXPECT_EQ(f.Calls({"ExtTextOut"}), std::vector<std::string>{"ExtTextOut " + std::to_string(c.drawnAt) + ",-500 '12A.'" + Dx(4)});
        EXPECT_EQ(f.setup.m_types[FMT_ACTION].flags & TF_CAPS, TF_CAPS);
    }
}

TEST(CPrintSetupText, TextPage_ColumnsFromWidthsAndCodesInserted)
{
    PreparedFormat f;
    CPrintSetup& s = f.setup;
    ASSERT_TRUE(s.AllocateTextPage(s.m_physicalHeight / s.m_lineHeight + 1));
    const int y = s.m_fileTopRow - 2 * s.m_lineHeight;
    int attributes = 0;
    // The column is the distance from m_textStart divided by 144, here 3. The text is put between
    // two sets of codes that state bold, underline and italic in full, so it doesn't depend on
    // what stands before it in the row.
    s.DrawFormattedRun(nullptr, s.m_textStart + 3 * 144, y, "HELLO", 0, 5, FMT_ACTION, attributes);
    EXPECT_EQ(s.GetTextPageRow(2), Row("   \x05\x04\x06HELLO\x05\x04\x06"));
    // Codes have no width: ten characters in, after the three blanks and HELLO.
    attributes = TF_BOLD;
    s.DrawFormattedRun(nullptr, s.m_textStart + 10 * 144, y, "X", 0, 1, FMT_ACTION, attributes);
    EXPECT_EQ(s.GetTextPageRow(2), Row("   \x05\x04\x06HELLO\x05\x04\x06  \x02\x04\x06X\x05\x04\x06"));
    EXPECT_EQ(s.GetTextPageRow(0), Row(""));
    // Above the page and below it the first and the last row take the text.
    s.DrawFormattedRun(nullptr, s.m_textStart, 1000, "TOP", 0, 3, FMT_ACTION, attributes);
    // Mid skips the three codes written in front of the text.
    EXPECT_EQ(s.GetTextPageRow(0).Mid(3, 3), "TOP");
    s.DrawFormattedRun(nullptr, s.m_textStart, -100000, "END", 0, 3, FMT_ACTION, attributes);
    EXPECT_EQ(s.GetTextPageRow(s.GetTextPageRows() - 1).Mid(3, 3), "END");
    s.ClearTextPage();
    EXPECT_EQ(s.GetTextPageRow(2), Row(""));
}

// Text reaching past the 256 columns of a row was written beyond the row.
TEST(CPrintSetupText, TextPage_RowsAreClippedAtTheLastColumn)
{
    PreparedFormat f;
    CPrintSetup& s = f.setup;
    ASSERT_TRUE(s.AllocateTextPage(3));
    int attributes = 0;
    const CString longText('W', 300);
    // Codes take up room in the stored row: 250 blanks, three codes and three letters fill all 256
    // places, and the other 297 letters are dropped.
    s.DrawFormattedRun(nullptr, s.m_textStart + 250 * 144, s.m_fileTopRow, longText, 0, 300, FMT_ACTION, attributes);
    EXPECT_EQ(s.GetTextPageRow(0), CString(' ', 250) + "\x05\x04\x06WWW");
    s.DrawFormattedRun(nullptr, s.m_textStart + 1000 * 144, s.m_fileTopRow, "FAR", 0, 3, FMT_ACTION, attributes);
    EXPECT_EQ(s.GetTextPageRow(0), CString(' ', 250) + "\x05\x04\x06WWW");
    s.DrawFormattedRun(nullptr, s.m_textStart, s.m_fileTopRow, longText, 0, 300, FMT_ACTION, attributes);
    EXPECT_EQ(s.GetTextPageRow(0), "\x05\x04\x06" + CString('W', 253));
    EXPECT_FALSE(s.AllocateTextPage(0));
    EXPECT_EQ(s.GetTextPageRows(), 0);
    // With no rows allocated there is nothing to compare; the call only has to return without
    // writing.
    s.DrawFormattedRun(nullptr, s.m_textStart, s.m_fileTopRow, "NOWHERE", 0, 7, FMT_ACTION, attributes);
}
