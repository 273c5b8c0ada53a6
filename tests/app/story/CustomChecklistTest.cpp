// The checklist dialog without its window: entries skip empty slots, the buttons' states
// follow the selection, and the selection follows an item across a gap in the slots.
#include "app/CustomChecklist.h"
#include "tests/document/StoryFixture.h"

using namespace storytest;

namespace {

std::string Texts(const CCustomChecklist& list)
{
    std::string out;
    for (const CHECKLIST_ENTRY& e : list.GetEntries())
        out += (out.empty() ? "" : "|") + std::to_string(e.slot) + ":" + e.text.Left(6).Str();
    return out;
}

} // namespace

TEST_F(StoryTest, CustomChecklist_ButtonsAndSelectionAcrossGaps)
{
    CCustomChecklist list(doc);
    list.Fill();
    ASSERT_EQ(list.GetEntries().size(), 7u);
    EXPECT_EQ(list.GetSelection(), -1);
    EXPECT_FALSE(list.CanDelete() || list.CanEdit() || list.CanMoveUp() || list.CanMoveDown()) << "nothing selected";

    struct CASE {
        int index;
        bool up, down;
    };
    for (const CASE& c : {CASE{0, false, true}, CASE{3, true, true}, CASE{6, true, false}}) {
        list.Select(c.index);
        EXPECT_TRUE(list.CanDelete() && list.CanEdit()) << c.index;
        EXPECT_EQ(list.CanMoveUp(), c.up) << c.index;
        EXPECT_EQ(list.CanMoveDown(), c.down) << c.index;
    }

    // The first entry moved up: nothing happens.
    list.Select(0);
    const int groups = doc.GetUndoGroupCount();
    list.Move(-1);
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);
    EXPECT_EQ(list.GetSelection(), 0);

    // Slot 2 deleted: a gap, and nothing selected.
    list.Select(2);
    list.Delete();
    EXPECT_EQ(Texts(list), "0:Begins|1:Clarif|3:Expres|4:Surpri|5:Raises|6:Ends b");
    EXPECT_EQ(list.GetSelection(), -1);

    // Slot 3 (the third entry) moved up trades with slot 1, across the gap, and stays
    // selected.
    list.Select(2);
    list.Move(-1);
    EXPECT_EQ(Texts(list), "0:Begins|1:Expres|3:Clarif|4:Surpri|5:Raises|6:Ends b");
    EXPECT_EQ(list.GetSelectedSlot(), 1);
    list.Move(+1);
    EXPECT_EQ(list.GetSelectedSlot(), 3);
    EXPECT_EQ(doc.GetChecklistItem(3).Str(), "Expresses theme");

    // Add fills the gap and selects the new item; a cancelled add changes nothing.
    dialogs.fake.texts = {"Turns"};
    EXPECT_TRUE(list.Add());
    EXPECT_EQ(list.GetSelectedSlot(), 2);
    EXPECT_EQ(list.GetSelection(), 2);
    dialogs.fake.texts = {""};
    EXPECT_FALSE(list.Add());
    EXPECT_EQ(list.GetSelectedSlot(), 2);

    // Edit renames the selected slot; Defaults brings back the seven and clears the selection.
    dialogs.fake.texts = {"Turns the scene"};
    list.Edit();
    EXPECT_EQ(list.GetEntries()[2].text.Str(), "Turns the scene");
    EXPECT_EQ(list.GetSelectedSlot(), 2);
    list.Defaults();
    EXPECT_EQ(list.GetSelection(), -1);
    EXPECT_EQ(list.GetEntries().size(), 7u) << "the seven defaults; the user's own item goes";
    EXPECT_EQ(list.GetEntries()[2].text.Str(), "Demonstrates character");
}
