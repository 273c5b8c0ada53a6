#include "story/explorers/CHeaderExplorerView.h"

#include "common/CAppSettings.h"
#include "content/CMappedElement.h"
#include "document/CTaviDoc.h"
#include "resources/CommandIds.h"
#include "story/explorers/IExplorerWindow.h"

#include <climits>

namespace {

bool IsHeading(const CElement* e) { return e && e->HasFlag(ELF_OUTLINE_MARK); }

const CParagraph* HeadingParagraph(const CElement* e)
{
    return e && e->HasFlag(ELF_MAPPED) ? static_cast<const CMappedElement*>(e)->GetParagraph() : nullptr;
}

} // namespace

CHeaderExplorerView::CHeaderExplorerView(CTaviDoc* doc) : CExplorerView(doc)
{
    m_paneId = 1817;
    m_helpContext = 5;
    m_reportSubtype = 0;
    m_rootCaption = "Scenes, Sequences & Acts";
    AddCommand(
        ID_INSERT_HEADER, [this] { InsertHeader(PT_SAME_AS_HEADING, ""); },
        [this](EXPLORER_CMD_UI& ui) {
            CString text;
            ui.Enable(IsHeading(SelectedHeading()) && m_doc->UpdateInsertHeaderText(&text));
            if (!text.IsEmpty())
                ui.SetText(text);
        });
    AddCommand(ID_INSERT_ACT_HEADER, [this] { InsertHeader(PT_ACT, ""); });
    AddCommand(ID_INSERT_SEQUENCE_HEADER, [this] { InsertHeader(PT_SEQUENCE, ""); });
    AddCommand(ID_INSERT_SCENE_HEADER, [this] { InsertHeader(PT_SCENE, ""); });
    AddCommand(ID_INSERT_INT, [this] { InsertHeader(PT_SCENE, "INT."); });
    AddCommand(ID_INSERT_EXT, [this] { InsertHeader(PT_SCENE, "EXT."); });
    AddCommand(
        ID_DELETE_HEADER,
        [this] {
            CElement* e = GetItemElement(GetTreeSelection());
            if (e && e->GetType() == ET_STEP)
                m_doc->DoCmdRemoveOutlineElement(e, false);
            else if (IsHeading(e))
                m_doc->DoCmdDeleteHeader(e);
            else
                ErrorSound();
        },
        [this](EXPLORER_CMD_UI& ui) {
            const CElement* e = GetItemElement(GetTreeSelection());
            ui.Enable((e && e->GetType() == ET_STEP) || (IsHeading(e) && m_doc->CanDeleteHeader()));
        });
    AddCommand(
        ID_ACT_SEQ_TOGGLE, [this] { m_doc->DoCmdActSeqToggle(); },
        [this](EXPLORER_CMD_UI& ui) {
            const CParagraph* p = m_doc->GetCurrentPara();
            ui.Enable(p && (p->GetType() == PT_ACT || p->GetType() == PT_SEQUENCE));
        });
}

CElement* CHeaderExplorerView::SelectedHeading() const
{
    CElement* e = GetItemElement(GetTreeSelection());
    return IsHeading(e) ? e : nullptr;
}

CString CHeaderExplorerView::KindWord(const CElement* heading)
{
    switch (heading->GetType()) {
    case ET_ACT_DETAIL: return "Act";
    case ET_SEQUENCE_DETAIL: return "Sequence";
    default: return "Scene";
    }
}

void CHeaderExplorerView::InsertHeader(BYTE type, const char* text)
{
    CParagraph* para = m_doc->DoCmdInsertHeader(type, text);
    if (!para) {
        ErrorSound();
        return;
    }
    EditNewItem(m_doc->GetParaElement(para));
}

bool CHeaderExplorerView::OnKey(int key)
{
    if (IsDestroying())
        return true;
    if (key == EXK_INSERT && !IsLabelEditActive()) {
        if (!RunCommand(ID_INSERT_HEADER))
            ErrorSound();
        return true;
    }
    if (key == EXK_DELETE && !IsLabelEditActive()) {
        if (!RunCommand(ID_DELETE_HEADER))
            ErrorSound();
        return true;
    }
    return CExplorerView::OnKey(key);
}

// ---- the tree

ELEMENT_NODE* CHeaderExplorerView::FillHeadings(ELEMENT_NODE* node, int level, EXPLORER_ITEM* parent)
{
    CElementList& list = m_doc->GetScriptOrderList();
    ELEMENT_NODE* n = list.GetNextNode(node);
    while (n) {
        CElement* e = n->element;
        if (!IsHeading(e)) {
            n = list.GetNextNode(n);
            continue;
        }
        if (e->GetLevel() >= level)
            break;
        const CParagraph* para = HeadingParagraph(e);
        if (g_Settings.HedExpNoOmit && e->GetType() == ET_SCENE_DETAIL && para && para->IsOmitted() &&
            !para->IsOmitRunStart()) {
            n = list.GetNextNode(n);
            continue;
        }
        EXPLORER_ITEM* item = InsertElementItem(e, parent, Last, true);
        if (!item)
            return nullptr;
        InsertParagraphChildren(e);
        n = FillHeadings(n, e->GetLevel(), item);
    }
    return n;
}

void CHeaderExplorerView::FillChildren(EXPLORER_ITEM* item)
{
    if (!item)
        return;
    if (item == GetRootItem()) {
        InsertParagraphChildren(nullptr);
        FillHeadings(nullptr, INT_MAX, item);
        return;
    }
    CElement* e = GetItemElement(item);
    if (!IsHeading(e))
        return;
    ELEMENT_NODE* node = m_doc->GetScriptOrderList().FindNode(e);
    if (!node)
        return;
    InsertParagraphChildren(e);
    FillHeadings(node, e->GetLevel(), item);
}

bool CHeaderExplorerView::ShowsParagraph(const CParagraph* para) const
{
    if (!para)
        return false;
    if (para->GetType() == PT_SCENE && para->IsOmitted() && g_Settings.HedExpNoOmit)
        return para->IsOmitRunStart();
    if (para->HasSceneRecord() || para->IsBookmarked())
        return true;
    if (const CParagraph* dialogue = DialogueOfCue(para); dialogue && dialogue->IsBookmarked())
        return true;
    if (para->GetFlags2() & PARA2_HAS_NOTE)
        return true;
    switch (para->GetType()) {
    case PT_ACTION:
        if (g_Settings.HedExpAction)
            return true;
        break;
    case PT_CUSTOM:
        if (g_Settings.HedExpCustom)
            return true;
        break;
    case PT_CUE:
        if (g_Settings.HedExpDialog)
            return true;
        break;
    default: break;
    }
    const CParagraph* prev = para->GetPrev();
    return g_Settings.HedExpFirst && prev && prev->GetType() == PT_SCENE;
}

int CHeaderExplorerView::GetItemLevel(EXPLORER_ITEM* item)
{
    int level = 99;
    if (const CElement* e = GetItemElement(item); IsHeading(e))
        level = 6 - e->GetLevel(); // act 2, sequence 3, scene 4
    else if (item && item->Kind() == EIK_PARAGRAPH)
        level = 5 - reinterpret_cast<const CParagraph*>(item->payload)->GetOutlineLevel();
    if (!m_hasSequences && level > 2)
        level--;
    if (!m_hasActs)
        level--;
    return level;
}

void CHeaderExplorerView::ExpandToLevel(int level)
{
    m_hasActs = m_hasSequences = false;
    for (CElement* e : m_doc->GetScriptOrderList()) {
        m_hasActs = m_hasActs || e->GetType() == ET_ACT_DETAIL;
        m_hasSequences = m_hasSequences || e->GetType() == ET_SEQUENCE_DETAIL;
    }
    CExplorerView::ExpandToLevel(level);
}

void CHeaderExplorerView::SaveRestoreExpansion(int mode) { SaveExpansion(m_doc->GetScriptOrderList(), mode); }

const void* CHeaderExplorerView::GetDefaultElement()
{
    if (CParagraph* para = m_doc->GetCurrentPara(); para && LookupItem(para))
        return para;
    return CExplorerView::GetDefaultElement();
}

EXPLORER_ITEM* CHeaderExplorerView::GetSelectedItem()
{
    CElement* heading = m_doc->GetSceneDetail();
    if (!heading)
        heading = m_doc->GetSequenceDetail();
    if (!heading)
        heading = m_doc->GetActDetail();
    if (EXPLORER_ITEM* item = LookupItem(heading))
        return DescendToCurrentParagraph(item, true);
    return CExplorerView::GetSelectedItem();
}

// ---- drag and drop

bool CHeaderExplorerView::CanDrag(EXPLORER_ITEM* item) const
{
    return !m_doc->IsRevisedDraft() && IsHeading(GetItemElement(item));
}

int CHeaderExplorerView::Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test)
{
    (void)above;
    if (!target || target == GetRootItem())
        return EDP_REFUSED;
    CElement* from = GetItemElement(source);
    CElement* onto = GetItemElement(target);
    if (!from || !onto || from->GetType() == ET_STEP || onto->GetType() == ET_STEP)
        return EDP_REFUSED;
    CElement* destination = onto;
    if (below) {
        if (target->expanded && target->HasChildren())
            return EDP_REFUSED;
        CElementList& list = m_doc->GetScriptOrderList();
        ELEMENT_NODE* node = list.FindNode(onto);
        if (!node)
            return EDP_REFUSED;
        ELEMENT_NODE* next = list.GetNextNode(list.GetSectionEnd(node));
        destination = next ? next->element : nullptr;
    }
    if (!m_doc->DoCmdRelocateScript(from, destination, false, true))
        return EDP_REFUSED;
    if (!test && !m_doc->DoCmdRelocateScript(from, destination, false, false))
        return EDP_REFUSED;
    return below ? EDP_BELOW : EDP_ABOVE;
}

// ---- the legend and the menu

CString CHeaderExplorerView::GetStatusText() const
{
    CString legend;
    if (const CElement* heading = !IsDragging() ? SelectedHeading() : nullptr) {
        const CString kind = KindWord(heading);
        if (m_doc->UpdateInsertHeaderText(nullptr))
            legend = "INS=Insert " + kind + " Header";
        if (m_doc->CanDeleteHeader())
            legend += "  DEL=Delete " + kind + " Header";
    }
    return legend + CExplorerView::GetStatusText();
}

void CHeaderExplorerView::AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu)
{
    if (const CElement* heading = !IsDragging() ? SelectedHeading() : nullptr) {
        const CParagraph* para = HeadingParagraph(heading);
        switch (heading->GetType()) {
        case ET_SCENE_DETAIL:
            menu.push_back({ID_INSERT_SCENE_HEADER, "Insert Scene Header    \tIns"});
            if (para && (para->GetFlags() & PARA_SCENE_LOCKED)) {
                menu.push_back({0, CString()});
                menu.push_back({ID_REVERT_SCENE, "Revert Scene Revisions    "});
            }
            break;
        case ET_SEQUENCE_DETAIL:
            menu.push_back({ID_INSERT_SEQUENCE_HEADER, "Insert Sequence Header    \tIns"});
            menu.push_back({ID_ACT_SEQ_TOGGLE, "Act / Sequence Toggle"});
            break;
        default:
            menu.push_back({ID_INSERT_ACT_HEADER, "Insert Act Header    \tIns"});
            menu.push_back({ID_ACT_SEQ_TOGGLE, "Act / Sequence Toggle"});
            break;
        }
        if (para && para->HasSceneRecord() && (para->GetFlags() & PARA_SCENE_LOCKED))
            menu.push_back({ID_OMIT_RESTORE_SCENE, "Omit    "});
        else if (m_doc->CanDeleteHeader())
            menu.push_back({ID_DELETE_HEADER, "Delete    \tDel"});
    }
    CExplorerView::AddContextMenuItems(menu);
}

// ---- hints

CElement* CHeaderExplorerView::SectionHeadingOf(const CParagraph* para) const
{
    for (const CParagraph* p = para ? para->GetPrev() : nullptr; p && p->GetType() != PT_SENTINEL; p = p->GetPrev())
        if (p->GetOutlineLevel() >= 2)
            return m_doc->GetParaElement(p);
    return nullptr;
}

void CHeaderExplorerView::InsertParagraphOf(CParagraph* para)
{
    if (!para || para->GetOutlineLevel() >= 2 || para->GetType() == PT_DIALOGUE || !ShowsParagraph(para) ||
        LookupItem(para))
        return;
    CElement* heading = SectionHeadingOf(para);
    if (heading && !LookupItem(heading)) {
        // A heading the tree does not show (an omitted run): nothing to hang it under.
        if (!g_Settings.HedExpNoOmit)
            SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        return;
    }
    InsertParagraphInOrder(heading, para);
}

void CHeaderExplorerView::RemoveParagraphOf(CParagraph* para)
{
    if (!para || para->GetOutlineLevel() >= 2 || para->GetType() == PT_DIALOGUE)
        return;
    EXPLORER_ITEM* item = LookupItem(para);
    if (item && !(item->parent && item->parent->IsMarked()))
        DeleteItemTree(item);
}

void CHeaderExplorerView::HeadingRemoving(CElement* heading)
{
    EXPLORER_ITEM* item = LookupItem(heading);
    if (!item)
        return;
    // The nearest heading before it of its level or above takes over what it held (the
    // headings below it and its paragraphs) when it is filled again.
    CElementList& list = m_doc->GetScriptOrderList();
    ELEMENT_NODE* node = list.FindNode(heading);
    EXPLORER_ITEM* heir = nullptr;
    for (ELEMENT_NODE* n = node ? list.GetPrevNode(node) : nullptr; n && !heir; n = list.GetPrevNode(n))
        if (IsHeading(n->element) && n->element->GetLevel() >= heading->GetLevel())
            heir = LookupItem(n->element);
    if (!heir)
        heir = GetRootItem();
    MarkItem(heir);
    if (!IsItemAfter(item, heir))
        DeleteItemTree(item);
}

void CHeaderExplorerView::HeadingInserted(CElement* heading)
{
    const CParagraph* para = HeadingParagraph(heading);
    if (!para)
        return;
    if (para == m_doc->GetFirstParagraph()) {
        MarkItem(GetRootItem());
        return;
    }
    CElementList& list = m_doc->GetScriptOrderList();
    ELEMENT_NODE* node = list.FindNode(heading);
    EXPLORER_ITEM* parent = nullptr;
    for (ELEMENT_NODE* n = node ? list.GetPrevNode(node) : nullptr; n && !parent; n = list.GetPrevNode(n))
        if (IsHeading(n->element) && n->element->GetLevel() > heading->GetLevel())
            parent = LookupItem(n->element);
    if (!parent)
        parent = GetRootItem();
    if (!parent) {
        SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        return;
    }
    EXPLORER_ITEM* item = InsertElementItem(heading, parent, FindInsertAfterByParagraph(parent, para), true);
    MarkItem(item);
}

void CHeaderExplorerView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    CExplorerView::OnUpdate(sender, hint, object);
    if (IsDestroying() || SkipsSubclassHint(sender) || !IsTreeVisible())
        return;
    auto* para = static_cast<CParagraph*>(object);
    switch (hint) {
    case HINT_LIST_SPLICED:
    case HINT_NOTE_ATTACHED:
    case HINT_NOTE_REMOVED:
    case HINT_DEFERRED_BOOKMARKS: SetRefreshFlags(ERF_REBUILD | ERF_REFILL); break;
    case HINT_SCENE_RECORD:
        if (para && para->HasSceneRecord())
            InsertParagraphOf(para);
        else
            RemoveParagraphOf(para);
        break;
    case HINT_PARA_REMOVING:
    case HINT_PARA_TYPE_CHANGING: RemoveParagraphOf(para); break;
    case HINT_PARA_INSERTED:
    case HINT_PARA_TYPE_CHANGED: InsertParagraphOf(para); break;
    case HINT_OUTLINE_REMOVING:
        if (IsHeading(static_cast<CElement*>(object)))
            HeadingRemoving(static_cast<CElement*>(object));
        break;
    case HINT_OUTLINE_INSERTED:
        if (IsHeading(static_cast<CElement*>(object)))
            HeadingInserted(static_cast<CElement*>(object));
        break;
    case HINT_CURRENT_PARAGRAPH: DeferRefresh(NoElement); break;
    default: break;
    }
}
