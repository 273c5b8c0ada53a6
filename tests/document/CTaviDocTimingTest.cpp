#include "common/CAppSettings.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "tests/document/EditFixture.h"
#include "tests/support/ScopedValue.h"

#include <gtest/gtest.h>

using testsupport::ScopedValue;

namespace {
// Round numbers: 1 s per action plus 1 s per 50 characters, 2 s per scene header, a cue
// 3 s plus 5 s per 50 characters of its dialogue.
struct TimingSettings {
    ScopedValue<int> a{g_Settings.ActionBase, 1000}, b{g_Settings.ActionPer, 1000}, c{g_Settings.SceneBase, 2000},
        d{g_Settings.ScenePer, 0}, e{g_Settings.DialogBase, 3000}, f{g_Settings.DialogPer, 5000},
        g{g_Settings.CustomBase, 0}, h{g_Settings.CustomPer, 0};
};
} // namespace

TEST(CTaviDocTiming, TimingCalc_SumsTheParagraphsAndSkipsDialogueAfterItsCue)
{
    TimingSettings settings;
    CTaviDoc doc;
    edittest::BuildScript(doc, {{PT_SCENE, "INT. ROOM - DAY"},
                                {PT_ACTION, "Fifty characters of action text, exactly fifty ch."},
                                {PT_CUE, "JOE"},
                                {PT_DIALOGUE, "Twenty-five characters..."},
                                {PT_CUE, "MARY"},
                                {PT_ACTION, "Short."}});
    edittest::HintRecorder view;
    doc.AddView(&view);
    EXPECT_EQ(doc.TimingCalc(true), 0);
    // 2000 + (1000 + 1000) + (3000 + 2500) + 3000 (a cue without dialogue) + (1000 + 120)
    EXPECT_EQ(doc.GetTotalTime(), 13620);
    const CParagraph* p = doc.GetFirstParagraph();
    const int running[] = {0, 2000, 4000, 4000, 9500, 12500}; // dialogue shares its cue's
    for (int expected : running) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetTiming(), expected);
        p = p->GetNext();
    }
    // The first paragraph takes the first half-minute mark (hint 11), then the total (27).
    EXPECT_EQ(view.hints, (std::vector<int>{HINT_TIMING_MARKS, HINT_RUNNING_TIME}));
    // Nothing pending: no recalculation, no further hint.
    doc.TimingCalc(false);
    EXPECT_EQ(view.hints.size(), 2u);
    doc.RemoveView(&view);
}

TEST(CTaviDocIdleRepaginate, Wait_HoldsWithinHalfASecondAndWhileTypingGoesOn)
{
    struct CASE {
        DWORD now, lastEdit, lastPass;
        bool waits;
    };
    const CASE cases[] = {
        {10000, 9600, 0, true},      // 400 ms after the last edit
        {20000, 19400, 0, false},    // 600 ms after it, long after the last pass
        {20000, 19400, 18000, true}, // 600 x 4 + 2000 is below 10 s
        {20000, 19000, 15000, true}, // 1000 x 4 + 5000 is below 10 s
        {20000, 17000, 19000, false}, // a pause of 3 s or more always lets the pass run
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << " " << c.lastEdit << " " << c.lastPass);
        DWORD edit = c.lastEdit, pass = c.lastPass;
        EXPECT_EQ(CTaviDoc::IdleRepaginateWaits(c.now, edit, pass), c.waits);
    }
    // A tick from before the counter wrapped comes down to now, so the pass waits.
    DWORD edit = 0xFFFFFF00u, pass = 0;
    EXPECT_TRUE(CTaviDoc::IdleRepaginateWaits(5000, edit, pass));
    EXPECT_EQ(edit, 5000u);
}

TEST(CTaviDocIdleRepaginate, Pass_NothingToDoOutsideThePageLayout)
{
    CTaviDoc doc;
    edittest::BuildScript(doc, edittest::StandardScript());
    doc.MarkPageLayoutStale();
    EXPECT_EQ(doc.IdleRepaginate(false), 0);
    EXPECT_EQ(doc.IdleRepaginate(false, true), 1); // the application is busy
}
