// The print job of the script: what the print loop of a print or a preview asks of the
// engine before, during and after it prints the pages.
#include "format/TPrint.h"

#include "common/Diagnostics.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CMeasureDC.h"
#include "platform/gdi/CPrintInfo.h"

#include <algorithm>

namespace {

// Stands in when m_host is null, so the job methods can call the host without a null test.
TPrint::JOB_HOST g_noHost;

} // namespace

// The text before the newline takes two numbers and the text after it three, so each half needs
// its own arguments when formatted.
const char* TPrint::PageDescription() const
{
    switch (m_printMode) {
    case PRINT_REVISION_SET: return "Preview page %u of %u\nPreview page %u-%u of %u";
    case PRINT_SIDES: return "Side Page %u of %u\nSide pages %u-%u of %u";
    default: return "Page %u of %u\nPages %u-%u of %u (0=Title Page)";
    }
}

// False ends the job before it begins. The page range is set last, because it needs both the built
// pages and the title page choice from the dialog.
bool TPrint::OnPreparePrinting(CPrintInfo& info)
{
    JOB_HOST& host = m_host ? *m_host : g_noHost;
    host.SetPrintJobName("SCRIPT: " + host.GetRevisionSetName(m_printMode, m_draftNumber));
    // The dialog offers the pages of the job, so they must exist before it opens.
    if (!Shown().GetCount()) {
        // No job device exists yet, so a measuring context in twips stands in. OnBeginPrinting
        // lays the pages out again for the real device.
        if (!m_setup.m_metricsValid) {
            CMeasureDC printer;
            printer.SetMapMode(MM_TWIPS);
            PrepareDevice(&printer);
            m_setup.m_font.DeleteFont();
        }
        BuildAllPages();
    }
    bool titlePage = true;
    if (!info.m_bPreview && !info.m_bDirect) {
        bool previewButton = false;
        if (!host.ShowPrintDialog(info, titlePage, previewButton)) {
            // When the dialog was left through its preview button, the pages stay built although
            // the answer is false.
            if (!previewButton)
                ReleaseJobPages();
            return false;
        }
    }
    const int pages = Shown().GetCount(true);
    // A job without script pages can still print its title page, so both must be missing before it
    // is dropped.
    if (!info.m_bPreview && pages == 0 && !titlePage) {
        ReleaseJobPages();
        return false;
    }
    // Page 0 is the title page. A job of 12 pages without it has the limits 0 to 12 and prints
    // from 1 to 12.
    info.SetMinPage(0);
    info.SetMaxPage(UINT(pages));
    info.SetFromPage(titlePage ? 0 : 1);
    info.SetToPage(UINT(pages));
    Shown().SetRunIndices();
    return true;
}

// Fits the job to the device that will really draw it. The print origin is set before the font is
// dropped and PrepareDevice runs, so the device is prepared under the new origin.
void TPrint::OnBeginPrinting(CDC* dc, CPrintInfo& info)
{
    TraceStep("TPrint::OnBeginPrinting()");
    JOB_HOST& host = m_host ? *m_host : g_noHost;
    dc->SetMapMode(MM_TWIPS);
    m_metricsStale = 0;
    m_sheetOpen = 0;
    host.TimingCalc();
    host.ClearRunningTimes();
    const bool fromPreview = !info.m_bPreview && host.IsPrintingFromPreview();
    // The preview shows the faces its own prints and exports use, so that the preview,
    // the paper printed from it and the PDF are one drawing.
    m_setup.m_printOrigin = info.m_bPreview ? 1 : fromPreview ? 2 : 0;
    m_setup.m_font.DeleteFont();
    if (fromPreview) {
        // The pages previewed are the pages printed.
        m_printOrigin = 2;
        PrepareDevice(dc);
    } else {
        m_printOrigin = 0;
        PrepareDevice(dc);
        // A pending preview request keeps the pages that are already built; otherwise they are
        // rebuilt for this device.
        if (!host.TakePreviewRequest())
            BuildAllPages();
    }
    const int pages = Shown().GetCount(true);
    info.SetMinPage(0);
    info.SetMaxPage(UINT(pages));
    // The rebuild can give fewer pages than the dialog offered: an end page of 120 becomes 118 if
    // 118 pages are left.
    info.SetToPage(std::min(info.GetToPage(), UINT(pages)));
    info.m_strPageDesc = PageDescription();
    SetStatusbarPanes();
    if (info.m_bPreview && m_printMode != PRINT_SIDES) {
        // The preview opens at the page of the current paragraph.
        const CParagraph* para = host.GetCurrentParagraph();
        if (para && m_printMode == PRINT_OUTSTANDING)
            para = para->GetTwin();
        const CPage* page = para ? Shown().FindPageOf(para, -1) : nullptr;
        const int at = page && page->IsJobPage() ? Shown().PositionOf(page, true) : 1;
        // The inner max keeps the upper bound at 1 or more, since std::clamp needs ordered bounds
        // even when there are no pages.
        info.m_nCurPage = UINT(std::clamp(at, 1, std::max(pages, 1)));
    }
}

// Lays the pages out again in the middle of a job after a format change. The flag is cleared
// first, so the work is done once per change; info may be null.
void TPrint::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    TraceStep("TPrint::OnPrepareDC()");
    if (!m_formatChanged)
        return;
    m_formatChanged = 0;
    PrepareDevice(dc);
    BuildAllPages();
    if (info) {
        info->SetMinPage(0);
        info->SetMaxPage(UINT(Shown().GetCount(true)));
    }
    SetStatusbarPanes();
}

void TPrint::OnPrint(CDC* dc, CPrintInfo& info)
{
    TraceStep("TPrint::OnPrint()");
    if (dc)
        PrintPage(dc, int(info.m_nCurPage), info.m_bPreview != FALSE);
}

// The lock question comes before the pages are released, because LockDraft is handed this object
// with the job's pages still in it.
void TPrint::OnEndPrinting(CDC* dc, CPrintInfo& info)
{
    TraceStep("TPrint::OnEndPrinting()");
    JOB_HOST& host = m_host ? *m_host : g_noHost;
    if (AskLock())
        host.LockDraft(*this);
    // This is TPrint's own origin, not the one in m_setup, where 1 stands for a preview.
    if (m_printOrigin == 1)
        host.OpenExportedFile(m_jobName);
    // A preview that hands over to a print keeps its pages for it.
    if (!(info.m_bPreview && host.IsPrintingFromPreview())) {
        ReleaseJobPages();
        RestoreScreenLayout();
    }
    m_setup.m_printOrigin = 0;
    m_setup.m_font.DeleteFont();
}

void TPrint::ReleaseJobPages()
{
    // Borrowed locked pages outlive the job, so they lose just their job flags, while the job's
    // own list is emptied.
    if (m_borrowLocked) {
        m_lockedPages.SetFlags(false, PAGE_JOB | PAGE_EXCLUDED);
        m_borrowLocked = false;
    }
    m_pages.Reset();
    m_buildState = 0;
}

// A draft that may not be locked, or a corrupt document, answers false silently. The message
// follows only a refusal by the user.
bool TPrint::AskLock()
{
    if (!MayLock())
        return false;
    JOB_HOST& host = m_host ? *m_host : g_noHost;
    if (host.IsDocumentCorrupt())
        return false;
    if (host.AskLockQuestion())
        return true;
    AfxMessageBox("You have elected not to lock this print session. The program will assume that the pages you "
                  "printed have not been distributed.",
                  MB_ICONINFORMATION);
    return false;
}

// Index 0, or an index without a page, takes the colour of the latest slug. Colour index 3 gives
// palette entry 19.
COLORREF TPrint::GetPageColor(int pageIndex) const
{
    if (m_printMode != PRINT_REVISION_SET && m_printMode != PRINT_OUTSTANDING)
        return RGB(255, 255, 255);
    const CPageList& pages = Shown();
    const CPage* page = pageIndex > 0 ? pages.PageAt(pageIndex, true) : nullptr;
    const CRevisionSlug* slug = page ? &page->m_slug : pages.GetLatestSlug();
    // Palette entries 16 + c are the revision colours.
    return slug && slug->HasColour() ? PALETTEINDEX(16 + slug->GetColourIndex()) : RGB(255, 255, 255);
}

CString TPrint::StatusbarText() const
{
    const CPageList& pages = Shown();
    const int count = pages.GetCount();
    const int perPage = m_setup.m_linesPerPage;
    if (count < 2 || perPage <= 0)
        return CString();
    if (m_printMode == PRINT_SPEC || m_printMode == PRINT_FIRST_PRODUCTION) {
        const CPage* last = nullptr;
        for (const CPage* p = pages.GetNext(nullptr); p; p = pages.GetNext(p))
            last = p;
        // The last page counts by its share of lines: 10 pages with 27 of 54 lines on the last
        // make 9.5, so 570000 ms gives 1.00. At least two pages are certain here, so the divisor
        // is 1 or more.
        const double filled = double(last->CountLines(m_setup.m_types)) / perPage + count - 1;
        const int total = m_host ? m_host->GetTotalTime() : 0;
        return CString::Formatted("%.2f Mins/Page", total / 60000.0 / filled);
    }
    if (m_printMode == PRINT_REVISION_SET) {
        const int included = pages.GetCount(true), all = pages.CountJobPages();
        if (included != all)
            return CString::Formatted("PRINTING %d of %d REVISED PAGES", included, all);
    }
    return CString();
}

void TPrint::SetStatusbarPanes()
{
    TraceStep("TPrint::SetStatusbarPanes()");
    if (!Shown().GetCount())
        return;
    (m_host ? *m_host : g_noHost).ShowRevisionSet(m_printMode, m_draftNumber, StatusbarText());
}
