// CTaviDoc: the one document of the program. It owns everything of one open script: the
// paragraph list behind its sentinel, the story and production element lists with their
// paragraph maps, the information strings, the omitted scenes, the title page, the word
// statistics and the current-selection state, and it tells its views of every change
// through NotifyViews. The object lives for the whole run; "new" and "open" refill it.
//
// Paragraph list: the embedded sentinel (type PT_SENTINEL, index -1) stands before the
// first paragraph; the last paragraph's next link is null. The document owns every
// paragraph of the list.
#pragma once

#include "document/CElementList.h"
#include "document/CInfo.h"
#include "document/COmittedSceneList.h"
#include "document/CParagraph.h"
#include "document/CStrFreqList.h"
#include "document/DocPos.h"
#include "document/DocWindows.h"
#include "format/CPrintSetup.h"
#include "format/ScreenMargins.h"
#include "platform/base/CDocument.h"
#include "production/CBreakdownGrid.h"
#include "production/CDaysOff.h"

class CBreakdownPage;
class CCharacterResource;
class CSetResource;
class CStep;
class CThread;

// The title page: five texts, their justification codes, margins and the spacing.
struct TITLE_PAGE {
    enum { TITLE, LEFT_HEADER, RIGHT_HEADER, LEFT_FOOTER, RIGHT_FOOTER, COUNT };
    CString text[COUNT];
    SHORT justify[COUNT] = {};
    // left, right, top, bottom, title distance
    int margin[5] = {};
    BYTE spacing = 0;
};

// Deferred-change bits, flushed once per idle pass as hints 132-138.
enum : DWORD {
    DEFER_RESOURCE_ORDER = 0x01,
    DEFER_OUTLINE_ORDER = 0x02,
    DEFER_SCHEDULES = 0x04,
    DEFER_OMITTED = 0x08,
    DEFER_BOOKMARKS = 0x10,
    DEFER_SCENE_NUMBERS = 0x20,
    DEFER_RESERVED = 0x40,
};

// Hint codes of NotifyViews that the document sends itself.
enum : int {
    HINT_DOCUMENT_CHANGED = 19,
    HINT_DOCUMENT_EMPTIED = 20,
    HINT_OUTLINE_REMOVING = 60,
    HINT_OUTLINE_INSERTING = 61,
    HINT_OUTLINE_INSERTED = 62,
    HINT_OUTLINE_REMOVED = 63,
    HINT_CHRONO_INSERTED = 64,
    HINT_CHRONO_REMOVED = 65,
    HINT_CHRONO_REMOVING = 82,
    HINT_STRING_CHANGED = 80,
    HINT_NOTE_ATTACHED = 85,
    HINT_NOTE_REMOVED = 86,
    HINT_DEFERRED_FIRST = 132,
    HINT_PARAGRAPH = 164,
    HINT_SCENE = 165,
    HINT_SEQUENCE = 166,
    HINT_ACT = 167,
    HINT_BREAKDOWN_PAGE = 169,
    HINT_UNIT_INSERTED = 71,
    HINT_UNIT_REMOVED = 72,
    HINT_OUTLINE_ELEMENT = 168,
    HINT_ELEMENT = 170,
    HINT_RESOURCE = 171,
    HINT_CHARACTER = 172,
    HINT_LOCATION = 173,
    HINT_BUDGET_FIRST = 180,
};

enum { BookmarkCollectionCount = 16, CategoryCount = 20, FilePasswordLength = 16 };

class CTaviDoc : public CDocument {
public:
    CTaviDoc();
    ~CTaviDoc() override;

    // ---- life cycle
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    // The part of DeleteContents that restores the element lists and production defaults.
    void ResetDocument();
    void LoadTitlePage();

    // ---- paragraph list
    CParagraph* GetSentinel() { return &m_sentinel; }
    CParagraph* GetFirstParagraph() const { return m_sentinel.GetNext(); }
    // The sentinel for an empty script.
    CParagraph* GetLastParagraph();
    // -1 for the sentinel and for a paragraph that is not in the list.
    int GetParagraphIndex(const CParagraph* para) const;
    // -1 gives the sentinel; null past the end.
    CParagraph* GetParagraphByIndex(int index);
    bool IsParagraphInScript(const CParagraph* para) const;
    // -1 when the paragraph is not in the list.
    int CountLinesBefore(const CParagraph* para) const;
    int CountAllLines() const;
    // Every Dialogue not after a Cue becomes Action; no undo entry.
    void NormalizeOrphanDialogue();
    // Links a paragraph after another (the sentinel for the start); the document owns it.
    void LinkParagraphAfter(CParagraph* para, CParagraph* after);
    void GoToPosition(CParagraph* para, int ch);
    // For copying a range: the attribute codes open at the position (an attribute is open
    // while its on codes before it outnumber its off codes), written as bold on (2),
    // underline on (1), italic on (3) at buffer[count++]; the close form writes bold off
    // (5), underline off (4), italic off (6). Without a buffer only the count grows.
    static void WriteOpenAttributeCodes(char* buffer, const DocPos& pos, int& count);
    static void WriteCloseAttributeCodes(char* buffer, const DocPos& pos, int& count);

    // ---- the script format
    CPrintSetup& GetPrintSetup() { return m_printSetup; }

    // ---- screen layout (CTaviDoc_Layout.cpp)
    // For a new width of the script view (pixels), once the program has started and the
    // script has paragraphs: the screen tables, every paragraph's lines, the script line
    // count, then script-view hint 6.
    void SetViewWidth(int width);
    int GetViewWidth() const { return m_viewWidth; }
    void ComputeScreenMargins(int viewWidth);
    const SCREEN_MARGINS& GetScreenMargins() const { return m_screen; }
    // The paragraph's screen lines from the screen tables and the screen font widths.
    void LayoutParagraph(CParagraph* para);
    // Lays the position's paragraph out again, keeps the script line count and tells the
    // script views by how many lines the paragraph changed.
    void RelayoutAtPosition(const DocPos& pos, int flag);
    void RelayoutParagraph(const DocPos& pos, int flag);
    int GetScriptLineCount() const { return m_scriptLines; }
    DWORD GetLastEditTick() const { return m_lastEditTick; }

    // ---- positions
    DocPos& GetCurrentPos() { return m_curPos; }
    DocPos& GetSelStart() { return m_selStart; }
    DocPos& GetSelEnd() { return m_selEnd; }

    // ---- element lists
    CElementList& GetThreadList() { return m_threads; }
    CElementList& GetResourceList() { return m_resources; }
    CElementList& GetOutlineElementList() { return m_outlineElements; }
    CElementList& GetScriptOrderList() { return m_scriptOrder; }
    CElementList& GetChronoList() { return m_chrono; }
    CElementList& GetUnitList() { return m_units; }
    CElementList& GetBreakdownPageList() { return m_breakdownPages; }
    CElementList& GetNoteList() { return m_notes; }
    CParagraphToElementMap& GetParaToElementMap() { return m_paraToElement; }
    CParagraphToElementMap& GetParaToPageMap() { return m_paraToPage; }
    CParagraphToElementMap& GetParaToUnitMap() { return m_paraToUnit; }
    CParagraphToElementMap& GetParaToNoteMap() { return m_paraToNote; }
    CInfo& GetInfo() { return m_info; }
    COmittedSceneList& GetOmittedScenes() { return m_omitted; }
    CStringArray& GetCategoryNames() { return m_categories; }
    CByteArray& GetCategoryExpansion() { return m_categoryExpanded; }
    CDaysOff& GetDaysOff() { return m_daysOff; }
    const CDaysOff& GetDaysOff() const { return m_daysOff; }
    CBreakdownGrid& GetBreakdownGrid() { return m_breakdownGrid; }

    // ---- story primitives (each sends its hints; recording in the undo ring comes with it)
    void AddStoryElement(CElement* element);
    ELEMENT_NODE* InsertOutlineNode(CElement* element, ELEMENT_NODE* before);
    ELEMENT_NODE* InsertChronoNode(CElement* element, ELEMENT_NODE* before);
    void RemoveOutlineNode(ELEMENT_NODE* node);
    void RemoveChronoNode(ELEMENT_NODE* node);
    void SwapOutlineNodes(ELEMENT_NODE* a, ELEMENT_NODE* b);
    void SwapChronoNodes(ELEMENT_NODE* a, ELEMENT_NODE* b);

    // ---- production units (CTaviDoc_Units.cpp)
    enum { MaxUnits = 16 };
    // Appends a unit named by its position ("First Unit" .. "Ninth Unit", then "Unit %d");
    // at 16 units shows "Limit is 16 units" and answers null.
    class CUnit* DoCmdAddUnit();
    // Inserts the unit before the node (at the end for null); hint 71.
    ELEMENT_NODE* InsertUnitNode(class CUnit* unit, ELEMENT_NODE* before);
    // Removes the node (the unit stays alive for its holder); hint 72.
    void RemoveUnitNode(ELEMENT_NODE* node);
    // Drops every unit's calendar; called whenever the days off change.
    void InvalidateCalendars();

    // ---- structure checklist (CTaviDoc_Checklist.cpp)
    enum { ChecklistItemCount = 16 };
    const CString& GetChecklistItem(int i) const { return m_checklistItems[i]; }
    // Items 0-6 get their default texts (a text already at a later slot is swapped in,
    // with the details' marks); items 7-15 are emptied and their marks cleared.
    void SetDefaultChecklist();
    // The defaults, then the settings' "StructChkList%d" overrides ("null" empties a slot).
    void InitChecklist();

    // ---- document-wide refresh
    // After opening, a new document, undo of structure and the import: orphan dialogue
    // becomes action, the frame rebuilds its palette and shows the script, hint 19.
    void DocumentChanged();
    // Bits 16-47 of the file time of now less 400 years.
    static DWORD MakeSaveStamp(ULONGLONG fileTimeNow);
    DWORD GetSaveStamp() const { return m_saveStamp; }
    // Null (status null) after a reset until the sides or a call sheet need one.
    COleDateTime& GetCallSheetDate() { return m_callSheetDate; }

    // ---- small state
    int GetFileVersion() const { return m_fileVersion; }
    BOOL IsModified() override { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) override { m_bModified = modified; }
    int IsOverwriteMode() const { return m_overwrite; }
    void ToggleOverwriteMode();
    int GetAutoNumber() const { return m_autoNumber; }
    int GetBookmarkCount() const { return m_bookmarkCount; }
    const CString& GetBookmarkCollectionName(int i) const { return m_collectionNames[i]; }
    static CString GetDefaultCollectionName(int i);
    const TITLE_PAGE& GetTitlePage() const { return m_titlePage; }
    CString GetDocumentBaseName() const;
    CString GetScriptTitle() const;
    void SetFilePassword(const char* password);
    static const char* GetFilePassword();
    int GetLayoutMode() const { return m_layoutMode; }
    int GetCorrupt() const { return m_corrupt; }
    DWORD GetInstallNumber() const { return m_installNumber; }
    static int GetNextBudgetId();
    static void SetNextBudgetId(int id);
    CStrFreqList& GetWordStats(int i) { return m_wordStats[i]; }
    const double* GetRelationGraphDoubles() const { return m_relDoubles; }
    const int* GetRelationGraphInts() const { return m_relInts; }

    // ---- view hints
    // Every view but the sender, then the resource sheet, then (codes of 180 and above)
    // the budget window; the sender is skipped in each step. A window passes itself as
    // the interface pointer it is known by (CView*, IResourceSheet*, IBudgetWindow*).
    void NotifyViews(const void* sender, int code, void* object = nullptr);
    // The script views only, with their own numbering (1 redraw a paragraph ... 6 relayout).
    void UpdateAllTaviViews(const void* sender, int code, void* object = nullptr);
    void SetDeferredChange(DWORD bits) { m_deferred |= bits; }
    DWORD GetDeferredChanges() const { return m_deferred; }
    // Called from the idle work: one hint per pending bit, in bit order.
    void FlushDeferredHints();

    // ---- current selection (nothing while the selection lock is raised)
    void LockSelection() { m_selectionLock++; }
    void UnlockSelection()
    {
        if (m_selectionLock > 0)
            m_selectionLock--;
    }
    int GetSelectionLock() const { return m_selectionLock; }
    void SetCurrentElement(const void* sender, CElement* element);
    void SetCurrentCharacter(const void* sender, CElement* character);
    void SetCurrentLocation(const void* sender, CElement* location);
    void SetCurrentResource(const void* sender, CElement* resource);
    void SetCurrentResourceElement(const void* sender, CElement* element);
    // Makes an outline, chronological or story element current (hint 168). A detail
    // that is not the current one of its kind makes its heading current instead; a step
    // makes its thread the current element and its scene current.
    void SelectElement(const void* sender, CElement* element);
    // Makes the page's scene current, or the page itself once its scene is (hint 169).
    void SelectBreakdownPage(const void* sender, CElement* page);
    CElement* GetCurrentElement() const { return m_curElement; }
    CElement* GetCurrentCharacter() const { return m_curCharacter; }
    // A set answers its parent location.
    CElement* GetCurrentLocation() const;
    CElement* GetCurrentResource() const { return m_curResource; }
    CElement* GetCurrentOutlineElement() const { return m_curOutline; }
    CStep* GetCurrentStep() const;
    CParagraph* GetCurrentPara() const { return m_curPara; }
    CParagraph* GetCurrentScene() const { return m_curScene; }
    CParagraph* GetCurrentSequence() const { return m_curSequence; }
    CParagraph* GetCurrentAct() const { return m_curAct; }
    CElement* GetSceneDetail() const { return m_sceneDetail; }
    CElement* GetSequenceDetail() const { return m_sequenceDetail; }
    CElement* GetActDetail() const { return m_actDetail; }
    // Follows the current scene header's start.
    DocPos& GetScenePos() { return m_scenePos; }
    CParagraph* GetCurrentHeading() const;
    CElement* GetCurrentDetail() const;
    CElement* GetCurrentBreakdownPage() const { return m_curPage; }
    // Clears every current member that holds an element no list holds any more.
    void DropStaleSelection();

    // ---- navigation and the current paragraph (CTaviDoc_Navigation.cpp)
    // The only way the current paragraph moves: recomputes the headers above it, their
    // details, the breakdown page, the location, the character and the outline element,
    // and sends hints 164-173 for what changed (sender: the view). A paragraph not in
    // the script counts as none. Answers 0 under the selection lock or when re-entered.
    int UpdateCurrentPara(const void* view, CParagraph* para, int activate = 0);
    // The scene detail nearest before the step in the outline (script-order) list.
    CElement* FindStepSceneDetail(const CElement* step) const;

    // ---- element lookups
    CElement* GetParaElement(const CParagraph* para) const;
    CBreakdownPage* GetBreakdownPage(const CParagraph* sceneHeader) const;
    CSetResource* GetPageSet(const CBreakdownPage* page) const;
    // The first character (resource-list order) the text names as a cue; none for "".
    CCharacterResource* FindCastMember(const CString& text) const;
    // The character a cue names (a Dialogue asks the Cue before it); none for other types.
    CCharacterResource* GetCueCharacter(const CParagraph* para) const;

    // ---- heading labels (CTaviDoc_Labels.cpp)
    // The paragraph's label in the style (1 numbers in front, 2 behind) while revision
    // tracking is on, else without numbers.
    CString GetHeadingLabel(const CParagraph* para, int style) const;
    bool IsTrackingMode() const;
    bool IsRevisedDraft() const;
    // The one document of the program (null while none exists); bound elements name
    // themselves through it.
    static CTaviDoc* GetTheDocument();

    // ---- in-place string edits (CTaviDoc_StringEdit.cpp)
    // The first change in an edit box that is not yet the active one. A null element
    // stands for the note of the current paragraph, made now (the note of the cue for a
    // dialogue). Nothing is written to the element until EndStringEdit.
    void BeginStringEdit(IStringEditBox* box, CElement* element);
    // Stores the box's text in the edited element when it changed (hint 80); an emptied
    // note text removes the note. Called by every box on losing the focus and by the
    // document before anything else changes.
    void EndStringEdit();
    IStringEditBox* GetActiveEditBox() const { return m_activeEdit; }
    CElement* GetEditedElement() const { return m_editedElement; }
    // Note primitives: attach (flag 0x10 of the second flag byte, hint 85) and remove
    // (hint 86; the note is freed when nothing else holds it).
    void AttachParaNote(CElement* note);
    void RemoveParaNote(ELEMENT_NODE* node);
    CElement* GetParaNote(const CParagraph* para) const;
    void RemoveElementNote(CElement* note);

    // ---- document windows
    static void SetFrame(IDocFrame* frame);
    static IDocFrame* GetFrame();
    void AddScriptView(IScriptView* view);
    void RemoveScriptView(IScriptView* view);
    // Opens the sheet of a kind (11, 12/13, 14); the same kind again closes it with toggle.
    void OpenPropertySheet(int kind, bool toggle);
    bool IsPropertySheetChecked(int kind) const;
    IResourceSheet* GetPropertySheet() const { return m_propSheet; }
    // The budget window command: closes the window when open, else opens it.
    void ToggleBudgetWindow();
    IBudgetWindow* GetBudgetWindow() const { return m_budgetWindow; }
    // Keeps a document-owned modeless window (spelling dialog, checklist) for CloseAuxWindows.
    void SetAuxWindow(IDocWindow* window) { m_auxWindow = window; }
    void SetSpellingDialog(IDocWindow* window) { m_spellDialog = window; }
    // A window destroyed by the user tells the document, which drops its pointer.
    void OnDocWindowDestroyed(const IDocWindow* window);
    void CloseAuxWindows();

private:
    void SetCurrentResourceMember(const void* sender, CElement*& member, CElement* value, int kind, int code);
    void FreeParagraphs();
    void ClearElementLists();
    void RemoveListNode(CElementList& list, ELEMENT_NODE* node, int hintBefore, int hintAfter);

    COmittedSceneList m_omitted;
    IDocWindow* m_auxWindow = nullptr;
    BYTE m_checklistProgress = 0;
    int m_autoNumber = 1;
    int m_layoutSubMode = 0;
    int m_layoutMode = 0;
    CPrintSetup m_printSetup{this};
    CString m_reserved;
    CString m_collectionNames[BookmarkCollectionCount];
    int m_viewWidth = -1;
    SCREEN_MARGINS m_screen;
    bool m_screenComputed = false;
    DWORD m_lastEditTick = 0;
    int m_undoSuspend = 0;
    int m_overwrite = 0;
    CParagraph* m_typingPara = nullptr;
    DocPos m_curPos, m_selStart, m_selEnd;
    int m_savedSelStart = 0, m_savedSelEnd = 0;
    int m_bookmarkCount = 0;
    int m_scriptLines = 0;
    CParagraph m_sentinel;
    TITLE_PAGE m_titlePage;
    DWORD m_editCounter = 0;
    DWORD m_seedValue = 0;
    BYTE m_seedByte = 0;
    CStringList m_cueNames;
    CStrFreqList m_wordStats[5];
    CStringList m_otherNames;
    int m_untitledWarned = 0;
    CElementList m_threads{"Threads"};
    CElementList m_resources{"Resources"};
    CElementList m_outlineElements{"Elements"};
    CElementList m_scriptOrder{"Script Order"};
    CElementList m_chrono{"Chronological"};
    CElementList m_units{"Units"};
    CDaysOff m_daysOff;
    CBreakdownGrid m_breakdownGrid;
    CElementList m_breakdownPages{"Breakdown Pages"};
    CElementList m_notes{"Notes"};
    CInfo m_info;
    CStringArray m_categories;
    CByteArray m_categoryExpanded;
    CParagraphToElementMap m_paraToElement, m_paraToPage, m_paraToUnit, m_paraToNote;
    DWORD m_saveStamp = 0;
    COleDateTime m_callSheetDate;
    DWORD m_installNumber = 0;
    CString m_checklistItems[16];
    CStringList m_readSceneNames, m_readStepTexts;
    int m_stepScroll[2] = {}, m_chronoScroll[2] = {};
    double m_relDoubles[3] = {};
    int m_relInts[4] = {};
    CString m_pendingPath;

    // ---- current selection
    IResourceSheet* m_propSheet = nullptr;
    int m_scheduleScroll[2] = {-1, -1};
    CParagraph* m_curPara = nullptr;
    CParagraph* m_curScene = nullptr;
    CParagraph* m_curSequence = nullptr;
    CParagraph* m_curAct = nullptr;
    CElement* m_sceneDetail = nullptr;
    CElement* m_sequenceDetail = nullptr;
    CElement* m_actDetail = nullptr;
    CElement* m_curOutline = nullptr;
    CElement* m_curPage = nullptr;
    CElement* m_curElement = nullptr;
    CElement* m_curCharacter = nullptr;
    CElement* m_curLocation = nullptr;
    CElement* m_curResource = nullptr;
    int m_selectionLock = 0;
    IBudgetWindow* m_budgetWindow = nullptr;
    void* m_curBudgetAcct = nullptr;
    CParagraph* m_caretWordPara = nullptr;
    int m_caretWordStart = -1;
    IDocWindow* m_spellDialog = nullptr;
    IStringEditBox* m_activeEdit = nullptr;
    CElement* m_editedElement = nullptr;
    DocPos m_scenePos;
    DWORD m_deferred = 0;
    std::vector<IScriptView*> m_scriptViews;

    WORD m_fileVersion = 5;
    int m_corrupt = 0;
    DWORD m_lastCheckTick = 0;
};
