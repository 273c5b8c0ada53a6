/*
 * Checks how threads are shared and inherited, and how steps and dividers report their image and
 * consistency. A thread lives by its list references: an element list, a step and a child thread
 * each hold one, and the last release frees it. Threads are therefore created with new and handed
 * to a holder. Parent links also carry ancestry, depth and colours.
 */
#include "content/CElementList.h"
#include "content/CMemAllocator.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <gtest/gtest.h>

TEST(CStep, SetThread_SameThreadAgainKeepsItAlive)
{
    // Guards against releasing the old thread before taking the new one.
    auto* thread = new CThread;
    CStep step;
    step.SetThread(thread);
    EXPECT_EQ(thread->GetListRefs(), 1);
    step.SetThread(thread);
    EXPECT_EQ(step.GetThread(), thread);
    EXPECT_EQ(thread->GetListRefs(), 1);
    EXPECT_FALSE(thread->IsCorrupt());
    step.SetThread(nullptr); // the last holder: the thread goes
}

TEST(CStep, ThreadInAListOutlivesItsLastStep)
{
    // Taken before any element is created, so a block left behind by the thread shows up as a
    // difference after Clear.
    const long attrs = g_AttrPool.GetBlocksInUse();
    CElementList threads;
    auto* thread = new CThread;
    threads.AddElement(thread);
    {
        // The inner scope destroys the step, which takes the count from 2 back to 1.
        CStep step;
        step.SetThread(thread);
        EXPECT_EQ(thread->GetListRefs(), 2);
    }
    EXPECT_EQ(thread->GetListRefs(), 1);
    threads.Clear();
    EXPECT_EQ(g_AttrPool.GetBlocksInUse(), attrs);
}

TEST(CThread, SetParent_SameParentAgainAndAncestry)
{
    CElementList threads;
    auto* top = new CThread;
    auto* mid = new CThread;
    auto* leaf = new CThread;
    for (CThread* t : {top, mid, leaf})
        threads.AddElement(t);
    mid->SetParent(top);
    leaf->SetParent(mid);
    leaf->SetParent(mid);
    // One reference from the list and one from leaf; setting the same parent twice adds no third.
    EXPECT_EQ(mid->GetListRefs(), 2);
    EXPECT_TRUE(top->IsAncestorOf(leaf));
    EXPECT_TRUE(leaf->IsAncestorOf(leaf));
    EXPECT_FALSE(leaf->IsAncestorOf(top));
    EXPECT_EQ(leaf->GetDepth(), 2);
}

TEST(CThread, GetColors_NearestAncestorWithAColour)
{
    CElementList threads;
    auto* grand = new CThread;
    auto* parent = new CThread;
    auto* thread = new CThread;
    for (CThread* t : {grand, parent, thread})
        threads.AddElement(t);
    parent->SetParent(grand);
    thread->SetParent(parent);
    COLORREF fg, bg;
    thread->GetColors(fg, bg);
    EXPECT_EQ(fg, 0x02000000u);
    EXPECT_EQ(bg, 0x02FFFFFFu);
    grand->SetBackground(0x02123456);
    thread->GetColors(fg, bg);
    // Only a background was set, yet the foreground changes too, from 0x02000000 to 0.
    EXPECT_EQ(fg, 0u);
    EXPECT_EQ(bg, 0x02123456u);
}

TEST(CThread, GetLabel_TrimsAndParenthesises)
{
    CThread t;
    t.SetName(EF_THREAD_TYPE, "   ");
    EXPECT_EQ(CString(t.GetLabel(true)), "");
    t.SetName(EF_THREAD_TYPE, " Romance ");
    EXPECT_EQ(CString(t.GetLabel(false)), "Romance");
    // The parenthesised form brings its own leading space, while a blank type gives no parentheses
    // at all.
    EXPECT_EQ(CString(t.GetLabel(true)), " (Romance)");
    EXPECT_EQ(CString(t.GetName(EF_THREAD_TYPE)), " Romance ");
}

TEST(StoryElements, ImagesAndChecks)
{
    struct Case {
        BYTE type;
        int image, selected;
    };
    for (Case c : {Case{6, 36, 37}, Case{7, 31, 32}, Case{8, 32, 33}}) {
        CDivider d(c.type);
        int selected;
        EXPECT_EQ(d.GetImage(selected), c.image);
        EXPECT_EQ(selected, c.selected);
        EXPECT_FALSE(d.IsCorrupt());
    }
    CStep step;
    int selected;
    EXPECT_EQ(step.GetImage(selected), 29);
    step.SetImplemented(1);
    EXPECT_EQ(step.GetImage(selected), 30);
    EXPECT_FALSE(step.IsCorrupt());
    step.SetOffScreen(1);
    // The implemented flag is still set, so off-screen takes precedence: 33, not 30.
    EXPECT_EQ(step.GetImage(selected), 33);
    EXPECT_TRUE(step.IsCorrupt()); // both flags set
    // A type outside 6 to 8 yields no image (-1) and still sets selected, to 0.
    CDivider odd(5);
    EXPECT_EQ(odd.GetImage(selected), -1);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(odd.IsCorrupt());
}
