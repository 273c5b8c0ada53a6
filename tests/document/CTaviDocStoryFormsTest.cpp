// What the story forms ask of the document: the next and prior walks of their buttons,
// the bookmark collections, and the group serials that tell a window which undo groups
// are its own.
#include "document/CTaviDoc.h"

#include "common/SoundCodes.h"
#include "document/CParaNote.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "tests/document/DocTestFakes.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// ACT ONE / SEQ A / INT. KITCHEN (notes) / action / JOE / Hello. / INT. BARN / MARY / Hi.
// / EXT. FIELD (blank notes, page notes) / JO (V.O.) / Bye. / ACT TWO / INT. SHED (notes,
// an empty page note); the character JOE also answers to "JO".
class StoryFormsDocTest : public testing::Test {
protected:
    enum { ACT1, SEQ, KITCHEN, ACTION, CUE1, DIAL1, BARN, CUE2, DIAL2, FIELD, CUE3, DIAL3, ACT2, SHED, COUNT };

    void SetUp() override
    {
        CTaviDoc::SetFrame(&frame);
        doc.OnNewDocument();
        doc.DeleteContents();
        const std::pair<const char*, BYTE> script[COUNT] = {
            {"ACT ONE", PT_ACT},          {"SEQ A", PT_SEQUENCE},  {"INT. KITCHEN - NIGHT", PT_SCENE},
            {"Joe waits.", PT_ACTION},    {"JOE", PT_CUE},         {"Hello.", PT_DIALOGUE},
            {"INT. BARN - DAY", PT_SCENE}, {"MARY", PT_CUE},       {"Hi.", PT_DIALOGUE},
            {"EXT. FIELD - DAY", PT_SCENE}, {"JO (V.O.)", PT_CUE}, {"Bye.", PT_DIALOGUE},
            {"ACT TWO", PT_ACT},          {"INT. SHED - DAY", PT_SCENE},
        };
        CParagraph* last = doc.GetSentinel();
        for (int i = 0; i < COUNT; i++) {
            p[i] = new CParagraph(script[i].first, script[i].second);
            doc.LinkParagraphAfter(p[i], last);
            last = p[i];
            if (p[i]->GetOutlineLevel() >= 2) {
                auto* detail = new CDetail(p[i]);
                doc.AddStoryElement(detail);
                doc.InsertOutlineNode(detail, nullptr);
            }
        }
        doc.GetParaElement(p[KITCHEN])->SetName(DF_NOTES, "Joe is hungry.");
        doc.GetParaElement(p[FIELD])->SetName(DF_NOTES, "   "); // blanks are no notes
        doc.GetParaElement(p[SHED])->SetName(DF_NOTES, "The end.");
        for (int i : {FIELD, SHED}) {
            auto* page = new CBreakdownPage(p[i], &doc.GetResourceList());
            page->SetName(PF_NOTES, i == FIELD ? "Rain machine" : "");
            doc.GetBreakdownPageList().AddElement(page);
            doc.GetParaToPageMap().SetAt(p[i], page);
        }
        joe = new CCharacterResource;
        joe->SetName(EF_NAME, "JOE");
        joe->InsertAlias("JO", -1);
        doc.GetResourceList().AddElement(joe);
        doc.UndoFlushCue();
    }
    void TearDown() override { CTaviDoc::SetFrame(nullptr); }

    int Current() const
    {
        for (int i = 0; i < COUNT; i++)
            if (doc.GetCurrentPara() == p[i])
                return i;
        return -1;
    }

    Log log;
    FakeFrame frame{log};
    CTaviDoc doc;
    CParagraph* p[COUNT] = {};
    CCharacterResource* joe = nullptr;
};

} // namespace

TEST_F(StoryFormsDocTest, HeadingWalks_FollowTheTypeAndSkipHeadingsWithoutNotes)
{
    struct CASE {
        const char* name;
        int from;
        bool (CTaviDoc::*walk)(BYTE);
        BYTE type;
        int to; // -1: nothing found, the error sound, nothing moves
    };
    const CASE cases[] = {
        // From inside a scene the walk starts at its heading.
        {"next scene", ACTION, &CTaviDoc::GotoNextHeading, PT_SCENE, BARN},
        {"prior scene", DIAL2, &CTaviDoc::GotoPrevHeading, PT_SCENE, KITCHEN},
        {"no scene before the first", ACTION, &CTaviDoc::GotoPrevHeading, PT_SCENE, -1},
        {"next act", DIAL1, &CTaviDoc::GotoNextHeading, PT_ACT, ACT2},
        {"next sequence: none", DIAL1, &CTaviDoc::GotoNextHeading, PT_SEQUENCE, -1},
        // The field's notes are only blanks.
        {"next scene with a note", ACTION, &CTaviDoc::GotoNextHeadingWithNote, PT_SCENE, SHED},
        {"prior scene with a note", SHED, &CTaviDoc::GotoPrevHeadingWithNote, PT_SCENE, KITCHEN},
        {"last with a note", SHED, &CTaviDoc::GotoNextHeadingWithNote, PT_SCENE, -1},
        {"not a heading type", ACTION, &CTaviDoc::GotoNextHeading, PT_ACTION, -2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::UiRecorder ui;
        doc.UpdateCurrentPara(nullptr, p[c.from]);
        const bool moved = (doc.*c.walk)(c.type);
        EXPECT_EQ(moved, c.to >= 0);
        EXPECT_EQ(Current(), c.to >= 0 ? c.to : c.from);
        EXPECT_EQ(ui.sounds, c.to == -1 ? std::vector<int>{SOUND_ERROR} : std::vector<int>{});
        if (c.to >= 0) {
            EXPECT_EQ(doc.GetCurrentPos().GetParagraph(), p[c.to]) << "the script view's caret goes there too";
        }
    }
}

TEST_F(StoryFormsDocTest, SceneNoteNoteAndCueWalks)
{
    testsupport::UiRecorder ui;
    // Production notes: only the field's page has some.
    doc.UpdateCurrentPara(nullptr, p[ACTION]);
    EXPECT_TRUE(doc.GotoNextSceneWithNote());
    EXPECT_EQ(Current(), FIELD);
    EXPECT_FALSE(doc.GotoNextSceneWithNote());
    EXPECT_FALSE(doc.GotoPrevSceneWithNote());

    // Paragraph notes: one on the barn's cue. Going back from its dialogue passes the cue
    // (the dialogue's note is the cue's); the walk brings the script view forward.
    doc.AttachParaNote(new CParaNote(p[CUE2]));
    doc.UpdateCurrentPara(nullptr, p[ACTION]);
    log.clear();
    EXPECT_TRUE(doc.GotoNextNote());
    EXPECT_EQ(Current(), CUE2);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "script view active");
    doc.UpdateCurrentPara(nullptr, p[DIAL2]);
    EXPECT_FALSE(doc.GotoPrevNote());
    EXPECT_FALSE(doc.GotoNextNote());
    EXPECT_EQ(Current(), DIAL2);

    // Cues of the current character, by name or alias; each lands on the speech.
    ui.sounds.clear();
    doc.UpdateCurrentPara(nullptr, p[DIAL1]);
    ASSERT_EQ(doc.GetCurrentCharacter(), joe);
    EXPECT_TRUE(doc.GotoNextCue());
    EXPECT_EQ(Current(), DIAL3);
    EXPECT_FALSE(doc.GotoNextCue());
    EXPECT_TRUE(doc.GotoPrevCue()); // past its own cue
    EXPECT_EQ(Current(), DIAL1);
    EXPECT_FALSE(doc.GotoPrevCue());
    EXPECT_EQ(ui.sounds, (std::vector<int>{SOUND_ERROR, SOUND_ERROR}));
}

TEST_F(StoryFormsDocTest, Collections_StoreClearLoadAndName)
{
    testsupport::UiRecorder ui(IDNO); // keep the bookmarks when loading asks
    doc.SetModifiedFlag(FALSE);
    doc.ToggleBookmark(p[CUE1]);
    doc.ToggleBookmark(p[BARN]);
    doc.StoreBookmarkCollection(3, false);
    EXPECT_EQ(doc.CountCollectionMembers(3), 2);
    EXPECT_TRUE(doc.IsModified());
    // Replace drops what is no longer bookmarked; without it the slot only grows.
    doc.ClearBookmark(p[BARN]);
    doc.ToggleBookmark(p[SHED]);
    doc.StoreBookmarkCollection(3, false);
    EXPECT_EQ(doc.CountCollectionMembers(3), 3);
    doc.StoreBookmarkCollection(3, true);
    EXPECT_EQ(doc.CountCollectionMembers(3), 2);
    EXPECT_EQ(p[CUE1]->GetBookmarks(), 1 << 3);
    EXPECT_EQ(p[BARN]->GetBookmarks(), 0);

    // Loading: the question, then the slot's paragraphs bookmarked in one undo step.
    doc.DoCmdBMClearAll();
    doc.ToggleBookmark(p[ACT2]);
    doc.UndoFlushCue();
    EXPECT_TRUE(doc.LoadBookmarkCollection(3));
    EXPECT_TRUE(ui.boxes.Saw("Clear the 1 existing bookmark?"));
    EXPECT_EQ(doc.GetBookmarkCount(), 3); // No kept ACT TWO's
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetBookmarkCount(), 1);
    EXPECT_TRUE(p[ACT2]->IsBookmarked());
    // Cancel loads nothing; a slot loaded again changes nothing and leaves no group.
    ui.boxes.answer = IDCANCEL;
    EXPECT_FALSE(doc.LoadBookmarkCollection(3));
    EXPECT_EQ(doc.GetBookmarkCount(), 1);
    ui.boxes.answer = IDNO;
    doc.UndoFlushCue();
    EXPECT_TRUE(doc.LoadBookmarkCollection(3));
    EXPECT_TRUE(doc.LoadBookmarkCollection(3));
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);

    doc.SetModifiedFlag(FALSE);
    doc.ClearBookmarkCollection(3);
    EXPECT_EQ(doc.CountCollectionMembers(3), 0);
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(FALSE);
    doc.ClearBookmarkCollection(3); // nothing left to clear
    EXPECT_FALSE(doc.IsModified());
    doc.SetCollectionName(3, "Rain scenes");
    EXPECT_EQ(doc.GetBookmarkCollectionName(3), CString("Rain scenes"));
    EXPECT_TRUE(doc.IsModified());
    // Slots outside 0-15 do nothing.
    doc.StoreBookmarkCollection(16, true);
    doc.SetCollectionName(-1, "x");
    EXPECT_FALSE(doc.LoadBookmarkCollection(16));
}

TEST_F(StoryFormsDocTest, GroupSerials_TellNewGroupsEvenWhenAFullRingKeepsTheCountsEqual)
{
    // The ring filled with one-entry groups: every new group drops the oldest, so the
    // count of groups stays the same.
    for (int i = 0; i < UndoRingSize; i++)
        doc.DoCmdToggleBm(p[i % COUNT]);
    const int groups = doc.GetUndoGroupCount();
    const unsigned long long opened = doc.GetGroupSerial();
    EXPECT_LE(doc.GetUndoHeadSerial(), opened);
    doc.DoCmdToggleBm(p[ACTION]);
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);
    EXPECT_GT(doc.GetUndoHeadSerial(), opened) << "the new group is known as new";
    doc.OnEditUndo();
    EXPECT_LE(doc.GetUndoHeadSerial(), opened) << "what is left to undo is older";
    EXPECT_GT(doc.GetRedoHeadSerial(), opened);
    doc.OnEditRedo();
    EXPECT_EQ(doc.GetRedoHeadSerial(), 0u);
    doc.UndoFlushCue();
    EXPECT_EQ(doc.GetUndoHeadSerial(), 0u);
}

// Regression: a heading made current before its detail existed kept no detail, and its
// card stayed empty until the caret left the scene.
TEST_F(StoryFormsDocTest, CurrentHeading_ADetailMadeLaterIsFoundAndToldAsTheSceneHint)
{
    auto* heading = new CParagraph("INT. CELLAR - NIGHT", PT_SCENE);
    doc.LinkParagraphAfter(heading, p[SHED]);
    doc.UpdateCurrentPara(nullptr, heading);
    EXPECT_EQ(doc.GetSceneDetail(), nullptr);
    testsupport::HintRecorder view;
    doc.AddView(&view);
    auto* detail = new CDetail(heading);
    doc.AddStoryElement(detail);
    doc.UpdateCurrentPara(nullptr, heading);
    EXPECT_EQ(doc.GetSceneDetail(), detail);
    EXPECT_EQ(doc.GetCurrentOutlineElement(), detail);
    EXPECT_NE(std::find(view.hints.begin(), view.hints.end(), HINT_CURRENT_SCENE), view.hints.end());
    // Nothing new: no hint.
    view.Clear();
    doc.UpdateCurrentPara(nullptr, heading);
    EXPECT_TRUE(view.hints.empty());
    doc.RemoveView(&view);
}
