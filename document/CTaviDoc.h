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

#include "budget/BudgetFiles.h"
#include "budget/FRINGE.h"
#include "budget/IBudgetDocument.h"
#include "content/CElementList.h"
#include "document/CInfo.h"
#include "document/AutoTypeCandidates.h"
#include "document/COmittedSceneList.h"
#include "content/CParagraph.h"
#include "document/CStrFreqList.h"
#include "document/DocPos.h"
#include "document/DocWindows.h"
#include "document/HintCodes.h"
#include "document/UNDO_ENTRY.h"
#include "format/CParaMarkList.h"
#include "format/TPrint.h"
#include "format/ScreenMargins.h"
#include "platform/base/CDocument.h"
#include "production/CBreakdownGrid.h"
#include "production/CDaysOff.h"
#include "production/IUnitDocument.h"
#include "production/schedule/CGenePool.h"
#include "production/schedule/IScheduleDocument.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CBudget;
class CParagraphIndex;
class CBudgetAcct;
class CBudgetAcctList;
class CBudgetComponent;
class CExpToken;
class CExpTokenList;
struct BUDGET_UNDO;
struct FRINGE;
class CBudgetFringeAcct;
class CBudgetLeafAcct;
class CBudgetParentAcct;
class CBudgetPcntAcct;
class CBudgetResourceAcct;
class CBudgetSumAcct;
class CBudgetUnitAcct;
class CBreakdownPage;
class CCharacterResource;
class CLocationResource;
class CResource;
class CSetResource;
class CStep;
class IClipboard;
class CThread;
class CUnit;
class CAutoScheduleRun;
class IPasswordPrompt;
class IStoryDialogs;
struct AUTO_SCHEDULE_SETTINGS;
struct DATEWIN;
struct RESOURCE_INFO;
struct PARA_FORMAT;

// The pane bytes of the view preset that the main frame captures before every save and
// the document keeps in the view-state part of its file.
struct VIEW_PRESET {
    BYTE explorerTab = 0;
    BYTE lowerExplorerTab = 0;
    BYTE primaryTab = 0;
    BYTE lowerTab = 0;
    BYTE splitMode = 0;
    int explorerSplit = 0; // not stored
};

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

enum { BookmarkCollectionCount = 16, CategoryCount = 20, FilePasswordLength = 16 };

// The document file's version: written as ScriptFileVersion; older versions read.
enum : WORD { ScriptFileVersion = 5 };

// Command posted to the main frame after a document was opened.
enum : int { ID_DOCUMENT_OPENED = 50010 };

// Find flags: the paragraph types searched, case and direction.
enum : DWORD {
    FIND_ACTION = 0x01,
    FIND_DIALOGUE = 0x02,
    FIND_SCENE = 0x04,
    FIND_OTHER = 0x08, // every other type
    FIND_MATCH_CASE = 0x10,
    FIND_FORWARD = 0x20,
    FIND_DEFAULT_FLAGS = 15,
};

// The word statistics lists (GetWordStats); the fifth list is unused.
enum { WS_CUE_EXTENSIONS = 0, WS_FIRST_SEGMENTS = 1, WS_LATER_SEGMENTS = 2, WS_SEPARATORS = 3, WS_LIST_COUNT = 5 };

// Answers of BeginAutoSchedule.
enum : int { AUTO_SCHEDULE_NO_MEMORY = -1, AUTO_SCHEDULE_REFUSED = 0, AUTO_SCHEDULE_STARTED = 1, AUTO_SCHEDULE_APPLIED = 2 };

class CTaviDoc : public CDocument, public IUnitDocument, public IScheduleDocument {
public:
    CTaviDoc();
    ~CTaviDoc() override;

    // ---- life cycle
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    // The part of DeleteContents that restores the element lists and production defaults.
    void ResetDocument();
    void LoadTitlePage();

    // ---- the document file (CTaviDoc_Serialize.cpp): its parts in file order, each in
    // both directions. Reading raises CArchiveException for damage; a damaged paragraph
    // record shows "Error: Damaged file" first and fails the whole read.
    void Serialize(CArchive& ar);
    void SerializeHeader(CArchive& ar);
    void SerializeBookmarkState(CArchive& ar);
    void SerializeSeed(CArchive& ar);
    void SerializeViewTops(CArchive& ar);
    void SerializeParagraphs(CArchive& ar);
    void SerializeTitlePage(CArchive& ar);
    void SerializeRevisionBlock(CArchive& ar);
    void SerializeCollections(CArchive& ar);
    void SerializeSceneNames(CArchive& ar);
    void SerializeModel(CArchive& ar);
    void SerializeViewState(CArchive& ar);
    void SerializeChecklist(CArchive& ar);
    void SerializeGraphSettings(CArchive& ar);
    void SerializeMarks(CArchive& ar);
    void SerializeStamps(CArchive& ar);
    // The paragraph-list form: count, then the records from the last paragraph to the
    // first (with line tables for the page snapshot). Reading answers the first paragraph
    // of the chain it built (null for none), which the caller then owns; documentList
    // spaces the dialogue parentheses of every paragraph read.
    void WriteParagraphList(CArchive& ar, CParagraph* first, bool withLines);
    CParagraph* ReadParagraphList(CArchive& ar, bool withLines, bool documentList = false);
    // Version-1 files: headings get their details, pages and steps from the scene names.
    void ConvertVersion1();
    // Rebuilds the four paragraph maps from the lists after a read.
    void RebuildParagraphMaps();
    CManualMarkList& GetManualMarks() { return m_manualMarks; }
    CForcedPgBrkList& GetForcedBreaks() { return m_forcedBreaks; }
    VIEW_PRESET& GetViewPreset() { return m_viewPreset; }
    // The production checklist: how many of its steps are done (0 to 19, stored with the
    // view state).
    int GetChecklistProgress() const { return m_checklistProgress; }
    void SetChecklistProgress(int progress) { m_checklistProgress = BYTE(progress < 0 ? 0 : progress > 19 ? 19 : progress); }
    void SetLayoutModeQuietly(int mode, int subMode);
    // The script view's layout chosen by the user: 0 default, 1 compressed, 2 page layout,
    // white draft only while a locked draft exists. Brings the script view to the front
    // (unless quiet) and has every view lay out anew; nothing when nothing changes.
    void SetLayoutMode(int mode, bool white, bool quiet);
    // The layout commands' check marks and enabled states.
    bool OnUpdateLayoutMode(int mode, bool white, bool& checked) const;

    // ---- opening, saving, passwords and backups (CTaviDoc_File.cpp)
    // Probe, password prompt, the framework's open (DeleteContents, Serialize); true when
    // the document was loaded. Every refusal shows its message.
    BOOL OnOpenDocument(const char* path);
    // Writes the archive and the trailer to a temporary file beside the path, makes it
    // durable and renames it over the path; false (with the error shown) otherwise, and
    // the previous file is then untouched.
    BOOL OnSaveDocument(const char* path);
    // The bytes of the whole file as OnSaveDocument writes them: the archive and the
    // trailer. Throws the archive's and memory's exceptions.
    std::vector<BYTE> MakeFileImage();
    BOOL SaveModified();
    // The guarded save that every save path uses: refused (false) for a corrupt document,
    // asks before replacing a newer file's version.
    bool SaveWithChecks(const CString& path, bool replace, bool keepModified, bool updateFolder);
    bool DoFileSave();
    bool DoSaveAs();
    // The Save As file dialog: answers the chosen path, or empty when cancelled.
    using SaveAsPrompt = std::function<CString(const CString& title, const CString& path)>;
    static void SetSaveAsPrompt(SaveAsPrompt prompt);
    // The password dialog the model shows (CFilePasswordDlg); null: every prompt cancels.
    static void SetPasswordPrompt(IPasswordPrompt* prompt);
    static IPasswordPrompt* GetPasswordPrompt();
    // 0 for an empty text (null: the current file password), never 0 otherwise.
    static DWORD HashPassword(const char* text = nullptr);
    void OnAssignPassword();
    void OnRemovePassword();
    bool OnUpdateRemovePassword() const;
    CString GetBackupFolder();
    CString GetBackupPath();
    void DoBackup();
    bool DoLockBackup(bool postLock, const char* text);
    void DoAutoSave();
    bool ForceSave();
    // The application's auto-save tick (idle work): keystroke and time triggers, then
    // DoBackup and DoAutoSave as the settings ask. inputWaiting stands for pending input.
    void AutoSaveTick(bool inputWaiting = false);
    void SetPendingPath(const CString& path) { m_pendingPath = path; }
    void SetFileVersion(WORD version) { m_fileVersion = version; }

    // ---- integrity (CTaviDoc_Integrity.cpp): true when the document is corrupt. Damage
    // found sets the corrupt flag for the rest of the run and clears the modified flag.
    bool CheckIntegrity(bool forced);
    bool ElementsCorrupt();
    bool UnitsCorrupt();
    bool ScriptCorrupt();
    bool CuesCorrupt();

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
    // The paragraphs by index and back, built once and kept while no link changes: every
    // element list that is stored or read asks it, at every save.
    const CParagraphIndex& GetParagraphTable() const;
    // -1 when the paragraph is not in the list.
    int CountLinesBefore(const CParagraph* para) const;
    int CountAllLines() const;
    // Every Dialogue not after a Cue becomes Action; no undo entry.
    void NormalizeOrphanDialogue();
    // Links a paragraph after another (the sentinel for the start); the document owns it.
    void LinkParagraphAfter(CParagraph* para, CParagraph* after);
    void GoToPosition(CParagraph* para, int ch);
    // The found paragraph becomes current and is shown; none plays the error sound.
    bool GotoFoundParagraph(CParagraph* para);
    // For copying a range: the attribute codes open at the position (an attribute is open
    // while its on codes before it outnumber its off codes), written as bold on (2),
    // underline on (1), italic on (3) at buffer[count++]; the close form writes bold off
    // (5), underline off (4), italic off (6). Without a buffer only the count grows.
    static void WriteOpenAttributeCodes(char* buffer, const DocPos& pos, int& count);
    static void WriteCloseAttributeCodes(char* buffer, const DocPos& pos, int& count);

    // ---- the print engine and the script format it owns
    TPrint& GetPrint() { return m_print; }
    const TPrint& GetPrint() const { return m_print; }
    CPrintSetup& GetPrintSetup() { return m_print.GetSetup(); }
    const CPrintSetup& GetPrintSetup() const { return m_print.GetSetup(); }

    // ---- undo ring (CTaviDoc_Undo.cpp)
    // A command runs its checks first, then opens its one group with UndoAddHead,
    // UndoAddHeadAtPara or UndoAddHeadAtPos (code and name from UNDO_ENTRY.h and
    // UndoGetGroupName), then changes the model only through the edit primitives, each of
    // which records its own entry (UndoAdd) and sends its own hint (NotifyViews). There is
    // no call that closes a group: the next head does. A command that opened a group and
    // then found nothing to change calls UndoRemoveLastGroup(0), so no empty group stays.
    // While the suspension count is not 0 (a replay, or a SuspendUndo/ResumeUndo pair
    // around inner steps) UndoAdd and the heads record nothing and answer 0.
    int UndoAdd(const UNDO_ENTRY& entry);
    int UndoAdd(BYTE type, int a, int b, INT_PTR c = 0, BYTE code = 0);
    int UndoAddHead(BYTE code, int where, int at, const void* context = nullptr);
    int UndoAddHeadAtPara(BYTE code, const CParagraph* para, const void* context = nullptr);
    int UndoAddHeadAtPos(BYTE code, const DocPos& pos, const void* context = nullptr);
    // Typing: one head and one snapshot of the paragraph for a whole run of keystrokes.
    void BeginTypingGroup(const DocPos& pos);
    // Closes an open typing group; the view is passed on with hint 22 (null: every view).
    void TypeEnd(const void* view);
    CParagraph* GetTypingPara() const { return m_typingPara; }
    // Drops the newest group: without force only when it holds no entry. 1 when dropped.
    int UndoRemoveLastGroup(int force);
    // Empties the ring; nothing before it can be undone.
    void UndoFlushCue();
    void SuspendUndo() { m_undoSuspend++; }
    void ResumeUndo()
    {
        if (m_undoSuspend > 0)
            m_undoSuspend--;
    }
    int GetUndoSuspension() const { return m_undoSuspend; }
    // Undo or redo is replaying entries (edit boxes must not begin edits meanwhile).
    bool IsReplaying() const { return m_replaying; }
    void OnEditUndo();
    void OnEditRedo();
    // Enable state and the menu text ("Undo <name>    \tCtrl+Z").
    BOOL OnUpdateEditUndo(CString& menuText);
    BOOL OnUpdateEditRedo(CString& menuText);
    // Reverse or repeat one entry; answer the paragraph concerned (null for element and
    // budget entries). The entry may be rewritten to serve the other direction next.
    CParagraph* UndoStep(UNDO_ENTRY& entry);
    CParagraph* RedoStep(UNDO_ENTRY& entry);
    static CString UndoGetGroupName(const UNDO_ENTRY& head);
    static CString UndoGetGroupName(BYTE code);
    // 0 and the string untouched when nothing can be undone (redone); else the string is
    // "Undo <name>" and the answer is 1 for a budget group.
    int GetUndoText(CString& text) const;
    int GetRedoText(CString& text) const;
    // The string starts "Undo " ("Redo "); 1 and the group name appended when possible.
    int GetUndoMenuText(CString& text) const;
    int GetRedoMenuText(CString& text) const;
    // Slot of the head before (after) the undo cursor, or -1.
    int FindUndoHead() const;
    int FindRedoHead() const;
    // Releases what the entry owns and clears its value C.
    void UndoFreeEntry(UNDO_ENTRY& entry);
    static void PlayGroupSound(BYTE code);
    // Element (50-127) and budget (128-255) entries, replayed by their own primitives.
    CParagraph* UndoElementEntry(UNDO_ENTRY& entry);
    CParagraph* RedoElementEntry(UNDO_ENTRY& entry);
    // An element out of its list, kept by an entry: a detached node holding one undo
    // reference; UndoFreeEntry releases it (and deletes the element nothing else holds).
    static INT_PTR UndoKeepElement(CElement* element);
    static CElement* UndoKeptElement(const UNDO_ENTRY& entry);
    // Budget entries (128-185, CTaviDoc_UndoBudget.cpp): the same primitives replayed
    // with what the entry keeps; value entries exchange the kept and the present value.
    CParagraph* UndoBudgetEntry(UNDO_ENTRY& entry);
    CParagraph* RedoBudgetEntry(UNDO_ENTRY& entry);
    static void FreeBudgetEntry(UNDO_ENTRY& entry);
    // Ring state, for the menus, the checks and the tests.
    int GetUndoCursor() const { return m_undoCursor; }
    int GetUndoOldest() const { return m_undoOldest; }
    int GetRedoEnd() const { return m_redoEnd; }
    int GetUndoGroupCount() const { return m_groupCount; }
    // Every group head gets the next serial number, which never repeats while the program
    // runs. The serial of the group Undo would take back (Redo would repeat), 0 for none:
    // a window that remembers GetGroupSerial() at its opening knows which groups are its
    // own, even after a full ring dropped older ones.
    unsigned long long GetGroupSerial() const { return m_groupSerial; }
    unsigned long long GetUndoHeadSerial() const;
    unsigned long long GetRedoHeadSerial() const;
    int GetRedoGroupCount() const { return m_redoCount; }
    const UNDO_ENTRY& GetUndoEntry(int slot) const { return m_undo[size_t(slot & m_undoMask)]; }
    // Slots of the ring: UndoRingSize, more only while one group needs more room.
    int GetUndoRingSize() const { return int(m_undo.size()); }
    // Deletes a chain of paragraphs linked by their next links.
    static void FreeParagraphChain(CParagraph* chain);

    // ---- screen layout (CTaviDoc_Layout.cpp)
    // For a new width of the script view (pixels), once the program has started and the
    // script has paragraphs: the screen tables, every paragraph's lines, the script line
    // count, then SVH_RELAYOUT_ALL.
    void SetViewWidth(int width);
    int GetViewWidth() const { return m_viewWidth; }
    // Forgets the width of the last layout, so that the next SetViewWidth lays the script
    // out again even at the same width (a screen font or zoom change).
    void ForgetViewWidth() { m_viewWidth = -1; }
    // The idle pass (forced after undo, redo and structure changes): revision matching
    // when asked for, and the page layout's refresh when it is stale. Unforced, it waits
    // for the typing to pause (IdleRepaginateWaits) and answers 1 while it waits; 1 also
    // while the application is busy; else 0.
    int IdleRepaginate(bool forced, bool appBusy = false);
    // The unforced pass's rule at tick `now`: true within 500 ms of the last edit, or
    // while min(d, 3000) x 4 plus the time since the last pass is below 10000 ms (d the
    // time since the last edit). Ticks in the future (a wrapped counter) come down to now.
    static bool IdleRepaginateWaits(DWORD now, DWORD& lastEdit, DWORD& lastPass);
    void MarkPageLayoutStale() { m_pageLayoutStale = true; }
    // In the page layout: pages marked stale are laid out again, the script views redraw
    // and the page pane follows; then hint 88. Nothing in the other layouts.
    void RefreshPageLayout();
    bool IsPageLayoutStale() const { return m_pageLayoutStale; }
    // 0 none, 1 the marked scenes, 2 every scene.
    void RequestRematch(int request) { m_matchRequest = request; }
    int GetMatchRequest() const { return m_matchRequest; }
    void ComputeScreenMargins(int viewWidth);
    const SCREEN_MARGINS& GetScreenMargins() const { return m_screen; }
    // The paragraph's screen lines from the screen tables and the screen font widths;
    // answers the new line count.
    // pitch: see CParagraph::GetFixedPitch (0 measures every character).
    int LayoutParagraph(CParagraph* para, int pitch = 0);
    // Every paragraph's screen lines and the script line count, without telling the views.
    void LayoutAllParagraphs();
    // Lays the position's paragraph out again, keeps the script line count and tells the
    // script views by how many lines the paragraph changed.
    void RelayoutAtPosition(const DocPos& pos, int flag = 0);
    void RelayoutParagraph(const DocPos& pos, int flag = 0);
    void RelayoutParagraph(CParagraph* para, int flag = 0);
    int GetScriptLineCount() const { return m_scriptLines; }
    DWORD GetLastEditTick() const { return m_lastEditTick; }
    // The page layout (layout mode 2): the script format lays each paragraph out with the
    // printer's margins and widths, so every line breaks where it prints, and the line
    // positions are turned into screen pixels from the view's page margin on. The view
    // stores its margin (pixels) before it tells its width.
    void SetPageMargin(int pixels) { m_pageMargin = pixels; }
    int GetPageMargin() const { return m_layoutMode == 2 ? m_pageMargin : 0; }
    // The white draft is shown (the sub-mode of the page layout).
    bool IsWhiteDraftShown() const { return m_layoutMode == 2 && m_layoutSubMode == 1; }
    // Lays every paragraph out for the page layout and paginates; the pages are the print
    // engine's current pages.
    void BuildPageLayout();

    // ---- text edit primitives and commands (CTaviDoc_TextEdit.cpp, CTaviDoc_Attributes.cpp)
    // Paragraph index -1: looked up. Inserts are ignored from MaxTypingLength on.
    void InsertChar(char ch, CParagraph* para, int offset, int paraIndex = -1);
    char DeleteChar(CParagraph* para, int offset, int paraIndex = -1);
    void OverwriteChar(char ch, CParagraph* para, int offset, int paraIndex = -1);
    // The script view's keystrokes; the position moves with the edit.
    void TypeChar(DocPos& pos, char ch);
    void DeleteCharAtCaret(DocPos& pos);
    // Puts a copy of the text (length -1: its own length; longer than MaxSetTextLength is
    // cut) into the paragraph, recording the old text; caret -1 is the end. Answers the
    // caret after the parentheses and attribute pairs were normalised.
    int ReplaceParaText(CParagraph* para, const char* text, int length, bool announce, int caret, bool examine);
    // Replaces count characters from the caret (attribute codes stay); false and nothing
    // changed (a message) when the result would pass the text limit.
    bool OverwriteText(CParagraph* para, int& caret, int count, const char* text, int textLength = -1);
    void CloseOpenAttributes(CParagraph* para, int length, bool announce, bool examine);
    // Tells the user that an edit was left undone because the paragraph would have passed
    // MaxSetTextLength (joins, replacements, replace all).
    void ReportTextTooLong();
    void CloseOpenAttributesAt(const DocPos& pos, bool announce, bool examine);
    CString DoCmdSetDocParaText(const void* view, CParagraph* para, const char* text);
    void ChangeCase(CParagraph* para, int from, int to, bool upper);
    // Attribute codes: opening 1/2/3 (underline, bold, italic), closing 4/5/6.
    void NormalizeAttributeNesting(DocPos& pos, char open, char close);
    void NormalizeAllAttributeNesting(DocPos& pos);
    void RemoveEmptyAttributePairs(DocPos& pos, char first, char second);
    void RemoveAllEmptyAttributePairs(DocPos& pos);
    void RemoveEmptySpanAtCaret(DocPos& pos, char open, char close);
    void RemoveEmptySpansAtCaret(DocPos& pos);
    void SplitAttributesAtCaret(DocPos& pos, char open, char close);
    bool IsAttributeOnThroughout(const DocPos& start, const DocPos& end, char open, char close) const;
    void ToggleAttributeRange(DocPos& start, DocPos& end, char open, char close);
    void NormalizeScriptAttributes();
    bool SpaceDialogueParens(DocPos& pos);
    bool SpaceDialogueParensOf(CParagraph* para);
    void ToggleCentered(CParagraph* para, int caret);
    void ToggleIsolated(CParagraph* para, int caret);
    void ToggleDualLeft(CParagraph* para, int caret);
    void ToggleDualRight(CParagraph* para, int caret);
    void MatchDualFlags(CParagraph* para, const CParagraph* reference = nullptr);
    // Whether the script format prints the type in capitals.
    bool IsCapitalsType(BYTE type) const;

    // ---- paragraph structure (CTaviDoc_Structure.cpp, CTaviDoc_Convert.cpp)
    void InsertParagraphAt(CParagraph* para, const DocPos& pos);
    void InsertParagraphAfter(CParagraph* para, CParagraph* after);
    // A chain is linked by next links; the list takes ownership.
    void InsertParagraphChain(CParagraph* chain, CParagraph* after);
    void RemoveParagraph(CParagraph* para);
    // Answers the detached chain first..last, which the caller (or its entry) owns.
    CParagraph* RemoveParagraphRange(CParagraph* first, CParagraph* last, bool caretAfter);
    void DetachParagraphs(CParagraph* first, CParagraph* last);
    void MoveParagraphs(CParagraph* first, CParagraph* last, CParagraph* behind);
    void ReplaceParagraph(const void* view, CParagraph* old, CParagraph* replacement);
    void OnParagraphInserted(CParagraph* para);
    void OnParagraphLeaving(CParagraph* para);
    void OnParagraphRemoved(CParagraph* para);
    bool CanMergeParagraphs(const CParagraph* a, const CParagraph* b) const;
    void SplitParagraph(DocPos& pos);
    void SplitAt(CParagraph* para, int offset);
    // The caret class of the new position when asked, else 0 (also when nothing was joined).
    int JoinAtPos(DocPos& pos, bool wantClass);
    int JoinWithNext(CParagraph* para, bool wantClass);
    // The removed run as a chain with its boundary flags (CParagraph::GetChainFlags), which
    // the caller owns (while recording, the undo entry keeps the originals and the caller
    // gets a copy); null when the positions are equal. The end position is inclusive.
    CParagraph* DeleteBetween(DocPos start, DocPos end);

    // ---- clipboard (CTaviDoc_Clipboard.cpp). The end positions are inclusive.
    // The clipboard the document stores to and pastes from (not owned; null: none).
    void SetClipboard(IClipboard* clipboard) { m_clipboard = clipboard; }
    IClipboard* GetClipboard() const { return m_clipboard; }
    // The private stream of the run: per paragraph type, flags, flags 2, the text with the
    // attributes open at the ends closed, 0, a note text when flagged; then 255 and the
    // boundary byte. A run that starts in a speech takes its cue along.
    void WriteClipboardStream(std::vector<unsigned char>& out, DocPos start, DocPos end) const;
    // The run as plain text for other programs: CR LF between paragraphs, codes left out.
    CString WriteClipboardText(DocPos start, DocPos end) const;
    // A chain from a private stream, null for an empty or damaged one: unknown types,
    // missing terminators or a missing end mark refuse the block; flags are masked, texts
    // capped, scene numbers become "?", headings and cues lose their attributes and a
    // leading speech gets an empty cue in front. The paragraphs' note texts go to notes
    // (their note flags stay clear until AttachPastedNotes); without notes they are dropped.
    using PASTED_NOTES = std::vector<std::pair<CParagraph*, CString>>;
    static CParagraph* ReadClipboardStream(const std::vector<unsigned char>& bytes, PASTED_NOTES* notes = nullptr);
    // Makes a chain from outside (a paste, an import) one the script allows, the first
    // paragraph following one of typeBefore: a speech that no cue leads becomes action, a
    // locked flag without its scene record and the second of two dual flags are cleared.
    static void MakeChainSound(CParagraph* first, BYTE typeBefore);
    // Gives the chain's paragraphs their notes (new note elements, recorded in the open
    // undo group), right before the chain goes into the script.
    void AttachPastedNotes(const PASTED_NOTES& notes);
    // Copies the run (a run ending on a cue takes its speech) to the clipboard in both
    // forms; false, with "Unable to access clipboard.", when it could not.
    bool ClipboardStore(DocPos start, DocPos end);
    // The chain of the private form on the clipboard, or null.
    CParagraph* PasteFromClipboard(PASTED_NOTES* notes = nullptr);
    void InsertChainAtPos(const DocPos& pos, CParagraph* chain);
    void SetParaType(const void* view, const DocPos& pos, BYTE type);
    void SetParaTypeAt(CParagraph* para, int offset, BYTE type);
    void ConvertPara(const void* view, const DocPos& pos, BYTE type);
    void ConvertParaAt(const void* view, CParagraph* para, BYTE type);
    void DoCmdConvertCurrentPara(BYTE type);
    // The Convert-to commands' gate: a current paragraph of another type.
    bool OnUpdateConvertType(BYTE type) const { return m_curPara && m_curPara->GetType() != type; }
    // Prior or Next Header: the current paragraph moves to the adjacent heading (a scene,
    // act or sequence header or a numbered paragraph, omitted scenes skipped); false when
    // there is none.
    bool GotoAdjacentHeader(bool prior);
    void DoCmdActSeqToggle();
    // The outline views' Insert Header: a heading of the type (PT_SAME_AS_HEADING: that of
    // the heading it goes before) before the first heading at or after the current outline
    // element, or at the script end; only while a heading is the current paragraph.
    CParagraph* DoCmdInsertHeader(BYTE type, const char* text);
    // Group 3: a new paragraph before the given one, or at the script end (in place of an
    // empty last Action paragraph); it becomes current; hint 14.
    CParagraph* InsertHeaderParagraph(CParagraph* before, const char* text, BYTE type);
    // The same without a group or hint.
    CParagraph* InsertHeadingBefore(CParagraph* before, const char* text, BYTE type);
    // The last paragraph of the heading's section (before the next heading of its level or above).
    static CParagraph* GetSectionLast(CParagraph* heading);
    // Whether a step that directly follows the detail in the outline is implemented.
    bool HasImplementedSteps(const CElement* detail) const;
    // Whether the scene of this heading has steps: its detail is followed by a step in
    // the outline.
    bool SceneHasSteps(const CParagraph* sceneHeader) const;
    // The paragraphs of the element's section, heading included, and how many hold text.
    int CountSectionParagraphs(const CElement* section, int& withText) const;
    // A scene heading asks (dialog "Delete Header Query") whether its body goes too when
    // the body holds text; act and sequence headings go alone.
    void DoCmdDeleteHeader(CElement* detail);
    // The step's text in capitals becomes a new scene heading before the next heading
    // after the step; the step leaves the story. Answers the new heading's outline node.
    ELEMENT_NODE* DoCmdConvertScriptStep(ELEMENT_NODE* stepNode);
    void DoCmdRemovePara(CParagraph* para);
    // Removes a heading with everything up to the next heading of its level or above.
    void DeleteSection(CParagraph* heading);
    // The outline views' split and join of a node: a heading (a scene, sequence or act
    // detail; split at its end it starts a step) or a step. The join answers 1 when it
    // joined; two headings need the second's paragraph to follow the first directly.
    void DoCmdSplitScriptElement(ELEMENT_NODE* node, int offset);
    int DoCmdJoinScriptElement(ELEMENT_NODE* node);

    // ---- positions
    // Sets the document position; while a replay runs only the last one is set, at its end.
    void SetDocPosition(CParagraph* para, int ch);
    DocPos& GetCurrentPos() { return m_curPos; }
    DocPos& GetSelStart() { return m_selStart; }
    DocPos& GetSelEnd() { return m_selEnd; }

    // ---- element lists
    CElementList& GetThreadList() { return m_threads; }
    CElementList& GetResourceList() override { return m_resources; }
    CElementList& GetOutlineElementList() { return m_outlineElements; }
    CElementList& GetScriptOrderList() { return m_scriptOrder; }
    const CElementList& GetScriptOrderList() const { return m_scriptOrder; }
    const CElementList& GetResourceList() const { return m_resources; }
    CElementList& GetChronoList() { return m_chrono; }
    CElementList& GetUnitList() { return m_units; }
    CElementList& GetBreakdownPageList() override { return m_breakdownPages; }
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
    const CDaysOff& GetDaysOff() const override { return m_daysOff; }
    CBreakdownGrid& GetBreakdownGrid() { return m_breakdownGrid; }

    // ---- story primitives (CTaviDoc_Story.cpp). Each records its entry while undo records
    // (while the suspension count is 0), makes its change and sends its hint. Entries
    // name threads by their thread-list position and steps and details by their position
    // in the story element list.
    // The story element list (entries 73/74, through InsertMasterElement).
    void AddStoryElement(CElement* element) { InsertMasterElement(element); }
    void RemoveStoryElement(ELEMENT_NODE* node) { RemoveMasterElement(node); }
    // The outline list alone (75/76; hints 61, 62 and 60, 63): the element stays a story
    // element. The inserted element becomes the selected one; removing selects none.
    ELEMENT_NODE* InsertOutlineNode(CElement* element, ELEMENT_NODE* before);
    void RemoveOutlineNode(ELEMENT_NODE* node);
    // The chronological list (77/78; hints 64 and 82, 65).
    ELEMENT_NODE* InsertChronoNode(CElement* element, ELEMENT_NODE* before);
    void RemoveChronoNode(ELEMENT_NODE* node);
    // 98 / 99: the two nodes exchange their elements; deferred bit 0x02.
    void SwapChronoNodes(ELEMENT_NODE* a, ELEMENT_NODE* b);
    void SwapOutlineNodes(ELEMENT_NODE* a, ELEMENT_NODE* b);
    // Threads: 50/51 (hints 40, 41; the palette is rebuilt), colours 52 (hint 42; taken
    // as given, 0 is "not set"), parent 97 (hint 81; refused for a descendant). The removed thread's next (else
    // previous) thread becomes the current element.
    ELEMENT_NODE* InsertThreadNode(CThread* thread, ELEMENT_NODE* before);
    void RemoveThreadNode(ELEMENT_NODE* node);
    void SetThreadColors(CThread* thread, COLORREF foreground, COLORREF background);
    void SetThreadParent(CThread* thread, CThread* parent);
    // Steps: O.S. flag 79 (hint 66), thread 80 (hint 67), implemented flag 81 (hint 68);
    // each selects the step.
    void SetStepOffScreen(CStep* step, int value);
    void SetStepThread(CStep* step, CThread* thread);
    void SetStepImplemented(CStep* step, int value);
    // Checklist bit i of a detail (82; hint 69 and the selection only when asked) and
    // the text of checklist item i (83; hint 70).
    void SetDetailCheckmark(CElement* detail, int item, bool value, bool announce);
    void SetChecklistItemName(int item, const CString& text);
    // Replays the story entries (50-52, 77-83, 97-99); false for any other type.
    bool ReplayStoryEntry(UNDO_ENTRY& entry, bool redo);

    // ---- story compounds (CTaviDoc_Story.cpp)
    // A story element into the outline before a node (a step also into the chronological
    // list where that place corresponds), or into the chronological list before a node
    // (a step also into the outline).
    ELEMENT_NODE* InsertOutlineElement(CElement* element, ELEMENT_NODE* before);
    ELEMENT_NODE* InsertChronoElement(CElement* element, ELEMENT_NODE* before);
    // The element leaves the story: a step loses its thread first and leaves both lists.
    void RemoveChronoElement(ELEMENT_NODE* chronoNode);
    void RemoveOutlineElementNode(ELEMENT_NODE* outlineNode);
    // The run first..last goes before the node (null: the end), node by node under the
    // selection lock; each new node keeps its old node's flag word.
    void MoveOutlineRange(ELEMENT_NODE* first, ELEMENT_NODE* last, ELEMENT_NODE* before);
    void MoveChronoRange(ELEMENT_NODE* first, ELEMENT_NODE* last, ELEMENT_NODE* before);
    // A split entry's text: the element keeps the part before the offset, the added one
    // (already listed) gets the rest; a step's thread goes to the new step and its mark
    // stays with the text.
    void SplitStoryText(CElement* element, CElement* added, int offset);
    // Joins the node's entry with the next one of the same kind in the list, in a group of
    // that code; steps that differ in thread or mark only when one of them is empty.
    int JoinStoryEntries(CElementList& list, ELEMENT_NODE* node, BYTE group);
    // Every chronological divider leaves the story; answers how many.
    int RemoveAllChronoDividers();
    // The place in the other list that corresponds to "before this node" (null: the end):
    // the nearest step (not O.S. in the chronological list) looking alternately back and
    // forward from the node itself, backward first; found behind, the place after it.
    // The given element never counts (it is the one being placed).
    ELEMENT_NODE* ChronoToOutlinePlace(const ELEMENT_NODE* chronoNode, const CElement* moving = nullptr) const;
    ELEMENT_NODE* OutlineToChronoPlace(const ELEMENT_NODE* outlineNode, const CElement* moving = nullptr) const;

    // ---- story commands (CTaviDoc_StoryCmds.cpp, CTaviDoc_Checklist.cpp)
    // The dialogs of these commands; null: every dialog is cancelled.
    static void SetStoryDialogs(class IStoryDialogs* dialogs);
    static class IStoryDialogs* GetStoryDialogs();
    // ---- the revision, sides and report-strings commands (CTaviDoc_RevisionDialogs.cpp),
    // through the dialogs the windows install.
    static void SetRevisionDialogs(class IRevisionDialogs* dialogs);
    static class IRevisionDialogs* GetRevisionDialogs();
    // "Revision Page Generation....": enabled while tracking is on; changed values go
    // into the format, which rebuilds its pages.
    void OnRevisionPageGeneration();
    bool OnUpdateRevisionPageGeneration() const { return IsTrackingMode(); }
    // The slug dialog on a copy of the format's slug; a changed slug replaces it (hint
    // 87, modified). Answers whether the dialog ended with OK.
    bool EditRevisionSlug();
    // "Revision Slug...": only while tracking holds a locked draft.
    void OnRevisionSlug();
    // Manual Revision Marks and Revision Slug: while a locked draft exists.
    bool OnUpdateLockedCopyCommands() const;
    // "Manual Revision Marks..." and "Forced Page-Breaks...": the dialog in the page
    // layout; elsewhere the layout is switched first and the answer is true when the
    // command must run again (posted) once the page layout is up.
    bool OnManualRevisionMarks();
    bool OnForcedPageBreaks();
    // "Print/Preview Sides...": once the first production draft has printed, the sides
    // dialog; true when the script's preview must start in the sides mode.
    bool OnPrintSides();
    // "Report Strings...": true when the dialog stored changed texts.
    bool OnReportStrings();
    ELEMENT_NODE* DoCmdInsertThread(const char* name, CThread* before);
    void DoCmdRemoveThread(CThread* thread);
    void DoCmdThreadProps(CElement* thread);
    void DoCmdSetThreadProps(CThread* thread, COLORREF foreground, COLORREF background, const CString& type,
                             const CString& name);
    void DoCmdSetParentThread(CThread* thread, CThread* parent);
    void DoCmdRelocateThread(CThread* thread, CThread* target, bool after);
    CStep* DoCmdInsertOutlineStep(CElement* at);
    // A new step after the given one (with its thread), else the last of the thread's
    // steps, else at the end; answers its chronological node.
    ELEMENT_NODE* DoCmdInsertExplorerStep(CStep* after, CThread* thread);
    // A divider after the current outline element's chronological entry; answers it.
    CElement* DoCmdInsertOutlineDivider(BYTE type);
    bool DoCmdRemoveOutlineElement(CElement* element, bool quiet);
    void DoCmdDropStep(CStep* step, CStep* target, bool after);
    void DoCmdToggleStepOS(CStep* step);
    void DoCmdSetStepThread(CStep* step, CThread* thread);
    void DoCmdSetStepImplemented(const void* view, CStep* step, int value, CParagraph* para);
    ELEMENT_NODE* DoCmdSplitChronoElement(ELEMENT_NODE* node, int offset);
    int DoCmdJoinChronoElement(ELEMENT_NODE* node);
    void DoCmdRemoveChronoDividers();
    void DoCmdRevertSteps(bool removeDividers);
    // Moves a section of the script with its outline entries; in test mode only answers
    // whether the move can be made (1) or not (0), silently.
    int DoCmdRelocateScript(CElement* element, CElement* target, bool headerOnly, bool testOnly);
    void DoCmdRelocateScriptStep(ELEMENT_NODE* stepNode, ELEMENT_NODE* target);
    int DoCmdRelocateChrono(CElement* element, CElement* target, bool testOnly);
    void DoCmdRelocateChronoElement(CElement* element, CElement* target);
    // Checklist items: the slot added or -1; the others change nothing when refused.
    int DoCmdAddDetailFlag();
    void DoCmdRenameDetailFlag(int item);
    void DoCmdDeleteDetailFlag(int item);
    void DoCmdSwapDetailFlag(int item, int other);
    void DoCmdSetDetailFlag(const void* view, CElement* detail, int item, bool value);
    void DoCmdDetailFlagDefault();

    // ---- services of the outline views (CTaviDoc_Outline.cpp; the header gates are the
    // explorers')
    // The thread of the current outline element when that is a step (null for none);
    // isStep tells whether it is one.
    CThread* GetCurrentStepThread(bool* isStep = nullptr) const;
    // A step of the thread stands among the outline elements after the scene detail (from
    // the start for none) and before the next scene detail.
    bool SceneHasThreadStep(const CElement* sceneDetail, const CThread* thread) const;
    // The scroll slots the outline views keep while the document is open: the top row of
    // a step (0) or chrono (1) view, in the primary pane (0) or another pane (1); and the
    // unit position each strip-board pane shows (-1: none chosen).
    int& OutlineScrollSlot(int kind, int pane) { return kind == 0 ? m_stepScroll[pane & 1] : m_chronoScroll[pane & 1]; }
    int& ScheduleUnitSlot(int pane) { return m_scheduleScroll[pane & 1]; }

    // ---- production units (CTaviDoc_Units.cpp)
    enum { MaxUnits = 16 };
    // Appends a unit named by its position ("First Unit" .. "Ninth Unit", then "Unit %d")
    // in undo group 83; at 16 units shows "Limit is 16 units" and answers null. Its budget
    // gets the default budget when a budget is next activated (EnsureDefaultBudgets).
    class CUnit* DoCmdAddUnit();
    // Inserts the unit before the node (at the end for null); entry 84, hint 71.
    ELEMENT_NODE* InsertUnitNode(class CUnit* unit, ELEMENT_NODE* before);
    // Removes the node; entry 85 keeps the unit (else its holder must); hint 72.
    void RemoveUnitNode(ELEMENT_NODE* node);
    // Drops every unit's calendar; called whenever the days off change.
    void InvalidateCalendars();
    // "No-Shoot Days" on a copy of the days off, opened at the first unit's start date; OK
    // copies the result back (no undo entry), drops the calendars and marks the document
    // modified. True on OK; the caller repaints.
    bool EditDaysOff();
    static void SetScheduleDialogs(class IScheduleDialogs* dialogs);
    static class IScheduleDialogs* GetScheduleDialogs();

    // ---- schedules (CTaviDoc_Schedule.cpp)
    // Primitives: each records its entry (86, 88, 89, 100, 101, 102) and marks the
    // schedules changed (deferred bit 0x04). The move flag marks taking an entry out and
    // putting it back within one reordering: maps, the page list and the stored
    // schedules stay as they are. Without it a page added to (removed from) a schedule is
    // also added to (removed from) every stored schedule of the unit, whose changed flag
    // (the list value) is set, and its paragraph is mapped to (unmapped from) the page
    // and the unit. With notify the hints 75, or 83 and 76, are sent and the page (or the
    // removed entry's neighbour) becomes the current breakdown page.
    ELEMENT_NODE* AddScheduleEntry(CUnit* unit, CElement* entry, ELEMENT_NODE* before, bool notify, bool move);
    void RemoveScheduleEntry(CUnit* unit, ELEMENT_NODE* node, bool notify, bool move);
    // A page no list holds yet enters the page list first.
    ELEMENT_NODE* InsertScheduleEntry(CUnit* unit, CElement* entry, ELEMENT_NODE* before, bool notify, bool move);
    // A page that then only the page list holds leaves it too, unless moving.
    void DeleteScheduleEntry(CUnit* unit, ELEMENT_NODE* node, bool notify, bool move);
    void SwapScheduleNodes(CUnit* unit, ELEMENT_NODE* a, ELEMENT_NODE* b);
    ELEMENT_NODE* InsertPageNode(CElement* page);
    void RemovePageNode(ELEMENT_NODE* node);
    // The date cut to the whole day; hint 73.
    void SetUnitStartDate(CUnit* unit, const COleDateTime& date);

    // Puts the unit's strips into the pool's best order in one undo group (96): the
    // dividers go, the first n pages take the best order (pages marked as shot end up
    // after them), and with dividers the simulated days get their end-of-day and travel
    // dividers, with travel days first and last for a remote first or last strip. False
    // (and no group) when nothing changed or the schedule no longer holds the strips.
    bool DoCmdApplyAutoSchedule(CUnit* unit, const CGenePool& pool, bool withDividers);
    // Group 97: the unit's schedule and start date become the stored ones (pages of
    // omitted scenes left out). A stored schedule changed since it was stored asks the
    // NOTICE question first; Cancel loads nothing and answers false.
    bool DoCmdLoadStoredSchedule(CUnit* unit, int index);
    // Not undoable; the document is marked modified.
    void DoCmdDeleteStoredSchedule(CUnit* unit, int index);
    // Empties the undo ring (nothing before it can be undone), stores a copy of the
    // schedule and the start date under the name, marks the document modified.
    void DoCmdStoreCurrentSchedule(CUnit* unit, const CString& name);
    // Rename and reorder a stored schedule; true (and the document modified) on a change.
    bool DoCmdRenameStoredSchedule(CUnit* unit, int index, const CString& name);
    bool DoCmdMoveStoredSchedule(CUnit* unit, int index, bool up);
    // The call date picked for the call sheet, without its time of day.
    void SetCallDate(const COleDateTime& date);
    // "Show Availability Violations" for a page of the unit: false when every resource it
    // lists is available on the date of its shooting day.
    bool GetAvailabilityViolation(CUnit* unit, const CBreakdownPage* page, struct AVAILABILITY_VIOLATION& out);
    // The 1-based position of the page's scene among the scene details; 0 when none.
    int GetDetailOrdinal(const CBreakdownPage* page) const;

    // ---- the auto-scheduler (CTaviDoc_AutoSchedule.cpp)
    // The strip board's "Auto-Schedule" without its dialogs: refuses (error sound) without
    // a unit of this document, with fewer than two pages not marked as shot, or while a
    // run is under way; recomputes the timing; writes the settings; prepares the pool
    // ("Out of memory" when it cannot). Depth 0 applies the grouped order at once
    // without dividers; otherwise the worker starts and progress is called on it after
    // every generation. threads 0: one per core, up to 8.
    int BeginAutoSchedule(CUnit* unit, const AUTO_SCHEDULE_SETTINGS& settings,
                          const CGenePool::ProgressFn& progress = CGenePool::ProgressFn(), int threads = 0);
    // Ends the run: asks for a cancel when told to, joins the worker, and applies a
    // finished search with dividers (one undo group). A cancelled run changes nothing.
    // True when the schedule changed.
    bool EndAutoSchedule(bool cancel);
    CAutoScheduleRun* GetAutoScheduleRun() const { return m_autoRun.get(); }
    // Cancels and joins a run without applying it (the document is closing).
    void StopAutoSchedule();

    // ---- IScheduleDocument
    CElementList& GetScheduleResources() override { return m_resources; }
    const CDaysOff& GetScheduleDaysOff() const override { return m_daysOff; }
    int GetSceneOutlineIndex(const CBreakdownPage& page) const override;
    void GetSceneTiming(const CBreakdownPage& page, int& sectionMs, int& actionMs) const override;
    void GetSceneSections(const CBreakdownPage& page, int& first, int& last) const override;
    int GetMaxSceneQuantity(const CResource& resource) const override;

    // ---- script timing (CTaviDoc_Timing.cpp)
    // Recomputes every paragraph's running time (milliseconds before it) and the total
    // when forced or pending; answers the previous total. Hint 27 when the total changed.
    int TimingCalc(bool force);
    // The frame's focus legend, the scene pane for the current scene, then the page pane
    // in page layout, else the total-time pane.
    void RefreshStatusBar();
    // In page layout with a script view: the page pane shows the page of its caret.
    void UpdateCurrentPage();
    int GetTotalTime() const { return m_totalTime; }
    int GetSceneTime() const { return m_sceneTime; }
    // The running time of the next paragraph of the same or a higher outline level minus
    // the paragraph's own; the total minus it when none follows.
    int GetSectionDuration(const CParagraph* heading) const;
    // ---- production sheets and lists (CTaviDoc_ScheduleSheets.cpp)
    // The production-data workbook written to the path; false when it cannot be opened.
    bool ExportWorkbookFile(const char* path);
    // The whole workbook: the unit schedules, the cast and a list per category holding
    // resources; false (nothing written, "No data to export") without any.
    bool ExportProductionWorkbook(class CBiff5Writer& writer);
    void WriteCastSheet(class CBiff5Writer& writer);
    void WriteCategorySheet(class CBiff5Writer& writer, int category);
    // One sheet per unit whose schedule holds a breakdown page, in unit order.
    void WriteScheduleSheets(class CBiff5Writer& writer);
    // The units WriteScheduleSheets writes a sheet for.
    std::vector<CUnit*> GetUnitsWithPages() const;
    // Fills the category choice list; mode 2 and 6 leave out the places group, mode 6
    // the sets. Answers the index of the item of the category to select (0 when none).
    int FillCategoryCombo(class ICategoryCombo& combo, int mode, int selected) const;
    // The earliest start and the latest end of the days shot over the units whose
    // schedule places a page or travel day; false when none does (both dates are then the
    // first unit's start date; without units they are left as they are).
    bool GetProductionDateRange(COleDateTime& start, COleDateTime& end);

    // ---- budgets (CTaviDoc_Budget.cpp): the IBudgetDocument of every unit's budget
    int NewBudgetId() override;
    int GetUnitCount() const override { return m_units.GetCount(); }
    IBudgetUnit* GetUnitAt(int index) const override;
    CUnit* GetUnit(int index) const;
    // The unit whose budget it is; null when none.
    CUnit* FindBudgetUnit(const CBudget* budget) const;
    int GetDaySpanAll() const override;
    CString GetCategoryName(int index) const override;
    bool IsUndoSuppressed() const override { return m_undoSuspend != 0; }
    void SuppressUndo(bool on) override;
    // Account factories for a unit's budget, with the document's current units text (the
    // label of the next quantity/rate line); the budget commands create through them.
    CBudgetLeafAcct* CreateLeafAcct(CBudget* budget, const char* number, const char* description, int kind,
                                    const char* formula = nullptr);
    CBudgetResourceAcct* CreateResourceAcct(CBudget* budget, const char* number, int category, int subtype,
                                            const char* assocName);
    CBudgetParentAcct* CreateParentAcct(CBudget* budget, const char* number, const char* description);
    CBudgetSumAcct* CreateSumAcct(CBudget* budget, const char* description, int mode);
    CBudgetPcntAcct* CreatePcntAcct(CBudget* budget, const char* number, const char* description,
                                    const char* baseName, double percent);
    CBudgetFringeAcct* CreateFringeAcct(CBudget* budget, const char* number, const char* description);
    CBudgetUnitAcct* CreateUnitAcct(CBudget* budget, const char* number, const char* description);
    // Create for the parent's budget, then insert under the parent in number order.
    CBudgetLeafAcct* AddDetailAcct(CBudgetAcct* parent, const char* number, const char* description, int kind,
                                   const char* formula = nullptr);
    CBudgetResourceAcct* AddResourceAcct(CBudgetAcct* parent, const char* number, int category, int subtype,
                                         const char* assocName);
    CBudgetParentAcct* AddParentAcct(CBudgetAcct* parent, const char* number, const char* description);
    CBudgetPcntAcct* AddPcntAcct(CBudgetAcct* parent, const char* number, const char* description,
                                 const char* baseName, double percent);
    // The default budget for a unit's budget, with the document's current units text.
    void AddDefaultBudget(bool first, CBudget* budget) override;
    // The lines of a resource account of the active budget (CTaviDoc_ResourceAccts.cpp).
    void BuildResourceLines(CBudgetResourceAcct& account) override;
    // The largest quantity of the resource on any scene's breakdown page (1 for places
    // and cast).
    int GetMaxSceneQuantity(const CResource* resource) const;
    // The first unit whose schedule lists the resource (the first unit for none); null
    // when no unit lists it. A flat cost is charged in this unit's budget alone.
    CUnit* GetResourceHomeUnit(const CResource* resource) const;
    const CString& GetUnitsText() const { return m_unitsText; }
    void SetUnitsText(const char* text) { m_unitsText = text ? text : ""; }

    // ---- budget edit primitives (CTaviDoc_BudgetEdit.cpp). Each records one entry of its
    // type (128-185; kept in a BUDGET_UNDO record) unless recording is suspended, makes
    // one change, and sends its budget hint; account and component primitives make the
    // account concerned the current budget account. Move and remove primitives answer
    // false, recording nothing, when the move or removal is impossible. They ask and
    // check nothing: the commands do (CTaviDoc_BudgetCmds.cpp).
    // The three replacements answer what they replaced when no entry keeps it.
    std::unique_ptr<CBudget> SetUnitBudget(CUnit* unit, std::unique_ptr<CBudget> budget);
    std::unique_ptr<CExpTokenList> SetBudgetTokenList(CBudget* budget, std::unique_ptr<CExpTokenList> list);
    std::unique_ptr<CFringeList> SetBudgetFringeList(CBudget* budget, std::unique_ptr<CFringeList> list);
    void SetFringeName(FRINGE* fringe, const char* text);
    void SetFringeDescription(FRINGE* fringe, const char* text);
    void SetFringePercent(FRINGE* fringe, double percent);
    void SetFringeCeiling(FRINGE* fringe, int ceiling);
    void ToggleFringeEnabled(FRINGE* fringe);
    void SetTokenDescription(CExpToken* token, const char* text);
    void SetTokenName(CExpToken* token, const char* text);
    void SetTokenFormula(CExpToken* token, const char* text);
    void InsertToken(CExpTokenList* list, CExpToken* token, CExpToken* before);
    bool RemoveToken(CExpTokenList* list, CExpToken* token);
    bool MoveTokenUp(CExpTokenList* list, CExpToken* token);
    bool MoveTokenDown(CExpTokenList* list, CExpToken* token);
    void InsertFringe(CBudget* budget, FRINGE* fringe, FRINGE* before);
    bool RemoveFringe(CBudget* budget, FRINGE* fringe);
    bool MoveFringeUp(CBudget* budget, FRINGE* fringe);
    bool MoveFringeDown(CBudget* budget, FRINGE* fringe);
    void InsertBudgetAcct(CBudgetAcctList* list, CBudgetAcct* account, CBudgetAcct* before);
    bool MoveBudgetAcctUp(CBudgetAcctList* list, CBudgetAcct* account);
    bool MoveBudgetAcctDown(CBudgetAcctList* list, CBudgetAcct* account);
    bool RemoveBudgetAcct(CBudgetAcctList* list, CBudgetAcct* account);
    void SetBudgetAcctNumber(CBudgetAcct* account, const char* text);
    void SetBudgetAcctDescription(CBudgetAcct* account, const char* text);
    void SetBudgetAcctExcluded(CBudgetAcct* account, bool on);
    // at: the name's place in the account's list (-1 the end), as its removal recorded it.
    void AddAcctFringe(CBudgetAcct* account, const char* name, int at = -1);
    void RemoveAcctFringe(CBudgetAcct* account, const char* name);
    void SetResourceAcctAssocCost(CBudgetResourceAcct* account, bool on);
    void SetResourceAcctSubtype(CBudgetResourceAcct* account, int subtype, const void* sender = nullptr);
    void SetResourceAcctCategory(CBudgetResourceAcct* account, const char* text, const void* sender = nullptr);
    void SetResourceAcctPaidHolidays(CBudgetResourceAcct* account, bool on);
    void SetResourceAcctExcludeNoCost(CBudgetResourceAcct* account, bool on);
    void SetPcntAcctPercent(CBudgetPcntAcct* account, double percent);
    void SetPcntAcctBase(CBudgetPcntAcct* account, const char* text);
    void SetSumAcctMode(CBudgetSumAcct* account, int mode);
    void InsertComponent(CBudgetLeafAcct* detail, CBudgetComponent* component, CBudgetComponent* before);
    bool RemoveComponent(CBudgetLeafAcct* detail, CBudgetComponent* component);
    bool MoveComponentUp(CBudgetLeafAcct* detail, CBudgetComponent* component);
    bool MoveComponentDown(CBudgetLeafAcct* detail, CBudgetComponent* component);
    // The text setters of components; each knows its component's kind.
    void SetComponentName(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetTextComponentText(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetTextComponentField(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetFlatComponentAmount(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetFlatComponentField(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetPSWComponentPrep(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetPSWComponentShoot(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetPSWComponentWrap(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetPSWComponentRate(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetPSWComponentFlat(CBudgetLeafAcct* detail, CBudgetComponent* component, bool flat);
    void SetQtyRateComponentQty(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetQtyRateComponentRate(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetQtyRateComponentFlat(CBudgetLeafAcct* detail, CBudgetComponent* component, bool flat);
    void SetQtyRateComponentUnits(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    // Resource costs (a rate of 0 removes an associated cost); the matching resource
    // accounts of every unit's budget are invalidated when the value changes.
    void SetResourceDailyRate(CResource* resource, int rate);
    void SetResourceFlatRate(CResource* resource, int rate);
    void SetResourceAssocDailyRate(CResource* resource, const char* name, int rate);
    void SetResourceAssocFlatRate(CResource* resource, const char* name, int rate);
    void InvalidateResourceAccts(const CResource* resource, const char* assocName);
    // Composites recorded through the primitives above.
    void InsertAcctByNumber(CBudgetAcct* parent, CBudgetAcct* account);
    CBudgetSumAcct* InsertNewSumAcct(CBudgetAcct* parent, const char* description, int mode, CBudgetAcct* before);
    // A resource's costs to apply: rates of -1 stay as they are; an empty name means the
    // primary rates. True when anything changed.
    struct RESOURCE_COST {
        CResource* resource = nullptr;
        CString assocName;
        int dailyRate = -1;
        int flatRate = -1;
    };
    bool ApplyResourceCost(const RESOURCE_COST& cost);
    void* GetCurrentBudgetAcct() const { return m_curBudgetAcct; }
    // The account the budget window's pages act on.
    void SetCurrentBudgetAcct(CBudgetAcct* account) { m_curBudgetAcct = account; }
    // The budget whose token list it is; null when none.
    CBudget* FindTokenListBudget(const CExpTokenList* list) const;
    // Opens a budget command's group: the budget window's page (-1 while it is closed)
    // and the account to show again; then the window's Undo and Redo buttons follow.
    int UndoAddHeadBudget(BYTE code, CBudgetAcct* account);

    // ---- budget commands (CTaviDoc_BudgetCmds.cpp): checks, questions and messages, one
    // undo group each; false (or null) when nothing changed.
    bool DoCmdSetResourceFlatRate(CResource* resource, int rate);
    bool DoCmdSetResourceDailyRate(CResource* resource, int rate);
    bool DoCmdSetResourceAssocDailyRate(CResource* resource, const char* name, int rate);
    bool DoCmdSetResourceAssocFlatRate(CResource* resource, const char* name, int rate);
    bool DoCmdSetRateForAllResources(CResource* resource, CBudgetResourceAcct* account, bool daily);
    bool DoCmdSetAcctNumber(CBudgetAcct* account, const char* text);
    bool DoCmdSetAcctDescription(CBudgetAcct* account, const char* text);
    bool DoCmdSetAcctExcluded(CBudgetAcct* account, bool on);
    CBudgetLeafAcct* DoCmdAddDetailItem(CBudgetAcct* parent, CBudgetAcct* current);
    CBudgetLeafAcct* DoCmdCreateLeafAcct(CBudgetAcct* parent, const char* number, const char* description, int kind,
                                         const char* formula = nullptr);
    CBudgetResourceAcct* DoCmdCreateResourceAcct(CBudgetAcct* parent, const char* number, int category, int subtype,
                                                 const char* assocName);
    CBudgetSumAcct* DoCmdCreateSumAcct(CBudgetAcct* parent, const char* description, int mode, CBudgetAcct* before);
    CBudgetPcntAcct* DoCmdCreatePcntAcct(CBudgetAcct* parent, const char* number, const char* description,
                                         const char* baseName, double percent);
    CBudgetParentAcct* DoCmdCreateParentAcct(CBudgetAcct* parent, const char* number, const char* description);
    CBudgetFringeAcct* DoCmdCreateFringeAcct(CBudgetAcct* parent, const char* number, const char* description);
    CBudgetUnitAcct* DoCmdCreateUnitAcct(CBudgetAcct* parent, const char* number, const char* description);
    bool DoCmdDeleteAcct(CBudgetAcct* account);
    bool DoCmdMoveAcct(CBudgetAcct* account, bool up);
    bool DoCmdSetResourceAcctCategory(CBudgetResourceAcct* account, const char* category, int subtype,
                                      const void* sender = nullptr);
    bool DoCmdSetResourceAcctAssocCost(CBudgetResourceAcct* account, const char* name);
    bool DoCmdSetResourceAcctPaidHolidays(CBudgetResourceAcct* account, bool on);
    bool DoCmdSetResourceAcctExcludeNoCost(CBudgetResourceAcct* account, bool on);
    bool DoCmdMoveFringe(CBudget* budget, FRINGE* fringe, bool up);
    bool DoCmdDeleteFringe(CBudget* budget, FRINGE* fringe);
    // Each fringe with its check mark: marked ones are applied, unmarked ones taken off.
    bool DoCmdSetAcctFringes(CBudgetAcct* account, const std::vector<std::pair<const FRINGE*, bool>>& marks);
    FRINGE* DoCmdAddFringe(CBudget* budget, const char* name, const char* description, double percent, int ceiling,
                           FRINGE* before);
    bool DoCmdEditFringe(FRINGE* fringe, const char* name, const char* description, double percent, int ceiling);
    bool DoCmdSetFringeEnabled(FRINGE* fringe, bool on);
    bool DoCmdMoveToken(CBudget* budget, CExpToken* token, bool up);
    bool DoCmdDeleteToken(CBudget* budget, CExpToken* token);
    CExpToken* DoCmdAddToken(CBudget* budget, const char* description, const char* name, const char* formula,
                             CExpToken* before);
    bool DoCmdEditToken(CBudget* budget, CExpToken* token, const char* description, const char* name,
                        const char* formula);
    // type: the kind chosen in the component-type dialog (text, flat, quantity/rate or
    // prep/shoot/wrap); any other value is a cancelled dialog.
    CBudgetComponent* DoCmdAddComponent(CBudgetLeafAcct* detail, CBudgetComponent* current, BYTE type);
    bool DoCmdDeleteComponent(CBudgetLeafAcct* detail, CBudgetComponent* component);
    bool DoCmdMoveComponent(CBudgetLeafAcct* detail, CBudgetComponent* component, bool up);
    bool DoCmdSetComponentFlat(CBudgetLeafAcct* detail, CBudgetComponent* component, bool on);
    bool DoCmdSetComponentName(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetTextComponentText(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetTextComponentField(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetFlatComponentAmount(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetFlatComponentField(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetPSWComponentPrep(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetPSWComponentShoot(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetPSWComponentWrap(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetPSWComponentRate(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetQtyRateComponentQty(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetQtyRateComponentRate(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetQtyRateComponentUnits(CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    bool DoCmdSetPcntAcctPercent(CBudgetPcntAcct* account, double percent);
    bool DoCmdSetPcntAcctBase(CBudgetPcntAcct* account, const char* name);
    bool DoCmdSetSumAcctMode(CBudgetSumAcct* account, int mode);

    // ---- budget files (CTaviDoc_BudgetFiles.cpp). A loader reads the whole file into new
    // objects and checks them; a file of another kind or a damaged one is refused with
    // its message before anything changes (the undo history included). Savers raise
    // CFileException and CArchiveException; they write beside the target and rename.
    enum { BUDGET_LOAD_CANCEL = 0, BUDGET_LOAD_MERGE = 1, BUDGET_LOAD_OVERWRITE = 2 };
    // Replaces the budget's unit's budget (group 175); the history before it goes. The
    // new budget, or null.
    CBudget* LoadBudget(CBudget* budget, const char* path);
    // Replaces a top-level account by the file's (group 178), keeping its number and
    // excluded flag; asks first when the account has children.
    CBudgetParentAcct* LoadTable(CBudgetAcct* account, const char* path);
    // askMerge (merge, overwrite or cancel) is asked once the file is known to be of the
    // kind, and only when the budget has tokens (fringes) of its own; merge without it.
    bool LoadTokens(CBudget* budget, const char* path, const std::function<int()>& askMerge = nullptr);
    bool LoadFringes(CBudget* budget, const char* path, const std::function<int()>& askMerge = nullptr);
    void SaveBudgetFile(const char* path, CBudget& budget);
    void SaveTableFile(const char* path, CBudgetParentAcct& table);
    void SaveTokenFile(const char* path, CBudget& budget);
    void SaveFringeFile(const char* path, CBudget& budget);
    // Resource costs: every category slot with its resources' rates.
    void SaveResourceCostFile(const char* path);
    // One row of a resource-cost file: the primary rates, or one associated rate (the
    // other -1). resource is the document's of that category and name, or null.
    struct RESOURCE_COST_ROW {
        CString category;
        CString name;
        CString assocName;
        int dailyRate = -1;
        int flatRate = -1;
        CResource* resource = nullptr;
        bool chosen = false;
    };
    // The body after the tag.
    BudgetFileResult ReadResourceCosts(CArchive& ar, std::vector<RESOURCE_COST_ROW>& rows, CString* damage) const;
    // Reads the file, lets choose untick rows (the rows with a match come ticked), and
    // applies the ticked ones in group 174; true when any rate changed.
    bool LoadResourceCosts(const char* path,
                           const std::function<void(std::vector<RESOURCE_COST_ROW>&)>& choose = nullptr);

    // ---- structure checklist (CTaviDoc_Checklist.cpp)
    enum { ChecklistItemCount = 16 };
    const CString& GetChecklistItem(int i) const { return m_checklistItems[i]; }
    // Items 0-6 get their default texts (a text already at a later slot is swapped in,
    // with the details' marks); items 7-15 are emptied and their marks cleared.
    void SetDefaultChecklist();
    // The text at slot i: swapped in from a later slot that holds it, else set with the
    // marks of slot i cleared on every detail.
    void PlaceChecklistText(int item, const CString& text);
    // Two slots change texts, and every detail's marks of the two change places.
    void SwapChecklistItems(int item, int other);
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
    int GetFileVersion() const override { return m_fileVersion; }
    BOOL IsModified() override { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) override { m_bModified = modified; }
    int IsOverwriteMode() const { return m_overwrite; }
    void ToggleOverwriteMode();
    int GetAutoNumber() const { return m_autoNumber; }
    int GetBookmarkCount() const { return m_bookmarkCount; }
    const CString& GetBookmarkCollectionName(int i) const { return m_collectionNames[i]; }
    static CString GetDefaultCollectionName(int i);
    const TITLE_PAGE& GetTitlePage() const { return m_titlePage; }
    void SetTitlePage(const TITLE_PAGE& page) { m_titlePage = page; }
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
    // ---- the relations graph's settings and the character relations (CTaviDoc_Relations.cpp)
    double GetConnectionThreshold() const { return m_relDoubles[0]; }
    int GetGeographicComponent() const { return m_relInts[0]; }
    double GetRepellentForce() const { return m_relDoubles[1]; }
    double GetAttractionForce() const { return m_relDoubles[2]; }
    int GetExclusionLevel() const { return m_relInts[1]; }
    int GetCircularNodes() const { return m_relInts[2]; }
    int GetConnectingLines() const { return m_relInts[3]; }
    void SetGraphSettings(double threshold, int geographic, double repellent, double attraction, int exclusion,
                          int circular, int lines);
    void SetDefaultGraphSettings();
    // Every character's relation records go.
    void ClearCharacterRelations();
    // Shared scenes of every ordered pair listed on one breakdown page, then the dialogue
    // weights: from each cue the scene is walked with a weight of 1024 that each action
    // paragraph lowers by 5 and each other character's cue halves after adding it.
    void RebuildCharacterRelations();
    // Every location and set adds the weight of the characters it shares.
    void AddPlaceRelations(int weight);

    // ---- view hints
    // Every view but the sender, then the resource sheet, then (codes of 180 and above)
    // the budget window; the sender is skipped in each step. A window passes itself as
    // the interface pointer it is known by (CView*, IResourceSheet*, IBudgetWindow*).
    void NotifyViews(const void* sender, int code, void* object = nullptr);
    // The script views only, with their own numbering (1 redraw a paragraph ... 6 relayout).
    enum : int { TAVI_HINT_REDRAW_PARAGRAPH = 1, TAVI_HINT_REPAINT = 3 };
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
    // The idle work's safety net: a lock left raised by an interrupted operation goes.
    void ResetSelectionLock() { m_selectionLock = 0; }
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
    // The current location or set as it is.
    CElement* GetCurrentPlace() const { return m_curLocation; }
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

    // ---- finding views (CTaviDoc_Views.cpp)
    // The best view of the class: visible scores 1, the frame's active view 1 more; the
    // first in view order among equals. With activate the frame first brings the class's
    // tab to the front.
    CView* FindView(const char* viewClass, bool activate);
    // The frame's active view when it is of the class, else FindView's, made active.
    CView* ActivateView(const char* viewClass);
    // The scene detail nearest before the step in the outline (script-order) list.
    CElement* FindStepSceneDetail(const CElement* step) const;
    // The first paragraph whose running time (milliseconds, TimingCalc) reaches the
    // value; the last paragraph when none does; none in an empty script.
    CParagraph* FindParagraphAtTime(int ms) const;
    // The first paragraph with a scene record whose number (with its extension) is the
    // text, without regard to case and surrounding blanks; none when there is none.
    CParagraph* FindSceneByNumber(const CString& text) const;

    // ---- element lookups
    CElement* GetParaElement(const CParagraph* para) const;
    CBreakdownPage* GetBreakdownPage(const CParagraph* sceneHeader) const;
    CSetResource* GetPageSet(const CBreakdownPage* page) const;
    // The first character (resource-list order) the text names as a cue; none for "".
    CCharacterResource* FindCastMember(const CString& text) const;
    // The character a cue names (a Dialogue asks the Cue before it); none for other types.
    CCharacterResource* GetCueCharacter(const CParagraph* para) const;

    // ---- resource and page primitives (CTaviDoc_Resources.cpp)
    // Each records its element entry while undo records and sends its hint; the replays
    // of those entries call them again with what the entry keeps. Elements are named in
    // entries by their list positions (resource list, page list, a page's list).
    ELEMENT_NODE* InsertResourceNode(CElement* resource, ELEMENT_NODE* before = nullptr);
    void RemoveResourceNode(ELEMENT_NODE* node);
    ELEMENT_NODE* AddPageResource(CBreakdownPage* page, CElement* resource, ELEMENT_NODE* before = nullptr);
    void RemovePageResource(CBreakdownPage* page, ELEMENT_NODE* node);
    // Quantity (node value) and flag word of a resource on a page; no entry when unchanged.
    void SetPageQuantity(CBreakdownPage* page, ELEMENT_NODE* node, DWORD quantity);
    void SetPageResourceFlags(CBreakdownPage* page, ELEMENT_NODE* node, WORD flags);
    ELEMENT_NODE* FindPageNode(CBreakdownPage* page, const CElement* resource) const;
    // The page's node of the resource of that category and name (cast also by alias).
    ELEMENT_NODE* FindPageResource(CBreakdownPage* page, int category, const CString& name) const;
    // Entry 57; the old parent lets go of its reference.
    void SetLocationParent(CLocationResource* location, CLocationResource* parent);
    // Entries 67 and 68.
    void AddAlias(CCharacterResource* character, const CString& alias, int position = -1);
    void RemoveAlias(CCharacterResource* character, const CString& alias);
    // The kept-by-user flag of the resource-list node (not recorded: a view state).
    void PinResource(CElement* resource);
    bool IsPinned(const CElement* resource) const;
    // Master element list (73/74) entries of a story element.
    void InsertMasterElement(CElement* element, ELEMENT_NODE* before = nullptr);
    void RemoveMasterElement(ELEMENT_NODE* node);
    // Replays the entries of these primitives; false for any other type.
    bool ReplayUpkeepEntry(UNDO_ENTRY& entry, bool redo);

    // ---- value primitives of resources, categories and pages (CTaviDoc_ResourceEdits.cpp)
    // Entries 58-65, 71, 87, 90 and 93; each sends its hint and makes its element current.
    void SetResourceCategory(CResource* resource, int category);
    void SetLocationLocale(CLocationResource* location, int locale);
    void SetSchedulingPriority(CResource* resource, int priority);
    void SetDoodMode(CResource* resource, int mode);
    void SetMaxPickUps(CResource* resource, int count);
    void SetMinDropDays(CResource* resource, int days);
    void SetPlayerType(CCharacterResource* character, int type);
    // Takes the window; position -1 appends.
    void AddResourceWindow(CResource* resource, DATEWIN* window, int position = -1);
    // The window leaves the resource; the entry keeps it, else the caller gets it back.
    DATEWIN* RemoveResourceWindow(CResource* resource, const DATEWIN* window);
    // Index 0-127; the index one past the names appends.
    void SetCategoryName(int index, const CString& name);
    void SetPageShot(CBreakdownPage* page, int shot);
    // Text field n of the element, or the document information item n without one; the
    // sender is not told its own hint 80.
    void SetItemString(CElement* element, int field, const CString& text, const void* sender = nullptr);
    // Exclusive-or of a page node's flag bits; the other two set or clear bits.
    void TogglePageResourceFlags(CBreakdownPage* page, ELEMENT_NODE* node, WORD bits);
    void SetPageFlags(CBreakdownPage* page, ELEMENT_NODE* node, WORD bits);
    void ClearPageFlags(CBreakdownPage* page, ELEMENT_NODE* node, WORD bits);
    bool ReplayResourceEditEntry(UNDO_ENTRY& entry, bool redo);
    static void FreeResourceWindowEntry(UNDO_ENTRY& entry);
    // Entry 94: the character's name; with rewrite every cue naming it follows.
    void SetCharacterName(CCharacterResource* character, const CString& name, bool rewrite);

    // ---- script-to-production upkeep (CTaviDoc_Upkeep.cpp)
    // First match in resource-list order, no case; cast also by alias.
    CResource* FindResource(int category, const CString& name) const;
    ELEMENT_NODE* FindOrCreateResource(int category, const CString& name, bool pin);
    // While a pass that only adds resources looks thousands of names up (the scenes and
    // cues of an import), the lookups go through an index of the names instead of a walk
    // of the list. Nothing may rename a resource in between.
    void BeginResourceNameIndex();
    void EndResourceNameIndex();
    // Automatic removal: nothing for a resource kept by the user unless forced.
    void RemoveResource(CElement* resource, bool forced);
    void DynamicCueAdded(CBreakdownPage* page, const CString& name, bool hasExtension);
    void DynamicCueRemoved(CBreakdownPage* page, const CString& name, bool hasExtension);
    bool DynamicHeaderAdded(CParagraph* para);
    void DynamicHeaderRemoved(CParagraph* para, BYTE oldType);
    // Whether some cue of the script names the character (name or alias); answered from
    // the per-name cue counts the document keeps, never by reading the script.
    bool AnyCueNames(const CCharacterResource* character) const;
    int GetCueNameCount(const CString& name) const;
    // Whether the cue was counted under the name (one of the names it holds).
    bool CueNamesName(const CParagraph* cue, const CString& name) const;
    void OnCueAdded(CParagraph* cue);
    void OnCueRemoved(CParagraph* cue, CBreakdownPage* page);
    void OnParagraphTextChanged(CParagraph* para);
    // The cast of the page's scene counted again from its cues.
    void RefreshCharacterResources(CBreakdownPage* page);
    void RefreshSetResource(CBreakdownPage* page, CLocationResource* location);
    CSetResource* PutSetOnPage(CBreakdownPage* page, const CString& setName, CLocationResource* location);
    bool AddBreakdownPage(CParagraph* sceneHeader, bool firstUnit);
    void RemoveBreakdownPage(CParagraph* sceneHeader, bool keepQuantities);
    // Takes a resource off a page (its quantity to 0 first). A resource then left empty
    // leaves its parent location and goes from the resource list even when the user kept
    // it; with removeEmptyParent that parent goes too when it is left empty and not kept.
    // The scene-heading statistics are rebuilt afterwards (once, at the end of a removed
    // run of paragraphs).
    void RemovePageResourceClean(CBreakdownPage* page, ELEMENT_NODE* node, bool removeEmptyParent);
    void RefreshSceneResources();
    CUnit* GetCurrentUnit() const;
    // Replaces every occurrence of old that ends the text or stands before one of
    // & ( ) , / \ (blanks between allowed) and starts a word; without a new name only
    // answers whether there is one.
    static bool ReplaceNameInText(CString& text, const CString& oldName, const CString* newName);
    void RenameCharacter(const void* sender, CCharacterResource* character, const CString& newName);
    void MergeCharacter(CCharacterResource* character, CCharacterResource* into);
    void MergeSet(CSetResource* set, CSetResource* into);
    void ReassignAliasCues(CCharacterResource* character, const CString& alias);
    // The upkeep of a run of paragraphs that has just left the script; scene: the scene
    // header the run's first paragraph belonged to.
    void UpkeepRemovedRun(CParagraph* first, CParagraph* last, CParagraph* scene);
    // The per-name cue counts follow a cue paragraph's text, type and place in the list.
    void TrackCue(const CParagraph* para);
    void UntrackCue(const CParagraph* para);
    void RebuildCueCounts();

    // ---- unit commands (CTaviDoc_UnitCommands.cpp)
    // The schedule node of the first later scene the unit schedules (null: the end).
    ELEMENT_NODE* FindSchedulePosition(CUnit* unit, const CParagraph* para);
    // Group 81; the last unit is never removed (error sound), nor one with scenes.
    bool DoCmdRemoveUnit(CUnit* unit);
    // Group 89: the page leaves its unit's schedule for the unit's, before the next scene
    // (in script order) that unit holds, keeping its strip flags. A shot page asks first.
    // 1 when it moved or was there already; 0 otherwise.
    int DoCmdSetUnit(CBreakdownPage* page, CUnit* unit);
    // The "Assign to Unit" menu: the unit at the index, else the error sound.
    int DoCmdSetUnitByIndex(CBreakdownPage* page, int index);

    // ---- schedule commands (CTaviDoc_ScheduleCmds.cpp)
    // Group 59 at the page's scene header; nothing when unchanged.
    bool DoCmdSetAsShot(int value, CBreakdownPage* page);
    // Group 60: the quantity (1-9999, else "Invalid quantity") of a resource on the
    // current scene's page.
    bool DoCmdSetResourceQuantity(const void* view, CElement* resource, int quantity);
    // Groups 77 and 78: a divider (7 or 8) before the current breakdown-page member, and
    // the removal of the current member when it is one of the unit's dividers.
    bool DoCmdInsertScheduleDivider(CUnit* unit, BYTE type);
    bool DoCmdRemoveScheduleDivider(CUnit* unit);
    // Group 93: every divider; "No dividers present" without any. Answers the count.
    int DoCmdRemoveSchedDividers(CUnit* unit);
    int RemoveScheduleDividers(CUnit* unit);
    // Group 94: the pages back in script order, the dividers removed when the question
    // was answered OK; "The schedule is empty" / "... already in script order" otherwise.
    bool DoCmdRevertSchedule(CUnit* unit);
    // Group 39: the entry (an end-of-day divider with its whole day) before the target
    // (null: the end). 0 after a move or a refusal; with test, 1 when it could move.
    int DoCmdRelocateSchedule(CUnit* unit, CElement* entry, CElement* target, bool test);
    // Group 39 at the entry's scene header: the single entry before the target.
    bool DoCmdRelocateScheduleElement(CUnit* unit, CElement* entry, CElement* target);
    // Group 82 when the day differs.
    bool DoCmdSetStartDate(CUnit* unit, const COleDateTime& date);
    // The first unit whose schedule lists the resource on a page (the first unit for none).
    CUnit* GetFirstUnitOf(const CElement* resource) const;
    bool HasScheduleDays(const CUnit* unit) const;
    // The call-sheet selection (date, unit, day), after the questions when asked; 0 when
    // refused or cancelled.
    int CheckSchedulePrepared(const COleDateTime& date, CUnit* unit, int day, bool ask);
    CUnit* GetCallSheetUnit() const { return m_callSheetUnit; }
    int GetCallSheetDay() const { return m_callSheetDay; }

    // ---- cast, alias, location and set commands (CTaviDoc_Cast.cpp)
    // True when the name may be used for the category; a refusal shows its message.
    bool CheckResourceName(int category, const CString& name);
    // True when the name is taken (by another resource outside the ignored category, or
    // as a character's alias); with messages the user is told by what.
    bool ValidateResourceName(const CString& name, const CElement* element, int ignoreCategory, bool messages);
    // The questions before cues are rewritten; false when the user declined.
    bool ConfirmCueRename(CCharacterResource* character, const CString& newName);
    // Group 54: a new name (merging into a character already named so; an own alias
    // changes places with the name). Refused with the error sound for a non-character.
    bool DoCmdRenameCharacter(const void* view, CElement* character, const CString& newName);
    // Groups 72 and 92, and 73.
    bool DoCmdAddAlias(CElement* character, const CString& alias);
    bool DoCmdRemoveAlias(CElement* character, const CString& alias);
    void RefreshSceneCast(CCharacterResource* character);
    // Group 55; a parent under the item is refused with its message.
    bool DoCmdSetParentLocation(CElement* item, CElement* parent, const CParagraph* para);
    void RemoveAllLocations();
    bool DoCmdDeleteAllLocations();
    // Group 71: the player type; a principal becomes ALWAYS HOLD, a former principal
    // AUTO DROP/PICK UP, unless run-of-show. Group 64 at the paragraph: the locale.
    bool DoCmdSetPlayerType(CElement* character, int type);
    bool DoCmdSetLocale(CElement* location, int locale, const CParagraph* para);
    // Group 105: the location tree built again from the scene headers' places.
    void DoCmdAutoLocations();
    void RunAutoLocationPasses();
    // Entry 96.
    void SwapResourceNodes(ELEMENT_NODE* a, ELEMENT_NODE* b);
    // Selection sort of the resources of the element type by a key of the "Sort By"
    // choice (CElementList::SORT_BY_...); answers the swaps.
    int SortResourcesOfType(BYTE type, int key = CElementList::SORT_BY_NAME);
    // Group 91 ("No characters to sort" ... when the list has none of the kind); a key
    // outside the choices is a cancelled choice and does nothing. True when anything moved.
    bool DoCmdSortCharacters(int key = CElementList::SORT_BY_NAME);
    bool DoCmdSortLocations(int key = CElementList::SORT_BY_NAME);
    bool DoCmdSortResources(int key = CElementList::SORT_BY_NAME);
    bool SortResources(const char* command, std::initializer_list<BYTE> types, const char* none, int key);
    CLocationResource* RenameLocationMerging(const void* view, CLocationResource* location, const CString& name);
    bool DoCmdRenameLocation(const void* view, CElement* location, const CString& newName);
    // Entry 95: the set's name, and every scene header whose set it is.
    void SetSetName(CSetResource* set, const CString& name);
    // Group 53: a new name (merging into a set already named so).
    bool DoCmdRenameSet(const void* view, CElement* set, const CString& newName);

    // ---- element edit commands of the breakdown (CTaviDoc_ResourceCmds.cpp)
    // Group 69 at the current scene: a new resource (kept by the user) before the given
    // one (null: at the end); a set is refused with the error sound, a name must pass the
    // naming rules and be free. The new node, or null.
    ELEMENT_NODE* DoCmdInsertResource(int category, const CString* name, CElement* before);
    // Group 70: asks first when scenes or children use it; a set that scenes use, or a
    // character who speaks, is refused.
    bool DoCmdDeleteResource(CElement* resource);
    // Group 90: a plain resource's category.
    bool DoCmdSetRescat(CElement* resource, int category);
    // Groups 87, 85, 86. The addition answers the new category's index, or -1.
    bool DoCmdRenameRescat(int index, const CString& name);
    int DoCmdAddRescat(const CString* name);
    bool DoCmdRemoveRescat(int index);
    // Groups 61, 67, 68, 63; the three day-out-of-days settings re-apply the policy to
    // the remembered day-out-of-days. True when the value changed.
    bool DoCmdSetDropOrHold(CElement* resource, int mode);
    bool DoCmdSetMaxPickUps(CElement* resource, int count);
    bool DoCmdSetMinDropDays(CElement* resource, int days);
    bool DoCmdSetSchedulingPriority(CElement* resource, int priority);
    // Groups 65 and 66.
    bool DoCmdAddAvailabilityWin(CElement* resource, const COleDateTime& from, const COleDateTime& to);
    bool DoCmdRemoveAvailabilityWin(CElement* resource, const DATEWIN* window);
    // Group 42: before the target (after it with after set); with adopt the resource
    // takes the target's category or parent location.
    bool DoCmdRelocateResource(CElement* resource, CElement* target, bool adopt, bool after);
    // Group 69 / 70 at the scene: a resource of the current scene's page by category and
    // name (found or made), or taken off a page (null: the current one).
    bool DoCmdAddSceneResource(int category, const CString& name, int quantity);
    bool DoCmdRemoveSceneResource(int category, const CString& name, CBreakdownPage* page = nullptr);
    // Group 112: what the source page lists but sets and cast, with its quantities.
    bool DoCmdCopySceneResources(CBreakdownPage* source, CBreakdownPage* target);
    bool DoCmdSetResourceSetting(CElement* resource, BYTE group, int RESOURCE_INFO::* field, int value,
                                 void (CTaviDoc::*set)(CResource*, int), bool policy);

    // ---- production lookups and derived texts (CTaviDoc_Lookups.cpp)
    CSetResource* GetSceneSet(const CParagraph* sceneHeader) const;
    // The unit whose schedule holds the scene (the paragraph-to-unit map, else the units'
    // schedules); none when no unit schedules it.
    CUnit* GetSceneUnit(const CParagraph* sceneHeader) const;
    CUnit* GetElementUnit(const CElement* element) const;
    // At least one unit schedules a page, and every unit that does has an end-of-day divider.
    bool AreSchedulesPrepared() const;
    // Units whose schedule lists a resource of the category or group (-1: any page).
    int CountUnitsScheduling(int category) const;
    // Resources of the category or group; with a unit, only those its schedule lists.
    int CountResourcesInCategory(int category, const CUnit* unit) const;
    // The summed length of the pages from first to last (both included) of a schedule:
    // minutes when lengths are counted in minutes, else pages from the current
    // pagination; "0.0" when not above 0, else "%.1f", with " mins" or " pgs" on request.
    CString FormatRangeLength(const ELEMENT_NODE* first, const ELEMENT_NODE* last, bool suffix) const;
    CString FormatElementLength(const CElement* element, bool suffix) const;
    // The scene time of the paragraph's section in minutes, "0.0" or "%.1f"; empty for none.
    CString FormatSectionMinutes(const CParagraph* para) const;
    // The 1-based position of a character among the characters of the resource list; 0
    // for anything else.
    int GetCastNumber(const CElement* character) const;
    // The cast numbers of the characters a page lists, in ascending order, joined by ", ".
    CString FormatCastNumbers(const CBreakdownPage* page) const;
    // The scene numbers of the scenes whose page lists the resource (and that the unit
    // schedules, when one is given), runs as "first-last", joined by ", ".
    CString FormatSceneList(const CElement* resource, const CUnit* unit) const;
    // The short code of a category on strips and reports ("P", "SE", "C1"); empty for 17-19.
    static CString GetCategoryCode(int category);
    // The earliest start and the latest end (start plus calendar length) over the units
    // that schedule a page; false when none does, both dates then the first unit's start.
    bool GetScheduleDateRange(COleDateTime& first, COleDateTime& last);
    // Days from the first to the last of that range; 0 without one.
    int GetScheduleDaySpan();
    // The quantity with which the scene nearest the current one (previous first, then
    // next, alternating outwards) lists the plain resource of that name; 1 otherwise.
    int GetResourceQuantityNearCaret(const CString& name) const;
    // The resource a word of the script names (locations and sets left out): a possessive
    // ending is dropped; a character by its name or an alias, any other resource by its
    // name (case ignored); failing that, for a word of four letters or more, the resource
    // with the shortest name that holds it. Null for none.
    CResource* FindResourceByWord(const CString& word) const;
    // The first scene header whose set it is.
    CParagraph* FindSceneOfSet(const CElement* set) const;
    // Each character's transient mark: the scenes it shares with the resource, scaled
    // to at most 5. Then every ordered pair of marked characters gains
    // MulDiv(the smaller mark, numerator, 2 x denominator) of relation weight.
    void CountSharedScenes(const CElement* resource);
    void AddRelationWeights(int numerator, int denominator);
    // The category of that name, no case; -1 for none or an empty name.
    int FindCategoryIndex(const CString& name) const;
    // The largest quantity of the resource on any scene's page (1 for places and cast).
    int GetMaxSceneQuantity(const CElement* resource) const;
    int GetTotalSceneQuantity(const CElement* resource) const;
    // Every scene's INT/EXT and time-of-day flags read again from its heading, in script
    // order, each taking over from the one before.
    void RefreshSceneHeadingFlags();
    // The 1-based position of the element's scene among the scene details; 0 for none.
    int GetDetailOrdinal(const CElement* element) const;
    // The top-most location above a location or set; none without a parent.
    CElement* GetRootLocation(const CElement* location) const;
    // The unit's name, then "+" and the description of every unit account of its budget.
    CString GetUnitDisplayName(const CUnit* unit) const;
    // The names of the chronological dividers that stand above the scene's steps, each
    // once, joined by ", ".
    CString GetSceneSections(const CElement* element) const;
    // The page's synopsis followed by the names of those chronological dividers above its
    // steps that the synopsis does not already hold, in parentheses.
    CString GetPageSynopsis(const CBreakdownPage* page) const;
    // Whether strips show the category's code: a named predefined category (0-16) by its
    // "ShowOnStrip%d" setting, every user category.
    bool IsShownOnStrips(int category) const;
    // The call date, set when it is not: now plus 20 hours, kept inside the scheduled
    // days of the units, moved past days off (at most 90 days).
    void EnsureCallDate();
    // The report font of a report kind and subtype ("ReportFace", "ReportPoint" and the
    // report key): "Arial" 8 points; day-out-of-days 7; descriptions and story reports
    // "Times New Roman" 9. A stored size outside 5-16 is clamped and written back.
    void GetReportFont(int kind, int subtype, CString& face, int& size) const;
    void SaveReportFont(int kind, int subtype, const CString& face, int size) const;

    // ---- report commands (CTaviDoc_Reports.cpp): the frame previews (IDocFrame)
    // Has the frame preview report (group, index), a group of -1 the last report; the
    // error sound when it cannot (no explorer view).
    void ShowReport(int group, int index);
    // The budget report of the unit: clears the current budget account and shows group 9
    // with the unit's position in the unit list.
    void ShowBudgetReport(CUnit* unit);
    // The resource category choice opens on the category remembered for the group; the
    // category chosen is remembered and its report shown. Cancel does nothing.
    void AskReportCategory(int group);
    // The remembered category of a report group: 19 (cast) for the day-out-of-days, the
    // lists, descriptions and breakdowns, 130 (extras) for the continuity, else 0.
    int GetReportCategory(int group) const;

    // ---- what the explorers ask (CTaviDoc_Explorers.cpp)
    // Lines describing an element for the explorer's hover tip (scenes, cues, aliases,
    // sets, steps, notes, by kind), joined by line feeds; empty when there is nothing.
    CString GetElementSummary(const CElement* element) const;
    // Delete Header is offered while the current outline element is a heading detail.
    bool CanDeleteHeader() const;
    // The "Sort By" question: 0 by number of scenes, 1 alphabetically, 2 by order of
    // appearance, -1 cancelled.
    static int AskSortOrder();
    // The name a new resource of the category gets: the first free "UNTITLED CHARACTER
    // %d", "untitled location %d" or "untitled resource %d".
    CString MakeUntitledResourceName(int category);

    // ---- heading labels (CTaviDoc_Labels.cpp)
    // The paragraph's label in the style (1 numbers in front, 2 behind) while revision
    // tracking is on, else without numbers.
    CString GetHeadingLabel(const CParagraph* para, int style) const;
    bool IsTrackingMode() const;
    bool IsRevisedDraft() const;
    // The place words of a scene header: without its INT/EXT prefix and without a
    // trailing day or night segment (then in capitals); otherwise the text after the prefix.
    void GetScenePlaceText(const CParagraph* header, CString& place) const;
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
    // The field number and the text of an edit box, trimmed: blanks typed around a name
    // or a note are never stored.
    static CString GetEditText(const IStringEditBox* box, int& field);
    CElement* GetEditedElement() const { return m_editedElement; }
    // Sets a text field (0 the name) in one undoable step ("String Edit"): a value picked
    // from a list or a rename dialog. Any pending in-place edit ends first; an unchanged
    // text does nothing. A categorised resource's name takes capitals for sets and cast
    // and must pass the naming rules and be free (each refusal shows its message and
    // leaves no group). True when the field changed.
    bool DoCmdSetString(const void* sender, CElement* element, int field, const CString& text);
    // Entry 93: the element's field held the old text before this change. The entry holds
    // the element (an undo reference) and a copy of the text.
    void UndoAddElementString(CElement* element, int field, const CString& old);
    // Replay of entry 93: the field's text and the kept one change places; hint 80.
    void SwapElementString(UNDO_ENTRY& entry);
    static void FreeElementString(UNDO_ENTRY& entry);
    // Note primitives: attach (entry 103, flag 0x10 of the second flag byte, hint 85) and
    // remove (entry 104 keeps the note; hint 86; the note is freed when nothing else
    // holds it). before: the note-list node the note goes in front of (null: the end).
    void AttachParaNote(CElement* note, ELEMENT_NODE* before = nullptr);
    void RemoveParaNote(ELEMENT_NODE* node);
    // Replays of entries 103 and 104: the note at the entry's index goes out into the
    // entry, or the entry's note comes back at that index.
    void UndoTakeOutNote(UNDO_ENTRY& entry);
    void UndoPutBackNote(UNDO_ENTRY& entry);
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
    IDocWindow* GetAuxWindow() const { return m_auxWindow; }
    void SetSpellingDialog(ISpellErrorDialog* window) { m_spellDialog = window; }
    ISpellErrorDialog* GetSpellingDialog() const { return m_spellDialog; }
    // A window destroyed by the user tells the document, which drops its pointer.
    void OnDocWindowDestroyed(const IDocWindow* window);
    void CloseAuxWindows();

    // ---- spelling (CTaviDoc_Spelling.cpp)
    // Command 32819 "Spell-Check Script": the run from the caret (over the selection, when
    // there is one) to its end, one misspelt word at a time in the spelling dialog.
    void OnSpellCheck();
    BOOL OnUpdateSpellCheck() const;
    // Sets the end of the run from the script view: the later end of its selection (the
    // caret goes to the earlier end) or, without one, the caret.
    void ResetSpellEndPos(BOOL dropSelection);
    // Shows the next misspelt word before the end in the spelling dialog, or ends the run
    // with "Spell-check complete" ("... for selected region").
    void EndSpellCheck();
    // The search of the script view for the next plain mark from its caret to the end of
    // the run, wrapping round the script once; the word found is selected in the view.
    CString NextMisspelledWord(IScriptView* view);
    const DocPos& GetSpellEndPos() const { return m_spellEnd; }
    void SetSpellEndPos(const DocPos& pos) { m_spellEnd = pos; }
    BOOL IsSpellRegion() const { return m_spellRegion; }
    // Checks every paragraph again (word none), or only those holding a word that begins
    // with the first length characters of word (-1: all of it) without regard to case.
    // The full check hides the marks of a script of more than 10 paragraphs with more than
    // three marks a paragraph.
    void SpellRebuildAll(const char* word, int length);
    // Replaces the word holding the offset (group 18), keeping the attribute codes inside
    // it where they stand; an offset on no word character gives the error sound.
    void DoCmdReplaceWord(CParagraph* para, int offset, const CString& text);
    // The word at a position (the one before the caret, else the one at it). When it
    // changes, the pending words of the paragraph that held the old one are checked and
    // a paragraph whose marks changed is redrawn (script-view hint 1).
    void UpdateCaretWord(const DocPos* pos);
    CString GetCaretWord() const;
    CParagraph* GetCaretWordParagraph() const { return m_caretWordPara; }
    int GetCaretWordStart() const { return m_caretWordStart; }

    // ---- auto-type candidates and word statistics
    // Completions answer the whole new paragraph text, or an empty text when nothing fits;
    // the candidate offered has its offer count raised, so asking again cycles on.
    CUE_CANDIDATE* GetCueCandidates() const { return m_cueHead.get(); }
    CUE_CANDIDATE* FindCueCandidate(const char* name, int length = -1) const;
    CUE_CANDIDATE* FindCueCandidateOfPara(const CParagraph* para) const;
    // An existing name gains the weight; a new one is appended with it as its score.
    void AddCueCandidate(const char* name, int length, int weight);
    // The name loses the weight and goes when its score is then 0 or less.
    void RemoveCueCandidate(const char* name, int length, int weight);
    // A character's name (weight 2) and aliases (weight 1); unregistering takes 10 from
    // the name and 1 from each alias. Both trim and upper-case, and skip texts that are
    // empty or longer than 39 characters.
    void RegisterCharacterCue(const CString& name, const CStringList& aliases);
    void UnregisterCharacterCue(const CString& name, const CStringList& aliases);
    void SetCueOfferCounts(int value);
    void ClearCueCandidates();

    TRANSITION_CANDIDATE* GetTransitionCandidates() const { return m_transHead.get(); }
    void AddTransitionCandidate(const char* text, int length);
    void SetTransitionOfferCounts(int value);
    void ClearTransitionCandidates();
    // The fixed transitions, then the text of every Transition Out of the script.
    void RebuildTransitionCandidates();

    void LearnCueExtension(const CParagraph* cue);
    void RebuildCueStatistics();
    void LearnHeaderWords(const CParagraph* header);
    void RebuildHeaderStatistics();
    void ClearHeaderStatistics();
    // What the caret leaves teaches the lists of its type and ends the offer cycle.
    void LearnFromParagraph(CParagraph* para);
    // The blank count after the INT/EXT prefix that most scene headers use (1 without any).
    int GetPredominantHeaderSpacing() const;

    // The Cue before the paragraph, not past a Scene Header with an INT/EXT prefix.
    CParagraph* FindPreviousCue(const CParagraph* para) const;
    // First paragraph and end (exclusive; null at the script's end) of the window around a
    // paragraph in which other cues are looked for: a Cue weighs 10, any other paragraph 1,
    // up to 50 on each side and never past a scene, act or sequence header.
    CParagraph* FindCueWindowStart(const CParagraph* para) const;
    CParagraph* FindCueWindowEnd(const CParagraph* para) const;

    CString FindHeaderCompletion(const char* text, int length, int caret);
    CString FindTransitionCompletion(const char* typed, int length);
    CString FindCueExtension(const char* text, int caret, int start);
    // The character name the first `typed` characters of a Cue most likely begin,
    // alternating with the cues before it in the scene.
    CString GuessCue(const CParagraph* cue, int typed);

    // ---- find and replace
    // "CurrentFind" and "CurrentFindFlags" of the settings; the load answers 0, flags left
    // alone, when no text is stored.
    static void SaveCurrentFind(const CString& text, DWORD flags);
    static int LoadCurrentFind(CString& text, DWORD& flags);
    // Whether the flags search paragraphs of the type.
    static bool IsFindType(BYTE type, DWORD flags);
    // Selects the next hit from the script view's caret, wrapping once; 1 when one was
    // selected, else "Not found: " and 0. Locked and omitted paragraphs are not searched.
    int FindText(const CString& text, DWORD flags);
    // Replaces the script view's selection inside one paragraph (group 18); an all-capitals
    // selection gets the replacement in capitals unless case is matched.
    void ReplaceSelection(const CString& replacement, bool matchCase);
    // The first script view, brought to the front; null without one.
    IScriptView* FindScriptView();
    // Replaces every hit in paragraphs of the flags' types in one undo group (19), or with
    // bookmark mode bookmarks each paragraph with a hit (group 33). Locked paragraphs keep
    // their hits; a replacement that would pass the text limit is refused (error sound)
    // and not counted. 1 when something was found; otherwise the group is dropped and
    // "Not found: " is shown. An empty find text does nothing.
    int DoCmdReplaceAll(const CString& find, const CString& replacement, DWORD flags, int bookmarkMode);

    // ---- bookmarks
    // Records entry 23 (while undo records), flips the flag, keeps the count; hint 17.
    void ToggleBookmark(CParagraph* para);
    void SetBookmark(CParagraph* para);
    void ClearBookmark(CParagraph* para);
    void DoCmdToggleBm(CParagraph* para);
    void DoCmdBMClearAll();
    // Clears the bookmarks from the heading through its section, when one after it is set.
    void DoCmdBMClearChildren(CParagraph* heading);
    // IDYES without asking when there are none; Yes clears them all. Answers the button.
    int ConfirmClearBookmarks();
    // Toggles the bookmark of every scene header whose breakdown page lists the resource.
    void DoCmdBookmarkScenes(CElement* resource);
    // Bookmarks every cue of the current character.
    void DoCmdBookmarkCharacter();
    // Enabled with a current paragraph, checked when it is bookmarked.
    bool OnUpdateToggleBookmark(bool& checked) const;
    int CountCollectionMembers(int collection) const;
    // Bookmark collections (slots 0-15; another slot does nothing). Storing, clearing and
    // naming are not undoable; each marks the document modified when it changed something.
    // Store: every bookmarked paragraph joins the slot; with replace, every other one
    // leaves it. Clear: every paragraph leaves it.
    void StoreBookmarkCollection(int slot, bool replace);
    void ClearBookmarkCollection(int slot);
    void SetCollectionName(int slot, const CString& name);
    // Load asks the clear question first (ConfirmClearBookmarks); unless cancelled (false),
    // the slot's paragraphs are bookmarked in one undo group ("Place Bookmarks"), which
    // DoCmdBookmarkCollection drops again when every one was bookmarked already (false).
    bool LoadBookmarkCollection(int slot);
    bool DoCmdBookmarkCollection(int slot);

    // ---- menu commands on the whole script (CTaviDoc_Commands.cpp)
    // Next and Prior Bookmark: the next (previous) bookmarked paragraph from the current
    // one becomes current and is shown; none found plays the error sound.
    bool GotoAdjacentBookmark(bool next);
    // The story forms' next and prior buttons. Each makes the found paragraph current and
    // puts the script view's caret on it; nothing found plays the error sound and moves
    // nothing. Headings of a type (4 scene, 6 act, 7 sequence; others do nothing) walk from
    // the current heading of that type (else the current paragraph), omitted scenes
    // included; the with-note kinds skip headings whose detail's notes (field 1) are blank.
    bool GotoNextHeading(BYTE type);
    bool GotoPrevHeading(BYTE type);
    bool GotoNextHeadingWithNote(BYTE type);
    bool GotoPrevHeadingWithNote(BYTE type);
    // Scene headings, not omitted, whose breakdown page has production notes (field 2).
    bool GotoNextSceneWithNote();
    bool GotoPrevSceneWithNote();
    // Paragraphs with a note (a Dialogue stands for its Cue); the script view's tab comes
    // to the front first.
    bool GotoNextNote();
    bool GotoPrevNote();
    // The current character's next (previous) cue, by name or alias: its dialogue (the cue
    // itself when it ends the script) becomes current and the script view comes forward.
    bool GotoNextCue();
    bool GotoPrevCue();
    // Next and Prior Revised Scene (scenes) and Paragraph: after the matching is brought up
    // to date, the next (previous) paragraph that starts a revised scene, or that is
    // revised or omitted since the lock; the error sound without a locked draft or a find.
    bool GotoRevision(bool next, bool scenes);
    // Auto-Number: while tracking, asks and switches automatic numbering (turning it on
    // numbers every run of unlocked scenes again); either way the undo ring is emptied.
    void OnToggleAutoNumber();
    // Enabled only while tracking, then checked by the flag; otherwise checked.
    bool OnUpdateAutoNumber(bool& checked) const;
    // Omit Scene: enabled for a locked scene at or after the current paragraph (before any
    // heading) while a locked draft exists, checked when that scene is omitted.
    bool OnUpdateOmitScene(bool& checked) const;
    CParagraph* FindOmitScene() const;
    // ---- services (CTaviDoc_Services.cpp)
    // The tool-tip text of an element: its description (field by kind; a scene by its
    // breakdown page; "[no description]" and the like when empty), its notes, and for a
    // heading when it begins and how long it runs.
    CString GetElementTip(const CElement* element);
    // The cues of the script that name the character.
    int CountCharacterCues(const CElement* character) const;
    // A step of the thread stands between the scene detail (the outline's start for none)
    // and the next scene detail.
    bool SceneHasThread(const CElement* detail, const CElement* thread) const;
    // The nearest chronological divider before the element in the chronological list.
    CElement* GetChronoSection(const CElement* element) const;
    // The first and last of the steps that directly follow the detail in the outline.
    class CStep* GetFirstStep(const CElement* detail) const;
    class CStep* GetLastStep(const CElement* detail) const;
    // Categories other than locations, sets and cast that hold a resource.
    int CountUsedCategories() const;
    // From the current paragraph back, the first numbered paragraph; none when a heading
    // without a number comes first.
    CParagraph* GetCurrentNumberedPara() const;
    // The scene number (marked when revised) of the nearest numbered paragraph at or
    // before the paragraph; empty without one.
    CString GetSceneNumberBefore(const CParagraph* para) const;
    // Whether a header can be inserted (the current paragraph is a scene, sequence or act
    // header); with text, the menu text "Insert Scene Header    \tIns" and the like.
    bool UpdateInsertHeaderText(CString* text = nullptr) const;
    // Checklist item i as "StructChkList%d" of the settings ("null" when empty).
    void SaveStructureChecklistItem(int item) const;
    // Unless revision tracking is on, the title page's fields become the defaults of new
    // scripts ("tpLH" ... "tpTD").
    void SaveTitlePageFields() const;
    // The status text for the focused view: "ESC=Cancel Edit    ENTER=Apply Edit" while a
    // view renames an item, else the focused view's own key hints.
    CString GetFocusStatusText(const CView* focused) const;

    // E-mail Script: the script (a copy of it when untitled or modified) goes to the
    // desktop's mail program as an attachment named by the title; nothing without one.
    void OnFileSendMail();

    // ---- revision tracking (CTaviDoc_Revisions.cpp, CTaviDoc_Scenes.cpp, CTaviDoc_Marks.cpp)
    // Match requests of the idle pass.
    enum { MATCH_NONE = 0, MATCH_CHANGED = 1, MATCH_ALL = 2 };
    void RequestMatch(int request) { m_matchRequest = std::max(m_matchRequest, request); }
    // A paragraph changed since the last match: its scene is matched again at idle time.
    void NoteRevisionChange(CParagraph* para);
    // The revision part of the idle pass: matching as requested, numbers for new
    // scenes, the pages when present. Pending answers whether there is such work.
    bool RevisionIdlePending();
    bool RevisionIdleWork();
    // Switches revision tracking (the Revision Tracking Mode command). The document
    // must have a path name. Switching off a locked draft asks first (the print
    // engine's question; ask false only where the caller asked already) and writes the
    // "TRK OFF" lock backup before anything is discarded; a refusal or a failed backup
    // leaves tracking on. Both ways the document is saved through the save set with
    // SetRevisionSave (ForceSave unless replaced); a failed save is reported and the
    // modified flag stays.
    void OnRevisionTrackingMode(bool ask = true);
    using RevisionSave = std::function<bool()>;
    void SetRevisionSave(RevisionSave save) { m_revisionSave = std::move(save); }
    // The printed pages become the locked draft (after a print from a preview):
    // lockAnswer is the lock question's answer. Answers whether a draft was locked.
    bool LockPrintedDraft(bool lockAnswer);
    void NumberScenesForTracking();
    // Numbers the numbered paragraphs between start (the sentinel for the script's start)
    // and end (exclusive, null for the end) between the numbers of the two.
    void NumberScenesBetween(CParagraph* start, CParagraph* end, bool withUndo);
    void RenumberUnlockedRun(CParagraph* para);
    void RenumberUnlockedRuns();
    // The text without its trailing run of digits (or letters), whose value goes to
    // number; an empty text is answered as it is with number untouched.
    static CString SplitSceneNumber(const CString& text, int& number);
    void ToggleSceneNumber(CParagraph* para);
    void SetSceneNumberText(CParagraph* para, const CString& text, bool announce);
    void SetSceneExtensionText(CParagraph* para, const CString& text, bool announce);
    // 1 after showing the first problem (the paragraph through para), 0 when the script
    // may be printed with scene numbers.
    int CheckSceneNumbering(CParagraph*& para);
    // Before a print, preview or export in the mode: for the drafts that print scene
    // numbers the numbering is checked; a fault is shown, its paragraph becomes current in
    // the script view, and the answer is false.
    bool MayPrintWithNumbers(int printMode);
    // Omits the locked scene at or after the current paragraph, or restores an omitted one.
    void DoCmdOmit();
    CParagraph* GetSceneEnd(CParagraph* scene) const;
    // Matching with the locked draft.
    int AlignMatchStarts(CParagraph*& script, CParagraph*& snapshot);
    int FindSnapshotScene(CParagraph*& scriptStart, CParagraph*& scriptEnd, CParagraph*& snapshotStart,
                          CParagraph*& snapshotEnd);
    void MatchLeadingRun(CParagraph*& script, CParagraph* scriptEnd, CParagraph*& snapshot, CParagraph* snapshotEnd);
    int MatchParagraphRanges(CParagraph* script, CParagraph* scriptEnd, CParagraph* snapshot, CParagraph* snapshotEnd,
                             bool timeLimit);
    int PairBySimilarity(CParagraph* script, CParagraph* scriptEnd, CParagraph* snapshot, CParagraph* snapshotEnd,
                         int threshold);
    void FindMatchPoint(CParagraph*& script, CParagraph* scriptEnd, CParagraph*& snapshot, CParagraph* snapshotEnd);
    void PairCuesOfDialogue(CParagraph* start, CParagraph* end);
    int IsRangeStillPaired(CParagraph* script, CParagraph* scriptEnd, CParagraph* snapshot, CParagraph* snapshotEnd);
    void MatchScene(CParagraph* script, CParagraph* scriptEnd, CParagraph* snapshot, CParagraph* snapshotEnd,
                    bool timeLimit);
    void RematchAll();
    void MatchSnapshotUpdate();
    void ClearTwinLinks();
    void ClearAllLineMarks();
    CParagraph* FindNearbyTwin() const;
    bool IsRevisionNavigable() const;
    bool IsRevertSceneStart(const CParagraph* para) const;
    CParagraph* FindRevertSceneBefore(CParagraph* para) const;
    static CParagraph* CopyParagraphRange(const CParagraph* first, const CParagraph* end);
    void DoCmdRevertPara();
    void DoCmdRevertScene(const void* view = nullptr);
    bool OnUpdateRevertPara() const;
    bool OnUpdateRevertScene() const;
    // Hand-made line flags: forced page breaks and manual revision marks.
    void ToggleLineFlags(const void* view, CParagraph* para, int line, WORD bits);
    void DoCmdManualBreak(const void* view, const DocPos& pos);
    void DoCmdManualMark(const void* view, const DocPos& pos, bool gapLine);
    void DoCmdRemoveManualMarks(const void* view, const DocPos& pos);
    // The title page fields as the print engine draws them.
    TPrint::TITLE_FIELDS GetTitleFields() const;

    // ---- the format and the title page as their windows edit them (CTaviDoc_Format.cpp)
    // The format was edited or replaced: the document is modified, the print engine
    // prepares its device and builds its pages again, and the script is laid out again
    // for the screen (after the preview, while one is open).
    void OnFormatChanged();
    // The name of the format file last saved or loaded (no folder, no extension); kept
    // with the document after its paragraphs.
    const CString& GetFormatName() const { return m_reserved; }
    void SetFormatName(const CString& name) { m_reserved = name; }

    // ---- sides (CTaviDoc_Sides.cpp): the shoot day, unit (none: all) and character
    // (none: all) chosen for the sides, and how they are marked.
    struct SIDES_CHOICE {
        COleDateTime day;
        CUnit* unit = nullptr;
        CCharacterResource* character = nullptr;
        bool markHeaders = false, markCues = true, markLines = true;
        bool adjacentPages = false, adjacentScenes = false, gray = true;
    };
    void SetSidesChoice(const SIDES_CHOICE& choice) { m_sidesChoice = choice; }
    const SIDES_CHOICE& GetSidesChoice() const { return m_sidesChoice; }
    // The marking and page options of the sides from the settings ("SidesHeaders",
    // "SidesCues", "SidesLines", "SidesPages", "SidesAdjacent", "SidesGray"), and back.
    void LoadSidesOptions();
    void SaveSidesOptions() const;
    // The call-sheet date when it is not valid: tomorrow from 04:00 on, else today, kept
    // within the units' schedules, moved past the days off (at most 90 days).
    void DefaultCallDate();
    // Hands the print engine what the sides hold: a scene is in them when its breakdown
    // page is shot on the day (by the chosen unit, listing the chosen character). A unit
    // or character no longer in the document counts as none chosen.
    void PrepareSides();

    // The title page corner (1 to 4) that shows the revision history, NoRevisionBlock
    // for none; kept in the title page's extension block of the file.
    enum { NoRevisionBlock = 5 };
    void SetRevisionBlock(int location) { m_revisionBlock = location; }
    int GetRevisionBlock() const { return m_revisionBlock; }

private:
    // Records a budget entry whose record the primitive filled; nothing while recording
    // is suspended (the record is then simply dropped).
    void UndoAddBudget(BYTE type, std::unique_ptr<BUDGET_UNDO> record);
    bool IsRecordingUndo() const { return m_undoSuspend == 0; }
    void NotifyBudget(int code, void* object, const void* sender = nullptr);
    // Shared by the text setters of components: swaps the text in and records the old.
    void SetComponentText(BYTE type, int hint, CBudgetLeafAcct* detail, CBudgetComponent* component, CString& field,
                          const char* text);
    void SetComponentFlag(BYTE type, int hint, CBudgetLeafAcct* detail, CBudgetComponent* component, int& field,
                          bool on);
    void SetResourceRate(BYTE type, CResource* resource, const char* name, int rate);
    void SetResourceValue(BYTE type, CResource* resource, int RESOURCE_INFO::* field, int value, int hint);
    void ReevaluateTokensOf(const CExpTokenList* list);
    bool DoCmdSetComponentText(BYTE group, CBudgetLeafAcct* detail, CBudgetComponent* component, const char* text);
    void SetCurrentResourceMember(const void* sender, CElement*& member, CElement* value, int kind, int code);
    void FreeParagraphs();
    void ClearElementLists();
    // Replays of entries 84 and 85: take the unit at the entry's index out into the entry,
    // or put the entry's unit back at that index.
    void UndoTakeOutUnit(UNDO_ENTRY& entry);
    void UndoPutBackUnit(UNDO_ENTRY& entry);
    // Replays of the schedule entries 86, 88, 89, 100, 101 and 102.
    void UndoSwapStartDate(UNDO_ENTRY& entry);
    void UndoTakeOutScheduleEntry(UNDO_ENTRY& entry);
    void UndoPutBackScheduleEntry(UNDO_ENTRY& entry);
    void UndoSwapScheduleNodes(UNDO_ENTRY& entry);
    void UndoTakeOutPage(UNDO_ENTRY& entry);
    void UndoPutBackPage(UNDO_ENTRY& entry);
    int IndexOfUnit(const CUnit* unit) const;

    void ToggleBookmarkAt(CParagraph* para, int index);
    bool GotoHeading(BYTE type, bool next, bool withNote);
    bool GotoNote(bool next);
    bool GotoCue(bool next);
    bool GotoSceneWithNote(bool next);
    bool GotoParagraph(CParagraph* para, int activate);
    void PrepareUndoRedo(const UNDO_ENTRY& head);
    // A budget group is about to be replayed: its account becomes current and the budget
    // window (opened when closed) shows its page.
    void PrepareBudgetReplay(const UNDO_ENTRY& head);
    // Replays a budget value entry: the kept value goes in, the present one into the entry.
    void SwapBudgetValue(UNDO_ENTRY& entry);
    void PlaceCaretAfterReplay(const UNDO_ENTRY& head, bool redo);
    void FinishUndoRedo(int lastType, CParagraph* para);
    // The end of an undo or redo pass: caret, re-layout of the touched paragraphs, hints.
    void EndReplay(int head, bool redo, int lastType, CParagraph* lastPara, std::unordered_set<CParagraph*>& touched);
    void SetParaTextUndoSwap(CParagraph* para, UNDO_ENTRY& entry);
    void SwapDualFlags(CParagraph* para, UNDO_ENTRY& entry);
    void ReleaseHeldParagraphs(CParagraph* para, bool chain);
    int UndoAddEntry(const UNDO_ENTRY& entry);
    int RememberIndex(const CParagraph* para, int index) const;
    void LinkParagraphChain(CParagraph* chain, CParagraph* after);
    void ResetInsertedParagraph(CParagraph* para);
    bool IsCurrentHeader(const CParagraph* para) const;
    void RetimeAndRefresh();
    void ApplyReplayCaret();

    // The paragraph looked up last and its index, valid while no link changed.
    struct INDEX_CACHE {
        const CParagraph* para = nullptr;
        int index = 0;
        unsigned generation = 0;
    };
    mutable INDEX_CACHE m_indexCache;
    // Paragraphs lately found in the script, valid while no link changed.
    struct IN_SCRIPT_CACHE {
        enum { Size = 4 };
        const CParagraph* paras[Size] = {};
        int next = 0;
        unsigned generation = 0;
    };
    mutable IN_SCRIPT_CACHE m_inScript;
    mutable std::shared_ptr<const CParagraphIndex> m_paraTable;
    // The size of the file image saved last, which the next one is made at.
    size_t m_imageSize = 0;
    mutable unsigned m_paraTableGeneration = 0;
    // The ring grows (by doubling) only when the group being recorded would lose its own
    // head, and goes back to UndoRingSize slots as soon as what is live fits there again.
    int NextSlot(int slot) const { return (slot + 1) & m_undoMask; }
    int PrevSlot(int slot) const { return (slot - 1) & m_undoMask; }
    bool IsNewestHead(int slot) const;
    void DropOldestUndoEntry();
    void ResizeUndoRing(int slots, int live, int cursor);
    void ShrinkUndoRingIfRoom();
    void ReturnToStandardRing();
    std::vector<UNDO_ENTRY> m_undo = std::vector<UNDO_ENTRY>(UndoRingSize);
    // The serial of the group whose head stands in each slot.
    std::vector<unsigned long long> m_headSerials = std::vector<unsigned long long>(UndoRingSize);
    int m_undoMask = UndoRingSize - 1;
    unsigned long long m_groupSerial = 0;
    int m_undoCursor = 0;
    int m_undoOldest = 0;
    int m_redoEnd = 0;
    int m_groupCount = 0;
    int m_redoCount = 0;
    bool m_timingDirty = false;
    bool m_replaying = false; // undo or redo replays entries; derived changes are left out
    CParagraph* m_replayCaretPara = nullptr;
    int m_replayCaret = 0;
    // The salted password verifier in the extension block of the bookmark collections.
    void SerializeVerifier(CArchive& ar);
    bool DoSave(const CString& path, bool replace);

    COmittedSceneList m_omitted;
    IDocWindow* m_auxWindow = nullptr;
    BYTE m_checklistProgress = 0;
    int m_autoNumber = 1;
    int m_layoutSubMode = 0;
    int m_pageMargin = 20;
    int m_layoutMode = 0;
    TPrint m_print{&m_sentinel};
    CString m_reserved;
    CString m_collectionNames[BookmarkCollectionCount];
    int m_viewWidth = -1;
    SCREEN_MARGINS m_screen;
    bool m_screenComputed = false;
    DWORD m_lastEditTick = 0;
    DWORD m_lastPassTick = 0;
    int m_matchRequest = 0;
    bool m_pageLayoutStale = false;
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
    std::unique_ptr<CUE_CANDIDATE> m_cueHead;
    CUE_CANDIDATE* m_cueTail = nullptr;
    CStrFreqList m_wordStats[WS_LIST_COUNT];
    IClipboard* m_clipboard = nullptr;
    std::unique_ptr<TRANSITION_CANDIDATE> m_transHead;
    int m_untitledWarned = 0;
    CElementList m_threads{"Threads"};
    CElementList m_resources{"Resources"};
    CElementList m_outlineElements{"Elements"};
    CElementList m_scriptOrder{"Script Order"};
    CElementList m_chrono{"Chronological"};
    CElementList m_units{"Units"};
    SIDES_CHOICE m_sidesChoice;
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
    CUnit* m_callSheetUnit = nullptr;
    int m_callSheetDay = 0;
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
    CString m_unitsText = "QTY";
    void* m_curBudgetAcct = nullptr;
    int m_reportCategories[11] = {0, 0, 19, 19, 19, 19, 130, 0, 0, 0, 0};
    CParagraph* m_caretWordPara = nullptr;
    int m_caretWordStart = -1;
    // While a removed run's upkeep runs, the heading statistics are rebuilt once at its end.
    int m_headerStatsHeld = 0;
    bool m_headerStatsDue = false;
    ISpellErrorDialog* m_spellDialog = nullptr;
    // The spell-check run: where it ends, and whether it covers a selection.
    DocPos m_spellEnd;
    BOOL m_spellRegion = FALSE;
    IStringEditBox* m_activeEdit = nullptr;
    CElement* m_editedElement = nullptr;
    DocPos m_scenePos;
    DWORD m_deferred = 0;
    std::vector<IScriptView*> m_scriptViews;
    // Revision tracking.
    int m_revisionBlock = NoRevisionBlock;
    RevisionSave m_revisionSave;
    void OmitSceneBody(CParagraph* scene);
    void RestoreOmittedScene(CParagraph* scene);
    void RemoveNotesInRange(CParagraph* first, CParagraph* end);
    void ResetNumbering();
    void SetSceneRecordText(CParagraph* para, const CString& text, bool announce, bool extension);
    // Walks the scene ranges of the live script and the locked draft together; match
    // is called on each pair that asks for it.
    void ForEachMatchRange(bool onlyChanged);

    CManualMarkList m_manualMarks;
    CForcedPgBrkList m_forcedBreaks;
    VIEW_PRESET m_viewPreset;
    BYTE m_layoutFlagLow = 0;
    bool m_passwordRefused = false;
    std::unique_ptr<CAutoScheduleRun> m_autoRun;
    int m_totalTime = 0;
    int m_sceneTime = 0;

    // Cue upkeep: the upper-case names each cue paragraph was counted under, and how many
    // cues of the script name each.
    std::unordered_map<const CParagraph*, std::vector<std::string>> m_cueNames;
    std::unordered_map<std::string, int> m_cueNameCounts;
    ELEMENT_NODE* m_outlineHint = nullptr;
    struct RESOURCE_NAME_INDEX {
        // The first node in list order for each category and name (characters also by
        // their aliases), the name folded as CString::CompareNoCase folds it.
        std::unordered_map<std::string, ELEMENT_NODE*> nodes;
        bool stale = false;
        static std::string Key(int category, const CString& name);
        void Add(ELEMENT_NODE* node);
    };
    std::unique_ptr<RESOURCE_NAME_INDEX> m_resourceNames;
    ELEMENT_NODE* FindResourceNode(int category, const CString& name) const;
    void AddToResourceNameIndex(ELEMENT_NODE* node, bool atEnd);

    WORD m_fileVersion = 5;
    int m_corrupt = 0;
    DWORD m_lastCheckTick = 0;
};

// The messages of the budget commands.
extern const char* const BudgetNumberDigitsMessage;     // "Number must have two digits"
extern const char* const BudgetNumberInUseMessage;      // "Number already in use."
extern const char* const BudgetNumberAcrossSumMessage;
extern const char* const BudgetChildrenFirstMessage;    // "The child items must be deleted first."
extern const char* const BudgetDeleteEntriesQuestion;
extern const char* const BudgetHardwiredTokenMessage;   // "Hardwired tokens can't be deleted"
extern const char* const BudgetDeleteComponentQuestion;
