// Resource accounts: the budget lines that the production data gives a resource account
// of the active budget: one work/hold line per cast member or place, one line per
// resource and shooting day for every other category. The units' model is only read.
#include "document/CTaviDoc.h"

#include "budget/CBudget.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetQRComponent.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetTextComponent.h"
#include "budget/CBudgetWHComponent.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"

#include <algorithm>
#include <vector>

namespace {

// Turns resources and a unit's schedule into leaf lines under a resource account.
// BuildResourceLines finds the unit of the account's budget and, if that budget is active, lets
// CResourceLines::Build choose between one pass over cast or places and a day-by-day pass for
// other categories. Both passes settle the daily line first, because the flat line's test depends
// on it. The day pass uses the resource's workValue as scratch storage for the last quantity.
enum { CAT_LOCATION = 17, CAT_SET = 18, CAT_CAST = 19 };

// What one rebuild reads of the document for one account.
class CResourceLines {
public:
    // The account must have a budget, as it is dereferenced here.
    CResourceLines(CTaviDoc& doc, CBudgetResourceAcct& account, CUnit& unit)
        : m_doc(doc), m_account(account), m_unit(unit), m_budget(*account.GetBudget())
    {
    }

    void Build();

private:
    bool IsHomeUnit(const CResource& r) const { return m_doc.GetResourceHomeUnit(&r) == &m_unit; }
    // With m_assocCost set, the rate is looked up under the account's description, so renaming the
    // account can change which rate applies.
    int GetDailyRate(const CResource& r) const
    {
        return m_account.m_assocCost ? r.GetAssocDailyRate(m_account.GetDescription()) : r.Info().dailyRate;
    }
    int GetFlatCost(const CResource& r) const
    {
        return m_account.m_assocCost ? r.GetAssocFlatRate(m_account.GetDescription()) : r.Info().flatRate;
    }
    bool WantsDailyItem(const CResource& r) const;
    bool WantsFlatItem(const CResource& r, bool daily) const;
    void AddResourceItem(CResource& r, bool flat);
    void AddDailyItem(const CResource& r, bool flat, const CString& date, int quantity, bool withDate);
    void AddDailyLines(int category);

    CTaviDoc& m_doc;
    CBudgetResourceAcct& m_account;
    CUnit& m_unit;
    CBudget& m_budget;
};

// A paid daily line appears in whichever unit schedules the resource. The second test adds a
// zero-rate line in the home unit alone, unless no-cost lines are excluded, the resource is
// run-of-show, or a flat cost exists to represent it.
bool CResourceLines::WantsDailyItem(const CResource& r) const
{
    if (GetDailyRate(r) > 0 && m_unit.IsResourceScheduled(&r))
        return true;
    return IsHomeUnit(r) && !m_account.m_excludeNoCost && r.Info().doodMode != DOOD_MODE_RUNOFSHOW &&
           GetFlatCost(r) == 0;
}

// A flat cost is charged once, in the budget of the resource's home unit.
bool CResourceLines::WantsFlatItem(const CResource& r, bool daily) const
{
    if (!IsHomeUnit(r))
        return false;
    // The second case gives a run-of-show resource without costs a single zero line, and skips it
    // when a daily line already names the resource.
    return GetFlatCost(r) > 0 || (!m_account.m_excludeNoCost && r.Info().doodMode == DOOD_MODE_RUNOFSHOW && !daily);
}

void CResourceLines::AddResourceItem(CResource& r, bool flat)
{
    auto* line = new CBudgetLeafAcct(&m_budget);
    CString name = r.GetName(EF_NAME);
    if (r.GetType() == ET_CHARACTER) {
        const CString actor = r.GetName(CF_ACTOR);
        if (!actor.IsEmpty())
            name += " (" + actor + ")";
    }
    line->SetDescription(name);
    auto* wh = new CBudgetWHComponent(&m_budget);
    if (flat) {
        wh->m_flat = 1;
        wh->m_rate = GetFlatCost(r);
    } else {
        wh->m_rate = GetDailyRate(r);
        // With 5 work, 2 travel and 1 rehearsal days, m_work is 8. With 3 holds and 1 holiday,
        // m_hold is 4 if holidays are paid, otherwise 3.
        if (const CDood* days = r.GetWorkingDood()) {
            wh->m_work = days->GetWorkDays() + days->GetTravelDays() + days->GetRehearsalDays();
            wh->m_hold = days->GetHolds() + (m_account.m_paidHolidays ? days->GetHolidays() : 0);
        }
    }
    line->Components().Insert(wh);
    m_account.OwnChildren().Insert(line);
}

void CResourceLines::AddDailyItem(const CResource& r, bool flat, const CString& date, int quantity, bool withDate)
{
    // A quantity of zero leaves no line at all, even for a resource with a rate.
    if (quantity == 0)
        return;
    auto* line = new CBudgetLeafAcct(&m_budget);
    line->SetStretchColumn(1);
    if (withDate) {
        auto* text = new CBudgetTextComponent(&m_budget);
        text->m_fieldName = "DATE";
        text->m_width = 15;
        text->m_text = date;
        line->Components().Insert(text);
    }
    auto* description = new CBudgetTextComponent(&m_budget);
    description->m_fieldName = "DESCRIPTION";
    description->m_width = -1;
    description->m_text = r.GetName(EF_NAME);
    line->Components().Insert(description);
    auto* qr = new CBudgetQRComponent(&m_budget);
    qr->m_quantity = quantity;
    qr->m_rate = flat ? GetFlatCost(r) : GetDailyRate(r);
    qr->m_rateLabel = flat ? "FLAT COST" : "DAILY RATE";
    line->Components().Insert(qr);
    m_account.OwnChildren().Insert(line);
}

void CResourceLines::AddDailyLines(int category)
{
    struct ITEM {
        CResource* resource;
        bool daily;
        int maxQuantity;
    };
    std::vector<ITEM> items;
    for (CElement* e : m_doc.GetResourceList()) {
        // The range test relies on the resource types being consecutive, and it must come before
        // the cast.
        if (e->GetType() < ET_RESOURCE || e->GetType() > ET_CHARACTER)
            continue;
        auto* r = static_cast<CResource*>(e);
        if (r->GetCategory() != category)
            continue;
        // Cleared so that a hold day early in the calendar cannot pick up a quantity left by a
        // previous rebuild.
        r->Info().workValue = 0;
        items.push_back(ITEM{r, WantsDailyItem(*r), m_doc.GetMaxSceneQuantity(r)});
    }
    bool anyDaily = false;
    const CDood& calendar = m_unit.GetCalendarDood();
    const int span = m_unit.GetCalendar().GetLength();
    for (int d = 0; d < span; ++d) {
        if (calendar.GetCode(d) == DOOD_DAYOFF)
            continue;
        ELEMENT_NODE *first = nullptr, *last = nullptr;
        // Here d counts calendar days, while the range is asked for by shooting day, hence the
        // conversion.
        m_unit.GetDayRange(m_unit.GetShootDay(d), first, last);
        CString label, date;
        m_unit.GetDayLabel(d, false, label, date);
        for (ITEM& item : items) {
            if (!item.daily)
                continue;
            const CDood* days = item.resource->GetWorkingDood();
            const BYTE code = days ? days->GetCode(d) : BYTE(DOOD_NONE);
            const bool counts = code == DOOD_HOLD || code == DOOD_WORK || code == DOOD_TRAVEL ||
                                code == DOOD_REHEARSAL || (code == DOOD_HOLIDAY && m_account.m_paidHolidays);
            if (!counts)
                continue;
            int quantity = m_unit.GetMaxCountInRange(item.resource, first, last);
            // When the day's scenes give no count, a hold repeats the last quantity and other days
            // use the scene maximum. With a maximum of 4, a work day counting 3 followed by a hold
            // gives 3 and 3; a travel day gives 4. A hold before any counted day stays 0 and adds
            // no line.
            if (quantity == 0)
                quantity = code == DOOD_HOLD ? item.resource->Info().workValue : item.maxQuantity;
            item.resource->Info().workValue = quantity;
            anyDaily = true;
            AddDailyItem(*item.resource, false, date, quantity, true);
        }
    }
    // Flat lines wait until the days are done, because anyDaily decides whether they need an empty
    // date column to line up with dated lines.
    for (const ITEM& item : items)
        if (WantsFlatItem(*item.resource, item.daily))
            AddDailyItem(*item.resource, true, CString(), item.maxQuantity, anyDaily);
}

void CResourceLines::Build()
{
    const int category = m_account.GetCategoryIndex();
    if (category < 0)
        return;
    if (category != CAT_LOCATION && category != CAT_SET && category != CAT_CAST) {
        AddDailyLines(category);
        return;
    }
    // A subtype above 3 is replaced in the account itself, not just for this pass: 7 becomes 1 for
    // cast and 3 for places. Subtype 0 means no filter.
    if (m_account.m_subtype > 3) {
        m_account.m_subtype = category == CAT_CAST ? 1 : 3;
    }
    const int subtype = m_account.m_subtype;
    for (CElement* e : m_doc.GetResourceList()) {
        if (e->GetType() < ET_RESOURCE || e->GetType() > ET_CHARACTER)
            continue;
        auto* r = static_cast<CResource*>(e);
        if (r->GetCategory() != category)
            continue;
        if (category == CAT_CAST) {
            if (r->GetType() != ET_CHARACTER)
                continue;
            if (subtype != 0 && static_cast<CCharacterResource*>(r)->GetPlayerType() != subtype)
                continue;
        } else if (subtype != 0) {
            if (r->GetType() != ET_LOCATION && r->GetType() != ET_SET)
                continue;
            if (static_cast<CLocationResource*>(r)->GetLocale() != subtype)
                continue;
        }
        // One resource can yield two lines: in its home unit, a daily rate of 200 and a flat cost
        // of 1000 give one of each.
        const bool daily = WantsDailyItem(*r);
        if (daily)
            AddResourceItem(*r, false);
        if (WantsFlatItem(*r, daily))
            AddResourceItem(*r, true);
    }
}

} // namespace

void CTaviDoc::BuildResourceLines(CBudgetResourceAcct& account)
{
    CBudget* budget = account.GetBudget();
    CUnit* unit = FindBudgetUnit(budget);
    if (!unit || !budget->IsActive())
        return;
    CResourceLines(*this, account, *unit).Build();
}

int CTaviDoc::GetMaxSceneQuantity(const CResource* resource) const
{
    if (!resource)
        return 0;
    const int category = resource->GetCategory();
    if (category == CAT_LOCATION || category == CAT_SET || category == CAT_CAST)
        return 1;
    // Scene counts of 2, 5 and 3 give 5, and a resource on no page gives 0, which suppresses its
    // flat line.
    int most = 0;
    for (CElement* e : m_breakdownPages)
        most = std::max(most, static_cast<CBreakdownPage*>(e)->GetResourceCount(resource));
    return most;
}

CUnit* CTaviDoc::GetResourceHomeUnit(const CResource* resource) const
{
    if (!resource)
        return GetUnit(0);
    // The order of m_units decides: a resource scheduled in the second and third units belongs to
    // the second. One that is not scheduled has no home, so no flat cost is charged for it.
    for (CElement* e : m_units)
        if (static_cast<CUnit*>(e)->IsResourceScheduled(resource))
            return static_cast<CUnit*>(e);
    return nullptr;
}
