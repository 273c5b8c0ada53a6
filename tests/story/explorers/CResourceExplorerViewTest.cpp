// The Resources tab: categories with their resources and scenes, hide empty categories,
// drops onto categories and resources, New Resource and New Category, deleting a
// category, the context menu's texts and the preview's category.
#include "story/explorers/CResourceExplorerView.h"

#include "production/CResource.h"
#include "production/ResourceCategories.h"
#include "resources/CommandIds.h"
#include "tests/story/explorers/ExplorerFixture.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

using namespace explorertest;

namespace {

// GUN and KNIFE are props of the kitchen scene, CAR a vehicle nobody uses.
class ResourceExplorer : public ExplorerTest<CResourceExplorerView> {
public:
    // The order matters: the base builds the document and view, then the caret enters the kitchen
    // scene, because the two props are added to the current scene without naming one. CAR is
    // inserted on its own and so belongs to no scene. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override
    {
        ExplorerTest<CResourceExplorerView>::SetUp();
        doc.UpdateCurrentPara(nullptr, Para(1));
        ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "GUN", 2));
        ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "KNIFE", 1));
        const CString car = "CAR";
        doc.DoCmdInsertResource(CAT_VEHICLES, &car, nullptr);
        gun = doc.FindResource(CAT_PROPS, "GUN");
        knife = doc.FindResource(CAT_PROPS, "KNIFE");
        vehicle = doc.FindResource(CAT_VEHICLES, "CAR");
        ASSERT_TRUE(gun && knife && vehicle);
        doc.UndoFlushCue();
        // Brings the tree up to date, so that the tests start with items for all three resources.
        Idle();
    }
    // Gives null when the element has no item. Items can be freed by a rebuild while elements live
    // on, so the tests keep elements and ask for the item again after Idle.
    EXPLORER_ITEM* Of(const CElement* e) { return view->LookupItem(e); }
    EXPLORER_ITEM* Category(int c) { return view->FindCategoryItem(c); }
    // The category items' texts, one line.
    std::string Categories()
    {
        std::string out;
        for (EXPLORER_ITEM* c = view->GetRootItem()->first; c; c = c->next)
            out += view->GetItemText(c).Str() + ";";
        return out;
    }
    std::vector<std::string> MenuTexts()
    {
        std::vector<std::string> out;
        // Entries without text stay in the list as empty strings, so an index here is the position
        // in the menu.
        for (const EXPLORER_MENU_ITEM& m : view->BuildContextMenu())
            out.push_back(m.text.Str());
        return out;
    }

    CResource* gun = nullptr;
    CResource* knife = nullptr;
    CResource* vehicle = nullptr;
};

} // namespace

TEST_F(ResourceExplorer, Tree_NamedCategoriesWithoutPlacesAndCast)
{
    const std::string tree = Tree();
    // Cut at the category that follows Props, so the check covers only the branch built in SetUp.
    // The kitchen scene stands under both props, and the whole path to it is marked because the
    // caret is there.
    EXPECT_EQ(tree.substr(0, tree.find("  Set Dressing")), "Production Resources +\n"
                                                           "  Props + *\n"
                                                           "    GUN *\n"
                                                           "      INT. KITCHEN - NIGHT *\n"
                                                           "    KNIFE *\n"
                                                           "      INT. KITCHEN - NIGHT *\n");
    const std::string categories = Categories();
    EXPECT_NE(categories.find("Vehicles;"), std::string::npos);
    for (int c : {CAT_LOCATION, CAT_SET, CAT_CAST})
        EXPECT_EQ(categories.find(doc.GetCategoryName(c).Str() + ";"), std::string::npos) << c;
    EXPECT_EQ(Of(vehicle)->parent, Category(CAT_VEHICLES));
    EXPECT_EQ(view->GetItemLevel(Category(CAT_PROPS)), 1);
    EXPECT_EQ(view->GetItemLevel(Of(gun)), 2);
    // A scene can have an item under several resources, so it is reached through its resource and
    // not by a lookup of the scene.
    EXPECT_EQ(view->GetItemLevel(Of(gun)->first), 3);
}

TEST_F(ResourceExplorer, HideEmpty_AndANewResourceElsewhereShowsItsCategory)
{
    view->RunCommand(ID_HIDE_EMPTY_CATEGORIES);
    EXPLORER_CMD_UI ui;
    view->UpdateCommand(ID_HIDE_EMPTY_CATEGORIES, ui);
    EXPECT_EQ(ui.check, 1);
    // Vehicles stays although no scene uses CAR: a category counts as empty when it has no
    // resources, not when it has no scenes.
    EXPECT_EQ(Categories(), "Props;Vehicles;");
    // A stunt made by another view: the category has no item yet, so the tree is rebuilt.
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_STUNTS, "FALL", 1));
    Idle();
    EXPECT_EQ(Categories(), "Props;Stunts;Vehicles;");
    // The same command switches back; the categories without resources return without waiting for
    // Idle.
    view->RunCommand(ID_HIDE_EMPTY_CATEGORIES);
    EXPECT_NE(Categories().find("Set Dressing;"), std::string::npos);
}

TEST_F(ResourceExplorer, Drop_RecategorisesAndReorders)
{
    EXPECT_EQ(view->Drop(Of(gun), view->GetRootItem(), false, false, true), EDP_REFUSED);
    EXPECT_EQ(view->Drop(Category(CAT_PROPS), Of(gun), false, false, true), EDP_REFUSED) << "a category";
    // Allowed while KNIFE is collapsed. Once it is expanded, the row below it is its first scene,
    // and the same drop is refused.
    EXPECT_EQ(view->Drop(Of(gun), Of(knife), false, true, true), EDP_BELOW);
    view->ExpandItem(Of(knife), true);
    EXPECT_EQ(view->Drop(Of(gun), Of(knife), false, true, true), EDP_REFUSED) << "below an expanded resource";

    // Onto a category: the vehicle becomes a prop, one undo step.
    EXPECT_EQ(view->Drop(Of(vehicle), Category(CAT_PROPS), false, false, false), EDP_ONTO);
    Idle();
    EXPECT_EQ(vehicle->GetCategory(), CAT_PROPS);
    EXPECT_EQ(Of(vehicle)->parent, Category(CAT_PROPS));
    doc.OnEditUndo();
    Idle();
    EXPECT_EQ(vehicle->GetCategory(), CAT_VEHICLES);
    EXPECT_EQ(Of(vehicle)->parent, Category(CAT_VEHICLES));

    // Onto the upper part of GUN: KNIFE goes first.
    EXPECT_EQ(view->Drop(Of(knife), Of(gun), true, false, false), EDP_ABOVE);
    Idle();
    EXPECT_EQ(Category(CAT_PROPS)->first, Of(knife));

    // A character is no plain resource.
    CElement* joe = doc.FindResource(CAT_CAST, "JOE");
    ASSERT_NE(joe, nullptr);
    // The tree has no item for cast members, so one is built by hand. Drop must judge it by the
    // element in its payload, as the category it would go to accepts resources.
    EXPLORER_ITEM fake{};
    fake.marks = EIK_ELEMENT;
    fake.payload = reinterpret_cast<intptr_t>(joe);
    EXPECT_EQ(view->Drop(&fake, Category(CAT_PROPS), false, false, true), EDP_REFUSED);
}

TEST_F(ResourceExplorer, NewResourceAndCategory_DeleteCategory)
{
    // Nothing selected: refused with the gate off.
    view->SelectItem(nullptr);
    EXPLORER_CMD_UI ui;
    view->UpdateCommand(ID_NEW_RESOURCE, ui);
    EXPECT_FALSE(ui.enabled);
    view->SelectItem(Category(CAT_PROPS));
    EXPECT_EQ(view->GetInsertText().Str(), "Insert \"Props\" Resource");
    // The expected text has 27 characters and 28 are compared, so a delete hint after it would
    // fail the check: a predefined category offers none, unlike the user's own further down.
    EXPECT_EQ(view->GetStatusText().Left(28).Str(), "INS=Insert \"Props\" Resource");
    ASSERT_TRUE(view->OnKey(EXK_INSERT));
    // A new resource becomes the tree's selection, which is how the test gets hold of it.
    EXPLORER_ITEM* made = view->GetTreeSelection();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(view->GetItemText(made).Str(), "untitled resource 1");
    EXPECT_EQ(Category(CAT_PROPS)->first, made) << "first in its category";
    EXPECT_EQ(UndoName(), "Undo Add Resource");

    storytest::ScopedStoryDialogs dialogs;
    // The blanks around the answer are dropped before the category is named.
    dialogs.fake.texts = {"  Drones  "};
    view->RunCommand(ID_NEW_RESOURCE_CATEGORY);
    ASSERT_EQ(dialogs.fake.asked.size(), 1u);
    EXPECT_EQ(dialogs.fake.asked[0], "New Resource Category|Enter name of new resource category:|");
    Idle();
    // The predefined categories take the numbers below CAT_PREDEFINED, so the first one a user
    // adds gets exactly that number.
    const int drones = CAT_PREDEFINED;
    ASSERT_EQ(doc.GetCategoryName(drones).Str(), "Drones");
    ASSERT_NE(Category(drones), nullptr);

    // Delete: the user category goes; a predefined one stays.
    view->SelectItem(Category(drones));
    EXPECT_EQ(view->GetStatusText().Str(), "INS=Insert \"Drones\" Resource  DEL=Delete Resource Category");
    // Answers Yes to any question from here to the end of the test, so Props does not survive its
    // deletion below through a No.
    testsupport::MessageRecorder boxes(IDYES);
    view->OnKey(EXK_DELETE);
    Idle();
    EXPECT_EQ(Category(drones), nullptr);
    EXPECT_TRUE(doc.GetCategoryName(drones).IsEmpty());
    view->SelectItem(Category(CAT_PROPS));
    view->RunCommand(ID_EXPLORER_DELETE);
    Idle();
    EXPECT_NE(Category(CAT_PROPS), nullptr);
}

// The name has 64 characters, 14 and then 50 X. The menu keeps the first 50, which leaves 36 X,
// and doubles the ampersand, since a single one in a menu text would underline the next character.
// The stored name stays whole.
TEST_F(ResourceExplorer, ContextMenu_NamesDoubledAndCut)
{
    const CString odd = "SALT & PEPPER " + CString('X', 50);
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, odd, 3));
    EXPECT_EQ(doc.FindResource(CAT_PROPS, odd)->GetName().Str(), odd.Str());
    Idle();
    view->SelectItem(Of(doc.FindResource(CAT_PROPS, odd)));
    const std::string shown = "\"SALT && PEPPER " + std::string(36, 'X') + "\"";
    const std::vector<std::string> menu = MenuTexts();
    ASSERT_GE(menu.size(), 5u);
    EXPECT_EQ(menu[0], "Insert \"Props\" Resource    \tIns");
    EXPECT_EQ(menu[2], "Bookmark " + shown + " Scenes   ");
    EXPECT_EQ(menu[3], "Properties for " + shown + "...   \tShift+F4");
    EXPECT_EQ(menu[4], "") << "no scene numbers: nothing to add to";
}

TEST_F(ResourceExplorer, Preview_NeedsACategory)
{
    int kind = -1, subtype = -1;
    view->SelectItem(nullptr);
    {
        testsupport::MessageRecorder boxes;
        EXPECT_FALSE(view->GetPreviewReport(kind, subtype));
        EXPECT_EQ(boxes.Last(), "Please select a resource category and try again.");
    }
    // A resource will do as well as a category: CAR gives the number of the category it stands in.
    view->SelectItem(Of(vehicle));
    ASSERT_TRUE(view->GetPreviewReport(kind, subtype));
    EXPECT_EQ(kind, RK_RESOURCE_BREAKDOWN);
    EXPECT_EQ(subtype, CAT_VEHICLES);
}

TEST_F(ResourceExplorer, Selection_FollowsTheCurrentResource)
{
    doc.SetCurrentResource(nullptr, knife);
    Idle();
    EXPECT_EQ(view->GetTreeSelection(), Of(knife));
    // Activating a scene under a resource makes the resource current and goes to the scene.
    view->ActivateItem(Of(gun)->first);
    EXPECT_EQ(doc.GetCurrentResource(), gun);
    EXPECT_EQ(doc.GetCurrentScene(), Para(0));
    ASSERT_TRUE(view->OnKey(EXK_ESCAPE));
    EXPECT_EQ(doc.GetCurrentResource(), nullptr);
}
