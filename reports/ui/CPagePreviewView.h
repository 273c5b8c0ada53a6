// CPagePreviewView: the page preview of a single-page view: one page on the printer of
// print kind 2, drawn, printed and exported (PDF or metafile) by the view's DrawPage.
#pragma once

#include "format/ui/CMyPreview.h"

class CSinglePageView;

class CPagePreviewView : public CMyPreview {
public:
    CPagePreviewView(wxWindow* host, CTaviDoc* doc, CSinglePageView& view);

    void DrawPage(CDC* dc, CPrintInfo& info) override;
    bool DrawsFromPrintableArea() const override { return true; }
    void Export() override;

private:
    CSinglePageView& m_view;
};

// Opens the preview of the view in the main frame; false without a frame.
bool PreviewSinglePage(CTaviDoc& doc, CSinglePageView& view);
