// Scene numbers in production: numbering runs between locked numbers (12A, 12A1), the
// scene-number toggle and texts with undo, the check before printing with numbers, and
// omitting a locked scene (its heading stays with its number, its body waits in the
// omitted-scene list) and restoring it.
#include "document/CTaviDoc.h"

#include "common/CAppSettings.h"
#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "common/TextHelpers.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CharClass.h"
#include "production/CBreakdownPage.h"

namespace {

bool IsDigitChar(char ch) { return ch >= '0' && ch <= '9'; }

int LevelOf(const CParagraph* p) { return p && p->HasSceneRecord() ? p->GetInsertionLevel() : 0; }

CString NumberOf(const CParagraph* p) { return p && p->GetSceneRecord() ? p->GetSceneRecord()->number : CString(); }

bool IsPrintedType(const PARA_FORMAT* types, const CParagraph* p)
{
    return p->GetType() < FORMAT_SLOTS && (types[p->GetType()].flags & TF_PRINT);
}

} // namespace

// Splits off the last part of a number, digits or letters, and returns what stands before it.
// "12A1" gives "12A" and 1; "12A" gives "12" and the value of "A". Empty text returns at once and
// leaves number as the caller set it.
CString CTaviDoc::SplitSceneNumber(const CString& text, int& number)
{
    const int n = text.GetLength();
    if (!n)
        return text;
    int start = n;
    if (IsDigitChar(text[n - 1])) {
        // For "12A10" the start moves back to the "1" after the letter, and the loop below builds
        // 1, then 10.
        while (start > 0 && IsDigitChar(text[start - 1]))
            start--;
        number = 0;
        for (int i = start; i < n; i++)
            number = number * 10 + (text[i] - '0');
    } else {
        while (start > 0 && IsLetterChar(text[start - 1]))
            start--;
        number = LettersToNumber(text.Mid(start).GetString(), g_Settings.SkipIO ? TRUE : FALSE);
    }
    return text.Left(start);
}

// Numbers the records strictly between two locked paragraphs, whose own numbers stay as they are.
// The sentinel as start means the beginning of the script, and a null end means its end.
void CTaviDoc::NumberScenesBetween(CParagraph* start, CParagraph* end, bool withUndo)
{
    if (!start || start == end)
        return;
    const bool fromStart = start == &m_sentinel;
    const int startLevel = fromStart ? 0 : LevelOf(start);
    const CString startNumber = fromStart ? CString() : NumberOf(start);
    const int endLevel = LevelOf(end);
    const CString endNumber = NumberOf(end);
    // New numbers sit one level below the locked one that follows. Odd levels count in letters and
    // even ones in digits, so that neighbouring levels stay apart in the text.
    int level = endLevel + 1;
    bool letters = (level & 1) != 0;
    CString prefix;
    int counter = 1;
    if (startNumber.IsEmpty() && endNumber.IsEmpty()) {
        // Nothing locked on either side: the plain sequence.
        level = 0;
        letters = false;
    } else if (startLevel == endLevel) {
        // Between 12 and 13, both at level 0, the prefix is "12" with letters: 12A, 12B. Ahead of
        // a first locked scene the prefix is empty, which leaves letters alone.
        prefix = startNumber;
    } else if (startLevel > endLevel) {
        // Between 12A at level 1 and 13 at level 0, the last part of the start number is carried
        // on, so the next scene is 12B and not a second 12A.
        int last = 0;
        prefix = SplitSceneNumber(startNumber, last);
        counter = last + 1;
    } else {
        // Between 12 and 12A the number is built on the one that follows: 12A-1, 12A-2. The hyphen
        // keeps these apart from 12A1, which comes after 12A.
        prefix = endNumber + "-";
    }
    for (CParagraph* p = start->GetNext(); p && p != end; p = p->GetNext()) {
        SCENE_RECORD* record = p->GetSceneRecord();
        if (!record)
            continue;
        CString text = prefix + (letters ? ColumnLetters(counter, g_Settings.SkipIO ? TRUE : FALSE) : IntToString(counter));
        counter++;
        if (text.IsEmpty())
            text = "?";
        if (text != record->number) {
            // The undo route goes through SetSceneNumberText, which also marks the paragraph as
            // changed. The direct route writes the number and only tells the views.
            if (withUndo) {
                SetSceneNumberText(p, text, true);
            } else {
                record->number = text;
                NotifyViews(nullptr, HINT_SCENE_NUMBER, p);
            }
        }
        // The level is stored even when the text stays the same, because later numbering beside
        // this scene reads it.
        record->insertionLevel = BYTE(level);
    }
}

// Renumbers only the run around one paragraph. It walks back to the nearest locked paragraph, or
// the sentinel, and forward to the next locked one, or the end.
void CTaviDoc::RenumberUnlockedRun(CParagraph* para)
{
    if (!IsTrackingMode() || !m_autoNumber || !para)
        return;
    CParagraph* before = para;
    while (before != &m_sentinel && before && !(before->GetFlags() & PARA_SCENE_LOCKED))
        before = before->GetPrev();
    if (!before)
        before = &m_sentinel;
    // The sentinel is accepted as para, so a caller can pass the paragraph before the first one.
    CParagraph* after = para == &m_sentinel ? GetFirstParagraph() : para->GetNext();
    while (after && !(after->GetFlags() & PARA_SCENE_LOCKED))
        after = after->GetNext();
    NumberScenesBetween(before, after, false);
    SetDeferredChange(DEFER_SCENE_NUMBERS);
}

void CTaviDoc::RenumberUnlockedRuns()
{
    if (!IsTrackingMode() || !m_autoNumber)
        return;
    // Each locked paragraph closes one run and opens the next. The call after the loop numbers
    // what follows the last locked one, or the whole script if none is locked.
    CParagraph* start = &m_sentinel;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetFlags() & PARA_SCENE_LOCKED) {
            NumberScenesBetween(start, p, false);
            start = p;
        }
    NumberScenesBetween(start, nullptr, false);
    SetDeferredChange(DEFER_SCENE_NUMBERS);
}

// Gives a record to every scene heading, and to action paragraphs in capitals if those are rare
// enough to be headings of their own.
void CTaviDoc::NumberScenesForTracking()
{
    int actions = 0;
    std::vector<CParagraph*> capitals;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() == PT_SCENE)
            p->AddSceneRecord();
        if (p->GetType() != PT_ACTION || (p->GetFlags() & PARA_CENTRED))
            continue;
        actions++;
        // Centred paragraphs were passed over above, and one directly below a numbered paragraph
        // is not a candidate. Records are added during this same walk, so the one before has
        // already been decided.
        if (p->IsUpperCase() && !p->GetPrev()->HasSceneRecord())
            capitals.push_back(p);
    }
    // The division drops the remainder. With 20 action paragraphs up to 4 in capitals are numbered
    // and 5 are not; with fewer than 4 action paragraphs none are.
    if (int(capitals.size()) < actions / 4)
        for (CParagraph* p : capitals)
            p->AddSceneRecord();
}

void CTaviDoc::ToggleSceneNumber(CParagraph* para)
{
    if (!para || para == &m_sentinel)
        return;
    m_print.ParagraphChanged(para);
    SetDeferredChange(DEFER_SCENE_NUMBERS);
    // The undo record is added before the change. While undo is suspended, no record is made.
    if (m_undoSuspend == 0)
        UndoAdd(UT_SCENE_NUMBER_TOGGLE, GetParagraphIndex(para), -1, 0);
    if (para->HasSceneRecord())
        para->RemoveSceneRecord();
    else
        para->AddSceneRecord();
    // The record just added has no number yet, and one just removed leaves a gap, so the run is
    // numbered again from the paragraph before, which may be the sentinel.
    RenumberUnlockedRun(para->GetPrev());
    NoteRevisionChange(para);
    SetDocPosition(para, 0);
    NotifyViews(nullptr, HINT_SCENE_RECORD, para);
    if (para->GetType() != PT_SCENE)
        if (CParagraph* header = para->GetSceneHeader())
            NotifyViews(nullptr, HINT_SCENE_NUMBER, header);
}

void CTaviDoc::SetSceneNumberText(CParagraph* para, const CString& text, bool announce)
{
    SetSceneRecordText(para, text, announce, false);
}

void CTaviDoc::SetSceneExtensionText(CParagraph* para, const CString& text, bool announce)
{
    SetSceneRecordText(para, text, announce, true);
}

// Common path for the number and the extension; the last argument picks the field and the matching
// undo type. A paragraph without a record is left alone.
void CTaviDoc::SetSceneRecordText(CParagraph* para, const CString& text, bool announce, bool extension)
{
    SCENE_RECORD* record = para ? para->GetSceneRecord() : nullptr;
    if (!record)
        return;
    CString& field = extension ? record->extension : record->number;
    SetDeferredChange(DEFER_SCENE_NUMBERS);
    // The old text has to be copied before the field is overwritten. The copy is made on the heap
    // and handed to the undo record through its integer argument.
    if (m_undoSuspend == 0)
        UndoAdd(extension ? UT_SCENE_EXTENSION_TEXT : UT_SCENE_NUMBER_TEXT, GetParagraphIndex(para), -1,
                reinterpret_cast<INT_PTR>(new CString(field)));
    field = text;
    m_print.ParagraphChanged(para);
    NoteRevisionChange(para);
    SetDocPosition(para, 0);
    if (announce)
        NotifyViews(nullptr, HINT_SCENE_NUMBER, para);
}

// Returns 0 if the numbering can be printed, or 1 after showing a message for the first fault
// found. On 1, para is the paragraph at fault, or null when the fault concerns the whole script.
int CTaviDoc::CheckSceneNumbering(CParagraph*& para)
{
    const PARA_FORMAT* types = GetPrintSetup().m_types;
    auto fail = [&para](const char* text, CParagraph* at) {
        AfxMessageBox(text, MB_ICONWARNING);
        para = at;
        return 1;
    };
    para = nullptr;
    if (!GetFirstParagraph())
        return fail("ERROR:  No scene paragraphs in document", nullptr);
    bool inScene = false, content = false, numbered = false;
    int scenes = 0;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() == PT_SCENE) {
            scenes++;
            inScene = true;
        } else if (p->GetOutlineLevel() > 2) {
            inScene = false;
        } else if (inScene && IsPrintedType(types, p) && p->GetLength() > 1) {
            // A length of 1 is just the closing blank, so only longer printed text below a scene
            // heading counts as content.
            content = true;
        }
        if (p->HasSceneRecord()) {
            numbered = true;
            if (!IsPrintedType(types, p))
                return fail("ERROR:  Non-printing paragraph types can't be numbered", p);
            if (p->GetLength() <= 1)
                return fail("ERROR:  Empty numbered paragraph", p);
            if (p->GetSceneRecord()->number == "?")
                return fail("ERROR:  No number specified for scene", p);
        }
        if (p->GetType() == PT_CUE) {
            const CParagraph* next = p->GetNext();
            if (!next || next->GetType() != PT_DIALOGUE || next->GetLength() <= 1)
                return fail("ERROR: Cue paragraph has no associated dialogue.", p);
        }
        // This looks at the last paragraph only, and only while revisions are tracked.
        if (!p->GetNext() && IsTrackingMode() && !IsPrintedType(types, p))
            return fail("ERROR: When revision tracking is active, the script can't end with a non-printing "
                        "paragraph type.",
                        p);
    }
    // Faults of the whole script are reported after the walk, so a fault in a single paragraph is
    // shown first.
    if (!scenes)
        return fail("ERROR:  No scene paragraphs in document", nullptr);
    if (!numbered)
        return fail("ERROR:  No numbered paragraphs in document", nullptr);
    if (!content)
        return fail("ERROR:  All scenes are empty", nullptr);
    return 0;
}

bool CTaviDoc::MayPrintWithNumbers(int printMode)
{
    // Only the drafts that print scene numbers need them sound.
    if (printMode != PRINT_FIRST_PRODUCTION && printMode != PRINT_REVISION_SET && printMode != PRINT_WHITE)
        return true;
    CParagraph* offending = nullptr;
    if (!CheckSceneNumbering(offending))
        return true;
    // The writer is taken to the paragraph at fault.
    if (offending && IsParagraphInScript(offending)) {
        UpdateCurrentPara(nullptr, offending, 1);
        GoToPosition(offending, 0);
    }
    return false;
}

// Returns the first paragraph past the scene, or null if the scene runs to the end of the script.
// A numbered paragraph ends it whatever its outline level.
CParagraph* CTaviDoc::GetSceneEnd(CParagraph* scene) const
{
    if (!scene)
        return nullptr;
    // The level is held between 1 and 2. Without the lower bound, a numbered paragraph of level 0
    // would end at the very next paragraph.
    const int level = std::min(std::max(scene->GetOutlineLevel(), 1), 2);
    for (CParagraph* p = scene->GetNext(); p; p = p->GetNext())
        if (p->GetOutlineLevel() >= level || p->HasSceneRecord())
            return p;
    return nullptr;
}

void CTaviDoc::RemoveNotesInRange(CParagraph* first, CParagraph* end)
{
    for (CParagraph* p = first; p && p != end; p = p->GetNext())
        if (CElement* note = GetParaNote(p))
            RemoveElementNote(note);
}

// Moves the body out of the script into the omitted list and leaves the heading in place. It asks
// no questions and leaves notes alone; DoCmdOmit deals with both beforehand.
void CTaviDoc::OmitSceneBody(CParagraph* scene)
{
    if (!scene || scene->IsOmitted() || !scene->HasSceneRecord())
        return;
    CParagraph* end = GetSceneEnd(scene);
    // A heading followed at once by the next scene has no body. It still gets an entry, with a
    // null chain, and so counts as omitted.
    CParagraph* first = scene->GetNext() != end ? scene->GetNext() : nullptr;
    CParagraph* last = nullptr;
    for (CParagraph* p = first; p && p != end; p = p->GetNext())
        last = p;
    if (m_undoSuspend == 0)
        UndoAdd(UT_OMIT_SCENE, GetParagraphIndex(scene), -1, 0);
    if (first)
        DetachParagraphs(first, last);
    m_omitted.AddEntry(scene, first);
    SetDeferredChange(DEFER_OMITTED);
    RelayoutParagraph(scene);
    NoteRevisionChange(scene);
    SetDocPosition(scene, 0);
    NotifyViews(nullptr, HINT_PARA_TEXT, scene);
}

void CTaviDoc::RestoreOmittedScene(CParagraph* scene)
{
    if (!scene || !scene->IsOmitted())
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_RESTORE_SCENE, GetParagraphIndex(scene), -1, 0);
    CParagraph* chain = m_omitted.TakeEntry(scene);
    // The chain is null for a scene omitted without a body. Then there is nothing to link back and
    // no need to retime.
    if (chain) {
        LinkParagraphChain(chain, scene);
        RetimeAndRefresh();
    }
    SetDeferredChange(DEFER_OMITTED);
    RelayoutParagraph(scene);
    NoteRevisionChange(scene);
    SetDocPosition(scene, 0);
    NotifyViews(nullptr, HINT_PARA_TEXT, scene);
}

// One command works both ways: an omitted scene is restored, and another is omitted after
// confirmation. It needs a locked draft and a scene whose number is locked.
void CTaviDoc::DoCmdOmit()
{
    if (!m_print.GetRevisionAnchor() || !m_curPara)
        return;
    TraceCommand("DoCmdOmit");
    CParagraph* scene = FindOmitScene();
    if (!scene || !(scene->GetFlags() & PARA_SCENE_LOCKED)) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    if (scene->GetType() == PT_SCENE)
        if (const CBreakdownPage* page = GetBreakdownPage(scene); page && page->IsShot()) {
            AfxMessageBox("Scenes that have been marked as shot in the schedule view can't be omitted");
            return;
        }
    if (scene->IsOmitted()) {
        // The group head is added first, so that the records made by the steps below follow it in
        // the undo list.
        UndoAddHeadAtPara(UG_RESTORE_SCENE, scene);
        RestoreOmittedScene(scene);
        // A scene back in the script is broken down and scheduled again.
        if (scene->GetType() == PT_SCENE)
            AddBreakdownPage(scene, false);
        PlayWaveSound(SOUND_SCENE);
        UpdateCurrentPara(nullptr, scene, 0);
        return;
    }
    // Both questions are asked before the undo head is added, so answering no to either leaves the
    // script and the undo list untouched.
    if (AfxMessageBox("Omit scene " + scene->GetSceneNumber() + "?", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    CParagraph* end = GetSceneEnd(scene);
    bool notes = false;
    for (CParagraph* p = scene->GetNext(); p && p != end && !notes; p = p->GetNext())
        notes = GetParaNote(p) != nullptr;
    if (notes && AfxMessageBox("Omitting this scene will erase one or more paragraph notes.", MB_OKCANCEL) != IDOK)
        return;
    UndoAddHeadAtPara(UG_OMIT, scene);
    // The notes go while the body is still linked in the script. Once it is detached, a walk from
    // the heading would no longer pass through it.
    RemoveNotesInRange(scene->GetNext(), end);
    // The heading takes back the extension it has in the locked draft. The change goes through the
    // usual setter and so gets its own undo record.
    if (const CParagraph* twin = scene->GetTwin())
        if (twin->GetSceneRecord() && twin->GetSceneRecord()->extension != scene->GetSceneRecord()->extension)
            SetSceneExtensionText(scene, twin->GetSceneRecord()->extension, true);
    OmitSceneBody(scene);
    // An omitted scene is no longer shot: its breakdown page leaves the schedule.
    if (scene->GetType() == PT_SCENE)
        RemoveBreakdownPage(scene, true);
    PlayWaveSound(SOUND_SCENE);
    UpdateCurrentPara(nullptr, scene, 0);
}

// Takes all scene records out of the script. Headings of omitted scenes are deleted, as their
// bodies are dropped with the list.
void CTaviDoc::ResetNumbering()
{
    TraceStep("Reset Numbering - Begin");
    for (CParagraph* p = GetFirstParagraph(); p;) {
        // The next paragraph is fetched first, because this one may be deleted below.
        CParagraph* next = p->GetNext();
        if (p->IsOmitted()) {
            // An omitted heading goes with the body the list keeps.
            m_omitted.RemoveEntry(m_omitted.FindEntry(p));
            // The last paragraph left in the script is not deleted but only loses its record, so
            // the script never becomes empty here.
            if (p->GetPrev() == &m_sentinel && !next) {
                p->RemoveSceneRecord();
            } else {
                DetachParagraphs(p, p);
                delete p;
            }
        } else {
            p->RemoveSceneRecord();
        }
        p = next;
    }
    m_omitted.Clear();
    TraceStep("Reset Numbering - End");
    NotifyViews(nullptr, HINT_DEFERRED_SCENE_NUMBERS);
}
