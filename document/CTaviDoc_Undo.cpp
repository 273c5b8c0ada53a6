// The undo ring: recording, typing groups, replay, the menu texts and what entries own.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "content/CElement.h"
#include "content/CMemAllocator.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <unordered_set>

namespace {

static_assert((UndoRingSize & (UndoRingSize - 1)) == 0, "the ring arithmetic masks the slot index");

// The display names by code, "" for codes without a name.
constexpr std::array<const char*, UG_LAST + 1> kGroupNames = [] {
    std::array<const char*, UG_LAST + 1> names{};
    // The array starts out with null pointers. Filling it with empty strings first lets
    // UndoGetGroupName build a CString from any slot, named or not.
    names.fill("");
#define TAVI_UNDO_GROUP_NAME(name, code, text) names[code] = text;
    TAVI_UNDO_GROUPS(TAVI_UNDO_GROUP_NAME)
#undef TAVI_UNDO_GROUP_NAME
    return names;
}();

// Entry types whose value C is a heap CString. Budget entries keep theirs in their
// BUDGET_UNDO record.
bool OwnsString(BYTE type)
{
    // This list must agree with what the recording code stores in value C. A string type missing
    // here would leak, and a type that stores a number would have that number deleted as a
    // pointer.
    switch (type) {
    case 26: case 27: case 67: case 68: case 83: case 87: case 94: case 95:
        return true;
    default:
        return false;
    }
}

// Entry types whose value C is an element list node taken out of its list.
bool OwnsListNode(BYTE type)
{
    return type == 50 || type == 51 || (type >= 53 && type <= 56) || (type >= 73 && type <= 78) ||
           type == 84 || type == 85 || type == 88 || type == 89 || (type >= 101 && type <= 104);
}

CParagraph* AsParagraph(INT_PTR c) { return reinterpret_cast<CParagraph*>(c); }
INT_PTR FromPointer(const void* p) { return reinterpret_cast<INT_PTR>(p); }

} // namespace

// ---- recording

int CTaviDoc::UndoAdd(BYTE type, int a, int b, INT_PTR c, BYTE code)
{
    UNDO_ENTRY entry;
    entry.type = type;
    entry.code = code;
    entry.a = a;
    entry.b = b;
    entry.c = c;
    return UndoAdd(entry);
}

int CTaviDoc::UndoAdd(const UNDO_ENTRY& entry)
{
    // While undo is suspended the entry is not taken over, and neither is anything its value C
    // points to. Callers that pass a heap value therefore test m_undoSuspend themselves and free
    // it.
    if (m_undoSuspend != 0)
        return 0;
    EndStringEdit();
    if (entry.type != 0) {
        char text[40];
        std::snprintf(text, sizeof text, "UndoAdd:  UTYPE = %d", entry.type);
        TraceStep(text);
    }
    return UndoAddEntry(entry);
}

int CTaviDoc::UndoAddEntry(const UNDO_ENTRY& entry)
{
    // A new entry ends every chance of redo.
    while (m_redoEnd != m_undoCursor) {
        // Undone entries lie between the cursor and the redo end. They are released from the end
        // backward, together with the paragraphs, texts or strings they own.
        m_redoEnd = PrevSlot(m_redoEnd);
        UndoFreeEntry(m_undo[size_t(m_redoEnd)]);
        m_undo[size_t(m_redoEnd)] = UNDO_ENTRY();
    }
    // Shrinking moves the entries to other slots, so it must come before the cursor is used as an
    // index.
    ShrinkUndoRingIfRoom();
    m_undo[size_t(m_undoCursor)] = entry;
    // Slots are used again as the ring turns, but a serial is not, so a serial tells whether the
    // group on top is still the same one.
    if (entry.type == 0)
        m_headSerials[size_t(m_undoCursor)] = ++m_groupSerial;
    m_undoCursor = NextSlot(m_undoCursor);
    m_redoEnd = m_undoCursor;
    // Cursor and oldest being equal normally means an empty ring, so a ring that has just filled
    // its last slot must give up an entry or grow before this method returns.
    if (m_undoCursor == m_undoOldest) {
        if (IsNewestHead(m_undoOldest)) {
            // One group fills the ring (a cut of a whole script): rather than lose its
            // head it goes on in a ring twice the size, and stays undoable.
            const int slots = int(m_undo.size());
            // Every slot is in use at this point, so the number of live entries and the cursor's
            // distance from the oldest both equal the old size. A full ring of 8 becomes one of 16
            // with the oldest at 0 and the cursor at 8.
            ResizeUndoRing(slots * 2, slots, slots);
        } else {
            // Full: the oldest entry goes; a group that loses its head can no longer be
            // undone.
            DropOldestUndoEntry();
            if (int(m_undo.size()) > UndoRingSize)
                ReturnToStandardRing();
        }
    }
    m_redoCount = 0;
    m_redoEnd = m_undoCursor;
    return m_undoCursor;
}

bool CTaviDoc::IsNewestHead(int slot) const
{
    if (m_undo[size_t(slot)].type != 0)
        return false;
    // The walk starts one slot further on because in a full ring the cursor stands on this very
    // slot; starting here would end the loop before it had looked at anything.
    for (int s = NextSlot(slot); s != m_undoCursor; s = NextSlot(s))
        if (m_undo[size_t(s)].type == 0)
            return false;
    return true;
}

void CTaviDoc::DropOldestUndoEntry()
{
    UNDO_ENTRY& oldest = m_undo[size_t(m_undoOldest)];
    // The count covers the groups whose head is still in the ring. What remains of a group after
    // its head has gone stays in its slots until it is dropped too, and FindUndoHead does not find
    // it.
    if (oldest.type == 0)
        m_groupCount--;
    UndoFreeEntry(oldest);
    oldest = UNDO_ENTRY();
    m_undoOldest = NextSlot(m_undoOldest);
}

void CTaviDoc::ResizeUndoRing(int slots, int live, int cursor)
{
    // The live entries (from oldest on) move to the start of the new ring in their order;
    // the cursor keeps its place among them and the redo end follows the last.
    std::vector<UNDO_ENTRY> ring(static_cast<size_t>(slots));
    std::vector<unsigned long long> serials(static_cast<size_t>(slots));
    // The entries are copied as they are, so the heap values they own pass to the new ring, and
    // the old slots must not go through UndoFreeEntry. The mask is changed after this loop because
    // it still walks the old ring.
    for (int i = 0, s = m_undoOldest; i < live; i++, s = NextSlot(s)) {
        ring[size_t(i)] = m_undo[size_t(s)];
        serials[size_t(i)] = m_headSerials[size_t(s)];
    }
    m_undo.swap(ring);
    m_headSerials.swap(serials);
    m_undoMask = slots - 1;
    m_undoOldest = 0;
    m_undoCursor = cursor & m_undoMask;
    m_redoEnd = live & m_undoMask;
}

void CTaviDoc::ShrinkUndoRingIfRoom()
{
    // Masking gives the distance across the wrap. In a ring of 8 with the oldest at 6 and the redo
    // end at 1, (1 - 6) & 7 is 3, for slots 6, 7 and 0. A ring takes one entry less than its size,
    // since a full one would look empty.
    const int live = (m_redoEnd - m_undoOldest) & m_undoMask;
    if (int(m_undo.size()) > UndoRingSize && live <= UndoRingSize - 1)
        ResizeUndoRing(UndoRingSize, live, (m_undoCursor - m_undoOldest) & m_undoMask);
}

void CTaviDoc::ReturnToStandardRing()
{
    // The group the ring grew for has lost its head: the rest of it goes at once, then
    // whatever a ring of the standard size would have dropped, never the head of the
    // group being recorded.
    while (m_undoOldest != m_undoCursor && m_undo[size_t(m_undoOldest)].type != 0)
        DropOldestUndoEntry();
    // If this stops at the head of the newest group while the entries are still too many, the
    // shrink below does nothing and the larger ring stays in use.
    while (((m_undoCursor - m_undoOldest) & m_undoMask) > UndoRingSize - 1 && !IsNewestHead(m_undoOldest))
        DropOldestUndoEntry();
    ShrinkUndoRingIfRoom();
}

int CTaviDoc::UndoAddHead(BYTE code, int where, int at, const void* context)
{
    if (m_undoSuspend != 0)
        return 0;
    PlayGroupSound(code);
    m_groupCount++;
    // The typing run is closed before the head is written, so anything recorded while closing it
    // still belongs to the typing group and not to the new one.
    TypeEnd(nullptr);
    EndStringEdit();
    UNDO_ENTRY head;
    head.type = 0;
    head.code = code;
    head.a = where;
    head.b = at;
    head.c = FromPointer(context);
    TraceStep("UndoAddHead: " + UndoGetGroupName(code));
    SetModifiedFlag(TRUE);
    const int result = UndoAddEntry(head);
    m_timingDirty = true;
    return result;
}

int CTaviDoc::UndoAddHeadAtPara(BYTE code, const CParagraph* para, const void* context)
{
    const int index = para ? GetParagraphIndex(para) : -1;
    // UndoAtHeading takes the place of a caret index and makes PlaceCaretAfterReplay go to the
    // start of the paragraph. A null or unknown paragraph is stored as -1, which clears the
    // position on undo.
    if (index >= 0)
        return UndoAddHead(code, index, UndoAtHeading, context);
    return UndoAddHead(code, -1, -1, context);
}

int CTaviDoc::UndoAddHeadAtPos(BYTE code, const DocPos& pos, const void* context)
{
    if (pos.GetParagraph()) {
        int lineBase, index;
        pos.ComputeParaOffsets(lineBase, index);
        return UndoAddHead(code, index, pos.GetCharIndex(), context);
    }
    return UndoAddHead(code, -1, -1, context);
}

void CTaviDoc::PlayGroupSound(BYTE code)
{
    int sound = 0;
    switch (code) {
    case UG_CUT: case UG_DELETION: case UG_SPELLING_REPLACE: case UG_THESAURUS_REPLACE:
        sound = SOUND_CUT;
        break;
    case UG_CENTER_TOGGLE: case UG_CONVERSION: case UG_RESOURCE_QTY_EDIT: case UG_ADD_RESOURCE:
    case UG_REMOVE_RESOURCE: case UG_COPY_SCENE_RESOURCES:
        sound = SOUND_EDIT;
        break;
    case UG_DRAG_DROP: case UG_CHRONO_DRAG_DROP: case UG_SCHEDULE_DRAG_DROP: case UG_THREAD_DRAG_DROP:
    case UG_STEP_DRAG_DROP: case UG_RESOURCE_DRAG_DROP:
        sound = SOUND_DROP;
        break;
    case UG_OMIT: case UG_RESTORE_SCENE: case UG_SCENE_NUMBER_TOGGLE: case UG_SCENE_NUMBER_EDIT:
        sound = SOUND_SCENE;
        break;
    case UG_PARAGRAPH_REVERT: case UG_SCENE_REVERT: sound = SOUND_REVERT; break;
    case UG_RENAME_SET: case UG_RENAME_CHARACTER: sound = SOUND_RENAME; break;
    // Loading resource costs plays its notice only once a cost was applied.
    case UG_LOAD_RESOURCE_COSTS: sound = 0; break;
    default:
        // Typing and the text commands below Replace are silent; the other script and
        // element groups (unnamed codes too) make the edit sound, budget groups the notice.
        sound = code >= UG_FIRST_BUDGET ? SOUND_NOTICE : code >= UG_REPLACE ? SOUND_EDIT : 0;
        break;
    }
    if (sound)
        PlayWaveSound(sound);
}

// ---- typing groups

void CTaviDoc::BeginTypingGroup(const DocPos& pos)
{
    CParagraph* para = pos.GetParagraph();
    if (!para || m_undoSuspend != 0)
        return;
    SetModifiedFlag(TRUE);
    UndoAddHeadAtPos(UG_TYPING, pos, nullptr);
    const int length = para->GetLength();
    // The snapshot includes the closing blank, as the buffers from ReplaceParaText do;
    // SetParaTextUndoSwap counts on it when it works out the length.
    char* snapshot = new char[size_t(length) + 1];
    std::memcpy(snapshot, para->GetText(), size_t(length));
    snapshot[length] = '\0';
    int lineBase, index;
    pos.ComputeParaOffsets(lineBase, index);
    UndoAdd(UT_PARA_TEXT, index, pos.GetCharIndex(), FromPointer(snapshot));
    // Set last, because adding the head calls TypeEnd, which closes the run in the previous
    // paragraph and clears this pointer.
    m_typingPara = para;
}

void CTaviDoc::TypeEnd(const void* view)
{
    if (!m_typingPara)
        return;
    CParagraph* para = m_typingPara;
    // Cleared before the calls below, so that a TypeEnd reached from one of them returns at once
    // and does not close the run twice.
    m_typingPara = nullptr;
    // A typed scene header names its set, and a typed cue counts its character, once the
    // run of typing ends: a half-typed name never becomes a character.
    if (para->GetType() == PT_SCENE || para->GetType() == PT_CUE)
        OnParagraphTextChanged(para);
    NotifyViews(view, HINT_PARA_TEXT, para);
    if (IDocFrame* frame = GetFrame())
        frame->ShowSceneInPane(m_curScene);
    TraceStep("TypeEnd");
    m_timingDirty = true;
}

// ---- dropping

int CTaviDoc::UndoRemoveLastGroup(int force)
{
    // Without force only an empty group is taken away, one whose head is the newest entry. That
    // suits a command that started a group and then changed nothing.
    if (!force && m_undo[PrevSlot(m_undoCursor)].type != 0)
        return 0;
    // Only the newest group may go, and only while nothing has been undone; otherwise the redo
    // entries behind the cursor would be cut loose from their group.
    if (m_undoCursor == m_undoOldest || m_undoSuspend != 0 || m_undoCursor != m_redoEnd || m_redoCount != 0 ||
        m_groupCount <= 0)
        return 0;
    // The entries are released but not replayed, so the script keeps its present state. The loop
    // stops with the cursor on the head's slot, which the next entry overwrites.
    while (m_undoCursor != m_undoOldest) {
        m_undoCursor = PrevSlot(m_undoCursor);
        UNDO_ENTRY& entry = m_undo[m_undoCursor];
        if (entry.type == 0)
            break;
        UndoFreeEntry(entry);
        entry = UNDO_ENTRY();
    }
    m_groupCount--;
    m_redoEnd = m_undoCursor;
    return 1;
}

void CTaviDoc::UndoFlushCue()
{
    // The open run is forgotten without the notices that TypeEnd sends. The next typed character
    // finds no run and starts a new group with a fresh snapshot.
    m_typingPara = nullptr;
    // Running to the redo end and not to the cursor releases the undone entries as well. The
    // serial counter is not reset, so a serial handed out earlier does not turn up on a later
    // group.
    for (int slot = m_undoOldest; slot != m_redoEnd; slot = NextSlot(slot)) {
        UndoFreeEntry(m_undo[size_t(slot)]);
        m_undo[size_t(slot)] = UNDO_ENTRY();
    }
    if (int(m_undo.size()) > UndoRingSize) {
        std::vector<UNDO_ENTRY>(UndoRingSize).swap(m_undo);
        std::vector<unsigned long long>(UndoRingSize).swap(m_headSerials);
        m_undoMask = UndoRingSize - 1;
    }
    m_undoCursor = m_undoOldest = m_redoEnd = 0;
    m_groupCount = m_redoCount = 0;
    TraceStep("UndoFlushCue");
}

void CTaviDoc::ReleaseHeldParagraphs(CParagraph* para, bool chain)
{
    // A note stays bound to its paragraph while an entry holds it, so that undo brings
    // both back; it goes with the paragraph.
    // Nothing of it is recorded: the paragraph is out of the script, and an entry is
    // being freed, perhaps by the ring itself.
    SuspendUndo();
    for (CParagraph* p = para; p; p = chain ? p->GetNext() : nullptr)
        if (CElement* note = GetParaNote(p))
            RemoveElementNote(note);
    ResumeUndo();
    if (chain)
        FreeParagraphChain(para);
    else
        delete para;
}

void CTaviDoc::FreeParagraphChain(CParagraph* chain)
{
    while (chain) {
        CParagraph* next = chain->GetNext();
        delete chain;
        chain = next;
    }
}

void CTaviDoc::UndoFreeEntry(UNDO_ENTRY& entry)
{
    // Value C is 0 for paragraph entries while their paragraphs are in the script: replay clears
    // it on putting them in and sets it on taking them out. This test thus keeps the ring from
    // deleting paragraphs that are still in use.
    if (entry.type == 0 || entry.c == 0)
        return;
    switch (entry.type) {
    case UT_INSERT_PARA:
    case UT_REMOVE_PARA:
        ReleaseHeldParagraphs(AsParagraph(entry.c), false);
        break;
    case UT_INSERT_CHAIN:
    case UT_REMOVE_RANGE:
        ReleaseHeldParagraphs(AsParagraph(entry.c), true);
        break;
    case UT_PARA_TEXT:
        delete[] reinterpret_cast<char*>(entry.c);
        break;
    case UT_ELEMENT_STRING:
        FreeElementString(entry);
        break;
    case UT_ADD_WINDOW:
    case UT_REMOVE_WINDOW:
        FreeResourceWindowEntry(entry);
        break;
    default:
        if (entry.type >= UT_FIRST_BUDGET_TYPE) {
            FreeBudgetEntry(entry);
            break;
        }
        if (OwnsString(entry.type)) {
            delete reinterpret_cast<CString*>(entry.c);
        } else if (OwnsListNode(entry.type)) {
            auto* node = reinterpret_cast<ELEMENT_NODE*>(entry.c);
            // The node held a reference to its element for undo. The reference is dropped first,
            // and the element is deleted only if nothing else refers to it; the node itself goes
            // back to its pool in either case.
            if (CElement* element = node->element) {
                element->RemoveUndoRef();
                CElement::DeleteIfUnreferenced(element);
            }
            g_NodePool.Free(node);
        } else {
            // Numbers and characters own nothing.
            return;
        }
        break;
    }
    entry.c = 0;
}

// ---- texts

CString CTaviDoc::UndoGetGroupName(BYTE code)
{
    return code < std::size(kGroupNames) ? CString(kGroupNames[code]) : CString();
}

CString CTaviDoc::UndoGetGroupName(const UNDO_ENTRY& head) { return UndoGetGroupName(head.code); }

int CTaviDoc::FindUndoHead() const
{
    // The cursor is one slot past the newest entry, so the search steps back before it looks. It
    // gives -1 when only the rest of a group without its head is left.
    for (int slot = m_undoCursor; slot != m_undoOldest;) {
        slot = PrevSlot(slot);
        if (m_undo[slot].type == 0)
            return slot;
    }
    return -1;
}

int CTaviDoc::FindRedoHead() const
{
    // After an undo the cursor rests on the head of the undone group, so this search looks at the
    // cursor's own slot first, unlike FindUndoHead.
    for (int slot = m_undoCursor; slot != m_redoEnd; slot = NextSlot(slot))
        if (m_undo[slot].type == 0)
            return slot;
    return -1;
}

unsigned long long CTaviDoc::GetUndoHeadSerial() const
{
    const int head = m_groupCount ? FindUndoHead() : -1;
    return head < 0 ? 0 : m_headSerials[head];
}

unsigned long long CTaviDoc::GetRedoHeadSerial() const
{
    const int head = m_redoCount ? FindRedoHead() : -1;
    return head < 0 ? 0 : m_headSerials[head];
}

int CTaviDoc::GetUndoText(CString& text) const
{
    const int head = m_groupCount ? FindUndoHead() : -1;
    if (head < 0)
        return 0;
    // The result tells whether the group is a budget group, not whether one was found: 0 also
    // stands for no group, and then the text is left alone. GetUndoMenuText is the one that
    // reports whether undo is possible.
    text = "Undo " + UndoGetGroupName(m_undo[head]);
    return m_undo[head].code >= UG_FIRST_BUDGET ? 1 : 0;
}

int CTaviDoc::GetRedoText(CString& text) const
{
    const int head = m_redoCount ? FindRedoHead() : -1;
    if (head < 0)
        return 0;
    text = "Redo " + UndoGetGroupName(m_undo[head]);
    return m_undo[head].code >= UG_FIRST_BUDGET ? 1 : 0;
}

int CTaviDoc::GetUndoMenuText(CString& text) const
{
    // The bare verb is set before the checks, so the menu item keeps a readable text while it is
    // disabled.
    text = "Undo ";
    if (m_undoCursor == m_undoOldest || m_groupCount == 0)
        return 0;
    const int head = FindUndoHead();
    if (head < 0)
        return 0;
    text += UndoGetGroupName(m_undo[head]);
    return 1;
}

int CTaviDoc::GetRedoMenuText(CString& text) const
{
    text = "Redo ";
    if (m_undoCursor == m_redoEnd || m_redoCount == 0)
        return 0;
    const int head = FindRedoHead();
    if (head < 0)
        return 0;
    text += UndoGetGroupName(m_undo[head]);
    return 1;
}

BOOL CTaviDoc::OnUpdateEditUndo(CString& menuText)
{
    const int enable = GetUndoMenuText(menuText);
    menuText += "    \tCtrl+Z";
    return enable;
}

BOOL CTaviDoc::OnUpdateEditRedo(CString& menuText)
{
    const int enable = GetRedoMenuText(menuText);
    menuText += "    \tCtrl+Y";
    return enable;
}

// ---- replay

void CTaviDoc::OnEditUndo()
{
    if (m_undoCursor == m_undoOldest || m_groupCount < 1) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    TraceStep("OnEditUndo");
    const int head = FindUndoHead();
    if (head < 0) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    TypeEnd(nullptr);
    // The steps below use the ordinary editing methods. If those recorded, UndoAddEntry would
    // throw away the redo entries in the middle of the replay.
    m_undoSuspend = 1;
    m_replaying = true;
    PrepareUndoRedo(m_undo[head]);
    m_selectionLock = 1;
    int lastType = -1;
    CParagraph* lastPara = nullptr;
    std::unordered_set<CParagraph*> touched;
    // Entries are replayed from the newest back to the head. For a head in slot 4 with entries in
    // 5 and 6 and the cursor at 7, slot 6 is undone, then 5, and the cursor stops at 4, where redo
    // will start.
    while (m_undoCursor != m_undoOldest) {
        m_undoCursor = PrevSlot(m_undoCursor);
        UNDO_ENTRY& entry = m_undo[m_undoCursor];
        if (entry.type == 0)
            break;
        // Only the group's first entry, replayed last, moves the current selection.
        if (m_undoCursor == m_undoOldest || m_undo[PrevSlot(m_undoCursor)].type == 0)
            m_selectionLock = 0;
        lastPara = UndoStep(entry);
        lastType = entry.type;
        // The character primitives do not lay the paragraph out. Collecting the paragraphs lets
        // EndReplay do it once for each, however many characters changed.
        if (lastType == UT_INSERT_CHAR || lastType == UT_DELETE_CHAR || lastType == UT_OVERWRITE_CHAR)
            touched.insert(lastPara);
    }
    m_selectionLock = 0;
    // An empty group counts as undone, so the counts keep step with the cursor.
    m_groupCount--;
    m_redoCount++;
    EndReplay(head, false, lastType, lastPara, touched);
}

void CTaviDoc::OnEditRedo()
{
    if (m_undoCursor == m_redoEnd || m_redoCount <= 0) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    TraceStep("OnEditRedo");
    const int head = FindRedoHead();
    if (head < 0) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    TypeEnd(nullptr);
    m_undoSuspend = 1;
    m_replaying = true;
    PrepareUndoRedo(m_undo[head]);
    m_selectionLock = 1;
    int lastType = -1;
    CParagraph* lastPara = nullptr;
    std::unordered_set<CParagraph*> touched;
    for (;;) {
        // The cursor stands on the head, which has nothing to replay, so it moves on first. It
        // stops on the next head or at the redo end, which is where it was before the undo.
        m_undoCursor = NextSlot(m_undoCursor);
        if (m_undoCursor == m_redoEnd)
            break;
        UNDO_ENTRY& entry = m_undo[m_undoCursor];
        if (entry.type == 0)
            break;
        // In redo the group's last entry comes last, so that is the one that may move the current
        // selection.
        const int next = NextSlot(m_undoCursor);
        if (next == m_redoEnd || m_undo[next].type == 0)
            m_selectionLock = 0;
        lastPara = RedoStep(entry);
        lastType = entry.type;
        if (lastType == UT_INSERT_CHAR || lastType == UT_DELETE_CHAR || lastType == UT_OVERWRITE_CHAR)
            touched.insert(lastPara);
    }
    m_selectionLock = 0;
    m_redoCount--;
    m_groupCount++;
    EndReplay(head, true, lastType, lastPara, touched);
}

void CTaviDoc::EndReplay(int head, bool redo, int lastType, CParagraph* lastPara,
                         std::unordered_set<CParagraph*>& touched)
{
    // No entry was replayed, so the group was only a head. Caret, layout and modified flag are
    // left alone, but the suspension must still end or nothing would be recorded again.
    if (lastType < 0) {
        m_undoSuspend = 0;
        m_replaying = false;
        m_replayCaretPara = nullptr;
        return;
    }
    ApplyReplayCaret();
    // Comes after the caret asked for by the steps, so the position stored in the head wins where
    // it applies.
    PlaceCaretAfterReplay(m_undo[head], redo);
    // Every paragraph a character entry touched is laid out again, in script order.
    for (CParagraph* p = GetFirstParagraph(); p && !touched.empty(); p = p->GetNext())
        if (touched.erase(p))
            RelayoutParagraph(p);
    FinishUndoRedo(lastType, lastPara);
}

void CTaviDoc::SetDocPosition(CParagraph* para, int ch)
{
    // During replay the position is only noted, and a later step overrides an earlier one.
    // ApplyReplayCaret sets it once the whole group has been replayed.
    if (m_replaying) {
        m_replayCaretPara = para;
        m_replayCaret = ch;
    } else {
        m_curPos.Set(para, ch);
    }
}

void CTaviDoc::ApplyReplayCaret()
{
    // A later entry of the group may have taken the paragraph out again.
    if (m_replayCaretPara && IsParagraphInScript(m_replayCaretPara))
        m_curPos.Set(m_replayCaretPara, m_replayCaret);
    m_replayCaretPara = nullptr;
}

void CTaviDoc::PrepareUndoRedo(const UNDO_ENTRY& head)
{
    PlayWaveSound(SOUND_UNDO);
    // The steps may take the paragraph under the caret out of the script, so the position is
    // dropped first and set again after the replay.
    m_curPos.Clear();
    if (head.code >= UG_FIRST_BUDGET)
        PrepareBudgetReplay(head);
}

bool CTaviDoc::IsCurrentHeader(const CParagraph* para) const
{
    return (para->GetType() == PT_SCENE && para == m_curScene) ||
           (para->GetType() == PT_SEQUENCE && para == m_curSequence) ||
           (para->GetType() == PT_ACT && para == m_curAct);
}

void CTaviDoc::PlaceCaretAfterReplay(const UNDO_ENTRY& head, bool redo)
{
    // A redo keeps the caret where its steps left it, since the head records the place before the
    // change. Only a head marked UndoAtHeading places the caret in both directions.
    if (redo && head.b != UndoAtHeading)
        return;
    if (head.a == -1) {
        m_curPos.Clear();
        return;
    }
    CParagraph* para = GetParagraphByIndex(head.a);
    if (!para || para == &m_sentinel)
        return;
    if (head.b == UndoAtHeading) {
        // A paragraph that is already the current scene, sequence or act header leaves the caret
        // as the steps set it.
        if (!IsCurrentHeader(para))
            m_curPos.Set(para, 0);
    } else {
        m_curPos.Set(para, head.b < 0 ? 0 : head.b);
    }
}

void CTaviDoc::FinishUndoRedo(int lastType, CParagraph* para)
{
    (void)lastType;
    (void)para;
    if (m_curPos.GetParagraph())
        UpdateAllTaviViews(nullptr, SVH_SHOW_POSITION);
    m_undoSuspend = 0;
    m_replaying = false;
    SetModifiedFlag(TRUE);
    TypeEnd(nullptr);
    if (m_budgetWindow)
        m_budgetWindow->RefreshUndoButtons();
    // The replay may have taken out a paragraph that one of these pointers still names. A single
    // miss is enough to have the current paragraph worked out afresh.
    const CParagraph* current[] = {m_curPara, m_curScene, m_curSequence, m_curAct};
    for (const CParagraph* p : current)
        if (p && !IsParagraphInScript(p)) {
            UpdateCurrentPara(nullptr, nullptr);
            break;
        }
    DropStaleSelection();
}

void CTaviDoc::SetParaTextUndoSwap(CParagraph* para, UNDO_ENTRY& entry)
{
    TraceStep("SetParaTextUndoSwap");
    char* buffer = reinterpret_cast<char*>(entry.c);
    // The snapshot holds the closing blank; the paragraph sets it again at that byte.
    const int length = std::max(int(std::strlen(buffer)) - 1, 0);
    // The swap leaves the present text in the entry, so the same call serves undo and redo and
    // nothing is copied. For a snapshot of "abc" plus the blank, strlen gives 4 and the length
    // passed is 3.
    entry.c = FromPointer(para->SwapTextBuffer(buffer, length));
    para->RecheckAllWords();
    TrackCue(para);
    RelayoutParagraph(para);
    SetDocPosition(para, entry.b == -1 ? para->GetLength() - 1 : entry.b);
    NotifyViews(nullptr, HINT_PARA_TEXT, para);
}

CParagraph* CTaviDoc::UndoStep(UNDO_ENTRY& e)
{
    if (e.type >= UT_FIRST_BUDGET_TYPE)
        return UndoBudgetEntry(e);
    if (e.type >= UT_FIRST_ELEMENT_TYPE)
        return UndoElementEntry(e);
    // Entries name paragraphs by index. The indexes hold because a group is replayed strictly in
    // reverse, so at each step the script is as it was just after that entry was recorded.
    CParagraph* para = GetParagraphByIndex(e.a);
    if (!para)
        return nullptr;
    switch (e.type) {
    case UT_INSERT_CHAR:
        DeleteChar(para, e.b, e.a);
        SetDocPosition(para, e.b);
        break;
    case UT_DELETE_CHAR:
        InsertChar(char(e.c), para, e.b, e.a);
        SetDocPosition(para, e.b);
        break;
    case UT_OVERWRITE_CHAR: {
        const char present = para->GetCharAt(e.b);
        OverwriteChar(char(e.c), para, e.b, e.a);
        e.c = BYTE(present);
        SetDocPosition(para, e.b);
        break;
    }
    case UT_INSERT_PARA: {
        // The index in A is that of the paragraph in front of the inserted one. Once taken out,
        // the paragraph belongs to the entry, which keeps it for redo or deletes it when released.
        CParagraph* inserted = para->GetNext();
        if (inserted) {
            RemoveParagraph(inserted);
            e.c = FromPointer(inserted);
        }
        return inserted;
    }
    case UT_REMOVE_PARA: {
        CParagraph* removed = AsParagraph(e.c);
        // Ownership is given up before the insertion, since an entry that kept the pointer would
        // delete a paragraph of the script when it is released.
        e.c = 0;
        InsertParagraphAfter(removed, para);
        return removed;
    }
    case UT_INSERT_CHAIN:
        e.c = FromPointer(RemoveParagraphRange(para->GetNext(), GetParagraphByIndex(e.b), true));
        NotifyViews(nullptr, HINT_LIST_SPLICED);
        break;
    case UT_REMOVE_RANGE: {
        CParagraph* chain = AsParagraph(e.c);
        e.c = 0;
        InsertParagraphChain(chain, para);
        NotifyViews(nullptr, HINT_LIST_SPLICED);
        return chain;
    }
    case UT_PARA_TYPE: {
        const BYTE present = para->GetType();
        SetParaTypeAt(para, e.b, BYTE(e.c));
        e.c = present;
        break;
    }
    case UT_MOVE_PARAS: {
        // The run first..last went behind the paragraph at C; find it and what stood
        // before it at its old place.
        const int count = e.b - e.a + 1;
        const int behind = int(e.c);
        // A run moved forward slides up by its own length. Moving 2..3 behind 6 puts the run at
        // 5..6, and it goes back behind 1. Moving 5..6 behind 1 puts it at 2..3, and the paragraph
        // once at 4 now stands at 6, so the run goes back behind 6.
        const int runStart = behind < e.a ? behind + 1 : behind - count + 1;
        const int before = behind < e.a ? e.a - 1 + count : e.a - 1;
        CParagraph* first = GetParagraphByIndex(runStart);
        CParagraph* last = GetParagraphByIndex(runStart + count - 1);
        CParagraph* target = GetParagraphByIndex(before);
        if (first && last && target)
            MoveParagraphs(first, last, target);
        return first;
    }
    case UT_PARA_TEXT:
        SetParaTextUndoSwap(para, e);
        break;
    case UT_CENTRED: ToggleCentered(para, e.b); break;
    case UT_ISOLATE: ToggleIsolated(para, e.b); break;
    case UT_DUAL_LEFT:
    case UT_DUAL_RIGHT: SwapDualFlags(para, e); break;
    case UT_BOOKMARK: ToggleBookmark(para); break;
    case UT_OMIT_SCENE: RestoreOmittedScene(para); break;
    case UT_RESTORE_SCENE: OmitSceneBody(para); break;
    case UT_SCENE_NUMBER_TOGGLE: ToggleSceneNumber(para); break;
    case UT_SCENE_NUMBER_TEXT:
    case UT_SCENE_EXTENSION_TEXT:
        if (SCENE_RECORD* record = para->GetSceneRecord()) {
            // The entry keeps the other text; the two change places.
            CString& kept = *reinterpret_cast<CString*>(e.c);
            // The present text is copied before the setter changes the record. The entry's string
            // object stays the same and only its contents change, so the entry remains its owner.
            CString present = e.type == UT_SCENE_NUMBER_TEXT ? record->number : record->extension;
            if (e.type == UT_SCENE_NUMBER_TEXT)
                SetSceneNumberText(para, kept, true);
            else
                SetSceneExtensionText(para, kept, true);
            kept = present;
        }
        break;
    default: break;
    }
    return para;
}

CParagraph* CTaviDoc::RedoStep(UNDO_ENTRY& e)
{
    if (e.type >= UT_FIRST_BUDGET_TYPE)
        return RedoBudgetEntry(e);
    if (e.type >= UT_FIRST_ELEMENT_TYPE)
        return RedoElementEntry(e);
    CParagraph* para = GetParagraphByIndex(e.a);
    if (!para)
        return nullptr;
    switch (e.type) {
    case UT_INSERT_CHAR:
        InsertChar(char(e.c), para, e.b, e.a);
        // Redo leaves the caret behind the character, as typing does, while undo leaves it where
        // the character was.
        SetDocPosition(para, e.b + 1);
        break;
    case UT_DELETE_CHAR:
        DeleteChar(para, e.b, e.a);
        SetDocPosition(para, e.b);
        break;
    case UT_OVERWRITE_CHAR:
        return UndoStep(e);
    case UT_INSERT_PARA: {
        CParagraph* inserted = AsParagraph(e.c);
        e.c = 0;
        InsertParagraphAfter(inserted, para);
        return inserted;
    }
    case UT_REMOVE_PARA: {
        CParagraph* removed = para->GetNext();
        if (removed) {
            e.c = FromPointer(removed);
            RemoveParagraph(removed);
        }
        return removed;
    }
    case UT_INSERT_CHAIN: {
        CParagraph* chain = AsParagraph(e.c);
        // The chain goes back into the script, so the entry lets go of it, just as undo does for a
        // removed range.
        e.c = 0;
        InsertParagraphChain(chain, para);
        NotifyViews(nullptr, HINT_LIST_SPLICED);
        return chain;
    }
    case UT_REMOVE_RANGE:
        // The last paragraph is found by its index while the range is still in place. The chain
        // that comes back belongs to the entry again until the next undo.
        e.c = FromPointer(RemoveParagraphRange(para->GetNext(), GetParagraphByIndex(e.b), e.code != 0));
        NotifyViews(nullptr, HINT_LIST_SPLICED);
        break;
    case UT_OMIT_SCENE: OmitSceneBody(para); break;
    case UT_RESTORE_SCENE: RestoreOmittedScene(para); break;
    case UT_MOVE_PARAS: {
        // Before a redo the paragraphs stand in their original order, so the recorded indexes are
        // used directly, without the shift that undo has to work out.
        CParagraph* first = para;
        CParagraph* last = GetParagraphByIndex(e.b);
        CParagraph* behind = GetParagraphByIndex(int(e.c));
        if (last && behind)
            MoveParagraphs(first, last, behind);
        return first;
    }
    default:
        // Exchanges and toggles are their own inverse.
        return UndoStep(e);
    }
    return para;
}
