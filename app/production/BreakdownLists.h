// BreakdownLists: what the breakdown forms' lists show, without a window: the lines of a
// page's resources by category, the cast with its three check states, the categories of
// the form of other resources, and the quantity rule. The list boxes (app/production/ui)
// only draw these lines and send the user's changes to the document's commands.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CBreakdownPage;
class CElement;
class CResource;
class CTaviDoc;

// One line of a list: its text and the element it stands for (null: a heading or a note).
struct BREAKDOWN_LINE {
    CString text;
    CElement* element = nullptr;
    int check = 0; // check lists: 0 unchecked, 1 checked, 2 indeterminate
};

namespace breakdown {

// Quantities the forms send are kept to 1..9999.
enum : int { MinQuantity = 1, MaxQuantity = 9999 };
int ClampQuantity(int quantity);

// "    \t" + name for a count below 2, else "  %d\t" with the count, then the name, with
// " (has availability windows)" for a resource that has windows.
CString ResourceEntryText(const CBreakdownPage& page, const CResource& resource);
// The page's resources of every named category but places and the cast, in category and
// resource-list order, each category led by "-- NAME --".
std::vector<BREAKDOWN_LINE> PageResourceLines(const CTaviDoc& doc, const CBreakdownPage* page);

// Not listed 0; listed with a count of 0 or less 1 (ticked); a count above 0: the
// character speaks in the scene, 2 (indeterminate).
int CastCheckState(const CBreakdownPage* page, const CResource& character);
// Every cast member in resource-list order, upper-cased, with its check state.
std::vector<BREAKDOWN_LINE> CastCheckLines(const CTaviDoc& doc, const CBreakdownPage* page);
// The page's cast: "#n " (place among the cast, from 1), the name upper-cased and
// " (no lines)", " (no lines, has availability windows)" or " (has availability windows)".
std::vector<BREAKDOWN_LINE> PageCastLines(const CTaviDoc& doc, const CBreakdownPage* page);

// Categories with a name, other than places and the cast, that have a resource.
std::vector<int> UsedOtherCategories(const CTaviDoc& doc);
// The resources of a category in resource-list order, ticked when the page lists them.
std::vector<BREAKDOWN_LINE> CategoryCheckLines(const CTaviDoc& doc, const CBreakdownPage* page, int category);

} // namespace breakdown
