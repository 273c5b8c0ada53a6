/*
 * Tests how a paragraph finds unknown words and keeps its spelling marks right while the text is
 * edited. A mark is the offset where a word starts; PendingMark is added to it while the word may
 * still be growing. A SpellCheckerFake takes effect for as long as it is in scope, and a paragraph
 * built from text during that time is checked at once. Typed edits then mark, clear or leave words
 * pending, and CheckPendingWords settles the pending ones, so tests that look for final marks call
 * it first.
 */
#include "content/CParagraph.h"

#include "tests/document/SpellCheckerFake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The copy is sorted so that tests need not know the storage order. Pending marks come last,
// because PendingMark is larger than the plain offsets used here.
std::vector<int> Marks(const CParagraph& p)
{
    std::vector<int> marks;
    for (DWORD m : p.GetSpellMarks())
        marks.push_back(int(m));
    std::sort(marks.begin(), marks.end());
    return marks;
}

int Pending(int offset) { return int(PendingMark) + offset; }

} // namespace

TEST(CParagraphSpelling, WordCharacters_CodesCountOnlyBetweenLetters)
{
    CParagraph p("it's \2bold\5 mi\2xed\5 x-ray 42", PT_ACTION);
    // i t ' s _ \2 b o l d \5 _ m i \2 x e d \5 _ x - r a y _ 4 2
    EXPECT_TRUE(p.IsWordChar(2));   // apostrophe
    EXPECT_FALSE(p.IsWordChar(5));  // code before a word
    EXPECT_FALSE(p.IsWordChar(10)); // code after a word
    EXPECT_TRUE(p.IsWordChar(14));  // code inside a word
    EXPECT_FALSE(p.IsWordChar(21)); // hyphen
    EXPECT_FALSE(p.IsWordChar(26)); // digit
    EXPECT_FALSE(p.IsWordChar(-1));
    EXPECT_FALSE(p.IsWordChar(p.GetLength() - 1)); // the closing blank
    EXPECT_TRUE(p.IsWordStart(6));
    // From the "e" at 16 the walk back crosses the code at 14 and stops at the "m" at 12. The
    // length of 6 counts that code, but the text leaves it out.
    EXPECT_EQ(p.GetWordStart(16), 12);
    EXPECT_EQ(p.GetWordLength(12), 6);
    EXPECT_STREQ(p.GetWordText(12, 6), "mixed");
}

TEST(CParagraphSpelling, CheckWordSpelling_TheRulesOfEachType)
{
    SpellCheckerFake engine({"door", "the"});
    struct CASE {
        BYTE type;
        const char* word;
        int expected;
    };
    // A lone letter passes as a capital or in dialogue; cues also take o, s and v. INT and EXT
    // pass only in scene headers and only in capitals. Dialogue takes one optional h followed by
    // m's, so "Hmm" passes and "Hmmh" does not.
    const CASE cases[] = {
        {PT_ACTION, "door", 1},      {PT_ACTION, "dor", 0},        {PT_ACTION, "x", 0},
        {PT_ACTION, "X", 1},         {PT_DIALOGUE, "x", 1},        {PT_SCENE, "INT", 1},
        {PT_SCENE, "EXT", 1},        {PT_SCENE, "Int", 0},         {PT_ACTION, "INT", 0},
        {PT_CUE, "o", 1},            {PT_CUE, "s", 1},             {PT_CUE, "v", 1},
        {PT_CUE, "x", 0},            {PT_CUE, "vo", 1},            {PT_CUE, "VO", 1},
        {PT_CUE, "os", 1},           {PT_CUE, "OS", 1},            {PT_CUE, "Vo", 0},
        {PT_DIALOGUE, "Hmm", 1},     {PT_DIALOGUE, "hm", 1},       {PT_DIALOGUE, "mmmm", 1},
        {PT_DIALOGUE, "Mm", 1},      {PT_DIALOGUE, "Hmmh", 0},     {PT_DIALOGUE, "hMM", 0},
        {PT_ACTION, "Hmm", 0},       {PT_DIALOGUE, "H", 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " in type " + std::to_string(c.type));
        CParagraph p(c.word, c.type);
        EXPECT_EQ(p.CheckWordSpelling(0, p.GetWordLength(0)), c.expected);
        EXPECT_EQ(engine.lastOptions, c.type == PT_DIALOGUE ? 7 : 1);
        EXPECT_EQ(Marks(p), c.expected ? std::vector<int>{} : std::vector<int>{0});
    }
}

TEST(CParagraphSpelling, LockedAndOmittedParagraphsAndNoEngine_MarkNothing)
{
    // Built before the engine exists, so it has no marks until RecheckAllWords runs.
    CParagraph locked("INT. HOUSSE", PT_SCENE);
    {
        SpellCheckerFake engine({"house"});
        locked.RecheckAllWords();
        EXPECT_EQ(Marks(locked), std::vector<int>{5});
        locked.AddSceneRecord();
        // The flag has to be set after AddSceneRecord, which clears PARA_SCENE_LOCKED.
        locked.SetFlags(BYTE(locked.GetFlags() | PARA_SCENE_LOCKED));
        locked.RecheckAllWords();
        EXPECT_TRUE(Marks(locked).empty());
        // The engine is in scope here, so the constructor already marks HOUSSE; the recheck has to
        // take that mark away.
        CParagraph omitted("INT. HOUSSE", PT_SCENE);
        omitted.AddSceneRecord()->omitId = 3;
        omitted.RecheckAllWords();
        EXPECT_TRUE(Marks(omitted).empty());
    }
    // The engine is gone by now, and without one every word counts as correct.
    CParagraph any("zqxv wlpt", PT_ACTION);
    EXPECT_TRUE(Marks(any).empty());
    EXPECT_EQ(any.CheckWordSpelling(0, 4), 1);
}

TEST(CParagraphSpelling, RecheckAllWords_MarksTheStartOfEveryUnknownWord)
{
    SpellCheckerFake engine({"the", "door", "opens", "mixed"});
    CParagraph p("The dor opens, \2slwly\5 the mi\2xed dooor.", PT_ACTION);
    // The mark for "slwly" is 16, its first letter, not 15, where the bold code stands.
    EXPECT_EQ(Marks(p), (std::vector<int>{4, 16, 34}));
    EXPECT_TRUE(p.IsMarkedWord(5));
    EXPECT_FALSE(p.IsMarkedWord(9));
    EXPECT_EQ(p.NextMisspellingAt(0), 4);
    // The search looks for word starts: from inside the word at 4 it goes on to 16, and from 35
    // the word at 34 is already behind it.
    EXPECT_EQ(p.NextMisspellingAt(5), 16);
    EXPECT_EQ(p.NextMisspellingAt(35), -1);
}

TEST(CParagraphSpelling, ShiftAndNextMisspelling_HandlePendingMarks)
{
    CParagraph p("aaa bbb ccc ddd", PT_ACTION);
    p.GetSpellMarks().Add(4);
    p.GetSpellMarks().Add(PendingMark + 8);
    p.GetSpellMarks().Add(12);
    // Marks from offset 8 on move by 2, so 12 becomes 14 and the pending 8 becomes a pending 10.
    // The mark at 4 lies before the range and stays.
    p.ShiftMisspellings(8, 2);
    EXPECT_EQ(Marks(p), (std::vector<int>{4, 14, Pending(10)}));
    EXPECT_EQ(p.NextMisspellingAt(5), 14); // a pending word does not count
    p.ShiftMisspellings(0, -5);            // never below 0
    // 14 and the pending 10 move back by 5. The 4 would become -1, so it is left where it is
    // rather than set to 0.
    EXPECT_EQ(Marks(p), (std::vector<int>{4, 9, Pending(5)}));
}

TEST(CParagraphSpelling, TypingAWord_StaysPendingUntilAWordFollows)
{
    SpellCheckerFake engine({"the", "cat"});
    CParagraph p("", PT_ACTION);
    const char* typed = "teh cat";
    for (int i = 0; typed[i]; i++)
        p.InsertTypedChar(i, typed[i]);
    // "teh" waits for the caret to leave it; "cat" too.
    EXPECT_EQ(Marks(p), (std::vector<int>{Pending(0), Pending(4)}));
    // "teh" turns into a plain mark and "cat" is known, so its mark goes. The second call has
    // nothing pending and returns false.
    EXPECT_TRUE(p.CheckPendingWords());
    EXPECT_EQ(Marks(p), (std::vector<int>{0}));
    EXPECT_FALSE(p.CheckPendingWords());
    // Typing inside a word checks at once: a letter follows.
    p.DeleteTypedChar(1); // "th cat"
    EXPECT_EQ(Marks(p), (std::vector<int>{0}));
    p.InsertTypedChar(2, 'e'); // "the cat": "e" at the end of the word, nothing follows
    EXPECT_EQ(Marks(p), (std::vector<int>{Pending(0)}));
    p.InsertTypedChar(1, 'h'); // "thhe cat"
    EXPECT_EQ(Marks(p), (std::vector<int>{0}));
    p.OverwriteTypedChar(1, 'x'); // "txhe"
    EXPECT_EQ(Marks(p), (std::vector<int>{0}));
    p.DeleteTypedChar(1);
    EXPECT_TRUE(Marks(p).empty()); // "the"
}

TEST(CParagraphSpelling, SplittingAndJoiningWords)
{
    SpellCheckerFake engine({"dog", "house", "doghouse"});
    CParagraph p("doghouse", PT_ACTION);
    ASSERT_TRUE(Marks(p).empty());
    p.InsertTypedChar(3, ' ');
    EXPECT_TRUE(Marks(p).empty()); // "dog house"
    p.InsertTypedChar(3, 'z');     // "dogz house"
    EXPECT_EQ(Marks(p), (std::vector<int>{Pending(0)}));
    p.DeleteTypedChar(3); // "dog house": the word lost its last letter
    // Removing the last letter leaves the word pending, although "dog" is known, until the pending
    // words are checked.
    EXPECT_EQ(Marks(p), (std::vector<int>{Pending(0)}));
    p.CheckPendingWords();
    p.DeleteTypedChar(3); // "doghouse": joined
    EXPECT_TRUE(Marks(p).empty());
    p.OverwriteTypedChar(3, '-'); // "dog-ouse"
    // The hyphen ends "dog", which is known, and makes "ouse" a word of its own starting at 4.
    EXPECT_EQ(Marks(p), (std::vector<int>{4}));
    p.OverwriteTypedChar(3, 'h'); // joined again
    EXPECT_TRUE(Marks(p).empty());
    p.OverwriteTypedChar(0, ' '); // " oghouse"
    EXPECT_EQ(Marks(p), (std::vector<int>{1}));
}

// After any edits and a check of the pending words, the marks are those a full check of
// the text gives.
TEST(CParagraphSpelling, TypedEdits_AgreeWithAFullCheck)
{
    // Many of these words are one edit apart, such as "cat", "cats" and "at", so random edits
    // often turn known words into unknown ones and back.
    SpellCheckerFake engine({"a", "an", "and", "cat", "cats", "the", "it's", "at", "ta"});
    std::mt19937 random(7);
    const char alphabet[] = "aantcs' .-\2\5";
    CParagraph p("the cat and a cat", PT_ACTION);
    for (int step = 0; step < 20000; step++) {
        const int length = p.GetLength();
        // The length includes the closing blank, so it is at least 1 and the offset may fall on
        // the blank itself.
        const int offset = int(random() % unsigned(length));
        const char ch = alphabet[random() % (sizeof alphabet - 1)];
        const std::string before(p.GetText(), size_t(length));
        const std::vector<int> marksBefore = Marks(p);
        const unsigned op = random() % 3;
        switch (op) {
        case 0:
            if (length < 60)
                p.InsertTypedChar(offset, ch);
            break;
        case 1:
            p.DeleteTypedChar(offset);
            break;
        default:
            p.OverwriteTypedChar(offset, ch);
            break;
        }
        // A full check leaves no pending marks, so they must be settled before the two lists can
        // be compared.
        p.CheckPendingWords();
        const std::vector<int> typed = Marks(p);
        // The closing blank is left out because the constructor adds its own.
        CParagraph full(std::string(p.GetText(), size_t(p.GetLength() - 1)).c_str(), PT_ACTION);
        ASSERT_EQ(typed, Marks(full)) << "step " << step << ": op " << op << " of '" << int(ch) << "' at " << offset
                                      << " on \"" << before << "\"";
    }
}

TEST(CParagraphSpelling, GetSectionWordCount_CountsTheParagraphsOfTheSection)
{
    CParagraph scene("INT. KITCHEN - DAY", PT_SCENE);
    CParagraph action("Joe waits (for a while).", PT_ACTION);
    CParagraph cue("JOE", PT_CUE);
    CParagraph dialogue("Hello there.", PT_DIALOGUE);
    CParagraph next("EXT. PARK - NIGHT", PT_SCENE);
    CParagraph* chain[] = {&scene, &action, &cue, &dialogue, &next};
    for (int i = 0; i + 1 < 5; i++)
        chain[i + 1]->InsertAfter(chain[i]);
    // The count runs from the paragraph itself up to the next scene header. The lone hyphen is no
    // word, and words in parentheses count.
    EXPECT_EQ(scene.GetSectionWordCount(), 3 + 5 + 1 + 2);
    EXPECT_EQ(cue.GetSectionWordCount(), 3);
    EXPECT_EQ(next.GetSectionWordCount(), 3);
    // The paragraphs are locals, so the links are cleared before any of them is destroyed.
    for (CParagraph* p : chain)
        p->SetNext(nullptr), p->SetPrev(nullptr);
}
