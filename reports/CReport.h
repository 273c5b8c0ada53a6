// CReport: the report engine. It remembers which report the user chose last (a kind
// 0-10 and a subtype per kind, kept in the settings), makes the report fonts for the
// output device, measures the page, has one builder fill an array of CTable tables from
// the document, paginates the tables into REPORT_PAGE records and draws any page on
// demand into any CDC: the preview, the printer, the PDF writer, a raster or a text page.
//
// Dimensions are device units of the output device (MM_TEXT, y downwards, page
// coordinates from the page origin); builders size columns in multiples of the width of
// "X" in font 0. A report with nothing to show is one message table ("Unable to build
// report -- ..."), paginated like any other. Tables, pages and fonts live from a build
// until Reset or the next build.
#pragma once

#include "reports/CTable.h"

#include "platform/base/CString.h"
#include "platform/base/Time.h"
#include "platform/gdi/CFont.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class CBreakdownPage;
class CBudget;
class CBiff5Writer;
class CBudgetAcct;
class CCharacterResource;
class CDC;
class CDocWriter;
class CElementList;
class CLocationResource;
class CResource;
class CTaviDoc;
class CUnit;
struct ELEMENT_NODE;

// One page: where it starts and which horizontal part of which vertical page it is.
struct REPORT_PAGE {
    int table = 0;       // the table the page starts with
    int firstRow = 0;    // its first row on the page
    int verticalPage = 0; // from 0
    int part = 0;        // horizontal part, from 0
    int extraParts = 0;  // extra horizontal parts of the vertical page
};

// The page range of a print job and the page to print.
struct REPORT_PRINT_INFO {
    int minPage = 1;
    int maxPage = 0;
    int currentPage = 1; // from 1
    bool preview = false;
};

enum ReportKind : int {
    RK_SCHEDULE = 0,
    RK_SHEETS = 1,
    RK_DOOD = 2,
    RK_RESOURCE_LIST = 3,
    RK_DESCRIPTIONS = 4,
    RK_RESOURCE_BREAKDOWN = 5,
    RK_CONTINUITY = 6,
    RK_SCENE_CARDS = 7,
    RK_SEQUENCE_CARDS = 8,
    RK_BUDGET = 9,
    RK_STORY = 10,
    RK_KIND_COUNT = 11,
};

// An explorer's item tree as the story reports print it (the explorer views supply it).
class IReportTree {
public:
    virtual ~IReportTree() = default;
    virtual void Rebuild() = 0;
    // Items are opaque handles; null ends a walk.
    virtual const void* GetFirstItem() const = 0;
    virtual const void* GetChildItem(const void* item) const = 0;
    virtual const void* GetNextSiblingItem(const void* item) const = 0;
    virtual CElement* GetItemElement(const void* item) const = 0;
    virtual CString GetItemText(const void* item) const = 0;
};

class CCharacterResource;

// Where a unit's strips put their columns.
struct STRIP_LAYOUT {
    int codeWidth = 0;
    int titleWidth = 0;
    int directorWidth = 0;
    int spacerWidth = 0;
    int categoryColumns = 0;
    int castColumns = 0;
    bool twoCategoryRows = false;
    bool twoCastRows = false;
    // Column index of each shown category, and of each cast member (-1: no room), and
    // the header row of the category's code (0 or 2).
    std::vector<std::pair<int, int>> categories; // (category, column)
    std::vector<int> categoryRow;
    std::vector<CCharacterResource*> cast;
    std::vector<int> castColumn;
    std::vector<int> castRow; // 0 or 2; a member alone in its column stands in row 0
    std::vector<bool> castAlone;

    int FirstCategoryColumn() const { return 1; }
    int SpacerColumn() const { return 1 + categoryColumns; }
    int FirstCastColumn() const { return 2 + categoryColumns; }
    int DirectorColumn() const { return 2 + categoryColumns + castColumns; }
    int FirstValueColumn() const { return DirectorColumn() + 1; }
    int ColumnCount() const { return FirstValueColumn() + 4; }
};

// A row of a resource table: the resource and how the location tree shades it (0 none,
// 1 a nested location, 2 a top-level one).
struct RESOURCE_ROW {
    CResource* resource;
    int shade;
};

// Forgets which notices were shown in this program run (for tests).
void ResetReportNotices();

class CReport {
public:
    enum { FontCount = 6 };

    // Reads the chosen report from the settings ("CurRepCat", "CurRepParam",
    // "CardParam1", "CardParam2").
    explicit CReport(CTaviDoc* document);
    // Writes the choice back.
    virtual ~CReport();
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;

    CTaviDoc* GetDocument() const { return m_doc; }

    // ---- the chosen report
    // Ignored while a print from the preview is under way or a preview is pending; a
    // kind outside 0-10 keeps the kind; a negative subtype takes the kind's remembered one.
    void SetReportType(int kind, int subtype);
    int GetKind() const { return m_kind; }
    int GetSubtype() const { return m_subtype; }
    int GetRememberedSubtype(int kind) const;
    // The title, upper case; CR LF stays.
    CString GetTitle() const;
    // 2 landscape (strips, day-out-of-days, cards 0-5), 1 portrait.
    int GetOrientation() const;
    // 1 x 2 ... 2 x 6 for subtypes 0-9; on a landscape page the second number counts
    // columns.
    static void GetCardLayout(int subtype, int& first, int& second);

    // ---- fonts (0-2 upright, 3-5 the same rotated)
    void CreateFonts(const CString& face, int size, CDC* dc);
    void DeleteFonts();
    CFont* GetFont(int index) { return &m_fonts[size_t(index)]; }
    const CString& GetFontFace() const { return m_fontFace; }

    // ---- measurements of the last build
    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }
    CPoint GetPageOrigin() const { return m_origin; }
    int GetXHeight(int font) const { return m_xHeight[size_t(font)]; }
    int GetXWidth(int font) const { return m_xWidth[size_t(font)]; }
    int GetAverageCharWidth() const { return m_avgCharWidth; }
    bool IsWideSlash() const { return m_wideSlash != 0; }
    // n times the width of "X" in font 0.
    int X(int n) const { return n * m_xWidth[0]; }

    // ---- margins (inches) of the current report's settings key
    void LoadMargins();
    void SaveMargins();
    double m_leftMargin = 0.5, m_rightMargin = 0.5, m_topMargin = 0.5, m_bottomMargin = 0.5;

    // ---- building
    // Measures fonts and page, builds and paginates; the page count. The notice of the
    // report, if any, is shown unless quiet.
    int MeasureAndBuild(CDC* dc, int& currentPage, bool quiet);
    int BuildReport(CDC* dc, int& currentPage);
    // The print device of the chosen report: the virtual printer, turned for the
    // landscape reports.
    struct DEVICE_CAPS GetPrinterCaps() const;
    // The chosen report on a printer of those capabilities: its margins and the
    // document's report font, then MeasureAndBuild from the first page; the page count.
    int BuildForPrinter(CDC* printer, bool quiet);
    const CString& GetNotice() const { return m_notice; }
    // The date and time printed on the pages: now at each build, or the time set.
    void SetPrintTime(const COleDateTime& time) { m_fixedPrintTime = time; }
    void CreateTables(int n, CDC* dc);
    int GetTableCount() const { return int(m_tables.size()); }
    CTable& GetTable(int i) { return *m_tables[size_t(i)]; }
    const CTable& GetTable(int i) const { return *m_tables[size_t(i)]; }
    int IndexOfTable(const CTable* table) const;
    CTable& GetPageHeader() { return m_header; }
    // The table becomes one cell of the page width down to the foot of the page (below the
    // page header when it is built), bottom border only, holding the text.
    void ShowMessage(CTable& table, const CString& text);
    int GetSideColumnWidth(int width) const;
    void BuildPageHeader(CDC* dc, CTable& table, bool parts, const CString& rightText, bool showTime, bool compact);

    // ---- pagination
    void LayoutPages();
    void AddPageGroup(int firstTable, int firstRow, int lastTable);
    void AddPage(int table, int firstRow, int verticalPage, int part, int extraParts);
    int GetPageCount() const { return int(m_pages.size()); }
    const REPORT_PAGE& GetPage(int k) const { return m_pages[size_t(k)]; }
    // The 1-based number of the page on which table n starts (the last part of it).
    int FindPageOfTable(int n) const;
    int GetTablePage(const CTable* table) const;
    int GetTieHeight(int table, int row) const;

    // ---- drawing (page coordinates: the page origin at device 0, 0)
    int DrawPage(CDC* dc, int table, int firstRow, int part);
    void DrawPageByIndex(CDC* dc, int k);
    // Sets up the device (mapping, origin at the margins, palette, font 0) and draws the
    // print info's current page.
    void PrintPage(CDC* dc, const REPORT_PRINT_INFO& info);
    // The print job's name and the margins; the print dialog is the window layer's.
    bool PreparePrinting(REPORT_PRINT_INFO& info);
    void BeginPrinting(CDC* dc, REPORT_PRINT_INFO& info, const CString& face, int size);
    void ResetPages();
    void Reset();

    // ---- the page counters, valid while a page is drawn
    int m_pageInSection = 0;
    int m_pagesInSection = 0;
    int m_verticalPage = 0;
    int m_horizontalPart = 0;
    int m_continued = 0;

    // ---- tables for the writers
    int CountTitledTables() const;
    int NextTitledTable(int i) const;
    // Every page drawn onto a text page and written through the writer as lines of text
    // (see CTextPageDC), BeginPage, lines, PageBreak per page. False when the writer
    // cannot be opened. The report must have been built for the device `caps` describes.
    bool PrintToFile(CDocWriter& writer, const char* path, const struct DEVICE_CAPS& caps);

    // ---- export to files (CReport_Export.cpp); every failure answers false
    bool HasSeveralTitledTables() const { return CountTitledTables() > 1; }
    // The whole report into one file through the writer.
    bool ExportToWriter(CDocWriter& writer, const char* path);
    // One file per titled table, named path's base + "_" + title + path's extension, each
    // with the untitled tables that follow it. An existing file is replaced only after
    // "Overwrite existing file(s)?" was answered Yes; false when a file could not be
    // written.
    bool ExportTables(CDocWriter& writer, const char* path);
    bool ExportHtml(const char* path, const CString& title, bool split, bool bordered);
    bool ExportCsv(const char* path, bool split);
    bool ExportTabText(const char* path, bool split);
    // The story step list's outline as RTF (the only report offered in RTF).
    bool ExportRtf(const char* path);
    // Every table as a sheet named by its title ("Tab %d" for an untitled one).
    void WriteWorkbook(CBiff5Writer& writer);
    // The budget report writes its unit's whole budget workbook instead.
    bool ExportWorkbook(const char* path);
    // The PDF page label of page k (from 1): the label of its first table, else its
    // number ("3", "3-B" for a further horizontal part). True when that label is the
    // page's own (breakdown sheets, cards, labelled budget pages).
    bool GetPageLabel(int k, CString& label) const;
    // The name of the file of a titled table in a split export: base + "_" + title +
    // extension, the title cleaned of path separators, ".." and control characters so
    // the file stays in the folder of base.
    static CString TableFileName(const CString& base, const CString& title, const CString& extension);

    // ---- story trees the explorer views lend (subtypes 0, 1, 4, 5); not owned
    void SetExplorerTree(int subtype, IReportTree* tree);
    // The tree a subtype prints when none was set: that of the document's explorer view
    // of its kind (headers 0, threads 1, locations 4, characters 5), or none.
    IReportTree* FindExplorerTree(int subtype) const;

private:
    // ---- engine helpers
    void MeasureFonts(CDC* dc);
    void MeasurePage(CDC* dc);
    void SetNotices();
    CString GetPrintDateText(bool withTime) const;
    bool ReportsHaveLogo() const;

    // ---- schedule reports (CReport_Schedule.cpp)
    void BuildSchedule(CDC* dc, CTable*& current, bool oneLine);
    int BuildScheduleTables(CDC* dc, CTable*& current, bool oneLine, bool consolidated, bool build);
    void BuildUnitHeader(CDC* dc, CUnit* unit, CTable& table, bool withDates);
    void BuildDayHeader(CDC* dc, CTable& table, const CString& label, const CString& date);
    void BuildSceneBlock(CDC* dc, CTable& table, CUnit* unit, const CTable& dayHeader, CBreakdownPage* page,
                         bool dittoAllowed);
    void BuildResourceGrid(CDC* dc, CTable& table, CUnit* unit, const ELEMENT_NODE* first, const ELEMENT_NODE* last,
                           int columnWidth);
    void BuildPageResourceGrid(CDC* dc, CTable& table, CUnit* unit, CBreakdownPage* page, int columnWidth);
    // The grid of the resources the pages list.
    void BuildResourceGridOf(CDC* dc, CTable& table, const std::vector<CBreakdownPage*>& pages, int columnWidth);
    void BuildDayTotals(CDC* dc, CTable& table, const CTable& dayHeader, const ELEMENT_NODE* first,
                        const ELEMENT_NODE* last, const CString& label);
    // ---- strips (CReport_Strips.cpp)
    void BuildStrips(CDC* dc);
    void BuildStripHeader(CDC* dc, CTable& table, CUnit* unit);
    void BuildStripBody(CDC* dc, CTable& table, CTable& header, CUnit* unit);
    void BuildStripRow(CDC* dc, CTable& table, int row, CBreakdownPage* page, CUnit* unit, BYTE borders);
    void BuildStripDivider(CTable& table, int row, int number, BYTE borders);
    int CountStripCategories() const;
    bool IsShownOnStrips(int category) const;

    // ---- production sheets (CReport_Sheets.cpp)
    void BuildBreakdownSheets(CDC* dc, bool shootingOrder, CTable*& current);
    bool BuildBreakdownSheet(CDC* dc, CBreakdownPage* page, int sheet, int sheetCount);
    void BuildSceneInfo(CDC* dc, CTable& table, CBreakdownPage* page);
    bool BuildBreakdownGrid(CDC* dc, CTable& table, CBreakdownPage* page, int height);
    // ---- call sheets (CReport_CallSheet.cpp)
    void BuildCallSheet(CDC* dc, const COleDateTime& date);
    int CountCallSheets(CDC* dc, const COleDateTime& date, bool build);
    void BuildUnitCallSheet(CDC* dc, int& table, int shootDay, int calendarDay, const ELEMENT_NODE* first,
                            const ELEMENT_NODE* last, CUnit* unit, const COleDateTime& date);
    void BuildCallBlock(CDC* dc, CTable& table, CUnit* unit, int shootDay, const COleDateTime& date);
    void BuildCallScenes(CDC* dc, CTable& table, CUnit* unit, const ELEMENT_NODE* first, const ELEMENT_NODE* last);
    void BuildCallSceneRow(CTable& table, int row, CBreakdownPage* page);
    void BuildCallPeople(CDC* dc, CTable& table, CUnit* unit, int category, const ELEMENT_NODE* first,
                         const ELEMENT_NODE* last);
    int AddCallPeopleRows(CTable& table, CUnit* unit, int category, const ELEMENT_NODE* first,
                          const ELEMENT_NODE* last, const std::vector<int>& timeColumns);
    void AddCastCallRow(CTable& table, int row, CCharacterResource* character);
    void AddExtraCallRow(CTable& table, int row, CResource* resource, int quantity);
    void AddCallTimes(CTable& table, int row, CUnit* unit, CResource* resource, const std::vector<int>& timeColumns);
    void BuildCallOther(CDC* dc, CTable& table, CUnit* unit, const ELEMENT_NODE* first, const ELEMENT_NODE* last);
    void AddOtherRows(CTable& table, CUnit* unit, const std::vector<CResource*>& resources, const ELEMENT_NODE* first,
                      const ELEMENT_NODE* last);
    void BuildSpecialInstructions(CDC* dc, CTable& table, CUnit* unit);
    CString GetCallText(int item, const CUnit* unit, const CElement* resource) const;

    // ---- day-out-of-days and resource reports (CReport_Resources.cpp)
    void BuildDayOutOfDays(CDC* dc, int category);
    void BuildDoodTable(CDC* dc, CTable& table, CUnit* unit, int category);
    void AddDoodRows(CTable& table, int& row, CUnit* unit, int category);
    void AddDoodRow(CTable& table, int row, CResource* resource, CUnit* unit);
    void BuildResourceList(CDC* dc, int category, bool breakdown);
    void BuildResourceTable(CDC* dc, CTable& table, CUnit* unit, int category, bool breakdown);
    // The rows of a unit's resource table: the resources of the category in list order, or
    // the location tree (a location, its sets, then its sub-locations).
    void AddResourceRows(std::vector<RESOURCE_ROW>& rows, CUnit* unit, int category);
    void AddLocationTree(std::vector<RESOURCE_ROW>& rows, CUnit* unit, int category, CLocationResource* location,
                         int depth);
    void AddResourceRow(CTable& table, int row, CUnit* unit, CResource* resource, bool breakdown, bool quantity);
    void BuildResourceDescriptions(CDC* dc, int category);
    void BuildDescriptionsTable(CDC* dc, CTable& table, int category);
    void AddDescriptionRows(CTable& table, int category);
    void BuildContinuity(CDC* dc, int category);
    void BuildContinuityTable(CDC* dc, CTable& table, CUnit* unit, int category);
    int BeginUnitTables(CDC* dc, int category, bool parts, bool compact);
    std::vector<int> ExpandCategory(int category) const;

    // ---- cards and story reports (CReport_Cards.cpp, CReport_Story.cpp)
    void BuildCards(CDC* dc, int columns, int rows, int detailType);
    bool AddCardContents(CDC* dc, CTable& table, int firstRow, int column, int rows, const ELEMENT_NODE* detail);
    void BuildStepList(CDC* dc, CElementList& list);
    void BuildOutlineTable(CDC* dc, CTable& table, CElementList& list);
    void BuildExplorerTree(CDC* dc, IReportTree* tree);
    void BuildTreeTable(CDC* dc, CTable& table, IReportTree& tree);
    void AddTreeRows(CTable& table, int& row, IReportTree& tree, const void* item, bool& unassignedShown);
    void BuildNotes(CDC* dc);
    void BuildNotesTable(CDC* dc, CTable& table);
    void AddNoteRow(CTable& table, int row, CElement* note);
    void BuildStoryOverview(CDC* dc);
    void BuildThreadsOverview(CDC* dc, CTable& table);
    void BuildLocationsOverview(CDC* dc, CTable& table);
    void BuildCharactersOverview(CDC* dc, CTable& table);
    void AddOverviewHeading(CTable& table, int row, CElement* element);
    void AddLabelledText(CTable& table, int& row, const char* label, CElement* element, int field);
    void BeginStoryTable(CDC* dc, CTable& table, int rows, const CString& heading);

    // ---- budget report (CReport_Budget.cpp)
    void BuildBudget(CDC* dc, CBudget* budget, CTable*& current);
    void BuildTopSheet(CDC* dc, CTable& table, CBudgetAcct* root);
    void BuildAccountPage(CDC* dc, CTable& table, CBudgetAcct* account, const CString& title, const CString& subtitle);
    void BuildProductionDays(CDC* dc, CTable& table, CBudget* budget);
    void AddDaysRow(CTable& table, int row, CUnit* unit, int position);
    void AddAccountRow(CTable& table, int row, CBudgetAcct* account);
    void AddColumnHeadings(CTable& table, int row, int previousHeadingRow, CBudgetAcct* account);
    void AddComponentRow(CTable& table, int row, CBudgetAcct* account);
    void StyleBudgetRow(CTable& table, int row, int position, CBudgetAcct* account);
    void SetBudgetColumnWidths(CDC* dc, CTable& table, CBudgetAcct* parent);
    void FitBudgetColumns(CDC* dc, CTable& table, CBudgetAcct* widest);
    int BudgetUnit(CDC* dc) const;

    // ---- shared by the builders
    // The unit list as units.
    std::vector<CUnit*> GetUnits() const;
    bool IsPageShot(const CElement* element) const;
    // The breakdown pages of a schedule range (dividers passed over), first to last.
    std::vector<CBreakdownPage*> PagesInRange(const ELEMENT_NODE* first, const ELEMENT_NODE* last) const;
    CString GetCategoryName(int category) const;
    // A page's strip title (scene numbers and synopsis) and report synopsis.
    CString GetStripTitle(const CBreakdownPage* page) const;
    CString GetPageSynopsis(const CBreakdownPage* page) const;
    CString GetSceneNumbers(const CBreakdownPage* page, const char* none) const;
    // The X-height of font 0 and its vertical insets in the table.
    int GetLineHeight(const CTable& table) const;
    // The settings of the budget report clamped and written back.
    void ClampBudgetSettings();
    // The table index of an account's detail page (-1 when it has none), from one walk
    // over the pages of its budget per build.
    int BudgetDetailTable(const CBudgetAcct* account);
    std::map<const CBudget*, std::map<const CBudgetAcct*, int>> m_budgetPages;

    CTaviDoc* m_doc;
    int m_kind = 0;
    int m_subtype = 0;
    std::array<int, RK_KIND_COUNT> m_remembered{};
    CPoint m_origin;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    CString m_notice;
    int m_headerOnFirstPage = 1;
    std::vector<REPORT_PAGE> m_pages;
    std::array<int, 3> m_xHeight{};
    std::array<int, 3> m_xWidth{};
    int m_avgCharWidth = 0;
    std::array<CFont, FontCount> m_fonts;
    CString m_fontFace;
    int m_wideSlash = 0;
    std::vector<std::unique_ptr<CTable>> m_tables;
    CTable m_header;
    CTable* m_currentTable = nullptr;
    COleDateTime m_fixedPrintTime{0.0};
    COleDateTime m_printTime;
    std::map<int, IReportTree*> m_trees;
    bool m_cardOverflow = false;
    STRIP_LAYOUT m_strip;
};
