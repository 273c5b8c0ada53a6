// CScriptPrintout: the script printed through the toolkit's print framework (CMyPrintout):
// each page drawn by the print engine's job. The job's page 0 is the title page.
#pragma once

#include "app/ui/CMyPrintout.h"
#include "document/CScriptPrintJob.h"
#include "platform/gdi/CPrintInfo.h"

class CTaviDoc;

class CScriptPrintout : public CMyPrintout {
public:
    // The job must have been prepared (TPrint::OnPreparePrinting) into info; it prints
    // the info's pages from..to.
    CScriptPrintout(CTaviDoc& doc, CPrintInfo& info, const wxString& title);
    ~CScriptPrintout() override;

    void OnPreparePrinting() override;
    void OnBeginPrinting() override;
    void OnEndPrinting() override;
    bool DrawJobPage(CCairoDC& dc, UINT page) override;

private:
    CTaviDoc& m_doc;
    CPrintInfo& m_info;
    bool m_begun = false;
};

class wxPrintData;
// File Print: the script's print dialog ("Print", with the pages, the title page and the
// printer), then the job over the pages chosen, through the program's print loop. Without
// a prompt the job prints every page with its title page on the script's printer. False
// when the job did not print (cancelled, or nothing to print).
bool PrintScript(wxWindow* parent, CTaviDoc& doc, bool prompt);

class CCmdTarget;
// File Print (57607) on the target, enabled while the script has paragraphs.
void BindPrintCommands(CCmdTarget& target, wxWindow* parent, CTaviDoc& doc);
