// The step check list of a scene card without its window: the steps right after the
// current scene's heading, the hints it refills on, and a click in a box that goes to the
// document only while a line is selected.
#include "app/outline/CStepCheckList.h"
#include "document/HintCodes.h"
#include "story/CStep.h"
#include "tests/document/StoryFixture.h"

using namespace storytest;

namespace {

class StepCheckListTest : public StoryTest {
protected:
    std::string Lines()
    {
        std::string out;
        for (int i = 0; i < list.GetCount(); ++i)
            out += (out.empty() ? "" : " ") + list.GetText(i).Str() + (list.IsChecked(i) ? "+" : "");
        return out;
    }
    CStepCheckList list{doc};
    const int sender = 0;
};

} // namespace

TEST_F(StepCheckListTest, Fill_TheStepsRightAfterTheCurrentScenesHeading)
{
    CTaviDoc blank;
    CStepCheckList none(blank);
    none.Fill();
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_FALSE(none.IsEnabled()) << "no current scene";

    doc.UpdateCurrentPara(&sender, Para(0));
    list.Fill();
    EXPECT_EQ(Lines(), "a b");
    EXPECT_TRUE(list.IsEnabled());
    EXPECT_EQ(list.GetStepAt(1), b);
    EXPECT_EQ(list.GetStepAt(2), nullptr);

    // A scene whose heading is followed by another heading: empty, yet enabled.
    ASSERT_TRUE(doc.DoCmdRemoveOutlineElement(c, true));
    doc.UpdateCurrentPara(&sender, Para(4));
    list.Fill();
    EXPECT_EQ(Lines(), "");
    EXPECT_TRUE(list.IsEnabled());
}

TEST_F(StepCheckListTest, Hints_RefillOnTheStoryHintsAndOnAStepsText)
{
    doc.UpdateCurrentPara(&sender, Para(0));
    list.Fill();
    AddStep(0, "e", nullptr);
    EXPECT_FALSE(list.OnDocUpdate(HINT_STRING_CHANGED, plot)) << "a thread's text is no step's";
    EXPECT_FALSE(list.OnDocUpdate(HINT_REDRAW_ALL, nullptr));
    EXPECT_EQ(Lines(), "a b");
    EXPECT_TRUE(list.OnDocUpdate(HINT_STRING_CHANGED, a));
    EXPECT_EQ(Lines(), "a b e");
    for (int hint : {HINT_THREAD_COLOURS, HINT_OUTLINE_INSERTED, HINT_OUTLINE_REMOVED, HINT_STEP_THREAD,
                     HINT_STEP_IMPLEMENTED, HINT_CURRENT_SCENE})
        EXPECT_TRUE(list.OnDocUpdate(hint, nullptr)) << hint;
}

TEST_F(StepCheckListTest, Check_SetsTheFlagWithUndoOnlyWhileALineIsSelected)
{
    doc.UpdateCurrentPara(&sender, Para(0));
    list.Fill();
    // No line selected: the box only goes back.
    EXPECT_FALSE(list.OnCheckChanged(1, true, -1, &sender));
    EXPECT_FALSE(b->GetImplemented());
    EXPECT_EQ(Lines(), "a b");

    EXPECT_TRUE(list.OnCheckChanged(1, true, 0, &sender));
    EXPECT_TRUE(b->GetImplemented());
    list.OnDocUpdate(HINT_STEP_IMPLEMENTED, b);
    EXPECT_EQ(Lines(), "a b+");
    doc.OnEditUndo();
    EXPECT_FALSE(b->GetImplemented());

    list.OnSelect(1, &sender);
    EXPECT_EQ(doc.GetCurrentOutlineElement(), b);
}
