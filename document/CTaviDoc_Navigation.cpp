// The current paragraph and what follows from it: the headers above it, their details,
// the breakdown page, the location and the character; the element lookups it uses.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "content/CMappedElement.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "story/CStep.h"
#include "story/CThread.h"

namespace {

// A view reacting to a hint must not recompute the selection under the running one.
bool s_inUpdateCurrentPara = false;

// The hint carries the previous value, not the new one. The cast only removes const to fit the
// parameter of NotifyViews.
template <typename T>
void SendIfChanged(CTaviDoc& doc, const void* view, int code, T* previous, T* now)
{
    if (previous != now)
        doc.NotifyViews(view, code, const_cast<void*>(static_cast<const void*>(previous)));
}

} // namespace

// ---- lookups

CElement* CTaviDoc::GetParaElement(const CParagraph* para) const
{
    CElement* element = nullptr;
    return para && m_paraToElement.Lookup(para, element) ? element : nullptr;
}

// The map holds plain elements, so anything that is not a breakdown page is turned into null
// before the cast. Callers can rely on a non-null result being a real page.
CBreakdownPage* CTaviDoc::GetBreakdownPage(const CParagraph* sceneHeader) const
{
    CElement* page = nullptr;
    if (!sceneHeader || !m_paraToPage.Lookup(sceneHeader, page) || !page || page->GetType() != ET_BREAKDOWN_PAGE)
        return nullptr;
    return static_cast<CBreakdownPage*>(page);
}

CSetResource* CTaviDoc::GetPageSet(const CBreakdownPage* page) const { return page ? page->GetSet() : nullptr; }

// The first character in resource order whose cue matches wins; empty text matches nobody.
CCharacterResource* CTaviDoc::FindCastMember(const CString& text) const
{
    if (text.IsEmpty())
        return nullptr;
    for (CElement* e : m_resources)
        if (e->GetType() == ET_CHARACTER && static_cast<CCharacterResource*>(e)->MatchesCue(text))
            return static_cast<CCharacterResource*>(e);
    return nullptr;
}

// Works from the cue paragraph that GetCueOf returns for the paragraph, not from the paragraph's
// own text.
CCharacterResource* CTaviDoc::GetCueCharacter(const CParagraph* para) const
{
    const CParagraph* cue = para ? para->GetCueOf() : nullptr;
    return cue ? FindCastMember(cue->GetCueName()) : nullptr;
}

// The scene of a step is the nearest scene detail before it in script order. A step above the
// first scene, or one that is not in the list, gives null.
CElement* CTaviDoc::FindStepSceneDetail(const CElement* step) const
{
    const ELEMENT_NODE* node = m_scriptOrder.FindNode(step);
    for (node = node ? m_scriptOrder.GetPrevNode(node) : nullptr; node; node = m_scriptOrder.GetPrevNode(node))
        if (node->element->GetType() == ET_SCENE_DETAIL)
            return node->element;
    return nullptr;
}

// A current set is answered with the location it belongs to; any other value is returned as it is.
CElement* CTaviDoc::GetCurrentLocation() const
{
    if (m_curLocation && m_curLocation->GetType() == ET_SET)
        return static_cast<CSetResource*>(m_curLocation)->GetParent();
    return m_curLocation;
}

// ---- the current paragraph

int CTaviDoc::UpdateCurrentPara(const void* view, CParagraph* para, int activate)
{
    // Returns 0 when nothing was done because the selection is locked or an update is already
    // running, and 1 after a full pass, even if nothing changed.
    if (m_selectionLock > 0 || s_inUpdateCurrentPara)
        return 0;
    // Stays set until the end of the method. A return added in between must clear it, or every
    // later update would be refused.
    s_inUpdateCurrentPara = true;
    TraceStep("UpdateCurrentPara");
    // The words typed in the paragraph the caret word leaves are checked on the way out.
    UpdateCaretWord(nullptr);
    // Open edits are closed while the members still describe the old paragraph, before any of them
    // is replaced.
    EndStringEdit();
    TypeEnd(view);

    // A paragraph that is no longer in the script counts as no selection, which clears the headers
    // as well.
    if (!IsParagraphInScript(para))
        para = nullptr;
    // The old values are needed twice: to find out what changed and as the data of the hints.
    CParagraph* const oldPara = m_curPara;
    CParagraph* const oldScene = m_curScene;
    CParagraph* const oldSequence = m_curSequence;
    CParagraph* const oldAct = m_curAct;
    CElement* const oldCharacter = m_curCharacter;
    CElement* const oldLocation = m_curLocation;
    CElement* const oldPage = m_curPage;
    CElement* const oldOutline = m_curOutline;

    // A scene header above a sequence header belongs to an earlier sequence; the first
    // act header closes the walk.
    CParagraph *scene = nullptr, *sequence = nullptr, *act = nullptr;
    // The walk starts at the paragraph itself, so a heading is its own current heading. Going up
    // from a line directly under a sequence header, the sequence is met first and the scene above
    // it is ignored, leaving no current scene.
    for (CParagraph* p = para; p && p != &m_sentinel; p = p->GetPrev()) {
        const BYTE type = p->GetType();
        if (type == PT_SCENE && !scene && !sequence)
            scene = p;
        else if (type == PT_SEQUENCE && !sequence)
            sequence = p;
        else if (type == PT_ACT) {
            act = p;
            break;
        }
    }
    m_curPara = para;
    m_curScene = scene;
    m_curSequence = sequence;
    m_curAct = act;

    // A heading's detail and page may come after the heading became current (the upkeep
    // makes them once a typed paragraph turned into a heading): they are looked up again
    // every time, and a heading whose detail changed counts as a new current heading.
    CElement* const oldSceneDetail = m_sceneDetail;
    CElement* const oldSequenceDetail = m_sequenceDetail;
    CElement* const oldActDetail = m_actDetail;
    m_sceneDetail = GetParaElement(scene);
    m_sequenceDetail = GetParaElement(sequence);
    m_actDetail = GetParaElement(act);
    CBreakdownPage* page = GetBreakdownPage(scene);
    // The page is compared as well as the scene, so a strip board divider picked through
    // SelectBreakdownPage gives way to the scene's own page. When neither differs, a location
    // chosen separately is kept.
    if (scene != oldScene || page != m_curPage) {
        m_curPage = page;
        m_curLocation = GetPageSet(page);
    }

    // A paragraph without a known speaker leaves the last character current instead of clearing
    // it.
    if (CCharacterResource* character = GetCueCharacter(para))
        m_curCharacter = character;

    // The innermost heading decides. A scene whose detail does not exist yet gives null here, not
    // the sequence's detail.
    m_curOutline = scene ? m_sceneDetail : sequence ? m_sequenceDetail : act ? m_actDetail : nullptr;

    // Hints go out only after all members are set, so a view that reads the document while
    // handling one sees the complete new selection.
    if (oldPara != m_curPara) {
        NotifyViews(view, HINT_CURRENT_PARAGRAPH, oldPara);
        LearnFromParagraph(oldPara);
    }
    // When only the detail changed, the hint is sent with the same scene as its previous value, so
    // receivers cannot take that as a sign of a different scene.
    if (oldScene != m_curScene || oldSceneDetail != m_sceneDetail) {
        NotifyViews(view, HINT_CURRENT_SCENE, oldScene);
        if (IDocFrame* frame = GetFrame())
            frame->ShowSceneInPane(m_curScene);
        m_scenePos.Set(m_curScene, 0);
    }
    if (oldSequence != m_curSequence || oldSequenceDetail != m_sequenceDetail)
        NotifyViews(view, HINT_CURRENT_SEQUENCE, oldSequence);
    if (oldAct != m_curAct || oldActDetail != m_actDetail)
        NotifyViews(view, HINT_CURRENT_ACT, oldAct);
    SendIfChanged(*this, view, HINT_CURRENT_BREAKDOWN_PAGE, oldPage, m_curPage);
    SendIfChanged(*this, view, HINT_CURRENT_OUTLINE_ELEMENT, oldOutline, m_curOutline);
    SendIfChanged(*this, view, HINT_CURRENT_CHARACTER, oldCharacter, m_curCharacter);
    SendIfChanged(*this, view, HINT_CURRENT_LOCATION, oldLocation, m_curLocation);

    if (activate)
        if (IDocFrame* frame = GetFrame())
            frame->ActivateScriptView();
    s_inUpdateCurrentPara = false;
    return 1;
}

// Makes an element the current outline element and moves the script along with it where needed.
// Null clears the outline selection; an element that is in no list is ignored.
void CTaviDoc::SelectElement(const void* sender, CElement* element)
{
    if (m_selectionLock > 0)
        return;
    if (element && element->GetListRefs() == 0)
        return;
    EndStringEdit();
    if (element) {
        const BYTE type = element->GetType();
        // The order must follow the type values from ET_SCENE_DETAIL to ET_ACT_DETAIL, since the
        // type difference is the index.
        CElement* const current[] = {m_sceneDetail, m_sequenceDetail, m_actDetail};
        if (type >= ET_SCENE_DETAIL && type <= ET_ACT_DETAIL && element != current[type - ET_SCENE_DETAIL]) {
            // Moving to the heading's paragraph already sets the outline element and sends its
            // hints, so nothing is left to do here. A heading that is already current falls
            // through, which lets the outline go back from a step to its heading.
            UpdateCurrentPara(sender, static_cast<CMappedElement*>(element)->GetParagraph(), 0);
            return;
        }
        // The script moves to the step's scene first, which makes the scene's detail the outline
        // element. The code below then replaces it with the step, so this branch must not return
        // early.
        if (type == ET_STEP) {
            SetCurrentElement(sender, static_cast<CStep*>(element)->GetThread());
            CElement* detail = FindStepSceneDetail(element);
            if (detail && detail != m_sceneDetail)
                UpdateCurrentPara(sender, static_cast<CMappedElement*>(detail)->GetParagraph(), 0);
        }
    }
    if (element == m_curOutline)
        return;
    CElement* previous = m_curOutline;
    m_curOutline = element;
    NotifyViews(sender, HINT_CURRENT_OUTLINE_ELEMENT, previous);
}

// For a page with a scene, the move to its header sets the page and sends the hints. The page is
// set directly only for dividers, for null, or when the header is already the current paragraph.
void CTaviDoc::SelectBreakdownPage(const void* sender, CElement* page)
{
    if (m_selectionLock > 0 || page == m_curPage)
        return;
    if (page && page->GetListRefs() == 0)
        return;
    EndStringEdit();
    // A divider of the strip board has no scene to go to.
    if (page && page->HasFlag(ELF_MAPPED)) {
        CParagraph* scene = static_cast<CMappedElement*>(page)->GetParagraph();
        if (scene != m_curPara) {
            UpdateCurrentPara(sender, scene, 0);
            return;
        }
    }
    CElement* previous = m_curPage;
    m_curPage = page;
    NotifyViews(sender, HINT_CURRENT_BREAKDOWN_PAGE, previous);
}

// Clears each selected element that has left all lists. The members are read afresh at every test
// because an earlier call may already have replaced them: UpdateCurrentPara with null, for
// instance, drops the headings, the page and the outline element together.
void CTaviDoc::DropStaleSelection()
{
    auto stale = [](const CElement* e) { return e && e->GetListRefs() == 0; };
    if (stale(m_curElement))
        SetCurrentElement(nullptr, nullptr);
    if (stale(m_actDetail))
        UpdateCurrentPara(nullptr, nullptr);
    if (stale(m_curCharacter))
        SetCurrentCharacter(nullptr, nullptr);
    if (stale(m_curLocation))
        SetCurrentLocation(nullptr, nullptr);
    if (stale(m_curResource))
        SetCurrentResource(nullptr, nullptr);
    if (stale(m_curOutline))
        SelectElement(nullptr, nullptr);
    if (stale(m_curPage))
        SelectBreakdownPage(nullptr, nullptr);
    if (stale(m_sceneDetail) || stale(m_sequenceDetail))
        UpdateCurrentPara(nullptr, nullptr);
}

// Returns the first paragraph timed at or after ms: with timings 0, 4000 and 9000, 5000 gives the
// third. A time past the end gives the last paragraph, and only an empty script gives null.
CParagraph* CTaviDoc::FindParagraphAtTime(int ms) const
{
    CParagraph* last = nullptr;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetTiming() >= ms)
            return p;
        last = p;
    }
    return last;
}

// Scene numbers are compared as text, without outer spaces or case: "12a" finds "12A", but "012"
// does not find "12".
CParagraph* CTaviDoc::FindSceneByNumber(const CString& text) const
{
    CString wanted = text;
    wanted.Trim();
    if (wanted.IsEmpty())
        return nullptr;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (!p->HasSceneRecord())
            continue;
        CString number = p->GetSceneNumber();
        if (number.Trim().CompareNoCase(wanted) == 0)
            return p;
    }
    return nullptr;
}

// Starts at the neighbour of the current paragraph, so a heading does not find itself. Omitted
// headings are passed over, and reaching the sentinel returns false with the selection unchanged.
bool CTaviDoc::GotoAdjacentHeader(bool prior)
{
    CParagraph* para = m_curPara;
    if (!para || !IsParagraphInScript(para))
        return false;
    auto isHeading = [](const CParagraph* p) {
        const BYTE type = p->GetType();
        return (type == PT_SCENE || type == PT_ACT || type == PT_SEQUENCE || p->HasSceneRecord()) && !p->IsOmitted();
    };
    for (CParagraph* p = prior ? para->GetPrev() : para->GetNext(); p && p != &m_sentinel;
         p = prior ? p->GetPrev() : p->GetNext())
        if (isHeading(p)) {
            // The selection moves first and activates the script view, then the position is put at
            // the heading's first character.
            UpdateCurrentPara(nullptr, p, 1);
            SetDocPosition(p, 0);
            return true;
        }
    return false;
}
