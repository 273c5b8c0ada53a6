// The attribute block of every element (from the attribute pool) and the node of an
// element list (from the node pool).
#pragma once

#include "platform/base/Types.h"

class CElement;

// Attribute flags.
enum : WORD {
    ELF_MAPPED = 0x0001,      // bound to a paragraph (CMappedElement)
    ELF_DIVIDER = 0x0002,     // a divider of the outline
    ELF_OUTLINE_MARK = 0x0004, // a heading detail of the outline
    ELF_RESOURCE = 0x0008,    // a categorised production resource
};

// Element type codes, also the byte that precedes each element in a stored list.
enum : BYTE {
    ET_SCENE_DETAIL = 1,
    ET_SEQUENCE_DETAIL = 2,
    ET_ACT_DETAIL = 3,
    ET_STEP = 4,
    ET_UNUSED5 = 5,
    ET_CHRONO_DIVIDER = 6,
    ET_END_OF_DAY = 7,
    ET_TRAVEL_DAY = 8,
    ET_BREAKDOWN_PAGE = 9,
    ET_THREAD = 10,
    ET_RESOURCE = 11,
    ET_LOCATION = 12,
    ET_SET = 13,
    ET_CHARACTER = 14,
    ET_UNIT = 15,
    ET_PARA_NOTE = 16,
};

// The counts are 32-bit in memory (the stored forms carry none): a file may name one
// element more often than 16 bits can count, and a count that wrapped would free an
// element that is still held. Loading refuses more than CElement::MaxListRefs holders.
struct ELEMENT_ATTR {
    BYTE type;
    BYTE level;
    WORD flags;
    DWORD listRefs; // lists and element links that hold the element
    DWORD undoRefs; // undo entries that hold the element
    int id;         // document-unique
};
static_assert(sizeof(ELEMENT_ATTR) == 16);

struct ELEMENT_NODE {
    CElement* element;
    ELEMENT_NODE* next;
    ELEMENT_NODE* prev;
    DWORD value;     // meaning belongs to the list's owner (a quantity, say)
    WORD wordValue;  // likewise (a flag word)
};
