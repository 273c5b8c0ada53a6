/*
 * Turns a generated script into a whole production: resources first, then one breakdown page for
 * each scene that points at them, then schedules that deal those pages out to the units. The order
 * matters, because each step picks from what the step before has built. One random stream makes
 * the choices here, so adding, dropping or moving a draw changes everything drawn after it.
 */
#include "ReportProductionGenerator.h"

#include "ScriptGenerator.h"

#include "tests/support/Random15.h"

#include "budget/CBudget.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"
#include "story/CDivider.h"

#include <algorithm>
#include <vector>

namespace {

// The loops below index this table and kFirst with a literal % 10, and kThings with % 8, so a
// change in length needs the matching change there.
const int kOtherCategories[] = {CAT_PROPS,    CAT_SET_DRESSING, CAT_STUNTS,   CAT_VEHICLES, CAT_ANIMALS,
                                CAT_WARDROBE, CAT_MAKEUP,       CAT_SPECIAL_EQUIPMENT, CAT_EXTRAS_ATMOS,
                                CAT_MECHANICAL_EFFECTS};
const char* const kFirst[] = {"ANNA", "BEN", "CLARA", "DAVID", "EMMA", "FRANK", "GRACE", "HENRY", "IRIS", "JACK"};
const char* const kThings[] = {"LAMP", "SUITCASE", "RADIO", "UMBRELLA", "LETTER", "CAMERA", "ROPE", "KEYS"};

} // namespace

GENERATED_REPORT_PRODUCTION GenerateReportProduction(CTaviDoc& doc, const REPORT_PRODUCTION_SPEC& spec, unsigned seed)
{
    GENERATED_REPORT_PRODUCTION info;
    GenerateScript(doc, spec.pages, seed);
    // A stream apart from the one GenerateScript seeds with the plain seed; seed 7 gives 50 here.
    testsupport::Random15 rnd(seed * 7 + 1);
    doc.GetPrint().m_revisionTracking = 1;
    doc.GetPrint().m_draftNumber = 2;
    doc.GetInfo().SetItem(21, "GENERATED PRODUCTION");
    doc.GetInfo().SetItem(23, "Bench Pictures");

    CElementList& resources = doc.GetResourceList();
    // This vector, like sets and others below, only holds pointers for picking at random; the
    // objects go into the document's resource list, and nothing here deletes them.
    std::vector<CCharacterResource*> cast;
    for (int i = 0; i < spec.cast; ++i) {
        auto* c = new CCharacterResource;
        c->SetName(EF_NAME, CString::Formatted("%s %d", kFirst[i % 10], i + 1));
        c->SetName(CF_ACTOR, CString::Formatted("Player %d", i + 1));
        resources.AddElement(c);
        cast.push_back(c);
    }
    std::vector<CSetResource*> sets;
    for (int l = 0; l < spec.locations; ++l) {
        auto* location = new CLocationResource;
        location->SetName(EF_NAME, CString::Formatted("PLACE %d", l + 1));
        location->SetLocale(1 + l % 3);
        resources.AddElement(location);
        for (int s = 0; s < spec.setsPerLocation; ++s) {
            auto* set = new CSetResource;
            set->SetName(EF_NAME, CString::Formatted("SET %d-%d", l + 1, s + 1));
            set->SetParent(location);
            resources.AddElement(set);
            sets.push_back(set);
        }
    }
    std::vector<CResource*> others;
    for (int i = 0; i < spec.otherResources; ++i) {
        // Walks through the categories in turn, so the default 20 resources give each of the ten
        // categories two.
        auto* r = new CResource(kOtherCategories[i % 10]);
        r->SetName(EF_NAME, CString::Formatted("%s %d", kThings[i % 8], i + 1));
        resources.AddElement(r);
        others.push_back(r);
    }

    std::vector<CBreakdownPage*> pages;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() != PT_SCENE)
            continue;
        p->SetFlags2(BYTE(p->GetFlags2() | PARA2_TWIN_EQUAL));
        auto* detail = new CDetail(p);
        doc.AddStoryElement(detail);
        doc.GetScriptOrderList().AddElement(detail);
        auto* page = new CBreakdownPage(p, &resources);
        if (!sets.empty())
            page->GetResources().AddElement(sets[size_t(rnd.Below(int(sets.size())))])->value = 1;
        // Two to five draws, but no more than there are cast members. A member drawn twice is
        // skipped, not redrawn, so a scene can end with fewer.
        const int members = cast.empty() ? 0 : std::min(int(cast.size()), 2 + rnd.Below(4));
        for (int m = 0; m < members; ++m) {
            CCharacterResource* c = cast[size_t(rnd.Below(int(cast.size())))];
            if (!page->HasResource(c))
                page->GetResources().AddElement(c)->value = 1;
        }
        const int extra = others.empty() ? 0 : rnd.Below(4);
        for (int m = 0; m < extra; ++m) {
            CResource* r = others[size_t(rnd.Below(int(others.size())))];
            if (!page->HasResource(r))
                page->GetResources().AddElement(r)->value = DWORD(1 + rnd.Below(3));
        }
        // The page joins the vector only below, hence the + 1: the first scene reads "Scene 1".
        page->SetName(PF_SYNOPSIS, CString::Formatted("Scene %d of the story", int(pages.size()) + 1));
        doc.GetBreakdownPageList().AddElement(page);
        doc.GetParaToPageMap().SetAt(p, page);
        pages.push_back(page);
    }
    doc.RefreshSceneHeadingFlags();
    info.scenes = int(pages.size());

    // Units: the scenes in order, split evenly, a few a day.
    while (doc.GetUnitCount() < spec.units && doc.DoCmdAddUnit()) {
    }
    // At least one, so the division below is sound; fewer than asked when adding a unit failed.
    const int units = std::max(1, std::min(spec.units, doc.GetUnitCount()));
    // Rounded up so that no scene is left over: 313 scenes over 2 units give 157, and the second
    // unit gets the remaining 156.
    const int perUnit = (int(pages.size()) + units - 1) / units;
    for (int u = 0; u < units; ++u) {
        CUnit* unit = doc.GetUnit(u);
        unit->SetStartDate(COleDateTime(2024, 3, 4 + 7 * u));
        unit->SetName(UF_DIRECTOR, CString::Formatted("Director %d", u + 1));
        int today = 0;
        for (int i = u * perUnit; i < std::min(int(pages.size()), (u + 1) * perUnit); ++i) {
            unit->GetSchedule().AddElement(pages[size_t(i)]);
            if (++today == spec.scenesPerDay) {
                unit->GetSchedule().AddElement(new CDivider(ET_END_OF_DAY));
                today = 0;
                // Only the first unit's days are reported, here and for the short day below.
                if (u == 0)
                    ++info.days;
            }
        }
        // Closes a last day that is not full. With 5 a day, 313 scenes make 62 full days and one
        // of 3 scenes, 63 in all; an even split leaves today at 0 and adds no empty day.
        if (today > 0) {
            unit->GetSchedule().AddElement(new CDivider(ET_END_OF_DAY));
            if (u == 0)
                ++info.days;
        }
    }
    CBudget* budget = doc.GetUnit(0)->GetBudget();
    budget->Activate();
    budget->Deactivate();
    return info;
}
