/*
 * Tests the grid that assigns resource categories to titled cells, and the file format that stores
 * it. A category maps to a cell index counted row by row, and a cell may span several rows and
 * cover those below it. The load tests take the grid's stored bytes before a refused file and
 * compare them afterwards, which shows that a failed load changes nothing. Golden files fix the
 * byte layout in both directions.
 */
#include "production/CBreakdownGrid.h"

#include "production/BreakdownGridFile.h"
#include "production/ResourceCategories.h"
#include "tests/production/ProductionTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class BreakdownGrid : public ::testing::Test {
protected:
    // Every test starts from the default layout, built from the same names that are later passed
    // in to judge or rebuild titles.
    BreakdownGrid() { grid.SetDefault(names); }

    int VisibleCells() const
    {
        int n = 0;
        for (int r = 0; r < grid.GetRows(); ++r)
            for (int c = 0; c < grid.GetColumns(); ++c)
                n += !grid.IsCellCovered(r, c);
        return n;
    }

    CStringArray names = GetDefaultCategoryNames();
    CBreakdownGrid grid;
};

std::vector<BYTE> ReadFixture(const char* name) { return testenv::ReadFile(testenv::DataPath(std::string("production/") + name)); }

} // namespace

TEST_F(BreakdownGrid, Default_CellsTitlesAndMap)
{
    EXPECT_EQ(grid.GetRows(), 5);
    EXPECT_EQ(grid.GetColumns(), 3);
    // Five rows of three make 15 cells; the cell at (0,0) covers (1,0), which leaves 14.
    EXPECT_EQ(VisibleCells(), 14);
    EXPECT_TRUE(grid.IsCellCovered(1, 0));
    const struct {
        int row, column;
        const char* title;
    } titles[] = {
        {0, 0, "CAST"},       {0, 1, "EXTRAS (ATMOS)"},   {1, 1, "STAND-INS"},         {2, 1, "MECHANICAL FX"},
        {2, 2, "MUSIC / SOUND FX"}, {3, 0, "OPTICAL FX"}, {3, 2, "HAIR / MAKEUP"},     {4, 0, "VEHICLES / ANIMALS"},
        {4, 2, "OTHER"},
    };
    for (const auto& t : titles)
        EXPECT_EQ(grid.GetCellTitle(t.row, t.column), t.title);
    EXPECT_EQ(grid.GetCategoryCell(CAT_CAST), 0);
    // Index 14 is row 4, column 2 (4 * 3 + 2), the "OTHER" cell, which also takes category numbers
    // without a name of their own.
    for (int c : std::initializer_list<int>{CAT_SET_DRESSING, CAT_EXTRAS_SPECIAL, CAT_LOCATION, CAT_SET, 20, 127})
        EXPECT_EQ(grid.GetCategoryCell(c), 14) << c;
    EXPECT_FALSE(grid.IsDefaultTitle(4, 2, names)); // "OTHER" is not built from the names
    EXPECT_TRUE(grid.IsDefaultTitle(2, 2, names));
}

TEST_F(BreakdownGrid, SpanAndResize_UnassignCoveredAndRemovedCells)
{
    CBreakdownGrid spanned(grid);
    // The span reaches over rows 0 to 2 of column 1, so the categories of (1,1) and (2,1) lose
    // their cell while those of (0,1) keep theirs.
    spanned.SetSpan(0, 1, 3);
    EXPECT_EQ(spanned.GetCategoryCell(CAT_STAND_INS), CBreakdownGrid::Unassigned);
    EXPECT_EQ(spanned.GetCategoryCell(CAT_MECHANICAL_EFFECTS), CBreakdownGrid::Unassigned);
    EXPECT_EQ(spanned.GetCategoryCell(CAT_EXTRAS_ATMOS), 1);
    spanned.SetSpan(3, 1, 9); // cut at the last row
    EXPECT_EQ(spanned.GetSpan(3, 1), 2);

    // The map keeps its indexes while the width changes, so an index can point to another cell
    // afterwards: 6 was (2,0) with three columns and is (3,0) with two. Indexes from 5 * 2 = 10
    // upwards no longer exist.
    grid.SetSize(5, 2);
    // indexes 10 to 14 are gone; index 2 is now (1,0), under the span of (0,0)
    for (int c : std::initializer_list<int>{CAT_VEHICLES, CAT_SPECIAL_EQUIPMENT, CAT_HAIR, CAT_PROPS + 20, CAT_EXTRAS_SILENT})
        EXPECT_EQ(grid.GetCategoryCell(c), CBreakdownGrid::Unassigned) << c;
    // index 6, formerly (2,0) props, now shows at (3,0)
    EXPECT_TRUE(grid.HasCategories(3, 0, 1));
    CString title;
    grid.BuildCellTitle(3, 0, title, names);
    EXPECT_EQ(title, "PROPS");
    // Sizes out of range are clamped rather than refused, to 15 rows at the top and 0 columns at
    // the bottom.
    grid.SetSize(40, -2);
    EXPECT_EQ(grid.GetRows(), 15);
    EXPECT_EQ(grid.GetColumns(), 0);
}

TEST_F(BreakdownGrid, StoredForm_MatchesGoldenFileBothWays)
{
    const std::vector<BYTE> golden = ReadFixture("default_grid.bdn");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(StoreWith([this](CArchive& ar) { StoreGridFile(ar, grid); }), golden);

    CBreakdownGrid back;
    CMemFile in(golden);
    CArchive ar(&in, CArchive::load);
    ASSERT_EQ(LoadGridFile(ar, back), GRID_FILE_OK);
    // Grids are compared through their stored bytes, which covers titles, spans and the category
    // map in one step.
    EXPECT_EQ(StoreObject(back), StoreObject(grid));
}

TEST_F(BreakdownGrid, SaveAndOpen_FileRoundTripsAndOldTagHasNoTrailer)
{
    const CString path = CString(testenv::FreshHome()) + "/cells.bdn";
    grid.SetCellTitle(0, 0, "PLAYERS");
    SaveGridFile(path, grid);
    CBreakdownGrid back;
    EXPECT_TRUE(OpenGridFile(path, back));
    EXPECT_EQ(back.GetCellTitle(0, 0), "PLAYERS");
    // Guards against the rename of an atomic save replacing a file marked read-only.
    const std::vector<BYTE> kept = testenv::ReadFile(path.GetString());
    ::chmod(path.GetString(), 0444);
    grid.SetCellTitle(0, 0, "NOT WRITTEN");
    // The save must fail with an exception and leave the earlier content on disk, although the
    // title in memory has already changed.
    EXPECT_THROW(SaveGridFile(path, grid), CFileException);
    EXPECT_EQ(testenv::ReadFile(path.GetString()), kept);

    // The earlier kind: tag "TaviGrid", no schema word, no extension block.
    std::vector<BYTE> old{8, 'T', 'a', 'v', 'i', 'G', 'r', 'i', 'd'};
    old += Int32(1);
    old += Int32(1);
    old.insert(old.end(), {1, 3, 'A', 'L', 'L'});
    // The map has one byte per category, and zero sends all 128 of them to the only cell.
    old.insert(old.end(), 128, 0);
    CBreakdownGrid fromOld;
    CMemFile in(old);
    CArchive ar(&in, CArchive::load);
    ASSERT_EQ(LoadGridFile(ar, fromOld), GRID_FILE_OK);
    EXPECT_EQ(fromOld.GetCellTitle(0, 0), "ALL");
    // Reading has to stop exactly at the end: with this tag the loader must not look for an
    // extension block.
    EXPECT_EQ(in.GetPosition(), old.size());
}

TEST_F(BreakdownGrid, CutFiles_AreRefusedAtEveryLengthAndLeaveTheGridAlone)
{
    const std::vector<BYTE> file = ReadFixture("default_grid.bdn");
    ASSERT_FALSE(file.empty());
    // A shape unlike the 5 by 3 of the file, so that even a partly applied load would show in the
    // comparison.
    grid.SetSize(2, 4);
    const std::vector<BYTE> before = StoreObject(grid);
    // Every proper prefix is tried, from the empty file to the one lacking only its last byte, so
    // the end of data falls inside each field once.
    for (size_t cut = 0; cut < file.size(); cut++) {
        SCOPED_TRACE(cut);
        CMemFile memory(std::vector<BYTE>(file.begin(), file.begin() + long(cut)));
        CArchive ar(&memory, CArchive::load);
        EXPECT_NE(LoadGridFile(ar, grid), GRID_FILE_OK);
        EXPECT_EQ(StoreObject(grid), before);
    }
}

// Guards against a grid of 0 columns whose 2^31 - 1 rows passed the cell-count check
// and were then stepped through one by one.
TEST_F(BreakdownGrid, ZeroColumns_RowsBeyondTheFileAreRefusedBeforeTheWalk)
{
    // Builds a file without any cell records: length-prefixed tag, schema word 5, the two sizes,
    // the category map and the extension block.
    auto file = [](int rows, int columns) {
        std::vector<BYTE> bytes{9, 'T', 'a', 'v', 'i', 'G', 'r', 'i', 'd', '2', 5, 0};
        for (int v : {rows, columns}) {
            const std::vector<BYTE> b = Int32(v);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        bytes.insert(bytes.end(), CBreakdownGrid::CategoryCount, BYTE(CBreakdownGrid::Unassigned));
        bytes.insert(bytes.end(), 8, BYTE(0)); // the extension block
        return bytes;
    };
    const std::vector<BYTE> before = StoreObject(grid);
    // The product of the sizes is 0 both ways round, so a check of the cell count alone would let
    // them pass; each size needs a limit of its own.
    for (const auto& [rows, columns] : {std::pair{0x7FFFFFFF, 0}, std::pair{0, 0x7FFFFFFF}}) {
        CMemFile hostile(file(rows, columns));
        CArchive ar(&hostile, CArchive::load);
        EXPECT_EQ(LoadGridFile(ar, grid), GRID_FILE_DAMAGED) << rows << " x " << columns;
        EXPECT_EQ(StoreObject(grid), before);
    }
    // A grid without cells is still a grid.
    CMemFile empty(file(3, 0));
    CArchive ar(&empty, CArchive::load);
    ASSERT_EQ(LoadGridFile(ar, grid), GRID_FILE_OK);
    EXPECT_EQ(grid.GetRows(), 3);
    EXPECT_EQ(grid.GetColumns(), 0);
}

TEST_F(BreakdownGrid, HostileFiles_AreRefusedAndLeaveTheGridAlone)
{
    const struct {
        const char* fixture;
        const char* message; // the start of the message shown
    } cases[] = {
        {"not_a_grid.bdn", "The file you selected is not a breakdown grid file."},
        {"negative_size.bdn", ""},
        {"map_out_of_range.bdn", ""},
        {"zero_span.bdn", ""},
        {"span_below_grid.bdn", ""},
        {"cut_short.bdn", ""},
    };
    const std::vector<BYTE> before = StoreObject(grid);
    const CString home = testenv::FreshHome().c_str();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::vector<BYTE> bytes = ReadFixture(c.fixture);
        ASSERT_FALSE(bytes.empty());
        const CString path = home + "/" + c.fixture;
        testenv::WriteFile(path.GetString(), bytes);
        // A new recorder for each file, so the count below covers the messages of this one load
        // only.
        MessageRecorder messages;
        EXPECT_FALSE(OpenGridFile(path, grid));
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_FALSE(messages.Last().empty());
        // An empty entry asks only that some message is shown; its wording is left open.
        if (*c.message) {
            EXPECT_EQ(messages.Last(), c.message);
        }
        EXPECT_EQ(StoreObject(grid), before);
    }
    MessageRecorder messages;
    EXPECT_FALSE(OpenGridFile(home + "/missing.bdn", grid));
    EXPECT_EQ(messages.Last().find("Unable to open the file "), 0u);
}
