/*
 * Compares the exact bytes the HTML writer produces for lines, running text, tags and a whole
 * document. Each case passes a function that drives a writer and gets the written text back, so
 * line ends and tag order count as much as the words. The last case follows the full order of
 * calls: settings, document, pages, end.
 */
#include "reports/CHTMWriter.h"

#include "tests/reports/WriterTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string Written(const std::function<void(CHTMWriter&)>& write) { return writertest::Written<CHTMWriter>(write); }

// Passes the length explicitly, so the control codes in the text are handed over as ordinary
// bytes.
void Line(CHTMWriter& w, const std::string& bytes) { w.WriteLine(bytes.data(), int(bytes.size())); }

} // namespace

TEST(CHTMWriter, WriteLine_InlineStartTagsAndEndTagsOnNewLines)
{
    EXPECT_EQ(Written([](CHTMWriter& w) { Line(w, "A\2BC\5D"); }), "A<B>BC\r\n</B>D\r\n");
    EXPECT_EQ(Written([](CHTMWriter& w) { Line(w, "\3\1x\4\6"); }), "<I><U>x\r\n</U>\r\n</I>\r\n");
}

TEST(CHTMWriter, PutChar_EscapesMarkupCharacters)
{
    // The letter \xe9 passes through as one byte and the apostrophe stays, while \x1e disappears.
    EXPECT_EQ(Written([](CHTMWriter& w) { Line(w, "\"#$&<>'caf\xe9\x1e"); }),
              "&quot;&#35;&#36;&amp;&lt;&gt;'caf\xe9\r\n");
}

TEST(CHTMWriter, PutText_BreaksLongTextAndTurnsLineEndsIntoBR)
{
    const std::string solid(200, 'x');
    EXPECT_EQ(Written([&](CHTMWriter& w) { w.PutText(solid.c_str()); }),
              std::string(81, 'x') + "\r\n" + std::string(81, 'x') + "\r\n" + std::string(38, 'x'));

    // Words of nine letters and a blank: the first blank past 60 is character 70.
    std::string words;
    for (int i = 0; i < 10; ++i)
        words += "abcdefghi ";
    EXPECT_EQ(Written([&](CHTMWriter& w) { w.PutText(words.c_str()); }),
              words.substr(0, 70) + "\r\n" + words.substr(70));

    // CR LF, CR and LF each count once and do not restart the count.
    const std::string breaks = "a\r\nb\rc\nd" + std::string(80, 'y');
    // Before the y's come seven counted characters: a, b, c, d and three line ends. So 74 y's fill
    // the line to 81 and six are left over.
    EXPECT_EQ(Written([&](CHTMWriter& w) { w.PutText(breaks.c_str()); }),
              "a<BR>b<BR>c<BR>d" + std::string(74, 'y') + "\r\n" + std::string(6, 'y'));
}

TEST(CHTMWriter, Tags_AttributesGoInsideTheWaitingTag)
{
    // A start tag stays open after OpenTag, so attributes can still be added; the next output of
    // another kind closes it. The colour is written red first, 12 AB F0.
    EXPECT_EQ(Written([](CHTMWriter& w) {
                  w.OpenTag("TD");
                  w.WriteNumberAttribute("COLSPAN", 2);
                  w.WriteColorAttribute("BGCOLOR", RGB(0x12, 0xAB, 0xF0));
                  w.OpenTag("P");
                  w.WriteSpace();
                  w.EndTag("TD");
                  w.OpenTag("BR");
              }),
              "\r\n<TD COLSPAN=\"2\" BGCOLOR=\"#12ABF0\">\r\n<P>&nbsp;\r\n</TD>\r\n<BR>");
}

// Guards against a font face or address from outside ending the attribute early.
TEST(CHTMWriter, WriteAttribute_EscapesQuotesAndMarkupInValues)
{
    EXPECT_EQ(Written([](CHTMWriter& w) {
                  w.OpenTag("FONT");
                  w.WriteAttribute("FACE", "A\" onload=\"x<y>&#1$");
              }),
              "\r\n<FONT FACE=\"A&quot; onload=&quot;x&lt;y&gt;&amp;#1$\">");
}

// A preformatted two-page script export as the print engine drives it.
TEST(CHTMWriter, PreformattedScript_MatchesGolden)
{
    const std::string text = Written([](CHTMWriter& w) {
        // The layout settings and the title are given before BeginDocument, which begins the
        // output they apply to.
        w.SetPreformatted(TRUE);
        w.SetFontSize(4);
        w.SetFontFace("Courier New");
        w.SetTitle("Fish & Chips");
        w.BeginDocument();
        w.BeginPage();
        Line(w, "");
        Line(w, "\2INT. DINER - NIGHT\5");
        Line(w, "          <Sam> waits.");
        w.PageBreak();
        w.BeginPage();
        Line(w, "\1THE END\4");
        w.PageBreak();
        w.EndDocument();
    });
    EXPECT_EQ(text, writertest::ReadText(testenv::DataPath("reports/htm_script_two_pages.htm")));
}
