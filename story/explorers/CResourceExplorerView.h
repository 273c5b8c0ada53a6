// CResourceExplorerView: the Resources tab. The root "Production Resources", one item per
// named resource category (cast, locations and sets have explorers of their own and are
// left out), under it the category's resources in resource-list order, and under each
// resource the scenes whose breakdown page lists it. Resources are created here, moved to
// another category or place by dragging, sorted, deleted and opened in their property
// sheet; user categories are added and removed.
#pragma once

#include "story/explorers/CExplorerView.h"

#include <unordered_map>

class CResourceExplorerView : public CExplorerView {
public:
    explicit CResourceExplorerView(CTaviDoc* doc);
    const char* GetViewClassName() const override { return "CResourceExplorerView"; }

    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    CString GetStatusText() const override;
    void AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu) override;
    bool CanDrag(EXPLORER_ITEM* item) const override;
    int Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test) override;
    void ActivateItem(EXPLORER_ITEM* item) override;
    EXPLORER_ITEM* GetSelectedItem() override;
    void SaveRestoreExpansion(int mode) override;
    const void* GetDefaultElement() override;
    void FillChildren(EXPLORER_ITEM* item) override;
    int GetItemLevel(EXPLORER_ITEM* item) override;
    bool OnKey(int key) override;
    bool GetPreviewReport(int& kind, int& subtype) override;

    // "Insert "<category>" Resource" for the selected item's category, or empty.
    CString GetInsertText() const;
    bool CanInsertResource() const;
    // A new resource of the selected item's category, selected and scrolled into view.
    void InsertResource();
    // Asks for a name and adds a user category.
    void InsertCategory();
    bool GetHideEmpty() const { return m_hideEmpty; }
    void SetHideEmpty(bool hide);
    // The category's item (a walk of the top level: category 0 has a null payload).
    EXPLORER_ITEM* FindCategoryItem(int category) const;
    // Whether the category has an item in this tree (named, not a place or the cast).
    static bool IsListedCategory(const CTaviDoc& doc, int category);

private:
    CResource* SelectedResource() const;
    CResource* ResourceOf(EXPLORER_ITEM* item) const;
    void FillCategory(EXPLORER_ITEM* item, int category);
    void InsertScenes(EXPLORER_ITEM* item, CElement* resource);
    void NewResource(CElement* resource);

    bool m_hideEmpty = false;
    // Scene details by resource, made for one rebuild (none: InsertScenes walks).
    const std::unordered_map<const CElement*, std::vector<CElement*>>* m_scenesOf = nullptr;
};
