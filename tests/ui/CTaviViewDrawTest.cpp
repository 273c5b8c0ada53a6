// The script view as a writer sees it: a scene with scene numbers, attributes, dual
// dialogue, a bookmark and a selection across paragraphs; the page layout with its pages
// on a grey desk; a larger screen font.
#include "app/ui/CTaviView.h"
#include "common/CAppSettings.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "format/ScreenMargins.h"
#include "format/TPrint.h"
#include "tests/ui/ShellFixture.h"

#include <string>
#include <vector>

namespace {

struct SPEC {
    BYTE type;
    const char* text;
    BYTE flags;
};

class TaviViewDrawTest : public ScriptViewShellTest {
protected:
    CTaviDoc& Doc() { return shell->GetDocument(); }
    void Build(const std::vector<SPEC>& specs)
    {
        CTaviDoc& doc = Doc();
        doc.DeleteContents();
        CParagraph* last = doc.GetSentinel();
        for (const SPEC& s : specs) {
            auto* p = new CParagraph(s.text, s.type);
            p->SetFlags(s.flags);
            doc.LinkParagraphAfter(p, last);
            last = p;
        }
        doc.ForgetViewWidth();
        view->CaretSetPos(doc.GetFirstParagraph(), 0);
        view->Refresh(false);
        uitest::RunLoopFor(200);
    }
    std::vector<SPEC> Scene()
    {
        return {
            {PT_SCENE, "INT. KITCHEN - NIGHT", PARA_BOOKMARK},
            {PT_ACTION, "Joe opens the \2fridge\5. It is \1empty\4. He stares at the shelves for a long moment, then "
                        "closes the door and turns to the window.",
             0},
            {PT_CUE, "JOE", 0},
            {PT_DIALOGUE, "Where is it? (beat) Who took it?", 0},
            {PT_CUE, "MARY", PARA_DUAL_LEFT},
            {PT_DIALOGUE, "I was hungry.", PARA_DUAL_LEFT},
            {PT_CUE, "JOE", PARA_DUAL_RIGHT},
            {PT_DIALOGUE, "You ate all of it?", PARA_DUAL_RIGHT},
            {PT_TRANS_OUT, "CUT TO:", 0},
            {PT_SCENE, "EXT. GARDEN - CONTINUOUS", 0},
            {PT_ACTION, "Rain on the lawn.", 0},
        };
    }
    int RowOf(int para)
    {
        CParagraph* p = Doc().GetParagraphByIndex(para);
        DocPos pos(p, 0);
        return (pos.GetLineBase() + p->GetLeadingBlankLines() - view->GetTopLine()) * view->GetLineHeight();
    }
    bool IsDark(const wxImage& image, int x, int y) { return image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100; }

};

} // namespace

TEST_F(TaviViewDrawTest, ScriptPage_ShowsNumbersMarksDualColumnsAndTheSelection)
{
    Build(Scene());
    Doc().GetPrint().m_revisionTracking = 1;
    CParagraph* heading = Doc().GetFirstParagraph();
    heading->AddSceneRecord();
    heading->GetSceneRecord()->number = "12";
    Doc().RelayoutParagraph(heading);
    // Selected from inside the action into the first speech.
    view->SetDrawSelection(DocPos(Doc().GetParagraphByIndex(1), 20), DocPos(Doc().GetParagraphByIndex(3), 9));
    uitest::RunLoopFor(200);
    const wxImage image = uitest::GrabWindow(view);
    uitest::SaveScreenshot("script_view_scene");
    const int h = view->GetLineHeight();

    // The scene number's label: white on black on the blank line above the heading,
    // where it hides none of the heading's letters (the narrow margin cannot hold it).
    const int headingX = heading->GetLineRecord(heading->GetLeadingBlankLines())->x;
    int dark = 0;
    for (int x = headingX; x < headingX + 30; x++)
        dark += IsDark(image, x, RowOf(0) - h / 2);
    EXPECT_GT(dark, 10) << "the label's black cell";
    int headingDark = 0;
    for (int x = headingX; x < headingX + 30; x++)
        headingDark += IsDark(image, x, RowOf(0) + h / 2);
    EXPECT_LT(headingDark, 10) << "the heading's first letters stay on white";
    // The selection: the cue line lies inside it and is drawn on a dark ground.
    CParagraph* cue = Doc().GetParagraphByIndex(2);
    const int cueX = cue->GetLineRecord(cue->GetLeadingBlankLines())->x;
    EXPECT_TRUE(IsDark(image, cueX + 1, RowOf(2) + 1)) << "selected text is drawn inverted";
    // After the selection's end the speech is on white again.
    CParagraph* second = Doc().GetParagraphByIndex(9);
    EXPECT_FALSE(IsDark(image, second->GetLineRecord(second->GetLeadingBlankLines())->x + 1, RowOf(9) + 1));
    // Dual dialogue: the two cues share a row, left and right.
    CParagraph* left = Doc().GetParagraphByIndex(4);
    CParagraph* right = Doc().GetParagraphByIndex(6);
    EXPECT_LT(left->GetLineRecord(left->GetLeadingBlankLines())->x, view->GetClientSize().GetWidth() / 2);
    EXPECT_GT(right->GetLineRecord(right->GetLeadingBlankLines())->x, view->GetClientSize().GetWidth() / 2);
}

TEST_F(TaviViewDrawTest, PageLayout_ShowsThePageOnAGreyDeskWithPageBreaks)
{
    std::vector<SPEC> specs;
    for (int i = 0; i < 8; i++)
        for (const SPEC& s : Scene())
            specs.push_back(s);
    Build(specs);
    // Numbered scenes while tracking: the numbers stand left and right of each heading.
    Doc().GetPrint().m_revisionTracking = 1;
    int number = 1;
    for (CParagraph* p = Doc().GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_SCENE) {
            p->AddSceneRecord();
            p->GetSceneRecord()->number = CString::Formatted("%d", number++);
        }
    Doc().SetLayoutModeQuietly(SCREEN_PAGE_LAYOUT, 0);
    GetScreenFontWidths().measured = false;
    view->Refresh(false);
    uitest::RunLoopFor(200);
    ASSERT_GT(Doc().GetPrint().GetPages().GetCount(), 1);
    CPage* second = Doc().GetPrint().GetPages().PageAt(2, false);
    ASSERT_NE(second, nullptr);
    DocPos start(second->m_firstPara, second->m_firstOffset);
    view->ScrollScriptLines(start.GetScriptLine() - 5 - view->GetTopLine());
    uitest::RunLoopFor(200);
    const wxImage image = uitest::GrabWindow(view);
    uitest::SaveScreenshot("script_view_page_layout");
    const int margin = Doc().GetPageMargin();
    EXPECT_GE(margin, 20);
    const int y = view->GetLineHeight() * 2;
    EXPECT_EQ(image.GetRed(margin / 2, y), 160) << "the desk left of the page";
    EXPECT_EQ(image.GetRed(margin + 5, y), 255) << "the page is white";
    // The page-break line across the page near the second page's first line.
    const int near = (start.GetScriptLine() - view->GetTopLine()) * view->GetLineHeight();
    int found = -1;
    for (int y = std::max(0, near - 3 * view->GetLineHeight()); y < near + 3 * view->GetLineHeight() && found < 0; y++) {
        bool across = true;
        for (int x = margin + 30; x < view->GetClientSize().GetWidth() - 30; x += 37)
            across &= image.GetRed(x, y) == 160 && image.GetBlue(x, y) == 160;
        if (across)
            found = y;
    }
    EXPECT_GE(found, 0) << "a grey line across the page";
    Doc().SetLayoutModeQuietly(0, 0);
}

TEST_F(TaviViewDrawTest, LargerScreenFont_GrowsTheLinesAndKeepsTheLayout)
{
    Build(Scene());
    const int before = view->GetLineHeight();
    const int width = GetScreenFontWidths().charWidth;
    int size = 0;
    shell->GetApp().LoadFontInfo(0, size);
    shell->GetApp().SaveFontInfo(0, size + 4, "Courier New", true);
    view->Refresh(false);
    uitest::RunLoopFor(200);
    EXPECT_GT(view->GetLineHeight(), before);
    EXPECT_GT(GetScreenFontWidths().charWidth, width);
    uitest::SaveScreenshot("script_view_larger_font");
    // The action still breaks inside the window.
    CParagraph* action = Doc().GetParagraphByIndex(1);
    EXPECT_GE(action->GetLineCount() - action->GetLeadingBlankLines(), 2);
    shell->GetApp().SaveFontInfo(0, size, "Courier New", true);
}
