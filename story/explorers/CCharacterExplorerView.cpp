/*
 * Shows the cast as a tree: characters under the root, their scenes below them and their cues,
 * displayed as dialogue, below the scenes. FillRoot builds everything in one pass over the script,
 * while FillCharacter and FillScene refill a single branch. Document changes arrive in OnUpdate,
 * which marks the affected items, inserts or deletes single ones, or asks for a rebuild when the
 * order may have changed. One scene element appears under many characters, so a scene item has a
 * meaning only together with its parent.
 */
#include "story/explorers/CCharacterExplorerView.h"

#include "content/CMappedElement.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/ResourceCategories.h"
#include "resources/CommandIds.h"
#include "story/explorers/IExplorerWindow.h"

namespace {

// Accepts null, and is the test that comes before each cast to CCharacterResource in this view.
bool IsCharacter(const CElement* e) { return e && e->GetType() == ET_CHARACTER; }

const CParagraph* ParagraphOf(const CElement* e)
{
    // The flag decides whether the cast is valid; other elements have no paragraph and give null.
    return e && e->HasFlag(ELF_MAPPED) ? static_cast<const CMappedElement*>(e)->GetParagraph() : nullptr;
}

} // namespace

CCharacterExplorerView::CCharacterExplorerView(CTaviDoc* doc) : CExplorerView(doc)
{
    m_paneId = 1816;
    m_helpContext = 2;
    m_reportSubtype = 5;
    m_rootCaption = "Cast of Characters";
    AddCommand(ID_NEW_CHARACTER, [this] { InsertCharacter(); });
    AddCommand(ID_SORT_EXPLORER, [this] {
        // The question only when there is something to sort; the document says otherwise.
        const bool any = m_doc->GetResourceList().CountOfCategory(CAT_CAST) > 0;
        m_doc->DoCmdSortCharacters(any ? CTaviDoc::AskSortOrder() : CElementList::SORT_BY_NAME);
    });
    AddCommand(
        ID_RESOURCE_PROPERTIES,
        [this] {
            // Makes the selected item's character the document's current one before the sheet
            // opens.
            ActivateItem(GetTreeSelection());
            m_doc->OpenPropertySheet(ET_CHARACTER, false);
        },
        [this](EXPLORER_CMD_UI& ui) { ui.check = m_doc->IsPropertySheetChecked(ET_CHARACTER) ? 1 : 0; });
    AddCommand(
        ID_CHARACTER_RELATIONS,
        [this] {
            CElement* current = m_doc->GetCurrentCharacter();
            // No character, no window and a dialog call that returns false all end in the same
            // sound.
            if (!current || !GetWindow() || !GetWindow()->RunElementDialog(ID_CHARACTER_RELATIONS, current))
                ErrorSound();
        },
        [this](EXPLORER_CMD_UI& ui) {
            const CCharacterResource* c = SelectedCharacter();
            ui.Enable(c != nullptr);
            ui.SetText(c ? "Relations for " + c->GetShortName() + "..." : CString("Relations..."));
        });
    AddCommand(
        ID_ALIASES,
        [this] {
            CCharacterResource* c = SelectedCharacter();
            if (!c || !GetWindow() || !GetWindow()->RunElementDialog(ID_ALIASES, c))
                ErrorSound();
        },
        [this](EXPLORER_CMD_UI& ui) { ui.Enable(SelectedCharacter() != nullptr); });
    AddCommand(
        ID_BOOKMARK_CHARACTER,
        [this] {
            ActivateItem(GetTreeSelection());
            m_doc->DoCmdBookmarkCharacter();
        },
        [this](EXPLORER_CMD_UI& ui) { ui.Enable(SelectedCharacter() != nullptr); });
}

CCharacterResource* CCharacterExplorerView::SelectedCharacter() const
{
    // Only a character item itself counts; with one of its scenes selected the result is null,
    // which disables the commands that depend on it.
    CElement* e = GetItemElement(GetTreeSelection());
    return IsCharacter(e) ? static_cast<CCharacterResource*>(e) : nullptr;
}

bool CCharacterExplorerView::CanInsertCharacter() const
{
    EXPLORER_ITEM* sel = GetTreeSelection();
    // Inserting is possible with nothing, the root or a character selected, but not from a scene
    // or cue and not during a drag.
    return !IsDragging() && (!sel || sel == GetRootItem() || SelectedCharacter());
}

void CCharacterExplorerView::InsertCharacter()
{
    // After the selected character, else at the start of the list.
    CElementList& list = m_doc->GetResourceList();
    CElement* before = nullptr;
    if (CCharacterResource* c = SelectedCharacter()) {
        // The document wants the element to insert before. In a cast A, B, C with B selected that
        // is C; with the last element selected it stays null.
        ELEMENT_NODE* next = list.GetNextNode(list.FindNode(c));
        before = next ? next->element : nullptr;
    } else if (ELEMENT_NODE* first = list.GetNextNode()) {
        before = first->element;
    }
    // Label editing starts only when the document returns a node for the new character.
    if (ELEMENT_NODE* node = m_doc->DoCmdInsertResource(CAT_CAST, nullptr, before))
        EditNewItem(node->element);
}

bool CCharacterExplorerView::OnKey(int key)
{
    // While a label is being edited the key belongs to the edit field and goes to the base class.
    if (key == EXK_INSERT && !IsLabelEditActive() && !IsDestroying()) {
        if (CanInsertCharacter())
            InsertCharacter();
        else
            ErrorSound();
        // Handled even when refused, so that the base class does not act on it as well.
        return true;
    }
    return CExplorerView::OnKey(key);
}

// ---- the tree

CElement* CCharacterExplorerView::SceneOf(const CParagraph* para) const
{
    // Walks back from the paragraph, itself included, to its scene heading. An act or sequence
    // heading met first means that the paragraph lies in no scene.
    for (const CParagraph* p = para; p && p->GetType() != PT_SENTINEL; p = p->GetPrev()) {
        if (p->GetType() == PT_SCENE)
            return m_doc->GetParaElement(p);
        if (p->GetType() == PT_ACT || p->GetType() == PT_SEQUENCE)
            return nullptr;
    }
    return nullptr;
}

void CCharacterExplorerView::FillRoot()
{
    EXPLORER_ITEM* root = GetRootItem();
    CElementList& resources = m_doc->GetResourceList();
    // The characters must be in the tree before the script is read, since the pass below finds
    // their items by lookup.
    for (ELEMENT_NODE* n = resources.GetNextResourceInCategory(nullptr, CAT_CAST); n;
         n = resources.GetNextResourceInCategory(n, CAT_CAST))
        if (IsCharacter(n->element))
            InsertElementItem(n->element, root, Last, true);
    CElement* scene = nullptr;
    for (CParagraph* p = m_doc->GetFirstParagraph(); p; p = p->GetNext()) {
        switch (p->GetType()) {
        case PT_SCENE:
            scene = m_doc->GetParaElement(p);
            // Each character on the breakdown page gets the scene, even without a cue in it.
            if (const CBreakdownPage* page = scene ? m_doc->GetBreakdownPage(p) : nullptr)
                for (CElement* e : page->GetResources())
                    if (EXPLORER_ITEM* c = IsCharacter(e) ? LookupItem(e) : nullptr)
                        InsertElementItem(scene, c, Last, false);
            break;
        case PT_ACT:
        // Cues between such a heading and the next scene belong to no scene and are left out.
        case PT_SEQUENCE: scene = nullptr; break;
        case PT_CUE:
            if (scene)
                if (EXPLORER_ITEM* c = LookupItem(m_doc->GetCueCharacter(p))) {
                    // Scenes are appended in script order, so the last child tells whether this
                    // one is there already. Of two cues in the same scene, the second finds the
                    // item that the page or the first cue created.
                    EXPLORER_ITEM* under = c->last;
                    if (!under || under->payload != reinterpret_cast<intptr_t>(scene))
                        under = InsertElementItem(scene, c, Last, false);
                    if (under)
                        InsertParagraphItem(p, under, Last, false);
                }
            break;
        default: break;
        }
    }
}

void CCharacterExplorerView::FillCharacter(EXPLORER_ITEM* item, CCharacterResource* character)
{
    CElement* scene = nullptr;
    bool listed = false;
    EXPLORER_ITEM* sceneItem = nullptr;
    for (CParagraph* p = m_doc->GetFirstParagraph(); p; p = p->GetNext()) {
        switch (p->GetType()) {
        case PT_SCENE: {
            scene = m_doc->GetParaElement(p);
            const CBreakdownPage* page = scene ? m_doc->GetBreakdownPage(p) : nullptr;
            // On the page the character gets the scene item at once; otherwise it waits for a cue
            // that counts.
            listed = page && page->HasResource(character);
            sceneItem = listed ? InsertElementItem(scene, item, Last, false) : nullptr;
            break;
        }
        case PT_ACT:
        case PT_SEQUENCE:
            scene = nullptr;
            sceneItem = nullptr;
            break;
        case PT_CUE:
            // A character missing from the page counts as present only through a cue with a
            // bracketed extension.
            if (!scene || m_doc->GetCueCharacter(p) != character || (!listed && !p->HasBracketedExtension()))
                break;
            // Created with the first such cue, so a scene without one leaves no empty item behind.
            if (!sceneItem)
                sceneItem = InsertElementItem(scene, item, Last, false);
            if (sceneItem)
                InsertParagraphItem(p, sceneItem, Last, false);
            break;
        default: break;
        }
    }
}

void CCharacterExplorerView::FillScene(EXPLORER_ITEM* item, CCharacterResource* character)
{
    const CParagraph* heading = ParagraphOf(GetItemElement(item));
    if (!heading)
        return;
    const CBreakdownPage* page = m_doc->GetBreakdownPage(heading);
    const bool listed = page && page->HasResource(character);
    bool counted = false;
    // The scene ends at the first paragraph with outline level 2 or higher.
    for (CParagraph* p = heading->GetNext(); p && p->GetOutlineLevel() < 2; p = p->GetNext())
        if (p->GetType() == PT_CUE && m_doc->GetCueCharacter(p) == character && (listed || p->HasBracketedExtension())) {
            InsertParagraphItem(p, item, Last, false);
            counted = true;
        }
    // Neither the page nor a cue places the character here any more, so the item removes itself.
    // Its pointer is invalid afterwards, and callers must not use it after the fill.
    if (!listed && !counted)
        DeleteItemTree(item);
}

void CCharacterExplorerView::FillChildren(EXPLORER_ITEM* item)
{
    if (!item)
        return;
    if (item == GetRootItem()) {
        FillRoot();
        return;
    }
    CElement* e = GetItemElement(item);
    if (IsCharacter(e)) {
        FillCharacter(item, static_cast<CCharacterResource*>(e));
    } else if (e && e->GetType() == ET_SCENE_DETAIL) {
        // The same scene stands under several characters; the parent item tells whose cues to
        // list.
        CElement* owner = GetItemElement(item->parent);
        if (IsCharacter(owner))
            FillScene(item, static_cast<CCharacterResource*>(owner));
    }
}

int CCharacterExplorerView::GetItemLevel(EXPLORER_ITEM* item)
{
    const CElement* e = GetItemElement(item);
    if (IsCharacter(e))
        return 1;
    // Marked headings, the scenes, are level 2; what remains, such as the cues, is level 3.
    return e && e->HasFlag(ELF_OUTLINE_MARK) ? 2 : 3;
}

CString CCharacterExplorerView::GetParagraphText(const CParagraph* para) const
{
    if (para && para->GetType() == PT_CUE) {
        // The branch already names the speaker, so the cue is shown as its dialogue, or as empty
        // text when it has none.
        const CParagraph* dialogue = DialogueOfCue(para);
        CString text = dialogue ? dialogue->GetPlainText() : CString();
        text.TrimRight();
        return text;
    }
    return CExplorerView::GetParagraphText(para);
}

void CCharacterExplorerView::ActivateItem(EXPLORER_ITEM* item)
{
    if (!item)
        return;
    // A character item changes the current character and nothing else. For a scene or cue the
    // owning character is set first, and then the base class activates the item itself. Items
    // without an owner, such as the root, do nothing.
    EXPLORER_ITEM* owner = FindAncestorItemOfType(item, ET_CHARACTER);
    if (owner)
        m_doc->SetCurrentCharacter(this, GetItemElement(owner));
    if (owner && owner != item)
        CExplorerView::ActivateItem(item);
}

EXPLORER_ITEM* CCharacterExplorerView::GetSelectedItem()
{
    EXPLORER_ITEM* sel = GetTreeSelection();
    EXPLORER_ITEM* item = FindAncestorItemOfType(sel, ET_CHARACTER);
    // With nothing, the root or a character selected, the view follows the document's current
    // character. A selected scene or cue keeps its own branch, even if another character is
    // current.
    if (!sel || sel == GetRootItem() || item == sel) {
        EXPLORER_ITEM* current = LookupItem(m_doc->GetCurrentCharacter());
        item = current ? current : sel;
    }
    return DescendToCurrentParagraph(item, true);
}

void CCharacterExplorerView::SaveRestoreExpansion(int mode)
{
    CElementList& resources = m_doc->GetResourceList();
    SaveExpansionOfCategory(resources, CAT_CAST, mode);
    // A (character, scene) item keeps its state on the character's node of the scene's page.
    for (ELEMENT_NODE* n = resources.GetNextResourceInCategory(nullptr, CAT_CAST); n;
         n = resources.GetNextResourceInCategory(n, CAT_CAST)) {
        EXPLORER_ITEM* c = LookupItem(n->element);
        for (EXPLORER_ITEM* s = c ? c->first : nullptr; s; s = s->next) {
            CBreakdownPage* page = m_doc->GetBreakdownPage(ParagraphOf(GetItemElement(s)));
            // A character who is in the scene through cues alone has no node on the page, and null
            // is passed.
            SaveItemExpansion(s, page ? page->GetResources().FindNode(n->element) : nullptr, mode);
        }
    }
}

void CCharacterExplorerView::SyncToElement(intptr_t element, bool expand)
{
    // Brings the tree up to date first, so that the lookups below find the present items.
    FlushPendingRefresh(true);
    EXPLORER_ITEM* character = LookupItem(m_doc->GetCurrentCharacter());
    if (!character) {
        CExplorerView::SyncToElement(element, expand);
        return;
    }
    CElement* heading = m_doc->GetSceneDetail();
    // The narrowest heading wins: the scene, else the sequence, else the act.
    if (!heading)
        heading = m_doc->GetSequenceDetail();
    if (!heading)
        heading = m_doc->GetActDetail();
    EXPLORER_ITEM* child = FindChildOf(character, reinterpret_cast<intptr_t>(heading));
    LockUpdates(true, false);
    // Collapses the whole tree except the root, then opens just the path to the current character
    // and heading. The lock keeps these steps from showing one by one.
    for (EXPLORER_ITEM* item = GetRootItem(); item; item = NextInWalk(item))
        ExpandItem(item, item == GetRootItem());
    ExpandItem(character, true);
    if (child)
        ExpandItem(child, true);
    LockUpdates(false, false);
    SaveRestoreExpansion(2);
    DeferRefresh(NoElement);
}

// ---- drag and drop

bool CCharacterExplorerView::CanDrag(EXPLORER_ITEM* item) const { return IsCharacter(GetItemElement(item)); }

int CCharacterExplorerView::Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test)
{
    (void)above;
    CElement* from = GetItemElement(source);
    CElement* onto = GetItemElement(target);
    // Only characters can be moved, and only onto other items that are characters; the root is no
    // target.
    if (!target || target == GetRootItem() || !IsCharacter(from) || !IsCharacter(onto))
        return EDP_REFUSED;
    if (below) {
        // Below an open character the drop mark would stand between it and its first scene, where
        // no character can go.
        if (target->expanded && target->HasChildren())
            return EDP_REFUSED;
        // A test run returns the same answer without moving anything.
        if (!test)
            m_doc->DoCmdRelocateResource(from, onto, false, true);
        return EDP_BELOW;
    }
    // Any drop that is not below counts as above; the last argument is false for before the target
    // and true for after it.
    if (!test)
        m_doc->DoCmdRelocateResource(from, onto, false, false);
    return EDP_ABOVE;
}

// ---- the legend and the menu

CString CCharacterExplorerView::GetStatusText() const
{
    // The hint appears only while the Insert key would be accepted.
    return (CanInsertCharacter() ? CString("INS=Insert Character") : CString()) + CExplorerView::GetStatusText();
}

CString CCharacterExplorerView::MenuName(const CCharacterResource* character)
{
    return QuotedMenuName(character->GetShortName());
}

void CCharacterExplorerView::AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu)
{
    if (CanInsertCharacter())
        menu.push_back({ID_NEW_CHARACTER, "Insert Character    \tIns"});
    const CCharacterResource* character = SelectedCharacter();
    // The entries below are built around the name, so a character without one gets none of them.
    if (character && !character->GetShortName().IsEmpty()) {
        const CString name = MenuName(character);
        menu.push_back({0, CString()});
        menu.push_back({ID_ALIASES, "Aliases...   \tF4"});
        menu.push_back({ID_BOOKMARK_SCENES, "Bookmark " + name + " Scenes"});
        menu.push_back({ID_BOOKMARK_CHARACTER, "Bookmark " + name + " Cues"});
        menu.push_back({0, CString()});
        menu.push_back({ID_CHARACTER_RELATIONS, "Relations for " + name + "..."});
        menu.push_back({ID_RESOURCE_PROPERTIES, "Properties for " + name + "...   \tShift+F4"});
        const CParagraph* scene = m_doc->GetCurrentScene();
        if (scene && scene->HasSceneRecord()) {
            const CString number = scene->GetSceneRangeText(0, m_doc->IsRevisedDraft());
            const int quantity = m_doc->GetResourceQuantityNearCaret(character->GetName());
            // A quantity of 3 gives "Add 3 ", the name and " to Scn " with the number; for 1 or
            // less the quantity is left out.
            menu.push_back({ID_ADD_RESOURCE_TO_SCENE, quantity > 1 ? CString::Formatted("Add %d ", quantity) + name + " to Scn " + number
                                                                   : "Add " + name + " to Scn " + number});
        }
        menu.push_back({0, CString()});
    }
    CExplorerView::AddContextMenuItems(menu);
}

// ---- hints

CElement* CCharacterExplorerView::PreviousScene(const CElement* heading) const
{
    const CElementList& list = m_doc->GetScriptOrderList();
    const ELEMENT_NODE* node = list.FindNode(heading);
    // Searches back in script order. An act ends the search, while a sequence heading is passed
    // over. A heading that is not in the list gives null.
    for (const ELEMENT_NODE* n = node ? list.GetPrevNode(node) : nullptr; n; n = list.GetPrevNode(n)) {
        if (n->element->GetType() == ET_SCENE_DETAIL)
            return n->element;
        if (n->element->GetType() == ET_ACT_DETAIL)
            break;
    }
    return nullptr;
}

void CCharacterExplorerView::MarkSceneUnderEveryCharacter(const CElement* scene, bool skipMarked)
{
    if (!scene || !GetRootItem())
        return;
    for (EXPLORER_ITEM* c = GetRootItem()->first; c; c = c->next) {
        // A marked character is filled again as a whole, which includes this scene.
        if (skipMarked && c->IsMarked())
            continue;
        if (EXPLORER_ITEM* s = FindChildOf(c, reinterpret_cast<intptr_t>(scene)))
            MarkItem(s);
    }
}

void CCharacterExplorerView::MarkCueScene(CParagraph* para)
{
    if (!para || (para->GetType() != PT_CUE && para->GetType() != PT_DIALOGUE))
        return;
    // Dialogue is traced back to its cue, since the scene is looked up from there.
    const CParagraph* cue = para->GetType() == PT_CUE ? para : para->GetCueOfDialogue();
    EXPLORER_ITEM* c = LookupItem(m_doc->GetCueCharacter(para));
    if (!c || !cue)
        return;
    const CElement* scene = SceneOf(cue);
    EXPLORER_ITEM* s = scene ? FindChildOf(c, reinterpret_cast<intptr_t>(scene)) : nullptr;
    // A scene the character did not appear in yet: its whole item is filled again.
    MarkItem(s ? s : c);
}

void CCharacterExplorerView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    // The base class handles the hint first; what follows adds the parts that concern characters.
    CExplorerView::OnUpdate(sender, hint, object);
    if (IsDestroying() || SkipsSubclassHint(sender) || !IsTreeVisible())
        return;
    // The object's type depends on the hint. Both pointers are prepared here, and each case may
    // use only the one that fits its hint.
    auto* para = static_cast<CParagraph*>(object);
    auto* element = static_cast<CElement*>(object);
    switch (hint) {
    case HINT_PARA_REMOVING:
    case HINT_PARA_INSERTED:
    case HINT_PARA_TYPE_CHANGING:
    // Both sides of a type change are handled, because MarkCueScene ignores paragraphs that are
    // neither cue nor dialogue, and the paragraph may be one on just one side.
    case HINT_PARA_TYPE_CHANGED: MarkCueScene(para); break;
    case HINT_PARA_TEXT:
        if (para && para->GetType() == PT_CUE) {
            // The new text may name another character, and the earlier speaker is not known here,
            // so the scene is marked wherever it appears. The second call covers a new speaker who
            // does not have the scene yet.
            MarkSceneUnderEveryCharacter(SceneOf(para), true);
            MarkCueScene(para);
        }
        break;
    case HINT_RESOURCE_ADDED:
        if (IsCharacter(element)) {
            // Finds the nearest preceding character that has an item: added after A and B, the new
            // one goes behind B. Without a predecessor it goes to the top.
            EXPLORER_ITEM* after = First;
            CElementList& list = m_doc->GetResourceList();
            for (ELEMENT_NODE* n = list.GetPrevNode(list.FindNode(element)); n; n = list.GetPrevNode(n))
                if (EXPLORER_ITEM* prev = IsCharacter(n->element) ? LookupItem(n->element) : nullptr) {
                    after = prev;
                    break;
                }
            MarkItem(InsertElementItem(element, GetRootItem(), after, true));
        }
        break;
    case HINT_RESOURCE_REMOVED:
        if (IsCharacter(element)) {
            if (EXPLORER_ITEM* item = LookupItem(element)) {
                LockUpdates(true, false);
                DeleteItemTree(item);
                LockUpdates(false, false);
            } else {
                // A character without an item means that the tree does not match the list, so it
                // is built anew.
                SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
            }
        }
        break;
    case HINT_LIST_SPLICED:
    case HINT_ALIAS_ADDED:
    case HINT_ALIAS_REMOVED:
    // These can change the order or the owners of many items at once, so no single item is
    // repaired.
    case HINT_DEFERRED_RESOURCE_ORDER: SetRefreshFlags(ERF_REBUILD | ERF_REFILL); break;
    case HINT_PAGE_RESOURCE_ADDED:
    case HINT_PAGE_RESOURCE_REMOVED:
        if (IsCharacter(element)) {
            EXPLORER_ITEM* c = LookupItem(element);
            // The hint carries the character but not the scene, which is taken from the document's
            // present scene detail.
            CElement* scene = m_doc->GetSceneDetail();
            if (!c || !scene)
                break;
            EXPLORER_ITEM* s = FindChildOf(c, reinterpret_cast<intptr_t>(scene));
            // An added character gets the scene at its place in script order. After a removal the
            // existing item is just marked, and FillScene decides whether cues keep it or it goes.
            if (!s && hint == HINT_PAGE_RESOURCE_ADDED)
                s = InsertElementItem(scene, c, FindInsertAfterByParagraph(c, ParagraphOf(scene)), false);
            if (s)
                MarkItem(s);
            SetRefreshFlags(ERF_OVERLAYS);
            // Between appearing in no scene and in some, the picture changes.
            if (element->GetListRefs() == (hint == HINT_PAGE_RESOURCE_ADDED ? 2u : 1u)) {
                SetItemImages(c);
                if (GetWindow())
                    GetWindow()->ItemStateChanged(c);
            }
        }
        break;
    case HINT_OUTLINE_REMOVING:
        if (element && element->HasFlag(ELF_OUTLINE_MARK)) {
            // Without this heading its cues fall to the scene before it, which therefore has to be
            // filled again. The removed scene's own items are then deleted under each character.
            MarkSceneUnderEveryCharacter(PreviousScene(element), false);
            if (element->GetType() == ET_SCENE_DETAIL && GetRootItem())
                for (EXPLORER_ITEM* c = GetRootItem()->first; c; c = c->next)
                    if (EXPLORER_ITEM* s = FindChildOf(c, reinterpret_cast<intptr_t>(element)))
                        DeleteItemTree(s);
        }
        break;
    case HINT_OUTLINE_INSERTED:
        // The new heading takes over paragraphs that belonged to the scene before it, so that
        // scene is filled again.
        if (element && element->HasFlag(ELF_OUTLINE_MARK))
            MarkSceneUnderEveryCharacter(PreviousScene(element), false);
        break;
    case HINT_CURRENT_CHARACTER:
    case HINT_DEFERRED_OMITTED:
    // These change what is current or displayed, not which items exist, so a deferred refresh
    // without a particular element is enough.
    case HINT_CURRENT_PARAGRAPH: DeferRefresh(NoElement); break;
    default: break;
    }
}
