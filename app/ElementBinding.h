// ElementBinding: what the element-bound controls of the form views (app/ui CElementEdit,
// CElementComboBox, CElementStatic) show, without a window. A control is bound not to an
// element but to a kind of current element of the document and one of its text fields;
// when the current element of that kind changes, the document's hint (whose code is
// mostly the binding code itself) makes the control read the new element.
//
// Binding codes (the hint codes of the current selection, and two of their own):
//   165 scene detail, 166 sequence detail, 167 act detail (the detail of the current
//       heading of that kind);
//   168 the current outline element when it is a step;
//   169 the breakdown page of the current scene;
//   170 the current element; 171 the current resource; 172 the current character;
//   173 the current location (a set gives its parent location);
//   BIND_PLACE (-2) the current location or set as it is;
//   BIND_NOTE (-1) the note of the current paragraph (of its cue for a dialogue), which
//       need not exist yet: typing into an empty note makes it.
//
// Combo kinds (CElementComboBox): the field the combo edits, which also chooses the
// element: 6 the set of the current scene, 15 and 16 the current character (primary and
// secondary type, the roles table listed), 31 to 33 the current location (its three
// location types, the settings table listed).
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <vector>

class CElement;
class CTaviDoc;

enum : int { BIND_NOTE = -1, BIND_PLACE = -2, BIND_UNBOUND = 0xFFFF };

// The element a binding code names now; null when there is none (or no document).
CElement* GetBoundElement(const CTaviDoc* doc, int code);
// Whether an edit with that binding may be typed into: it has an element, or it is a
// note binding while there is a current paragraph.
bool IsBoundEditEnabled(const CTaviDoc* doc, int code);
// Whether a control with the binding code shows something new after the hint: the hint
// is its code, an element text change (80) of its element, a new current paragraph (164)
// for a note, a new current location (173) for the place binding. A label also follows
// omitted scenes (135) and scene numbers (137).
bool BoundEditFollowsHint(const CTaviDoc* doc, int code, int hint, const void* object);
bool BoundLabelFollowsHint(const CTaviDoc* doc, int code, int hint, const void* object);

// A label's text: a blank, then the element's field; a character (code 172) counts its
// scenes behind ("     (3 scenes)", "     (1 scene)"). Empty without an element.
CString GetBoundLabelText(const CTaviDoc* doc, int field, int code);
// The palette entry of a label's background by its code: 165 and 169 entry 30, 166
// entry 29, 167 entry 28, 173 entry 31; -1 (black) for any other.
int GetBoundLabelPaletteIndex(int code);
// A label can be clicked to its place in the script: its element is bound to a heading.
bool CanJumpToBoundElement(const CTaviDoc* doc, int code);
// Brings the script view forward and makes the element's paragraph current.
bool JumpToBoundElement(CTaviDoc* doc, int code);

// Combo kinds.
int GetComboRefreshHint(int kind);
CElement* GetComboElement(const CTaviDoc* doc, int kind);
// The suggestions of a kind: the roles or the settings table (in table order), for kind
// 6 every set's field 6 that is not empty (each once; none without a document);
// nothing for other kinds.
std::vector<CString> GetComboChoices(const CTaviDoc* doc, int kind);
bool ComboFollowsHint(const CTaviDoc* doc, int kind, int hint, const void* object);
