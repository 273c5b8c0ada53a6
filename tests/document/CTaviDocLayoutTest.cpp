/*
 * Checks how the document breaks its paragraphs into screen lines when the view's width changes or
 * one paragraph is edited. A new width lays out the whole script and sends the views one hint,
 * while an edit lays out one paragraph and reports the difference in lines. Both paths must keep
 * the stored line total equal to a full recount. The fixture builds four paragraphs and attaches a
 * view that records what it is told.
 */
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the two layout notices in order of arrival; the other calls do nothing, and there is no
// caret or selection to report.
struct RecordingScriptView : IScriptView {
    void OnScriptHint(const void*, int code, void*) override { hints.push_back(code); }
    void OnParagraphRelaid(CParagraph* para, int delta, int flag) override { relaid.push_back({para, delta, flag}); }
    void ActivateScriptView() override {}
    CParagraph* GetCaretParagraph(int&) const override { return nullptr; }
    CParagraph* GetSelectionInParagraph(int&, int&) const override { return nullptr; }
    void HilightSet(CParagraph*, int, int) override {}
    void ReplaceSelection(int, const CString&) override {}
    struct Relaid {
        const CParagraph* para;
        int delta, flag;
    };
    std::vector<int> hints;
    std::vector<Relaid> relaid;
};

// Laid out with the fixed 8-pixel cell of the screen font before a view measures it.
class LayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        // Empties the new document, so that paras lists the whole script.
        doc.DeleteContents();
        CString longAction;
        // 150 characters, or 1200 pixels at 8 each, too long for one line at any width used here.
        for (int i = 0; i < 30; i++)
            longAction += "word ";
        const std::pair<CString, BYTE> script[] = {
            {"INT. KITCHEN - NIGHT", PT_SCENE}, {longAction, PT_ACTION}, {"JOE", PT_CUE}, {"Hello there.", PT_DIALOGUE}};
        CParagraph* last = doc.GetSentinel();
        for (auto& [text, type] : script) {
            auto* p = new CParagraph(text, type);
            doc.LinkParagraphAfter(p, last);
            paras.push_back(p);
            last = p;
        }
        doc.AddScriptView(&view);
    }
    void TearDown() override { doc.RemoveScriptView(&view); }

    // Every line of text stays inside its paragraph's margins.
    void ExpectLinesInsideMargins()
    {
        const SCREEN_MARGINS& m = doc.GetScreenMargins();
        for (CParagraph* p : paras) {
            const int type = p->GetType();
            for (int i = 0; i < p->GetLineCount(); i++) {
                const PARA_LINE* line = p->GetLineRecord(i);
                if (line->length == 0)
                    continue;
                int width = 0;
                // Width is measured to the last character that isn't a blank, so blanks at a
                // line's end may pass the right margin: "word " counts as 32 pixels, not 40.
                for (int c = line->start; c < line->start + line->length; c++)
                    if (p->GetCharAt(c) != ' ')
                        width = (c - line->start + 1) * 8;
                EXPECT_GE(line->x, m.left[type]) << "type " << type << " line " << i;
                EXPECT_LE(line->x + width, m.right[type]) << "type " << type << " line " << i;
            }
        }
    }

    CTaviDoc doc;
    RecordingScriptView view;
    std::vector<CParagraph*> paras;
};

} // namespace

TEST_F(LayoutTest, SetViewWidth_LaysEveryParagraphOutOnceAWidthIsNew)
{
    doc.SetViewWidth(800);
    EXPECT_EQ(doc.GetViewWidth(), 800);
    EXPECT_EQ(view.hints, (std::vector<int>{SVH_RELAYOUT_ALL}));
    for (CParagraph* p : paras)
        EXPECT_GT(p->GetLineCount(), 0);
    EXPECT_EQ(doc.GetScriptLineCount(), doc.CountAllLines());
    ExpectLinesInsideMargins();
    const int wideLines = paras[1]->GetLineCount();

    // Repeating the current width must not lay out again, so the hint count stays at one.
    doc.SetViewWidth(800);
    EXPECT_EQ(view.hints.size(), 1u);

    doc.SetViewWidth(300);
    EXPECT_EQ(view.hints.size(), 2u);
    EXPECT_GT(paras[1]->GetLineCount(), wideLines);
    EXPECT_EQ(doc.GetScriptLineCount(), doc.CountAllLines());
    ExpectLinesInsideMargins();
}

TEST_F(LayoutTest, SetViewWidth_WaitsForTheStartAndForParagraphs)
{
    // In this state the width is ignored: it stays at -1 and no hint goes out. The state is put
    // back before the second half, where only the missing paragraphs hold the layout back.
    SuspendSounds(0);
    doc.SetViewWidth(640);
    SuspendSounds(1);
    EXPECT_EQ(doc.GetViewWidth(), -1);
    EXPECT_TRUE(view.hints.empty());

    doc.DeleteContents();
    // The pointers would outlive the paragraphs just deleted.
    paras.clear();
    doc.SetViewWidth(640);
    EXPECT_EQ(doc.GetViewWidth(), -1);
}

TEST_F(LayoutTest, RelayoutAtPosition_KeepsTheScriptLineCountAndTellsTheViews)
{
    doc.SetViewWidth(400);
    CParagraph* action = paras[1];
    const int before = doc.GetScriptLineCount();
    CString longer = action->GetPlainText();
    // Four doublings make the text sixteen times as long, so it must need more lines.
    for (int i = 0; i < 4; i++)
        longer += longer;
    action->SetText(longer);
    DocPos pos;
    pos.Set(action, 0);
    doc.RelayoutAtPosition(pos, 3);
    ASSERT_EQ(view.relaid.size(), 1u);
    EXPECT_EQ(view.relaid[0].para, action);
    EXPECT_EQ(view.relaid[0].flag, 3);
    EXPECT_GT(view.relaid[0].delta, 0);
    // The total is adjusted by the reported difference; the recount below catches a difference
    // that is wrong.
    EXPECT_EQ(doc.GetScriptLineCount(), before + view.relaid[0].delta);
    EXPECT_EQ(doc.GetScriptLineCount(), doc.CountAllLines());
}
