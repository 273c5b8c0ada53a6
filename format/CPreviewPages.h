// CPreviewPages: a print preview without its window. It keeps the previewed range (the
// print info's minimum and maximum page), the page shown first, one or two pages side by
// side, the zoom, the wheel's accumulator and the busy flag; it places the pages in a
// window and draws them there through the same CDC calls the print job and the PDF make,
// on a Cairo context scaled from the printer's device units to the window's pixels.
//
// Device convention: a page is drawn on a device of the printer's capabilities whose
// origin is the paper's corner (as the printer DC of the print job is), so the preview,
// the paper and the exports are one drawing.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/DeviceCaps.h"

#include <vector>

class CDC;
struct _cairo;

// What a preview shows: the previewed view's printing hooks.
class IPreviewSource {
public:
    virtual ~IPreviewSource() = default;
    // Before each page is drawn on a device context (the job's OnPrepareDC).
    virtual void PrepareDC(CDC* dc, CPrintInfo* info) {}
    // Draws the print info's current page.
    virtual void DrawPage(CDC* dc, CPrintInfo& info) = 0;
    // Whether the page is drawn from the printable area's corner (as the reports draw)
    // rather than from the paper's.
    virtual bool DrawsFromPrintableArea() const { return false; }
    // The paper colour of a page.
    virtual COLORREF GetPageColor(UINT page) { return RGB(255, 255, 255); }
    // The label of a page ("%d" by default); true when the label is the page's own (it
    // becomes the PDF's page label and outline title).
    virtual bool GetPageLabel(UINT page, CString& label)
    {
        label = CString::Formatted("%u", page);
        return false;
    }
};

class CPreviewPages {
public:
    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };
    // Gap around and between pages, in window pixels.
    enum { kMargin = 12, kShadow = 3 };

    explicit CPreviewPages(const DEVICE_CAPS& printer = VirtualPrinterCaps());

    // ---- the printer of the previewed job. Print kind 2 and landscape paper show one
    // page at a time, else two; the first page shown is kept (at least the minimum).
    void SetPrinter(const DEVICE_CAPS& caps, int printKind);
    const DEVICE_CAPS& GetPrinter() const { return m_printer; }
    CPrintInfo& GetInfo() { return m_info; }
    const CPrintInfo& GetInfo() const { return m_info; }

    // ---- pages
    // The range previewed; the page shown is clamped into it.
    void SetPageRange(UINT minPage, UINT maxPage);
    UINT GetMinPage() const { return m_info.GetMinPage(); }
    UINT GetMaxPage() const { return m_info.GetMaxPage(); }
    // The first page shown, clamped to the range; false when the range is empty.
    bool SetCurrentPage(UINT page);
    UINT GetCurrentPage() const { return m_info.m_nCurPage; }
    // Pages side by side as set (1 or 2), and as shown: a second page past the maximum
    // is not shown. Zoomed in, one page is shown.
    void SetPagesRequested(int pages);
    int GetPagesRequested() const { return m_pages; }
    int GetPagesShown() const;
    bool IsPageInRange(long page) const { return page >= long(GetMinPage()) && page <= long(GetMaxPage()); }
    bool CanGoNext() const { return GetCurrentPage() + UINT(GetPagesShown()) <= GetMaxPage(); }
    bool CanGoPrior() const { return GetCurrentPage() > GetMinPage(); }
    // Next and prior move by the pages shown (one when zoomed in); false at the ends.
    bool NextPage();
    bool PriorPage();
    void FirstPage() { SetCurrentPage(GetMinPage()); }
    void LastPage();
    // A wheel turn (120 a notch) adds to the accumulator; each whole notch toward the
    // user shows the next page, away from the user the prior one. Answers the pages moved
    // (negative backwards).
    int OnMouseWheel(int delta);

    // ---- zoom: the whole pages, one page across the window, the page at its size
    int GetZoom() const { return m_zoom; }
    bool ZoomIn();
    bool ZoomOut();
    void SetZoom(int zoom);

    // ---- the status text: the print info's page description ("Page %u of %u\nPages
    // %u-%u of %u"), its first half for one page and its second for two.
    CString GetStatusText() const;

    // ---- geometry in window pixels (a window of `client` pixels, at `pixelsPerInch`)
    // Screen pixels per printer device unit.
    double GetScale(CSize client, double pixelsPerInch = 96.0) const;
    // The size of the area the pages need (the window's size unless zoomed).
    CSize GetVirtualSize(CSize client, double pixelsPerInch = 96.0) const;
    struct PAGE_PLACE {
        UINT page;
        CRect rect; // the paper, in pixels of the virtual area
    };
    std::vector<PAGE_PLACE> PlacePages(CSize client, double pixelsPerInch = 96.0) const;

    // ---- drawing
    // The shown pages into a window's Cairo context, whose user units are the window's
    // pixels, scrolled by `scroll`: frame, shadow and paper, then each page through the
    // source on a device of the printer's capabilities. Nothing while busy.
    void DrawPages(_cairo* cr, CSize client, CPoint scroll, IPreviewSource& source, bool showUnprintable = false,
                   double pixelsPerInch = 96.0);
    // One page at a scale into a Cairo context whose origin is the paper's corner.
    void DrawPageAt(_cairo* cr, double scale, UINT page, IPreviewSource& source, bool showUnprintable = false);
    // Pages first..last drawn onto another device context (a metafile, a raster) with
    // the printer as its attribute context, marked printing, positions as on the sheet.
    // False when first > last.
    bool RenderPages(CDC* target, IPreviewSource& source, UINT first, UINT last);
    // The band between the paper's edge and the printable area, filled in the page
    // colour lightened (device units of the printer).
    void DrawUnprintableMargins(CDC* dc, COLORREF pageColor) const;

    // Set while pages are rendered for printing or export: the preview does not paint.
    bool IsBusy() const { return m_busy; }
    void SetBusy(bool busy) { m_busy = busy; }

private:
    DEVICE_CAPS m_printer;
    CPrintInfo m_info;
    int m_pages = 2;
    int m_zoom = ZOOM_OUT;
    int m_wheel = 0;
    bool m_busy = false;
};
