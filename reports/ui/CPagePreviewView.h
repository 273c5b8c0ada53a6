// CPagePreviewView: the page preview of a single-page view: one page on the printer of
// print kind 2, drawn, printed and exported (PDF or metafile) by the view's DrawPage. Its
// bar's face and size lists set the view's font, and its page setup the view's margins;
// both are the view's own settings and lay the page out again.
#pragma once

#include "format/ui/CMyPreview.h"

class CSinglePageView;

class CPagePreviewView : public CMyPreview {
public:
    CPagePreviewView(wxWindow* host, CTaviDoc* doc, CSinglePageView& view);

    void DrawPage(CDC* dc, CPrintInfo& info) override;
    bool DrawsFromPrintableArea() const override { return true; }
    void Export() override;
    void OnHelp() override;
    // Print...: the page itself on the printer of print kind 2 (File Print is the script's).
    void PrintFromPreview() override { PrintPreviewPages(2); }

    // Gives the view a face and/or size (null and -1: unchanged) and lays its page out
    // again; a given font is stored as the view's, otherwise the lists show the view's.
    void RebuildSourcePages(const char* face, int size);
    // Page setup of print kind 2 with the view's margins.
    void OnPageSetup();

private:
    void OnFontChanged(bool size);
    CSinglePageView& m_view;
};

// Opens the preview of the view in the main frame; false without a frame.
bool PreviewSinglePage(CTaviDoc& doc, CSinglePageView& view);
