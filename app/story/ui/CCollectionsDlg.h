// CCollectionsDlg: "Bookmark Collections" (dialog 201): the sixteen slots with their names
// and bookmark counts; Load makes a slot the script's bookmarks (and closes), Store puts the
// outstanding bookmarks into a slot and starts naming it, Delete erases a slot, Rename
// edits its name in place. What the buttons may do is CCollectionsModel's.
#pragma once

#include "app/story/CCollectionsModel.h"
#include "app/ui/CMyDialog.h"

class wxButton;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

class CCollectionsDlg : public CMyDialog {
public:
    enum : int { IDC_LIST = 1212, IDC_OUTSTANDING = 1215, IDC_LOAD = 5, IDC_STORE = 1298, IDC_DELETE = 1300, IDC_RENAME = 1299 };
    CCollectionsDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc);

    void Load();
    void Store();
    void Delete();
    void Rename();
    // A row's name, count and image, and the buttons.
    void ShowRow(int slot);
    void UpdateButtons();

    CCollectionsModel& GetModel() { return m_model; }
    wxListCtrl* GetList() const { return m_list; }

private:
    void OnEndLabelEdit(wxListEvent& event);
    CCollectionsModel m_model;
    wxListCtrl* m_list = nullptr;
    wxStaticText* m_outstanding = nullptr;
    wxButton *m_load = nullptr, *m_store = nullptr, *m_delete = nullptr, *m_rename = nullptr;
};
