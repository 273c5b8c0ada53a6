// UndoGroupCodes: the code and the display name of every undo group, in one table.
//
// A group head (UNDO_ENTRY type 0) carries one of these codes; the Undo and Redo menu
// items and the budget window's buttons show "Undo " / "Redo " followed by its name
// (CTaviDoc::UndoGetGroupName). Codes of 128 and above are budget groups. Codes 6, 8, 9,
// 24, 25, 43-50, 62, 84 and 113-127 have no name and are never opened; 161 and 163 share
// a name, and so do 179 and 180. The numbers are what the ring holds: never renumber them.
#pragma once

#include "platform/base/Types.h"

// X (name, code, display name) for every named group, in code order.
#define TAVI_UNDO_GROUPS(X) \
    X(UG_TYPING,                       0, "Typing") \
    X(UG_CUT,                          1, "Cut") \
    X(UG_PASTE,                        2, "Paste") \
    X(UG_INSERT_PARAGRAPH,             3, "Insert Paragraph") \
    X(UG_JOIN,                         4, "Join") \
    X(UG_SPLIT,                        5, "Split") \
    X(UG_CENTER_TOGGLE,                7, "Center Toggle") \
    X(UG_DELETION,                    10, "Deletion") \
    X(UG_UNDERLINE,                   11, "Underline Toggle") \
    X(UG_BOLD,                        12, "Bold Toggle") \
    X(UG_ITALIC,                      13, "Italic Toggle") \
    X(UG_DRAG_DROP,                   14, "Drag and Drop") \
    X(UG_CONVERSION,                  15, "Conversion") \
    X(UG_UPPERCASE,                   16, "Uppercase") \
    X(UG_LOWERCASE,                   17, "Lowercase") \
    X(UG_REPLACE,                     18, "Replace") \
    X(UG_REPLACE_ALL,                 19, "Replace All") \
    X(UG_ISOLATE_TOGGLE,              20, "Isolate Toggle") \
    X(UG_DUAL_TOGGLE,                 21, "Dual Column Toggle") \
    X(UG_OMIT,                        22, "Omit") \
    X(UG_RESTORE_SCENE,               23, "Restore Scene") \
    X(UG_EDIT_PARAGRAPH,              26, "Edit Paragraph") \
    X(UG_SPELLING_REPLACE,            27, "Spelling Replace") \
    X(UG_THESAURUS_REPLACE,           28, "Thesaurus Replace") \
    X(UG_TOGGLE_BOOKMARK,             29, "Toggle Bookmark") \
    X(UG_BOOKMARK_CHARACTER,          30, "Bookmark Character") \
    X(UG_CLEAR_ALL_BOOKMARKS,         31, "Clear All Bookmarks") \
    X(UG_CLEAR_CHILD_BOOKMARKS,       32, "Clear Child Bookmarks") \
    X(UG_PLACE_BOOKMARKS,             33, "Place Bookmarks") \
    X(UG_SCENE_NUMBER_TOGGLE,         34, "Scene Number Toggle") \
    X(UG_SCENE_NUMBER_EDIT,           35, "Scene Number Edit") \
    X(UG_PARAGRAPH_REVERT,            36, "Paragraph Revert") \
    X(UG_SCENE_REVERT,                37, "Scene Revert") \
    X(UG_CHRONO_DRAG_DROP,            38, "Chrono Drag/Drop") \
    X(UG_SCHEDULE_DRAG_DROP,          39, "Schedule Drag/Drop") \
    X(UG_THREAD_DRAG_DROP,            40, "Thread Drag/Drop") \
    X(UG_STEP_DRAG_DROP,              41, "Step Drag/Drop") \
    X(UG_RESOURCE_DRAG_DROP,          42, "Resource Drag/Drop") \
    X(UG_STRING_EDIT,                 51, "String Edit") \
    X(UG_CHECKMARK_TOGGLE,            52, "Checkmark Toggle") \
    X(UG_RENAME_SET,                  53, "Rename Set") \
    X(UG_RENAME_CHARACTER,            54, "Rename Character") \
    X(UG_LOCATION_ASSIGNMENT,         55, "Location Assignment") \
    X(UG_EDIT_THREAD_PROPERTIES,      56, "Edit Thread Properties") \
    X(UG_INSERT_THREAD,               57, "Insert Thread") \
    X(UG_REMOVE_THREAD,               58, "Remove Thread") \
    X(UG_TOGGLE_SCENE_SHOT,           59, "Toggle Scene As Shot") \
    X(UG_RESOURCE_QTY_EDIT,           60, "Resource Qty Edit") \
    X(UG_DROP_HOLD_TOGGLE,            61, "Drop/Hold Toggle") \
    X(UG_PRIORITY_EDIT,               63, "Scheduling Priority Edit") \
    X(UG_LOCALE_EDIT,                 64, "Locale Edit") \
    X(UG_ADD_AVAILABILITY,            65, "Add Availability Window") \
    X(UG_REMOVE_AVAILABILITY,         66, "Remove Availability Window") \
    X(UG_MAX_PICKUPS_EDIT,            67, "Max Pickups Edit") \
    X(UG_MIN_DROP_EDIT,               68, "Min Drop Edit") \
    X(UG_ADD_RESOURCE,                69, "Add Resource") \
    X(UG_REMOVE_RESOURCE,             70, "Remove Resource") \
    X(UG_PLAYER_TYPE_EDIT,            71, "Player Type Edit") \
    X(UG_ASSIGN_ALIAS,                72, "Assign Alias") \
    X(UG_REMOVE_ALIAS,                73, "Remove Alias") \
    X(UG_TOGGLE_STEP_IMPLEMENTED,     74, "Toggle Step as Implemented") \
    X(UG_INSERT_STEP,                 75, "Insert Step") \
    X(UG_REMOVE_STEP,                 76, "Remove Step") \
    X(UG_INSERT_DIVIDER,              77, "Insert Divider") \
    X(UG_REMOVE_DIVIDER,              78, "Remove Divider") \
    X(UG_SET_STEP_THREAD,             79, "Set Step Thread") \
    X(UG_TOGGLE_STEP_OFF_SCREEN,      80, "Toggle Step O.S.") \
    X(UG_REMOVE_UNIT,                 81, "Remove Unit") \
    X(UG_SET_START_DATE,              82, "Set Start Date") \
    X(UG_ADD_UNIT,                    83, "Add Unit") \
    X(UG_ADD_CATEGORY,                85, "Add Resource Category") \
    X(UG_REMOVE_CATEGORY,             86, "Remove Resource Category") \
    X(UG_RENAME_CATEGORY,             87, "Rename Resource Category") \
    X(UG_SET_THREAD_PARENT,           88, "Set Thread Parent") \
    X(UG_SELECT_UNIT,                 89, "Select Production Unit") \
    X(UG_CATEGORY_ASSIGNMENT,         90, "Resource Category Assignment") \
    X(UG_SORT,                        91, "Sort") \
    X(UG_REASSIGN_ALIAS,              92, "Reassign Alias") \
    X(UG_REMOVE_ALL_DIVIDERS,         93, "Remove All Dividers") \
    X(UG_REVERT_ORDER,                94, "Revert Order") \
    X(UG_CONVERT_STEP,                95, "Convert Step") \
    X(UG_AUTO_SCHEDULE,               96, "Auto Schedule") \
    X(UG_LOAD_SCHEDULE,               97, "Load Schedule") \
    X(UG_BOOKMARK_SCENES,             98, "Bookmark Scenes") \
    X(UG_RENAME_CHECKLIST_ITEM,       99, "Rename Checklist Item") \
    X(UG_DELETE_CHECKLIST_ITEM,      100, "Delete Checklist Item") \
    X(UG_ADD_CHECKLIST_ITEM,         101, "Add Checklist Item") \
    X(UG_MOVE_CHECKLIST_ITEM,        102, "Move Checklist Item") \
    X(UG_RESTORE_DEFAULT_CHECKLIST,  103, "Restore Default Checklist") \
    X(UG_DELETE_ALL_LOCATIONS,       104, "Delete All Locations") \
    X(UG_AUTO_LOCATIONS,             105, "Auto Locations") \
    X(UG_RENAME_LOCATION,            106, "Rename Location") \
    X(UG_TOGGLE_REVISION_MARK,       107, "Toggle Revision Mark") \
    X(UG_RESTORE_REVISION_MARKS,     108, "Restore Revision Marks") \
    X(UG_TOGGLE_PAGE_BREAK,          109, "Toggle Page Break") \
    X(UG_REMOVE_PAGE_BREAKS,         110, "Remove Page Breaks") \
    X(UG_REMOVE_MANUAL_MARKS,        111, "Remove Manual Marks") \
    X(UG_COPY_SCENE_RESOURCES,       112, "Copy Scene Resources") \
    /* budget groups: 128 and above */ \
    X(UG_DUPLICATE_RATES,            128, "Duplicate Rates") \
    X(UG_SET_ACCT_NUMBER,            129, "Set Acct Number") \
    X(UG_SET_ACCT_DESCRIPTION,       130, "Set Acct Description") \
    X(UG_EXCLUDE_ACCT,               131, "Exclude Acct") \
    X(UG_ADD_DETAIL_ITEM,            132, "Add Detail Item") \
    X(UG_ADD_CHILD_ACCT,             133, "Add Child Acct") \
    X(UG_ADD_RESOURCE_ACCT,          134, "Add Resource Acct") \
    X(UG_ADD_SUM_ACCT,               135, "Add Sum Acct") \
    X(UG_ADD_PERCENT_ACCT,           136, "Add Percent Acct") \
    X(UG_ADD_PARENT_ACCT,            137, "Add Parent Acct") \
    X(UG_ADD_FRINGE_ACCT,            138, "Add Fringe Acct") \
    X(UG_ADD_UNIT_ACCT,              139, "Add Unit Acct") \
    X(UG_SET_ACCT_RES_CATEGORY,      140, "Set Acct Res Category") \
    X(UG_SET_ASSOCIATED_COST,        141, "Set Associated Cost") \
    X(UG_TOGGLE_PAID_HOLIDAYS,       142, "Toggle Paid Holidays") \
    X(UG_TOGGLE_EXCLUDE_NO_COST,     143, "Toggle Exclude No-Cost") \
    X(UG_MOVE_FRINGE,                144, "Move Fringe") \
    X(UG_REMOVE_FRINGE,              145, "Remove Fringe") \
    X(UG_CHANGE_ACCT_FRINGES,        146, "Change Acct Fringes") \
    X(UG_ADD_FRINGE,                 147, "Add Fringe") \
    X(UG_SET_FRINGE_DATA,            148, "Set Fringe Data") \
    X(UG_MOVE_TOKEN,                 149, "Move Token") \
    X(UG_REMOVE_TOKEN,               150, "Remove Token") \
    X(UG_ADD_TOKEN,                  151, "Add Token") \
    X(UG_SET_TOKEN_DATA,             152, "Set Token Data") \
    X(UG_REMOVE_ACCT,                153, "Remove Acct") \
    X(UG_MOVE_ACCT,                  154, "Move Acct") \
    X(UG_INSERT_COMPONENT,           155, "Insert Component") \
    X(UG_DELETE_COMPONENT,           156, "Delete Component") \
    X(UG_MOVE_COMPONENT,             157, "Move Component") \
    X(UG_TOGGLE_FLAT_RATE,           158, "Toggle Flat Rate") \
    X(UG_SET_COMPONENT_NAME,         159, "Set Component Name") \
    X(UG_SET_TEXT_COMPONENT_TEXT,    160, "Set Field Contents") \
    X(UG_SET_TEXT_COMPONENT_FIELD,   161, "Set Field Name") \
    X(UG_SET_FLAT_COMPONENT_AMOUNT,  162, "Set Flat Amt") \
    X(UG_SET_FLAT_COMPONENT_FIELD,   163, "Set Field Name") \
    X(UG_SET_PREP_DAYS,              164, "Set Prep Days") \
    X(UG_SET_SHOOT_DAYS,             165, "Set Shoot Days") \
    X(UG_SET_WRAP_DAYS,              166, "Set Wrap Days") \
    X(UG_SET_PSW_RATE,               167, "Set PSW Rate") \
    X(UG_SET_QUANTITY,               168, "Set Quantity") \
    X(UG_SET_RATE,                   169, "Set Rate") \
    X(UG_SET_UNITS,                  170, "Set Unit") \
    X(UG_SET_PERCENT,                171, "Set Percent") \
    X(UG_SET_REFERENCE_ACCT,         172, "Set Reference Acct") \
    X(UG_TOGGLE_CUMULATIVE,          173, "Toggle Cumulative") \
    X(UG_LOAD_RESOURCE_COSTS,        174, "Load Resource Costs") \
    X(UG_LOAD_CHART_OF_ACCTS,        175, "Load Chart of Accts") \
    X(UG_LOAD_TOKENS,                176, "Load Tokens") \
    X(UG_LOAD_FRINGES,               177, "Load Fringes") \
    X(UG_LOAD_TABLE,                 178, "Load Table") \
    X(UG_EDIT_RESOURCE_FLAT_RATE,    179, "Edit Resource Rate") \
    X(UG_EDIT_RESOURCE_DAILY_RATE,   180, "Edit Resource Rate") \
    X(UG_FRINGE_TOGGLE,              181, "Fringe Toggle")

// The BYTE base matches UNDO_ENTRY::code, so a group code fits the slot unchanged, and a row
// numbered above 255 would not compile. The code field holds a group code only while the entry's
// type is 0: an entry of type UT_SWAP_SCHEDULE_NODES keeps a unit index in the same field, so test
// the type before comparing with these names. A default UNDO_ENTRY has type 0 and code 0, the same
// pair as a UG_TYPING head, so those two fields alone do not tell an unused slot from a typing
// group.
enum : BYTE {
// Turns one table row into one enumerator and drops the display text: X(UG_CUT, 1, "Cut") becomes
// UG_CUT = 1, with its comma. Another macro with the same three parameters can expand the same
// table into names, which keeps code and text in one row. The comma belongs to the expansion, so
// the table's rows need no separators of their own.
#define TAVI_UNDO_GROUP_CODE(name, code, text) name = code,
    // The whole table expands here as one logical line. Each row but the last must therefore end
    // in a backslash, and a remark between rows has to be a block comment, because a // comment
    // would swallow all the rows joined after it. A repeated name stops the build, but a repeated
    // number does not, since enumerators may share a value; check by hand that a new row's number
    // is free. The numbers are written out rather than counted, so the gaps in the table stay gaps
    // and a row added in one of them shifts no other code.
    TAVI_UNDO_GROUPS(TAVI_UNDO_GROUP_CODE)
#undef TAVI_UNDO_GROUP_CODE
    UG_FIRST_BUDGET = 128,
    // These two bounds are written by hand and do not follow the table. UG_LAST equals the code of
    // the final row, UG_FRINGE_TOGGLE, and has to be raised together with a new row above 181.
    // UG_FIRST_BUDGET shares 128 with UG_DUPLICATE_RATES, so a switch cannot have a case for both.
    // A budget group is one whose code is at least UG_FIRST_BUDGET: 112, UG_COPY_SCENE_RESOURCES,
    // falls below it and 128 is the first inside. Entry types are numbered separately, although
    // UT_FIRST_BUDGET_TYPE is also 128, so a code must not be compared with a UT_ value.
    UG_LAST = 181,
};
