// CPrintInfo: what a print job or a preview tells the printing hooks and what they tell it
// back: whether it is a preview, the page range the job runs over (a script job counts its
// title page as page 0), the page being printed, the page description the preview and the
// status show, and whether printing goes on. The print loop of the windowing layer fills it.
#pragma once

#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

struct CPrintInfo {
    BOOL m_bPreview = FALSE;          // a preview, not a print
    BOOL m_bDirect = FALSE;           // printed without the print dialog
    BOOL m_bContinuePrinting = TRUE;  // cleared by a hook to end the job
    UINT m_nCurPage = 1;              // the page being printed
    UINT m_nNumPreviewPages = 1;      // pages shown side by side in a preview
    CString m_strPageDesc;            // "Page %u of %u\nPages %u-%u of %u"
    CRect m_rectDraw;                 // the printable area, logical units

    void SetMinPage(UINT page) { m_minPage = page; }
    void SetMaxPage(UINT page) { m_maxPage = page; }
    UINT GetMinPage() const { return m_minPage; }
    UINT GetMaxPage() const { return m_maxPage; }
    // The pages the user chose (the whole range unless a dialog narrowed it).
    void SetFromPage(UINT page) { m_fromPage = page; }
    void SetToPage(UINT page) { m_toPage = page; }
    UINT GetFromPage() const { return m_fromPage; }
    UINT GetToPage() const { return m_toPage; }

private:
    UINT m_minPage = 1, m_maxPage = 0xFFFF;
    UINT m_fromPage = 1, m_toPage = 0xFFFF;
};
