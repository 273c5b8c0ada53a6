#include "reports/export/ScriptPdfExport.h"

#include "document/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/base/Exceptions.h"
#include "reports/export/CPDFDC.h"

namespace {

// Bookmarks for the headings a page starts or holds: acts, sequences and scenes, each
// under the level above it.
void AddHeadingEntries(CTaviDoc& doc, CPDFDC& pdf, const CPage* page)
{
    for (const CParagraph* p = page->m_firstPara; p; p = p->GetNext()) {
        const int level = p->GetOutlineLevel();
        const bool continued = p == page->m_firstPara && page->m_firstOffset > 0;
        if (level > 0 && p->GetType() != PT_DIALOGUE && !continued)
            pdf.PdfAddOutlineEntry(doc.GetHeadingLabel(p, 0), 4 - level, -1);
        if (p == page->m_lastPara)
            break;
    }
}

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
    try {
        print.PrepareDevice(&pdf);
        pdf.BeginDocument();
        for (int index = firstPage; index <= lastPage; index++) {
            const CPage* page = index > 0 ? pages.PageAt(index, true) : nullptr;
            // The page number as the page list counts it ("12A"), the title page by name.
            const CString label = index == 0 ? CString("Title Page") : page ? page->m_number.Format() : CString();
            pdf.BeginPage(label);
            if (index == 0)
                pdf.PdfAddOutlineEntry("Title Page", 3, 3.0);
            else if (page && print.GetPrintMode() == PRINT_REVISION_SET)
                pdf.PdfAddOutlineEntry(label, 3, -1);
            else if (page)
                AddHeadingEntries(doc, pdf, page);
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
