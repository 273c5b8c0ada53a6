// The explorer base: the item registry, the deferred refresh of a hidden tree, expansion
// kept in the list nodes across rebuilds and files, texts of elements kept for undo,
// drag zones and auto-scroll, and the hover tips' wrapping.
#include "story/explorers/CExplorerView.h"

#include "story/explorers/CHeaderExplorerView.h"
#include "story/explorers/CThreadExplorerView.h"
#include "tests/story/explorers/ExplorerFixture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace explorertest;

namespace {

// A bare explorer: the tree is whatever the test inserts.
class CBareExplorer : public CExplorerView {
public:
    using CExplorerView::CExplorerView;
    const char* GetViewClassName() const override { return "CBareExplorer"; }
};

} // namespace

TEST(CExplorerView, RegisteredItem_ReplacesTheOlderOneUnlessThatIsAnAncestor)
{
    CTaviDoc doc;
    FakeWindow window;
    CBareExplorer view(&doc);
    view.SetWindow(&window);
    int payload = 0;
    const intptr_t key = reinterpret_cast<intptr_t>(&payload);
    EXPLORER_ITEM* root = view.InsertItem(-2, nullptr, CExplorerView::Last, EIK_ROOT, true);
    EXPLORER_ITEM* a = view.InsertItem(1, root, CExplorerView::Last, EIK_NUMBER, false);
    EXPLORER_ITEM* b = view.InsertItem(2, root, CExplorerView::Last, EIK_NUMBER, false);

    EXPLORER_ITEM* first = view.InsertItem(key, a, CExplorerView::Last, EIK_NUMBER, true);
    view.InsertItem(3, first, CExplorerView::Last, EIK_NUMBER, false);
    EXPECT_EQ(view.LookupItem(&payload), first);
    // Under another parent the older item goes, with its children.
    EXPLORER_ITEM* second = view.InsertItem(key, b, CExplorerView::Last, EIK_NUMBER, true);
    EXPECT_EQ(view.LookupItem(&payload), second);
    EXPECT_EQ(a->first, nullptr);
    EXPECT_EQ(view.CountItems(), 4);
    // Below itself the older item stays (unregistered) and the newer one is found.
    EXPLORER_ITEM* third = view.InsertItem(key, second, CExplorerView::Last, EIK_NUMBER, true);
    EXPECT_EQ(view.LookupItem(&payload), third);
    EXPECT_EQ(third->parent, second);
    EXPECT_FALSE(second->IsRegistered());
    view.DeleteItemTree(second);
    EXPECT_EQ(view.LookupItem(&payload), nullptr);
    EXPECT_EQ(window.live, 3);
    // Places: first, after a sibling, last.
    EXPLORER_ITEM* front = view.InsertItem(4, root, CExplorerView::First, EIK_NUMBER, false);
    EXPLORER_ITEM* middle = view.InsertItem(5, root, a, EIK_NUMBER, false);
    EXPECT_EQ(root->first, front);
    EXPECT_EQ(front->next, a);
    EXPECT_EQ(a->next, middle);
    EXPECT_EQ(middle->next, b);
    EXPECT_EQ(root->last, b);
    EXPECT_TRUE(CExplorerView::IsItemAfter(middle, root));
    EXPECT_FALSE(CExplorerView::IsItemAfter(root, middle));
    view.ClearTree();
    EXPECT_EQ(view.CountItems(), 0);
}

class ExplorerRefresh : public ExplorerTest<CThreadExplorerView> {};

TEST_F(ExplorerRefresh, HiddenTree_OnlyMarksAndRebuildsOnceWhenShown)
{
    window.visible = false;
    const int clears = window.clears;
    const int inserts = window.inserts;
    // Many edits while hidden: none touches the tree.
    for (int i = 0; i < 5; i++)
        doc.DoCmdInsertExplorerStep(c, nullptr);
    doc.DoCmdSetStepThread(a, sub);
    doc.SetItemString(plot, EF_NAME, "MAIN");
    EXPECT_EQ(window.clears, clears);
    EXPECT_EQ(window.inserts, inserts);
    EXPECT_TRUE(view->IsRebuildPending());
    // Idle while hidden does nothing either.
    Idle();
    EXPECT_EQ(window.inserts, inserts);
    window.visible = true;
    Idle();
    EXPECT_EQ(window.clears, clears + 1);
    Idle();
    EXPECT_EQ(window.clears, clears + 1) << "one rebuild only";
    CThreadExplorerView fresh(&doc);
    fresh.OnInitialUpdate();
    fresh.Rebuild();
    EXPECT_EQ(Tree(), Dump(fresh));
    EXPECT_NE(Tree().find("MAIN"), std::string::npos);
}

TEST_F(ExplorerRefresh, HiddenTree_NeverReadsElementsFreedMeanwhile)
{
    // A step the tree shows; hidden, an undo takes it out (the redo entry keeps it) and a
    // new edit drops the redo part, which frees it. Its item is still there, dead: the
    // lookups no longer answer it and the rebuild frees it without reading the element.
    ELEMENT_NODE* node = doc.DoCmdInsertExplorerStep(a, nullptr);
    Idle();
    CElement* step = node->element;
    ASSERT_NE(view->LookupItem(step), nullptr);
    window.visible = false;
    doc.OnEditUndo();
    doc.DoCmdInsertExplorerStep(nullptr, sub); // the redo part goes, and the step with it
    EXPECT_EQ(view->LookupItem(step), nullptr);
    // What the selection's commands and menu ask reads no dead item either.
    EXPECT_EQ(view->GetItemElement(view->GetTreeSelection()), nullptr);
    EXPECT_FALSE(view->BuildContextMenu().empty());
    window.visible = true;
    Idle();
    CThreadExplorerView fresh(&doc);
    fresh.OnInitialUpdate();
    fresh.Rebuild();
    EXPECT_EQ(Tree(), Dump(fresh));
}

TEST_F(ExplorerRefresh, DeletedElementKeptForUndo_ShowsAnEmptyLabel)
{
    EXPLORER_ITEM* item = view->LookupItem(c);
    ASSERT_NE(item, nullptr);
    view->SelectItem(item);
    // As when its last list let it go and only an undo entry holds it.
    const DWORD refs = c->GetListRefs();
    for (DWORD i = 0; i < refs; i++)
        c->RemoveListRef();
    EXPECT_EQ(view->GetItemText(item), CString());
    EXPECT_EQ(view->GetItemElement(item), nullptr);
    for (DWORD i = 0; i < refs; i++)
        c->AddListRef();
    EXPECT_EQ(view->GetItemText(item), CString("c"));
}

TEST_F(ExplorerRefresh, Expansion_SurvivesRebuildSaveAndReopen)
{
    view->ExpandItem(Item("PLOT"), true);
    view->ExpandItem(Item("SUB"), false);
    view->Rebuild();
    const std::string expanded = Tree();
    EXPECT_NE(expanded.find("  PLOT +"), std::string::npos) << expanded;
    EXPECT_EQ(expanded.find("SUB +"), std::string::npos) << expanded;

    view->ExpandItem(Item("SUB"), true);
    const std::string shown = Tree();
    const std::string path = testenv::FreshHome() + "/expanded.scp";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    view->ExpandItem(Item("SUB"), false);
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(view->GetRootItem(), nullptr) << "a document change empties the tree at once";
    Idle();
    EXPECT_EQ(Tree(), shown);
}

TEST_F(ExplorerRefresh, RenameElsewhere_RepaintsTheRowWithoutRebuild)
{
    const int inserts = window.inserts, repaints = window.repaints;
    doc.SetItemString(sub, EF_NAME, "SUBPLOT");
    EXPECT_GT(window.repaints, repaints);
    Idle();
    EXPECT_EQ(window.inserts, inserts);
    EXPECT_NE(Tree().find("SUBPLOT"), std::string::npos);
}

TEST_F(ExplorerRefresh, DragZones_ThirdsAndAutoScroll)
{
    const struct {
        int y, zone;
    } zones[] = {{0, EDP_ABOVE}, {5, EDP_ABOVE}, {6, EDP_ONTO}, {11, EDP_ONTO}, {12, EDP_BELOW}, {17, EDP_BELOW}};
    for (const auto& z : zones)
        EXPECT_EQ(CExplorerView::ZoneOf(z.y, 18), z.zone) << z.y;

    ASSERT_TRUE(view->BeginDrag(view->LookupItem(c)));
    const struct {
        int y, step;
    } scrolls[] = {{-21, 3}, {-20, 1}, {9, 1}, {10, 0}, {189, 0}, {190, -1}, {219, -1}, {220, -3}};
    for (const auto& s : scrolls) {
        view->DragOver(nullptr, EDP_ONTO, s.y, 200);
        EXPECT_EQ(view->GetAutoScrollStep(), s.step) << s.y;
    }
    window.scrolled = 0;
    view->DragOver(nullptr, EDP_ONTO, -30, 200);
    view->OnTimerTick();
    view->OnTimerTick();
    EXPECT_EQ(window.scrolled, -6) << "3 rows up per tick";
    // While scrolling there is no target.
    EXPECT_EQ(view->DragOver(view->LookupItem(plot), EDP_ONTO, -30, 200), ECUR_NO_DROP);
    EXPECT_EQ(view->GetDropTarget(), nullptr);
    EXPECT_EQ(view->DragOver(view->LookupItem(plot), EDP_ONTO, 50, 200), ECUR_DROP);
    EXPECT_TRUE(view->IsDropHighlighted(view->LookupItem(plot)));
    view->CancelDrag();
    EXPECT_FALSE(view->IsDragging());
}

TEST_F(ExplorerRefresh, ClickOnTheSelectedItemSoonAfterActivation_StartsNoLabelEdit)
{
    EXPLORER_ITEM* item = view->LookupItem(c);
    view->SelectItem(item);
    view->OnActivated(1000);
    EXPECT_TRUE(view->OnLeftButtonDown(item, true, 1150));
    EXPECT_FALSE(view->OnLeftButtonDown(item, true, 1300));
    EXPECT_FALSE(view->OnLeftButtonDown(view->LookupItem(d), true, 1150)) << "another item is selected as usual";
    view->LockUpdates(true, false);
    EXPECT_TRUE(view->OnLeftButtonDown(item, true, 5000)) << "clicks are ignored while locked";
    view->LockUpdates(false, false);
}

TEST(CExplorerView, TipText_WrapsAtTheTitlesLength)
{
    const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
                              "fifteen sixteen seventeen eighteen nineteen twenty";
    const struct {
        int title;
        int length;
    } cases[] = {{10, 60}, {54, 60}, {55, 60}, {80, 85}, {120, 100}};
    for (const auto& c : cases) {
        const CString wrapped = CExplorerView::WrapTipText(CString(std::string(size_t(c.title), 'T').c_str()),
                                                           CString(words.c_str()));
        const std::string text = wrapped.Str();
        SCOPED_TRACE(c.title);
        // Each line runs past the length to the next blank, never further.
        size_t start = 0;
        for (size_t nl = text.find('\n'); nl != std::string::npos; start = nl + 1, nl = text.find('\n', start)) {
            EXPECT_GT(int(nl - start), c.length);
            EXPECT_EQ(text.substr(start, nl - start).find(' ', size_t(c.length + 1)), std::string::npos);
        }
    }
    EXPECT_EQ(CExplorerView::WrapTipText("t", "a\r\nb").Str(), "a \nb");
}
