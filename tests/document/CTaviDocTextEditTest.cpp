/*
 * Exercises edits inside one paragraph of a CTaviDoc: change of case, overwriting, typing,
 * attribute codes, trimmed text and dual-dialogue flags. Attribute codes are single characters
 * within the text and take up an offset each, so the expected values check that edits step over
 * them and keep them paired. Each test sets its own text on a paragraph of the standard script,
 * runs one document method and compares the text, the caret or the number of undo groups.
 */
#include "tests/document/EditFixture.h"

#include "format/CPrintSetup.h"
#include "tests/support/UiRecorder.h"

#include <cstring>

using namespace edittest;

namespace {

class TaviDocTextEditTest : public testing::Test {
public:
    void SetUp() override { BuildScript(doc, StandardScript()); }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    std::string Text(int i) { return std::string(Para(i)->GetText(), size_t(Para(i)->GetLength())); }
    void SetText(int i, const char* text)
    {
        Para(i)->SetText(text);
        doc.RelayoutParagraph(Para(i));
    }
    CTaviDoc doc;
};

// Leaves off the blank that closes each paragraph, so the result can be compared with the text as
// it was set.
std::string Body(const CParagraph* p) { return std::string(p->GetText(), size_t(p->GetLength() - 1)); }

} // namespace

TEST_F(TaviDocTextEditTest, ChangeCase_ChangesLettersOnlyAndKeepsSentenceStarts)
{
    const struct {
        const char* text;
        bool upper;
        const char* expected; // null: nothing to change, nothing recorded
    } cases[] = {
        {"HELLO THERE. GOOD DAY", false, "Hello there. Good day"},
        {"WAIT! NO? YES", false, "Wait! No? Yes"},
        {"DR. NO", false, "Dr. No"},
        {"A (B) C", false, "A (b) c"},
        {"mixed Case 42", true, "MIXED CASE 42"},
        {"\xF7\xD7 \xFF\xDF", true, nullptr},       // signs and letters without a partner
        {"\xF7\xD7 \xDF", false, nullptr},
        {"\xE9t\xE9", true, "\xC9T\xC9"},
        {"ALREADY", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetText(1, c.text);
        // Empties the undo list for each case, so that a count of 1 or 0 speaks for this case
        // alone.
        doc.UndoFlushCue();
        // The offsets are the text's length and 0, which together cover the whole text.
        doc.ChangeCase(Para(1), int(std::strlen(c.text)), 0, c.upper);
        if (c.expected) {
            EXPECT_EQ(Body(Para(1)), c.expected);
            EXPECT_EQ(doc.GetUndoGroupCount(), 1);
            doc.OnEditUndo();
            EXPECT_EQ(Body(Para(1)), c.text);
        } else {
            EXPECT_EQ(Body(Para(1)), c.text);
            EXPECT_EQ(doc.GetUndoGroupCount(), 0);
        }
    }
}

TEST_F(TaviDocTextEditTest, IsSentenceStart_ReadsBackOverCodesAndBlanks)
{
    const struct {
        BYTE type;
        const char* text;
        int offset;
        bool expected;
    } cases[] = {
        {PT_ACTION, "Go. Now", 4, true},    {PT_ACTION, "Go.Now", 3, false},   {PT_ACTION, "Go.   Now", 6, false},
        {PT_ACTION, "Go.\2 Now", 5, true},  {PT_ACTION, "x. Now", 3, true},    {PT_ACTION, ". Now", 2, false},
        {PT_ACTION, "7. Now", 3, false},    {PT_ACTION, "(a) Now", 4, false},  {PT_DIALOGUE, "(a) Now", 4, true},
        {PT_ACTION, "(a.) Now", 5, true},   {PT_ACTION, "  \2Now", 3, true},   {PT_ACTION, "Now", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The paragraph belongs to no document; its text and type are enough for the check.
        CParagraph p(c.text, c.type);
        EXPECT_EQ(p.IsSentenceStart(c.offset), c.expected);
    }
}

TEST_F(TaviDocTextEditTest, OverwriteText_StepsOverCodesAndRefusesPastTheLimit)
{
    SetText(1, "a\2bcd");
    int caret = 0;
    // The three characters are a, code 2 and b. The letters go and the code stays, which leaves
    // the caret at 1, right behind the code.
    ASSERT_TRUE(doc.OverwriteText(Para(1), caret, 3, "XY"));
    EXPECT_EQ(Body(Para(1)), "\2XYcd") << "the stepped-over code counts; the text lands after it";
    EXPECT_EQ(caret, 1);

    // Four below the limit, replacing one character by six adds five and ends one over.
    const std::string big(MaxSetTextLength - 4, 'w');
    SetText(1, big.c_str());
    const std::string before = Text(1);
    caret = 0;
    testsupport::UiRecorder ui;
    EXPECT_FALSE(doc.OverwriteText(Para(1), caret, 1, "longer"));
    EXPECT_EQ(Text(1), before);
    ASSERT_EQ(ui.boxes.texts.size(), 1u) << "refused with a message, not the sound alone";
    EXPECT_NE(ui.boxes.texts[0].find("16,375"), std::string::npos);
}

TEST_F(TaviDocTextEditTest, Typing_RefusesAFullParagraphAndSpacesParentheses)
{
    // With the closing blank the paragraph is exactly at the typing limit, so the next character
    // must be refused.
    const std::string full(MaxTypingLength - 1, 'w');
    SetText(1, full.c_str());
    DocPos pos(Para(1), 0);
    doc.TypeChar(pos, 'x');
    EXPECT_EQ(Para(1)->GetLength(), MaxTypingLength);

    SetText(6, "Fine");
    DocPos end(Para(6), 4);
    doc.TypeChar(end, ')');
    EXPECT_EQ(Text(6), "Fine)  ") << "a blank after the closing parenthesis";
    SetText(6, "Fine");
    DocPos after(Para(6), 4);
    doc.TypeChar(after, '(');
    EXPECT_EQ(Text(6), "Fine ( ");
    // TypeChar moves the position it is given: past the added blank at 4 and the parenthesis at 5.
    EXPECT_EQ(after.GetCharIndex(), 6);
}

TEST_F(TaviDocTextEditTest, ToggleAttributeRange_SwitchesOffWhatIsOnThroughout)
{
    SetText(1, "a \2word\5 b");
    // Offsets 3 to 6 hold "word", bold throughout, so both codes go. In the second text only "bo"
    // is bold, so the toggle extends bold over the whole range.
    DocPos s(Para(1), 3), e(Para(1), 7);
    doc.ToggleAttributeRange(s, e, 2, 5);
    EXPECT_EQ(Body(Para(1)), "a word b");
    SetText(1, "\2bo\5ld");
    DocPos s2(Para(1), 0), e2(Para(1), 6);
    doc.ToggleAttributeRange(s2, e2, 2, 5);
    EXPECT_EQ(Body(Para(1)), "\2bold\5");
}

TEST_F(TaviDocTextEditTest, CloseOpenAttributes_ClosesInOrderAndDropsTheRest)
{
    SetText(1, "\3\1ab\2cd\5ef");
    // Offset 10 is the closing blank. Code 2 was already closed by 5, so only 1 and 3 still need
    // their closers, 4 and 6.
    doc.CloseOpenAttributes(Para(1), 10, true, true);
    EXPECT_EQ(Body(Para(1)), "\3\1ab\2cd\5ef\4\6");
}

TEST_F(TaviDocTextEditTest, SetDocParaText_TrimsCapitalisesAndRecordsOnlyAChange)
{
    doc.GetPrintSetup().m_types[PT_SCENE].flags |= TF_CAPS;
    EXPECT_EQ(doc.DoCmdSetDocParaText(nullptr, Para(0), "  ext. garden - day "), "EXT. GARDEN - DAY");
    EXPECT_EQ(Text(0), "EXT. GARDEN - DAY ");
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    // The comparison comes after trimming and capitals, so small letters that yield the stored
    // text make no undo group.
    doc.DoCmdSetDocParaText(nullptr, Para(0), "ext. garden - day");
    EXPECT_EQ(doc.GetUndoGroupCount(), 1) << "the same letters record nothing";
}

TEST_F(TaviDocTextEditTest, MatchDualFlags_FollowsTheCue)
{
    doc.ToggleDualRight(Para(2), 0);
    // Copies the cue's state both ways: the flag appears on the speech while the cue has it, and
    // goes again once the second toggle has cleared the cue.
    doc.MatchDualFlags(Para(3));
    EXPECT_EQ(Para(3)->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT), PARA_DUAL_RIGHT);
    doc.ToggleDualRight(Para(2), 0);
    doc.MatchDualFlags(Para(3));
    EXPECT_EQ(Para(3)->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT), 0);
}
