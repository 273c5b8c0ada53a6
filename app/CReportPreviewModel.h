// CReportPreviewModel: the report preview without its window. It owns the report being
// previewed (its kind and subtype persist through the settings), builds it on the printer
// of its orientation with the report font of its kind, draws its pages, and answers what
// the preview's bar shows for each kind: the subtypes, the two custom buttons, the
// options page and the help topic, and the export offer.
#pragma once

#include "format/CPreviewPages.h"
#include "reports/CReport.h"

#include <memory>
#include <utility>
#include <vector>

class CTaviDoc;

class CReportPreviewModel : public IPreviewSource {
public:
    CReportPreviewModel(CTaviDoc& doc, CPreviewPages& pages);
    ~CReportPreviewModel() override;

    CReport& GetReport() { return *m_report; }
    // The preview ends: the report chosen is kept for the next (the settings).
    void Close() { m_report.reset(); }
    int GetKind() const { return m_report ? m_report->GetKind() : 0; }
    int GetSubtype() const { return m_report ? m_report->GetSubtype() : 0; }

    // The report chosen (subtype -1: the kind's remembered one): its margins, its report
    // font and the printer turned by its orientation, then the build from page 1.
    void SetReport(int kind, int subtype, bool quiet);
    // Builds again on the same printer (fonts, margins or data changed); the page count.
    // Notices are shown unless quiet. The report's title becomes the print job's name.
    int Rebuild(bool quiet);

    // The face and size of the report font (as the settings keep it per report).
    const CString& GetFace() const { return m_face; }
    int GetSize() const { return m_size; }
    // A face (trimmed, not empty) or a size of 3 to 99 becomes the report's font, stored
    // for the report; false when nothing was taken.
    bool SetFace(const CString& face);
    bool SetSize(int size);

    // ---- IPreviewSource
    void DrawPage(CDC* dc, CPrintInfo& info) override;
    bool DrawsFromPrintableArea() const override { return true; }
    bool GetPageLabel(UINT page, CString& label) override;

    // ---- the bar's contents
    static std::vector<CString> KindNames();
    // (text, subtype) for the kind; kinds 2 to 6 list the document's categories.
    std::vector<std::pair<CString, int>> SubtypeItems(int kind) const;
    // The texts of the two custom buttons (empty: hidden).
    static void CustomButtons(int kind, int subtype, CString& first, CString& second);
    // Whether the report has an options page, and which page of the options dialog.
    static bool HasOptions(int kind) { return kind != RK_DESCRIPTIONS && kind != RK_STORY; }
    static int OptionsPage(int kind, int subtype);
    // The help topic of the report.
    static int HelpTopic(int kind, int subtype);

    // ---- export of the built report: kind FK_HTM, FK_RTF, FK_PDF, FK_XLS, FK_CSV, FK_TDF
    // or FK_EMF (one metafile per page); false when something could not be written.
    bool Export(const CString& path, unsigned long kind, bool split);

private:
    CTaviDoc& m_doc;
    CPreviewPages& m_pages;
    std::unique_ptr<CReport> m_report;
    CString m_face;
    int m_size = 8;
};
