// The budget as a spreadsheet workbook: the top sheet, one sheet per page account, the
// fringes and the tokens. Amounts the program computes are live formulas wherever its
// rule can be written so (products of quantity and rate cells, sums of component
// amounts, references to the total cell of a parent's own sheet, subtotals as ranges,
// percentages, fringe shares, every budget formula with its token references); whole-
// number division and truncated products become TRUNC, so a spreadsheet that
// recalculates gets the program's totals. Where the program has no value to give (a
// formula or product beyond 32 bits, a division by zero) the cell holds the program's 0
// and its note says why. Each formula cell carries the program's value as its result.
#include "budget/CBudget.h"

#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetComponent.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetFringeAcct.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetQRComponent.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetTextComponent.h"
#include "budget/CBudgetUnitAcct.h"
#include "budget/CBudgetWHComponent.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "budget/IBudgetUnit.h"
#include "common/CAppSettings.h"
#include "writers/CBiff5Writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

enum : BYTE { FMT_INTEGER = 1, FMT_PERCENT = 10, FMT_MONEY = 42, FMT_TEXT = 49 };
enum : BYTE { H_LEFT = 1, H_CENTRE = 2, H_RIGHT = 3 };

BIFF5_CELL_FORMAT Format(WORD font, BYTE number, BYTE horizontal)
{
    BIFF5_CELL_FORMAT f;
    f.font = font;
    f.format = number;
    f.horizontal = horizontal;
    return f;
}

const BIFF5_CELL_FORMAT kTitle = Format(2, FMT_TEXT, H_LEFT);
const BIFF5_CELL_FORMAT kMoney = Format(3, FMT_MONEY, H_RIGHT);
const BIFF5_CELL_FORMAT kNumber = Format(3, FMT_INTEGER, H_RIGHT);
const BIFF5_CELL_FORMAT kPercent = Format(3, FMT_PERCENT, H_RIGHT);

BIFF5_CELL_FORMAT TextFormat(int align) { return Format(3, FMT_TEXT, BYTE(std::clamp(align, 0, 2) + 1)); }
BIFF5_CELL_FORMAT IntegerFormat(int align) { return Format(3, FMT_INTEGER, BYTE(std::clamp(align, 0, 2) + 1)); }

BIFF5_CELL_REF Cell(int row, int column)
{
    BIFF5_CELL_REF ref;
    ref.Reset();
    ref.Set(row, column);
    return ref;
}

bool IsDigits(const CString& text)
{
    if (text.IsEmpty() || text.GetLength() > 9)
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// A sheet name that spreadsheet programs accept: none of []:*?/\, at most 31
// characters, not empty and not taken by another sheet (ignoring case).
CString SheetName(CString name, const std::vector<CString>& taken)
{
    for (int i = 0; i < name.GetLength(); ++i)
        if (std::strchr("[]:*?/\\", name[i]))
            name.SetAt(i, '_');
    name.Trim(' ');
    if (name.GetLength() > 31)
        name = name.Left(31);
    if (name.IsEmpty())
        name = "Sheet";
    auto isTaken = [&](const CString& n) {
        return std::any_of(taken.begin(), taken.end(), [&](const CString& t) { return t.CompareNoCase(n) == 0; });
    };
    CString unique = name;
    for (int n = 2; isTaken(unique); ++n) {
        const CString suffix = CString::Formatted(" (%d)", n);
        unique = name.Left(31 - suffix.GetLength()) + suffix;
    }
    return unique;
}

// Whether every spreadsheet program truncates base x percent to the program's share. The
// program multiplies in doubles; a reader may carry more precision (or round to 15
// digits), which moves the product across a whole number only when it lies very near
// one. Such shares are written as values.
bool TruncatesAlike(double product)
{
    if (product == 0)
        return true;
    const double nearest = std::nearbyint(product);
    return std::fabs(product - nearest) > std::max(1e-6, std::fabs(product) * 1e-12);
}

const char* const kShareNote = "The program rounds this share down from a product that lies on a whole number; "
                               "it stands as its value, as spreadsheet programs round such products apart.";

// The names of the sheets of pages with these titles (the top sheet's first), then of
// the fringes and the tokens.
std::vector<CString> SheetNames(const std::vector<CString>& pageTitles)
{
    std::vector<CString> names;
    for (size_t p = 0; p < pageTitles.size(); ++p)
        names.push_back(SheetName(p == 0 ? CString("Topsheet") : pageTitles[p], names));
    names.push_back(SheetName("Fringes", names));
    names.push_back(SheetName("Tokens", names));
    return names;
}

// Where one account sheet's total stands: its sheet, its row and column.
struct PAGE_TOTAL {
    int sheet;
    int row;
    int column;
};

} // namespace

// The budget's workbook writing: what the cells of one sheet need to know.
class CBudgetWorkbook {
public:
    CBudgetWorkbook(CBudget& budget, CBiff5Writer& w) : m_budget(budget), m_w(w) {}

    void Export();

private:
    struct SHEET {
        CBudgetAcct* page = nullptr;
        int pageColumns = 3;
        int extraColumn = -1; // the column of subtotals, when the page has sum accounts
        bool top = false;
        bool unitPage = false;
    };

    // Runs f with the budget the account's page shows active (the other unit's for a
    // unit account, with the account hidden so that that budget's numbers show no "00").
    template <class F>
    void OnPageBudget(CBudgetAcct* page, F f);
    int PageColumns(CBudgetAcct* page);
    bool HasSumChild(CBudgetAcct* page);
    // Rows below the title before the child's own row; with null, the rows of all children.
    int ChildRow(CBudgetAcct* page, int pageColumns, const CBudgetAcct* child);
    void WriteAccountSheet(CBudgetAcct* page, const CString& title, bool top);
    void WriteColumnHeaderRow(const SHEET& s, const CBudgetAcct* account, const CBudgetAcct* previous);
    void WriteComponentNameRow(const SHEET& s, const CBudgetLeafAcct* detail);
    void WriteAcctRow(const SHEET& s, CBudgetAcct* account, int fringeIndex);
    void WriteCell(const SHEET& s, CBudgetAcct* account, int column, int fringeIndex);
    void WriteDetailCells(const SHEET& s, CBudgetLeafAcct* detail);
    void WriteComponentCells(int sheetColumn, CBudgetComponent* component);
    // A budget formula as a live cell; the program's value with a note where it has none.
    void WriteFormula(int column, const CString& formula, const BIFF5_CELL_FORMAT& format);
    // The two cells to the left multiplied, or the program's 0 with a note when the
    // product is beyond 32 bits.
    void WriteProduct(int column, bool ok, LONGLONG value);
    void WriteValueWithNote(int column, LONGLONG value, const BIFF5_CELL_FORMAT& format, const char* why);
    void WriteFringesSheet();
    void WriteTokensSheet();
    void BeginSheet(int rows, int columns, const WORD* widths, const CString& title);

    CBudget& m_budget;
    CBiff5Writer& m_w;
    std::vector<CString> m_names;
    int m_fringeSheet = 0;
    int m_tokenSheet = 0;
    std::map<const CBudgetAcct*, PAGE_TOTAL> m_totals;
};

template <class F>
void CBudgetWorkbook::OnPageBudget(CBudgetAcct* page, F f)
{
    CBudget* other = page && page->GetType() == CBudgetAcct::TYPE_UNIT
                         ? static_cast<CBudgetUnitAcct*>(page)->GetOtherBudget()
                         : nullptr;
    if (!other) {
        // Totals read many times over a sheet are computed once for it.
        CBudgetAcct::TotalsPass pass;
        f();
        return;
    }
    CBudget* previous = other->Activate();
    page->SetHidden(true);
    {
        CBudgetAcct::TotalsPass pass;
        f();
    }
    page->SetHidden(false);
    other->Deactivate();
    if (previous)
        previous->Activate();
}

int CBudgetWorkbook::PageColumns(CBudgetAcct* page)
{
    CBudgetAcctList* list = page->GetChildList();
    return list ? list->GetColumnCount() : 3;
}

bool CBudgetWorkbook::HasSumChild(CBudgetAcct* page)
{
    for (int i = 0; i < page->GetChildCount(false); ++i)
        if (page->GetChild(i, false)->GetType() == CBudgetAcct::TYPE_SUM)
            return true;
    return false;
}

int CBudgetWorkbook::ChildRow(CBudgetAcct* page, int pageColumns, const CBudgetAcct* child)
{
    int rows = 0;
    const CBudgetAcct* previous = nullptr;
    const int count = page->GetChildCount(false);
    for (int i = 0; i < count; ++i) {
        CBudgetAcct* c = page->GetChild(i, false);
        if (!c->HasSameHeaders(previous, pageColumns)) {
            if (c->HasNamedComponents())
                ++rows;
            ++rows;
        }
        if (c == child)
            return rows;
        ++rows;
        previous = c;
    }
    return rows;
}

void CBudgetWorkbook::BeginSheet(int rows, int columns, const WORD* widths, const CString& title)
{
    m_w.BeginSheet(rows, columns, nullptr, widths, title, nullptr, m_names.data());
}

// ---- the whole workbook

void CBudgetWorkbook::Export()
{
    // The account sheets, the top sheet first.
    std::vector<CBudgetAcct*> accounts;
    std::vector<CString> titles, subtitles;
    m_budget.GetPageAccounts(true, accounts, titles, subtitles);
    m_names = SheetNames(titles);
    const int pages = int(accounts.size());
    for (int p = 0; p < pages; ++p)
        titles[size_t(p)] = p == 0 ? CString("BUDGET TOPSHEET") : titles[size_t(p)] + " " + subtitles[size_t(p)];
    m_fringeSheet = pages;
    m_tokenSheet = pages + 1;

    // Where each page's total will stand, before any sheet refers to it.
    for (int p = 1; p < pages; ++p) {
        CBudgetAcct* page = accounts[size_t(p)];
        OnPageBudget(page, [&] {
            const int columns = PageColumns(page);
            m_totals[page] = PAGE_TOTAL{p, ChildRow(page, columns, nullptr) + 1, columns - 1};
        });
    }

    m_w.BeginWorkbook(int(m_names.size()), m_names.data(), "Arial");
    for (int p = 0; p < pages; ++p)
        WriteAccountSheet(accounts[size_t(p)], titles[size_t(p)], p == 0);
    WriteFringesSheet();
    WriteTokensSheet();
}

void CBudgetWorkbook::WriteAccountSheet(CBudgetAcct* page, const CString& title, bool top)
{
    OnPageBudget(page, [&] {
        SHEET s;
        s.page = page;
        s.top = top;
        s.unitPage = page->GetType() == CBudgetAcct::TYPE_UNIT;
        s.pageColumns = PageColumns(page);
        const int columns = s.pageColumns + (HasSumChild(page) ? 1 : 0);
        if (columns > s.pageColumns)
            s.extraColumn = s.pageColumns;
        const int rows = ChildRow(page, s.pageColumns, nullptr) + 2;

        std::vector<WORD> widths(size_t(columns), 0);
        CBudgetAcctList* list = page->GetChildList();
        list->ComputeColumnWidths(110);
        for (int c = 0; c < s.pageColumns; ++c)
            widths[size_t(c)] = WORD(std::clamp(list->GetColumnWidth(c), 5, 35) * 280);
        list->FreeColumnWidths();
        if (s.extraColumn >= 0)
            widths[size_t(s.extraColumn)] = 3360;
        BeginSheet(rows, columns, widths.data(), title);

        m_w.BeginRow();
        m_w.WriteLabel(0, title, &kTitle);
        m_w.EndRow();

        // Fringe rows are the one template row, filled per fringe with a base.
        std::vector<int> fringeOf;
        if (page->GetType() == CBudgetAcct::TYPE_FRINGE) {
            const std::vector<LONGLONG> bases = static_cast<CBudgetFringeAcct*>(page)->GetFringeTotalBases();
            for (size_t i = 0; i < bases.size(); ++i)
                if (bases[i] > 0)
                    fringeOf.push_back(int(i));
        }
        int firstRow = -1, lastRow = -1;
        const CBudgetAcct* previous = nullptr;
        const int count = page->GetChildCount(false);
        for (int i = 0; i < count; ++i) {
            CBudgetAcct* child = page->GetChild(i, false);
            if (!child->HasSameHeaders(previous, s.pageColumns)) {
                if (child->HasNamedComponents()) {
                    m_w.BeginRow();
                    WriteComponentNameRow(s, static_cast<const CBudgetLeafAcct*>(child));
                    m_w.EndRow();
                    previous = nullptr;
                }
                m_w.BeginRow();
                WriteColumnHeaderRow(s, child, previous);
                m_w.EndRow();
            }
            if (firstRow < 0)
                firstRow = m_w.GetRow();
            lastRow = m_w.GetRow();
            m_w.BeginRow();
            WriteAcctRow(s, child, i < int(fringeOf.size()) ? fringeOf[size_t(i)] : -1);
            m_w.EndRow();
            previous = child;
        }

        m_w.BeginRow();
        if (!top && firstRow >= 0) {
            const LONGLONG total = page->GetTotal();
            // The rows show a fringe only where its base is above 0, while the fringe
            // account also counts the shares of bases below 0.
            LONGLONG shown = 0;
            if (page->GetType() == CBudgetAcct::TYPE_FRINGE) {
                const std::vector<LONGLONG> bases = static_cast<CBudgetFringeAcct*>(page)->GetFringeTotalBases();
                for (int f : fringeOf)
                    shown += CBudgetFringeAcct::GetShare(bases[size_t(f)], m_budget.GetFringes()[size_t(f)]->percent);
            }
            if (page->GetType() == CBudgetAcct::TYPE_FRINGE && shown != total)
                WriteValueWithNote(s.pageColumns - 1, total, kMoney,
                                   "The total counts the shares of fringes whose base is below 0.");
            else
                m_w.WriteRangeFormula(s.pageColumns - 1, Cell(firstRow, s.pageColumns - 1),
                                      Cell(lastRow, s.pageColumns - 1), &kMoney, double(total));
        }
        m_w.EndRow();
        m_w.EndSheet();
    });
}

// ---- rows

void CBudgetWorkbook::WriteColumnHeaderRow(const SHEET& s, const CBudgetAcct* account, const CBudgetAcct* previous)
{
    const int count = account->GetColumnCount();
    for (int c = 0; c < count; ++c) {
        if (previous && c == count - 1)
            continue;
        const int mapped = account->MapColumn(c, s.pageColumns);
        const CString header = account->GetColumnHeader(c);
        if (previous) {
            const int other = previous->UnmapColumn(mapped, s.pageColumns);
            if (other >= 0 && previous->GetColumnHeader(other) == header)
                continue;
        }
        const BIFF5_CELL_FORMAT f = TextFormat(account->GetColumnAlign(c));
        m_w.WriteLabel(mapped, header, &f);
    }
}

void CBudgetWorkbook::WriteComponentNameRow(const SHEET& s, const CBudgetLeafAcct* detail)
{
    int column = detail->GetFirstComponentColumn();
    const CBudgetComponentList& list = detail->Components();
    const BIFF5_CELL_FORMAT f = TextFormat(CBudgetAcct::ALIGN_LEFT);
    for (const CBudgetComponent* c = list.GetFirst(); c; c = list.GetNext(c)) {
        if (!c->GetName().IsEmpty())
            m_w.WriteLabel(detail->MapColumn(column, s.pageColumns), c->GetName(), &f);
        column += c->GetColumnCount();
    }
}

void CBudgetWorkbook::WriteAcctRow(const SHEET& s, CBudgetAcct* account, int fringeIndex)
{
    if (account->GetType() == CBudgetAcct::TYPE_LEAF && fringeIndex < 0) {
        WriteDetailCells(s, static_cast<CBudgetLeafAcct*>(account));
        return;
    }
    for (int c = 0; c < account->GetColumnCount(); ++c)
        WriteCell(s, account, c, fringeIndex);
}

// The cells of an account's own columns: the common rule, then each kind's own.
void CBudgetWorkbook::WriteCell(const SHEET& s, CBudgetAcct* account, int column, int fringeIndex)
{
    const int count = account->GetColumnCount();
    const int mapped = account->MapColumn(column, s.pageColumns);
    const bool last = column == count - 1;
    const BYTE type = account->GetType();

    if (fringeIndex >= 0) {
        // A fringe row: number, name, the base, a reference to the fringe's percent on the
        // fringes sheet, and the share.
        const FRINGE* fringe = m_budget.GetFringes()[size_t(fringeIndex)];
        const LONGLONG base = static_cast<CBudgetFringeAcct*>(s.page)->GetFringeTotalBase(*fringe);
        switch (column) {
        case 2: m_w.WriteNumber(mapped, double(base), &kMoney); return;
        case 3:
            m_w.WriteCellRefFormula(mapped, m_fringeSheet, Cell(fringeIndex + 2, 3), &kPercent, fringe->percent);
            return;
        case 4:
            if (!TruncatesAlike(double(base) * fringe->percent)) {
                WriteValueWithNote(mapped, CBudgetFringeAcct::GetShare(base, fringe->percent), kMoney, kShareNote);
                return;
            }
            m_w.BeginFormula(mapped, &kMoney, double(CBudgetFringeAcct::GetShare(base, fringe->percent)));
            m_w.PushOperand(Cell(m_w.GetRow(), account->MapColumn(2, s.pageColumns)));
            m_w.PushOperand(Cell(m_w.GetRow(), account->MapColumn(3, s.pageColumns)));
            m_w.PushMultiply();
            m_w.PushFunction(CBiff5Writer::FUNC_TRUNC, 1);
            m_w.EndFormula();
            return;
        default: break;
        }
    }

    if (type == CBudgetAcct::TYPE_SUM) {
        if (column < 2) {
            const BIFF5_CELL_FORMAT f = TextFormat(column == 1 ? CBudgetAcct::ALIGN_RIGHT : CBudgetAcct::ALIGN_LEFT);
            m_w.WriteLabel(mapped, account->GetColumnText(column), &f);
            return;
        }
        CBudgetAcct *start = nullptr, *end = nullptr;
        auto* sum = static_cast<CBudgetSumAcct*>(account);
        if (!sum->GetRange(start, end))
            return;
        const int target = mapped + 1;
        const int totalColumn = account->MapColumn(count - 1, s.pageColumns);
        // A percent account of this subtotal inside its range counts in the column but
        // not in the subtotal.
        bool skips = false;
        for (CBudgetAcct* a = start; a; a = a->GetNextAcct()) {
            if (!a->IsExcluded() && a->GetType() == CBudgetAcct::TYPE_PCNT &&
                static_cast<CBudgetPcntAcct*>(a)->GetBaseAcct() == account)
                skips = true;
            if (a == end)
                break;
        }
        const LONGLONG total = account->GetTotal();
        if (skips)
            WriteValueWithNote(target, total, kMoney, "The subtotal leaves out the percent accounts based on it.");
        else
            m_w.WriteRangeFormula(target, Cell(ChildRow(s.page, s.pageColumns, start) + 1, totalColumn),
                                  Cell(ChildRow(s.page, s.pageColumns, end) + 1, totalColumn), &kMoney, double(total));
        return;
    }

    if (last) {
        if (type == CBudgetAcct::TYPE_PCNT) {
            const CBudgetAcct* base = static_cast<CBudgetPcntAcct*>(account)->GetBaseAcct();
            if (!base)
                return;
            const int baseColumn = base->GetType() == CBudgetAcct::TYPE_SUM
                                       ? base->MapColumn(base->GetColumnCount() - 1, s.pageColumns) + 1
                                       : base->MapColumn(base->GetColumnCount() - 1, s.pageColumns);
            const double percent = static_cast<CBudgetPcntAcct*>(account)->m_percent;
            if (!TruncatesAlike(percent * double(base->GetTotal()))) {
                WriteValueWithNote(mapped, account->GetTotal(), kMoney, kShareNote);
                return;
            }
            m_w.BeginFormula(mapped, &kMoney, double(account->GetTotal()));
            m_w.PushOperand(Cell(ChildRow(s.page, s.pageColumns, base) + 1, baseColumn));
            m_w.PushNumber(static_cast<CBudgetPcntAcct*>(account)->m_percent);
            m_w.PushMultiply();
            m_w.PushFunction(CBiff5Writer::FUNC_TRUNC, 1);
            m_w.EndFormula();
            return;
        }
        if (account->IsParentKind() && !s.unitPage) {
            auto it = m_totals.find(account);
            if (it == m_totals.end())
                return; // no page of its own: the cell stays empty
            BIFF5_CELL_REF ref = Cell(it->second.row, it->second.column);
            m_w.WriteCellRefFormula(mapped, it->second.sheet, ref, &kMoney, double(account->GetTotal()));
            return;
        }
        m_w.WriteNumber(mapped, double(account->GetTotal()), &kMoney);
        return;
    }

    const CString text = account->GetColumnText(column);
    if (column == 0 && !account->GetNumber().IsEmpty() && IsDigits(text)) {
        const BIFF5_CELL_FORMAT f = IntegerFormat(account->GetColumnAlign(column));
        m_w.WriteInteger(mapped, std::atoi(text), &f);
        return;
    }
    const BIFF5_CELL_FORMAT f = TextFormat(account->GetColumnAlign(column));
    if (column == 1 && account->IsParentKind() && !s.unitPage && !account->IsTopLevel() &&
        m_totals.count(account))
        m_w.WriteLabel(mapped, text + "  --  see detail", &f);
    else
        m_w.WriteLabel(mapped, text, &f);
}

void CBudgetWorkbook::WriteDetailCells(const SHEET& s, CBudgetLeafAcct* detail)
{
    int column = 0;
    if (!detail->GetNumber().IsEmpty())
        WriteCell(s, detail, column++, -1);
    if (!detail->GetDescription().IsEmpty()) {
        const BIFF5_CELL_FORMAT f = TextFormat(detail->GetColumnAlign(column));
        m_w.WriteLabel(detail->MapColumn(column, s.pageColumns), detail->GetDescription(), &f);
        ++column;
    }
    std::vector<int> amounts; // the amount cell of every non-text component
    const CBudgetComponentList& list = detail->Components();
    for (CBudgetComponent* c = list.GetFirst(); c; c = list.GetNext(c)) {
        // A component's columns stand together, so they map as one run.
        const int first = detail->MapColumn(column, s.pageColumns);
        WriteComponentCells(first, c);
        if (c->GetType() != CBudgetComponent::TYPE_TEXT)
            amounts.push_back(detail->MapColumn(column + c->GetColumnCount() - 1, s.pageColumns));
        column += c->GetColumnCount();
    }
    if (!list.HasTotalColumn())
        return;
    const int mapped = detail->MapColumn(column, s.pageColumns);
    if (amounts.empty()) {
        m_w.WriteInteger(mapped, 0, &kMoney);
        return;
    }
    m_w.BeginFormula(mapped, &kMoney, double(detail->GetTotal()));
    for (size_t i = 0; i < amounts.size(); ++i) {
        m_w.PushOperand(Cell(m_w.GetRow(), amounts[i]));
        if (i > 0)
            m_w.PushAdd();
    }
    m_w.EndFormula();
}

// ---- components

void CBudgetWorkbook::WriteValueWithNote(int column, LONGLONG value, const BIFF5_CELL_FORMAT& format, const char* why)
{
    m_w.WriteNumber(column, double(value), &format);
    m_w.WriteNote(column, why);
}

void CBudgetWorkbook::WriteFormula(int column, const CString& formula, const BIFF5_CELL_FORMAT& format)
{
    CExpParserEx& parser = m_budget.GetParser();
    parser.Parse(formula);
    if (parser.GetError() != CExpParser::ERR_NONE)
        return; // counts 0 in the program, and an empty cell counts 0 too
    int value = 0;
    parser.Execute(value);
    if (parser.GetError() != CExpParser::ERR_NONE) {
        WriteValueWithNote(column, 0, format, CExpParser::GetErrorText(parser.GetError()) + ":  " + formula);
        return;
    }
    parser.EmitFormula(m_w, m_tokenSheet, column, &format, double(value));
}

void CBudgetWorkbook::WriteProduct(int column, bool ok, LONGLONG value)
{
    if (!ok) {
        WriteValueWithNote(column, 0, kMoney, "OVERFLOW: the amount is beyond the program's range and counts 0.");
        return;
    }
    m_w.WriteBinaryFormula(column, Cell(m_w.GetRow(), column - 2), Cell(m_w.GetRow(), column - 1),
                           CBiff5Writer::PTG_MULTIPLY, &kMoney, double(value));
}

void CBudgetWorkbook::WriteComponentCells(int col, CBudgetComponent* component)
{
    const BIFF5_CELL_FORMAT text = Format(3, FMT_TEXT, H_RIGHT);
    const CString allow = g_Settings.BdgtAllow;
    const int total = component->GetTotal();
    // A flat line of whole numbers: the allowance text where the rate was, then the rate.
    auto writeAllowance = [&](int column, int rate) {
        m_w.WriteLabel(column, allow, &text);
        m_w.WriteInteger(column + 1, rate, &kMoney);
    };
    switch (component->GetType()) {
    case CBudgetComponent::TYPE_TEXT: {
        auto* t = static_cast<CBudgetTextComponent*>(component);
        const BIFF5_CELL_FORMAT f = TextFormat(t->m_align);
        m_w.WriteLabel(col, t->m_text, &f);
        break;
    }
    case CBudgetComponent::TYPE_FLAT:
        WriteFormula(col, static_cast<CBudgetFlatComponent*>(component)->m_amount, kMoney);
        break;
    case CBudgetComponent::TYPE_QTYRATE: {
        auto* q = static_cast<CBudgetQtyRateComponent*>(component);
        if (q->m_flat) {
            m_w.WriteLabel(col + 1, allow, &text);
            WriteFormula(col + 2, q->m_rate, kMoney);
            break;
        }
        WriteFormula(col, q->m_quantity, kNumber);
        WriteFormula(col + 1, q->m_rate, kMoney);
        int quantity = 0, rate = 0, product = 0;
        const bool ok = q->Evaluate(q->m_quantity, quantity) && q->Evaluate(q->m_rate, rate);
        WriteProduct(col + 2, !ok || BudgetMul32(quantity, rate, product), total);
        break;
    }
    case CBudgetComponent::TYPE_WH: {
        auto* h = static_cast<CBudgetWHComponent*>(component);
        if (h->m_flat) {
            writeAllowance(col + 3, h->m_rate);
            break;
        }
        m_w.WriteInteger(col, h->m_work, &kNumber);
        m_w.WriteInteger(col + 1, h->m_hold, &kNumber);
        m_w.WriteBinaryFormula(col + 2, Cell(m_w.GetRow(), col), Cell(m_w.GetRow(), col + 1), CBiff5Writer::PTG_ADD,
                               &kNumber, double(LONGLONG(h->m_work) + h->m_hold));
        m_w.WriteInteger(col + 3, h->m_rate, &kMoney);
        int days = 0, product = 0;
        WriteProduct(col + 4, BudgetAdd32(h->m_work, h->m_hold, days) && BudgetMul32(days, h->m_rate, product), total);
        break;
    }
    case CBudgetComponent::TYPE_QR: {
        auto* r = static_cast<CBudgetQRComponent*>(component);
        if (r->m_flat) {
            writeAllowance(col + 1, r->m_rate);
            break;
        }
        m_w.WriteInteger(col, r->m_quantity, &kNumber);
        m_w.WriteInteger(col + 1, r->m_rate, &kMoney);
        int product = 0;
        WriteProduct(col + 2, BudgetMul32(r->m_quantity, r->m_rate, product), total);
        break;
    }
    case CBudgetComponent::TYPE_PSW: {
        auto* p = static_cast<CBudgetPSWComponent*>(component);
        if (p->m_flat) {
            m_w.WriteLabel(col + 4, allow, &text);
            WriteFormula(col + 5, p->m_rate, kMoney);
            break;
        }
        WriteFormula(col, p->m_prep, kNumber);
        WriteFormula(col + 1, p->m_shoot, kNumber);
        WriteFormula(col + 2, p->m_wrap, kNumber);
        int prep = 0, shoot = 0, wrap = 0, rate = 0;
        const bool ok = p->Evaluate(p->m_prep, prep) && p->Evaluate(p->m_shoot, shoot) && p->Evaluate(p->m_wrap, wrap);
        const LONGLONG days = LONGLONG(prep) + shoot + wrap;
        m_w.BeginFormula(col + 3, &kNumber, double(ok ? days : 0));
        m_w.PushOperand(Cell(m_w.GetRow(), col));
        m_w.PushOperand(Cell(m_w.GetRow(), col + 1));
        m_w.PushAdd();
        m_w.PushOperand(Cell(m_w.GetRow(), col + 2));
        m_w.PushAdd();
        m_w.EndFormula();
        WriteFormula(col + 4, p->m_rate, kMoney);
        int sum = 0, product = 0;
        const bool fits = !ok || !p->Evaluate(p->m_rate, rate) ||
                          (BudgetAdd32(prep, shoot, sum) && BudgetAdd32(sum, wrap, sum) && BudgetMul32(sum, rate, product));
        WriteProduct(col + 5, fits, total);
        break;
    }
    default:
        break;
    }
}

// ---- the lists

void CBudgetWorkbook::WriteFringesSheet()
{
    const CFringeList& fringes = m_budget.GetFringes();
    const WORD widths[4] = {4200, 14000, 2800, 2800};
    BeginSheet(int(fringes.size()) + 2, 4, widths, "LIST OF FRINGES");
    m_w.BeginRow();
    m_w.WriteLabel(0, "LIST OF FRINGES", &kTitle);
    m_w.EndRow();
    m_w.BeginRow();
    const BIFF5_CELL_FORMAT left = TextFormat(CBudgetAcct::ALIGN_LEFT), right = TextFormat(CBudgetAcct::ALIGN_RIGHT);
    m_w.WriteLabel(0, "NAME", &left);
    m_w.WriteLabel(1, "DESCRIPTION", &left);
    m_w.WriteLabel(2, "CEILING", &right);
    m_w.WriteLabel(3, "PERCENT", &right);
    m_w.EndRow();
    for (const FRINGE* f : fringes) {
        m_w.BeginRow();
        m_w.WriteLabel(0, f->name, &left);
        m_w.WriteLabel(1, f->description, &left);
        m_w.WriteInteger(2, f->ceiling, &kMoney);
        m_w.WriteNumber(3, f->percent, &kPercent);
        m_w.EndRow();
    }
    m_w.EndSheet();
}

void CBudgetWorkbook::WriteTokensSheet()
{
    const CExpTokenList& tokens = *m_budget.GetTokenList();
    const WORD widths[3] = {4200, 14000, 2800};
    BeginSheet(tokens.GetCount() + 2, 3, widths, "LIST OF TOKENS");
    m_w.BeginRow();
    m_w.WriteLabel(0, "LIST OF TOKENS", &kTitle);
    m_w.EndRow();
    m_w.BeginRow();
    const BIFF5_CELL_FORMAT left = TextFormat(CBudgetAcct::ALIGN_LEFT), right = TextFormat(CBudgetAcct::ALIGN_RIGHT);
    m_w.WriteLabel(0, "NAME", &left);
    m_w.WriteLabel(1, "DESCRIPTION", &left);
    m_w.WriteLabel(2, "VALUE", &right);
    m_w.EndRow();
    for (int i = 0; i < tokens.GetCount(); ++i) {
        const CExpToken* token = tokens.GetAt(i);
        m_w.BeginRow();
        m_w.WriteLabel(0, token->GetName(), &left);
        m_w.WriteLabel(1, token->GetDescription(), &left);
        // A token that uses other tokens stays live.
        if (token->GetFormula().IsEmpty())
            m_w.WriteInteger(2, token->GetValue(), &kNumber);
        else
            WriteFormula(2, token->GetFormula(), kNumber);
        m_w.EndRow();
    }
    m_w.EndSheet();
}

// ---- the budget's side

void CBudget::GetSheetNames(std::vector<CString>& names) const
{
    std::vector<CBudgetAcct*> accounts;
    std::vector<CString> titles, subtitles;
    GetPageAccounts(true, accounts, titles, subtitles);
    names = SheetNames(titles);
}

bool CBudget::ExportToSpreadsheet(CBiff5Writer& writer)
{
    // The workbook shows no page column; the setting and the active budget are restored.
    const int pages = g_Settings.BdgtPages;
    g_Settings.BdgtPages = 0;
    // An active budget's calendar data is current already; another is activated for the
    // export, and the one active before comes back.
    const bool wasActive = IsActive();
    CBudget* previous = wasActive ? nullptr : Activate();
    {
        // Totals read on many sheets (page totals, bases of fringes and percents) are
        // computed once for the whole export.
        CBudgetAcct::TotalsPass pass;
        CBudgetWorkbook(*this, writer).Export();
    }
    if (!wasActive) {
        Deactivate();
        if (previous)
            previous->Activate();
    }
    g_Settings.BdgtPages = pages;
    return writer.Close();
}
