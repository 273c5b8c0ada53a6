/*
 * Turns the document's resource list and a breakdown page into lines of text. The builders walk
 * the list in its own order and keep no state, so lines have to be built again after a change. An
 * element is cast to CResource only after its flag or type has been checked, and the lines hold
 * plain pointers to the document's elements.
 */
#include "app/production/BreakdownLists.h"

#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"

#include <algorithm>

namespace breakdown {

namespace {

// The range test comes before the name lookup. PageResourceLines also relies on it when it uses
// the category as an index.
bool IsOtherCategory(const CTaviDoc& doc, int category)
{
    return category >= 0 && category < CAT_MAX && category != CAT_LOCATION && category != CAT_SET &&
           category != CAT_CAST && !doc.GetCategoryName(category).IsEmpty();
}

bool IsCategorised(const CElement* e) { return e && e->HasFlag(ELF_RESOURCE); }

} // namespace

int ClampQuantity(int quantity) { return std::clamp(quantity, int(MinQuantity), int(MaxQuantity)); }

CString ResourceEntryText(const CBreakdownPage& page, const CResource& resource)
{
    // A count of 3 gives two spaces, the 3 and a tab. A count of 1 gives blanks in place of the
    // number, and the tab comes before the name either way.
    const int count = page.GetResourceCount(&resource);
    CString text = count < 2 ? CString("    \t") : CString::Formatted("  %d\t", count);
    text += resource.GetName();
    if (resource.GetWindowCount() > 0)
        text += " (has availability windows)";
    return text;
}

std::vector<BREAKDOWN_LINE> PageResourceLines(const CTaviDoc& doc, const CBreakdownPage* page)
{
    std::vector<BREAKDOWN_LINE> lines;
    if (!page)
        return lines;
    // The page's resources by category, each group in resource-list order.
    std::vector<std::vector<CResource*>> byCategory(CAT_MAX);
    // One pass sorts the resources into groups, so each group keeps the list's order without a
    // sort.
    for (CElement* e : doc.GetResourceList())
        if (IsCategorised(e) && page->HasResource(static_cast<CResource*>(e))) {
            auto* r = static_cast<CResource*>(e);
            if (IsOtherCategory(doc, r->GetCategory()))
                byCategory[size_t(r->GetCategory())].push_back(r);
        }
    for (int c = 0; c < CAT_MAX; c++) {
        // A category with nothing on the page gets no heading.
        if (byCategory[size_t(c)].empty())
            continue;
        CString name = doc.GetCategoryName(c);
        name.MakeUpper();
        lines.push_back({"-- " + name + " --", nullptr});
        for (CResource* r : byCategory[size_t(c)])
            lines.push_back({ResourceEntryText(*page, *r), r});
    }
    return lines;
}

int CastCheckState(const CBreakdownPage* page, const CResource& character)
{
    // No page counts as a page that does not list the character.
    if (!page || !page->HasResource(&character))
        return 0;
    return page->GetResourceCount(&character) > 0 ? 2 : 1;
}

// A null page is allowed here and gives the whole cast with state 0, whereas PageCastLines returns
// no lines for it.
std::vector<BREAKDOWN_LINE> CastCheckLines(const CTaviDoc& doc, const CBreakdownPage* page)
{
    std::vector<BREAKDOWN_LINE> lines;
    for (CElement* e : doc.GetResourceList())
        if (e->GetType() == ET_CHARACTER) {
            CString name = e->GetName();
            name.MakeUpper();
            lines.push_back({name, e, CastCheckState(page, *static_cast<CResource*>(e))});
        }
    return lines;
}

std::vector<BREAKDOWN_LINE> PageCastLines(const CTaviDoc& doc, const CBreakdownPage* page)
{
    std::vector<BREAKDOWN_LINE> lines;
    if (!page)
        return lines;
    int number = 0;
    for (CElement* e : doc.GetResourceList()) {
        if (e->GetType() != ET_CHARACTER)
            continue;
        // Counted before the page is asked, so a character has the same number on every page. With
        // a cast of A, B and C and only C on the page, the single line starts with "#3".
        number++;
        auto* character = static_cast<CResource*>(e);
        if (!page->HasResource(character))
            continue;
        CString name = character->GetName();
        name.MakeUpper();
        const bool windows = character->GetWindowCount() > 0;
        CString text = CString::Formatted("#%d ", number) + name;
        if (page->GetResourceCount(character) == 0)
            text += windows ? " (no lines, has availability windows)" : " (no lines)";
        else if (windows)
            text += " (has availability windows)";
        lines.push_back({text, character});
    }
    return lines;
}

// Marks the categories in use first and filters them afterwards, so each comes out once, in
// ascending order, however many resources it has. The range test guards the index into the marks.
std::vector<int> UsedOtherCategories(const CTaviDoc& doc)
{
    std::vector<bool> used(CAT_MAX, false);
    for (CElement* e : doc.GetResourceList())
        if (IsCategorised(e)) {
            const int c = static_cast<CResource*>(e)->GetCategory();
            if (c >= 0 && c < CAT_MAX)
                used[size_t(c)] = true;
        }
    std::vector<int> out;
    for (int c = 0; c < CAT_MAX; c++)
        if (used[size_t(c)] && IsOtherCategory(doc, c))
            out.push_back(c);
    return out;
}

std::vector<BREAKDOWN_LINE> CategoryCheckLines(const CTaviDoc& doc, const CBreakdownPage* page, int category)
{
    std::vector<BREAKDOWN_LINE> lines;
    // A category that does not belong on this form gives an empty list. A missing page does not:
    // its lines are all unticked.
    if (!IsOtherCategory(doc, category))
        return lines;
    for (CElement* e : doc.GetResourceList())
        if (IsCategorised(e) && static_cast<CResource*>(e)->GetCategory() == category)
            lines.push_back({e->GetName(), e, page && page->HasResource(static_cast<CResource*>(e)) ? 1 : 0});
    return lines;
}

} // namespace breakdown
