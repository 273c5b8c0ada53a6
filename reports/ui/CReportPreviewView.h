// CReportPreviewView: the print preview of the reports. Its bar chooses the report kind
// and subtype, the font face and size, the margins (page setup), the report strings, the
// options and the kind's own data (call date and times, page style, manual days, no-shoot
// days); each change rebuilds the report. Export writes the report in the formats its
// kind offers (PDF and metafiles always).
#pragma once

#include "app/CReportPreviewModel.h"
#include "format/ui/CMyPreview.h"

#include <functional>

class CTaviDoc;

// The dialogs of the report preview's custom buttons, which their own windows provide;
// each answers true when it changed what the report shows. Unset: the button is disabled.
struct REPORT_PREVIEW_DIALOGS {
    std::function<bool(CTaviDoc&)> callDate;
    std::function<bool(CTaviDoc&)> callTimes;
    std::function<bool(CTaviDoc&)> pageStyle;
    std::function<bool(CTaviDoc&)> manualDays;
    std::function<bool(CTaviDoc&)> reportStrings;
    std::function<bool(CTaviDoc&, int page)> options;
};
REPORT_PREVIEW_DIALOGS& ReportPreviewDialogs();

class CReportPreviewView : public CMyPreview {
public:
    CReportPreviewView(wxWindow* host, CTaviDoc* doc);
    ~CReportPreviewView() override;

    CReportPreviewModel& GetModel() { return m_model; }
    // The report of the kind and subtype (-1: the remembered one), built and shown.
    void ShowReport(int kind, int subtype, bool quiet = false);

    void DrawPage(CDC* dc, CPrintInfo& info) override { m_model.DrawPage(dc, info); }
    bool GetPageLabel(UINT page, CString& label) override { return m_model.GetPageLabel(page, label); }
    bool DrawsFromPrintableArea() const override { return true; }
    void Export() override;
    void OnHelp() override;

    // The bar's lists and buttons again from the report chosen.
    void FillKindCombo();
    void FillSubtypeCombo();
    void SetCustomButtons();

protected:
    void OnClosing() override { m_model.Close(); }

private:
    void OnKindChanged();
    void OnSubtypeChanged();
    void OnFontChanged(bool size);
    void Rebuilt();
    CReportPreviewModel m_model;
};

// Opens the report preview on report (kind, subtype; -1 the remembered subtype, a kind
// of -1 the last report) in place of the views. The views that print reports (explorers,
// outline views) hand their report here. False when no preview opened (a damaged document
// or no frame).
bool PreviewReport(CTaviDoc& doc, int kind, int subtype);
