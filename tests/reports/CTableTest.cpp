// Report tables: cell texts, page macros, horizontal parts, measuring and trimming, on a
// report measured for the virtual printer.
#include "tests/reports/ReportFixture.h"

#include "story/CStep.h"

#include <gtest/gtest.h>

using namespace reporttest;

TEST(CTableCell, SetText_CutsPast1024WithAnEllipsisAndMarksMacros)
{
    CTableCell cell;
    cell.SetText(CString('a', 1024));
    EXPECT_EQ(cell.GetText().GetLength(), 1024);
    cell.SetText(CString('a', 1025));
    ASSERT_EQ(cell.GetText().GetLength(), 1024);
    EXPECT_EQ(BYTE(cell.GetText()[1023]), 0x85);
    EXPECT_EQ(BYTE(cell.GetText()[1022]), 'a');

    cell.SetText("Page $$PG");
    EXPECT_TRUE(cell.m_flags & CF_MACROS);
    cell.SetText("Page 1");
    EXPECT_FALSE(cell.m_flags & CF_MACROS);
    // Texts of the user's data are never scanned.
    cell.SetText("$$PG", false);
    EXPECT_FALSE(cell.m_flags & CF_MACROS);
}

TEST(CTableCell, GetText_FallsBackToTheSourceElementOnlyWhenEmpty)
{
    CStep step;
    step.SetName(EF_NAME, "The gate swings");
    CTableCell cell;
    cell.m_source = &step;
    EXPECT_EQ(cell.GetText(), "The gate swings");
    cell.m_sourceField = -1; // a colour source supplies no text
    EXPECT_EQ(cell.GetText(), "");
    cell.SetText("Own");
    EXPECT_EQ(cell.GetText(), "Own");
}

TEST(CTable, SubstituteMacros_PageCountersAndContinuation)
{
    MeasuredReport m;
    m.MakeTables(1, 1, 100);
    CReport& r = m.report();
    r.LayoutPages();
    r.m_pageInSection = 2;
    r.m_pagesInSection = 5;
    r.m_verticalPage = 3;
    r.m_horizontalPart = 1;
    const CTable& t = r.GetTable(0);
    struct CASE {
        const char* text;
        int continued;
        const char* printed;
        const char* exported;
    };
    const CASE cases[] = {
        {"Page $$PG of $$PT", 0, "Page 2 of 5", "Page  of "},
        {"Page $$PP-$$PS", 0, "Page 4-B", "Page -"},
        {"Cast $$tc", 1, "Cast (cont'd)", "Cast "},
        {"Cast $$tc", 0, "Cast ", "Cast "},
        {"CAST $$TC $$TC", 1, "CAST (CONT'D) (CONT'D)", "CAST  "},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        r.m_continued = c.continued;
        EXPECT_EQ(t.SubstituteMacros(c.text, false), c.printed);
        EXPECT_EQ(t.SubstituteMacros(c.text, true), c.exported);
    }
}

// A detail reference names a table by its index, with as many digits as it has, and
// reads where that table starts against the page of the table that holds it.
TEST(CTable, DetailPageMacro_NamesAnyTableIndex)
{
    MeasuredReport m;
    const int pageHeight = m.report().GetPageHeight();
    m.MakeTables(1200, 1, pageHeight / 3 - 1);
    CReport& r = m.report();
    r.LayoutPages();
    // Three tables a page: table n starts on page n / 3 + 1.
    ASSERT_EQ(r.FindPageOfTable(1100), 367);
    const CTable& holder = r.GetTable(0);
    EXPECT_EQ(holder.SubstituteMacros("Cast$$DPG  1", false), "Cast -- see detail (below)");
    EXPECT_EQ(holder.SubstituteMacros("Cast$$DPG  3", false), "Cast -- see detail (next page)");
    EXPECT_EQ(holder.SubstituteMacros("Cast$$DPG1100", false), "Cast -- see detail (pg 367)");
    EXPECT_EQ(holder.SubstituteMacros("Cast$$DPG1100", true), "Cast -- see detail");
    EXPECT_EQ(holder.SubstituteMacros("pg $$TPG1100 and $$TPG  3", false), "pg 367 and $$TPG  3");
    EXPECT_EQ(r.GetTable(4).SubstituteMacros("$$DPG  4", false), " -- see detail (below)");
}

TEST(CTable, CountExtraParts_NeverSplitsATiedRunOfColumns)
{
    MeasuredReport m;
    const int w = m.report().GetPageWidth();
    CTable& t = m.MakeTable(1, 4);
    for (int c = 0; c < 4; ++c)
        t.SetColumnWidth(c, w / 4 - 1);
    EXPECT_EQ(t.CountExtraParts(), 0);

    // One heading column of a quarter page, then six columns of a quarter: the rest of
    // each part takes three of them.
    t.AllocateCells(1, 7);
    t.m_headingColumns = 1;
    for (int c = 0; c < 7; ++c)
        t.SetColumnWidth(c, w / 4 - 1);
    EXPECT_EQ(t.CountExtraParts(), 1);
    // Columns 3 and 4 tied: the run would straddle the first break, so it moves whole to
    // the second part, which then holds 3, 4 and 5 and leaves 6 to a third.
    t.SetColumnTied(3);
    EXPECT_EQ(t.GetGroupWidth(3), 2 * (w / 4 - 1));
    EXPECT_EQ(t.CountExtraParts(), 2);
}

TEST(CTable, MeasuringAndTrimming_EmptyCellsKeepOneLine)
{
    MeasuredReport m;
    CTable& t = m.MakeTable(3, 2);
    t.SetEqualColumns(2);
    t.SetAllFormat(16);
    t.SetCellText(0, 0, "Word");
    t.FitAllRows(m.printer.get(), 0, -1, -1);
    EXPECT_GT(t.GetRowHeight(1), 0);
    EXPECT_EQ(t.GetRowHeight(1), t.GetRowHeight(0));
    t.SetCellText(0, 1, "0");
    EXPECT_TRUE(t.IsColumnBlankOrZero(1, 0));
    EXPECT_FALSE(t.IsColumnBlankOrZero(0, 0));

    t.TrimEmptyRows();
    EXPECT_EQ(t.GetRows(), 1);
    t.SetCellText(0, 0, "");
    t.SetCellText(0, 1, "");
    t.TrimEmptyRows();
    EXPECT_EQ(t.GetRows(), 1);
}

TEST(CTable, SetStyle_BandsTieTheirRowsAndAlternateShades)
{
    MeasuredReport m;
    CTable& t = m.MakeTable(8, 2);
    t.m_headingRows = 2;
    t.SetStyle(m.printer.get(), 3, 4, 0);
    EXPECT_EQ(t.GetCell(0, 0).m_font, 1);
    EXPECT_EQ(t.GetCell(1, 0).m_shade, 3); // the black rule
    EXPECT_TRUE(t.IsRowTied(0));
    EXPECT_TRUE(t.IsRowTied(1));
    // Body rows 2-4 are the first band, 5-7 the second.
    const bool tied[8] = {true, true, true, true, false, true, true, false};
    const BYTE shade[8] = {0, 3, 4, 4, 4, 0, 0, 0};
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(t.IsRowTied(row), tied[row]);
        EXPECT_EQ(t.GetCell(row, 1).m_shade, shade[row]);
    }
    EXPECT_EQ(t.GetCell(3, 0).m_borders, 11); // no left border in the first column
    EXPECT_EQ(t.GetCell(3, 1).m_borders, 7);  // no right border in the last
}
