/*
 * Builds the chosen report as a set of tables and lays them out on pages for a given device
 * context. SetReportType fixes the kind and subtype, which then steer the title, orientation,
 * margins and the branch BuildReport takes. Order matters: margins and fonts must be ready before
 * MeasureAndBuild, which measures fonts, then the page, then builds, because tables are sized from
 * those figures. The last choice, the card layouts and the margins are kept in the application
 * profile.
 */
#include "reports/CReport.h"

#include "common/CAppSettings.h"
#include "common/CWinAppEx.h"
#include "common/DrawHelpers.h"
#include "budget/CBudget.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceCaps.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The notices of the reports, each shown at most once per program run.
enum { NOTICE_TRACKING, NOTICE_DRAFT, NOTICE_SCHEDULE, NOTICE_COUNT };
// Shared by the whole process, so a notice raised by one report stays silent in the others until
// ResetReportNotices.
bool g_noticeShown[NOTICE_COUNT] = {};

const char* const kNoticeTexts[NOTICE_COUNT] = {
    "NOTICE: This report makes use of scene numbers, which only become available after revision tracking has "
    "been activated. Use the 'Revisions' menu to activate revision tracking.",
    "NOTICE: Because the first production draft hasn't been printed yet, the scene numbers in this report are "
    "still subject to change.",
    "NOTICE: A schedule has not been prepared for one or more production units.",
};

// Reads a card layout number. The default 8 also replaces a stored value outside 0 to 9, the range
// of the table in GetCardLayout, so a stored 12 reads as 8.
int ReadCardParam(CWinAppEx* app, const char* name)
{
    const int value = app ? app->GetProfileInt("Settings", name, 8) : 8;
    return value >= 0 && value <= 9 ? value : 8;
}

} // namespace

void ResetReportNotices()
{
    for (bool& shown : g_noticeShown)
        shown = false;
}

CReport::CReport(CTaviDoc* document) : m_doc(document), m_header(this)
{
    // A null status means that no time is fixed, and BuildReport then takes the clock.
    m_fixedPrintTime.SetStatus(COleDateTime::null);
    CWinAppEx* app = GetWinAppEx();
    // The last subtype used for each report kind, indexed by the kind. The two card entries are
    // replaced from the profile right after.
    m_remembered = {0, 0, 19, 19, 19, 19, 130, 8, 8, 0, 0};
    m_remembered[RK_SCENE_CARDS] = ReadCardParam(app, "CardParam1");
    m_remembered[RK_SEQUENCE_CARDS] = ReadCardParam(app, "CardParam2");
    const int kind = app ? app->GetProfileInt("Settings", "CurRepCat", 0) : 0;
    const int subtype = app ? app->GetProfileInt("Settings", "CurRepParam", 0) : 0;
    // A stored kind out of range becomes 0. A negative stored subtype makes SetReportType fall
    // back on the remembered one.
    SetReportType(kind >= 0 && kind < RK_KIND_COUNT ? kind : 0, subtype);
}

CReport::~CReport()
{
    // Writes the same four keys the constructor reads, so both places must change together.
    if (CWinAppEx* app = GetWinAppEx()) {
        app->WriteProfileInt("Settings", "CurRepCat", m_kind);
        app->WriteProfileInt("Settings", "CurRepParam", m_subtype);
        app->WriteProfileInt("Settings", "CardParam1", m_remembered[RK_SCENE_CARDS]);
        app->WriteProfileInt("Settings", "CardParam2", m_remembered[RK_SEQUENCE_CARDS]);
    }
}

// ---- the chosen report

void CReport::SetReportType(int kind, int subtype)
{
    // With either application flag set the call changes nothing, so a caller cannot take the new
    // type for granted. BeginPrinting clears m_pendingPreview.
    if (CWinAppEx* app = GetWinAppEx(); app && (app->m_printFromPreview || app->m_pendingPreview))
        return;
    if (kind >= 0 && kind < RK_KIND_COUNT)
        m_kind = kind;
    // m_kind is already the new kind here, so a negative subtype brings back what was last used
    // for that kind: scene cards set to 3, then another kind, then scene cards with -1 gives 3
    // again. A kind out of range leaves m_kind alone, and the subtype then applies to the current
    // kind.
    if (subtype < 0)
        subtype = m_remembered[size_t(m_kind)];
    else
        m_remembered[size_t(m_kind)] = subtype;
    m_subtype = subtype;
}

int CReport::GetRememberedSubtype(int kind) const
{
    return kind >= 0 && kind < RK_KIND_COUNT ? m_remembered[size_t(kind)] : 0;
}

CString CReport::GetCategoryName(int category) const
{
    if (!m_doc || category < 0 || category >= m_doc->GetCategoryNames().GetSize())
        return CString();
    return m_doc->GetCategoryNames()[category];
}

// The subtype means something different from kind to kind: a layout, a category or category group,
// a unit number or a story list. Groups and a few categories have wordings of their own; the
// remaining ones take the document's category name.
CString CReport::GetTitle() const
{
    static const char* const kSchedule[] = {"SHOOTING SCHEDULE", "ONE-LINE SCHEDULE", "STRIPS"};
    static const char* const kStory[] = {"HEADERS",   "THREADS",    "STEP LIST", "CHRONO STEPS",
                                         "LOCATIONS", "CHARACTERS", "NOTES",     "STORY OVERVIEW"};
    const int s = m_subtype;
    // Looked up whatever the kind, even where the subtype is no category; a number out of range
    // gives an empty string.
    const CString category = GetCategoryName(s);
    CString title;
    switch (m_kind) {
    case RK_SCHEDULE:
        title = s >= 0 && s <= 2 ? kSchedule[s] : "";
        break;
    case RK_SHEETS:
        title = s == 2 ? "DAILY CALL SHEET" : "BREAKDOWN SHEET";
        break;
    case RK_DOOD:
        title = s == CAT_CAST                        ? "Actors\r\nDay-Out-of-Days"
                : s == CAT_GROUP_LOCATIONS_SETS      ? "Locations & Sets\r\nDay-Out-of-Days"
                : s == CAT_GROUP_EXTRAS              ? "Extras\r\nDay-Out-of-Days"
                : s == CAT_GROUP_WARDROBE_HAIR_MAKEUP ? "Wardrobe, Hair, Makeup"
                                                     : category + "\r\nDay-Out-of-Days";
        break;
    case RK_RESOURCE_LIST:
        title = s == CAT_LOCATION                    ? "LOCATION LIST"
                : s == CAT_SET                       ? "SET LIST"
                : s == CAT_CAST                      ? "CAST LIST"
                : s == CAT_GROUP_LOCATIONS_SETS      ? "LOCATION / SET LIST"
                : s == CAT_GROUP_EXTRAS              ? "EXTRAS"
                : s == CAT_GROUP_WARDROBE_HAIR_MAKEUP ? "WARDROBE, HAIR, MAKEUP"
                                                     : category;
        break;
    case RK_DESCRIPTIONS:
        title = s == CAT_LOCATION                    ? "LOCATIONS"
                : s == CAT_SET                       ? "SETS"
                : s == CAT_CAST                      ? "CHARACTERS"
                : s == CAT_GROUP_LOCATIONS_SETS      ? "LOCATIONS / SETS"
                : s == CAT_GROUP_EXTRAS              ? "EXTRAS"
                : s == CAT_GROUP_WARDROBE_HAIR_MAKEUP ? "WARDROBE, HAIR, MAKEUP"
                                                     : category;
        break;
    case RK_RESOURCE_BREAKDOWN:
        title = s == CAT_CAST                        ? "ACTORS BREAKDOWN"
                : s == CAT_GROUP_LOCATIONS_SETS      ? "LOCATION / SET BREAKDOWN"
                : s == CAT_GROUP_EXTRAS              ? "EXTRAS BREAKDOWN"
                : s == CAT_GROUP_WARDROBE_HAIR_MAKEUP ? "WARDROBE, HAIR, MAKEUP"
                                                     : category + " BREAKDOWN";
        break;
    case RK_CONTINUITY:
        title = s == CAT_CAST                        ? "ACTORS CONTINUITY"
                : s == CAT_GROUP_LOCATIONS_SETS      ? "LOCATION / SET CONTINUITY"
                : s == CAT_GROUP_EXTRAS              ? "EXTRAS CONTINUITY"
                : s == CAT_GROUP_WARDROBE_HAIR_MAKEUP ? "WARDROBE, HAIR, MAKEUP"
                                                     : category + " CONTINUITY";
        break;
    case RK_SCENE_CARDS:
        title = "SCENE CARDS";
        break;
    case RK_SEQUENCE_CARDS:
        title = "SEQUENCE CARDS";
        break;
    case RK_BUDGET: {
        // Subtype 0 takes the general title without asking the document, and so does a number that
        // has no unit.
        const CUnit* unit = m_doc && s > 0 ? m_doc->GetUnit(s) : nullptr;
        title = unit ? unit->GetName() + " BUDGET" : CString("PRODUCTION BUDGET");
        break;
    }
    case RK_STORY:
        title = s >= 0 && s <= 7 ? kStory[s] : "";
        break;
    default:
        break;
    }
    // Names from the document and the day-out-of-days titles are in mixed case; this brings them
    // in line with the other titles.
    title.MakeUpper();
    return title;
}

// Answers 2 for landscape and 1 for portrait. Landscape are the strips (schedule subtype 2), the
// day-out-of-days reports and card layouts 0 to 5; card layouts 6 to 9 stay upright.
int CReport::GetOrientation() const
{
    const bool landscape = (m_kind == RK_SCHEDULE && m_subtype == 2) || m_kind == RK_DOOD ||
                           ((m_kind == RK_SCENE_CARDS || m_kind == RK_SEQUENCE_CARDS) && m_subtype >= 0 && m_subtype <= 5);
    return landscape ? 2 : 1;
}

// Gives the two counts that BuildReport hands to BuildCards, swapped when the page is landscape.
// Subtype 8 is portrait and passes 2 and 5 as they stand; subtype 2 is landscape, so its 1 and 4
// are passed as 4 and 1.
void CReport::GetCardLayout(int subtype, int& first, int& second)
{
    static const int kLayouts[10][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6},
                                        {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}};
    const int s = subtype >= 0 && subtype <= 9 ? subtype : 8;
    first = kLayouts[s][0];
    second = kLayouts[s][1];
}

// ---- fonts

void CReport::CreateFonts(const CString& face, int size, CDC* dc)
{
    DeleteFonts();
    // LF_FACESIZE includes the terminating null, hence one character less.
    m_fontFace = face.Left(LF_FACESIZE - 1);
    const CSize window = dc->GetWindowExt();
    const CSize viewport = dc->GetViewportExt();
    // Angles are in tenths of a degree counter-clockwise: 900 makes text read upward, 2700
    // downward.
    const int escapement = m_kind == RK_DOOD ? 900 : 2700;
    // The index modulo 3 picks the style: 0 is regular, 1 is bold italic and 2 points larger, 2 is
    // bold and 4 points larger. A size of 10 gives 10, 12 and 14 points. From index 3 on the same
    // styles come rotated.
    for (int i = 0; i < FontCount; ++i) {
        const int style = i % 3;
        const int points = size + 2 * style;
        LOGFONT lf;
        // A negative height asks for character height, not cell height. The window to viewport
        // ratio cancels the scaling of the mapping mode: 10 points at 600 dpi with equal extents
        // gives -83.
        lf.lfHeight = -MulDiv(points * std::abs(window.cy), dc->GetDeviceCaps(LOGPIXELSY), std::abs(viewport.cy) * 72);
        lf.lfWeight = style == 0 ? FW_NORMAL : FW_BOLD;
        lf.lfItalic = style == 1 ? 1 : 0;
        lf.lfEscapement = lf.lfOrientation = i >= 3 ? escapement : 0;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = 1;
        lf.SetFaceName(m_fontFace);
        m_fonts[size_t(i)].CreateFontIndirect(lf);
    }
}

void CReport::DeleteFonts()
{
    for (CFont& font : m_fonts)
        font.DeleteObject();
}

// ---- margins

void CReport::LoadMargins()
{
    // Margins are in inches. The defaults for the report type come first, saved values then
    // replace them one at a time, and the sums are checked last so that saved values are covered
    // too.
    m_leftMargin = m_rightMargin = m_topMargin = m_bottomMargin = 0.5;
    const bool cards = m_kind == RK_SCENE_CARDS || m_kind == RK_SEQUENCE_CARDS;
    if (m_kind == RK_SCHEDULE && m_subtype == 2) {
        m_leftMargin = m_rightMargin = m_bottomMargin = 0.2;
        const double strip = g_Settings.StripHeight > 0 ? g_Settings.StripHeight : 0.375;
        // Rounds the top margin up to a whole number of strip heights: 0.3 with strips of 0.125 is
        // 2.4 strips, so 3 strips or 0.375. Taking off 1e-9 keeps a quotient that lands a hair
        // above a whole number from gaining an extra strip.
        m_topMargin = std::ceil(0.3 / strip - 1e-9) * strip;
    } else if (cards) {
        switch (m_subtype) {
        case 1:
            m_topMargin = m_bottomMargin = 0.625;
            m_leftMargin = m_rightMargin = 0.562;
            break;
        case 5:
            m_topMargin = m_bottomMargin = 1.25;
            break;
        case 6:
            m_leftMargin = m_rightMargin = 0.25;
            m_topMargin = m_bottomMargin = 1;
            break;
        case 8:
            m_leftMargin = m_rightMargin = 0.75;
            break;
        default:
            break;
        }
    }
    if (CWinAppEx* app = GetWinAppEx()) {
        const CString key = ReportProfileKey(m_kind, m_subtype);
        auto read = [&](const char* name, double& value) {
            // Empty text leaves the default in place; text that is not a number reads as 0.
            const CString text = app->GetProfileString("Settings", key + name, "");
            if (!text.IsEmpty())
                value = std::atof(text);
        };
        read("rtop", m_topMargin);
        read("rbottom", m_bottomMargin);
        read("rleft", m_leftMargin);
        read("rright", m_rightMargin);
    }
    // Opposite margins that add up to more than 4 inches are both reset to 1: 3 and 1.5 become 1
    // and 1, while 2 and 2 stay.
    if (m_leftMargin + m_rightMargin > 4)
        m_leftMargin = m_rightMargin = 1;
    if (m_topMargin + m_bottomMargin > 4)
        m_topMargin = m_bottomMargin = 1;
}

void CReport::SaveMargins()
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    // The key prefix and the four names must match those in LoadMargins, or saved margins are not
    // found again.
    const CString key = ReportProfileKey(m_kind, m_subtype);
    app->WriteProfileString("Settings", key + "rtop", CString::Formatted("%g", m_topMargin));
    app->WriteProfileString("Settings", key + "rbottom", CString::Formatted("%g", m_bottomMargin));
    app->WriteProfileString("Settings", key + "rleft", CString::Formatted("%g", m_leftMargin));
    app->WriteProfileString("Settings", key + "rright", CString::Formatted("%g", m_rightMargin));
}

// ---- measuring and building

void CReport::MeasureFonts(CDC* dc)
{
    CFont* old = dc->GetCurrentFont();
    // Covers the three upright fonts, with "X" as the sample for character width and line height.
    // Font 0 also supplies the average width and tells whether a slash is at least as wide as an
    // "X", as it is in a fixed-pitch face.
    for (int f = 2; f >= 0; --f) {
        dc->SelectObject(&m_fonts[size_t(f)]);
        const CSize x = dc->GetTextExtent("X", 1);
        m_xWidth[size_t(f)] = x.cx;
        m_xHeight[size_t(f)] = x.cy;
        if (f == 0) {
            TEXTMETRIC tm;
            m_avgCharWidth = dc->GetTextMetrics(&tm) ? tm.tmAveCharWidth : x.cx;
            m_wideSlash = dc->GetTextExtent("/", 1).cx >= x.cx;
        }
    }
    // A font must not be deleted while it is selected, so none of m_fonts may stay in the context.
    if (old)
        dc->SelectObject(old);
}

bool CReport::ReportsHaveLogo() const
{
    const bool strips = m_kind == RK_SCHEDULE && m_subtype == 2;
    const bool cards = m_kind == RK_SCENE_CARDS || m_kind == RK_SEQUENCE_CARDS;
    return !strips && !cards && m_kind != RK_BUDGET;
}

void CReport::MeasurePage(CDC* dc)
{
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    CRect printer;
    GetPrinterMargins(dc, printer, ReportsHaveLogo());
    // The CRect holds four edge distances, not a rectangle. The larger of the chosen margin and
    // the printer's own wins: 0.5 inch at 600 dpi is 300 pixels, so a printer limit of 100 changes
    // nothing and one of 350 gives 350.
    const int left = std::max(int(dpiX * m_leftMargin), printer.left);
    const int right = std::max(int(dpiX * m_rightMargin), printer.right);
    const int top = std::max(int(dpiY * m_topMargin), printer.top);
    const int bottom = std::max(int(dpiY * m_bottomMargin), printer.bottom);
    // Sizes start from the whole sheet, not its printable area, so margins count from the edge of
    // the paper. m_origin is the top left corner of the content in the same device pixels.
    m_pageWidth = dc->GetDeviceCaps(PHYSICALWIDTH) - left - right;
    m_pageHeight = dc->GetDeviceCaps(PHYSICALHEIGHT) - top - bottom;
    m_origin = CPoint(left, top);
}

DEVICE_CAPS CReport::GetPrinterCaps() const
{
    return GetOrientation() == 2 ? LandscapeCaps(VirtualPrinterCaps()) : VirtualPrinterCaps();
}

int CReport::BuildForPrinter(CDC* printer, bool quiet)
{
    // Does the whole sequence in one call, loading margins and choosing the font itself, where
    // BeginPrinting is handed its font and relies on PreparePrinting. A document is required,
    // since the font comes from it.
    LoadMargins();
    CString face;
    int size = 0;
    m_doc->GetReportFont(m_kind, m_subtype, face, size);
    CreateFonts(face, size, printer);
    int current = 0;
    return MeasureAndBuild(printer, current, quiet);
}

int CReport::MeasureAndBuild(CDC* dc, int& currentPage, bool quiet)
{
    MeasureFonts(dc);
    MeasurePage(dc);
    BuildReport(dc, currentPage);
    // Must follow BuildReport, which empties m_notice when it starts. In a quiet build the text is
    // not displayed and stays in m_notice, though the notice already counts as shown.
    SetNotices();
    if (!quiet && !m_notice.IsEmpty()) {
        AfxMessageBox(m_notice, MB_OK | MB_ICONINFORMATION);
        m_notice.Empty();
    }
    return GetPageCount();
}

void CReport::SetNotices()
{
    if (!m_doc)
        return;
    const bool numbered = m_kind == RK_SCHEDULE || m_kind == RK_SHEETS || m_kind == RK_RESOURCE_BREAKDOWN;
    auto raise = [&](int notice) {
        if (g_noticeShown[notice])
            return;
        g_noticeShown[notice] = true;
        m_notice = kNoticeTexts[notice];
    };
    // The two scene-number notices exclude each other: the draft notice is considered only once
    // tracking is on.
    if (numbered && !m_doc->IsTrackingMode())
        raise(NOTICE_TRACKING);
    else if (numbered && !m_doc->IsRevisedDraft())
        raise(NOTICE_DRAFT);
    // Strips (schedule subtype 2) are exempt from the schedule notice.
    const bool scheduled = (m_kind == RK_SCHEDULE && m_subtype != 2) || m_kind == RK_DOOD || m_kind == RK_CONTINUITY;
    if (scheduled && !m_doc->AreSchedulesPrepared())
        raise(NOTICE_SCHEDULE);
}

int CReport::BuildReport(CDC* dc, int& currentPage)
{
    ResetPages();
    m_headerOnFirstPage = 1;
    m_notice.Empty();
    m_currentTable = nullptr;
    m_cardOverflow = false;
    // Taken once per build, so that the headers agree on one moment. A valid m_fixedPrintTime
    // overrides the clock.
    m_printTime = m_fixedPrintTime.GetStatus() == COleDateTime::valid ? m_fixedPrintTime : COleDateTime::GetCurrentTime();
    if (m_doc) {
        TPrint& print = m_doc->GetPrint();
        // These three cases have the script paginated before building. ReleaseScratchPages below
        // is called under the same condition, so the two tests must stay alike.
        const bool scratch = (m_kind == RK_SCHEDULE || m_kind == RK_SHEETS) && g_Settings.ScnMins == 0;
        const bool notes = m_kind == RK_STORY && m_subtype == 6;
        const bool cards = (m_kind == RK_SCENE_CARDS || m_kind == RK_SEQUENCE_CARDS) && g_Settings.CardPgNums;
        if (scratch || notes || cards)
            print.EnsurePaginated();
        switch (m_kind) {
        case RK_SCHEDULE:
            if (m_subtype == 2)
                BuildStrips(dc);
            else
                BuildSchedule(dc, m_currentTable, m_subtype == 1);
            break;
        case RK_SHEETS:
            if (m_subtype == 2) {
                // The call date has to be settled before it is read for the sheet.
                m_doc->EnsureCallDate();
                BuildCallSheet(dc, m_doc->GetCallSheetDate());
            } else {
                BuildBreakdownSheets(dc, m_subtype == 1, m_currentTable);
            }
            break;
        case RK_DOOD:
            BuildDayOutOfDays(dc, m_subtype);
            break;
        case RK_RESOURCE_LIST:
            BuildResourceList(dc, m_subtype, false);
            break;
        case RK_DESCRIPTIONS:
            BuildResourceDescriptions(dc, m_subtype);
            break;
        case RK_RESOURCE_BREAKDOWN:
            // The plain list and the breakdown share one builder; the last argument tells them
            // apart.
            BuildResourceList(dc, m_subtype, true);
            break;
        case RK_CONTINUITY:
            BuildContinuity(dc, m_subtype);
            break;
        case RK_BUDGET: {
            // A subtype with no unit behind it falls back to unit 0; if that has no budget either,
            // the report has no tables from this branch.
            CUnit* unit = m_doc->GetUnit(m_subtype);
            if (!unit)
                unit = m_doc->GetUnit(0);
            if (unit && unit->GetBudget()) {
                CBudget* budget = unit->GetBudget();
                // The budget must be active while its report is built. The one active before is
                // put back afterwards, and if there was none this one is deactivated, so building
                // a report leaves the active budget as it was.
                CBudget* previous = budget->Activate();
                BuildBudget(dc, budget, m_currentTable);
                if (previous && previous != budget)
                    previous->Activate();
                else if (!previous)
                    budget->Deactivate();
            }
            break;
        }
        case RK_STORY:
            switch (m_subtype) {
            case 0:
            case 1:
            case 4:
            case 5: {
                // A tree set through SetExplorerTree comes first. Otherwise the document is asked
                // for its view, which can yield null, and BuildExplorerTree then receives null.
                auto it = m_trees.find(m_subtype);
                BuildExplorerTree(dc, it != m_trees.end() ? it->second : FindExplorerTree(m_subtype));
                break;
            }
            case 2:
                BuildStepList(dc, m_doc->GetScriptOrderList());
                break;
            case 3:
                BuildStepList(dc, m_doc->GetChronoList());
                break;
            case 6:
                BuildNotes(dc);
                break;
            case 7:
                BuildStoryOverview(dc);
                break;
            default:
                break;
            }
            break;
        case RK_SCENE_CARDS:
        case RK_SEQUENCE_CARDS: {
            int first, second;
            GetCardLayout(m_subtype, first, second);
            const bool landscape = GetOrientation() == 2;
            BuildCards(dc, landscape ? second : first, landscape ? first : second,
                       m_kind == RK_SCENE_CARDS ? ET_SCENE_DETAIL : ET_SEQUENCE_DETAIL);
            break;
        }
        default:
            break;
        }
        if (scratch || notes || cards)
            print.ReleaseScratchPages();
    }
    // Page numbers exist only after the layout, so the current page is looked up last, from the
    // table the builder marked. The value the caller passed in is replaced.
    LayoutPages();
    currentPage = GetTablePage(m_currentTable);
    return GetPageCount();
}

// ---- tables

void CReport::CreateTables(int n, CDC* dc)
{
    // Once tables exist a further call does nothing, so the first call must ask for the full
    // number. ResetPages clears the way for the next build.
    if (!m_tables.empty() || n <= 0)
        return;
    m_tables.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // Each table is a heap object of its own, so a pointer to it, such as m_currentTable, does
        // not depend on the container's storage.
        m_tables.push_back(std::make_unique<CTable>(this));
        m_tables.back()->SetLineWidths(dc, 4, 4);
    }
    m_header.SetOwner(this);
    m_header.SetLineWidths(dc, 4, 4);
}

int CReport::IndexOfTable(const CTable* table) const
{
    // Compares addresses, not contents; a null pointer gives -1 as well.
    for (size_t i = 0; i < m_tables.size(); ++i)
        if (m_tables[i].get() == table)
            return int(i);
    return -1;
}

void CReport::ShowMessage(CTable& table, const CString& text)
{
    table.AllocateCells(1, 1);
    table.SetEqualColumns(1);
    // The rest of the page below the page header, when there is one, so that the
    // message's rule stands on the page and not past its foot.
    const int header = m_header.GetRows() > 0 ? m_header.GetTotalHeight() + m_header.m_gapAfter : 0;
    // With a page height of 5000 and a header of 400 including its gap, the row is 4599 high. The
    // lower limit of 1 covers a header that fills the page.
    table.SetRowHeight(0, std::max(1, m_pageHeight - 1 - header));
    table.SetCellBorders(0, 0, CB_BOTTOM);
    table.SetCellFormat(0, 0, 16);
    table.SetCellText(0, 0, text, false);
}

int CReport::GetSideColumnWidth(int width) const
{
    // A fifth of the width when that reaches X(18), otherwise X(18) itself but no more than a
    // third of the width. With X(18) at 180, a width of 1000 gives 200, 800 gives 180 and 450
    // gives 150.
    if (width / 5 >= X(18))
        return width / 5;
    return std::min(width / 3, X(18));
}

CString CReport::GetPrintDateText(bool withTime) const
{
    // The date follows the locale's own form; the time uses a twelve-hour clock, so 14:05 prints
    // as 02:05 PM.
    CString text = m_printTime.Format("%x");
    if (withTime)
        text += m_printTime.Format(" %I:%M %p");
    return text;
}

// Fills one row of three cells: report title, production title, and page number with print date.
// The compact form keeps a bottom rule alone and leaves out the larger fonts, the second title
// line and the print date.
void CReport::BuildPageHeader(CDC* dc, CTable& table, bool parts, const CString& rightText, bool showTime,
                              bool compact)
{
    table.AllocateCells(1, 3);
    table.SetAllBorders(compact ? CB_BOTTOM : CB_ALL);
    const int side = GetSideColumnWidth(m_pageWidth);
    table.SetColumnWidth(0, side);
    table.SetColumnWidth(2, side);
    // The middle column takes what the sides leave, so the widths add up to the page exactly: 1000
    // with sides of 200 leaves 600.
    table.SetColumnWidth(1, m_pageWidth - 2 * side);

    table.SetCellText(0, 0, GetTitle());
    if (compact) {
        table.SetCellFormat(0, 0, 20);
    } else {
        table.SetCellFont(0, 0, 2);
        table.SetCellColors(0, 0, 2, RGB(255, 255, 255), 0);
        table.SetCellFormat(0, 0, 21);
    }

    CString title = m_doc ? m_doc->GetInfo().GetItem(21) : CString();
    if (title.IsEmpty())
        title = "\"Production Title\"";
    if (!compact) {
        table.SetCellFont(0, 1, 1);
        title += "\r\n" + (m_doc ? m_doc->GetInfo().GetItem(23) : CString());
    }
    table.SetCellText(0, 1, title, false);
    table.SetCellFormat(0, 1, 21);

    CString right = rightText;
    // The $$ codes go into the cell as they are, since pages are laid out after the tables are
    // built. A text from the caller replaces them, and compact takes precedence over parts.
    if (right.IsEmpty())
        right = compact ? "Pg. $$PG of $$PT" : parts ? "Page $$PP-$$PS" : "Page $$PG of $$PT";
    if (!compact) {
        if (!right.IsEmpty())
            right += "\r\n";
        right += "Printed\r\n" + GetPrintDateText(showTime);
    }
    table.SetCellText(0, 2, right);
    table.SetCellFormat(0, 2, compact ? 22 : 21);
    table.FitAllRows(dc, compact ? 0 : 20, -1, -1);
    // Leaves one line of font 0 below the header; ShowMessage subtracts this gap along with the
    // header's height.
    table.m_gapAfter = m_xHeight[0];
}

void CReport::ResetPages()
{
    m_tables.clear();
    m_header.FreeCells();
    m_pages.clear();
    // It points at one of the tables just destroyed, so it must go with them.
    m_currentTable = nullptr;
}

void CReport::Reset()
{
    // Goes further than ResetPages: the fonts go too, so CreateFonts has to run before the next
    // build.
    ResetPages();
    DeleteFonts();
}

IReportTree* CReport::FindExplorerTree(int subtype) const
{
    // Subtypes 0, 1, 4 and 5 are the story reports drawn from an explorer view; others give null.
    // So does a view that is not found or does not implement IReportTree, through the
    // dynamic_cast.
    const char* viewClass = subtype == 0   ? "CHeaderExplorerView"
                            : subtype == 1 ? "CThreadExplorerView"
                            : subtype == 4 ? "CLocationExplorerView"
                            : subtype == 5 ? "CCharacterExplorerView"
                                           : nullptr;
    return viewClass && m_doc ? dynamic_cast<IReportTree*>(m_doc->FindView(viewClass, false)) : nullptr;
}

void CReport::SetExplorerTree(int subtype, IReportTree* tree)
{
    // The map keeps a plain pointer and does not own the tree, so it must be removed with a null
    // call before the tree is destroyed. After that BuildReport asks the document again.
    if (tree)
        m_trees[subtype] = tree;
    else
        m_trees.erase(subtype);
}

// ---- printing hooks

bool CReport::PreparePrinting(REPORT_PRINT_INFO&)
{
    // Margins have to be loaded at this stage, because BeginPrinting measures the page without
    // loading them.
    LoadMargins();
    return true;
}

void CReport::BeginPrinting(CDC* dc, REPORT_PRINT_INFO& info, const CString& face, int size)
{
    if (CWinAppEx* app = GetWinAppEx())
        app->m_pendingPreview = 0;
    if (m_doc)
        m_doc->EnsureCallDate();
    CreateFonts(face, size, dc);
    // MeasureFonts selects back what it found, so font 0 is current again when the tables are
    // built.
    CFont* old = dc->SelectObject(&m_fonts[0]);
    int current = 1;
    MeasureAndBuild(dc, current, false);
    if (old)
        dc->SelectObject(old);
    // The page range is known only after the build, and printing or preview can start at the page
    // of the marked table.
    info.minPage = 1;
    info.maxPage = GetPageCount();
    info.currentPage = current;
}
