// CRelationsWnd: the window of the relations dialog (dialog 390) over the headless
// CRelationsDlg: the related characters with their shared scenes, the scenes of the
// chosen one and the chosen scene's synopsis. Choosing a scene makes it current;
// double-clicking it opens it in the script and ends the dialog.
#pragma once

#include "app/ui/CMyDialog.h"
#include "story/relations/CRelationsDlg.h"

class CTaviDoc;
class wxListBox;
class wxListCtrl;
class wxTextCtrl;

class CRelationsWnd : public CMyDialog {
public:
    CRelationsWnd(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc);

    CRelationsDlg& GetModel() { return m_model; }
    wxListCtrl* GetList() const { return m_list; }
    wxListBox* GetScenes() const { return m_scenes; }
    wxTextCtrl* GetSynopsis() const { return m_synopsis; }
    void SelectRow(int row);
    void SelectScene(int index);

private:
    CRelationsDlg m_model;
    wxListCtrl* m_list = nullptr;
    wxListBox* m_scenes = nullptr;
    wxTextCtrl* m_synopsis = nullptr;
};
