// The headless halves of the story forms and dialogs: the question sets, the paragraph
// lists, the bookmark collections dialog and the aliases dialog.
#include "app/story/CAliasModel.h"
#include "app/story/CCollectionsModel.h"
#include "app/story/CParagraphLines.h"
#include "app/story/SceneLines.h"
#include "app/story/StoryQuestions.h"

#include "common/SoundCodes.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "tests/document/UpkeepFixture.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

namespace {

// Made as a writer types it: cues make the cast and headings their details and pages.
class StoryFormsModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The tests address paragraphs by index: 0 is the kitchen heading, 1-2 FRED, 3-4
        // FREDERICK, 5 the action, 6 the barn heading, 7-8 MARY, then 9-10 and 11-12 FRED again. A
        // paragraph inserted here shifts every Para(n) after it. FRED is also a prefix of
        // FREDERICK, so matching by prefix would show up as a wrong cast member.
        doc.OnNewDocument();
        upkeeptest::BuildProducedScript(doc, {{PT_SCENE, "INT. KITCHEN - DAY"},
                                              {PT_CUE, "FRED"},
                                              {PT_DIALOGUE, "Hi."},
                                              {PT_CUE, "FREDERICK"},
                                              {PT_DIALOGUE, "Hello."},
                                              {PT_ACTION, "They sit."},
                                              {PT_SCENE, "INT. BARN - DAY"},
                                              {PT_CUE, "MARY"},
                                              {PT_DIALOGUE, "Yes."},
                                              {PT_CUE, "FRED"},
                                              {PT_DIALOGUE, "No."},
                                              {PT_CUE, "FRED"},
                                              {PT_DIALOGUE, "Never."}});
        doc.TimingCalc(true);
        // The question test counts undo groups from 0, so the setup must not leave the groups of
        // its own typing behind.
        doc.UndoFlushCue();
    }
    CParagraph* Para(int index) { return doc.GetParagraphByIndex(index); }
    // The lookup follows aliases as well as names. Once FREDERICK is an alias of FRED, both names
    // give the same pointer, which is how the alias test tells who owns a cue.
    CCharacterResource* Cast(const char* name) { return doc.FindCastMember(name); }

    CTaviDoc doc;
};

} // namespace

TEST_F(StoryFormsModelTest, Questions_NameTheCharacterAndStoreChangedAnswersAsOneStep)
{
    STORY_QUESTIONS q;
    EXPECT_FALSE(MakeStoryQuestions(doc, QS_CHARACTER_BRAINSTORM, q)) << "no character is current";
    // A speech is enough to make its speaker the current character; the cue itself need not be
    // current.
    doc.UpdateCurrentPara(nullptr, Para(2)); // FRED's speech
    ASSERT_TRUE(MakeStoryQuestions(doc, QS_CHARACTER_BRAINSTORM, q));
    EXPECT_EQ(q.title, CString("Brainstorm Fred"));
    EXPECT_EQ(q.caption, CString("Answer:"));
    ASSERT_EQ(q.questions.size(), 5u);
    // The cast name FRED is put into the question as "Fred", not in the capitals of the cue.
    EXPECT_EQ(q.questions[0].question, CString("What does Fred fear will happen?"));
    EXPECT_EQ(q.questions[2].question, CString("What is Fred's weakness?"));
    // Field numbers do not simply follow the question's position: questions 0 and 3 are stored in
    // fields 34 and 37, but question 4 is in 42, not 38.
    EXPECT_EQ(q.questions[4].field, 42);

    // Nothing changed: no group. Two answers: one group that undoes both.
    std::vector<CString> answers(5);
    // The result is the number of answers that differ from the stored ones. Five empty answers
    // over five empty fields give 0, and no undo group may be opened for them.
    EXPECT_EQ(ApplyStoryAnswers(doc, q, answers), 0);
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    answers[0] = "Being alone.";
    answers[3] = "Patience.";
    EXPECT_EQ(ApplyStoryAnswers(doc, q, answers), 2);
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    EXPECT_EQ(Cast("FRED")->GetName(34), CString("Being alone."));
    // The set holds the answers as they were when it was made, so it is made again to read back
    // what was just stored.
    ASSERT_TRUE(MakeStoryQuestions(doc, QS_CHARACTER_BRAINSTORM, q));
    EXPECT_EQ(q.questions[3].answer, CString("Patience.")) << "the dialog starts from the stored answers";
    // One undo must empty both fields, 34 and 37. Had each answer opened its own group, only one
    // of them would be taken back here.
    doc.OnEditUndo();
    EXPECT_EQ(Cast("FRED")->GetName(34), CString());
    EXPECT_EQ(Cast("FRED")->GetName(37), CString());

    // The same struct is filled again for another set. The old questions must be replaced, not
    // added to: 6 are expected here, not 5 + 6.
    ASSERT_TRUE(MakeStoryQuestions(doc, QS_CHARACTER_BACKSTORY, q));
    EXPECT_EQ(q.title, CString("Fred's Backstory"));
    EXPECT_EQ(q.caption, CString("Describe:"));
    EXPECT_EQ(q.questions.size(), 6u);
    ASSERT_TRUE(MakeStoryQuestions(doc, QS_SCENE_BRAINSTORM, q));
    EXPECT_EQ(q.title, CString("Brainstorm Scene"));
    EXPECT_EQ(q.questions[0].question, CString("Who is the primary actor in this scene?"));
    EXPECT_FALSE(MakeStoryQuestions(doc, QS_SEQUENCE_BRAINSTORM, q)) << "the script has no sequence";
}

TEST_F(StoryFormsModelTest, Questions_ASetIsBrainstormedAsItsLocation)
{
    doc.UpdateCurrentPara(nullptr, Para(0));
    CElement* place = doc.GetCurrentPlace();
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->GetType(), ET_SET);
    auto* location = new CLocationResource;
    location->SetName(EF_NAME, "OLD FARM");
    doc.GetResourceList().AddElement(location);
    // With a parent location, the set is no longer what the questions are about. The current place
    // is still the set, but the element that receives the answers is the location, and the title
    // takes its name.
    static_cast<CSetResource*>(place)->SetParent(location);
    STORY_QUESTIONS q;
    ASSERT_TRUE(MakeStoryQuestions(doc, QS_LOCATION_BRAINSTORM, q));
    EXPECT_EQ(q.element, location);
    EXPECT_EQ(q.title, CString("Brainstorm Old Farm"));
    EXPECT_EQ(q.questions.back().question, CString("How is this location unusual to the audience?"));
}

TEST_F(StoryFormsModelTest, Lines_BookmarksCombineCuesWithTheirSpeech)
{
    CParagraphLines lines;
    lines.FillBookmarks(doc);
    // The empty list still holds one line, a notice. The enabled state, not the count, tells
    // whether there are bookmarks.
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLines()[0].text, CString("No outstanding bookmarks"));
    EXPECT_FALSE(lines.IsEnabled());

    // Kitchen: FRED's cue alone; FREDERICK's speech alone; barn: MARY's cue and speech both.
    for (int i : {1, 4, 7, 8})
        doc.ToggleBookmark(Para(i));
    lines.FillBookmarks(doc);
    ASSERT_TRUE(lines.IsEnabled());
    const CString time1 = Para(1)->FormatTiming(false, true), time3 = Para(3)->FormatTiming(false, true),
                  time7 = Para(7)->FormatTiming(false, true);
    // A cue bookmarked alone is joined with its speech on one line. A speech bookmarked alone is
    // indented and given its speaker's name. When both are bookmarked, each has its own line, and
    // the speech leaves out the name because the cue stands just above it. Four bookmarks
    // therefore give four lines.
    const std::vector<CString> expected = {
        "[" + time1 + "]\tFRED:  Hi.",
        "[" + time3 + "]\t   FREDERICK:  Hello.", // a speech takes the time of its cue
        "[" + time7 + "]\tMARY",
        "[" + time7 + "]\t   Yes.",
    };
    ASSERT_EQ(lines.GetCount(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(lines.GetLines()[i].text, expected[i]) << i;
    // The current paragraph's line: its own, else a cue's speech or a speech's cue.
    doc.UpdateCurrentPara(nullptr, Para(2));
    EXPECT_EQ(lines.FindCurrentLine(doc), 0);
    doc.UpdateCurrentPara(nullptr, Para(3));
    EXPECT_EQ(lines.FindCurrentLine(doc), 1);
    doc.UpdateCurrentPara(nullptr, Para(5));
    // An action has no cue or speech to fall back on, so an unmarked one finds no line.
    EXPECT_EQ(lines.FindCurrentLine(doc), -1);
}

TEST_F(StoryFormsModelTest, Lines_DialogueHoldsTheCharactersSpeechesUnderEachSceneOnce)
{
    CParagraphLines lines;
    lines.FillDialogue(doc);
    // Without a current character the list is disabled and really empty, unlike the bookmarks list
    // with its notice line.
    EXPECT_FALSE(lines.IsEnabled());
    EXPECT_EQ(lines.GetCount(), 0);

    doc.UpdateCurrentPara(nullptr, Para(1));
    ASSERT_EQ(doc.GetCurrentCharacter(), Cast("FRED"));
    lines.FillDialogue(doc);
    EXPECT_TRUE(lines.IsEnabled());
    std::vector<CParagraph*> paras;
    for (const CParagraphLines::LINE& line : lines.GetLines())
        paras.push_back(line.para);
    // Headings come before the speeches of their scene, and cues get no line. The barn heading at
    // 6 appears once although FRED speaks twice under it, at 10 and 12. The speeches of FREDERICK
    // (4) and MARY (8) stay out.
    EXPECT_EQ(paras, (std::vector<CParagraph*>{Para(0), Para(2), Para(6), Para(10), Para(12)}));
    EXPECT_EQ(lines.GetLines()[3].text, "[" + Para(9)->FormatTiming(false, true) + "]\t   No.");
    EXPECT_EQ(lines.GetLines()[2].text, "[" + Para(6)->FormatTiming(false, true) + "]\tINT. BARN - DAY");
}

TEST_F(StoryFormsModelTest, Lines_ALongSpeechIsCutWithAnEllipsis)
{
    CString speech;
    // The sentence has 32 characters, so the loop stops after 94 rounds at 3008, which is beyond
    // the line limit.
    while (speech.GetLength() < 3000)
        speech += "They wait for the rain to stop. ";
    Para(2)->SetText(speech);
    const CString line = CParagraphLines::FormatLine(Para(2), false);
    // The limit counts the whole line, with the time in front and the three dots at the end.
    EXPECT_EQ(line.GetLength(), int(CParagraphLines::MaxLineLength));
    EXPECT_EQ(line.Right(3), CString("..."));
    EXPECT_EQ(CParagraphLines::FormatLine(Para(4), false).Right(3), CString("lo."));
}

TEST_F(StoryFormsModelTest, Collections_QuestionsOnlyWhereSomethingWouldBeLost)
{
    // The recorder answers No to each question until the test changes the answer, so a refused
    // overwrite can be tried first.
    testsupport::UiRecorder ui(IDNO);
    CCollectionsModel model(doc);
    EXPECT_FALSE(model.CanRename());
    model.Select(2);
    EXPECT_TRUE(model.CanRename());
    EXPECT_FALSE(model.CanStore()) << "no bookmarks outstanding";
    EXPECT_FALSE(model.CanLoad());
    // A slot can be deleted when it holds bookmarks or has a name of its own; this one has neither
    // yet.
    EXPECT_FALSE(model.CanDelete()) << "empty, default name";

    doc.ToggleBookmark(Para(0));
    doc.ToggleBookmark(Para(6));
    EXPECT_EQ(model.GetOutstandingText(), CString("2"));
    ASSERT_TRUE(model.CanStore());
    EXPECT_TRUE(model.Store()) << "an empty slot is stored without a question";
    EXPECT_TRUE(ui.boxes.texts.empty());
    EXPECT_EQ(model.GetCountText(2), CString("2"));
    EXPECT_EQ(model.GetImage(2), int(CCollectionsModel::IMAGE_FULL));
    EXPECT_EQ(model.GetImage(3), int(CCollectionsModel::IMAGE_EMPTY));

    // Overwriting asks; No keeps the slot.
    doc.ClearBookmark(Para(6));
    // One bookmark is left outstanding while the slot holds two. After the No the count must still
    // be 2; after the Yes below it becomes 1, so storing replaces the slot and does not merge into
    // it.
    EXPECT_FALSE(model.Store());
    EXPECT_TRUE(ui.boxes.Saw("Overwrite existing collection?"));
    EXPECT_EQ(model.GetCount(2), 2);
    // No is the default button, so pressing Enter by habit does not overwrite the collection.
    EXPECT_EQ(ui.boxes.types.back(), UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    // The Yes stays in force for the rest of the test and also answers the question about erasing
    // "Openings".
    ui.boxes.answer = IDYES;
    EXPECT_TRUE(model.Store());
    EXPECT_EQ(model.GetCount(2), 1);

    // Renaming: an empty name is refused.
    EXPECT_FALSE(model.Rename(2, ""));
    EXPECT_TRUE(model.Rename(2, "Openings"));
    EXPECT_EQ(model.GetName(2), CString("Openings"));
    // Deleting a slot with bookmarks asks by its name; an empty renamed slot only resets.
    ui.boxes.texts.clear();
    EXPECT_TRUE(model.Delete());
    EXPECT_TRUE(ui.boxes.Saw("Erase \"Openings\"?"));
    // Deleting gives the slot its default name back as well as emptying it.
    EXPECT_EQ(model.GetName(2), CTaviDoc::GetDefaultCollectionName(2));
    model.Select(5);
    model.Rename(5, "Spare");
    ui.boxes.texts.clear();
    // The new name alone makes the empty slot deletable.
    EXPECT_TRUE(model.CanDelete());
    EXPECT_TRUE(model.Delete());
    EXPECT_TRUE(ui.boxes.texts.empty());
    EXPECT_EQ(model.GetName(5), CTaviDoc::GetDefaultCollectionName(5));
}

TEST_F(StoryFormsModelTest, Aliases_DragMakesAnAliasAndTheCuesCountForTheCharacter)
{
    testsupport::UiRecorder ui;
    // This group lies in the document's undo queue before the model is made. The model has to
    // remember where its own steps begin.
    doc.DoCmdToggleBm(Para(5)); // an older group the dialog must not undo
    CAliasModel model(doc);
    EXPECT_FALSE(model.CanUndo()) << "nothing made while the dialog is open";
    ASSERT_EQ(model.GetGroups().size(), 3u);
    EXPECT_EQ(model.GetSuggestions(), (std::vector<CString>{"FRED", "FREDERICK", "MARY"}));

    // The rows are copied because a drop changes the groups; references into the list could be
    // left dangling.
    const CAliasModel::ROW fred = model.GetGroups()[0].row, frederick = model.GetGroups()[1].row,
                           mary = model.GetGroups()[2].row;
    EXPECT_EQ(CAliasModel::GetAliasLabel(&fred), CString("Enter alias for FRED:"));
    EXPECT_EQ(CAliasModel::GetAliasLabel(nullptr), CString("Enter alias:"));
    EXPECT_FALSE(CAliasModel::CanAssign(&fred, "   "));
    // Spaces around a name do not matter, but a name of spaces alone is refused.
    EXPECT_TRUE(CAliasModel::CanAssign(&fred, " FREDDIE "));
    EXPECT_FALSE(CAliasModel::IsDropTarget(fred, fred));

    // FREDERICK dropped on FRED: an alias of FRED; his cue counts for FRED.
    ASSERT_TRUE(model.Drop(frederick, fred));
    EXPECT_EQ(Cast("FREDERICK"), Cast("FRED"));
    ASSERT_EQ(model.GetGroups().size(), 2u);
    ASSERT_EQ(model.GetGroups()[0].aliases.size(), 1u);
    const CAliasModel::ROW alias = model.GetGroups()[0].aliases[0];
    EXPECT_EQ(alias.GetText(), CString("aka FREDERICK"));
    EXPECT_FALSE(CAliasModel::CanDrag(model.GetGroups()[0].row)) << "a character with aliases stays";
    EXPECT_TRUE(model.CanUndo());

    // The alias dragged on to MARY changes hands: no cue names two characters.
    ASSERT_TRUE(model.Drop(alias, model.GetGroups()[1].row));
    CCharacterResource* fredNow = Cast("FRED");
    EXPECT_FALSE(fredNow->MatchesName("FREDERICK"));
    EXPECT_EQ(Cast("FREDERICK"), Cast("MARY"));
    CBreakdownPage* kitchen = doc.GetBreakdownPage(Para(0));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_TRUE(kitchen->HasResource(Cast("MARY"))) << "the kitchen's FREDERICK cue now counts for MARY";
    // FRED keeps his place on the kitchen page through his own cue there; only the FREDERICK cue
    // has changed hands.
    EXPECT_TRUE(kitchen->HasResource(fredNow));
    int speakers = 0;
    // Counting over the whole resource list catches a cue that still matches its former owner,
    // which a lookup returning the first match could hide.
    for (CElement* e : doc.GetResourceList())
        if (e->GetType() == ET_CHARACTER && static_cast<CCharacterResource*>(e)->MatchesCue("FREDERICK"))
            speakers++;
    EXPECT_EQ(speakers, 1);

    // The dialog's Undo takes back its own two steps, and no more.
    model.Undo();
    model.Undo();
    // Each drop was one step, so two undos use up the dialog's share. The bookmark group is still
    // in the document but is not offered here.
    EXPECT_FALSE(model.CanUndo());
    EXPECT_TRUE(model.CanRedo());
    EXPECT_NE(Cast("FREDERICK"), Cast("FRED"));
    EXPECT_EQ(model.GetGroups().size(), 3u);
    EXPECT_TRUE(Para(5)->IsBookmarked()) << "the older group stays";
    // One redo repeats only the first drop, so FREDERICK belongs to FRED again and not to MARY.
    model.Redo();
    EXPECT_EQ(Cast("FREDERICK"), Cast("FRED"));

    // Unassigning and the refusals.
    EXPECT_TRUE(model.Unassign(&model.GetGroups()[0].aliases[0]));
    // This row is a character, not an alias, so there is nothing to unassign.
    EXPECT_FALSE(model.Unassign(&fred));
    // Sounds from earlier steps are dropped so that the comparison below sees exactly one error
    // sound, from the assignment without a character.
    ui.sounds.clear();
    EXPECT_FALSE(model.Assign(nullptr, "X"));
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
}

TEST_F(StoryFormsModelTest, SceneLines_NameEveryScenePageInOutlineOrder)
{
    const std::vector<SCENE_LINE> lines = GetSceneLines(doc);
    // There is one line for each of the two headings, even though the barn has more cues than the
    // kitchen.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].page, doc.GetBreakdownPage(Para(0)));
    EXPECT_EQ(lines[1].page, doc.GetBreakdownPage(Para(6)));
    EXPECT_EQ(lines[1].label, doc.GetHeadingLabel(Para(6), 1));
}
