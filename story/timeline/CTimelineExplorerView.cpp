/*
 * Draws the script's running time as a vertical chart and turns clicks and keys on it into
 * selections in the document. OnUpdate only marks the spans or columns as stale; EnsureLayout
 * brings them up to date when a paint, a hit test or a scroll to a scene needs them. Vertical
 * positions are milliseconds in the drawing but pixels in m_scroll, with m_zoom converting between
 * the two. HitTest inverts the mapping of SetUpPageMapping and serves clicks, double clicks and
 * the status text. A selection made here may come back through OnUpdate, where m_follow decides
 * between centring and the smallest scroll.
 */
#include "story/timeline/CTimelineExplorerView.h"

#include "common/DrawHelpers.h"
#include "content/CParagraph.h"
#include "content/ElementAttributes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "production/CBreakdownPage.h"
#include "production/CLocationResource.h"
#include "resources/CommandIds.h"
#include "story/CThread.h"

#include <algorithm>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kLight = RGB(224, 224, 224);
const COLORREF kMid = RGB(128, 128, 128);

// Milliseconds per pixel, in the order of the command ids from ID_ZOOM_X1 on. One hour takes
// 3600000 / 8000 = 450 pixels at the first entry and 3600 at the last.
const int kZooms[4] = {8000, 4000, 2000, 1000};

// The heading of the type at or before the paragraph (none when there is none).
CParagraph* HeadingAtOrBefore(CParagraph* p, int type)
{
    // The walk ends at the sentinel, so a paragraph before the first heading of the type gives
    // null.
    for (; p && p->GetType() != PT_SENTINEL; p = p->GetPrev())
        if (p->GetType() == type)
            return p;
    return nullptr;
}

// While the timeline changes the current paragraph itself, the view does not centre.
struct FollowOff {
    // The destructor turns following on again whichever way the handler returns, including OnKey's
    // return for keys it does not handle.
    explicit FollowOff(bool& f) : follow(f) { follow = false; }
    ~FollowOff() { follow = true; }
    bool& follow;
};

} // namespace

CTimelineExplorerView::CTimelineExplorerView(CTaviDoc* doc) : CSinglePageView(doc, "CTimelineExplorerView")
{
    for (int i = 0; i < 4; i++) {
        const int zoom = kZooms[i];
        AddCommand(ID_ZOOM_X1 + i, [this, zoom] { SetZoom(zoom); },
                   [this, zoom](PAGE_CMD_UI& ui) { ui.check = m_zoom == zoom ? 1 : 0; });
    }
}

void CTimelineExplorerView::OnInitialUpdate()
{
    m_scroll = 0;
    m_layoutNeeded = m_spansNeeded = true;
}

void CTimelineExplorerView::SetZoom(int zoom)
{
    if (zoom == m_zoom)
        return;
    // The new zoom is set before BringIntoView, which divides by it. The fonts go too: one
    // vertical unit is a millisecond, so the logical height of a font that looks the same on
    // screen changes with the zoom.
    m_zoom = zoom;
    DeleteFonts();
    m_layoutNeeded = true;
    Invalidate();
    BringIntoView(m_layout.SpanOf(m_doc->GetCurrentScene()), true);
}

const CTimelineLayout& CTimelineExplorerView::GetLayout()
{
    EnsureLayout();
    return m_layout;
}

void CTimelineExplorerView::EnsureLayout()
{
    // The two stages depend on each other in this order: new spans can add or remove columns, so
    // building them also asks for the columns again.
    if (m_spansNeeded) {
        m_layout.Build(*m_doc);
        m_spansNeeded = false;
        m_layoutNeeded = true;
    }
    // The column widths are multiples of font measures. While X1 is still 0 the flag stays set,
    // and the columns are laid out by a later call.
    if (m_layoutNeeded && X1 > 0) {
        m_layout.LayoutColumns(X1, X2, X3);
        m_layoutNeeded = false;
    }
}

int CTimelineExplorerView::GetLogicalHeight() const
{
    // The height is never less than the window's own, so a short script still gives a mapping that
    // covers the window. With 400 pixels at zoom 2000, a script of 600000 ms gets 2000 * 399 =
    // 798000.
    const int h = std::max(50, GetClientSize().cy);
    return std::max(m_doc->GetTotalTime(), m_zoom * (h - 1));
}

void CTimelineExplorerView::SetUpPageMapping(CDC& dc)
{
    if (dc.IsPrinting()) {
        CSinglePageView::SetUpPageMapping(dc);
        // On paper the whole script, with one second to spare, is scaled into the page that the
        // base class has just set up; zoom and scroll play no part.
        dc.SetWindowExt(PageSize, std::max(1, m_doc->GetTotalTime() + 1000));
        return;
    }
    const int w = std::max(50, GetClientSize().cx);
    const int b = GetLogicalHeight();
    // The anisotropic mode lets the width and the time scale separately: PageSize units fill the
    // window's width while m_zoom milliseconds make one pixel. For b = 7200000 at zoom 2000 the
    // extent is 3600 pixels. The origin then moves up by the scroll position.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(PageSize, b);
    dc.SetViewportExt(w, std::max(1, b / m_zoom));
    dc.SetViewportOrg(0, -m_scroll);
}

void CTimelineExplorerView::UpdateScrollBar()
{
    if (m_window)
        m_window->SetVerticalScroll(m_scroll, GetScrollMax(), std::max(50, GetClientSize().cy));
}

void CTimelineExplorerView::ScrollBy(int d)
{
    const int page = std::max(50, GetClientSize().cy);
    // The last position leaves 10 pixels free below the end. A range of 3600 pixels in a window of
    // 400 stops at 3600 - 400 + 10 = 3210; a range shorter than the window by 10 or more cannot
    // scroll.
    const int high = std::max(0, GetScrollMax() - page + 10);
    const int pos = std::clamp(m_scroll + d, 0, high);
    if (pos == m_scroll)
        return;
    m_scroll = pos;
    UpdateScrollBar();
    Invalidate();
}

void CTimelineExplorerView::OnVScroll(int kind, int pos)
{
    const int page = std::max(50, GetClientSize().cy);
    switch (kind) {
    case 0: ScrollBy(-10); break;
    case 1: ScrollBy(10); break;
    case 2: ScrollBy(-page); break;
    case 3: ScrollBy(page); break;
    // Here pos is an absolute position; passing the difference lets ScrollBy apply its limits to
    // it as well.
    default: ScrollBy(pos - m_scroll); break;
    }
}

void CTimelineExplorerView::BringIntoView(int span, bool centre)
{
    EnsureLayout();
    if (span < 0 || span >= int(m_layout.scenes.size()))
        return;
    // ScrollBy repaints only when the position changes. This repaint covers a scene already in
    // view, where just the highlight moves to another bar.
    Invalidate();
    const TIMELINE_SPAN& s = m_layout.scenes[span];
    const int page = std::max(50, GetClientSize().cy);
    const int top = s.start / m_zoom, bottom = s.end / m_zoom;
    if (centre) {
        ScrollBy((top + bottom) / 2 - page / 2 - m_scroll);
    } else if (bottom > m_scroll + page) {
        // The scroll never pushes the top of the scene out of the window. In a window of 400
        // pixels at position 0, a scene from 380 to 900 would need 500 to show its end, but
        // min(500, 380) stops with its start at the upper edge.
        ScrollBy(std::min(bottom - (m_scroll + page), top - m_scroll));
    } else if (top < m_scroll) {
        ScrollBy(top - m_scroll);
    }
}

// ---- drawing

CString CTimelineExplorerView::SceneLabel(const TIMELINE_SPAN& span) const
{
    // The span before the first scene heading has no header and so no label.
    if (!span.header)
        return CString();
    const CBreakdownPage* page = m_doc->GetBreakdownPage(span.header);
    CString label = m_doc->GetPageSynopsis(page);
    if (page && m_doc->IsTrackingMode()) {
        // In tracking mode the number goes in front, as "BP 12: " and the synopsis, or "BP 12"
        // alone when the synopsis is empty. An ordinal of 0 or less adds nothing.
        const int ordinal = m_doc->GetDetailOrdinal(page);
        if (ordinal > 0)
            label = label.IsEmpty() ? CString::Formatted("BP %d", ordinal) : CString::Formatted("BP %d: ", ordinal) + label;
    }
    return label;
}

void CTimelineExplorerView::DrawVertical(CDC& dc, const CString& text, const CRect& box, CFont* font, int lineHeight,
                                         int visibleTop, int visibleBottom)
{
    const int n = text.GetLength();
    if (n == 0 || lineHeight <= 0)
        return;
    // The letters are stacked one to a line. Five letters at a line height of 60000 make a block
    // of 300000 and need a box of at least 360000; in a smaller box the label is left out, not
    // cut.
    const int block = n * lineHeight;
    // Half a line to spare at the top and the bottom.
    if (block + lineHeight > box.Height())
        return;
    int top = box.top + (box.Height() - block) / 2;
    if (!dc.IsPrinting()) {
        // A box partly scrolled out keeps its label in the part that shows.
        const int shownTop = std::max<int>(box.top, visibleTop), shownBottom = std::min<int>(box.bottom, visibleBottom);
        // When the visible part has room for the whole label, the label is moved as little as
        // needed to lie inside it. This test also keeps the lower bound of the clamp from passing
        // the upper one. With less room, the label goes to the visible edge as far as the box
        // allows, and is partly hidden there.
        if (shownBottom - shownTop >= block + lineHeight)
            top = std::clamp(top, shownTop + lineHeight / 2, shownBottom - lineHeight / 2 - block);
        else if (top < shownTop)
            top = std::min<int>(box.bottom - lineHeight / 2 - block, shownTop + lineHeight / 2);
        else if (top + block > shownBottom)
            top = std::max<int>(box.top + lineHeight / 2, shownBottom - lineHeight / 2 - block);
    }
    dc.SelectObject(font);
    dc.SetTextColor(kWhite);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    const int x = (box.left + box.right) / 2;
    for (int i = 0; i < n; i++)
        dc.TextOut(x, top + i * lineHeight, text.GetString() + i, 1);
    // The alignment belongs to the device context, so it is put back for the text drawn next.
    dc.SetTextAlign(TA_LEFT | TA_TOP);
}

void CTimelineExplorerView::DrawRuler(CDC& dc, int top, int bottom)
{
    const int left = m_layout.left[CTimelineLayout::COL_RULER];
    const int right = left + m_layout.width[CTimelineLayout::COL_RULER];
    dc.FillSolidRect(CRect(left, top, right, bottom), kWhite);
    // Labels only where they fit between their neighbours: quarter hours while two label
    // heights fit in a quarter hour, five-minute marks while their labels fit in five
    // minutes.
    const bool quarters = 2 * H2 <= 900000;
    // The heights are in milliseconds and grow with the zoom. If H1 and H2 were 12 pixels, at 2000
    // they would be 24000 and the sum 144000, so the labels show; at 8000 the sum is 576000 and
    // the five-minute labels go, while the quarter hours still fit with 192000.
    const bool fives = 4 * H1 + 2 * H2 <= 300000;
    dc.SetTextColor(kBlack);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    for (int t = 0; t <= m_layout.totalTime; t += 300000) {
        // Labels hang down from their mark, so a mark just above the strip can still reach into
        // it; the margin of H3 keeps such marks.
        if (t < top - H3 || t > bottom + H3)
            continue;
        const int minutes = t / 60000;
        // For example 5400000 ms is 90 minutes and reads "1:30".
        const CString label = CString::Formatted("%d:%02d", minutes / 60, minutes % 60);
        if (t % 900000 == 0) {
            if (quarters) {
                dc.SelectObject(m_fonts[1]);
                dc.TextOut(right, t, label);
            }
            // The line across the ruler is drawn at every quarter hour in range, even when the
            // labels are left out.
            dc.SelectStockObject(BLACK_PEN);
            DcDrawLine(&dc, left, t, right, t);
        } else if (fives) {
            dc.SelectObject(m_fonts[0]);
            dc.TextOut(right, t, label);
        }
    }
    dc.SetTextAlign(TA_LEFT | TA_TOP);
}

void CTimelineExplorerView::OnDraw(CDC& dc)
{
    PrepareDrawing(dc);
    // The layout is brought up to date after PrepareDrawing, so that a request for new columns
    // raised by OnFontsMeasured during it is met in the same paint. The references below read the
    // finished layout.
    EnsureLayout();
    dc.SetBkMode(TRANSPARENT);
    const CTimelineLayout& l = m_layout;
    const int total = l.totalTime;
    int top = 0, bottom = std::max(total, 1);
    int pageBottom = bottom;
    if (!dc.IsPrinting()) {
        // On screen only the visible band is drawn: position 300 in a window of 400 pixels at zoom
        // 2000 gives 600000 to 1400000. When printing, the band is the whole script.
        top = m_scroll * m_zoom;
        bottom = (m_scroll + std::max(50, GetClientSize().cy)) * m_zoom;
        pageBottom = std::max(bottom, GetLogicalHeight());
        UpdateScrollBar();
    }
    using L = CTimelineLayout;
    // White: left of the columns, right of the threads' column (drawn over), below the end.
    dc.FillSolidRect(CRect(0, top, l.left[0], bottom), kWhite);
    dc.FillSolidRect(CRect(l.left[L::COL_THREADS], top, PageSize, bottom), kWhite);
    if (total < bottom)
        dc.FillSolidRect(CRect(0, std::max(total, top), PageSize, std::max(bottom, pageBottom)), kWhite);

    // Scenes and their thread cells.
    const int sceneLeft = l.left[L::COL_SCENES], sceneRight = sceneLeft + l.width[L::COL_SCENES];
    // Three units of X2 stay free before the first thread cell. LayoutColumns reserves the same
    // three in the column's width and HitTest subtracts them, so the three places must change
    // together.
    const int cell = X2, cellsLeft = l.left[L::COL_THREADS] + 3 * X2;
    CParagraph* current = dc.IsPrinting() ? nullptr : m_doc->GetCurrentScene();
    for (size_t i = 0; i < l.scenes.size(); i++) {
        const TIMELINE_SPAN& s = l.scenes[i];
        if (s.end < top || s.start > bottom)
            continue;
        for (size_t t = 0; t < l.threads.size(); t++) {
            COLORREF fore = 0, back = 0;
            l.threads[t].thread->GetColors(fore, back);
            const int x = cellsLeft + int(t) * cell;
            if (l.HasStep(int(i), int(t))) {
                CPen pen(PS_SOLID, 0, fore);
                CBrush brush(back);
                CPen* oldPen = dc.SelectObject(&pen);
                CBrush* oldBrush = dc.SelectObject(&brush);
                DcRectangle(&dc, x, s.start, x + cell, s.end);
                // The old pen and brush go back before the local ones are destroyed at the end of
                // the block; GDI objects must not be deleted while selected.
                dc.SelectObject(oldPen);
                dc.SelectObject(oldBrush);
            } else if (l.IsBetweenSteps(int(i), int(t))) {
                // A scene between two steps of the thread gets a bar of half the cell's width,
                // which joins the full cells: with a cell of 200 it runs from 50 to 150.
                dc.FillSolidRect(CRect(x + cell / 4, s.start, x + cell - cell / 4, s.end), back);
            }
        }
        const bool isCurrent = s.header && s.header == current;
        dc.FillSolidRect(CRect(sceneLeft, s.start, sceneRight, s.end), isCurrent ? kBlack : kLight);
        // The white strips at both ends separate neighbouring bars, which otherwise touch because
        // one span ends where the next starts. At least one unit is kept when H1 is small.
        const int strip = std::max(1, H1 / 16);
        dc.FillSolidRect(CRect(sceneLeft, s.start, sceneRight, s.start + strip), kWhite);
        dc.FillSolidRect(CRect(sceneLeft, s.end - strip, sceneRight, s.end), kWhite);
        const CString label = SceneLabel(s);
        CRect box(sceneLeft + X1 / 2, s.start + H1 / 8, sceneRight - X1 / 2, s.end - H1 / 8);
        if (!label.IsEmpty() && box.Width() >= 10 * X1) {
            dc.SelectObject(m_fonts[0]);
            // DT_CALCRECT changes the rectangle it is given and draws nothing, so the measuring
            // works on a copy and box keeps its place for the real drawing. A label whose wrapped
            // text is higher than the box is left out.
            CRect measure = box;
            DrawTextAligned(&dc, label, -1, measure, DT_WORDBREAK | DT_CALCRECT);
            if (measure.Height() <= box.Height()) {
                dc.SetTextColor(isCurrent ? kWhite : kBlack);
                DrawTextAligned(&dc, label, -1, box, DT_WORDBREAK);
            }
        }
    }

    // Acts and sequences, boxes with their vertical labels.
    auto headings = [&](const std::vector<TIMELINE_SPAN>& spans, int column, CFont* font, int lineHeight) {
        const int left = l.left[column], right = left + l.width[column];
        // The width is 0 when the script has no heading of this type.
        if (l.width[column] == 0)
            return;
        for (const TIMELINE_SPAN& s : spans) {
            if (s.end < top || s.start > bottom)
                continue;
            const CRect box(left, s.start, right, s.end);
            // The part before the first act or sequence is painted white, which clears what an
            // earlier paint left there.
            if (!s.header) {
                dc.FillSolidRect(box, kWhite);
                continue;
            }
            dc.FillSolidRect(box, kMid);
            dc.SelectStockObject(BLACK_PEN);
            DcFrameBoxRect(&dc, box);
            CString text = m_doc->GetHeadingLabel(s.header, 0);
            text.Trim();
            DrawVertical(dc, text, box, font, lineHeight, top, bottom);
        }
    };
    headings(l.acts, L::COL_ACTS, m_fonts[2], H3);
    headings(l.sequences, L::COL_SEQUENCES, m_fonts[1], H2);

    // Locations: consecutive scenes at one top-most location share a box.
    const int locLeft = l.left[L::COL_LOCATIONS], locRight = locLeft + l.width[L::COL_LOCATIONS];
    for (const TIMELINE_PLACE& p : l.places) {
        if (p.end < top || p.start > bottom)
            continue;
        const CRect box(locLeft, p.start, locRight, p.end);
        // Scenes without a location leave a white gap in the column.
        if (!p.location) {
            dc.FillSolidRect(box, kWhite);
            continue;
        }
        dc.FillSolidRect(box, kMid);
        dc.SelectStockObject(BLACK_PEN);
        DcFrameBoxRect(&dc, box);
        CString name = p.location->GetName();
        name.Trim();
        DrawVertical(dc, name, box, m_fonts[1], H2, top, bottom);
    }

    // The ruler ends with the script. When the view is scrolled past the end, the inner max makes
    // the strip empty instead of turning it upside down: with top 600000 and total 500000 it runs
    // from 600000 to 600000.
    DrawRuler(dc, top, std::min(bottom, std::max(total, top)));
    if (dc.IsPrinting())
        DrawPageLogo(&dc, 0);
}

// ---- input

CTimelineExplorerView::HIT CTimelineExplorerView::HitTest(CPoint point)
{
    EnsureLayout();
    HIT hit;
    const CSize client = GetClientSize();
    // The minimum width of 50 is the same as in SetUpPageMapping; a different one would shift the
    // columns under the pointer.
    const int x = MulDiv(point.x, PageSize, std::max(50, client.cx));
    // Pixels become milliseconds: point 100 at scroll 300 and zoom 2000 is 800000. The product is
    // formed in 64 bits and capped before it goes back to int.
    const long long y = (long long)(point.y + m_scroll) * m_zoom;
    hit.column = m_layout.ColumnAt(x);
    CParagraph* para = m_doc->FindParagraphAtTime(int(std::min<long long>(y, 0x7FFFFFFF)));
    if (!para)
        return hit;
    using L = CTimelineLayout;
    switch (hit.column) {
    case L::COL_RULER: hit.paragraph = para; break;
    case L::COL_ACTS:
    case L::COL_SEQUENCES:
        // Before the first act or sequence both paragraph and element stay null, so a click there
        // selects nothing.
        hit.paragraph = HeadingAtOrBefore(para, hit.column == L::COL_ACTS ? PT_ACT : PT_SEQUENCE);
        hit.element = hit.paragraph ? m_doc->GetParaElement(hit.paragraph) : nullptr;
        break;
    case L::COL_SCENES:
        hit.paragraph = HeadingAtOrBefore(para, PT_SCENE);
        hit.element = hit.paragraph ? m_doc->GetBreakdownPage(hit.paragraph) : nullptr;
        break;
    case L::COL_LOCATIONS:
        hit.paragraph = HeadingAtOrBefore(para, PT_SCENE);
        // This is the same top-most location that CTimelineLayout::Build groups by, so the element
        // matches the box drawn under the pointer.
        hit.element = hit.paragraph ? m_doc->GetRootLocation(m_doc->GetSceneSet(hit.paragraph)) : nullptr;
        break;
    case L::COL_THREADS: {
        hit.paragraph = HeadingAtOrBefore(para, PT_SCENE);
        // With X2 = 200 and the column at 8000 the cells start at 8600, so x = 9050 gives 450 /
        // 200 = 2, the third thread. The free space before the cells counts as the first thread.
        const int index = std::max(0, (x - m_layout.left[L::COL_THREADS] - 3 * X2) / std::max(1, X2));
        if (index < int(m_layout.threads.size()))
            hit.element = m_layout.threads[index].thread;
        break;
    }
    default: break;
    }
    return hit;
}

void CTimelineExplorerView::OnLButtonDown(CPoint point)
{
    const HIT hit = HitTest(point);
    if (!hit.paragraph)
        return;
    // Following is off before the document changes, so an OnUpdate caused by this click does not
    // centre the scene and move it away from the pointer.
    FollowOff off(m_follow);
    m_doc->UpdateCurrentPara(this, hit.paragraph);
    if (hit.column == CTimelineLayout::COL_LOCATIONS && hit.element)
        m_doc->SetCurrentLocation(this, hit.element);
    else if (hit.column == CTimelineLayout::COL_THREADS && hit.element)
        m_doc->SetCurrentElement(this, hit.element);
    // The scene clicked shows whole, scrolled as little as needed.
    BringIntoView(m_layout.SpanOf(m_doc->GetCurrentScene()), false);
}

void CTimelineExplorerView::OnLButtonDblClk(CPoint point)
{
    const HIT hit = HitTest(point);
    if (!m_window)
        return;
    // ActivateViewClass gets only a class name and no paragraph, so the place in the script has to
    // be selected beforehand, by the single click.
    switch (hit.column) {
    case CTimelineLayout::COL_RULER: m_window->ActivateViewClass("CTaviView"); break;
    case CTimelineLayout::COL_ACTS: m_window->ActivateViewClass("CActFormView"); break;
    case CTimelineLayout::COL_SEQUENCES: m_window->ActivateViewClass("CSequenceFormView"); break;
    case CTimelineLayout::COL_SCENES:
        m_window->ActivateViewClass(m_doc->IsTrackingMode() ? "CBreakdownHeaders" : "CSceneFormView");
        break;
    case CTimelineLayout::COL_LOCATIONS:
        // The location's property sheet, the timeline keeping the focus.
        if (hit.element) {
            m_doc->SetCurrentLocation(this, hit.element);
            m_doc->OpenPropertySheet(ET_LOCATION, false);
        }
        break;
    case CTimelineLayout::COL_THREADS:
        if (hit.element)
            m_doc->DoCmdThreadProps(hit.element);
        break;
    default: break;
    }
}

bool CTimelineExplorerView::OnKey(int key)
{
    FollowOff off(m_follow);
    switch (key) {
    case PK_UP: m_doc->GotoPrevHeading(PT_SCENE); break;
    case PK_DOWN: m_doc->GotoNextHeading(PT_SCENE); break;
    case PK_ESCAPE: m_doc->UpdateCurrentPara(this, nullptr); break;
    // False tells the caller that the key was not used here.
    default: return false;
    }
    return true;
}

void CTimelineExplorerView::OnUpdate(const void* sender, int hint, void* object)
{
    switch (hint) {
    case HINT_DOCUMENT_CHANGED:
        DeleteFonts();
        // Fonts, spans and columns are all dropped, since none of them may be carried over to
        // changed content.
        m_layoutNeeded = m_spansNeeded = true;
        Invalidate();
        return;
    case HINT_CURRENT_SCENE:
        Invalidate();
        // With m_follow set, the change came from elsewhere and the scene is centred; otherwise
        // the timeline made it and scrolls only as far as needed.
        BringIntoView(m_layout.SpanOf(m_doc->GetCurrentScene()), m_follow);
        return;
    default: break;
    }
    // The spans hold the script's paragraphs and times: any other change of the script
    // builds them again before the next paint; a change of the selection only repaints.
    if (hint < HINT_CURRENT_PARAGRAPH || hint > HINT_CURRENT_LOCATION)
        m_spansNeeded = true;
    // The range test above counts on the selection hints lying together in number. A hint for a
    // change of the script placed between them would repaint stale spans.
    Invalidate();
}

CString CTimelineExplorerView::GetStatusText(CPoint point) const
{
    // HitTest may have to bring the layout up to date and is therefore not const; the cast lets
    // this const query use it.
    auto* self = const_cast<CTimelineExplorerView*>(this);
    const HIT hit = self->HitTest(point);
    if (hit.column == CTimelineLayout::COL_RULER)
        return CString();
    if (hit.column == CTimelineLayout::COL_THREADS && hit.element) {
        // The cast holds because HitTest takes the element of this column from the layout's thread
        // list alone.
        return hit.element->GetName() + static_cast<CThread*>(hit.element)->GetLabel(true);
    }
    if (hit.element)
        return hit.element->GetName();
    return hit.paragraph ? m_doc->GetHeadingLabel(hit.paragraph, 0) : CString();
}

std::vector<CSinglePageView::MENU_ITEM> CTimelineExplorerView::GetContextMenu() const
{
    return {{ID_SPLIT_EXPLORER, "Split Explorer    \tShift+F11"}};
}
