// The status panes' texts: scene, total time or page, revision state and revision sets.
#include "app/StatusPanes.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/CPage.h"

#include <gtest/gtest.h>

namespace {

// A small document with three kinds of scene: one numbered with action below it, one without a
// scene record, and one omitted.
struct Script {
    CTaviDoc doc;
    CParagraph* numbered = nullptr;
    CParagraph* plain = nullptr;
    CParagraph* omitted = nullptr;

    Script()
    {
        // The new document's own content is cleared, so that the timings rest on the paragraphs
        // added here.
        doc.OnNewDocument();
        doc.DeleteContents();
        // Links each paragraph after the current last one, so the calls below are in script order.
        auto add = [&](const char* text, BYTE type) {
            auto* p = new CParagraph(text, type);
            doc.LinkParagraphAfter(p, doc.GetLastParagraph());
            return p;
        };
        numbered = add("INT. KITCHEN - DAY", PT_SCENE);
        add("Joe cooks a long, slow dinner for the whole family while it rains.", PT_ACTION);
        plain = add("EXT. YARD - NIGHT", PT_SCENE);
        omitted = add("INT. ATTIC - NIGHT", PT_SCENE);
        // The record has to be added before GetSceneRecord() can be used to fill in its other
        // fields.
        numbered->AddSceneRecord()->number = "12";
        numbered->GetSceneRecord()->extension = "A";
        omitted->AddSceneRecord()->number = "14";
        omitted->GetSceneRecord()->omitId = 2;
        // Comes last because the durations are worked out from the finished paragraphs.
        doc.TimingCalc(true);
    }
};

} // namespace

TEST(StatusPanes, ScenePane_NumberLengthOmittedAndNone)
{
    Script s;
    // Scene 2000 + action 1000 + 1500 x 66 / 50 = 4980 ms.
    ASSERT_EQ(s.doc.GetSectionDuration(s.numbered), 4980);
    EXPECT_EQ(ScenePaneText(s.doc, nullptr, false), CString("no cur scn"));
    // 4980 ms is 0.083 minutes, shown rounded as 0.1. The number and its extension are joined as
    // 12A.
    EXPECT_EQ(ScenePaneText(s.doc, s.numbered, false), CString("scn 12A: 0.1 mins"));
    // Without a number text the prefix has no number.
    EXPECT_EQ(ScenePaneText(s.doc, s.plain, false), CString("scn: 0.0 mins"));
    // An omitted scene keeps its number, but the note takes the place of the length.
    EXPECT_EQ(ScenePaneText(s.doc, s.omitted, false), CString("scn 14: (omitted)"));
    EXPECT_EQ(s.doc.FormatSectionMinutes(nullptr), CString());
}

TEST(StatusPanes, PagePane_PageOfCountBeforeRevisionsAreAnchored)
{
    Script s;
    TPrint& print = s.doc.GetPrint();
    // The pages have to be laid out before the first one can be fetched and the total counted.
    print.Repaginate();
    const CPage* first = print.GetPages().GetNext(nullptr);
    ASSERT_NE(first, nullptr);
    // No page gives an empty text, unlike the scene pane, which says so in words.
    EXPECT_EQ(PagePaneText(s.doc, nullptr), CString());
    EXPECT_EQ(PagePaneText(s.doc, first), "pg " + first->m_number.Format() + CString::Formatted(" of %d", print.GetPages().GetCount()));
}

TEST(StatusPanes, RevisionTexts)
{
    struct CASE {
        bool on;
        int level;
        const char* text;
    };
    // Tracking switched off wins over any level. From the later levels the count shown is one
    // less: level 4 gives 3 locks.
    for (CASE c : {CASE{false, 3, "rev trk off"}, CASE{true, 1, "1st production draft"}, CASE{true, 4, "locks: 3"}})
        EXPECT_EQ(RevisionPaneText(c.on, c.level), CString(c.text));
    struct SET {
        int kind, set;
        const char* name;
    };
    // Kind 3 is the one that uses the set index, again less one: set 4 is "Revision Set 3". Kind 7
    // has no name and gives an empty text.
    for (SET c : {SET{1, 0, "Spec Draft"}, SET{2, 0, "1st Production Draft"}, SET{3, 4, "Revision Set 3"},
                  SET{4, 0, "Outstanding Draft"}, SET{5, 0, "White Draft"}, SET{7, 0, ""}})
        EXPECT_EQ(RevisionSetName(c.kind, c.set), CString(c.name)) << c.kind;
    EXPECT_EQ(RevisionSetName(6, 0, {"JOE", "ANN"}, "06/03/24"), CString("Sides  (JOE, ANN, 06/03/24)"));
    // One millisecond short of two minutes still shows 1: the total is cut to whole minutes, not
    // rounded.
    EXPECT_EQ(TotalTimePaneText(119999), CString("ttl: 1 min"));
}
