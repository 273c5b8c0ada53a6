// The Threads tab: threads nested by parent with their steps, re-parenting threads and
// assigning steps by the row thirds, the expand levels, New Thread and Insert Step.
#include "story/explorers/CThreadExplorerView.h"

#include "resources/CommandIds.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "tests/story/explorers/ExplorerFixture.h"

#include <gtest/gtest.h>

using namespace explorertest;

// The tests drive the explorer with the calls a window makes (drops, keys, commands, label edits)
// and then compare the document with the items or with the dumped tree. Of looks up the item that
// shows an element at that moment, so the tests ask again after a refresh instead of keeping item
// pointers. A drop changes the document first; Idle then runs the pending refresh, and only after
// it is the tree's new shape checked.
class ThreadExplorer : public ExplorerTest<CThreadExplorerView> {
public:
    EXPLORER_ITEM* Of(const CElement* e) { return view->LookupItem(e); }
};

TEST_F(ThreadExplorer, Tree_ThreadsWithStepsFirstAndLooseStepsLast)
{
    // Only the root carries the plus. PLOT and SUB have children but start collapsed, and the dump
    // walks collapsed items too.
    EXPECT_EQ(Tree(), "Threads & Steps +\n"
                      "  PLOT\n"
                      "    a\n"
                      "    d\n"
                      "    SUB\n"
                      "      b\n"
                      "  c\n");
}

TEST_F(ThreadExplorer, Drop_ThreadsAndSteps)
{
    // With true as the last argument Drop only answers what would happen. None of these five calls
    // moves anything, which is why a still stands before d in the dump at the end.
    EXPECT_EQ(view->Drop(Of(plot), Of(sub), false, false, true), EDP_REFUSED) << "into its own sub-thread";
    EXPECT_EQ(view->Drop(Of(plot), Of(plot), true, false, true), EDP_REFUSED);
    EXPECT_EQ(view->Drop(Of(sub), Of(a), false, false, true), EDP_REFUSED) << "a thread onto a step";
    EXPECT_EQ(view->Drop(Of(a), Of(d), false, true, true), EDP_BELOW);
    // With neither position flag set the pointer is on the row's middle. Over a step that means
    // above, while over the root or a thread it means onto.
    EXPECT_EQ(view->Drop(Of(a), Of(d), false, false, true), EDP_ABOVE);

    // SUB onto the root: a top-level thread.
    EXPECT_EQ(view->Drop(Of(sub), view->GetRootItem(), false, false, false), EDP_ONTO);
    Idle();
    EXPECT_EQ(sub->GetParent(), nullptr);
    EXPECT_EQ(Of(sub)->parent, view->GetRootItem());
    // A step onto the root loses its thread and goes after the threads.
    view->Drop(Of(b), view->GetRootItem(), false, false, false);
    Idle();
    EXPECT_EQ(b->GetThread(), nullptr);
    // c was loose already and stays last, so b lands between the threads and c.
    EXPECT_EQ(view->GetRootItem()->last->prev, Of(b)) << Tree();
    // A step onto a thread's middle joins it.
    view->Drop(Of(c), Of(sub), false, false, false);
    Idle();
    EXPECT_EQ(c->GetThread(), sub);
    EXPECT_EQ(Of(c)->parent, Of(sub));
    EXPECT_EQ(Tree(), "Threads & Steps +\n"
                      "  PLOT\n"
                      "    a\n"
                      "    d\n"
                      "  SUB\n"
                      "    c\n"
                      "  b\n");
}

TEST_F(ThreadExplorer, ExpandLevelOne_TopLevelThreadsOnly)
{
    // SUB is opened first so that level 1 has to close it again, not merely leave it closed.
    view->ExpandItem(Of(sub), true);
    view->ExpandToLevel(1);
    EXPECT_TRUE(Of(plot)->expanded);
    EXPECT_FALSE(Of(sub)->expanded);
    view->ExpandToLevel(2);
    EXPECT_TRUE(Of(sub)->expanded);
}

TEST_F(ThreadExplorer, NewThread_NextToTheSelectedStepsThread)
{
    view->SelectItem(Of(b));
    // One answer is queued for the fake dialog. The first command uses it up, so the second one
    // counts as cancelled.
    dialogs.fake.threadAnswers.push_back(THREAD_PROPS{});
    ASSERT_TRUE(view->RunCommand(ID_NEW_THREAD));
    ASSERT_EQ(dialogs.fake.shownThreads.size(), 1u);
    EXPECT_EQ(dialogs.fake.shownThreads[0].name, CString("untitled thread 1"));
    Idle();
    // The new thread goes into the list directly before the reference thread, here SUB because the
    // selected b belongs to it.
    CElement* made = doc.GetThreadList().GetElementAt(doc.GetThreadList().IndexOf(sub) - 1);
    ASSERT_NE(made, sub);
    EXPECT_EQ(static_cast<CThread*>(made)->GetParent(), plot) << "the reference's parent";
    EXPECT_EQ(Of(made)->parent, Of(plot));
    // Cancelled, nothing.
    const int threads = doc.GetThreadList().GetCount();
    view->RunCommand(ID_NEW_THREAD);
    EXPECT_EQ(doc.GetThreadList().GetCount(), threads);
}

TEST_F(ThreadExplorer, InsertStep_AfterTheSelectedOneAndEditedInPlace)
{
    view->SelectItem(Of(a));
    EXPECT_TRUE(view->OnKey(EXK_INSERT));
    ASSERT_NE(window.editing, nullptr);
    EXPECT_EQ(window.editing->prev, Of(a));
    EXPECT_EQ(window.editing->parent, Of(plot));
    // Taken after the insertion, so that only repaints caused by ending the edit count.
    const int repaints = window.repaints;
    view->EndLabelEdit(window.editing, "a2", false);
    EXPECT_GT(window.repaints, repaints) << "its own row shows the name (the command's hint skips its sender)";
    Idle();
    EXPECT_EQ(Tree(), "Threads & Steps +\n"
                      "  PLOT\n"
                      "    a\n"
                      "    a2\n"
                      "    d\n"
                      "    SUB\n"
                      "      b\n"
                      "  c\n");
    EXPECT_EQ(view->GetDeleteText(Of(a)), CString("Delete Step"));
    EXPECT_EQ(view->GetDeleteText(Of(plot)), CString("Delete Thread"));
}
