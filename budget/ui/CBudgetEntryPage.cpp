/*
 * Edits the amounts of the budget's leaf and resource accounts in up to four text fields. The
 * tree's selection becomes the document's current account; FillList lists that account's
 * components or the resources it covers, and ShowSelection turns the selected row into m_component
 * or m_resource and fills the fields. A field is committed when it loses focus, through a document
 * command picked by row and by component kind or associated cost. Document changes come back
 * through OnDocumentHint. FillList must run before ShowSelection, which reads the list's
 * selection, its enabled state and m_listed.
 */
#include "budget/ui/CBudgetEntryPage.h"

#include "budget/BudgetWindowText.h"
#include "budget/CBudget.h"
#include "budget/CBudgetComponent.h"
#include "budget/CBudgetComponentList.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CExpParser.h"
#include "budget/ui/CAcctStatic.h"
#include "budget/ui/CBudgetTreeCtrl.h"
#include "common/CAppSettings.h"
#include "content/ElementAttributes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/ui/WxStrings.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CResource.h"
#include "production/CUnit.h"
#include "resources/CommandIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

const int kCategoryLocation = 17;
const int kCategorySet = 18;
const int kCategoryCast = 19;

// Whether a resource account of the category and subtype covers the resource.
bool Covers(const CResource* r, int category, int subtype)
{
    if (r->GetCategory() != category)
        return false;
    // Subtype 0 takes in the whole category, whatever the resource's own type.
    if (subtype == 0)
        return true;
    // The type is tested before the cast, so a cast category entry that is no character is refused
    // rather than read as one.
    if (category == kCategoryCast)
        return r->GetType() == ET_CHARACTER &&
               static_cast<const CCharacterResource*>(r)->GetPlayerType() == subtype;
    if (category == kCategoryLocation || category == kCategorySet)
        return r->GetType() != ET_RESOURCE &&
               const_cast<CLocationResource*>(static_cast<const CLocationResource*>(r))->GetLocale() == subtype;
    // In the remaining categories the subtype plays no part: matching the category is enough.
    return true;
}

} // namespace

CBudgetEntryPage::CBudgetEntryPage(CTaviDoc& doc) : CBudgetPage("Make Entries", 89, doc) {}

CBudgetAcct* CBudgetEntryPage::Current() const { return static_cast<CBudgetAcct*>(m_doc.GetCurrentBudgetAcct()); }

CBudgetLeafAcct* CBudgetEntryPage::CurrentLeaf() const
{
    CBudgetAcct* a = Current();
    // The type check guards the downcast. Null means no current account or one of another type,
    // and callers use that to choose between the component and the resource branch.
    return a && a->GetType() == CBudgetAcct::TYPE_LEAF ? static_cast<CBudgetLeafAcct*>(a) : nullptr;
}

CBudgetResourceAcct* CBudgetEntryPage::CurrentResourceAcct() const
{
    CBudgetAcct* a = Current();
    return a && a->GetType() == CBudgetAcct::TYPE_RESOURCE ? static_cast<CBudgetResourceAcct*>(a) : nullptr;
}

void CBudgetEntryPage::OnCreatePage()
{
    const int gap = FromDIP(6);
    wxBoxSizer* side = MakeTreeFrame({{ID_FILE_PRINT_PREVIEW, "Print/Preview Budget"},
                                      {ID_FILE_SAVE, "Save Resource Costs"},
                                      {ID_FILE_OPEN, "Load Resource Costs"}},
                                     IDC_TREE, IDC_ROW);
    m_listLabel = new wxStaticText(this, IDC_LIST_LABEL, "Account Components:");
    side->Add(m_listLabel);
    m_list = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(FromDIP(240), FromDIP(120)));
    side->Add(m_list, 1, wxEXPAND | wxBOTTOM, gap);
    auto* grid = new wxFlexGridSizer(3, FromDIP(3), FromDIP(4));
    grid->AddGrowableCol(1);
    for (int i = 0; i < 4; i++) {
        m_labels[i] = new wxStaticText(this, IDC_LABEL1 + i, "", wxDefaultPosition, wxSize(FromDIP(80), -1));
        m_fields[i] = new wxTextCtrl(this, IDC_FIELD1 + i, "", wxDefaultPosition, wxSize(FromDIP(120), -1));
        grid->Add(m_labels[i], 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(m_fields[i], 1, wxEXPAND);
        // The grid has three columns and fills them in the order of adding, so each row must add
        // three cells. Rows 2 and 3 have no button and add a spacer; without it the next label
        // would slip into the button column.
        if (i == 0)
            grid->Add(m_allDaily = new wxButton(this, IDC_ALL_DAILY, "Set for All", wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT));
        else if (i == 1)
            grid->Add(m_allFlat = new wxButton(this, IDC_ALL_FLAT, "Set for All", wxDefaultPosition, wxDefaultSize,
                                               wxBU_EXACTFIT));
        else
            grid->AddSpacer(0);
    }
    side->Add(grid, 0, wxEXPAND | wxBOTTOM, gap);
    m_flat = new wxCheckBox(this, IDC_FLAT, "Flat Rate");
    side->Add(m_flat, 0, wxBOTTOM, gap);
    auto* copyRow = new wxBoxSizer(wxHORIZONTAL);
    m_copy = new wxButton(this, IDC_COPY, "Copy");
    m_paste = new wxButton(this, IDC_PASTE, "Paste");
    copyRow->Add(m_copy, 0, wxRIGHT, FromDIP(4));
    copyRow->Add(m_paste);
    side->Add(copyRow, 0, wxBOTTOM, gap);
    m_assoc = new wxStaticText(this, IDC_ASSOC, "", wxDefaultPosition, wxSize(FromDIP(240), -1));
    side->Add(m_assoc, 0, wxEXPAND);

    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
        // Filling the tree also raises selection events. They are ignored here because RefreshPage
        // sets the current account itself once the tree is complete.
        if (m_tree->IsFilling())
            return;
        // The current account has to change first: FillList and ShowSelection both take it from
        // the document, not from the event.
        m_doc.SetCurrentBudgetAcct(m_tree->GetItemAccount(e.GetItem()));
        FillList();
        ShowSelection();
    });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelection(); });
    for (int i = 0; i < 4; i++) {
        m_fields[i]->Bind(wxEVT_SET_FOCUS, [this, i](wxFocusEvent& e) {
            HighlightRow(i);
            e.Skip();
        });
        m_fields[i]->Bind(wxEVT_KILL_FOCUS, [this, i](wxFocusEvent& e) {
            // Skipping the event lets the native control finish its own focus handling; the commit
            // then runs with the text as the user left it.
            e.Skip();
            CommitField(i);
        });
    }
    m_flat->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        if (CBudgetLeafAcct* leaf = CurrentLeaf(); leaf && m_component)
            m_doc.DoCmdSetComponentFlat(leaf, m_component, e.IsChecked());
        // Runs even when no command did, so the box and the rows again show what the component
        // holds. The flat state can also change what GetEntryRows returns.
        ShowSelection();
    });
    m_copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Copy(); });
    m_paste->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Paste(); });
    auto setForAll = [this](bool daily) {
        if (m_resource && CurrentResourceAcct())
            m_doc.DoCmdSetRateForAllResources(m_resource, CurrentResourceAcct(), daily);
        UpdateUndoRedoButtons();
    };
    // The handlers hold copies of setForAll, since the local one is gone by the time a button is
    // pressed.
    m_allDaily->Bind(wxEVT_BUTTON, [setForAll](wxCommandEvent&) { setForAll(true); });
    m_allFlat->Bind(wxEVT_BUTTON, [setForAll](wxCommandEvent&) { setForAll(false); });
}

void CBudgetEntryPage::RefreshPage()
{
    if (!IsMade())
        return;
    m_tree->Fill(Budget());
    FillUnitPicker();
    // Selection events were ignored during Fill, so the tree's selection is made current here,
    // before the list and the fields are built from it.
    m_doc.SetCurrentBudgetAcct(m_tree->GetSelectedAccount());
    FillList();
    ShowSelection();
    UpdateUndoRedoButtons();
}

bool CBudgetEntryPage::OnKillActive()
{
    // A copy does not outlive the page's active time. The copied texts stay in memory, but Paste
    // compares the kind before it uses them.
    m_copyKind = 0;
    return CBudgetPage::OnKillActive();
}

void CBudgetEntryPage::OnWindowDeactivated() { m_row->Refresh(); }

void CBudgetEntryPage::SelectAccount(CBudgetAcct* account)
{
    m_tree->Select(account);
    FillList();
    ShowSelection();
}

void CBudgetEntryPage::FillList()
{
    // The selected position, not the selected item, is carried over the refill.
    const int previous = m_list->GetSelection();
    m_list->Clear();
    m_listed.clear();
    // Tells real rows from the bracketed placeholder. With a placeholder the list is disabled, and
    // ShowSelection treats a disabled list as having no selection.
    bool real = false;
    if (CBudgetLeafAcct* leaf = CurrentLeaf()) {
        m_listLabel->SetLabel("Account Components:");
        const CBudgetComponentList& list = leaf->Components();
        for (CBudgetComponent* c = list.GetFirst(); c; c = list.GetNext(c))
            m_list->Append(ToWx(c->GetTypeName(false)));
        real = list.GetCount() > 0;
        if (!real)
            m_list->Append("[no components for this account]");
    } else if (CBudgetResourceAcct* account = CurrentResourceAcct()) {
        m_listLabel->SetLabel("Resources:");
        const int category = account->GetCategoryIndex();
        CUnit* unit = Sheet().GetBudgetUnit();
        std::vector<CString> names;
        // Locations stand as in the location tree, a tab per level of listed ancestors.
        if (category == kCategoryLocation)
            for (const auto& [location, depth] : ListLocationTree(m_doc.GetResourceList(), account->m_subtype)) {
                m_listed.push_back(location);
                names.push_back(CString('\t', depth) + location->GetName(EF_NAME));
            }
        for (CElement* e : m_doc.GetResourceList()) {
            // Location accounts were already filled from the location tree above, so this loop
            // serves the other categories.
            if (category == kCategoryLocation)
                break;
            // The type range is checked before the cast, because the document's resource list is
            // walked as plain elements.
            if (e->GetType() < ET_RESOURCE || e->GetType() > ET_CHARACTER)
                continue;
            auto* r = static_cast<CResource*>(e);
            if (!Covers(r, category, account->m_subtype))
                continue;
            // Locations are listed whatever the schedule; other resources only when the
            // unit schedules them.
            if (category != kCategoryLocation && !(unit && unit->IsResourceScheduled(r)))
                continue;
            m_listed.push_back(r);
        }
        if (category != kCategoryLocation) {
            // The resources are sorted before their names are collected, so that row n of the list
            // is m_listed[n]; ShowSelection and OnDocumentHint rely on that match. Locations skip
            // the sort and keep their tree order.
            std::sort(m_listed.begin(), m_listed.end(),
                      [](CResource* a, CResource* b) { return a->GetName(EF_NAME) < b->GetName(EF_NAME); });
            for (CResource* r : m_listed)
                names.push_back(r->GetName(EF_NAME));
        }
        for (const CString& name : names)
            m_list->Append(ToWx(name));
        real = !m_listed.empty();
        if (!real)
            m_list->Append("[no resources in this category for this unit]");
    }
    const bool shown = CurrentLeaf() || CurrentResourceAcct();
    m_list->Show(shown);
    m_listLabel->Show(shown);
    m_list->Enable(real);
    // The count test comes first because clamp needs an upper bound not below 0. With 3 rows a
    // previous 4 becomes 2, and the -1 of no selection becomes 0. SetSelection raises no list box
    // event, so callers go on to call ShowSelection.
    if (m_list->GetCount() > 0)
        m_list->SetSelection(std::clamp(previous, 0, int(m_list->GetCount()) - 1));
    Layout();
}

void CBudgetEntryPage::ShowSelection()
{
    // Hiding or disabling a field that has the focus can make it lose the focus, which would
    // commit a half-filled row. CommitField returns while this flag is set.
    m_showing = true;
    // Both are cleared first and at most one is set again, so the rest of the page can tell from
    // them what is being edited.
    m_component = nullptr;
    m_resource = nullptr;
    const int index = m_list->IsEnabled() ? m_list->GetSelection() : -1;
    CBudgetLeafAcct* leaf = CurrentLeaf();
    if (leaf && index >= 0)
        m_component = leaf->Components().GetAt(index);
    else if (CurrentResourceAcct() && index >= 0 && index < int(m_listed.size()))
        m_resource = m_listed[size_t(index)];

    budgetwin::ENTRY_ROWS rows;
    CString assoc;
    if (m_resource) {
        // An empty cost name means the account uses the resource's own rates; otherwise the rates
        // stored on the resource under that name are shown. CommitResourceField makes the same
        // choice when it writes.
        const CString cost = CurrentResourceAcct()->GetAssocCostName();
        rows.count = 2;
        rows.labels[0] = "Daily Rate:";
        rows.labels[1] = "Flat Rate:";
        const int daily = cost.IsEmpty() ? m_resource->Info().dailyRate : m_resource->GetAssocDailyRate(cost);
        const int flat = cost.IsEmpty() ? m_resource->Info().flatRate : m_resource->GetAssocFlatRate(cost);
        rows.values[0] = CString::Formatted("%d", daily);
        rows.values[1] = CString::Formatted("%d", flat);
        assoc = cost;
    } else if (m_component) {
        rows = budgetwin::GetEntryRows(m_component, g_Settings.BdgtAllow);
    }
    for (int i = 0; i < 4; i++) {
        const bool shown = i < rows.count;
        m_labels[i]->Show(shown);
        m_fields[i]->Show(shown);
        m_labels[i]->SetLabel(ToWx(rows.labels[i]));
        m_fields[i]->ChangeValue(ToWx(rows.values[i]));
        m_fields[i]->Enable(rows.enabled[i]);
    }
    m_flat->Show(m_component && rows.flatShown);
    m_flat->SetValue(rows.flat);
    m_copy->Show(m_component != nullptr);
    m_paste->Show(m_component != nullptr);
    m_paste->Enable(m_component && m_copyKind == m_component->GetType());
    m_allDaily->Show(m_resource != nullptr);
    m_allFlat->Show(m_resource != nullptr);
    m_assoc->SetLabel(assoc.IsEmpty() ? wxString() : "Associated cost: " + ToWx(assoc));
    // The last -1 shows the row without a highlighted column; HighlightRow passes a real column
    // afterwards. The component index is -1 when a resource or nothing is selected.
    m_row->SetAccount(Current(), m_component ? index : -1, -1);
    Layout();
    m_showing = false;
}

// Marks the column of the account row that belongs to the given field. The rows are worked out
// afresh from the component, and nothing is marked for a resource.
void CBudgetEntryPage::HighlightRow(int row)
{
    if (!m_component)
        return;
    const budgetwin::ENTRY_ROWS rows = budgetwin::GetEntryRows(m_component, g_Settings.BdgtAllow);
    m_row->SetAccount(Current(), m_list->GetSelection(), rows.columns[row]);
}

void CBudgetEntryPage::CommitField(int row)
{
    // Besides refills, this leaves out fields the current selection does not use or does not let
    // the user change; their text belongs to no editable value.
    if (m_showing || !m_fields[row]->IsShown() || !m_fields[row]->IsEnabled())
        return;
    CString text = FromWx(m_fields[row]->GetValue());
    text.Trim();
    if (m_resource)
        CommitResourceField(row, text);
    else if (m_component)
        CommitComponentField(row, text);
}

void CBudgetEntryPage::CommitComponentField(int row, const CString& text)
{
    CBudgetLeafAcct* leaf = CurrentLeaf();
    // The component and its kind are kept in locals because a hint arriving during a command runs
    // ShowSelection, which resets m_component.
    CBudgetComponent* c = m_component;
    const BYTE kind = c->GetType();
    bool ran = false;
    // The same row means different things by kind: row 0 is the text, the flat amount, the
    // quantity or the prep value, and row 1 is the rate or the shoot value. Rows 2 and 3 belong to
    // TYPE_PSW alone. A pair without a command leaves ran false, and nothing is evaluated.
    switch (row) {
    case 0:
        ran = kind == CBudgetComponent::TYPE_TEXT      ? m_doc.DoCmdSetTextComponentText(leaf, c, text)
              : kind == CBudgetComponent::TYPE_FLAT    ? m_doc.DoCmdSetFlatComponentAmount(leaf, c, text)
              : kind == CBudgetComponent::TYPE_QTYRATE ? m_doc.DoCmdSetQtyRateComponentQty(leaf, c, text)
              : kind == CBudgetComponent::TYPE_PSW     ? m_doc.DoCmdSetPSWComponentPrep(leaf, c, text)
                                                       : false;
        break;
    case 1:
        ran = kind == CBudgetComponent::TYPE_QTYRATE ? m_doc.DoCmdSetQtyRateComponentRate(leaf, c, text)
              : kind == CBudgetComponent::TYPE_PSW   ? m_doc.DoCmdSetPSWComponentShoot(leaf, c, text)
                                                     : false;
        break;
    case 2: ran = kind == CBudgetComponent::TYPE_PSW && m_doc.DoCmdSetPSWComponentWrap(leaf, c, text); break;
    case 3: ran = kind == CBudgetComponent::TYPE_PSW && m_doc.DoCmdSetPSWComponentRate(leaf, c, text); break;
    default: break;
    }
    // The formula stays stored either way; a bad one shows its error and counts 0.
    if (ran && kind != CBudgetComponent::TYPE_TEXT && Budget())
        Budget()->GetParser().EvaluateAndReport(text);
}

void CBudgetEntryPage::CommitResourceField(int row, const CString& text)
{
    CExpParser parser; // no token list: a rate names no token
    int value = 0;
    // Unlike a component's formula, a rate is stored as a plain number, so the text is evaluated
    // before any command. Empty text gives 0. A bad expression or a negative result returns early,
    // leaving the stored rate unchanged and the typed text in the field.
    if (!text.IsEmpty()) {
        if (!parser.Evaluate(text, value)) {
            CExpParser::ShowError(parser.GetError(), text);
            return;
        }
        if (value < 0)
            return;
    }
    const CString cost = CurrentResourceAcct()->GetAssocCostName();
    CResource* r = m_resource;
    if (row == 0)
        cost.IsEmpty() ? m_doc.DoCmdSetResourceDailyRate(r, value) : m_doc.DoCmdSetResourceAssocDailyRate(r, cost, value);
    else if (row == 1)
        cost.IsEmpty() ? m_doc.DoCmdSetResourceFlatRate(r, value) : m_doc.DoCmdSetResourceAssocFlatRate(r, cost, value);
    // Replaces the typed expression with the number it came to.
    if (m_fields[row])
        m_fields[row]->ChangeValue(wxString::Format("%d", value));
}

void CBudgetEntryPage::Copy()
{
    if (!m_component)
        return;
    // The copy is taken from what the fields show, not from the component. Hidden fields are
    // stored as empty texts, and the kind recorded here decides where Paste may be used.
    m_copyKind = m_component->GetType();
    m_copyFlat = m_flat->IsShown() && m_flat->GetValue();
    for (int i = 0; i < 4; i++)
        m_copyTexts[i] = m_fields[i]->IsShown() ? FromWx(m_fields[i]->GetValue()) : CString();
    m_paste->Enable(true);
}

void CBudgetEntryPage::Paste()
{
    if (!m_component || m_copyKind != m_component->GetType())
        return;
    CBudgetComponent* target = m_component;
    // The flat state goes first, since it can change the rows. ShowSelection then reloads the
    // fields, so the texts are pasted into the layout that matches the new state.
    if (m_flat->IsShown() && m_flat->GetValue() != m_copyFlat) {
        m_doc.DoCmdSetComponentFlat(CurrentLeaf(), target, m_copyFlat);
        ShowSelection();
    }
    for (int i = 0; i < 4; i++) {
        // If a refresh during the paste has moved the selection to another component, the
        // remaining texts are dropped instead of being written to that one.
        if (!m_fields[i]->IsShown() || m_component != target)
            continue;
        // Each text is put in just before its own commit, because a refresh set off by an earlier
        // commit rewrites the fields from the component. A TYPE_PSW component with four visible
        // rows thus takes four commands. ChangeValue causes no focus loss, so the commit is called
        // directly.
        m_fields[i]->ChangeValue(ToWx(m_copyTexts[i]));
        CString text = m_copyTexts[i];
        text.Trim();
        CommitComponentField(i, text);
    }
    m_list->SetFocus();
}

void CBudgetEntryPage::OnDocumentHint(LPARAM hint, void* object)
{
    m_tree->Select(Current());
    // These hints change the number or order of rows, so the list itself is rebuilt. The other
    // hints keep the rows and at most move the selection to the changed object.
    if (hint == HINT_COMPONENT_INSERTED || hint == HINT_COMPONENT_REMOVED || hint == HINT_COMPONENT_MOVED) {
        FillList();
        ShowSelection();
        return;
    }
    if (object && CurrentLeaf()) {
        const int at = CurrentLeaf()->Components().IndexOf(static_cast<CBudgetComponent*>(object));
        if (at >= 0 && at != m_list->GetSelection())
            m_list->SetSelection(at);
    } else if (object && CurrentResourceAcct()) {
        // The object is looked up by address; one that is not listed leaves the selection alone.
        const auto at = std::find(m_listed.begin(), m_listed.end(), static_cast<CResource*>(object));
        if (at != m_listed.end())
            m_list->SetSelection(int(at - m_listed.begin()));
    }
    // This test depends on the numeric order of the hint codes. A new code placed between these
    // two will refresh the fields and, unless the switch below names it, highlight row 0.
    if (hint < HINT_TEXT_COMPONENT_TEXT || hint > HINT_RESOURCE_FLAT_RATE)
        return;
    if (hint == HINT_TEXT_COMPONENT_FIELD || hint == HINT_FLAT_COMPONENT_FIELD ||
        hint == HINT_QTY_RATE_COMPONENT_UNITS || hint == HINT_FRINGE_ENABLED)
        return;
    // Must come before HighlightRow: it sets m_component again and clears the highlighted column.
    ShowSelection();
    int row = -1;
    // Finds the field a change belongs to, so an undone or redone change is marked too:
    // HINT_PSW_COMPONENT_RATE gives row 3, for example. The flat hints belong to the check box
    // rather than a field and keep -1, which highlights nothing.
    switch (hint) {
    case HINT_PSW_COMPONENT_SHOOT: case HINT_QTY_RATE_COMPONENT_RATE: case HINT_RESOURCE_FLAT_RATE: row = 1; break;
    case HINT_PSW_COMPONENT_WRAP: row = 2; break;
    case HINT_PSW_COMPONENT_RATE: row = 3; break;
    case HINT_PSW_COMPONENT_FLAT: case HINT_QTY_RATE_COMPONENT_FLAT: row = -1; break;
    default: row = 0; break;
    }
    if (row >= 0)
        HighlightRow(row);
}
