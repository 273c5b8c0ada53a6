/*
 * Exercises a document's undo and redo: the tests edit, step back and forth, and compare script
 * text, menu wording, group counts, ring size and sounds with the expected ones. Edits made
 * through the lower-level document calls need an UndoAddHead call first to open their group, while
 * typing through TypeChar opens groups by itself. OnEditUndo and OnEditRedo then replay a whole
 * group at a time. Tests on the fixture start from the standard script; those for the whole-script
 * cut and for notes build their own documents and also ask CheckIntegrity, where a false result is
 * the good one.
 */
#include "tests/document/EditFixture.h"

#include "bench/ScriptGenerator.h"
#include "common/SoundCodes.h"
#include "content/CMemAllocator.h"
#include "document/CParaNote.h"
#include "tests/support/UiRecorder.h"

#include <functional>

using namespace edittest;

namespace {

// GoogleTest makes a new fixture object for each test, so no undo entry or text passes from one
// test to the next. Para looks a paragraph up again at each call, so an index means whatever
// stands there after the edits so far.
class TaviDocUndoTest : public testing::Test {
public:
    void SetUp() override { BuildScript(doc, StandardScript()); }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    // One DocPos serves the whole string: TypeChar moves it on, which is why "QUICK " typed at
    // offset 0 reads forwards. The run is left open, so a test that wants the next typing in a
    // group of its own calls TypeEnd first.
    void Type(int para, int ch, const std::string& text)
    {
        DocPos pos(Para(para), ch);
        for (char c : text)
            doc.TypeChar(pos, c);
    }
    // The length counts the blank that ends a paragraph, so expected texts here carry a trailing
    // blank, as in "INT. KITCHEN - NIGHT ".
    std::string Text(int i) { return std::string(Para(i)->GetText(), size_t(Para(i)->GetLength())); }
    CString UndoMenu()
    {
        CString text;
        doc.OnUpdateEditUndo(text);
        return text;
    }
    CString RedoMenu()
    {
        CString text;
        doc.OnUpdateEditRedo(text);
        return text;
    }

    CTaviDoc doc;
};

} // namespace

TEST_F(TaviDocUndoTest, Typing_IsOneGroupWithTheMenuTexts)
{
    // With nothing to undo the two getters differ: GetUndoText leaves the caller's string alone,
    // while GetUndoMenuText still writes the bare "Undo ". Both return 0, so the return value does
    // not tell the cases apart.
    CString text = "untouched";
    EXPECT_EQ(doc.GetUndoText(text), 0);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(doc.GetUndoMenuText(text), 0);
    EXPECT_EQ(text, "Undo ");
    CString menu;
    EXPECT_FALSE(doc.OnUpdateEditUndo(menu));

    const std::string before = Text(7);
    Type(7, 0, "QUICK ");
    EXPECT_EQ(Text(7), "QUICK CUT TO: ");
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    EXPECT_EQ(doc.GetUndoCursor(), 2) << "a run of typing is a head and one snapshot";
    EXPECT_EQ(UndoMenu(), "Undo Typing    \tCtrl+Z");
    EXPECT_EQ(doc.GetUndoText(text), 0);
    EXPECT_EQ(text, "Undo Typing");

    doc.OnEditUndo();
    EXPECT_EQ(Text(7), before);
    EXPECT_EQ(RedoMenu(), "Redo Typing    \tCtrl+Y");
    EXPECT_FALSE(doc.OnUpdateEditUndo(menu));
    doc.OnEditRedo();
    EXPECT_EQ(Text(7), "QUICK CUT TO: ");
}

TEST_F(TaviDocUndoTest, ParentheticalInDialogue_IsATypingGroupOfItsOwn)
{
    Type(6, 13, " (softly)Sorry");
    EXPECT_EQ(Text(6), "I was hungry. (softly) Sorry ");
    EXPECT_EQ(doc.GetUndoGroupCount(), 3);
    doc.OnEditUndo();
    EXPECT_EQ(Text(6), "I was hungry. (softly)  ") << "the blank after the parenthetical came with it";
    doc.OnEditUndo();
    EXPECT_EQ(Text(6), "I was hungry.  ");
    doc.OnEditUndo();
    EXPECT_EQ(Text(6), "I was hungry. ");
}

TEST_F(TaviDocUndoTest, NewEditAfterUndo_FreesTheRedoTail)
{
    Type(1, 0, "A");
    // Closes the run so that A and B are separate groups; the undo below must take back only B for
    // the redo count to be 1.
    doc.TypeEnd(nullptr);
    Type(2, 0, "B");
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetRedoGroupCount(), 1);
    Type(4, 0, "C");
    EXPECT_EQ(doc.GetRedoGroupCount(), 0);
    // With no redo tail the end of the redo entries coincides with the cursor, so a new edit has
    // to pull the end back as well as free the entries.
    EXPECT_EQ(doc.GetRedoEnd(), doc.GetUndoCursor());
    CString menu;
    EXPECT_FALSE(doc.OnUpdateEditRedo(menu));
    EXPECT_EQ(menu, "Redo     \tCtrl+Y");
}

TEST_F(TaviDocUndoTest, RemoveLastGroup_DropsOnlyAnEmptyGroup)
{
    doc.UndoAddHead(UG_REPLACE_ALL, -1, -1);
    EXPECT_EQ(doc.UndoRemoveLastGroup(0), 1);
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    CString text;
    EXPECT_EQ(doc.GetUndoMenuText(text), 0) << "an empty group leaves no entry";

    doc.UndoAddHead(UG_REPLACE_ALL, -1, -1);
    // One recorded insertion is enough to make the group count as filled, so the removal below is
    // refused and the group stays undoable.
    doc.InsertChar('x', Para(0), 0);
    EXPECT_EQ(doc.UndoRemoveLastGroup(0), 0);
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);

    doc.UndoAddHead(UG_REPLACE_ALL, -1, -1);
    doc.OnEditUndo(); // an empty group that reached undo
    EXPECT_EQ(doc.UndoRemoveLastGroup(0), 0) << "not with a redo tail";
    EXPECT_EQ(doc.UndoRemoveLastGroup(1), 0);
    // The empty group is already undone, so this undo reaches the group that holds the inserted x.
    // Getting the plain heading back shows that neither refused removal touched that group.
    doc.OnEditUndo();
    EXPECT_EQ(Text(0), "INT. KITCHEN - NIGHT ");
}

TEST_F(TaviDocUndoTest, FullRing_DropsTheOldestEntries)
{
    // Each round records two entries, a head and one insertion, so 1500 rounds make 3000 entries
    // for a ring of 2048 slots.
    const int groups = 1500;
    for (int i = 0; i < groups; i++) {
        doc.UndoAddHead(UG_REPLACE, 0, 0);
        doc.InsertChar('a', Para(0), 0);
    }
    // Adding the ring size before the modulo keeps the distance positive once the cursor has
    // wrapped below the oldest entry: cursor 5 and oldest 6 give -1 + 2048 = 2047. One slot stays
    // unused, so that a full ring differs from an empty one, whose distance is 0.
    EXPECT_EQ((doc.GetUndoCursor() - doc.GetUndoOldest() + UndoRingSize) % UndoRingSize, UndoRingSize - 1);
    // 2047 live slots hold 1023 whole groups and a headless entry.
    EXPECT_EQ(doc.GetUndoGroupCount(), 1023);
    int undone = 0;
    while (doc.GetUndoGroupCount() > 0) {
        doc.OnEditUndo();
        undone++;
    }
    EXPECT_EQ(undone, 1023);
    // The heading has 21 characters with its blank. The 1500 - 1023 = 477 insertions whose heads
    // were dropped can no longer be undone, so 498 characters remain.
    EXPECT_EQ(Para(0)->GetLength(), std::string("INT. KITCHEN - NIGHT ").size() + size_t(groups - 1023));
    doc.OnEditUndo(); // nothing left: the error sound, no change
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    for (int i = 0; i < undone; i++)
        doc.OnEditRedo();
    EXPECT_EQ(Para(0)->GetLength(), std::string("INT. KITCHEN - NIGHT ").size() + size_t(groups));
}

// A group that alone fills the ring keeps its head in a ring that grows for it, and is
// undone and redone whole; once later groups push it out, the ring is back to its own
// size and its rules: 2047 live slots, the oldest entries dropped first.
TEST_F(TaviDocUndoTest, GroupLargerThanTheRing_StaysWholeThenTheRingComesBack)
{
    const size_t base = std::string("INT. KITCHEN - NIGHT ").size();
    doc.UndoAddHead(UG_REPLACE, 0, 0);
    // A head and 3000 insertions make 3001 entries in a single group, more than the 2047 the
    // normal ring can keep live. InsertChar records every character on its own here, unlike a run
    // of typing.
    for (int i = 0; i < 3000; i++)
        doc.InsertChar('a', Para(0), 0);
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    EXPECT_GT(doc.GetUndoRingSize(), UndoRingSize);
    doc.OnEditUndo();
    EXPECT_EQ(Text(0), "INT. KITCHEN - NIGHT ");
    doc.OnEditRedo();
    EXPECT_EQ(size_t(Para(0)->GetLength()), base + 3000);

    // Small groups after it: it stays undoable while the grown ring has room for them.
    for (int i = 0; i < 400; i++) {
        doc.UndoAddHead(UG_REPLACE, 0, 0);
        doc.InsertChar('b', Para(0), 0);
    }
    EXPECT_EQ(doc.GetUndoGroupCount(), 401);
    // Together with the 400 before, 1900 small groups make 3800 entries. That is enough to push
    // the big group out and let the ring return to its normal size.
    for (int i = 0; i < 1500; i++) {
        doc.UndoAddHead(UG_REPLACE, 0, 0);
        doc.InsertChar('b', Para(0), 0);
    }
    EXPECT_EQ(doc.GetUndoRingSize(), UndoRingSize);
    EXPECT_LE((doc.GetUndoCursor() - doc.GetUndoOldest() + UndoRingSize) % UndoRingSize, UndoRingSize - 1);
    EXPECT_EQ(doc.GetUndoGroupCount(), 1023);
    while (doc.GetUndoGroupCount() > 0)
        doc.OnEditUndo();
    // Undoing the 1023 live groups leaves 1900 - 1023 = 877 of the b's. The 3000 a's stay too, as
    // their group can no longer be undone: 21 + 3000 + 877 = 3898.
    EXPECT_EQ(size_t(Para(0)->GetLength()), base + 3000 + 1900 - 1023) << "the big group went, the newest stay";
}

// A group plays its sound as it opens (typing and the text commands below Replace are
// silent, as is loading resource costs); undo and redo play theirs.
TEST_F(TaviDocUndoTest, Groups_PlayTheirSounds)
{
    const BYTE unnamed = 24;
    // A sound of 0 in this table means silence: the check below turns it into an empty list, not
    // into a list holding 0.
    const struct {
        BYTE group;
        int sound;
    } cases[] = {
        {UG_TYPING, 0}, {UG_BOLD, 0}, {UG_LOWERCASE, 0}, {UG_LOAD_RESOURCE_COSTS, 0},
        {UG_CUT, SOUND_CUT}, {UG_DELETION, SOUND_CUT}, {UG_THESAURUS_REPLACE, SOUND_CUT},
        {UG_CENTER_TOGGLE, SOUND_EDIT}, {UG_REPLACE, SOUND_EDIT}, {unnamed, SOUND_EDIT},
        {UG_ADD_RESOURCE, SOUND_EDIT}, {UG_COPY_SCENE_RESOURCES, SOUND_EDIT},
        {UG_DRAG_DROP, SOUND_DROP}, {UG_RESOURCE_DRAG_DROP, SOUND_DROP},
        {UG_OMIT, SOUND_SCENE}, {UG_SCENE_NUMBER_EDIT, SOUND_SCENE},
        {UG_PARAGRAPH_REVERT, SOUND_REVERT}, {UG_SCENE_REVERT, SOUND_REVERT},
        {UG_RENAME_SET, SOUND_RENAME}, {UG_RENAME_CHARACTER, SOUND_RENAME},
        {UG_DUPLICATE_RATES, SOUND_NOTICE}, {UG_FRINGE_TOGGLE, SOUND_NOTICE},
    };
    testsupport::UiRecorder ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.group));
        ui.sounds.clear();
        doc.UndoAddHead(c.group, -1, -1);
        EXPECT_EQ(ui.sounds, c.sound ? std::vector<int>{c.sound} : std::vector<int>{});
    }
    // Drops the empty groups the loop opened, so the undo below meets the typed x and not one of
    // them.
    doc.UndoFlushCue();
    Type(7, 0, "x");
    ui.sounds.clear();
    doc.OnEditUndo();
    doc.OnEditRedo();
    EXPECT_EQ(ui.sounds, (std::vector<int>{SOUND_UNDO, SOUND_UNDO}));
}

TEST_F(TaviDocUndoTest, GroupNames_ComeFromTheTable)
{
    // Codes without a name give an empty string, both in gaps of the table (6, 113) and past its
    // last name at 181 (182, and 255, the largest BYTE). Two codes may share a name, as 161 and
    // 163 do, so a name does not identify its code.
    const struct {
        BYTE code;
        const char* name;
    } cases[] = {{0, "Typing"}, {4, "Join"}, {6, ""}, {19, "Replace All"}, {95, "Convert Step"},
                 {113, ""}, {128, "Duplicate Rates"}, {161, "Set Field Name"}, {163, "Set Field Name"},
                 {180, "Edit Resource Rate"}, {181, "Fringe Toggle"}, {182, ""}, {255, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CTaviDoc::UndoGetGroupName(c.code), c.name);
    }
    doc.UndoAddHead(UG_SET_ACCT_RES_CATEGORY, -1, -1);
    doc.InsertChar('x', Para(0), 0);
    CString text;
    // The return value tells budget groups (1) from script groups such as typing (0),
    // independently of the text that is filled in.
    EXPECT_EQ(doc.GetUndoText(text), 1) << "a budget group";
    EXPECT_EQ(text, "Undo Set Acct Res Category");
}

TEST_F(TaviDocUndoTest, RemovedParagraphs_StayOwnedByTheirEntries)
{
    // Baseline of the text blocks in use while the document holds just the standard script. The
    // three pools are added up, so the check at the end compares their total and not each pool.
    const long blocks = g_TextPool32.GetBlocksInUse() + g_TextPool64.GetBlocksInUse() + g_TextPool16.GetBlocksInUse();
    doc.UndoAddHead(UG_DELETION, 1, -1);
    // Indices close up after each removal: the two single calls take the original paragraphs 1 and
    // 2, and the range from 1 to 3 then takes the original 3 to 5. The test does not free the
    // returned chain, because the undo entries own it.
    doc.RemoveParagraph(Para(1));
    doc.RemoveParagraph(Para(1));
    CParagraph* chain = doc.RemoveParagraphRange(Para(1), Para(3), false);
    EXPECT_NE(chain, nullptr);
    CheckDocument(doc);
    doc.OnEditUndo();
    EXPECT_EQ(Dump(doc), [] {
        CTaviDoc fresh;
        BuildScript(fresh, StandardScript());
        return Dump(fresh);
    }());
    // Takes the paragraphs out again before the flush. Had they stayed in the script, the entries
    // would hold no removed paragraphs and the flush would not test their release.
    doc.OnEditRedo();
    // Dropping the entries frees the paragraphs they hold, once.
    doc.UndoFlushCue();
    // Rebuilds the same script so that both block counts describe the same content; a removed
    // paragraph whose text was never released would leave the sum above the baseline.
    BuildScript(doc, StandardScript());
    EXPECT_EQ(g_TextPool32.GetBlocksInUse() + g_TextPool64.GetBlocksInUse() + g_TextPool16.GetBlocksInUse(), blocks);
}

TEST_F(TaviDocUndoTest, Replay_RelaysEveryParagraphTheGroupTouched)
{
    doc.UndoAddHead(UG_REPLACE_ALL, -1, -1);
    doc.InsertChar('x', Para(1), 0);
    doc.RelayoutParagraph(Para(1));
    doc.InsertChar('y', Para(4), 0);
    doc.RelayoutParagraph(Para(4));
    doc.OnEditUndo();
    // Each line table is the layout of the text as it now reads.
    for (int i : {1, 4}) {
        SCOPED_TRACE(i);
        // The replayed line table is copied before LayoutParagraph runs, since that call lays out
        // the same paragraph again and would otherwise overwrite what undo left behind.
        std::vector<std::pair<int, int>> replayed;
        for (int n = 0; n < Para(i)->GetLineCount(); n++)
            replayed.emplace_back(Para(i)->GetLineRecord(n)->start, Para(i)->GetLineRecord(n)->length);
        doc.LayoutParagraph(Para(i));
        std::vector<std::pair<int, int>> fresh;
        for (int n = 0; n < Para(i)->GetLineCount(); n++)
            fresh.emplace_back(Para(i)->GetLineRecord(n)->start, Para(i)->GetLineRecord(n)->length);
        EXPECT_EQ(replayed, fresh);
    }
    CheckDocument(doc);
}

namespace {

// The script and what the upkeep keeps of it: every paragraph's type and text, then the
// resources, breakdown pages and outline entries.
std::string ScriptAndUpkeep(CTaviDoc& doc)
{
    std::string s;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        s += std::to_string(p->GetType()) + " " + std::string(p->GetText(), size_t(p->GetLength())) + "\n";
    for (CElement* e : doc.GetResourceList())
        s += "resource " + std::string(e->GetName()) + "\n";
    // Pages and outline entries are only counted, so a change inside a page does not show in this
    // string; the integrity check beside it has to catch such faults.
    s += "pages " + std::to_string(doc.GetBreakdownPageList().GetCount()) + ", outline " +
         std::to_string(doc.GetScriptOrderList().GetCount()) + "\n";
    return s;
}

} // namespace

// Cutting the whole of a 300-page script by mistake: far more entries than the ring's
// 2,048 (about nine a scene with its breakdown), still one undo that brings all of it back,
// and one redo that cuts it again.
TEST(CTaviDocUndoCut, WholeScriptOf300Pages_IsUndoneAndRedone)
{
    CTaviDoc doc;
    GenerateScript(doc, 300, 2024);
    doc.ConvertVersion1();
    // Clears whatever building and converting recorded, so that the group count of 1 further down
    // stands for the cut alone.
    doc.UndoFlushCue();
    const std::string before = ScriptAndUpkeep(doc);
    CParagraph* last = doc.GetLastParagraph();
    doc.UndoAddHeadAtPos(UG_CUT, DocPos(doc.GetFirstParagraph(), 0));
    // The end offset is the last paragraph's closing blank, so the range spans all of the text.
    // The chain DeleteBetween returns is the caller's to free, and undo does not depend on it: the
    // whole script comes back after it is gone.
    CTaviDoc::FreeParagraphChain(
        doc.DeleteBetween(DocPos(doc.GetFirstParagraph(), 0), DocPos(last, last->GetLength() - 1)));
    EXPECT_EQ(doc.GetFirstParagraph()->GetNext(), nullptr) << "one empty paragraph is left";
    EXPECT_GT(doc.GetUndoRingSize(), UndoRingSize);
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    const std::string cut = ScriptAndUpkeep(doc);

    doc.OnEditUndo();
    EXPECT_EQ(ScriptAndUpkeep(doc), before);
    EXPECT_FALSE(doc.CheckIntegrity(true));
    doc.OnEditRedo();
    EXPECT_EQ(ScriptAndUpkeep(doc), cut);
    // A second undo shows that redo left the group complete, not merely that it repeated the cut.
    doc.OnEditUndo();
    EXPECT_EQ(ScriptAndUpkeep(doc), before);
    EXPECT_FALSE(doc.CheckIntegrity(true));
}

namespace {

// Walks the script, not the note list, and leaves out paragraphs without a note. A note still
// attached to a removed paragraph would go unseen here, which is why the test pairs this with
// CheckIntegrity.
std::string NotesOf(CTaviDoc& doc)
{
    std::string s;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (const CElement* note = doc.GetParaNote(p))
            s += std::string(p->GetText(), size_t(p->GetLength() - 1)) + ": " +
                 std::string(note->GetName(EF_NOTE_TEXT)) + "\n";
    return s;
}

} // namespace

// A paragraph that leaves the script takes its note out of the note list with it (its own
// undo entry), and a join keeps the second paragraph's note on the joined one: a note left
// on a paragraph out of the script made the integrity check close the window.
TEST(CTaviDocUndoNotes, NotedParagraphsLeaveAndComeBackWithTheirNotes)
{
    struct CASE {
        const char* what;
        std::function<void(CTaviDoc&)> edit;
        const char* after; // the notes once the edit is done
    };
    const CASE cases[] = {
        {"a cut over a noted paragraph",
         [](CTaviDoc& d) {
             // Keeps the first three letters of the heading and cuts through offset 2 of "JOE",
             // its E, which goes too: only "INT" is left. Its note stays, while those of the
             // action and the cue leave with their paragraphs.
             CParagraph* from = d.GetParagraphByIndex(0);
             CParagraph* to = d.GetParagraphByIndex(2);
             d.UndoAddHeadAtPos(UG_CUT, DocPos(from, 3));
             CTaviDoc::FreeParagraphChain(d.DeleteBetween(DocPos(from, 3), DocPos(to, 2)));
         },
         "INT: the kitchen\n"},
        {"a join of two noted paragraphs",
         [](CTaviDoc& d) {
             d.UndoAddHeadAtPara(UG_DELETION, d.GetParagraphByIndex(1));
             // The heading loses its closing blank in the join, so NIGHT runs straight into Joe,
             // while the two note texts are joined with a blank between them. The cue is not
             // involved and keeps its note.
             d.JoinWithNext(d.GetParagraphByIndex(0), false);
         },
         "INT. KITCHEN - NIGHTJoe opens the \2fridge\5. It is empty.: the kitchen the fridge\nJOE: on the cue\n"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        CTaviDoc doc;
        BuildScript(doc, StandardScript());
        AddHeadingDetails(doc);
        const char* texts[] = {"the kitchen", "the fridge", "on the cue"};
        for (int i = 0; i < 3; i++) {
            auto* note = new CParaNote(doc.GetParagraphByIndex(i));
            note->SetName(EF_NOTE_TEXT, texts[i]);
            doc.AttachParaNote(note);
        }
        // Attaching notes may not count as undoable work here: the single undo below has to
        // reverse the edit and nothing before it.
        doc.UndoFlushCue();
        const std::string before = NotesOf(doc);
        ASSERT_FALSE(doc.CheckIntegrity(true));
        c.edit(doc);
        EXPECT_FALSE(doc.CheckIntegrity(true));
        EXPECT_EQ(NotesOf(doc), c.after);
        doc.OnEditUndo();
        EXPECT_FALSE(doc.CheckIntegrity(true));
        EXPECT_EQ(NotesOf(doc), before);
        doc.OnEditRedo();
        EXPECT_FALSE(doc.CheckIntegrity(true));
        EXPECT_EQ(NotesOf(doc), c.after);
    }
}
