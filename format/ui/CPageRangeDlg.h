// CPageRangeDlg: "Select Pages": the pages of the print job in a tree of check boxes,
// grouped as "Group by:" chooses (the choice remembered per print mode), and the same
// selection as text in "Pages:". A check toggled writes the text; text typed checks the
// pages it names. The selection is the page list's own: it changes in place.
#pragma once

#include "app/ui/CCheckTreeCtrl.h"
#include "app/ui/CMyDialog.h"
#include "format/CPageRangeModel.h"

class wxChoice;
class wxTextCtrl;

// The tree of pages: an item's data is its page.
class CPageTreeCtrl : public CCheckTreeCtrl {
public:
    CPageTreeCtrl(wxWindow* parent, wxWindowID id);
    // The tree of the grouping, checks from the pages.
    void Fill(const std::vector<CPageRangeModel::NODE>& nodes, const CPageRangeModel& model);
    // Every page item's check from its page, and the groups' from their items.
    void RefreshChecks(const CPageRangeModel& model);
    // Told after a click changed checks.
    std::function<void()> checksChanged;
    // Every page item (under all groups).
    std::vector<wxTreeItemId> PageItems() const;

private:
    // Every page item and every group, a group before the groups inside it.
    void Collect(std::vector<wxTreeItemId>& pages, std::vector<wxTreeItemId>& groups) const;
    void AddNodes(const std::vector<CPageRangeModel::NODE>& nodes, wxTreeItemId parent, const CPageRangeModel& model);
};

class CPageRangeDlg : public CMyDialog {
public:
    enum { IDD = 510, IDC_TREE = 1285, IDC_GROUP = 1173, IDC_PAGES = 1035 };
    CPageRangeDlg(wxWindow* parent, CWinAppEx& app, int printMode, CPageList& pages);

    CPageRangeModel& GetModel() { return m_model; }
    CPageTreeCtrl* GetTree() const { return m_tree; }
    wxChoice* GetGroupList() const;
    wxTextCtrl* GetEdit() const;
    // A grouping chosen (by its list position): remembered, the tree built again.
    void SelectGroup(int position);

private:
    void Rebuild();
    void ChecksChanged();
    void TextChanged();
    CPageRangeModel m_model;
    CPageTreeCtrl* m_tree = nullptr;
    int m_group = 0;
    bool m_settingText = false;
};
