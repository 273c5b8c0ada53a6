// The element edit commands of the breakdown on a small produced script: each one group,
// undone back to the byte-identical start and redone; every refusal with its message and
// the model unchanged.
#include "tests/document/UpkeepFixture.h"

#include "common/SoundCodes.h"
#include "production/ResourceCategories.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/UiRecorder.h"

using namespace upkeeptest;
using testsupport::MessageRecorder;
using testsupport::UiRecorder;

namespace {

// Builds a script of four scenes for each test. The scenes used by index start at paragraphs 0
// (the kitchen, where JOE speaks), 3 (the garden, without cast) and 5 (the hall, with ANNA).
// Commands run through ExpectRefused or ExpectOneGroup, which check the undo side as well as the
// result.
class ResourceCmdsTest : public testing::Test {
public:
    void SetUp() override { BuildProducedScript(doc, FourScenes()); }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    CBreakdownPage* Page(int i) { return doc.GetBreakdownPage(Para(i)); }
    CResource* Find(int category, const char* name) { return doc.FindResource(category, name); }
    // Scene commands called without a page work on the scene of the current paragraph, so tests
    // call this before them.
    void GoTo(int i) { doc.UpdateCurrentPara(nullptr, Para(i)); }
    // Runs a command that must change nothing: no group, the same model.
    void ExpectRefused(const std::function<void()>& command) { ExpectUnchanged(doc, command); }
    // Runs a command that must leave exactly one group; its state is a step of the session.
    void ExpectOneGroup(const std::function<void()>& command)
    {
        // Counted before the command, so groups left by earlier steps don't matter. A command that
        // splits its work into two groups fails here just like one that records none.
        const int groups = doc.GetUndoGroupCount();
        command();
        EXPECT_EQ(doc.GetUndoGroupCount(), groups + 1);
        // Needs StartSession to have run, because the session pointer is null until then.
        session->Step();
    }
    void StartSession()
    {
        // The model is checked before its state is taken as the starting point that the undo steps
        // must come back to.
        CheckUpkeep(doc);
        session = std::make_unique<SessionStates>(doc);
    }

    CTaviDoc doc;
    // Declared after the document it is built on, so it is destroyed first.
    std::unique_ptr<SessionStates> session;
};

COleDateTime Day(int year, int month, int day) { return COleDateTime(year, month, day, 0, 0, 0); }

} // namespace

// Every setting of a resource through its command, one group each, undone to the start
// and redone to the end.
TEST_F(ResourceCmdsTest, Session_ResourceSettings)
{
    StartSession();
    GoTo(0);
    // Answers yes to the question that the deletion at the end asks, and gathers the texts shown
    // on the way.
    MessageRecorder boxes(IDYES);
    const CString lamp = "Lamp";
    ELEMENT_NODE* node = nullptr;
    ExpectOneGroup([&] { node = doc.DoCmdInsertResource(CAT_PROPS, &lamp, nullptr); });
    ASSERT_NE(node, nullptr);
    auto* prop = static_cast<CResource*>(node->element);
    // Inserting a resource also pins it.
    EXPECT_TRUE(doc.IsPinned(prop));
    // From here on the lamp is a vehicle, so the later lookups by category and name must use
    // CAT_VEHICLES.
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSetRescat(prop, CAT_VEHICLES)); });
    EXPECT_EQ(prop->GetCategory(), CAT_VEHICLES);
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSetDropOrHold(prop, DOOD_MODE_HOLD)); });
    // The value is corrected rather than refused, and the correction still counts as a change with
    // its own group.
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSetMaxPickUps(prop, 0)); });
    EXPECT_EQ(prop->Info().maxDrops, 1) << "0 or less becomes 1";
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSetMinDropDays(prop, 4)); });
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSetSchedulingPriority(prop, 4)); });
    // A window may begin and end on the same day; only a start after the end is refused.
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdAddAvailabilityWin(prop, Day(2027, 3, 1), Day(2027, 3, 1))); });
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdAddAvailabilityWin(prop, Day(2027, 4, 1), Day(2027, 4, 9))); });
    // The window is named by its pointer in the resource's own list, so it is fetched right before
    // the call. The April window stays.
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdRemoveAvailabilityWin(prop, prop->GetWindow(0))); });
    ASSERT_EQ(prop->GetWindowCount(), 1);
    // The lower-case name finds the existing lamp, so no second resource is made and the quantity
    // 3 goes to the page of paragraph 0.
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdAddSceneResource(CAT_VEHICLES, "lamp", 3)); });
    EXPECT_EQ(Page(0)->GetResourceCount(prop), 3);
    const CString name = "Stunt Doubles";
    int category = -1;
    ExpectOneGroup([&] { category = doc.DoCmdAddRescat(&name); });
    // User categories are numbered from CAT_PREDEFINED up, so the first one gets exactly that
    // index.
    EXPECT_EQ(category, CAT_PREDEFINED);
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdRenameRescat(category, "Doubles")); });
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdRemoveRescat(category)); });
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdDeleteResource(prop)); });
    // The whole list is compared, so this also shows that none of the commands before the deletion
    // put up a message.
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"That resource has been assigned to 1 scene(s).  Delete anyway?"}));
    EXPECT_EQ(Find(CAT_VEHICLES, "LAMP"), nullptr);

    // Unchanged values record nothing.
    CResource* joe = Find(CAT_CAST, "JOE");
    // Passing the current value back returns false and adds no group, so undo has no empty steps.
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdSetSchedulingPriority(joe, joe->Info().priority)); });
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdSetDropOrHold(joe, joe->Info().doodMode)); });
    // The refused commands above added no step, so the walk covers just the groups recorded
    // through ExpectOneGroup.
    session->UndoAndRedoEachStep();
}

TEST_F(ResourceCmdsTest, NamingRules_RefuseWithTheirMessages)
{
    struct CASE {
        int category;
        std::string name;
        const char* message; // null: accepted
    };
    // The rules depend on the category. Leading digits and 300 characters are fine for a location,
    // while a character name may have 128 characters but not 129. The last two names match the
    // kitchen's set, yet the message is about the designator, so that rule speaks before the one
    // on names in use.
    const CASE cases[] = {
        {CAT_PROPS, "9mm pistol", "Leading digits not allowed in resource names."},
        {CAT_LOCATION, "9 Elm Street", nullptr},
        {CAT_LOCATION, "INT. CELLAR", "Only set names can begin with an interior or exterior designator."},
        {CAT_CAST, "JOE & ANNA", "Character names can't include ampersands, slashes, back-slashes, or commas."},
        {CAT_CAST, std::string(128, 'X'), nullptr},
        {CAT_CAST, std::string(129, 'Y'), "Resource names can't be longer than 128 characters."},
        {CAT_LOCATION, std::string(300, 'Z'), nullptr},
        {CAT_PROPS, "joe", "\"joe\" is already in use as a character name"},
        {CAT_CAST, "INT. KITCHEN - NIGHT", "Only set names can begin with an interior or exterior designator."},
        {CAT_PROPS, "int. kitchen - night", "Only set names can begin with an interior or exterior designator."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the texts hold the messages of this name alone.
        MessageRecorder boxes;
        const CString name = c.name.c_str();
        if (c.message) {
            ExpectRefused([&] { EXPECT_EQ(doc.DoCmdInsertResource(c.category, &name, nullptr), nullptr); });
            EXPECT_EQ(boxes.texts, std::vector<std::string>{c.message});
        } else {
            // Accepted names stay in the document for the following cases, which is why the two
            // long character names use different letters.
            EXPECT_NE(doc.DoCmdInsertResource(c.category, &name, nullptr), nullptr);
            EXPECT_TRUE(boxes.texts.empty());
        }
    }
    // A prop named like a prop of another category; sets are refused with the sound.
    const CString lamp = "LAMP";
    doc.DoCmdInsertResource(CAT_PROPS, &lamp, nullptr);
    MessageRecorder boxes;
    // A name must be unique across categories, and the message names the category that already has
    // it.
    ExpectRefused([&] { doc.DoCmdInsertResource(CAT_MUSIC, &lamp, nullptr); });
    EXPECT_EQ(boxes.Last(), "A resource named \"LAMP\" already exists under the category \"Props\"");
    // Sets can't be inserted by hand, and this refusal is a sound instead of a message, so it
    // needs the other recorder.
    UiRecorder ui;
    ExpectRefused([&] { doc.DoCmdInsertResource(CAT_SET, &lamp, nullptr); });
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
}

TEST_F(ResourceCmdsTest, Categories_RefusalsAndSlotReuse)
{
    MessageRecorder boxes;
    ExpectRefused([&] { doc.DoCmdRenameRescat(CAT_PROPS, "Things"); });
    ExpectRefused([&] { doc.DoCmdRemoveRescat(CAT_CAST); });
    ExpectRefused([&] { doc.DoCmdRemoveRescat(-1); });
    // A category index that isn't in use together with an empty name. Of this call and the one
    // before it, just one puts up a message: the five refusals here leave four texts.
    ExpectRefused([&] { doc.DoCmdRenameRescat(30, ""); });
    const CString props = "props";
    // The comparison ignores case, so "props" collides with the predefined "Props".
    ExpectRefused([&] { EXPECT_EQ(doc.DoCmdAddRescat(&props), -1); });
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"The predefined resource categories can't be renamed",
                                                     "The predefined resource categories can't be removed",
                                                     "Resource category not found",
                                                     "That resource category already exists"}));
    EXPECT_EQ(doc.FindCategoryIndex("cast"), CAT_CAST);
    // An empty name must match no slot, or an unused one could be taken for a category.
    EXPECT_EQ(doc.FindCategoryIndex(""), -1);

    // A null name asks for a generated one, whose number rises so that two untitled categories
    // differ.
    const int first = doc.DoCmdAddRescat(nullptr);
    const int second = doc.DoCmdAddRescat(nullptr);
    EXPECT_EQ(doc.GetCategoryNames()[first].Str(), "untitled resource category 1");
    EXPECT_EQ(doc.GetCategoryNames()[second].Str(), "untitled resource category 2");
    const CString drums = "DRUMS";
    // One resource is enough to keep its category from being removed, while the empty second
    // category can go.
    ASSERT_NE(doc.DoCmdInsertResource(first, &drums, nullptr), nullptr);
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdRemoveRescat(first)); });
    EXPECT_EQ(boxes.Last(), "That category can't be removed because it contains 1 resource(s).");
    EXPECT_TRUE(doc.DoCmdRemoveRescat(second));
    EXPECT_EQ(doc.DoCmdAddRescat(nullptr), second) << "the emptied slot is used again";
}

TEST_F(ResourceCmdsTest, DeleteResource_QuestionsAndRefusals)
{
    StartSession();
    // A location with two children: both go under its parent.
    const CString top = "TOWN", mid = "HOUSE", a = "ATTIC", b = "BASEMENT";
    // Inserts a location through the command, so each call is a group of its own, and hands back
    // the element inside the new node.
    auto place = [&](const CString& name) {
        return static_cast<CLocationResource*>(doc.DoCmdInsertResource(CAT_LOCATION, &name, nullptr)->element);
    };
    CLocationResource* town = place(top);
    CLocationResource* house = place(mid);
    CLocationResource* attic = place(a);
    CLocationResource* basement = place(b);
    // SetLocationParent is called directly here, not through a command, so the undo head must be
    // opened first. The three changes then form one group.
    doc.UndoAddHead(UG_LOCATION_ASSIGNMENT, -1, -1);
    doc.SetLocationParent(house, town);
    doc.SetLocationParent(attic, house);
    doc.SetLocationParent(basement, house);
    {
        // The answer no must leave the tree as it was, although the question has been put.
        MessageRecorder boxes(IDNO);
        ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdDeleteResource(house)); });
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"That location contains 2 child item(s).  Delete anyway?"});
    }
    {
        MessageRecorder boxes(IDYES);
        EXPECT_TRUE(doc.DoCmdDeleteResource(house));
        CheckUpkeep(doc);
        // The children move up one level instead of being deleted or left without a parent.
        EXPECT_EQ(attic->GetParent(), town);
        EXPECT_EQ(basement->GetParent(), town);
        EXPECT_EQ(doc.GetCurrentLocation(), town) << "its parent is selected";
    }
    // A speaking character and a set that scenes use are refused.
    {
        MessageRecorder boxes;
        // The refusal comes without a question, since dialogue in the script still needs the
        // character.
        ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdDeleteResource(Find(CAT_CAST, "JOE"))); });
        EXPECT_EQ(boxes.Last(),
                  "The character can't be deleted because the character has dialogue in one or more scenes.");
        UiRecorder ui;
        ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdDeleteResource(Page(0)->GetSet())); });
        EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    }
    // A silent character entered on a scene.
    GoTo(3);
    // The name is typed in lower case, but the character is created as BOB.
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_CAST, "bob", 1));
    // The page holds 0 for him, not the 1 passed to the command, because he has no dialogue in the
    // scene.
    EXPECT_EQ(PageCast(Page(3)), (std::map<std::string, int>{{"BOB", 0}}));
    EXPECT_NE(doc.FindCueCandidate("BOB"), nullptr) << "a listed character is offered for cues";
    {
        MessageRecorder boxes(IDYES);
        EXPECT_TRUE(doc.DoCmdDeleteResource(Find(CAT_CAST, "BOB")));
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"That character is assigned to 1 scene(s).  Delete anyway?"});
        // Deleting the character must also take him out of the names offered for cues.
        EXPECT_EQ(doc.FindCueCandidate("BOB"), nullptr);
    }
    CheckUpkeep(doc);
    session->UndoAndRedoEachStep();
}

TEST_F(ResourceCmdsTest, SceneResources_AddRemoveCopy)
{
    StartSession();
    MessageRecorder boxes;
    GoTo(0);
    // Stored as KNIFE with a quantity of 2, which the copy further down has to carry over.
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "Knife", 2));
    // The same resource can't be entered twice on a scene; a second call doesn't add to the
    // quantity either.
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdAddSceneResource(CAT_PROPS, "KNIFE", 1)); });
    EXPECT_EQ(boxes.Last(), "That resource is already present in the scene");
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdAddSceneResource(CAT_MUSIC, "knife", 1)); });
    EXPECT_EQ(boxes.Last(), "A resource by that name already exists under the category \"Props\"");
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdRemoveSceneResource(CAT_CAST, "JOE")); });
    EXPECT_EQ(boxes.Last(), "A character who speaks in a scene can't be removed.");
    // Removing a resource that isn't there and adding a blank name both return false and leave the
    // model alone.
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdRemoveSceneResource(CAT_PROPS, "FORK")); });
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdAddSceneResource(CAT_PROPS, "  ", 1)); });

    // The knife goes to the hall with its quantity, while JOE stays behind, so the hall's cast is
    // still ANNA alone.
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdCopySceneResources(Page(0), Page(5))); });
    CResource* knife = Find(CAT_PROPS, "KNIFE");
    EXPECT_EQ(Page(5)->GetResourceCount(knife), 2);
    EXPECT_EQ(PageCast(Page(5)), (std::map<std::string, int>{{"ANNA", 1}})) << "cast and sets are not copied";
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdCopySceneResources(Page(0), Page(5))); }); // nothing left to copy
    // The explicit page overrides the current scene, which is still the kitchen, so the kitchen
    // keeps its knife.
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdRemoveSceneResource(CAT_PROPS, "knife", Page(5))); });
    EXPECT_EQ(Page(5)->GetResourceCount(knife), 0);
    session->UndoAndRedoEachStep();
}

TEST_F(ResourceCmdsTest, AvailabilityWindows_Refusals)
{
    CResource* joe = Find(CAT_CAST, "JOE");
    MessageRecorder boxes;
    // The dates are a day apart in the wrong order. They are refused, not swapped.
    ExpectRefused([&] { doc.DoCmdAddAvailabilityWin(joe, Day(2027, 5, 2), Day(2027, 5, 1)); });
    EXPECT_EQ(boxes.Last(), "\"From\" date must precede \"To\" date.");
    ASSERT_TRUE(doc.DoCmdAddAvailabilityWin(joe, Day(2027, 5, 1), Day(2027, 5, 2)));
    // Both dates must match for a window to count as a duplicate, as they do here.
    ExpectRefused([&] { doc.DoCmdAddAvailabilityWin(joe, Day(2027, 5, 1), Day(2027, 5, 2)); });
    EXPECT_EQ(boxes.Last(), "Identical window already present in list.");
    UiRecorder ui;
    // This window was never added to JOE, so the removal must find that the pointer isn't in his
    // list and refuse with the sound.
    DATEWIN stranger{Day(2027, 1, 1), Day(2027, 1, 2)};
    ExpectRefused([&] { doc.DoCmdRemoveAvailabilityWin(joe, &stranger); });
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
}

TEST_F(ResourceCmdsTest, SortAndRelocate)
{
    StartSession();
    MessageRecorder boxes;
    // The script has cast and sets but no other resources yet; those two kinds are sorted by
    // commands of their own.
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdSortResources()); });
    EXPECT_EQ(boxes.Last(), "No resources to sort");
    ExpectRefused([&] { doc.DoCmdSortCharacters(-1); }); // the choice was cancelled
    // JOE, ANNA by name: one swap; again: nothing, no group.
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSortCharacters(CElementList::SORT_BY_NAME)); });
    EXPECT_EQ(CastNames(doc), (std::vector<std::string>{"ANNA", "JOE"}));
    // An order that is already right returns false and leaves no group.
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdSortCharacters(CElementList::SORT_BY_NAME)); });
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSortCharacters(CElementList::SORT_BY_FIRST_SCENE)); });
    EXPECT_EQ(CastNames(doc), (std::vector<std::string>{"JOE", "ANNA"}));
    // Sets by first scene: in script order again.
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSortLocations(CElementList::SORT_BY_NAME)); });
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSortLocations(CElementList::SORT_BY_FIRST_SCENE)); });
    std::vector<std::string> sets;
    // The resource list mixes cast and sets, so the sets are picked out by type in the order they
    // stand.
    for (CElement* e : doc.GetResourceList())
        if (e->GetType() == ET_SET)
            sets.push_back(Name(e));
    EXPECT_EQ(sets, (std::vector<std::string>{"INT. KITCHEN - NIGHT", "EXT. GARDEN - DAY", "INT. HALL - NIGHT",
                                              "EXT. ROAD - DAY"}));

    // JOE moved after ANNA, taking the pin.
    CResource* joe = Find(CAT_CAST, "JOE");
    CResource* anna = Find(CAT_CAST, "ANNA");
    // Here false places JOE behind ANNA and true hands him the pin.
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdRelocateResource(joe, anna, false, true)); });
    EXPECT_EQ(CastNames(doc), (std::vector<std::string>{"ANNA", "JOE"}));
    EXPECT_TRUE(doc.IsPinned(joe));
    ExpectRefused([&] { doc.DoCmdRelocateResource(joe, anna, false, true); }); // already there
    session->UndoAndRedoEachStep();
}

// The categorised walks and the sort orders of the element list.
TEST_F(ResourceCmdsTest, ElementListQueriesAndOrders)
{
    const CString n1 = "TOWN", n2 = "EXTRA ONE", n3 = "EXTRA TWO";
    auto* town = static_cast<CLocationResource*>(doc.DoCmdInsertResource(CAT_LOCATION, &n1, nullptr)->element);
    doc.DoCmdInsertResource(CAT_EXTRAS_ATMOS, &n2, nullptr);
    doc.DoCmdInsertResource(CAT_EXTRAS_SILENT, &n3, nullptr);
    CElementList& list = doc.GetResourceList();
    // The group category counts both kinds of extras, so one atmosphere and one silent entry make
    // 2.
    EXPECT_EQ(list.CountOfCategory(CAT_GROUP_EXTRAS), 2);
    EXPECT_EQ(list.CountOfCategory(CAT_CAST), 2);
    EXPECT_TRUE(list.HasCategory(CAT_EXTRAS_SILENT));
    EXPECT_FALSE(list.HasCategory(CAT_MUSIC));
    // Positions start at 0 and follow the group walked, not the resource's own category: EXTRA ONE
    // of the other kind stands before it, so the result is 1.
    EXPECT_EQ(list.IndexInCategory(Find(CAT_EXTRAS_SILENT, "EXTRA TWO"), CAT_GROUP_EXTRAS), 1);
    EXPECT_EQ(list.IndexInCategory(town, CAT_CAST), -1);

    auto* anna = static_cast<CCharacterResource*>(Find(CAT_CAST, "ANNA"));
    doc.SetPlayerType(anna, CCharacterResource::PLAYER_DAY);
    // A walk starts with null and continues from the node it returned; ANNA is the single day
    // player, so the second call ends it.
    ELEMENT_NODE* n = list.GetNextCastMember(nullptr, CCharacterResource::PLAYER_DAY);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->element, anna);
    EXPECT_EQ(list.GetNextCastMember(n, CCharacterResource::PLAYER_DAY), nullptr);
    EXPECT_EQ(list.GetNextInCategory(nullptr, CAT_CAST)->element, Find(CAT_CAST, "JOE"));

    // A set inherits its locale from the location above it.
    CSetResource* hall = Page(5)->GetSet();
    doc.SetLocationParent(hall, town);
    // The locale is set on the town alone, and the walk below must find the hall through its
    // parent.
    doc.SetLocationLocale(town, CLocationResource::LOCALE_REMOTE);
    n = list.GetNextPlaceOfLocale(nullptr, CAT_SET, CLocationResource::LOCALE_REMOTE);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->element, hall);
    // The other three sets have no parent with this locale, so the walk ends after the hall.
    EXPECT_EQ(list.GetNextPlaceOfLocale(n, CAT_SET, CLocationResource::LOCALE_REMOTE), nullptr);

    // Usage: the town counts its set's scenes ten times; first scene: script order.
    CResource* joe = Find(CAT_CAST, "JOE");
    // The hall's one scene counts as ten for the town against none for the extra, and -1 puts the
    // more used one in front.
    EXPECT_EQ(CElementList::CompareUsage(town, Find(CAT_EXTRAS_ATMOS, "EXTRA ONE"), doc), -1);
    EXPECT_EQ(CElementList::CompareFirstScene(joe, anna, doc), -1);
    EXPECT_EQ(CElementList::CompareFirstScene(anna, joe, doc), 1);
    // The town has no scene of its own and takes the hall's at paragraph 5, which lies after the
    // garden's at paragraph 3.
    EXPECT_EQ(CElementList::CompareFirstScene(Page(3)->GetSet(), town, doc), -1) << "GARDEN comes before the HALL";
    EXPECT_EQ(CElementList::CompareFirstScene(town, Find(CAT_EXTRAS_ATMOS, "EXTRA ONE"), doc), -1) << "unused last";
    // A null element goes last whichever side it is on, so the result flips with the arguments.
    EXPECT_EQ(CElementList::CompareForSort(joe, nullptr, CElementList::SORT_BY_NAME, doc), -1);
    EXPECT_EQ(CElementList::CompareForSort(nullptr, joe, CElementList::SORT_BY_NAME, doc), 1);
    EXPECT_EQ(CElementList::CompareForSort(joe, joe, CElementList::SORT_BY_USAGE, doc), 0);
    EXPECT_EQ(CElementList::CompareForSort(anna, joe, CElementList::SORT_BY_NAME, doc), -1);
    EXPECT_EQ(CElementList::CompareTypeThenName(town, joe), -1) << "locations (12) before characters (14)";

    // The field is given as a pointer to member, and only resources of the category are written.
    // The town's 0 proves that the others are left alone.
    list.SetCategoryField(CAT_CAST, &RESOURCE_INFO::workValue, 7);
    EXPECT_EQ(joe->Info().workValue, 7);
    EXPECT_EQ(town->Info().workValue, 0);
    // Clears the number for the whole list, so a value left by one calculation can't reach the
    // next.
    list.SetAllResourceField(&RESOURCE_INFO::workValue, 0);
    EXPECT_EQ(joe->Info().workValue, 0);
}

TEST_F(ResourceCmdsTest, ProductionQueries)
{
    GoTo(3);
    // A name that isn't found gives 1, a usable default for a new entry.
    EXPECT_EQ(doc.GetResourceQuantityNearCaret("NOTHING"), 1);
    GoTo(0);
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "TORCH", 2));
    GoTo(5);
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "TORCH", 5));
    GoTo(3);
    // The kitchen before has 2 torches and the hall after has 5; the search goes backwards first,
    // so the answer is 2.
    EXPECT_EQ(doc.GetResourceQuantityNearCaret("torch"), 2) << "the previous scene is asked first";
    GoTo(5);
    // The hall's own 5 is skipped, and so is the garden, which has no torch; the kitchen's 2 is
    // reached behind it.
    EXPECT_EQ(doc.GetResourceQuantityNearCaret("torch"), 2) << "the scene itself is not asked";
    EXPECT_EQ(doc.GetResourceQuantityNearCaret("JOE"), 1) << "cast has no quantity";
    EXPECT_EQ(doc.FindSceneOfSet(Page(3)->GetSet()), Para(3));
    EXPECT_EQ(doc.FindSceneOfSet(nullptr), nullptr);

    CUnit* first = doc.GetUnit(0);
    COleDateTime from, to;
    EXPECT_TRUE(doc.GetScheduleDateRange(from, to));
    // Day numbers are compared, so a time of day in either date plays no part.
    EXPECT_EQ(GetDayNumber(from), GetDayNumber(first->GetStartDate()));
    EXPECT_EQ(doc.GetScheduleDaySpan(), first->GetCalendarLength());
}

// The day-out-of-days mode follows the player type, except for run-of-show cast.
TEST_F(ResourceCmdsTest, PlayerType_ModeRule)
{
    struct CASE {
        int mode;
        int from;
        int to;
        int expected;
    };
    using P = CCharacterResource;
    // Becoming a principal player switches to hold, and going from principal to day player
    // switches to automatic drop. A supporting player who becomes a day player keeps the mode, and
    // run of show stays in both directions.
    const CASE cases[] = {
        {DOOD_MODE_AUTODROP, P::PLAYER_UNDEFINED, P::PLAYER_PRINCIPAL, DOOD_MODE_HOLD},
        {DOOD_MODE_HOLD, P::PLAYER_PRINCIPAL, P::PLAYER_DAY, DOOD_MODE_AUTODROP},
        {DOOD_MODE_HOLD, P::PLAYER_SUPPORTING, P::PLAYER_DAY, DOOD_MODE_HOLD},
        {DOOD_MODE_RUNOFSHOW, P::PLAYER_UNDEFINED, P::PLAYER_PRINCIPAL, DOOD_MODE_RUNOFSHOW},
        {DOOD_MODE_RUNOFSHOW, P::PLAYER_PRINCIPAL, P::PLAYER_DAY, DOOD_MODE_RUNOFSHOW},
    };
    auto* joe = static_cast<CCharacterResource*>(Find(CAT_CAST, "JOE"));
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
        // The starting values are written directly, without undo entries, so the groups of the
        // case before are dropped next; undoing them would run into a state they don't describe.
        joe->Info().doodMode = c.mode;
        joe->SetPlayerType(c.from);
        doc.UndoFlushCue();
        // Each case gets a fresh session whose start already contains the values just written.
        StartSession();
        ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSetPlayerType(joe, c.to)); });
        EXPECT_EQ(joe->Info().doodMode, c.expected);
        // Setting the same type again must not run the mode rule or record a group.
        ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdSetPlayerType(joe, c.to)); });
        session->UndoAndRedoEachStep();
    }
    CSetResource* hall = Page(5)->GetSet();
    StartSession();
    ExpectOneGroup([&] { EXPECT_TRUE(doc.DoCmdSetLocale(hall, CLocationResource::LOCALE_STAGE, Para(5))); });
    // A null location is refused without touching the model.
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdSetLocale(nullptr, 1, nullptr)); });
    session->UndoAndRedoEachStep();
}

// Entry 93 serves element fields and the document's information items alike.
TEST_F(ResourceCmdsTest, ItemStrings_UndoAndRedo)
{
    CResource* joe = Find(CAT_CAST, "JOE");
    // Both strings are set under one head, so a single undo takes back the two changes together.
    doc.UndoAddHead(UG_STRING_EDIT, -1, -1);
    // A null element sends the text to the document's information items, and item 21 is the one
    // GetScriptTitle returns.
    doc.SetItemString(nullptr, 21, "THE LONG NIGHT");
    // With an element given, the same call writes a field of that element, here JOE's notes.
    doc.SetItemString(joe, RF_NOTES, "Needs a hat.");
    doc.SetItemString(joe, RF_NOTES, "Needs a hat."); // unchanged: no entry
    EXPECT_EQ(doc.GetScriptTitle().Str(), "THE LONG NIGHT");
    doc.OnEditUndo();
    // The undo restores the empty texts on both targets, so the entry must remember which kind of
    // target it was made for.
    EXPECT_EQ(doc.GetInfo().GetItem(21).Str(), "");
    EXPECT_EQ(joe->GetName(RF_NOTES).Str(), "");
    doc.OnEditRedo();
    EXPECT_EQ(doc.GetInfo().GetItem(21).Str(), "THE LONG NIGHT");
    EXPECT_EQ(joe->GetName(RF_NOTES).Str(), "Needs a hat.");
    doc.UndoFlushCue(); // frees both entries
}

TEST_F(ResourceCmdsTest, SharedScenes_WeighRelations)
{
    // BOB shares the kitchen with JOE and the hall with ANNA; the torch is in both.
    GoTo(0);
    // The quantity is 0 because BOB has no dialogue in these scenes.
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_CAST, "BOB", 0));
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "TORCH", 1));
    GoTo(5);
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_CAST, "BOB", 0));
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "TORCH", 1));
    auto* joe = static_cast<CCharacterResource*>(Find(CAT_CAST, "JOE"));
    auto* anna = static_cast<CCharacterResource*>(Find(CAT_CAST, "ANNA"));
    auto* bob = static_cast<CCharacterResource*>(Find(CAT_CAST, "BOB"));
    // Leaves in each character's workValue the number of scenes shared with the torch: 2 for BOB,
    // who is in both, and 1 each for JOE and ANNA. AddRelationWeights builds on these numbers, so
    // nothing may overwrite them in between.
    doc.CountSharedScenes(Find(CAT_PROPS, "TORCH"));
    EXPECT_EQ(bob->Info().workValue, 2);
    EXPECT_EQ(joe->Info().workValue, 1);
    EXPECT_EQ(anna->Info().workValue, 1);
    doc.AddRelationWeights(100, 1);
    ASSERT_NE(bob->GetRelation(joe), nullptr);
    // min(2, 1) * 100 / 2 gives 50.
    EXPECT_EQ(bob->GetRelation(joe)->weight, 50) << "the smaller count, times 100 / 2";
    // The relation can be read from either side and must show the same weight.
    EXPECT_EQ(joe->GetRelation(bob)->weight, 50);
    // JOE and ANNA share no scene, yet the torch links them: min(1, 1) * 100 / 2 is 50. Dividing
    // by the larger count of the pair would give 100.
    EXPECT_EQ(joe->GetRelation(anna)->weight, 50);
}
