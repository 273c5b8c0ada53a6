/*
 * Drives the document's current position over a small script and checks what is derived from it:
 * headings, details, breakdown page, character, location and outline element. The fixture builds
 * script, outline, resources and page by hand, registers a recording view and a fake frame, then
 * resets the position and the recordings so that a test sees the hints of its own calls. Tests
 * move the position by paragraph, element or page and compare the getters with the hints, whose
 * order and previous values count as much as the result.
 */
#include "document/CTaviDoc.h"

#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "tests/document/DocTestFakes.h"
#include "tests/support/HintRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A recorder that can call back into the document while a hint is being sent.
struct HintView : testsupport::HintRecorder {
    // The hint is recorded first, so the list is complete even when the nested call is made. With
    // reenter set, that call happens on each hint and reentered keeps the last result.
    void OnUpdate(const void* sender, LPARAM hint, void* object) override
    {
        HintRecorder::OnUpdate(sender, hint, object);
        if (reenter)
            reentered = doc->UpdateCurrentPara(this, doc->GetFirstParagraph());
    }
    CTaviDoc* doc = nullptr;
    bool reenter = false;
    // Starts at -1 so that a nested call that was never made can't be taken for the results 0
    // (refused) or 1 (done).
    int reentered = -1;
};

// ACT ONE / SEQUENCE / INT. KITCHEN - NIGHT / action / JOE (V.O.) / dialogue /
// SEQUENCE TWO / action / EXT. BARN, with details on both scenes and the first
// sequence, and a breakdown page listing the set KITCHEN on the first scene.
class NavigationTest : public testing::Test {
protected:
    // Indexes into script, p and details alike; the order must match the rows in SetUp.
    enum { ACT, SEQ, SCENE_A, ACTION_A, CUE, DIALOGUE, SEQ2, ACTION_B, SCENE_B, COUNT };

    void SetUp() override
    {
        // The frame is set on the class, not on doc, so TearDown has to take it back before the
        // fixture's frame is destroyed.
        CTaviDoc::SetFrame(&frame);
        doc.OnNewDocument();
        doc.DeleteContents();
        const std::pair<const char*, BYTE> script[COUNT] = {
            {"ACT ONE", PT_ACT},       {"SEQUENCE", PT_SEQUENCE}, {"INT. KITCHEN - NIGHT", PT_SCENE},
            {"Joe waits.", PT_ACTION}, {"JOE (V.O.)", PT_CUE},    {"Hello.", PT_DIALOGUE},
            {"SEQUENCE TWO", PT_SEQUENCE}, {"Later.", PT_ACTION}, {"EXT. BARN", PT_SCENE},
        };
        // Starting from the sentinel and moving last along puts each paragraph behind the one
        // before it, so script order equals array order.
        CParagraph* last = doc.GetSentinel();
        for (int i = 0; i < COUNT; i++) {
            p[i] = new CParagraph(script[i].first, script[i].second);
            doc.LinkParagraphAfter(p[i], last);
            last = p[i];
        }
        // The act and SEQUENCE TWO get no detail on purpose: their entries in details stay null,
        // and tests count on the null answers.
        for (int i : {SEQ, SCENE_A, SCENE_B}) {
            auto* detail = new CDetail(p[i]);
            doc.AddStoryElement(detail);
            // A null node appends, so the outline reads SEQ, SCENE_A, SCENE_B before the step is
            // added.
            doc.InsertOutlineNode(detail, nullptr);
            details[i] = detail;
        }
        thread = new CThread;
        doc.GetThreadList().AddElement(thread);
        step = new CStep;
        step->SetThread(thread);
        doc.AddStoryElement(step);
        // Goes in before SCENE_B's node: the outline becomes SEQ, SCENE_A, step, SCENE_B, which
        // makes scene A the step's scene.
        doc.InsertOutlineNode(step, doc.GetScriptOrderList().FindNode(details[SCENE_B]));

        joe = new CCharacterResource;
        joe->SetName(EF_NAME, "JOE");
        doc.GetResourceList().AddElement(joe);
        kitchen = new CSetResource;
        kitchen->SetName(EF_NAME, "KITCHEN");
        doc.GetResourceList().AddElement(kitchen);
        page = new CBreakdownPage(p[SCENE_A], &doc.GetResourceList());
        page->GetResources().AddElement(kitchen);
        doc.GetBreakdownPageList().AddElement(page);
        // The map from heading to page is separate from the page list, so a page has to be entered
        // in both, and a test that removes one must remove both entries.
        doc.GetParaToPageMap().SetAt(p[SCENE_A], page);

        view.doc = &doc;
        doc.AddView(&view);
        // Start from no current paragraph, then drop what the setup itself has recorded.
        doc.UpdateCurrentPara(nullptr, nullptr);
        view.Clear();
        log.clear();
    }
    void TearDown() override
    {
        // view is declared after doc and so is destroyed first; without this call doc would still
        // hold a pointer to it.
        doc.RemoveView(&view);
        CTaviDoc::SetFrame(nullptr);
    }

    Log log;
    // Writes into log, which therefore has to be declared before it.
    FakeFrame frame{log};
    CTaviDoc doc;
    HintView view;
    CParagraph* p[COUNT] = {};
    CElement* details[COUNT] = {};
    CThread* thread = nullptr;
    CStep* step = nullptr;
    CCharacterResource* joe = nullptr;
    CSetResource* kitchen = nullptr;
    CBreakdownPage* page = nullptr;
};

} // namespace

// The cue reads "JOE (V.O.)" while the resource is named JOE, so the match has to leave the
// extension out.
TEST_F(NavigationTest, UpdateCurrentPara_DialogueTakesTheHeadersPageSetAndCharacterOfItsCue)
{
    EXPECT_EQ(doc.UpdateCurrentPara(&view, p[DIALOGUE]), 1);
    EXPECT_EQ(doc.GetCurrentPara(), p[DIALOGUE]);
    EXPECT_EQ(doc.GetCurrentScene(), p[SCENE_A]);
    EXPECT_EQ(doc.GetCurrentSequence(), p[SEQ]);
    EXPECT_EQ(doc.GetCurrentAct(), p[ACT]);
    EXPECT_EQ(doc.GetSceneDetail(), details[SCENE_A]);
    EXPECT_EQ(doc.GetSequenceDetail(), details[SEQ]);
    EXPECT_EQ(doc.GetActDetail(), nullptr);
    EXPECT_EQ(doc.GetCurrentBreakdownPage(), page);
    EXPECT_EQ(doc.GetCurrentCharacter(), joe);
    EXPECT_EQ(doc.GetCurrentLocation(), nullptr); // a set without a parent location
    EXPECT_EQ(doc.GetCurrentOutlineElement(), details[SCENE_A]);
    EXPECT_EQ(doc.GetScenePos().GetParagraph(), p[SCENE_A]);
    // The sender hears nothing; a second view hears every change, previous value as object.
    HintView other;
    doc.AddView(&other);
    // Both scenes lie in the same act, so no act hint comes. The location hint does come, although
    // the current location was null before the move: the set KITCHEN is left behind.
    doc.UpdateCurrentPara(&view, p[SCENE_B]);
    EXPECT_TRUE(view.hints.empty());
    EXPECT_EQ(other.hints, (std::vector<int>{HINT_CURRENT_PARAGRAPH, HINT_CURRENT_SCENE, HINT_CURRENT_SEQUENCE,
                                                 HINT_CURRENT_BREAKDOWN_PAGE, HINT_CURRENT_OUTLINE_ELEMENT,
                                                 HINT_CURRENT_LOCATION}));
    // objects runs parallel to hints, so index 3 below belongs to the breakdown page hint.
    EXPECT_EQ(other.objects[0], p[DIALOGUE]);
    EXPECT_EQ(other.objects[1], p[SCENE_A]);
    EXPECT_EQ(other.objects[3], page);
    EXPECT_EQ(doc.GetCurrentCharacter(), joe); // no cue: the character stays
    doc.RemoveView(&other);
}

// Coming from no paragraph, every member changes and all eight hints arrive; a null sender leaves
// no view out. The cue shares its scene and character with the dialogue, so moving there changes
// the paragraph alone.
TEST_F(NavigationTest, UpdateCurrentPara_HintsInOrderOnlyForWhatChanged)
{
    doc.UpdateCurrentPara(nullptr, p[DIALOGUE]);
    EXPECT_EQ(view.hints, (std::vector<int>{HINT_CURRENT_PARAGRAPH, HINT_CURRENT_SCENE, HINT_CURRENT_SEQUENCE,
                                                HINT_CURRENT_ACT, HINT_CURRENT_BREAKDOWN_PAGE,
                                                HINT_CURRENT_OUTLINE_ELEMENT, HINT_CURRENT_CHARACTER,
                                                HINT_CURRENT_LOCATION}));
    EXPECT_EQ(log, (Log{"scene pane"}));
    view.Clear();
    doc.UpdateCurrentPara(nullptr, p[CUE]);
    EXPECT_TRUE(view.hints == std::vector<int>{HINT_CURRENT_PARAGRAPH});
    view.Clear();
    doc.UpdateCurrentPara(nullptr, p[CUE]);
    EXPECT_TRUE(view.hints.empty());
}

// The action stands below SEQUENCE TWO and above EXT. BARN. The sequence heading closes the
// kitchen scene, so scene and page are null, while the act above both sequences still holds.
TEST_F(NavigationTest, UpdateCurrentPara_SceneAboveASequenceIsNotCurrent)
{
    doc.UpdateCurrentPara(nullptr, p[ACTION_B]);
    EXPECT_EQ(doc.GetCurrentScene(), nullptr);
    EXPECT_EQ(doc.GetCurrentSequence(), p[SEQ2]);
    EXPECT_EQ(doc.GetCurrentAct(), p[ACT]);
    EXPECT_EQ(doc.GetCurrentBreakdownPage(), nullptr);
    EXPECT_EQ(doc.GetCurrentOutlineElement(), nullptr); // the sequence has no detail
}

TEST_F(NavigationTest, UpdateCurrentPara_RefusedUnderLockOnReentryAndForStrangers)
{
    doc.LockSelection();
    EXPECT_EQ(doc.UpdateCurrentPara(nullptr, p[DIALOGUE]), 0);
    doc.UnlockSelection();
    EXPECT_EQ(doc.GetCurrentPara(), nullptr);
    EXPECT_TRUE(view.hints.empty());

    // The outer move has to finish although the view calls back in the middle of it; the nested
    // call returns 0 and changes nothing.
    view.reenter = true;
    doc.UpdateCurrentPara(nullptr, p[DIALOGUE]);
    view.reenter = false;
    EXPECT_EQ(view.reentered, 0);
    EXPECT_EQ(doc.GetCurrentPara(), p[DIALOGUE]);

    // A paragraph outside the script is treated like null: the position is cleared, not kept.
    // Holding on to this one would leave a pointer to a local object.
    CParagraph stranger("loose", PT_ACTION);
    doc.UpdateCurrentPara(nullptr, &stranger);
    EXPECT_EQ(doc.GetCurrentPara(), nullptr);
    EXPECT_EQ(doc.GetCurrentScene(), nullptr);
}

// The first move writes to the log too, so it is cleared before the second, whose only effect is
// the activation asked for by the last argument.
TEST_F(NavigationTest, UpdateCurrentPara_ActivateBringsTheScriptViewEvenWithoutChange)
{
    doc.UpdateCurrentPara(nullptr, p[ACTION_A]);
    log.clear();
    doc.UpdateCurrentPara(nullptr, p[ACTION_A], 1);
    EXPECT_EQ(log, (Log{"script view active"}));
}

TEST_F(NavigationTest, SelectElement_DetailMovesTheParagraphAndStepTakesItsThreadAndScene)
{
    doc.SelectElement(nullptr, details[SCENE_B]);
    EXPECT_EQ(doc.GetCurrentPara(), p[SCENE_B]);
    EXPECT_EQ(doc.GetCurrentOutlineElement(), details[SCENE_B]);

    // The step stands after the first scene's detail in the outline.
    EXPECT_EQ(doc.FindStepSceneDetail(step), details[SCENE_A]);
    view.Clear();
    // The paragraph moves from scene B to scene A first, which makes scene A's detail the outline
    // element, and the step then replaces it. That is why the last hint carries details[SCENE_A]
    // as its previous value.
    doc.SelectElement(nullptr, step);
    EXPECT_EQ(doc.GetCurrentElement(), thread);
    EXPECT_EQ(doc.GetCurrentPara(), p[SCENE_A]);
    EXPECT_EQ(doc.GetCurrentOutlineElement(), step);
    // Must be fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(view.hints.empty());
    EXPECT_EQ(view.hints.back(), HINT_CURRENT_OUTLINE_ELEMENT);
    EXPECT_EQ(view.objects.back(), details[SCENE_A]);
}

TEST_F(NavigationTest, SelectBreakdownPage_MovesToItsSceneFirst)
{
    // Start in the other scene, so that the page can only become current together with a move of
    // the paragraph.
    doc.UpdateCurrentPara(nullptr, p[SCENE_B]);
    doc.SelectBreakdownPage(nullptr, page);
    EXPECT_EQ(doc.GetCurrentPara(), p[SCENE_A]);
    EXPECT_EQ(doc.GetCurrentBreakdownPage(), page);
}

TEST_F(NavigationTest, DeferredOmitted_RecomputesTheSceneMembersAndKeepsTheParagraph)
{
    doc.UpdateCurrentPara(nullptr, p[ACTION_A]);
    // The scene's page went away meanwhile; the flush finds the map as it is now.
    doc.GetParaToPageMap().RemoveKey(p[SCENE_A]);
    view.Clear();
    // Setting the change only notes it; the flush sends the hint and then works out the scene's
    // members again. The page is looked up anew and gives null, while paragraph and scene heading
    // stay.
    doc.SetDeferredChange(DEFER_OMITTED);
    doc.FlushDeferredHints();
    EXPECT_EQ(view.hints[0], HINT_DEFERRED_OMITTED);
    EXPECT_EQ(doc.GetCurrentPara(), p[ACTION_A]);
    EXPECT_EQ(doc.GetCurrentScene(), p[SCENE_A]);
    EXPECT_EQ(doc.GetCurrentBreakdownPage(), nullptr);
}

TEST_F(NavigationTest, DropStaleSelection_ClearsAPageNoListHolds)
{
    doc.UpdateCurrentPara(nullptr, p[ACTION_A]);
    page->AddUndoRef(); // as an undo entry would
    doc.GetBreakdownPageList().RemoveNode(doc.GetBreakdownPageList().FindNode(page));
    doc.GetParaToPageMap().RemoveKey(p[SCENE_A]);
    doc.DropStaleSelection();
    EXPECT_EQ(doc.GetCurrentBreakdownPage(), nullptr);
    EXPECT_EQ(doc.GetCurrentPara(), p[ACTION_A]);
    // The undo reference kept the page object alive after it left the list. No list owns it now,
    // so the test gives up the reference and frees the page itself.
    page->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(page);
}

TEST_F(NavigationTest, DeleteContents_ClearsTheCurrentParagraphThroughItsHints)
{
    doc.UpdateCurrentPara(nullptr, p[DIALOGUE]);
    view.Clear();
    doc.DeleteContents();
    EXPECT_EQ(doc.GetCurrentPara(), nullptr);
    EXPECT_EQ(doc.GetCurrentScene(), nullptr);
    const std::vector<int>& codes = view.hints;
    // The position is cleared before the document reports itself empty, so views let go of the old
    // paragraph first.
    EXPECT_EQ(codes.front(), HINT_CURRENT_PARAGRAPH);
    EXPECT_NE(std::find(codes.begin(), codes.end(), HINT_DOCUMENT_EMPTIED), codes.end());
}

TEST_F(NavigationTest, CueLookups)
{
    EXPECT_EQ(doc.GetCueCharacter(p[CUE]), joe);
    EXPECT_EQ(doc.GetCueCharacter(p[DIALOGUE]), joe);
    EXPECT_EQ(doc.GetCueCharacter(p[ACTION_A]), nullptr);
    // A cue may name several characters. MARY has no resource here, so the second name decides the
    // answer.
    EXPECT_EQ(doc.FindCastMember("MARY & JOE"), joe);
    EXPECT_EQ(doc.FindCastMember(""), nullptr);
    EXPECT_EQ(doc.GetPageSet(page), kitchen);
    EXPECT_EQ(doc.GetPageSet(nullptr), nullptr);
}
