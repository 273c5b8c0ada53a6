/*
 * Runs the document's print engine for a preview: Begin prepares and starts the job, PrepareDC and
 * DrawPage serve each page, and End closes it. m_begun is set only after a complete start, so End
 * finishes a job once however often it is called. Mode, origin and the format flag live in the
 * engine reached through the document, not in this object. FormatChanged only raises that flag,
 * and the next PrepareDC brings the page range up to date.
 */
#include "app/CScriptPreviewModel.h"

#include "app/ExportCommands.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/gdi/CMeasureDC.h"

CScriptPreviewModel::CScriptPreviewModel(CTaviDoc& doc, CPreviewPages& pages) : m_doc(doc), m_pages(pages) {}

CScriptPreviewModel::~CScriptPreviewModel() { End(); }

bool CScriptPreviewModel::Begin(int printMode)
{
    // A preview still running is closed before a new job takes its place.
    End();
    TPrint& print = m_doc.GetPrint();
    m_job = std::make_unique<CScriptPrintJob>(m_doc);
    print.m_printOrigin = 0;
    print.SetPrintMode(printMode);
    CPrintInfo& info = m_pages.GetInfo();
    info.m_bPreview = TRUE;
    info.m_nCurPage = 1;
    if (!print.OnPreparePrinting(info)) {
        // m_begun is still false here, so End would not release this job; it is dropped at once.
        m_job.reset();
        return false;
    }
    CMeasureDC printer(m_pages.GetPrinter());
    print.OnBeginPrinting(&printer, info);
    // info is the record held by m_pages, so the page the engine chose is kept aside before the
    // range is set.
    const UINT current = info.m_nCurPage;
    m_pages.SetPageRange(info.GetMinPage(), info.GetMaxPage());
    m_pages.SetCurrentPage(current);
    m_begun = true;
    return true;
}

void CScriptPreviewModel::End()
{
    if (!m_begun)
        return;
    // Cleared first, so a second End returns at once. The job itself is released only after
    // OnEndPrinting.
    m_begun = false;
    CMeasureDC printer(m_pages.GetPrinter());
    m_doc.GetPrint().OnEndPrinting(&printer, m_pages.GetInfo());
    m_job.reset();
}

void CScriptPreviewModel::PrepareDC(CDC* dc, CPrintInfo* info)
{
    TPrint& print = m_doc.GetPrint();
    // Read before OnPrepareDC, which rebuilds the pages; afterwards the flag might no longer show
    // that the range has to follow.
    const bool rebuild = print.m_formatChanged != 0;
    print.OnPrepareDC(dc, info);
    if (rebuild && info)
        m_pages.SetPageRange(info->GetMinPage(), info->GetMaxPage());
}

void CScriptPreviewModel::DrawPage(CDC* dc, CPrintInfo& info) { m_doc.GetPrint().OnPrint(dc, info); }

COLORREF CScriptPreviewModel::GetPageColor(UINT page) { return m_doc.GetPrint().GetPageColor(int(page)); }

bool CScriptPreviewModel::GetPageLabel(UINT page, CString& label)
{
    TPrint& print = m_doc.GetPrint();
    if (page == 0) {
        label = "Title Page";
        return false;
    }
    const CPage* p = print.GetPages().PageAt(int(page), true);
    if (!p) {
        label.Empty();
        return false;
    }
    label = p->m_number.Format();
    return print.GetPrintMode() == PRINT_REVISION_SET;
}

bool CScriptPreviewModel::FindPage(const CString& text, UINT& page) const
{
    CString wanted = text;
    wanted.Trim();
    if (wanted.IsEmpty())
        return false;
    const CPageList& pages = m_doc.GetPrint().GetPages();
    const int count = pages.GetCount(true);
    // Counting starts at 1, so the title page is never found. Case is ignored ("12a" finds 12A),
    // the first match wins, and page is untouched when nothing matches.
    for (int n = 1; n <= count; n++) {
        const CPage* p = pages.PageAt(n, true);
        if (p && p->m_number.Format().CompareNoCase(wanted) == 0) {
            page = UINT(n);
            return true;
        }
    }
    return false;
}

void CScriptPreviewModel::FormatChanged() { m_doc.GetPrint().m_formatChanged = 1; }

CString CScriptPreviewModel::DefaultExportName() const
{
    return ScriptExportFileName(m_doc, m_doc.GetPrint().GetPrintMode());
}

bool CScriptPreviewModel::Export(const CString& path, unsigned long kind)
{
    TPrint& print = m_doc.GetPrint();
    CMeasureDC printer(m_pages.GetPrinter());
    // The busy mark covers the whole write and is taken off whether it succeeds or fails.
    m_pages.SetBusy(true);
    print.m_printOrigin = 1;
    const bool written = WriteScriptFile(m_doc, &printer, path, kind, int(m_pages.GetMinPage()),
                                         int(m_pages.GetMaxPage()));
    // After success the origin stays 1 and the path becomes the job name; a failure sets the
    // origin back to 0.
    if (written)
        print.m_jobName = path;
    else
        print.m_printOrigin = 0;
    m_pages.SetBusy(false);
    return written;
}
