/*
 * Feeds wheel deltas to an accumulator and collects the actions its callback emits. Each batch
 * returns only its own actions, while the accumulator keeps its remainder for the next batch of
 * the same test.
 */
#include "app/CWheelAccumulator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<CWheelAccumulator::Action> Turns(CWheelAccumulator& wheel, std::initializer_list<int> deltas, bool ctrl,
                                             int step = 30)
{
    std::vector<CWheelAccumulator::Action> actions;
    for (int d : deltas)
        wheel.Turn(d, ctrl, step, [&](CWheelAccumulator::Action a) { actions.push_back(a); });
    return actions;
}
} // namespace

TEST(CWheelAccumulator, CtrlNotch_OneFontCommand_HalfNotchesAddUp)
{
    using A = CWheelAccumulator::Action;
    CWheelAccumulator wheel;
    EXPECT_EQ(Turns(wheel, {-120}, true), std::vector<A>{A::REDUCE_FONT});
    EXPECT_EQ(Turns(wheel, {60}, true), std::vector<A>{});
    EXPECT_EQ(Turns(wheel, {60}, true), std::vector<A>{A::ENLARGE_FONT});
}

TEST(CWheelAccumulator, PlainNotch_ScrollsByTheStep)
{
    using A = CWheelAccumulator::Action;
    CWheelAccumulator wheel;
    EXPECT_EQ(Turns(wheel, {-120}, false), std::vector<A>(4, A::LINE_DOWN));
    EXPECT_EQ(Turns(wheel, {120}, false, 120), std::vector<A>{A::LINE_UP});
    // 20 + 20 = 40 passes the step of 30 once: one line up, with 10 left in the total. The turns
    // before it came out even, so nothing else is mixed in.
    EXPECT_EQ(Turns(wheel, {20, 20}, false), std::vector<A>{A::LINE_UP});
    EXPECT_EQ(wheel.GetTotal(), 10);
}
