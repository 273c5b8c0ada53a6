// UNDO_ENTRY: one slot of the document's undo ring, and the codes stored in it.
//
// A slot is either a group head (type 0: code = group code, a = paragraph index or -1,
// b = character offset, -2 "the paragraph as a heading" or -1, c = the context the group
// was opened with) or a primitive entry (type 1..255: a, b, c as the entry type says).
// Paragraph positions are indexes from the first paragraph, never pointers; c is
// pointer-sized because some entries own an object (a paragraph, a chain, a text buffer,
// a string, a list node) until the entry is freed (CTaviDoc::UndoFreeEntry).
#pragma once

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
    UT_INSERT_UNIT = 84, // a: the unit's list index; c: the unit's node while it is out
    UT_REMOVE_UNIT = 85, // a: the unit's list index; c: the unit's node while it is out
    UT_ELEMENT_STRING = 93, // b: the field number; c: the element and the field's other text
    UT_ATTACH_NOTE = 103, // a: the note's list index; c: the note's node while it is out
    UT_REMOVE_NOTE = 104, // a: the note's list index; c: the note's node while it is out
    UT_FIRST_BUDGET_TYPE = 128,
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

// Group codes the script commands open (names in CTaviDoc::UndoGetGroupName).
enum : BYTE {
    UG_TYPING = 0,
    UG_CUT = 1,
    UG_PASTE = 2,
    UG_INSERT_PARAGRAPH = 3,
    UG_JOIN = 4,
    UG_SPLIT = 5,
    UG_CENTER_TOGGLE = 7,
    UG_DELETION = 10,
    UG_UNDERLINE = 11,
    UG_BOLD = 12,
    UG_ITALIC = 13,
    UG_DRAG_DROP = 14,
    UG_CONVERSION = 15,
    UG_UPPERCASE = 16,
    UG_LOWERCASE = 17,
    UG_REPLACE = 18,
    UG_REPLACE_ALL = 19,
    UG_ISOLATE_TOGGLE = 20,
    UG_DUAL_TOGGLE = 21,
    UG_EDIT_PARAGRAPH = 26,
    UG_SPELLING_REPLACE = 27,
    UG_THESAURUS_REPLACE = 28,
    UG_STRING_EDIT = 51,
    UG_INSERT_STEP = 75,
    UG_ADD_UNIT = 83,
    UG_CONVERT_STEP = 95,
    UG_FIRST_BUDGET = 128,
};

// Group codes of the budget commands (names in CTaviDoc::UndoGetGroupName).
enum : BYTE {
    UG_DUPLICATE_RATES = 128,
    UG_SET_ACCT_NUMBER = 129,
    UG_SET_ACCT_DESCRIPTION = 130,
    UG_EXCLUDE_ACCT = 131,
    UG_ADD_DETAIL_ITEM = 132,
    UG_ADD_CHILD_ACCT = 133,
    UG_ADD_RESOURCE_ACCT = 134,
    UG_ADD_SUM_ACCT = 135,
    UG_ADD_PERCENT_ACCT = 136,
    UG_ADD_PARENT_ACCT = 137,
    UG_ADD_FRINGE_ACCT = 138,
    UG_ADD_UNIT_ACCT = 139,
    UG_SET_ACCT_RES_CATEGORY = 140,
    UG_SET_ASSOCIATED_COST = 141,
    UG_TOGGLE_PAID_HOLIDAYS = 142,
    UG_TOGGLE_EXCLUDE_NO_COST = 143,
    UG_MOVE_FRINGE = 144,
    UG_REMOVE_FRINGE = 145,
    UG_CHANGE_ACCT_FRINGES = 146,
    UG_ADD_FRINGE = 147,
    UG_SET_FRINGE_DATA = 148,
    UG_MOVE_TOKEN = 149,
    UG_REMOVE_TOKEN = 150,
    UG_ADD_TOKEN = 151,
    UG_SET_TOKEN_DATA = 152,
    UG_REMOVE_ACCT = 153,
    UG_MOVE_ACCT = 154,
    UG_INSERT_COMPONENT = 155,
    UG_DELETE_COMPONENT = 156,
    UG_MOVE_COMPONENT = 157,
    UG_TOGGLE_FLAT_RATE = 158,
    UG_SET_COMPONENT_NAME = 159,
    UG_SET_FIELD_CONTENTS = 160,
    UG_SET_FIELD_NAME = 161,
    UG_SET_FLAT_AMT = 162,
    UG_SET_FLAT_FIELD_NAME = 163,
    UG_SET_PREP_DAYS = 164,
    UG_SET_SHOOT_DAYS = 165,
    UG_SET_WRAP_DAYS = 166,
    UG_SET_PSW_RATE = 167,
    UG_SET_QUANTITY = 168,
    UG_SET_RATE = 169,
    UG_SET_UNIT = 170,
    UG_SET_PERCENT = 171,
    UG_SET_REFERENCE_ACCT = 172,
    UG_TOGGLE_CUMULATIVE = 173,
    UG_LOAD_RESOURCE_COSTS = 174,
    UG_LOAD_CHART = 175,
    UG_LOAD_TOKENS = 176,
    UG_LOAD_FRINGES = 177,
    UG_LOAD_TABLE = 178,
    UG_EDIT_FLAT_RATE = 179,
    UG_EDIT_DAILY_RATE = 180,
    UG_FRINGE_TOGGLE = 181,
};

// The at value of a head that names its paragraph as a heading.
enum { UndoAtHeading = -2 };
