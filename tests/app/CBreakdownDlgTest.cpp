// The breakdown grid's editor without a window: the selected cell, the two category lists
// and the titles that follow them, spans and sizes, the questions of OK, the ".bdn" files
// through the file dialog, the preview's cells; and the style dialog's setting.
#include "app/production/CBreakdownDlg.h"

#include "app/CTaviApp.h"
#include "app/FileDialogs.h"
#include "common/CAppSettings.h"
#include "document/CTaviDoc.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "production/BreakdownGridFile.h"
#include "production/ResourceCategories.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets a new document with the default grid of five rows by three columns, which the
// expected cells and indexes below rely on. A cell's index is row times columns plus column: row
// 2, column 0 is 6, and row 4, column 2 is 14.
class BreakdownDlg : public ::testing::Test {
protected:
    BreakdownDlg() { doc.OnNewDocument(); }

    static std::string Names(const std::vector<GRID_CATEGORY>& categories)
    {
        std::string out;
        for (const GRID_CATEGORY& c : categories)
            out += std::to_string(c.category) + " " + c.name.Str() + "|";
        return out;
    }
    static std::vector<BYTE> Bytes(const CBreakdownGrid& grid)
    {
        CBreakdownGrid copy(grid);
        return testsupport::StoreWith([&copy](CArchive& ar) { StoreGridFile(ar, copy); });
    }

    CTaviDoc doc;
};

// The file dialog answers the path it is given; it keeps what it was asked.
struct FileDialogAnswer {
    FILE_DIALOG_REQUEST asked;
    CString path;
    // Initialising this member installs the runner and keeps the one it replaces. The lambda holds
    // this, so the object must stay where it was built, and asked and path are declared first so
    // that they exist before the runner can be called. An empty path answers false, which stands
    // for Cancel.
    FileDialogRunner previous = SetFileDialogRunner([this](const FILE_DIALOG_REQUEST& r) {
        asked = r;
        return FILE_DIALOG_ANSWER{!path.IsEmpty(), path, 1};
    });
    // The body runs before the members are destroyed, so no installed runner is left pointing at a
    // dead object.
    ~FileDialogAnswer() { SetFileDialogRunner(std::move(previous)); }
};

} // namespace

TEST_F(BreakdownDlg, Selection_ClampsAndLeavesCoveredCells)
{
    CBreakdownDlg dlg(doc);
    EXPECT_EQ(dlg.GetCellCaption(), "Cell R1, C1");
    EXPECT_EQ(Names(dlg.GetCellCategories()), "19 Cast|");
    // Row 1, column 0 lies under the cast cell, which spans two rows, and gives way to row 0. Row
    // 9, column 9 is cut to the last cell at 4, 2, and row -3 is raised to 0. The last pair is an
    // ordinary cell, taken as it is.
    const struct {
        int row, column, wantRow, wantColumn;
    } cases[] = {{1, 0, 0, 0}, {9, 9, 4, 2}, {-3, 1, 0, 1}, {3, 2, 3, 2}};
    for (const auto& c : cases) {
        dlg.SelectCell(c.row, c.column);
        EXPECT_EQ(dlg.GetRow(), c.wantRow) << c.row << "," << c.column;
        EXPECT_EQ(dlg.GetColumn(), c.wantColumn) << c.row << "," << c.column;
    }
    // Captions count from one. This is still the loop's last selection, so a case added at its end
    // would change this and the next expectation.
    EXPECT_EQ(dlg.GetCellCaption(), "Cell R4, C3");
    EXPECT_EQ(Names(dlg.GetCellCategories()), "6 Hair|7 Makeup|");
    // The last cell holds the location and the set too, but the lists never show them.
    dlg.SelectCell(4, 2);
    EXPECT_EQ(Names(dlg.GetCellCategories()), "1 Set Dressing|16 Extras (Special)|");
    EXPECT_EQ(dlg.GetMaxSpan(), 1);
    EXPECT_EQ(Names(dlg.GetUnassignedCategories()), "");
}

TEST_F(BreakdownDlg, Categories_MoveBetweenListsAndBuiltTitlesFollow)
{
    CBreakdownDlg dlg(doc);
    // Hair leaves its cell: the built title is built again.
    dlg.SelectCell(3, 2);
    dlg.UnassignCategory(CAT_HAIR);
    EXPECT_EQ(dlg.GetTitle(), "MAKEUP");
    EXPECT_EQ(Names(dlg.GetUnassignedCategories()), "6 Hair|");
    // The last one leaves too: no stale title stays on an empty cell.
    dlg.UnassignCategory(CAT_MAKEUP);
    EXPECT_EQ(dlg.GetTitle(), "");
    dlg.AssignCategory(CAT_MAKEUP);
    EXPECT_EQ(dlg.GetTitle(), "MAKEUP");
    // A typed title is stored trimmed and in capitals and survives later moves.
    dlg.SetTitle("  make-up dept ");
    EXPECT_EQ(dlg.GetTitle(), "MAKE-UP DEPT");
    dlg.AssignCategory(CAT_HAIR);
    EXPECT_EQ(dlg.GetTitle(), "MAKE-UP DEPT");
    EXPECT_EQ(Names(dlg.GetCellCategories()), "6 Hair|7 Makeup|");
    // ">>" only takes a category of the selected cell; the places are never moved.
    dlg.UnassignCategory(CAT_CAST);
    dlg.SelectCell(4, 2);
    dlg.UnassignCategory(CAT_LOCATION);
    EXPECT_EQ(doc.GetBreakdownGrid().GetCategoryCell(CAT_CAST), 0);
    EXPECT_EQ(dlg.GetGrid().GetCategoryCell(CAT_CAST), 0);
    EXPECT_EQ(dlg.GetGrid().GetCategoryCell(CAT_LOCATION), 14);
    EXPECT_FALSE(doc.IsModified()) << "the document's grid waits for OK";
}

TEST_F(BreakdownDlg, SpanAndSize_UnassignAtOnceAndTheSelectionFollows)
{
    CBreakdownDlg dlg(doc);
    dlg.SelectCell(0, 1);
    EXPECT_EQ(dlg.GetMaxSpan(), 5);
    // Rows 0 to 2 of column 1 become one cell, and the two cells now covered give up their
    // categories, 12 and 13, without waiting for OK.
    dlg.SetSpan(3);
    EXPECT_EQ(Names(dlg.GetUnassignedCategories()), "12 Mechanical Effects|13 Stand-Ins|");
    dlg.SelectCell(2, 1);
    EXPECT_EQ(dlg.GetRow(), 0) << "a covered cell gives way to the one that covers it";
    // 5 x 2: the old indexes now name other cells; the selection stays within the grid.
    dlg.SelectCell(4, 2);
    dlg.SetSize(5, 2);
    EXPECT_EQ(dlg.GetColumn(), 1);
    EXPECT_EQ(dlg.GetGrid().GetColumns(), 2);
    EXPECT_FALSE(dlg.GetUnassignedCategories().empty());
    dlg.SetDefault();
    EXPECT_EQ(Bytes(dlg.GetGrid()), Bytes(doc.GetBreakdownGrid()));
}

TEST_F(BreakdownDlg, OK_AsksAboutUnassignedCategoriesAndEmptyCells)
{
    const std::string proceed = " Do you wish to proceed? (Click Yes to close the dialog.  Click No to resume editing.)";
    const std::string unassigned = "One or more resource categories are unassigned." + proceed;
    const std::string empty = "One or more cells have no category assignment." + proceed;
    // The recorder gives one answer to every question. Taking the props away leaves a category
    // unassigned and its cell empty, so both questions are due, but No to the first ends OnOK
    // before the second. The default grid raises neither, so its IDNO goes unused.
    const struct {
        const char* name;
        bool unassignProps;
        int answer;
        std::vector<std::string> asked;
        bool ends;
    } cases[] = {
        {"the default grid", false, IDNO, {}, true},
        {"No resumes editing", true, IDNO, {unassigned}, false},
        {"Yes to both", true, IDYES, {unassigned, empty}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case ends with the document marked modified; without a new document the No
        // case would find that flag still set.
        doc.OnNewDocument();
        CBreakdownDlg dlg(doc);
        dlg.SelectCell(2, 0);
        if (c.unassignProps)
            dlg.UnassignCategory(CAT_PROPS);
        testsupport::MessageRecorder boxes(c.answer);
        EXPECT_EQ(dlg.OnOK(), c.ends);
        EXPECT_EQ(boxes.texts, c.asked);
        for (UINT type : boxes.types)
            EXPECT_EQ(type & (MB_YESNO | MB_DEFBUTTON2), UINT(MB_YESNO | MB_DEFBUTTON2));
        // An accepted OK marks the document modified even when the grid was left as it was, as in
        // the first case.
        EXPECT_EQ(doc.IsModified() != FALSE, c.ends);
        // 255 is the answer for a category in no cell. After No the document still has the props
        // in cell 6, because the edit stayed in the dialog's grid.
        EXPECT_EQ(doc.GetBreakdownGrid().GetCategoryCell(CAT_PROPS), c.ends && c.unassignProps ? 255 : 6);
    }
}

TEST_F(BreakdownDlg, Files_RememberTheNameAndRefusalsKeepTheGrid)
{
    CTaviApp app;
    const std::string home = testenv::FreshHome();
    FileDialogAnswer dialog;
    testsupport::MessageRecorder boxes;
    CBreakdownDlg dlg(doc);
    dlg.SelectCell(0, 1);
    // The span and the typed title make this grid differ from the default the second editor starts
    // with, so equal bytes after its Open show that the file was read.
    dlg.SetSpan(2);
    dlg.SetTitle("crowd");
    dialog.path = (home + "/crowd.bdn").c_str();
    ASSERT_TRUE(dlg.SaveAs());
    EXPECT_FALSE(dialog.asked.open);
    const std::vector<BYTE> saved = testenv::ReadFile(home + "/crowd.bdn");
    EXPECT_EQ(saved, Bytes(dlg.GetGrid()));

    // Another editor opens it; the name chosen is offered again.
    CBreakdownDlg other(doc);
    ASSERT_TRUE(other.Open());
    EXPECT_TRUE(dialog.asked.open);
    EXPECT_EQ(Bytes(other.GetGrid()), saved);
    EXPECT_EQ(other.GetCellCaption(), "Cell R1, C1");
    dialog.path = (home + "/again.bdn").c_str();
    ASSERT_TRUE(other.SaveAs());
    EXPECT_EQ(dialog.asked.defaultName, CString("crowd.bdn"));
    EXPECT_EQ(testenv::ReadFile(home + "/again.bdn"), saved);

    // A cut file and a file of another kind are refused with their messages.
    std::vector<BYTE> cut(saved.begin(), saved.begin() + long(saved.size() / 2));
    testenv::WriteFile(home + "/cut.bdn", cut);
    testenv::WriteFile(home + "/other.bdn", {8, 'T', 'a', 'v', 'i', 'C', 'a', 'r', 'd'});
    const std::vector<BYTE> before = Bytes(other.GetGrid());
    for (const char* name : {"/cut.bdn", "/other.bdn"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(other.OpenFile((home + name).c_str()));
        EXPECT_EQ(Bytes(other.GetGrid()), before);
    }
    // The recorder has run since before the first save, so a count of two also means that the
    // saves and the Open raised no message.
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_FALSE(boxes.texts[0].empty());
    EXPECT_EQ(boxes.texts[1], NotGridFileMessage);
    dialog.path.Empty();
    EXPECT_FALSE(other.Open()) << "cancelled";
}

TEST_F(BreakdownDlg, Preview_CellsSpanTheirRowsAndClicksFindThem)
{
    CBreakdownDlg dlg(doc);
    const std::vector<GRID_PREVIEW_CELL> cells = dlg.LayoutPreview(300, 250);
    // Five rows of three make fifteen cells, less the one the cast cell covers. Each column is 300
    // / 3 = 100 wide and each row 250 / 5 = 50 high.
    ASSERT_EQ(cells.size(), 14u);
    const GRID_PREVIEW_CELL& cast = cells[0];
    EXPECT_EQ(cast.label, "R1, C1");
    EXPECT_TRUE(cast.selected);
    EXPECT_EQ(cast.right, 100);
    EXPECT_EQ(cast.bottom, 100) << "two rows of fifty";
    EXPECT_FALSE(cast.empty);
    int row = -1, column = -1;
    // By height alone 75 falls in row 1, since 75 / 50 is 1, but that cell is covered, so the hit
    // goes to the spanning cell at row 0.
    ASSERT_TRUE(dlg.CellAt(50, 75, 300, 250, row, column)) << "inside the spanning cell";
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 0);
    ASSERT_TRUE(dlg.CellAt(299, 249, 300, 250, row, column));
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 2);
    // The right edge is exclusive: 299 still hits column 2, while 300 is outside the preview.
    EXPECT_FALSE(dlg.CellAt(300, 10, 300, 250, row, column));
    dlg.SelectCell(2, 0);
    dlg.UnassignCategory(CAT_PROPS);
    for (const GRID_PREVIEW_CELL& c : dlg.LayoutPreview(300, 250))
        EXPECT_EQ(c.empty, c.row == 2 && c.column == 0) << c.label.Str();
}

TEST(BreakdownStyleDlg, ShowsAndStoresTheSetting)
{
    CTaviApp app;
    testenv::FreshHome();
    // Set before the dialog is built, because the constructor takes its style from the setting.
    g_Settings.BkdnStyle = 0;
    CBreakdownStyleDlg dlg;
    EXPECT_EQ(dlg.style, CBreakdownStyleDlg::StyleList);
    dlg.style = CBreakdownStyleDlg::StyleGrid;
    dlg.OnOK();
    EXPECT_EQ(g_Settings.BkdnStyle, 1);
    // The fallback of -1 makes a value that was not stored fail here instead of passing for a
    // style.
    EXPECT_EQ(app.GetSettingInt("BkdnStyle", -1), 1);
}
