// The title page: the title block, the four corners and the revision history, into the
// text page of the plain-text export and onto a device context.
#include "format/TPrint.h"
#include "common/DrawHelpers.h"
#include "platform/gdi/CRecordingDC.h"
#include "tests/format/ScriptFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using pagetest::ScriptFixture;

namespace {

// A paginated script of three pages whose pages carry the slugs of three drafts.
struct TitleFixture : ScriptFixture {
    TitleFixture() : ScriptFixture(6)
    {
        for (int i = 0; i < 9; i++)
            Add(PT_ACTION, "Line.");
        Paginate();
        TPrint::TITLE_FIELDS t;
        t.text[t.TITLE] = "\"THE LONG NIGHT\"\r\n\r\nby\r\n\r\nAnna Graves";
        t.text[t.LEFT_HEADER] = "Second draft";
        t.text[t.RIGHT_FOOTER] = "12 Mill Lane\r\nBristol";
        t.text[t.LEFT_FOOTER] = "WGA 123456";
        t.justify[t.RIGHT_FOOTER] = 2;
        print.SetTitleFields(t);
    }
    void SlugDrafts()
    {
        const char* slugs[] = {"BLUE REVISIONS 01/05/27", "PINK REVISIONS 01/12/27", "YELLOW REVISIONS 01/19/27"};
        CPageList& pages = print.GetPages();
        int i = 0;
        for (CPage* p = pages.GetNext(nullptr); p && i < 3; p = pages.GetNext(p), i++) {
            p->m_draft = WORD(i + 1);
            p->m_slug.SetText(slugs[i]);
        }
    }
};

std::vector<std::string> NonBlankRows(const std::string& text)
{
    std::vector<std::string> rows;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string row = text.substr(start, end - start);
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(TPrintTitlePage, TextPage_TitleBlockCentredLineByLineAndCorners)
{
    TitleFixture f;
    const std::vector<std::string> rows = NonBlankRows(f.PageText(0));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "Second draft") << "at the left margin, the text page's first column";
    // Each line of the title block is centred on its own width.
    // Twice the centre column; a line of odd length lies half a column off.
    auto centre = [](const std::string& row) { return int(row.find_first_not_of(' ') + row.size()); };
    EXPECT_EQ(rows[1].substr(rows[1].find_first_not_of(' ')), "\"THE LONG NIGHT\"");
    EXPECT_EQ(rows[2].substr(rows[2].find_first_not_of(' ')), "by");
    EXPECT_EQ(rows[3].substr(rows[3].find_first_not_of(' ')), "Anna Graves");
    EXPECT_LE(std::abs(centre(rows[1]) - centre(rows[2])), 1);
    EXPECT_LE(std::abs(centre(rows[2]) - centre(rows[3])), 1);
    // The left footer and the right footer, whose last line sits on the bottom line and
    // whose lines end at the right margin.
    EXPECT_EQ(rows[4].substr(rows[4].find_first_not_of(' ')), "12 Mill Lane");
    EXPECT_EQ(rows[5].substr(0, 10), "WGA 123456");
    EXPECT_EQ(rows[5].substr(rows[5].find_last_of(' ') + 1), "Bristol");
    EXPECT_EQ(rows[4].size(), rows[5].size());
}

TEST(TPrintTitlePage, RevisionHistory_InTheLeftFooterInPlaceOfItsText)
{
    TitleFixture f;
    f.SlugDrafts();
    TPrint::TITLE_FIELDS t = f.print.GetTitleFields();
    t.revisionBlock = 3;
    f.print.SetTitleFields(t);
    const std::string text = f.PageText(0);
    EXPECT_EQ(text.find("WGA 123456"), std::string::npos) << text;
    const std::vector<std::string> rows = NonBlankRows(text);
    ASSERT_GE(rows.size(), 4u);
    // The three slugs stacked, the last on the bottom line beside the right footer's.
    const size_t n = rows.size();
    EXPECT_EQ(rows[n - 3], "BLUE REVISIONS 01/05/27");
    EXPECT_EQ(rows[n - 2].substr(0, 24), "PINK REVISIONS 01/12/27 ");
    EXPECT_EQ(rows[n - 1].substr(0, 26), "YELLOW REVISIONS 01/19/27 ");
    EXPECT_NE(rows[n - 1].find("Bristol"), std::string::npos);
}

TEST(TPrintTitlePage, DeviceContext_DrawsTheSameLinesAtTheirPositions)
{
    TitleFixture f;
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    f.print.PrintTitlePage(&dc);
    std::vector<std::string> texts;
    for (const std::string& call : dc.GetCalls({"ExtTextOut"}))
        texts.push_back(call.substr(0, call.find(" dx=")));
    const CPrintSetup& s = f.print.GetSetup();
    const int lh = s.m_lineHeight;
    const int titleLine = -5760 - lh; // 4 inches from the top, one line down
    const int width = s.MeasureRun("by", 0, 0);
    auto drawn = [&texts](const std::string& call) {
        return std::find(texts.begin(), texts.end(), call) != texts.end();
    };
    EXPECT_TRUE(drawn("ExtTextOut " + std::to_string(s.m_physicalWidth / 2 - width / 2) + "," +
                      std::to_string(titleLine - 2 * lh) + " 'by'"))
        << ::testing::PrintToString(texts);
    // The left header at the left margin (1.5 inches) on the top line (1 inch down).
    EXPECT_TRUE(drawn("ExtTextOut 2160," + std::to_string(-1440 - lh) + " 'Second draft'"))
        << ::testing::PrintToString(texts);
}

// The program's mark prints on the title page only while the title page asks for it.
TEST(TPrintTitlePage, Logo_DrawnOnlyWhenSwitchedOn)
{
    for (const bool logo : {false, true}) {
        SCOPED_TRACE(logo ? "on" : "off");
        TitleFixture f;
        TPrint::TITLE_FIELDS t = f.print.GetTitleFields();
        t.logo = logo;
        f.print.SetTitleFields(t);
        CRecordingDC dc;
        dc.SetMapMode(MM_TWIPS);
        f.print.PrintTitlePage(&dc);
        const std::string credit = std::string(PageLogoCredit).substr(0, std::string(PageLogoCredit).find_first_of("\r\n"));
        bool drawn = false;
        for (const std::string& call : dc.GetCalls())
            drawn = drawn || call.find(credit) != std::string::npos;
        EXPECT_EQ(drawn, logo);
    }
}
