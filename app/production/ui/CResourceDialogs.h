// The small dialogs of the breakdown: "New Resource" (a name and a category; the document
// refuses taken names with its messages and the dialog stays), "Copy Resources from
// Scene" (a scene whose page's resources go to the destination page) and "Resource
// Category" (the category or group of a resource report).
#pragma once

#include "app/ui/CMyDialog.h"

class CBreakdownPage;
class CResourceListBox;
class CSceneListBox;
class CTaviDoc;
class wxChoice;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

class CNewResourceDlg : public CMyDialog {
public:
    CNewResourceDlg(wxWindow* parent, CTaviDoc& doc, int category, const CString& name);
    // "Create": false (the dialog stays) without a category, without a name, or when the
    // document refuses the name.
    bool Create();
    wxTextCtrl* GetNameEdit() const { return m_name; }
    wxChoice* GetCategoryChoice() const { return m_category; }
    // The category of the chosen entry, -1 for none.
    int GetChosenCategory() const;

private:
    CTaviDoc& m_doc;
    wxTextCtrl* m_name = nullptr;
    wxChoice* m_category = nullptr;
    std::vector<int> m_codes;
};

class CCopyResDlg : public CMyDialog {
public:
    CCopyResDlg(wxWindow* parent, CTaviDoc& doc, CBreakdownPage* destination);
    // The selected scene's page (after Copy).
    CBreakdownPage* GetSource() const { return m_source; }
    CSceneListBox* GetScenes() const { return m_scenes; }
    CResourceListBox* GetResources() const { return m_resources; }
    // The lines shown for the selected scene, and whether Copy is allowed.
    void ShowSelected();

private:
    CTaviDoc& m_doc;
    CBreakdownPage* m_destination;
    CBreakdownPage* m_source = nullptr;
    CSceneListBox* m_scenes = nullptr;
    CResourceListBox* m_resources = nullptr;
};

class CRescatSelDlg : public CMyDialog {
public:
    CRescatSelDlg(wxWindow* parent, CTaviDoc& doc, int kind, int category);
    // The chosen entry's category or group code.
    int GetCategory() const;
    wxChoice* GetChoice() const { return m_choice; }

private:
    wxChoice* m_choice = nullptr;
    std::vector<int> m_codes;
};
