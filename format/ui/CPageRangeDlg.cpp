/*
 * Keeps a tree of page check boxes and a text of page numbers in step, with the model between
 * them. A click in the tree runs ChecksChanged, which stores the checks in the model and writes
 * the model's text into the edit. Typing runs TextChanged, which applies the text to the model and
 * refreshes the tree. Choosing a grouping builds the tree again and then applies the text once
 * more. While the dialog itself writes the edit, m_settingText is set, so that the write is not
 * taken for typing.
 */
#include "format/ui/CPageRangeDlg.h"

#include "platform/ui/WxStrings.h"

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace {

// The state a group takes from its children's.
int StateFromChildren(const CCheckTreeCtrl& tree, const wxTreeItemId& item)
{
    // Reads the direct children as they stand in the tree, so groups among them must already be up
    // to date.
    std::vector<int> states;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(item, cookie); c.IsOk(); c = tree.GetNextChild(item, cookie))
        states.push_back(tree.GetCheck(c));
    return CCheckTreeCtrl::AncestorState(states);
}

} // namespace

CPageTreeCtrl::CPageTreeCtrl(wxWindow* parent, wxWindowID id) : CCheckTreeCtrl(parent, id)
{
    // A page listed under two groups (a page holding two scenes) follows itself.
    SetLinkByData(true);
    Bind(wxEVT_TREE_STATE_IMAGE_CLICK, [this](wxTreeEvent& event) {
        ToggleItem(event.GetItem());
        if (checksChanged)
            checksChanged();
    });
}

namespace {

// A node's check from its pages, before it is in the tree.
int NodeState(const CPageRangeModel::NODE& node, const CPageRangeModel& model)
{
    // A leaf without a page counts as unchecked. A node with children takes its state from them,
    // even if it has a page of its own.
    if (node.children.empty())
        return node.page && model.IsChecked(node.page) ? 1 : 0;
    std::vector<int> states;
    states.reserve(node.children.size());
    for (const CPageRangeModel::NODE& child : node.children)
        states.push_back(NodeState(child, model));
    return CCheckTreeCtrl::AncestorState(states);
}

} // namespace

void CPageTreeCtrl::AddNodes(const std::vector<CPageRangeModel::NODE>& nodes, wxTreeItemId parent,
                             const CPageRangeModel& model)
{
    for (const CPageRangeModel::NODE& node : nodes) {
        // The parent goes in before its children, so its state cannot be read from the tree yet
        // and is worked out from the nodes.
        const wxTreeItemId item = InsertItem(ToWx(node.label), node.page, parent, NodeState(node, model));
        if (!node.children.empty())
            AddNodes(node.children, item, model);
        // Expanded after its children are in, as an item without children has nothing to open.
        if (node.expanded)
            Expand(item);
    }
}

namespace {

size_t CountNodes(const std::vector<CPageRangeModel::NODE>& nodes)
{
    // Counts all levels: two groups of three pages each give 2 + 3 + 3 = 8.
    size_t count = nodes.size();
    for (const CPageRangeModel::NODE& node : nodes)
        count += CountNodes(node.children);
    return count;
}

} // namespace

void CPageTreeCtrl::Fill(const std::vector<CPageRangeModel::NODE>& nodes, const CPageRangeModel& model)
{
    // Holds back repainting until the function ends, so the tree is not drawn while half filled.
    wxWindowUpdateLocker lock(this);
    DeleteAllItems();
    ReserveItems(CountNodes(nodes));
    AddNodes(nodes, GetRootItem(), model);
}

void CPageTreeCtrl::Collect(std::vector<wxTreeItemId>& pages, std::vector<wxTreeItemId>& groups) const
{
    for (const wxTreeItemId& item : GetAllItems()) {
        // An item with both a page and children goes into both lists.
        if (GetData(item))
            pages.push_back(item);
        if (ItemHasChildren(item))
            groups.push_back(item);
    }
}

std::vector<wxTreeItemId> CPageTreeCtrl::PageItems() const
{
    // A page shown under two groups is in the result twice, as two items with the same data.
    std::vector<wxTreeItemId> pages, groups;
    Collect(pages, groups);
    return pages;
}

void CPageTreeCtrl::RefreshChecks(const CPageRangeModel& model)
{
    wxWindowUpdateLocker lock(this);
    std::vector<wxTreeItemId> pages, groups;
    Collect(pages, groups);
    // Only the states that change: each change repaints its row.
    auto set = [this](const wxTreeItemId& item, int state) { SetCheck(item, state); };
    // Pages go first because the groups are computed from them. An item in both lists is set again
    // in the group pass, so its children decide, as in NodeState.
    for (const wxTreeItemId& item : pages)
        set(item, model.IsChecked(static_cast<CPage*>(GetData(item))) ? 1 : 0);
    // A group is found before the groups inside it: those go first.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        set(*it, StateFromChildren(*this, *it));
}

CPageRangeDlg::CPageRangeDlg(wxWindow* parent, CWinAppEx& app, int printMode, CPageList& pages)
    : CMyDialog(parent, IDD, "Select Pages", app), m_model(printMode, pages)
{
    std::vector<CString> groups;
    for (const CPageRangeModel::GROUP_ENTRY& e : m_model.GetGroupEntries())
        groups.push_back(e.text);
    m_group = m_model.GetRememberedEntry(&app);
    // The tree is created inside BuildForm, by the make function below. The handlers and Rebuild
    // use m_tree and so have to come after it.
    BuildForm({{.kind = FK_STATIC, .label = "Select pages to print:"},
               {.id = IDC_TREE,
                .kind = FK_STATIC,
                .flags = FF_GROW,
                .make = [this](wxWindow* parent, const FORM_ROW& row) {
                    m_tree = new CPageTreeCtrl(parent, row.id);
                    m_tree->SetMinSize(parent->FromDIP(wxSize(300, 280)));
                    return m_tree;
                }},
               {.id = IDC_GROUP, .kind = FK_CHOICE, .label = "Group by:", .choices = groups},
               {.id = IDC_PAGES, .kind = FK_EDIT, .label = "Pages:", .width = 220}},
              {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    GetGroupList()->SetSelection(m_group);
    GetGroupList()->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { SelectGroup(e.GetSelection()); });
    m_tree->checksChanged = [this] { ChecksChanged(); };
    GetEdit()->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (!m_settingText)
            TextChanged();
    });
    GetEdit()->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        bool changed = false;
        const CString text = CPageRangeModel::RemoveBlanks(FromWx(GetEdit()->GetValue()), changed);
        // The edit is rewritten only if there were blanks to remove. Doing this on leaving the
        // field, not at each key, keeps the caret in place during typing.
        if (changed) {
            m_settingText = true;
            GetEdit()->ChangeValue(ToWx(text));
            m_settingText = false;
        }
        // Lets the edit's own handling of the lost focus run as well.
        e.Skip();
    });
    Rebuild();
    m_settingText = true;
    GetEdit()->ChangeValue(ToWx(m_model.GetText()));
    m_settingText = false;
    OnInitDialog();
}

wxChoice* CPageRangeDlg::GetGroupList() const { return m_form.Find<wxChoice>(IDC_GROUP); }
wxTextCtrl* CPageRangeDlg::GetEdit() const { return m_form.Find<wxTextCtrl>(IDC_PAGES); }

void CPageRangeDlg::Rebuild()
{
    const auto& entries = m_model.GetGroupEntries();
    // The position in the list and the grouping are different numbers, so the entry translates one
    // to the other. A position outside the list falls back to grouping 0.
    const int grouping = m_group >= 0 && m_group < int(entries.size()) ? entries[size_t(m_group)].grouping : 0;
    m_tree->Fill(m_model.BuildTree(grouping), m_model);
}

void CPageRangeDlg::SelectGroup(int position)
{
    // Also turns away -1, which the list gives when nothing is selected.
    if (position < 0 || position >= int(m_model.GetGroupEntries().size()))
        return;
    m_group = position;
    m_model.RememberEntry(&m_app, position);
    // For callers other than the list itself. Setting the selection from code sends no choice
    // event, so this does not call SelectGroup again.
    GetGroupList()->SetSelection(position);
    Rebuild();
    m_model.ApplyText(FromWx(GetEdit()->GetValue()));
    m_tree->RefreshChecks(m_model);
}

void CPageRangeDlg::ChecksChanged()
{
    // Goes through all page items, since one click on a group can change many. A state other than
    // 1 counts as unchecked. A page listed twice is stored twice, which does no harm because its
    // linked items agree.
    for (const wxTreeItemId& item : m_tree->PageItems())
        m_model.SetChecked(static_cast<CPage*>(m_tree->GetData(item)), m_tree->GetCheck(item) == 1);
    m_settingText = true;
    GetEdit()->ChangeValue(ToWx(m_model.GetText()));
    m_settingText = false;
}

void CPageRangeDlg::TextChanged()
{
    // The edit is not written back here, so the text stays as typed.
    m_model.ApplyText(FromWx(GetEdit()->GetValue()));
    m_tree->RefreshChecks(m_model);
}
