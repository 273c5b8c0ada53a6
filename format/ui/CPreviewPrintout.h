// CPreviewPrintout: the pages of a preview printed as the preview shows them: each page
// drawn by the previewed source through the same calls as on the screen, at the scale of
// the printer's resolution to the preview printer's.
#pragma once

#include "app/ui/CMyPrintout.h"
#include "format/CPreviewPages.h"

class CPreviewPrintout : public CMyPrintout {
public:
    CPreviewPrintout(CPreviewPages& pages, IPreviewSource& source, const wxString& title);
    bool DrawJobPage(CCairoDC& dc, UINT page) override;

private:
    CPreviewPages& m_pages;
    IPreviewSource& m_source;
};
