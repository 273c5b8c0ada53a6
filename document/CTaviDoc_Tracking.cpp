// Revision tracking commands: switching tracking on and off, locking the printed pages
// as a draft, and taking a paragraph or a scene back to its locked text.
#include "document/CTaviDoc.h"

#include "common/CAppSettings.h"
#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "platform/base/AfxMessageBox.h"

namespace {

// A copy of a paragraph with its scene record (number, extension and level; an omitted
// copy comes back in the script).
CParagraph* CopyOf(const CParagraph* source)
{
    auto* copy = new CParagraph;
    copy->CopyPart(*source, 0, -1);
    // The scene fields are set one by one, and a record is added first if the copied part did not
    // bring one. The copy belongs to the caller until it is put into a list.
    if (const SCENE_RECORD* s = source->GetSceneRecord()) {
        SCENE_RECORD* r = copy->GetSceneRecord();
        if (!r) {
            copy->AddSceneRecord();
            r = copy->GetSceneRecord();
        }
        r->number = s->number;
        r->extension = s->extension;
        r->insertionLevel = s->insertionLevel;
    }
    return copy;
}

} // namespace

CParagraph* CTaviDoc::CopyParagraphRange(const CParagraph* first, const CParagraph* end)
{
    CParagraph* chain = nullptr;
    CParagraph* last = nullptr;
    // The end paragraph is not copied, and a null end means up to the end of the list. An empty
    // range gives null, so callers test the result before inserting it. The caller owns the
    // returned chain.
    for (const CParagraph* p = first; p && p != end; p = p->GetNext()) {
        CParagraph* copy = CopyOf(p);
        if (last) {
            last->SetNext(copy);
            copy->SetPrev(last);
        } else {
            chain = copy;
        }
        last = copy;
    }
    return chain;
}

void CTaviDoc::OnRevisionTrackingMode(bool ask)
{
    // A switch ends with saving the script, so it is refused while there is no path to save to.
    if (GetPathName().IsEmpty()) {
        AfxMessageBox("Revision tracking can't be activated for an untitled script.  Use the Save As command to "
                      "assign a title to your script, then try again.",
                      MB_ICONINFORMATION);
        return;
    }
    if (IsTrackingMode()) {
        // Giving up a draft that was locked needs the user's word, and a backup that
        // still holds it comes first: without one nothing is given up.
        if (ask && !m_print.ConfirmTurnOff())
            return;
        if (!DoLockBackup(false, "TRK OFF")) {
            AfxMessageBox("The revision tracking information could not be backed up, so revision tracking stays on.",
                          MB_ICONWARNING);
            return;
        }
        ClearAllLineMarks();
        ClearTwinLinks();
        m_print.TurnOffRevisionTracking();
        ResetNumbering();
        m_layoutSubMode = 0;
        CloseAuxWindows();
        // Emptying the history means that a switch of the mode cannot be undone, and that no older
        // entry is replayed against the renumbered script.
        UndoFlushCue();
    } else {
        m_autoNumber = 1;
        g_Settings.PrintBookmarks = 0;
        NumberScenesForTracking();
        m_print.StartRevisionTracking();
        NumberScenesBetween(&m_sentinel, nullptr, false);
        ClearTwinLinks();
    }
    PlayWaveSound(SOUND_REVISION_MODE);
    NotifyViews(nullptr, HINT_REVISION_MODE);
    // A switch that could not be saved must not look saved.
    const bool saved = m_revisionSave && m_revisionSave();
    // This flush covers the branch that turns tracking on, which has none of its own, and anything
    // recorded since the other branch flushed. It comes before the modified flag is settled.
    UndoFlushCue();
    if (saved) {
        SetModifiedFlag(FALSE);
    } else {
        SetModifiedFlag(TRUE);
        AfxMessageBox("The script could not be saved after switching revision tracking.", MB_ICONWARNING);
    }
    NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
}

bool CTaviDoc::LockPrintedDraft(bool lockAnswer)
{
    if (!m_print.MayLock())
        return false;
    // Declining leaves pages, undo history and file as they are. True is returned only after the
    // lock has been carried out, even if the save that follows fails.
    if (!lockAnswer) {
        AfxMessageBox("You have elected not to lock this print session. The program will assume that the pages you "
                      "printed have not been distributed.",
                      MB_ICONINFORMATION);
        return false;
    }
    // A backup either side of the lock keeps the draft as printed and as locked; a failed
    // backup has told the writer already and does not stop the lock.
    m_print.Lock([this](bool postLock, const CString& text) { DoLockBackup(postLock, text); });
    m_matchRequest = MATCH_NONE;
    NotifyViews(nullptr, HINT_PAGES_LOCKED);
    UndoFlushCue();
    // A missing save callback is passed over silently here, whereas OnRevisionTrackingMode counts
    // it as a failed save.
    if (m_revisionSave && !m_revisionSave())
        AfxMessageBox("The script could not be saved after locking the pages.", MB_ICONWARNING);
    return true;
}

// The revert methods test this before they use m_curPara, so the check for a current paragraph
// here also keeps them from following a null pointer.
bool CTaviDoc::IsRevisionNavigable() const { return m_print.GetRevisionAnchor() && m_curPara; }

CParagraph* CTaviDoc::FindNearbyTwin() const
{
    if (!m_curPara)
        return nullptr;
    if (m_curPara->GetTwin())
        return m_curPara->GetTwin();
    const CParagraph* back = m_curPara->GetPrev();
    const CParagraph* ahead = m_curPara->GetNext();
    // Looks up to four paragraphs each way, nearest first, and backward before forward at the same
    // distance. A twin one step ahead beats one two steps back, but with both at two steps the one
    // behind wins. Neighbours with the scene lock flag are passed over; the current paragraph's
    // own twin is taken whatever its flags.
    for (int i = 0; i < 4; i++) {
        if (back && back != &m_sentinel) {
            if (back->GetTwin() && !(back->GetFlags() & PARA_SCENE_LOCKED))
                return back->GetTwin();
            back = back->GetPrev();
        }
        if (ahead) {
            if (ahead->GetTwin() && !(ahead->GetFlags() & PARA_SCENE_LOCKED))
                return ahead->GetTwin();
            ahead = ahead->GetNext();
        }
    }
    return nullptr;
}

bool CTaviDoc::IsRevertSceneStart(const CParagraph* para) const
{
    if (!para || !para->HasSceneRecord())
        return false;
    if (para->GetFlags() & PARA_SCENE_LOCKED)
        return true;
    // A header without the lock flag counts only if nothing up to the next header has a twin. If a
    // new header was put in the middle of a locked scene, the paragraphs below it still have
    // twins, so FindRevertSceneBefore goes on back to the locked header.
    for (const CParagraph* p = para->GetNext(); p && !p->HasSceneRecord(); p = p->GetNext())
        if (p->GetTwin())
            return false;
    return true;
}

CParagraph* CTaviDoc::FindRevertSceneBefore(CParagraph* para) const
{
    for (CParagraph* p = para; p && p != &m_sentinel; p = p->GetPrev())
        if (IsRevertSceneStart(p))
            return p;
    return nullptr;
}

bool CTaviDoc::OnUpdateRevertPara() const
{
    return IsRevisionNavigable() && m_curPara->GetTwin() && m_curPara->IsRevised() && !m_curPara->IsOmitted();
}

void CTaviDoc::DoCmdRevertPara()
{
    if (!IsRevisionNavigable())
        return;
    CParagraph* para = m_curPara;
    CParagraph* twin = para->GetTwin();
    if (para->IsOmitted() || !twin || twin->GetType() != para->GetType())
        return;
    TraceCommand("DoCmdRevertPara");
    UndoAddHeadAtPara(UG_PARAGRAPH_REVERT, para);
    para->ClearLineMarkBits(true);
    // A scene header stays the same paragraph and only takes over text and extension. Other
    // paragraphs are exchanged for a fresh copy of the twin in the branch below.
    if (twin->HasSceneRecord()) {
        ReplaceParaText(para, twin->GetText(), twin->GetLength() - 1, true, 0, false);
        if (para->GetSceneRecord() && twin->GetSceneRecord()->extension != para->GetSceneRecord()->extension)
            SetSceneExtensionText(para, twin->GetSceneRecord()->extension, true);
    } else {
        CParagraph* copy = CopyOf(twin);
        // The formatting flags come from the locked twin, but its scene lock flag is left out and
        // the bookmark of the present paragraph is kept.
        copy->SetFlags(BYTE((twin->GetFlags() & ~PARA_SCENE_LOCKED) | (para->GetFlags() & PARA_BOOKMARK)));
        ReplaceParagraph(nullptr, para, copy);
        // The pair must be linked in both directions: the copy has to find its locked text, and
        // the twin has to lead to the copy instead of the paragraph it replaced.
        copy->SetTwin(twin);
        twin->SetTwin(copy);
        copy->SetFlags2(BYTE(copy->GetFlags2() | PARA2_TWIN_EQUAL | PARA2_CHANGED));
        twin->SetPairEqual();
        if (copy->GetType() == PT_DIALOGUE || copy->GetType() == PT_CUE)
            if (CParagraph* partner = copy->GetCueDialoguePartner())
                MatchDualFlags(partner, copy);
        // The old paragraph has been replaced, so the steps below must work on the copy.
        para = copy;
    }
    NoteRevisionChange(para);
    IdleRepaginate(true);
    PlayWaveSound(SOUND_REVERT);
    NotifyViews(nullptr, HINT_PARA_REVERTED);
}

bool CTaviDoc::OnUpdateRevertScene() const
{
    if (!IsRevisionNavigable())
        return false;
    CParagraph* start = IsRevertSceneStart(m_curPara) ? m_curPara : FindRevertSceneBefore(m_curPara);
    return start && start->GetTwin() && (start->GetFlags() & PARA_SCENE_LOCKED) &&
           !start->IsPairEqualWith(start->GetTwin()) && !start->IsOmitted() && !start->GetTwin()->IsOmitted();
}

void CTaviDoc::DoCmdRevertScene(const void* view)
{
    TraceCommand("DoCmdRevertScene");
    if (!IsRevisionNavigable() || m_curPara->IsOmitted()) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    CParagraph* start = IsRevertSceneStart(m_curPara) ? m_curPara : FindRevertSceneBefore(m_curPara);
    CParagraph* scriptEnd = nullptr;
    CParagraph* snapshotStart = nullptr;
    CParagraph* snapshotEnd = nullptr;
    // FindSnapshotScene fills in the two ends and the start of the locked scene. Both ends are the
    // paragraph behind the scene, or null at the end of the list, and are not part of it.
    if (!start || !(start->GetFlags() & PARA_SCENE_LOCKED) || start->IsOmitted() ||
        !FindSnapshotScene(start, scriptEnd, snapshotStart, snapshotEnd)) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    // A scene that was omitted in the locked draft cannot come back: refused before
    // anything changes, so that nothing is left half done.
    if (snapshotStart->IsOmitted()) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    // The group starts only after every refusal above, so a refused command leaves no empty step
    // in the history.
    UndoAddHeadAtPara(UG_SCENE_REVERT, start, view);
    if (start->HasSceneRecord() && snapshotStart->HasSceneRecord()) {
        if (!start->TextEqual(snapshotStart, false))
            ReplaceParaText(start, snapshotStart->GetText(), snapshotStart->GetLength() - 1, true, 0, false);
        if (snapshotStart->GetSceneRecord()->extension != start->GetSceneRecord()->extension)
            SetSceneExtensionText(start, snapshotStart->GetSceneRecord()->extension, true);
    }
    // The header stays and its old body is taken out before the locked one goes in, so the copies
    // land directly behind the header. With a script of H, a, b, N and a locked scene of H, x, the
    // run a to b is removed and the result is H, x, N. A scene without a body has nothing to
    // remove.
    if (start->GetNext() && start->GetNext() != scriptEnd) {
        CParagraph* last = start->GetNext();
        while (last->GetNext() && last->GetNext() != scriptEnd)
            last = last->GetNext();
        RemoveParagraphRange(start->GetNext(), last, false);
    }
    if (CParagraph* chain = CopyParagraphRange(snapshotStart->GetNext(), snapshotEnd))
        InsertParagraphChain(chain, start);
    NoteRevisionChange(start);
    RequestMatch(MATCH_ALL);
    IdleRepaginate(true);
    // The current paragraph may have been in the removed body, so the header becomes the current
    // one.
    UpdateCurrentPara(view, start);
    PlayWaveSound(SOUND_REVERT);
    NotifyViews(nullptr, HINT_SCENE_REVERTED);
}

TPrint::TITLE_FIELDS CTaviDoc::GetTitleFields() const
{
    TPrint::TITLE_FIELDS fields;
    for (int i = 0; i < TITLE_PAGE::COUNT; i++) {
        fields.text[i] = m_titlePage.text[i];
        fields.justify[i] = m_titlePage.justify[i];
    }
    for (int i = 0; i < 5; i++)
        fields.margin[i] = m_titlePage.margin[i];
    fields.revisionBlock = m_revisionBlock;
    // The logo choice comes from the application settings, while the other fields are taken from
    // the document.
    fields.logo = g_Settings.TLogo != 0;
    return fields;
}
