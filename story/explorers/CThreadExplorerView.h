// CThreadExplorerView: the Threads tab. Threads nest through their parent links, each
// with its steps first (in chronological order) and then its sub-threads; the steps of no
// thread come last. Dragging assigns steps to threads, reorders steps and threads and
// re-parents threads.
#pragma once

#include "story/explorers/CExplorerView.h"

class CStep;
class CThread;

class CThreadExplorerView : public CExplorerView {
public:
    explicit CThreadExplorerView(CTaviDoc* doc);
    const char* GetViewClassName() const override { return "CThreadExplorerView"; }

    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    CString GetStatusText() const override;
    void AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu) override;
    bool CanDrag(EXPLORER_ITEM* item) const override;
    int Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test) override;
    void SaveRestoreExpansion(int mode) override;
    const void* GetDefaultElement() override;
    void FillChildren(EXPLORER_ITEM* item) override;
    int GetItemLevel(EXPLORER_ITEM* item) override;
    EXPLORER_ITEM* GetSelectedItem() override;
    bool OnKey(int key) override;

    // The document's current outline element when it is a step; after a heading or a
    // divider the element that follows it in its list when that is a step; else none.
    CStep* GetCurrentStep() const;
    void InsertStep();

private:
    CThread* SelectedThread() const;
    CStep* SelectedStep() const;
};

// For the active document: the current outline element's thread when it is a step (the
// flag then 1; null for a step of no thread), else null with the flag 0; without a
// document null and the flag left as it was.
CThread* GetCurrentStepThread(int& isStep);
