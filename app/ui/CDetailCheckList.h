// CDetailCheckList: the structural checklist of the story cards (and the breakdown's
// header form). It lists the document's checklist items (16 slots; empty slots are left
// out; an item's data is its slot) with the check marks of the current scene, sequence
// or act detail, as its checklist code says (165, 166, 167), and is disabled while there
// is no such detail. The items reload on hint 70; the checks on hint 69 and on the hint
// of its checklist.
//
// A click in a box only changes the box: the form that holds the list applies it with
// ApplyCheck (CTaviDoc::DoCmdSetDetailFlag with the list as the sender, one undo step),
// from its EVT_CHECKLIST_CHANGE handler. Its context menu offers "Customize Checklist..."
// (109), which the form views answer with the checklist dialog.
#pragma once

#include "app/ui/CMyCheckListBox.h"

class CElement;
class CTaviDoc;

class CDetailCheckList : public CMyCheckListBox {
public:
    CDetailCheckList(wxWindow* parent, wxWindowID id, CTaviDoc* doc, int checklist);

    int GetChecklist() const { return m_checklist; }
    void SetChecklist(int checklist) { m_checklist = checklist; }
    // The detail whose marks the list shows (null: none).
    CElement* GetDetail() const;
    // The slot of a line, -1 for none.
    int GetSlotAt(int index) const;

    // "Customize Checklist...", then the view switches.
    std::vector<MENU_ENTRY> GetContextMenu() const override;
    void Fill() override;
    void OnDocUpdate(LPARAM hint, void* object) override;
    // Stores the check of a line in the detail; without a detail (or a line) the list
    // shows the document's state again.
    void ApplyCheck(int index);

private:
    void RefreshChecks();
    CTaviDoc* Doc() const;

    CTaviDoc* m_doc;
    int m_checklist;
};
