/*
 * Exercises paragraph-level editing in CTaviDoc: splitting, joining, merging, deleting, inserting
 * chains, converting types and removing whole sections. The fixture fills a document with the
 * standard script before a test starts, and the tests then compare paragraph text, the row of type
 * numbers, recorded message boxes and the undo state. Paragraphs are addressed by index and looked
 * up again after an edit, because insertions and removals shift them. Several tests compare a dump
 * from before a command with one taken after a refusal or an undo, so both must leave the script
 * exactly as it was.
 */
#include "tests/document/EditFixture.h"

#include "common/CAppSettings.h"
#include "common/WordLists.h"
#include "content/CMappedElement.h"
#include "document/CParaNote.h"
#include "format/CPrintSetup.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/UiRecorder.h"

using namespace edittest;

namespace {

// A test may call BuildScript again, which replaces the standard script, so paragraph pointers
// taken earlier must not be kept across that call.
class TaviDocStructureTest : public testing::Test {
public:
    void SetUp() override { BuildScript(doc, StandardScript()); }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    DocPos Pos(int para, int ch) { return DocPos(Para(para), ch); }
    // The length counts the blank that closes a paragraph, so expected texts end in a space: a
    // paragraph made from "FIRST" reads back as "FIRST ". The index must name an existing
    // paragraph, since the pointer is used at once.
    std::string Text(int i) { return std::string(Para(i)->GetText(), size_t(Para(i)->GetLength())); }
    // Flattens the order of types into one string with a blank after each number. The standard
    // script gives "4 0 10 1 0 10 1 3 ", where 4 is a scene heading, 0 action, 10 a cue and 1
    // dialogue.
    std::string Types()
    {
        std::string s;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            s += std::to_string(p->GetType()) + " ";
        return s;
    }
    // Sets the text on the paragraph itself rather than through an editing command, so its lines
    // have to be laid out again here before positions in it are used.
    void SetText(int i, const char* text)
    {
        Para(i)->SetText(text);
        doc.RelayoutParagraph(Para(i));
    }

    CTaviDoc doc;
    testsupport::MessageRecorder boxes;
};

} // namespace

TEST_F(TaviDocStructureTest, Split_KeepsBothHalvesWellFormed)
{
    // "Joe opens the " fills offsets 0 to 13, the bold code sits at 14, f at 15 and r at 16, so 17
    // cuts before the i. The first half needs a closing code 5 and the second a new opening code
    // 2, or bold would run on in one and be lost in the other.
    DocPos pos = Pos(1, 17); // inside the bold "fridge"
    doc.SplitParagraph(pos);
    EXPECT_EQ(Text(1), "Joe opens the \2fr\5 ");
    EXPECT_EQ(Text(2), "\2idge\5. It is empty. ");
    EXPECT_EQ(doc.GetCurrentPos().GetParagraph(), Para(2));

    // The first split moved this speech from index 3 to 4. Cutting a speech also repeats its cue,
    // because the second half would otherwise be dialogue without a speaker; the types therefore
    // gain a 10 as well as a 1.
    DocPos speech = Pos(4, 12);
    doc.SplitParagraph(speech);
    EXPECT_EQ(Types(), "4 0 0 10 1 10 1 0 10 1 3 ") << "cue, first half, cue, second half";
    EXPECT_EQ(Text(5), "JOE ");
    CheckDocument(doc);
}

TEST_F(TaviDocStructureTest, Join_RefusesLockedAndOverlongParagraphs)
{
    Para(1)->SetFlags(PARA_SCENE_LOCKED);
    // The lock on paragraph 1 blocks the join from either side: here as the paragraph to be taken
    // in, on the next line as the one taking in its successor.
    EXPECT_EQ(doc.JoinWithNext(Para(0), true), 0);
    EXPECT_EQ(doc.JoinWithNext(Para(1), true), 0);
    Para(1)->SetFlags(0);
    DocPos last = Pos(7, 0);
    EXPECT_EQ(doc.JoinAtPos(last, true), 0) << "nothing follows the last paragraph";

    // Integer halving plus one makes the pair pass the limit by one or two: a limit of 101 would
    // give halves of 51 and a sum of 102.
    const std::string half(MaxSetTextLength / 2 + 1, 'w');
    SetText(1, half.c_str());
    SetText(2, half.c_str());
    const std::string before = Dump(doc);
    testsupport::UiRecorder ui;
    doc.JoinWithNext(Para(1), false);
    EXPECT_EQ(Dump(doc), before) << "a join that would pass the text limit is refused";
    ASSERT_EQ(ui.boxes.texts.size(), 1u) << "with a message, not the sound alone";
    EXPECT_NE(ui.boxes.texts[0].find("16,375"), std::string::npos);
    CheckDocument(doc);
}

TEST_F(TaviDocStructureTest, CanMerge_FollowsTheSpeechRules)
{
    BuildScript(doc, {{PT_ACTION, "a"}, {PT_ACTION, "b"}, {PT_CUE, "JOE"}, {PT_DIALOGUE, "x"}, {PT_CUE, "JOE (V.O.)"},
                      {PT_DIALOGUE, "y"}, {PT_CUE, "MARY"}, {PT_DIALOGUE, "z"}, {PT_CUE, "?"}, {PT_DIALOGUE, "w"}});
    // Speeches merge by speaker: 3 and 5 pass because "(V.O.)" does not make another JOE, 3 and 7
    // fail on JOE against MARY, and 7 and 9 pass because a cue of "?" does not stand in the way.
    // Two cues stay apart even for the same name, as 2 and 4 show, and a paragraph can't merge
    // with itself.
    const struct {
        int a, b;
        bool expected;
    } cases[] = {{0, 1, true}, {1, 2, false}, {2, 4, false}, {3, 5, true}, {3, 7, false}, {7, 9, true},
                 {2, 3, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
        EXPECT_EQ(doc.CanMergeParagraphs(Para(c.a), Para(c.b)), c.expected);
    }
    // Paragraphs 0 and 1 could merge in the table above; a difference in centring alone is enough
    // to stop them.
    Para(1)->SetFlags(PARA_CENTRED);
    EXPECT_FALSE(doc.CanMergeParagraphs(Para(0), Para(1)));
}

TEST_F(TaviDocStructureTest, DeleteBetween_WholeDialogueTakesItsCue)
{
    // Length minus two is the last character before the closing blank, and a range up to there
    // already counts as the whole speech.
    CParagraph* chain = doc.DeleteBetween(Pos(3, 0), Pos(3, Para(3)->GetLength() - 2));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetType(), PT_CUE);
    ASSERT_NE(chain->GetNext(), nullptr);
    EXPECT_EQ(chain->GetNext()->GetType(), PT_DIALOGUE);
    EXPECT_EQ(Types(), "4 0 0 10 1 3 ");
    // The removed paragraphs belong to the caller, who has to free them.
    CTaviDoc::FreeParagraphChain(chain);
    CheckDocument(doc);
}

TEST_F(TaviDocStructureTest, InsertChain_WithWholeEndsJoinsNothing)
{
    auto* chain = new CParagraph("FIRST", PT_ACTION);
    auto* second = new CParagraph("SECOND", PT_ACTION);
    chain->SetNext(second);
    second->SetPrev(chain);
    // The flags on the first paragraph tell whether the chain's ends are whole: 3 means both are,
    // so neither is joined to its neighbour, while 0 means both are partial.
    chain->SetChainFlags(3);
    doc.InsertChainAtPos(Pos(1, 0), chain);
    EXPECT_EQ(Text(1), "FIRST ");
    EXPECT_EQ(Text(2), "SECOND ");
    EXPECT_EQ(Text(3), "Joe opens the \2fridge\5. It is empty. ");
    CheckDocument(doc);

    auto* part = new CParagraph("middle ", PT_ACTION);
    part->SetChainFlags(0);
    doc.InsertChainAtPos(Pos(3, 4), part);
    EXPECT_EQ(Text(3), "Joe middle opens the \2fridge\5. It is empty. ") << "partial ends join both halves";
    CheckDocument(doc);
}

TEST_F(TaviDocStructureTest, RemovingEverything_LeavesOneEmptyAction)
{
    // Opens the one undo group that both removals below fall into, which is why a single undo
    // brings back the whole script.
    doc.UndoAddHead(UG_CUT, 0, 0);
    CParagraph* chain = doc.RemoveParagraphRange(Para(0), Para(7), false);
    EXPECT_EQ(Types(), "0 ");
    EXPECT_TRUE(Para(0)->IsEmpty());
    EXPECT_NE(chain, nullptr);
    // Even removing the sole remaining paragraph must leave an empty action behind.
    doc.RemoveParagraph(Para(0));
    EXPECT_EQ(Types(), "0 ");
    CheckDocument(doc);
    doc.OnEditUndo();
    CTaviDoc fresh;
    BuildScript(fresh, StandardScript());
    EXPECT_EQ(Dump(doc), Dump(fresh));
}

TEST_F(TaviDocStructureTest, Convert_RefusesLockedAndInteriorHeadersAndTogglesActs)
{
    // The designators are read from global settings, so they are reset before a heading is checked
    // against them.
    ResetHeaderWords(g_Settings.HeaderWords);
    doc.UpdateCurrentPara(nullptr, Para(0));
    doc.DoCmdConvertCurrentPara(PT_ACTION);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Scene headers beginning with an interior or exterior designator can't be converted.");
    Para(1)->SetFlags(PARA_SCENE_LOCKED);
    doc.UpdateCurrentPara(nullptr, Para(1));
    doc.DoCmdConvertCurrentPara(PT_TRANS_OUT);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[1], "Locked paragraphs can't be converted.");
    EXPECT_EQ(doc.GetUndoGroupCount(), 0) << "no group before the checks pass";

    Para(1)->SetFlags(0);
    doc.ConvertParaAt(nullptr, Para(1), PT_ACT);
    doc.UpdateCurrentPara(nullptr, Para(1));
    doc.DoCmdActSeqToggle();
    EXPECT_EQ(doc.GetCurrentPara()->GetType(), PT_SEQUENCE);
    doc.DoCmdActSeqToggle();
    EXPECT_EQ(doc.GetCurrentPara()->GetType(), PT_ACT);
}

TEST_F(TaviDocStructureTest, ConvertToCapitalsType_UpperCasesTheText)
{
    // Capitals depend on the type's flag in this document's print setup, so it must be set before
    // the conversion.
    doc.GetPrintSetup().m_types[PT_TRANS_OUT].flags |= TF_CAPS;
    doc.UndoAddHead(UG_CONVERSION, 4, -2);
    doc.ConvertParaAt(nullptr, Para(4), PT_TRANS_OUT);
    EXPECT_EQ(Text(4), "MARY ENTERS, \1GUILTY\4. ");
    EXPECT_EQ(Para(4)->GetType(), PT_TRANS_OUT);
    doc.OnEditUndo();
    // Lower case can't be worked out from the capitals, so undo has to bring back the recorded
    // text.
    EXPECT_EQ(Text(4), "MARY enters, \1guilty\4. ");
}

TEST_F(TaviDocStructureTest, ConvertToDialogue_MakesAKnownNameTheCue)
{
    BuildScript(doc, {{PT_ACTION, "Mary"}, {PT_ACTION, "I was hungry."}, {PT_ACTION, "Nobody"}, {PT_ACTION, "Hi."}});
    // Makes MARY a known name. "Mary" above the converted line then turns into the cue despite its
    // different case, whereas "Nobody" stays action and a cue is inserted after it.
    doc.AddCueCandidate("MARY", -1, 2);
    doc.UpdateCurrentPara(nullptr, Para(1));
    doc.DoCmdConvertCurrentPara(PT_DIALOGUE);
    EXPECT_EQ(Types(), "10 1 0 0 ");
    doc.UpdateCurrentPara(nullptr, Para(3));
    doc.DoCmdConvertCurrentPara(PT_DIALOGUE);
    EXPECT_EQ(Types(), "10 1 0 10 1 ") << "an unknown name gets a new empty cue";
    EXPECT_EQ(Text(3), " ");
}

TEST_F(TaviDocStructureTest, NoteOfARemovedParagraph_ComesBackWithUndoAndGoesWithTheEntry)
{
    auto* note = new CParaNote(Para(4));
    note->SetName(EF_NAME, "check the prop");
    doc.AttachParaNote(note);
    doc.DoCmdRemovePara(Para(4));
    // The note leaves the note list with its paragraph (an entry of its own keeps it): a
    // note on a paragraph out of the script is damage to the integrity check.
    EXPECT_EQ(doc.GetNoteList().GetCount(), 0);
    doc.OnEditUndo();
    // Comparing pointers shows that undo puts back the same note object and not a copy.
    EXPECT_EQ(doc.GetParaNote(Para(4)), note);
    EXPECT_EQ(doc.GetNoteList().GetCount(), 1);
    doc.OnEditRedo();
    doc.UndoFlushCue();
    EXPECT_EQ(doc.GetNoteList().GetCount(), 0) << "no note keeps pointing at a freed paragraph";
}

TEST_F(TaviDocStructureTest, DeleteSection_RemovesUpToTheNextHeadingOfItsLevel)
{
    BuildScript(doc, {{PT_ACT, "ACT ONE"}, {PT_SCENE, "INT. A - DAY"}, {PT_ACTION, "a"}, {PT_SCENE, "EXT. B - DAY"},
                      {PT_ACTION, "b"}, {PT_ACT, "ACT TWO"}, {PT_ACTION, "c"}});
    const std::string before = Dump(doc);
    // Paragraph 3 is a scene, so the section runs through 4 and stops at ACT TWO, which then takes
    // index 3. Deleting from an act below also takes the scenes inside it.
    doc.DeleteSection(Para(3));
    EXPECT_EQ(Types(), "6 4 0 6 0 ");
    EXPECT_EQ(doc.GetCurrentPara(), Para(3));
    doc.DeleteSection(Para(0));
    EXPECT_EQ(Types(), "6 0 ");
    Para(1)->SetFlags(PARA_SCENE_LOCKED);
    doc.DeleteSection(Para(0));
    EXPECT_EQ(boxes.texts.size(), 1u);
    Para(1)->SetFlags(0);
    // Two undos suffice for the two deletions that went through, so the refused one can't have
    // left a group of its own.
    doc.OnEditUndo();
    doc.OnEditUndo();
    EXPECT_EQ(Dump(doc), before);
}

TEST_F(TaviDocStructureTest, JoinScriptElement_JoinsOnlyAdjacentHeadings)
{
    BuildScript(doc, {{PT_SCENE, "INT. A - DAY"}, {PT_SCENE, "EXT. B - DAY"}, {PT_ACTION, "a"}, {PT_SCENE, "INT. C - DAY"}});
    ELEMENT_NODE* nodes[3];
    int n = 0;
    // Paragraph 2 gets no node, so the second and third nodes are neighbours in the list but not
    // in the script.
    for (int i : {0, 1, 3}) {
        auto* detail = new CMappedElement(Para(i));
        detail->SetType(ET_SCENE_DETAIL);
        nodes[n++] = doc.GetScriptOrderList().AddElement(detail);
    }
    const std::string before = Dump(doc);
    EXPECT_EQ(doc.DoCmdJoinScriptElement(nodes[1]), 0) << "an action paragraph stands between the headings";
    EXPECT_EQ(Dump(doc), before);
    EXPECT_EQ(doc.DoCmdJoinScriptElement(nodes[2]), 0) << "no next node";
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);

    EXPECT_EQ(doc.DoCmdJoinScriptElement(nodes[0]), 1);
    // The first heading's closing blank goes and no separator is put in, so DAY and EXT. touch.
    EXPECT_EQ(Text(0), "INT. A - DAYEXT. B - DAY ");
    doc.OnEditUndo();
    EXPECT_EQ(Dump(doc), before);
    // "INT. " is five characters long, so offset 5 starts the new heading at "A - DAY".
    doc.DoCmdSplitScriptElement(nodes[0], 5);
    EXPECT_EQ(Text(1), "A - DAY ");
    doc.GetScriptOrderList().Clear();
}
