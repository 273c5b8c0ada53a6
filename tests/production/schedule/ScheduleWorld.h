// A small production for the scheduler's tests: a document whose first unit schedules
// one scene per strip (a scene header, one action paragraph, a detail in the outline and
// a breakdown page listing a set and cast), and a schedule document that answers each
// scene's screen time exactly as the test asks for it, so that strip durations are
// known to the second.
#pragma once

#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/schedule/CGenePool.h"
#include "production/schedule/IScheduleDocument.h"
#include "story/CDivider.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class ScheduleWorld : public IScheduleDocument {
public:
    // A day of the search is 28,800 seconds; with this rate a scene of 8 t / 7 ms of
    // screen time takes t seconds.
    enum : int { MsPerDay = 28800 };

    ScheduleWorld()
    {
        doc.OnNewDocument();
        unit = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(0));
        unit->SetStartDate(COleDateTime(2024, 3, 4)); // a Monday
    }

    CLocationResource* Location(const char* name, int locale, CLocationResource* parent = nullptr)
    {
        auto* location = new CLocationResource;
        location->SetName(EF_NAME, name);
        location->SetLocale(locale);
        location->SetParent(parent);
        doc.GetResourceList().AddElement(location);
        return location;
    }
    CSetResource* Set(const char* name, CLocationResource* location)
    {
        auto* set = new CSetResource;
        set->SetName(EF_NAME, name);
        set->SetParent(location);
        doc.GetResourceList().AddElement(set);
        return set;
    }
    CCharacterResource* Cast(const char* name)
    {
        auto* cast = new CCharacterResource;
        cast->SetName(EF_NAME, name);
        doc.GetResourceList().AddElement(cast);
        return cast;
    }

    // A scene of the given strip duration (seconds, a multiple of 7) at the set, with the
    // heading flags and the resources, appended to the script and the unit's schedule.
    CBreakdownPage* Scene(CSetResource* set, WORD headingFlags, int seconds, std::initializer_list<CResource*> cast = {})
    {
        auto* header = new CParagraph("INT. PLACE - DAY", PT_SCENE);
        doc.LinkParagraphAfter(header, doc.GetLastParagraph());
        auto* action = new CParagraph("Something happens.", PT_ACTION);
        doc.LinkParagraphAfter(action, header);
        auto* detail = new CDetail(header);
        doc.AddStoryElement(detail);
        doc.InsertOutlineNode(detail, nullptr);
        auto* page = new CBreakdownPage(header, &doc.GetResourceList());
        page->SetHeadingFlags(headingFlags);
        if (set)
            page->GetResources().AddElement(set)->value = 1; // a page holds its set once
        for (CResource* r : cast)
            page->GetResources().AddElement(r)->value = 1;
        doc.GetBreakdownPageList().AddElement(page);
        doc.GetParaToPageMap().SetAt(header, page);
        doc.GetParaToUnitMap().SetAt(header, unit);
        unit->GetSchedule().AddElement(page);
        timing[page] = seconds * 8 / 7;
        outline[page] = int(pages.size());
        pages.push_back(page);
        return page;
    }
    void Divider(BYTE type) { unit->GetSchedule().AddElement(new CDivider(type)); }

    // A pool built from this world, ready to search.
    void Build(CGenePool& pool, int population = 60, int stagnation = 40, int bias = 1, int balance = 8,
               uint32_t seed = 7)
    {
        pool.Init(population, stagnation, MsPerDay, bias, balance, unit, this);
        pool.SetSeed(seed);
        ASSERT_TRUE(pool.Allocate());
        pool.BuildStrips();
    }

    // ---- IScheduleDocument
    CElementList& GetScheduleResources() override { return doc.GetResourceList(); }
    const CDaysOff& GetScheduleDaysOff() const override { return doc.GetDaysOff(); }
    int GetSceneOutlineIndex(const CBreakdownPage& page) const override
    {
        auto it = outline.find(&page);
        return it == outline.end() ? -1 : it->second;
    }
    void GetSceneTiming(const CBreakdownPage& page, int& sectionMs, int& actionMs) const override
    {
        auto it = timing.find(&page);
        sectionMs = it == timing.end() ? 0 : it->second;
        actionMs = 0;
    }
    void GetSceneSections(const CBreakdownPage& page, int& first, int& last) const override
    {
        auto it = sections.find(&page);
        first = it == sections.end() ? -1 : it->second.first;
        last = it == sections.end() ? -1 : it->second.second;
    }
    int GetMaxSceneQuantity(const CResource& resource) const override { return doc.GetMaxSceneQuantity(resource); }

    CTaviDoc doc;
    CUnit* unit = nullptr;
    std::vector<CBreakdownPage*> pages;
    std::map<const CBreakdownPage*, int> timing;
    std::map<const CBreakdownPage*, int> outline;
    std::map<const CBreakdownPage*, std::pair<int, int>> sections;
};

// Pages of the unit's schedule as strip indexes ('E' end of day, 'T' travel day).
inline std::string ScheduleText(const ScheduleWorld& world)
{
    std::string text;
    for (CElement* e : world.unit->GetSchedule()) {
        if (!text.empty())
            text += ' ';
        if (e->GetType() == ET_END_OF_DAY)
            text += 'E';
        else if (e->GetType() == ET_TRAVEL_DAY)
            text += 'T';
        else
            for (size_t i = 0; i < world.pages.size(); ++i)
                if (world.pages[i] == e)
                    text += std::to_string(i);
    }
    return text;
}
