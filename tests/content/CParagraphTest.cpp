/*
 * Tests the paragraph as a text buffer and as a node of a linked list, with its line table, scene
 * record and text queries. The stored text ends in a closing blank that belongs to the length but
 * cannot be edited away, so expected texts and lengths here include it. Text and line tables move
 * between pool blocks and the heap as they grow and shrink, and contents must survive each move.
 * Tests that need neighbours build a Chain, whose sentinel stands in front of the first paragraph.
 */
#include "content/CParagraph.h"

#include "common/WordLists.h"
#include "content/CMemAllocator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The explicit length keeps the closing blank in the result, so expected strings end in a blank.
std::string TextOf(const CParagraph& p) { return std::string(p.GetText(), size_t(p.GetLength())); }

// Links the paragraphs after a sentinel, in order.
struct Chain {
    CParagraph sentinel;
    // Each paragraph has its own heap allocation, so the pointers its neighbours hold stay good
    // when the vector grows. Being declared after the sentinel, the paragraphs are destroyed
    // before it.
    std::vector<std::unique_ptr<CParagraph>> paras;
    Chain(std::initializer_list<std::pair<const char*, BYTE>> items)
    {
        sentinel.SetType(PT_SENTINEL);
        CParagraph* last = &sentinel;
        for (auto& [text, type] : items) {
            paras.push_back(std::make_unique<CParagraph>(text, type));
            paras.back()->InsertAfter(last);
            last = paras.back().get();
        }
    }
    CParagraph* operator[](int i) { return paras[size_t(i)].get(); }
};

} // namespace

TEST(CParagraph, SetText_KeepsTheClosingBlankAndDropsLineBreaks)
{
    CParagraph empty("", PT_ACTION);
    EXPECT_EQ(empty.GetLength(), 1);
    EXPECT_EQ(TextOf(empty), " ");
    CParagraph p("one\r\ntwo", PT_ACTION);
    EXPECT_EQ(TextOf(p), "onetwo ");
    // A count of -1 takes the text up to its terminator.
    EXPECT_EQ(p.SetText("a\nb", -1), 3);
    EXPECT_EQ(TextOf(p), "ab ");
}

TEST(CParagraph, SetText_CutsAt16375Characters)
{
    const std::string big(20000, 'x');
    CParagraph p(big.c_str(), PT_ACTION);
    EXPECT_EQ(p.GetLength(), MaxSetTextLength + 1);
    EXPECT_EQ(p.GetText()[MaxSetTextLength], ' ');
    // The paragraph's own text may be set again, through every storage class.
    for (int n : {5, 17, 40, 300, 2000, 0}) {
        SCOPED_TRACE(n);
        const std::string s(size_t(n), 'q');
        p.SetText(s.c_str());
        EXPECT_EQ(TextOf(p), s + " ");
    }
}

TEST(CParagraph, InsertCharAt_IsRefusedAbove16367AndNeverPassesTheBlank)
{
    CParagraph p("ab", PT_ACTION);
    // Offset 99 is pulled back to the closing blank, so the letter lands in front of it; -4 is
    // raised to 0.
    EXPECT_TRUE(p.InsertCharAt(99, 'c'));
    EXPECT_EQ(TextOf(p), "abc ");
    EXPECT_TRUE(p.InsertCharAt(-4, '>'));
    EXPECT_EQ(TextOf(p), ">abc ");

    const std::string limit(MaxInsertLength - 1, 'x'); // length 16367 with the blank
    p.SetText(limit.c_str());
    EXPECT_TRUE(p.InsertCharAt(0, 'y'));  // 16367 is not above the limit
    EXPECT_EQ(p.GetLength(), MaxInsertLength + 1);
    EXPECT_FALSE(p.InsertCharAt(0, 'z')); // 16368 is: refused, nothing changes
    EXPECT_EQ(p.GetLength(), MaxInsertLength + 1);
    EXPECT_EQ(p.GetText()[0], 'y');
}

TEST(CParagraph, RemoveCharAt_NeverRemovesTheClosingBlank)
{
    CParagraph p("ab", PT_ACTION);
    // The offset is pulled back to the last character before the blank. Once only the blank is
    // left, nothing is removed and the result is '\0'.
    EXPECT_EQ(p.RemoveCharAt(50), 'b');
    EXPECT_EQ(p.RemoveCharAt(0), 'a');
    EXPECT_EQ(p.RemoveCharAt(0), '\0');
    EXPECT_EQ(TextOf(p), " ");
}

TEST(CParagraph, TextStorage_ReturnsEveryBlockToItsPool)
{
    // The pools are global and other paragraphs may hold blocks, so the test compares with the
    // counts at the start instead of with 0.
    const long before16 = g_TextPool16.GetBlocksInUse(), before256 = g_TextPool256.GetBlocksInUse();
    const long beforeLines = g_LinePool2.GetBlocksInUse() + g_LinePool4.GetBlocksInUse();
    {
        CParagraph p("short", PT_ACTION);
        EXPECT_EQ(g_TextPool16.GetBlocksInUse(), before16 + 1);
        p.SetText(std::string(200, 'x').c_str());
        // 200 characters and the blank need 201 bytes: the text moves to a 256 block and must give
        // the 16 block back in the same call.
        EXPECT_EQ(g_TextPool16.GetBlocksInUse(), before16);
        EXPECT_EQ(g_TextPool256.GetBlocksInUse(), before256 + 1);
        p.SetText(std::string(4000, 'x').c_str()); // from the heap
        p.SetLineCount(3);
        EXPECT_EQ(p.GetLineCapacity(), 4);
        // Growing past a capacity of 4 replaces the line table, so the old one has to go back to
        // its pool here and not only at destruction.
        p.SetLineCount(12);
    }
    EXPECT_EQ(g_TextPool16.GetBlocksInUse(), before16);
    EXPECT_EQ(g_TextPool256.GetBlocksInUse(), before256);
    EXPECT_EQ(g_LinePool2.GetBlocksInUse() + g_LinePool4.GetBlocksInUse(), beforeLines);
}

TEST(CParagraph, LineTable_CapacityRoundsAndKeepsRecords)
{
    CParagraph p("x", PT_ACTION);
    struct Case {
        int request, capacity;
    };
    // Odd requests round up to the next even capacity; even ones stay as they are.
    for (Case c : {Case{1, 2}, Case{3, 4}, Case{4, 4}, Case{5, 6}, Case{8, 8}, Case{9, 10}}) {
        SCOPED_TRACE(c.request);
        CParagraph q("x", PT_ACTION);
        q.SetLineCount(c.request);
        EXPECT_EQ(q.GetLineCapacity(), c.capacity);
    }
    p.SetLineCount(2);
    p.GetLineRecord(1)->flags = LINE_MANUAL_MARK;
    // Going from 2 to 7 records needs a larger table: the old records must be carried over and the
    // new ones start with no flags. Index 7 gives null because the line count is the limit, even
    // where rounding leaves a spare record.
    p.SetLineCount(7);
    EXPECT_EQ(p.GetLineRecord(1)->flags, LINE_MANUAL_MARK);
    EXPECT_EQ(p.GetLineRecord(6)->flags, 0);
    EXPECT_EQ(p.GetLineRecord(7), nullptr);
}

TEST(CParagraph, SceneNumber_JoinsNumberAndExtension)
{
    struct Case {
        const char *number, *extension, *expected;
    };
    // The slash keeps the two parts apart when the characters that meet are of one kind: digit and
    // digit in "12/3", letter and letter in "12A/B". A digit meeting a letter needs none, and
    // neither does an empty part.
    const Case cases[] = {{"12", "A", "12A"}, {"A1", "B", "A1B"}, {"12", "3", "12/3"},
                          {"12A", "B", "12A/B"}, {"", "B", "B"},    {"7", "", "7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CParagraph p("INT. HOUSE", PT_SCENE);
        SCENE_RECORD* r = p.AddSceneRecord();
        r->number = c.number;
        r->extension = c.extension;
        EXPECT_EQ(CString(p.GetSceneNumber()), c.expected);
    }
}

TEST(CParagraph, SceneRecord_FlagsAndRevisedMark)
{
    CParagraph p("INT. HOUSE", PT_SCENE);
    EXPECT_EQ(CString(p.GetSceneNumber()), "?");
    // Set before the record exists, to show that adding a record clears the lock. A caller who
    // wants both must lock afterwards.
    p.SetFlags(PARA_SCENE_LOCKED);
    ASSERT_NE(p.AddSceneRecord(), nullptr);
    EXPECT_EQ(p.AddSceneRecord(), nullptr);
    EXPECT_TRUE(p.HasSceneRecord());
    EXPECT_FALSE(p.GetFlags() & PARA_SCENE_LOCKED);
    p.GetSceneRecord()->number = "4";
    // Passing true asks for the revision asterisk, which PARA2_TWIN_EQUAL suppresses.
    EXPECT_EQ(CString(p.GetSceneNumber(true)), "4*");
    p.SetFlags2(PARA2_TWIN_EQUAL);
    EXPECT_EQ(CString(p.GetSceneNumber(true)), "4");
    // A nonzero omitId alone makes the scene omitted, and it also serves as the record key.
    // Removing the record resets both.
    p.GetSceneRecord()->omitId = 7;
    EXPECT_TRUE(p.IsOmitted());
    EXPECT_EQ(p.GetSceneRecordKey(), 7u);
    p.RemoveSceneRecord();
    EXPECT_FALSE(p.HasSceneRecord());
    EXPECT_FALSE(p.IsOmitted());
    EXPECT_EQ(p.GetSceneRecordKey(), 0u);
}

TEST(CParagraph, Neighbours_CueDialogueAndSceneHeader)
{
    Chain c({{"HELLO", PT_DIALOGUE}, {"INT. HOUSE", PT_SCENE}, {"JOE", PT_CUE}, {"Hi.", PT_DIALOGUE},
             {"SEQ", PT_SEQUENCE}, {"He goes.", PT_ACTION}});
    EXPECT_EQ(c[0]->GetCueDialoguePartner(), nullptr); // dialogue at the very start
    // Without a cue in front, GetCueOfDialogue returns the paragraph itself, while
    // GetCueDialoguePartner returns null. Callers have to tell the two apart.
    EXPECT_EQ(c[0]->GetCueOfDialogue(), c[0]);
    EXPECT_EQ(c[3]->GetCueOfDialogue(), c[2]);
    EXPECT_EQ(c[2]->GetCueDialoguePartner(), c[3]);
    EXPECT_EQ(c[3]->GetCueOf(), c[2]);
    EXPECT_EQ(c[1]->GetCueOf(), nullptr);
    // The walk goes back from the dialogue over the cue to the scene. From the first paragraph it
    // reaches the sentinel and gives null.
    EXPECT_EQ(c[3]->GetSceneHeader(), c[1]);
    EXPECT_EQ(c[0]->GetSceneHeader(), nullptr);
    EXPECT_EQ(c[5]->GetSceneHeader(), nullptr); // the sequence header comes first
    // The bookmark is on the dialogue only, yet asking its cue finds it too.
    c[3]->SetFlags(PARA_BOOKMARK);
    EXPECT_TRUE(c[2]->IsBookmarkedPair());
    EXPECT_FALSE(c[1]->IsBookmarkedPair());
}

TEST(CParagraph, Links_UnlinkJoinsNeighboursAndIsValidListFindsDamage)
{
    Chain c({{"a", PT_ACTION}, {"b", PT_ACTION}, {"c", PT_ACTION}});
    EXPECT_TRUE(c.sentinel.IsValidList());
    c[1]->Unlink();
    EXPECT_EQ(c[0]->GetNext(), c[2]);
    EXPECT_EQ(c[2]->GetPrev(), c[0]);
    c[1]->InsertBefore(c[2]);
    EXPECT_EQ(c[0]->GetNext(), c[1]);
    EXPECT_TRUE(c.sentinel.IsValidList());

    // The next of "b" is still "c", but the prev of "c" now skips to "a", so the two directions
    // disagree.
    c[2]->SetPrev(c[0]); // a next that does not point back
    EXPECT_FALSE(c.sentinel.IsValidList());
    c[2]->SetPrev(c[1]);
    c[2]->SetNext(c[0]); // a loop back to the start of the walk
    c[0]->SetPrev(c[2]);
    // In this ring each next and prev agree, so only coming back to the starting paragraph reveals
    // the damage. The walk therefore starts at c[0], not at the sentinel.
    EXPECT_FALSE(c[0]->IsValidList());
    // The ring is opened again before the chain is destroyed.
    c[2]->SetNext(nullptr);
    c[0]->SetPrev(&c.sentinel);
}

TEST(CParagraph, TextQueries)
{
    CParagraph cue("  joe (V.O.)", PT_CUE);
    // Leading blanks and the bracketed extension are cut off, and the name is returned in
    // capitals.
    EXPECT_EQ(CString(cue.GetCueName()), "JOE");
    CParagraph joe("JOE   (O.S.)", PT_CUE);
    EXPECT_TRUE(joe.MatchesCueName("JOE"));
    // The whole name has to match; a matching beginning is not enough.
    EXPECT_FALSE(joe.MatchesCueName("JO"));
    EXPECT_EQ(joe.FindOpenParen(0), 6);
    EXPECT_EQ(joe.FindOpenParen(7), -1);

    CParagraph codes("\x02\x05", PT_ACTION);
    EXPECT_TRUE(codes.IsEmpty());
    // Digits and blanks do not matter, but at least one letter is required, so "123" is not upper
    // case.
    EXPECT_TRUE(CParagraph("HEY 1", PT_ACTION).IsUpperCase());
    EXPECT_FALSE(CParagraph("Hey", PT_ACTION).IsUpperCase());
    EXPECT_FALSE(CParagraph("123", PT_ACTION).IsUpperCase());

    CParagraph find("Hello hello", PT_ACTION);
    // The result is the offset just after the match: "hello" fills 6 to 10, which gives 11. The
    // first flag asks for matching case, and the second searches forward when true and backward
    // when false.
    EXPECT_EQ(find.FindText(1, "HELLO", 5, false, true), 11);
    EXPECT_EQ(find.FindText(1, "HELLO", 5, true, true), -1);
    EXPECT_EQ(find.FindText(10, "hello", 5, true, false), 11);
    EXPECT_EQ(find.FindText(5, "Hello", 5, true, false), 5);

    // The literal is split because "b" is a hexadecimal digit and would otherwise join the \x02
    // escape. Codes are dropped and curly quotes become straight ones.
    CParagraph plain("a\x02" "b\x93q\x94 ", PT_ACTION);
    EXPECT_EQ(CString(plain.GetPlainText()), "ab\"q\" ");
}

TEST(CParagraph, IsAbbreviationEnd)
{
    struct Case {
        const char* text;
        int offset;
        bool expected;
    };
    // The offset is that of the period. In "J.R." the second period follows a pair of initials and
    // counts, while the single initial in "A." does not.
    const Case cases[] = {{"Dr.", 2, true},         {"Ask Prof. X", 8, true}, {"J.R. said", 3, true},
                          {"Doc. said", 3, false},  {"A. said", 1, false},    {"capt.", 4, true},
                          {"Mrs.", 3, true},        {"gentle.", 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CParagraph(c.text, PT_ACTION).IsAbbreviationEnd(c.offset), c.expected);
    }
}

TEST(CParagraph, Quotes_OpeningAndClosingByCount)
{
    CParagraph p("\"Hi\" (x)", PT_ACTION);
    // Straight quotes look alike, so those before the offset decide: none before 0 makes it
    // opening, one before 3 makes it closing. Parentheses are told by their own shape, and offsets
    // outside the text are neither.
    EXPECT_TRUE(p.IsOpeningQuote(0));
    EXPECT_FALSE(p.IsClosingQuote(0));
    EXPECT_TRUE(p.IsClosingQuote(3));
    EXPECT_FALSE(p.IsOpeningQuote(3));
    EXPECT_TRUE(p.IsOpeningQuote(5));
    EXPECT_TRUE(p.IsClosingQuote(7));
    EXPECT_FALSE(p.IsClosingQuote(-1));
    EXPECT_FALSE(p.IsOpeningQuote(99));
}

TEST(CParagraph, TextStatistics_CountsWordsInsideParenthesesAndSentences)
{
    CParagraph p("He runs (fast) home. Stop! Why?", PT_ACTION);
    TEXT_STATISTICS s;
    EXPECT_EQ(p.GetTextStatistics(s), 1);
    // Outside are He, runs, home, Stop and Why; inside is only "fast".
    EXPECT_EQ(s.wordsOutside, 5);
    EXPECT_EQ(s.wordsInside, 1);
    EXPECT_EQ(s.sentences, 3);
    CParagraph open("no end", PT_ACTION);
    EXPECT_EQ(open.GetTextStatistics(s), 0);
    // Text without an end mark still counts as one sentence. The structure is reused, so the call
    // must start its counts afresh, or the earlier 3 would be added.
    EXPECT_EQ(s.sentences, 1);
}

TEST(CParagraph, WordCharsAndFirstWordWidth)
{
    CParagraph p("it's \x02go", PT_ACTION);
    // IsWordCharBefore looks at the character left of the offset, here the "s" at 3.
    // IsWordCharAfter starts at the offset itself, so 4 meets the blank and gives false.
    EXPECT_TRUE(p.IsWordCharBefore(4));
    EXPECT_FALSE(p.IsWordCharBefore(5));
    EXPECT_TRUE(p.IsWordCharAfter(5)); // the bold code is skipped
    EXPECT_FALSE(p.IsWordCharAfter(4));
    int regular[256], bold[256];
    for (int i = 0; i < 256; i++) {
        regular[i] = 10;
        bold[i] = 12;
    }
    CParagraph w("a\x02" "b\x05" "c  next", PT_ACTION);
    // Codes have no width but switch tables: a is 10, bold b is 12, c is 10, and the two blanks
    // after the word add 20.
    EXPECT_EQ(w.GetFirstWordWidth(regular, bold), 10 + 12 + 10 + 20);
}

TEST(CParagraph, CommonRunLength)
{
    CParagraph a("The same text", PT_ACTION), b("The same text", PT_ACTION);
    // Identical texts score more than their own length, here 14 + 19 = 33.
    EXPECT_EQ(a.CommonRunLength(b, 0), a.GetLength() + 19);
    CParagraph c("xxThe same text", PT_ACTION);
    // The two extra letters shift the text, so the run has to be found at different offsets in the
    // two paragraphs.
    EXPECT_GE(a.CommonRunLength(c, 4), 12);
    CParagraph d("qqqqqqqqqqqqqqqqqq", PT_ACTION);
    EXPECT_EQ(a.CommonRunLength(d, 4), 0);
}

TEST(CParagraph, CopyPart_TakesTheRangeAndDropsLocalBits)
{
    CParagraph src("INT. HOUSE - DAY", PT_SCENE);
    src.AddSceneRecord()->number = "12";
    // The lock is set after the record is added, since adding one clears it.
    src.SetFlags(src.GetFlags() | PARA_SCENE_LOCKED | PARA_BOOKMARK);
    src.SetFlags2(PARA2_HAS_NOTE | PARA2_REPAINT | PARA2_CHANGED);
    src.SetBookmarks(0x0005);
    src.SetLineCount(2);
    *src.GetLineRecord(0) = PARA_LINE{0, 11, 0, LINE_REVISED, 0};
    *src.GetLineRecord(1) = PARA_LINE{11, 6, 0, LINE_MANUAL_MARK, 0};
    CParagraph copy;
    // Offset 13 is the "D", and -1 copies to the end. The range lies within the second line, 11 to
    // 16, so just that line record comes along.
    copy.CopyPart(src, 13, -1);
    EXPECT_EQ(TextOf(copy), "DAY ");
    EXPECT_EQ(copy.GetType(), PT_SCENE);
    EXPECT_EQ(CString(copy.GetSceneNumber()), "?");
    // The record flag is carried over though the number is not, hence the "?" above. The lock,
    // note and repaint bits are dropped.
    EXPECT_EQ(copy.GetFlags(), PARA_SCENE_RECORD | PARA_BOOKMARK);
    EXPECT_EQ(copy.GetFlags2(), PARA2_CHANGED);
    EXPECT_EQ(copy.GetBookmarks(), 0x0005);
    ASSERT_EQ(copy.GetLineCount(), 1);
    EXPECT_EQ(copy.GetLineRecord(0)->flags, LINE_MANUAL_MARK);
}

TEST(CParagraph, SetText_FromItsOwnText)
{
    CParagraph p("INT. HOUSE - DAY", PT_SCENE);
    // The source lies inside the buffer being replaced, so its bytes must be read before they are
    // overwritten or their block is released.
    p.SetText(p.GetText() + 5, 5);
    EXPECT_EQ(TextOf(p), "HOUSE ");
    const std::string big(300, 'b');
    p.SetText(big.c_str());
    p.SetText(p.GetText() + 290, 3); // shrinks to another block while reading its own bytes
    EXPECT_EQ(TextOf(p), "bbb ");
}

TEST(CParagraph, PrefixAndExtension_FollowTheSceneHeaderLists)
{
    // The header words are global, so they are reset first to keep earlier changes from deciding
    // the results.
    ResetHeaderWords(g_Settings.HeaderWords);
    struct Case {
        const char* text;
        BYTE type;
        bool prefix;
        int spacing;
    };
    // The prefix must be a whole word, so INTERIM does not count as INT. The spacing is the number
    // of blanks after the prefix, or -1 when there is none.
    const Case cases[] = {{"INT.  HOUSE", PT_SCENE, true, 2},  {"EXTERIOR BARN", PT_SCENE, true, 1},
                          {"INTERIM", PT_SCENE, false, -1},    {"INT. HOUSE", PT_ACTION, false, -1},
                          {"HOUSE", PT_SCENE, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CParagraph p(c.text, c.type);
        EXPECT_EQ(p.HasIntExtPrefix(), c.prefix);
        EXPECT_EQ(p.GetPrefixSpacing(), c.spacing);
    }
    EXPECT_TRUE(CParagraph("JOE (V.O.)", PT_CUE).HasBracketedExtension());
    EXPECT_TRUE(CParagraph("JOE [VO]", PT_CUE).HasBracketedExtension());
    // Brackets alone do not make an extension: the words inside must be known ones, and the
    // closing bracket must be there.
    EXPECT_FALSE(CParagraph("JOE (angry)", PT_CUE).HasBracketedExtension());
    EXPECT_FALSE(CParagraph("(V.O.) JOE", PT_CUE).HasBracketedExtension()); // not at the very start
    EXPECT_FALSE(CParagraph("JOE (V.O.", PT_CUE).HasBracketedExtension());
}
