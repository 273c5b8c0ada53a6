// CScriptPrintout: the script printed through the toolkit's print framework. The toolkit
// runs the print loop and hands over a device context per page (a GTK print job's Cairo
// context, or any Cairo-backed DC); each page is drawn by the print engine through our CDC
// onto it. Page k of the toolkit's job is page from + k - 1 of the script's job, whose
// page 0 is the title page.
#pragma once

#include "document/CScriptPrintJob.h"
#include "platform/gdi/CPrintInfo.h"

#include <wx/print.h>

#include <memory>

class CCairoDC;
class CTaviDoc;

class CScriptPrintout : public wxPrintout {
public:
    // The job must have been prepared (TPrint::OnPreparePrinting) into info.
    CScriptPrintout(CTaviDoc& doc, CPrintInfo& info, const wxString& title);
    ~CScriptPrintout() override;

    void OnPreparePrinting() override;
    void OnBeginPrinting() override;
    void OnEndPrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
    bool OnPrintPage(int page) override;

    // Draws page k of the job onto a device context whose user units are device pixels at
    // ppi, the paper's corner at origin (the printable area starts at the offsets).
    static std::unique_ptr<CCairoDC> MakePrinterDC(wxDC& dc, int ppi, wxSize paper, wxPoint offset);

private:
    CCairoDC* PageDC();

    CTaviDoc& m_doc;
    CPrintInfo& m_info;
    std::unique_ptr<CCairoDC> m_dc;
    bool m_begun = false;
};

// File Print: the script's job over every included page with its title page, through the
// toolkit's print dialog (prompt) or straight to the printer the print data names. False
// when the job did not print (cancelled, or nothing to print).
bool PrintScript(wxWindow* parent, CTaviDoc& doc, bool prompt, wxPrintData* data = nullptr);

// The print loop PrintScript hands its printout to in place of the toolkit's printer and
// dialog (tests print onto a PDF surface); it answers whether the job printed. Answers
// the runner replaced; an empty one restores the toolkit's.
#include <functional>
using ScriptPrintRunner = std::function<bool(CScriptPrintout& printout)>;
ScriptPrintRunner SetScriptPrintRunner(ScriptPrintRunner runner);

class CCmdTarget;
// File Print (57607) on the target, enabled while the script has paragraphs.
void BindPrintCommands(CCmdTarget& target, wxWindow* parent, CTaviDoc& doc);
