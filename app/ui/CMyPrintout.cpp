/*
 * Prints a job page by page through the program's own Cairo DC laid over the toolkit's, and picks
 * the route: an installed runner, a GTK export to a file, or wxPrinter. RunPrintLoop wraps
 * RunPrintJob in a progress window. On the toolkit's routes OnPrintPage turns the toolkit's page
 * into a job page, builds the DC, has DrawJobPage draw and drops the DC again. Cancel and a page
 * that fails to draw both set m_stopped, which refuses later pages and which the callers read
 * through IsComplete.
 */
#include "app/ui/CMyPrintout.h"

#include "common/CWinAppEx.h"
#include "format/ui/CPrintingDlgEx.h"
#include "platform/gdi/CCairoDC.h"
#include "platform/ui/WxStrings.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <wx/dcgraph.h>
#include <wx/app.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/paper.h>

#include <algorithm>

namespace {

// The Cairo context behind a toolkit DC: its graphics context's, or a printer DC's own.
cairo_t* CairoOf(wxDC& dc)
{
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        if (void* native = gc->GetNativeContext())
            return static_cast<cairo_t*>(native);
    // Null here means the DC has no Cairo context; MakePrinterDC then answers null and OnPrintPage
    // ends the job.
    return dc.GetImpl() ? static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext()) : nullptr;
}

// A CCairoDC over the caller's context that restores the context when it goes.
class CPrinterCairoDC : public CCairoDC {
public:
    CPrinterCairoDC(cairo_t* cr, const DEVICE_CAPS& caps, wxPoint offset) : CCairoDC(cr, caps), m_cr(cr)
    {
        // Paired with the restore in the destructor, so this object has to go while the toolkit's
        // context is still alive. With an offset of (150, 150) our point (150, 150) lands on the
        // toolkit's origin.
        cairo_save(cr);
        // Our device origin is the paper's corner; the toolkit's is the printable area's.
        cairo_translate(cr, -offset.x, -offset.y);
    }
    ~CPrinterCairoDC() override { cairo_restore(m_cr); }

private:
    cairo_t* m_cr;
};

PrintRunner& Runner()
{
    // Built on first use, so a runner can be installed whatever the order in which static objects
    // start up.
    static PrintRunner runner;
    return runner;
}

} // namespace

CMyPrintout::CMyPrintout(const wxString& title) : wxPrintout(title) {}

CMyPrintout::~CMyPrintout() = default;

void CMyPrintout::SetPages(UINT from, UINT to)
{
    m_from = from;
    m_to = to;
}

std::unique_ptr<CCairoDC> CMyPrintout::MakePrinterDC(wxDC& dc, int ppi, wxSize paper, wxPoint offset)
{
    cairo_t* cr = CairoOf(dc);
    if (!cr)
        return nullptr;
    DEVICE_CAPS caps;
    caps.technology = DT_RASPRINTER;
    caps.logPixelsX = caps.logPixelsY = ppi;
    caps.physicalWidth = paper.x;
    caps.physicalHeight = paper.y;
    caps.physicalOffsetX = offset.x;
    caps.physicalOffsetY = offset.y;
    wxSize area = dc.GetSize();
    // A DC that reports no size gets the paper less the offset on both sides: 5100 pixels with an
    // offset of 150 gives 4800.
    caps.horzRes = area.x > 0 ? area.x : paper.x - 2 * offset.x;
    caps.vertRes = area.y > 0 ? area.y : paper.y - 2 * offset.y;
    caps.bitsPixel = 24;
    caps.numColors = -1;
    return std::make_unique<CPrinterCairoDC>(cr, caps, offset);
}

CCairoDC* CMyPrintout::PageDC()
{
    wxDC* dc = GetDC();
    if (!dc)
        return nullptr;
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    // The resolution falls back from the printer's to the DC's and then to 72, and the horizontal
    // value serves both axes.
    if (ppiX <= 0)
        ppiX = dc->GetPPI().x > 0 ? dc->GetPPI().x : 72;
    // The paper rectangle is given from the printable area's origin.
    const wxRect paper = GetPaperRectPixels();
    // A paper rectangle at (-18, -18) gives the offset (18, 18). The new DC saves the context
    // before the assignment destroys an old one, so m_dc should be empty by now; OnPrintPage sees
    // to that after each page.
    m_dc = MakePrinterDC(*dc, ppiX, paper.GetSize(), wxPoint(-paper.x, -paper.y));
    m_pageContext = m_dc ? CairoOf(*dc) : nullptr;
    m_pagePpi = ppiX;
    return m_dc.get();
}

void CMyPrintout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage)
{
    // Pages 5 to 9 are offered to the toolkit as 1 to 5. An empty range, such as the initial 1 to
    // 0, gives zeros.
    const int count = m_to >= m_from ? int(m_to - m_from + 1) : 0;
    *minPage = *fromPage = count > 0 ? 1 : 0;
    *maxPage = *toPage = count;
}

// The range test comes before the unsigned subtraction, which would wrap around for an empty
// range. For pages 5 to 9, page 5 passes (4 <= 4) and page 6 does not.
bool CMyPrintout::HasPage(int page) { return page >= 1 && m_to >= m_from && UINT(page - 1) <= m_to - m_from; }

bool CMyPrintout::OnPrintPage(int page)
{
    // A page outside the range is refused without setting m_stopped, so asking for one page too
    // many leaves the job complete.
    if (!HasPage(page) || m_stopped)
        return false;
    // With m_from 5, the toolkit's page 3 is job page 7.
    const UINT jobPage = m_from + UINT(page - 1);
    if (m_progress) {
        // The window's Cancel is seen between pages.
        wxTheApp->SafeYield(m_progress, false);
        // The job's own number, matching the from and to pages that RunPrintLoop gave the window.
        m_progress->SetProgress(int(jobPage));
        if (m_progress->IsCancelled()) {
            m_stopped = true;
            return false;
        }
    }
    CCairoDC* dc = PageDC();
    const bool drawn = dc && DrawJobPage(*dc, jobPage);
    // Destroying the DC restores the toolkit's context, which must happen before the toolkit goes
    // on with the page. m_pageContext is valid only as long as m_dc.
    m_dc.reset();
    m_pageContext = nullptr;
    if (!drawn)
        m_stopped = true;
    return drawn;
}

PrintRunner SetPrintRunner(PrintRunner runner)
{
    // The moved-from function is left in an unspecified state, so it is assigned anew at once.
    PrintRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

wxPrintData PrintDataOf(const PRINTER_SETUP& setup)
{
    wxPrintData data;
    if (!setup.printer.IsEmpty())
        data.SetPrinterName(ToWx(setup.printer));
    data.SetOrientation(setup.orientation == 2 ? wxLANDSCAPE : wxPORTRAIT);
    data.SetNoCopies(std::max(setup.copies, 1));
    data.SetCollate(setup.collate != 0);
    // Tenths of a millimetre from twips.
    const wxSize tenths(int(setup.paperWidth * 254LL / 1440), int(setup.paperHeight * 254LL / 1440));
    // 12240 by 15840 twips come to 2159 by 2794 tenths, which is Letter paper. A size with no
    // known id is set below in whole millimetres, the last digit dropped.
    const wxPaperSize id = wxThePrintPaperDatabase ? wxThePrintPaperDatabase->GetSize(tenths) : wxPAPER_NONE;
    if (id != wxPAPER_NONE)
        data.SetPaperId(id);
    else
        data.SetPaperSize(wxSize(tenths.x / 10, tenths.y / 10));
    // RunPrintJob sends file jobs to the export before it calls this, so the branch matters only
    // to a direct caller.
    if (!setup.outputFile.IsEmpty()) {
        data.SetPrintMode(wxPRINT_MODE_FILE);
        data.SetFilename(wxString::FromUTF8(setup.outputFile.GetString()));
    }
    return data;
}

namespace {

// The job written to a file by the toolkit's own print system, as its file printer writes
// one: the pages drawn on each page's Cairo context, a quarter inch in from the paper.
struct EXPORT_JOB {
    CMyPrintout* printout;
    // An empty range until OnExportBegin asks the printout for its pages.
    int from = 1, to = 0;
    bool ok = true;
    // The printout holds only a pointer to this DC, so it must be given a new one, or null,
    // whenever this changes.
    std::unique_ptr<wxGCDC> dc;
};

// Runs at the start of the job and again for each page, so that the printout has its DC and
// measures before any of its methods is called.
void AttachPage(EXPORT_JOB& job, GtkPrintContext* context)
{
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    job.dc = std::make_unique<wxGCDC>(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
    const int dpi = int(gtk_print_context_get_dpi_x(context) + 0.5);
    GtkPageSetup* page = gtk_print_context_get_page_setup(context);
    const int left = int(gtk_page_setup_get_left_margin(page, GTK_UNIT_INCH) * dpi + 0.5);
    const int top = int(gtk_page_setup_get_top_margin(page, GTK_UNIT_INCH) * dpi + 0.5);
    const int width = int(gtk_page_setup_get_paper_width(page, GTK_UNIT_INCH) * dpi + 0.5);
    const int height = int(gtk_page_setup_get_paper_height(page, GTK_UNIT_INCH) * dpi + 0.5);
    job.printout->SetDC(job.dc.get());
    job.printout->SetPPIPrinter(dpi, dpi);
    job.printout->SetPPIScreen(dpi, dpi);
    job.printout->SetPageSizePixels(int(gtk_print_context_get_width(context)), int(gtk_print_context_get_height(context)));
    // The origin is the corner of the printable area, so the paper starts at negative coordinates.
    // At 72 dpi, Letter with quarter inch margins is (-18, -18, 612, 792); PageDC turns that into
    // its offset.
    job.printout->SetPaperRectPixels(wxRect(-left, -top, width, height));
}

void OnExportBegin(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data)
{
    auto& job = *static_cast<EXPORT_JOB*>(data);
    AttachPage(job, context);
    // As the toolkit's printer does: prepared with its device context, then asked for
    // its pages.
    job.printout->OnPreparePrinting();
    int minPage = 0, maxPage = 0;
    job.printout->GetPageInfo(&minPage, &maxPage, &job.from, &job.to);
    // GTK needs at least one page. An empty job reports 0 to 0, which also counts as one; HasPage
    // then refuses page 0 and the operation is cancelled.
    gtk_print_operation_set_n_pages(operation, std::max(job.to - job.from + 1, 1));
    job.printout->OnBeginPrinting();
    job.ok = job.printout->OnBeginDocument(job.from, job.to);
}

void OnExportPage(GtkPrintOperation* operation, GtkPrintContext* context, gint index, gpointer data)
{
    auto& job = *static_cast<EXPORT_JOB*>(data);
    AttachPage(job, context);
    // GTK counts from zero: with job.from 1, index 0 is page 1. After one failure, job.ok keeps
    // later pages from being drawn.
    if (!job.ok || !job.printout->HasPage(job.from + index) || !job.printout->OnPrintPage(job.from + index)) {
        job.ok = false;
        gtk_print_operation_cancel(operation);
    }
}

void OnExportEnd(GtkPrintOperation*, GtkPrintContext*, gpointer data)
{
    auto& job = *static_cast<EXPORT_JOB*>(data);
    // The DC stays attached through both end calls, and the printout lets go of it before it is
    // destroyed.
    job.printout->OnEndDocument();
    job.printout->OnEndPrinting();
    job.printout->SetDC(nullptr);
    job.dc.reset();
}

bool ExportThroughToolkit(CMyPrintout& printout, const PRINTER_SETUP& setup)
{
    GtkPrintOperation* operation = gtk_print_operation_new();
    GtkPageSetup* page = gtk_page_setup_new();
    // A twip is a twentieth of a point, so 12240 becomes 612.
    GtkPaperSize* paper = gtk_paper_size_new_custom("tavi", setup.paper.GetString(), setup.paperWidth / 20.0,
                                                   setup.paperHeight / 20.0, GTK_UNIT_POINTS);
    gtk_page_setup_set_paper_size(page, paper);
    gtk_page_setup_set_orientation(page, setup.orientation == 2 ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                                : GTK_PAGE_ORIENTATION_PORTRAIT);
    for (auto* set : {gtk_page_setup_set_top_margin, gtk_page_setup_set_bottom_margin, gtk_page_setup_set_left_margin,
                      gtk_page_setup_set_right_margin})
        set(page, 0.25, GTK_UNIT_INCH);
    gtk_print_operation_set_default_page_setup(operation, page);
    gtk_print_operation_set_export_filename(operation, setup.outputFile.GetString());
    // Lives on the stack while the handlers hold its address, which holds good because the export
    // runs to its end inside gtk_print_operation_run.
    EXPORT_JOB job{&printout};
    g_signal_connect(operation, "begin-print", G_CALLBACK(OnExportBegin), &job);
    g_signal_connect(operation, "draw-page", G_CALLBACK(OnExportPage), &job);
    g_signal_connect(operation, "end-print", G_CALLBACK(OnExportEnd), &job);
    GError* error = nullptr;
    const GtkPrintOperationResult result =
        gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &error);
    if (error)
        g_error_free(error);
    g_object_unref(page);
    gtk_paper_size_free(paper);
    g_object_unref(operation);
    // A job the user stopped went out as far as it came.
    return result == GTK_PRINT_OPERATION_RESULT_APPLY || !printout.IsComplete();
}

} // namespace

bool RunPrintJob(wxWindow* parent, CMyPrintout& printout, const PRINTER_SETUP& setup)
{
    // An installed runner comes before both other routes and gets only the printout, not the
    // setup.
    if (Runner())
        return Runner()(printout);
    // A file: the toolkit's print system writes it without a printer.
    if (!setup.outputFile.IsEmpty())
        return ExportThroughToolkit(printout, setup);
    wxPrintDialogData dialogData(PrintDataOf(setup));
    wxPrinter printer(&dialogData);
    // The last argument suppresses the toolkit's print dialog, as the setup already holds the
    // choices.
    const bool printed = printer.Print(parent, &printout, false);
    // A job the user stopped went out as far as it came.
    return printed || (wxPrinter::GetLastError() == wxPRINTER_CANCELLED && !printout.IsComplete());
}

bool RunPrintLoop(wxWindow* parent, CMyPrintout& printout, const PRINTER_SETUP& setup, const CString& document)
{
    CWinAppEx* app = GetWinAppEx();
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    std::unique_ptr<CPrintingDlgEx> progress;
    // Without an application object the job still prints, but with no progress window and so no
    // Cancel.
    if (app) {
        progress = std::make_unique<CPrintingDlgEx>(top, *app, app->GetPrintJobName(), document,
                                                    setup.printer.IsEmpty() ? CString("Virtual Printer") : setup.printer,
                                                    setup.outputFile.IsEmpty() ? CString("") : setup.outputFile,
                                                    int(printout.GetFromPage()), int(printout.GetToPage()));
        progress->Show();
        printout.SetProgressWindow(progress.get());
    }
    if (top)
        top->Disable();
    // The window comes up, and what the closed print dialog covered is drawn again,
    // before the first page takes the loop.
    if (progress)
        wxTheApp->SafeYield(progress.get(), false);
    const bool printed = RunPrintJob(parent, printout, setup);
    if (top)
        top->Enable();
    // The printout may outlive the window, so its pointer is cleared before the window goes.
    printout.SetProgressWindow(nullptr);
    if (progress) {
        // The toolkit deletes a window it destroys.
        progress->Destroy();
        // Gives up ownership, or the unique_ptr would delete the window a second time.
        progress.release();
    }
    return printed;
}
