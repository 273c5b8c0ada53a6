// The explorers without a window: a recording window that can be shown and hidden, a
// dump of an explorer's tree (texts, expansion, marks), the story fixture's script with
// its production side, and helpers to find items by text.
#pragma once

#include "common/CAppSettings.h"
#include "story/explorers/CExplorerView.h"
#include "story/explorers/IExplorerWindow.h"
#include "tests/document/StoryFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace explorertest {

// Keeps its own copy of the tree's items (by handle), as a real window does, so that a
// call about an item the explorer has freed shows as a failure.
struct FakeWindow : IExplorerWindow {
    bool IsTreeVisible() const override { return visible; }
    void SetRedraw(bool on) override { redrawOff = !on; }
    void ItemInserted(EXPLORER_ITEM* item) override
    {
        inserts++;
        EXPECT_EQ(item->handle, nullptr);
        item->handle = item;
        live++;
    }
    void ItemDeleting(EXPLORER_ITEM* item) override
    {
        deletes++;
        EXPECT_EQ(item->handle, item);
        EXPECT_EQ(item->first, nullptr) << "children go first";
        live--;
    }
    void AllItemsDeleted() override
    {
        clears++;
        live = 0;
    }
    void ItemStateChanged(EXPLORER_ITEM* item) override { EXPECT_EQ(item->handle, item); }
    void ItemExpansionChanged(EXPLORER_ITEM* item) override { EXPECT_EQ(item->handle, item); }
    void RepaintItem(EXPLORER_ITEM* item) override
    {
        EXPECT_EQ(item->handle, item);
        repaints++;
    }
    void RepaintAll() override { repaintAlls++; }
    void SelectionChanged(EXPLORER_ITEM* item) override { selected = item; }
    void EnsureVisible(EXPLORER_ITEM*) override {}
    // As the tree does: the explorer is asked to begin the edit.
    void EditLabel(EXPLORER_ITEM* item) override
    {
        CString text;
        bool upper = false;
        editing = explorer && explorer->BeginLabelEdit(item, text, upper) ? item : nullptr;
    }
    int GetScrollPos() const override { return scroll; }
    void SetScrollPos(int pos) override { scroll = pos; }
    void ScrollRows(int rows) override { scrolled += rows; }
    void CloseTip() override {}
    void SetTreeStyles(int) override {}
    void SetTreeFont(int) override {}

    CExplorerView* explorer = nullptr;
    bool visible = true;
    bool redrawOff = false;
    int inserts = 0, deletes = 0, clears = 0, live = 0, repaints = 0, repaintAlls = 0, scroll = 0, scrolled = 0;
    EXPLORER_ITEM* selected = nullptr;
    EXPLORER_ITEM* editing = nullptr;
};

// One line per item: two blanks per depth, the text, "+" when expanded with children,
// "*" when bold, "o<n>" for an overlay.
inline std::string Dump(const CExplorerView& view)
{
    std::string out;
    for (EXPLORER_ITEM* item = view.GetRootItem(); item; item = CExplorerView::NextInWalk(item)) {
        int depth = 0;
        for (EXPLORER_ITEM* p = item->parent; p; p = p->parent)
            depth++;
        out += std::string(size_t(2 * depth), ' ') + view.GetItemText(item).Str();
        if (item->expanded && item->first)
            out += " +";
        if (item->bold && item->parent)
            out += " *";
        if (item->overlay)
            out += " o" + std::to_string(item->overlay);
        out += "\n";
    }
    return out;
}

// The first item (depth first) whose text is the given one.
inline EXPLORER_ITEM* Find(const CExplorerView& view, const std::string& text)
{
    for (EXPLORER_ITEM* item = view.GetRootItem(); item; item = CExplorerView::NextInWalk(item))
        if (view.GetItemText(item).Str() == text)
            return item;
    return nullptr;
}

// The story fixture's script, its threads and steps, and an explorer of the class on it
// with a shown window, built once.
template <class View>
class ExplorerTest : public storytest::StoryTest {
public:
    void SetUp() override
    {
        storytest::StoryTest::SetUp();
        view = std::make_unique<View>(&doc);
        view->SetWindow(&window);
        window.explorer = view.get();
        view->OnInitialUpdate();
        view->FlushPendingRefresh();
    }
    void TearDown() override
    {
        view.reset();
        storytest::StoryTest::TearDown();
    }
    std::string Tree() { return Dump(*view); }
    EXPLORER_ITEM* Item(const std::string& text) { return Find(*view, text); }
    // The refresh the idle chore runs.
    void Idle() { view->FlushPendingRefresh(); }

    FakeWindow window;
    std::unique_ptr<View> view;
};

} // namespace explorertest
