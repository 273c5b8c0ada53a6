/*
 * Decides what the print dialogs allow after each user action, and computes the progress display
 * and the page setup sample. CScriptPrintModel keeps a reference to the caller's page list, so the
 * edit's text and "All" act directly on the pages that will be printed. OnOK receives no page text
 * and judges the selection as it stands, so EditLeft has to run before it when the edit was
 * changed. The remaining functions keep no state between calls.
 */
#include "format/PrintDialogs.h"

#include "common/DrawHelpers.h"
#include "format/CPageList.h"
#include "format/CPageRangeModel.h"
#include "format/TPrint.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

#include <algorithm>
#include <cstdlib>

void MyPrintPrinterChanged(int dw, int dh, bool noPageNumbers, bool singlePage, bool noSelection,
                           PRINT_RANGE_STATE& state)
{
    // A difference of exactly 4 still passes. After a reset, a later printer that fits enables the
    // choices again but leaves "All" checked.
    if (std::abs(dw) > 4 || std::abs(dh) > 4) {
        state.all = true;
        state.pagesChecked = false;
        state.pagesEnabled = false;
        state.selectionEnabled = false;
        return;
    }
    state.pagesEnabled = !noPageNumbers && !singlePage;
    state.selectionEnabled = !noSelection;
}

CScriptPrintModel::CScriptPrintModel(int printMode, CPageList& pages, bool hasRevisionAnchor)
    : m_printMode(printMode), m_pages(pages), m_hasAnchor(hasRevisionAnchor), m_jobPages(pages.CountJobPages())
{
    bool excluded = false;
    // Only an exclusion on a page of the job counts; one on a page outside it leaves "All" checked
    // and the edit empty.
    for (CPage* p = pages.GetNext(nullptr); p; p = pages.GetNext(p))
        excluded = excluded || ((p->m_flags & PAGE_JOB) && (p->m_flags & PAGE_EXCLUDED));
    m_pagesChecked = excluded;
    if (excluded)
        m_pageText = pages.FormatRange();
}

CString CScriptPrintModel::GetAllText() const { return CString::Formatted("All %d pages", m_jobPages); }

CString CScriptPrintModel::GetExampleText() const
{
    return CString("Enter page numbers and/or page ranges separated by commas. For example:  ") +
           (m_hasAnchor ? "7A, 15B-25" : "7, 10-15, 25");
}

void CScriptPrintModel::PrinterChanged(int dw, int dh) { m_printerFits = dw >= -1 && dw <= 16 && dh >= 0 && dh <= 16; }

bool CScriptPrintModel::EditLeft(CString& text, bool report)
{
    bool changed = false;
    text = CPageRangeModel::RemoveBlanks(text, changed);
    if (text.IsEmpty())
        m_pagesChecked = false;
    m_pageText = text;
    // Empty text is parsed too, so the selection follows the edit, but without a report.
    m_pages.ParseRange(text, report && !text.IsEmpty());
    return changed;
}

void CScriptPrintModel::SelectEnded(bool ok)
{
    if (ok) {
        m_pageText = m_pages.FormatRange();
        // A selection whose text comes out empty falls back to "All".
        m_pagesChecked = !m_pageText.IsEmpty();
    } else {
        m_pages.ParseRange(m_pageText, false);
    }
}

CScriptPrintModel::OK_RESULT CScriptPrintModel::OnOK(bool titleChecked, bool allChecked, bool forPreview,
                                                     CString& message)
{
    m_titlePage = titleChecked;
    // Comes before the preview's early return, so a preview also gets all pages when "All" is
    // checked.
    if (allChecked) {
        m_pagesChecked = false;
        m_pages.SetFlags(false, PAGE_EXCLUDED);
    }
    if (forPreview)
        return OK_PRINT;
    // A title page alone is enough to print, except in the three modes named here, which need a
    // script page even with the title page checked.
    const bool counted = !m_titlePage || m_printMode == PRINT_FIRST_PRODUCTION ||
                         m_printMode == PRINT_REVISION_SET || m_printMode == PRINT_WHITE;
    if (counted && m_pages.GetCount(true) == 0) {
        message = "No pages have been selected for printing";
        return OK_REFUSED;
    }
    // With 118 of 120 job pages selected, these two modes ask first; a revision set prints without
    // the question.
    if ((m_printMode == PRINT_FIRST_PRODUCTION || m_printMode == PRINT_WHITE) &&
        m_pages.GetCount(true) < m_pages.CountJobPages()) {
        message = CString("Notice: When printing a ") +
                  (m_printMode == PRINT_FIRST_PRODUCTION ? "first production draft" : "white draft") +
                  ", you must print all the pages if you wish to lock the draft afterwards." +
                  "\r\n\r\nClick OK to print anyway, or click Cancel to return to the Print dialog.";
        return OK_ASK_NOTICE;
    }
    return OK_PRINT;
}

PRINT_PROGRESS PrintProgress(int fromPage, int toPage, int currentPage)
{
    PRINT_PROGRESS p;
    // Never negative, which std::clamp below relies on for its upper bound. Pages 5 to 14 give 10,
    // and page 7 then shows "3 of 10"; a current page outside the range stops at 0 or 10.
    p.range = std::max(toPage - fromPage + 1, 0);
    const int done = std::clamp(currentPage - fromPage + 1, 0, p.range);
    p.text = CString::Formatted("%d of %d", done, p.range);
    p.position = done;
    return p;
}

bool DrawPageSetupSample(CDC* dc, CRect rect, int kind, int columns, int rows)
{
    if (!dc || kind < 1 || kind > 4)
        return false;
    // True with nothing drawn: the empty sample is intended, so the caller must not fall back to
    // the default picture.
    if (kind == 4)
        return true;
    // The restore at the end takes the pen out of the device context before the pen is destroyed,
    // so no return may be added in between.
    const int saved = dc->SaveDC();
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    dc->SelectObject(&pen);
    // Without a fill, Rectangle draws outlines only.
    dc->SelectStockObject(NULL_BRUSH);
    const int w = rect.Width(), h = rect.Height();
    if (kind == 1) {
        rect.DeflateRect(1, 1);
        // Both heights follow the longer side: at 800 by 600 the band is 100 high and the gap
        // below it 80. On a very flat area the body has no room and is left out.
        const int d = std::max(rect.Width(), rect.Height());
        const CRect band(rect.left, rect.top, rect.right, rect.top + d / 8);
        dc->Rectangle(band.left, band.top, band.right, band.bottom);
        dc->FillSolidRect(CRect(band.left, band.top, band.left + band.Width() / 3, band.bottom), RGB(0, 0, 0));
        const int bodyTop = band.bottom + d / 10;
        if (bodyTop < rect.bottom)
            dc->Rectangle(rect.left, bodyTop, rect.right, rect.bottom);
    } else if (kind == 2) {
        // The minimum of 4 keeps the step above zero on a tiny area, where the loop would
        // otherwise never end.
        const int step = std::max(std::max(w, h) / 12, 4);
        for (int y = rect.top + step; y < rect.bottom; y += step) {
            dc->MoveTo(rect.left, y);
            dc->LineTo(rect.right, y);
        }
    } else {
        // At least 1 each way, as both are divisors below. On a wide page, 2 columns by 5 rows
        // become 5 across and 2 down.
        int across = std::max(columns, 1), down = std::max(rows, 1);
        if (w > h)
            std::swap(across, down);
        for (int c = 1; c < across; c++) {
            // Multiplying before dividing keeps rounding from adding up: a width of 100 in 3 gives
            // lines at 33 and 66, and the last cell ends exactly at 100.
            const int x = rect.left + w * c / across;
            dc->MoveTo(x, rect.top);
            dc->LineTo(x, rect.bottom);
        }
        for (int r = 1; r < down; r++) {
            const int y = rect.top + h * r / down;
            dc->MoveTo(rect.left, y);
            dc->LineTo(rect.right, y);
        }
        static const char kText[] = "The rain in Spain falls mainly on the plain.\r\nNow is the time for all good men to "
                                    "come to the aid of their country.";
        for (int r = 0; r < down; r++)
            for (int c = 0; c < across; c++) {
                CRect cell(rect.left + w * c / across, rect.top + h * r / down, rect.left + w * (c + 1) / across,
                           rect.top + h * (r + 1) / down);
                const int cw = cell.Width(), ch = cell.Height();
                // The bottom inset is twice the top one: an 80 by 40 cell leaves 60 by 25 for the
                // text.
                cell.DeflateRect(cw / 8, ch / 8, cw / 8, ch / 4);
                DrawTextAligned(dc, kText, -1, cell, DT_WORDBREAK);
            }
    }
    dc->RestoreDC(saved);
    return true;
}
