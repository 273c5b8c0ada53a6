// UNDO_ENTRY: one slot of the document's undo ring, and its primitive entry types (the
// group codes of heads are in UndoGroupCodes.h).
//
// A slot is either a group head (type 0: code = group code, a = paragraph index or -1,
// b = character offset, -2 "the paragraph as a heading" or -1, c = the context the group
// was opened with) or a primitive entry (type 1..255: a, b, c as the entry type says).
// Paragraph positions are indexes from the first paragraph, never pointers; c is
// pointer-sized because some entries own an object (a paragraph, a chain, a text buffer,
// a string, a list node) until the entry is freed (CTaviDoc::UndoFreeEntry).
#pragma once

#include "document/UndoGroupCodes.h"
#include "platform/base/Types.h"

enum { UndoRingSize = 2048 };

struct UNDO_ENTRY {
    BYTE type = 0;
    BYTE code = 0;
    int a = -1;
    int b = -1;
    INT_PTR c = 0;
};

// Paragraph entry types (1-49).
enum : BYTE {
    UT_INSERT_CHAR = 1,
    UT_DELETE_CHAR = 2,
    UT_INSERT_PARA = 5,
    UT_REMOVE_PARA = 6,
    UT_INSERT_CHAIN = 7,
    UT_REMOVE_RANGE = 8,
    UT_PARA_TYPE = 9,
    UT_MOVE_PARAS = 11,
    UT_PARA_TEXT = 12,
    UT_CENTRED = 15,
    UT_ISOLATE = 16,
    UT_DUAL_LEFT = 17,
    UT_DUAL_RIGHT = 18,
    UT_OMIT_SCENE = 19,
    UT_RESTORE_SCENE = 20,
    UT_BOOKMARK = 23,
    UT_SCENE_NUMBER_TOGGLE = 24,
    UT_SCENE_NUMBER_TEXT = 26,
    UT_SCENE_EXTENSION_TEXT = 27,
    UT_OVERWRITE_CHAR = 28,
    UT_LAST_PARAGRAPH_TYPE = 49,
    UT_FIRST_ELEMENT_TYPE = 50,
    UT_INSERT_RESOURCE = 53, // a: the resource's list index; c: its node while it is out
    UT_REMOVE_RESOURCE = 54, // as 53
    UT_ADD_PAGE_RESOURCE = 55, // a: the page's index in the page list; b: the node's index on the page; c: the node (value, word) while out
    UT_REMOVE_PAGE_RESOURCE = 56, // as 55
    UT_LOCATION_PARENT = 57, // a: the location's resource index; b: the other parent's index (-1 none)
    UT_RESOURCE_CATEGORY = 58, // a: the resource's list index; c: the other category
    UT_LOCATION_LOCALE = 59, // a: the location's resource index; c: the other locale
    UT_SCHEDULING_PRIORITY = 60, // a: the resource's index; c: the other priority
    UT_ADD_WINDOW = 61, // a: the resource's index; b: the window's position; c: the window (a DATEWIN) while out
    UT_REMOVE_WINDOW = 62, // as 61
    UT_MAX_PICKUPS = 63, // a: the resource's index; c: the other count
    UT_MIN_DROP_DAYS = 64, // a: the resource's index; c: the other count
    UT_DOOD_MODE = 65, // a: the resource's index; c: the other mode
    UT_PIN_RESOURCE = 66, // a: the resource's list index; c: the node's other flag word
    UT_ADD_ALIAS = 67, // a: the character's resource index; b: the position; c: the alias (a string)
    UT_REMOVE_ALIAS = 68, // as 67
    UT_PLAYER_TYPE = 71, // a: the character's resource index; c: the other player type
    UT_INSERT_MASTER_ELEMENT = 73, // a: the element's index in the master list; c: its node while out
    UT_REMOVE_MASTER_ELEMENT = 74, // as 73
    UT_INSERT_OUTLINE_ENTRY = 75, // a: the index in the outline list; c: the node while out
    UT_REMOVE_OUTLINE_ENTRY = 76, // as 75
    UT_INSERT_UNIT = 84, // a: the unit's list index; c: the unit's node while it is out
    UT_REMOVE_UNIT = 85, // a: the unit's list index; c: the unit's node while it is out
    UT_UNIT_START_DATE = 86, // a: the unit's index; b: the other date's status; c: its day count's bits
    UT_CATEGORY_NAME = 87, // a: the category index; b: 1 when the names grew by it; c: the other name (a string)
    UT_ADD_SCHEDULE_ENTRY = 88, // a: the node's index (move: | UndoScheduleMove); b: the unit's index; c: the entry while out
    UT_REMOVE_SCHEDULE_ENTRY = 89, // as 88
    UT_PAGE_SHOT = 90, // a: the page's index in the page list; c: the other shot value
    UT_PAGE_QUANTITY = 91, // a: the page's index; b: the node's index on the page; c: the other quantity
    UT_PAGE_RESOURCE_FLAGS = 92, // as 91; c: the other flag word
    UT_ELEMENT_STRING = 93, // b: the field number; c: the element and the field's other text; for a document
                            // information item a is UndoInfoItem and c the item's other text (a string)
    UT_CHARACTER_NAME = 94, // a: the character's resource index; b: 1 when its cues were rewritten; c: the other name (a string)
    UT_SET_NAME = 95, // a: the set's resource index; c: the other name (a string)
    UT_SWAP_RESOURCES = 96, // a, b: the two resources' list indexes
    UT_SWAP_SCHEDULE_NODES = 100, // a, b: the two nodes' indexes; code: the unit's index
    UT_INSERT_PAGE_NODE = 101, // a: the page's index in the page list; c: the page's node while it is out
    UT_REMOVE_PAGE_NODE = 102, // as 101
    UT_ATTACH_NOTE = 103, // a: the note's list index; c: the note's node while it is out
    UT_REMOVE_NOTE = 104, // a: the note's list index; c: the note's node while it is out
    UT_LINE_FLAGS = 105,  // a: the paragraph's index; b: the line; c: the bits toggled
    UT_FIRST_BUDGET_TYPE = 128,
};

// Story entry types (element entries of threads, steps, the chronological list and the
// checklist). Threads by their thread-list position, steps and details by their position
// in the story element list.
enum : BYTE {
    UT_INSERT_THREAD = 50, // a: the thread's list index; c: its node while it is out
    UT_REMOVE_THREAD = 51, // as 50
    UT_THREAD_COLOURS = 52, // a: the thread; b: the other foreground; c: the other background
    UT_INSERT_CHRONO_ENTRY = 77, // a: the index in the chronological list; c: the node while out
    UT_REMOVE_CHRONO_ENTRY = 78, // as 77
    UT_STEP_OFF_SCREEN = 79, // a: the step; b: the other value
    UT_STEP_THREAD = 80, // a: the step; b: the other thread (-1 none)
    UT_STEP_IMPLEMENTED = 81, // a: the step; b: the other value
    UT_DETAIL_CHECKMARK = 82, // a: the detail; b: the item; c: the other value
    UT_CHECKLIST_NAME = 83, // a: the item; c: the other text (a string)
    UT_THREAD_PARENT = 97, // a: the thread; b: the other parent (-1 none)
    UT_SWAP_CHRONO_NODES = 98, // a, b: the two nodes' indexes
    UT_SWAP_OUTLINE_NODES = 99, // as 98
};

// Budget entry types (128-185). Value C of each is a BUDGET_UNDO record (BUDGET_UNDO.h)
// that holds what the entry keeps; the record owns or references it.
enum : BYTE {
    UT_UNIT_BUDGET = 128,
    UT_TOKEN_LIST = 129,
    UT_FRINGE_LIST = 130,
    UT_FRINGE_NAME = 131,
    UT_FRINGE_DESCRIPTION = 132,
    UT_FRINGE_PERCENT = 133,
    UT_FRINGE_CEILING = 134,
    UT_TOKEN_DESCRIPTION = 135,
    UT_TOKEN_NAME = 136,
    UT_TOKEN_FORMULA = 137,
    UT_INSERT_TOKEN = 138,
    UT_REMOVE_TOKEN = 139,
    UT_TOKEN_UP = 140,
    UT_TOKEN_DOWN = 141,
    UT_INSERT_FRINGE = 142,
    UT_REMOVE_FRINGE = 143,
    UT_FRINGE_UP = 144,
    UT_FRINGE_DOWN = 145,
    UT_INSERT_ACCT = 146,
    UT_ACCT_UP = 147,
    UT_ACCT_DOWN = 148,
    UT_REMOVE_ACCT = 149,
    UT_ACCT_NUMBER = 150,
    UT_ACCT_DESCRIPTION = 151,
    UT_ACCT_EXCLUDED = 152,
    UT_ADD_ACCT_FRINGE = 153,
    UT_REMOVE_ACCT_FRINGE = 154,
    UT_RES_ACCT_ASSOC_COST = 155,
    UT_RES_ACCT_SUBTYPE = 156,
    UT_RES_ACCT_CATEGORY = 157,
    UT_RES_ACCT_PAID_HOLIDAYS = 158,
    UT_RES_ACCT_EXCLUDE_NO_COST = 159,
    UT_PCNT_ACCT_PERCENT = 160,
    UT_PCNT_ACCT_BASE = 161,
    UT_SUM_ACCT_MODE = 162,
    UT_INSERT_COMPONENT = 163,
    UT_REMOVE_COMPONENT = 164,
    UT_COMPONENT_UP = 165,
    UT_COMPONENT_DOWN = 166,
    UT_COMPONENT_NAME = 167,
    UT_TEXT_COMPONENT_TEXT = 168,
    UT_TEXT_COMPONENT_FIELD = 169,
    UT_FLAT_COMPONENT_AMOUNT = 170,
    UT_FLAT_COMPONENT_FIELD = 171,
    UT_PSW_PREP = 172,
    UT_PSW_SHOOT = 173,
    UT_PSW_WRAP = 174,
    UT_PSW_RATE = 175,
    UT_PSW_FLAT = 176,
    UT_QTYRATE_QTY = 177,
    UT_QTYRATE_RATE = 178,
    UT_QTYRATE_FLAT = 179,
    UT_QTYRATE_UNITS = 180,
    UT_RESOURCE_DAILY_RATE = 181,
    UT_RESOURCE_FLAT_RATE = 182,
    UT_RESOURCE_ASSOC_DAILY_RATE = 183,
    UT_RESOURCE_ASSOC_FLAT_RATE = 184,
    UT_FRINGE_ENABLED = 185,
    UT_LAST_BUDGET_TYPE = 185,
};

// The top four bits of a schedule entry's index mark a move.
enum : unsigned { UndoScheduleMove = 0xF0000000u, UndoScheduleIndexMask = 0x0FFFFFFFu };

// Value A of an entry 93 of a document information item.
enum { UndoInfoItem = -2 };

// The at value of a head that names its paragraph as a heading.
enum { UndoAtHeading = -2 };
