// The Back and Forward ring of the script view and its scaled scroll bar.
#include "editor/CViewHistory.h"

#include "tests/document/EditFixture.h"

using namespace edittest;

namespace {

class ViewHistoryTest : public testing::Test {
public:
    void SetUp() override
    {
        std::vector<PARA_SPEC> specs(200, PARA_SPEC{PT_ACTION, "Line."});
        BuildScript(doc, specs);
    }
    DocPos Top(int para) { return DocPos(doc.GetParagraphByIndex(para), 0); }
    CTaviDoc doc;
    // Declared after doc because it is built from doc and must be destroyed before it.
    CViewHistory history{doc};
};

} // namespace

TEST_F(ViewHistoryTest, BackAndForward_ReturnToEarlierTops)
{
    DocPos show;
    EXPECT_FALSE(history.Back(Top(0), show)) << "nothing recorded yet";
    // Reading far down by keys records where the reading started.
    history.StartNavigation(Top(0));
    history.StartNavigation(Top(3)); // a running navigation keeps its start
    history.EndNavigation(Top(100));
    // Back is handed the current top, 100, and keeps it, which is what lets Forward return there.
    ASSERT_TRUE(history.Back(Top(100), show));
    EXPECT_EQ(show.GetParagraph(), doc.GetParagraphByIndex(0));
    ASSERT_TRUE(history.Forward(show));
    EXPECT_EQ(show.GetParagraph(), doc.GetParagraphByIndex(100));
    EXPECT_FALSE(history.Forward(show)) << "nothing newer";
    // A short move is no navigation worth remembering.
    history.Clear();
    history.StartNavigation(Top(10));
    // Two paragraphs are too few to be recorded, while the 100 above were enough.
    history.EndNavigation(Top(12));
    EXPECT_FALSE(history.CanGoBack());
}

TEST_F(ViewHistoryTest, Ring_DropsTheOldestAndFollowsRemovedParagraphs)
{
    // Tops 0 to 50 are recorded and only 50 down to 2 come back, 49 in all; the top passed to the
    // first Back takes a place in the ring as well.
    for (int i = 0; i < 51; i++)
        history.Record(Top(i));
    DocPos show;
    int backs = 0;
    DocPos top = Top(199);
    while (history.Back(top, show)) {
        top = show;
        backs++;
    }
    EXPECT_EQ(backs, 49) << "the ring keeps 49 entries behind the current one";
    EXPECT_EQ(show.GetParagraph(), doc.GetParagraphByIndex(2)) << "the oldest two were dropped";

    history.Clear();
    history.Record(Top(5));
    CParagraph* removed = doc.GetParagraphByIndex(5);
    // The notice comes before the removal, while the paragraph still has a successor to move the
    // entry to. That successor, number 6 until now, is number 5 afterwards.
    history.OnParagraphRemoved(removed);
    doc.RemoveParagraph(removed);
    ASSERT_TRUE(history.Back(Top(50), show));
    EXPECT_EQ(show.GetParagraph(), doc.GetParagraphByIndex(5)) << "moved to the paragraph after it";
}

TEST(ScriptScrollBar, ScalesLongScriptsSoTheThumbReachesTheEnd)
{
    struct CASE {
        int total, page, top, scale;
    };
    // Total plus page is 32766 in the second case and 32767 in the third, where scaling begins. In
    // the last, 70000 at a scale of 2 is still 35000, over the limit of 32767, so the scale is 4.
    const CASE cases[] = {{100, 24, 10, 1}, {32742, 24, 0, 1}, {32743, 24, 0, 2}, {70000, 40, 69990, 4}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.total);
        const SCRIPT_SCROLLBAR bar = ComputeScriptScrollBar(c.total, c.page, c.top);
        EXPECT_EQ(bar.scale, c.scale);
        EXPECT_LE(bar.range, 32767);
        EXPECT_LE(c.top - bar.position * bar.scale, bar.scale) << "the thumb tracks the top";
    }
}
