/*
 * Prints a finished report page by page into a PDF context, in the order open, set the file's
 * properties, begin, pages, end, close. The page count is taken from the report, so it must be
 * laid out beforehand.
 */
#include "reports/export/ReportPdfExport.h"

#include "document/CTaviDoc.h"
#include "platform/base/Exceptions.h"
#include "reports/CReport.h"
#include "reports/export/CPDFDC.h"

bool ExportReportPdf(CReport& report, CDC* printer, const char* path, const CString& kind, bool mergeLines,
                     bool outline)
{
    CPDFDC pdf(printer);
    if (!pdf.Open(path, mergeLines))
        return false;
    CPDFWriter& writer = pdf.GetWriter();
    // A report without a document is still exported, just with no title set here.
    if (report.GetDocument())
        writer.SetTitle(report.GetDocument()->GetScriptTitle());
    writer.SetDocKind(kind);
    writer.SetOutlinesOff(!outline);
    // A CException from drawing or from closing the file ends the export and becomes a false
    // result.
    try {
        pdf.BeginDocument();
        REPORT_PRINT_INFO info;
        info.minPage = 1;
        info.maxPage = report.GetPageCount();
        for (int k = 1; k <= report.GetPageCount(); ++k) {
            CString label;
            // A page without a label of its own keeps the file's plain page number.
            const bool own = report.GetPageLabel(k, label);
            pdf.BeginPage(own ? label.Str().c_str() : "");
            if (outline && !label.IsEmpty())
                pdf.PdfAddOutlineEntry(label, 3, 0.0);
            info.currentPage = k;
            report.PrintPage(&pdf, info);
            pdf.EndPage();
        }
        pdf.EndDocument();
        pdf.Close();
    } catch (const CException&) {
        return false;
    }
    return true;
}
