// The Scenes tab: headings nested by level with the paragraphs the settings choose, the
// type-change hints without a rebuild, section drags, the expand levels, omitted runs,
// Insert and Delete Header and the current scene followed from the caret.
#include "story/explorers/CHeaderExplorerView.h"

#include "resources/CommandIds.h"
#include "tests/story/explorers/ExplorerFixture.h"
#include "tests/support/ScopedValue.h"

#include <gtest/gtest.h>

using namespace explorertest;
using testsupport::ScopedValue;

// Checks the heading outline against a small script: the tests change the document, a setting or
// the tree, let Idle carry out deferred work and compare what the view then shows. Expected trees
// are text dumps in which two blanks of indent make a level, a plus marks an expanded item and an
// asterisk the current scene with the heading above it; children are listed under collapsed items
// too. Headings are looked up through Detail and other paragraphs through Para, both numbered from
// 0 in script order.
class HeaderExplorer : public ExplorerTest<CHeaderExplorerView> {};

TEST_F(HeaderExplorer, Tree_NestsHeadingsAndShowsTheParagraphsTheSettingsChoose)
{
    const std::string headings = "Scenes, Sequences & Acts +\n"
                                 "  INT. KITCHEN - NIGHT\n"
                                 "  EXT. GARDEN - DAY\n"
                                 "  THE CHASE *\n"
                                 "    EXT. STREET - NIGHT *\n";
    EXPECT_EQ(Tree(), headings);
    const struct {
        int CAppSettings::*setting;
        const char* shown;
    } cases[] = {
        {&CAppSettings::HedExpAction, "Joe cooks.|Rain.|They run."},
        {&CAppSettings::HedExpDialog, "JOE:  Hungry?"},
        {&CAppSettings::HedExpFirst, "Joe cooks.|Rain.|They run."},
        {&CAppSettings::HedExpCustom, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ScopedValue on(g_Settings.*c.setting, 1);
        // In the last case both guards hold HedExpCustom, so this one must write 1 as well; a
        // plain 0 would undo the line above. In the other cases it keeps custom choices out of the
        // result.
        ScopedValue custom(g_Settings.HedExpCustom, c.setting == &CAppSettings::HedExpCustom ? 1 : 0);
        view->Rebuild();
        std::string shown;
        // The walk visits the whole tree, collapsed branches included, so the result does not
        // depend on which scenes are open.
        for (EXPLORER_ITEM* item = view->GetRootItem(); item; item = CExplorerView::NextInWalk(item))
            if (item->Kind() == EIK_PARAGRAPH)
                shown += (shown.empty() ? "" : "|") + view->GetItemText(item).Str();
        EXPECT_EQ(shown, c.shown);
    }
    // A bookmark or a note shows its paragraph whatever the settings.
    doc.DoCmdToggleBm(Para(5));
    view->Rebuild();
    EXPECT_NE(view->LookupItem(Para(5)), nullptr);
}

// Para(5) is "Rain.", an action line, which has no item while only dialogue is shown. As a cue it
// gets one under its scene, paragraph 4; as dialogue it loses it again, since speech is shown in
// its cue's row.
TEST_F(HeaderExplorer, TypeChange_AddsAndRemovesTheItemAtOnce)
{
    ScopedValue dialog(g_Settings.HedExpDialog, 1);
    view->Rebuild();
    // Counted after the explicit rebuild, which clears the tree itself. The later Idle gives a
    // wrongly deferred rebuild the chance to run and raise the count.
    const int clears = window.clears;
    ASSERT_EQ(view->LookupItem(Para(5)), nullptr);
    doc.ConvertParaAt(nullptr, Para(5), PT_CUE);
    EXPLORER_ITEM* cue = view->LookupItem(Para(5));
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->parent, view->LookupItem(Detail(4)));
    doc.ConvertParaAt(nullptr, Para(5), PT_DIALOGUE);
    EXPECT_EQ(view->LookupItem(Para(5)), nullptr);
    Idle();
    EXPECT_EQ(window.clears, clears) << "no rebuild";
}

TEST_F(HeaderExplorer, SectionDrag_MovesTheScriptAndUndoRestoresIt)
{
    const std::string script = edittest::Dump(doc);
    EXPLORER_ITEM* chase = Item("THE CHASE");
    view->ExpandItem(chase, true);
    EXPLORER_ITEM* kitchen = Item("INT. KITCHEN - NIGHT");
    // With its last argument true, Drop only answers where the item would go and moves nothing, so
    // these three refusals leave the script as dumped above.
    EXPECT_EQ(view->Drop(kitchen, chase, false, true, true), EDP_REFUSED) << "below an expanded section";
    EXPECT_EQ(view->Drop(kitchen, view->GetRootItem(), true, false, true), EDP_REFUSED);
    EXPECT_EQ(view->Drop(kitchen, kitchen, true, false, true), EDP_REFUSED);

    // The street scene dropped on the middle of the kitchen row goes before it.
    ASSERT_TRUE(view->BeginDrag(Item("EXT. STREET - NIGHT")));
    // Row 40 of 200 lies clear of the auto-scroll margins, where there would be no drop target.
    EXPECT_EQ(view->DragOver(kitchen, EDP_ONTO, 40, 200), ECUR_DROP);
    EXPECT_EQ(view->GetDropPosition(), EDP_ABOVE);
    view->EndDrag(kitchen, EDP_ONTO);
    EXPECT_FALSE(view->IsDragging());
    // The heading is 19 characters long. The script is read before Idle because the drop changes
    // it at once; only the tree waits.
    EXPECT_EQ(CString(doc.GetFirstParagraph()->GetText(), doc.GetFirstParagraph()->GetLength()).Left(19), CString("EXT. STREET - NIGHT"));
    Idle();
    // The street scene has left THE CHASE, which stays behind as an empty section, and the
    // asterisk moves with the scene.
    EXPECT_EQ(Tree(), "Scenes, Sequences & Acts +\n"
                      "  EXT. STREET - NIGHT *\n"
                      "  INT. KITCHEN - NIGHT\n"
                      "  EXT. GARDEN - DAY\n"
                      "  THE CHASE\n");
    doc.OnEditUndo();
    EXPECT_EQ(edittest::Dump(doc), script);
    Idle();
    EXPECT_NE(Tree().find("    EXT. STREET - NIGHT"), std::string::npos) << Tree();
}

// Once the sequence heading is gone the scenes are the top rank: level 1 opens the root alone and
// level 2 the scenes as well. The action setting gives the scenes paragraphs to open.
TEST_F(HeaderExplorer, ExpandLevels_WithoutActsOrSequences)
{
    ScopedValue action(g_Settings.HedExpAction, 1);
    doc.DoCmdRemovePara(Para(6)); // the sequence heading
    Idle();
    view->ExpandToLevel(1);
    EXPECT_EQ(Tree(), "Scenes, Sequences & Acts +\n"
                      "  INT. KITCHEN - NIGHT\n"
                      "    Joe cooks.\n"
                      "  EXT. GARDEN - DAY\n"
                      "    Rain.\n"
                      "  EXT. STREET - NIGHT *\n"
                      "    They run.\n");
    view->ExpandToLevel(2);
    EXPECT_NE(Tree().find("  INT. KITCHEN - NIGHT +\n"), std::string::npos) << Tree();
    EXPECT_NE(Tree().find("  EXT. STREET - NIGHT + *\n"), std::string::npos) << Tree();
}

TEST_F(HeaderExplorer, NoOmit_ShowsARunOfOmittedScenesByItsFirst)
{
    // Omitted scenes, as revision tracking leaves them: their record carries the omit id.
    Para(0)->AddSceneRecord()->omitId = 1;
    // The three ids differ, so a run is made by scenes following each other and not by a shared
    // id. These are plain field writes that notify nobody, hence the explicit Rebuild.
    Para(4)->AddSceneRecord()->omitId = 2;
    Para(7)->AddSceneRecord()->omitId = 3;
    ScopedValue noOmit(g_Settings.HedExpNoOmit, 1);
    view->Rebuild();
    EXPECT_NE(view->LookupItem(Detail(0)), nullptr);
    EXPECT_EQ(view->LookupItem(Detail(4)), nullptr) << "the run goes on";
    EXPECT_NE(view->LookupItem(Detail(7)), nullptr) << "a sequence heading ends the run";
    EXPECT_EQ(view->LookupItem(Detail(0))->overlay, EIO_OMITTED);
    noOmit.Set(0);
    view->Rebuild();
    EXPECT_NE(view->LookupItem(Detail(4)), nullptr);
}

TEST_F(HeaderExplorer, InsertAndDeleteHeader_FromTheSelectedScene)
{
    EXPLORER_ITEM* garden = Item("EXT. GARDEN - DAY");
    view->SelectItem(garden);
    view->ActivateItem(garden);
    EXPLORER_CMD_UI ui;
    ASSERT_TRUE(view->UpdateCommand(ID_INSERT_HEADER, ui));
    EXPECT_TRUE(ui.enabled);
    EXPECT_EQ(ui.text, CString("Insert Scene Header    \tIns"));
    EXPECT_EQ(view->GetStatusText(), CString("INS=Insert Scene Header  DEL=Delete Scene Header"));

    EXPECT_TRUE(view->OnKey(EXK_INSERT));
    ASSERT_NE(window.editing, nullptr) << "the new heading's label editor opens";
    EXPECT_EQ(window.editing->parent, view->GetRootItem());
    // The garden heading was paragraph 4; the new heading took that place and pushed it to 5.
    EXPECT_EQ(window.editing->next, view->LookupItem(Detail(5))) << "before the selected scene";
    CString text;
    bool upper = false;
    ASSERT_TRUE(view->BeginLabelEdit(window.editing, text, upper));
    EXPECT_TRUE(upper);
    // The blanks around the typed text are dropped: the tree shows "INT. HALL - DAY".
    view->EndLabelEdit(window.editing, "  INT. HALL - DAY ", false);
    Idle();
    EXPECT_NE(Tree().find("  INT. HALL - DAY *\n  EXT. GARDEN - DAY"), std::string::npos) << Tree();

    // Delete asks what goes (the dialog answers "the heading only").
    dialogs.fake.headerAnswer = 1;
    EXPLORER_ITEM* hall = Item("INT. HALL - DAY");
    view->SelectItem(hall);
    view->ActivateItem(hall);
    EXPECT_TRUE(view->OnKey(EXK_DELETE));
    Idle();
    EXPECT_EQ(Item("INT. HALL - DAY"), nullptr);
}

TEST_F(HeaderExplorer, CaretMoves_SelectAndEmboldenTheCurrentScene)
{
    // The caret goes into "Rain.", not onto a heading, so the view has to find the scene that
    // holds it, paragraph 4.
    doc.UpdateCurrentPara(nullptr, Para(5));
    Idle();
    EXPECT_EQ(window.selected, Item("EXT. GARDEN - DAY"));
    EXPECT_EQ(Tree(), "Scenes, Sequences & Acts +\n"
                      "  INT. KITCHEN - NIGHT\n"
                      "  EXT. GARDEN - DAY *\n"
                      "  THE CHASE\n"
                      "    EXT. STREET - NIGHT\n");
    // Sync opens the path to it and keeps that expansion in the outline's nodes.
    view->SyncToElement(CExplorerView::NoElement, false);
    EXPECT_EQ(window.selected, Item("EXT. GARDEN - DAY"));
}
