// HintCodes: every code that CTaviDoc::NotifyViews sends, and the codes of the script
// views' own broadcast (CTaviDoc::UpdateAllTaviViews).
//
// A hint is (sender, code, object); the comment of each code says what changed and what
// the object is ("none" for a null object). Ranges: 0-27 script and document, 40-92
// element edits, 132-138 deferred changes (flushed at idle time), 164-173 the current
// selection (the object is always what stopped being current), 180-231 budget (these
// reach the budget window as well). Codes 1-6, 28-39, 74, 93-131, 139-163 and 174-179
// are not sent. The numbers are part of the views' contract: never renumber them.
#pragma once

enum : int {
    // ---- script and document
    HINT_REDRAW_ALL = 0,           // display, palette or system colours changed; none
    HINT_COMMAND_STARTING = 7,     // a menu command (not Copy, Cut, Paste) runs; views end in-place edits; none
    HINT_DOCUMENT_STORING = 8,     // the document is about to be stored; none
    HINT_DOCUMENT_LOADING = 9,     // the document is about to be loaded; none
    HINT_PARA_REMOVING = 10,       // a paragraph is about to leave the list; the paragraph
    HINT_TIMING_MARKS = 11,        // half-minute timing marks changed; the first paragraph whose mark changed
    HINT_LIST_SPLICED = 12,        // undo or redo spliced the paragraph list; none
    HINT_RETIMED = 13,             // timing recomputed after undo or redo; none
    HINT_PARA_ORDER = 14,          // paragraphs moved, removed or renumbered; none
    HINT_SCENE_NUMBER = 15,        // a scene number or extension changed; the paragraph
    HINT_SCENE_RECORD = 16,        // a paragraph gained or lost its scene record; the paragraph
    HINT_BOOKMARK = 17,            // a paragraph's bookmark was toggled; the paragraph
    HINT_REVISION_MODE = 18,       // revision tracking was switched; none
    HINT_DOCUMENT_CHANGED = 19,    // the document changed as a whole: rebuild every display; none
    HINT_DOCUMENT_EMPTIED = 20,    // the document's contents are being deleted; none
    HINT_LAYOUT_OR_FONT = 21,      // script view layout (1 page layout, 0 other) or font area (its number)
    HINT_PARA_TEXT = 22,           // a paragraph's text changed, or a typing group ended; the paragraph
    HINT_PARA_INSERTED = 23,       // a paragraph was inserted into the list; the paragraph
    HINT_PARA_TYPE_CHANGING = 24,  // a paragraph's type is about to change; the paragraph
    HINT_PARA_TYPE_CHANGED = 25,   // a paragraph's type changed; the paragraph
    HINT_PAGES_LOCKED = 26,        // the pages were locked as a draft; none
    HINT_RUNNING_TIME = 27,        // the script's total running time changed; none

    // ---- element edits
    HINT_THREAD_INSERTED = 40,           // the thread
    HINT_THREAD_REMOVED = 41,            // the thread
    HINT_THREAD_COLOURS = 42,            // the thread
    HINT_RESOURCE_ADDED = 43,            // added to the resource list; the resource
    HINT_RESOURCE_REMOVED = 44,          // removed from the resource list; the resource
    HINT_PAGE_RESOURCE_ADDED = 45,       // added to a breakdown page (the page's scene is current); the resource
    HINT_PAGE_RESOURCE_REMOVED = 46,     // removed from a breakdown page (as 45); the resource
    HINT_PARENT_LOCATION = 47,           // a location's parent location; the location
    HINT_RESOURCE_CATEGORY = 48,         // the resource
    HINT_LOCATION_LOCALE = 49,           // the location
    HINT_RESOURCE_PRIORITY = 50,         // scheduling priority; the resource
    HINT_AVAILABILITY_ADDED = 51,        // an availability window; the resource
    HINT_AVAILABILITY_REMOVED = 52,      // the resource
    HINT_MAX_PICKUPS = 53,               // the resource
    HINT_MIN_DROP_DAYS = 54,             // the resource
    HINT_DROP_OR_HOLD = 55,              // the resource
    HINT_ALIAS_ADDED = 56,               // the character
    HINT_ALIAS_REMOVED = 57,             // the character
    HINT_CATEGORY_NAME = 58,             // a category added, renamed or removed; the category index
    HINT_PLAYER_TYPE = 59,               // a cast member's player type; the character
    HINT_OUTLINE_REMOVING = 60,          // an outline entry is about to be removed; the element
    HINT_OUTLINE_INSERTING = 61,         // an outline entry is about to be inserted; the element
    HINT_OUTLINE_INSERTED = 62,          // the element
    HINT_OUTLINE_REMOVED = 63,           // the element
    HINT_CHRONO_INSERTED = 64,           // a chronological entry; the element
    HINT_CHRONO_REMOVED = 65,            // the element
    HINT_STEP_OFF_SCREEN = 66,           // a step's O.S. flag; the step
    HINT_STEP_THREAD = 67,               // the step
    HINT_STEP_IMPLEMENTED = 68,          // the step
    HINT_CHECKLIST_ITEM = 69,            // a detail's checklist item; the detail
    HINT_CHECKLIST_NAME = 70,            // a checklist item's name; none
    HINT_UNIT_INSERTED = 71,             // a production unit; the unit
    HINT_UNIT_REMOVED = 72,              // the unit
    HINT_UNIT_START_DATE = 73,           // the unit
    HINT_SCHEDULE_ENTRY_ADDED = 75,      // to a unit's schedule; the entry (page or divider)
    HINT_SCHEDULE_ENTRY_REMOVED = 76,    // the entry
    HINT_PAGE_SHOT = 77,                 // a breakdown page's shot state; the page
    HINT_PAGE_RESOURCE_QUANTITY = 78,    // a resource's quantity on a page; the resource
    HINT_PAGE_RESOURCE_FLAGS = 79,       // a resource's flags on a page; the page
    HINT_STRING_CHANGED = 80,            // an element string (the element) or document information (none)
    HINT_THREAD_PARENT = 81,             // the thread
    HINT_CHRONO_REMOVING = 82,           // a chronological entry is about to be removed; the element
    HINT_SCHEDULE_ENTRY_REMOVING = 83,   // about to leave a unit's schedule; the entry
    HINT_SCHEME_COLOUR = 84,             // a colour of the colour scheme; the colour index 0-27
    HINT_OPTIONS_PAGE = 84,              // the settings of an options page were confirmed or read back; the page 0-27
    HINT_NOTE_ATTACHED = 85,             // the paragraph
    HINT_NOTE_REMOVED = 86,              // the paragraph
    HINT_REVISION_SLUG = 87,             // none
    HINT_PAGE_LAYOUT = 88,               // the page layout was recomputed; none
    HINT_LOCKED_PARA_EDIT = 89,          // a locked paragraph is edited through its dialog; none
    HINT_REVISION_MARK = 90,             // a line's revision mark toggled; the paragraph
    HINT_SCENE_REVERTED = 91,            // a scene went back to its locked text; none
    HINT_PARA_REVERTED = 92,             // a paragraph went back to its locked text; none

    // ---- deferred changes, one per bit of the deferred-change word (DEFER_...), no object
    HINT_DEFERRED_FIRST = 132,
    HINT_DEFERRED_RESOURCE_ORDER = 132,
    HINT_DEFERRED_OUTLINE_ORDER = 133,
    HINT_DEFERRED_SCHEDULES = 134,
    HINT_DEFERRED_OMITTED = 135,
    HINT_DEFERRED_BOOKMARKS = 136,
    HINT_DEFERRED_SCENE_NUMBERS = 137,
    HINT_DEFERRED_RESERVED = 138,

    // ---- the current selection; the object is the previous value
    HINT_CURRENT_PARAGRAPH = 164,
    HINT_CURRENT_SCENE = 165,
    HINT_CURRENT_SEQUENCE = 166,
    HINT_CURRENT_ACT = 167,
    HINT_CURRENT_OUTLINE_ELEMENT = 168,
    HINT_CURRENT_BREAKDOWN_PAGE = 169,
    HINT_CURRENT_ELEMENT = 170,
    HINT_CURRENT_RESOURCE = 171,
    HINT_CURRENT_CHARACTER = 172,
    HINT_CURRENT_LOCATION = 173,

    // ---- budget (180 and above also reach the budget window); the budget object
    HINT_BUDGET_FIRST = 180,
    HINT_UNIT_BUDGET = 180,              // a unit's budget was replaced; the new budget
    HINT_BUDGET_TOKEN_LIST = 181,
    HINT_BUDGET_FRINGE_LIST = 182,
    HINT_FRINGE_NAME = 183,
    HINT_FRINGE_DESCRIPTION = 184,
    HINT_FRINGE_PERCENT = 185,
    HINT_FRINGE_CEILING = 186,
    HINT_TOKEN_DESCRIPTION = 187,
    HINT_TOKEN_NAME = 188,
    HINT_TOKEN_FORMULA = 189,
    HINT_TOKEN_INSERTED = 190,
    HINT_TOKEN_REMOVED = 191,
    HINT_TOKEN_MOVED = 192,
    HINT_FRINGE_INSERTED = 193,
    HINT_FRINGE_REMOVED = 194,
    HINT_FRINGE_MOVED = 195,
    HINT_ACCOUNT_INSERTED = 196,
    HINT_ACCOUNT_MOVED = 197,
    HINT_ACCOUNT_REMOVED = 198,
    HINT_ACCOUNT_NUMBER = 199,
    HINT_ACCOUNT_DESCRIPTION = 200,
    HINT_ACCOUNT_EXCLUDED = 201,
    HINT_ACCOUNT_FRINGE_ADDED = 202,
    HINT_ACCOUNT_FRINGE_REMOVED = 203,
    HINT_ASSOC_COST_OPTION = 204,
    HINT_RESOURCE_ACCOUNT_SUBTYPE = 205,
    HINT_RESOURCE_ACCOUNT_CATEGORY = 206,
    HINT_PAID_HOLIDAYS = 207,
    HINT_EXCLUDE_NO_COST = 208,
    HINT_PERCENT_ACCOUNT_PERCENT = 209,
    HINT_PERCENT_ACCOUNT_BASE = 210,
    HINT_SUM_ACCOUNT_MODE = 211,
    HINT_COMPONENT_INSERTED = 212,
    HINT_COMPONENT_REMOVED = 213,
    HINT_COMPONENT_MOVED = 214,
    HINT_COMPONENT_NAME = 215,
    HINT_TEXT_COMPONENT_TEXT = 216,
    HINT_TEXT_COMPONENT_FIELD = 217,
    HINT_FLAT_COMPONENT_AMOUNT = 218,
    HINT_FLAT_COMPONENT_FIELD = 219,
    HINT_PSW_COMPONENT_PREP = 220,
    HINT_PSW_COMPONENT_SHOOT = 221,
    HINT_PSW_COMPONENT_WRAP = 222,
    HINT_PSW_COMPONENT_RATE = 223,
    HINT_PSW_COMPONENT_FLAT = 224,
    HINT_QTY_RATE_COMPONENT_QTY = 225,
    HINT_QTY_RATE_COMPONENT_RATE = 226,
    HINT_QTY_RATE_COMPONENT_FLAT = 227,
    HINT_QTY_RATE_COMPONENT_UNITS = 228,
    HINT_FRINGE_ENABLED = 229,
    HINT_RESOURCE_DAILY_RATE = 230,      // a daily rate or a named daily associated cost; the resource
    HINT_RESOURCE_FLAT_RATE = 231,       // a flat rate or a named flat associated cost; the resource
};

// Codes of CTaviDoc::UpdateAllTaviViews, a numbering of the script views' own; any other
// code repaints the whole view.
enum : int {
    SVH_REDRAW_PARA = 1,    // redraw one paragraph; the paragraph
    SVH_FOCUS_TAKEN = 2,    // another script view (the sender) took the focus: drop caret and selection
    SVH_REPAINT = 3,        // repaint the whole view; none
    SVH_RELAYOUT_PARA = 4,  // a paragraph's length changed: lay it out again; the paragraph
    SVH_SHOW_POSITION = 5,  // the focused view shows the document position; none
    SVH_RELAYOUT_ALL = 6,   // recompute every line layout; none
};
