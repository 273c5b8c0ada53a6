/*
 * Checks the workbook a document exports from its schedules, and the category list it fills into a
 * combo box. A fixture builds a small schedule with cast and props, exports it to a real .xls file
 * and has a Python script turn the sheets back into lines of text, which the tests compare
 * exactly. Python with xlrd is therefore needed, and Gnumeric for the look of the dates. The
 * ScnMins setting is global and changes a column, so tests that depend on it set it before
 * exporting. The combo tests use a recorder in place of a real control.
 */
#include "document/CTaviDoc.h"

#include "common/CAppSettings.h"
#include "document/ICategoryCombo.h"
#include "production/ResourceCategories.h"
#include "tests/production/schedule/ScheduleWorld.h"
#include "tests/reports/WriterTestSupport.h"
#include "tests/reports/export/WorkbookTestSupport.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ScopedValue.h"

#include <gtest/gtest.h>

#include <filesystem>

using writertest::FreshPath;

namespace {

// Every sheet of the workbook, read with xlrd: "# name rows columns", then one line per
// row, cells joined by "|" (numbers as %g, empty cells empty).
const char kCells[] = R"(import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
for sh in book.sheets():
    print('# %s %d %d' % (sh.name, sh.nrows, sh.ncols))
    for r in range(sh.nrows):
        cells = []
        for c in sh.row(r):
            if c.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
                cells.append('%g' % c.value)
            else:
                cells.append(str(c.value))
        print('|'.join(cells))
)";

// Pages on Monday 4 March 2024 (two), a travel day, a page on Wednesday; a second unit
// with only dividers.
class ScheduleSheets : public ::testing::Test {
protected:
    // Scenes and dividers enter the schedule in the order of these calls, so the order is the
    // shooting order and must stay. Each scene is also kept in world.pages, counted from 0 without
    // the dividers.
    void SetUp() override
    {
        CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
        CSetResource* dunes = world.Set("DUNES", world.Location("DESERT", 3));
        // Only this page gets a scene record here. Tests that number the others have to add the
        // records first.
        world.Scene(stage, HF_INT | HF_DAY, 700)->GetParagraph()->AddSceneRecord()->number = "12";
        world.Scene(stage, HF_INT | HF_DAY, 700);
        world.Divider(ET_END_OF_DAY);
        world.Divider(ET_TRAVEL_DAY);
        world.Scene(dunes, HF_EXT | HF_DAY, 700);
        // A scene without a set, to show that its row is still written, with the set and location
        // left empty.
        world.Scene(nullptr, HF_EXT | HF_DAY, 700);
        world.Divider(ET_END_OF_DAY);
        CCharacterResource* anna = world.Cast("ANNA");
        anna->SetName(CF_ACTOR, "Anna Actor");
        world.Cast("BEN");
        auto* lamp = new CResource(CAT_PROPS);
        lamp->SetName(EF_NAME, "Lamp");
        world.doc.GetResourceList().AddElement(lamp);
        // The value given to a resource on a page is its quantity there. The lamp has 3 on one
        // page and 2 on another, so the largest (3) differs from the sum (5).
        world.pages[0]->GetResources().AddElement(anna)->value = 1;
        world.pages[0]->GetResources().AddElement(lamp)->value = 3;
        world.pages[2]->GetResources().AddElement(lamp)->value = 2;
        CUnit* second = world.doc.DoCmdAddUnit();
        // A schedule without a page must get no sheet of its own.
        second->GetSchedule().AddElement(new CDivider(ET_END_OF_DAY));
    }

    // Exports to a fresh path and returns the text of all sheets in workbook order. If a string is
    // passed in, it also gets the first sheet as Gnumeric shows it, because xlrd gives a date only
    // as a bare number.
    std::string Cells(std::string* gnumeric = nullptr)
    {
        const std::string path = FreshPath("production.xls");
        EXPECT_TRUE(world.doc.ExportWorkbookFile(path.c_str()));
        int status = 0;
        const std::string out = workbooktest::RunPython(kCells, path, status);
        EXPECT_EQ(status, 0) << out;
        if (gnumeric) {
            *gnumeric = workbooktest::RecalculatedCsv(path, 0, status);
            EXPECT_EQ(status, 0);
        }
        return out;
    }

    ScheduleWorld world;
};

} // namespace

TEST_F(ScheduleSheets, OneSheetPerUnitWithPages_DatesOnlyOnTheFirstRowOfADay)
{
    testsupport::ScopedValue<int> minutes(g_Settings.ScnMins, 1);
    std::string csv;
    const std::string all = Cells(&csv);
    // The search starts at 1 to pass over the "# " that opens the first sheet, and so stops at the
    // heading of the second. Six rows are expected: the column titles, four scenes and the travel
    // day, which uses up a date and a shoot day number of its own.
    const std::string cells = all.substr(0, all.find("# ", 1));
    // 45355 is Monday 4 March 2024 as a workbook date.
    EXPECT_EQ(cells, "# First Unit Schedule 6 7\n"
                     "Date|Shoot Day|Scns|Set|Mins|Location|Synopsis\n"
                     "45355|1|12|STAGE|0|STUDIO|\n"
                     "|||STAGE|0|STUDIO|\n"
                     "45356|2||TRAVEL DAY|||\n"
                     "45357|3||DUNES|0|DESERT|\n"
                     "||||0||\n");
    // Gnumeric shows the date cells as dates.
    EXPECT_NE(csv.find("2024"), std::string::npos) << csv;
    // The bare number would show here if the cell had no date format.
    EXPECT_EQ(csv.find("45355"), std::string::npos) << csv;
    EXPECT_NE(csv.find("TRAVEL DAY"), std::string::npos) << csv;
}

TEST_F(ScheduleSheets, CastAndCategoryLists_FollowTheSchedules)
{
    // The first page has had its record since SetUp, so it is only renumbered; the other two get
    // theirs now.
    world.pages[0]->GetParagraph()->GetSceneRecord()->number = "1";
    world.pages[1]->GetParagraph()->AddSceneRecord()->number = "2";
    world.pages[2]->GetParagraph()->AddSceneRecord()->number = "3";
    const std::string all = Cells();
    // Cuts off the schedule sheet, which comes first. In the lists, neighbouring scenes are joined
    // as "1-2" and separate ones listed as "1, 3". BEN is in no scene and keeps his row with empty
    // cells.
    const std::string lists = all.substr(all.find("# Cast"));
    // Props before sets, by category index; a set counts the scenes using it, a prop its
    // largest quantity on one page.
    EXPECT_EQ(lists, "# Cast 3 4\n"
                     "#|Character|Cast|Scenes\n"
                     "#1|ANNA|Anna Actor|1\n"
                     "#2|BEN||\n"
                     "# Props 2 3\n"
                     "Qty|Description|Scenes\n"
                     "3|Lamp|1, 3\n"
                     "# Set 3 3\n"
                     "Reps|Description|Scenes\n"
                     "2|STAGE|1-2\n"
                     "1|DUNES|3\n");
}

TEST_F(ScheduleSheets, LengthsInPages_NameTheColumnPgs)
{
    testsupport::ScopedValue<int> pages(g_Settings.ScnMins, 0);
    const std::string cells = Cells();
    // The inner find gives the end of the first line and the outer one the end of the second, so
    // just the sheet's heading and column titles are compared.
    EXPECT_EQ(cells.substr(0, cells.find('\n', cells.find('\n') + 1)), "# First Unit Schedule 6 7\n"
                                                                       "Date|Shoot Day|Scns|Set|Pgs|Location|Synopsis");
}

// One unit with a divider but no page is still nothing to export. The check must come before the
// file is created, since none may be left behind.
TEST(CTaviDocScheduleSheets, NoUnitWithPages_WritesNothingAndSaysSo)
{
    ScheduleWorld world;
    world.Divider(ET_END_OF_DAY);
    testsupport::MessageRecorder messages;
    const std::string path = FreshPath("empty.xls");
    EXPECT_FALSE(world.doc.ExportWorkbookFile(path.c_str()));
    EXPECT_EQ(messages.Last(), "No data to export");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(world.doc.ExportWorkbookFile((path + "/missing/x.xls").c_str()));
}

namespace {

// Stands in for the combo box and keeps each item as "text=code", so that text, code and order can
// be compared in one string.
class ComboRecorder : public ICategoryCombo {
public:
    int AddItem(const char* text, int code) override
    {
        items.push_back(std::string(text) + "=" + std::to_string(code));
        // Returns the index of the new item, by which the caller can tell where the selected
        // category ended up.
        return int(items.size()) - 1;
    }
    std::vector<std::string> items;
};

} // namespace

// The mode decides which entries come before Props; the rest of the list is the same in each mode.
// Groups start with "* " and have codes from 129 up, apart from the categories' own. In mode 0
// Props is item 4 and the wardrobe group is five further on, hence index 9.
TEST(CTaviDocScheduleSheets, FillCategoryCombo_OffersTheGroupsAndNamedCategoriesByMode)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    // A category named by the user in this document. It has to come last in the list and be
    // selectable by its code, 20.
    doc.GetCategoryNames().SetAtGrow(20, "Drones");
    struct CASE {
        int mode;
        int selected;
        const char* head; // the items before the first plain category
        int index;
    } cases[] = {
        {0, CAT_GROUP_WARDROBE_HAIR_MAKEUP, "Cast=19 * Locations & Sets=129 Locations=17 Sets=18", 9},
        {2, CAT_SET, "Cast=19 Locations=17 Sets=18", 2},
        {6, CAT_SET, "Cast=19 Locations=17", 0}, // no Sets item: the first one
        {6, 20, "Cast=19 Locations=17", 21},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mode);
        ComboRecorder combo;
        EXPECT_EQ(doc.FillCategoryCombo(combo, c.mode, c.selected), c.index);
        std::string head;
        size_t i = 0;
        // Collects the items before Props. The size check in the loop ends it if Props is missing,
        // and the ASSERT below then stops the test before an item past the end is read.
        for (; i < combo.items.size() && combo.items[i] != "Props=0"; ++i)
            head += (head.empty() ? "" : " ") + combo.items[i];
        EXPECT_EQ(head, c.head);
        ASSERT_GT(combo.items.size(), i + 18);
        EXPECT_EQ(combo.items[i + 5], "* Wardrobe, Hair, Makeup=131");
        EXPECT_EQ(combo.items[i + 6], "Wardrobe=5");
        EXPECT_EQ(combo.items[i + 15], "* Extras=130");
        EXPECT_EQ(combo.items.back(), "Drones=20");
    }
}
