/*
 * Runs a table of edits on a standard script and checks that each can be undone and redone
 * exactly, and that an attached view is told of the changes in the expected order. A row holds a
 * function that performs the edit and the list of hints the view should receive. For each row the
 * script is rebuilt, dumped, edited and dumped again, and these two dumps are what undo and redo
 * must reproduce. The document and view are shared by all rows, so an edit must put back any mode
 * it switches.
 */
#include "tests/document/EditFixture.h"

#include <functional>

using namespace edittest;

namespace {

class TaviDocEditTest : public testing::Test {
public:
    void SetUp() override
    {
        BuildScript(doc, StandardScript());
        // The view joins after the script is built, and TearDown removes it again. Members are
        // destroyed in reverse order, so the view goes before the document, which would otherwise
        // be left with a registered view that no longer exists.
        doc.AddView(&view);
    }
    void TearDown() override { doc.RemoveView(&view); }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    DocPos Pos(int para, int ch) { return DocPos(Para(para), ch); }
    // The position is handed to TypeChar again and again without being advanced here, so the loop
    // relies on the call to move it. TypeEnd closes the run, and the whole text then reaches the
    // view as one text hint.
    void Type(int para, int ch, const std::string& text)
    {
        DocPos pos = Pos(para, ch);
        for (char c : text)
            doc.TypeChar(pos, c);
        doc.TypeEnd(nullptr);
    }
    std::string Text(int i)
    {
        CParagraph* p = Para(i);
        return p ? std::string(p->GetText(), size_t(p->GetLength())) : std::string("<none>");
    }

    CTaviDoc doc;
    HintRecorder view;
};

using Edit = std::function<void(TaviDocEditTest&, CTaviDoc&)>;

struct EDIT_SCENARIO {
    const char* name;
    Edit edit;
    std::vector<int> hints; // what the view receives while the edit runs
};

} // namespace

// Each edit, its undo and its redo give back byte-identical scripts, and the view hears
// of every change in order.
TEST_F(TaviDocEditTest, EditUndoRedo_RestoreTheScriptByteForByte)
{
    // The rows that call the document's lower-level operations open an undo group with UndoAddHead
    // first; those that go through typing or a DoCmd command don't.
    const std::vector<EDIT_SCENARIO> scenarios = {
        {"typing", [](TaviDocEditTest& t, CTaviDoc&) { t.Type(1, 4, "and "); }, {HINT_PARA_TEXT}},
        {"typing a parenthetical in dialogue", [](TaviDocEditTest& t, CTaviDoc&) { t.Type(6, 12, "(sad)"); },
         {HINT_PARA_TEXT}},
        {"deleting the only character of an underlined span",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             DocPos pos = t.Pos(4, 14);
             for (int i = 0; i < 6; i++)
                 d.DeleteCharAtCaret(pos);
             d.TypeEnd(nullptr);
         },
         {HINT_PARA_TEXT}},
        {"splitting a bold word",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             d.UndoAddHead(UG_SPLIT, 1, 17);
             DocPos pos = t.Pos(1, 17);
             d.SplitParagraph(pos);
         },
         {HINT_PARA_INSERTED, HINT_RETIMED, HINT_PARA_TEXT}},
        {"splitting dialogue under its cue",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             // Unlike the split of an action paragraph above, this one inserts two paragraphs,
             // since the second half of the speech needs a cue of its own.
             d.UndoAddHead(UG_SPLIT, 3, 12);
             DocPos pos = t.Pos(3, 12);
             d.SplitParagraph(pos);
         },
         {HINT_PARA_INSERTED, HINT_RETIMED, HINT_PARA_INSERTED, HINT_RETIMED, HINT_PARA_TEXT}},
        {"joining two paragraphs",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             d.UndoAddHead(UG_JOIN, 0, -1);
             d.JoinWithNext(t.Para(0), false);
         },
         {HINT_PARA_REMOVING, HINT_RETIMED, HINT_PARA_TEXT}},
        {"joining dialogue across a cue",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             // With the action paragraph gone, a cue still stands between the two speeches. The
             // join has to drop that cue as well, which gives three removals in all.
             d.UndoAddHead(UG_JOIN, 3, -1);
             d.RemoveParagraph(t.Para(4));
             d.JoinWithNext(t.Para(3), false);
             EXPECT_EQ(t.Text(3), "Where is it? (beat) Who took it?I was hungry. ");
         },
         {HINT_PARA_REMOVING, HINT_RETIMED, HINT_PARA_REMOVING, HINT_RETIMED, HINT_PARA_REMOVING, HINT_RETIMED,
          HINT_PARA_TEXT}},
        {"deleting from one action paragraph into another",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             // DeleteBetween hands the removed paragraphs to the caller as a detached chain, which
             // has to be freed, as here, or inserted again, as in the drag below.
             d.UndoAddHead(UG_DELETION, 1, 3);
             CParagraph* chain = d.DeleteBetween(t.Pos(1, 3), t.Pos(4, 4));
             // A failed assertion leaves only this function, not the test, so the checks after the
             // edit still run.
             ASSERT_NE(chain, nullptr);
             EXPECT_EQ(chain->GetChainFlags(), 0);
             CTaviDoc::FreeParagraphChain(chain);
             // The first 3 characters of paragraph 1 are joined to what followed character 4 of
             // paragraph 4. Paragraphs 2 to 4 are gone, so the cue that was at 5 is now at 2.
             EXPECT_EQ(t.Text(1), "Joeenters, \1guilty\4. ");
             EXPECT_EQ(t.Para(2)->GetType(), PT_CUE);
         },
         {HINT_PARA_INSERTED, HINT_RETIMED, HINT_PARA_TEXT, HINT_PARA_INSERTED, HINT_RETIMED, HINT_PARA_TEXT,
          HINT_PARA_REMOVING, HINT_PARA_REMOVING, HINT_PARA_REMOVING, HINT_PARA_REMOVING, HINT_RETIMED,
          HINT_PARA_REMOVING, HINT_RETIMED, HINT_PARA_TEXT}},
        {"dragging a speech before the transition",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             // The selection lies within the dialogue, but its cue is removed along with it. Two
             // paragraphs fewer means the transition moves from 7 to 5, so inserting at 5 puts the
             // speech before it and pushes it back to 7.
             d.UndoAddHead(UG_DRAG_DROP, 3, 0);
             CParagraph* chain = d.DeleteBetween(t.Pos(3, 0), t.Pos(3, t.Para(3)->GetLength() - 2));
             ASSERT_NE(chain, nullptr);
             d.InsertChainAtPos(t.Pos(5, 0), chain);
             EXPECT_EQ(t.Text(5), "JOE ");
             EXPECT_EQ(t.Para(7)->GetType(), PT_TRANS_OUT);
         },
         {HINT_PARA_REMOVING, HINT_PARA_REMOVING, HINT_RETIMED, HINT_PARA_INSERTED, HINT_PARA_INSERTED, HINT_RETIMED}},
        {"lower case", [](TaviDocEditTest& t, CTaviDoc& d) { d.ChangeCase(t.Para(0), 0, 20, false); },
         {HINT_PARA_TEXT}},
        {"bold over a selection",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             // The selection ends at 18, inside a word that is already bold. The new bold must
             // merge with the old, leaving one pair of codes, 2 to open and 5 to close, up to the
             // end of the word.
             d.UndoAddHead(UG_BOLD, 1, 0);
             DocPos s = t.Pos(1, 4), e = t.Pos(1, 18);
             d.ToggleAttributeRange(s, e, 2, 5);
             EXPECT_EQ(t.Text(1), "Joe \2opens the fridge\5. It is empty. ");
         },
         {HINT_PARA_TEXT}},
        {"converting a cue to action",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             // The command works on the current paragraph, so that is set first, and its two hints
             // head the expected list. The dialogue under the cue becomes action too, as it can't
             // stand without one.
             d.UpdateCurrentPara(nullptr, t.Para(2));
             d.DoCmdConvertCurrentPara(PT_ACTION);
             EXPECT_EQ(t.Para(3)->GetType(), PT_ACTION);
         },
         {HINT_CURRENT_PARAGRAPH, HINT_CURRENT_SCENE, HINT_PARA_TYPE_CHANGING, HINT_PARA_TYPE_CHANGED, HINT_PARA_TEXT,
          HINT_CURRENT_PARAGRAPH, HINT_PARA_TYPE_CHANGING, HINT_PARA_TYPE_CHANGED, HINT_PARA_TEXT,
          HINT_CURRENT_PARAGRAPH}},
        {"converting action to dialogue adds a cue",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             // The new cue takes index 4 and pushes the converted text to 5.
             d.UpdateCurrentPara(nullptr, t.Para(4));
             d.DoCmdConvertCurrentPara(PT_DIALOGUE);
             EXPECT_EQ(t.Para(4)->GetType(), PT_CUE);
             EXPECT_EQ(t.Para(5)->GetType(), PT_DIALOGUE);
         },
         {HINT_CURRENT_PARAGRAPH, HINT_CURRENT_SCENE, HINT_PARA_INSERTED, HINT_RETIMED, HINT_PARA_TYPE_CHANGING,
          HINT_PARA_TYPE_CHANGED, HINT_PARA_TEXT}},
        {"moving a speech", [](TaviDocEditTest& t, CTaviDoc& d) {
             // The move is reported as one splice, not as removals and insertions, because the
             // paragraphs stay in the document.
             d.UndoAddHead(UG_DRAG_DROP, 5, 0);
             d.MoveParagraphs(t.Para(5), t.Para(6), t.Para(1));
         }, {HINT_LIST_SPLICED, HINT_RETIMED}},
        {"dual column over the other column",
         [](TaviDocEditTest& t, CTaviDoc& d) {
             // Choosing the left column must clear the right one, so the mask has to show the left
             // flag alone.
             d.UndoAddHead(UG_DUAL_TOGGLE, 2, 0);
             d.ToggleDualRight(t.Para(2), 0);
             d.ToggleDualLeft(t.Para(2), 0);
             EXPECT_EQ(t.Para(2)->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT), PARA_DUAL_LEFT);
         },
         {}},
        {"setting a text from another view",
         [](TaviDocEditTest& t, CTaviDoc& d) { d.DoCmdSetDocParaText(nullptr, t.Para(0), "  EXT. GARDEN - DAY "); },
         {HINT_PARA_TEXT}},
        {"removing a paragraph", [](TaviDocEditTest& t, CTaviDoc& d) { d.DoCmdRemovePara(t.Para(7)); },
         {HINT_PARA_REMOVING, HINT_RETIMED, HINT_CURRENT_PARAGRAPH, HINT_CURRENT_SCENE, HINT_PARA_ORDER}},
        {"overwrite mode", [](TaviDocEditTest& t, CTaviDoc& d) {
             // The mode is switched back after typing, or the document would carry it into
             // whatever is typed next.
             d.ToggleOverwriteMode();
             t.Type(1, 0, "Bob");
             d.ToggleOverwriteMode();
         }, {HINT_PARA_TEXT}},
    };
    for (const EDIT_SCENARIO& s : scenarios) {
        SCOPED_TRACE(s.name);
        BuildScript(doc, StandardScript());
        const std::string before = Dump(doc);
        // The view is already attached while the script is rebuilt, so hints from the building are
        // dropped before the edit.
        view.Clear();
        s.edit(*this, doc);
        const std::string after = Dump(doc);
        // An edit that did nothing would pass the undo and redo checks below without testing them.
        EXPECT_NE(after, before);
        EXPECT_EQ(view.hints, s.hints);
        CheckDocument(doc);
        // The count is saved because an edit may form more than one group, and the same number of
        // steps is needed for undoing, redoing and undoing again.
        const int groups = doc.GetUndoGroupCount();
        ASSERT_GE(groups, 1);
        for (int i = 0; i < groups; i++)
            doc.OnEditUndo();
        EXPECT_EQ(Dump(doc), before);
        CheckDocument(doc);
        for (int i = 0; i < groups; i++)
            doc.OnEditRedo();
        EXPECT_EQ(Dump(doc), after);
        CheckDocument(doc);
        // A second undo shows that redo left the groups usable. One step here and the loop from 1
        // make the same number of steps as before.
        doc.OnEditUndo();
        for (int i = 1; i < groups; i++)
            doc.OnEditUndo();
        EXPECT_EQ(Dump(doc), before);
    }
}
