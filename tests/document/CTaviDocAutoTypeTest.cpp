/*
 * Checks the completions offered while a script is typed, for scene headers, character cues and
 * transitions, along with the counts and scores behind them. A test builds a script or registers
 * names, has the document gather its statistics and then asks for completions. Asking changes
 * state: an offer is remembered and makes the same candidate less likely next time, so repeating a
 * question can bring another answer. The order of the calls within a test therefore matters.
 */
#include "common/WordLists.h"
#include "document/CTaviDoc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Script = std::vector<std::pair<BYTE, const char*>>;

class TaviDocAutoType : public testing::Test {
protected:
    // The header words live in global settings, outside the document, so they are reset to keep
    // one test from influencing the next.
    void SetUp() override { ResetHeaderWords(g_Settings.HeaderWords); }

    void SetScript(const Script& paras)
    {
        // Clearing first lets a test set several scripts in turn. The sentinel stands before the
        // first paragraph and is not counted by Para, so Para(0) is the first entry of the script.
        doc.DeleteContents();
        CParagraph* last = doc.GetSentinel();
        for (const auto& [type, text] : paras) {
            auto* p = new CParagraph(text, type);
            doc.LinkParagraphAfter(p, last);
            last = p;
        }
    }
    CParagraph* Para(int index) { return doc.GetParagraphByIndex(index); }
    void AddResource(BYTE type, const char* name)
    {
        auto* e = new CElement;
        e->SetType(type);
        e->SetName(EF_NAME, name);
        doc.GetResourceList().AddElement(e);
    }
    // Compares the exact text, including case. A string that was not learned gives 0, which the
    // tests use to show that something was kept out.
    int CountOf(int list, const char* text)
    {
        for (CStrFreqList::ENTRY* e = doc.GetWordStats(list).GetHead(); e; e = e->next)
            if (std::string(e->text.get()) == text)
                return e->count;
        return 0;
    }
    std::string HeaderCompletion(const char* typed)
    {
        const int n = int(std::strlen(typed));
        return std::string(doc.FindHeaderCompletion(typed, n, n));
    }

    CTaviDoc doc;
};

TEST_F(TaviDocAutoType, HeaderCompletion_OffersTheFrequentSegmentThenCyclesUntilTheHeaderIsLeft)
{
    SetScript({{PT_SCENE, "INT. KITCHEN - DAY"},
               {PT_SCENE, "INT. KITCHEN - NIGHT"},
               {PT_SCENE, "EXT. KITCHEN - DAY"},
               {PT_SCENE, "INT. KEEP - NIGHT"},
               {PT_ACTION, "Text."}});
    doc.RebuildHeaderStatistics();

    // KITCHEN was counted three times and KEEP once, so KITCHEN comes first, KEEP second, and then
    // the round starts again.
    EXPECT_EQ(HeaderCompletion("INT. K"), "INT. KITCHEN");
    EXPECT_EQ(HeaderCompletion("INT. K"), "INT. KEEP");
    EXPECT_EQ(HeaderCompletion("INT. K"), "INT. KITCHEN");
    // KEEP would be next in the round. Learning from a paragraph ends the round, so the most
    // frequent word is offered again, now with a count of 4.
    doc.LearnFromParagraph(Para(0));
    EXPECT_EQ(HeaderCompletion("INT. K"), "INT. KITCHEN");
    EXPECT_EQ(CountOf(WS_FIRST_SEGMENTS, "KITCHEN"), 4);
}

TEST_F(TaviDocAutoType, HeaderCompletion_CasesOfThePositionAndTheWordLists)
{
    // KITCHEN is the more frequent word here, so the first case shows that an exact match outranks
    // frequency. The script has DAY as its only time, so NIGHT and MOMENTS LATER must come from
    // the word lists.
    SetScript({{PT_SCENE, "INT. KIT - DAY"}, {PT_SCENE, "INT. KITCHEN - DAY"}, {PT_SCENE, "INT. KITCHEN - DAY"}});
    AddResource(ET_LOCATION, "Harbour");
    doc.RebuildHeaderStatistics();
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"INT. KIT", "INT. KIT"},               // a complete word beats longer ones
        {"INT. KITC", "INT. KITCHEN"},
        {"INT. HAR", "INT. HARBOUR"},           // location names, in capitals
        {"INT. KITCHEN - N", "INT. KITCHEN - NIGHT"}, // times of day for later segments
        {"INT. KITCHEN - MOM", "INT. KITCHEN - MOMENTS LATER"},
        {"INT. KITCHEN - K", ""},               // first segments are not later ones
        {"IN", ""},                             // inside the prefix
        {"INT. Z", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(HeaderCompletion(c.typed), c.expected);
        // Without clearing the marks, words offered in one case would be passed over in the next.
        doc.GetWordStats(WS_FIRST_SEGMENTS).SetAllMarks(0);
        doc.GetWordStats(WS_LATER_SEGMENTS).SetAllMarks(0);
    }
}

TEST_F(TaviDocAutoType, LearnHeaderWords_SplitsPlaceRemarkTimeAndSeparators)
{
    SetScript({{PT_SCENE, "INT. BARN (RUINED) - NIGHT"},
               {PT_SCENE, "EXT. ST. LOUIS / DAY"},
               {PT_SCENE, "INT. SHED, - DAY"},
               {PT_SCENE, "INT."}});
    for (int i = 0; i < 4; i++)
        doc.LearnHeaderWords(Para(i));

    EXPECT_EQ(CountOf(WS_FIRST_SEGMENTS, "BARN"), 1);
    // A place with a remark in parentheses is learned twice, with the remark and without it, so
    // that either can be completed.
    EXPECT_EQ(CountOf(WS_FIRST_SEGMENTS, "BARN (RUINED)"), 1);
    // The full stop inside the name does not split it; just the leading EXT. is taken off.
    EXPECT_EQ(CountOf(WS_FIRST_SEGMENTS, "ST. LOUIS"), 1);
    EXPECT_EQ(CountOf(WS_FIRST_SEGMENTS, "SHED"), 1);
    EXPECT_EQ(CountOf(WS_LATER_SEGMENTS, "NIGHT"), 1);
    // One DAY follows the slash and the other the comma and dash, so a separator that is not
    // itself learned still divides the segments.
    EXPECT_EQ(CountOf(WS_LATER_SEGMENTS, "DAY"), 2);
    EXPECT_EQ(CountOf(WS_SEPARATORS, " - "), 1);
    EXPECT_EQ(CountOf(WS_SEPARATORS, " / "), 1);
    EXPECT_EQ(CountOf(WS_SEPARATORS, ", - "), 0); // a comma keeps a run out
}

TEST_F(TaviDocAutoType, CueExtension_SeedsCompleteAndOnlyShortExtensionsAreLearned)
{
    SetScript({{PT_CUE, "JOE (123456789012)"}, {PT_CUE, "ANN (1234567890123)"}, {PT_CUE, "BOB (V"}});
    doc.RebuildCueStatistics();
    // Neither extension stands complete in the script, so these counts come from built-in entries.
    // They also decide the order of the offers below.
    EXPECT_EQ(CountOf(WS_CUE_EXTENSIONS, "(VO)"), 2);
    EXPECT_EQ(CountOf(WS_CUE_EXTENSIONS, "(V.O.)"), 1);
    // The limit includes the parentheses: twelve digits make 14 characters and are learned,
    // thirteen make 15 and are not.
    EXPECT_EQ(CountOf(WS_CUE_EXTENSIONS, "(123456789012)"), 1);
    EXPECT_EQ(CountOf(WS_CUE_EXTENSIONS, "(1234567890123)"), 0);

    // 6 is the length of the typed text and 4 the index of its opening parenthesis.
    EXPECT_EQ(std::string(doc.FindCueExtension("BOB (V", 6, 4)), "BOB (VO)");
    EXPECT_EQ(std::string(doc.FindCueExtension("BOB (V", 6, 4)), "BOB (V.O.)");
    // With the offer counts back at zero, the more frequent (VO) leads again.
    doc.SetCueOfferCounts(0);
    EXPECT_EQ(std::string(doc.FindCueExtension("BOB (V", 6, 4)), "BOB (VO)");
    EXPECT_EQ(std::string(doc.FindCueExtension("BOB (X", 6, 4)), "");
}

TEST_F(TaviDocAutoType, CueCandidates_WeightsOfNamesAndAliases)
{
    const CStringList none;
    CStringList aliases;
    aliases.AddTail("joe");
    aliases.AddTail("  Bobby ");
    doc.RegisterCharacterCue(" Joe ", none);
    doc.RegisterCharacterCue("Robert", aliases);
    ASSERT_NE(doc.FindCueCandidate("JOE"), nullptr);
    // A name weighs 2 and an alias 1. JOE is a name and also an alias of Robert, which makes 3.
    // Both are matched in capitals and without surrounding spaces.
    EXPECT_EQ(doc.FindCueCandidate("JOE")->score, 3);
    EXPECT_EQ(doc.FindCueCandidate("BOBBY")->score, 1);

    doc.UnregisterCharacterCue("Joe", none);
    // The entry goes as a whole, including the point from Robert's alias, so unregistering Robert
    // next meets an alias that has no candidate any more.
    EXPECT_EQ(doc.FindCueCandidate("JOE"), nullptr);
    doc.UnregisterCharacterCue("Robert", aliases);
    EXPECT_EQ(doc.GetCueCandidates(), nullptr);
    // A name of 40 characters is too long to become a candidate.
    doc.RegisterCharacterCue(CString('X', 40), none);
    EXPECT_EQ(doc.GetCueCandidates(), nullptr);
}

// Typing JOE in the third cue of a scene whose cues were JOE and JOEY.
TEST_F(TaviDocAutoType, GuessCue_OffersCandidatesInScoreOrder)
{
    SetScript({{PT_SCENE, "INT. HOUSE - DAY"},
               {PT_CUE, "JOE"},
               {PT_DIALOGUE, "Hi."},
               {PT_CUE, "JOEY (O.S.)"},
               {PT_DIALOGUE, "Hi."},
               {PT_CUE, "JOE"}});
    const CStringList none;
    for (const char* name : {"Joey", "Joelle", "Joe", "Ann"})
        doc.RegisterCharacterCue(name, none);
    CParagraph* typing = Para(5);

    EXPECT_EQ(std::string(doc.GuessCue(typing, 3)), "JOE"); // 2 + 100 exact + 40 alternation
    // A high offer count pushes JOE behind the other matches, although its text is exact.
    doc.FindCueCandidate("JOE")->offers = 100;
    EXPECT_EQ(std::string(doc.GuessCue(typing, 3)), "JOELLE"); // 2 - 50 not in the window
    EXPECT_EQ(std::string(doc.GuessCue(typing, 3)), "JOEY");   // 2 - 70 the cue before
    // JOELLE starts at -48 and JOEY at -68. As they take turns, a single offer must cost more than
    // the 20 points between them.
    EXPECT_EQ(std::string(doc.GuessCue(typing, 3)), "JOELLE");
    doc.SetCueOfferCounts(100);
    EXPECT_EQ(std::string(doc.GuessCue(typing, 3)), "");
}

TEST_F(TaviDocAutoType, CueWindow_CountsTenPerCueAndStopsAtHeadings)
{
    Script script{{PT_SCENE, "INT. HOUSE - DAY"}};
    for (int i = 0; i < 6; i++)
        script.push_back({PT_CUE, "A"});
    script.push_back({PT_ACTION, "middle"});
    for (int i = 0; i < 3; i++)
        script.push_back({PT_CUE, "A"});
    script.push_back({PT_SEQUENCE, "SEQUENCE"});
    SetScript(script);
    CParagraph* middle = Para(7);
    // Each cue adds 10. Going back from paragraph 7, the cues at 6 to 2 add up to 50, which is
    // still allowed; the one at 1 would make 60.
    EXPECT_EQ(doc.FindCueWindowStart(middle), Para(2)); // the sixth cue back passes 50
    // Just 30 is reached going forward, so the heading ends the window, and the heading itself is
    // returned, not the last cue.
    EXPECT_EQ(doc.FindCueWindowEnd(middle), Para(11));  // the header
    EXPECT_EQ(doc.FindCueWindowStart(Para(1)), Para(1));
    EXPECT_EQ(doc.FindPreviousCue(Para(1)), nullptr);
    EXPECT_EQ(doc.FindPreviousCue(middle), Para(6));
}

TEST_F(TaviDocAutoType, TransitionCompletion_ScoresUsesOffersAndLength)
{
    SetScript({{PT_TRANS_OUT, "CUT TO BLACK."}, {PT_TRANS_OUT, "CUT TO BLACK."}, {PT_TRANS_OUT, ""}});
    doc.RebuildTransitionCandidates();
    // A use counts 10 and the length is taken off: two uses less 13 characters give 7, ahead of 3
    // for the unused CUT TO: below. CUT BACK TO: has 12 characters and comes to -2.
    EXPECT_EQ(std::string(doc.FindTransitionCompletion("CUT", 3)), "CUT TO BLACK."); // 20 - 13
    EXPECT_EQ(std::string(doc.FindTransitionCompletion("CUT", 3)), "CUT TO:");       // 10 - 7
    EXPECT_EQ(std::string(doc.FindTransitionCompletion("CUT", 3)), "CUT BACK TO:");
    EXPECT_EQ(std::string(doc.FindTransitionCompletion("WIPE", 4)), "");

    doc.LearnFromParagraph(Para(0));
    EXPECT_EQ(doc.GetTransitionCandidates()->uses, 3);
    EXPECT_EQ(std::string(doc.FindTransitionCompletion("CUT", 3)), "CUT TO BLACK.");
    EXPECT_EQ(std::string(doc.FindTransitionCompletion("CUT TO:", 7)), "CUT TO:"); // exact
}

TEST_F(TaviDocAutoType, LearnFromParagraph_IgnoresParagraphsOutsideTheScriptAndEmptyOnes)
{
    SetScript({{PT_TRANS_OUT, ""}, {PT_CUE, "ANN (WHISPER)"}});
    CParagraph outside("WIPE TO:", PT_TRANS_OUT);
    doc.LearnFromParagraph(&outside);
    doc.LearnFromParagraph(Para(0));
    // A null list shows that neither the unlinked paragraph nor the empty one added a candidate.
    EXPECT_EQ(doc.GetTransitionCandidates(), nullptr);
    doc.LearnFromParagraph(Para(1));
    EXPECT_EQ(CountOf(WS_CUE_EXTENSIONS, "(WHISPER)"), 1);
}

TEST_F(TaviDocAutoType, PredominantHeaderSpacing_MostFrequentThenSmallest)
{
    SetScript({{PT_SCENE, "INT. A"}, {PT_SCENE, "INT.  B"}, {PT_SCENE, "INT.  C"}, {PT_SCENE, "EXT.   D"}});
    // The gaps are 1, 2, 2 and 3 spaces wide, so 2 is the most frequent.
    EXPECT_EQ(doc.GetPredominantHeaderSpacing(), 2);
    SetScript({{PT_SCENE, "INT.   A"}, {PT_SCENE, "INT.  B"}, {PT_ACTION, "INT. C"}});
    // Widths 3 and 2 occur once each and the smaller wins. The action paragraph is not counted, or
    // its single space would have won the tie.
    EXPECT_EQ(doc.GetPredominantHeaderSpacing(), 2);
    SetScript({{PT_SCENE, "HOUSE"}});
    // A header without a prefix has no gap to measure, which leaves the default of 1.
    EXPECT_EQ(doc.GetPredominantHeaderSpacing(), 1);
}

} // namespace
