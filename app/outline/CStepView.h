// CStepView: the Step tab. The script-order outline: the act, sequence and scene headings
// of the script with the story steps under them, in the order of the script. Headings are
// edited through their paragraphs (with completion from the script's heading words), and
// headings are inserted, toggled and dragged with their sections.
#pragma once

#include "app/outline/CStoryListView.h"

class CStepView : public CStoryListView {
public:
    CStepView(CTaviDoc& doc, IOutlineWindow& window) : CStoryListView(doc, window, 0) {}
    const char* GetViewClassName() const override { return "CStepView"; }

    CElementList* GetElementList() const override;
    CElement* GetCurrentElement() const override;
    bool IsScriptOrderList() const override { return true; }
    void SelectElement(bool quiet, CElement* element) override;
    void SetDropTarget(CElement* target, bool hasTarget, int mode) override;
    void MoveElement(CElement* element, CElement* before, int mode) override;
    CString GetStatusText() const override;
    void AddContextMenuItems(std::vector<MENU_ITEM>& menu, bool onCurrentRow) override;
    void OnUpdate(const void* sender, int hint, void* object) override;
    void AfterTyping() override;
    int GetReportSubtype() const override { return 2; }

    std::vector<UINT> GetCommandIds() const override;
    bool RunCommand(UINT id) override;
    bool GetCommandState(UINT id, COMMAND_STATE& state, CString* text) const override;

    // Inserts a heading of the paragraph type with the text, then edits it at its end.
    void InsertHeading(BYTE type, const CString& text);

protected:
    bool RemoveItem(CElement* element) override;
};
