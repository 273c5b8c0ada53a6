// The explorer's user side: the common commands, clicks and keys, drag and drop by row
// thirds, renaming in place, Delete, the context menu, the status legend, hover tips and
// the print font.
#include "story/explorers/CExplorerView.h"

#include "common/Diagnostics.h"
#include "content/CMappedElement.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "story/explorers/IExplorerWindow.h"
#include "resources/CommandIds.h"

#include <algorithm>

namespace {

// Menus read a single '&' as the mark of a shortcut letter, so each one in a name is written
// twice: "R&D" becomes "R&&D" and shows as typed.
CString DoubleAmpersands(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); i++) {
        out += text[i];
        if (text[i] == '&')
            out += '&';
    }
    return out;
}

// Accepts null, so a row's parent can be tested without a check first. It is also the test made
// before an element is cast to CResource.
bool IsCategorised(const CElement* e) { return e && e->HasFlag(ELF_RESOURCE); }

} // namespace

void CExplorerView::BindBaseCommands()
{
    AddCommand(
        ID_EXPLORER_DELETE, [this] { OnEditDelete(); },
        [this](EXPLORER_CMD_UI& ui) {
            const CElement* e = GetItemElement(m_selected);
            const BYTE type = e ? e->GetType() : 0;
            ui.Enable(type == ET_SCENE_DETAIL || type == ET_STEP || type == ET_THREAD || type == ET_RESOURCE ||
                      type == ET_LOCATION || type == ET_CHARACTER);
        });
    // With an in-place editor open the window gives Copy, Cut and Paste to the editor.
    AddCommand(ID_EDIT_COPY, [this] {
        // A row that holds a paragraph is copied in preference to the document's selection, which
        // is used when the row has none. From outline level 2 up the copy runs to the end of the
        // section, otherwise it covers the one paragraph.
        CParagraph* para = GetItemParagraph(m_selected);
        if (para) {
            CParagraph* last = para;
            if (para->GetOutlineLevel() >= 2)
                last = CTaviDoc::GetSectionLast(para);
            // A section with no last paragraph falls back to the heading alone.
            if (!last)
                last = para;
            // The end position is the index of the last character: a length of 12 gives 11, and an
            // empty paragraph is held at 0 instead of -1.
            m_doc->ClipboardStore(DocPos(para, 0), DocPos(last, std::max(0, last->GetLength() - 1)));
        } else if (!m_doc->GetSelStart().IsEmpty() && !m_doc->GetSelEnd().IsEmpty()) {
            m_doc->ClipboardStore(m_doc->GetSelStart(), m_doc->GetSelEnd());
        } else {
            ErrorSound();
        }
    });
    // The tree itself has nothing to cut or paste into, so both commands just sound the error.
    AddCommand(ID_EDIT_CUT, [this] { ErrorSound(); });
    AddCommand(ID_EDIT_PASTE, [this] { ErrorSound(); });
    AddCommand(
        ID_BOOKMARK_TOGGLE, [this] { m_doc->DoCmdToggleBm(GetItemParagraph(m_selected)); },
        [this](EXPLORER_CMD_UI& ui) { ui.Enable(GetItemParagraph(m_selected) != nullptr); });
    AddCommand(
        ID_CLEAR_CHILD_BOOKMARKS, [this] { m_doc->DoCmdBMClearChildren(GetItemParagraph(m_selected)); },
        [this](EXPLORER_CMD_UI& ui) {
            const CParagraph* current = m_doc->GetCurrentPara();
            ui.Enable(GetItemParagraph(m_selected) && current && current->SectionHasBookmark());
        });
    AddCommand(
        ID_BOOKMARK_SCENES, [this] { m_doc->DoCmdBookmarkScenes(GetItemElement(m_selected)); },
        [this](EXPLORER_CMD_UI& ui) { ui.Enable(IsCategorised(GetItemElement(m_selected))); });
    AddCommand(
        ID_ADD_RESOURCE_TO_SCENE,
        [this] {
            CElement* e = GetItemElement(m_selected);
            // This test must stay ahead of the cast to CResource below.
            if (!IsCategorised(e)) {
                ErrorSound();
                return;
            }
            const CString name = e->GetName();
            m_doc->DoCmdAddSceneResource(static_cast<CResource*>(e)->GetCategory(), name,
                                         m_doc->GetResourceQuantityNearCaret(name));
        },
        [this](EXPLORER_CMD_UI& ui) {
            ui.Enable(IsCategorised(GetItemElement(m_selected)) && m_doc->GetCurrentBreakdownPage() != nullptr);
        });
    AddCommand(ID_EXPLORER_RENAME, [this] { OnRename(); });
    AddCommand(ID_SYNC_EXPLORER, [this] { SyncToElement(NoElement, false); });
    AddCommand(ID_COLLAPSE_EXPLORER, [this] { CollapseAll(); });
    AddCommand(ID_EXPAND_LEVEL_ONE, [this] { ExpandToLevel(1); });
    AddCommand(ID_EXPAND_LEVEL_TWO, [this] { ExpandToLevel(2); });
}

// ---- keys and clicks

bool CExplorerView::OnKey(int key)
{
    // While the view is being torn down the key is reported as handled, so nothing further is done
    // with it here.
    if (m_destroying)
        return true;
    switch (key) {
    case EXK_ESCAPE:
        if (m_window)
            m_window->CloseTip();
        // The tip closes in either case, but during a label edit Escape is left to the editor, and
        // during a refresh the selection is not touched.
        if (m_labelEditActive || m_refreshing)
            return false;
        SelectItem(nullptr);
        return true;
    case EXK_DELETE:
        // Delete must reach the label editor as a text key, or it would delete the element being
        // renamed.
        if (m_labelEditActive)
            return false;
        OnEditDelete();
        return true;
    default: return false;
    }
}

bool CExplorerView::OnLeftButtonDown(EXPLORER_ITEM* hit, bool onItemPart, DWORD now)
{
    if (m_window)
        m_window->CloseTip();
    if (IgnoresClicks())
        return true;
    // Only a click on the row that is already selected is examined here. A click on another row
    // returns false and carries on, to be activated from OnSelectionChanged.
    if (hit && onItemPart && hit == m_selected) {
        // The flag is read after this call, so a refill requested by the activation itself also
        // holds back the label edit. The 200 is compared with the difference of two tick values,
        // so a click 150 after activation is swallowed and one at 250 goes through.
        ActivateItem(hit);
        // A click that only brought the explorer forward starts no label edit.
        if ((m_flags & ERF_REFILL) || now - m_activationTime < 200)
            return true;
    }
    return false;
}

void CExplorerView::OnSelectionChanged(EXPLORER_ITEM* item, bool byUser)
{
    if (m_destroying)
        return;
    // m_selected follows each reported change, whoever made it, because the commands read it. The
    // row is activated only when the user made the change.
    m_selected = item;
    if (byUser)
        ActivateItem(item);
}

void CExplorerView::OnRightButtonDown(EXPLORER_ITEM* hit)
{
    if (IgnoresClicks() || !hit)
        return;
    // Selecting the row matters for the menu: AddContextMenuItems builds its entries from
    // m_selected, not from the row under the mouse.
    ActivateItem(hit);
    SelectItem(hit);
}

bool CExplorerView::OnDoubleClick(EXPLORER_ITEM* hit)
{
    // True ends the handling of the click. False, returned further down for rows with no action of
    // their own, leaves it to the caller.
    if (IgnoresClicks() || !hit)
        return true;
    IDocFrame* frame = CTaviDoc::GetFrame();
    auto activate = [frame](const char* viewClass) {
        if (frame)
            frame->ActivateViewTabOf(viewClass);
    };
    // A paragraph row keeps the paragraph's address in its payload. The script view is activated
    // first and the notes view second, so a paragraph with a note ends on its note.
    if (hit->Kind() == EIK_PARAGRAPH) {
        activate("CTaviView");
        if (reinterpret_cast<const CParagraph*>(hit->payload)->GetFlags2() & PARA2_HAS_NOTE)
            activate("CNotesFormView");
        return true;
    }
    CElement* e = GetItemElement(hit);
    if (!e)
        return false;
    switch (e->GetType()) {
    case ET_SCENE_DETAIL:
        // An omitted scene has no form to open.
        if (IsOmittedMark(hit))
            return false;
        activate(m_doc->IsTrackingMode() ? "CBreakdownHeaders" : "CSceneFormView");
        return true;
    case ET_SEQUENCE_DETAIL: activate("CSequenceFormView"); return true;
    case ET_ACT_DETAIL: activate("CActFormView"); return true;
    case ET_STEP: activate("CStepView"); return true;
    case ET_THREAD: m_doc->DoCmdThreadProps(e); return true;
    case ET_RESOURCE:
    case ET_LOCATION:
    case ET_SET:
    case ET_CHARACTER:
        // OpenPropertySheet is given a type and no element, so the row is activated before the
        // sheet opens.
        ActivateItem(hit);
        m_doc->OpenPropertySheet(e->GetType(), false);
        return true;
    default: return false;
    }
}

int CExplorerView::GetCursorOver(EXPLORER_ITEM* item, bool onIcon, bool onLabel) const
{
    if (!item)
        return ECUR_DEFAULT;
    // The drag cursor is limited to the icon. The label of a draggable row still shows the label
    // cursor.
    if (onIcon && item != m_root && CanDrag(item))
        return ECUR_DRAG_HANDLE;
    return onIcon || onLabel ? ECUR_LABEL : ECUR_DEFAULT;
}

// ---- drag and drop

bool CExplorerView::CanDrag(EXPLORER_ITEM*) const { return false; }

// Refuses every drop. Callers treat a code above 0 as an accepted position. The last argument
// tells a trial (true, as in DragOver) from the real move (false, as in EndDrag), so a trial must
// change nothing.
int CExplorerView::Drop(EXPLORER_ITEM*, EXPLORER_ITEM*, bool, bool, bool) { return EDP_REFUSED; }

bool CExplorerView::BeginDrag(EXPLORER_ITEM* item)
{
    if (m_destroying || (m_flags & ERF_REFILL) || !item || item == m_root || !CanDrag(item))
        return false;
    // A set m_dragSource is what marks a drag in progress: DragOver, OnTimerTick, EndDrag and
    // GetStatusText all test it.
    m_dragSource = item;
    SelectItem(item);
    m_dropTarget = nullptr;
    m_dropPosition = EDP_NONE;
    m_autoScroll = 0;
    return true;
}

int CExplorerView::ZoneOf(int yInRow, int rowHeight)
{
    // For a row 16 high the third is 5: 0 to 4 is above, 5 to 10 is onto, 11 to 15 is below. The
    // minimum of 1 keeps both edges on tiny rows: at height 2, 0 is above and 1 is below.
    const int third = std::max(1, rowHeight / 3);
    if (yInRow < third)
        return EDP_ABOVE;
    if (yInRow >= rowHeight - third)
        return EDP_BELOW;
    return EDP_ONTO;
}

int CExplorerView::DragOver(EXPLORER_ITEM* target, int zone, int y, int height)
{
    if (!m_dragSource)
        return ECUR_DEFAULT;
    // Near an edge the speed is 1 row, and 3 when the mouse is well outside; the sign is positive
    // at the top. With height 300, y = 5 gives 1, y = 295 gives -1, y = 320 gives -3 and y = 150
    // gives 0.
    m_autoScroll = y < -20 ? 3 : y <= 9 ? 1 : y >= height + 20 ? -3 : y >= height - 10 ? -1 : 0;
    EXPLORER_ITEM* newTarget = nullptr;
    int position = EDP_NONE;
    // No target is offered while scrolling, since the rows are moving under the mouse, nor on the
    // dragged row itself.
    if (m_autoScroll == 0 && target && target != m_dragSource) {
        // A trial call: it asks whether and where the source would land, without moving it.
        const int code = Drop(m_dragSource, target, zone == EDP_ABOVE, zone == EDP_BELOW, true);
        if (code > 0) {
            newTarget = target;
            position = code;
        }
    }
    // Repaints happen only on a change, as this runs for each mouse move. The members are set
    // before the repaints so that a row drawn during them finds the new state.
    if (newTarget != m_dropTarget || position != m_dropPosition) {
        EXPLORER_ITEM* old = m_dropTarget;
        m_dropTarget = newTarget;
        m_dropPosition = position;
        if (m_window) {
            if (old)
                m_window->RepaintItem(old);
            if (newTarget)
                m_window->RepaintItem(newTarget);
        }
    }
    return newTarget ? ECUR_DROP : ECUR_NO_DROP;
}

void CExplorerView::OnTimerTick()
{
    // The sign is turned round for ScrollRows: m_autoScroll is 3 above the view, which scrolls by
    // -3.
    if (m_dragSource && m_autoScroll && m_window)
        m_window->ScrollRows(-m_autoScroll);
}

void CExplorerView::EndDrag(EXPLORER_ITEM* target, int zone)
{
    EXPLORER_ITEM* source = m_dragSource;
    if (!source)
        return;
    // An empty m_dropTarget means the last DragOver found no accepted place, or was scrolling, so
    // the release drops nothing.
    if (m_dropTarget) {
        const bool above = zone == EDP_ABOVE, below = zone == EDP_BELOW;
        // The trial is repeated because the row and zone of the release come from the caller and
        // need not be those of the last DragOver.
        const int code = target && target != source ? Drop(source, target, above, below, true) : 0;
        if (code > 0) {
            // From here the member, not the local target, tells whether the row still exists after
            // the move.
            m_dropTarget = target;
            SelectItem(nullptr);
            MarkItem(source);
            Drop(source, target, above, below, false);
            // The drop's hints may have freed the row (FreeItem clears the target then).
            if (m_dropTarget && m_window)
                m_window->RepaintItem(m_dropTarget);
        }
    }
    // Reached after a drop and after a refusal alike, so the drag state is cleared on both paths.
    CancelDrag();
}

void CExplorerView::CancelDrag()
{
    // The old target is kept so that it can be repainted once the members are cleared, which
    // removes its drop mark.
    EXPLORER_ITEM* old = m_dropTarget;
    m_dragSource = m_dropTarget = nullptr;
    m_dropPosition = EDP_NONE;
    m_autoScroll = 0;
    if (old && m_window)
        m_window->RepaintItem(old);
}

// ---- renaming

bool CExplorerView::CanRenameItem(const EXPLORER_ITEM* item) const
{
    if (!item || item == m_root || item->Kind() == EIK_ROOT)
        return false;
    // For these rows the payload is a category number, not a pointer. Numbers below 20 are fixed;
    // EndLabelEdit and GetDeleteText use the same limit.
    if (item->Kind() == EIK_NUMBER)
        return item->payload >= 20;
    const bool revised = m_doc->IsRevisedDraft();
    if (const CParagraph* para = GetItemParagraph(item)) {
        // In a revised draft script text cannot be edited from the tree. Some elements still can
        // be renamed, as decided at the end of this method.
        if (revised)
            return false;
        // A scene listed under a set is only a reference there, so its heading is not edited from
        // that row.
        const CElement* parent = GetItemElement(item->parent);
        if (para->GetType() == PT_SCENE && parent && parent->GetType() == ET_SET)
            return false;
        // A cue row edits the dialogue that belongs to the cue, so a cue without dialogue has
        // nothing to edit.
        if (para->GetType() == PT_CUE)
            return DialogueOfCue(para) != nullptr;
        return true;
    }
    const CElement* e = GetItemElement(item);
    if (!e)
        return false;
    if (!revised)
        return true;
    // In a revised draft a character with more than one list reference keeps its name, as does any
    // set. Other elements may still be renamed.
    if (e->GetType() == ET_CHARACTER && e->GetListRefs() > 1)
        return false;
    return e->GetType() != ET_SET;
}

bool CExplorerView::BeginLabelEdit(EXPLORER_ITEM* item, CString& text, bool& upperCase)
{
    upperCase = false;
    // Refuses while the tree is locked or waiting for a refill, since the row could vanish under
    // the open editor.
    if (m_destroying || m_lockCount > 0 || (m_flags & ERF_REFILL) || !item || !CanRenameItem(item))
        return false;
    // Built in a local and stored only on success, so a refused edit leaves m_edit as it was.
    EDIT edit{item->Kind(), item->payload, nullptr, nullptr};
    if (item->Kind() == EIK_NUMBER) {
        text = m_doc->GetCategoryName(int(item->payload));
    } else if (CParagraph* para = GetItemParagraph(item)) {
        // Must match CanRenameItem: for a cue the text offered, and the paragraph later written,
        // is the dialogue.
        CParagraph* shown = para->GetType() == PT_CUE ? DialogueOfCue(para) : para;
        if (!shown)
            return false;
        text = shown->GetPlainText();
        text.TrimRight();
        // Judged by the row's own paragraph: scene headings are typed in capitals, dialogue shown
        // on a cue row is not.
        upperCase = para->GetType() == PT_SCENE;
        edit.paragraph = shown;
    } else if (CElement* e = GetItemElement(item)) {
        text = e->GetName();
        upperCase = e->GetType() == ET_CHARACTER || e->GetType() == ET_SET;
        edit.element = e;
    } else {
        return false;
    }
    m_edit = edit;
    m_labelEditActive = true;
    return true;
}

// EndLabelEdit asks this before it uses the stored element and again after the rename. On false
// the pointer must not be followed.
bool CExplorerView::IsElementInDocument(const CElement* element) const
{
    // Pointer comparisons only: an element that left every list may be gone.
    for (CElementList* list : {&m_doc->GetResourceList(), &m_doc->GetThreadList(), &m_doc->GetOutlineElementList(),
                               &m_doc->GetChronoList()})
        for (CElement* e : *list)
            if (e == element)
                return true;
    return false;
}

void CExplorerView::EndLabelEdit(EXPLORER_ITEM*, const CString& edited, bool cancelled)
{
    // What was edited is what the edit began on: the tree may have been asked to rebuild
    // meanwhile (its items are dead then), and the element may have left the document.
    const EDIT edit = m_edit;
    // The state is cleared before any command runs, so whatever the command triggers in this view
    // finds no edit open.
    m_edit = EDIT{};
    m_labelEditActive = false;
    if (cancelled || m_destroying || !edit.payload)
        return;
    CString text = edited;
    text.Trim();
    // A blank entry leaves the old text in place.
    if (text.IsEmpty())
        return;
    if (edit.kind == EIK_NUMBER) {
        if (edit.payload >= 20)
            m_doc->DoCmdRenameRescat(int(edit.payload), text);
        return;
    }
    if (edit.paragraph) {
        // The paragraph may have left the script while the editor was open, so it is checked
        // before it is used.
        if (!m_doc->IsParagraphInScript(edit.paragraph))
            return;
        m_doc->DoCmdSetDocParaText(this, edit.paragraph, text);
        // Shown here by its own row (a heading) or its cue's (dialogue under a character).
        RefreshElementItems(edit.paragraph, true);
        // A cue row shows this dialogue as its label, so it has to be refreshed as well as the
        // paragraph's own row.
        if (const CParagraph* cue = edit.paragraph->GetCueOfDialogue())
            RefreshElementItems(cue, true);
        return;
    }
    CElement* e = edit.element;
    if (!e || !IsElementInDocument(e))
        return;
    bool renamed = false;
    // Locations, sets and characters have rename commands of their own. Any other element just has
    // its name field set.
    switch (e->GetType()) {
    case ET_LOCATION: renamed = m_doc->DoCmdRenameLocation(this, e, text); break;
    case ET_SET: renamed = m_doc->DoCmdRenameSet(this, e, text); break;
    case ET_CHARACTER: renamed = m_doc->DoCmdRenameCharacter(this, e, text); break;
    default: renamed = m_doc->DoCmdSetString(this, e, EF_NAME, text); break;
    }
    // The commands leave their sender out of the text hint: this tree shows the new name
    // itself (a merge into another element has freed e, and its hints rebuild the tree).
    if (renamed && IsElementInDocument(e))
        RepaintPayloadItems(reinterpret_cast<intptr_t>(e));
}

void CExplorerView::OnRename()
{
    // The refresh comes first because it can replace rows, and because BeginLabelEdit refuses
    // while a refill is pending. m_selected is read only afterwards.
    FlushPendingRefresh(true);
    if (m_selected && CanRenameItem(m_selected) && m_window)
        m_window->EditLabel(m_selected);
    else
        ErrorSound();
}

void CExplorerView::EditNewItem(CElement* element)
{
    // Brings the tree up to date so that the new element has a row to look up. If it still has
    // none, nothing is edited.
    FlushPendingRefresh(true);
    EXPLORER_ITEM* item = LookupItem(element);
    if (!item || !m_window)
        return;
    if (item->HasChildren())
        ExpandItem(item, true);
    SelectItem(item);
    // The new item stays selected: no pending selection moves the user away from it.
    m_flags &= WORD(~ERF_SELECTION);
    m_window->EnsureVisible(item);
    m_window->EditLabel(item);
}

// ---- Delete

void CExplorerView::OnEditDelete()
{
    EXPLORER_ITEM* item = m_selected;
    CElement* e = GetItemElement(item);
    if (!e) {
        ErrorSound();
        return;
    }
    // The meaning of Delete depends on the parent row. A scene listed under a resource, location
    // or character loses that resource but stays in the script; elsewhere the element itself is
    // deleted.
    CElement* owner = GetItemElement(item->parent);
    // Sets are left out, so a scene under a set goes on to the switch and ends in the error sound.
    if (e->GetType() == ET_SCENE_DETAIL && IsCategorised(owner) && owner->GetType() != ET_SET) {
        CBreakdownPage* page = m_doc->GetBreakdownPage(static_cast<CMappedElement*>(e)->GetParagraph());
        // The tree is refreshed only if the command reports a change. The sound is for a scene
        // with no breakdown page; a command that returns false ends quietly.
        if (page &&
            m_doc->DoCmdRemoveSceneResource(static_cast<CResource*>(owner)->GetCategory(), owner->GetName(), page))
            FlushPendingRefresh();
        else if (!page)
            ErrorSound();
        return;
    }
    switch (e->GetType()) {
    case ET_STEP:
        m_doc->DoCmdRemoveOutlineElement(e, false);
        FlushPendingRefresh();
        break;
    case ET_THREAD: m_doc->DoCmdRemoveThread(static_cast<CThread*>(e)); break;
    case ET_RESOURCE:
    case ET_LOCATION:
    case ET_SET:
    case ET_CHARACTER:
        // The element may be gone after this call, so neither e nor the row is used again.
        m_doc->DoCmdDeleteResource(e);
        FlushPendingRefresh();
        break;
    default: ErrorSound(); break;
    }
}

// An empty result means there is no Delete to offer: AddContextMenuItems then omits the entry and
// GetStatusText omits the legend.
CString CExplorerView::GetDeleteText(EXPLORER_ITEM* item) const
{
    if (!item)
        return CString();
    if (item->Kind() == EIK_NUMBER)
        return item->payload >= 20 ? CString("Delete Resource Category") : CString();
    const CElement* e = GetItemElement(item);
    if (!e)
        return CString();
    const CElement* owner = GetItemElement(item->parent);
    // The same test as in OnEditDelete. Keep the two alike, or the wording will promise a
    // different action from the one carried out.
    if (e->GetType() == ET_SCENE_DETAIL && IsCategorised(owner) && owner->GetType() != ET_SET) {
        if (owner->GetType() == ET_CHARACTER) {
            const CBreakdownPage* page = m_doc->GetBreakdownPage(static_cast<const CMappedElement*>(e)->GetParagraph());
            // A character that the page counts at least once gets no text, so a count of 2 hides
            // the entry and a count of 0 shows it.
            if (!page || page->GetResourceCount(static_cast<const CResource*>(owner)) > 0)
                return CString();
        }
        return "Remove \"" + owner->GetName() + "\" From Scene";
    }
    switch (e->GetType()) {
    case ET_STEP: return "Delete Step";
    case ET_THREAD: return "Delete Thread";
    default:
        if (IsCategorised(e) && e->GetType() != ET_SET)
            return "Delete \"" + e->GetName() + "\"";
        return CString();
    }
}

// ---- the context menu and the legend

CString CExplorerView::ItemKindWord(const EXPLORER_ITEM* item) const
{
    // The item must not be null. The result is placed after "Rename ", giving "Rename Step" or,
    // for a named element, its name in quotes.
    if (item->Kind() == EIK_NUMBER)
        return "Resource Category";
    if (GetItemParagraph(item))
        return CString();
    const CElement* e = GetItemElement(item);
    if (!e)
        return CString();
    switch (e->GetType()) {
    case ET_STEP: return "Step";
    case ET_THREAD: return "Thread";
    case ET_SET: return "Set";
    default: return "\"" + e->GetName() + "\"";
    }
}

void CExplorerView::AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu)
{
    EXPLORER_ITEM* item = m_selected;
    if (item) {
        const CString remove = GetDeleteText(item);
        // The part after the tab is the shortcut column of the menu. Names go through
        // DoubleAmpersands because they can contain '&'.
        if (!remove.IsEmpty())
            menu.push_back({ID_EXPLORER_DELETE, DoubleAmpersands(remove) + "    \tDel"});
        if (CanRenameItem(item)) {
            CString text = GetItemParagraph(item) ? CString("Edit Paragraph") : "Rename " + ItemKindWord(item);
            menu.push_back({ID_EXPLORER_RENAME, DoubleAmpersands(text) + "   \tF2"});
        }
        if (const CParagraph* para = GetItemParagraph(item)) {
            menu.push_back({ID_BOOKMARK_TOGGLE, "Toggle Bookmark    \tAlt+F2"});
            // The same levels for which Copy takes in the whole section.
            if (para->GetOutlineLevel() > 1)
                menu.push_back({ID_CLEAR_CHILD_BOOKMARKS, "Clear Child Bookmarks"});
            const char* copy = para->GetType() == PT_SCENE      ? "Copy Scene"
                               : para->GetType() == PT_ACT      ? "Copy Act"
                               : para->GetType() == PT_SEQUENCE ? "Copy Sequence"
                                                                : nullptr;
            // Only scene, act and sequence headings get a copy entry; id 0 stands for a separator.
            if (copy) {
                if (!menu.empty())
                    menu.push_back({0, CString()});
                menu.push_back({ID_EDIT_COPY, CString(copy) + "    \tCtrl+C"});
            }
        }
    }
    // The separator is added only if something precedes it, so with no row selected the menu
    // starts at Split Explorer.
    if (!menu.empty())
        menu.push_back({0, CString()});
    menu.push_back({ID_SPLIT_EXPLORER, "Split Explorer    \tShift+F11"});
    menu.push_back({0, CString()});
    menu.push_back({ID_VIEW_FONT, "Font..."});
    menu.push_back({ID_VIEW_OPTIONS, "Options..."});
}

std::vector<EXPLORER_MENU_ITEM> CExplorerView::BuildContextMenu()
{
    std::vector<EXPLORER_MENU_ITEM> menu;
    // During teardown the list stays empty, as the rows can no longer be relied on.
    if (!m_destroying)
        AddContextMenuItems(menu);
    return menu;
}

CString CExplorerView::GetStatusText() const
{
    // Returns before any row is read, since a pending rebuild may have left m_dragSource and
    // m_selected out of date.
    if (m_flags & ERF_REBUILD)
        return CString();
    // A drag takes the place of the Delete legend. A row without an element is named by its own
    // text.
    if (m_dragSource) {
        const CElement* e = GetItemElement(m_dragSource);
        return CString("DRAGGING") + ":  " + (e ? e->GetName() : GetItemText(m_dragSource));
    }
    const CString remove = GetDeleteText(m_selected);
    return remove.IsEmpty() ? CString() : "  DEL=" + remove;
}

// ---- hover tips

bool CExplorerView::GetItemTip(const EXPLORER_ITEM* item, CString& title, CString& text) const
{
    // Cleared before the first return, so a false result leaves both strings empty.
    title.Empty();
    text.Empty();
    if (!item || m_destroying || item->Kind() == EIK_ROOT)
        return false;
    if (const CParagraph* para = GetItemParagraph(item)) {
        title = m_doc->GetHeadingLabel(para, 2);
        title.Trim();
        if (title.IsEmpty())
            title = "[empty paragraph]";
        // The flag saves a lookup for paragraphs without a note, and the lookup's result is still
        // checked for null.
        if (para->GetFlags2() & PARA2_HAS_NOTE)
            if (const CElement* note = m_doc->GetParaNote(para))
                text = note->GetName(EF_NOTE_TEXT);
        return true;
    }
    const CElement* e = GetItemElement(item);
    if (!e)
        return false;
    title = e->GetName();
    if (title.IsEmpty())
        title = "[untitled]";
    text = m_doc->GetElementSummary(e);
    return true;
}

CString CExplorerView::WrapTipText(const CString& title, const CString& text)
{
    // The width follows a long title: 54 characters or fewer give 60, 80 give 85, and 95 or more
    // stop at 100.
    const int lineLength = title.GetLength() >= 55 ? std::min(title.GetLength() + 5, 100) : 60;
    CString out;
    int run = 0;
    for (int i = 0; i < text.GetLength(); i++) {
        char c = text[i];
        if (c == '\r')
            c = ' ';
        if (c == '\n') {
            // A line break already in the text starts the count afresh.
            run = 0;
        } else if (c == ' ' && run > lineLength) {
            // The break replaces the first space after the width has been passed, so words stay
            // whole and lines can run longer than lineLength. With a width of 60, a space that
            // follows 61 characters becomes the break, and the text keeps its length.
            c = '\n';
            run = 0;
        } else {
            run++;
        }
        out += c;
    }
    return out;
}

// ---- printing

bool CExplorerView::CanPreviewReport() const { return m_doc && !m_destroying && !m_doc->CheckIntegrity(true); }

bool CExplorerView::GetPreviewReport(int& kind, int& subtype)
{
    // On false, kind and subtype are left as the caller set them.
    if (!CanPreviewReport())
        return false;
    kind = RK_STORY;
    subtype = m_reportSubtype;
    return true;
}

CString CExplorerView::QuotedMenuName(const CString& name)
{
    CString doubled;
    // The name is cut before the doubling, so an "&&" pair is never split. The result can
    // therefore be longer than 50: a name of 50 ampersands gives 102 characters with the quotes.
    const CString cut = name.Left(50);
    for (int i = 0; i < cut.GetLength(); i++) {
        doubled += cut[i];
        if (cut[i] == '&')
            doubled += '&';
    }
    return "\"" + doubled + "\"";
}

void CExplorerView::SetPrintFont(const char* face, int size)
{
    // Null and -1 together mean "load the font stored in the document for this report". Given
    // singly, each leaves its own half alone: a null face with size 12 changes just the size.
    if (!face && size == -1) {
        if (m_doc)
            m_doc->GetReportFont(RK_STORY, m_reportSubtype, m_printFace, m_printSize);
        return;
    }
    if (size != -1)
        m_printSize = size;
    if (face)
        m_printFace = face;
}

void CExplorerView::SaveReportFont() const
{
    // Stores under the same report kind and subtype that SetPrintFont loads from, so the two must
    // keep using the same pair.
    if (m_doc)
        m_doc->SaveReportFont(RK_STORY, m_reportSubtype, m_printFace, m_printSize);
}
