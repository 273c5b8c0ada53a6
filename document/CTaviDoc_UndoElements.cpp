// Replay of the element entries (types 50-127): each calls the opposite primitive (undo)
// or the same one (redo) with what the entry keeps; the primitives send their own hints.
#include "document/CTaviDoc.h"

#include "content/CMemAllocator.h"

// The list node serves here as a holder: it carries the element pointer together with one undo
// reference, and its address is stored in the entry's c field, where UndoKeptElement reads it
// back.
INT_PTR CTaviDoc::UndoKeepElement(CElement* element)
{
    auto* node = static_cast<ELEMENT_NODE*>(g_NodePool.Alloc());
    *node = ELEMENT_NODE{element, nullptr, nullptr, 0, 0};
    // This reference belongs to the entry. It is taken before the caller removes the element from
    // its list, so the element still has a holder afterwards.
    element->AddUndoRef();
    return reinterpret_cast<INT_PTR>(node);
}

// A zero c means the entry holds no element at the moment, and the result is null; UndoPutBackUnit
// stops on that.
CElement* CTaviDoc::UndoKeptElement(const UNDO_ENTRY& entry)
{
    return entry.c ? reinterpret_cast<const ELEMENT_NODE*>(entry.c)->element : nullptr;
}

// Returns the paragraph whose line flags were toggled, and null for every other entry type.
CParagraph* CTaviDoc::UndoElementEntry(UNDO_ENTRY& entry)
{
    switch (entry.type) {
    case UT_INSERT_UNIT:
        UndoTakeOutUnit(entry);
        break;
    case UT_REMOVE_UNIT:
        UndoPutBackUnit(entry);
        break;
    case UT_UNIT_START_DATE:
        UndoSwapStartDate(entry);
        break;
    case UT_ADD_SCHEDULE_ENTRY:
        UndoTakeOutScheduleEntry(entry);
        break;
    case UT_REMOVE_SCHEDULE_ENTRY:
        UndoPutBackScheduleEntry(entry);
        break;
    case UT_SWAP_SCHEDULE_NODES:
        UndoSwapScheduleNodes(entry);
        break;
    case UT_INSERT_PAGE_NODE:
        UndoTakeOutPage(entry);
        break;
    case UT_REMOVE_PAGE_NODE:
        UndoPutBackPage(entry);
        break;
    case UT_ELEMENT_STRING:
        SwapElementString(entry);
        break;
    case UT_ATTACH_NOTE:
        UndoTakeOutNote(entry);
        break;
    case UT_REMOVE_NOTE:
        UndoPutBackNote(entry);
        break;
    case UT_LINE_FLAGS:
        // Toggling the same bits again is the inverse.
        if (CParagraph* para = GetParagraphByIndex(entry.a)) {
            ToggleLineFlags(nullptr, para, entry.b, WORD(entry.c));
            return para;
        }
        break;
    default:
        // ReplayStoryEntry is asked first, and ReplayUpkeepEntry gets what it turns down. The flag
        // tells them the direction: false for undo, true for redo.
        if (!ReplayStoryEntry(entry, false))
            ReplayUpkeepEntry(entry, false);
        break;
    }
    return nullptr;
}

// Mirrors UndoElementEntry with the take-out and put-back calls exchanged. Start dates, schedule
// swaps and element strings make the same call in both directions, so a new entry type needs a
// case in both switches.
CParagraph* CTaviDoc::RedoElementEntry(UNDO_ENTRY& entry)
{
    switch (entry.type) {
    case UT_INSERT_UNIT:
        UndoPutBackUnit(entry);
        break;
    case UT_REMOVE_UNIT:
        UndoTakeOutUnit(entry);
        break;
    case UT_UNIT_START_DATE:
        UndoSwapStartDate(entry);
        break;
    case UT_ADD_SCHEDULE_ENTRY:
        UndoPutBackScheduleEntry(entry);
        break;
    case UT_REMOVE_SCHEDULE_ENTRY:
        UndoTakeOutScheduleEntry(entry);
        break;
    case UT_SWAP_SCHEDULE_NODES:
        UndoSwapScheduleNodes(entry);
        break;
    case UT_INSERT_PAGE_NODE:
        UndoPutBackPage(entry);
        break;
    case UT_REMOVE_PAGE_NODE:
        UndoTakeOutPage(entry);
        break;
    case UT_ELEMENT_STRING:
        SwapElementString(entry);
        break;
    case UT_ATTACH_NOTE:
        UndoPutBackNote(entry);
        break;
    case UT_REMOVE_NOTE:
        UndoTakeOutNote(entry);
        break;
    case UT_LINE_FLAGS:
        // Toggling has no direction, so the undo branch does the redo as well.
        return UndoElementEntry(entry);
    default:
        if (!ReplayStoryEntry(entry, true))
            ReplayUpkeepEntry(entry, true);
        break;
    }
    return nullptr;
}
