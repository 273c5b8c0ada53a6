// The document's menu commands that act on the script as a whole rather than on the caret:
// stepping through bookmarks and revisions, the automatic numbering switch, and the gates
// of the revision menu.
#include "document/CTaviDoc.h"

#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"

namespace {

// The next paragraph (the previous one, never the sentinel) that the test accepts.
template <class Test> CParagraph* Step(CParagraph* from, const CParagraph* sentinel, bool next, Test test)
{
    for (CParagraph* p = next ? from->GetNext() : from->GetPrev(); p && p != sentinel;
         p = next ? p->GetNext() : p->GetPrev())
        if (test(p))
            return p;
    return nullptr;
}

} // namespace

bool CTaviDoc::GotoFoundParagraph(CParagraph* para)
{
    if (!para) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    UpdateCurrentPara(nullptr, para, 1);
    GoToPosition(para, 0);
    return true;
}

bool CTaviDoc::GotoAdjacentBookmark(bool next)
{
    // Without a current paragraph the walk starts before the first one.
    CParagraph* from = m_curPara && IsParagraphInScript(m_curPara) ? m_curPara : &m_sentinel;
    if (!next && from == &m_sentinel)
        return GotoFoundParagraph(nullptr);
    return GotoFoundParagraph(Step(from, &m_sentinel, next, [](const CParagraph* p) { return p->IsBookmarked(); }));
}

// ---- the story forms' next and prior buttons

bool CTaviDoc::GotoParagraph(CParagraph* para, int activate)
{
    if (!para) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    UpdateCurrentPara(nullptr, para, activate);
    GoToPosition(para, 0);
    return true;
}

namespace {

// A text field with something in it but blanks.
bool HasText(const CElement* element, int field)
{
    if (!element)
        return false;
    CString text = element->GetName(field);
    return !text.Trim().IsEmpty();
}

} // namespace

bool CTaviDoc::GotoHeading(BYTE type, bool next, bool withNote)
{
    CParagraph* from = type == PT_SCENE      ? m_curScene
                       : type == PT_ACT      ? m_curAct
                       : type == PT_SEQUENCE ? m_curSequence
                                             : nullptr;
    if (type != PT_SCENE && type != PT_ACT && type != PT_SEQUENCE)
        return false;
    if (!from)
        from = m_curPara && IsParagraphInScript(m_curPara) ? m_curPara : &m_sentinel;
    if (!next && from == &m_sentinel)
        return GotoParagraph(nullptr, 0);
    return GotoParagraph(Step(from, &m_sentinel, next,
                              [&](const CParagraph* p) {
                                  return p->GetType() == type &&
                                         (!withNote || HasText(GetParaElement(p), DF_NOTES));
                              }),
                         0);
}

bool CTaviDoc::GotoNextHeading(BYTE type) { return GotoHeading(type, true, false); }
bool CTaviDoc::GotoPrevHeading(BYTE type) { return GotoHeading(type, false, false); }
bool CTaviDoc::GotoNextHeadingWithNote(BYTE type) { return GotoHeading(type, true, true); }
bool CTaviDoc::GotoPrevHeadingWithNote(BYTE type) { return GotoHeading(type, false, true); }

bool CTaviDoc::GotoSceneWithNote(bool next)
{
    CParagraph* from = m_curScene ? m_curScene : m_curPara && IsParagraphInScript(m_curPara) ? m_curPara : &m_sentinel;
    if (!next && from == &m_sentinel)
        return GotoParagraph(nullptr, 0);
    return GotoParagraph(Step(from, &m_sentinel, next,
                              [&](const CParagraph* p) {
                                  return p->GetType() == PT_SCENE && !p->IsOmitted() &&
                                         HasText(GetBreakdownPage(p), PF_NOTES);
                              }),
                         0);
}

bool CTaviDoc::GotoNextSceneWithNote() { return GotoSceneWithNote(true); }
bool CTaviDoc::GotoPrevSceneWithNote() { return GotoSceneWithNote(false); }

bool CTaviDoc::GotoNote(bool next)
{
    CParagraph* from = m_curPara && IsParagraphInScript(m_curPara) ? m_curPara : &m_sentinel;
    // A dialogue's note is its cue's: going back starts before the cue.
    if (!next && from->GetType() == PT_DIALOGUE && from->GetPrev() && from->GetPrev()->GetType() == PT_CUE)
        from = from->GetPrev();
    CParagraph* found = !next && from == &m_sentinel
                            ? nullptr
                            : Step(from, &m_sentinel, next,
                                   [](const CParagraph* p) { return (p->GetFlags2() & PARA2_HAS_NOTE) != 0; });
    if (found)
        if (IDocFrame* frame = GetFrame())
            frame->ActivateScriptView();
    return GotoParagraph(found, 0);
}

bool CTaviDoc::GotoNextNote() { return GotoNote(true); }
bool CTaviDoc::GotoPrevNote() { return GotoNote(false); }

bool CTaviDoc::GotoCue(bool next)
{
    auto* character = dynamic_cast<CCharacterResource*>(m_curCharacter);
    if (!character)
        return GotoParagraph(nullptr, 1);
    CParagraph* from = m_curPara && IsParagraphInScript(m_curPara) ? m_curPara : &m_sentinel;
    // Going back from a speech passes over its own cue.
    if (!next && from != &m_sentinel && from->GetPrev() && from->GetPrev()->GetType() == PT_CUE)
        from = from->GetPrev();
    CParagraph* cue = !next && from == &m_sentinel
                          ? nullptr
                          : Step(from, &m_sentinel, next, [character](const CParagraph* p) {
                                return p->GetType() == PT_CUE && character->MatchesCue(p->GetCueName());
                            });
    if (cue && cue->GetNext())
        cue = cue->GetNext();
    return GotoParagraph(cue, 1);
}

bool CTaviDoc::GotoNextCue() { return GotoCue(true); }
bool CTaviDoc::GotoPrevCue() { return GotoCue(false); }

bool CTaviDoc::GotoRevision(bool next, bool scenes)
{
    if (!IsRevisionNavigable()) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    // The matching is brought up to date first, so that every changed paragraph counts.
    IdleRepaginate(true);
    if (!m_curPara || !IsParagraphInScript(m_curPara))
        return GotoFoundParagraph(nullptr);
    return GotoFoundParagraph(Step(m_curPara, &m_sentinel, next, [scenes](const CParagraph* p) {
        return scenes ? p->StartsRevisedScene() : p->IsRevised() || p->IsOmittedSinceLock();
    }));
}

void CTaviDoc::OnToggleAutoNumber()
{
    if (!IsTrackingMode())
        return;
    if (m_autoNumber) {
        if (AfxMessageBox("If you disable auto-number, you'll have to manually number all new scenes and ensure that "
                          "the numbers are consecutive.",
                          MB_OKCANCEL) != IDOK)
            return;
        m_autoNumber = 0;
    } else {
        if (AfxMessageBox("Activating auto-number will recalculate all unlocked numbers, overwriting any numbers you "
                          "entered manually. This operation cannot be undone.",
                          MB_OKCANCEL) != IDOK)
            return;
        m_autoNumber = 1;
        RenumberUnlockedRuns();
    }
    TraceCommand("OnToggleAutoNumber");
    UndoFlushCue();
    // The switch is kept in the file.
    SetModifiedFlag(TRUE);
}

bool CTaviDoc::OnUpdateAutoNumber(bool& checked) const
{
    // Outside tracking every scene is numbered automatically, which the menu shows greyed.
    checked = !IsTrackingMode() || m_autoNumber != 0;
    return IsTrackingMode();
}

CParagraph* CTaviDoc::FindOmitScene() const
{
    // The numbered paragraph at or after the current one, before any heading: the body of
    // one scene never omits the next.
    for (CParagraph* p = m_curPara; p; p = p->GetNext()) {
        if (p != m_curPara && p->GetOutlineLevel() >= 2)
            break;
        if (p->HasSceneRecord())
            return p;
    }
    return nullptr;
}

bool CTaviDoc::OnUpdateOmitScene(bool& checked) const
{
    const CParagraph* scene = m_print.GetRevisionAnchor() && m_curPara ? FindOmitScene() : nullptr;
    const bool enabled = scene && (scene->GetFlags() & PARA_SCENE_LOCKED);
    checked = enabled && scene->IsOmitted();
    return enabled;
}

void CTaviDoc::OnFileSendMail()
{
    CWinAppEx* app = GetWinAppEx();
    if (!app || !app->CanSendMail())
        return;
    // The attachment is known by the script's title, with the extension of scripts.
    CString name = GetTitle();
    if (name.IsEmpty())
        name = "Untitled";
    if (name.Find('.') < 0)
        name += ".scp";
    name.Replace("/", "_");
    CString file = GetPathName();
    if (file.IsEmpty() || IsModified()) {
        // The script as it stands goes out from a copy in a private temporary folder; the
        // document keeps its path and its modified flag.
        const CString folder = app->MakeMailFolder();
        if (folder.IsEmpty()) {
            AfxMessageBox("Unable to create a temporary file for the mail.", MB_ICONWARNING);
            return;
        }
        file = folder + "/" + name;
        if (!SaveWithChecks(file, false, true, false))
            return;
    }
    TraceCommand("OnFileSendMail");
    app->SendMail(file, name, name, CString());
}
