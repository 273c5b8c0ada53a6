#include "document/DocPos.h"

#include "content/CParagraph.h"
#include "document/CScriptLineFinder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kCharWidth = 10; // every character of the fixture is 10 units wide
constexpr int kBoldWidth = 12;

// Word wrap with a fixed width table: lines of at most `columns` characters, broken after
// a blank; `blankBefore` blank lines (start 0, length 0) come first. A line keeps the
// blank it breaks at; the last line holds the closing blank.
void LayOut(CParagraph& p, int columns, int blankBefore = 0)
{
    std::vector<PARA_LINE> lines(size_t(blankBefore), PARA_LINE{});
    const int len = p.GetLength();
    int start = 0;
    while (start < len) {
        int end = std::min(start + columns, len);
        if (end < len) {
            int brk = end;
            while (brk > start && p.GetCharAt(brk - 1) != ' ')
                brk--;
            if (brk > start)
                end = brk;
        }
        lines.push_back(PARA_LINE{WORD(start), WORD(end - start), 0, 0, 20});
        start = end;
    }
    p.SetLineCount(int(lines.size()));
    for (size_t i = 0; i < lines.size(); i++)
        *p.GetLineRecord(int(i)) = lines[i];
}

class DocPosTest : public testing::Test {
protected:
    void SetUp() override
    {
        sentinel.SetType(PT_SENTINEL);
        Add("FADE IN:", PT_TRANS_IN);               // P0: 1 line
        Add("INT. HOUSE", PT_SCENE, 1);              // P1: a blank line, then 1 line
        Add("He walks in. She looks up from the table.", PT_ACTION); // P2: 3 lines
        Add("JOE (V.O.)", PT_CUE);                   // P3
        Add("Hi there.", PT_DIALOGUE);               // P4
        for (int i = 0; i < 256; i++) {
            regular[i] = kCharWidth;
            bold[i] = kBoldWidth;
        }
        metrics.regular = regular;
        metrics.bold = bold;
    }
    void Add(const char* text, BYTE type, int blankBefore = 0)
    {
        paras.push_back(std::make_unique<CParagraph>(text, type));
        CParagraph* p = paras.back().get();
        p->InsertAfter(paras.size() == 1 ? &sentinel : paras[paras.size() - 2].get());
        LayOut(*p, 16, blankBefore);
    }
    CParagraph* P(int i) { return paras[size_t(i)].get(); }
    // Unlinks and frees paragraph i.
    void Remove(int i)
    {
        P(i)->Unlink();
        paras.erase(paras.begin() + i);
    }
    // Every paragraph's line base and index as positions find them (kept from the last
    // call where nothing changed), against a count of the lines before it; last first, so
    // that the walks meet places kept before.
    void ExpectPlacesAsCounted(const char* step)
    {
        for (int i = int(paras.size()) - 1; i >= 0; i--) {
            int base = 0, index = 0;
            for (const CParagraph* p = P(i)->GetPrev(); p != &sentinel; p = p->GetPrev()) {
                base += p->GetLineCount();
                index++;
            }
            const DocPos pos(P(i), 0);
            EXPECT_EQ(pos.GetLineBase(), base) << step << ", paragraph " << i;
            EXPECT_EQ(pos.GetParaIndex(), index) << step << ", paragraph " << i;
        }
    }
    int ScriptLines()
    {
        int n = 0;
        for (auto& p : paras)
            n += p->GetLineCount();
        return n;
    }
    // The finder's answer against MoveToScriptLine from the script's start, for each line.
    void ExpectFinderAsWalk(CScriptLineFinder& finder, const std::vector<int>& lines, const char* step)
    {
        for (int line : lines) {
            DocPos walked;
            walked.Set(P(0), 0);
            walked.MoveToScriptLine(line);
            const DocPos found = finder.Find(P(0), line);
            EXPECT_EQ(found.GetParagraph(), walked.GetParagraph()) << step << ", line " << line;
            EXPECT_EQ(found.GetCharIndex(), walked.GetCharIndex()) << step << ", line " << line;
            EXPECT_EQ(found.GetLineIndex(), walked.GetLineIndex()) << step << ", line " << line;
            EXPECT_EQ(found.GetLineBase(), walked.GetLineBase()) << step << ", line " << line;
            EXPECT_EQ(found.GetParaIndex(), walked.GetParaIndex()) << step << ", line " << line;
        }
    }

    CParagraph sentinel;
    std::vector<std::unique_ptr<CParagraph>> paras;
    int regular[256], bold[256];
    LINE_METRICS metrics;
};

} // namespace

TEST_F(DocPosTest, Fixture_IsLaidOutAsExpected)
{
    EXPECT_EQ(P(1)->GetLineCount(), 2);
    ASSERT_EQ(P(2)->GetLineCount(), 3);
    EXPECT_EQ(P(2)->GetLineRecord(1)->start, 13); // "He walks in. " | "She looks up " | ...
    EXPECT_EQ(P(2)->GetLineRecord(2)->start, 26);
}

TEST_F(DocPosTest, Set_CutsOrContinuesAndComputesTheOffsets)
{
    DocPos pos(P(2), 999);
    EXPECT_EQ(pos.GetCharIndex(), P(2)->GetLength() - 1);
    EXPECT_EQ(pos.GetLineIndex(), 2);
    EXPECT_EQ(pos.GetLineBase(), 3);
    EXPECT_EQ(pos.GetParaIndex(), 2);
    EXPECT_EQ(pos.GetScriptLine(), 5);
    EXPECT_TRUE(pos.IsAtParaEnd());
    EXPECT_FALSE(pos.IsCorrupt());

    int total = 0;
    for (auto& p : paras)
        total += p->GetLength();
    DocPos end;
    end.Set(P(0), total, true); // the whole script's length: the last closing blank
    EXPECT_EQ(end.GetParagraph(), P(4));
    EXPECT_EQ(end.GetCharIndex(), P(4)->GetLength() - 1);
    EXPECT_EQ(end.GetParaIndex(), 4);
    EXPECT_FALSE(end.IsCorrupt());
    DocPos run;
    run.Set(P(0), P(0)->GetLength() + 3, true);
    EXPECT_EQ(run.GetParagraph(), P(1));
    EXPECT_EQ(run.GetCharIndex(), 3);
    EXPECT_EQ(run.GetLineIndex(), 1); // past the blank line
    EXPECT_EQ(run.GetCharOffsetFrom(P(0)), P(0)->GetLength() + 3);
    EXPECT_EQ(run.GetCharOffsetFrom(P(2)), 0);

    DocPos none(nullptr);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(none.IsCorrupt());
}

TEST_F(DocPosTest, Characters_CrossParagraphsButNotTheEnds)
{
    DocPos pos(P(1), 0);
    EXPECT_TRUE(pos.MovePrevChar());
    EXPECT_EQ(pos.GetParagraph(), P(0));
    EXPECT_EQ(pos.GetCharIndex(), P(0)->GetLength() - 1);
    DocPos first(P(0), 0);
    EXPECT_FALSE(first.MovePrevChar()); // the sentinel is never entered
    EXPECT_FALSE(first.MoveToPrevParaEnd());

    DocPos wrap(P(2), 12);
    EXPECT_EQ(wrap.GetLineIndex(), 0);
    wrap.MoveRight();
    EXPECT_EQ(wrap.GetCharIndex(), 13);
    EXPECT_EQ(wrap.GetLineIndex(), 1);
    wrap.MoveLeft();
    EXPECT_EQ(wrap.GetLineIndex(), 0);

    DocPos last(P(4), 99);
    EXPECT_FALSE(last.MoveNextChar());
    EXPECT_FALSE(last.IsCorrupt());
    DocPos next(P(3), 99);
    EXPECT_TRUE(next.MoveNextChar());
    EXPECT_EQ(next.GetParagraph(), P(4));
    EXPECT_EQ(next.GetCharIndex(), 0);
    EXPECT_EQ(next.GetLineBase(), 7);
    EXPECT_FALSE(next.IsCorrupt());
}

TEST_F(DocPosTest, LineLock_KeepsACaretAtALineEndOnItsLine)
{
    DocPos pos(P(2), 5);
    pos.SetLineLocked(true);
    pos.SetChar(13); // the end of line 0 is the start of line 1
    EXPECT_EQ(pos.GetLineIndex(), 0);
    EXPECT_FALSE(pos.IsCorrupt());
    pos.SetLineLocked(false);
    pos.SetChar(13);
    EXPECT_EQ(pos.GetLineIndex(), 1);
}

TEST_F(DocPosTest, Lines_NeverStopOnABlankLine)
{
    DocPos pos(P(2), 15); // line 1
    EXPECT_EQ(pos.MoveLinesUp(1), 1);
    EXPECT_EQ(pos.GetLineIndex(), 0);
    EXPECT_EQ(pos.GetCharIndex(), 0);
    EXPECT_EQ(pos.MoveLinesUp(1), 1); // onto the scene header's text
    EXPECT_EQ(pos.GetParagraph(), P(1));
    EXPECT_EQ(pos.GetLineIndex(), 1);
    EXPECT_EQ(pos.MoveLinesUp(1), 2); // over its blank line to FADE IN:
    EXPECT_EQ(pos.GetParagraph(), P(0));
    EXPECT_FALSE(pos.IsCorrupt());
    EXPECT_EQ(pos.MoveLinesUp(3), 0);

    EXPECT_EQ(pos.MoveLinesDown(1), 2); // the blank line is skipped going down too
    EXPECT_EQ(pos.GetParagraph(), P(1));
    EXPECT_EQ(pos.GetLineIndex(), 1);
    EXPECT_EQ(pos.MoveLinesDown(4), 4);
    EXPECT_EQ(pos.GetParagraph(), P(3));
    EXPECT_EQ(pos.MoveLinesDown(9), 1);
    EXPECT_EQ(pos.GetParagraph(), P(4));
    EXPECT_FALSE(pos.IsCorrupt());

    pos.MoveToScriptLine(3);
    EXPECT_EQ(pos.GetParagraph(), P(2));
    EXPECT_EQ(pos.GetScriptLine(), 3);
}

TEST_F(DocPosTest, HorizontalOffsets_NearerSideOfACharacter)
{
    DocPos pos(P(2), 0);
    struct Case {
        int x, ch, answer;
    };
    // Line x is 20; each character is 10 wide, so its middle is at 20 + 10k + 5.
    for (Case c : {Case{0, 0, 20}, Case{24, 0, 20}, Case{25, 1, 30}, Case{34, 1, 30}, Case{1000, 12, 140}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(pos.MoveToX(c.x, metrics), c.answer);
        EXPECT_EQ(pos.GetCharIndex(), c.ch);
        EXPECT_EQ(pos.GetLineX(metrics), c.answer);
    }

    CParagraph boldPara("a\x02" "bc\x05" "d", PT_ACTION);
    LayOut(boldPara, 40);
    DocPos b(&boldPara, 5);
    EXPECT_EQ(b.GetLineX(metrics), 20 + 10 + 12 + 12);
    bool boldTypes[11] = {};
    boldTypes[PT_ACTION] = true;
    LINE_METRICS boldAction = metrics;
    boldAction.boldType = boldTypes;
    EXPECT_EQ(b.GetLineX(boldAction), 20 + 12 + 12 + 12);
}

TEST_F(DocPosTest, Compare_ByLineBaseThenCharacter)
{
    DocPos a(P(2), 3), b(P(2), 7), c(P(3), 0), a2(P(2), 3);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(c > b);
    EXPECT_TRUE(a >= a2);
    EXPECT_FALSE(a < a2);
    EXPECT_TRUE(a == a2);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsBefore(a2, true));
}

TEST_F(DocPosTest, Words_AndLineEnds)
{
    DocPos pos(P(2), 0);
    EXPECT_TRUE(pos.MoveWordRight());
    EXPECT_EQ(pos.GetCharIndex(), 3); // "walks"
    EXPECT_TRUE(pos.MoveWordRight());
    EXPECT_EQ(pos.GetCharIndex(), 9); // "in"
    EXPECT_TRUE(pos.MoveWordLeft());
    EXPECT_EQ(pos.GetCharIndex(), 3);
    DocPos start(P(2), 0);
    EXPECT_TRUE(start.MoveWordLeft()); // back into the previous paragraph's last word
    EXPECT_EQ(start.GetParagraph(), P(1));
    EXPECT_EQ(start.GetCharIndex(), 5); // "HOUSE"

    DocPos cue(P(3), 0);
    cue.MoveToLineEnd();
    EXPECT_EQ(cue.GetCharIndex(), P(3)->GetLength() - 2); // before the closing ")"
    DocPos line(P(2), 15);
    line.MoveToLineEnd();
    EXPECT_EQ(line.GetCharIndex(), 25);
    line.MoveToLineStart();
    EXPECT_EQ(line.GetCharIndex(), 13);
    EXPECT_TRUE(line.IsAtLineStart());
}

TEST_F(DocPosTest, Edits_KeepPositionsInStep)
{
    DocPos later(P(4), 2);
    // A paragraph of two lines is inserted before P(3).
    auto inserted = std::make_unique<CParagraph>("New line here and more", PT_ACTION);
    LayOut(*inserted, 16);
    ASSERT_EQ(inserted->GetLineCount(), 2);
    inserted->InsertBefore(P(3));
    EXPECT_TRUE(later.IsCorrupt()); // stale until told
    DocPos at(inserted.get(), 0);
    later.AdjustForEdit(at, 2);
    EXPECT_FALSE(later.IsCorrupt());
    EXPECT_EQ(later.GetParaIndex(), 5);

    DocPos inside(inserted.get(), 20);
    const int base = inside.GetLineBase();
    inserted->Unlink();
    inside.OnParagraphRemoved(inserted.get(), base);
    later.OnParagraphRemoved(inserted.get(), base);
    EXPECT_EQ(inside.GetParagraph(), P(3));
    EXPECT_EQ(inside.GetCharIndex(), 0);
    EXPECT_FALSE(inside.IsCorrupt());
    EXPECT_FALSE(later.IsCorrupt());
}

TEST_F(DocPosTest, Queries_CharClassAndParentheses)
{
    DocPos pos(P(3), 6); // "JOE (V|.O.)"
    EXPECT_EQ(pos.GetParenDepth(), 1);
    EXPECT_TRUE(pos.IsInsidePair('(', ')'));
    DocPos paren(P(3), 4);
    EXPECT_FALSE(paren.IsInsidePair('(', ')'));
    EXPECT_TRUE(paren.IsInsidePairIncluding('(', ')'));
    EXPECT_EQ(DocPos(P(3), 0).GetCharClass(), 1);
    EXPECT_EQ(pos.GetCharClass(), 3);
    EXPECT_EQ(DocPos(P(3), 99).GetCharClass(), 2);
    EXPECT_EQ(DocPos().GetCharClass(), 2);
}

// Line bases and indexes are kept on the paragraphs between edits: every change of the
// order or of a line count before a paragraph must reach it.
TEST_F(DocPosTest, KeptPlaces_FollowEveryLinkAndLineCountChange)
{
    std::vector<std::unique_ptr<CParagraph>> added;
    auto make = [&](const char* text, int columns) {
        added.push_back(std::make_unique<CParagraph>(text, PT_ACTION));
        LayOut(*added.back(), columns);
        return added.back().get();
    };
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"the first paragraph re-wrapped to more lines", [&] { LayOut(*P(0), 3); }},
        {"a blank line put before a middle paragraph", [&] { LayOut(*P(2), 16, 2); }},
        {"a paragraph inserted before the third", [&] { make("Two lines of new text", 12)->InsertBefore(P(2)); }},
        {"a paragraph appended", [&] { make("End.", 16)->InsertAfter(P(4)); }},
        {"the second paragraph unlinked",
         [&] {
             P(1)->Unlink();
             added.push_back(std::move(paras[1]));
             paras.erase(paras.begin() + 1);
         }},
        {"the new second paragraph unlinked and freed", [&] { Remove(1); }},
        {"a line table emptied", [&] { P(0)->SetLineCount(0); }},
        {"a paragraph linked in by hand",
         [&] {
             CParagraph* p = make("By hand", 16);
             CParagraph* after = P(1)->GetNext();
             p->SetPrev(P(1));
             p->SetNext(after);
             P(1)->SetNext(p);
             if (after)
                 after->SetPrev(p);
         }},
    };
    ExpectPlacesAsCounted("before any change");
    for (const auto& step : steps) {
        step.change();
        ExpectPlacesAsCounted(step.step);
    }
}

TEST_F(DocPosTest, ScriptLineFinder_AnswersAsAWalkFromTheStart)
{
    CScriptLineFinder finder;
    std::vector<int> down, up, again;
    for (int line = 0; line <= ScriptLines() + 1; line++)
        down.push_back(line);
    up.assign(down.rbegin(), down.rend());
    again = {6, 6, 2, 2, 1, 1, 0, 7, 7};
    ExpectFinderAsWalk(finder, down, "down the script");
    ExpectFinderAsWalk(finder, up, "up the script");
    ExpectFinderAsWalk(finder, again, "the same lines again");

    // The line asked for moves when a paragraph above it gets more lines.
    finder.Find(P(0), 6);
    LayOut(*P(1), 4, 1);
    ExpectFinderAsWalk(finder, {6, 8, 3}, "after a re-wrap above");
    // The paragraph the finder kept (the one before the answer's) is freed.
    const int inP3 = DocPos(P(3), 0).GetLineBase();
    finder.Find(P(0), inP3);
    Remove(2);
    ExpectFinderAsWalk(finder, {inP3, inP3 - 1, 0}, "after the kept paragraph went");
    // Another script's first paragraph is never searched from this one's.
    CParagraph otherSentinel;
    otherSentinel.SetType(PT_SENTINEL);
    CParagraph other("Another script", PT_ACTION);
    LayOut(other, 16);
    other.InsertAfter(&otherSentinel);
    finder.Find(P(0), 3);
    EXPECT_EQ(finder.Find(&other, 0).GetParagraph(), &other);
    EXPECT_TRUE(finder.Find(nullptr, 0).IsEmpty());
}
