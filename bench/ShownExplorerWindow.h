// An explorer's window that is shown and keeps nothing, so that a benchmark measures the
// explorer's own work; it counts the full clears (each one a rebuild).
#pragma once

#include "story/explorers/IExplorerWindow.h"

struct ShownExplorerWindow : IExplorerWindow {
    bool IsTreeVisible() const override { return true; }
    void SetRedraw(bool) override {}
    void ItemInserted(EXPLORER_ITEM*) override {}
    void ItemDeleting(EXPLORER_ITEM*) override {}
    void AllItemsDeleted() override { clears++; }
    void ItemStateChanged(EXPLORER_ITEM*) override {}
    void ItemExpansionChanged(EXPLORER_ITEM*) override {}
    void RepaintItem(EXPLORER_ITEM*) override {}
    void RepaintAll() override {}
    void SelectionChanged(EXPLORER_ITEM*) override {}
    void EnsureVisible(EXPLORER_ITEM*) override {}
    void EditLabel(EXPLORER_ITEM*) override {}
    int GetScrollPos() const override { return 0; }
    void SetScrollPos(int) override {}
    void ScrollRows(int) override {}
    void CloseTip() override {}
    void SetTreeStyles(int) override {}
    void SetTreeFont(int) override {}
    int clears = 0;
};
