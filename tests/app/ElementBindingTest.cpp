// What the element-bound controls show for each binding, without a window.
#include "app/ElementBinding.h"

#include "document/CParaNote.h"
#include "document/HintCodes.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "tests/document/UpkeepFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds one produced script for each test. The tests address its paragraphs by index: 0 act, 1
// sequence, then three scenes of heading, cue and dialogue starting at 2, 5 and 8. Adding a
// paragraph to the list shifts the indices used below.
class ElementBindingTest : public testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        upkeeptest::BuildProducedScript(doc, {{PT_ACT, "ACT ONE"},
                                              {PT_SEQUENCE, "THE CHASE"},
                                              {PT_SCENE, "INT. KITCHEN - DAY"},
                                              {PT_CUE, "FRED"},
                                              {PT_DIALOGUE, "Hi."},
                                              {PT_SCENE, "INT. BARN - DAY"},
                                              {PT_CUE, "FRED"},
                                              {PT_DIALOGUE, "Again."},
                                              {PT_SCENE, "EXT. FIELD - DAY"},
                                              {PT_CUE, "MARY"},
                                              {PT_DIALOGUE, "Yes."}});
        // Starts in FRED's first dialogue, inside the kitchen scene, so the current scene,
        // sequence, act and character all follow from paragraph 4.
        doc.UpdateCurrentPara(nullptr, Para(4));
    }
    CParagraph* Para(int index) { return doc.GetParagraphByIndex(index); }
    CTaviDoc doc;
};

} // namespace

TEST_F(ElementBindingTest, CodesNameTheCurrentElementsOfTheirKind)
{
    struct CASE {
        int code;
        CElement* expected;
    };
    CElement* set = doc.GetCurrentPlace();
    // Without this check the BIND_PLACE row could pass by comparing null with null.
    ASSERT_NE(set, nullptr);
    const CASE cases[] = {
        {HINT_CURRENT_SCENE, doc.GetParaElement(Para(2))},
        {HINT_CURRENT_SEQUENCE, doc.GetParaElement(Para(1))},
        {HINT_CURRENT_ACT, doc.GetParaElement(Para(0))},
        {HINT_CURRENT_BREAKDOWN_PAGE, doc.GetBreakdownPage(Para(2))},
        {HINT_CURRENT_CHARACTER, doc.FindCastMember("FRED")},
        {HINT_CURRENT_OUTLINE_ELEMENT, nullptr}, // a detail, not a step
        {BIND_PLACE, set},
        {HINT_CURRENT_LOCATION, doc.GetCurrentLocation()},
        {BIND_NOTE, nullptr},
        {12345, nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.code);
        // Codes that bind nothing here, the unknown 12345 among them, give null instead of
        // failing.
        EXPECT_EQ(GetBoundElement(&doc, c.code), c.expected);
    }
    // The expected scene in the table is itself looked up, so this makes sure the row did not
    // match null with null.
    EXPECT_NE(GetBoundElement(&doc, HINT_CURRENT_SCENE), nullptr);
    EXPECT_EQ(GetBoundElement(nullptr, HINT_CURRENT_SCENE), nullptr);

    // A note edit is open before its note exists; a dialogue shows its cue's note.
    EXPECT_TRUE(IsBoundEditEnabled(&doc, BIND_NOTE));
    // Unlike the note, the outline element has to exist before its edit opens, and here the
    // binding is null.
    EXPECT_FALSE(IsBoundEditEnabled(&doc, HINT_CURRENT_OUTLINE_ELEMENT));
    // The note hangs on the cue, paragraph 3, while the dialogue, paragraph 4, is current; the
    // binding has to go from the dialogue back to its cue.
    auto* note = new CParaNote(Para(3));
    doc.AttachParaNote(note);
    EXPECT_EQ(GetBoundElement(&doc, BIND_NOTE), note);
    EXPECT_TRUE(BoundEditFollowsHint(&doc, BIND_NOTE, HINT_CURRENT_PARAGRAPH, nullptr));
    // A changed string concerns an edit only if the changed element is the one it is bound to: the
    // note's edit follows, the scene's does not.
    EXPECT_TRUE(BoundEditFollowsHint(&doc, BIND_NOTE, HINT_STRING_CHANGED, note));
    EXPECT_FALSE(BoundEditFollowsHint(&doc, HINT_CURRENT_SCENE, HINT_STRING_CHANGED, note));
    // The place also depends on the current location, so its edit follows a hint that is not its
    // own code.
    EXPECT_TRUE(BoundEditFollowsHint(&doc, BIND_PLACE, HINT_CURRENT_LOCATION, nullptr));
    // A scene label shows a number, which can change without the current scene changing.
    EXPECT_TRUE(BoundLabelFollowsHint(&doc, HINT_CURRENT_SCENE, HINT_DEFERRED_SCENE_NUMBERS, nullptr));
    EXPECT_FALSE(BoundLabelFollowsHint(&doc, HINT_CURRENT_SCENE, HINT_CURRENT_ACT, nullptr));
}

TEST_F(ElementBindingTest, LabelsCountACharactersScenesAndTakeTheColourOfTheirKind)
{
    // FRED speaks in two scenes, MARY in one; a character in none has no count.
    EXPECT_EQ(GetBoundLabelText(&doc, EF_NAME, HINT_CURRENT_CHARACTER), CString(" FRED     (2 scenes)"));
    // Paragraph 10 is MARY's dialogue; moving there makes her the current character.
    doc.UpdateCurrentPara(nullptr, Para(10));
    EXPECT_EQ(GetBoundLabelText(&doc, EF_NAME, HINT_CURRENT_CHARACTER), CString(" MARY     (1 scene)"));
    // This character has no cue in the script, so it has to be made current directly and not by
    // moving to a paragraph.
    auto* nobody = new CCharacterResource;
    nobody->SetName(EF_NAME, "NOBODY");
    doc.GetResourceList().AddElement(nobody);
    doc.SetCurrentCharacter(nullptr, nobody);
    EXPECT_EQ(GetBoundLabelText(&doc, EF_NAME, HINT_CURRENT_CHARACTER), CString(" NOBODY"));
    // A code with nothing bound gives an empty label.
    EXPECT_EQ(GetBoundLabelText(&doc, EF_NAME, HINT_CURRENT_OUTLINE_ELEMENT), CString());

    EXPECT_EQ(GetBoundLabelPaletteIndex(HINT_CURRENT_SCENE), 30);
    EXPECT_EQ(GetBoundLabelPaletteIndex(HINT_CURRENT_BREAKDOWN_PAGE), 30);
    EXPECT_EQ(GetBoundLabelPaletteIndex(HINT_CURRENT_SEQUENCE), 29);
    EXPECT_EQ(GetBoundLabelPaletteIndex(HINT_CURRENT_ACT), 28);
    EXPECT_EQ(GetBoundLabelPaletteIndex(HINT_CURRENT_LOCATION), 31);
    // -1 means that the kind has no palette entry of its own.
    EXPECT_EQ(GetBoundLabelPaletteIndex(HINT_CURRENT_CHARACTER), -1);

    // Headings can be jumped to; characters cannot.
    EXPECT_TRUE(CanJumpToBoundElement(&doc, HINT_CURRENT_SCENE));
    EXPECT_FALSE(CanJumpToBoundElement(&doc, HINT_CURRENT_CHARACTER));
    // From the barn scene's dialogue, paragraph 7, the jump has to land on that scene's heading,
    // paragraph 5.
    doc.UpdateCurrentPara(nullptr, Para(7));
    EXPECT_TRUE(JumpToBoundElement(&doc, HINT_CURRENT_SCENE));
    EXPECT_EQ(doc.GetCurrentPara(), Para(5));
}

TEST_F(ElementBindingTest, ComboKindsChooseTheirElementListAndHint)
{
    CElement* fred = doc.FindCastMember("FRED");
    // One row per combo kind: the hint that refreshes it, the element it edits, the number of
    // choices and the first of them. A null first skips the checks on the list's ends.
    struct CASE {
        int kind;
        int hint;
        CElement* element;
        size_t choices;
        const char* first;
    };
    const CASE cases[] = {
        {15, HINT_CURRENT_CHARACTER, fred, 43, "Protagonist"},
        {16, HINT_CURRENT_CHARACTER, fred, 43, "Protagonist"},
        {31, HINT_CURRENT_LOCATION, doc.GetCurrentLocation(), 21, "Temple"},
        {33, HINT_CURRENT_LOCATION, doc.GetCurrentLocation(), 21, "Temple"},
        {6, HINT_CURRENT_SCENE, doc.GetSceneSet(Para(2)), 0, nullptr},
        {4, -1, nullptr, 0, nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(GetComboRefreshHint(c.kind), c.hint);
        EXPECT_EQ(GetComboElement(&doc, c.kind), c.element);
        const std::vector<CString> choices = GetComboChoices(&doc, c.kind);
        // Has to stop the test on a mismatch, since front() and back() below are undefined on an
        // empty list.
        ASSERT_EQ(choices.size(), c.choices);
        if (c.first) {
            EXPECT_EQ(choices.front(), CString(c.first));
            // The list must end before any DUMMY entry, so that it is never offered as a choice.
            EXPECT_NE(choices.back(), CString("DUMMY"));
        }
    }
    EXPECT_TRUE(ComboFollowsHint(&doc, 15, HINT_STRING_CHANGED, fred));
    // FRED is not the element that kind 31 edits, so a change to his strings leaves that combo
    // alone.
    EXPECT_FALSE(ComboFollowsHint(&doc, 31, HINT_STRING_CHANGED, fred));

    // Kind 6 lists every set's field 6 once.
    int sets = 0;
    // Names the sets in turn A, B, A, so that one name occurs twice.
    for (CElement* e : doc.GetResourceList())
        if (e->GetType() == ET_SET)
            e->SetName(6, sets++ % 2 ? "Stage B" : "Stage A");
    // With fewer than three sets no name would repeat, and the check below would prove nothing
    // about duplicates.
    ASSERT_EQ(sets, 3);
    // Three sets give two choices: the repeated "Stage A" is listed once.
    EXPECT_EQ(GetComboChoices(&doc, 6), (std::vector<CString>{"Stage A", "Stage B"}));
}
