/*
 * Checks Replace All and the bookmark commands through what the user would notice: message boxes,
 * sounds, the undo menu text and the script itself. The fixture loads the standard script, and
 * recorders answer the boxes and collect the hints. A command that changes something has to form
 * one undo group, which is verified by dumping the script, undoing and redoing; a command that
 * changes nothing has to leave no group.
 */
#include "common/Diagnostics.h"
#include "production/CCharacterResource.h"
#include "tests/document/EditFixture.h"
#include "tests/document/ScriptViewFake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace edittest;

class TaviDocReplaceAll : public testing::Test {
protected:
    void SetUp() override
    {
        BuildScript(doc, StandardScript());
        doc.AddView(&hints);
    }
    void TearDown() override { doc.RemoveView(&hints); }
    CParagraph* Para(int index) { return doc.GetParagraphByIndex(index); }
    std::string UndoText()
    {
        CString text;
        doc.GetUndoMenuText(text);
        return std::string(text);
    }
    // One undo gives back the script before, one redo the script after.
    void ExpectOneUndoStep(const std::string& before)
    {
        // Expects the change to be the only group since the script was built. Afterwards the
        // document is in the redone state, and callers go on from there.
        const std::string after = Dump(doc);
        ASSERT_EQ(doc.GetUndoGroupCount(), 1);
        doc.OnEditUndo();
        EXPECT_EQ(Dump(doc), before);
        CheckDocument(doc);
        doc.OnEditRedo();
        EXPECT_EQ(Dump(doc), after);
        CheckDocument(doc);
    }

    // Declared before doc so that it is still there while the document is destroyed.
    UiRecorder ui;
    HintRecorder hints;
    CTaviDoc doc;
};

TEST_F(TaviDocReplaceAll, Replace_KeepsCapitalsOfCapitalHitsAndIsOneUndoStep)
{
    const std::string before = Dump(doc);
    // The result says whether anything was found, not how often: two hits are replaced and it is
    // still 1.
    EXPECT_EQ(doc.DoCmdReplaceAll("joe", "bob", 15, 0), 1);
    EXPECT_EQ(std::string(Para(1)->GetText(), 5), "bob o");
    // The hit JOE is all capitals, so the lower-case replacement is raised to BOB. The stored text
    // ends with one extra blank.
    EXPECT_EQ(std::string(Para(2)->GetText()), "BOB ");
    EXPECT_EQ(ui.boxes.texts, (std::vector<std::string>{"Replaced 2 occurrences."}));
    EXPECT_EQ(UndoText(), "Undo Replace All");
    EXPECT_NE(doc.GetTransitionCandidates(), nullptr); // other types rebuild the candidates
    ExpectOneUndoStep(before);
}

TEST_F(TaviDocReplaceAll, TypesAndCaseFollowTheFlags)
{
    const struct {
        const char* find;
        DWORD flags;
        const char* message;
    } cases[] = {
        {"it", FIND_ACTION, "Replaced 1 occurrence."},
        {"it", FIND_DIALOGUE, "Replaced 2 occurrences."},
        {"IT", FIND_DIALOGUE | FIND_MATCH_CASE, "Not found: IT"},
        {"kitchen", FIND_SCENE, "Replaced 1 occurrence."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.find);
        // Each case needs a fresh script, as the case before has replaced some of the hits.
        BuildScript(doc, StandardScript());
        ui.boxes.texts.clear();
        doc.DoCmdReplaceAll(c.find, "X", c.flags, 0);
        EXPECT_EQ(ui.boxes.texts, (std::vector<std::string>{c.message}));
        CheckDocument(doc);
    }
}

TEST_F(TaviDocReplaceAll, NothingToChange_LeavesNoUndoGroup)
{
    const std::string before = Dump(doc);
    // An empty search text returns without a message, unlike a text that isn't found.
    EXPECT_EQ(doc.DoCmdReplaceAll("", "x", 15, 0), 0);
    EXPECT_TRUE(ui.boxes.texts.empty());
    EXPECT_EQ(doc.DoCmdReplaceAll("window", "x", 15, 0), 0);
    EXPECT_EQ(ui.boxes.texts.back(), "Not found: window");
    // Hits only in a locked paragraph are found but not replaced.
    Para(0)->SetFlags(PARA_SCENE_LOCKED);
    // Returns 1 with zero replacements, because the hit in the locked paragraph still counts as
    // found.
    EXPECT_EQ(doc.DoCmdReplaceAll("kitchen", "x", 15, 0), 1);
    EXPECT_EQ(ui.boxes.texts.back(), "Replaced 0 occurrences.");
    Para(0)->SetFlags(0);
    EXPECT_EQ(Dump(doc), before);
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    EXPECT_EQ(UndoText(), "Undo ");
}

// A replacement that would push a paragraph past the text limit is refused, not cut.
TEST_F(TaviDocReplaceAll, TextLimit_RefusesTheReplacementThatDoesNotFit)
{
    // The text is 11 characters below the limit: 14 fewer x, plus a blank and two z. Turning 2
    // letters into 16 adds 14 and would end 3 above it. The second paragraph has room, so the run
    // goes on after the refusal.
    const std::string longText = std::string(MaxSetTextLength - 14, 'x') + " zz";
    BuildScript(doc, {{PT_ACTION, longText.c_str()}, {PT_ACTION, "zz"}});
    EXPECT_EQ(doc.DoCmdReplaceAll("zz", "zzzzzzzzzzzzzzzz", 15, 0), 1);
    ASSERT_EQ(ui.boxes.texts.size(), 2u);
    EXPECT_NE(ui.boxes.texts[0].find("16,375"), std::string::npos) << "the refusal is told";
    EXPECT_EQ(ui.boxes.texts.back(), "Replaced 1 occurrence.");
    EXPECT_EQ(std::string(Para(0)->GetText(), size_t(Para(0)->GetLength() - 1)), longText);
    EXPECT_EQ(Para(1)->GetLength(), 17);
    EXPECT_EQ(ui.sounds.back(), SOUND_ERROR);
    CheckDocument(doc);
}

TEST_F(TaviDocReplaceAll, BookmarkMode_BookmarksEachParagraphOnceWithoutACount)
{
    // The last argument selects bookmarking instead of replacing. The action paragraph has one hit
    // and the dialogue two, yet a paragraph is marked once, so the count is 2.
    EXPECT_EQ(doc.DoCmdReplaceAll("it", "", FIND_ACTION | FIND_DIALOGUE, 1), 1);
    EXPECT_TRUE(ui.boxes.texts.empty());
    EXPECT_EQ(doc.GetBookmarkCount(), 2);
    EXPECT_TRUE(Para(1)->IsBookmarked());
    EXPECT_TRUE(Para(3)->IsBookmarked());
    EXPECT_EQ(UndoText(), "Undo Place Bookmarks");
    // Every hit already bookmarked: nothing changed, no group.
    EXPECT_EQ(doc.DoCmdReplaceAll("it", "", FIND_ACTION | FIND_DIALOGUE, 1), 1);
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetBookmarkCount(), 0);
    EXPECT_FALSE(Para(3)->IsBookmarked());
}

TEST_F(TaviDocReplaceAll, ThousandsOfHits_AreOneUndoStep)
{
    std::vector<PARA_SPEC> script;
    for (int i = 0; i < 250; i++) {
        script.push_back({PT_ACTION, "The door, the door, the door and the door."});
        script.push_back({PT_DIALOGUE, "Door! Door! Door! Door!"});
    }
    BuildScript(doc, script);
    const std::string before = Dump(doc);
    EXPECT_EQ(doc.DoCmdReplaceAll("door", "gate", 15, 0), 1);
    // 250 pairs with 4 hits in each paragraph make 2000.
    EXPECT_EQ(ui.boxes.texts.back(), "Replaced 2000 occurrences.");
    // Only hits in full capitals raise the replacement; "Door" with its single capital becomes
    // "gate".
    EXPECT_EQ(std::string(Para(1)->GetText()), "gate! gate! gate! gate! ");
    ExpectOneUndoStep(before);
}

// More hits than the undo ring has entries: still one step that can be undone.
TEST_F(TaviDocReplaceAll, MoreHitsThanRingEntries_StayUndoable)
{
    std::string crowded;
    for (int i = 0; i < 600; i++)
        crowded += "door ";
    BuildScript(doc, std::vector<PARA_SPEC>(5, PARA_SPEC{PT_ACTION, crowded.c_str()}));
    const std::string before = Dump(doc);
    EXPECT_EQ(doc.DoCmdReplaceAll("door", "gate", 15, 0), 1);
    // 5 paragraphs with 600 hits each.
    EXPECT_EQ(ui.boxes.texts.back(), "Replaced 3000 occurrences.");
    ExpectOneUndoStep(before);
}

class TaviDocBookmarks : public TaviDocReplaceAll {};

TEST_F(TaviDocBookmarks, Toggle_UndoAndRedoFlipTheFlagAndTheCount)
{
    const std::string before = Dump(doc);
    hints.Clear();
    doc.DoCmdToggleBm(Para(2));
    EXPECT_TRUE(Para(2)->IsBookmarked());
    EXPECT_EQ(doc.GetBookmarkCount(), 1);
    EXPECT_EQ(hints.hints, (std::vector<int>{HINT_BOOKMARK}));
    EXPECT_EQ(UndoText(), "Undo Toggle Bookmark");
    EXPECT_TRUE(doc.GetDeferredChanges() & DEFER_BOOKMARKS);
    // Ends with the redo, so the bookmark is set again, and the further undo below takes it away.
    ExpectOneUndoStep(before);
    EXPECT_EQ(doc.GetBookmarkCount(), 1);
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetBookmarkCount(), 0);

    // Not linked into the script, so the command must leave it alone.
    CParagraph outside("loose", PT_ACTION);
    doc.DoCmdToggleBm(&outside);
    EXPECT_FALSE(outside.IsBookmarked());
}

TEST_F(TaviDocBookmarks, ClearAll_IsOneStepAndNothingWithoutBookmarks)
{
    doc.DoCmdBMClearAll();
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    // SetBookmark opens no undo group, which lets the clearing below be the only one.
    for (int i : {1, 4, 7})
        doc.SetBookmark(Para(i));
    const std::string before = Dump(doc);
    doc.DoCmdBMClearAll();
    EXPECT_EQ(doc.GetBookmarkCount(), 0);
    EXPECT_EQ(UndoText(), "Undo Clear All Bookmarks");
    ExpectOneUndoStep(before);
}

TEST_F(TaviDocBookmarks, ClearChildren_ClearsTheSectionOnlyWhenAChildIsMarked)
{
    BuildScript(doc, {{PT_SCENE, "INT. A"}, {PT_ACTION, "a"}, {PT_CUE, "JOE"}, {PT_SCENE, "INT. B"}, {PT_ACTION, "b"}});
    doc.SetBookmark(Para(0));
    // Only the heading itself is marked, so there is no child to clear and nothing happens. Once
    // the cue is marked, the heading loses its bookmark too, while scene B keeps its own.
    doc.DoCmdBMClearChildren(Para(0));
    EXPECT_TRUE(Para(0)->IsBookmarked());
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    doc.SetBookmark(Para(2));
    doc.SetBookmark(Para(4));
    doc.DoCmdBMClearChildren(Para(0));
    EXPECT_FALSE(Para(0)->IsBookmarked());
    EXPECT_FALSE(Para(2)->IsBookmarked());
    EXPECT_TRUE(Para(4)->IsBookmarked());
    EXPECT_EQ(doc.GetBookmarkCount(), 1);
}

TEST_F(TaviDocBookmarks, ConfirmClear_AsksWithTheCountAndClearsOnYes)
{
    // Without bookmarks the answer is yes and no question is asked.
    EXPECT_EQ(doc.ConfirmClearBookmarks(), IDYES);
    EXPECT_TRUE(ui.boxes.texts.empty());
    doc.SetBookmark(Para(1));
    ui.boxes.answer = IDNO;
    EXPECT_EQ(doc.ConfirmClearBookmarks(), IDNO);
    // Raises the count to 2 only because the refusal before kept the first bookmark, as the second
    // question shows.
    doc.SetBookmark(Para(3));
    ui.boxes.answer = IDYES;
    EXPECT_EQ(doc.ConfirmClearBookmarks(), IDYES);
    EXPECT_EQ(ui.boxes.texts,
              (std::vector<std::string>{"Clear the 1 existing bookmark?", "Clear the 2 existing bookmarks?"}));
    EXPECT_EQ(doc.GetBookmarkCount(), 0);
}

TEST_F(TaviDocBookmarks, BookmarkCharacter_MarksItsCuesAndNeverClearsOne)
{
    auto* mary = new CCharacterResource;
    mary->SetName(EF_NAME, "MARY");
    doc.GetResourceList().AddElement(mary);
    doc.SetCurrentCharacter(nullptr, mary);
    // Any question is answered with no, so the bookmarks placed below stay. Marking sets the flag
    // and does not toggle it, or the cue would lose its bookmark here.
    ui.boxes.answer = IDNO;
    doc.SetBookmark(Para(5));
    doc.SetBookmark(Para(0));
    doc.DoCmdBookmarkCharacter();
    EXPECT_TRUE(Para(5)->IsBookmarked());
    EXPECT_EQ(doc.GetUndoGroupCount(), 0); // its one cue was already marked

    // The script has no cue for the new name, so the command ends with a message instead of
    // bookmarks.
    mary->SetName(EF_NAME, "ANN");
    doc.DoCmdBookmarkCharacter();
    EXPECT_EQ(ui.boxes.texts.back(), "No cues found for ANN");
}

TEST_F(TaviDocBookmarks, CountCollectionMembers_CountsOneBit)
{
    // Each collection is one bit of the paragraph's mask. Bit 0 is set in one paragraph and bit 15
    // in two; index 16 lies beyond both and gives 0.
    Para(1)->SetBookmarks(0x0001 | 0x8000);
    Para(2)->SetBookmarks(0x8000);
    EXPECT_EQ(doc.CountCollectionMembers(0), 1);
    EXPECT_EQ(doc.CountCollectionMembers(15), 2);
    EXPECT_EQ(doc.CountCollectionMembers(16), 0);
}

} // namespace
