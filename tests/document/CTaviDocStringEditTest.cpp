/*
 * Checks how the document handles one text edit at a time: a box registers with BeginStringEdit,
 * its text is fetched when the edit ends, and a changed text becomes one undo group and a hint to
 * the views. Notes add a twist, since beginning an edit with no element creates the note first and
 * ending it empty takes the note away again. An edit ends through EndStringEdit, but also when
 * another edit begins, when DoCmdSetString runs or when the document is emptied. The scenarios
 * share a small document of a scene heading, a cue and a dialogue line, with a recording view
 * attached to capture hints and their senders.
 */
#include "document/CTaviDoc.h"

#include "document/CParaNote.h"
#include "production/CBreakdownPage.h"
#include "production/CLocationResource.h"
#include "tests/document/DocTestFakes.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

// Plays the on-screen box. Typing is imitated by assigning text directly, which tells the document
// nothing, so the document can learn the new text only by asking through GetEditText.
struct FakeBox : IStringEditBox {
    FakeBox(int field, const char* text) : field(field), text(text) {}
    CString GetEditText(int& f) const override
    {
        f = field;
        return text;
    }
    void SetEditText(const CString& t) override { text = t; }
    // The address of a member serves as identity, so it differs from the address of the box and a
    // mix-up of the two shows in the recorded sender.
    const void* GetHintSender() const override { return &parent; }
    int field;
    CString text;
    int parent = 0;
};

// The scenarios compare GetUndoGroupCount with absolute numbers, so whatever is built here must
// leave no undo group behind.
class StringEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        doc.DeleteContents();
        scene = new CParagraph("INT. KITCHEN - NIGHT", PT_SCENE);
        doc.LinkParagraphAfter(scene, doc.GetSentinel());
        cue = new CParagraph("JOE", PT_CUE);
        doc.LinkParagraphAfter(cue, scene);
        dialogue = new CParagraph("Hello.", PT_DIALOGUE);
        doc.LinkParagraphAfter(dialogue, cue);
        detail = new CDetail(scene);
        doc.AddStoryElement(detail);
        // Attached last, so hints sent while the content is being built don't reach the recorder
        // and the exact hint lists below hold.
        doc.AddView(&view);
    }
    // view is declared after doc and is therefore destroyed before it; detaching it here keeps the
    // document from holding a pointer to a dead view.
    void TearDown() override { doc.RemoveView(&view); }

    CTaviDoc doc;
    testsupport::HintRecorder view;
    CParagraph *scene = nullptr, *cue = nullptr, *dialogue = nullptr;
    CDetail* detail = nullptr;
};

} // namespace

TEST_F(StringEditTest, EndStringEdit_StoresAChangedTextOnceWithHint80FromTheBoxParent)
{
    FakeBox box(1, "");
    doc.BeginStringEdit(&box, detail);
    EXPECT_EQ(doc.GetActiveEditBox(), &box);
    box.text = "Joe hides the letter.";
    EXPECT_EQ(CString(detail->GetName(1)), ""); // nothing is written while typing
    doc.EndStringEdit();
    EXPECT_EQ(CString(detail->GetName(1)), "Joe hides the letter.");
    // The whole vector is compared, so a second hint for the same edit would fail as well.
    EXPECT_EQ(view.hints, (std::vector<int>{HINT_STRING_CHANGED}));
    ASSERT_EQ(doc.GetUndoGroupCount(), 1);
    EXPECT_EQ(doc.GetUndoEntry(doc.FindUndoHead()).code, UG_STRING_EDIT);
    EXPECT_EQ(view.senders[0], box.GetHintSender());
    EXPECT_EQ(doc.GetActiveEditBox(), nullptr);
    EXPECT_EQ(doc.GetEditedElement(), nullptr);
    doc.EndStringEdit(); // nothing pending: nothing happens
    EXPECT_EQ(view.hints.size(), 1u);
}

TEST_F(StringEditTest, EndStringEdit_UnchangedTextSendsNothing)
{
    detail->SetName(1, "Same");
    FakeBox box(1, "Same");
    doc.BeginStringEdit(&box, detail);
    // The text is changed and changed back; what counts is the text at the end of the edit
    // compared with the stored one, not whether the box was touched.
    box.text = "Same!";
    box.text = "Same";
    doc.EndStringEdit();
    EXPECT_TRUE(view.hints.empty());
    EXPECT_EQ(doc.GetUndoGroupCount(), 0); // the "String Edit" group was taken back out
}

// The document trims what a box holds: blanks around a text are never stored, and a text
// that differs only by them is no change.
TEST_F(StringEditTest, EndStringEdit_StoresTheTrimmedText)
{
    // groups is the undo group count expected after one pass. With "Same" stored, "Same \t" trims
    // to "Same" and gives 0, while three blanks trim to an empty text, which differs from "Same"
    // and gives 1.
    struct CASE {
        const char* typed;
        const char* stored;
        int groups;
    };
    const CASE cases[] = {
        {"  Joe hides the letter. ", "Joe hides the letter.", 1},
        {"Same \t", "Same", 0},
        {"   ", "", 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        detail->SetName(1, "Same");
        // Empties the undo history so each row counts its groups from zero.
        doc.UndoFlushCue();
        FakeBox box(1, "Same");
        doc.BeginStringEdit(&box, detail);
        box.text = c.typed;
        // The edit has to end inside the loop body, because the document holds a pointer to box,
        // which dies with this pass.
        doc.EndStringEdit();
        EXPECT_EQ(CString(detail->GetName(1)), c.stored);
        EXPECT_EQ(doc.GetUndoGroupCount(), c.groups);
    }
    // A note left with blanks only is an emptied note: it goes.
    doc.UpdateCurrentPara(nullptr, scene);
    FakeBox noteBox(EF_NOTE_TEXT, "");
    doc.BeginStringEdit(&noteBox, nullptr);
    noteBox.text = "  ";
    doc.EndStringEdit();
    EXPECT_EQ(doc.GetParaNote(scene), nullptr);
}

TEST_F(StringEditTest, FirstNoteIsMadeForTheCueAndRemovedWhenLeftEmpty)
{
    doc.UpdateCurrentPara(nullptr, dialogue);
    // Drops hints caused by changing the current paragraph, so the lists below start with the
    // note.
    view.Clear();
    FakeBox box(EF_NOTE_TEXT, "");
    doc.BeginStringEdit(&box, nullptr);
    // The current paragraph is the dialogue, yet the note hangs on the cue above it. It exists as
    // soon as the edit begins, before any text is entered.
    CElement* note = doc.GetParaNote(cue);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(doc.GetEditedElement(), note);
    EXPECT_TRUE(cue->GetFlags2() & PARA2_HAS_NOTE);
    EXPECT_EQ(view.hints, (std::vector<int>{HINT_NOTE_ATTACHED}));

    doc.EndStringEdit();
    EXPECT_EQ(doc.GetParaNote(cue), nullptr);
    EXPECT_FALSE(cue->GetFlags2() & PARA2_HAS_NOTE);
    EXPECT_EQ(doc.GetNoteList().GetCount(), 0);
    EXPECT_EQ(view.hints, (std::vector<int>{HINT_NOTE_ATTACHED, HINT_NOTE_REMOVED}));
}

TEST_F(StringEditTest, NoteTextIsKeptAndAnotherEditEndsThePendingOne)
{
    doc.UpdateCurrentPara(nullptr, scene);
    FakeBox noteBox(EF_NOTE_TEXT, "");
    doc.BeginStringEdit(&noteBox, nullptr);
    noteBox.text = "Check the lamp.";
    FakeBox detailBox(1, "");
    // No EndStringEdit comes before this: beginning the second edit stores the text of noteBox
    // first, then makes detailBox the active one.
    doc.BeginStringEdit(&detailBox, detail);
    CElement* note = doc.GetParaNote(scene);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(CString(note->GetName(EF_NOTE_TEXT)), "Check the lamp.");
    EXPECT_EQ(doc.GetActiveEditBox(), &detailBox);
    // Emptying the document ends the pending edit before anything is freed.
    doc.DeleteContents();
    EXPECT_EQ(doc.GetActiveEditBox(), nullptr);
}

TEST_F(StringEditTest, UndoAndRedo_GiveBackTheOldAndTheNewText)
{
    detail->SetName(1, "Old notes.");
    FakeBox box(1, "Old notes.");
    doc.BeginStringEdit(&box, detail);
    box.text = "New notes.";
    doc.EndStringEdit();
    CString menu;
    ASSERT_TRUE(doc.GetUndoMenuText(menu));
    EXPECT_EQ(menu, "Undo String Edit");
    view.Clear();

    doc.OnEditUndo();
    EXPECT_EQ(CString(detail->GetName(1)), "Old notes.");
    // Looks at the first hint alone, so undo may send further ones after it.
    EXPECT_EQ(view.hints.front(), HINT_STRING_CHANGED);
    doc.OnEditRedo();
    EXPECT_EQ(CString(detail->GetName(1)), "New notes.");
    // A second undo after the redo shows that the replayed group can be taken back again.
    doc.OnEditUndo();
    EXPECT_EQ(CString(detail->GetName(1)), "Old notes.");
}

TEST_F(StringEditTest, NoteMadeByTheFirstKeystroke_GoesWithUndoAndComesBackWithRedo)
{
    doc.UpdateCurrentPara(nullptr, scene);
    FakeBox box(EF_NOTE_TEXT, "");
    doc.BeginStringEdit(&box, nullptr);
    box.text = "Check the lamp.";
    doc.EndStringEdit();
    // Creating the note and storing its text share one group, so the single undo below removes
    // both.
    ASSERT_EQ(doc.GetUndoGroupCount(), 1);

    doc.OnEditUndo();
    EXPECT_EQ(doc.GetParaNote(scene), nullptr);
    EXPECT_FALSE(scene->GetFlags2() & PARA2_HAS_NOTE);
    EXPECT_EQ(doc.GetNoteList().GetCount(), 0);

    doc.OnEditRedo();
    CElement* note = doc.GetParaNote(scene);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(CString(note->GetName(EF_NOTE_TEXT)), "Check the lamp.");
    EXPECT_TRUE(scene->GetFlags2() & PARA2_HAS_NOTE);
    EXPECT_EQ(doc.GetNoteList().GetCount(), 1);
    // A new change drops the redo tail; the ring frees what its entries hold.
    doc.OnEditUndo();
    doc.UndoFlushCue();
    EXPECT_EQ(doc.GetNoteList().GetCount(), 0);
}

TEST_F(StringEditTest, ClearedNote_UndoBringsTheNoteAndItsTextBack)
{
    doc.UpdateCurrentPara(nullptr, scene);
    FakeBox box(EF_NOTE_TEXT, "");
    doc.BeginStringEdit(&box, nullptr);
    box.text = "Keep me.";
    doc.EndStringEdit();
    CElement* note = doc.GetParaNote(scene);
    ASSERT_NE(note, nullptr);

    FakeBox again(EF_NOTE_TEXT, "Keep me.");
    doc.BeginStringEdit(&again, note);
    again.text = "";
    doc.EndStringEdit();
    EXPECT_EQ(doc.GetParaNote(scene), nullptr);
    // One group for making the note with its text, a second for clearing the text and removing the
    // note. The undo below takes back the second alone.
    ASSERT_EQ(doc.GetUndoGroupCount(), 2);

    doc.OnEditUndo();
    // Looked up afresh instead of reusing the earlier pointer, as the note had left the document
    // in between.
    note = doc.GetParaNote(scene);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(CString(note->GetName(EF_NOTE_TEXT)), "Keep me.");
    EXPECT_EQ(doc.GetNoteList().GetCount(), 1);
    doc.OnEditRedo();
    EXPECT_EQ(doc.GetParaNote(scene), nullptr);
    EXPECT_EQ(doc.GetNoteList().GetCount(), 0);
}

TEST_F(StringEditTest, UnchangedNewNote_LeavesNoGroupAndNoNote)
{
    doc.UpdateCurrentPara(nullptr, scene);
    FakeBox box(EF_NOTE_TEXT, "");
    doc.BeginStringEdit(&box, nullptr);
    box.text = "x";
    box.text = "";
    doc.EndStringEdit();
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    // With the cursor at the redo end there is nothing to redo either, so the dropped group leaves
    // no trace in both directions.
    EXPECT_EQ(doc.GetUndoCursor(), doc.GetRedoEnd());
    CString menu;
    EXPECT_FALSE(doc.GetUndoMenuText(menu));
    EXPECT_EQ(doc.GetParaNote(scene), nullptr);
    EXPECT_EQ(doc.GetNoteList().GetCount(), 0);
}

TEST_F(StringEditTest, DoCmdSetString_OneStepThatEndsThePendingEditAndSkipsItsSender)
{
    // A typed edit still pending is stored as its own step first.
    FakeBox box(1, "");
    doc.BeginStringEdit(&box, detail);
    box.text = "Typed.";
    // An address that belongs to no view, so the recorder still receives both hints.
    int sender = 0;
    EXPECT_TRUE(doc.DoCmdSetString(&sender, detail, 38, "Joe."));
    EXPECT_EQ(CString(detail->GetName(1)), "Typed.");
    EXPECT_EQ(CString(detail->GetName(38)), "Joe.");
    EXPECT_EQ(doc.GetUndoGroupCount(), 2);
    EXPECT_EQ(doc.GetActiveEditBox(), nullptr);
    EXPECT_EQ(view.hints, (std::vector<int>{HINT_STRING_CHANGED, HINT_STRING_CHANGED}));
    // The same text again, or no element: nothing, no group.
    view.Clear();
    EXPECT_FALSE(doc.DoCmdSetString(&sender, detail, 38, "Joe."));
    EXPECT_FALSE(doc.DoCmdSetString(&sender, nullptr, 38, "Joe."));
    EXPECT_EQ(doc.GetUndoGroupCount(), 2);
    // The sender is not told its own change.
    EXPECT_TRUE(doc.DoCmdSetString(&view, detail, 38, "Mary."));
    // Here the recorder itself was passed as sender, and the hint that reached it in the earlier
    // calls is held back.
    EXPECT_TRUE(view.hints.empty());
    doc.OnEditUndo();
    EXPECT_EQ(CString(detail->GetName(38)), "Joe.");
}

TEST_F(StringEditTest, DoCmdSetString_NamesOfSetsAndCastTakeCapitalsAndMustBeFree)
{
    testsupport::MessageRecorder boxes;
    auto* park = new CLocationResource;
    park->SetName(EF_NAME, "PARK");
    doc.GetResourceList().AddElement(park);
    auto* set = new CSetResource;
    set->SetName(EF_NAME, "KITCHEN");
    doc.GetResourceList().AddElement(set);
    // The resources were added straight to the list; flushing makes the counts below start from
    // zero.
    doc.UndoFlushCue();

    EXPECT_TRUE(doc.DoCmdSetString(nullptr, set, EF_NAME, "back kitchen"));
    EXPECT_EQ(set->GetName(), CString("BACK KITCHEN"));
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    // Lower case of the same name is no change once in capitals.
    EXPECT_FALSE(doc.DoCmdSetString(nullptr, set, EF_NAME, "Back Kitchen"));
    // A location's name is taken: refused with the message, no group.
    EXPECT_FALSE(doc.DoCmdSetString(nullptr, set, EF_NAME, "park"));
    EXPECT_EQ(set->GetName(), CString("BACK KITCHEN"));
    // Still the one group from the first rename: neither the name that matched once in capitals
    // nor the refused one added another.
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    ASSERT_FALSE(boxes.texts.empty());
    // The name was given as "park" but the message quotes it in capitals, the form in which it
    // collides with the location.
    EXPECT_NE(boxes.Last().find("PARK"), std::string::npos) << boxes.Last();
    // A location keeps the case it is given.
    EXPECT_TRUE(doc.DoCmdSetString(nullptr, park, EF_NAME, "City Park"));
    EXPECT_EQ(park->GetName(), CString("City Park"));
}
