// CScriptPreviewView: the print preview of the script. Its pages are the print engine's
// job in the print mode it was opened with (drawn by TPrint); it goes to pages by their
// number text (12A), loads and saves script formats, changes the printer, and exports the
// previewed pages as text, HTML, RTF or PDF.
#pragma once

#include "app/CScriptPreviewModel.h"
#include "format/ui/CMyPreview.h"

class CScriptPreviewView : public CMyPreview {
public:
    // bar: BAR_SCRIPT, or BAR_SCRIPT_PLAIN for the outstanding draft and sides.
    CScriptPreviewView(wxWindow* host, CTaviDoc* doc, UINT bar);
    ~CScriptPreviewView() override;

    // Starts the job in the print mode; false when there is nothing to preview.
    bool Begin(int printMode);
    CScriptPreviewModel& GetModel() { return m_model; }

    // ---- IPreviewSource, from the print engine
    void PrepareDC(CDC* dc, CPrintInfo* info) override { m_model.PrepareDC(dc, info); }
    void DrawPage(CDC* dc, CPrintInfo& info) override { m_model.DrawPage(dc, info); }
    COLORREF GetPageColor(UINT page) override { return m_model.GetPageColor(page); }
    bool GetPageLabel(UINT page, CString& label) override { return m_model.GetPageLabel(page, label); }

    void Export() override;
    bool FindPageText(const CString& text, UINT& page, CString& error) override;
    void OnGoToPage() override;
    void OnHelp() override;

protected:
    void OnClosing() override;

private:
    void OnPrinterSetup();
    void OnLoadFormat();
    void OnSaveFormat();
    void OnFormats();
    void OnTitlePage();
    CScriptPreviewModel m_model;
};

// The script view's print preview in a print mode: the scene numbers are checked first in
// the production modes (the caret goes to the first problem and nothing opens); then the
// preview takes the frame's client area. False when no preview opened.
bool BeginScriptPreview(CTaviDoc& doc, int printMode);
