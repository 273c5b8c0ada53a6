// The options dialog without its windows: the tree of its 28 pages, the page it opens on,
// the page a view's Font... and Options... commands ask for, and what OK and Cancel do.
//
// The pages edit the settings object (g_Settings), the word lists and the screen fonts in
// place while the dialog is open; OK makes the edits permanent (the settings in one write
// of the settings file, then conv.dat and header.dat) and tells the document and its
// views, Cancel reads everything back from storage.
#pragma once

#include "app/ScreenFontEdit.h"
#include "platform/base/CString.h"

#include <vector>

class CTaviApp;
class CTaviDoc;

// Page numbers: the settings value "InitialOpt", the callers' requests and the object of
// hint 84 name pages by these.
enum OPTIONS_PAGE_NUMBER {
    OPT_SCRIPT = 0,
    OPT_PARAGRAPHS = 1,
    OPT_AUTO_CONVERT = 2,
    OPT_SCREEN_FONTS = 3,
    OPT_FONT_SCRIPT = 4,
    OPT_FONT_EXPLORER = 5,
    OPT_FONT_OUTLINE = 6,
    OPT_FONT_FORMS = 7,
    OPT_FONT_RELATIONS = 8,
    OPT_FONT_CHART = 9,
    OPT_FONT_MENUS = 10,
    OPT_REPORTS = 11,
    OPT_SHOOTING_SCHEDULE = 12,
    OPT_ONELINE_SCHEDULE = 13,
    OPT_STRIPS = 14,
    OPT_BREAKDOWN_PAGES = 15,
    OPT_CALL_SHEETS = 16,
    OPT_DOOD = 17,
    OPT_RESOURCE_LIST = 18,
    OPT_RESOURCE_BREAKDOWN = 19,
    OPT_RESOURCE_CONTINUITY = 20,
    OPT_CARDS = 21,
    OPT_BUDGET = 22,
    OPT_FILES = 23,
    OPT_TIMING = 24,
    OPT_EXPLORER_VIEWS = 25,
    OPT_GENERAL = 26,
    OPT_FONT_PAGE_LAYOUT = 27,
    OPTIONS_PAGE_COUNT = 28
};

struct OPTIONS_PAGE {
    int number;
    const char* label;
    int parent;    // the page number it stands under; -1: the top level
    int helpTopic; // 0: none (Help is disabled)
    int image;     // in the tree's image list
    int fontArea;  // the screen-font area of a font page; -1 for the others
};

// The pages in the order the tree shows them (children after their parent).
const std::vector<OPTIONS_PAGE>& OptionsPages();
const OPTIONS_PAGE* FindOptionsPage(int number);
// The page the dialog opens on: the requested one when it is a page, else "InitialOpt",
// else the first.
int FirstOptionsPage(int requested, int initialOpt);

// The page a view's "Font..." command opens, by the view's class (its window name): the
// script view's page (the page layout's in that mode), the explorers', the outline
// views', the chart's, the relations graph's or the form views'. -1 for a class that has
// no screen font.
int FontPageOfView(const CString& viewClass, bool pageLayout);
// The page of a view's "Options...": the explorers' page for an explorer, else "Script".
int OptionsPageOfView(const CString& viewClass);

// The strip-board report's top margin for a strip height: the smallest multiple of the
// height that is not below 0.3 inches.
double StripTopMarginFor(double stripHeight);

// One opening of the options dialog: what it noted at opening and what its pages did.
class COptionsSession {
public:
    // Notes the tab settings and reads the screen fonts of the nine areas.
    explicit COptionsSession(CTaviApp& app);

    CScreenFontEdit& GetFonts() { return m_fonts; }
    // The pages made so far (the dialog marks each the first time it shows it).
    void MarkMade(int page);
    bool IsMade(int page) const { return page >= 0 && page < OPTIONS_PAGE_COUNT && m_made[page]; }
    // A scene-header list was changed on the General page; the voice-over list, whose
    // words take part in reading cues, also asks for the cues to be read again.
    void NoteHeaderListChanged(bool voiceOver);
    bool HeaderListsChanged() const { return m_headerChanged; }
    bool VoiceOverChanged() const { return m_voChanged; }

    // OK, once the page showing has taken its values: the strip-board margin, the tab
    // notice, the fonts, the settings, the word lists and the document's upkeep, the
    // views told, "InitialOpt". Every settings value is written in one batch.
    void OnOK(CTaviDoc* doc, int currentPage);
    // Cancel: the fonts as they were, every setting and the word lists read back, the
    // views told, "InitialOpt".
    void OnCancel(CTaviDoc* doc, int currentPage);

private:
    // Timing again, then hint 84 for each made page.
    void NotifyPages(CTaviDoc* doc);

    CTaviApp& m_app;
    CScreenFontEdit m_fonts;
    int m_topTabs;
    int m_fancyTabs;
    bool m_made[OPTIONS_PAGE_COUNT] = {};
    bool m_headerChanged = false;
    bool m_voChanged = false;
};
