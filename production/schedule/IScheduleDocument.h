// IScheduleDocument: what the auto-scheduler takes from the document that holds the
// unit: its resources, its days off, and what it knows of each page's scene (where the
// scene stands in the outline, its screen time, its chronological sections). The
// document implements it; tests may use a fake.
#pragma once

class CBreakdownPage;
class CDaysOff;
class CElementList;
class CResource;

class IScheduleDocument {
public:
    virtual ~IScheduleDocument() = default;

    // Every production resource, in the document's order.
    virtual CElementList& GetScheduleResources() = 0;
    virtual const CDaysOff& GetScheduleDaysOff() const = 0;
    // The position of the page's scene in the outline's script order; -1 when the scene
    // is not in the outline.
    virtual int GetSceneOutlineIndex(const CBreakdownPage& page) const = 0;
    // The estimated screen time of the page's scene (milliseconds, from the current script
    // timing) and the extra the scene's action paragraphs ask for: (length + 50) x 10 ms
    // each.
    virtual void GetSceneTiming(const CBreakdownPage& page, int& sectionMs, int& actionMs) const = 0;
    // The chronological sections of the scene's first and last step (0 before the first
    // chronological divider, then one more per divider); both -1 when it has no step.
    virtual void GetSceneSections(const CBreakdownPage& page, int& first, int& last) const = 0;
    // The largest quantity of the resource on any scene's page (1 for locations, sets
    // and cast).
    virtual int GetMaxSceneQuantity(const CResource& resource) const = 0;
};
