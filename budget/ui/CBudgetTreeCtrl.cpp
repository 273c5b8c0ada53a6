/*
 * Mirrors a budget's accounts as tree items, each item pointing to its account. Fill throws the
 * items away and builds them anew from the budget's root account, then brings the selection back
 * from the document's current account. Lookups go the other way, walking the items to find the one
 * that points to a given account. While the control changes the selection itself, m_filling is up,
 * so that a handler asking IsFilling can tell this from a click.
 */
#include "budget/ui/CBudgetTreeCtrl.h"

#include "budget/BudgetWindowText.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetParentAcct.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>

namespace {

// The tree deletes this object along with its item, but the account is only pointed to and stays
// the budget's. The pointer is not refreshed, so the tree has to be filled again when accounts go.
class ACCOUNT_ITEM : public wxTreeItemData {
public:
    explicit ACCOUNT_ITEM(CBudgetAcct* account) : account(account) {}
    CBudgetAcct* account;
};

// The six pictures, in the order of budgetwin::TREE_IMAGE: a folder for accounts, a sheet
// for standard lines, a person for resources (with a coin for an associated cost), an open
// folder for detail parents, a struck-out sheet for excluded accounts.
wxImageList* MakeImages()
{
    auto* images = new wxImageList(16, 16, true, 6);
    // The position in the list is the picture's number, so the pictures must be added in enum
    // order.
    for (int i = 0; i < 6; i++) {
        wxBitmap bitmap(16, 16);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(wxColour(60, 60, 60)));
        switch (i) {
        case budgetwin::IMAGE_ACCOUNT:
            dc.SetBrush(wxBrush(wxColour(230, 190, 80)));
            dc.DrawRectangle(1, 4, 14, 10);
            dc.DrawRectangle(1, 2, 6, 3);
            break;
        case budgetwin::IMAGE_STANDARD:
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(3, 1, 10, 14);
            // Draws the text lines of the sheet at y = 4, 7, 10 and 13.
            for (int y = 4; y < 14; y += 3)
                dc.DrawLine(5, y, 11, y);
            break;
        case budgetwin::IMAGE_RESOURCE:
        case budgetwin::IMAGE_ASSOC_RESOURCE:
            dc.SetBrush(wxBrush(wxColour(80, 130, 200)));
            dc.DrawCircle(8, 5, 3);
            dc.DrawRectangle(3, 9, 10, 6);
            if (i == budgetwin::IMAGE_ASSOC_RESOURCE) {
                dc.SetBrush(wxBrush(wxColour(240, 200, 40)));
                dc.DrawCircle(12, 12, 3);
            }
            break;
        case budgetwin::IMAGE_DETAIL_PARENT:
            dc.SetBrush(wxBrush(wxColour(240, 215, 130)));
            dc.DrawRectangle(1, 5, 14, 9);
            dc.DrawLine(1, 5, 4, 2);
            dc.DrawLine(4, 2, 8, 2);
            break;
        case budgetwin::IMAGE_EXCLUDED:
            dc.SetBrush(wxBrush(wxColour(220, 220, 220)));
            dc.DrawRectangle(3, 1, 10, 14);
            dc.SetPen(wxPen(wxColour(200, 40, 40), 2));
            dc.DrawLine(2, 14, 14, 2);
            break;
        }
        // A bitmap must leave its device context before it is used elsewhere, here by Add.
        dc.SelectObject(wxNullBitmap);
        images->Add(bitmap);
    }
    return images;
}

} // namespace

CBudgetTreeCtrl::CBudgetTreeCtrl(wxWindow* parent, wxWindowID id, CTaviDoc& doc)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN),
      m_doc(doc)
{
    // Assigning, rather than setting, hands the list to the tree, which deletes it.
    AssignImageList(MakeImages());
    SetFont(wxFont(wxFontInfo(9).FaceName("Arial")));
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        SetFocus();
        // Without Skip the tree would not get the click and could not select or expand the item.
        e.Skip();
    });
}

// Raised before the base class removes the items, so that a selection change during the teardown
// does not pass for the user's.
CBudgetTreeCtrl::~CBudgetTreeCtrl() { m_filling = true; }

void CBudgetTreeCtrl::Fill(CBudget* budget)
{
    // Taken before the items go, so a handler that changes the current account during the rebuild
    // does not lose the selection to restore.
    auto* current = static_cast<CBudgetAcct*>(m_doc.GetCurrentBudgetAcct());
    m_filling = true;
    Freeze();
    DeleteAllItems();
    const wxTreeItemId root = AddRoot("");
    if (budget && budget->GetRoot()) {
        Enable();
        InsertChildren(root, budget->GetRoot());
    } else {
        Disable();
    }
    Thaw();
    const wxTreeItemId item = current ? FindItem(current) : wxTreeItemId();
    if (item.IsOk()) {
        SelectItem(item);
        EnsureVisible(item);
    } else {
        m_doc.SetCurrentBudgetAcct(nullptr);
    }
    // Lowered only after SelectItem, whose event still belongs to the rebuild.
    m_filling = false;
}

// Adds the children in list order and goes down a level only where ShowsChildren allows it. The
// parent itself gets no item here, so the budget's root account is never in the tree.
void CBudgetTreeCtrl::InsertChildren(const wxTreeItemId& parentItem, CBudgetAcct* parent)
{
    CBudgetAcctList* list = parent->GetChildList();
    if (!list)
        return;
    for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a)) {
        const wxTreeItemId item = AppendItem(parentItem, ToWx(budgetwin::TreeItemText(a)),
                                             budgetwin::TreeItemImage(a), -1, new ACCOUNT_ITEM(a));
        if (budgetwin::TreeItemBold(a))
            SetItemBold(item);
        if (budgetwin::ShowsChildren(a))
            InsertChildren(item, a);
    }
}

CBudgetAcct* CBudgetTreeCtrl::GetItemAccount(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return nullptr;
    // The hidden root carries no data and so answers null. The cast relies on all item data being
    // ACCOUNT_ITEM.
    auto* data = static_cast<ACCOUNT_ITEM*>(GetItemData(item));
    return data ? data->account : nullptr;
}

CBudgetAcct* CBudgetTreeCtrl::GetSelectedAccount() const { return GetItemAccount(GetSelection()); }

// Searches depth first, each child before its own children. Only addresses are compared, so the
// account is not read.
wxTreeItemId CBudgetTreeCtrl::FindIn(const wxTreeItemId& item, const CBudgetAcct* account) const
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie)) {
        if (GetItemAccount(child) == account)
            return child;
        const wxTreeItemId found = FindIn(child, account);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

wxTreeItemId CBudgetTreeCtrl::FindItem(const CBudgetAcct* account) const
{
    const wxTreeItemId root = GetRootItem();
    return account && root.IsOk() ? FindIn(root, account) : wxTreeItemId();
}

void CBudgetTreeCtrl::Select(const CBudgetAcct* account)
{
    if (!account || GetSelectedAccount() == account)
        return;
    const wxTreeItemId item = FindItem(account);
    if (!item.IsOk())
        return;
    // The earlier value is put back, not false, so that a call made during a fill does not end the
    // filling state early.
    const bool filling = m_filling;
    m_filling = true;
    EnsureVisible(item);
    SelectItem(item);
    m_filling = filling;
}
