// Story structure commands: each scripted session checks the model after every step and
// ends undoing back to the byte-identical start and redoing to the same end.
#include "tests/document/StoryFixture.h"

#include "common/SoundCodes.h"
#include "editor/CScriptEditor.h"
#include "production/CBreakdownPage.h"

using namespace storytest;

namespace {

constexpr COLORREF kRelative = 0x02000000;

} // namespace

TEST_F(StoryTest, Fixture_PlacesStepsInBothLists)
{
    CheckStory(doc);
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 a b @4 c @6 @7 d");
    EXPECT_EQ(Order(doc.GetChronoList()), "a b c Later d");
}

// A thread without colours of its own shows those it is drawn in, its parent's: an OK
// with nothing changed keeps the look instead of turning it black.
TEST_F(StoryTest, ThreadProps_ShowsTheInheritedColours)
{
    doc.SetThreadColors(plot, kRelative | RGB(200, 0, 0), kRelative | RGB(0, 0, 90));
    doc.UndoFlushCue();
    dialogs.fake.threadAnswers.push_back(THREAD_PROPS{});
    doc.DoCmdThreadProps(sub);
    ASSERT_EQ(dialogs.fake.shownThreads.size(), 1u);
    EXPECT_EQ(dialogs.fake.shownThreads[0].foreground, kRelative | RGB(200, 0, 0));
    EXPECT_EQ(dialogs.fake.shownThreads[0].background, kRelative | RGB(0, 0, 90));
    COLORREF foreground = 0, background = 0;
    sub->GetColors(foreground, background);
    EXPECT_EQ(foreground, kRelative | RGB(200, 0, 0));
    EXPECT_EQ(background, kRelative | RGB(0, 0, 90));
    CheckStory(doc);
}

TEST_F(StoryTest, Threads_InsertEditParentRelocateRemove)
{
    const int groups = doc.GetUndoGroupCount();
    // Cancelled: nothing.
    EXPECT_EQ(doc.DoCmdInsertThread("X", nullptr), nullptr);
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);

    // Inserted before SUB, it takes SUB's parent; the offer is the first free name and the
    // background of the third thread.
    dialogs.fake.threadAnswers.push_back(THREAD_PROPS{});
    ELEMENT_NODE* node = doc.DoCmdInsertThread(nullptr, sub);
    ASSERT_NE(node, nullptr);
    auto* added = static_cast<CThread*>(node->element);
    ASSERT_EQ(dialogs.fake.shownThreads.size(), 2u);
    const THREAD_PROPS& shown = dialogs.fake.shownThreads.back();
    EXPECT_EQ(shown.title.Str(), "Insert Thread");
    EXPECT_EQ(shown.name.Str(), "untitled thread 1");
    EXPECT_EQ(shown.foreground, kRelative);
    EXPECT_EQ(shown.background, kRelative | RGB(190, 186, 218));
    EXPECT_EQ(Order(doc.GetThreadList()), "PLOT untitled thread 1 SUB");
    EXPECT_EQ(added->GetParent(), plot);
    EXPECT_EQ(doc.GetCurrentElement(), added);
    CheckStory(doc);

    // Properties: the same values drop the group; changed ones are applied, colours
    // palette-relative.
    const int before = doc.GetUndoGroupCount();
    doc.DoCmdSetThreadProps(added, added->GetForeground(), added->GetBackground(), "", "untitled thread 1");
    EXPECT_EQ(doc.GetUndoGroupCount(), before);
    doc.DoCmdSetThreadProps(added, RGB(1, 2, 3), added->GetBackground(), "Subplot", "ROMANCE");
    EXPECT_EQ(added->GetForeground(), kRelative | RGB(1, 2, 3));
    EXPECT_EQ(added->GetName().Str(), "ROMANCE");
    EXPECT_EQ(added->GetName(EF_THREAD_TYPE).Str(), "Subplot");
    CheckStory(doc);
    // The dialog shows the thread's values and applies what was changed in it.
    THREAD_PROPS answer;
    answer.type = "Love story";
    dialogs.fake.threadAnswers.push_back(answer);
    doc.DoCmdThreadProps(added);
    EXPECT_EQ(dialogs.fake.shownThreads.back().title.Str(), "Edit Thread Properties");
    EXPECT_EQ(dialogs.fake.shownThreads.back().type.Str(), "Subplot");
    EXPECT_EQ(added->GetName(EF_THREAD_TYPE).Str(), "Love story");
    EXPECT_EQ(added->GetName().Str(), "ROMANCE");
    ui.sounds.clear();
    doc.DoCmdThreadProps(a);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});

    // Parent refusals leave everything as it was.
    const std::string unchanged = AllDump(doc);
    doc.DoCmdSetParentThread(plot, plot);
    EXPECT_EQ(ui.boxes.Last(), "An item can't act as its own parent.");
    doc.DoCmdSetParentThread(plot, sub);
    EXPECT_EQ(ui.boxes.Last(), "A descendant of an item can't serve as that item's parent.");
    doc.DoCmdRelocateThread(plot, sub, false); // SUB's parent is PLOT itself
    EXPECT_EQ(ui.boxes.texts.size(), 3u);
    EXPECT_EQ(AllDump(doc), unchanged);

    // Dropped before PLOT, SUB leaves PLOT for PLOT's parent (none).
    doc.DoCmdRelocateThread(sub, plot, false);
    EXPECT_EQ(Order(doc.GetThreadList()), "SUB PLOT ROMANCE");
    EXPECT_EQ(sub->GetParent(), nullptr);
    CheckStory(doc);

    // Removing PLOT asks with its count less one (steps a, d and the child ROMANCE).
    ui.boxes.answer = IDNO;
    doc.DoCmdRemoveThread(plot);
    EXPECT_EQ(ui.boxes.Last(), "That thread contains 3 step(s).  Delete anyway?");
    EXPECT_EQ(Order(doc.GetThreadList()), "SUB PLOT ROMANCE");
    ui.boxes.answer = IDYES;
    doc.DoCmdRemoveThread(plot);
    EXPECT_EQ(Order(doc.GetThreadList()), "SUB ROMANCE");
    EXPECT_EQ(a->GetThread(), nullptr);
    EXPECT_EQ(d->GetThread(), nullptr);
    EXPECT_EQ(added->GetParent(), nullptr);
    CheckStory(doc);

    // Not listed: the error sound, no group.
    ui.sounds.clear();
    const int now = doc.GetUndoGroupCount();
    doc.DoCmdRemoveThread(nullptr);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    EXPECT_EQ(doc.GetUndoGroupCount(), now);

    UndoAllAndRedo(doc, start, AllDump(doc));
}

TEST_F(StoryTest, RemovingAThread_GivesItsStepsAndChildrenItsParent)
{
    auto* child = AddThread("CHILD", sub);
    auto* other = AddThread("OTHER", sub);
    doc.SetStepThread(c, sub);
    doc.UndoFlushCue();
    const std::string before = AllDump(doc);
    doc.DoCmdRemoveThread(sub);
    EXPECT_EQ(child->GetParent(), plot);
    EXPECT_EQ(other->GetParent(), plot);
    EXPECT_EQ(b->GetThread(), plot);
    EXPECT_EQ(c->GetThread(), plot);
    EXPECT_EQ(doc.GetCurrentElement(), plot);
    CheckStory(doc);
    UndoAllAndRedo(doc, before, AllDump(doc));
}

TEST_F(StoryTest, Steps_InsertToggleDropMarkRemove)
{
    // A scene with a synopsis and no steps gives its first step the synopsis.
    doc.GetBreakdownPage(Para(4))->SetName(PF_SYNOPSIS, "It rains.");
    ASSERT_TRUE(doc.DoCmdRemoveOutlineElement(c, false));
    const std::string begin = AllDump(doc);
    const int groupsAtBegin = doc.GetUndoGroupCount();
    CStep* rain = doc.DoCmdInsertOutlineStep(Detail(4));
    EXPECT_EQ(rain->GetName().Str(), "It rains.");
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 a b @4 It rains. @6 @7 d");
    EXPECT_EQ(Order(doc.GetChronoList()), "a b It rains. Later d");
    CheckStory(doc);

    // At a heading with steps: after them, in both lists; no synopsis taken.
    CStep* e = doc.DoCmdInsertOutlineStep(Detail(0));
    doc.SetItemString(e, EF_NAME, "e");
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 a b e @4 It rains. @6 @7 d");
    EXPECT_EQ(Order(doc.GetChronoList()), "a b e It rains. Later d");
    CheckStory(doc);

    // From the explorer with a thread: after that thread's last step, on the thread.
    ELEMENT_NODE* f = doc.DoCmdInsertExplorerStep(nullptr, sub);
    doc.SetItemString(f->element, EF_NAME, "f");
    EXPECT_EQ(Order(doc.GetChronoList()), "a b f e It rains. Later d");
    EXPECT_EQ(static_cast<CStep*>(f->element)->GetThread(), sub);
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 a b f e @4 It rains. @6 @7 d");
    CheckStory(doc);

    // A divider goes after the current outline element's chronological entry.
    doc.SelectElement(nullptr, a);
    doc.DoCmdInsertOutlineDivider(ET_CHRONO_DIVIDER);
    EXPECT_EQ(Order(doc.GetChronoList()), "a - b f e It rains. Later d");
    CheckStory(doc);

    // O.S. takes the step out of the outline and back in next to its chronological
    // neighbour.
    doc.DoCmdToggleStepOS(d);
    EXPECT_TRUE(d->GetOffScreen());
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 a b f e @4 It rains. @6 @7");
    CheckStory(doc);
    doc.DoCmdToggleStepOS(d);
    EXPECT_FALSE(d->GetOffScreen());
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 a b f e @4 It rains. d @6 @7");
    CheckStory(doc);

    // Dropped after d: both lists follow, and a takes d's thread.
    doc.DoCmdSetStepThread(d, sub);
    doc.DoCmdDropStep(a, d, true);
    EXPECT_EQ(Order(doc.GetChronoList()), "- b f e It rains. Later d a");
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 b f e @4 It rains. d a @6 @7");
    EXPECT_EQ(a->GetThread(), sub);
    CheckStory(doc);

    // Implemented steps: not deleted, not toggled; a drop asks and, confirmed, moves only
    // the chronological entry.
    doc.DoCmdSetStepImplemented(nullptr, b, 1, Para(0));
    EXPECT_TRUE(b->GetImplemented());
    const std::string marked = AllDump(doc);
    EXPECT_FALSE(doc.DoCmdRemoveOutlineElement(b, false));
    EXPECT_EQ(ui.boxes.Last(), "Implemented (checked) steps can't be deleted.");
    ui.sounds.clear();
    doc.DoCmdToggleStepOS(b);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    ui.boxes.answer = IDCANCEL;
    doc.DoCmdDropStep(b, d, false);
    EXPECT_EQ(ui.boxes.Last(),
              "This step has been marked as implemented and therefore will not be repositioned within the Step View.");
    EXPECT_EQ(AllDump(doc), marked);
    ui.boxes.answer = IDOK;
    doc.DoCmdDropStep(b, d, false);
    EXPECT_EQ(Order(doc.GetChronoList()), "- f e It rains. Later b d a");
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 b f e @4 It rains. d a @6 @7");
    CheckStory(doc);

    // Neither a step nor a divider: the error sound; a divider is removed.
    ui.sounds.clear();
    EXPECT_FALSE(doc.DoCmdRemoveOutlineElement(Detail(0), false));
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    ui.sounds.clear();
    EXPECT_FALSE(doc.DoCmdRemoveOutlineElement(nullptr, true));
    EXPECT_TRUE(ui.sounds.empty()) << "quiet";
    EXPECT_TRUE(doc.DoCmdRemoveOutlineElement(later, false));
    EXPECT_EQ(UndoName(), "Undo Remove Divider");
    EXPECT_EQ(Order(doc.GetChronoList()), "- f e It rains. b d a");
    CheckStory(doc);

    UndoAllAndRedo(doc, begin, AllDump(doc), doc.GetUndoGroupCount() - groupsAtBegin);
}

// Splitting and joining chronological entries: texts, kinds, threads and marks.
TEST_F(StoryTest, SplitAndJoin_Table)
{
    struct CASE {
        const char* what;
        int offset;
        bool implemented;
        const char* chrono;
        const char* marks; // implemented flags of the two parts
    };
    const CASE splits[] = {
        {"at the start", 0, true, "a - abcd b", "01"},
        {"in the middle", 2, true, "a ab cd b", "11"},
        {"at the end", 4, true, "a abcd - b", "10"},
        {"plain", 2, false, "a ab cd b", "00"},
    };
    for (const CASE& k : splits) {
        SCOPED_TRACE(k.what);
        auto* step = new CStep;
        step->SetName(EF_NAME, "abcd");
        step->SetImplemented(k.implemented);
        doc.InsertChronoElement(step, ChronoNode(b));
        doc.SetStepThread(step, sub);
        doc.RemoveChronoElement(ChronoNode(c));
        doc.RemoveChronoElement(ChronoNode(later));
        doc.RemoveChronoElement(ChronoNode(d));
        doc.UndoFlushCue();
        const std::string before = AllDump(doc);
        ELEMENT_NODE* added = doc.DoCmdSplitChronoElement(ChronoNode(step), k.offset);
        ASSERT_NE(added, nullptr);
        auto* second = static_cast<CStep*>(added->element);
        EXPECT_EQ(Order(doc.GetChronoList()), k.chrono);
        EXPECT_EQ(second->GetThread(), sub);
        EXPECT_EQ(std::string() + (step->GetImplemented() ? '1' : '0') + (second->GetImplemented() ? '1' : '0'),
                  k.marks);
        CheckStory(doc);
        UndoAllAndRedo(doc, before, AllDump(doc));
        // Joined again (one part is empty or both agree), the two are one step again.
        EXPECT_EQ(doc.DoCmdJoinChronoElement(ChronoNode(step)), 1);
        EXPECT_EQ(step->GetName().Str(), "abcd");
        EXPECT_EQ(step->GetImplemented() != 0, k.implemented);
        EXPECT_EQ(Order(doc.GetChronoList()), "a abcd b");
        CheckStory(doc);
        SetUp();
    }
}

TEST_F(StoryTest, SplitDivider_AtItsEndStartsAStep)
{
    ELEMENT_NODE* added = doc.DoCmdSplitChronoElement(ChronoNode(later), 5);
    EXPECT_EQ(added->element->GetType(), ET_STEP);
    added = doc.DoCmdSplitChronoElement(ChronoNode(later), 2);
    EXPECT_EQ(added->element->GetType(), ET_CHRONO_DIVIDER);
    EXPECT_EQ(Order(doc.GetChronoList()), "a b c La ter - d");
    CheckStory(doc);
    ui.sounds.clear();
    EXPECT_EQ(doc.DoCmdSplitChronoElement(nullptr, 0), nullptr);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    UndoAllAndRedo(doc, start, AllDump(doc));
}

TEST_F(StoryTest, JoinSteps_OfDifferentThreadsOnlyWhenOneIsEmpty)
{
    // a (PLOT) and b (SUB) both hold text: refused.
    EXPECT_EQ(doc.DoCmdJoinChronoElement(ChronoNode(a)), 0);
    EXPECT_EQ(AllDump(doc), start);
    // c is not followed by a step: refused.
    EXPECT_EQ(doc.DoCmdJoinChronoElement(ChronoNode(c)), 0);
    // An empty first step takes the second's thread and mark.
    doc.SetItemString(a, EF_NAME, "");
    doc.SetStepImplemented(b, 1);
    doc.UndoFlushCue();
    const std::string before = AllDump(doc);
    EXPECT_EQ(doc.DoCmdJoinChronoElement(ChronoNode(a)), 1);
    EXPECT_EQ(a->GetName().Str(), "b");
    EXPECT_EQ(a->GetThread(), sub);
    EXPECT_TRUE(a->GetImplemented());
    EXPECT_EQ(Order(doc.GetChronoList()), "b c Later d");
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 b @4 c @6 @7 d");
    EXPECT_EQ(sub->GetListRefs(), 2u) << "the list and the surviving step";
    CheckStory(doc);
    UndoAllAndRedo(doc, before, AllDump(doc));
}

TEST_F(StoryTest, DividersAndRevert)
{
    doc.DoCmdRemoveChronoDividers();
    EXPECT_EQ(Order(doc.GetChronoList()), "a b c d");
    const int groups = doc.GetUndoGroupCount();
    doc.DoCmdRemoveChronoDividers();
    EXPECT_EQ(ui.boxes.Last(), "No dividers present");
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);
    CheckStory(doc);

    // The step view's revert puts each outline run of steps into chronological order.
    doc.DoCmdRelocateChronoElement(b, a);
    doc.DoCmdRelocateChronoElement(d, c);
    EXPECT_EQ(Order(doc.GetChronoList()), "b a d c");
    doc.DoCmdRevertSteps(false);
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 b a @4 c @6 @7 d");
    CheckStory(doc);
    // Nothing left to change: the error sound and no group.
    ui.sounds.clear();
    const int now = doc.GetUndoGroupCount();
    doc.DoCmdRevertSteps(false);
    ASSERT_FALSE(ui.sounds.empty());
    EXPECT_EQ(ui.sounds.back(), SOUND_ERROR);
    EXPECT_EQ(doc.GetUndoGroupCount(), now);

    // The chronological view's revert asks before removing dividers and follows the outline.
    doc.DoCmdInsertOutlineDivider(ET_CHRONO_DIVIDER);
    ui.boxes.answer = IDCANCEL;
    const std::string asked = AllDump(doc);
    doc.DoCmdRevertSteps(true);
    EXPECT_EQ(ui.boxes.Last(), "This operation will remove all dividers");
    EXPECT_EQ(AllDump(doc), asked);
    ui.boxes.answer = IDOK;
    doc.DoCmdRevertSteps(true);
    EXPECT_EQ(Order(doc.GetChronoList()), "b a c d");
    CheckStory(doc);
    UndoAllAndRedo(doc, start, AllDump(doc));
}

TEST_F(StoryTest, RelocateScript_MovesSectionsWithTheirOutline)
{
    // Test mode: an answer, no message, no group.
    const int groups = doc.GetUndoGroupCount();
    EXPECT_EQ(doc.DoCmdRelocateScript(Detail(4), Detail(0), false, true), 1);
    EXPECT_EQ(doc.DoCmdRelocateScript(Detail(6), Detail(7), false, true), 0);
    EXPECT_TRUE(ui.boxes.texts.empty());
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);
    // Where it already stands: nothing.
    EXPECT_EQ(doc.DoCmdRelocateScript(Detail(4), Detail(6), false, false), 0);
    // Into its own contents: refused with the message.
    EXPECT_EQ(doc.DoCmdRelocateScript(Detail(6), Detail(7), false, false), 0);
    EXPECT_EQ(ui.boxes.Last(), "An item can't be inserted into its own contents");
    EXPECT_EQ(AllDump(doc), start);

    // The garden scene with its step goes first.
    EXPECT_EQ(doc.DoCmdRelocateScript(Detail(4), Detail(0), false, false), 1);
    EXPECT_EQ(Para(0)->GetPlainText().Str(), "EXT. GARDEN - DAY");
    EXPECT_EQ(Para(2)->GetPlainText().Str(), "INT. KITCHEN - NIGHT");
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 c @2 a b @6 @7 d");
    CheckStory(doc);

    // The sequence heading alone goes to the end; its scene stays.
    EXPECT_EQ(doc.DoCmdRelocateScript(Detail(6), nullptr, true, false), 1);
    EXPECT_EQ(Para(8)->GetPlainText().Str(), "THE CHASE");
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 c @2 a b @6 d @8");
    CheckStory(doc);

    // A step between scenes; an implemented one may not change its scene.
    doc.DoCmdRelocateScriptStep(Node(c), Node(b));
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 @2 a c b @6 d @8");
    doc.DoCmdSetStepImplemented(nullptr, a, 1, nullptr);
    const std::string marked = AllDump(doc);
    doc.DoCmdRelocateScriptStep(Node(a), Node(d));
    EXPECT_EQ(ui.boxes.Last(), "A step that has been implemented (checked) can't be moved to a new scene.");
    EXPECT_EQ(AllDump(doc), marked);
    doc.DoCmdRelocateScriptStep(Node(a), Node(b));
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 @2 c a b @6 d @8");
    CheckStory(doc);

    // A chronological divider moves with its group; not into it.
    const int before = doc.GetUndoGroupCount();
    EXPECT_EQ(doc.DoCmdRelocateChrono(c, later, false), 1) << "right after itself";
    EXPECT_EQ(doc.GetUndoGroupCount(), before);
    EXPECT_EQ(doc.DoCmdRelocateChrono(later, a, true), 1);
    EXPECT_EQ(doc.DoCmdRelocateChrono(later, a, false), 1);
    EXPECT_EQ(Order(doc.GetChronoList()), "Later d a b c");
    // The divider's group is every step up to the next divider.
    EXPECT_EQ(doc.DoCmdRelocateChrono(later, b, false), 0);
    EXPECT_EQ(ui.boxes.Last(), "An item can't be inserted into its own contents");
    CheckStory(doc);

    doc.DoCmdSetStepImplemented(nullptr, a, 0, nullptr);
    UndoAllAndRedo(doc, start, AllDump(doc));
}

TEST_F(StoryTest, RelocateScript_RefusesLockedParagraphs)
{
    Para(5)->SetFlags(BYTE(Para(5)->GetFlags() | PARA_SCENE_LOCKED));
    const std::string locked = AllDump(doc);
    EXPECT_EQ(doc.DoCmdRelocateScript(Detail(4), Detail(0), false, true), 0);
    EXPECT_TRUE(ui.boxes.texts.empty());
    EXPECT_EQ(doc.DoCmdRelocateScript(Detail(4), Detail(0), false, false), 0);
    EXPECT_EQ(ui.boxes.Last(), "Locked paragraphs can't be relocated");
    EXPECT_EQ(AllDump(doc), locked);
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
}

TEST_F(StoryTest, Checklist_AddRenameMoveDeleteDefaults)
{
    CElement* kitchen = Detail(0);
    doc.DoCmdSetDetailFlag(nullptr, kitchen, 2, true);
    EXPECT_TRUE(static_cast<CDetail*>(kitchen)->TestFlag(2));

    dialogs.fake.texts = {"  Pace  "};
    EXPECT_EQ(doc.DoCmdAddDetailFlag(), 7);
    EXPECT_EQ(dialogs.fake.asked.back(), "Checklist Item|Enter checklist item text:|");
    EXPECT_EQ(doc.GetChecklistItem(7).Str(), "Pace");
    dialogs.fake.texts = {""};
    EXPECT_EQ(doc.DoCmdAddDetailFlag(), -1) << "an empty answer";

    // Unchanged and empty answers rename nothing.
    const int groups = doc.GetUndoGroupCount();
    dialogs.fake.texts = {"Pace", " "};
    doc.DoCmdRenameDetailFlag(7);
    doc.DoCmdRenameDetailFlag(7);
    EXPECT_EQ(dialogs.fake.asked.back(), "Checklist Item|Enter checklist item text:|Pace");
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);
    dialogs.fake.texts = {"Tempo"};
    doc.DoCmdRenameDetailFlag(7);
    EXPECT_EQ(doc.GetChecklistItem(7).Str(), "Tempo");

    // Moving an item takes its marks along.
    doc.DoCmdSwapDetailFlag(2, 7);
    EXPECT_EQ(doc.GetChecklistItem(2).Str(), "Tempo");
    EXPECT_EQ(doc.GetChecklistItem(7).Str(), "Demonstrates character");
    EXPECT_FALSE(static_cast<CDetail*>(kitchen)->TestFlag(2));
    EXPECT_TRUE(static_cast<CDetail*>(kitchen)->TestFlag(7));
    CheckStory(doc);

    // Deleting clears the marks.
    doc.DoCmdDeleteDetailFlag(7);
    EXPECT_TRUE(doc.GetChecklistItem(7).IsEmpty());
    EXPECT_FALSE(static_cast<CDetail*>(kitchen)->TestFlag(7));
    const int afterDelete = doc.GetUndoGroupCount();
    doc.DoCmdDeleteDetailFlag(7);
    EXPECT_EQ(doc.GetUndoGroupCount(), afterDelete) << "a free slot";

    // The defaults come back; a default already at a later slot is moved with its marks.
    doc.DoCmdSetDetailFlag(nullptr, kitchen, 2, true);
    doc.DoCmdSwapDetailFlag(0, 9);
    doc.DoCmdDetailFlagDefault();
    for (int i = 0; i < 7; i++)
        EXPECT_FALSE(doc.GetChecklistItem(i).IsEmpty()) << i;
    EXPECT_EQ(doc.GetChecklistItem(0).Str(), "Begins with an action that's underway");
    EXPECT_EQ(doc.GetChecklistItem(2).Str(), "Demonstrates character");
    EXPECT_FALSE(static_cast<CDetail*>(kitchen)->TestFlag(2)) << "Tempo's mark goes with Tempo's text";
    EXPECT_TRUE(doc.GetChecklistItem(9).IsEmpty());
    const int restored = doc.GetUndoGroupCount();
    doc.DoCmdDetailFlagDefault();
    EXPECT_EQ(doc.GetUndoGroupCount(), restored) << "nothing to restore";
    CheckStory(doc);

    // Full: the seventeenth item is refused before anything is asked.
    for (int i = 7; i < CTaviDoc::ChecklistItemCount; i++) {
        dialogs.fake.texts = {CString::Formatted("Item %d", i)};
        EXPECT_EQ(doc.DoCmdAddDetailFlag(), i);
    }
    const size_t asked = dialogs.fake.asked.size();
    EXPECT_EQ(doc.DoCmdAddDetailFlag(), -1);
    EXPECT_EQ(ui.boxes.Last(), "Limit is 16 checklist items.");
    EXPECT_EQ(dialogs.fake.asked.size(), asked);

    UndoAllAndRedo(doc, start, AllDump(doc));
}

TEST_F(StoryTest, Headers_InsertDeleteConvertStep)
{
    // Only while a heading is the current paragraph.
    doc.UpdateCurrentPara(nullptr, Para(1));
    EXPECT_EQ(doc.DoCmdInsertHeader(PT_SCENE, "INT. HALL - DAY"), nullptr);
    // Before the first heading at or after the current outline element; 253 takes that
    // heading's type.
    doc.UpdateCurrentPara(nullptr, Para(4));
    doc.SelectElement(nullptr, Detail(6));
    CParagraph* hall = doc.DoCmdInsertHeader(PT_SAME_AS_HEADING, "THE HALL");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetType(), PT_SEQUENCE);
    EXPECT_EQ(doc.GetParagraphIndex(hall), 6);
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 a b @4 c @6 @7 @8 d");
    CheckStory(doc);

    // A scene heading with implemented steps is kept.
    doc.DoCmdSetStepImplemented(nullptr, b, 1, nullptr);
    const std::string marked = AllDump(doc);
    doc.DoCmdDeleteHeader(Detail(0));
    EXPECT_EQ(ui.boxes.Last(), "That header contains implemented (checked) steps.");
    EXPECT_EQ(AllDump(doc), marked);

    // A scene with text in its body asks; cancelled, nothing; the heading alone goes.
    doc.DoCmdDeleteHeader(Detail(4));
    EXPECT_EQ(dialogs.fake.asked.back(), "delete scene 1");
    EXPECT_EQ(AllDump(doc), marked);
    dialogs.fake.headerAnswer = 1;
    doc.DoCmdDeleteHeader(Detail(4));
    EXPECT_EQ(Para(4)->GetPlainText().Str(), "Rain.");
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 a b c @5 @6 @7 d");
    CheckStory(doc);

    // An act or sequence heading goes alone, without a question.
    const size_t asked = dialogs.fake.asked.size();
    doc.DoCmdDeleteHeader(Detail(5));
    EXPECT_EQ(dialogs.fake.asked.size(), asked);
    EXPECT_EQ(Para(5)->GetPlainText().Str(), "THE CHASE");
    CheckStory(doc);

    // The last step becomes a scene heading at the end of the script.
    ELEMENT_NODE* node = doc.DoCmdConvertScriptStep(Node(d));
    ASSERT_NE(node, nullptr);
    CParagraph* last = doc.GetLastParagraph();
    EXPECT_EQ(last->GetType(), PT_SCENE);
    EXPECT_EQ(last->GetPlainText().Str(), "D");
    EXPECT_EQ(static_cast<CMappedElement*>(node->element)->GetParagraph(), last);
    EXPECT_EQ(Order(doc.GetChronoList()), "a b c Later");
    EXPECT_EQ(UndoName(), "Undo Convert Step");
    CheckStory(doc);

    UndoAllAndRedo(doc, start, AllDump(doc));
}

TEST_F(StoryTest, DeleteHeader_WithAnEmptyBodyGoesWhole)
{
    // The garden scene's body is one empty paragraph.
    doc.InsertParagraphAfter(new CParagraph("", PT_ACTION), Para(5));
    doc.RemoveParagraph(Para(5));
    doc.UndoFlushCue();
    const std::string before = AllDump(doc);
    doc.DoCmdDeleteHeader(Detail(4));
    EXPECT_TRUE(dialogs.fake.asked.empty());
    EXPECT_EQ(Para(4)->GetPlainText().Str(), "THE CHASE");
    CheckStory(doc);
    UndoAllAndRedo(doc, before, AllDump(doc));
}

// Converting a paragraph into a capitals type replaces it by an upper-cased copy; its note
// goes along, at its place in the note list.
TEST_F(StoryTest, CapitalsConversion_KeepsTheNote)
{
    for (int i : {1, 5}) {
        auto* note = new CParaNote(Para(i));
        note->SetName(EF_NOTE_TEXT, i == 1 ? "first" : "second");
        doc.AttachParaNote(note);
    }
    doc.UndoFlushCue();
    const std::string before = AllDump(doc);
    doc.UpdateCurrentPara(nullptr, Para(1));
    doc.DoCmdConvertCurrentPara(PT_TRANS_OUT);
    EXPECT_EQ(Para(1)->GetType(), PT_TRANS_OUT);
    EXPECT_EQ(Para(1)->GetPlainText().Str(), "JOE COOKS.");
    CElement* note = doc.GetParaNote(Para(1));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetName(EF_NOTE_TEXT).Str(), "first");
    EXPECT_EQ(doc.GetNoteList().IndexOf(note), 0);
    EXPECT_EQ(doc.GetNoteList().GetCount(), 2);
    CheckStory(doc);
    UndoAllAndRedo(doc, before, AllDump(doc));
}

// The outline views split and join steps as the chronological view does; a heading split
// at its end starts the scene's first step.
TEST_F(StoryTest, OutlineSplitAndJoin_StepsAndHeadingEnds)
{
    doc.SetItemString(a, EF_NAME, "abcd");
    doc.SetStepImplemented(a, 1);
    doc.UndoFlushCue();
    const std::string before = AllDump(doc);
    doc.DoCmdSplitScriptElement(Node(a), 2);
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 ab cd b @4 c @6 @7 d");
    EXPECT_EQ(Order(doc.GetChronoList()), "ab cd b c Later d");
    auto* second = static_cast<CStep*>(doc.GetScriptOrderList().GetElementAt(2));
    EXPECT_EQ(second->GetThread(), plot);
    EXPECT_TRUE(second->GetImplemented());
    CheckStory(doc);
    EXPECT_EQ(doc.DoCmdJoinScriptElement(Node(a)), 1);
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 abcd b @4 c @6 @7 d");
    EXPECT_EQ(doc.DoCmdJoinScriptElement(Node(b)), 0) << "a step before a heading";
    EXPECT_EQ(doc.DoCmdJoinScriptElement(Node(a)), 0) << "both hold text, their threads differ";

    doc.DoCmdSplitScriptElement(Node(Detail(4)), Para(4)->GetLength() - 1);
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 abcd b @4 - c @6 @7 d");
    EXPECT_EQ(UndoName(), "Undo Insert Step");
    CheckStory(doc);
    UndoAllAndRedo(doc, before, AllDump(doc));
}

// A selection that takes the whole of a scene with steps is neither cut nor dragged: only
// the scene explorer moves such scenes. The walk runs to the second paragraph after the
// selection, so the heading that follows a scene's last line closes it.
TEST_F(StoryTest, SceneWithSteps_SelectionsThatTakeItAreRefused)
{
    CScriptEditor editor{doc};
    struct Case {
        int from, to; // paragraph indices, whole paragraphs
        bool refused;
    } cases[] = {
        {4, 5, true},  // the garden, heading to last line
        {3, 5, true},  // and the kitchen's last line
        {7, 8, true},  // the last scene, to the end of the script
        {5, 5, false}, // the garden's body without its heading
        {4, 4, false}, // the heading alone: its scene is not taken whole
        {0, 1, false}, // the start of the kitchen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        CParagraph* last = Para(c.to);
        editor.SelectRange(DocPos(Para(c.from), 0), DocPos(last, last->GetLength() - 1));
        EXPECT_EQ(editor.SelectionHasSceneWithSteps(false), c.refused);
    }
    // Cut says why and leaves the script as it was.
    const std::string before = AllDump(doc);
    editor.SelectRange(DocPos(Para(4), 0), DocPos(Para(5), Para(5)->GetLength() - 1));
    EXPECT_FALSE(editor.Cut());
    EXPECT_EQ(ui.boxes.Last(), "Use the Scene Explorer to relocate scenes containing steps.");
    EXPECT_EQ(AllDump(doc), before);
}
