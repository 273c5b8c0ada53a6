// The view hints, the deferred changes, the current-selection setters and the windows
// the document owns for them.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <algorithm>

namespace {

// The sheet kind that shows a resource element type.
int SheetKindOf(BYTE type) { return type == ET_SET ? int(ET_LOCATION) : int(type); }

} // namespace

// Sends a hint to the ordinary views, then to the two auxiliary windows that listen as well. The
// budget window hears only codes from HINT_BUDGET_FIRST up, so budget codes must stay at the top
// of the range. A window that is itself the sender is skipped.
void CTaviDoc::NotifyViews(const void* sender, int code, void* object)
{
    UpdateAllViews(sender, code, object);
    if (m_propSheet && static_cast<const void*>(m_propSheet) != sender)
        m_propSheet->OnDocumentHint(sender, code, object);
    if (code >= HINT_BUDGET_FIRST && m_budgetWindow && static_cast<const void*>(m_budgetWindow) != sender)
        m_budgetWindow->OnBudgetHint(code, object);
}

void CTaviDoc::UpdateAllTaviViews(const void* sender, int code, void* object)
{
    TraceStep("UpdateAllTaviViews");
    // The loop runs over a copy, so a view that registers or unregisters while handling the hint
    // does not invalidate the iteration.
    const std::vector<IScriptView*> views = m_scriptViews;
    for (IScriptView* view : views)
        if (static_cast<const void*>(view) != sender)
            view->OnScriptHint(sender, code, object);
}

// Null and already registered views are ignored, so a view gets a hint once however often it is
// added.
void CTaviDoc::AddScriptView(IScriptView* view)
{
    if (view && std::find(m_scriptViews.begin(), m_scriptViews.end(), view) == m_scriptViews.end())
        m_scriptViews.push_back(view);
}

void CTaviDoc::RemoveScriptView(IScriptView* view)
{
    m_scriptViews.erase(std::remove(m_scriptViews.begin(), m_scriptViews.end(), view), m_scriptViews.end());
}

// Sends the changes collected in m_deferred, lowest bit first. Bit n becomes the hint
// HINT_DEFERRED_FIRST + n, so a mask of 5 sends the hints for bits 0 and 2.
void CTaviDoc::FlushDeferredHints()
{
    if (!m_deferred)
        return;
    const DWORD bits = m_deferred;
    // Cleared first: a receiver that changes the model again is announced next time.
    m_deferred = 0;
    for (int bit = 0; bit < 7; bit++) {
        if (!(bits & (1u << bit)))
            continue;
        NotifyViews(nullptr, HINT_DEFERRED_FIRST + bit);
        if ((1u << bit) == DEFER_OMITTED) {
            // Scene-derived members are recomputed around the omitted scenes.
            CParagraph* current = m_curPara;
            // The paragraph is saved and the selection passes through null, so that setting it
            // again counts as a change of paragraph.
            UpdateCurrentPara(nullptr, nullptr);
            UpdateCurrentPara(nullptr, current);
        }
        if ((1u << bit) == DEFER_SCENE_NUMBERS)
            SetModifiedFlag(TRUE);
    }
}

// ---- setters

void CTaviDoc::SetCurrentElement(const void* sender, CElement* element)
{
    // While the selection is locked the call has no effect at all; even a running string edit is
    // left open.
    if (m_selectionLock > 0)
        return;
    // A running edit is ended while the old element is still current, and also when the same
    // element is selected again.
    EndStringEdit();
    if (element == m_curElement)
        return;
    CElement* previous = m_curElement;
    m_curElement = element;
    // The member already holds the new element here, so receivers get the previous one as the
    // hint's object.
    NotifyViews(sender, HINT_CURRENT_ELEMENT, previous);
}

// Shared by the character, location and resource setters. The member is passed by reference, so
// the assignment below changes the document's own field.
void CTaviDoc::SetCurrentResourceMember(const void* sender, CElement*& member, CElement* value, int kind, int code)
{
    if (m_selectionLock > 0)
        return;
    EndStringEdit();
    // An open sheet follows the kind of the selection, even if the value stays the same. The kinds
    // differ here, so the toggle argument cannot close the sheet without a replacement, and no
    // sheet is opened where none was open.
    if (m_propSheet && m_propSheet->GetKind() != kind)
        OpenPropertySheet(kind, true);
    if (value == member)
        return;
    CElement* previous = member;
    member = value;
    NotifyViews(sender, code, previous);
}

void CTaviDoc::SetCurrentCharacter(const void* sender, CElement* character)
{
    SetCurrentResourceMember(sender, m_curCharacter, character, ET_CHARACTER, HINT_CURRENT_CHARACTER);
}

void CTaviDoc::SetCurrentLocation(const void* sender, CElement* location)
{
    SetCurrentResourceMember(sender, m_curLocation, location, ET_LOCATION, HINT_CURRENT_LOCATION);
}

void CTaviDoc::SetCurrentResource(const void* sender, CElement* resource)
{
    SetCurrentResourceMember(sender, m_curResource, resource, ET_RESOURCE, HINT_CURRENT_RESOURCE);
}

// Picks the setter by element type. Sets share the current location with locations, and null
// leaves the selection alone.
void CTaviDoc::SetCurrentResourceElement(const void* sender, CElement* element)
{
    if (!element)
        return;
    switch (element->GetType()) {
    case ET_RESOURCE: SetCurrentResource(sender, element); break;
    case ET_LOCATION:
    case ET_SET: SetCurrentLocation(sender, element); break;
    case ET_CHARACTER: SetCurrentCharacter(sender, element); break;
    default: break;
    }
}

CStep* CTaviDoc::GetCurrentStep() const
{
    return m_curOutline && m_curOutline->GetType() == ET_STEP ? static_cast<CStep*>(m_curOutline) : nullptr;
}

// The innermost current heading wins: scene, then sequence, then act.
CParagraph* CTaviDoc::GetCurrentHeading() const
{
    return m_curScene ? m_curScene : m_curSequence ? m_curSequence : m_curAct;
}

// Falls back by detail, not by heading. A current scene without a detail gives the sequence's
// detail, so the result can belong to another level than GetCurrentHeading().
CElement* CTaviDoc::GetCurrentDetail() const
{
    return m_sceneDetail ? m_sceneDetail : m_sequenceDetail ? m_sequenceDetail : m_actDetail;
}

// ---- windows

void CTaviDoc::OpenPropertySheet(int kind, bool toggle)
{
    TraceStep("DoCmdProperties");
    // Sets are shown on the location sheet, so the kind is mapped before it is compared with the
    // open sheet's.
    if (kind == ET_SET)
        kind = ET_LOCATION;
    if (m_propSheet && m_propSheet->GetKind() == kind) {
        if (toggle) {
            // The member is cleared before the window is destroyed, so hints or a call to
            // OnDocWindowDestroyed() during the destruction no longer find it there.
            IResourceSheet* sheet = m_propSheet;
            m_propSheet = nullptr;
            sheet->DestroyDocWindow();
        }
        return;
    }
    if (m_propSheet) {
        IResourceSheet* sheet = m_propSheet;
        m_propSheet = nullptr;
        sheet->DestroyDocWindow();
    }
    // For a kind without a sheet, or without a frame, the old sheet is closed and none takes its
    // place.
    if ((kind == ET_RESOURCE || kind == ET_LOCATION || kind == ET_CHARACTER) && GetFrame())
        m_propSheet = GetFrame()->CreateResourceSheet(this, SheetKindOf(BYTE(kind)));
}

bool CTaviDoc::IsPropertySheetChecked(int kind) const { return m_propSheet && m_propSheet->GetKind() == kind; }

void CTaviDoc::ToggleBudgetWindow()
{
    if (m_budgetWindow) {
        IBudgetWindow* window = m_budgetWindow;
        m_budgetWindow = nullptr;
        window->DestroyDocWindow();
        return;
    }
    if (GetFrame())
        m_budgetWindow = GetFrame()->CreateBudgetWindow(this);
}

// Only forgets the pointer and destroys nothing, since the window is already going away by itself.
void CTaviDoc::OnDocWindowDestroyed(const IDocWindow* window)
{
    if (window == m_propSheet)
        m_propSheet = nullptr;
    if (window == m_budgetWindow)
        m_budgetWindow = nullptr;
    if (window == m_spellDialog)
        m_spellDialog = nullptr;
    if (window == m_auxWindow)
        m_auxWindow = nullptr;
}

void CTaviDoc::CloseAuxWindows()
{
    // The pointers are copied and the members cleared before the first window goes, so nothing
    // that runs during a destruction reaches a sibling through the document.
    IDocWindow* windows[] = {m_propSheet, m_budgetWindow, m_spellDialog, m_auxWindow};
    m_propSheet = nullptr;
    m_budgetWindow = nullptr;
    m_spellDialog = nullptr;
    m_auxWindow = nullptr;
    for (IDocWindow* window : windows)
        if (window)
            window->DestroyDocWindow();
}
