// Painting the script view: a full screen of a 120-page script, the paragraph repainted
// after a keystroke (the edit, its layout and the paint of its lines) and a scroll by a
// page, drawn by the renderer into an off-screen Cairo surface the size of the view.
#include "ScriptGenerator.h"

#include "common/SCREEN_FONT_WIDTHS.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "editor/CDrawPara.h"
#include "platform/gdi/CCairoDC.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 1000;

class BenchView : public IDrawView {
public:
    int GetTopLine() const override { return top; }
    int GetScrollWidth() const override { return kWidth; }
    int GetClientWidth() const override { return kWidth; }
    bool HasViewFocus() const override { return true; }
    bool GetSelectionRange(DocPos&, DocPos&) const override { return false; }
    DocPos GetCaretPosition() const override { return caret; }
    int top = 0;
    DocPos caret;
};

struct PAINT_SETUP {
    CTaviDoc doc;
    BenchView view;
    CDrawPara draw;
    CCairoDC dc{ScreenCaps(kWidth, kHeight, 96)};
    PAINT_SETUP()
    {
        MeasureScreenFont(dc, "Courier New", 12, false, 0);
        GenerateScript(doc, 120, 4242);
        doc.SetViewWidth(kWidth);
        doc.UndoFlushCue();
        view.caret.Set(doc.GetFirstParagraph(), 0);
        draw.SetView(&view, &doc);
    }
    int LinesPerScreen() const { return kHeight / GetScreenFontWidths().lineHeight; }
};

} // namespace

// A full repaint of a screenful in the middle of the script (the goal: under 3 ms).
static void BM_PaintFullScreen(benchmark::State& state)
{
    PAINT_SETUP s;
    s.view.top = s.doc.GetScriptLineCount() / 2;
    for (auto _ : state)
        s.draw.DrawVisible(&s.dc);
}
BENCHMARK(BM_PaintFullScreen)->Unit(benchmark::kMillisecond);

// Scrolling by a page: the top moves down a screenful and the view is painted whole
// (the goal: under 3 ms).
static void BM_ScrollByPage(benchmark::State& state)
{
    PAINT_SETUP s;
    const int page = s.LinesPerScreen() - 2;
    const int last = s.doc.GetScriptLineCount() - s.LinesPerScreen();
    for (auto _ : state) {
        s.view.top = s.view.top + page > last ? 0 : s.view.top + page;
        s.draw.DrawVisible(&s.dc);
    }
}
BENCHMARK(BM_ScrollByPage)->Unit(benchmark::kMillisecond);

// A keystroke in an action paragraph half way down the script to its repainted lines:
// the typed character, the paragraph laid out again, and the renderer drawing it from
// the word before the caret (the goal: under 2 ms).
static void BM_KeystrokeToRepaintedLine(benchmark::State& state)
{
    PAINT_SETUP s;
    std::vector<CParagraph*> actions;
    for (CParagraph* p = s.doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_ACTION)
            actions.push_back(p);
    CParagraph* target = actions[actions.size() / 2];
    DocPos pos(target, 0);
    s.view.top = pos.GetLineBase();
    const char* const text = "the quick brown fox jumps over the lazy dog ";
    int i = 0;
    for (auto _ : state) {
        s.doc.TypeChar(pos, text[i++ % 44]);
        s.view.caret = pos;
        s.dc.SaveDC();
        const int y = (pos.GetLineBase() - s.view.top) * GetScreenFontWidths().lineHeight;
        s.dc.IntersectClipRect(0, y, kWidth, y + target->GetLineCount() * GetScreenFontWidths().lineHeight);
        if (s.draw.BeginParagraph(&s.dc, pos))
            s.draw.DrawParagraph();
        s.dc.RestoreDC(-1);
        s.draw.DrawVisible(nullptr); // ends the pass as the next paint would
        if (target->GetLength() > 2000) {
            state.PauseTiming();
            target->SetText("Joe waits.");
            s.doc.RelayoutParagraph(target);
            pos.Set(target, 0);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_KeystrokeToRepaintedLine)->Unit(benchmark::kMicrosecond);
