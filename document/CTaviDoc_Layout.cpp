// The screen layout of the script: the tables of the default and compressed layouts and
// the line layout of each paragraph with them.
#include "document/CTaviDoc.h"

#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "platform/base/Time.h"

#include <algorithm>

namespace {
constexpr int kMinimumViewWidth = 300;
} // namespace

void CTaviDoc::ComputeScreenMargins(int viewWidth)
{
    const SCREEN_FONT_WIDTHS& font = GetScreenFontWidths();
    ::ComputeScreenMargins(m_screen, viewWidth, font.charWidth, m_layoutMode, GetPrintSetup().m_types, g_Settings.ParaDisplay);
    // The outer right edge only matters to the print fudge, which the screen never uses.
    m_screen.right[MARGIN_SLOTS - 1] = std::max(viewWidth, kMinimumViewWidth) - font.charWidth;
    m_screenComputed = true;
}

void CTaviDoc::SetViewWidth(int width)
{
    if (!GetFirstParagraph() || width == m_viewWidth || IsStartingUp())
        return;
    m_viewWidth = width;
    ComputeScreenMargins(width);
    LayoutAllParagraphs();
    UpdateAllTaviViews(nullptr, SVH_RELAYOUT_ALL);
}

void CTaviDoc::LayoutAllParagraphs()
{
    if (m_layoutMode == SCREEN_PAGE_LAYOUT) {
        BuildPageLayout();
        m_scriptLines = CountAllLines();
        return;
    }
    const SCREEN_FONT_WIDTHS& font = GetScreenFontWidths();
    const int pitch = CParagraph::GetFixedPitch(font.regular, font.bold);
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        LayoutParagraph(p, pitch);
    m_scriptLines = CountAllLines();
}

int CTaviDoc::LayoutParagraph(CParagraph* para, int pitch)
{
    if (!para || para == &m_sentinel)
        return 0;
    if (m_layoutMode == SCREEN_PAGE_LAYOUT) {
        CPrintSetup& setup = GetPrintSetup();
        if (!setup.m_metricsValid || setup.m_screenScale <= 0) {
            BuildPageLayout();
            return para->GetLineCount();
        }
        setup.m_screenConversion = 1;
        setup.LayoutParagraph(para);
        return para->GetLineCount();
    }
    // Paragraphs laid out before the view told its width get the narrowest layout.
    if (!m_screenComputed)
        ComputeScreenMargins(m_viewWidth);
    const SCREEN_FONT_WIDTHS& font = GetScreenFontWidths();
    // Play-style and embedded parentheticals keep the brackets inside the dialogue.
    const int style = GetPrintSetup().m_dialogueStyle;
    para->LayoutLines(m_screen.formats, m_screen.left, m_screen.right, font.regular, font.bold,
                      CParagraph::LAYOUT_SCREEN, style == 2 || style == 3, 0, 0, pitch);
    return para->GetLineCount();
}

void CTaviDoc::RelayoutAtPosition(const DocPos& pos, int flag) { RelayoutParagraph(pos.GetParagraph(), flag); }

void CTaviDoc::RelayoutParagraph(const DocPos& pos, int flag) { RelayoutAtPosition(pos, flag); }

// Only the paragraph is needed: no position is built, which would walk the list.
void CTaviDoc::RelayoutParagraph(CParagraph* para, int flag)
{
    if (!para || para == &m_sentinel)
        return;
    const int before = para->GetLineCount();
    LayoutParagraph(para);
    m_print.ParagraphChanged(para);
    NoteRevisionChange(para);
    const int delta = para->GetLineCount() - before;
    m_scriptLines += delta;
    m_lastEditTick = GetTickCount();
    const std::vector<IScriptView*> views = m_scriptViews;
    for (IScriptView* view : views)
        view->OnParagraphRelaid(para, delta, flag);
}

void CTaviDoc::BuildPageLayout()
{
    CPrintSetup& setup = GetPrintSetup();
    m_print.AttachDefaultPrinter();
    setup.m_screenScale = GetScreenFontWidths().scale;
    setup.m_screenOrigin = m_pageMargin;
    setup.m_screenConversion = 1;
    setup.RecalcBreaks(GetFirstParagraph());
    // The breaks are the printer's already; pagination needs nothing else of the layout.
    if (m_print.GetPrintMode() == PRINT_REVISION_SET && m_print.GetLockedPages().GetAnchor())
        m_print.RevisionBuild(true);
    else
        m_print.ScratchBuild(true);
    setup.m_screenConversion = 1;
}

bool CTaviDoc::IdleRepaginateWaits(DWORD now, DWORD& lastEdit, DWORD& lastPass)
{
    if (lastEdit > now)
        lastEdit = now;
    if (lastPass > now)
        lastPass = now;
    const DWORD sinceEdit = now - lastEdit;
    if (sinceEdit < 500)
        return true;
    return std::min<DWORD>(sinceEdit, 3000) * 4 + (now - lastPass) < 10000;
}

int CTaviDoc::IdleRepaginate(bool forced, bool appBusy)
{
    if (appBusy)
        return 1;
    // Revision matching needs the locked copy of the script, which only a locked draft
    // has; without one there is nothing to match against.
    const bool match = RevisionIdlePending();
    const bool refresh = m_layoutMode == 2 && m_pageLayoutStale;
    if (!match && !refresh)
        return 0;
    if (!forced && IdleRepaginateWaits(GetTickCount(), m_lastEditTick, m_lastPassTick))
        return 1;
    if (match)
        RevisionIdleWork();
    RefreshPageLayout();
    m_pageLayoutStale = false;
    m_lastPassTick = GetTickCount();
    return 0;
}

void CTaviDoc::RefreshPageLayout()
{
    if (m_layoutMode != SCREEN_PAGE_LAYOUT)
        return;
    // Pages that changed are drawn anew from the view's top, and the page pane follows.
    if (m_pageLayoutStale) {
        m_pageLayoutStale = false;
        LayoutAllParagraphs();
        UpdateAllTaviViews(nullptr, SVH_REPAINT);
        UpdateCurrentPage();
    }
    NotifyViews(nullptr, HINT_PAGE_LAYOUT);
}
