/*
 * Checks searching, replacing a selection and storing the last search, using a seven-paragraph
 * script and a fake view that holds the caret. A search starts from the view's selection and
 * leaves its hit selected there, so repeated calls walk through the script and wrap at its end.
 * That makes the caret shared state: a test that starts a second walk first puts it back. Messages
 * and sounds are read from the recorder.
 */
#include "app/CTaviApp.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "tests/document/ScriptViewFake.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Hit = std::pair<int, int>; // paragraph index, start offset

class TaviDocFind : public testing::Test {
protected:
    void SetUp() override
    {
        const std::pair<BYTE, const char*> script[] = {
            {PT_SCENE, "INT. HOUSE - DAY"},
            {PT_ACTION, "Joe opens the door. The door creaks."},
            {PT_CUE, "JOE"},
            {PT_DIALOGUE, "Where is the DOOR?"},
            {PT_SCENE, "INT. DOOR SHOP - NIGHT"}, // locked
            {PT_SCENE, "EXT. DOOR - DAY"},        // omitted
            {PT_ACTION, "Last door"},
        };
        doc.DeleteContents();
        CParagraph* last = doc.GetSentinel();
        // Each paragraph is linked after the previous one, so the indexes used with Para and in
        // the expected hits are the positions in the table.
        for (const auto& [type, text] : script) {
            auto* p = new CParagraph(text, type);
            doc.LinkParagraphAfter(p, last);
            last = p;
        }
        // Both headers contain DOOR, yet no expected hit names paragraph 4 or 5: a search passes
        // over locked and omitted headers even when scene headers are selected.
        Para(4)->SetFlags(PARA_SCENE_LOCKED);
        Para(5)->AddSceneRecord();
        Para(5)->GetSceneRecord()->omitId = 1;
        doc.AddScriptView(&view);
        view.SetCaret(Para(0), 0);
    }
    void TearDown() override { doc.RemoveScriptView(&view); }
    CParagraph* Para(int index) { return doc.GetParagraphByIndex(index); }
    // Stops at the first miss, so a result shorter than times means that a search failed. The view
    // keeps the last hit selected.
    std::vector<Hit> Search(const char* text, DWORD flags, int times)
    {
        std::vector<Hit> hits;
        for (int i = 0; i < times; i++) {
            if (!doc.FindText(text, flags))
                break;
            // The caret stands at the end of the hit and the anchor at its start, in both
            // directions.
            EXPECT_EQ(view.caret - view.anchor, int(std::strlen(text)));
            hits.push_back({doc.GetParagraphIndex(view.caretPara), view.anchor});
        }
        return hits;
    }

    UiRecorder ui;
    ScriptViewFake view;
    CTaviDoc doc;
};

TEST_F(TaviDocFind, Forward_VisitsSelectedTypesInOrderAndWraps)
{
    EXPECT_EQ(Search("door", 15 | FIND_FORWARD, 6),
              (std::vector<Hit>{{1, 14}, {1, 24}, {3, 13}, {6, 5}, {1, 14}, {1, 24}}));
    view.SetCaret(Para(0), 0);
    EXPECT_EQ(Search("door", FIND_ACTION | FIND_FORWARD, 4), (std::vector<Hit>{{1, 14}, {1, 24}, {6, 5}, {1, 14}}));
    view.SetCaret(Para(0), 0);
    // With case matched, only paragraph 3 qualifies, so the second search goes round the script
    // and returns to the same hit.
    EXPECT_EQ(Search("DOOR", 15 | FIND_FORWARD | FIND_MATCH_CASE, 2), (std::vector<Hit>{{3, 13}, {3, 13}}));
    EXPECT_TRUE(ui.boxes.texts.empty());
    EXPECT_GT(view.activations, 0);
}

TEST_F(TaviDocFind, Backward_FindsTheHitBeforeTheSelectedOne)
{
    EXPECT_EQ(Search("door", 15, 6), (std::vector<Hit>{{6, 5}, {3, 13}, {1, 24}, {1, 14}, {6, 5}, {3, 13}}));
}

TEST_F(TaviDocFind, Wrapping_SearchesTheStartOnceMoreThenReportsNotFound)
{
    // Backward from the start of the first paragraph: round the script and back to it.
    EXPECT_EQ(Search("HOUSE", 15, 1), (std::vector<Hit>{{0, 5}}));
    view.SetCaret(Para(1), 20);
    EXPECT_EQ(doc.FindText("window", 15 | FIND_FORWARD), 0);
    EXPECT_EQ(doc.FindText("NIGHT", 15), 0); // only in the locked header
    EXPECT_EQ(ui.boxes.texts, (std::vector<std::string>{"Not found: window", "Not found: NIGHT"}));
    EXPECT_EQ(view.caretPara, Para(1));
    EXPECT_EQ(view.caret, 20);
}

TEST_F(TaviDocFind, ReplaceSelection_KeepsCapitalsOfAnAllCapitalsSelection)
{
    // JOE is all capitals, so Bob becomes BOB; passing true keeps Bob as given, and so does the
    // mixed-case Joe.
    view.HilightSet(Para(2), 0, 3);
    doc.ReplaceSelection("Bob", false);
    doc.ReplaceSelection("Bob", true);
    view.HilightSet(Para(1), 0, 3);
    doc.ReplaceSelection("Bob", false);
    EXPECT_EQ(view.replacements, (std::vector<std::string>{"18:BOB", "18:Bob", "18:Bob"}));
    // With a bare caret there is nothing to replace: the list stays at three and the error sound
    // plays.
    view.SetCaret(Para(1), 2);
    doc.ReplaceSelection("Bob", false);
    EXPECT_EQ(view.replacements.size(), 3u);
    EXPECT_EQ(ui.sounds, (std::vector<int>{SOUND_ERROR}));
}

TEST(CTaviDocFindSettings, CurrentFind_LoadsNothingUntilATextIsStored)
{
    testenv::FreshHome();
    CTaviApp app;
    // These starting values show that a failed load leaves both arguments untouched.
    CString text = "kept";
    DWORD flags = 99;
    EXPECT_EQ(CTaviDoc::LoadCurrentFind(text, flags), 0);
    EXPECT_EQ(std::string(text), "kept");
    EXPECT_EQ(flags, 99u);
    CTaviDoc::SaveCurrentFind("door", FIND_SCENE | FIND_FORWARD);
    EXPECT_EQ(CTaviDoc::LoadCurrentFind(text, flags), 1);
    EXPECT_EQ(std::string(text), "door");
    EXPECT_EQ(flags, DWORD(FIND_SCENE | FIND_FORWARD));
}

} // namespace
