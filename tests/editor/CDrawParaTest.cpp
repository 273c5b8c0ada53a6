// The paragraph renderer drawn headless into a capturing device context: every laid-out
// line drawn whole where the layout put it, attributes, selection, marks and labels; and
// in the page layout every screen line breaks and starts where the printed line does.
#include "editor/CDrawPara.h"

#include "bench/ScriptGenerator.h"
#include "common/CAppSettings.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "content/ISpellChecker.h"
#include "format/ScreenMargins.h"
#include "format/TPrint.h"
#include "platform/gdi/CMeasureDC.h"
#include "tests/document/EditFixture.h"
#include "tests/support/ScopedValue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Colours and weight are device state, not arguments of the call, so they are stored with each
// output; reading them after a draw would show just the last state.
struct TEXT_CALL {
    int x, y;
    std::string text;
    int width;    // the sum of the advances
    bool bold;
    COLORREF textColour, backColour;
};

// Draws nothing; keeps every text output with the state it was drawn in, and the lines.
class CaptureDC : public CMeasureDC {
public:
    // The device is as large as the caller asks, at 96 dpi. A test that wants every line of a long
    // script captured passes a height that holds them all.
    explicit CaptureDC(int width = 1000, int height = 1000) : CMeasureDC(ScreenCaps(width, height, 96)) {}
    BOOL ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count, const int* dx) override
    {
        int w = 0;
        // Without an advance array the width stays 0; with advances 8, 8 and 8 it is 24.
        for (UINT i = 0; dx && i < count; i++)
            w += dx[i];
        // The text is taken by its count and never by a terminator, since a call may hand over a
        // piece from the middle of a line.
        texts.push_back({x, y, std::string(text, count), w, GetCurrentLogFont().lfWeight >= FW_BOLD, GetTextColor(), GetBkColor()});
        return TRUE;
    }
    BOOL LineTo(int x, int y) override
    {
        // The start is the current position, so it must be read before the base class moves it.
        // The rectangle holds two end points, start in left/top and end in right/bottom, and is
        // not normalized: a line drawn right to left keeps left greater than right.
        lines.push_back({GetCurrentPosition().x, GetCurrentPosition().y, x, y});
        return CMeasureDC::LineTo(x, y);
    }
    std::vector<TEXT_CALL> texts;
    std::vector<CRect> lines;
};

class FakeView : public IDrawView {
public:
    int GetTopLine() const override { return top; }
    int GetScrollWidth() const override { return width; }
    int GetClientWidth() const override { return width; }
    bool HasViewFocus() const override { return focus; }
    bool GetSelectionRange(DocPos& a, DocPos& b) const override
    {
        // An empty start means no selection, and the caller's two positions are then left
        // untouched.
        if (from.IsEmpty())
            return false;
        a = from;
        b = to;
        return true;
    }
    DocPos GetCaretPosition() const override { return caret; }
    int top = 0;
    int width = 800;
    bool focus = true;
    DocPos from, to, caret;
};

// The text drawn on each row (y), pieces joined in x order, with the x of the first.
struct ROW {
    int x = 0;
    std::string text;
};
// Pieces are appended in the order they were drawn, with no sorting, so the text comes out right
// when the renderer works from left to right. Calls at y 16 with "Joe " at x 40 and "runs" at x 72
// give one row with x 40 and text "Joe runs".
std::map<int, ROW> Rows(const std::vector<TEXT_CALL>& calls, int minX = 0)
{
    std::map<int, ROW> rows;
    for (const TEXT_CALL& c : calls) {
        if (c.x < minX)
            continue; // labels in the margin
        // An existing row is left as it is, so x is set by the first piece kept on that y and
        // later pieces just add text.
        auto [it, fresh] = rows.try_emplace(c.y);
        if (fresh)
            it->second.x = c.x;
        it->second.text += c.text;
    }
    return rows;
}

// The characters of a line as drawn: codes below 32 left out.
std::string Visible(const CParagraph* p, const PARA_LINE* l)
{
    std::string s;
    // The cast to BYTE matters for accented letters: as a signed char they would be negative and
    // be dropped with the codes.
    for (int i = l->start; i < l->start + l->length; i++)
        if (BYTE(p->GetText()[i]) >= 32)
            s += p->GetText()[i];
    return s;
}

class DrawParaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        edittest::BuildScript(doc, edittest::StandardScript());
        // The same width as the FakeView's default, so layout and drawing agree on where lines
        // break.
        doc.SetViewWidth(800);
        // The caret needs a paragraph of the new script, so it is set after the script is built.
        view.caret.Set(doc.GetFirstParagraph(), 0);
        draw.SetView(&view, &doc);
    }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    int RowOf(int para, int line = -1)
    {
        CParagraph* p = Para(para);
        DocPos pos(p, 0);
        return (pos.GetLineBase() + (line < 0 ? p->GetLeadingBlankLines() : line) - view.top) * draw.GetLineHeight();
    }
    // Finds the first output holding the text within a single piece; text cut by a change of
    // attribute is not found. The pointer goes into dc.texts, so it is dead after the next draw or
    // clear.
    const TEXT_CALL* Find(const std::string& text)
    {
        for (const TEXT_CALL& c : dc.texts)
            if (c.text.find(text) != std::string::npos)
                return &c;
        return nullptr;
    }

    CTaviDoc doc;
    FakeView view;
    CDrawPara draw;
    CaptureDC dc;
};

} // namespace

TEST_F(DrawParaTest, DrawVisible_DrawsEveryLineWholeWhereTheLayoutPutsIt)
{
    draw.DrawVisible(&dc);
    EXPECT_FALSE(draw.IsBusy());
    const auto rows = Rows(dc.texts);
    int checked = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        const int index = doc.GetParagraphIndex(p);
        for (int i = 0; i < p->GetLineCount(); i++) {
            const PARA_LINE* l = p->GetLineRecord(i);
            // Blank lines have no characters and so no row to look up.
            if (!l->length)
                continue;
            SCOPED_TRACE(std::string(p->GetText(), size_t(p->GetLength())) + " line " + std::to_string(i));
            auto row = rows.find(RowOf(index, i));
            ASSERT_NE(row, rows.end());
            EXPECT_EQ(row->second.x, l->x);
            EXPECT_EQ(row->second.text, Visible(p, l));
            checked++;
        }
    }
    // A floor on the count, so that the test cannot pass because the loop found nothing to
    // compare.
    EXPECT_GE(checked, 8);
}

TEST_F(DrawParaTest, Attributes_BoldRunsInTheBoldFaceAndUnderlineAsALine)
{
    draw.DrawVisible(&dc);
    const TEXT_CALL* bold = Find("fridge");
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->bold);
    EXPECT_EQ(bold->text, "fridge") << "the run is cut at its codes";
    EXPECT_FALSE(Find("Joe opens the ")->bold);

    const TEXT_CALL* under = Find("guilty");
    ASSERT_NE(under, nullptr);
    // The underline lies on the last pixel row of the text line: top plus height minus one.
    const int bottom = under->y + draw.GetLineHeight() - 1;
    bool underlined = false;
    for (const CRect& l : dc.lines)
        underlined |= l.top == bottom && l.left == under->x && l.right == under->x + under->width;
    EXPECT_TRUE(underlined) << "a line under the word, no further than its last letter";
}

TEST_F(DrawParaTest, Selection_SwapsColoursAcrossParagraphsAndKeepsTheBoldFont)
{
    // From inside the bold "fridge" to the middle of the cue "JOE".
    view.from.Set(Para(1), 18);
    // Offset 1 lies between "J" and "OE", so the cue is drawn in two pieces with different
    // colours.
    view.to.Set(Para(2), 1);
    draw.DrawVisible(&dc);
    std::string selected, plain;
    for (const TEXT_CALL& c : dc.texts) {
        // One match among these text and background colours is enough to count a piece as
        // selected.
        const bool swapped = c.textColour == PALETTEINDEX(11) || c.backColour == PALETTEINDEX(1) ||
                             c.backColour == PALETTEINDEX(0) || c.backColour == PALETTEINDEX(10);
        (swapped ? selected : plain) += c.text + "|";
        if (c.text == "dge")
            EXPECT_TRUE(c.bold) << "the selection starts mid-run and the run stays bold";
    }
    // The bars show the cuts: the run ends after "dge" where bold ends. The blank after "empty."
    // is the paragraph's closing character, which is drawn as a space.
    EXPECT_EQ(selected, "dge|. It is empty. |J|");
    EXPECT_NE(plain.find("fri|"), std::string::npos);
    EXPECT_NE(plain.find("OE |"), std::string::npos);
}

TEST_F(DrawParaTest, LongLine_IsDrawnWholeInPiecesOfAtMost1020)
{
    // One word of 1500 letters stays on a line of its own however long.
    std::string word(1500, 'x');
    Para(1)->SetText(word.c_str());
    doc.RelayoutParagraph(Para(1));
    // 1500 letters and the closing character, which belongs to the last line.
    ASSERT_EQ(Para(1)->GetLineRecord(Para(1)->GetLeadingBlankLines())->length, 1501);
    draw.DrawVisible(&dc);
    const auto rows = Rows(dc.texts);
    const ROW& row = rows.at(RowOf(1));
    EXPECT_EQ(row.text, word + " ");
    int pieces = 0, longest = 0;
    for (const TEXT_CALL& c : dc.texts)
        if (c.y == RowOf(1))
            pieces++, longest = std::max<int>(longest, int(c.text.size()));
    // 1501 characters at no more than 1020 a piece make 1020 + 481.
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(longest, CDrawPara::MaxRun);
    // Under a paint's clip box over the line's head the piece wholly right of it is left
    // out, and the head is drawn as before.
    dc.texts.clear();
    // Clipping can only shrink the region, so this part comes last on this device. The box is 300
    // wide and very tall, so that nothing is cut by height.
    dc.IntersectClipRect(0, 0, 300, 100000);
    draw.DrawVisible(&dc);
    std::vector<std::string> drawn;
    for (const TEXT_CALL& c : dc.texts)
        if (c.y == RowOf(1))
            drawn.push_back(c.text);
    ASSERT_EQ(drawn.size(), 1u);
    // The piece that crosses the clip edge is still handed over whole, not shortened to what
    // shows.
    EXPECT_EQ(drawn[0], word.substr(0, CDrawPara::MaxRun));
}

TEST_F(DrawParaTest, PartialRedraw_DrawsFromTheWordBeforeTheCaret)
{
    struct CASE {
        const char* text;
        int offset;
        int expected;
    } cases[] = {
        {"one two three", 9, 4},   // in "three": from "two"
        {"one two three", 2, 0},   // in the first word
        {"one two -three", 11, 4},   // a hyphen after blanks goes with them
        {"one   two  ", 11, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        CParagraph p(c.text, PT_ACTION);
        // In the last case offset 11 is the end of the text. The two blanks before it go with
        // "two" at 6, so the word before that is "one" at 0.
        EXPECT_EQ(CDrawPara::ComputePartialOffset(&p, c.offset), c.expected);
    }
    // Typing at the end of the second line of a long action redraws only from there.
    Para(1)->SetText("Joe opens the fridge and looks at the empty shelves for a long time before he closes the door "
                     "again and turns to the window where the rain is falling on the yard");
    doc.RelayoutParagraph(Para(1));
    ASSERT_GE(Para(1)->GetLineCount(), 3);
    const PARA_LINE* second = Para(1)->GetLineRecord(Para(1)->GetLeadingBlankLines() + 1);
    // Two short of the next line's start, so the caret is well inside the second line and not at
    // the break.
    const int at = second->start + second->length - 2;
    // The partial draw goes in steps: BeginParagraph returns 1 when it takes the job and fixes the
    // offset, then DrawParagraph draws from there. A further BeginParagraph is turned down with 0
    // until DrawVisible has run.
    ASSERT_EQ(1, draw.BeginParagraph(&dc, DocPos(Para(1), at)));
    const int from = draw.GetPartialOffset();
    draw.DrawParagraph();
    ASSERT_FALSE(dc.texts.empty());
    EXPECT_EQ(dc.texts.front().y, RowOf(1, Para(1)->GetLeadingBlankLines() + 1)) << "the first line is not drawn";
    EXPECT_EQ(dc.texts.front().text.front(), Para(1)->GetText()[from]) << "the line's head is only measured";
    EXPECT_EQ(0, draw.BeginParagraph(&dc, DocPos(Para(1), 0))) << "busy until the next full pass";
    draw.DrawVisible(&dc);
    EXPECT_FALSE(draw.IsBusy());
}

TEST_F(DrawParaTest, SceneLabels_NumberWhiteOnBlackOmittedGreyWithItsText)
{
    doc.GetPrint().m_revisionTracking = 1;
    Para(0)->AddSceneRecord();
    // The label is drawn with a blank on each side, so the search is for " 12 ".
    Para(0)->GetSceneRecord()->number = "12";
    doc.RelayoutParagraph(Para(0));
    draw.DrawVisible(&dc);
    const TEXT_CALL* label = Find(" 12 ");
    ASSERT_NE(label, nullptr);
    // The narrow left margin cannot hold it: it stands on the blank line above the heading,
    // where it hides none of the heading's letters.
    const int first = Para(0)->GetLeadingBlankLines();
    // The label is expected on line first - 1, which exists only if the heading has a blank line
    // above it.
    ASSERT_GT(first, 0);
    EXPECT_EQ(label->y, RowOf(0, first - 1));
    EXPECT_EQ(label->x, Para(0)->GetLineRecord(first)->x);
    EXPECT_EQ(label->textColour, RGB(255, 255, 255));
    EXPECT_EQ(label->backColour, RGB(0, 0, 0));

    Para(0)->GetSceneRecord()->omitId = 3;
    doc.RelayoutParagraph(Para(0));
    // Find returns the earliest match, so the label of the first draw must go. This also ends the
    // life of the old label pointer, which is looked up anew below.
    dc.texts.clear();
    draw.DrawVisible(&dc);
    label = Find(" 12 ");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, " 12 (OMITTED) ");
    EXPECT_EQ(label->x, 0);
    EXPECT_EQ(label->backColour, RGB(160, 160, 160));
    EXPECT_EQ(Find("INT. KITCHEN"), nullptr) << "an omitted scene draws no text of its own";
}

TEST_F(DrawParaTest, Misspellings_UnderlinedInRedUnderTheWordUnlessSuppressed)
{
    testsupport::ScopedValue<int> show(g_Settings.ShowSpellErr, 1);
    struct AlwaysWrong : ISpellChecker {
        bool IsKnownWord(const char*, int, int) override { return false; }
        void SetMarksSuppressed(bool on) override { suppressed = on; }
        bool AreMarksSuppressed() const override { return suppressed; }
        bool suppressed = false;
    } checker;
    // The checker is a local object registered by pointer, so it must be taken out before the test
    // returns. The checks up to that point are EXPECTs, which do not return early and skip it.
    SetSpellChecker(&checker);
    Para(6)->GetSpellMarks().RemoveAll();
    Para(6)->GetSpellMarks().Add(2); // "was" of "I was hungry."
    const PARA_LINE* l = Para(6)->GetLineRecord(Para(6)->GetLeadingBlankLines());
    const SCREEN_FONT_WIDTHS& w = GetScreenFontWidths();
    // "was" starts at offset 2, after "I" and a blank, so its x is the line's x plus those two
    // advances.
    const int x0 = l->x + w.regular[BYTE('I')] + w.regular[BYTE(' ')];
    // One pixel row above the place of an attribute underline, which is at height minus one.
    const int y = RowOf(6) + draw.GetLineHeight() - 2;
    // Clears the captured lines before each draw, so the answer belongs to that draw alone.
    auto underlined = [&] {
        dc.lines.clear();
        draw.DrawVisible(&dc);
        bool found = false;
        // Three times the advance of "w" stands for "was", which holds for a fixed-pitch font.
        for (const CRect& line : dc.lines)
            found |= line.left == x0 && line.top == y && line.right == x0 + 3 * w.regular[BYTE('w')];
        return found;
    };
    EXPECT_TRUE(underlined());
    checker.SetMarksSuppressed(true);
    EXPECT_FALSE(underlined()) << "a script that is mostly unknown words shows no marks";
    SetSpellChecker(nullptr);
}

// Screen equals paper: in the page layout every line of a generated 120-page script, at
// three screen font sizes, starts and ends with the characters the printer puts on it
// and starts at the printed x in screen pixels.
TEST(DrawParaPageLayoutTest, EveryScreenLineBreaksAndStartsWhereItPrints)
{
    CTaviDoc doc;
    GenerateScript(doc, 120, 7);
    // The printer's own layout, in twips, as a print job paginates it.
    TPrint& print = doc.GetPrint();
    print.AttachDefaultPrinter();
    CPrintSetup& setup = doc.GetPrintSetup();
    print.ScratchBuild(false);
    struct PRINTED {
        int start, length, x;
    };
    std::vector<std::vector<PRINTED>> printed;
    // The line records are copied because the switch to the screen layout further down writes new
    // values into the same paragraphs.
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        printed.emplace_back();
        for (int i = 0; i < p->GetLineCount(); i++)
            printed.back().push_back({p->GetLineRecord(i)->start, p->GetLineRecord(i)->length, p->GetLineRecord(i)->x});
    }
    int pages = 0;
    for (int points : {10, 12, 16}) {
        SCOPED_TRACE("screen font " + std::to_string(points) + " points");
        CMeasureDC screen(ScreenCaps(1280, 1024, 96));
        ASSERT_TRUE(MeasureScreenFont(screen, "Courier New", points, true, setup.ToScreenUnits(setup.m_lineHeight, 96 * points)));
        doc.SetLayoutModeQuietly(SCREEN_PAGE_LAYOUT, 0);
        // This margin returns in the checks below: 40 is added to every printed x, and page-break
        // lines run from 40 to 1000 - 40.
        doc.SetPageMargin(40);
        doc.SetViewWidth(1000);
        ASSERT_GT(print.GetPages().GetCount(), 100);
        pages = print.GetPages().GetCount();

        FakeView view;
        view.width = 1000;
        view.caret.Set(doc.GetFirstParagraph(), 0);
        CDrawPara draw;
        draw.SetView(&view, &doc);
        const int lh = GetScreenFontWidths().lineHeight;
        // Room for every script line and two more, so that one draw captures the whole script.
        CaptureDC dc(1000, (doc.GetScriptLineCount() + 2) * lh);
        draw.DrawVisible(&dc);
        // Drops pieces that start at x 40 or less, which would otherwise be joined to the front of
        // the line's text.
        const auto rows = Rows(dc.texts, 40 + 1);

        // The line counter runs over the whole script, blank lines included. It is advanced in the
        // loop header, so a skipped line still moves it on and line * lh stays the right row.
        int line = 0, index = 0, checked = 0, failures = 0;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext(), index++) {
            // Must stop the test on a mismatch, since the loop below indexes the printed lines by
            // the screen's line number.
            ASSERT_EQ(p->GetLineCount(), int(printed[size_t(index)].size()));
            for (int i = 0; i < p->GetLineCount(); i++, line++) {
                const PARA_LINE* l = p->GetLineRecord(i);
                const PRINTED& paper = printed[size_t(index)][size_t(i)];
                // Once six failures are counted the remaining lines are passed over, which keeps
                // one layout error from filling the log with thousands of messages.
                if (!l->length || failures > 5)
                    continue;
                SCOPED_TRACE("paragraph " + std::to_string(index) + " line " + std::to_string(i));
                const bool same = l->start == paper.start && l->length == paper.length &&
                                  l->x == setup.ToScreenUnits(paper.x) + 40;
                EXPECT_TRUE(same) << l->start << "+" << l->length << " at " << l->x << ", printed " << paper.start << "+"
                                  << paper.length << " at " << setup.ToScreenUnits(paper.x) + 40;
                auto row = rows.find(line * lh);
                if (row == rows.end() || !same) {
                    ADD_FAILURE() << "nothing drawn on the row";
                    failures++;
                    continue;
                }
                std::string expect = Visible(p, l);
                // Types with the capitals flag are drawn in capitals while the paragraph keeps the
                // letters as typed, so the expected text is raised first.
                for (char& c : expect)
                    if (setup.m_types[p->GetType()].flags & TF_CAPS)
                        c = char(toupper(BYTE(c)));
                EXPECT_EQ(row->second.x, l->x);
                // Only the head of the row is compared, as more may be drawn on it after the
                // line's own text.
                EXPECT_EQ(row->second.text.substr(0, expect.size()), expect);
                failures += row->second.x != l->x;
                checked++;
            }
        }
        // Guards against an empty pass, and also fails when the loop gave up early.
        EXPECT_GT(checked, 4000);
        // A page-break line with the page number at every page after the first.
        int breaks = 0;
        // Counts level lines that reach exactly from margin to margin, 40 to 960, which sets page
        // breaks apart from underlines.
        for (const CRect& l : dc.lines)
            breaks += l.top == l.bottom && l.left == 40 && l.right == 1000 - 40;
        EXPECT_EQ(breaks, pages);
    }
}
