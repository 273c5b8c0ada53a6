// CLocationExplorerView: the Locations tab. Locations nest through their parent links;
// under a location first its sub-locations, then its sets; sets without a location stand
// at the top after the locations; under each set the scenes whose breakdown page lists
// it. Dragging re-parents and reorders locations and sets by the row thirds.
#pragma once

#include "story/explorers/CExplorerView.h"

#include <unordered_map>

class CLocationExplorerView : public CExplorerView {
public:
    explicit CLocationExplorerView(CTaviDoc* doc);
    const char* GetViewClassName() const override { return "CLocationExplorerView"; }

    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    CString GetStatusText() const override;
    void AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu) override;
    bool CanDrag(EXPLORER_ITEM* item) const override;
    int Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test) override;
    void SaveRestoreExpansion(int mode) override;
    const void* GetDefaultElement() override;
    void FillChildren(EXPLORER_ITEM* item) override;
    int GetItemLevel(EXPLORER_ITEM* item) override;
    void ExpandToLevel(int level) override;
    EXPLORER_ITEM* GetSelectedItem() override;
    bool OnKey(int key) override;

    // Nothing is being dragged and the selection is the root, a location or a set.
    bool CanInsertLocation() const;
    void InsertLocation();
    // The scenes whose page lists the resource, in outline order, under the item.
    void InsertResourceScenes(EXPLORER_ITEM* item, CElement* resource);

private:
    // The places (locations then sets, each in list order) under a parent, from one pass
    // over the resource list.
    struct PLACES {
        std::unordered_map<const CElement*, std::vector<CElement*>> locations, sets;
    };
    void CollectPlaces(PLACES& places) const;
    void FillPlace(EXPLORER_ITEM* item, CElement* parent, const PLACES& places, int depth);
    void NewPlace(CElement* place);
    void RefillSetScenes(CElement* set);
    CElement* SelectedPlace() const;

    int m_depth = 1; // one more than the deepest location
    // Scene details by set, made for one rebuild (none: InsertResourceScenes walks).
    const std::unordered_map<const CElement*, std::vector<CElement*>>* m_scenesOfSet = nullptr;
};
