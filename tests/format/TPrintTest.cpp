// Pagination rules, each on a small script whose page text is written out by hand.
// Columns of the text page: one per 144 twips from the leftmost text position; in a spec
// draft that is the Action margin (1.5"), so Dialogue starts at column 13, Character Cue
// at 25, Parenthetical at 18, Transition Out at 44, and the page number "N." ends at 7.7"
// (column 62). Rows: the page number sits on row 0 and the text starts on row 3.
#include "tests/format/ScriptFixture.h"

#include "platform/gdi/CRecordingDC.h"

#include <gtest/gtest.h>

using pagetest::ScriptFixture;

namespace {

// One dialogue line per sentence: each is 26 or 27 characters, and the next sentence's
// first word does not fit behind it in the 33 columns of Dialogue.
std::string Sentences(int from, int to)
{
    // Both ends are included, so Sentences(1, 10) gives ten sentences, and a from above to gives
    // an empty string. Each sentence ends in a blank, the last one too, so that they join into one
    // flowing paragraph and the line breaks in the expected pages come from wrapping alone.
    std::string s;
    for (int k = from; k <= to; k++)
        s += "Something number " + std::to_string(k) + " is odd. ";
    return s;
}

std::string Lines(std::initializer_list<const char*> rows)
{
    // Every row gets its own newline, the last one too, and an empty string stands for a blank
    // row. The comparison with the page text is exact, so the expected rows carry no trailing
    // blanks and the list stops at the last printed row, even when the page has room below it.
    std::string s;
    for (const char* r : rows)
        s += std::string(r) + "\n";
    return s;
}

} // namespace

// Since each sentence fills one line, a break between two rows is also a break between two
// sentences. Page 1 fills rows 3 to 14: header, blank, action, blank and cue take five rows,
// sentences 1 to 6 take six, and (MORE) takes the twelfth. Sentences 7 to 10 go on under the
// repeated cue, so the row for (MORE) has to be set aside before the break is chosen.
TEST(TPrint, MoreAndContinuedCue_DialogueBreaksAtASentence)
{
    ScriptFixture f(12);
    f.Scene("INT. ROOM - DAY");
    f.Add(PT_ACTION, "Short action.");
    f.Dialogue("JOHN (V.O.)", Sentences(1, 10).c_str());
    f.Add(PT_ACTION, "He hangs up.");
    f.Paginate();
    // A failed ASSERT ends the test here, so the text of page 2 is not asked for when there is no
    // such page.
    ASSERT_EQ(f.print.GetPages().GetCount(), 2);
    EXPECT_EQ(f.PageText(1), Lines({"", "", "",
                                    "INT. ROOM - DAY",
                                    "",
                                    "Short action.",
                                    "",
                                    "                         JOHN (V.O.)",
                                    "             Something number 1 is odd.",
                                    "             Something number 2 is odd.",
                                    "             Something number 3 is odd.",
                                    "             Something number 4 is odd.",
                                    "             Something number 5 is odd.",
                                    "             Something number 6 is odd.",
                                    "                         (MORE)"}));
    // The repeated cue sits on the first text row with no blank row above it, and the action after
    // the speech keeps its usual blank row.
    EXPECT_EQ(f.PageText(2), Lines({"                                                            2.",
                                    "", "",
                                    "                         JOHN (V.O.; CONT'D)",
                                    "             Something number 7 is odd.",
                                    "             Something number 8 is odd.",
                                    "             Something number 9 is odd.",
                                    "             Something number 10 is odd.",
                                    "",
                                    "He hangs up."}));
}

// Four rules for the marker: it joins an existing bracket behind a semicolon, it gets a bracket of
// its own when the cue has none, it is not added twice, and a cue that already says (continued) in
// another spelling stays as it is. The blank at the end of three of the cues must not reach the
// result.
TEST(TPrint, ContinuedCueText_KeepsOneBracketPair)
{
    const struct {
        const char* cue;
        const char* expected;
    } cases[] = {
        {"JOHN (V.O.) ", "JOHN (V.O.; CONT'D)"},
        {"MARY ", "MARY (CONT'D)"},
        {"MARY (CONT'D) ", "MARY (CONT'D)"},
        {"MARY (continued)", "MARY (continued)"},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed cue tells which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(TPrint::ContinuedCueText(c.cue, "(CONT'D)"), CString(c.expected)) << c.cue;
    // With an empty marker the cue comes back unchanged, with no empty bracket and no stray
    // semicolon.
    EXPECT_EQ(TPrint::ContinuedCueText("JOHN (V.O.)", ""), CString("JOHN (V.O.)"));
}

TEST(TPrint, DualDialogue_ColumnsStartOnOneLine)
{
    // The paragraphs are added one after the other, the left pair first, yet the right cue has to
    // go back up to the row of the left cue. Both cues land on row 5 and both speeches on row 6,
    // with the right column 33 columns further over in each case: 10 and 43 for the cues, 2 and 35
    // for the dialogue.
    ScriptFixture f;
    f.Add(PT_ACTION, "They argue.");
    f.Add(PT_CUE, "MARY", PARA_DUAL_LEFT);
    f.Add(PT_DIALOGUE, "No.", PARA_DUAL_LEFT);
    f.Add(PT_CUE, "JOHN", PARA_DUAL_RIGHT);
    f.Add(PT_DIALOGUE, "Yes.", PARA_DUAL_RIGHT);
    f.Add(PT_ACTION, "Silence.");
    f.Paginate();
    EXPECT_EQ(f.PageText(1), Lines({"", "", "",
                                    "They argue.",
                                    "",
                                    "          MARY                             JOHN",
                                    "  No.                              Yes.",
                                    "",
                                    "Silence."}));
}

// Two exchanges of dual dialogue in a row: the second starts below the longer column of
// the first (its right column was once printed over the first one's).
TEST(TPrint, DualDialogue_TwoExchangesInARowPrintOneBelowTheOther)
{
    // Only the change from PARA_DUAL_RIGHT back to PARA_DUAL_LEFT separates the two exchanges in
    // this script. The left speech wraps to rows 4 and 5 while the right one ends on row 4, so
    // ANNA belongs on row 7, after one blank row. Measured from the shorter right column she would
    // land on row 6.
    ScriptFixture f;
    f.Add(PT_CUE, "MARY", PARA_DUAL_LEFT);
    f.Add(PT_DIALOGUE, "No. Never. Not in a hundred years.", PARA_DUAL_LEFT);
    f.Add(PT_CUE, "JOHN", PARA_DUAL_RIGHT);
    f.Add(PT_DIALOGUE, "Yes.", PARA_DUAL_RIGHT);
    f.Add(PT_CUE, "ANNA", PARA_DUAL_LEFT);
    f.Add(PT_DIALOGUE, "Stop.", PARA_DUAL_LEFT);
    f.Add(PT_CUE, "BILL", PARA_DUAL_RIGHT);
    f.Add(PT_DIALOGUE, "Both of you.", PARA_DUAL_RIGHT);
    f.Add(PT_ACTION, "Silence.");
    f.Paginate();
    EXPECT_EQ(f.PageText(1), Lines({"", "", "",
                                    "          MARY                             JOHN",
                                    "  No. Never. Not in a hundred      Yes.",
                                    "  years.",
                                    "",
                                    "          ANNA                             BILL",
                                    "  Stop.                            Both of you.",
                                    "",
                                    "Silence."}));
}

TEST(TPrint, KeepWithNext_SceneHeaderMovesToTheNextPage)
{
    ScriptFixture f(12);
    // The character \x1e breaks the line inside a paragraph, so this is one action of nine rows.
    // With a blank row the scene header would be row 11 of 12, and after another blank its first
    // action would be row 13, off the page. The header therefore moves along with "Rain." instead
    // of staying behind alone.
    f.Add(PT_ACTION, "Line 1.\x1eLine 2.\x1eLine 3.\x1eLine 4.\x1eLine 5.\x1eLine 6.\x1eLine 7.\x1eLine 8.\x1eLine 9.");
    f.Scene("EXT. STREET - NIGHT");
    f.Add(PT_ACTION, "Rain.");
    // The literals are split after \x1e because a hex escape takes in every hex digit that follows
    // it: the A of "And" would become part of the character. "Line" needs no split, as L is not a
    // hex digit.
    f.Add(PT_ACTION, "More.\x1e" "And more.\x1e" "And even more.");
    f.Paginate();
    ASSERT_EQ(f.print.GetPages().GetCount(), 2);
    EXPECT_EQ(f.PageText(2), Lines({"                                                            2.",
                                    "", "",
                                    "EXT. STREET - NIGHT",
                                    "",
                                    "Rain.",
                                    "",
                                    "More.",
                                    "And more.",
                                    "And even more."}));
}

TEST(TPrint, NewPageTypes_AnActHeaderStartsAPage)
{
    ScriptFixture f(12);
    // Act headers are not printed in the default format; printed, each begins a page.
    f.print.GetSetup().m_types[PT_ACT].flags |= TF_PRINT;
    f.Add(PT_ACT, "ACT ONE");
    f.Scene("INT. HALL - DAY");
    f.Add(PT_ACTION, "It begins.");
    f.Add(PT_ACT, "ACT TWO");
    f.Add(PT_ACTION, "The end.");
    f.Paginate();
    // Two pages, not three: the act header that opens the script does not leave an empty page in
    // front of it.
    ASSERT_EQ(f.print.GetPages().GetCount(), 2);
    // The act header stands on row 4, one below the usual first text row, with four blank rows
    // after it. The page ends on row 11 with rows 12 to 14 still free, so ACT TWO does not move
    // for want of a single row.
    EXPECT_EQ(f.PageText(1), Lines({"", "", "", "",
                                    "ACT ONE",
                                    "", "", "", "",
                                    "INT. HALL - DAY",
                                    "",
                                    "It begins."}));
    EXPECT_EQ(f.PageText(2), Lines({"                                                            2.",
                                    "", "", "",
                                    "ACT TWO",
                                    "", "", "", "",
                                    "The end."}));
}

TEST(TPrint, TransitionOut_NeverOrphanedAtThePageTop)
{
    ScriptFixture f(12);
    // Nine rows, a blank and the two rows of the next action fill the 12 rows exactly, which would
    // leave CUT TO: as the first text on page 2. To prevent that, the whole two-row action moves
    // over with it, and the transition follows its last line after a blank row.
    f.Add(PT_ACTION, "Line 1.\x1eLine 2.\x1eLine 3.\x1eLine 4.\x1eLine 5.\x1eLine 6.\x1eLine 7.\x1eLine 8.\x1eLine 9.");
    f.Add(PT_ACTION, "She waits.\x1e" "And waits.");
    f.Add(PT_TRANS_OUT, "CUT TO:");
    f.Scene("EXT. STREET - NIGHT");
    f.Paginate();
    EXPECT_EQ(f.PageText(2), Lines({"                                                            2.",
                                    "", "",
                                    "She waits.",
                                    "And waits.",
                                    "",
                                    "                                            CUT TO:",
                                    "",
                                    "EXT. STREET - NIGHT"}));
}

TEST(TPrint, OmittedScenes_PrintAsOneRun)
{
    ScriptFixture f;
    f.print.SetPrintMode(PRINT_FIRST_PRODUCTION);
    f.print.m_revisionTracking = 1;
    f.Scene("INT. HOUSE - DAY", "4");
    f.Add(PT_ACTION, "Quiet.");
    // Each scene gets a nonzero omitId of its own, the character code of its number: 53, 54 and
    // 55. Differing ids do not break up the run. It prints the first and the last number with THRU
    // between them, and scene 6 does not appear.
    for (const char* n : {"5", "6", "7"})
        f.Scene("OMITTED", n)->GetSceneRecord()->omitId = WORD(n[0]);
    f.Scene("EXT. YARD - DAY", "8");
    f.Paginate();
    // Text starts at the left scene number less half an inch: Action is column 8, the
    // scene numbers end at column 5 and 72.
    EXPECT_EQ(f.PageText(1), Lines({"                                                                    1.",
                                    "", "",
                                    "    4   INT. HOUSE - DAY                                               4",
                                    "",
                                    "        Quiet.",
                                    "",
                                    "    5 (OMITTED)                                                        5",
                                    " THRU                                                               THRU",
                                    "    7                                                                  7",
                                    "",
                                    "    8   EXT. YARD - DAY                                                8"}));
}

TEST(TPrint, Indicators_ActAndSequenceBesideThePageNumber)
{
    ScriptFixture f(12);
    f.Add(PT_ACT, "ACT ONE");
    f.Add(PT_SEQUENCE, "THE ARRIVAL");
    // Eleven rows and a blank use up the 12 rows of page 1, so the second sequence and its action
    // fall on page 2. The literals are split here because digits, too, would be drawn into the hex
    // escape.
    f.Add(PT_ACTION, "1.\x1e" "2.\x1e" "3.\x1e" "4.\x1e" "5.\x1e" "6.\x1e" "7.\x1e" "8.\x1e" "9.\x1e" "10.\x1e" "11.");
    f.Add(PT_SEQUENCE, "THE FIGHT");
    f.Add(PT_ACTION, "1.\x1e" "2.\x1e" "3.\x1e" "4.\x1e" "5.\x1e" "6.\x1e" "7.\x1e" "8.\x1e" "9.\x1e" "10.\x1e" "11.");
    CPrintSetup& s = f.print.GetSetup();
    s.m_actIndicator = 3;      // roman
    s.m_sequenceIndicator = 2; // letters
    f.Paginate();
    ASSERT_EQ(f.print.GetPages().GetCount(), 2);
    CPage* second = f.print.GetPages().PageAt(2, false);
    EXPECT_EQ(f.print.IndicatorText(second), CString("I-B"));
    // Drawn enclosed one line under the number, right-aligned with it.
    const std::string top = "                                                            2.\n"
                            "                                                         (I-B)\n";
    // Only the first two rows matter here, so the page text is cut to the length of the expected
    // start. The bracketed text begins at column 57 and is five characters long, ending at column
    // 62 like the number above it.
    EXPECT_EQ(f.PageText(2).substr(0, top.size()), top);
    // The indicator settings are changed after Paginate and the same page is asked again: the
    // texts are built from the current settings at the time of the call, so no new pagination is
    // needed.
    s.m_combineIndicators = 1;
    EXPECT_EQ(f.print.PageNumberText(second), CString("(I-B-2.)"));
    // Without a sequence indicator, the act indicator is left off a page with an act header.
    s.m_sequenceIndicator = 0;
    // With page one numbered, the empty indicator has to come from the act header on that page and
    // not from a page that shows no number.
    s.m_numberPageOne = 1;
    EXPECT_EQ(f.print.IndicatorText(f.print.GetPages().PageAt(1, false)), CString());
    EXPECT_EQ(f.print.IndicatorText(second), CString("I"));
}

TEST(TPrint, PrintPage_DrawsHeaderBodyAndGreyFooterOnADevice)
{
    ScriptFixture f;
    f.Add(PT_ACTION, "Hello.");
    // A reference, not a copy: the changes made through it below reach the setup that the print
    // object draws from.
    CPrintSetup& s = f.print.GetSetup();
    ASSERT_TRUE(s.SetHeaderFooter("DRAFT", HF_ALIGN_RIGHT, "Confidential", HF_ALIGN_LEFT));
    f.Paginate();
    CRecordingDC dc;
    f.print.PrepareDevice(&dc); // reads the header and footer font records from the settings
    // The flags have to be set after PrepareDevice, which would otherwise replace them with the
    // values from the settings.
    s.m_headerFont.printFlags = 0; // not on page 1
    s.m_footerFont.printFlags = HF_FIRST_PAGE | HF_GREY;
    // Drops the calls recorded while the device was prepared, so that the searches below see only
    // what PrintPage draws.
    dc.ClearCalls();
    f.print.PrintPage(&dc, 1, false);
    std::string texts;
    // The calls stay in the order in which they were made, which lets one search check that the
    // grey is set right before the footer text. The spacing array after " dx=" is cut off; a call
    // without one is kept whole, since find then returns npos.
    for (const std::string& call : dc.GetCalls({"ExtTextOut", "SetTextColor"}))
        texts += call.substr(0, call.find(" dx=")) + "\n";
    EXPECT_EQ(texts.find("DRAFT"), std::string::npos);
    // The x position 2160 is the 1.5 inch Action margin in twips, 1.5 times 1440.
    EXPECT_NE(texts.find("ExtTextOut 2160," + std::to_string(s.m_textTop) + " 'Hello.'"), std::string::npos) << texts;
    EXPECT_NE(texts.find("SetTextColor palrgb 160,160,160\nExtTextOut 2160," + std::to_string(s.m_footerY) +
                         " 'Confidential'"),
              std::string::npos)
        << texts;
    // From page 2 on the header prints too.
    s.m_headerFont.printFlags = HF_FIRST_PAGE;
    dc.ClearCalls();
    f.print.PrintPage(&dc, 1, false);
    bool header = false;
    for (const std::string& call : dc.GetCalls({"ExtTextOut"}))
        header |= call.find("'DRAFT'") != std::string::npos;
    EXPECT_TRUE(header);
}

TEST(TPrint, PlayStyle_DialogueSharesTheCueLine)
{
    ScriptFixture f;
    // The cue begins at column 25 and JOHN is four characters long, so the dialogue starts at
    // column 31 on the cue's own row instead of on a new row at column 13.
    f.print.GetSetup().m_dialogueStyle = 2;
    f.Add(PT_ACTION, "Night.");
    f.Dialogue("JOHN", "Who is there?");
    f.Paginate();
    // The dialogue starts two characters after the cue's end: ":" and a blank.
    EXPECT_EQ(f.PageText(1), Lines({"", "", "",
                                    "Night.",
                                    "",
                                    "                         JOHN: Who is there?"}));
}

// Regression: a dual block longer than a page was balanced per paragraph, so page 1 held
// the cues alone and the right column started two pages on. The page holds both cues and
// as many rows of both columns as fit; the next page resumes both columns side by side.
TEST(TPrint, DualDialogue_LongerThanAPageSplitsBothColumnsAtOneRow)
{
    ScriptFixture f(12);
    f.Add(PT_ACTION, "They argue.");
    f.Add(PT_CUE, "MARY", PARA_DUAL_LEFT);
    // The left column has 24 rows and the right one 22, numbered from 31, so that a row printed in
    // the wrong column or lost at a break shows in the comparison.
    f.Add(PT_DIALOGUE, Sentences(1, 24).c_str(), PARA_DUAL_LEFT);
    f.Add(PT_CUE, "JOHN", PARA_DUAL_RIGHT);
    f.Add(PT_DIALOGUE, Sentences(31, 52).c_str(), PARA_DUAL_RIGHT);
    f.Add(PT_ACTION, "Silence.");
    f.Paginate();
    ASSERT_EQ(f.print.GetPages().GetCount(), 4);
    // The block starts on a fresh page although rows 4 to 14 of page 1 are free.
    EXPECT_EQ(f.PageText(1), Lines({"", "", "", "They argue."})) << "the block keeps together when it can";
    // The two cues, ten rows of dialogue and the (MORE) row make up the 12 rows. Both columns stop
    // at the same row, after sentences 10 and 40, and each has its own (MORE).
    EXPECT_EQ(f.PageText(2), Lines({"                                                            2.",
                                    "", "",
                                    "          MARY                             JOHN",
                                    "  Something number 1 is odd.       Something number 31 is odd.",
                                    "  Something number 2 is odd.       Something number 32 is odd.",
                                    "  Something number 3 is odd.       Something number 33 is odd.",
                                    "  Something number 4 is odd.       Something number 34 is odd.",
                                    "  Something number 5 is odd.       Something number 35 is odd.",
                                    "  Something number 6 is odd.       Something number 36 is odd.",
                                    "  Something number 7 is odd.       Something number 37 is odd.",
                                    "  Something number 8 is odd.       Something number 38 is odd.",
                                    "  Something number 9 is odd.       Something number 39 is odd.",
                                    "  Something number 10 is odd.      Something number 40 is odd.",
                                    "          (MORE)                           (MORE)"}));
    // The columns go on with sentences 11 and 41 on one row. The right column runs out after 52,
    // two rows before the left one, and its place beside 23 and 24 stays empty.
    EXPECT_EQ(f.PageText(3), Lines({"                                                            3.",
                                    "", "",
                                    "          MARY (CONT'D)                    JOHN (CONT'D)",
                                    "  Something number 11 is odd.      Something number 41 is odd.",
                                    "  Something number 12 is odd.      Something number 42 is odd.",
                                    "  Something number 13 is odd.      Something number 43 is odd.",
                                    "  Something number 14 is odd.      Something number 44 is odd.",
                                    "  Something number 15 is odd.      Something number 45 is odd.",
                                    "  Something number 16 is odd.      Something number 46 is odd.",
                                    "  Something number 17 is odd.      Something number 47 is odd.",
                                    "  Something number 18 is odd.      Something number 48 is odd.",
                                    "  Something number 19 is odd.      Something number 49 is odd.",
                                    "  Something number 20 is odd.      Something number 50 is odd.",
                                    "  Something number 21 is odd.      Something number 51 is odd.",
                                    "  Something number 22 is odd.      Something number 52 is odd.",
                                    "  Something number 23 is odd.",
                                    "  Something number 24 is odd."})) << "both columns resume under their repeated cues";
    EXPECT_EQ(f.PageText(4), Lines({"                                                            4.", "", "", "Silence."}));
}
