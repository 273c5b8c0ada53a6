// The Characters tab: the cast with its scenes and cues, a voice heard off, new cues and
// new characters, reordering by drag, renaming through the document, the context menu's
// character entries and the Delete rules of a scene under a character.
#include "story/explorers/CCharacterExplorerView.h"

#include "production/CBreakdownPage.h"
#include "resources/CommandIds.h"
#include "tests/story/explorers/ExplorerFixture.h"

#include <gtest/gtest.h>

using namespace explorertest;

namespace {

// The garden scene gets a conversation: ANN, JOE twice, and BOB heard off.
class CharacterExplorer : public ExplorerTest<CCharacterExplorerView> {
public:
    void SetUp() override
    {
        // Calls StoryTest's SetUp directly and creates the view further down, so that the view's
        // first fill already finds the whole conversation in the script.
        storytest::StoryTest::SetUp();
        CParagraph* last = Para(5);
        for (const edittest::PARA_SPEC& spec : std::vector<edittest::PARA_SPEC>{{PT_CUE, "ANN"},
                                                                                  {PT_DIALOGUE, "Look out."},
                                                                                  {PT_CUE, "JOE"},
                                                                                  {PT_DIALOGUE, "What?"},
                                                                                  {PT_CUE, "BOB (V.O.)"},
                                                                                  {PT_DIALOGUE, "Run!"},
                                                                                  {PT_CUE, "JOE"},
                                                                                  {PT_DIALOGUE, "Where?"}}) {
            auto* p = new CParagraph(spec.text, spec.type);
            doc.InsertParagraphAfter(p, last);
            // Each paragraph goes after the previous one; inserting them all after Para(5) would
            // reverse the conversation.
            last = p;
        }
        doc.UndoFlushCue();
        view = std::make_unique<CCharacterExplorerView>(&doc);
        // View and window are tied to each other before the initial update, and the Idle after it
        // lets the pending refresh run before a test looks at the tree.
        view->SetWindow(&window);
        window.explorer = view.get();
        view->OnInitialUpdate();
        Idle();
        // 19 is the resource type under which the cast is looked up throughout these tests.
        joe = static_cast<CElement*>(doc.FindResource(19, "JOE"));
        ann = static_cast<CElement*>(doc.FindResource(19, "ANN"));
    }
    CElement* joe = nullptr;
    CElement* ann = nullptr;
};

// The number after a name is its place in the cast. Below each scene stand the spoken lines, not
// the cues, and JOE's two garden cues share one scene entry. BOB's cue carries "(V.O.)", yet he is
// listed under his bare name.
const char* const kCast = "Cast of Characters +\n"
                          "  JOE  (#1)\n"
                          "    INT. KITCHEN - NIGHT\n"
                          "      Hungry?\n"
                          "    EXT. GARDEN - DAY\n"
                          "      What?\n"
                          "      Where?\n"
                          "  ANN  (#2)\n"
                          "    EXT. GARDEN - DAY\n"
                          "      Look out.\n"
                          "  BOB  (#3)\n"
                          "    EXT. GARDEN - DAY\n"
                          "      Run!\n";

} // namespace

TEST_F(CharacterExplorer, Tree_CastWithScenesAndCues_AlsoAVoiceHeardOff)
{
    EXPECT_EQ(Tree(), kCast);
    // BOB is heard only (not on the garden's page): a refill of him keeps the scene for
    // the cue with its extension, as the rebuild does.
    EXPLORER_ITEM* bob = Item("BOB  (#3)");
    ASSERT_NE(bob, nullptr);
    // Confirms the precondition: the garden's breakdown page does not list BOB, so only his cue
    // can keep the scene under him.
    EXPECT_FALSE(doc.GetBreakdownPage(Para(4))->HasResource(static_cast<CResource*>(view->GetItemElement(bob))));
    view->MarkItem(bob);
    Idle();
    EXPECT_EQ(Tree(), kCast);
}

TEST_F(CharacterExplorer, NewCue_ShowsUnderItsCharacterWithoutRebuild)
{
    // The window counts how often its tree is cleared. An unchanged count after Idle shows that
    // the new cue was merged into the existing items.
    const int clears = window.clears;
    auto* cue = new CParagraph("ANN", PT_CUE);
    doc.InsertParagraphAfter(cue, Para(1));
    auto* line = new CParagraph("Smells good.", PT_DIALOGUE);
    doc.InsertParagraphAfter(line, cue);
    Idle();
    EXPECT_EQ(window.clears, clears);
    EXPLORER_ITEM* annItem = view->LookupItem(ann);
    ASSERT_NE(annItem->first, nullptr);
    // The kitchen comes before the garden in the script, so it becomes ANN's first scene although
    // her garden entry was there earlier.
    EXPECT_EQ(view->GetItemText(annItem->first), CString("INT. KITCHEN - NIGHT"));
    EXPECT_EQ(view->GetItemText(annItem->first->first), CString("Smells good."));
}

TEST_F(CharacterExplorer, Drop_ReordersTheCast)
{
    EXPLORER_ITEM* joeItem = view->LookupItem(joe);
    EXPLORER_ITEM* annItem = view->LookupItem(ann);
    // Expansion matters for the first refusal: the place just below an open character lies among
    // its own scenes, not between two characters.
    view->ExpandItem(joeItem, true);
    EXPECT_EQ(view->Drop(annItem, joeItem, false, true, true), EDP_REFUSED) << "below an expanded character";
    EXPECT_EQ(view->Drop(annItem, annItem->first, true, false, true), EDP_REFUSED) << "onto a scene";
    EXPECT_EQ(view->Drop(annItem, joeItem, false, false, true), EDP_ABOVE) << "the middle goes above too";
    ASSERT_TRUE(view->BeginDrag(annItem));
    view->DragOver(joeItem, EDP_ABOVE, 50, 200);
    view->EndDrag(joeItem, EDP_ABOVE);
    Idle();
    // The order is checked in the document first and then in the tree, since the drag has to
    // change the cast itself and not just the display.
    EXPECT_EQ(upkeeptest::CastNames(doc), (std::vector<std::string>{"ANN", "JOE", "BOB"}));
    EXPECT_EQ(view->GetRootItem()->first, view->LookupItem(ann));
    // A single undo step takes back the whole move.
    doc.OnEditUndo();
    Idle();
    EXPECT_EQ(upkeeptest::CastNames(doc), (std::vector<std::string>{"JOE", "ANN", "BOB"}));
}

TEST_F(CharacterExplorer, Rename_GoesThroughTheDocumentAndItsRefusals)
{
    EXPLORER_ITEM* joeItem = view->LookupItem(joe);
    CString text;
    bool upper = false;
    ASSERT_TRUE(view->BeginLabelEdit(joeItem, text, upper));
    // The editor starts with the bare name, without the "(#1)" that the tree shows after it.
    EXPECT_EQ(text, CString("JOE"));
    EXPECT_TRUE(upper);
    // Set before the edit ends, because the boxes come up while EndLabelEdit runs.
    ui.boxes.answer = testsupport::MessageRecorder::DefaultButton; // Yes, and OK to the notice
    view->EndLabelEdit(joeItem, "JOSEPH", false);
    Idle();
    EXPECT_EQ(Para(2)->GetPlainText().Left(6), CString("JOSEPH")) << "the cues follow";
    EXPECT_NE(Tree().find("  JOSEPH  (#1)"), std::string::npos) << Tree();

    // Emptied so that the last event can only come from the refused name below.
    ui.events.clear();
    ASSERT_TRUE(view->BeginLabelEdit(view->LookupItem(ann), text, upper));
    // No item is passed here: the view remembers which character the edit began on.
    view->EndLabelEdit(nullptr, "ANN & BOB", false);
    ASSERT_FALSE(ui.events.empty());
    EXPECT_NE(ui.events.back().find("Character names can't include"), std::string::npos) << ui.events.back();
    EXPECT_NE(doc.FindResource(19, "ANN"), nullptr);
    ASSERT_TRUE(view->BeginLabelEdit(view->LookupItem(ann), text, upper));
    view->EndLabelEdit(nullptr, "   ", false);
    EXPECT_NE(doc.FindResource(19, "ANN"), nullptr) << "an empty name does nothing";
    // A rebuild asked for while the editor is open (the tree's items are dead then) holds
    // the refresh back, and the edit still renames what it began on.
    ASSERT_TRUE(view->BeginLabelEdit(view->LookupItem(ann), text, upper));
    view->SetRefreshFlags(ERF_REBUILD);
    Idle();
    EXPECT_TRUE(view->IsRebuildPending()) << "not while editing";
    view->EndLabelEdit(nullptr, "ANNIE", false);
    EXPECT_NE(doc.FindResource(19, "ANNIE"), nullptr);
    // With the editor closed, this Idle can carry out the rebuild that was held back. ANNIE keeps
    // ANN's second place.
    Idle();
    EXPECT_NE(Tree().find("  ANNIE  (#2)"), std::string::npos) << Tree();
}

TEST_F(CharacterExplorer, NewCharacter_IsTheFirstFreeUntitledOneAfterTheSelection)
{
    view->SelectItem(view->LookupItem(joe));
    EXPECT_EQ(view->GetStatusText(), CString("INS=Insert Character  DEL=Delete \"JOE\""));
    EXPECT_TRUE(view->OnKey(EXK_INSERT));
    // Inserting opens the label editor on the new item at once; the character is already in the
    // cast while its name is being edited.
    ASSERT_NE(window.editing, nullptr);
    EXPECT_EQ(view->GetItemText(window.editing), CString("UNTITLED CHARACTER 1  (#2)"));
    EXPECT_EQ(upkeeptest::CastNames(doc), (std::vector<std::string>{"JOE", "UNTITLED CHARACTER 1", "ANN", "BOB"}));
    // Cancelling ends only the naming, and the character stays. Its number 1 therefore remains
    // taken, and the next insertion gets 2.
    view->EndLabelEdit(nullptr, CString(), true);
    // With the root selected there is no character to insert after, so the new one goes to the
    // front of the cast.
    view->SelectItem(view->GetRootItem());
    ASSERT_TRUE(view->RunCommand(ID_NEW_CHARACTER));
    view->EndLabelEdit(nullptr, CString(), true);
    EXPECT_EQ(upkeeptest::CastNames(doc).front(), "UNTITLED CHARACTER 2") << "at the start";
    // A scene under a character is no place for a new one.
    view->SelectItem(view->LookupItem(ann)->first);
    ui.sounds.clear();
    // The key counts as handled even though nothing can be inserted here; the sound is the only
    // sign of the refusal.
    EXPECT_TRUE(view->OnKey(EXK_INSERT));
    EXPECT_FALSE(ui.sounds.empty());
}

TEST_F(CharacterExplorer, ContextMenu_HoldsTheCharacterEntries)
{
    // The scene number and the caret position together produce the entry "Add "JOE" to Scn 2": the
    // caret is put into the garden scene, which has just been given number 2.
    Para(4)->AddSceneRecord()->number = "2";
    doc.UpdateCurrentPara(nullptr, Para(5));
    view->SelectItem(view->LookupItem(joe));
    std::vector<std::string> texts;
    for (const EXPLORER_MENU_ITEM& item : view->BuildContextMenu())
        texts.push_back(item.text.Str());
    // Empty strings are the separators. The order is part of the check, and the texts include
    // their padding and the tab before the shortcut.
    const std::vector<std::string> expected = {"Insert Character    \tIns",
                                               "",
                                               "Aliases...   \tF4",
                                               "Bookmark \"JOE\" Scenes",
                                               "Bookmark \"JOE\" Cues",
                                               "",
                                               "Relations for \"JOE\"...",
                                               "Properties for \"JOE\"...   \tShift+F4",
                                               "Add \"JOE\" to Scn 2",
                                               "",
                                               "Delete \"JOE\"    \tDel",
                                               "Rename \"JOE\"   \tF2",
                                               "",
                                               "Split Explorer    \tShift+F11",
                                               "",
                                               "Font...",
                                               "Options..."};
    EXPECT_EQ(texts, expected);
    EXPLORER_CMD_UI ui;
    ASSERT_TRUE(view->UpdateCommand(ID_CHARACTER_RELATIONS, ui));
    // The command's own text names the character without the quotation marks used in the context
    // menu.
    EXPECT_EQ(ui.text, CString("Relations for JOE..."));
}

TEST_F(CharacterExplorer, SceneUnderACharacterWithDialogue_OffersNoRemove)
{
    // ANN speaks in this scene, so her place in it follows from the script's cues. That is why
    // both the delete text and the status text are empty.
    EXPLORER_ITEM* garden = view->LookupItem(ann)->first;
    view->SelectItem(garden);
    EXPECT_EQ(view->GetDeleteText(garden), CString());
    EXPECT_EQ(view->GetStatusText(), CString());
    EXPLORER_CMD_UI ui;
    ASSERT_TRUE(view->UpdateCommand(ID_EXPLORER_DELETE, ui));
    EXPECT_TRUE(ui.enabled) << "Delete itself is offered, and refused";
}

TEST_F(CharacterExplorer, FirstScene_ChangesTheCharactersImage)
{
    // A new character starts without scenes, which gives it image 7.
    ELEMENT_NODE* node = doc.DoCmdInsertResource(19, nullptr, nullptr);
    Idle();
    EXPLORER_ITEM* item = view->LookupItem(node->element);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->image, 7);
    // The caret goes to the kitchen scene first, as the scene to which the command adds the
    // character.
    doc.UpdateCurrentPara(nullptr, Para(1));
    ASSERT_TRUE(doc.DoCmdAddSceneResource(19, node->element->GetName(), 1));
    // Read through the item pointer obtained earlier and before Idle, so the image must change in
    // place, from 7 to 19. This 19 is an image index, unrelated to the resource type 19.
    EXPECT_EQ(item->image, 19) << "at once";
    Idle();
    // The scene entry below the character is looked for only after Idle, when the refresh has run.
    EXPECT_NE(view->LookupItem(node->element)->first, nullptr);
}
