/*
 * Builds the dialog text for a page by going through the resource list, keeping what the page uses
 * and what is unavailable on the date, and listing the windows of the level that decides. The
 * heading is made only once some text exists, so both stay empty otherwise.
 */
#include "production/schedule/AvailabilityViolation.h"

#include "content/CElementList.h"
#include "production/CBreakdownPage.h"
#include "production/CLocationResource.h"

namespace {

bool IsAvailableOn(const CResource& resource, const COleDateTime& date)
{
    // Sets take the inherited check; the type test is what makes the cast valid.
    if (resource.GetType() == ET_SET)
        return static_cast<const CLocationResource&>(resource).IsAvailableInherited(date);
    return resource.IsAvailable(date);
}

// The level whose windows decide: a set without windows of its own answers with the
// nearest location above it that has some.
const CResource& DecidingLevel(const CResource& resource)
{
    if (resource.GetType() != ET_SET)
        return resource;
    for (const CLocationResource* l = static_cast<const CLocationResource*>(&resource); l; l = l->GetParent())
        if (l->GetWindowCount() > 0)
            return *l;
    // No level has windows, so the set itself stands.
    return resource;
}

} // namespace

CString FormatDateOnly(const COleDateTime& date) { return date.Format("%m/%d/%Y"); }

bool BuildAvailabilityViolation(const CBreakdownPage& page, int pageNumber, const COleDateTime& date,
                                const CElementList& resources, AVAILABILITY_VIOLATION& out)
{
    out = AVAILABILITY_VIOLATION();
    for (CElement* e : resources) {
        // The range test must come before the cast, because the list hands out plain elements.
        if (e->GetType() < ET_RESOURCE || e->GetType() > ET_CHARACTER)
            continue;
        const auto& resource = *static_cast<const CResource*>(e);
        if (!page.HasResource(&resource) || IsAvailableOn(resource, date))
            continue;
        // The name printed stays the resource's own, while the windows may come from a location
        // above it.
        const CResource& level = DecidingLevel(resource);
        CString windows;
        for (int i = 0; i < level.GetWindowCount(); ++i) {
            if (i > 0)
                windows += " and ";
            windows += FormatDateOnly(level.GetWindow(i)->first) + " to " + FormatDateOnly(level.GetWindow(i)->last);
        }
        out.text += resource.GetName() + "  (available " + windows + ")\r\n\r\n";
    }
    if (out.text.IsEmpty())
        return false;
    out.heading = CString::Formatted("Breakdown page #%d", pageNumber) + ", scheduled for " + FormatDateOnly(date) +
                  ", contains the following availability violation(s):";
    return true;
}
