// The structure checklist: sixteen item texts of the document, each one mark bit on every
// scene, sequence and act detail, and the commands that edit it. Every change goes
// through the checklist primitives, so a new document's defaults and the command that
// restores them are one code.
#include "document/CTaviDoc.h"

#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "document/IStoryDialogs.h"
#include "production/CBreakdownPage.h"

#include <utility>

namespace {

// Each slot pairs a text in m_checklistItems with the mark bit of the same index on the details,
// and the code here keeps the two in step: when a text moves, its marks move, and when it goes,
// they are cleared. PlaceChecklistText and SwapChecklistItems do that work for the default list,
// for InitChecklist and for the commands. The commands check their arguments first, then open an
// undo group with UndoAddHead, and only then change texts or marks, so a refused or cancelled
// command leaves no group behind.
const char* const kDefaultChecklist[] = {
    "Begins with an action that's underway",
    "Clarifies the context",
    "Demonstrates character",
    "Expresses theme",
    "Surprises expectation",
    "Raises the stakes",
    "Ends by opening an issue or creating an expectation",
};
// Seven texts stand above, so SetDefaultChecklist fills slots 0 to 6 and blanks the slots from 7
// on.
constexpr int kDefaultCount = int(sizeof kDefaultChecklist / sizeof kDefaultChecklist[0]);
// What the settings answer for an item the user never customised.
constexpr const char* kAbsent = "%xx%";

// The cast relies on every type code from ET_SCENE_DETAIL to ET_ACT_DETAIL belonging to a CDetail.
// The callback must not add or remove list elements, as the loop is walking the list.
template <typename F>
void ForEachDetail(CElementList& list, F f)
{
    for (CElement* e : list)
        if (e->GetType() >= ET_SCENE_DETAIL && e->GetType() <= ET_ACT_DETAIL)
            f(*static_cast<CDetail*>(e));
}

} // namespace

// Looks for the text from the slot upward only, so slots below it are left alone. If slot 3 should
// hold a text that stands at 9, the two swap and 9 receives what 3 held. A text already in place
// swaps with itself, which changes nothing and keeps its marks.
void CTaviDoc::PlaceChecklistText(int item, const CString& text)
{
    int other = item;
    while (other < ChecklistItemCount && m_checklistItems[other] != text)
        other++;
    // An empty text would match the first blank slot, so it skips the swap and clears the slot
    // instead.
    if (!text.IsEmpty() && other < ChecklistItemCount) {
        // The text stands at a later slot: the two slots change places, marks included.
        SwapChecklistItems(item, other);
        return;
    }
    // These marks were given to the old text and must not pass to the new one.
    ForEachDetail(m_outlineElements, [&](CDetail& d) { SetDetailCheckmark(&d, item, false, false); });
    SetChecklistItemName(item, text);
}

void CTaviDoc::SwapChecklistItems(int item, int other)
{
    if (item == other)
        return;
    ForEachDetail(m_outlineElements, [&](CDetail& d) {
        // Both bits are read before either is written, or the second write would copy the first. A
        // detail marked for item only ends up marked for other only.
        const bool a = d.TestFlag(item), b = d.TestFlag(other);
        if (a == b)
            return;
        SetDetailCheckmark(&d, item, b, false);
        SetDetailCheckmark(&d, other, a, false);
    });
    const CString text = m_checklistItems[item];
    SetChecklistItemName(item, m_checklistItems[other]);
    SetChecklistItemName(other, text);
}

void CTaviDoc::SetDefaultChecklist()
{
    // Slots are filled in ascending order because PlaceChecklistText searches upward: a slot once
    // filled is not disturbed by later ones.
    for (int i = 0; i < ChecklistItemCount; i++)
        PlaceChecklistText(i, i < kDefaultCount ? CString(kDefaultChecklist[i]) : CString());
}

void CTaviDoc::InitChecklist()
{
    // A new document's list is no history.
    SuspendUndo();
    SetDefaultChecklist();
    ResumeUndo();
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    // Stored texts are laid over the defaults slot by slot, written directly without touching
    // marks.
    for (int i = 0; i < ChecklistItemCount; i++) {
        CString value = app->GetSettingString(CString::Formatted("StructChkList%d", i), kAbsent);
        if (value == kAbsent)
            continue;
        value.Trim();
        // A stored "null", in any letter case, means a slot left blank on purpose, unlike kAbsent,
        // which keeps the default.
        m_checklistItems[i] = value.CompareNoCase("null") == 0 ? CString() : value;
    }
}

// ---- commands

namespace {

// The item text asked in the input box; false when cancelled or without dialogs.
bool AskChecklistText(CString& text)
{
    IStoryDialogs* dialogs = CTaviDoc::GetStoryDialogs();
    if (!dialogs || !dialogs->AskText("Checklist Item", "Enter checklist item text:", text))
        return false;
    // An answer of blanks alone becomes empty, which both callers refuse.
    text.Trim();
    return true;
}

} // namespace

// Takes the first blank slot and returns its index, or -1 when the list is full or no text was
// given.
int CTaviDoc::DoCmdAddDetailFlag()
{
    TraceCommand("DoCmdAddDetailFlag");
    int slot = 0;
    while (slot < ChecklistItemCount && !m_checklistItems[slot].IsEmpty())
        slot++;
    if (slot == ChecklistItemCount) {
        AfxMessageBox(CString::Formatted("Limit is %d checklist items.", int(ChecklistItemCount)));
        return -1;
    }
    CString text;
    if (!AskChecklistText(text) || text.IsEmpty())
        return -1;
    UndoAddHead(UG_ADD_CHECKLIST_ITEM, -1, -1);
    SetChecklistItemName(slot, text);
    return slot;
}

// Only the text changes; the marks stay, since they belong to the slot.
void CTaviDoc::DoCmdRenameDetailFlag(int item)
{
    TraceCommand("DoCmdRenameDetailFlag");
    if (item < 0 || item >= ChecklistItemCount)
        return;
    CString text = m_checklistItems[item];
    if (!AskChecklistText(text) || text.IsEmpty() || text == m_checklistItems[item])
        return;
    UndoAddHead(UG_RENAME_CHECKLIST_ITEM, -1, -1);
    SetChecklistItemName(item, text);
}

// Later items don't move up, so their indexes still match their mark bits. The blank slot is free
// for DoCmdAddDetailFlag, and with the marks cleared the next item starts unmarked.
void CTaviDoc::DoCmdDeleteDetailFlag(int item)
{
    TraceCommand("DoCmdDeleteDetailFlag");
    if (item < 0 || item >= ChecklistItemCount || m_checklistItems[item].IsEmpty())
        return;
    UndoAddHead(UG_DELETE_CHECKLIST_ITEM, -1, -1);
    ForEachDetail(m_outlineElements, [&](CDetail& d) { SetDetailCheckmark(&d, item, false, false); });
    SetChecklistItemName(item, CString());
}

void CTaviDoc::DoCmdSwapDetailFlag(int item, int other)
{
    TraceCommand("DoCmdSwapDetailFlag");
    if (item == other || item < 0 || other < 0 || item >= ChecklistItemCount || other >= ChecklistItemCount)
        return;
    UndoAddHead(UG_MOVE_CHECKLIST_ITEM, -1, -1);
    SwapChecklistItems(item, other);
    UndoRemoveLastGroup(0);
}

void CTaviDoc::DoCmdSetDetailFlag(const void* view, CElement* element, int item, bool value)
{
    TraceCommand("DoCmdSetDetailFlag");
    // The cast turns away null and elements that aren't details; a mark that already has the value
    // makes no undo group.
    auto* detail = dynamic_cast<CDetail*>(element);
    if (!detail || item < 0 || item >= ChecklistItemCount || detail->TestFlag(item) == value)
        return;
    UndoAddHeadAtPara(UG_CHECKMARK_TOGGLE, detail->GetParagraph(), view);
    SetDetailCheckmark(detail, item, value, true);
}

void CTaviDoc::DoCmdDetailFlagDefault()
{
    TraceCommand("DoCmdDetailFlagDefault");
    // Unlike InitChecklist, this restores the built-in texts without reading the user's stored
    // ones, and the change is recorded for undo.
    UndoAddHead(UG_RESTORE_DEFAULT_CHECKLIST, -1, -1);
    SetDefaultChecklist();
    UndoRemoveLastGroup(0);
}
