/*
 * Sends the pages of a preview to a file by having the preview's source draw them on another
 * device context. The PDF export keeps one context open for the whole range and drives the source
 * page by page itself; the metafile export makes a new context for each page and lets the preview
 * render into it. Both correct for the printer's unprintable margin, in opposite cases, because
 * their origins differ.
 */
#include "reports/export/PreviewExport.h"

#include "platform/base/CFile.h"
#include "common/TextHelpers.h"
#include "format/CPreviewPages.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Exceptions.h"
#include "platform/gdi/CEmfDC.h"
#include "platform/gdi/CMeasureDC.h"
#include "reports/export/CPDFDC.h"

#include <vector>

bool ExportPreviewPdf(CPreviewPages& pages, IPreviewSource& source, const CString& title, const CString& path,
                      const CString& typeText, bool mergeLines, bool outline,
                      const std::function<void(CPDFDC&)>& begin)
{
    // An empty range fails before the target file is touched.
    if (pages.GetMaxPage() < pages.GetMinPage())
        return false;
    CMeasureDC printer(pages.GetPrinter());
    CPDFDC pdf(&printer);
    if (!pdf.Open(path, mergeLines))
        return false;
    CPDFWriter& writer = pdf.GetWriter();
    writer.SetTitle(title);
    writer.SetDocKind(typeText);
    writer.SetOutlinesOff(!outline);
    if (begin)
        begin(pdf);
    // The preview stays marked busy while the source draws. The handler below swallows a
    // CException so that the mark is taken off again in that case too.
    pages.SetBusy(true);
    bool written = true;
    try {
        CPrintInfo info = pages.GetInfo();
        info.m_bPreview = FALSE;
        pdf.BeginDocument();
        for (UINT page = pages.GetMinPage(); page <= pages.GetMaxPage(); page++) {
            info.m_nCurPage = page;
            // The source sets up its mapping before the conversion below, since DPtoLP turns the
            // printable area's pixels into logical units by the mapping then in force.
            source.PrepareDC(&pdf, &info);
            info.m_rectDraw = CRect(0, 0, pages.GetPrinter().horzRes, pages.GetPrinter().vertRes);
            pdf.DPtoLP(&info.m_rectDraw);
            CString label;
            const bool own = source.GetPageLabel(page, label);
            pdf.BeginPage(own ? label.GetString() : "");
            if (own && outline && !label.IsEmpty())
                pdf.PdfAddOutlineEntry(label, 3, 0.0);
            // A source that measures from the paper's corner has its origin moved back by the
            // margin: offsets of 150 and 100 give an origin of -150, -100.
            if (!source.DrawsFromPrintableArea())
                pdf.SetViewportOrg(-pages.GetPrinter().physicalOffsetX, -pages.GetPrinter().physicalOffsetY);
            source.DrawPage(&pdf, info);
            pdf.EndPage();
            // Leaving here keeps the loop finite when the maximum is the largest UINT, where the
            // increment would wrap to 0.
            if (page == pages.GetMaxPage())
                break;
        }
        pdf.EndDocument();
        pdf.Close();
    } catch (const CException&) {
        written = false;
    }
    pages.SetBusy(false);
    return written;
}

bool ExportPreviewEmf(CPreviewPages& pages, IPreviewSource& source, const CString& path)
{
    if (pages.GetMaxPage() < pages.GetMinPage())
        return false;
    const int count = int(pages.GetMaxPage() - pages.GetMinPage()) + 1;
    if (count > 1 &&
        AfxMessageBox(CString::Formatted("EMF format does not support multiple pages. One EMF file will be created "
                                         "for each of the %d pages.",
                                         count),
                      MB_OKCANCEL) == IDCANCEL)
        return true;
    // The page number goes before the extension (a dot after the last separator).
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    int dot = path.ReverseFind('.');
    // A dot in a folder name is no extension: in "out.v1/plan" the dot is at 3 and the slash at 6,
    // so the number goes at the end. With neither present both are -1 and the same branch applies.
    if (dot <= slash)
        dot = path.GetLength();
    const CString base = path.Left(dot), extension = path.Mid(dot);
    const char* pad = GetPadFormat(int(pages.GetMaxPage()));
    // The answer is remembered across pages, so the question comes up at most once, at the first
    // file that exists.
    enum { UNDECIDED, ALL, SKIP } overwrite = count == 1 ? ALL : UNDECIDED;
    bool result = true;
    for (UINT page = pages.GetMinPage(); page <= pages.GetMaxPage(); page++) {
        const CString name = count == 1 ? path : base + CString::Formatted(pad, page) + extension;
        if (overwrite != ALL && CFile::Exists(name)) {
            if (overwrite == UNDECIDED) {
                const int answer = AfxMessageBox("Overwrite existing file(s)?", MB_YESNOCANCEL);
                if (answer == IDCANCEL)
                    break;
                overwrite = answer == IDYES ? ALL : SKIP;
            }
            if (overwrite == SKIP) {
                // Needed besides the test at the loop's end, which continue would bypass.
                if (page == pages.GetMaxPage())
                    break;
                continue;
            }
        }
        CEmfDC emf(name, pages.GetPrinter(), "Tavistrel");
        // A metafile starts at the paper's corner.
        if (source.DrawsFromPrintableArea())
            emf.SetDeviceOrigin(pages.GetPrinter().physicalOffsetX, pages.GetPrinter().physicalOffsetY);
        const bool made = emf.IsOpen() && pages.RenderPages(&emf, source, page, page);
        // Close stands first so that it runs even when drawing failed. A failed page makes the
        // result false, but the remaining pages are still tried.
        if (!emf.Close() || !made)
            result = false;
        if (page == pages.GetMaxPage())
            break;
    }
    return result;
}
