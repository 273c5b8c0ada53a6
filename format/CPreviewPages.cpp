/*
 * Pages through a print range, works out where the sheets lie in a window and draws them through
 * an IPreviewSource. The range and the current page live in m_info, which is also what the source
 * receives, so drawing changes the current page and puts it back afterwards. The scale from
 * GetScale feeds GetVirtualSize and PlacePages, and DrawPages paints at those places. RenderPages
 * sends pages to another device and holds the busy flag meanwhile, which keeps DrawPages from
 * painting.
 */
#include "format/CPreviewPages.h"

#include "common/DrawHelpers.h"
#include "platform/gdi/CCairoDC.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

// The paper of the printer in device units (its printable area when it reports none).
CSize PaperOf(const DEVICE_CAPS& caps)
{
    const int w = caps.physicalWidth > 0 ? caps.physicalWidth : caps.horzRes;
    const int h = caps.physicalHeight > 0 ? caps.physicalHeight : caps.vertRes;
    // At least one unit each way, because GetScale divides by both sides.
    return CSize(std::max(w, 1), std::max(h, 1));
}

} // namespace

CPreviewPages::CPreviewPages(const DEVICE_CAPS& printer) : m_printer(printer)
{
    // The range has to be set before SetPrinter, which clamps the current page into it.
    m_info.m_bPreview = TRUE;
    m_info.SetMinPage(1);
    m_info.SetMaxPage(1);
    m_info.m_nCurPage = 1;
    m_info.m_strPageDesc = "Page %u of %u\nPages %u-%u of %u";
    SetPrinter(printer, 0);
}

void CPreviewPages::SetPrinter(const DEVICE_CAPS& caps, int printKind)
{
    m_printer = caps;
    const CSize paper = PaperOf(caps);
    m_pages = printKind == 2 || paper.cx > paper.cy ? 1 : 2;
    m_info.m_nNumPreviewPages = UINT(m_pages);
    // Going through SetCurrentPage brings the kept page into the range again.
    SetCurrentPage(std::max(GetCurrentPage(), GetMinPage()));
}

void CPreviewPages::SetPageRange(UINT minPage, UINT maxPage)
{
    m_info.SetMinPage(minPage);
    m_info.SetMaxPage(maxPage);
    // Clamps the old page into the new range: page 9 becomes 5 when the range shrinks to 1..5.
    SetCurrentPage(GetCurrentPage());
}

bool CPreviewPages::SetCurrentPage(UINT page)
{
    // std::clamp requires its lower bound not to exceed the upper one, so an empty range is
    // handled first; the current page then rests on the minimum.
    if (GetMaxPage() < GetMinPage()) {
        m_info.m_nCurPage = GetMinPage();
        return false;
    }
    m_info.m_nCurPage = std::clamp(page, GetMinPage(), GetMaxPage());
    return true;
}

void CPreviewPages::SetPagesRequested(int pages)
{
    m_pages = std::clamp(pages, 1, 2);
    m_info.m_nNumPreviewPages = UINT(m_pages);
}

int CPreviewPages::GetPagesShown() const
{
    if (GetMaxPage() < GetMinPage())
        return 0;
    if (m_zoom != ZOOM_OUT || m_pages < 2)
        return 1;
    // With two pages requested and a range of 1..5, page 5 stands alone.
    return GetCurrentPage() + 1 <= GetMaxPage() ? 2 : 1;
}

bool CPreviewPages::NextPage()
{
    if (!CanGoNext())
        return false;
    // Steps by the pages requested. In 1..5 with two pages, the first page shown goes 1, 3, 5; in
    // 1..4 it stops at 3, since CanGoNext sees that page 4 is already visible.
    const int step = m_zoom == ZOOM_OUT ? m_pages : 1;
    return SetCurrentPage(std::min(GetCurrentPage() + UINT(step), GetMaxPage()));
}

bool CPreviewPages::PriorPage()
{
    if (!CanGoPrior())
        return false;
    const UINT step = UINT(m_zoom == ZOOM_OUT ? m_pages : 1);
    // The step is cut to the distance from the minimum before subtracting, because the unsigned
    // page number would wrap below zero. From page 2 with two pages it goes back one, to page 1.
    return SetCurrentPage(GetCurrentPage() - std::min(step, GetCurrentPage() - GetMinPage()));
}

void CPreviewPages::LastPage()
{
    // Starts one page early so that the last two pages are both visible: 1..5 opens at 4.
    const UINT back = m_zoom == ZOOM_OUT && m_pages == 2 && GetMaxPage() > GetMinPage() ? 1 : 0;
    SetCurrentPage(GetMaxPage() - back);
}

int CPreviewPages::OnMouseWheel(int delta)
{
    // The accumulator is kept across turns, so that small deltas add up.
    m_wheel += delta;
    int moved = 0;
    // A delta of -300 makes two forward turns and leaves -60 for the next call. A notch is used up
    // even when the page cannot move, so turns made at either end do not pile up.
    while (m_wheel <= -120) {
        m_wheel += 120;
        if (NextPage())
            moved++;
    }
    while (m_wheel >= 120) {
        m_wheel -= 120;
        if (PriorPage())
            moved--;
    }
    return moved;
}

bool CPreviewPages::ZoomIn()
{
    if (m_zoom >= ZOOM_IN)
        return false;
    m_zoom++;
    return true;
}

bool CPreviewPages::ZoomOut()
{
    if (m_zoom <= ZOOM_OUT)
        return false;
    m_zoom--;
    return true;
}

void CPreviewPages::SetZoom(int zoom) { m_zoom = std::clamp(zoom, int(ZOOM_OUT), int(ZOOM_IN)); }

CString CPreviewPages::GetStatusText() const
{
    const CString& desc = m_info.m_strPageDesc;
    const int feed = desc.Find('\n');
    // The number of pages in the range, zero when it is empty; the subtraction is unsigned and
    // must not run then.
    const UINT count = GetMaxPage() >= GetMinPage() ? GetMaxPage() - GetMinPage() + 1 : 0;
    const int shown = GetPagesShown();
    // A description without a line feed serves as the single-page text whatever number of pages is
    // shown. The single text receives two unsigned values and the double text three, so the
    // placeholders in the description must agree.
    if (shown <= 1 || feed < 0) {
        const CString one = feed < 0 ? desc : desc.Left(feed);
        return CString::Formatted(one.GetString(), GetCurrentPage(), count);
    }
    const CString two = desc.Mid(feed + 1);
    return CString::Formatted(two.GetString(), GetCurrentPage(), GetCurrentPage() + UINT(shown) - 1, count);
}

double CPreviewPages::GetScale(CSize client, double pixelsPerInch) const
{
    const CSize paper = PaperOf(m_printer);
    const int pages = m_zoom == ZOOM_OUT ? std::max(m_pages, 1) : 1;
    // A margin lies on both sides of each page and a shadow beside each. The floor of 16 pixels
    // keeps the scale positive in a tiny window.
    const double width = std::max<double>(client.cx - kMargin * (pages + 1) - kShadow * pages, 16);
    const double height = std::max<double>(client.cy - 2 * kMargin - kShadow, 16);
    // For two pages of 2550 x 3300 units in a 1000 x 800 window, the width left is 1000 - 36 - 6 =
    // 958 and the height 773. The scale is the smaller of 958 / 5100 and 773 / 3300, about 0.188.
    const double fit = std::min(width / (double(paper.cx) * pages), height / paper.cy);
    if (m_zoom == ZOOM_OUT)
        return fit;
    // One page across the window, then the page at its own size (or twice across, on a
    // window so large that its own size is smaller).
    const double across = width / paper.cx;
    if (m_zoom == ZOOM_MIDDLE)
        return std::max(across, fit);
    const double own = pixelsPerInch / std::max(m_printer.logPixelsX, 1);
    // In that same window one page across gives 973 / 2550, about 0.38. At 96 pixels and 300 units
    // per inch the page's own scale is 0.32, which would be smaller than the middle zoom, so twice
    // across is used.
    return own > across ? own : 2 * across;
}

CSize CPreviewPages::GetVirtualSize(CSize client, double pixelsPerInch) const
{
    if (m_zoom == ZOOM_OUT)
        return client;
    const CSize paper = PaperOf(m_printer);
    const double scale = GetScale(client, pixelsPerInch);
    const int w = int(std::lround(paper.cx * scale)) + 2 * kMargin + kShadow;
    const int h = int(std::lround(paper.cy * scale)) + 2 * kMargin + kShadow;
    // Never smaller than the window, so that PlacePages can centre a page that leaves room to
    // spare.
    return CSize(std::max(w, int(client.cx)), std::max(h, int(client.cy)));
}

std::vector<CPreviewPages::PAGE_PLACE> CPreviewPages::PlacePages(CSize client, double pixelsPerInch) const
{
    std::vector<PAGE_PLACE> places;
    const int shown = GetPagesShown();
    if (shown == 0)
        return places;
    const CSize paper = PaperOf(m_printer);
    const double scale = GetScale(client, pixelsPerInch);
    const int w = std::max(int(std::lround(paper.cx * scale)), 1);
    const int h = std::max(int(std::lround(paper.cy * scale)), 1);
    const CSize area = GetVirtualSize(client, pixelsPerInch);
    // The pages as a group in the middle of the area (the slot of a missing second page
    // stays empty, so one page does not jump when the last one is reached).
    const int slots = m_zoom == ZOOM_OUT ? m_pages : 1;
    const int total = slots * w + (slots - 1) * (kMargin + kShadow);
    // In the 1000 x 800 example each page is 479 x 620 pixels and the group 973 wide, so the pages
    // start at x = 13 and x = 507, with y = 88.
    int x = std::max(int(kMargin), (area.cx - total) / 2);
    const int y = std::max(int(kMargin), (area.cy - h - kShadow) / 2);
    for (int i = 0; i < shown; i++) {
        places.push_back({GetCurrentPage() + UINT(i), CRect(x, y, x + w, y + h)});
        x += w + kMargin + kShadow;
    }
    return places;
}

void CPreviewPages::DrawUnprintableMargins(CDC* dc, COLORREF pageColor) const
{
    const CSize paper = PaperOf(m_printer);
    const int left = m_printer.physicalOffsetX, top = m_printer.physicalOffsetY;
    const int right = left + m_printer.horzRes, bottom = top + m_printer.vertRes;
    if (left <= 0 && top <= 0 && right >= paper.cx && bottom >= paper.cy)
        return;
    LightenColor(pageColor, 200);
    const int saved = dc->SaveDC();
    // The ring is given in device units, so the mapping set up by the source is put aside here and
    // brought back by RestoreDC.
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    // The outer edge, then the inner one backwards: a ring without outline.
    const CPoint ring[10] = {{0, 0},           {paper.cx, 0},     {paper.cx, paper.cy}, {0, paper.cy},
                             {0, 0},           {left, top},       {left, bottom},       {right, bottom},
                             {right, top},     {left, top}};
    // The two edges run in opposite directions, which leaves the printable area unfilled under
    // either polygon fill mode. The line joining them is travelled both ways and encloses nothing.
    CBrush brush;
    brush.CreateSolidBrush(pageColor);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    dc->Polygon(ring, 10);
    // The brush must be out of the device context before it is destroyed at the end of this
    // function.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->RestoreDC(saved);
}

// Leaves m_info on the page drawn; DrawPages restores the current page after its loop.
void CPreviewPages::DrawPageAt(_cairo* cr, double scale, UINT page, IPreviewSource& source, bool showUnprintable)
{
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    if (source.DrawsFromPrintableArea())
        cairo_translate(cr, m_printer.physicalOffsetX, m_printer.physicalOffsetY);
    {
        CCairoDC dc(cr, m_printer);
        dc.SetPrinting(TRUE);
        m_info.m_nCurPage = page;
        m_info.m_rectDraw = CRect(0, 0, m_printer.horzRes, m_printer.vertRes);
        source.PrepareDC(&dc, &m_info);
        if (showUnprintable)
            DrawUnprintableMargins(&dc, source.GetPageColor(page));
        // Converted only after PrepareDC, which may set the mapping: the source sees the rectangle
        // in device units there and in logical units in DrawPage.
        dc.DPtoLP(&m_info.m_rectDraw);
        source.DrawPage(&dc, m_info);
    }
    cairo_restore(cr);
}

void CPreviewPages::DrawPages(_cairo* cr, CSize client, CPoint scroll, IPreviewSource& source, bool showUnprintable,
                              double pixelsPerInch)
{
    if (m_busy)
        return;
    const UINT first = GetCurrentPage();
    const double scale = GetScale(client, pixelsPerInch);
    m_info.m_bContinuePrinting = TRUE;
    // The places are computed once, before the first page is drawn, so the changes DrawPageAt
    // makes to the current page do not shift them.
    for (const PAGE_PLACE& place : PlacePages(client, pixelsPerInch)) {
        const double x = place.rect.left - scroll.x, y = place.rect.top - scroll.y;
        const double w = place.rect.Width(), h = place.rect.Height();
        cairo_save(cr);
        // The shadow along the right and the bottom edge, then the frame.
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_rectangle(cr, x + w, y + double(kShadow), double(kShadow), h);
        cairo_rectangle(cr, x + double(kShadow), y + h, w, double(kShadow));
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 2);
        // A line two pixels wide centred one pixel outside the paper covers none of the page.
        cairo_rectangle(cr, x - 1, y - 1, w + 2, h + 2);
        cairo_stroke(cr);
        const COLORREF paper = ResolvePaletteColor(source.GetPageColor(place.page));
        cairo_set_source_rgb(cr, GetRValue(paper) / 255.0, GetGValue(paper) / 255.0, GetBValue(paper) / 255.0);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        // cairo_fill clears the path, so the rectangle is laid again for the clip, which keeps
        // page contents off the frame and shadow. The translation follows, as the rectangle is in
        // window coordinates.
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        DrawPageAt(cr, scale, place.page, source, showUnprintable);
        cairo_restore(cr);
    }
    m_info.m_nCurPage = first;
}

bool CPreviewPages::RenderPages(CDC* target, IPreviewSource& source, UINT first, UINT last)
{
    if (!target || first > last)
        return false;
    const UINT current = GetCurrentPage();
    m_busy = true;
    target->SetPrinting(TRUE);
    // Works on a copy, so the range exported does not replace the range previewed.
    CPrintInfo info = m_info;
    info.SetMinPage(first);
    info.SetMaxPage(last);
    for (UINT page = first; page <= last; page++) {
        info.m_nCurPage = page;
        source.PrepareDC(target, &info);
        info.m_rectDraw = CRect(0, 0, m_printer.horzRes, m_printer.vertRes);
        target->DPtoLP(&info.m_rectDraw);
        source.DrawPage(target, info);
        // Leaves before the increment, which would wrap to zero and never end if last were the
        // largest UINT.
        if (page == last)
            break;
    }
    m_busy = false;
    m_info.m_nCurPage = current;
    return true;
}
