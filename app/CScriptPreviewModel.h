// CScriptPreviewModel: the script's print preview without its window. It runs the print
// engine's job for the preview (prepare, begin, then per page prepare and print, and the
// end when the preview closes), answers what the preview asks of its pages (paper colour,
// labels such as 12A, a page found by its number text), and writes the previewed pages
// to a file (text, HTML, RTF or PDF) exactly as they are built.
#pragma once

#include "document/CScriptPrintJob.h"
#include "format/CPreviewPages.h"

#include <memory>

class CTaviDoc;

class CScriptPreviewModel : public IPreviewSource {
public:
    CScriptPreviewModel(CTaviDoc& doc, CPreviewPages& pages);
    ~CScriptPreviewModel() override;
    CScriptPreviewModel(const CScriptPreviewModel&) = delete;
    CScriptPreviewModel& operator=(const CScriptPreviewModel&) = delete;

    // Starts the job in the print mode on the preview's printer: pages built, the range
    // 0 (the title page) to the last included page, the preview at the current
    // paragraph's page. False when the job does not start.
    bool Begin(int printMode);
    // Ends the job: the pages go unless a print from the preview takes them over.
    void End();
    bool IsBegun() const { return m_begun; }
    CScriptPrintJob& GetJob() { return *m_job; }
    CTaviDoc& GetDocument() { return m_doc; }

    // ---- IPreviewSource
    void PrepareDC(CDC* dc, CPrintInfo* info) override;
    void DrawPage(CDC* dc, CPrintInfo& info) override;
    COLORREF GetPageColor(UINT page) override;
    // Page 0 is "Title Page" (false); another page its number text among the pages
    // selected for printing, true only in a revision set; an absent page "" and false.
    bool GetPageLabel(UINT page, CString& label) override;

    // The page whose number text (trimmed) is the text, among the pages selected for
    // printing; false when there is none.
    bool FindPage(const CString& text, UINT& page) const;
    // After the format changed (loaded, edited, another printer): the pages are built
    // again on the next page prepared, and the range follows.
    void FormatChanged();

    // ---- export of the previewed pages
    // The name offered: the title without its extension and the draft's suffix.
    CString DefaultExportName() const;
    // Writes the pages as kind FK_TXT, FK_HTM, FK_RTF or FK_PDF; false when the file
    // could not be written (an existing file is then left as it was).
    bool Export(const CString& path, unsigned long kind);

private:
    CTaviDoc& m_doc;
    CPreviewPages& m_pages;
    std::unique_ptr<CScriptPrintJob> m_job;
    bool m_begun = false;
};
