/*
 * Builds a report on the preview's printer and hands the page count to the shared page list;
 * drawing, page labels and exports then work from that built report. SetReport settles type,
 * margins, font and printer in that order and ends in Rebuild, which measures the pages. SetFace
 * and SetSize only store the new font, so the pages on show stay as they were until Rebuild runs.
 * PDF and EMF exports pass this object back as the source that draws each page. The bar's contents
 * are answered from a kind and subtype passed in, without looking at the current report.
 */
#include "app/CReportPreviewModel.h"

#include "app/ExportCommands.h"
#include "app/FileDialogs.h"
#include "common/CWinAppEx.h"
#include "document/CTaviDoc.h"
#include "document/ICategoryCombo.h"
#include "platform/gdi/CMeasureDC.h"
#include "reports/export/PreviewExport.h"

// The document and the page list are held by reference and must outlive the model; only the report
// is owned.
CReportPreviewModel::CReportPreviewModel(CTaviDoc& doc, CPreviewPages& pages)
    : m_doc(doc), m_pages(pages), m_report(std::make_unique<CReport>(&doc))
{
    // The text before the line break describes one page and the text after it a pair, as in "Page
    // 3 of 12" and "Pages 3-4 of 12".
    m_pages.GetInfo().m_strPageDesc = "Page %u of %u\nPages %u-%u of %u";
}

CReportPreviewModel::~CReportPreviewModel()
{
    // Close may already have released the report.
    if (m_report)
        m_report->Reset();
}

void CReportPreviewModel::SetReport(int kind, int subtype, bool quiet)
{
    // The type comes first because the margins, the font and the printer below are all taken for
    // the report's kind and subtype.
    m_report->SetReportType(kind, subtype);
    m_report->LoadMargins();
    // Kind and subtype are read back from the report, as the subtype passed in may be -1 for the
    // remembered one.
    m_doc.GetReportFont(m_report->GetKind(), m_report->GetSubtype(), m_face, m_size);
    // Must precede Rebuild, which measures on the printer that m_pages holds.
    m_pages.SetPrinter(m_report->GetPrinterCaps(), 1);
    m_pages.SetCurrentPage(1);
    Rebuild(quiet);
    // Rebuild has set a new page range, so page 1 is selected again within it.
    m_pages.SetCurrentPage(1);
}

int CReportPreviewModel::Rebuild(bool quiet)
{
    // Pages and fonts of the last build go before new ones are made. Margins are loaded again here
    // because Rebuild is also called alone after they change.
    m_report->ResetPages();
    CMeasureDC printer(m_pages.GetPrinter());
    m_report->LoadMargins();
    m_report->DeleteFonts();
    m_report->CreateFonts(m_face, m_size, &printer);
    int current = 1;
    const int count = m_report->MeasureAndBuild(&printer, current, quiet);
    // The preview gets at least one page: a report of 0 pages shows the range 1 to 1, while the
    // caller still receives 0.
    m_pages.SetPageRange(1, UINT(std::max(count, 1)));
    if (CWinAppEx* app = GetWinAppEx())
        app->SetPrintJobName(m_report->GetTitle());
    return count;
}

bool CReportPreviewModel::SetFace(const CString& face)
{
    // Trim changes the string in place, so it works on a copy of the caller's text.
    CString wanted = face;
    wanted.Trim();
    if (wanted.IsEmpty())
        return false;
    m_face = wanted;
    // Face and size are stored together under the report's kind and subtype, so either setter
    // writes both.
    m_doc.SaveReportFont(GetKind(), GetSubtype(), m_face, m_size);
    return true;
}

bool CReportPreviewModel::SetSize(int size)
{
    // Both limits are included: 3 and 99 are taken, 2 and 100 are refused with the old size kept.
    if (size < 3 || size > 99)
        return false;
    m_size = size;
    m_doc.SaveReportFont(GetKind(), GetSubtype(), m_face, m_size);
    return true;
}

void CReportPreviewModel::DrawPage(CDC* dc, CPrintInfo& info)
{
    // After Close there is no report and the page stays blank.
    if (!m_report)
        return;
    REPORT_PRINT_INFO report;
    report.minPage = int(info.GetMinPage());
    report.maxPage = int(info.GetMaxPage());
    report.currentPage = int(info.m_nCurPage);
    report.preview = info.m_bPreview != FALSE;
    m_report->PrintPage(dc, report);
}

bool CReportPreviewModel::GetPageLabel(UINT page, CString& label)
{
    // Without a report the answer is false and the label is left as the caller passed it.
    return m_report && m_report->GetPageLabel(int(page), label);
}

std::vector<CString> CReportPreviewModel::KindNames()
{
    // Positions count from 0 and match the kind numbers: 2 to 6 are the category reports, 7 and 8
    // the cards that CTaviApp::DoPageSetup tests for. Inserting a name in the middle would shift
    // the kinds after it.
    return {"Schedule",          "Production Sheets",   "Day-Out-of-Days", "Resource List",
            "Resource Descriptions", "Resource Breakdown", "Resource Continuity", "Scene Cards",
            "Sequence Cards",    "Budget",              "Story"};
}

namespace {

// Takes the place of a combo box, so the document's own filling routine can deliver its categories
// without a window.
struct COLLECT_COMBO : ICategoryCombo {
    std::vector<std::pair<CString, int>> items;
    int AddItem(const char* text, int code) override
    {
        items.emplace_back(text, code);
        // Answers the index of the item just added, 0 for the first.
        return int(items.size()) - 1;
    }
};

} // namespace

std::vector<std::pair<CString, int>> CReportPreviewModel::SubtypeItems(int kind) const
{
    switch (kind) {
    case RK_SCHEDULE: return {{"Standard", 0}, {"One-Line", 1}, {"Strips", 2}};
    case RK_SHEETS:
        return {{"Breakdown (Script Order)", 0}, {"Breakdown (Shooting Order)", 1}, {"Daily Call", 2}};
    case RK_DOOD:
    case RK_RESOURCE_LIST:
    case RK_DESCRIPTIONS:
    case RK_RESOURCE_BREAKDOWN:
    case RK_CONTINUITY: {
        COLLECT_COMBO combo;
        m_doc.FillCategoryCombo(combo, kind, -1);
        return combo.items;
    }
    case RK_SCENE_CARDS:
    case RK_SEQUENCE_CARDS:
        // Codes 0 to 4 run from "1 x 2" to "1 x 6" and 5 to 9 repeat that with 2 in front, so "2 x
        // 4" is 5 + 2 = 7.
        return {{"1 x 2", 0}, {"1 x 3", 1}, {"1 x 4", 2}, {"1 x 5", 3}, {"1 x 6", 4},
                {"2 x 2", 5}, {"2 x 3", 6}, {"2 x 4", 7}, {"2 x 5", 8}, {"2 x 6", 9}};
    case RK_BUDGET: {
        // For a budget the subtype is the unit's index in the document; with no units the list is
        // empty.
        std::vector<std::pair<CString, int>> units;
        for (int i = 0; i < m_doc.GetUnitCount(); i++)
            units.emplace_back(m_doc.GetUnitDisplayName(m_doc.GetUnit(i)), i);
        return units;
    }
    case RK_STORY:
        return {{"Scenes", 0},    {"Threads", 1},    {"Step", 2},            {"Chrono", 3},
                {"Locations", 4}, {"Characters", 5}, {"Paragraph Notes", 6}, {"Story Overview", 7}};
    default: return {};
    }
}

void CReportPreviewModel::CustomButtons(int kind, int subtype, CString& first, CString& second)
{
    first.Empty();
    second.Empty();
    // The call sheet is tested before the other sheets; in the reverse order it would get "Page
    // Style".
    if (kind == RK_SHEETS && subtype == 2) {
        first = "Call Date";
        second = "Call Times";
    } else if (kind == RK_SHEETS) {
        first = "Page Style";
    } else if (kind == RK_DOOD) {
        first = "Manual Days";
        second = "No-Shoot Days";
    }
}

int CReportPreviewModel::OptionsPage(int kind, int subtype)
{
    switch (kind) {
    // Subtypes other than 1 and 2 share page 12.
    case RK_SCHEDULE: return subtype == 1 ? 13 : subtype == 2 ? 14 : 12;
    case RK_SHEETS: return subtype == 2 ? 16 : 15;
    case RK_DOOD: return 17;
    case RK_RESOURCE_LIST: return 18;
    case RK_RESOURCE_BREAKDOWN: return 19;
    case RK_CONTINUITY: return 20;
    case RK_SCENE_CARDS:
    case RK_SEQUENCE_CARDS: return 21;
    case RK_BUDGET: return 22;
    // Descriptions and story end up here, the two kinds for which HasOptions is false.
    default: return 11;
    }
}

int CReportPreviewModel::HelpTopic(int kind, int subtype)
{
    switch (kind) {
    case RK_SCHEDULE: return subtype == 1 ? 131 : subtype == 2 ? 132 : 138;
    case RK_SHEETS: return subtype == 2 ? 129 : 127;
    case RK_DOOD: return 130;
    case RK_RESOURCE_LIST: return 136;
    case RK_DESCRIPTIONS: return 135;
    case RK_RESOURCE_BREAKDOWN: return 133;
    case RK_CONTINUITY: return 134;
    case RK_SCENE_CARDS:
    case RK_SEQUENCE_CARDS: return 137;
    case RK_BUDGET: return 128;
    case RK_STORY: return 139;
    // Each kind listed in KindNames has a case above, so 25 is left for unknown numbers.
    default: return 25;
    }
}

bool CReportPreviewModel::Export(const CString& path, unsigned long kind, bool split)
{
    const REPORT_EXPORT_OFFER offer = ReportExportOffer(GetKind(), GetSubtype());
    switch (kind) {
    case FK_HTM:
        // The last argument is false only for story reports other than subtype 6, the paragraph
        // notes.
        return m_report->ExportHtml(path, offer.label, split, GetKind() != RK_STORY || GetSubtype() == 6);
    case FK_RTF: return m_report->ExportRtf(path);
    case FK_PDF:
        // Draws through DrawPage, as the EMF export does, instead of asking the report to write
        // the file.
        return ExportPreviewPdf(m_pages, *this, m_doc.GetScriptTitle(), path, offer.label, true, true);
    case FK_XLS: return m_report->ExportWorkbook(path);
    case FK_CSV: return m_report->ExportCsv(path, split);
    case FK_TDF: return m_report->ExportTabText(path, split);
    case FK_EMF: return ExportPreviewEmf(m_pages, *this, path);
    default: return false;
    }
}
