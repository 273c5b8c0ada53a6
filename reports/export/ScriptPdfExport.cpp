#include "reports/export/ScriptPdfExport.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/base/Exceptions.h"
#include "reports/export/CPDFDC.h"

#include <algorithm>

namespace {

// Inches from the paper's top edge of a logical y on the PDF page.
double InchesFromTop(CPDFDC& pdf, int y)
{
    double px = 0, py = 0;
    pdf.MapPoint(0, y, px, py);
    const double height = pdf.GetDeviceCaps(PHYSICALHEIGHT) * 72.0 / std::max(pdf.GetDeviceCaps(LOGPIXELSY), 1);
    return (height - py) / 72.0;
}

// Clears the print engine's heading hook however the export ends.
struct HEADING_HOOK_SCOPE {
    TPrint& print;
    ~HEADING_HOOK_SCOPE() { print.SetHeadingHook(nullptr); }
};

} // namespace

bool ExportScriptPdf(CTaviDoc& doc, CDC* printer, const char* path, int firstPage, int lastPage, bool outline)
{
    TPrint& print = doc.GetPrint();
    CPageList& pages = print.GetPages();
    const int count = pages.GetCount(true);
    if (lastPage < 0 || lastPage > count)
        lastPage = count;
    if (firstPage < 0)
        firstPage = 0;
    if (lastPage < firstPage)
        return false;
    CPDFDC pdf(printer);
    if (!pdf.Open(path, FALSE))
        return false;
    CPDFWriter& writer = pdf.GetWriter();
    writer.SetTitle(doc.GetScriptTitle());
    writer.SetDocKind("Script");
    writer.SetOutlinesOff(!outline);
    // Acts, sequences and scenes become bookmarks at their own lines, each under the level
    // above it, as the print engine draws them.
    HEADING_HOOK_SCOPE scope{print};
    print.SetHeadingHook([&doc, &pdf](CDC*, const CParagraph* para, int level, int lineTop) {
        pdf.PdfAddOutlineEntry(doc.GetHeadingLabel(para, 0), 4 - level, InchesFromTop(pdf, lineTop));
    });
    try {
        print.PrepareDevice(&pdf);
        pdf.BeginDocument();
        const int mode = print.GetPrintMode();
        for (int index = firstPage; index <= lastPage; index++) {
            const CPage* page = index > 0 ? pages.PageAt(index, true) : nullptr;
            // The page number as the page list counts it ("12A"), the title page by name.
            const CString label = index == 0 ? CString("Title Page") : page ? page->m_number.Format() : CString();
            pdf.BeginPage(label);
            if (index == 0)
                pdf.PdfAddOutlineEntry("Title Page", 3, mode == PRINT_REVISION_SET ? 0.5 : mode == PRINT_SIDES ? 2.0 : 3.0);
            else if (page && mode == PRINT_REVISION_SET)
                pdf.PdfAddOutlineEntry(label, 3, -1);
            // The engine places everything from the paper's corner; the PDF device starts
            // at the printable area's.
            pdf.SetViewportOrg(-pdf.GetDeviceCaps(PHYSICALOFFSETX), -pdf.GetDeviceCaps(PHYSICALOFFSETY));
            print.PrintPage(&pdf, index, false);
            pdf.EndPage();
        }
        pdf.EndDocument();
        pdf.Close();
    } catch (const CException&) {
        return false;
    }
    return true;
}
