/*
 * Lists the options pages, chooses which one to open, and carries an options session to its OK or
 * Cancel. The session works on the shared g_Settings: OnOK saves it, while OnCancel loads the
 * stored values again. MarkMade and NoteHeaderListChanged record what was touched, and both
 * endings use those flags to decide which word lists to save or reload and which pages the views
 * hear about.
 */
#include "app/OptionsDialog.h"

#include "app/CTaviApp.h"
#include "common/CAppSettings.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CSettingsStore.h"

#include <cmath>
#include <cstdint>

const std::vector<OPTIONS_PAGE>& OptionsPages()
{
    static const std::vector<OPTIONS_PAGE> pages = {
        {OPT_SCRIPT, "Script", -1, 96, 13, -1},
        {OPT_PARAGRAPHS, "Paragraphs", -1, 94, 27, -1},
        {OPT_AUTO_CONVERT, "Auto-Convert", -1, 125, 28, -1},
        {OPT_REPORTS, "Reports", -1, 0, 23, -1},
        {OPT_SHOOTING_SCHEDULE, "Shooting Schedule", OPT_REPORTS, 107, 19, -1},
        {OPT_ONELINE_SCHEDULE, "One-Line Schedule", OPT_REPORTS, 103, 19, -1},
        {OPT_STRIPS, "Strips", OPT_REPORTS, 108, 19, -1},
        {OPT_BREAKDOWN_PAGES, "Breakdown Pages", OPT_REPORTS, 98, 19, -1},
        {OPT_CALL_SHEETS, "Call Sheets", OPT_REPORTS, 100, 19, -1},
        {OPT_DOOD, "Day-Out-of-Days", OPT_REPORTS, 102, 19, -1},
        {OPT_RESOURCE_LIST, "Resource List", OPT_REPORTS, 106, 19, -1},
        {OPT_RESOURCE_BREAKDOWN, "Resource Breakdown", OPT_REPORTS, 104, 19, -1},
        {OPT_RESOURCE_CONTINUITY, "Resource Continuity", OPT_REPORTS, 105, 19, -1},
        {OPT_CARDS, "Cards", OPT_REPORTS, 101, 19, -1},
        {OPT_BUDGET, "Budget", OPT_REPORTS, 99, 19, -1},
        {OPT_SCREEN_FONTS, "Screen Fonts", -1, 95, 24, -1},
        {OPT_FONT_EXPLORER, "Explorer", OPT_SCREEN_FONTS, 95, 19, 3},
        {OPT_FONT_SCRIPT, "Script View", OPT_SCREEN_FONTS, 95, 19, 0},
        {OPT_FONT_PAGE_LAYOUT, "Script View (Page Layout)", OPT_SCREEN_FONTS, 95, 19, 1},
        {OPT_FONT_OUTLINE, "Step / Chrono / Schedule", OPT_SCREEN_FONTS, 95, 19, 5},
        {OPT_FONT_CHART, "Chart", OPT_SCREEN_FONTS, 95, 19, 7},
        {OPT_FONT_RELATIONS, "Relations", OPT_SCREEN_FONTS, 95, 19, 6},
        {OPT_FONT_FORMS, "Detail / Breakdown", OPT_SCREEN_FONTS, 95, 19, 2},
        {OPT_FONT_MENUS, "Menus & Tabs", OPT_SCREEN_FONTS, 95, 19, 8},
        {OPT_FILES, "Files", -1, 93, 25, -1},
        {OPT_TIMING, "Timing", -1, 97, 26, -1},
        {OPT_EXPLORER_VIEWS, "Explorer Views", -1, 140, 21, -1},
        {OPT_GENERAL, "General", -1, 92, 19, -1},
    };
    return pages;
}

// Searches by number instead of indexing, so the table's order is free to differ from the page
// numbers. The pointer leads into the static table and must not be deleted.
const OPTIONS_PAGE* FindOptionsPage(int number)
{
    for (const OPTIONS_PAGE& p : OptionsPages())
        if (p.number == number)
            return &p;
    return nullptr;
}

// An explicit request wins over the remembered page. Both are checked against the page count, so a
// negative or outdated number falls through to the next choice.
int FirstOptionsPage(int requested, int initialOpt)
{
    if (requested >= 0 && requested < OPTIONS_PAGE_COUNT)
        return requested;
    if (initialOpt >= 0 && initialOpt < OPTIONS_PAGE_COUNT)
        return initialOpt;
    return OPT_SCRIPT;
}

int FontPageOfView(const CString& viewClass, bool pageLayout)
{
    struct BY_CLASS {
        const char* name;
        int page;
    };
    static const BY_CLASS byClass[] = {
        {"CStepView", OPT_FONT_OUTLINE},        {"CChronoView", OPT_FONT_OUTLINE},
        {"CScheduleView", OPT_FONT_OUTLINE},    {"CChartView", OPT_FONT_CHART},
        {"CGraphView", OPT_FONT_RELATIONS},     {"CBreakdownHeaders", OPT_FONT_FORMS},
        {"CBreakdownCharacters", OPT_FONT_FORMS}, {"CBreakdownOther", OPT_FONT_FORMS},
    };
    // Exact class names are settled first, because the tests further down match only part of a
    // name. This class alone also depends on the layout.
    if (viewClass == "CTaviView")
        return pageLayout ? OPT_FONT_PAGE_LAYOUT : OPT_FONT_SCRIPT;
    for (const BY_CLASS& c : byClass)
        if (viewClass == c.name)
            return c.page;
    // The explorers and the timeline share the explorers' font; every form view the
    // forms'.
    if (viewClass.Find("Explorer") >= 0 || viewClass.Find("TimeLine") >= 0 || viewClass.Find("Timeline") >= 0)
        return OPT_FONT_EXPLORER;
    // The length test leaves out a class called just "FormView"; something must come before the
    // ending.
    if (viewClass.GetLength() > 8 && viewClass.Right(8) == "FormView")
        return OPT_FONT_FORMS;
    return -1;
}

int OptionsPageOfView(const CString& viewClass)
{
    return viewClass.Find("ExplorerView") >= 0 ? OPT_EXPLORER_VIEWS : OPT_SCRIPT;
}

// Gives the smallest whole number of strip heights that reaches 0.3: a height of 0.125 needs 2.4,
// so 3, and gives 0.375, while a height of 0.375 needs one and stays 0.375. Zero or less can't be
// divided by and gives 0.3 itself.
double StripTopMarginFor(double stripHeight)
{
    if (stripHeight <= 0)
        return 0.3;
    // A hair below a whole multiple still counts as that multiple (0.3 / 0.1 is 2.999...).
    const double multiples = std::ceil(0.3 / stripHeight - 1e-9);
    return std::max(1.0, multiples) * stripHeight;
}

// ---- the session

COptionsSession::COptionsSession(CTaviApp& app)
    : m_app(app), m_topTabs(g_Settings.TopTabs), m_fancyTabs(g_Settings.FancyTabs)
{
    m_fonts.Open(app);
}

void COptionsSession::MarkMade(int page)
{
    // The range test keeps an unknown page number from writing outside m_made.
    if (page >= 0 && page < OPTIONS_PAGE_COUNT)
        m_made[page] = true;
}

void COptionsSession::NoteHeaderListChanged(bool voiceOver)
{
    // The voice-over words live in header.dat as the other lists do, so they are saved
    // and read back with them.
    m_headerChanged = true;
    if (voiceOver)
        m_voChanged = true;
}

void COptionsSession::OnOK(CTaviDoc* doc, int currentPage)
{
    CAppSettings& s = g_Settings;
    {
        // The block ends the batch before the word lists are saved and the views are told.
        CSettingsBatch batch(m_app.GetSettingsStore());
        // Compares with the stored height, so it has to run before SaveSettings replaces it. An
        // unchanged height leaves the report's top margin alone.
        if (s.StripHeight != m_app.GetSettingDouble("StripHeight", 0.375))
            m_app.WriteSettingDouble("rtop" + ReportProfileKey(0, 2), StripTopMarginFor(s.StripHeight));
        // Measured against the values copied at construction, so a tab setting changed and changed
        // back gives no message.
        if (s.TopTabs != m_topTabs || s.FancyTabs != m_fancyTabs)
            AfxMessageBox("Changes to the tabs will take effect the next time you start Tavistrel");
        m_fonts.OnOK(m_app);
        m_app.SaveSettings();
        m_app.WriteSettingInt("InitialOpt", currentPage);
    }
    if (IsMade(OPT_AUTO_CONVERT))
        m_app.SaveConvWords();
    // Depends on a noted change, not on the page having been made, unlike the conversion words
    // above.
    if (m_headerChanged)
        m_app.SaveHeaderWords();
    if (doc) {
        if (IsMade(OPT_SCRIPT))
            doc->RenumberUnlockedRuns();
        if (m_voChanged) {
            // Walks the whole document, but refreshes only scene headers that have a breakdown
            // page; the flag spares this walk when the voice-over words stayed as they were.
            for (CParagraph* p = doc->GetFirstParagraph(); p; p = p->GetNext())
                if (p->GetType() == PT_SCENE)
                    if (CBreakdownPage* page = doc->GetBreakdownPage(p))
                        doc->RefreshCharacterResources(page);
            doc->UndoFlushCue();
        }
        // The call toggles, so without the test of the mode it would switch overwriting on.
        if (s.DisType && doc->IsOverwriteMode())
            doc->ToggleOverwriteMode();
    }
    NotifyPages(doc);
}

void COptionsSession::OnCancel(CTaviDoc* doc, int currentPage)
{
    m_fonts.OnCancel(m_app);
    // Reading the stored settings back is what undoes the session's edits; it must come before
    // NotifyPages, so that the views are told once the old values are back.
    m_app.LoadSettings();
    if (IsMade(OPT_AUTO_CONVERT))
        m_app.LoadConvWords();
    if (m_headerChanged)
        m_app.LoadHeaderWords();
    NotifyPages(doc);
    // The page is remembered after a cancel too.
    m_app.WriteSettingInt("InitialOpt", currentPage);
}

void COptionsSession::NotifyPages(CTaviDoc* doc)
{
    if (!doc)
        return;
    // Timings are recalculated before the views are notified, so that they don't refresh with old
    // ones.
    doc->TimingCalc(true);
    for (int page = 0; page < OPTIONS_PAGE_COUNT; page++)
        if (m_made[page])
            doc->NotifyViews(nullptr, HINT_OPTIONS_PAGE, reinterpret_cast<void*>(intptr_t(page)));
}
