// Comparing paragraphs with their twins in the locked draft, and the per-line change test.
#include "content/CParagraph.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One text line per given length, as the layout would record them.
void SetLines(CParagraph& p, const std::vector<int>& lengths)
{
    // Lengths must add up to the text length, because each start is the sum of the lengths before
    // it: {20, 20, 24} gives starts 0, 20 and 40.
    p.SetLineCount(int(lengths.size()));
    int start = 0;
    for (size_t i = 0; i < lengths.size(); i++) {
        PARA_LINE* l = p.GetLineRecord(int(i));
        l->start = WORD(start);
        l->length = WORD(lengths[i]);
        l->flags = 0;
        start += lengths[i];
    }
}

std::string MarkedLineIndexes(const CParagraph& p)
{
    // Indexes are joined without a separator, so the result is unambiguous only for paragraphs of
    // up to ten lines.
    std::string out;
    for (int i = 0; i < p.GetLineCount(); i++)
        if (p.GetLineRecord(i)->flags & LINE_REVISED)
            out += std::to_string(i);
    return out;
}

} // namespace

TEST(CParagraphCompare, Equality_KindFormatAndText)
{
    struct CASE {
        const char* name;
        BYTE type;
        const char* text;
        BYTE flags;
        bool equal;
    };
    // The "gate" row has the same 21 characters in length as the base text, so the characters
    // themselves must be compared; the last row differs in length as well.
    const CASE cases[] = {
        {"same", PT_ACTION, "He waits by the door.", 0, true},
        {"centred", PT_ACTION, "He waits by the door.", PARA_CENTRED, false},
        {"other type", PT_DIALOGUE, "He waits by the door.", 0, false},
        {"other text", PT_ACTION, "He waits by the gate.", 0, false},
        {"longer text", PT_ACTION, "He waits by the door!!", 0, false},
    };
    CParagraph base("He waits by the door.", PT_ACTION);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CParagraph other(c.text, c.type);
        other.SetFlags(c.flags);
        EXPECT_EQ(base.IsEqualTo(&other, false, false), c.equal);
    }
}

TEST(CParagraphCompare, SceneRecords_NumbersMustAgree)
{
    CParagraph a("INT. HALL - DAY", PT_SCENE), b("INT. HALL - DAY", PT_SCENE);
    // A scene record on one side is already a difference in kind, before any number is compared.
    a.AddSceneRecord()->number = "12";
    EXPECT_FALSE(a.IsSameKind(&b)) << "one numbered, one not";
    b.AddSceneRecord()->number = "12";
    EXPECT_TRUE(a.IsEqualTo(&b, false, false));
    b.GetSceneRecord()->extension = "A";
    EXPECT_FALSE(a.IsEqualTo(&b, false, false));
}

TEST(CParagraphCompare, MarksMode_ManualMarkNeverEqualGapMarkSkipped)
{
    CParagraph a("One line here and another there. ", PT_ACTION);
    CParagraph b("One line here and another there. ", PT_ACTION);
    // The first line takes the 16 characters "One line here an", so the second begins inside "and"
    // and holds all the text in which c differs further down.
    SetLines(a, {16, a.GetLength() - 16});
    EXPECT_TRUE(a.TextEqual(&b, true));
    // With the marks argument true, a manual mark makes the answer false although the texts are
    // identical; with false the line flags play no part.
    a.GetLineRecord(1)->flags = LINE_MANUAL_MARK;
    EXPECT_FALSE(a.TextEqual(&b, true));
    EXPECT_TRUE(a.TextEqual(&b, false));
    // A line whose mark was taken back is not compared.
    CParagraph c("One line here and ANOTHER THERE. ", PT_ACTION);
    a.GetLineRecord(1)->flags = LINE_GAP_MARK;
    EXPECT_TRUE(a.TextEqual(&c, true));
}

TEST(CParagraphCompare, PairedFlag_ShortcutsOnlyUnlockedParagraphs)
{
    CParagraph live("Changed text.", PT_ACTION), copy("Original text.", PT_ACTION);
    live.SetTwin(&copy);
    copy.SetTwin(&live);
    // The flag is set although the texts differ, so a true answer can only come from the shortcut,
    // which the second argument of IsEqualTo switches on.
    live.SetPairEqual();
    EXPECT_TRUE(live.IsEqualTo(&copy, true, false));
    EXPECT_FALSE(live.IsEqualTo(&copy, false, false));
    live.SetFlags(PARA_SCENE_LOCKED);
    EXPECT_FALSE(live.IsEqualTo(&copy, true, false)) << "a locked paragraph is always compared";
}

TEST(CParagraphCompare, CommonRunLength_IsTheLongestCommonSubstring)
{
    CParagraph a("the quick brown fox", PT_ACTION), b("A QUICK BROWN dog", PT_ACTION);
    // " QUICK BROWN " matches case-blind: 13 characters.
    EXPECT_EQ(a.CommonRunLength(b, 0), 13);
    // The second argument is a length to beat: a run of exactly 13 does not exceed 13, so the
    // answer is 0.
    EXPECT_EQ(a.CommonRunLength(b, 13), 0);
    // Compared with itself, the paragraph scores 19 above its own length, so a caller must not use
    // the result as an offset into the text.
    EXPECT_EQ(a.CommonRunLength(a, 0), a.GetLength() + 19);
}

TEST(CParagraphCompare, ChangedLines_OnlyTheLinesAChangeTouches)
{
    // Three lines of 20 characters; a word changed on the middle one.
    const char* original = "Aaaa bbbb cccc dddd Eeee ffff gggg hhhh Iiii jjjj kkkk llll ";
    const char* changed = "Aaaa bbbb cccc dddd Eeee FFFF gggg hhhh Iiii jjjj kkkk llll ";
    CParagraph copy(original, PT_ACTION), live(changed, PT_ACTION);
    SetLines(live, {20, 20, live.GetLength() - 40});
    SetLines(copy, {20, 20, copy.GetLength() - 40});
    live.SetTwin(&copy);
    copy.SetTwin(&live);
    live.MarkParagraphChanges();
    EXPECT_EQ(MarkedLineIndexes(live), "1");

    // Text inserted at the start of the last line marks that line alone.
    CParagraph grown("Aaaa bbbb cccc dddd Eeee ffff gggg hhhh NEW Iiii jjjj kkkk llll ", PT_ACTION);
    SetLines(grown, {20, 20, grown.GetLength() - 40});
    grown.SetTwin(&copy);
    grown.MarkParagraphChanges();
    EXPECT_EQ(MarkedLineIndexes(grown), "2");

    // Without a twin every line is marked.
    CParagraph fresh(original, PT_ACTION);
    SetLines(fresh, {20, 20, fresh.GetLength() - 40});
    fresh.MarkParagraphChanges();
    EXPECT_EQ(MarkedLineIndexes(fresh), "012");
}

TEST(CParagraphCompare, LooseEquality_IgnoresPunctuationAndSpacing)
{
    // a and b hold the same words in the same order and differ in commas, dashes, the semicolon
    // and the final mark; c has other words, which no loosening may hide.
    CParagraph a("Well, then -- we go home now, all of us!", PT_ACTION);
    CParagraph b("Well then, we go home now; all of us.", PT_ACTION);
    CParagraph c("Well then, we go to the office now.", PT_ACTION);
    EXPECT_TRUE(a.IsLooselyEqual(&b));
    EXPECT_FALSE(a.IsLooselyEqual(&c));
}

TEST(CParagraphCompare, RunMatches_FourPairsOrBothEndsTogether)
{
    std::vector<std::unique_ptr<CParagraph>> live, locked;
    // The vector owns the paragraphs, and each new one is linked behind the one before it, so
    // RunMatches can step along the chain from its starting pair.
    auto chain = [](std::vector<std::unique_ptr<CParagraph>>& v, const std::vector<const char*>& texts) {
        for (const char* t : texts) {
            v.push_back(std::make_unique<CParagraph>(t, PT_ACTION));
            if (v.size() > 1)
                v.back()->InsertAfter(v[v.size() - 2].get());
        }
    };
    chain(live, {"a", "b", "c", "d", "e"});
    chain(locked, {"a", "b", "c", "d", "x"});
    // The pairs a, b, c and d are enough, so the differing fifth pair, x against e, is never
    // decisive.
    EXPECT_TRUE(locked[0]->RunMatches(live[0].get(), nullptr, nullptr)) << "four equal pairs";
    EXPECT_FALSE(locked[1]->RunMatches(live[1].get(), nullptr, nullptr)) << "d then x against e";
    // The texts x and e differ, yet the answer is true: both runs stand on the end paragraphs
    // passed in, and reaching both ends together counts as a match.
    EXPECT_TRUE(locked[4]->RunMatches(live[4].get(), locked[4].get(), live[4].get())) << "both at their ends";
}
