#include "budget/ui/CBudgetListPages.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CExpParser.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "budget/FRINGE.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

void CBudgetListPage::OnCreatePage()
{
    const int gap = FromDIP(6);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(MakeStrip({}, HasUndo()), 0, wxEXPAND | wxALL, gap);
    m_list = new wxListView(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(640), FromDIP(380)),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | ListStyle());
    m_list->SetFont(wxFont(wxFontInfo(9).FaceName("Arial")));
    int column = 0;
    for (const COLUMN& c : Columns())
        m_list->AppendColumn(c.heading, c.right ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                             FromDIP(620) * c.share / 100 + (column++ ? 0 : 0));
    page->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
    SetSizer(page);
}

// ---- fringes

CBudgetFringePage::CBudgetFringePage(CTaviDoc& doc) : CBudgetListPage("Fringes", 88, doc) {}

std::vector<CBudgetListPage::COLUMN> CBudgetFringePage::Columns() const
{
    return {{"Acct", 13, false}, {"Name", 25, false}, {"Percent", 10, true}, {"Ceiling", 16, true},
            {"Description", 36, false}};
}

void CBudgetFringePage::OnCreatePage()
{
    CBudgetListPage::OnCreatePage();
    m_list->EnableCheckBoxes();
    auto toggled = [this](wxListEvent& e) {
        if (m_filling)
            return;
        auto* fringe = reinterpret_cast<FRINGE*>(m_list->GetItemData(e.GetIndex()));
        if (fringe)
            m_doc.DoCmdSetFringeEnabled(fringe, m_list->IsItemChecked(e.GetIndex()));
    };
    m_list->Bind(wxEVT_LIST_ITEM_CHECKED, toggled);
    m_list->Bind(wxEVT_LIST_ITEM_UNCHECKED, toggled);
}

void CBudgetFringePage::RefreshPage()
{
    if (!IsMade())
        return;
    FillUnitPicker();
    m_filling = true;
    const long selected = m_list->GetFirstSelected();
    m_list->DeleteAllItems();
    if (CBudget* budget = Budget()) {
        long row = 0;
        for (FRINGE* f : budget->GetFringes()) {
            m_list->InsertItem(row, wxString::Format("%02ld", row + 1));
            m_list->SetItem(row, 1, ToWx(f->name));
            m_list->SetItem(row, 2, wxString::Format("%g%%", f->percent * 100));
            m_list->SetItem(row, 3, f->ceiling ? wxString::Format("%d", f->ceiling) : wxString("-"));
            m_list->SetItem(row, 4, ToWx(f->description));
            m_list->SetItemPtrData(row, wxUIntPtr(f));
            m_list->CheckItem(row, f->enabled != 0);
            row++;
        }
    }
    if (selected >= 0 && selected < m_list->GetItemCount())
        m_list->Select(selected);
    m_filling = false;
    UpdateUndoRedoButtons();
}

// ---- tokens

CBudgetTokensPage::CBudgetTokensPage(CTaviDoc& doc) : CBudgetListPage("Tokens", 91, doc) {}

std::vector<CBudgetListPage::COLUMN> CBudgetTokensPage::Columns() const
{
    return {{"Token", 22, false}, {"Value", 14, true}, {"Formula", 30, false}, {"Description", 34, false}};
}

void CBudgetTokensPage::RefreshPage()
{
    if (!IsMade())
        return;
    FillUnitPicker();
    m_list->DeleteAllItems();
    CBudget* budget = Budget();
    CExpTokenList* tokens = budget ? budget->GetTokenList() : nullptr;
    for (int i = 0; tokens && i < tokens->GetCount(); i++) {
        CExpToken* t = tokens->GetAt(i);
        const bool hardwired = t->GetState() == CExpToken::STATE_VALUE;
        // The built-in day counts are marked, so that a reader knows they follow the schedule.
        m_list->InsertItem(i, ToWx((hardwired ? "*" : "") + t->GetName()));
        m_list->SetItem(i, 1, t->IsError() ? wxString("ERR") : wxString::Format("%d", t->GetValue()));
        m_list->SetItem(i, 2, t->IsError() ? ToWx(CExpParser::GetErrorText(t->GetState()) + ":  " + t->GetFormula())
                                           : ToWx(t->GetFormula()));
        m_list->SetItem(i, 3, ToWx(t->GetDescription()));
    }
    UpdateUndoRedoButtons();
}

// ---- resource accounts

CBudgetResourcePage::CBudgetResourcePage(CTaviDoc& doc) : CBudgetListPage("Resource Accts", 90, doc) {}

std::vector<CBudgetListPage::COLUMN> CBudgetResourcePage::Columns() const
{
    return {{"Acct", 15, false}, {"Description", 45, false}, {"Category", 25, false}, {"Total", 15, true}};
}

void CBudgetResourcePage::RefreshPage()
{
    if (!IsMade())
        return;
    FillUnitPicker();
    m_list->DeleteAllItems();
    CBudget* budget = Budget();
    if (!budget)
        return;
    long row = 0;
    CBudgetAcct::TotalsPass pass;
    std::function<void(CBudgetAcct*)> walk = [&](CBudgetAcct* parent) {
        CBudgetAcctList* list = parent->GetType() == CBudgetAcct::TYPE_PARENT ? parent->GetChildList() : nullptr;
        for (CBudgetAcct* a = list ? list->GetFirst() : nullptr; a; a = list->GetNext(a)) {
            if (a->GetType() == CBudgetAcct::TYPE_RESOURCE) {
                auto* r = static_cast<CBudgetResourceAcct*>(a);
                m_list->InsertItem(row, ToWx(a->GetFullNumber()));
                m_list->SetItem(row, 1, ToWx(a->GetColumnText(a->GetStretchColumn())));
                m_list->SetItem(row, 2, ToWx(r->GetCategoryName()));
                m_list->SetItem(row, 3, ToWx(a->GetTotalText()));
                row++;
            }
            walk(a);
        }
    };
    walk(budget->GetRoot());
}
