/*
 * Checks how CParagraph::LayoutLines breaks text into line records, and the queries that read
 * those records. The Layout helper supplies margins, character widths and format settings; its Run
 * fills a paragraph's line table, and Lines turns the table back into strings to compare. Small
 * cases fix single rules such as wrapping, alignment, blank lines and overhang. Generated texts
 * then check that lines cover the text without gaps, that results match a recorded file, and that
 * the fixed-pitch path agrees with measuring. Blank lead lines are part of the table, so the first
 * text line often has index 1 or higher.
 */
#include "content/CParagraph.h"

#include "common/CAppSettings.h"
#include "format/CPrintSetup.h"
#include "tests/support/Golden.h"
#include "tests/support/LineTable.h"
#include "tests/support/Random15.h"
#include "tests/support/ScopedValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::Random15;
using testsupport::ScopedValue;

namespace {

constexpr int W = 144; // one character of 12-point Courier, twips

// Margins in characters from 0; the outer edge (slot 18) sits on the Action right margin
// unless a test moves it, so no overhang is allowed.
struct Layout {
    CPrintSetup setup;
    int left[MARGIN_SLOTS] = {};
    int right[MARGIN_SLOTS] = {};
    int widths[256];
    int bold[256];
    int mode = CParagraph::LAYOUT_PRINT;

    // Margins derive from the action width. At 60 the dialogue runs from column 10 to 40 and the
    // cue from 22 to 60. Small widths give odd margins: at 12, Transition Out starts at -3 and the
    // cue's left edge, 22, lies beyond its right edge, 12. The generated tests run such layouts
    // too, so LayoutLines has to cope with them.
    explicit Layout(int actionChars = 60)
    {
        for (int& w : widths)
            w = W;
        for (int& w : bold)
            w = W;
        SetSlot(FMT_ACTION, 0, actionChars);
        SetSlot(FMT_SCENE, 0, actionChars);
        SetSlot(FMT_TRANS_IN, 0, actionChars);
        SetSlot(FMT_CUSTOM, 0, actionChars);
        SetSlot(FMT_TRANS_OUT, actionChars - 15, actionChars);
        SetSlot(FMT_DIALOGUE, 10, 10 + actionChars / 2);
        SetSlot(FMT_PAREN, 15, 10 + actionChars / 2 - 5);
        SetSlot(FMT_CUE, 22, actionChars);
        SetSlot(FMT_DUAL_LEFT, 2, actionChars / 2);
        SetSlot(FMT_DUAL_RIGHT, actionChars / 2 + 2, actionChars);
        SetSlot(FMT_PAREN_LEFT, 4, actionChars / 2 - 2);
        SetSlot(FMT_PAREN_RIGHT, actionChars / 2 + 4, actionChars - 2);
        SetSlot(FMT_CUE_LEFT, 8, actionChars / 2);
        SetSlot(FMT_CUE_RIGHT, actionChars / 2 + 8, actionChars);
        right[18] = actionChars * W;
    }
    void SetSlot(int slot, int l, int r)
    {
        left[slot] = l * W;
        right[slot] = r * W;
    }
    // Leaves out the last argument of LayoutLines, the fixed pitch, so a layout run through here
    // measures characters from the width tables. The table already in p is reused, which lets
    // tests check what a second layout keeps.
    int Run(CParagraph& p, bool parensInside = false, int firstLineStart = 0, int limit = 0)
    {
        return p.LayoutLines(setup.m_types, left, right, widths, bold, mode, parensInside, firstLineStart, limit);
    }
};

// A blank line has length 0 and appears as an empty string. Trailing blanks and the line break
// code belong to their line, so joining the strings gives the whole text again.
std::vector<std::string> Lines(const CParagraph& p)
{
    std::vector<std::string> out;
    for (int i = 0; i < p.GetLineCount(); i++) {
        const PARA_LINE* l = p.GetLineRecord(i);
        out.emplace_back(p.GetText() + l->start, l->length);
    }
    return out;
}

struct LayoutCase {
    const char* name;
    BYTE type;
    const char* text;
    int actionChars;
    std::vector<std::string> lines;
};

} // namespace

TEST(CParagraphLayout, LineBreaks_Table)
{
    // A trailing blank may hang past the margin: dialogue at 20 has ten columns, and "come along "
    // fits although it is eleven characters with its blank. A break may also follow a hyphen: "A
    // well-known" needs twelve columns of ten, so "A well-" ends the line. The last line ends in a
    // blank that the given text lacks, which is why even the empty paragraph gives " ". The
    // leading empty string is the blank line before; dialogue has none.
    const std::vector<LayoutCase> cases = {
        {"action wraps at 20", PT_ACTION, "The quick brown fox jumps over the lazy dog.", 20,
         {"", "The quick brown fox ", "jumps over the lazy ", "dog. "}},
        {"action wraps at 12", PT_ACTION, "The quick brown fox jumps over the lazy dog.", 12,
         {"", "The quick ", "brown fox ", "jumps over ", "the lazy ", "dog. "}},
        {"a word longer than the line stays alone", PT_ACTION, "A supercalifragilistic word", 12,
         {"", "A ", "supercalifragilistic ", "word "}},
        {"hyphen stays with its word", PT_ACTION, "A well-known fact of life", 10,
         {"", "A well-", "known fact ", "of life "}},
        {"line break code ends the line", PT_ACTION, "One\x1etwo three", 20, {"", "One\x1e", "two three "}},
        {"empty paragraph", PT_ACTION, "", 20, {"", " "}},
        {"dialogue parenthetical", PT_DIALOGUE, "Hello (softly) there", 60, {"Hello ", "(softly) ", "there "}},
        {"dialogue parenthetical at the start", PT_DIALOGUE, "(beat) Go on.", 60, {"(beat) ", "Go on. "}},
        {"dialogue at 20", PT_DIALOGUE, "I never said that you could come along with us.", 20,
         {"I never ", "said that ", "you could ", "come along ", "with us. "}},
        {"scene header at 60", PT_SCENE, "INT. THE OLD LIGHTHOUSE ON THE NORTHERN CLIFFS - NIGHT", 60,
         {"", "INT. THE OLD LIGHTHOUSE ON THE NORTHERN CLIFFS - NIGHT "}},
        {"scene header at 30", PT_SCENE, "INT. THE OLD LIGHTHOUSE ON THE NORTHERN CLIFFS - NIGHT", 30,
         {"", "INT. THE OLD LIGHTHOUSE ON THE ", "NORTHERN CLIFFS - NIGHT "}},
        {"cue in columns 22 to 40", PT_CUE, "DETECTIVE INSPECTOR MORGAN (V.O.)", 40,
         {"", "DETECTIVE ", "INSPECTOR MORGAN ", "(V.O.) "}},
        {"transition in", PT_TRANS_IN, "FADE IN:", 20, {"", "FADE IN: "}},
        {"custom", PT_CUSTOM, "A custom paragraph of some length", 12, {"", "A custom ", "paragraph of ", "some length "}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout(c.actionChars);
        CParagraph p(c.text, c.type);
        layout.Run(p);
        EXPECT_EQ(Lines(p), c.lines);
    }
}

TEST(CParagraphLayout, Parenthetical_UsesItsOwnMarginsThenReturns)
{
    Layout layout;
    // The bracket is split off into a line of its own, so the text after it needs a third line
    // although everything would fit on one.
    CParagraph p("Hello (softly) there", PT_DIALOGUE);
    layout.Run(p);
    ASSERT_EQ(p.GetLineCount(), 3);
    EXPECT_EQ(p.GetLineRecord(0)->x, layout.left[FMT_DIALOGUE]);
    EXPECT_EQ(p.GetLineRecord(1)->x, layout.left[FMT_PAREN]);
    EXPECT_EQ(p.GetLineRecord(2)->x, layout.left[FMT_DIALOGUE]);

    // Kept inside the dialogue, the bracket is only text.
    layout.Run(p, true);
    EXPECT_EQ(Lines(p), std::vector<std::string>({"Hello (softly) there "}));
}

TEST(CParagraphLayout, Alignment_CentredAndPushLeft)
{
    Layout layout(20);
    CParagraph centred("ABCD", PT_TRANS_IN);
    centred.SetFlags(PARA_CENTRED);
    layout.Run(centred);
    const int h = layout.left[FMT_TRANS_IN], B = layout.right[FMT_TRANS_IN];
    // The line's text is 4 characters wide; the trailing blank is not centred.
    EXPECT_EQ(centred.GetLineRecord(1)->x, h + (B - h - 4 * W) / 2);

    // Push left: a line starts at the anchor; one too wide for the room ends at B.
    layout.SetSlot(FMT_TRANS_OUT, 0, 20);
    // "CUT TO:" is 7 characters and ends at column 19 from the anchor at 12, inside the margin of
    // 20. "DISSOLVE SLOWLY:" is 16 and would end at 28, so it is moved back to start at column 4.
    layout.setup.m_types[FMT_TRANS_OUT].pushLeftAnchor = 12 * W;
    CParagraph shortOne("CUT TO:", PT_TRANS_OUT);
    layout.Run(shortOne);
    EXPECT_EQ(shortOne.GetLineRecord(1)->x, 12 * W);
    CParagraph wide("DISSOLVE SLOWLY:", PT_TRANS_OUT);
    layout.Run(wide);
    EXPECT_EQ(wide.GetLineRecord(1)->x, layout.right[FMT_TRANS_OUT] - 16 * W);
}

TEST(CParagraphLayout, BlankLinesAndScenes)
{
    Layout layout(20);
    // Blank lines before sit at the Scene Header's margin and keep their flags.
    CParagraph action("Text", PT_ACTION);
    // Sets up a line table before the first layout, so that the flag on the blank line has to
    // survive the rebuild.
    action.SetLineCount(2);
    action.GetLineRecord(0)->flags = LINE_MANUAL_MARK;
    layout.left[FMT_SCENE] = 3 * W;
    layout.Run(action);
    EXPECT_EQ(action.GetLineRecord(0)->x, 3 * W);
    EXPECT_EQ(action.GetLineRecord(0)->flags, LINE_MANUAL_MARK);

    // A numbered scene gets a blank line on screen even when its format asks for none.
    layout.setup.m_types[FMT_SCENE].blankBefore = 0;
    CParagraph scene("INT. HOUSE - DAY", PT_SCENE);
    scene.AddSceneRecord();
    layout.mode = CParagraph::LAYOUT_SCREEN;
    layout.Run(scene);
    EXPECT_EQ(scene.GetLeadingBlankLines(), 1);

    // An omitted scene never wraps and takes no blank line on screen.
    scene.GetSceneRecord()->omitId = 7;
    scene.SetText("INT. A VERY LONG PLACE NAME THAT RUNS ON - NIGHT");
    layout.Run(scene);
    EXPECT_EQ(scene.GetLineCount(), 1);
}

TEST(CParagraphLayout, Overhang_AllowedOnlyWithRoomBeyondTheMargin)
{
    // "Fifteen chars ab" is 16 characters; the margin holds 15.
    const char* text = "Fifteen chars ab";
    Layout tight(15);
    CParagraph p(text, PT_ACTION);
    tight.Run(p);
    EXPECT_EQ(Lines(p)[1], "Fifteen chars ");

    // With the outer edge far to the right an overrun of a short last word is kept:
    // the allowance is twice the width of "x" at the paragraph's end.
    Layout loose(15);
    // The last word overruns the margin by one character, 144 twips, which is within the allowance
    // of 2 * 144 = 288. In the tight layout the outer edge equals the margin, so there is no room
    // to grant it.
    loose.right[18] = 40 * W;
    CParagraph q(text, PT_ACTION);
    // g_Settings is shared by the whole test program; ScopedValue puts the old value back at the
    // end of the test, even when an assertion leaves early.
    ScopedValue fudge(g_Settings.FudgeR, 1);
    loose.Run(q);
    EXPECT_EQ(Lines(q), std::vector<std::string>({"", "Fifteen chars ab "}));
    // Off, no character limit: no allowance.
    fudge.Set(0);
    loose.Run(q);
    EXPECT_EQ(Lines(q)[1], "Fifteen chars ");
}

TEST(CParagraphLayout, TwoWidths_SameTextRewrapsAndTableShrinks)
{
    CParagraph p("Alpha beta gamma delta epsilon zeta eta theta iota kappa", PT_ACTION);
    // The text is 56 characters, so at 60 it needs one line plus the blank one. The capacity check
    // shows that the table gives memory back, and the third run that it can grow again afterwards.
    Layout narrow(12), wide(60);
    narrow.Run(p);
    const int narrowLines = p.GetLineCount();
    EXPECT_GT(narrowLines, 4);
    wide.Run(p);
    EXPECT_EQ(p.GetLineCount(), 2);
    EXPECT_LE(p.GetLineCapacity(), 4);
    narrow.Run(p);
    EXPECT_EQ(p.GetLineCount(), narrowLines);
}

TEST(CParagraphLayout, Queries_MarksGapLineAndSentences)
{
    Layout layout(20);
    layout.setup.m_types[FMT_ACTION].blankBefore = 2;
    CParagraph p("He left. She stayed here for good", PT_ACTION);
    layout.Run(p);
    ASSERT_EQ(Lines(p), std::vector<std::string>({"", "", "He left. She stayed ", "here for good "}));
    EXPECT_EQ(p.GetGapLineIndex(), 1);
    p.MarkGapLine();
    EXPECT_EQ(p.GetLineRecord(1)->flags, LINE_REVISED);
    EXPECT_FALSE(p.HasMarkedLine()); // the gap line holds no text
    p.MarkFirstTextLine();
    EXPECT_TRUE(p.HasMarkedLine());
    EXPECT_EQ(p.GetMarkBitsAt(3), LINE_REVISED);
    // A gap mark cancels the revision mark on the same line, both when asked by character and in
    // the count of marked lines.
    p.GetLineRecord(2)->flags |= LINE_GAP_MARK;
    EXPECT_EQ(p.GetMarkBitsAt(3), 0);
    int lines = 0, marked = 0;
    p.CountLines(-1, lines, marked);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(marked, 0);

    EXPECT_EQ(p.FindSentenceStart(2), 9); // after "He left. "
    // The last line contains no sentence end, and 0 is the answer for that; the sentence begun on
    // the line before is not looked up.
    EXPECT_EQ(p.FindSentenceStart(3), 0);
    EXPECT_TRUE(p.HasLineEndingAt(20));
    EXPECT_EQ(p.GetLineOfChar(10, false), 2);
    EXPECT_EQ(p.GetLineOfChar(20, false), 3);
    EXPECT_EQ(p.GetLineOfChar(20, true), 2);
    EXPECT_EQ(p.GetLinePointer(-1), nullptr);
    EXPECT_EQ(p.GetLinePointer(4), nullptr);
}

TEST(CParagraphLayout, CharacterLimit_KeepsEarlierLineEnds)
{
    Layout layout(20);
    CParagraph p("One two three four five six seven eight nine ten", PT_ACTION);
    layout.Run(p);
    const auto before = Lines(p);
    // Re-wrap with the first text line ending at character 8 ("One two ").
    layout.Run(p, false, 0, 8);
    // Unlimited, the first text line is "One two three four ". The limit of 8 ends it after "One
    // two ", and the words behind it wrap anew.
    const auto after = Lines(p);
    EXPECT_EQ(after[1], "One two ");
    EXPECT_NE(before, after);
}

// Damaged or unusual texts (codes, brackets, hyphen runs, line breaks, long words) must
// still give lines that cover the text in order, each with a start and a length inside it.
TEST(CParagraphLayout, AnyText_LinesCoverTheTextInOrder)
{
    // Blank is listed twice to make words short enough to wrap. The values 1 to 6 are codes inside
    // the text and 30 is the line break. The array has no terminating null, so sizeof gives
    // exactly the number of choices.
    const char alphabet[] = {'a', 'B', ' ', ' ', '-', '(', ')', '.', 1, 2, 3, 4, 5, 6, 30, char(0xE9), 'x', 'y'};
    Random15 random(99);
    auto next = [&random](int n) { return random.Below(n); };
    for (int round = 0; round < 400; round++) {
        std::string text;
        const int length = next(300);
        for (int i = 0; i < length; i++)
            text += alphabet[next(int(sizeof(alphabet)))];
        const BYTE types[] = {PT_ACTION, PT_DIALOGUE, PT_CUE, PT_TRANS_OUT, PT_SCENE};
        CParagraph p(text.c_str(), types[next(5)]);
        p.SetFlags(BYTE(next(2) ? PARA_DUAL_LEFT : 0) | BYTE(next(3) == 0 ? PARA_CENTRED : 0));
        Layout layout(10 + next(50));
        layout.mode = next(3);
        layout.right[18] = layout.right[FMT_ACTION] + next(3000);
        // The first pass lays out a fresh paragraph without a limit; the second works on the table
        // the first one left, with a random character limit, so leftovers of the old lines would
        // show up.
        for (int pass = 0; pass < 2; pass++) {
            layout.Run(p, next(2) == 0, 0, pass ? next(p.GetLength() + 1) : 0);
            // Offset at which the next text line must begin. Blank lines are skipped, and after
            // the last line it must equal the text length, so neither a gap, an overlap nor a lost
            // tail can pass.
            int expected = 0;
            for (int i = 0; i < p.GetLineCount(); i++) {
                const PARA_LINE* l = p.GetLineRecord(i);
                if (!l->length)
                    continue;
                ASSERT_EQ(l->start, expected) << "round " << round << " line " << i;
                ASSERT_GE(l->x, 0);
                expected = l->start + l->length;
            }
            ASSERT_EQ(expected, p.GetLength()) << "round " << round;
        }
    }
}

TEST(CParagraphLayout, CapitalsFormat_MeasuresSmallLettersAsCapitals)
{
    // Small letters are narrower than capitals in this table.
    Layout layout(20);
    // In small letters the text measures 26 * 72 + 2 * 144 = 2160 twips and fits the 2880 of the
    // line. As capitals the first two words and their blank take 21 * 144 = 3024, so the line
    // breaks after the first word.
    for (int c = 'a'; c <= 'z'; c++)
        layout.widths[c] = 72;
    CParagraph action("abcdefghij klmnopqrst uvwxyz", PT_ACTION);
    layout.Run(action);
    EXPECT_EQ(Lines(action), std::vector<std::string>({"", "abcdefghij klmnopqrst uvwxyz "}));
    // Transition In is formatted in capitals: the same text takes the capitals' widths.
    CParagraph capitals("abcdefghij klmnopqrst uvwxyz", PT_TRANS_IN);
    layout.Run(capitals);
    EXPECT_EQ(Lines(capitals), std::vector<std::string>({"", "abcdefghij ", "klmnopqrst uvwxyz "}));
}

// Guards the word-wrap against any change of result: many generated paragraphs of every
// kind, laid out with uneven widths in every mode, must give the line tables recorded
// when the layout was known to be right (tests/data/layout/generated_paragraphs.txt).
TEST(CParagraphLayout, GeneratedTexts_LineTablesMatchTheGolden)
{
    // "\x02" and "BANG" are separate literals because a hex escape takes in all hex digits that
    // follow, and B and A would be read as part of it. Unclosed and stray brackets, lone hyphens
    // and a bare line break are there to reach the awkward branches.
    const char* const words[] = {"the", "Door", "OPENS", "well-known", "--", "a-", "(beat)", "(quietly", "it.",
                                 "no,", "\x02" "BANG" "\x05", "\x01under\x04", "x\x1ey", "caf\xE9", "-", "tall",
                                 "stranger", "walks", "in.", "(O.S.)", "Mr.", "wait...", "\x1e", "a)b"};
    // The recorded tables depend on the sequence of draws. Adding, removing or moving a call to
    // next, or changing the word list, changes the later paragraphs and makes the recorded file
    // useless.
    Random15 random(2024);
    auto next = [&random](int n) { return random.Below(n); };
    Layout layout(60);
    // Widths run from 100 to 189 and bold ones from 110 to 204, so 'A' is 165 plain and 135 bold.
    // A mix-up of the two tables or of two letters therefore shifts x positions.
    for (int c = 0; c < 256; c++) {
        layout.widths[c] = 100 + (c * 37) % 90;
        layout.bold[c] = 110 + (c * 53) % 95;
    }
    layout.setup.m_types[PT_SCENE].flags |= TF_CAPS | TF_BOLD;
    layout.setup.m_types[PT_CUE].flags |= TF_CAPS | TF_CENTRED;
    layout.setup.m_types[PT_TRANS_OUT].flags |= TF_PUSH_LEFT;
    layout.setup.m_types[PT_TRANS_OUT].pushLeftAnchor = 40 * W;
    layout.setup.m_types[PT_CUSTOM].flags |= TF_PARENS;
    layout.setup.m_types[FMT_PAREN].flags |= TF_CAPS;
    const BYTE types[] = {PT_ACTION, PT_DIALOGUE, PT_TRANS_IN, PT_TRANS_OUT, PT_SCENE, PT_CUSTOM, PT_CUE};
    ScopedValue fudge(g_Settings.FudgeR, 1);
    std::vector<std::string> results, notes;
    for (int round = 0; round < 1500; round++) {
        std::string text;
        for (int n = 1 + next(40); n > 0; n--) {
            text += words[next(int(sizeof(words) / sizeof(words[0])))];
            // Seven draws in eight give a single blank; the rest are split between a double blank
            // and none, which glues two words together.
            text += next(8) ? " " : next(2) ? "  " : "";
        }
        CParagraph p(text.c_str(), types[next(int(sizeof(types)))]);
        p.SetFlags(BYTE((next(6) == 0 ? PARA_DUAL_LEFT : next(6) == 0 ? PARA_DUAL_RIGHT : 0) |
                        (next(8) == 0 ? PARA_CENTRED : 0)));
        if (next(10) == 0)
            p.SetFlags2(BYTE(p.GetFlags2() | PARA2_ISOLATE_WORD));
        layout.mode = next(3);
        layout.right[18] = layout.right[FMT_ACTION] + next(2) * 1500;
        const int firstLineStart = next(10) == 0 ? 5 * W : 0;
        // A draw of 0 means no limit, the same as in the rounds that skip the draw of a limit.
        const int limit = next(4) == 0 ? next(p.GetLength() + 1) : 0;
        const bool parensInside = next(4) == 0;
        const int end = layout.Run(p, parensInside, firstLineStart, limit);
        results.push_back(std::to_string(round) + " type " + std::to_string(p.GetType()) + " mode " +
                          std::to_string(layout.mode) + " -> " + std::to_string(end) + ":" +
                          testsupport::LineTableText(p));
        // The inputs are kept apart from the results: they help to explain a mismatch but are not
        // compared with the recorded tables.
        notes.push_back("text \"" + testsupport::Printable(text) + "\", flags " + std::to_string(p.GetFlags()) + "/" +
                        std::to_string(p.GetFlags2()) + ", edge " + std::to_string(layout.right[18]) + ", first " +
                        std::to_string(firstLineStart) + ", limit " + std::to_string(limit) +
                        (parensInside ? ", parentheses inside" : ""));
    }
    testsupport::ExpectMatchesGolden(
        "layout/generated_paragraphs.txt",
        {"Line tables of generated paragraphs (CParagraphLayoutTest, GeneratedTexts_LineTablesMatchTheGolden).",
         "Per paragraph: round, paragraph type, layout mode, what the layout answered (the x at the",
         "end of the last line's text), then each line as start-end@x: the offsets of its first",
         "character and one past its last in the text, and its horizontal start, in twips.",
         "The first line is the paragraph's empty lead line."},
        results, [&notes](size_t i) { return i < notes.size() ? notes[i] : std::string(); });
}

// With a fixed-pitch font the words that fit are found from where the blanks are; every
// line table must be the one that measuring each character gives.
TEST(CParagraphLayout, FixedPitch_SameLinesAsMeasuringEachCharacter)
{
    const char* const words[] = {"the", "Door", "OPENS", "well-known", "--", "a-", "(beat)", "(quietly", "it.",
                                 "no,", "\x02" "BANG" "\x05", "x\x1ey", "caf\xE9", "-", "stranger",
                                 "extraordinarily", "a", "I", "walks", "in.", "Mr.", "wait...", "a)b",
                                 "supercalifragilisticexpialidociousness-and-then-some-more-letters"};
    // Most text is words and blanks alone.
    const char* const plainWords[] = {"the", "Door", "OPENS", "it.", "stranger", "extraordinarily", "a", "I",
                                      "walks", "in.", "Mr.", "wait...", "caf\xE9"};
    Random15 random(77);
    auto next = [&random](int n) { return random.Below(n); };
    const BYTE types[] = {PT_ACTION, PT_DIALOGUE, PT_SCENE, PT_CUE, PT_TRANS_OUT, PT_CUSTOM};
    ScopedValue fudge(g_Settings.FudgeR, 1);
    for (int round = 0; round < 3000; round++) {
        std::string text;
        const bool plain = next(2) == 0;
        // Now and then a text too long to be scanned in one pass before its lines.
        for (int n = 1 + next(round % 10 == 0 ? 400 : 80); n > 0; n--) {
            text += plain ? plainWords[next(int(sizeof(plainWords) / sizeof(plainWords[0])))]
                          : words[next(int(sizeof(words) / sizeof(words[0])))];
            // Five draws in six give one blank; otherwise zero to three follow, since runs of
            // blanks and glued words are where finding words by their blanks could differ from
            // measuring.
            text += std::string(size_t(next(6) ? 1 : next(4)), ' ');
        }
        // Removes the last character, so that some texts do not end in a blank. At least one word
        // has been added, so the text is never empty here.
        if (next(4) == 0)
            text.pop_back();
        CParagraph p(text.c_str(), types[next(int(sizeof(types)))]);
        p.SetFlags(BYTE((next(6) == 0 ? PARA_DUAL_LEFT : 0) | (next(8) == 0 ? PARA_CENTRED : 0)));
        Layout layout(8 + next(190));
        layout.mode = next(3);
        layout.right[18] = layout.right[FMT_ACTION] + next(2) * 1500;
        const bool parensInside = next(4) == 0;
        const int firstLineStart = next(10) == 0 ? 5 * W : 0;
        const int limit = next(5) == 0 ? next(p.GetLength() + 1) : 0;
        // Precondition for passing W below: both width tables must hold a single width, or the two
        // layouts would not be comparable.
        ASSERT_EQ(CParagraph::GetFixedPitch(layout.widths, layout.bold), W);
        const int measuredEnd = layout.Run(p, parensInside, firstLineStart, limit);
        const std::vector<std::string> measured = Lines(p);
        std::vector<int> measuredX;
        for (int i = 0; i < p.GetLineCount(); i++)
            measuredX.push_back(p.GetLineRecord(i)->x);
        // A fresh paragraph with the same text, type and flags, so that q starts without the line
        // table already built for p.
        CParagraph q(text.c_str(), p.GetType());
        q.SetFlags(p.GetFlags());
        const int end = q.LayoutLines(layout.setup.m_types, layout.left, layout.right, layout.widths, layout.bold,
                                      layout.mode, parensInside, firstLineStart, limit, W);
        std::vector<int> x;
        for (int i = 0; i < q.GetLineCount(); i++)
            x.push_back(q.GetLineRecord(i)->x);
        ASSERT_EQ(Lines(q), measured) << "round " << round << ": " << text;
        ASSERT_EQ(x, measuredX) << "round " << round;
        ASSERT_EQ(end, measuredEnd) << "round " << round;
    }
}

TEST(CParagraphLayout, FixedPitch_OnlyWhenEveryMeasuredCharacterIsAsWide)
{
    Layout layout;
    EXPECT_EQ(CParagraph::GetFixedPitch(layout.widths, layout.bold), W);
    layout.widths[2] = 0; // a code is never measured
    EXPECT_EQ(CParagraph::GetFixedPitch(layout.widths, layout.bold), W);
    // The highest index of the bold table: the check has to cover both tables up to their last
    // entry.
    layout.bold[0xFF] = W + 1;
    EXPECT_EQ(CParagraph::GetFixedPitch(layout.widths, layout.bold), 0);
    layout.bold[0xFF] = W;
    layout.widths['i'] = W / 2;
    EXPECT_EQ(CParagraph::GetFixedPitch(layout.widths, layout.bold), 0);
}

// The search runs back from the line's end over blocks of the text: a sentence end far
// back, the latest of several, a line break, closing quotes and brackets, none at all,
// and a text too short for a block.
TEST(CParagraphLayout, FindSentenceStart_LatestSentenceOnALongLine)
{
    // Expected starts are offsets just past the sentence end and its blank: "Go home. " gives 9
    // and "One. Two! Three? " gives 5 + 5 + 7 = 17. In the line break row the break at offset 74
    // counts as a sentence end and wins over "It ends. ", giving 75. Closing quotes and brackets
    // belong to the sentence before them, so "(Really.) " ends at 24.
    const struct {
        const char* name;
        const char* text;
        int start;
    } cases[] = {
        {"far back", "Go home. and then the long walk went on and on past the houses and the fields and the river bank", 9},
        {"latest of several", "One. Two! Three? and four and five and six and seven and eight and nine and ten and more", 17},
        {"line break ending the line",
         "It ends. Then a long line that runs past sixty-four bytes before its break\x1e" "and more", 75},
        {"closing quote and bracket",
         "He said \"go.\" (Really.) and then nothing more happened for the rest of the long day here", 24},
        {"none", "no sentence ends anywhere on this line of text which runs on for more than sixty-four bytes", 0},
        {"short", "Hi. Go", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At 150 columns no text here has to wrap, so the whole search happens on one long line.
        Layout layout(150);
        CParagraph p(c.text, PT_ACTION);
        layout.Run(p);
        const int line = p.GetLeadingBlankLines();
        ASSERT_GT(p.GetLineCount(), line);
        EXPECT_EQ(p.FindSentenceStart(line), c.start);
    }
}
