// CStoryListView: what the step view and the chrono view share on top of COutlineView:
// the steps' commands (Insert Step, Delete Item, New Thread, Thread Properties), the
// thread picker on their toolbars, the out-of-sequence gaps, the saved scroll slots and
// the hints both follow.
#pragma once

#include "app/outline/COutlineView.h"
#include "app/outline/CThreadPicker.h"

#include <functional>
#include <unordered_map>

class CStoryListView : public COutlineView {
public:
    // kind: 0 the step view, 1 the chrono view (the document's scroll slots).
    CStoryListView(CTaviDoc& doc, IOutlineWindow& window, int kind);

    CThreadPicker& GetThreadPicker() { return m_picker; }
    // The window repaints the picker control when told (0 selection changed, 1 refilled,
    // 2 repaint only).
    std::function<void(int)> onPickerChanged;

    void OnUpdate(const void* sender, int hint, void* object) override;
    void SaveScrollPosition() override;
    void RestoreScrollPosition() override;
    void OnCurrentChanged(CElement* old, bool scroll) override;
    bool IsOutOfSequence(const ELEMENT_NODE* node) const override;

    std::vector<UINT> GetCommandIds() const override;
    bool RunCommand(UINT id) override;
    bool GetCommandState(UINT id, COMMAND_STATE& state, CString* text) const override;
    UINT GetKeyCommand(int key, bool shift, bool ctrl, bool alt) const override;
    // Ins always and Enter when not editing insert a step; Del when not editing deletes.
    bool PreKeyDown(int key, bool shift, bool ctrl) override;

    // The out-of-sequence marks of the steps, built once from both lists and kept until
    // a list changes.
    struct ORDER_MARKS {
        const CElement* prevStepScript = nullptr; // the nearest earlier step, script order
        const CElement* prevStepChrono = nullptr; // the nearest earlier on-screen step, story order
        bool dividerBefore = false;               // a divider right before it, story order
        bool dividerAfter = false;                // a divider right after it, story order
        bool sectionBefore = false;               // a sequence or act heading first, walking back
    };
    const ORDER_MARKS* GetOrderMarks(const CElement* step) const;
    void InvalidateOrderMarks() { m_marksValid = false; }

protected:
    void InsertStep() override;
    void DeleteCurrentItem() override;
    // Step view: the heading's own command; chrono: the element's removal. False when refused.
    virtual bool RemoveItem(CElement* element);
    int m_kind;
    CThreadPicker m_picker;

private:
    void BuildOrderMarks() const;
    mutable std::unordered_map<const CElement*, ORDER_MARKS> m_marks;
    mutable bool m_marksValid = false;
};
