#include "format/ui/CPreviewPrintout.h"

#include <cairo.h>

CPreviewPrintout::CPreviewPrintout(CPreviewPages& pages, IPreviewSource& source, const wxString& title)
    : CMyPrintout(title), m_pages(pages), m_source(source)
{
}

bool CPreviewPrintout::DrawJobPage(CCairoDC&, UINT page)
{
    if (!m_pageContext || !m_pages.IsPageInRange(long(page)))
        return false;
    const UINT shown = m_pages.GetCurrentPage();
    const double scale = double(m_pagePpi) / std::max(m_pages.GetPrinter().logPixelsX, 1);
    m_pages.DrawPageAt(m_pageContext, scale, page, m_source);
    // Drawing a page moves the print info's page: the preview keeps showing its own.
    m_pages.SetCurrentPage(shown);
    return true;
}
