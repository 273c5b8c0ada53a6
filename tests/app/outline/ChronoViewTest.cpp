// The chrono view without a window: the story's order with its out-of-sequence gaps (an
// index kept over both lists), the current step of a current heading, dividers inserted
// after the current row, O.S. steps, and the thread picker both story views carry.
#include "tests/app/outline/OutlineFixture.h"

#include "app/outline/CChronoView.h"
#include "app/outline/CStepView.h"
#include "common/CAppSettings.h"
#include "common/SoundCodes.h"
#include "resources/CommandIds.h"
#include "tests/support/ScopedValue.h"

using namespace storytest;
using namespace outlinetest;

namespace {

class ChronoViewTest : public StoryTest {
protected:
    void SetUp() override
    {
        StoryTest::SetUp();
        chrono = std::make_unique<ViewUnderTest<CChronoView>>(doc);
        steps = std::make_unique<ViewUnderTest<CStepView>>(doc);
    }
    void TearDown() override
    {
        steps.reset();
        chrono.reset();
    }
    CChronoView& C() { return **chrono; }
    CStepView& S() { return **steps; }
    // The rows of a view with a gap above them, by their texts.
    std::string Gaps(COutlineView& view)
    {
        std::string out;
        for (const ELEMENT_NODE* n = view.GetElementList()->GetNextNode(); n; n = view.GetElementList()->GetNextNode(n))
            if (view.HasGap(n))
                out += (out.empty() ? "" : " ") + n->element->GetName().Str();
        return out;
    }

    ScopedOutlineDialogs outlineDialogs;
    std::unique_ptr<ViewUnderTest<CChronoView>> chrono;
    std::unique_ptr<ViewUnderTest<CStepView>> steps;
};

} // namespace

TEST_F(ChronoViewTest, OutOfSequence_GapsInBothViewsFollowTheOrders)
{
    testsupport::ScopedValue shown(g_Settings.ShowOutOfSequence, 1);
    EXPECT_EQ(Gaps(C()), "");
    EXPECT_EQ(Gaps(S()), "");
    // b told before a: b stands out of step in the script; a and c in the story.
    doc.DoCmdRelocateChronoElement(b, a);
    EXPECT_EQ(Order(doc.GetChronoList()), "b a c Later d");
    EXPECT_EQ(Gaps(S()), "b");
    EXPECT_EQ(Gaps(C()), "a c");
    // A row whose height grew by the gap is 3 pixels taller.
    EXPECT_EQ(C().GetRowHeight(doc.GetChronoList().FindNode(a)),
              C().GetRowHeight(doc.GetChronoList().FindNode(b)) + 3);
    // An off-screen step has no place in the script: never a gap.
    doc.OnEditUndo();
    doc.DoCmdToggleStepOS(c);
    doc.DoCmdRelocateChronoElement(c, b);
    EXPECT_EQ(Order(doc.GetChronoList()), "a c b Later d");
    EXPECT_EQ(Gaps(C()), "");
    testsupport::ScopedValue hidden(g_Settings.ShowOutOfSequence, 0);
    EXPECT_EQ(Gaps(C()), "");
}

TEST_F(ChronoViewTest, CurrentElement_AHeadingShowsItsFirstStep)
{
    doc.SelectElement(nullptr, Detail(0));
    EXPECT_EQ(C().GetCurrentElement(), a);
    doc.SelectElement(nullptr, Detail(6));
    EXPECT_EQ(C().GetCurrentElement(), nullptr) << "a sequence whose next row is a scene";
    EXPECT_EQ(C().GetStatusText().Str(), "INS=Insert Step");
    doc.SelectElement(nullptr, later);
    EXPECT_EQ(C().GetStatusText().Str(), "INS=Insert Step  DEL=Delete Divider");
}

TEST_F(ChronoViewTest, Divider_InsertedAfterTheCurrentRowAndEdited)
{
    C().SelectElement(false, b);
    C().RunCommand(ID_INSERT_SEQUENCE_DIVIDER);
    ASSERT_TRUE(C().IsEditing());
    EXPECT_EQ(C().GetEditedElement()->GetType(), ET_CHRONO_DIVIDER);
    Type(C(), "Morning");
    C().OnKeyDown(OK_ESCAPE, false, false);
    EXPECT_EQ(Order(doc.GetChronoList()), "a b Morning c Later d");
    CheckStory(doc);
    // Delete at the end of a divider that has text joins it with the next row of its
    // kind; Enter in the middle splits it into two dividers.
    ASSERT_TRUE(C().BeginEdit(doc.GetChronoList().FindNode(later), 0));
    C().OnKeyDown(OK_RIGHT, false, false);
    C().OnKeyDown(OK_RIGHT, false, false);
    C().OnKeyDown(OK_RETURN, false, false);
    EXPECT_EQ(Order(doc.GetChronoList()), "a b Morning c La ter d");
    CheckStory(doc);
}

TEST_F(ChronoViewTest, OffScreen_ToggleRemovesTheRowFromTheStepView)
{
    C().SelectElement(false, c);
    COMMAND_STATE state;
    ASSERT_TRUE(C().GetCommandState(ID_TOGGLE_OFF_SCREEN, state, nullptr));
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.check, 0);
    C().RunCommand(ID_TOGGLE_OFF_SCREEN);
    EXPECT_TRUE(c->GetOffScreen());
    EXPECT_FALSE(S().GetElementList()->FindNode(c));
    C().GetCommandState(ID_TOGGLE_OFF_SCREEN, state, nullptr);
    EXPECT_EQ(state.check, 1);
    C().RunCommand(ID_TOGGLE_OFF_SCREEN);
    EXPECT_TRUE(S().GetElementList()->FindNode(c));
    // An implemented step cannot go off-screen.
    doc.DoCmdSetStepImplemented(nullptr, c, 1, Para(4));
    C().GetCommandState(ID_TOGGLE_OFF_SCREEN, state, nullptr);
    EXPECT_FALSE(state.enabled);
    CheckStory(doc);
}

TEST_F(ChronoViewTest, Delete_AnImplementedStepIsRefusedWithItsMessage)
{
    doc.DoCmdSetStepImplemented(nullptr, b, 1, Para(0));
    C().SelectElement(false, b);
    C().RunCommand(ID_DELETE_ITEM);
    EXPECT_EQ(ui.boxes.Last(), "Implemented (checked) steps can't be deleted.");
    EXPECT_TRUE(doc.GetChronoList().FindNode(b));
    // A divider goes, and the row after it becomes current.
    C().SelectElement(false, later);
    C().RunCommand(ID_DELETE_ITEM);
    EXPECT_EQ(Order(doc.GetChronoList()), "a b c d");
    EXPECT_EQ(doc.GetCurrentOutlineElement(), d);
    CheckStory(doc);
}

TEST_F(ChronoViewTest, ThreadPicker_ShowsAndSetsTheCurrentStepsThread)
{
    CThreadPicker& picker = S().GetThreadPicker();
    picker.Fill();
    ASSERT_EQ(picker.GetCount(), 3);
    EXPECT_EQ(picker.GetText(0).Str(), "No Thread");
    EXPECT_EQ(picker.GetText(2).Str(), "SUB");
    // A heading current: greyed, nothing to pick.
    S().SelectElement(false, Detail(0));
    EXPECT_FALSE(picker.IsEnabled());
    COLORREF text = 0, back = 0;
    picker.GetColors(1, false, text, back);
    EXPECT_EQ(back, GetOutlineSysColors().buttonFace);
    EXPECT_FALSE(picker.Pick(1));
    // The current step's thread is selected; picking No Thread removes it.
    S().SelectElement(false, b);
    EXPECT_TRUE(picker.IsEnabled());
    EXPECT_EQ(picker.GetSelection(), 2);
    EXPECT_TRUE(picker.Pick(0));
    EXPECT_EQ(b->GetThread(), nullptr);
    EXPECT_EQ(UndoName(), "Undo Set Step Thread");
    // The row then uses the window's colours.
    S().GetItemColors(S().GetElementList()->FindNode(b), text, back);
    EXPECT_EQ(back, GetOutlineSysColors().window);
    doc.OnEditUndo();
    EXPECT_EQ(b->GetThread(), sub);
    // A selected item shows its colours exchanged.
    plot->SetForeground(0x02000000 | RGB(1, 2, 3));
    plot->SetBackground(0x02000000 | RGB(9, 8, 7));
    picker.GetColors(1, true, text, back);
    EXPECT_EQ(text, RGB(9, 8, 7));
    EXPECT_EQ(back, RGB(1, 2, 3));
    // Thread Properties only for a step with a thread.
    COMMAND_STATE state;
    S().SelectElement(false, c);
    S().GetCommandState(ID_THREAD_PROPERTIES, state, nullptr);
    EXPECT_FALSE(state.enabled);
}
