#include "app/ui/CCheckTreeCtrl.h"

#include "tests/ui/UiHarness.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

TEST(CCheckTreeCtrl, Parent_FollowsItsChildrenAndIsCheckedOnlyWhenAllAre)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree");
    auto* tree = new CCheckTreeCtrl(frame);
    int shared = 0;
    wxTreeItemId top = tree->InsertItem("Cast");
    wxTreeItemId group = tree->InsertItem("Leads", nullptr, top);
    wxTreeItemId a = tree->InsertItem("Joe", &shared, group);
    wxTreeItemId b = tree->InsertItem("Mary", nullptr, group);
    wxTreeItemId c = tree->InsertItem("Extras", nullptr, top);
    wxTreeItemId twin = tree->InsertItem("Joe (again)", &shared, c);
    tree->ToggleItem(top);
    for (const wxTreeItemId& i : {top, group, a, b, c, twin})
        EXPECT_EQ(tree->GetCheck(i), 1);
    tree->ToggleItem(b);
    EXPECT_EQ(tree->GetCheck(group), 2);
    // A partly checked child leaves its parent partly checked, not checked.
    EXPECT_EQ(tree->GetCheck(top), 2);
    tree->ToggleItem(a);
    EXPECT_EQ(tree->GetCheck(group), 0);
    EXPECT_EQ(tree->GetCheck(top), 2); // Extras is still checked
    // Linked by data, the other item with Joe's data follows him.
    tree->SetLinkByData(true);
    tree->ToggleItem(a);
    EXPECT_EQ(tree->GetCheck(twin), 1);
    tree->ToggleItem(a);
    EXPECT_EQ(tree->GetCheck(twin), 0);
    EXPECT_EQ(tree->GetCheck(c), 0);
    EXPECT_EQ(tree->GetCheck(top), 0);
    EXPECT_EQ(CCheckTreeCtrl::AncestorState({1, 2, 1}), 2);
    EXPECT_EQ(CCheckTreeCtrl::AncestorState({1, 1}), 1);
    EXPECT_EQ(CCheckTreeCtrl::AncestorState({0, 0}), 0);
    frame->Destroy();
}

TEST(CCheckTreeCtrl, ClickOnTheBoxTogglesTheItemAndClickOnTheTextDoesNot)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree", wxPoint(0, 0), wxSize(300, 200));
    auto* tree = new CCheckTreeCtrl(frame);
    wxTreeItemId top = tree->InsertItem("Cast", nullptr, wxTreeItemId(), 1);
    wxTreeItemId joe = tree->InsertItem("Joe", nullptr, top, 1);
    tree->Expand(top);
    int told = 0;
    tree->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, [&](wxTreeEvent& e) {
        told++;
        e.Skip();
    });
    frame->Show();
    uitest::RunLoopFor(200);
    uitest::SyncDisplay();
    wxRect text;
    ASSERT_TRUE(tree->GetBoundingRect(joe, text, true));
    // The box lies left of the text.
    int boxX = -1;
    for (int x = text.x - 1; x > 0 && boxX < 0; x--) {
        int flags = 0;
        if (tree->HitTest(wxPoint(x, text.y + text.height / 2), flags) == joe && (flags & wxTREE_HITTEST_ONITEMICON))
            boxX = x - 4;
    }
    ASSERT_GT(boxX, 0);
    uitest::ClickAt(tree, text.x + text.width / 2, text.y + text.height / 2);
    EXPECT_EQ(tree->GetCheck(joe), 1);
    uitest::ClickAt(tree, boxX, text.y + text.height / 2);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(tree->GetCheck(joe), 0);
    EXPECT_EQ(tree->GetCheck(top), 0);
    frame->Destroy();
}

// The bars follow the rows: none for rows that fit, a vertical one that reaches the last row
// for many, whether the rows come before or after the tree is first sized.
TEST(CCheckTreeCtrl, ScrollBarsFollowTheRowsInSight)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree", wxPoint(0, 0), wxSize(300, 200));
    auto* tree = new CCheckTreeCtrl(frame);
    wxTreeItemId top = tree->InsertItem("Cast");
    tree->InsertItem("Joe", nullptr, top);
    tree->Expand(top);
    frame->Show();
    uitest::RunLoopFor(200);
    // Nothing to scroll gives the toolkit's range of one step.
    EXPECT_LE(tree->GetScrollRange(wxVERTICAL), 1) << "two rows fit";
    wxTreeItemId last;
    for (int i = 0; i < 30; i++)
        last = tree->InsertItem(wxString::Format("Extra %d", i), nullptr, top);
    uitest::RunLoopFor(100);
    EXPECT_GT(tree->GetScrollRange(wxVERTICAL), 1);
    tree->EnsureVisible(last);
    uitest::RunLoopFor(50);
    EXPECT_GT(tree->GetViewStart().y, 0);
    wxRect row;
    EXPECT_TRUE(tree->GetBoundingRect(last, row));
    EXPECT_LE(row.GetBottom(), tree->GetClientSize().y);
    frame->SetSize(wxSize(300, 1000));
    uitest::RunLoopFor(100);
    EXPECT_LE(tree->GetScrollRange(wxVERTICAL), 1) << "all 32 rows fit now in " << tree->GetClientSize().y;
    frame->Destroy();
}
