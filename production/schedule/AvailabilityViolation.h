// The text of the "Availability Violation" dialog for a breakdown page whose resources
// are not all available on the date it is shot.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Time.h"

class CBreakdownPage;
class CElementList;

struct AVAILABILITY_VIOLATION {
    CString heading;
    CString text;
};

// False (and both texts empty) when every resource of the page is available on the date.
// The heading names the page by its number ("Breakdown page #%d"); the text has, for
// every resource of the document's list that the page lists and that is unavailable
// then, its name and its availability windows, followed by an empty line.
bool BuildAvailabilityViolation(const CBreakdownPage& page, int pageNumber, const COleDateTime& date,
                                const CElementList& resources, AVAILABILITY_VIOLATION& out);

// A date as the dialogs show one: "12/25/1966".
CString FormatDateOnly(const COleDateTime& date);
