/*
 * Drives a wxPrintout through the toolkit's printing callbacks by hand and draws its pages on a
 * Cairo PDF surface, so that a print job ends in a file tests can read. PrintCapture puts this
 * loop in place of the program's print runner and answers file questions itself; both earlier
 * runners come back when it is destroyed. PageTexts then reads the file left by the last job.
 */
#include "tests/ui/PrintCapture.h"

#include "app/FileDialogs.h"
#include "app/ui/CMyPrintout.h"
#include "tests/support/RunCommand.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

namespace uitest {

namespace {


bool PrintOnto(wxPrintout& printout, const std::string& path, const std::function<void(int)>* beforePage)
{
    // Sizes are in points, 72 to the inch: 612 by 792 is 8.5 by 11 inches, and the 18 point margin
    // leaves 576 by 756 to print on.
    const int width = 612, height = 792, margin = 18;
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width, height);
    cairo_t* cr = cairo_create(surface);
    bool ok = true;
    {
        // The DC owns the graphics context and both draw on cr, so the block ends them before cr
        // is destroyed.
        wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        wxGCDC dc(gc);
        printout.SetDC(&dc);
        printout.SetPPIPrinter(72, 72);
        printout.SetPPIScreen(72, 72);
        printout.SetPageSizePixels(width - 2 * margin, height - 2 * margin);
        printout.SetPaperRectPixels(wxRect(-margin, -margin, width, height));
        printout.OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        printout.OnBeginPrinting();
        if (printout.OnBeginDocument(from, to)) {
            for (int page = from; page <= to && printout.HasPage(page); page++) {
                if (beforePage && *beforePage)
                    (*beforePage)(page);
                cairo_save(cr);
                // Moves the origin to the printable corner for this page; the restore keeps the
                // shifts from adding up.
                cairo_translate(cr, margin, margin);
                ok = printout.OnPrintPage(page);
                cairo_restore(cr);
                if (!ok)
                    break;
                cairo_show_page(cr);
            }
            printout.OnEndDocument();
        }
        printout.OnEndPrinting();
        // The printout outlives dc, so it must not keep the pointer.
        printout.SetDC(nullptr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

bool PrintOntoPdf(wxPrintout& printout, const std::string& path) { return PrintOnto(printout, path, nullptr); }

PrintCapture::PrintCapture(std::string p) : path(std::move(p))
{
    m_previous = SetPrintRunner([this](wxPrintout& printout) {
        jobs++;
        PrintOnto(printout, path, &beforePage);
        return true;
    });
    // A new name each time, so that no question about an existing file comes between.
    m_previousFiles = SetFileDialogRunner([this](const FILE_DIALOG_REQUEST&) {
        // The count keeps names apart: a path ending in report.pdf gives report.pdf.1.pdf, then
        // report.pdf.2.pdf.
        const std::string name = path + "." + std::to_string(++fileQuestions) + ".pdf";
        return FILE_DIALOG_ANSWER{true, CString(name.c_str()), 1};
    });
}

PrintCapture::~PrintCapture()
{
    SetFileDialogRunner(std::move(m_previousFiles));
    SetPrintRunner(std::move(m_previous));
}

std::vector<std::string> PrintCapture::PageTexts() const
{
    std::vector<std::string> pages;
    int status = 0;
    const std::string info = testsupport::RunCommand("pdfinfo '" + path + "' 2>/dev/null", status);
    const size_t at = info.find("Pages:");
    if (status != 0 || at == std::string::npos)
        return pages;
    // Skips the six characters of the label; atoi passes over the blanks before the number.
    const int count = std::atoi(info.c_str() + at + 6);
    for (int i = 1; i <= count; i++)
        pages.push_back(testsupport::RunCommand("pdftotext -layout -f " + std::to_string(i) + " -l " + std::to_string(i) +
                                                    " '" + path + "' -",
                                                status));
    return pages;
}

} // namespace uitest
