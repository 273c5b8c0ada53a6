// The document file's archive: its parts in file order, each written and read by one
// function. The trailer and the probe are ScriptFile.cpp; opening and saving
// CTaviDoc_File.cpp.
#include "document/CTaviDoc.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "content/CMappedElement.h"
#include "document/CParaNote.h"
#include "document/IDocumentApp.h"
#include "content/TextScramble.h"
#include "format/CPage.h"
#include "platform/base/CArchive.h"
#include "production/CBreakdownPage.h"
#include "production/CUnit.h"
#include "story/CStep.h"

#include <cstring>
#include <vector>

namespace {

// The page markers the print engine sets in a paragraph's second flag byte.
constexpr BYTE kPageMarkers = PARA_PAGE_EDGE | PARA_PAGE_SPLIT;

} // namespace

namespace {

const char kFileTag[] = "TaviDoc";
// The seven letters without the terminating zero, which is not stored.
enum { FileTagLength = 7 };

// Stops a read that failed half-way from leaving the selection lock or the undo
// suspension raised.
struct SerializeScope {
    // Undo is suspended for a load only, so the direction is kept for the destructor to lift
    // exactly what was raised here.
    explicit SerializeScope(CTaviDoc& doc, bool loading) : doc(doc), loading(loading)
    {
        doc.LockSelection();
        if (loading)
            doc.SuspendUndo();
    }
    ~SerializeScope()
    {
        if (loading)
            doc.ResumeUndo();
        doc.UnlockSelection();
    }
    CTaviDoc& doc;
    bool loading;
};

} // namespace

// Runs both directions through one sequence of calls, and that sequence is the file's layout: a
// part moved or added here changes what older files read as. On failure the exception goes on to
// the caller, and parts already read stay in the document.
void CTaviDoc::Serialize(CArchive& ar)
{
    TypeEnd(nullptr);
    const bool loading = ar.IsLoading();
    SerializeScope scope(*this, loading);
    NotifyViews(nullptr, loading ? HINT_DOCUMENT_LOADING : HINT_DOCUMENT_STORING);
    // These two lists just carry the names from SerializeSceneNames to ConvertVersion1. They are
    // emptied before the run, after it and on failure, so no names pass from one file to the next.
    m_readSceneNames.RemoveAll();
    m_readStepTexts.RemoveAll();
    try {
        SerializeHeader(ar);
        SerializeBookmarkState(ar);
        SerializeSeed(ar);
        SerializeViewTops(ar);
        SerializeParagraphs(ar);
        SerializeTitlePage(ar);
        m_omitted.Serialize(ar);
        SerializeCollections(ar);
        // The snapshot's paragraphs use the same record routines as the script, but with their
        // lines, and they keep their page markers because their pages are stored too.
        m_print.SerializeSnapshot(ar, [this](CArchive& a, CPageList& pages) {
            if (a.IsStoring()) {
                WriteParagraphList(a, pages.GetAnchor(), true);
            } else {
                pages.SetParagraphs(ReadParagraphList(a, true), true);
            }
        });
        GetPrintSetup().Serialize(ar, 0);
        SerializeSceneNames(ar);
        // Storing writes every part. Loading goes by the file's version: version 1 has no model
        // and builds one from the script, marks come with version 3 and stamps with version 5. A
        // version 4 file is thus read as model and marks, without stamps.
        if (!loading) {
            SerializeModel(ar);
            SerializeMarks(ar);
            SerializeStamps(ar);
        } else {
            if (m_fileVersion == 1)
                ConvertVersion1();
            else
                SerializeModel(ar);
            if (m_fileVersion >= 3)
                SerializeMarks(ar);
            if (m_fileVersion >= 5)
                SerializeStamps(ar);
        }
    } catch (...) {
        m_readSceneNames.RemoveAll();
        m_readStepTexts.RemoveAll();
        throw;
    }
    if (loading) {
        // The marks stand on lines, which exist only once the paragraphs are laid out.
        const SCREEN_FONT_WIDTHS& font = GetScreenFontWidths();
        const int pitch = CParagraph::GetFixedPitch(font.regular, font.bold);
        for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
            LayoutParagraph(p, pitch);
        // The total needs every paragraph laid out, so it follows the loop.
        m_scriptLines = CountAllLines();
        m_manualMarks.Apply(GetFirstParagraph());
        m_forcedBreaks.Apply(GetFirstParagraph());
    }
    m_readSceneNames.RemoveAll();
    m_readStepTexts.RemoveAll();
    // Loading restarts the auto-save interval just as saving does. A run that throws does not get
    // here.
    if (IDocumentApp* app = GetDocumentApp())
        app->m_lastAutoSaveTick = GetTickCount();
}

// ---- 1 header: "TaviDoc" and the version, which becomes the archive's schema

void CTaviDoc::SerializeHeader(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.Write(kFileTag, FileTagLength);
        ar << WORD(ScriptFileVersion);
        // Later parts ask the archive for this number to learn which fields exist, as
        // SerializeRevisionBlock does, so it is set before anything else is stored or read.
        ar.SetObjectSchema(ScriptFileVersion);
        return;
    }
    char tag[FileTagLength];
    ar.ReadExact(tag, FileTagLength);
    // Compared by length, as the tag read has no terminating zero.
    if (std::memcmp(tag, kFileTag, FileTagLength) != 0)
        ar.ThrowDamage(CArchiveException::badClass, "header");
    WORD version = 0;
    ar >> version;
    if (version == 0)
        ar.ThrowDamage(CArchiveException::badSchema, "header");
    m_fileVersion = version;
    ar.SetObjectSchema(version);
}

// ---- 2 bookmarks: the count and the manual-numbering byte

void CTaviDoc::SerializeBookmarkState(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The byte means manual numbering, the reverse of m_autoNumber: automatic numbering is
        // stored as 0, and on reading any other value turns it off.
        ar << DWORD(m_bookmarkCount) << BYTE(m_autoNumber ? 0 : 1);
        return;
    }
    DWORD count = 0;
    BYTE manual = 0;
    ar >> count >> manual;
    // The paragraphs' own flags decide the count once they are read.
    m_bookmarkCount = int(count & 0x7FFFFFFF);
    m_autoNumber = manual ? 0 : 1;
}

// ---- 3 scramble seed

void CTaviDoc::SerializeSeed(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_editCounter << m_seedValue << m_seedByte;
    else
        ar >> m_editCounter >> m_seedValue >> m_seedByte;
    // Seeds in both directions and ahead of the paragraphs, so that the scrambler starts from the
    // same three values when a file is read as when it was written.
    CTextScramble::Seed(m_editCounter, m_seedValue, m_seedByte);
}

// ---- 4 view tops: where the script view's two panes start, as script offsets

void CTaviDoc::SerializeViewTops(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(m_savedSelStart) << DWORD(m_savedSelEnd);
        return;
    }
    DWORD first = 0, second = 0;
    ar >> first >> second;
    // Clearing the top bit keeps the offset from turning negative: 0x80000005 becomes 5.
    m_savedSelStart = int(first & 0x7FFFFFFF);
    m_savedSelEnd = int(second & 0x7FFFFFFF);
}

// ---- 5 paragraphs, then the reserved string

void CTaviDoc::SerializeParagraphs(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteParagraphList(ar, GetFirstParagraph(), false);
        ar << m_reserved;
        return;
    }
    // From here the former script is gone, even if the read below fails.
    FreeParagraphs();
    CParagraph* first = ReadParagraphList(ar, false, true);
    // The list comes back as a chain of its own and is hung behind the sentinel here.
    if (first) {
        m_sentinel.SetNext(first);
        first->SetPrev(&m_sentinel);
    }
    // Replaces the count that SerializeBookmarkState read with the number of paragraphs that carry
    // the flag.
    m_bookmarkCount = 0;
    for (CParagraph* p = first; p; p = p->GetNext())
        if (p->IsBookmarked())
            m_bookmarkCount++;
    ar >> m_reserved;
}

// Stores the paragraphs last to first, because the reader puts each record in front of those
// before it. A, B, C is written as C, B, A and comes back as A, B, C. Collecting them first gives
// the count that precedes the records.
void CTaviDoc::WriteParagraphList(CArchive& ar, CParagraph* first, bool withLines)
{
    std::vector<CParagraph*> paras;
    for (CParagraph* p = first; p; p = p->GetNext())
        paras.push_back(p);
    ar << DWORD(paras.size());
    const char* password = GetFilePassword();
    for (auto it = paras.rbegin(); it != paras.rend(); ++it) {
        CParagraph* p = *it;
        if (withLines) {
            p->Serialize(ar, password);
            p->SerializeLines(ar);
            continue;
        }
        // The live script's page markers belong to whatever pages were built last (the
        // screen's page layout, a print) and its pages are not stored: they stay out of
        // the file, so that a save does not depend on what was printed before it.
        const BYTE flags2 = p->GetFlags2();
        p->SetFlags2(BYTE(flags2 & ~kPageMarkers));
        try {
            p->Serialize(ar, password);
        } catch (...) {
            // The flags were changed in the live paragraph, so they are put back on failure as
            // well as on success.
            p->SetFlags2(flags2);
            throw;
        }
        p->SetFlags2(flags2);
    }
}

// Returns the first paragraph of a chain that the caller then owns, or null for a count of zero.
// If a record fails, the chain built so far is freed before the exception goes on.
CParagraph* CTaviDoc::ReadParagraphList(CArchive& ar, bool withLines, bool documentList)
{
    DWORD count = 0;
    ar >> count;
    // A record is at least its five fields, its text byte and (from schema 4) two counts.
    ar.CheckAvailable(count, 8);
    const char* password = GetFilePassword();
    CParagraph* first = nullptr;
    try {
        for (DWORD i = 0; i < count; i++) {
            // The pointer owns the paragraph until it joins the chain, so a throw while its fields
            // are read frees it too.
            auto para = std::make_unique<CParagraph>();
            para->Serialize(ar, password);
            if (!para->IsLoadable()) {
                AfxMessageBox("Error: Damaged file", MB_ICONERROR);
                ar.ThrowDamage(CArchiveException::badSchema, "paragraph");
            }
            if (withLines)
                para->SerializeLines(ar);
            else
                para->SetFlags2(BYTE(para->GetFlags2() & ~kPageMarkers)); // no page of ours
            // Just the script's own list asks for this. The snapshot's paragraphs keep their text
            // as stored, to match the lines stored with them.
            if (!withLines && documentList)
                SpaceDialogueParensOf(para.get());
            CParagraph* p = para.release();
            // Puts the new paragraph at the head, which undoes the reversed order of the file.
            p->SetNext(first);
            if (first)
                first->SetPrev(p);
            first = p;
        }
    } catch (...) {
        FreeParagraphChain(first);
        throw;
    }
    // The head has not had its back link set by the loop. SerializeParagraphs points it at the
    // sentinel afterwards.
    if (first)
        first->SetPrev(nullptr);
    return first;
}

// ---- 6 title page

void CTaviDoc::SerializeTitlePage(CArchive& ar)
{
    TITLE_PAGE& t = m_titlePage;
    if (ar.IsStoring()) {
        for (const CString& s : t.text)
            ar << s;
        for (SHORT j : t.justify)
            ar << WORD(j);
        for (int m : t.margin)
            ar << DWORD(m);
        ar << t.spacing;
        SerializeRevisionBlock(ar);
        return;
    }
    // Everything is read into a copy that replaces the title page at the end, so a read that fails
    // half-way leaves the old one whole.
    TITLE_PAGE read;
    for (CString& s : read.text)
        ar >> s;
    // Sizes have to match what was stored: a justify value is two bytes and a margin four,
    // whatever type names the two branches use.
    for (SHORT& j : read.justify)
        ar >> j;
    for (int& m : read.margin)
        ar >> m;
    ar >> read.spacing;
    SerializeRevisionBlock(ar);
    t = read;
}

// The title page's extension block holds the revision-block corner as its one int when
// there is one: a reader that drops extension blocks loses only the corner, and a
// script without one stores the block empty.
void CTaviDoc::SerializeRevisionBlock(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_revisionBlock == NoRevisionBlock) {
            SerializeExtensionBlock(ar);
        } else {
            const int corner = m_revisionBlock;
            // The empty string array has to follow, since the reader always takes an int array and
            // then a string array.
            WriteIntArray(1, &corner, ar);
            WriteStringArray(0, nullptr, ar);
        }
        return;
    }
    // Set before any return, so an older file or a value out of range ends up without a revision
    // block.
    m_revisionBlock = NoRevisionBlock;
    // Up to schema 3 the file has no such block, and reading one would eat into the next part.
    if (ar.GetObjectSchema() <= 3)
        return;
    int intCount = 0, stringCount = 0;
    const auto ints = ReadIntArray(intCount, ar);
    ReadStringArray(stringCount, ar);
    // The count is tested first because the array may be empty. Accepted corners run from 1 to
    // just below NoRevisionBlock.
    if (intCount >= 1 && ints[0] >= 1 && ints[0] < NoRevisionBlock)
        m_revisionBlock = ints[0];
}

// ---- 8 bookmark collections; their extension block holds the password verifier

void CTaviDoc::SerializeCollections(CArchive& ar)
{
    if (ar.IsStoring()) {
        // No count is stored: the size of the name array is part of the format.
        for (const CString& name : m_collectionNames)
            ar << name;
    } else {
        for (CString& name : m_collectionNames)
            ar >> name;
    }
    SerializeVerifier(ar);
}

// ---- 11 scene names: what each scene's outline element and steps are called, so that a
// program that keeps no model (version 1) still finds them

void CTaviDoc::SerializeSceneNames(CArchive& ar)
{
    if (ar.IsStoring()) {
        // One record goes out for each scene paragraph, with no count. The reader walks the scenes
        // of the script it has just read, so the paragraphs must come earlier in the file.
        for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
            if (p->GetType() != PT_SCENE)
                continue;
            CString name, steps;
            if (CElement* detail = GetParaElement(p)) {
                name = detail->GetName(1);
                if (ELEMENT_NODE* node = m_scriptOrder.FindNode(detail)) {
                    // A scene's steps are the nodes right after its own, up to the first that is
                    // not a step. Their trimmed texts are joined with a space: "Arrive" and
                    // "Leave" become "Arrive Leave".
                    for (ELEMENT_NODE* n = m_scriptOrder.GetNextNode(node); n; n = m_scriptOrder.GetNextNode(n)) {
                        if (n->element->GetType() != ET_STEP)
                            break;
                        CString text = n->element->GetName(0);
                        text.Trim();
                        if (!steps.IsEmpty())
                            steps += " ";
                        steps += text;
                    }
                }
            }
            // Written for a scene without an outline element as well, with empty names, to keep
            // the records in step with the scenes.
            ar << DWORD(0) << name << steps << CString();
        }
        SerializeExtensionBlock(ar);
        return;
    }
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() != PT_SCENE)
            continue;
        DWORD reserved;
        CString name, steps, empty;
        ar >> reserved >> name >> steps >> empty;
        // Both lists gain an entry for each scene, empty or not, so that ConvertVersion1 can index
        // them by scene.
        m_readSceneNames.AddTail(name);
        m_readStepTexts.AddTail(steps);
    }
    SerializeExtensionBlock(ar);
}

// ---- 12 model

void CTaviDoc::SerializeModel(CArchive& ar)
{
    m_categoryExpanded.Serialize(ar);
    m_daysOff.Serialize(ar);
    SerializeViewState(ar);
    if (ar.IsLoading()) {
        // The schedules and maps refer to pages, elements and paragraphs that the load replaces,
        // so they are emptied before the new ones are read.
        m_units.Clear();
        m_paraToElement.RemoveAll();
        m_paraToPage.RemoveAll();
        m_paraToUnit.RemoveAll();
        m_paraToNote.RemoveAll();
    }
    m_threads.Serialize(ar, this);
    m_resources.Serialize(ar, this);
    m_outlineElements.Serialize(ar, this);
    m_notes.Serialize(ar, this);
    // The two orders are read against m_outlineElements, which therefore has to come before them.
    m_scriptOrder.SerializeWithOwner(ar, m_outlineElements);
    m_chrono.SerializeWithOwner(ar, m_outlineElements);
    m_breakdownPages.Serialize(ar, this);
    m_units.Serialize(ar, this);
    m_info.Serialize(ar);
    m_categories.Serialize(ar);
    m_breakdownGrid.Serialize(ar);
    SerializeChecklist(ar);
    SerializeGraphSettings(ar);
    if (ar.IsLoading()) {
        // The expanded flags come before the categories in the file, so their number can be
        // checked only now. With 20 flags and 22 categories, flags 20 and 21 are added as 0;
        // surplus flags are cut off.
        if (m_categoryExpanded.GetSize() != m_categories.GetSize()) {
            const int old = m_categoryExpanded.GetSize();
            m_categoryExpanded.SetSize(m_categories.GetSize());
            for (int i = old; i < m_categoryExpanded.GetSize(); i++)
                m_categoryExpanded[i] = 0;
        }
        InvalidateCalendars();
        RebuildParagraphMaps();
    }
}

// Changes the mode without telling the views, which is what SerializeViewState needs during a
// load. SetLayoutMode adds the notifications.
void CTaviDoc::SetLayoutModeQuietly(int mode, int subMode)
{
    m_layoutMode = mode;
    m_layoutSubMode = subMode;
    // Outside the page layout the format's layouts stay in twips.
    if (mode != 2)
        GetPrintSetup().m_screenScale = 0;
    // The width and screen layout found for the former mode no longer hold.
    m_viewWidth = -1;
    m_screenComputed = false;
}

// Switches the mode and has the views follow. The quiet flag leaves out activating the script
// view, but the notifications still go out.
void CTaviDoc::SetLayoutMode(int mode, bool white, bool quiet)
{
    // Without a revision anchor there is no white draft to show. The request is lowered before the
    // comparison below, so it counts as no change when the normal draft is already shown in that
    // mode.
    if (!m_print.GetRevisionAnchor())
        white = false;
    if (mode == m_layoutMode && white == IsWhiteDraftShown())
        return;
    if (!quiet)
        ActivateView("CTaviView");
    SetLayoutModeQuietly(mode, white ? 1 : 0);
    // The hint's pointer argument carries a number, 1 for mode 2 and 0 otherwise, and must not be
    // dereferenced.
    NotifyViews(nullptr, HINT_LAYOUT_OR_FONT, reinterpret_cast<void*>(intptr_t(mode == 2 ? 1 : 0)));
    NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
}

// Returns whether the command is available, by the same anchor test as SetLayoutMode, and sets the
// check mark either way.
bool CTaviDoc::OnUpdateLayoutMode(int mode, bool white, bool& checked) const
{
    checked = m_layoutMode == mode && IsWhiteDraftShown() == white;
    return !white || m_print.GetRevisionAnchor() != nullptr;
}

void CTaviDoc::SerializeViewState(CArchive& ar)
{
    VIEW_PRESET& v = m_viewPreset;
    if (ar.IsStoring()) {
        // The layout is packed into one byte: 0x01 is the low flag, 0x10 mode 1, 0x20 mode 2 and
        // 0x40 mode 2 with sub-mode 1. No mode bit means mode 0. Mode 2 with sub-mode 1 and the
        // low flag set gives 0x41.
        BYTE layout = BYTE(m_layoutFlagLow & 0x01);
        if (m_layoutMode == 1)
            layout |= 0x10;
        else if (m_layoutMode == 2)
            layout |= m_layoutSubMode == 1 ? 0x40 : 0x20;
        ar << v.explorerTab << v.lowerExplorerTab << layout << v.primaryTab << v.lowerTab << v.splitMode;
        ar << m_stepScroll[0] << m_stepScroll[1] << m_chronoScroll[0] << m_chronoScroll[1];
        ar << m_scheduleScroll[0] << m_scheduleScroll[1] << m_checklistProgress;
        SerializeExtensionBlock(ar);
        return;
    }
    BYTE layout = 0;
    ar >> v.explorerTab >> v.lowerExplorerTab >> layout >> v.primaryTab >> v.lowerTab >> v.splitMode;
    ar >> m_stepScroll[0] >> m_stepScroll[1] >> m_chronoScroll[0] >> m_chronoScroll[1];
    ar >> m_scheduleScroll[0] >> m_scheduleScroll[1] >> m_checklistProgress;
    // A stored progress above 19 is out of range and starts over at 0.
    if (m_checklistProgress > 19)
        m_checklistProgress = 0;
    SerializeExtensionBlock(ar);
    m_layoutFlagLow = BYTE(layout & 0x01);
    // Mode 1 wins if several bits are set, and 0x20 wins over 0x40: a byte of 0x60 gives mode 2
    // with sub-mode 0.
    if (layout & 0x10)
        SetLayoutModeQuietly(1, 0);
    else if (layout & (0x20 | 0x40))
        SetLayoutModeQuietly(2, (layout & 0x40) && !(layout & 0x20) ? 1 : 0);
    else
        SetLayoutModeQuietly(0, 0);
}

// Stores no count, so the number of items in the array is fixed by the format.
void CTaviDoc::SerializeChecklist(CArchive& ar)
{
    for (CString& item : m_checklistItems) {
        if (ar.IsStoring())
            ar << item;
        else
            ar >> item;
    }
    SerializeExtensionBlock(ar);
}

// Doubles and ints alternate in the file and carry no labels, so both branches must name them in
// the same order.
void CTaviDoc::SerializeGraphSettings(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_relDoubles[0] << m_relInts[0] << m_relDoubles[1] << m_relDoubles[2] << m_relInts[1] << m_relInts[2]
           << m_relInts[3];
    else
        ar >> m_relDoubles[0] >> m_relInts[0] >> m_relDoubles[1] >> m_relDoubles[2] >> m_relInts[1] >> m_relInts[2] >>
            m_relInts[3];
    SerializeExtensionBlock(ar);
}

// ---- 13 marks, 14 stamps

void CTaviDoc::SerializeMarks(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The marks are gathered from the paragraphs just before storing. On loading they are only
        // read here; Serialize applies them after the layout.
        m_manualMarks.Build(GetFirstParagraph());
        m_forcedBreaks.Build(GetFirstParagraph());
    }
    m_manualMarks.Serialize(ar, GetFirstParagraph());
    m_forcedBreaks.Serialize(ar, GetFirstParagraph());
}

void CTaviDoc::SerializeStamps(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_saveStamp << m_installNumber << DWORD(GetNextBudgetId()) << DWORD(GetNextElementId());
        return;
    }
    // The id counters count on from the values read; a value so high that counting on
    // would pass the largest id is damage.
    enum : DWORD { MaxStoredId = 0x7F000000 };
    DWORD budgetId = 0, elementId = 0;
    ar >> m_saveStamp >> m_installNumber >> budgetId >> elementId;
    // Checked while still unsigned, before the conversion to int. The limit itself passes and
    // leaves 16,777,215 further ids up to 0x7FFFFFFF.
    if (budgetId > MaxStoredId || elementId > MaxStoredId)
        ar.ThrowDamage(CArchiveException::badIndex, "stamps");
    SetNextBudgetId(int(budgetId));
    SetNextElementId(int(elementId));
}

// ---- after the model: the paragraph maps

void CTaviDoc::RebuildParagraphMaps()
{
    m_paraToElement.RemoveAll();
    for (CElement* e : m_outlineElements)
        if (e->HasFlag(ELF_MAPPED))
            m_paraToElement.SetAt(static_cast<CMappedElement*>(e)->GetParagraph(), e);
    m_notes.BuildParagraphMap(m_paraToNote);
    m_breakdownPages.BuildParagraphMap(m_paraToPage);
    // A paragraph leads to its unit through the breakdown pages in that unit's schedule, so a
    // scene that is not scheduled gets no entry.
    m_paraToUnit.RemoveAll();
    for (CElement* u : m_units) {
        for (CElement* e : static_cast<CUnit*>(u)->GetSchedule())
            if (e->GetType() == ET_BREAKDOWN_PAGE)
                m_paraToUnit.SetAt(static_cast<CMappedElement*>(e)->GetParagraph(), u);
    }
}

// ---- version 1

void CTaviDoc::ConvertVersion1()
{
    TraceStep("Import2 - Begin");
    // Taken on top of the lock Serialize already holds, and paired with the unlock near the end.
    LockSelection();
    RebuildHeaderStatistics();
    // Every scene names its set and every cue its character: by the index, not a walk.
    BeginResourceNameIndex();
    // Counts every scene, omitted ones included, to stay in step with the lists from
    // SerializeSceneNames.
    int nameIndex = 0;
    CUnit* firstUnit = GetUnit(0);
    CBreakdownPage* scenePage = nullptr; // the page the cues that follow count on
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        const BYTE type = p->GetType();
        if (type == PT_SCENE) {
            p->SetText(p->GetPlainText().MakeUpper());
            // Cleared before the omitted test, so that cues in an omitted scene are not counted on
            // the page of the scene before it.
            scenePage = nullptr;
            if (!p->IsOmitted()) {
                auto* page = new CBreakdownPage(p, &m_resources);
                page->ParseSceneHeading(0);
                m_breakdownPages.AddElement(page);
                // Without a first unit the page still joins m_breakdownPages and is just not
                // scheduled.
                if (firstUnit)
                    firstUnit->GetSchedule().AddElement(page);
                RefreshSetResource(page, nullptr);
                scenePage = page;
            }
            auto* detail = new CDetail(p);
            if (nameIndex < m_readSceneNames.GetCount()) {
                CString name = m_readSceneNames.GetAt(nameIndex);
                name.Trim();
                detail->SetName(1, name);
            }
            AddStoryElement(detail);
            InsertOutlineNode(detail, nullptr);
            if (nameIndex < m_readStepTexts.GetCount()) {
                const CString steps = m_readStepTexts.GetAt(nameIndex);
                // The file holds a scene's steps as one joined text, so they come back as a single
                // step. An empty text makes none.
                if (!steps.IsEmpty()) {
                    auto* step = new CStep;
                    step->SetName(0, steps);
                    AddStoryElement(step);
                    InsertOutlineNode(step, nullptr);
                    // The step goes into both orders, whereas the scene's own element is entered
                    // in the outline order only.
                    InsertChronoNode(step, nullptr);
                }
            }
            nameIndex++;
        } else if (type == PT_ACT || type == PT_SEQUENCE) {
            // An act or sequence ends the scene: cues that follow have no page until the next
            // scene heading.
            scenePage = nullptr;
            auto* detail = new CDetail(p);
            AddStoryElement(detail);
            InsertOutlineNode(detail, nullptr);
        } else if (type == PT_CUE) {
            // Done before the cue's name is taken, so that "Anna" and "ANNA" name one character.
            p->SetText(p->GetPlainText().MakeUpper());
            DynamicCueAdded(scenePage, p->GetCueName(), p->HasBracketedExtension());
        }
        // Version 1 stores no notes: a note flag would name a note that is not there.
        p->SetFlags2(p->GetFlags2() & BYTE(~PARA2_HAS_NOTE));
    }
    EndResourceNameIndex();
    // A version 1 file has no view state of its own, so the defaults replace whatever was set
    // before.
    m_viewPreset = VIEW_PRESET{};
    m_layoutFlagLow = 0;
    // The resources the scenes and cues named, each kind in name order.
    SortResourcesOfType(ET_SET);
    SortResourcesOfType(ET_LOCATION);
    SortResourcesOfType(ET_CHARACTER);
    UnlockSelection();
    // Runs once all elements and schedules are in place, as at the end of SerializeModel.
    RebuildParagraphMaps();
    TraceStep("Import2 - End");
}
