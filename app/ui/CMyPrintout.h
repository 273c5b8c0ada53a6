// CMyPrintout: a print job through the toolkit's print framework, and the program's print
// loop around it. The toolkit runs the pages and hands over a device context per page (a
// GTK print job's Cairo context, or any Cairo-backed DC); the printout draws each page
// through our CDC on it, the paper's corner at the origin. Page k of the toolkit's job is
// page from + k - 1 of the job's own numbers.
//
// The loop (RunPrintLoop, the view's File Print) shows the progress window while the main
// window is disabled; its Cancel stops the job after the page being printed.
#pragma once

#include "common/PrinterSetup.h"
#include "platform/base/CString.h"

#include <wx/print.h>

#include <functional>
#include <memory>

class CCairoDC;
class CPrintingDlgEx;

class CMyPrintout : public wxPrintout {
public:
    explicit CMyPrintout(const wxString& title);
    ~CMyPrintout() override;

    // The job's pages to print.
    void SetPages(UINT from, UINT to);
    UINT GetFromPage() const { return m_from; }
    UINT GetToPage() const { return m_to; }

    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
    bool OnPrintPage(int page) override;
    // Draws page `page` of the job on the device context; false ends the job.
    virtual bool DrawJobPage(CCairoDC& dc, UINT page) = 0;

    // Set by the loop: told of every page, asked whether the user stopped the job.
    void SetProgressWindow(CPrintingDlgEx* window) { m_progress = window; }
    // Whether the job ran to its end (not cancelled, no page refused).
    bool IsComplete() const { return !m_stopped; }

    // A device context of printer capabilities over the toolkit's DC: user units device
    // pixels at ppi, the paper's corner at origin (the printable area starts at offset).
    static std::unique_ptr<CCairoDC> MakePrinterDC(wxDC& dc, int ppi, wxSize paper, wxPoint offset);

protected:
    // The device context of the toolkit's current page (null without one). While it
    // stands, m_pageContext is its Cairo context with the origin at the paper's corner,
    // in device pixels at m_pagePpi.
    CCairoDC* PageDC();
    std::unique_ptr<CCairoDC> m_dc;
    struct _cairo* m_pageContext = nullptr;
    int m_pagePpi = 72;
    UINT m_from = 1, m_to = 0;
    CPrintingDlgEx* m_progress = nullptr;
    bool m_stopped = false;
};

// The print loop: the progress window shows the job type (the application's print job
// name), the document, the printer and its port while `printout` prints on the setup's
// printer (or the runner installed for tests). False when nothing printed (the toolkit's
// job failed or was cancelled before it began); a job stopped by the user answers true
// with the printout not complete.
bool RunPrintLoop(wxWindow* parent, CMyPrintout& printout, const PRINTER_SETUP& setup, const CString& document);

// The job alone, without the progress window: the runner installed for tests, else the
// toolkit's printer on the setup's printer. Answers as RunPrintLoop.
bool RunPrintJob(wxWindow* parent, CMyPrintout& printout, const PRINTER_SETUP& setup);

// The toolkit's print data for a setup (printer, paper, orientation, copies, file).
wxPrintData PrintDataOf(const PRINTER_SETUP& setup);

// The loop hands the printout to this in place of the toolkit's printer (tests print onto
// a PDF surface); it answers whether the job printed. Answers the runner replaced; an
// empty one restores the toolkit's.
using PrintRunner = std::function<bool(wxPrintout& printout)>;
PrintRunner SetPrintRunner(PrintRunner runner);
