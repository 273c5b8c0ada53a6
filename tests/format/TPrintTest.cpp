// Pagination rules, each on a small script whose page text is written out by hand.
// Columns of the text page: one per 144 twips from the leftmost text position; in a spec
// draft that is the Action margin (1.5"), so Dialogue starts at column 13, Character Cue
// at 25, Parenthetical at 18, Transition Out at 44, and the page number "N." ends at 7.7"
// (column 62). Rows: the page number sits on row 0 and the text starts on row 3.
#include "tests/format/ScriptFixture.h"

#include <gtest/gtest.h>

using pagetest::ScriptFixture;

namespace {

// One dialogue line per sentence: each is 26 or 27 characters, and the next sentence's
// first word does not fit behind it in the 33 columns of Dialogue.
std::string Sentences(int from, int to)
{
    std::string s;
    for (int k = from; k <= to; k++)
        s += "Something number " + std::to_string(k) + " is odd. ";
    return s;
}

std::string Lines(std::initializer_list<const char*> rows)
{
    std::string s;
    for (const char* r : rows)
        s += std::string(r) + "\n";
    return s;
}

} // namespace

TEST(TPrint, MoreAndContinuedCue_DialogueBreaksAtASentence)
{
    ScriptFixture f(12);
    f.Scene("INT. ROOM - DAY");
    f.Add(PT_ACTION, "Short action.");
    f.Dialogue("JOHN (V.O.)", Sentences(1, 10).c_str());
    f.Add(PT_ACTION, "He hangs up.");
    f.Paginate();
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
    for (const auto& c : cases)
        EXPECT_EQ(TPrint::ContinuedCueText(c.cue, "(CONT'D)"), CString(c.expected)) << c.cue;
    EXPECT_EQ(TPrint::ContinuedCueText("JOHN (V.O.)", ""), CString("JOHN (V.O.)"));
}

TEST(TPrint, DualDialogue_ColumnsStartOnOneLine)
{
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

TEST(TPrint, KeepWithNext_SceneHeaderMovesToTheNextPage)
{
    ScriptFixture f(12);
    f.Add(PT_ACTION, "Line 1.\x1eLine 2.\x1eLine 3.\x1eLine 4.\x1eLine 5.\x1eLine 6.\x1eLine 7.\x1eLine 8.\x1eLine 9.");
    f.Scene("EXT. STREET - NIGHT");
    f.Add(PT_ACTION, "Rain.");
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
    ASSERT_EQ(f.print.GetPages().GetCount(), 2);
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
