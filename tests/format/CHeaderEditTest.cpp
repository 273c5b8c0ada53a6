#include "format/CHeaderEdit.h"

#include <gtest/gtest.h>

TEST(CHeaderEdit, ShownPositionFontAndWhatOkTakes)
{
    HEADER_FONT font;
    font.position = 0.3f;
    CHeaderEdit edit(false, "Draft", 3, font);
    EXPECT_STREQ(edit.GetTitle(), "Header");
    EXPECT_DOUBLE_EQ(edit.GetShownPosition(), 0.3);
    edit.m_font.position = 0.3125f;
    EXPECT_DOUBLE_EQ(edit.GetShownPosition(), 0.3125) << "the sixteenth is nearer";
    EXPECT_EQ(edit.GetShownAlign(), 3);
    edit.m_align = 0;
    EXPECT_EQ(edit.GetShownAlign(), 1) << "anything else shows as flush left";

    edit.m_font.face = "Liberation Sans";
    edit.m_font.points = 10;
    edit.m_font.codes = 0x802;
    EXPECT_EQ(edit.DescribeFont(), CString("Liberation Sans Bold Italic 10 pt"));

    // OK takes the three switches and keeps the own-font bit and bits it does not know.
    edit.m_font.printFlags = HF_OWN_FONT | HF_FIRST_PAGE | 0x40;
    EXPECT_TRUE(edit.OnOK("Page header", " 0.5 ", false, true, true));
    EXPECT_EQ(edit.m_text, CString("Page header"));
    EXPECT_FLOAT_EQ(edit.m_font.position, 0.5f);
    EXPECT_EQ(edit.m_font.printFlags, HF_OWN_FONT | HF_TITLE_PAGE | HF_GREY | 0x40);
    // A position that is no number keeps the one there was.
    EXPECT_TRUE(edit.OnOK("Page header", "half", true, false, false));
    EXPECT_FLOAT_EQ(edit.m_font.position, 0.5f);

    // The stored form holds a length byte: a longer text is refused, never cut.
    EXPECT_FALSE(edit.OnOK(CString('x', 256), "0.5", true, true, true));
    EXPECT_EQ(edit.m_text, CString("Page header"));
    EXPECT_TRUE(edit.OnOK(CString('x', 255), "0.5", true, true, true));
}
