// CSceneListBox: a list of the script's scenes with their numbers (SceneLines), each line
// standing for the scene's breakdown page.
#pragma once

#include <wx/listbox.h>

class CBreakdownPage;
class CTaviDoc;

class CSceneListBox : public wxListBox {
public:
    CSceneListBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc);
    void Fill();
    // The page of the selected line, or null.
    CBreakdownPage* GetSelectedScene() const;
    // Selects the page's line; false when it has none.
    bool SelectScene(const CBreakdownPage* page);

private:
    CTaviDoc* m_doc;
};
