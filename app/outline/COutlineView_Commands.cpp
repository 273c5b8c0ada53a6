// The commands every outline view answers, the key legend, the context menu and the
// bookmarks.
#include "app/outline/COutlineView.h"

#include "app/outline/COutlineFindDlg.h"
#include "app/outline/IOutlineDialogs.h"
#include "content/CMappedElement.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "resources/CommandIds.h"

namespace {

// Returns null for a null element, for one without ELF_MAPPED, and for a mapped one that has no
// paragraph, so callers may pass the current element unchecked. The flag must be tested before the
// cast, because static_cast does no run-time check of the type.
const CParagraph* BoundParagraph(const CElement* e)
{
    return e && e->HasFlag(ELF_MAPPED) ? static_cast<const CMappedElement*>(e)->GetParagraph() : nullptr;
}

} // namespace

// ---- bookmarks

bool COutlineView::CanToggleBookmark() const
{
    const CParagraph* para = BoundParagraph(GetCurrentElement());
    // A paragraph alone is not enough: it must also be in the script. NextBookmark applies the
    // same two tests, so it stops only on rows whose bookmark could be toggled here.
    return para && m_doc.IsParagraphInScript(para);
}

void COutlineView::ToggleBookmark()
{
    if (!CanToggleBookmark()) {
        PlayError();
        return;
    }
    // CanToggleBookmark has already proved the paragraph non-null. The cast drops the const added
    // by the helper; the change itself is left to the document command.
    m_doc.DoCmdToggleBm(const_cast<CParagraph*>(BoundParagraph(GetCurrentElement())));
}

void COutlineView::NextBookmark(bool forward)
{
    CElementList* list = GetElementList();
    ELEMENT_NODE* node = list ? GetCurrentNode() : nullptr;
    // Steps off the current row before the first test, so that row is not its own match. The walk
    // ends at the end of the list without wrapping, and finding nothing gives the error sound, as
    // does having no list.
    if (list)
        for (node = forward ? list->GetNextNode(node) : list->GetPrevNode(node); node;
             node = forward ? list->GetNextNode(node) : list->GetPrevNode(node)) {
            const CParagraph* para = BoundParagraph(node->element);
            if (para && m_doc.IsParagraphInScript(para) && para->IsBookmarked()) {
                SelectElement(true, node->element);
                return;
            }
        }
    PlayError();
}

// ---- key legend

CString COutlineView::GetStatusText() const
{
    if (!IsEditing())
        return CString();
    CString text;
    auto add = [&text](const char* key, int code) { text += CString("  ") + key + "=" + CScriptEditor::GetActionName(code); };
    const int enter = GetEnterAction();
    int offset = 0;
    // The Tab actions are asked for only in a scene heading edit; elsewhere ACT_REFUSE stands in
    // and suppresses the entry. The offset is a required out parameter whose value the legend does
    // not use.
    const int tab = IsSceneHeadingEdit() ? GetTabAction(offset) : ACT_REFUSE;
    const int shiftTab = IsSceneHeadingEdit() ? GetShiftTabAction(offset) : ACT_REFUSE;
    const int esc = GetEscAction();
    const int backspace = GetBackspaceAction();
    const int del = GetDeleteAction();
    if (enter != ACT_REFUSE)
        add("ENTER", enter);
    if (tab != ACT_REFUSE)
        add("TAB", tab);
    if (shiftTab != ACT_REFUSE)
        add("SHIFT+TAB", shiftTab);
    if (esc != ACT_REFUSE && esc != 26)
        add("ESC", esc);
    // Plain backspacing is not worth a legend entry, and an action already listed under SHIFT+TAB
    // is not repeated. DEL below is treated likewise against ESC: if both keys return the same
    // code, DEL is left out.
    if (backspace != ACT_REFUSE && backspace != ACT_BACKSPACE && backspace != shiftTab)
        add("BCKSPC", backspace);
    if (del != ACT_REFUSE && del != ACT_JOIN_DOWN && del != ACT_DELETE && del != esc)
        add("DEL", del);
    return text;
}

// ---- commands

bool COutlineView::CanDeleteItem() const
{
    const CElement* e = GetCurrentElement();
    return e && e->GetType() != ET_BREAKDOWN_PAGE;
}

// These ids, the cases of GetCommandState and those of RunCommand cover the same set; a command
// added to one must be added to the other two.
std::vector<UINT> COutlineView::GetCommandIds() const
{
    return {ID_OUTLINE_RENAME, ID_BOOKMARK_TOGGLE, ID_BOOKMARK_NEXT, ID_BOOKMARK_PRIOR, ID_EDIT_COPY, ID_EDIT_CUT,
            ID_EDIT_PASTE,     ID_DELETE_ITEM,     ID_EDIT_FIND,     ID_FIND_NEXT,      ID_FIND_PRIOR, ID_EDIT_REPLACE,
            ID_FILE_PRINT_PREVIEW};
}

bool COutlineView::GetCommandState(UINT id, COMMAND_STATE& state, CString* text) const
{
    (void)text;
    // Resets whatever the caller passed in, so fields a case does not set keep their defaults.
    // This happens even for an id that then returns false.
    state = COMMAND_STATE();
    switch (id) {
    case ID_OUTLINE_RENAME: state.enabled = IsEditable(GetCurrentNode()); return true;
    case ID_BOOKMARK_TOGGLE:
        state.enabled = CanToggleBookmark();
        // The enabled test comes first because it guarantees a bound paragraph; without it
        // IsBookmarked could be called through null.
        state.check = state.enabled && BoundParagraph(GetCurrentElement())->IsBookmarked();
        return true;
    case ID_BOOKMARK_NEXT:
    // Enabled means only that there is a list to search; a search without a match still ends in
    // the error sound.
    case ID_BOOKMARK_PRIOR: state.enabled = GetElementList() != nullptr; return true;
    case ID_EDIT_COPY:
    case ID_EDIT_CUT: state.enabled = m_selShown; return true;
    case ID_EDIT_PASTE: state.enabled = IsEditing(); return true;
    case ID_DELETE_ITEM: state.enabled = CanDeleteItem(); return true;
    case ID_EDIT_FIND:
    case ID_EDIT_REPLACE:
    case ID_FIND_NEXT:
    case ID_FIND_PRIOR:
    case ID_FILE_PRINT_PREVIEW: state.enabled = GetElementList() != nullptr; return true;
    default: return false;
    }
}

// True means the id was recognised, not that the action succeeded: the results of Copy, Paste and
// the searches are dropped.
bool COutlineView::RunCommand(UINT id)
{
    switch (id) {
    case ID_OUTLINE_RENAME:
        if (BeginEdit(nullptr, -1))
            SetSelection(-1, -1);
        return true;
    case ID_BOOKMARK_TOGGLE: ToggleBookmark(); return true;
    case ID_BOOKMARK_NEXT: NextBookmark(true); return true;
    case ID_BOOKMARK_PRIOR: NextBookmark(false); return true;
    case ID_EDIT_COPY: Copy(); return true;
    case ID_EDIT_CUT: Cut(); return true;
    case ID_EDIT_PASTE: Paste(); return true;
    case ID_DELETE_ITEM: DeleteCurrentItem(); return true;
    case ID_EDIT_FIND: {
        // Ends the in-place edit before the dialog is built, so the dialog does not run over a row
        // still being edited. Replace and the print preview do the same.
        EndEdit();
        COutlineFindDlg dlg(*this);
        // With no dialog provider nothing is shown, but the dialog object is still closed and the
        // command still counts as handled.
        if (IOutlineDialogs* dialogs = GetOutlineDialogs())
            dialogs->RunFind(dlg);
        dlg.Close();
        return true;
    }
    case ID_EDIT_REPLACE: {
        EndEdit();
        COutlineReplaceDlg dlg(*this);
        if (IOutlineDialogs* dialogs = GetOutlineDialogs())
            dialogs->RunReplace(dlg);
        dlg.Close();
        return true;
    }
    case ID_FIND_NEXT: FindNext(m_findText, m_findCase); return true;
    case ID_FIND_PRIOR: FindPrior(m_findText, m_findCase); return true;
    case ID_FILE_PRINT_PREVIEW:
        EndEdit();
        PreviewReport(GetReportKind(), GetReportSubtype());
        return true;
    default: return false;
    }
}

UINT COutlineView::GetKeyCommand(int key, bool shift, bool ctrl, bool alt) const
{
    // The order of the tests ranks the modifiers Alt, Ctrl, Shift: Alt+Shift+F2 toggles the
    // bookmark, and Ctrl+Shift+F2 goes to the next one. F3 differs, as Ctrl or Alt makes it yield
    // 0.
    if (key == OK_F2) {
        if (alt)
            return ID_BOOKMARK_TOGGLE;
        if (ctrl)
            return ID_BOOKMARK_NEXT;
        if (shift)
            return ID_BOOKMARK_PRIOR;
        return ID_OUTLINE_RENAME;
    }
    if (key == OK_F3 && !ctrl && !alt)
        return shift ? ID_FIND_PRIOR : ID_FIND_NEXT;
    return 0;
}

// ---- context menu

void COutlineView::AddContextMenuItems(std::vector<MENU_ITEM>& menu, bool onCurrentRow)
{
    (void)menu;
    (void)onCurrentRow;
}

void COutlineView::AddMenuItem(std::vector<MENU_ITEM>& menu, UINT id, const CString& text, int level, bool checked)
{
    MENU_ITEM m;
    m.id = id;
    m.text = text;
    m.level = level;
    m.checked = checked;
    menu.push_back(m);
}

CString COutlineView::GetDragOrSelectionLegend() const
{
    // A drag takes precedence over a selection that is still shown.
    if (m_dragMode != DRAG_NONE)
        return "Dragging...";
    if (GetCurrentElement() && m_selShown)
        return " ESC=Cancel selection    DEL=Delete selection";
    return CString();
}

std::vector<MENU_ITEM> COutlineView::BuildContextMenu(const CPoint& point)
{
    int part = 0;
    const ELEMENT_NODE* node = HitTest(point, part);
    std::vector<MENU_ITEM> menu;
    auto separator = [&menu] { menu.push_back(MENU_ITEM()); };
    const CElement* current = GetCurrentElement();
    // This function only hit-tests and selects nothing, so the row under the point must already be
    // current; otherwise just the general view entries appear.
    if (node && current && node->element == current) {
        if (m_selShown) {
            AddMenuItem(menu, ID_EDIT_CUT, "Cut   \tCtrl+X");
            AddMenuItem(menu, ID_EDIT_COPY, "Copy   \tCtrl+C");
        }
        if (IsEditing())
            AddMenuItem(menu, ID_EDIT_PASTE, "Paste   \tCtrl+V");
        // Added only after clipboard entries, so that the menu cannot open with a separator.
        if (!menu.empty())
            separator();
        AddContextMenuItems(menu, true);
        const BYTE type = current->GetType();
        // The divider flag is tested before the type, so a flagged element reads "Delete Divider"
        // whatever its type. A type outside the chain leaves kind null and gets no delete entry.
        const char* kind = current->HasFlag(ELF_DIVIDER)   ? " Divider"
                           : type == ET_SCENE_DETAIL      ? " Scene"
                           : type == ET_SEQUENCE_DETAIL   ? " Sequence"
                           : type == ET_ACT_DETAIL        ? " Act"
                           : type == ET_STEP              ? " Step"
                                                          : nullptr;
        if (kind)
            AddMenuItem(menu, ID_DELETE_ITEM, CString("Delete") + kind + "    \tDel");
    }
    if (!menu.empty())
        separator();
    AddMenuItem(menu, ID_SPLIT_PRIMARY, "Split View    \tF10");
    AddMenuItem(menu, ID_BREAKDOWN_VIEW, "Breakdown View    \tShift+F10");
    AddMenuItem(menu, ID_DETAIL_VIEW, "Detail View    \tCtrl+F10");
    separator();
    AddMenuItem(menu, ID_VIEW_FONT, "Font...");
    return menu;
}
