/*
 * Carries a script and its production elements from creation through emptying to destruction, and
 * answers lookups in its paragraph list. The paragraphs hang in a linked list behind a sentinel,
 * and the lookup caches are valid only while the link generation stands still. OnNewDocument
 * empties the old contents, links the first paragraphs and step, and ends in DocumentChanged,
 * which rebuilds the statistics and tells the views. The file password, the budget id counter, the
 * frame and the current document are statics, so they outlast a single script and have to be reset
 * by hand.
 */
#include "document/CTaviDoc.h"

#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "common/SafeBk0.h"
#include "content/CMappedElement.h"
#include "content/CMemAllocator.h"
#include "content/TextScramble.h"
#include "document/IDocumentApp.h"
#include "document/CParagraphIndex.h"
#include "platform/base/Time.h"
#include "production/schedule/CAutoScheduleRun.h"
#include "story/CStep.h"

#include <cstring>

namespace {

// State shared by the one document: the file password and the id counter of the budget.
char s_filePassword[FilePasswordLength + 1] = {};
int s_nextBudgetId = 1000;
IDocFrame* s_frame = nullptr;
CTaviDoc* s_document = nullptr;

const char* const kCategoryNames[CategoryCount] = {
    "Props",           "Set Dressing",       "Stunts",       "Vehicles",           "Animals",
    "Wardrobe",        "Hair",               "Makeup",       "Special Equipment",  "Music",
    "Sound Effects",   "Optical Effects",    "Mechanical Effects", "Stand-Ins",    "Extras (Atmos)",
    "Extras (Silent Bit)", "Extras (Special)", "Location",   "Set",                "Cast",
};

// Without an application object the default is returned, so the callers need no check of their
// own.
CString SettingText(const char* name, const char* defaultValue)
{
    CWinAppEx* app = GetWinAppEx();
    return app ? app->GetSettingString(name, defaultValue) : CString(defaultValue);
}

int SettingInt(const char* name, int defaultValue)
{
    CWinAppEx* app = GetWinAppEx();
    return app ? app->GetSettingInt(name, defaultValue) : defaultValue;
}

} // namespace

CTaviDoc::CTaviDoc() : m_omitted(this)
{
    s_document = this;
    UseGlobalAllocForDocumentPools();
    // The sentinel's type sets it apart from real paragraphs for code that walks backwards and
    // reaches it.
    m_sentinel.SetType(PT_SENTINEL);
    for (int i = 0; i < BookmarkCollectionCount; i++)
        m_collectionNames[i] = GetDefaultCollectionName(i);
    m_lastCheckTick = GetTickCount();
    m_seedValue = ScrambleInitialSeedValue;
    m_seedByte = ScrambleInitialSeedByte;
    s_filePassword[0] = '\0';
    m_callSheetDate.SetStatus(COleDateTime::null);
    // Locking a draft and switching tracking save the script to its file at once.
    m_revisionSave = [this] { return ForceSave(); };
    // A print or a report paginated the script with the printer's line breaks; the views
    // show it with their own again, and the running line count follows.
    m_print.SetPrinterLayoutDone([this] {
        // The layout comes first, so that the views redraw from the new line breaks.
        LayoutAllParagraphs();
        UpdateAllTaviViews(nullptr, SVH_RELAYOUT_ALL);
    });
    // The title page prints what the document's title page holds at the time.
    m_print.SetTitleSource([this] { return GetTitleFields(); });
}

CTaviDoc::~CTaviDoc()
{
    // A search still running reads nothing of the document, but its pool names the
    // pages freed below: it ends first.
    StopAutoSchedule();
    EndStringEdit();
    CloseAuxWindows();
    // Positions and current members point into what is freed below.
    m_curPos.Clear();
    m_spellEnd.Clear();
    m_selStart.Clear();
    m_selEnd.Clear();
    UndoFlushCue();
    FreeParagraphs();
    m_omitted.Clear();
    ClearElementLists();
    // Only the document still registered clears the pointer; if another one has been constructed
    // since, that one stays registered.
    if (s_document == this)
        s_document = nullptr;
}

CTaviDoc* CTaviDoc::GetTheDocument() { return s_document; }

void CTaviDoc::ClearElementLists()
{
    // Resources first; the owning outline list before the lists that borrow from it, and
    // threads last, since steps hold their threads.
    m_resourceNames.reset();
    m_resources.Clear();
    m_outlineElements.Clear();
    m_notes.Clear();
    m_scriptOrder.Clear();
    m_chrono.Clear();
    m_units.Clear();
    m_breakdownPages.Clear();
    m_threads.Clear();
}

// ---- life cycle

void CTaviDoc::FreeParagraphs()
{
    // The next paragraph is read before the unlinking and the delete, since p can no longer be
    // asked afterwards. The sentinel itself is a member and is not deleted; it is left as the head
    // of an empty list.
    CParagraph* p = m_sentinel.GetNext();
    while (p) {
        CParagraph* next = p->GetNext();
        p->Unlink();
        delete p;
        p = next;
    }
    m_sentinel.SetNext(nullptr);
    m_sentinel.SetPrev(nullptr);
    m_cueNames.clear();
    m_cueNameCounts.clear();
    m_outlineHint = nullptr;
}

// Empties the document object for reuse. Running work and open windows end first, then the views
// let go, then the paragraphs are freed, and ResetDocument clears the elements and restores the
// defaults. The object lives on, so a new field that describes the script needs its reset here or
// in ResetDocument, or it will carry over into the next script.
void CTaviDoc::DeleteContents()
{
    TraceStep("Delete Contents - Begin");
    StopAutoSchedule();
    m_caretWordPara = nullptr;
    m_caretWordStart = -1;
    m_paraTable.reset();
    SuspendSounds(0);
    EndStringEdit();
    CloseAuxWindows();

    // The views are told while the paragraphs and elements still exist, so that they can drop
    // their pointers in an orderly way. Without a frame, or with one that is closing, this is
    // skipped and the plain assignments below do the clearing.
    if (s_frame && !s_frame->IsClosing()) {
        s_frame->DropDocumentState();
        UpdateCurrentPara(nullptr, nullptr);
        SelectBreakdownPage(nullptr, nullptr);
        SetCurrentElement(nullptr, nullptr);
        SetCurrentCharacter(nullptr, nullptr);
        SetCurrentLocation(nullptr, nullptr);
        SetCurrentResource(nullptr, nullptr);
        SelectElement(nullptr, nullptr);
        NotifyViews(nullptr, HINT_DOCUMENT_EMPTIED);
    }
    // Nothing may keep pointing at what is freed now, whatever the frame's state.
    m_curPara = m_curScene = m_curSequence = m_curAct = nullptr;
    m_sceneDetail = m_sequenceDetail = m_actDetail = nullptr;
    m_curOutline = m_curPage = m_curElement = nullptr;
    m_curCharacter = m_curLocation = m_curResource = nullptr;

    UndoFlushCue();
    // Whatever keeps paragraphs of this script lets go of them before they are freed.
    m_print.DropScript();
    m_indexCache = INDEX_CACHE();
    m_replayCaretPara = nullptr;
    m_scenePos.Clear();
    FreeParagraphs();
    m_omitted.Clear();
    m_savedSelStart = m_savedSelEnd = 0;
    m_curPos.Clear();
    m_spellEnd.Clear();
    m_selStart.Clear();
    m_selEnd.Clear();
    m_viewWidth = -1;
    m_screenComputed = false;
    m_typingPara = nullptr;
    m_bookmarkCount = 0;
    m_scriptLines = 0;

    for (int i = 0; i < BookmarkCollectionCount; i++)
        m_collectionNames[i] = GetDefaultCollectionName(i);
    m_autoNumber = 1;

    ClearCueCandidates();
    ClearTransitionCandidates();
    for (CStrFreqList& list : m_wordStats)
        list.RemoveAll();
    m_sentinel.SetNext(nullptr);

    m_seedByte = ScrambleInitialSeedByte;
    m_editCounter = 0;

    // The title page starts from the user's settings, not from blank texts.
    LoadTitlePage();
    m_revisionBlock = NoRevisionBlock;
    m_reserved.Empty();
    GetPrintSetup().SetDefaults();
    m_print.TurnOffRevisionTracking();

    ResetDocument();
    // The reset's own unit additions are no history.
    UndoFlushCue();

    m_deferred = 0;
    SuspendSounds(1);
    // The auto-save of the next script counts its own keystrokes and time.
    if (IDocumentApp* app = GetDocumentApp()) {
        app->m_keystrokes = 0;
        app->m_lastAutoSaveTick = GetTickCount();
    }
    m_lastCheckTick = GetTickCount();
    TraceStep("Delete Contents - End");
}

// Brings the elements and production data to their starting state: empty lists, two units, the
// built-in categories and fresh counters. The lists are cleared before the units are added, or the
// new units would go with the old ones.
void CTaviDoc::ResetDocument()
{
    m_fileVersion = 5;
    TraceStep("Delete Contents 20 - Begin");
    m_checklistProgress = 0;
    m_scheduleScroll[0] = m_scheduleScroll[1] = -1;

    ClearElementLists();
    m_info.Clear();
    m_categories.RemoveAll();
    m_paraToElement.RemoveAll();
    m_paraToPage.RemoveAll();
    m_paraToUnit.RemoveAll();
    m_paraToNote.RemoveAll();
    m_daysOff.ClearDates();
    m_stepScroll[0] = m_stepScroll[1] = 0;
    m_chronoScroll[0] = m_chronoScroll[1] = 0;

    // The lock must be paired with the unlock after the two commands.
    LockSelection();
    DoCmdAddUnit();
    DoCmdAddUnit();
    UnlockSelection();

    m_categories.SetSize(CategoryCount);
    for (int i = 0; i < CategoryCount; i++)
        m_categories[i] = kCategoryNames[i];
    // The default grid is built from the category names, so they have to be filled in before this
    // call.
    m_breakdownGrid.SetDefault(m_categories);
    m_categoryExpanded.SetSize(CategoryCount);
    for (int i = 0; i < CategoryCount; i++)
        m_categoryExpanded[i] = 0;

    m_callSheetDate.SetStatus(COleDateTime::null);
    m_callSheetUnit = nullptr;
    m_callSheetDay = 0;
    InitChecklist();
    m_manualMarks.RemoveAll();
    m_forcedBreaks.RemoveAll();
    SetDefaultGraphSettings();
    m_saveStamp = MakeSaveStamp(GetSystemTimeAsFileTime());
    m_installNumber = GetSafeBk0();
    // Both id counters begin at 1000, whatever the unit additions above did to them.
    SetNextElementId(1000);
    s_nextBudgetId = 1000;
    m_untitledWarned = 0;
    m_layoutMode = 0;
    m_layoutSubMode = 0;
    TraceStep("Delete Contents 20 - End");
}

BOOL CTaviDoc::OnNewDocument()
{
    // The setting is cleared before the base call, so it stays cleared even when that call fails.
    if (CWinAppEx* app = GetWinAppEx())
        app->WriteSettingString("LastDoc", CString());
    CloseAuxWindows();
    // In MFC the base class calls DeleteContents here, so what is added below goes into an emptied
    // document. Anything linked before this call would be freed by it.
    if (!CDocument::OnNewDocument())
        return FALSE;

    // A new script is not left empty: the opening transition is linked behind the sentinel and an
    // empty action paragraph behind that.
    auto* fadeIn = new CParagraph("FADE IN:", PT_TRANS_IN);
    LinkParagraphAfter(fadeIn, &m_sentinel);
    LinkParagraphAfter(new CParagraph("", PT_ACTION), fadeIn);

    // The one first step is entered three times: as a story element, in the outline and in the
    // chronological order.
    auto* step = new CStep;
    AddStoryElement(step);
    InsertOutlineNode(step, nullptr);
    InsertChronoNode(step, nullptr);

    // The password is static, so the one of the script open before would otherwise still be set
    // for the new one.
    SetFilePassword(nullptr);
    DocumentChanged();
    return TRUE;
}

// Brings everything derived from the script up to date after its contents were replaced as a
// whole. The views are told last, when the statistics they may read have been rebuilt.
void CTaviDoc::DocumentChanged()
{
    TraceStep("DocumentChanged - Begin");
    m_viewWidth = -1;
    m_lastPassTick = 0;
    m_matchRequest = 0;
    m_pageLayoutStale = false;
    m_curBudgetAcct = nullptr;
    // This can change paragraph types, so it runs before the statistics are gathered.
    NormalizeOrphanDialogue();
    RebuildCueStatistics();
    RebuildTransitionCandidates();
    RebuildHeaderStatistics();
    if (s_frame) {
        s_frame->BuildPalette();
        s_frame->ActivateScriptView();
    }
    // Undo steps recorded while the contents were put in place are dropped, so the user cannot
    // undo back into a half-filled script.
    UndoFlushCue();
    // The whole script is checked for spelling again.
    SpellRebuildAll(nullptr, -1);
    NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    TraceStep("DocumentChanged - End");
}

DWORD CTaviDoc::MakeSaveStamp(ULONGLONG fileTimeNow)
{
    // 400 Gregorian years are exactly 146,097 days, leap days included.
    constexpr ULONGLONG kFourCenturies = 146097ULL * 86400ULL * 10000000ULL;
    // File times count steps of 100 nanoseconds from the start of 1601, so the subtraction moves
    // the origin to the start of 2001. The shift by 16 makes one unit 65,536 steps, about 6.55
    // milliseconds. Only the low 32 bits are kept, so the value starts over after about 326 days
    // and a larger stamp is not always the later one.
    return DWORD((fileTimeNow - kFourCenturies) >> 16);
}

void CTaviDoc::LoadTitlePage()
{
    TraceStep("LoadTitlePage()");
    CString title = SettingText("Title", "");
    CString name = SettingText("Your Name", "");
    title.Trim();
    name.Trim();
    // The texts were trimmed first, so a setting made only of spaces also gets the placeholder.
    if (title.IsEmpty())
        title = "Title";
    if (name.IsEmpty())
        name = "Your Name";
    // The title goes in quotes, followed by "by" and the name, with an empty line between each
    // two.
    m_titlePage.text[TITLE_PAGE::TITLE] = "\"" + title + "\"\r\n\r\nby\r\n\r\n" + name;
    m_titlePage.text[TITLE_PAGE::LEFT_HEADER] = SettingText("tpLH", "");
    m_titlePage.text[TITLE_PAGE::RIGHT_HEADER] = SettingText("tpRH", "");
    m_titlePage.text[TITLE_PAGE::LEFT_FOOTER] = SettingText("tpLF", "");
    m_titlePage.text[TITLE_PAGE::RIGHT_FOOTER] =
        SettingText("tpRF", "1234 Your Street\r\nCity, State Zip\r\nPhone\r\ne-mail");
    m_titlePage.justify[TITLE_PAGE::TITLE] = SHORT(SettingInt("tpTJ", 3));
    m_titlePage.justify[TITLE_PAGE::LEFT_HEADER] = SHORT(SettingInt("tpLHJ", 1));
    m_titlePage.justify[TITLE_PAGE::RIGHT_HEADER] = SHORT(SettingInt("tpRHJ", 1));
    m_titlePage.justify[TITLE_PAGE::LEFT_FOOTER] = SHORT(SettingInt("tpLFJ", 1));
    m_titlePage.justify[TITLE_PAGE::RIGHT_FOOTER] = SHORT(SettingInt("tpRFJ", 1));
    m_titlePage.spacing = BYTE(SettingInt("tpSP", 2));
    m_titlePage.margin[0] = SettingInt("tpLM", 150);
    m_titlePage.margin[1] = SettingInt("tpRM", 100);
    m_titlePage.margin[2] = SettingInt("tpTM", 100);
    m_titlePage.margin[3] = SettingInt("tpBM", 150);
    m_titlePage.margin[4] = SettingInt("tpTD", 400);
}

// ---- paragraph list

CParagraph* CTaviDoc::GetLastParagraph()
{
    // The walk starts at the sentinel, so an empty script gives the sentinel and not null, and the
    // result can be used as the place to link after.
    CParagraph* p = &m_sentinel;
    while (p->GetNext())
        p = p->GetNext();
    return p;
}

// Gives the zero-based place of a paragraph, or -1 for null, for the sentinel and for a paragraph
// that is not in the script.
int CTaviDoc::GetParagraphIndex(const CParagraph* para) const
{
    if (!para)
        return -1;
    // Edits and replays ask for neighbours of the paragraph asked for last: walk both ways
    // from it, so that a run of lookups stays near-linear.
    if (m_indexCache.para && m_indexCache.generation == CParagraph::GetLinkGeneration()) {
        const CParagraph* ahead = m_indexCache.para;
        const CParagraph* back = m_indexCache.para;
        // Each round looks one step further in both directions. With index 100 remembered, a
        // paragraph three places earlier is met by the backward walk at d = 3 and gets 97. The
        // walk ends without a result only when both ends have been reached, so the whole list has
        // then been seen.
        for (int d = 0; ahead || back; d++) {
            if (ahead == para)
                return RememberIndex(para, m_indexCache.index + d);
            if (back == para)
                return RememberIndex(para, m_indexCache.index - d);
            ahead = ahead ? ahead->GetNext() : nullptr;
            back = back ? back->GetPrev() : nullptr;
            // The sentinel is no script paragraph, so the backward walk stops short of it.
            if (back == &m_sentinel)
                back = nullptr;
        }
        return -1;
    }
    int i = 0;
    for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext(), i++)
        if (p == para)
            return RememberIndex(p, i);
    return -1;
}

int CTaviDoc::RememberIndex(const CParagraph* para, int index) const
{
    m_indexCache.para = para;
    m_indexCache.index = index;
    m_indexCache.generation = CParagraph::GetLinkGeneration();
    return index;
}

CParagraph* CTaviDoc::GetParagraphByIndex(int index)
{
    // Index -1 names the sentinel, the place to link after when a paragraph is to become the first
    // one.
    if (index == -1)
        return &m_sentinel;
    if (index < 0)
        return nullptr;
    CParagraph* p = GetFirstParagraph();
    int at = 0;
    // The remembered paragraph is used only when it is nearer than the start. With 100 remembered,
    // index 60 is 40 steps away against 60 and is reached backwards; index 40 would be 60 steps
    // against 40, so the walk starts at the front.
    if (m_indexCache.para && m_indexCache.generation == CParagraph::GetLinkGeneration() &&
        std::abs(index - m_indexCache.index) < index) {
        p = const_cast<CParagraph*>(m_indexCache.para);
        at = m_indexCache.index;
        while (p && at > index) {
            p = p->GetPrev();
            at--;
        }
    }
    while (p && at < index) {
        p = p->GetNext();
        at++;
    }
    // An index past the end gives null and leaves the remembered place as it was.
    if (p)
        RememberIndex(p, index);
    return p;
}

const CParagraphIndex& CTaviDoc::GetParagraphTable() const
{
    const unsigned generation = CParagraph::GetLinkGeneration();
    // The table is rebuilt when a link has changed or when it begins with another paragraph than
    // the script does. A rebuild replaces the object, so callers should not hold the reference
    // across changes to the list.
    if (!m_paraTable || m_paraTableGeneration != generation || m_paraTable->At(0) != GetFirstParagraph()) {
        m_paraTable = std::make_shared<const CParagraphIndex>(GetFirstParagraph());
        m_paraTableGeneration = generation;
    }
    return *m_paraTable;
}

bool CTaviDoc::IsParagraphInScript(const CParagraph* para) const
{
    if (!para)
        return false;
    // The views ask about the same few paragraphs (the caret's, the anchor's, the top's)
    // at every key: their answers stand while no paragraph is linked or unlinked.
    const unsigned generation = CParagraph::GetLinkGeneration();
    if (m_inScript.generation != generation) {
        m_inScript = IN_SCRIPT_CACHE();
        m_inScript.generation = generation;
    }
    for (const CParagraph* known : m_inScript.paras)
        if (known == para)
            return true;
    for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        if (p == para) {
            // Found paragraphs go into a small ring in which the oldest entry is overwritten. Only
            // positive answers are kept; a paragraph outside the script costs a full walk at each
            // call.
            m_inScript.paras[m_inScript.next] = para;
            m_inScript.next = (m_inScript.next + 1) % IN_SCRIPT_CACHE::Size;
            return true;
        }
    return false;
}

int CTaviDoc::CountLinesBefore(const CParagraph* para) const
{
    int lines = 0;
    for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p == para)
            return lines;
        lines += p->GetLineCount();
    }
    // Reached for null and for a paragraph that is not in the script, so a caller must tell -1
    // from a count of 0, which the first paragraph gets.
    return -1;
}

int CTaviDoc::CountAllLines() const
{
    int lines = 0;
    for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        lines += p->GetLineCount();
    return lines;
}

void CTaviDoc::NormalizeOrphanDialogue()
{
    BYTE prevType = PT_SENTINEL;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        // Dialogue keeps its type only directly after a cue. In a run of cue, dialogue, dialogue
        // the second dialogue becomes action, because the paragraph before it is not a cue.
        if (p->GetType() == PT_DIALOGUE && prevType != PT_CUE)
            p->SetType(PT_ACTION);
        prevType = p->GetType();
    }
}

void CTaviDoc::LinkParagraphAfter(CParagraph* para, CParagraph* after)
{
    // A null place means the start of the script. The paragraph is linked before its cue is
    // tracked, and both the bookmark count and the cue names depend on paragraphs being added
    // through here.
    para->InsertAfter(after ? after : &m_sentinel);
    if (para->IsBookmarked())
        m_bookmarkCount++;
    TrackCue(para);
}

void CTaviDoc::GoToPosition(CParagraph* para, int ch)
{
    m_curPos.Set(para, ch);
    // The views are asked to move only when the position has a paragraph.
    if (m_curPos.GetParagraph())
        UpdateAllTaviViews(nullptr, SVH_SHOW_POSITION);
}

namespace {

// Writes the codes (bold, underline, italic order) of the attributes open at the position.
void WriteAttributeCodes(char* buffer, const DocPos& pos, int& count, bool open)
{
    const CParagraph* para = pos.GetParagraph();
    if (!para)
        return;
    // Codes 1 to 3 open an attribute and 4 to 6 close the one three below, so 5 closes 2. Only the
    // characters before the position are read; a code standing at the position itself does not
    // count yet.
    int depth[7] = {}; // by on code: 1 underline, 2 bold, 3 italic
    for (int i = 0; i < pos.GetCharIndex(); i++) {
        const BYTE ch = BYTE(para->GetCharAt(i));
        if (ch >= 1 && ch <= 3)
            depth[ch]++;
        else if (ch >= 4 && ch <= 6)
            depth[ch - 3]--;
    }
    for (int on : {2, 1, 3})
        if (depth[on] > 0) {
            // With bold and italic open this writes 2 and 3 to open them, or 5 and 6 to close
            // them. Without a buffer only the count grows, so a caller can measure the space
            // first. The count goes on from the value passed in and is also the write index.
            if (buffer)
                buffer[count] = char(open ? on : on + 3);
            count++;
        }
}

} // namespace

void CTaviDoc::WriteOpenAttributeCodes(char* buffer, const DocPos& pos, int& count)
{
    WriteAttributeCodes(buffer, pos, count, true);
}

void CTaviDoc::WriteCloseAttributeCodes(char* buffer, const DocPos& pos, int& count)
{
    WriteAttributeCodes(buffer, pos, count, false);
}

// ---- small state

void CTaviDoc::ToggleOverwriteMode()
{
    m_overwrite = !m_overwrite;
    if (s_frame)
        s_frame->EnableOverwritePane(m_overwrite != 0);
}

CString CTaviDoc::GetDefaultCollectionName(int i)
{
    CString name = "Collection X";
    // Index 11 is the X in the pattern, so i = 2 gives "Collection C".
    name.SetAt(11, char('A' + i));
    return name;
}

CString CTaviDoc::GetDocumentBaseName() const
{
    CString name = GetTitle();
    if (name.IsEmpty())
        return "Untitled";
    const int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    const int dot = name.ReverseFind('.');
    // A dot counts as the start of an extension only behind the last slash: "draft.txt" becomes
    // "draft", while "dir.x/draft" keeps its text. With neither dot nor slash both are -1 and the
    // name stays whole.
    if (dot > slash)
        name = name.Left(dot);
    return name;
}

CString CTaviDoc::GetScriptTitle() const
{
    CString title = m_info.GetItem(INFO_TITLE);
    // The title from the information items goes first; the document's own name stands in when it
    // is empty.
    return title.IsEmpty() ? GetDocumentBaseName() : title;
}

void CTaviDoc::SetFilePassword(const char* password)
{
    // The whole buffer is zeroed first and at most FilePasswordLength characters are copied, so
    // the last byte stays zero and a longer password is cut but still terminated. Null leaves the
    // password empty.
    std::memset(s_filePassword, 0, sizeof s_filePassword);
    if (password)
        std::strncpy(s_filePassword, password, FilePasswordLength);
}

const char* CTaviDoc::GetFilePassword() { return s_filePassword; }

int CTaviDoc::GetNextBudgetId() { return s_nextBudgetId; }
void CTaviDoc::SetNextBudgetId(int id) { s_nextBudgetId = id; }

void CTaviDoc::SetFrame(IDocFrame* frame) { s_frame = frame; }
IDocFrame* CTaviDoc::GetFrame() { return s_frame; }
