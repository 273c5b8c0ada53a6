// The report box's text printed page by page: the text area of the paper, pages that
// take the whole text once and in order, and the footer of each page.
#include "format/CRichTextPrinter.h"

#include "common/PrinterSetup.h"
#include "platform/gdi/CRecordingDC.h"

#include <gtest/gtest.h>

TEST(CRichTextPrinter, TextAreaInsetsOnlyPaperLargerThanFourInches)
{
    const CRect letter = CRichTextPrinter::TextArea(VirtualPrinterCaps());
    EXPECT_EQ(letter, CRect(1440, 1080, 12240 - 1440, 15840 - 1440));
    PRINTER_SETUP card;
    card.paperWidth = 4 * 1440;
    card.paperHeight = 6 * 1440;
    const DEVICE_CAPS small = PrinterCaps(card);
    const CRect area = CRichTextPrinter::TextArea(small);
    // No side insets: the printable area's edges.
    EXPECT_EQ(area.left, small.physicalOffsetX);
    EXPECT_EQ(area.right, small.physicalOffsetX + small.horzRes);
    EXPECT_EQ(area.top, 1080);
}

TEST(CRichTextPrinter, LongTextTakesSeveralPagesEachWithItsFooter)
{
    std::vector<LICENSE_RUN> runs = {{"TERMS\n", true}};
    for (int i = 0; i < 120; i++)
        runs.push_back({"Clause " + std::to_string(i) + ": the licensee may print this text as often as needed.\n", false});
    const CRichTextPrinter text(runs);
    CRecordingDC dc;
    std::vector<int> starts{0};
    for (int at = 0; at < text.GetTextLength();) {
        const int next = text.FormatRange(&dc, VirtualPrinterCaps(), at, false);
        ASSERT_GT(next, at);
        at = next;
        if (at < text.GetTextLength())
            starts.push_back(at);
    }
    ASSERT_GE(starts.size(), 2u);
    // Drawing the second page starts with the first line the first page left over.
    dc.ClearCalls();
    CRichTextPrinter::DrawFooter(&dc, VirtualPrinterCaps(), 2);
    text.FormatRange(&dc, VirtualPrinterCaps(), starts[1], true);
    const std::vector<std::string> calls = dc.GetCalls({"TextOut", "ExtTextOut"});
    ASSERT_GE(calls.size(), 4u);
    EXPECT_NE(calls[0].find("'Page 2'"), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find("'Tavistrel Software'"), std::string::npos);
    EXPECT_NE(calls[2].find(CRichTextPrinter::kWebAddress), std::string::npos);
    EXPECT_NE(calls[3].find("Clause"), std::string::npos);
    // The bold heading is drawn in the bold face.
    dc.ClearCalls();
    text.FormatRange(&dc, VirtualPrinterCaps(), 0, true);
    EXPECT_FALSE(dc.GetCalls({"SelectFont"}).empty());
    bool bold = false;
    for (const std::string& c : dc.GetCalls({"SelectFont"}))
        bold = bold || c.find("w=700") != std::string::npos;
    EXPECT_TRUE(bold);
}
