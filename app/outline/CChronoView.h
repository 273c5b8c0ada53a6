// CChronoView: the Chrono tab. The story's steps in the order the events happen, with
// the steps that happen off-screen, cut into sequences by dividers.
#pragma once

#include "app/outline/CStoryListView.h"

class CChronoView : public CStoryListView {
public:
    CChronoView(CTaviDoc& doc, IOutlineWindow& window) : CStoryListView(doc, window, 1) {}
    const char* GetViewClassName() const override { return "CChronoView"; }

    CElementList* GetElementList() const override;
    // The current outline element; for a heading, the step that directly follows it in
    // the script order (none when the next row there is no step).
    CElement* GetCurrentElement() const override;
    bool IsChronoList() const override { return true; }
    int GetItemIndent(const ELEMENT_NODE* node) const override;
    bool CanMoveItem(const ELEMENT_NODE* /*node*/) const override { return true; }
    void SelectElement(bool quiet, CElement* element) override;
    void SetDropTarget(CElement* target, bool hasTarget, int mode) override;
    void MoveElement(CElement* element, CElement* before, int mode) override;
    CString GetStatusText() const override;
    void AddContextMenuItems(std::vector<MENU_ITEM>& menu, bool onCurrentRow) override;
    void OnUpdate(const void* sender, int hint, void* object) override;
    int GetReportSubtype() const override { return 3; }

    std::vector<UINT> GetCommandIds() const override;
    bool RunCommand(UINT id) override;
    bool GetCommandState(UINT id, COMMAND_STATE& state, CString* text) const override;
    UINT GetKeyCommand(int key, bool shift, bool ctrl, bool alt) const override;

    // The step the O.S. toggle works on: the view's current step, else the document's.
    class CStep* GetToggleStep() const;
    void InsertDivider();
};
