/*
 * Checks that the records derived from a script, such as cast, sets, breakdown pages, outline,
 * unit schedules and heading statistics, follow each edit and come back through undo. The usual
 * path is to build a produced script, take a FullDump as the start, edit inside undo groups, and
 * run CheckUpkeep after the steps. UndoAllAndRedo then gets the start dump and the dump of the
 * edited state and compares both ways. Cues matter most here: they decide who is in the cast and
 * how often each character counts on a scene's page.
 */
#include "tests/document/UpkeepFixture.h"

#include "production/ResourceCategories.h"
#include "tests/support/MessageRecorder.h"

using namespace upkeeptest;

namespace {

// The tests address these paragraphs by index: the scenes start at 0 and 6, and the cues stand at
// 2, 4, 7 and 9. Inserting or reordering lines here shifts the indices used throughout the
// fixture's tests.
const std::vector<PARA_SPEC>& TwoScenes()
{
    static const std::vector<PARA_SPEC> script = {
        {PT_SCENE, "INT. KITCHEN - NIGHT"}, // 0
        {PT_ACTION, "Joe cooks."},
        {PT_CUE, "JOE"},
        {PT_DIALOGUE, "Hungry?"},
        {PT_CUE, "ANNA"},
        {PT_DIALOGUE, "Always."}, // 5
        {PT_SCENE, "EXT. GARDEN - DAY"},
        {PT_CUE, "JOE (V.O.)"},
        {PT_DIALOGUE, "Later."},
        {PT_CUE, "JOE & ANNA"},
        {PT_DIALOGUE, "Now!"}, // 10
    };
    return script;
}

// Each test starts from its own produced copy of the two scenes. Page expects the index of a scene
// header as it stands at that moment, so the same page is reached by another number after
// paragraphs are inserted or removed before it.
class UpkeepTest : public testing::Test {
public:
    void SetUp() override { BuildProducedScript(doc, TwoScenes()); }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    CBreakdownPage* Page(int i) { return doc.GetBreakdownPage(Para(i)); }
    CCharacterResource* Cast(const char* name)
    {
        return static_cast<CCharacterResource*>(doc.FindResource(CAT_CAST, name));
    }
    // Appends to the paragraph: length - 1 is the place just before its closing blank. The place
    // is worked out anew on each call, so "MA" followed by "RY" gives MARY. The run of typing
    // stays open until TypeEnd or another edit closes it.
    void Type(CParagraph* para, const std::string& text)
    {
        DocPos pos(para, para->GetLength() - 1);
        for (char c : text)
            doc.TypeChar(pos, c);
    }
    using Cast_ = std::map<std::string, int>;

    CTaviDoc doc;
};

} // namespace

TEST_F(UpkeepTest, BuiltScript_HasPagesSetsDetailsAndCountedCast)
{
    CheckUpkeep(doc);
    EXPECT_EQ(PageCast(Page(0)), (Cast_{{"JOE", 1}, {"ANNA", 1}}));
    // The garden has two cues that name JOE, but the voice-over one adds nothing to the page. His
    // 1 comes from "JOE & ANNA", which also gives ANNA hers.
    EXPECT_EQ(PageCast(Page(6)), (Cast_{{"JOE", 1}, {"ANNA", 1}})) << "JOE (V.O.) is not counted";
    EXPECT_EQ(CastNames(doc), (std::vector<std::string>{"JOE", "ANNA"}));
    EXPECT_EQ(Name(Page(0)->GetSet()), "INT. KITCHEN - NIGHT");
    EXPECT_EQ(doc.GetScriptOrderList().GetCount(), 2);
}

// Every kind of cue text, typed into a scene of its own: the cast it leaves and the counts
// on the scene's page; taking the cue out again leaves the cast as it was.
TEST(CueTexts, GiveTheirCharactersAndCounts)
{
    struct CASE {
        const char* cue;
        std::vector<std::string> cast;
        std::map<std::string, int> page;
    };
    // The cast column and the page column differ on purpose: "JOE (V.O.)" puts JOE in the cast but
    // leaves the page without a count. Ampersand, slash, comma and backslash all separate names,
    // blanks around them are dropped, and the cast follows the order of the names in the cue.
    const CASE cases[] = {
        {"JOE", {"JOE"}, {{"JOE", 1}}},
        {"JOE (V.O.)", {"JOE"}, {}},
        {"JOE & ANNA", {"JOE", "ANNA"}, {{"JOE", 1}, {"ANNA", 1}}},
        {"JOE/ANNA", {"JOE", "ANNA"}, {{"JOE", 1}, {"ANNA", 1}}},
        {"ANNA ,JOE\\ BOB", {"ANNA", "JOE", "BOB"}, {{"ANNA", 1}, {"JOE", 1}, {"BOB", 1}}},
        {"JOEY", {"JOSEPH"}, {{"JOSEPH", 1}}}, // an alias counts for its character
        {"(V.O.)", {}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.cue);
        CTaviDoc doc;
        BuildProducedScript(doc, {{PT_SCENE, "INT. ROOM - DAY"}, {PT_ACTION, "Quiet."}});
        CParagraph* header = doc.GetFirstParagraph();
        // The alias has to exist before the cue is typed, or JOEY would become a character of its
        // own. The flush keeps this setup out of the undo that later returns to the start dump.
        if (std::string(c.cue) == "JOEY") {
            CElement* joseph = doc.FindOrCreateResource(CAT_CAST, "JOSEPH", true)->element;
            doc.AddAlias(static_cast<CCharacterResource*>(joseph), "JOEY");
            doc.UndoFlushCue();
        }
        // Not empty in the alias case, where JOSEPH was entered beforehand and must outlive the
        // cue; hence the later check is against this list and not against an empty one.
        const std::vector<std::string> castBefore = CastNames(doc);
        const std::string start = FullDump(doc);

        doc.UndoAddHead(UG_INSERT_PARAGRAPH, 1, 0);
        auto* cue = new CParagraph("", PT_CUE);
        doc.InsertParagraphAfter(cue, header->GetNext());
        DocPos pos(cue, 0);
        for (const char* ch = c.cue; *ch; ch++)
            doc.TypeChar(pos, *ch);
        // Ends the run of typing, which is the point where the finished cue text is turned into
        // characters and counts.
        doc.TypeEnd(nullptr);
        CheckUpkeep(doc);
        EXPECT_EQ(CastNames(doc), c.cast);
        EXPECT_EQ(PageCast(doc.GetBreakdownPage(header)), c.page);

        const std::string typed = FullDump(doc);
        doc.UndoAddHead(UG_DELETION, 2, 0);
        // The paragraph passes to the undo entry of this group, so the test must not delete it;
        // the undo steps below put it back into the script.
        doc.RemoveParagraph(cue);
        CheckUpkeep(doc);
        EXPECT_EQ(CastNames(doc), castBefore) << "the cue's own characters go with it";
        EXPECT_TRUE(PageCast(doc.GetBreakdownPage(header)).empty());
        UndoAllAndRedo(doc, start, FullDump(doc));
        // UndoAllAndRedo ends in the edited state, so one more undo takes back only the removal
        // and must give the dump made after typing, counts included.
        doc.OnEditUndo();
        EXPECT_EQ(FullDump(doc), typed);
    }
}

TEST_F(UpkeepTest, TypingACue_LeavesNoCharacterForTheLettersOnTheWay)
{
    doc.UndoAddHead(UG_INSERT_PARAGRAPH, 5, 0);
    auto* cue = new CParagraph("", PT_CUE);
    doc.InsertParagraphAfter(cue, Para(5));
    // The cue counts once its run of typing ends: the letters on the way make no character.
    Type(cue, "MA");
    EXPECT_EQ(CastNames(doc), (std::vector<std::string>{"JOE", "ANNA"}));
    Type(cue, "RY");
    doc.TypeEnd(nullptr);
    CheckUpkeep(doc);
    EXPECT_EQ(CastNames(doc), (std::vector<std::string>{"JOE", "ANNA", "MARY"}));
    EXPECT_EQ(PageCast(Page(0)), (Cast_{{"JOE", 1}, {"ANNA", 1}, {"MARY", 1}}));
    EXPECT_EQ(doc.GetCurrentCharacter(), Cast("MARY"));
    // Each deletion at offset 0 shifts the rest to the left, so four rounds remove M, A, R and Y
    // in turn. The emptied cue stays in the script but names nobody, and MARY leaves the cast.
    for (int i = 0; i < 4; i++) {
        DocPos pos(cue, 0);
        doc.DeleteCharAtCaret(pos);
    }
    doc.TypeEnd(nullptr);
    CheckUpkeep(doc);
    EXPECT_EQ(CastNames(doc), (std::vector<std::string>{"JOE", "ANNA"}));
}

TEST_F(UpkeepTest, LastCueRemoved_RemovesTheCharacterUnlessEnteredByHandOrKept)
{
    // ANNA is on the first page by hand as well; TOM is kept by the user and named by no cue.
    doc.SetPageResourceFlags(Page(0), doc.FindPageNode(Page(0), Cast("ANNA")), 0x01);
    // Passing true marks TOM as kept by the user, so he stays in the cast although no cue ever
    // names him.
    doc.FindOrCreateResource(CAT_CAST, "TOM", true);
    doc.UndoFlushCue();
    const std::string start = FullDump(doc);

    doc.UndoAddHead(UG_DELETION, 9, 0);
    // The later cue goes first so that the kitchen's indices 2 to 5 still hold for the next
    // removal.
    doc.RemoveParagraphRange(Para(9), Para(10), false); // JOE & ANNA
    CheckUpkeep(doc);
    EXPECT_EQ(PageCast(Page(6)), Cast_()) << "the (V.O.) cue does not count";
    doc.UndoAddHead(UG_DELETION, 2, 0);
    doc.RemoveParagraphRange(Para(2), Para(5), false); // both speeches of the kitchen
    CheckUpkeep(doc);
    EXPECT_EQ(PageCast(Page(0)), (Cast_{{"ANNA", 0}})) << "entered by hand: stays with nothing counted";
    EXPECT_EQ(CastNames(doc), (std::vector<std::string>{"JOE", "ANNA", "TOM"})) << "JOE is still cued (V.O.)";
    doc.UndoAddHead(UG_CONVERSION, 3, 0);
    // Four paragraphs before it are gone by now, so the cue that began at index 7 stands at 3.
    // Turning it into action ends JOE's last mention, though the text itself stays in the script.
    doc.SetParaTypeAt(Para(3), 0, PT_ACTION); // JOE (V.O.)
    CheckUpkeep(doc);
    EXPECT_EQ(CastNames(doc), (std::vector<std::string>{"ANNA", "TOM"})) << "no cue names JOE any more";
    UndoAllAndRedo(doc, start, FullDump(doc));
}

// A writer's session: typing a cue, pasting a scene into the middle of another, turning a
// scene header into action, cutting the whole script; each step one group, checked, then
// all undone to the byte-identical start and redone.
TEST_F(UpkeepTest, Session_TypedPastedConvertedAndCut)
{
    const std::string start = FullDump(doc);

    doc.UndoAddHead(UG_INSERT_PARAGRAPH, 5, 0);
    auto* cue = new CParagraph("", PT_CUE);
    doc.InsertParagraphAfter(cue, Para(5));
    // Typed in lower case, yet the cast and the page list the character as MARY. No TypeEnd is
    // needed here: the dialogue inserted next is enough for the cue to be counted.
    Type(cue, "mary");
    doc.InsertParagraphAfter(new CParagraph("Here.", PT_DIALOGUE), cue);
    CheckUpkeep(doc);
    EXPECT_EQ(PageCast(Page(0)), (Cast_{{"JOE", 1}, {"ANNA", 1}, {"MARY", 1}}));

    // Pasted after JOE's speech: ANNA and MARY now speak in the hall.
    doc.UndoAddHead(UG_PASTE, 3, 0);
    auto* hall = new CParagraph("INT. HALL - DAY", PT_SCENE);
    auto* tom = new CParagraph("TOM", PT_CUE);
    auto* line = new CParagraph("Hi.", PT_DIALOGUE);
    // The new paragraphs are linked by hand into one chain, and only its head is passed on;
    // InsertParagraphChain finds the other two through the links.
    hall->SetNext(tom);
    tom->SetNext(line);
    doc.InsertParagraphChain(hall, Para(3));
    CheckUpkeep(doc);
    EXPECT_EQ(PageCast(Page(0)), (Cast_{{"JOE", 1}}));
    // The pasted header stands at index 4 and splits the kitchen scene. Cues belong to the nearest
    // header above them, so ANNA and MARY move to the new page along with TOM, and JOE alone is
    // left on the first.
    EXPECT_EQ(PageCast(Page(4)), (Cast_{{"TOM", 1}, {"ANNA", 1}, {"MARY", 1}}));
    EXPECT_EQ(doc.GetUnit(0)->GetSchedule().GetCount(), 3);

    doc.UndoAddHead(UG_CONVERSION, 4, 0);
    // Without its header the hall stops being a scene, so its cues fall back to the kitchen, TOM
    // included, and the first page gets all four characters.
    doc.SetParaTypeAt(Para(4), 0, PT_ACTION);
    CheckUpkeep(doc);
    EXPECT_EQ(PageCast(Page(0)), (Cast_{{"JOE", 1}, {"TOM", 1}, {"ANNA", 1}, {"MARY", 1}}));
    EXPECT_EQ(doc.FindResource(CAT_SET, "INT. HALL - DAY"), nullptr) << "the hall's set went with its page";

    doc.UndoAddHead(UG_CUT, 0, 0);
    CParagraph* chain = doc.RemoveParagraphRange(doc.GetFirstParagraph(), doc.GetLastParagraph(), false);
    ASSERT_NE(chain, nullptr);
    CheckUpkeep(doc);
    EXPECT_TRUE(CastNames(doc).empty());
    EXPECT_EQ(doc.GetBreakdownPageList().GetCount(), 0);
    EXPECT_EQ(doc.GetScriptOrderList().GetCount(), 0);

    UndoAllAndRedo(doc, start, FullDump(doc));
}

// A cut that records more entries than the ring holds frees its own first entry, which
// owns the cut paragraphs, while the upkeep still runs: the upkeep must not read them.
TEST(LargeCut, OutgrowingTheRing_LeavesAConsistentDocument)
{
    std::vector<PARA_SPEC> script;
    static const char* const names[] = {"JOE", "ANNA", "JOE & ANNA", "MARY (V.O.)"};
    static std::vector<std::string> headers;
    headers.clear();
    // All headings are stored before any c_str() is taken below, because a push_back that makes
    // the vector grow can invalidate pointers into its strings.
    for (int i = 0; i < 300; i++)
        headers.push_back("INT. ROOM " + std::to_string(i) + " - DAY");
    for (int i = 0; i < 300; i++) {
        script.push_back({PT_SCENE, headers[size_t(i)].c_str()});
        // The four cue texts take turns, 75 scenes each, so the cut meets single cues, a shared
        // cue and a voice-over cue that counts on no page.
        script.push_back({PT_CUE, names[i % 4]});
        script.push_back({PT_DIALOGUE, "Yes."});
    }
    CTaviDoc doc;
    BuildProducedScript(doc, script);
    doc.UndoAddHead(UG_CUT, 0, 0);
    CParagraph* chain = doc.RemoveParagraphRange(doc.GetFirstParagraph(), doc.GetLastParagraph(), false);
    EXPECT_NE(chain, nullptr);
    CheckUpkeep(doc);
    EXPECT_TRUE(CastNames(doc).empty());
    EXPECT_EQ(doc.GetBreakdownPageList().GetCount(), 0);
}

namespace {

bool InFirstSegments(CTaviDoc& doc, const char* word)
{
    // Compares whole entries, so HOUSE is found only where it is a segment by itself and not as
    // part of a longer one.
    for (const CStrFreqList::ENTRY* e = doc.GetWordStats(WS_FIRST_SEGMENTS).GetHead(); e; e = e->next)
        if (std::string(e->text.get()) == word)
            return true;
    return false;
}

} // namespace

// A retyped heading takes its old set off the page: a set left unused goes even when the
// user kept it, and its location goes with it when nothing else holds that and the user
// did not keep it. Undo brings back every one of them.
TEST(SetCleanUp, RetypedHeadingRemovesTheEmptySetAndItsEmptyLocation)
{
    struct CASE {
        const char* name;
        bool keepSet, keepHouse;
        const char* second; // the heading of the second scene
        bool setStays, houseStays;
    };
    // In the fourth case the set is dropped but the location stays, as the NIGHT set still belongs
    // to it. In the last case both scenes have the same heading, so the DAY set is still in use
    // after the first one is retyped, and nothing goes.
    const CASE cases[] = {
        {"alone", false, false, "EXT. PARK - DAY", false, false},
        {"kept set", true, false, "EXT. PARK - DAY", false, false},
        {"kept house", false, true, "EXT. PARK - DAY", false, true},
        {"house holds another set", false, false, "INT. HOUSE - NIGHT", false, true},
        {"set used by another scene", false, false, "INT. HOUSE - DAY", true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CTaviDoc doc;
        BuildProducedScript(doc, {{PT_SCENE, "INT. HOUSE - DAY"}, {PT_ACTION, "Rain."}, {PT_SCENE, c.second}});
        auto* house = static_cast<CLocationResource*>(doc.FindOrCreateResource(CAT_LOCATION, "HOUSE", c.keepHouse)->element);
        // Links every set whose name contains HOUSE to the location; in the fourth case these are
        // both the DAY and the NIGHT set, and that second link is what holds the location.
        for (CElement* e : doc.GetResourceList())
            if (e->GetType() == ET_SET && e->GetName().Find("HOUSE") >= 0)
                doc.SetLocationParent(static_cast<CLocationResource*>(e), house);
        if (c.keepSet)
            doc.PinResource(doc.FindResource(CAT_SET, "INT. HOUSE - DAY"));
        // Rebuilds the statistics once the location and its links are in place, so that HOUSE is
        // listed before the edit; otherwise its absence afterwards would prove nothing.
        doc.RebuildHeaderStatistics();
        doc.UndoFlushCue();
        const std::string start = FullDump(doc);
        ASSERT_TRUE(InFirstSegments(doc, "HOUSE"));

        CParagraph* heading = doc.GetFirstParagraph();
        DocPos pos(heading, 0);
        // Stops at length 1, when only the closing blank is left. The caret stays at offset 0
        // throughout, so the new heading can be typed with the same position.
        while (heading->GetLength() > 1)
            doc.DeleteCharAtCaret(pos);
        for (char ch : std::string("EXT. YARD - DAY"))
            doc.TypeChar(pos, ch);
        doc.TypeEnd(nullptr);
        CheckUpkeep(doc);
        EXPECT_EQ(doc.FindResource(CAT_SET, "INT. HOUSE - DAY") != nullptr, c.setStays);
        EXPECT_EQ(doc.FindResource(CAT_LOCATION, "HOUSE") != nullptr, c.houseStays);
        EXPECT_EQ(InFirstSegments(doc, "HOUSE"), c.houseStays) << "the heading statistics follow";
        ASSERT_NE(doc.FindResource(CAT_SET, "EXT. YARD - DAY"), nullptr);
        UndoAllAndRedo(doc, start, FullDump(doc));
    }
}

TEST_F(UpkeepTest, Units_MoveAScenePageAndKeepTheLastUnit)
{
    CUnit* first = doc.GetUnit(0);
    CUnit* second = doc.GetUnit(1);
    const std::string start = FullDump(doc);
    testsupport::MessageRecorder boxes;
    // Refused because the unit still has both scenes; the message carries their number. The
    // recorder collects the text so that it can be compared.
    EXPECT_FALSE(doc.DoCmdRemoveUnit(first));
    EXPECT_EQ(boxes.Last(), "That unit can't be removed because it has 2 scene(s) assigned to it.");

    // Moving the page empties one of the first unit's two places, and the second unit then holds
    // one page. The command returns 1 on success and also when the page is already in that unit.
    ASSERT_EQ(doc.DoCmdSetUnit(Page(6), second), 1);
    CheckUpkeep(doc);
    EXPECT_EQ(second->GetSchedule().GetCount(), 1);
    EXPECT_EQ(PageCast(Page(6)), (Cast_{{"JOE", 1}, {"ANNA", 1}})) << "the page keeps its breakdown";
    EXPECT_EQ(doc.DoCmdSetUnit(Page(6), second), 1) << "already there: nothing to do";
    ASSERT_EQ(doc.DoCmdSetUnit(Page(6), first), 1);
    // The page returns to index 1, behind the kitchen's page at 0, because the schedule is filled
    // by script order and not by the order of the moves.
    EXPECT_EQ(first->GetSchedule().GetElementAt(1), Page(6)) << "back in script order";

    // Possible now because the second unit's schedule is empty again after the page moved back.
    ASSERT_TRUE(doc.DoCmdRemoveUnit(second));
    EXPECT_EQ(doc.GetUnitCount(), 1);
    // A refused command must not leave a group behind, or the user would get an undo step that
    // does nothing; the count is compared after the refusal.
    const int groups = doc.GetUndoGroupCount();
    EXPECT_FALSE(doc.DoCmdRemoveUnit(first)) << "the last unit stays";
    EXPECT_EQ(doc.GetUnitCount(), 1);
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);
    UndoAllAndRedo(doc, start, FullDump(doc));
}
