// The budget's workbook as spreadsheet programs read it: python3-xlrd reads the sheets
// and cells, Gnumeric recalculates every formula, and the results are the program's.
#include "budget/CBudget.h"

#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "common/CAppSettings.h"
#include "document/CTaviDoc.h"
#include "platform/base/CompoundFile.h"
#include "production/CUnit.h"
#include "writers/CBiff5Writer.h"
#include "tests/budget/ChartFigures.h"
#include "tests/reports/WriterTestSupport.h"
#include "tests/reports/export/WorkbookTestSupport.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using chartfigures::TopLevel;

namespace {

CBudgetLeafAcct* Line(CBudget& budget, const char* number, const char* description, CBudgetComponent* component)
{
    auto* line = new CBudgetLeafAcct(&budget);
    line->SetNumber(number);
    line->SetDescription(description);
    line->Components().Insert(component);
    return line;
}

CBudgetComponent* Flat(CBudget& budget, const char* amount)
{
    auto* flat = new CBudgetFlatComponent(&budget);
    flat->m_amount = amount;
    return flat;
}

CBudgetComponent* QtyRate(CBudget& budget, const char* quantity, const char* rate, bool flat)
{
    auto* q = new CBudgetQtyRateComponent(&budget);
    q->m_quantity = quantity;
    q->m_rate = rate;
    q->m_flat = flat ? 1 : 0;
    return q;
}

struct BudgetWorkbook : ::testing::Test {
    BudgetWorkbook()
    {
        doc.OnNewDocument();
        Budget().Activate();
        chartfigures::PutLines(Budget(), *doc.GetUnit(1)->GetBudget());
    }
    ~BudgetWorkbook() override
    {
        if (CBudget* active = CBudget::GetActive())
            active->Deactivate();
    }
    CBudget& Budget() { return *doc.GetUnit(0)->GetBudget(); }

    // Lines of every kind the workbook writes apart: a whole-number division, tokens
    // naming tokens, a flat quantity/rate line, a product beyond 32 bits, an amount above
    // the range of packed integers and a description too long for one cell.
    void AddLines()
    {
        CBudget& b = Budget();
        auto* rate = new CExpToken;
        rate->SetName("@Rate");
        rate->SetFormula("250/4");
        b.GetTokenList()->Insert(rate);
        auto* twice = new CExpToken;
        twice->SetName("@Twice");
        twice->SetFormula("@Rate*2");
        b.GetTokenList()->Insert(twice);

        CBudgetAcctList* production = TopLevel(b, "Production Department")->GetChildList();
        Put(production, Line(b, "81", "Thirds", Flat(b, "1000/3")));
        auto* days = new CBudgetPSWComponent(&b);
        days->m_prep = "1";
        days->m_shoot = "@Rate";
        days->m_wrap = "(7-2)/2";
        days->m_rate = "@Twice";
        Put(production, Line(b, "82", "Days", days));
        Put(production, Line(b, "83", "Allowance", QtyRate(b, "", "450", true)));
        Put(production, Line(b, "84", "Too much", QtyRate(b, "3", "2147483647", false)));
        Put(production, Line(b, "85", std::string(300, 'D').c_str(), Flat(b, "700000000")));
    }

    static void Put(CBudgetAcctList* list, CBudgetAcct* line) { list->Insert(line, list->FindInsertPoint(line->GetNumber())); }

    // Exports the budget; answers the file and leaves the Book stream in `stream`.
    std::string Export(std::vector<BYTE>& stream)
    {
        const std::string path = writertest::FreshPath("budget.xls");
        CBiff5Writer w;
        EXPECT_NE(w.SetPath(path.c_str()), 0);
        EXPECT_TRUE(Budget().ExportToSpreadsheet(w));
        stream = w.GetStream();
        return path;
    }

    CTaviDoc doc;
};

// The same workbook with every formula's stored result set to 0, so that only a reader
// that computes the formulas can show the program's figures.
std::string WithoutResults(const std::string& path, std::vector<BYTE> stream)
{
    for (const workbooktest::RECORD& r : workbooktest::Records(stream))
        if (r.type == CBiff5Writer::REC_FORMULA)
            std::memset(&stream[r.offset + 4 + 6], 0, 8);
    std::vector<BYTE> file;
    EXPECT_TRUE(BuildCompoundFile({COMPOUND_STREAM{"Book", stream}}, file));
    const std::string zeroed = path + ".zeroed.xls";
    testenv::WriteFile(zeroed, file);
    return zeroed;
}

} // namespace

// xlrd reads the sheets and the program's values; Gnumeric recalculates a copy without
// stored results, and every number of every sheet comes out as the program's, the top
// sheet's totals included.
TEST_F(BudgetWorkbook, DefaultChart_ReadersRecalculateTheProgramsFigures)
{
    AddLines();
    std::vector<BYTE> stream;
    const std::string path = Export(stream);
    const auto records = workbooktest::Records(stream);
    EXPECT_GT(workbooktest::OfType(records, CBiff5Writer::REC_FORMULA).size(), 500u);

    const std::string zeroed = WithoutResults(path, stream);
    int status = 0;
    workbooktest::RecalculatedCsv(zeroed, 0, status);
    ASSERT_EQ(status, 0);

    // Prints the sheet names, each differing cell as sheet!row,column, the top sheet's
    // numbers and totals, and the cells and notes of three lines.
    const char* script = R"(
import sys, csv, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
names = b.sheet_names()
print(len(names), names[0], names[-2], names[-1])
print(all(len(n) <= 31 and not any(c in n for c in '[]:*?/\\') for n in names),
      len(set(n.lower() for n in names)) == len(names))
for i, s in enumerate(b.sheets()):
    rows = list(csv.reader(open(sys.argv[1] + '.zeroed.xls.csv.%d' % i)))
    for r in range(s.nrows):
        for c in range(s.ncols):
            v = s.cell_value(r, c)
            if isinstance(v, float):
                got = rows[r][c] if r < len(rows) and c < len(rows[r]) else ''
                if got == '' or abs(float(got) - v) > 1e-9:
                    print('differs %s!%d,%d %r %r' % (names[i], r, c, v, got))
top = b.sheet_by_index(0)
for r in range(2, top.nrows):
    row = [top.cell_value(r, c) for c in range(top.ncols)]
    total = row[2] if row[2] != '' else row[3]
    number = '%d' % row[0] if isinstance(row[0], float) else repr(row[0])
    print('%s %s=%s' % (number, row[1], '' if total == '' else int(total)))
prod = b.sheet_by_name('2000')
for r in range(prod.nrows):
    row = [prod.cell_value(r, c) for c in range(prod.ncols)]
    notes = sorted((c, n.text) for (nr, c), n in prod.cell_note_map.items() if nr == r)
    if row[1] in ('Allowance', 'Too much') or row[1].startswith('DDD'):
        print(len(row[1]), [v for v in row[2:] if v != ''], [(c - 2, len(t), t.split(':')[0]) for c, t in notes])
)";
    const std::string out = workbooktest::RunPython(script, path, status);
    ASSERT_EQ(status, 0) << out;

    CString expected;
    expected.AppendFormat("%d Topsheet Fringes Tokens\nTrue True\n", Budget().GetPageIndex(true, nullptr) + 2);
    const CBudgetAcctList* top = Budget().GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a)) {
        const bool noPage = a->IsParentKind() && Budget().GetPageIndex(true, a) < 0;
        // Numbers are integers: "1000" for the account numbered 10.
        expected += (a->GetNumber().IsEmpty() ? CString("''") : a->GetColumnText(0)) + " " + a->GetColumnText(1) + "=";
        if (!noPage)
            expected.AppendFormat("%lld", a->GetTotal());
        else
            EXPECT_EQ(a->GetTotal(), 0) << a->GetColumnText(1);
        expected += "\n";
    }
    expected += "9 ['ALLOW', 450.0] []\n"
                "8 [3.0, 2147483647.0, 0.0] [(12, 64, 'OVERFLOW')]\n"
                "255 [700000000.0] [(-1, 300, '" + std::string(300, 'D') + "')]\n";
    EXPECT_EQ(out, std::string(expected));
}

// Sheet names that spreadsheet programs take, whatever the page numbers hold.
TEST_F(BudgetWorkbook, SheetNames_CleanShortAndUnique)
{
    TopLevel(Budget(), "Producers & Staff")->SetNumber("1[2]:3*4?5/6\\7");
    TopLevel(Budget(), "Director & Staff")->SetNumber(std::string(40, '9').c_str());
    TopLevel(Budget(), "Cast")->SetNumber("10"); // as "Screenplay, Story & Rights"
    std::vector<CString> names;
    Budget().GetSheetNames(names);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "Topsheet");
    EXPECT_EQ(names[1], "1000");
    EXPECT_EQ(names[2], "1_2__3_4_5_6_700");
    EXPECT_EQ(names[3], CString(std::string(31, '9').c_str()));
    EXPECT_EQ(names[4], "1000 (2)");
    EXPECT_EQ(names[names.size() - 2], "Fringes");
    EXPECT_EQ(names.back(), "Tokens");
}

// A budget without pages is three sheets; the export changes nothing in the model: the
// budget's bytes, the active budget and the page-column setting stay as they were.
TEST_F(BudgetWorkbook, Export_ThreeSheetsWithoutPagesAndTheModelUnchanged)
{
    CBudget bare(doc.GetUnit(1), &doc);
    std::vector<CString> names;
    bare.GetSheetNames(names);
    EXPECT_EQ(names, (std::vector<CString>{"Topsheet", "Fringes", "Tokens"}));

    g_Settings.BdgtPages = 1;
    CBudget& second = *doc.GetUnit(1)->GetBudget();
    const std::vector<BYTE> before = testsupport::StoreObject(second);
    CBiff5Writer w;
    w.SetMemoryOnly();
    ASSERT_TRUE(second.ExportToSpreadsheet(w));
    EXPECT_EQ(testsupport::StoreObject(second), before);
    EXPECT_EQ(CBudget::GetActive(), &Budget());
    EXPECT_EQ(g_Settings.BdgtPages, 1);
    const auto records = workbooktest::Records(w.GetStream());
    EXPECT_EQ(workbooktest::OfType(records, CBiff5Writer::REC_BOUNDSHEET).size(), size_t(second.GetPageIndex(true, nullptr) + 2));
}
