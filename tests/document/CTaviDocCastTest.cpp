/*
 * Checks how renaming, aliasing and merging characters and sets rewrite the script's cues and
 * scene headings, and how the location tree is built from those headings. The commands run against
 * a small script built in memory, and the message boxes they raise are answered and recorded by a
 * MessageRecorder. The sessions of commands take a full dump first, check texts, resources and
 * breakdown page counts after the steps, and finish by undoing back to that dump and redoing.
 * Setup edits must therefore come before the starting dump, or the undo would have to end in a
 * different state.
 */
#include "tests/document/UpkeepFixture.h"

#include "production/ResourceCategories.h"
#include "tests/support/MessageRecorder.h"

#include <functional>

using namespace upkeeptest;
using testsupport::MessageRecorder;

namespace {

// The tests address these paragraphs by position, so a row added or removed here shifts the
// indices they use. JOE stands alone in cue 1 and beside ANNA in cue 8, while JOE BOB, BILLY JOE
// and JOEY contain the same letters and must survive a rename of JOE.
const std::vector<PARA_SPEC>& Names()
{
    static const std::vector<PARA_SPEC> script = {
        {PT_SCENE, "INT. KITCHEN - NIGHT"}, // 0
        {PT_CUE, "JOE (V.O.)"},
        {PT_DIALOGUE, "Hello."},
        {PT_CUE, "JOE BOB"},
        {PT_DIALOGUE, "Hi."},
        {PT_CUE, "BILLY JOE"}, // 5
        {PT_DIALOGUE, "Hey."},
        {PT_SCENE, "INT. KITCHEN - DAY"},
        {PT_CUE, "JOE & ANNA"},
        {PT_DIALOGUE, "Morning."},
        {PT_CUE, "JOEY"}, // 10
        {PT_DIALOGUE, "Me too."},
    };
    return script;
}

// GoogleTest makes a new fixture object for each test, so a rename in one test can't reach the
// script of another.
class CastTest : public testing::Test {
public:
    void SetUp() override { BuildProducedScript(doc, Names()); }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    std::string Text(int i) { return Para(i)->GetPlainText().Str(); }
    // Looks the name up afresh on each call, which matters after a rename or merge: an alias finds
    // its owner too, so the resource returned may bear another name. The cast is unchecked and
    // relies on the category holding only characters; a name not found gives null.
    CCharacterResource* Cast(const char* name)
    {
        return static_cast<CCharacterResource*>(doc.FindResource(CAT_CAST, name));
    }
    CSetResource* Set(const char* name) { return static_cast<CSetResource*>(doc.FindResource(CAT_SET, name)); }

    CTaviDoc doc;
};

} // namespace

TEST(ReplaceNameInText, ReplacesWholeNamesOnly)
{
    // One row serves two calls: a real replacement, and a query that must give the same yes or no
    // without touching the text.
    struct CASE {
        const char* text;
        const char* oldName;
        const char* newName;
        const char* result; // null: nothing replaced
    };
    // A name counts as whole when it lies between separators, the text's ends or a bracketed
    // suffix. In "ALAN & AL" the first two letters match AL but run on into ALAN, so only the last
    // name changes. A space followed by another word doesn't end a name, which is why JOE BOB
    // stays as it is.
    const CASE cases[] = {
        {"JOE (V.O.)", "JOE", "JOSEPH", "JOSEPH (V.O.)"},
        {"JOE", "JOE", "JOSEPH", "JOSEPH"},
        {"JOE ", "JOE", "JOSEPH", "JOSEPH "}, // trailing blanks end the text too
        {"JOE BOB", "JOE", "JOSEPH", nullptr},
        {"BILLY JOE", "JOE", "JOSEPH", nullptr},
        {"ALAN & AL", "AL", "ALEXANDER", "ALAN & ALEXANDER"},
        {"AL/AL,AL", "AL", "ALAN", "ALAN/ALAN,ALAN"},
        {"JOE & JOE", "JOE", "JOEJOE", "JOEJOE & JOEJOE"}, // the new name is not searched again
        {"ANNA & JOE\\X", "JOE", "J", "ANNA & J\\X"},
        {"", "JOE", "J", nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        CString text = c.text;
        const CString newName = c.newName;
        EXPECT_EQ(CTaviDoc::ReplaceNameInText(text, c.oldName, &newName), c.result != nullptr);
        // A row without a result expects its own text back, so a call that returns false after a
        // partial replacement fails here.
        EXPECT_EQ(text.Str(), c.result ? c.result : c.text);
        // A null new name turns the call into a question, so it runs on a fresh copy, as the first
        // text may already be changed.
        CString probe = c.text;
        EXPECT_EQ(CTaviDoc::ReplaceNameInText(probe, c.oldName, nullptr), c.result != nullptr);
        EXPECT_EQ(probe.Str(), c.text) << "asking only never changes the text";
    }
    // An empty old name must count as not found, although it could be said to match anywhere.
    CString text = "JOE";
    EXPECT_FALSE(CTaviDoc::ReplaceNameInText(text, "", nullptr));
}

// Renaming, merging a character into another and merging sets, each one group; undone to
// the byte-identical start and redone.
TEST_F(CastTest, Session_RenameMergeAndMergeSets)
{
    CheckUpkeep(doc);
    // The alias is set up before the starting dump because the merge below has to carry it over
    // from JOEY to JOSEPH.
    doc.AddAlias(Cast("JOEY"), "JO");
    doc.UndoFlushCue();
    const std::string start = FullDump(doc);

    MessageRecorder boxes(IDYES);
    // The rename shows a question and then a notice, which need different answers, so the answer
    // is picked from the text as each box appears.
    boxes.onShow = [&boxes](const std::string& text) { boxes.answer = text.rfind("NOTICE", 0) == 0 ? IDOK : IDYES; };
    // The name is typed in small letters; the question, the cues and the cast list must all show
    // it in capitals.
    ASSERT_TRUE(doc.DoCmdRenameCharacter(nullptr, Cast("JOE"), "joseph"));
    EXPECT_EQ(boxes.texts.size(), 2u) << "two cues name JOE, and he is on a page";
    EXPECT_EQ(boxes.texts[0], "This operation will change all 2 instances of the cue JOE to JOSEPH\r\n\r\n"
                              "Do you wish to proceed?");
    CheckUpkeep(doc);
    EXPECT_EQ(Text(1), "JOSEPH (V.O.)");
    EXPECT_EQ(Text(3), "JOE BOB");
    EXPECT_EQ(Text(5), "BILLY JOE");
    EXPECT_EQ(Text(8), "JOSEPH & ANNA");
    // JOSEPH takes over JOE's place at the head of the list instead of being added at its end.
    EXPECT_EQ(CastNames(doc), (std::vector<std::string>{"JOSEPH", "JOE BOB", "BILLY JOE", "ANNA", "JOEY"}));

    // JOEY goes into JOSEPH and leaves him its alias.
    ASSERT_TRUE(doc.DoCmdRenameCharacter(nullptr, Cast("JOEY"), "JOSEPH"));
    CheckUpkeep(doc);
    EXPECT_EQ(Text(10), "JOSEPH");
    // The merged character's own name is given up, while its alias JO lives on with JOSEPH.
    EXPECT_EQ(Cast("JOEY"), nullptr);
    ASSERT_NE(Cast("JO"), nullptr);
    EXPECT_EQ(Name(Cast("JO")), "JOSEPH") << "the merged character's alias is kept";
    EXPECT_TRUE(doc.IsPinned(Cast("JOSEPH")));
    // The scene at paragraph 7 had one cue each for JOE, ANNA and JOEY. With cues 8 and 10 both
    // naming JOSEPH, his count must be 1 + 1 = 2 on a single entry.
    EXPECT_EQ(PageCast(doc.GetBreakdownPage(Para(7))), (std::map<std::string, int>{{"JOSEPH", 2}, {"ANNA", 1}}));

    // MergeSet is called directly here and not through a menu command, so the test opens the undo
    // group itself first.
    doc.UndoAddHead(UG_RENAME_SET, 7, -2);
    // The first set goes into the second: its heading is rewritten, its resource disappears and
    // its page must point at the surviving set.
    doc.MergeSet(Set("INT. KITCHEN - DAY"), Set("INT. KITCHEN - NIGHT"));
    CheckUpkeep(doc);
    EXPECT_EQ(Text(7), "INT. KITCHEN - NIGHT");
    EXPECT_EQ(Set("INT. KITCHEN - DAY"), nullptr);
    EXPECT_EQ(doc.GetBreakdownPage(Para(7))->GetSet(), Set("INT. KITCHEN - NIGHT"));

    // The final dump is an argument, so it is taken before the helper starts undoing and serves as
    // the state the redo must reach.
    UndoAllAndRedo(doc, start, FullDump(doc));
}

TEST_F(CastTest, RenameToOwnAlias_SwapsNameAndAliasWithoutMerging)
{
    doc.AddAlias(Cast("ANNA"), "ANNIE");
    doc.UndoFlushCue();
    const std::string start = FullDump(doc);
    MessageRecorder boxes(IDOK); // one cue: only the notice is shown
    ASSERT_TRUE(doc.DoCmdRenameCharacter(nullptr, Cast("ANNA"), "Annie"));
    EXPECT_EQ(boxes.texts.size(), 1u);
    CheckUpkeep(doc);
    CCharacterResource* annie = Cast("ANNIE");
    ASSERT_NE(annie, nullptr);
    EXPECT_EQ(Name(annie), "ANNIE");
    // The old name takes the place of the alias that became the name, so the count stays at 1 and
    // both names still find the same resource.
    EXPECT_EQ(annie->GetAliases().GetCount(), 1);
    EXPECT_EQ(Cast("ANNA"), annie);
    EXPECT_EQ(Text(8), "JOE & ANNIE");
    UndoAllAndRedo(doc, start, FullDump(doc));
}

// Every refusal gives its message (or sound) and changes nothing.
TEST_F(CastTest, Refusals_GiveTheirMessagesAndChangeNothing)
{
    // The location serves two rows below: its name blocks a character rename to "garden", and the
    // resource itself is handed to the character command as the wrong kind.
    doc.FindOrCreateResource(CAT_LOCATION, "GARDEN", true);
    doc.UndoFlushCue();
    // The rows share one document and this one baseline, so a row that leaves a change behind also
    // fails the rows after it.
    const std::string start = FullDump(doc);
    const int groups = doc.GetUndoGroupCount();
    struct CASE {
        const char* what;
        std::function<bool(CTaviDoc&, CastTest&)> command;
        const char* message; // "" for none
        int answer = IDOK;
    };
    // The length row uses 129 letters, one more than the limit of 128. The "unchanged" row passes
    // " anna ", which equals ANNA once trimmed and put in capitals, so nothing is done and no box
    // is shown.
    const CASE cases[] = {
        {"separator in a name", [](CTaviDoc& d, CastTest& t) { return d.DoCmdRenameCharacter(nullptr, t.Cast("ANNA"), "AN/NA"); },
         "Character names can't include ampersands, slashes, back-slashes, or commas."},
        {"interior word", [](CTaviDoc& d, CastTest& t) { return d.DoCmdRenameCharacter(nullptr, t.Cast("ANNA"), "INT. ANNA"); },
         "Only set names can begin with an interior or exterior designator."},
        {"too long", [](CTaviDoc& d, CastTest& t) { return d.DoCmdRenameCharacter(nullptr, t.Cast("ANNA"), CString('A', 129)); },
         "Resource names can't be longer than 128 characters."},
        {"a location's name", [](CTaviDoc& d, CastTest& t) { return d.DoCmdRenameCharacter(nullptr, t.Cast("ANNA"), "garden"); },
         "\"GARDEN\" is already in use as a location name"},
        {"not a character", [](CTaviDoc& d, CastTest&) {
             return d.DoCmdRenameCharacter(nullptr, d.FindResource(CAT_LOCATION, "GARDEN"), "X");
         },
         ""},
        {"declined", [](CTaviDoc& d, CastTest& t) { return d.DoCmdRenameCharacter(nullptr, t.Cast("JOE"), "JOSEPH"); },
         "This operation will change all 2 instances of the cue JOE to JOSEPH\r\n\r\nDo you wish to proceed?", IDNO},
        {"unchanged", [](CTaviDoc& d, CastTest& t) { return d.DoCmdRenameCharacter(nullptr, t.Cast("ANNA"), " anna "); }, ""},
        {"alias with a slash", [](CTaviDoc& d, CastTest& t) { return d.DoCmdAddAlias(t.Cast("ANNA"), "A/B"); },
         "Aliases can't include ampersands, slashes, or commas."},
        {"own alias again", [](CTaviDoc& d, CastTest& t) { return d.DoCmdAddAlias(t.Cast("JOE"), "joe"); },
         "JOE is already known as JOE."},
        {"no such alias", [](CTaviDoc& d, CastTest& t) { return d.DoCmdRemoveAlias(t.Cast("JOE"), "JJ"); },
         "The character is not using that name as an alias."},
        {"primary name", [](CTaviDoc& d, CastTest& t) { return d.DoCmdRemoveAlias(t.Cast("JOE"), "joe"); },
         "The character's primary name can't be removed."},
        {"name with % codes", [](CTaviDoc& d, CastTest& t) { return d.DoCmdAddAlias(t.Cast("JOE"), "%s%n"); }, ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each row keeps the last message of one row from passing as the
        // message of the next.
        MessageRecorder boxes(c.answer);
        const bool changed = c.command(doc, *this);
        // This row is the one command here that succeeds. The name is wrapped in a std::string
        // because comparing two char pointers would compare addresses.
        if (std::string(c.what) == "name with % codes") {
            // A name that looks like a format is stored as it stands; undo takes it back.
            EXPECT_TRUE(changed);
            EXPECT_TRUE(Cast("JOE")->MatchesName("%S%N"));
            // Undoing brings the row back to the common baseline, so the dump and group count
            // checks below hold for it as well.
            doc.OnEditUndo();
        } else {
            EXPECT_FALSE(changed);
            EXPECT_EQ(boxes.Last(), c.message);
        }
        EXPECT_EQ(FullDump(doc), start);
        EXPECT_EQ(doc.GetUndoGroupCount(), groups);
    }
}

TEST_F(CastTest, AliasCommands_MoveCueCounts)
{
    const std::string start = FullDump(doc);
    // JOEY has no aliases: adding its name as an alias of JOE moves its scene onto JOE.
    ASSERT_TRUE(doc.DoCmdAddAlias(Cast("JOE"), "joey"));
    CheckUpkeep(doc);
    // JOEY is now only another name for JOE, so the lookup succeeds but returns JOE's resource.
    EXPECT_EQ(Name(Cast("JOEY")), "JOE");
    EXPECT_EQ(PageCast(doc.GetBreakdownPage(Para(7))), (std::map<std::string, int>{{"JOE", 2}, {"ANNA", 1}}));
    // Taken from JOE again, the alias's cues count for a new JOEY.
    ASSERT_TRUE(doc.DoCmdRemoveAlias(Cast("JOE"), "JOEY"));
    CheckUpkeep(doc);
    EXPECT_EQ(Name(Cast("JOEY")), "JOEY");
    EXPECT_EQ(PageCast(doc.GetBreakdownPage(Para(7))), (std::map<std::string, int>{{"JOE", 1}, {"ANNA", 1}, {"JOEY", 1}}));
    UndoAllAndRedo(doc, start, FullDump(doc));
}

namespace {

// Locations and sets in list order, each with its parent.
std::vector<std::string> Tree(CTaviDoc& doc)
{
    // Sets pass the cast to a location as well, so both kinds are listed and the type is asked
    // only for the "set " prefix. A location at the top of the tree shows "-" as its parent.
    std::vector<std::string> lines;
    for (CElement* e : doc.GetResourceList())
        if (auto* l = dynamic_cast<CLocationResource*>(e))
            lines.push_back(std::string(e->GetType() == ET_SET ? "set " : "") + Name(e) + " < " + Name(l->GetParent()));
    return lines;
}

} // namespace

TEST(AutoLocations, BuildsTheTreeOfNestedPlaces)
{
    CTaviDoc doc;
    BuildProducedScript(doc, {{PT_SCENE, "INT. OFFICE LOBBY - DAY"},
                              {PT_SCENE, "INT. HOUSE/KITCHEN - DAY"},
                              {PT_SCENE, "EXT. PARK/BENCH - DAY"},
                              {PT_SCENE, "INT. HOUSE/BEDROOM - NIGHT"},
                              {PT_SCENE, "INT. OFFICE - DAY"},
                              {PT_SCENE, "EXT. HOUSE/GARDEN - DAY"},
                              {PT_SCENE, "INT. HOUSE/KITCHEN - NIGHT"}});
    // No heading uses this location, and the expected tree below doesn't list it: the command
    // clears it away, and undo has to bring it back.
    doc.FindOrCreateResource(CAT_LOCATION, "OLD PLACE", true);
    doc.UndoFlushCue();
    const std::string start = FullDump(doc);

    doc.DoCmdAutoLocations();
    CheckUpkeep(doc);
    // HOUSE is created although no heading names it alone, as three places lie under it. PARK has
    // only BENCH, so PARK/BENCH stays at the top with no PARK above it. OFFICE LOBBY goes under
    // OFFICE, a place with a heading of its own, without needing a slash.
    EXPECT_EQ(Tree(doc), (std::vector<std::string>{
                             "set EXT. HOUSE/GARDEN - DAY < HOUSE/GARDEN",
                             "set EXT. PARK/BENCH - DAY < PARK/BENCH",
                             "set INT. HOUSE/BEDROOM - NIGHT < HOUSE/BEDROOM",
                             "set INT. HOUSE/KITCHEN - DAY < HOUSE/KITCHEN",
                             "set INT. HOUSE/KITCHEN - NIGHT < HOUSE/KITCHEN",
                             "set INT. OFFICE - DAY < OFFICE",
                             "set INT. OFFICE LOBBY - DAY < OFFICE LOBBY",
                             "HOUSE < -",
                             "HOUSE/BEDROOM < HOUSE",
                             "HOUSE/GARDEN < HOUSE",
                             "HOUSE/KITCHEN < HOUSE",
                             "OFFICE < -",
                             "OFFICE LOBBY < OFFICE",
                             "PARK/BENCH < -",
                         }));
    // The whole tree, with its created, removed and linked locations, is a single undo step.
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    const std::string built = FullDump(doc);
    {
        MessageRecorder boxes;
        // HOUSE is already the parent of HOUSE/KITCHEN, so accepting this would close a loop in
        // the tree.
        EXPECT_FALSE(doc.DoCmdSetParentLocation(doc.FindResource(CAT_LOCATION, "HOUSE"),
                                                doc.FindResource(CAT_LOCATION, "HOUSE/KITCHEN"), nullptr));
        EXPECT_EQ(boxes.Last(), "A descendant of an item can't serve as that item's parent.");
        EXPECT_EQ(FullDump(doc), built);
        EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    }
    doc.DoCmdAutoLocations();
    EXPECT_EQ(FullDump(doc), built) << "a second run builds the same tree";
    UndoAllAndRedo(doc, start, FullDump(doc));
}

// The tree is sorted by name as the "Sort By" name key compares, case and all: sets keep
// their headings' small letters, which sort after the capitals.
TEST(AutoLocations, SortsByTheNameKey)
{
    CTaviDoc doc;
    BuildProducedScript(doc, {{PT_SCENE, "INT. attic - DAY"}, {PT_SCENE, "INT. BARN - DAY"}, {PT_SCENE, "INT. Cellar - DAY"}});
    doc.UndoFlushCue();
    const std::string start = FullDump(doc);
    doc.DoCmdAutoLocations();
    CheckUpkeep(doc);
    // By character code B is 66, C is 67 and a is 97, so the attic set comes last among the sets.
    // The locations made from the headings are in capitals, so there ATTIC comes first.
    EXPECT_EQ(Tree(doc), (std::vector<std::string>{
                             "set INT. BARN - DAY < BARN",
                             "set INT. Cellar - DAY < CELLAR",
                             "set INT. attic - DAY < ATTIC",
                             "ATTIC < -",
                             "BARN < -",
                             "CELLAR < -",
                         }));
    UndoAllAndRedo(doc, start, FullDump(doc));
}

TEST_F(CastTest, RenameSet_RewritesItsHeadersOrMergesIntoTheSetOfThatName)
{
    const std::string start = FullDump(doc);
    MessageRecorder boxes(IDYES);
    // The blanks around the new name must be trimmed before it reaches the heading.
    ASSERT_TRUE(doc.DoCmdRenameSet(nullptr, Set("INT. KITCHEN - NIGHT"), " INT. GALLEY - NIGHT "));
    CheckUpkeep(doc);
    EXPECT_TRUE(boxes.texts.empty()) << "one scene uses it: nothing to ask";
    EXPECT_EQ(Text(0), "INT. GALLEY - NIGHT");
    EXPECT_EQ(Name(doc.GetBreakdownPage(Para(0))->GetSet()), "INT. GALLEY - NIGHT");
    // The typed name matches the other kitchen set despite its small letters, so this rename
    // becomes a merge and the heading takes the existing set's spelling.
    ASSERT_TRUE(doc.DoCmdRenameSet(nullptr, Set("INT. GALLEY - NIGHT"), "int. kitchen - day"));
    CheckUpkeep(doc);
    EXPECT_EQ(Text(0), "INT. KITCHEN - DAY");
    EXPECT_EQ(Set("INT. GALLEY - NIGHT"), nullptr);
    EXPECT_EQ(doc.GetBreakdownPage(Para(0))->GetSet(), doc.GetBreakdownPage(Para(7))->GetSet());
    // After the merge, headings 0 and 7 share this set, so the same command that ran silently for
    // one scene now asks about 2 occurrences.
    ASSERT_TRUE(doc.DoCmdRenameSet(nullptr, Set("INT. KITCHEN - DAY"), "EXT. YARD - DAY"));
    EXPECT_EQ(boxes.Last(), "This operation will change all 2 occurrences of the set \r\n\r\nINT. KITCHEN - DAY"
                            "\r\n\r\n to \r\n\r\nEXT. YARD - DAY\r\n\r\nDo you wish to proceed?");
    CheckUpkeep(doc);
    EXPECT_EQ(Text(7), "EXT. YARD - DAY");
    UndoAllAndRedo(doc, start, FullDump(doc));
}
