// TPrint: the print engine of the script. It breaks the script into pages (the current
// page list over the live paragraphs), keeps the pages of the last locked draft, and
// prints pages onto a device context or into the text page of the plain-text export.
// One per document. Line counts run from 0 at the top of the text area; the lines per
// page and the maximum lines come from the script format's device metrics, which must be
// prepared (CPrintSetup::PrepareDevice) before any build.
#pragma once

#include "format/CPageList.h"
#include "format/CPrintSetup.h"

#include <functional>
#include <vector>

class CArchive;
class CDC;
class CDocWriter;
class CParagraph;
struct CPrintInfo;

// Print modes.
enum PrintMode {
    PRINT_SPEC = 1,
    PRINT_FIRST_PRODUCTION = 2,
    PRINT_REVISION_SET = 3,
    PRINT_OUTSTANDING = 4,
    PRINT_WHITE = 5,
    PRINT_SIDES = 6,
};

class TPrint {
public:
    // The script paginated is the chain after head (the document's sentinel paragraph).
    explicit TPrint(const CParagraph* head = nullptr);
    virtual ~TPrint();
    TPrint(const TPrint&) = delete;
    TPrint& operator=(const TPrint&) = delete;

    CPrintSetup& GetSetup() { return m_setup; }
    const CPrintSetup& GetSetup() const { return m_setup; }
    // The pages of the job: the current pages, or in the outstanding draft the locked
    // pages as they are.
    CPageList& GetPages() { return Shown(); }
    int GetPrintMode() const { return m_printMode; }
    // The draft being written: 1 until the first draft is locked, one more per lock.
    int GetDraftNumber() const { return m_draftNumber; }
    void SetPrintMode(int mode) { m_printMode = m_savedPrintMode = mode; }
    // 1 with revision tracking off; 2 on without a locked draft; 5 with a locked draft and
    // the white-draft layout; 3 otherwise.
    int GetDefaultPrintMode(bool whiteDraftLayout = false) const;

    // The paragraphs paginated: the chain after the head, or a chain set by the caller in
    // its place (its first paragraph follows a sentinel).
    void SetScript(CParagraph* first) { m_script = first; }
    CParagraph* GetFirstParagraph() const;

    // Prepares the format for the device in the current mode.
    void PrepareDevice(CDC* dc);

    // ---- builds
    // Modes 1, 2, 5: the plain build of every page; mode 4: the locked pages become the
    // job's, every one of them printed.
    void BuildAllPages();
    // The plain build. keepLayout: the paragraphs are already laid out for the printer.
    void ScratchBuild(bool keepLayout);
    // Rebuilds only the pages whose start moved or that are marked for rebuilding.
    // Answers whether anything was done.
    bool Repaginate();
    // Marks the page that holds the paragraph for rebuilding (after an edit in it).
    // The page that holds it (or, for a paragraph new to the list, the page of the one
    // before it), the rest of the pages it runs over and the page before them.
    void ParagraphChanged(CParagraph* para);
    // Before paragraphs first..last are moved or removed (still linked): their pages are
    // marked as above and no page keeps pointing at them.
    void ParagraphsLeaving(CParagraph* first, CParagraph* last, bool removed);
    // Appends and builds pages until one reaches the stop (the script's end without one);
    // answers the first page built and gives the last.
    CPage* AppendPagesUpTo(CParagraph* stop, int stopOffset, CPage** lastBuilt = nullptr);
    // The start of a full build: the layout for the printer unless kept, the current
    // list emptied over the live script; answers its first paragraph.
    CParagraph* BeginBuild(bool keepLayout);
    // Builds one page from its start; answers whether the script ends on it.
    bool BuildPage(CPage* page, CParagraph* stop = nullptr, int stopOffset = 0, bool wrap = true);

    // ---- the page-break rules (public for their tests)
    // The best line at which a page may end in or after the paragraph and its score.
    // lineBonus, when given, is added to the score of each line considered (the balance
    // of a dual-dialogue block split after that line).
    int ScoreParagraph(CParagraph* para, int startLine, int& lines, bool dropBlankBefore, CParagraph* stop,
                       int lastLine, int& bestLine, int cueLines = 0,
                       const std::function<int(int line)>& lineBonus = {});
    // The cost of a page ending after u lines; lastPart: at the end of what may go on the
    // page; atLeastTwo: the overrun allowance is at least 2 lines.
    int FillPenalty(int u, bool lastPart, bool atLeastTwo = false) const;

    // ---- pages for callers that need them (reports, page queries)
    // Pages present, or built on the default printer (the virtual printer here) with the
    // layout of the script; the pages built only for the caller are temporary.
    bool EnsurePaginated();
    // Drops temporary pages.
    void ReleaseScratchPages();
    // A build lays the live paragraphs out for the printer; once its pages are no longer
    // needed (the job ended, the temporary pages went) the owner is told, so that it lays
    // them out for the screen again.
    void SetPrinterLayoutDone(std::function<void()> done) { m_onPrinterLayoutDone = std::move(done); }
    void RestoreScreenLayout();
    // Prepares the format on the default printer unless its metrics are valid.
    bool AttachDefaultPrinter();

    // ---- dual dialogue as rows. Both columns of a block start on one line, so row n of
    // the block is one line of the page in either column. A page may end after any row:
    // it ends in the left column (or in the right one once the left has ended), and the
    // rows of both columns up to that row print on it; the next page resumes both
    // columns at the next row.
    // The block's first paragraph (its first left-column paragraph).
    CParagraph* DualBlockFirst(CParagraph* para) const;
    // The row of the block that the line of the paragraph prints on.
    int RowOfLine(const CParagraph* para, int line) const;
    // The first line of the paragraph on row `row` or below; its line count when none.
    int LineAtRow(const CParagraph* para, int row) const;
    // The first paragraph after the rest of the paragraph's left column (the right
    // column's first, when the block has one).
    static CParagraph* AfterLeftColumn(CParagraph* para);
    // The rows of the block's left and right columns.
    void DualColumnRows(CParagraph* first, int& left, int& right) const;
    // The rows of the block the page starts in that printed on earlier pages (0 when the
    // page does not start inside a block).
    int DualSkipRow(const CPage* page) const;

    // ---- queries
    // The lines of the printed paragraphs from the paragraph to the next scene, sequence
    // or act header, in percent of a page (0 without pages).
    int GetScenePercentOfPage(const CParagraph* para) const;
    CString GetPageNumberText(const CParagraph* para, int offset) const;
    CParagraph* FindPageByNumberText(const CString& text, int& offset) const;

    // ---- the page snapshot of the document file
    // Reads or writes the paragraph chain of a page list (the document's paragraph-list
    // form); loading sets the chain as the list's own anchor.
    using ChainSerializer = std::function<void(CArchive&, CPageList&)>;
    // The locked margins and width tables, revision tracking, the draft number and the
    // locked pages. Damage raises CArchiveException and leaves the locked pages empty.
    void SerializeSnapshot(CArchive& ar, const ChainSerializer& chain);
    CPageList& GetLockedPages() { return m_lockedPages; }

    // ---- printing (TPrint_Print.cpp)
    // Prints page index n (0 the title page) onto the device context.
    void PrintPage(CDC* dc, int pageIndex, bool preview);
    // The page body; without a device context into the format's text page.
    void PrintPaged(CDC* dc, int pageIndex);
    // Writes every page as text through the writer opened on path. False when the
    // writer cannot be opened or the text page cannot be allocated.
    bool PrintToFile(CDocWriter& writer, const char* path);
    // The cue repeated at the top of a page that continues its dialogue.
    static CString ContinuedCueText(const CString& cue, const CString& contd);
    // The page number with its format, "#" replaced (empty when none is printed), with
    // the act and sequence indicators when they are combined with it.
    CString PageNumberText(const CPage* page) const;
    // The act and sequence indicators of a page in a "Spec Draft" ("2-B"), empty without.
    CString IndicatorText(const CPage* page) const;
    // Told of each heading as its first line prints, so that a PDF outline entry can point
    // at that line: the device context, the paragraph, its outline level (4 act,
    // 3 sequence, 2 scene) and the top of its line in the device's logical units (twips,
    // y negative downwards). Not called in a revision set, whose outline is its pages.
    using HeadingHook = std::function<void(CDC* dc, const CParagraph* para, int level, int lineTop)>;
    void SetHeadingHook(HeadingHook hook) { m_headingHook = std::move(hook); }

    // ---- the print job (TPrint_Job.cpp): the hooks a script print or preview calls, in
    // order OnPreparePrinting, OnBeginPrinting, then per page OnPrepareDC and OnPrint,
    // finally OnEndPrinting. What the job needs of the document, the application and the
    // main frame comes through the host; without one the job runs on defaults.
    class JOB_HOST {
    public:
        virtual ~JOB_HOST() = default;
        // The script's print dialog: false when cancelled. It may narrow the job's pages
        // (their excluded flags) and sets whether the title page prints; previewButton
        // tells that the dialog ended on its Preview button.
        virtual bool ShowPrintDialog(CPrintInfo& info, bool& titlePage, bool& previewButton)
        {
            titlePage = true;
            previewButton = false;
            return true;
        }
        virtual void SetPrintJobName(const CString& name) {}
        // The status bar's name of the revision set of the mode and draft.
        virtual CString GetRevisionSetName(int mode, int draft) { return CString(); }
        // The status bar shows the revision set and the job's text.
        virtual void ShowRevisionSet(int mode, int draft, const CString& text) {}
        // Recomputes the script's timing.
        virtual void TimingCalc() {}
        // The script's total running time in milliseconds.
        virtual int GetTotalTime() { return 0; }
        // Every paragraph's running time back to 0 (printing recomputes it afterwards).
        virtual void ClearRunningTimes() {}
        // The current paragraph, where a preview opens.
        virtual const CParagraph* GetCurrentParagraph() { return nullptr; }
        // The print was started by a preview's Print button (its pages stay as they are).
        virtual bool IsPrintingFromPreview() { return false; }
        // The preview was asked for from the print dialog (its page choice is kept);
        // answering clears the request.
        virtual bool TakePreviewRequest() { return false; }
        // The forced integrity check: true when the document is damaged.
        virtual bool IsDocumentCorrupt() { return false; }
        // The lock question after a print from a preview: true to lock.
        virtual bool AskLockQuestion() { return false; }
        // Locks the printed pages as a draft (backups, the lock, the save).
        virtual void LockDraft(TPrint& print) { print.Lock(); }
        // Offers to open a file the preview exported.
        virtual void OpenExportedFile(const CString& path) {}
    };
    void SetJobHost(JOB_HOST* host) { m_host = host; }
    // Names the job, shows the print dialog (not for a preview) and sets the job's page
    // range: from 0 (the title page) or 1 to the included job pages. False cancels.
    bool OnPreparePrinting(CPrintInfo& info);
    // Prepares the device and builds the pages (unless a preview's are printed), the
    // page description, the status panes, and where a preview starts.
    void OnBeginPrinting(CDC* dc, CPrintInfo& info);
    // After the format changed: the device prepared and the pages built again.
    void OnPrepareDC(CDC* dc, CPrintInfo* info);
    // Prints the page the print info names.
    void OnPrint(CDC* dc, CPrintInfo& info);
    // The lock question and the lock, the exported file, the pages released.
    void OnEndPrinting(CDC* dc, CPrintInfo& info);
    // The revision set's pane and the job's text: minutes per page in modes 1 and 2,
    // "PRINTING n of m REVISED PAGES" in a revision set when pages were left out.
    void SetStatusbarPanes();
    // Whether the pages just printed may become a locked draft, and the user's answer.
    bool AskLock();
    // Drops the job's pages: the current ones, or the locked pages' job marks.
    void ReleaseJobPages();
    // The text SetStatusbarPanes shows.
    CString StatusbarText() const;
    // The paper a job page prints on: white, except in a revision set and the outstanding
    // draft, where it is the slug colour of the included job page of that index (the title
    // page, or no such page: the latest slug), as a program palette entry.
    COLORREF GetPageColor(int pageIndex) const;
    // The page description of a job in the current mode.
    const char* PageDescription() const;
    // Set when the format sheet closed with OK: the next OnPrepareDC rebuilds.
    int m_formatChanged = 0;
    int m_metricsStale = 0;
    int m_sheetOpen = 0;
    CString m_jobName; // the exported file while a preview exports (print origin 1)

    // Tracking off without asking: draft 1, the locked pages and their paragraph copies
    // gone, the slug without a colour, the format's metrics to be prepared again.
    void TurnOffRevisionTracking();
    // Whether tracking may be turned off: always without a locked draft; with one only
    // when the user confirms the notice that everything tracked is discarded (through the
    // question set here, by default a message box).
    bool ConfirmTurnOff() const;
    void SetTrackingOffQuestion(std::function<bool()> question) { m_trackingOffQuestion = std::move(question); }
    // The document is about to free its script (a new, opened or imported one follows):
    // the current pages, the chain set in place of the head's and the job's state go,
    // so that nothing here points at a paragraph once it is freed.
    void DropScript();

    // ---- revision tracking and revision pages (TPrint_Revision.cpp)
    // Tracking on: the production page, the slug coloured BLUE, metrics to prepare again.
    void StartRevisionTracking();
    // The first paragraph of the locked draft while tracking is on, else null.
    CParagraph* GetRevisionAnchor() const;
    // Whether a numbered scene's numbers fit on its heading's first line (else they go
    // one line above it).
    bool SceneNumbersFit(const CParagraph* scene) const;
    // The text the lock backups carry: "FIRST PRD DRFT" (mode 2), the slug's colour word
    // (mode 3), "WHT DRFT" (mode 5), else empty.
    CString GetLockText() const;
    // Whether the pages just printed may become a locked draft (without the question):
    // a print from a preview (origin not 0), modes 2, 3 and 5, job pages included, and in
    // modes 2 and 5 no page left out.
    bool MayLock() const;
    // The current pages become the locked draft: every live paragraph gets a copy in the
    // locked chain, the two twins of each other (a numbered paragraph's number is locked);
    // the margins and width tables are locked outside modes 3, 4 and 6; a revision set
    // moves the slug to the next colour, a white draft restarts at BLUE; the draft number
    // grows. The current list is emptied. `backup` (when given) writes the document's
    // backups around it: before the lock (false) and after it (true), both named with the
    // lock text and the draft number being locked.
    void Lock(const std::function<void(bool postLock, const CString& text)>& backup = {});
    // The pages of a revision set: unchanged locked pages are adopted with their numbers,
    // the runs between them are built afresh and numbered between their locked
    // neighbours (12A, 12B, 14-15), only those are job pages. The twins must be matched.
    void RevisionBuild(bool keepLayout);
    // The revision set's job: the revised pages only (the default) or every page.
    void SetPrintAllPages(bool all) { m_printAllPages = all; }
    // All revision marks again: deletions as gap marks, changed lines, the page ends.
    void DoRevisionMarks();
    // The gap marks of text removed since the lock; true when text was removed at the end.
    bool DoGapMarks();
    // The consolidation rules of the format (page, scene, dialogue percentages).
    void ConsolidateMarks();
    // Every revised page gets a copy of the format's slug, "%" replaced by the date.
    void DoRevisionSlugs();
    // The date "%" stands for in slugs; empty: today's in the short form.
    void SetSlugDate(const CString& date) { m_slugDate = date; }
    CString GetSlugDate() const;
    // The locked page whose number text is given (for tests and the page queries).
    const CPage* FindLockedPage(const CString& numberText) const;

    // ---- sides (print mode 6, TPrint_Sides.cpp): the pages of one shoot day's scenes,
    // printed from the locked draft, with the actor's cues and lines marked. What is in
    // the sides only the document can say (the schedule, the cast); it answers through
    // these questions.
    struct SIDES {
        // Whether the scene header's scene is shot on the sides' day (by the chosen unit,
        // with the chosen actor).
        std::function<bool(const CParagraph* sceneHeader)> isSceneInSides;
        // Whether the cue names the chosen actor (unset: no actor was chosen).
        std::function<bool(const CParagraph* cue)> isActorCue;
        bool markHeaders = false, markCues = true, markLines = true;
        bool adjacentPages = false;  // the pages before and after a page of the sides print
        bool adjacentScenes = false; // so do the scenes before and after a scene of it
        bool gray = true;            // paragraphs of other scenes print in grey
        // The cover page: the actor (empty: unit sides) and the actor's player, the unit
        // chosen (empty: all), the day as "%m/%d/%Y".
        CString actorName, playerName, unitName, date;
        struct UNIT {
            CString name;
            std::function<bool(const CParagraph* sceneHeader)> schedules; // its schedule holds the scene
        };
        // The units listed on the cover: the chosen one, or every unit whose shoot day
        // holds the sides (the actor's scenes, any scene without an actor).
        std::vector<UNIT> units;
    };
    void SetSides(SIDES sides) { m_sides = std::move(sides); }
    const SIDES& GetSides() const { return m_sides; }
    // A scene header on the page, or the one the page continues, is in the sides (or,
    // with adjacent scenes, its neighbour is).
    bool IsPageInSides(const CPage* page) const;
    bool IsSceneInSides(const CParagraph* sceneHeader) const;
    // The cover page of the sides (page index 0 in mode 6).
    void PrintSidesTitlePage(CDC* dc);

    // ---- the title page (TPrint_TitlePage.cpp)
    struct TITLE_FIELDS {
        enum { TITLE, LEFT_HEADER, RIGHT_HEADER, LEFT_FOOTER, RIGHT_FOOTER, COUNT };
        CString text[COUNT];
        int justify[COUNT] = {3, 1, 1, 1, 1}; // 1 left, 2 right, 3 centred
        // left, right, top, bottom, title distance: hundredths of an inch
        int margin[5] = {150, 100, 100, 150, 400};
        int revisionBlock = 5; // 1..4 the corner that shows the revision history, 5 none
        bool logo = false;
    };
    void SetTitleFields(const TITLE_FIELDS& fields) { m_title = fields; }
    const TITLE_FIELDS& GetTitleFields() const { return m_title; }
    // Where the fields come from when the title page prints (the document's title page);
    // without a source the fields set last print.
    void SetTitleSource(std::function<TITLE_FIELDS()> source) { m_titleSource = std::move(source); }
    // Draws the title page onto the device context, or into the text page without one.
    void PrintTitlePage(CDC* dc);
    // One line per line feed from y down, each aligned at x by its own width (1 left,
    // 2 right, 3 centred); in-text codes change the attributes as they occur.
    void DrawMultiline(CDC* dc, const CString& text, int x, int y, int alignment);

    int m_revisionTracking = 0;
    int m_draftNumber = 1;
    int m_printOrigin = 0;
    int m_buildState = 0;

private:
    CPageList& Shown() { return m_borrowLocked ? m_lockedPages : m_pages; }
    const CPageList& Shown() const { return m_borrowLocked ? m_lockedPages : m_pages; }
    // The steps of a page build.
    struct PAGE_WALK;
    bool DoBuildPage(CPage* page, CParagraph* stop, int stopOffset, bool wrap);
    void WalkDualColumns(CParagraph* para, bool isFirst, PAGE_WALK& walk) const;
    CParagraph* WalkOmittedRun(CParagraph* para, bool dropBlank, PAGE_WALK& walk) const;
    void WalkParagraph(CParagraph* para, int fromLine, int stopLine, bool dropBlank, bool newPage, PAGE_WALK& walk);
    bool EndPage(CPage* page, const PAGE_WALK& walk, bool wrap);
    // Whether a forced break before the line ends a page: it carries one that has not
    // ended a page already (see m_spentBreak).
    bool BreaksBefore(const CParagraph* para, int line) const;
    // The forced break that ended the page built last inside its paragraph, whose line
    // before it was then wrapped at a sentence end: by its paragraph and character.
    struct SPENT_BREAK {
        const CParagraph* para = nullptr;
        int position = 0;
    };
    SPENT_BREAK m_spentBreak;
    CParagraph* NextPrinted(CParagraph* para, CParagraph* stop) const;
    bool IsPrinted(const CParagraph* para) const;
    bool IsNewPageType(const CParagraph* para) const;
    bool NewPageBefore(const CParagraph* para) const;
    // Lines a paragraph takes when printed whole.
    int ParagraphLines(const CParagraph* para) const;
    // Printing helpers.
    int PrintParagraphLines(CDC* dc, CParagraph* para, int y, int firstLine, int lastLine, bool skipBlankBefore);
    int PrintOmittedRun(CDC* dc, CParagraph*& para, CParagraph* last, int y, bool skipBlank);
    void PrintSceneNumbers(CDC* dc, const CParagraph* scene, int y);
    void PrintPageNumber(CDC* dc, const CPage* page);
    void ReportHeading(CDC* dc, const CParagraph* para, int y) const;
    // The steps of printing a page body; each answers the y below what it printed.
    int PrintPageTop(CDC* dc, const CPage* page, bool cueRepeated, int y);
    int PrintPageBody(CDC* dc, const CPage* page, bool cueRepeated, int y);
    void PrintPageFoot(CDC* dc, const CPage* page, int y);

    const CParagraph* m_head;
    CParagraph* m_script = nullptr;
    JOB_HOST* m_host = nullptr;
    bool m_printerLayout = false; // the live paragraphs hold the printer's layout
    std::function<void()> m_onPrinterLayoutDone;
    std::function<bool()> m_trackingOffQuestion;
    int m_printMode = PRINT_SPEC;
    int m_savedPrintMode = PRINT_SPEC;
    CPageList m_pages;
    CPageList m_lockedPages;
    CPrintSetup m_setup;
    int m_currentPageIndex = 0;
    bool m_newPageSeen = false; // a paragraph of a new-page type lies before the scored one
    bool m_borrowLocked = false; // the job shows the locked pages (outstanding draft)
    // Revision builds.
    struct REVISION_STATE;
    bool AdoptsAt(const CPage* locked, CParagraph* live, int offset, const REVISION_STATE& state,
                  CParagraph** lastLive);
    // A scene whose lines are changed by the percentage or more carries one mark on its
    // heading instead of its lines' marks.
    void ConsolidateScenes(int percent);
    void NumberRevisedRun(CPage* firstNew, CPage* lastNew, CPage* firstLocked, CPage* nextLocked);
    bool SamePage(const CPage* built, const CPage* locked) const;
    void PrintRevisionMark(CDC* dc, int y);
    void PrintSlug(CDC* dc, const CPage* page);
    CString m_slugDate;
    bool m_printAllPages = false;
    TITLE_FIELDS m_title;
    std::function<TITLE_FIELDS()> m_titleSource;
    HeadingHook m_headingHook;
    SIDES m_sides;
    // In sides: whether the paragraph is marked (highlighted) or greyed.
    bool IsSidesHighlighted(const CParagraph* para) const;
    bool IsSidesGrey(const CParagraph* para) const;
    // The box of a marked paragraph's line in sides (false: not marked, or the device
    // cannot fill it); the grey text colour set for a paragraph outside them.
    bool SidesHighlightBox(CDC* dc, const CParagraph* para, int slot, int& left, int& right) const;
    bool SidesGreyText(CDC* dc, const CParagraph* para) const;
};
