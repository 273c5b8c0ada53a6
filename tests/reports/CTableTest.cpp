// Report tables: cell texts, page macros, horizontal parts, measuring and trimming, on a
// report measured for the virtual printer.
#include "tests/reports/ReportFixture.h"

#include "writers/CBiff5Writer.h"
#include "story/CStep.h"
#include "tests/reports/WriterTestSupport.h"
#include "tests/reports/export/WorkbookTestSupport.h"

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

// A table as a worksheet, read back by the spreadsheet reader: thin rules and spacers are
// left out, plain numbers become numbers, a month/day/year text a date, anything else
// stays text, and exported macros read as they do in every file.
TEST(CTable, WriteToSpreadsheet_NumbersDatesAndTextsAsAReaderSeesThem)
{
    MeasuredReport m;
    const int x = m.report().GetAverageCharWidth();
    CTable& t = m.MakeTable(3, 7);
    for (int c = 0; c < 7; ++c)
        t.SetColumnWidth(c, c == 1 ? x / 8 : 10 * x);
    t.SetRowHeight(0, 200);
    t.SetRowHeight(1, x / 8); // a rule
    t.SetRowHeight(2, 200);
    const char* const texts[7] = {"12.50", "spacer", "1200", "03/05/24", "1,200", "1.2.3", "Cast$$DPG  0"};
    for (int c = 0; c < 7; ++c) {
        t.SetCellText(0, c, c == 0 ? "Qty" : "");
        t.SetCellText(2, c, texts[c]);
    }
    const std::string path = writertest::FreshPath("table.xls");
    CBiff5Writer w;
    ASSERT_NE(w.SetPath(path.c_str()), 0);
    const CString names[1] = {"Schedule"};
    w.BeginWorkbook(1, names, "Arial");
    t.WriteToSpreadsheet(w, x, false);
    ASSERT_TRUE(w.Close());

    const char* script = R"(
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(s.nrows, s.ncols)
print(' '.join(str(c.ctype) for c in s.row(1)))
v = s.row_values(1)
print(v[0], int(v[1]), xlrd.xldate_as_tuple(v[2], 0)[:3], repr(v[3]), repr(v[4]), repr(v[5]), repr(s.cell_value(0, 0)))
)";
    int status = 0;
    const std::string out = workbooktest::RunPython(script, path, status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, "2 6\n2 2 3 1 1 1\n12.5 1200 (2024, 3, 5) '1,200' '1.2.3' 'Cast -- see detail' 'Qty'\n");
}
