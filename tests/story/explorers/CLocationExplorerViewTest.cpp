// The Locations tab: locations nested by parent with their sets and the sets' scenes,
// re-parenting and reordering by the row thirds, the last scene of a set, the expand
// levels and New Location.
#include "story/explorers/CLocationExplorerView.h"

#include "production/CLocationResource.h"
#include "resources/CommandIds.h"
#include "tests/story/explorers/ExplorerFixture.h"

#include <gtest/gtest.h>

using namespace explorertest;

namespace {

// CITY holds HOUSE, which holds the kitchen's set; the garden's and the street's sets
// stand alone.
class LocationExplorer : public ExplorerTest<CLocationExplorerView> {
public:
    void SetUp() override
    {
        ExplorerTest<CLocationExplorerView>::SetUp();
        const CString cityName = "CITY", houseName = "HOUSE";
        city = doc.DoCmdInsertResource(17, &cityName, nullptr)->element;
        house = doc.DoCmdInsertResource(17, &houseName, nullptr)->element;
        doc.DoCmdSetParentLocation(house, city, nullptr);
        kitchen = doc.GetSceneSet(Para(0));
        garden = doc.GetSceneSet(Para(4));
        ASSERT_NE(kitchen, nullptr);
        doc.DoCmdSetParentLocation(kitchen, house, nullptr);
        doc.UndoFlushCue();
        Idle();
    }
    EXPLORER_ITEM* Of(const CElement* e) { return view->LookupItem(e); }

    CElement* city = nullptr;
    CElement* house = nullptr;
    CElement* kitchen = nullptr;
    CElement* garden = nullptr;
};

} // namespace

TEST_F(LocationExplorer, Tree_LocationsThenSetsWithTheirScenes)
{
    EXPECT_EQ(Tree(), "Locations & Sets +\n"
                      "  CITY\n"
                      "    HOUSE\n"
                      "      INT. KITCHEN - NIGHT  (x1)\n"
                      "        INT. KITCHEN - NIGHT\n"
                      "  EXT. GARDEN - DAY  (x1)\n"
                      "    EXT. GARDEN - DAY\n"
                      "  EXT. STREET - NIGHT  (x1) *\n"
                      "    EXT. STREET - NIGHT *\n");
}

TEST_F(LocationExplorer, Drop_ByThirds)
{
    // A location into its own contents is refused, whatever the third.
    EXPECT_EQ(view->Drop(Of(city), Of(house), false, false, true), EDP_REFUSED);
    EXPECT_EQ(view->Drop(Of(city), Of(house), true, false, true), EDP_REFUSED);
    EXPECT_EQ(view->Drop(Of(city), Of(kitchen), false, false, true), EDP_REFUSED) << "a location onto a set";
    EXPECT_EQ(view->Drop(Of(house), Of(city), false, true, true), EDP_BELOW);
    view->ExpandItem(Of(city), true);
    EXPECT_EQ(view->Drop(Of(house), Of(city), false, true, true), EDP_REFUSED) << "below an expanded location";
    EXPECT_EQ(view->Drop(Of(garden), Of(kitchen), false, false, true), EDP_ABOVE) << "a set on a set's middle";

    // The upper third of CITY: HOUSE goes before it and takes its parent (none).
    view->Drop(Of(house), Of(city), true, false, false);
    Idle();
    EXPECT_EQ(static_cast<CLocationResource*>(house)->GetParent(), nullptr);
    EXPECT_EQ(view->GetRootItem()->first, Of(house));
    // A set onto a location's middle: the location takes it.
    view->Drop(Of(garden), Of(city), false, false, false);
    Idle();
    EXPECT_EQ(static_cast<CLocationResource*>(garden)->GetParent(), city);
    EXPECT_EQ(Of(garden)->parent, Of(city));
    // Onto the root: a top-level set, after the top-level locations.
    EXPECT_EQ(view->Drop(Of(kitchen), view->GetRootItem(), false, false, false), EDP_ONTO);
    Idle();
    EXPECT_EQ(Of(kitchen)->parent, view->GetRootItem());
    EXPECT_EQ(view->GetItemText(Of(kitchen)->prev), CString("CITY"));
    doc.OnEditUndo();
    doc.OnEditUndo();
    doc.OnEditUndo();
    Idle();
    EXPECT_EQ(Of(kitchen)->parent, Of(house));
    EXPECT_EQ(Of(house)->parent, Of(city));
}

TEST_F(LocationExplorer, LastSceneOfASet_RebuildsTheTree)
{
    const int clears = window.clears;
    doc.DoCmdRemovePara(Para(4)); // the garden's only scene
    Idle();
    EXPECT_EQ(window.clears, clears + 1);
    EXPECT_EQ(Tree().find("EXT. GARDEN"), std::string::npos) << Tree();
}

TEST_F(LocationExplorer, ExpandLevels_RankEverySetBelowEveryLocation)
{
    view->ExpandToLevel(1);
    EXPECT_TRUE(Of(city)->expanded);
    EXPECT_FALSE(Of(house)->expanded);
    EXPECT_FALSE(Of(garden)->expanded);
    view->ExpandToLevel(2);
    EXPECT_TRUE(Of(house)->expanded);
    EXPECT_FALSE(Of(garden)->expanded) << "a set ranks below the deepest location";
    view->ExpandToLevel(3);
    EXPECT_TRUE(Of(garden)->expanded);
    EXPECT_FALSE(Of(kitchen)->expanded) << "under HOUSE: level 5";
}

TEST_F(LocationExplorer, NewLocation_NextToTheSelectedPlaceWithItsParent)
{
    view->SelectItem(Of(kitchen));
    CString text;
    bool upper = false;
    EXPECT_TRUE(view->OnKey(EXK_INSERT));
    ASSERT_NE(window.editing, nullptr);
    EXPECT_EQ(view->GetItemText(window.editing), CString("untitled location 1"));
    EXPECT_EQ(window.editing->parent, Of(house));
    // Named in place through the document, which refuses a set's kind of name.
    view->EndLabelEdit(window.editing, "INT. HARBOR", false);
    EXPECT_NE(ui.events.back().find("Only set names can begin with an interior or exterior designator"),
              std::string::npos)
        << ui.events.back();
    ASSERT_TRUE(view->BeginLabelEdit(view->GetTreeSelection(), text, upper)) << "the new item stays selected";
    view->EndLabelEdit(nullptr, "HARBOR", false);
    Idle();
    EXPECT_NE(Tree().find("      HARBOR\n"), std::string::npos) << Tree();
    // Sync to the current scene's set keeps the set's scenes.
    doc.UpdateCurrentPara(nullptr, Para(1));
    view->SyncToElement(reinterpret_cast<intptr_t>(kitchen), true);
    EXPECT_TRUE(Of(kitchen)->expanded);
    EXPECT_NE(Of(kitchen)->first, nullptr);
}
