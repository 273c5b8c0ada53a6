// CPreviewViewEx: the window of a print preview. It shows the pages of its CPreviewPages
// in place of the main frame's views, pages by the mouse wheel and the keys (PageDown,
// PageUp, Home, End; Escape closes), and hands a print over to File Print with the
// previewed range. While it exists the application's idle work rests.
#pragma once

#include "format/CPreviewPages.h"
#include "platform/ui/CWxView.h"

class CTaviDoc;
class wxKeyEvent;
class wxMouseEvent;
class wxScrollWinEvent;
class wxSizeEvent;

class CPreviewViewEx : public CWxView, public IPreviewSource {
public:
    CPreviewViewEx(wxWindow* parent, CTaviDoc* doc);
    ~CPreviewViewEx() override;

    CTaviDoc* GetDoc() const { return m_doc; }
    CPreviewPages& GetPages() { return m_pages; }

    // The preview ignores the document's hints: it shows the pages it was opened with.
    void OnUpdate(const void* sender, LPARAM hint, void* object) override {}
    using CCmdTarget::OnUpdate;
    void OnDraw(CDC& dc) override;
    CString GetStatusText() const override { return m_pages.GetStatusText(); }

    // A page change: the window repaints and the status bar shows the pages.
    void PagesChanged();
    // The printer of the print kind again (after a printer or orientation change).
    void ResetPrinterDC(int printKind);
    // Print...: the range goes to File Print, which runs once the preview is closed.
    void PrintFromPreview();
    // Closes the preview (the frame shows its views again).
    virtual void ClosePreview();

    // Where the window's pixels put the pages (tests read it).
    std::vector<CPreviewPages::PAGE_PLACE> GetPagePlaces() const;
    CPoint GetScroll() const { return m_scroll; }

protected:
    // Called once the preview leaves the frame, before the window goes.
    virtual void OnClosing() {}
    CTaviDoc* m_doc;
    CPreviewPages m_pages;
    bool m_closing = false;

private:
    void OnWheel(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void UpdateScrollBars();
    CSize ClientPixels() const;
    CPoint m_scroll;
};
