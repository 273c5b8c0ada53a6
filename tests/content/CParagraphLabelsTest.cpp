/*
 * Checks the texts paragraphs supply for lists and labels: scene ranges, headings, timings,
 * outline levels and the place named in a scene header. Several tests link loose paragraphs behind
 * a sentinel, through the Chain helper or by hand, because an act's range depends on the scenes
 * after it and a dialogue's label on the cue before it. The last two tests need a document, and
 * the place test also needs an app with its header words loaded.
 */
#include "content/CParagraph.h"

#include "app/CTaviApp.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A chain of paragraphs without a document; numbered ones get their numbers in order.
class Chain {
public:
    // type, text, scene number ("" for unnumbered)
    struct Item {
        BYTE type;
        const char* text;
        const char* number;
    };
    explicit Chain(std::initializer_list<Item> items)
    {
        CParagraph* last = &m_head;
        for (const Item& item : items) {
            auto* p = new CParagraph(item.text, item.type);
            p->InsertAfter(last);
            // A scene record is added wherever a number is given, whatever the type; the outline
            // test uses this to number an Action paragraph.
            if (*item.number)
                p->AddSceneRecord()->number = item.number;
            m_paras.emplace_back(p);
            last = p;
        }
        m_head.SetType(PT_SENTINEL);
    }
    CParagraph* operator[](int i) { return m_paras[size_t(i)].get(); }

private:
    // Declared before m_paras, so the paragraphs are destroyed first, while the head they are
    // linked to still exists.
    CParagraph m_head;
    std::vector<std::unique_ptr<CParagraph>> m_paras;
};

} // namespace

TEST(CParagraphLabels, SceneRangeText_ListsShortRunsAndJoinsLongOnes)
{
    struct Case {
        int scenes;
        int style;
        const char* expected;
    };
    // Style 1 lists three scenes and joins from four, style 2 lists up to five and joins from six,
    // and style 0 gives bare numbers. Two scenes are joined with "to" in both worded styles, and
    // an act without scenes gives an empty text.
    const Case cases[] = {
        {3, 1, "Scns 1, 2 & 3"}, {4, 1, "Scns 1 to 4"},          {5, 2, "Scenes 1, 2, 3, 4 & 5"},
        {6, 2, "Scenes 1 to 6"}, {3, 0, "1-3"},                  {2, 1, "Scns 1 to 2"},
        {2, 2, "Scenes 1 to 2"}, {1, 1, "Scn 1"},                {1, 2, "Scene 1"},
        {0, 1, ""},
    };
    static const char* const numbers[] = {"1", "2", "3", "4", "5", "6"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scenes << " scenes, style " << c.style);
        CParagraph head;
        head.SetType(PT_SENTINEL);
        std::vector<std::unique_ptr<CParagraph>> paras;
        CParagraph* last = &head;
        // The returned pointer stays valid while paras grows, since growth moves the owning
        // pointers and not the paragraphs.
        auto add = [&](const char* text, BYTE type) {
            paras.emplace_back(new CParagraph(text, type));
            paras.back()->InsertAfter(last);
            last = paras.back().get();
            return last;
        };
        CParagraph* act = add("ACT ONE", PT_ACT);
        for (int i = 0; i < c.scenes; i++) {
            add("INT. ROOM", PT_SCENE)->AddSceneRecord()->number = numbers[i];
            add("Action.", PT_ACTION);
        }
        // The next act ends the section.
        add("ACT TWO", PT_ACT);
        // Scene 9 belongs to the second act. If the walk did not stop there, the row with no
        // scenes would yield "Scn 9" instead of an empty text.
        add("INT. HALL", PT_SCENE)->AddSceneRecord()->number = "9";
        EXPECT_EQ(CString(act->GetSceneRangeText(c.style, false)), c.expected);
    }
}

TEST(CParagraphLabels, HeadingLabel_NumbersInFrontOrBehindOmitAndCue)
{
    Chain chain{{PT_SCENE, "INT. KITCHEN - NIGHT", "12"},
                {PT_CUE, "JOE", ""},
                {PT_DIALOGUE, "Hello.", ""},
                {PT_SCENE, "EXT. BARN", "13"},
                {PT_ACTION, "Gone.", ""}};
    CParagraph* kitchen = chain[0];
    EXPECT_EQ(CString(kitchen->GetHeadingLabel(1, false, false, 0)), "12: INT. KITCHEN - NIGHT");
    EXPECT_EQ(CString(kitchen->GetHeadingLabel(2, false, false, 0)), "INT. KITCHEN - NIGHT  (Scn 12)");
    EXPECT_EQ(CString(kitchen->GetHeadingLabel(0, false, false, 0)), "INT. KITCHEN - NIGHT");
    // The limit of 6 counts the number in front as well: "12: " takes four characters and leaves
    // two for the heading.
    EXPECT_EQ(CString(kitchen->GetHeadingLabel(1, false, false, 6)), "12: IN");
    EXPECT_EQ(CString(chain[1]->GetHeadingLabel(0, false, true, 0)), "JOE:  Hello.");
    // Asked from the speech instead of the cue, the label is the same, so the name has to be found
    // in the paragraph before it.
    EXPECT_EQ(CString(chain[2]->GetHeadingLabel(0, false, true, 0)), "JOE:  Hello.");

    CParagraph* barn = chain[3];
    // A nonzero omitId replaces the heading text with "[OMIT]" but leaves the scene its number.
    barn->GetSceneRecord()->omitId = 7;
    EXPECT_EQ(CString(barn->GetHeadingLabel(0, false, false, 0)), "[OMIT]");
    EXPECT_EQ(CString(barn->GetSceneRangeText(1, false)), "Scn 13");

    // 65000 ms is one minute and five seconds; the label drops the seconds.
    barn->SetTiming(65000);
    EXPECT_EQ(CString(barn->GetHeadingLabel(0, false, true, 0)), "[OMIT]   01 mins");
}

TEST(CParagraphLabels, OmittedFirstSceneStandsForItselfInItsSection)
{
    Chain chain{{PT_ACT, "ACT ONE", ""}, {PT_SCENE, "INT. A", "1"}, {PT_SCENE, "INT. B", "2"}};
    chain[1]->GetSceneRecord()->omitId = 3;
    // Scene 2 lies in the same act but is not named: an omitted first scene ends the range at
    // itself.
    EXPECT_EQ(CString(chain[0]->GetSceneRangeText(1, false)), "Scn 1");
}

TEST(CParagraphLabels, FormatTiming)
{
    struct Case {
        int ms;
        bool round, seconds;
        const char* expected;
    };
    // Zero is a real timing and prints as "00 mins", while a negative one prints nothing. Rounding
    // turns 185000 ms, 3:05, into 03:00 and 754000 ms, 12:34, into 12:30.
    const Case cases[] = {
        {65000, false, false, "01 mins"}, {65000, false, true, "01:05"}, {0, false, false, "00 mins"},
        {185000, true, true, "03:00"},    {-1, false, true, ""},         {754000, true, true, "12:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        CParagraph p("x", PT_ACTION);
        p.SetTiming(c.ms);
        EXPECT_EQ(CString(p.FormatTiming(c.round, c.seconds)), c.expected);
    }
}

TEST(CParagraphLabels, OutlineLevels)
{
    Chain chain{{PT_ACT, "A", ""}, {PT_SEQUENCE, "S", ""}, {PT_SCENE, "H", ""}, {PT_ACTION, "x", "4"},
                {PT_ACTION, "y", ""}};
    // Only the act, sequence and scene are ranked by type here; the two Action paragraphs differ
    // because the first has a scene record, which lifts it from 0 to 1.
    const int expected[] = {4, 3, 2, 1, 0};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(chain[i]->GetOutlineLevel(), expected[i]) << i;
}

TEST(CParagraphLabels, MappedElementsAreNamedByTheirHeading)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    auto* scene = new CParagraph("INT. KITCHEN - NIGHT", PT_SCENE);
    scene->AddSceneRecord()->number = "12";
    doc.LinkParagraphAfter(scene, doc.GetSentinel());
    auto* detail = new CDetail(scene);
    doc.AddStoryElement(detail);
    // Without revision tracking the lists show no numbers.
    EXPECT_EQ(CString(detail->GetName(EF_NAME)), "INT. KITCHEN - NIGHT");
    EXPECT_EQ(CString(detail->GetName(EF_HEADING_LABEL)), "INT. KITCHEN - NIGHT");
    EXPECT_EQ(CString(detail->GetName(EF_HEADING_OWN)), "INT. KITCHEN - NIGHT");
}

TEST(CParagraphLabels, ScenePlaceText_DropsOnlyADayOrNightSegment)
{
    // The order matters: the home is reset before the app is built, and the header words are
    // loaded before the first place is asked for.
    testenv::FreshHome();
    CTaviApp app;
    app.LoadHeaderWords();
    CTaviDoc doc;
    // NIGHT is dropped but CONTINUOUS and Moving stay, since they are not day or night words. The
    // header in small letters is recognised too and its place comes back in capitals, while "Car"
    // keeps its mixed case.
    const std::pair<const char*, const char*> cases[] = {
        {"INT. HOUSE - KITCHEN - NIGHT", "HOUSE - KITCHEN"},
        {"INT. HOUSE - KITCHEN - CONTINUOUS", "HOUSE - KITCHEN - CONTINUOUS"},
        {"EXT. BARN", "BARN"},
        {"ext. barn - day", "BARN"},
        {"INT./EXT. Car - Moving", "Car - Moving"},
    };
    for (auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        CParagraph header(text, PT_SCENE);
        CString place;
        doc.GetScenePlaceText(&header, place);
        EXPECT_EQ(place, expected);
    }
}
