// The budget report of a production unit: the top sheet, the production days and one
// page per account that has children.
#include "reports/CReport.h"

#include "common/CAppSettings.h"
#include "common/CWinAppEx.h"
#include "common/DrawHelpers.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetUnitAcct.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CDC.h"
#include "production/CUnit.h"

#include <algorithm>

namespace {

// Left and unknown alignments both come out as 0, the value of DT_LEFT, so callers can OR the
// result into a format whose alignment bits were cleared.
int AlignBits(int align)
{
    return align == CBudgetAcct::ALIGN_CENTER ? int(DT_CENTER) : align == CBudgetAcct::ALIGN_RIGHT ? int(DT_RIGHT) : 0;
}

// The page columns an account's own column covers: its mapped column and, for the
// stretch column, every page column up to the next mapped one.
void ColumnSpan(const CBudgetAcct* account, int column, int pageColumns, int& first, int& count)
{
    // If columns 1 and 2 map to page columns 1 and 4, column 1 covers three page columns: first 1,
    // count 3. The account's last column runs to the page's edge. `first` is handed back
    // unchecked, so callers test it against the page range before using it.
    first = account->MapColumn(column, pageColumns);
    const int next = column + 1 < account->GetColumnCount() ? account->MapColumn(column + 1, pageColumns) : pageColumns;
    // The floor of 1 keeps the count usable when the next column maps to the same page column or
    // to one further left.
    count = std::max(1, std::min(next, pageColumns) - first);
}

// The type test has to come first, since the cast to the sum account is valid for TYPE_SUM alone.
bool IsRunningTotal(const CBudgetAcct* account)
{
    return account->GetType() == CBudgetAcct::TYPE_SUM &&
           static_cast<const CBudgetSumAcct*>(account)->m_mode == CBudgetSumAcct::MODE_RUNNING;
}

// Components exist on leaf accounts, so other types answer false before the cast.
bool HasPswComponent(CBudgetAcct* account)
{
    if (account->GetType() != CBudgetAcct::TYPE_LEAF)
        return false;
    const CBudgetComponentList& list = static_cast<CBudgetLeafAcct*>(account)->Components();
    for (const CBudgetComponent* c = list.GetFirst(); c; c = list.GetNext(c))
        if (c->GetType() == CBudgetComponent::TYPE_PSW)
            return true;
    return false;
}

// The description of the nearest enclosing parent or sum account, without a leading
// "TOTAL ", for the label of a section's first page.
CString SectionLabel(CBudgetAcct* account)
{
    CString label;
    // A top-level account has no parent to name its section, so the first sum after it in the list
    // supplies the label. With no such sum the label stays empty, and the caller then asks for an
    // unlabelled break.
    if (account->IsTopLevel()) {
        for (CBudgetAcct* a = account->GetNextAcct(); a && !a->IsSentinel(); a = a->GetNextAcct())
            if (a->GetType() == CBudgetAcct::TYPE_SUM) {
                label = a->GetDescription();
                break;
            }
    } else if (account->GetParent()) {
        label = account->GetParent()->GetDescription();
    }
    // The comparison ignores case and covers the trailing blank: "Total Production" becomes
    // "Production", while "Totals" stays as it is.
    if (label.Left(6).CompareNoCase("TOTAL ") == 0)
        label = label.Mid(6);
    return label;
}

// Whether the account opens the range of a subtotal: the first account a section of the
// budget adds up.
bool StartsSection(CBudgetAcct* account)
{
    if (!account->IsTopLevel())
        return false;
    // The first sum after the account settles the answer; later sums are not consulted. With
    // accounts A, B and then a sum ranging from A, A gives true and B gives false.
    for (CBudgetAcct* a = account->GetNextAcct(); a && !a->IsSentinel(); a = a->GetNextAcct()) {
        if (a->GetType() != CBudgetAcct::TYPE_SUM)
            continue;
        CBudgetAcct *start = nullptr, *end = nullptr;
        return static_cast<CBudgetSumAcct*>(a)->GetRange(start, end) && start == account;
    }
    return false;
}

} // namespace

void CReport::ClampBudgetSettings()
{
    // Each row ties a settings member to its stored name and allowed range, so another clamped
    // setting needs just one more row.
    struct RANGE {
        int CAppSettings::*value;
        const char* name;
        int low, high;
    };
    static const RANGE kRanges[] = {{&CAppSettings::BdgtSpacing, "BdgtSpacing", 0, 2},
                                    {&CAppSettings::BdgtExcess, "BdgtExcess", 0, 200},
                                    {&CAppSettings::BdgtMin, "BdgtMin", 0, 200},
                                    {&CAppSettings::BdgtTopSpacing, "BdgtTopSpacing", 0, 2}};
    for (const RANGE& r : kRanges) {
        // The reference reaches into g_Settings itself, so the clamp takes effect for this build
        // even when there is no application object to store it. A BdgtSpacing of 7 becomes 2 here
        // and is stored as 2; values already in range cause no write.
        int& value = g_Settings.*r.value;
        const int clamped = std::clamp(value, r.low, r.high);
        if (clamped == value)
            continue;
        value = clamped;
        if (CWinAppEx* app = GetWinAppEx())
            app->WriteSettingInt(r.name, clamped);
    }
}

// Budget columns are sized in this unit, 7/4 of font 0's average character width in whole numbers:
// an average of 6 gives 42 / 4 = 10. The font must be selected before measuring, and the previous
// one is put back. The floor of 1 matters because SetBudgetColumnWidths divides by the result.
int CReport::BudgetUnit(CDC* dc) const
{
    CFont* old = dc->SelectObject(const_cast<CFont*>(&m_fonts[0]));
    TEXTMETRIC tm;
    const int average = dc->GetTextMetrics(&tm) ? tm.tmAveCharWidth : m_avgCharWidth;
    if (old)
        dc->SelectObject(old);
    return std::max(1, average * 7 / 4);
}

void CReport::BuildBudget(CDC* dc, CBudget* budget, CTable*&)
{
    ClampBudgetSettings();
    // Table 0 receives a full header of its own below, while m_header is built in the compact
    // form.
    m_headerOnFirstPage = 0;
    const bool details = g_Settings.BdgtDetail != 0;
    // The cached table indexes depend on this build's first page number and account list, so those
    // of the last build must go before any row is written.
    m_budgetPages.clear();
    std::vector<CBudgetAcct*> pageAccounts; // the root's page first
    std::vector<CString> titles, subtitles;
    budget->GetPageAccounts(details, pageAccounts, titles, subtitles);
    // Entry 0 is the root, which becomes the top sheet, so it is not counted among the account
    // pages.
    const int pages = int(pageAccounts.size()) - 1;
    if (pages == 0) {
        CreateTables(1, dc);
        ShowMessage(GetTable(0), "This unit contains no budget accounts");
        return;
    }
    CBudgetAcct::TotalsPass pass;
    auto* unit = static_cast<CUnit*>(budget->GetUnit());
    std::vector<CBudgetAcct*> unitAccounts;
    const CBudgetAcctList* top = budget->GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
        if (a->GetType() == CBudgetAcct::TYPE_UNIT)
            unitAccounts.push_back(a);
    // The index of the first account page is fixed before any table is filled. With two unit
    // accounts and both options on, blocks is 3 and firstPage is 1 + 3 + 1 + 1 = 6: table 0 the
    // header, 1-3 the units, 4 the top sheet, 5 the production days. A new table in front of the
    // account pages must be counted here too.
    const int blocks = g_Settings.BdgtUnits ? 1 + int(unitAccounts.size()) : 0;
    const int firstPage = 1 + blocks + 1 + (g_Settings.BdgtDays ? 1 : 0);
    CreateTables(firstPage + pages, dc);

    BuildPageHeader(dc, m_header, false, CString(), true, true);
    CTable& head = GetTable(0);
    BuildPageHeader(dc, head, false, CString(), true, false);
    head.SetOutline("TOP-SHEET", 0);
    // t walks the tables in the order that firstPage assumed, so each option tested here must
    // match its term in that sum.
    int t = 1;
    if (g_Settings.BdgtUnits) {
        BuildUnitHeader(dc, m_doc->FindBudgetUnit(budget) ? m_doc->FindBudgetUnit(budget) : unit, GetTable(t++), false);
        for (CBudgetAcct* a : unitAccounts) {
            CTable& block = GetTable(t++);
            auto* other = static_cast<CUnit*>(static_cast<CBudgetUnitAcct*>(a)->GetUnit());
            if (other) {
                BuildUnitHeader(dc, other, block, false);
            } else {
                // A unit account without a unit still fills its table with a message, which keeps
                // the indexes of the following tables in step.
                block.AllocateCells(1, 1);
                block.SetEqualColumns(1);
                block.SetCellText(0, 0, "Unit not found: " + a->GetDescription(), false);
                block.SetCellBorders(0, 0, CB_ALL);
                block.FitAllRows(dc, 20, -1, -1);
                block.m_gapAfter = m_xHeight[0];
            }
        }
    }
    // This must precede the top sheet and the account pages: AddAccountRow looks up detail tables
    // through this number, and BudgetDetailTable answers -1 while it is negative.
    budget->SetFirstPageNumber(firstPage);
    BuildTopSheet(dc, GetTable(t++), budget->GetRoot());
    if (g_Settings.BdgtDays)
        BuildProductionDays(dc, GetTable(t++), budget);

    // Page accounts count from 1 because of the root, so account i lands in table firstPage + i -
    // 1.
    for (int i = 1; i <= pages; ++i) {
        CBudgetAcct* account = pageAccounts[size_t(i)];
        const CString& title = titles[size_t(i)];
        const CString& subtitle = subtitles[size_t(i)];
        CTable& table = GetTable(firstPage + i - 1);
        // A unit account may show the accounts of another budget. That budget is made active and
        // the account hidden just while its page is built; both are undone before the next
        // account, which belongs to the outer budget again.
        CBudget* other = account->GetType() == CBudgetAcct::TYPE_UNIT
                             ? static_cast<CBudgetUnitAcct*>(account)->GetOtherBudget()
                             : nullptr;
        CBudget* previous = other ? other->Activate() : nullptr;
        if (other)
            account->SetHidden(true);
        BuildAccountPage(dc, table, account, title, subtitle);
        if (other) {
            account->SetHidden(false);
            if (previous)
                previous->Activate();
        }
        // The first account page and each account that opens a subtotal's range start a new
        // labelled section. This runs after BuildAccountPage, which may already have asked for an
        // unlabelled break.
        if (i == 1 || StartsSection(account)) {
            const CString label = SectionLabel(account);
            table.SetPageBreak(label.IsEmpty() ? nullptr : label.GetString());
        }
    }
}

// The index is a table number, not a printed page number. The map for a budget is filled on the
// first request and reused until BuildBudget clears it.
int CReport::BudgetDetailTable(const CBudgetAcct* account)
{
    const CBudget* budget = account->GetBudget();
    if (!budget || budget->GetFirstPageNumber() < 0)
        return -1;
    auto found = m_budgetPages.find(budget);
    if (found == m_budgetPages.end()) {
        std::map<const CBudgetAcct*, int>& tables = m_budgetPages[budget];
        std::vector<CBudgetAcct*> accounts;
        std::vector<CString> titles, subtitles;
        // Details are requested unconditionally here. The numbering still agrees with BuildBudget
        // because AddAccountRow calls this only when BdgtDetail is set.
        budget->GetPageAccounts(true, accounts, titles, subtitles);
        // The root at 0 is skipped, as in BuildBudget: with a first page number of 6, the account
        // at position 3 gets table 8.
        for (size_t i = 1; i < accounts.size(); ++i)
            tables.emplace(accounts[i], budget->GetFirstPageNumber() + int(i) - 1);
        found = m_budgetPages.find(budget);
    }
    const auto table = found->second.find(account);
    return table == found->second.end() ? -1 : table->second;
}

void CReport::SetBudgetColumnWidths(CDC* dc, CTable& table, CBudgetAcct* parent)
{
    CBudgetAcctList* list = parent->GetChildList();
    const int u = BudgetUnit(dc);
    // The list works in whole budget units, so the page width is divided by the unit here and each
    // column is multiplied back to device units, less one, below.
    list->ComputeColumnWidths(m_pageWidth / u);
    const CBudgetAcct* widest = list->GetWidestAcct();
    for (int c = 0; c < table.GetColumns(); ++c) {
        table.SetColumnWidth(c, u * list->GetColumnWidth(c) - 1);
        if (widest && c < widest->GetColumnCount())
            table.SetColumnAlign(c, AlignBits(widest->GetColumnAlign(c)));
    }
}

// Works through the account's own columns and places each at its mapped page column; those mapped
// outside the page are dropped.
void CReport::AddAccountRow(CTable& table, int row, CBudgetAcct* account)
{
    const int pageColumns = table.GetColumns();
    for (int c = 0; c < account->GetColumnCount(); ++c) {
        const int column = account->MapColumn(c, pageColumns);
        if (column < 0 || column >= pageColumns)
            continue;
        CString text = account->GetColumnText(c);
        // Column 1 of a detail row carries a mark with the index of the account's own page. An
        // index of 0 is the header table and -1 means no page, so both leave the text alone.
        if (c == 1 && g_Settings.BdgtDetail && !account->IsTopLevel()) {
            const int page = BudgetDetailTable(account);
            if (page > 0)
                text += CString::Formatted("$$DPG%3d", page);
        }
        table.SetCellText(row, column, text);
        const int align = AlignBits(account->GetColumnAlign(c));
        // Just the alignment bits are exchanged; the cell's other format bits survive.
        int& format = table.GetCell(row, column).m_format;
        format = (format & ~(DT_CENTER | DT_RIGHT)) | align;
    }
    // Placed after the loop so that this format replaces the alignment just given to column 1.
    if (account->GetType() == CBudgetAcct::TYPE_SUM && pageColumns > 1)
        table.SetCellFormat(row, 1, 26);
}

void CReport::AddColumnHeadings(CTable& table, int row, int previous, CBudgetAcct* account)
{
    const int pageColumns = table.GetColumns();
    table.SetRowTied(row);
    const int stretch = account->GetStretchColumn();
    for (int c = 0; c < account->GetColumnCount(); ++c) {
        int first, count;
        ColumnSpan(account, c, pageColumns, first, count);
        if (first < 0 || first >= pageColumns)
            continue;
        if (c == stretch && count > 1)
            table.MergeCells(row, first, 1, count);
        // Bold is set before the two skips below, so the last column and suppressed headings get
        // it as well.
        table.SetCellFlags(row, first, CF_BOLD);
        if (c == account->GetColumnCount() - 1)
            continue;
        const CString heading = account->GetColumnHeader(c);
        // A heading equal to the one in the previous heading row is left blank. Passing -1 for
        // `previous`, as the top sheet does, turns this off.
        if (previous >= 0 && table.GetCellText(previous, first) == heading)
            continue;
        table.SetCellText(row, first, heading, false);
        table.SetCellColors(row, first, 3, RGB(255, 255, 255), RGB(255, 255, 255));
    }
}

void CReport::AddComponentRow(CTable& table, int row, CBudgetAcct* account)
{
    if (account->GetType() != CBudgetAcct::TYPE_LEAF)
        return;
    const int pageColumns = table.GetColumns();
    auto* leaf = static_cast<CBudgetLeafAcct*>(account);
    // The position is kept in the account's own columns and mapped for each component. It advances
    // even when a name finds no room: from column 2, a component of two columns puts the next at
    // 4.
    int column = leaf->GetFirstComponentColumn();
    const CBudgetComponentList& list = leaf->Components();
    for (const CBudgetComponent* c = list.GetFirst(); c; c = list.GetNext(c)) {
        const int first = account->MapColumn(column, pageColumns);
        const int count = std::max(1, c->GetColumnCount());
        if (first >= 0 && first < pageColumns) {
            // The merge is cut off at the page's edge: a three-column component starting at 4 on a
            // page of six columns covers two.
            table.MergeCells(row, first, 1, std::min(count, pageColumns - first));
            table.SetCellText(row, first, c->GetName(), false);
            table.SetCellFlags(row, first, CF_BOLD);
            table.SetCellFormat(row, first, 37);
        }
        column += c->GetColumnCount();
    }
    table.SetRowTied(row);
}

// A null account means a blank row: it gets borders, ties and shading but no merge. `position`
// counts account rows since the last heading or subtotal, not table rows.
void CReport::StyleBudgetRow(CTable& table, int row, int position, CBudgetAcct* account)
{
    const int pageColumns = table.GetColumns();
    if (account) {
        const int stretch = account->GetStretchColumn();
        int first, count;
        ColumnSpan(account, stretch, pageColumns, first, count);
        // The stretch cell is merged only if it is not yet part of a merge, as master or as
        // covered cell.
        if (first >= 0 && first < pageColumns && count > 1 && table.GetCell(row, first).m_master == -1 &&
            table.GetCell(row, first).m_columnSpan == 1)
            table.MergeCells(row, first, 1, count);
    }
    // The edge zone is a sixth of the table but at least 5 rows: 60 rows give 10, 12 rows give 5.
    // Rows in the first or last zone, and the first five positions after a heading, are tied;
    // subtotal rows are not tied here.
    const int edge = std::max(table.GetRows() / 6, 5);
    const bool sum = account && account->GetType() == CBudgetAcct::TYPE_SUM;
    if (!sum && (row < edge || position < 5 || row >= table.GetRows() - edge))
        table.SetRowTied(row);
    if (g_Settings.BdgtGrid) {
        table.SetRowBorders(row, CB_ALL);
    } else {
        table.SetRowBorders(row, CB_LEFT | CB_RIGHT);
        // Shading alternates by position, so it restarts with each group. Spacing rows are styled
        // with the position of the account row that follows and share its shade.
        table.SetRowColors(row, position % 2 == 0 ? 1 : 4, RGB(0, 0, 0), RGB(255, 255, 255));
    }
}

// Call this after the cells are filled, because the shrinking and the slack depend on their
// contents. The stretch column d takes up what the other columns give away.
void CReport::FitBudgetColumns(CDC* dc, CTable& table, CBudgetAcct* widest)
{
    const int columns = table.GetColumns();
    if (columns < 3)
        return;
    const int u = BudgetUnit(dc);
    const int d = widest ? std::clamp(widest->GetStretchColumn(), 0, columns - 1) : 1;
    // The last column is narrowed first so that the width it frees goes to d before d's slack is
    // measured.
    table.ShrinkColumn(dc, columns - 1, 10 * u);
    table.AdjustColumnWidth(d, table.GetRemainingWidth());
    const int slack = table.GetColumnSlack(dc, d);
    if (slack <= 0) {
        table.ShrinkAllColumns(dc, 2 * u);
        table.AdjustColumnWidth(d, table.GetRemainingWidth() - 1);
        table.ShrinkColumn(dc, d, u);
    } else if (columns > 8) {
        // Wide tables pass some of d's slack to the inner columns. With u 10, nine columns, d 1
        // and slack 500, take is min(400, 400) = 400 and share is 400 / 6 = 66; d loses 396 and
        // the six other inner columns gain 66 each. The rounding rest stays with d.
        const int take = std::min(40 * u, std::max(0, slack - 10 * u));
        const int share = take / (columns - 3);
        if (share > 0) {
            table.AdjustColumnWidth(d, -share * (columns - 3));
            for (int c = 1; c < columns - 1; ++c)
                if (c != d)
                    table.AdjustColumnWidth(c, share);
        }
    }
    // Spreads what is left evenly, less one unit per column: 95 over nine columns adds 9 to each.
    // A negative remainder narrows the columns instead.
    const int grow = table.GetRemainingWidth() / columns - 1;
    for (int c = 0; c < columns; ++c)
        table.AdjustColumnWidth(c, grow);
}

void CReport::BuildTopSheet(CDC* dc, CTable& table, CBudgetAcct* root)
{
    CBudgetAcctList* list = root->GetChildList();
    std::vector<CBudgetAcct*> children;
    int sums = 0;
    // Excluded accounts are left out, but a sum is kept even when excluded.
    for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a))
        if (!a->IsExcluded() || a->GetType() == CBudgetAcct::TYPE_SUM) {
            children.push_back(a);
            sums += a->GetType() == CBudgetAcct::TYPE_SUM;
        }
    const int spacing = g_Settings.BdgtTopSpacing;
    const int n = int(children.size());
    // Room for every group's blank and heading rows however the sums fall.
    const int rows = n * spacing + n + 3 * sums + 7;
    table.AllocateCells(rows, list->GetColumnCount());
    if (!g_Settings.BdgtGrid)
        table.SetLineWidths(dc, 0, 40);
    SetBudgetColumnWidths(dc, table, root);

    int row = 0, position = 0, groupStart = 0;
    bool inGroup = false;
    for (CBudgetAcct* a : children) {
        if (row >= rows)
            break;
        if (a->GetType() == CBudgetAcct::TYPE_SUM) {
            // Ties the subtotal to at most the four rows before it without reaching into the
            // previous group: with the sum at row 12 and the group starting at 10, rows 10 to 12
            // are tied.
            for (int r = std::max(groupStart, row - 4); r <= row && r < rows; ++r)
                table.SetRowTied(r);
            // A running total is set off by one empty row without borders.
            if (IsRunningTotal(a) && row + 1 < rows)
                table.SetRowBorders(row++, 0);
            AddAccountRow(table, row, a);
            table.SetRowBorders(row, 0);
            for (int c = 0; c < table.GetColumns(); ++c)
                if (c == 1 || c == table.GetColumns() - 1)
                    table.SetCellFlags(row, c, CF_BOLD);
            if (table.GetColumns() == 4)
                table.MergeCells(row, 1, 1, 2);
            ++row;
            // Closing the group makes the next account open a new one, with its blank row,
            // headings and shading from the start.
            inGroup = false;
            position = 0;
            groupStart = row;
            continue;
        }
        if (!inGroup) {
            ++row; // an empty row before the group
            AddColumnHeadings(table, row, -1, a);
            ++row;
            inGroup = true;
        } else {
            // Spacing goes between accounts of a group, not between the headings and the first
            // account.
            for (int s = 0; s < spacing && row < rows; ++s)
                StyleBudgetRow(table, row++, position, nullptr);
        }
        if (row >= rows)
            break;
        AddAccountRow(table, row, a);
        StyleBudgetRow(table, row, position++, a);
        ++row;
    }
    // Surplus rows are trimmed before the heights are fitted.
    table.TrimEmptyRows();
    table.FitAllRows(dc, 0, -1, -1);
    table.m_gapAfter = m_xHeight[1];
    FitBudgetColumns(dc, table, list->GetWidestAcct());
}

void CReport::BuildAccountPage(CDC* dc, CTable& table, CBudgetAcct* account, const CString& title,
                               const CString& subtitle)
{
    // A title ending in "00" is placed at outline level 4, others at 5: "1100" against "1110".
    table.SetOutline(title + " " + subtitle, title.Right(2) == "00" ? 4 : 5);
    if (g_Settings.BdgtPage)
        table.SetPageBreak(nullptr);
    // A generated child (a fringe row) is one template refilled by every GetChild, so each
    // child is asked for again where it is used and written before the next is asked.
    const int count = account->GetChildCount(false);
    CBudgetAcctList* list = account->GetChildList();
    // An account without a child list gets three columns, and the steps below that need the list
    // are skipped.
    const int pageColumns = list ? list->GetColumnCount() : 3;

    // The rows the children need: their own and the headings where the columns change.
    int needed = 0, children = 0;
    const CBudgetAcct* previous = nullptr;
    // This count mirrors the filling loop below: two extra rows where the headers change and the
    // child has named components, one where they merely change. Both loops must be altered
    // together.
    for (int i = 0; i < count; ++i) {
        CBudgetAcct* child = account->GetChild(i, false);
        if (!child)
            continue;
        if (!child->HasSameHeaders(previous, pageColumns))
            needed += child->HasNamedComponents() ? 2 : 1;
        ++needed;
        ++children;
        previous = child;
    }
    const int spacing = g_Settings.BdgtSpacing;
    // The final 2 are the title row and the total row. Four children sharing plain headings need 5
    // rows; with spacing 1, excess 3 and minimum 0 that makes 5 + 4 + 3 + 2 = 14.
    const int rows = std::max(needed + spacing * children + std::max(g_Settings.BdgtExcess, spacing),
                              g_Settings.BdgtMin) +
                     2;
    table.AllocateCells(rows, pageColumns);
    if (!g_Settings.BdgtGrid)
        table.SetLineWidths(dc, 0, 40);
    if (list)
        SetBudgetColumnWidths(dc, table, account);
    table.MergeCells(0, 0, 1, pageColumns);
    table.SetCellText(0, 0, title + " " + subtitle + " $$TC");
    table.SetCellFont(0, 0, 1);
    table.SetCellFormat(0, 0, 24);
    table.SetCellColors(0, 0, 0, 0, RGB(255, 255, 255));
    table.SetRowTied(0);
    // Title and column headings; this becomes 3 below if a component row comes directly under the
    // title.
    table.m_headingRows = 2;

    int row = 1, heading = -1, position = 0;
    bool legend = false;
    previous = nullptr;
    for (int i = 0; i < count; ++i) {
        CBudgetAcct* child = account->GetChild(i, false);
        if (!child)
            continue;
        // The last row is reserved for the total, so filling stops one row short.
        if (row >= rows - 1)
            break;
        legend = legend || (g_Settings.BdgtPSW && HasPswComponent(child));
        if (!child->HasSameHeaders(previous, pageColumns)) {
            // The component row is added only if the heading row after it still fits in front of
            // the total.
            if (child->HasNamedComponents() && row < rows - 2) {
                if (row == 1)
                    table.m_headingRows = 3;
                AddComponentRow(table, row++, child);
            }
            // The previous heading row is passed on so that unchanged headings are not repeated.
            AddColumnHeadings(table, row, heading, child);
            heading = row++;
            position = 0;
        }
        for (int s = 0; s < spacing && row < rows - 1; ++s)
            StyleBudgetRow(table, row++, position, nullptr);
        if (row >= rows - 1)
            break;
        AddAccountRow(table, row, child);
        StyleBudgetRow(table, row++, position++, child);
        previous = child;
    }
    // The excess and minimum rows remain as blank lines, styled on with the running position so
    // the shading continues.
    while (row < rows - 1)
        StyleBudgetRow(table, row++, position++, nullptr);
    const int last = rows - 1;
    // The legend stops one column short, leaving the last cell to the total.
    if (legend && pageColumns > 1) {
        table.MergeCells(last, 0, 1, pageColumns - 1);
        table.SetCellText(last, 0, "P=Prep Days, S=Shoot Days, W=Wrap Days");
        table.SetCellFlags(last, 0, CF_ITALIC);
        table.SetCellFormat(last, 0, 40);
    }
    table.SetCellText(last, pageColumns - 1, account->GetTotalText());
    table.SetCellFlags(last, pageColumns - 1, CF_BOLD);
    table.SetCellFormat(last, pageColumns - 1, 42);
    table.FitAllRows(dc, 0, -1, -1);
    table.m_gapAfter = 2 * m_xHeight[2];
    FitBudgetColumns(dc, table, list ? list->GetWidestAcct() : nullptr);
}

void CReport::BuildProductionDays(CDC* dc, CTable& table, CBudget* budget)
{
    std::vector<CUnit*> units;
    // The budget's own unit comes first, then those of its unit accounts. Entries may be null;
    // AddDaysRow then leaves the name and figures blank.
    units.push_back(m_doc->FindBudgetUnit(budget));
    const CBudgetAcctList* top = budget->GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
        if (a->GetType() == CBudgetAcct::TYPE_UNIT)
            units.push_back(static_cast<CUnit*>(static_cast<CBudgetUnitAcct*>(a)->GetUnit()));
    const int rows = 2 + int(units.size());
    table.AllocateCells(rows, 6);
    if (!g_Settings.BdgtGrid)
        table.SetLineWidths(dc, 0, 40);
    table.m_headingRows = 2;
    // Column 0 takes what the five day columns leave, so the widths add up to the page: with a
    // page of 700 and X(14) = 140, w is 116 and column 0 is 120.
    const int w = std::min(m_pageWidth / 6, X(14));
    for (int c = 1; c < 6; ++c)
        table.SetColumnWidth(c, w);
    table.SetColumnWidth(0, m_pageWidth - 5 * w);
    table.MergeCells(0, 0, 1, 6);
    table.SetCellText(0, 0, "PRODUCTION DAYS");
    table.SetCellFont(0, 0, 1);
    table.SetCellFormat(0, 0, 24);
    table.SetRowTied(0);
    static const char* const kHeadings[6] = {"UNIT", "STUDIO DAYS", "LOC. DAYS", "HOLIDAYS", "TRAVEL DAYS", "TOTAL DAYS"};
    for (int c = 0; c < 6; ++c) {
        table.SetCellText(1, c, kHeadings[c]);
        table.SetCellColors(1, c, 3, RGB(255, 255, 255), 0);
        table.SetCellFlags(1, c, CF_BOLD);
        table.SetCellFormat(1, c, 26);
    }
    table.SetRowTied(1);
    for (size_t i = 0; i < units.size(); ++i)
        AddDaysRow(table, 2 + int(i), units[i], int(i));
    table.FitAllRows(dc, 0, -1, -1);
    table.m_gapAfter = m_xHeight[2];
}

void CReport::AddDaysRow(CTable& table, int row, CUnit* unit, int position)
{
    if (unit) {
        table.SetCellText(row, 0, unit->GetName(), false);
        // The day counts are computed before they are read, so the row reflects the unit's present
        // state.
        unit->ComputeDays();
        const BUDGET_DAYS days = unit->GetBudgetDays();
        const int values[4] = {days.studio, days.location, days.holidays, days.travel};
        int total = 0;
        for (int i = 0; i < 4; ++i) {
            // A zero count is left blank, but the total is written even when it is 0. Studio 10,
            // location 5, holidays 0 and travel 2 show a blank under holidays and 17 at the end.
            if (values[i] != 0)
                table.SetCellNumber(row, 1 + i, values[i]);
            total += values[i];
        }
        table.SetCellNumber(row, 5, total);
    }
    for (int c = 1; c < 6; ++c)
        table.SetCellFormat(row, c, 38);
    // Each row but the last is tied.
    if (row < table.GetRows() - 1)
        table.SetRowTied(row);
    if (g_Settings.BdgtGrid) {
        table.SetRowBorders(row, CB_ALL);
    } else {
        table.SetRowBorders(row, CB_LEFT | CB_RIGHT);
        table.SetRowColors(row, position % 2 == 0 ? 1 : 4, RGB(0, 0, 0), RGB(255, 255, 255));
    }
}
