#include "budget/CExpParser.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The nine hardwired day counts and a few user tokens, as a budget holds them.
struct BudgetTokens {
    BudgetTokens()
    {
        const char* names[] = {"@ShootDays", "@StudioDays", "@LocDays", "@Holidays", "@TravelDays",
                               "@Weekdays", "@DaysOff", "@DaySpan", "@DaySpanAll"};
        int value = 30;
        for (const char* name : names) {
            CExpToken* token = list.Create(name, "");
            token->SetValue(value++);
            list.Insert(token);
        }
        list.Insert(list.Create("@Crew", "", "12"));
        list.Insert(list.Create("@DayRate", "", "450"));
        list.Insert(list.Create("@Weeks", "", "(@ShootDays+4)/5"));
        parser.SetTokenList(&list);
        list.ReevaluateAll(parser);
    }
    CExpTokenList list;
    CExpParser parser;
};

// Formulas of the kind entry lines hold: quantities, rates and day counts.
const std::vector<const char*> kFormulas = {
    "@ShootDays", "@Crew*@DayRate", "(@ShootDays+@TravelDays)*2", "1500", "@Weeks*5",
    "@LocDays-@Holidays", "12*@StudioDays/2", "@DaySpan", "250*@Crew", "(@Weekdays+1)*@Crew",
};

} // namespace

// Entry-line formulas evaluated from their text: argument 0 parses each time, 1 goes
// through the cache of parsed code, as the budget's totals do.
static void BM_FormulaEvaluate(benchmark::State& state)
{
    BudgetTokens tokens;
    tokens.parser.EnableCache(state.range(0) != 0);
    int value = 0;
    for (auto _ : state) {
        for (const char* formula : kFormulas)
            tokens.parser.Evaluate(formula, value);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kFormulas.size()));
}
BENCHMARK(BM_FormulaEvaluate)->Arg(0)->Arg(1);

// Re-evaluating the whole token list, as activating a budget does.
static void BM_TokenListReevaluate(benchmark::State& state)
{
    BudgetTokens tokens;
    for (auto _ : state)
        tokens.list.ReevaluateAll(tokens.parser);
}
BENCHMARK(BM_TokenListReevaluate);

// ---- totals of the default chart

#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetComponent.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/IBudgetDocument.h"
#include "budget/IBudgetUnit.h"

#include <functional>
#include <memory>

namespace {

class BenchUnit : public IBudgetUnit {
public:
    BenchUnit(const char* name, IBudgetDocument* document) : m_name(name), m_budget(std::make_unique<CBudget>(this, document)) {}
    ~BenchUnit() override { m_budget.reset(); }
    CString GetUnitName() const override { return m_name; }
    CBudget* GetUnitBudget() const override { return m_budget.get(); }
    bool ComputeDays() override { return false; }
    BUDGET_DAYS GetBudgetDays() const override { return {12, 18, 2, 3, 44}; }

private:
    CString m_name;
    std::unique_ptr<CBudget> m_budget;
};

class BenchDocument : public IBudgetDocument {
public:
    BenchDocument()
    {
        units.push_back(std::make_unique<BenchUnit>("First Unit", this));
        units.push_back(std::make_unique<BenchUnit>("Second Unit", this));
    }
    ~BenchDocument() override
    {
        while (!units.empty())
            units.pop_back();
    }
    int NewBudgetId() override { return nextId++; }
    int GetUnitCount() const override { return int(units.size()); }
    IBudgetUnit* GetUnitAt(int index) const override { return units[size_t(index)].get(); }

    int nextId = 1000;
    std::vector<std::unique_ptr<BenchUnit>> units;
};

// Gives every line of the chart an amount, as a budget in progress has.
void FillLines(CBudgetAcct* account, int& n)
{
    if (account->GetType() == CBudgetAcct::TYPE_LEAF) {
        auto* leaf = static_cast<CBudgetLeafAcct*>(account);
        for (CBudgetComponent* c = leaf->Components().GetFirst(); c; c = leaf->Components().GetNext(c)) {
            ++n;
            if (c->GetType() == CBudgetComponent::TYPE_FLAT)
                static_cast<CBudgetFlatComponent*>(c)->m_amount = CString::Formatted("%d", 1000 + 37 * n);
            else if (c->GetType() == CBudgetComponent::TYPE_PSW) {
                auto* p = static_cast<CBudgetPSWComponent*>(c);
                p->m_prep = "2";
                p->m_wrap = "1";
                p->m_rate = CString::Formatted("%d", 300 + n);
            } else if (c->GetType() == CBudgetComponent::TYPE_QTYRATE) {
                auto* q = static_cast<CBudgetQtyRateComponent*>(c);
                if (q->m_quantity.IsEmpty())
                    q->m_quantity = "@Weekdays";
                q->m_rate = CString::Formatted("%d", 50 + n);
            }
        }
        return;
    }
    if (account->GetType() != CBudgetAcct::TYPE_PARENT)
        return;
    CBudgetAcctList* list = account->GetChildList();
    for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a))
        FillLines(a, n);
}

} // namespace

// The top sheet of the full default chart (about 330 lines, 12 fringes, the second
// unit's budget through its unit account); argument 1 empties the cache of parsed
// formulas before each pass.
static void BM_DefaultChartTopSheet(benchmark::State& state)
{
    BenchDocument doc;
    CBudget& budget = *doc.units[0]->GetUnitBudget();
    budget.Activate();
    int n = 0;
    for (CBudget* b : {&budget, doc.units[1]->GetUnitBudget()}) {
        CBudgetAcctList* top = b->GetTopLevel();
        for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
            FillLines(a, n);
    }
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold)
            CExpTokenList::TouchNames();
        std::vector<LONGLONG> totals = budget.GetTopSheetTotals();
        benchmark::DoNotOptimize(totals.data());
    }
    budget.Deactivate();
}
BENCHMARK(BM_DefaultChartTopSheet)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

#include "budget/BudgetFiles.h"
#include "document/CTaviDoc.h"
#include "platform/base/CArchive.h"
#include "platform/base/CompoundFile.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CUnit.h"
#include "writers/CBiff5Writer.h"
#include "story/CDivider.h"

namespace {

// The default chart in a document whose first unit schedules 300 performers over 30
// shooting days (60 pages of 10 performers each, two pages a day), every chart line
// holding an amount: the cast accounts list 300 lines drawn from the schedule.
struct CastAndCrew {
    CastAndCrew()
    {
        doc.OnNewDocument();
        unit = doc.GetUnit(0);
        unit->SetStartDate(COleDateTime(2024, 3, 4));
        std::vector<CCharacterResource*> cast;
        for (int i = 0; i < 300; ++i) {
            auto* c = new CCharacterResource;
            c->SetName(EF_NAME, CString::Formatted("PERFORMER %d", i));
            c->SetPlayerType(1 + i % 3);
            c->SetDefaults();
            c->SetDailyRate(400 + i);
            doc.GetResourceList().AddElement(c);
            cast.push_back(c);
        }
        for (int p = 0; p < 60; ++p) {
            auto* page = new CBreakdownPage(nullptr, &doc.GetResourceList());
            for (int k = 0; k < 10; ++k)
                page->GetResources().AddElement(cast[size_t((p * 10 + k * 7) % 300)])->value = 1;
            doc.GetBreakdownPageList().AddElement(page);
            unit->GetSchedule().AddElement(page);
            pages.push_back(page);
            if (p % 2 == 1)
                unit->GetSchedule().AddElement(new CDivider(ET_END_OF_DAY));
        }
        Budget().Activate();
        int n = 0;
        CBudgetAcctList* top = Budget().GetTopLevel();
        for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
            FillLines(a, n);
        doc.UndoFlushCue();
    }
    ~CastAndCrew()
    {
        if (CBudget* active = CBudget::GetActive())
            active->Deactivate();
    }
    CBudget& Budget() { return *unit->GetBudget(); }
    CBudgetAcct* TopLevel(const char* description)
    {
        CBudgetAcctList* top = Budget().GetTopLevel();
        for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
            if (a->GetDescription() == description)
                return a;
        return nullptr;
    }

    CTaviDoc doc;
    CUnit* unit = nullptr;
    std::vector<CBreakdownPage*> pages;
};

} // namespace

// A page moves to the end of the schedule; the budget (activated again, as the budget
// window does) rebuilds its cast lines from the new day-out-of-days and totals them.
static void BM_ResourceAcctsAfterScheduleChange(benchmark::State& state)
{
    CastAndCrew f;
    CBudgetAcct* cast = f.TopLevel("Cast");
    CElementList& schedule = f.unit->GetSchedule();
    size_t next = 0;
    for (auto _ : state) {
        CBreakdownPage* page = f.pages[next++ % f.pages.size()];
        schedule.RemoveNode(schedule.FindNode(page));
        schedule.AddElement(page);
        f.Budget().Deactivate();
        f.Budget().Activate();
        benchmark::DoNotOptimize(cast->GetTotal());
    }
}
BENCHMARK(BM_ResourceAcctsAfterScheduleChange)->Unit(benchmark::kMicrosecond);

// Undo of one group of 500 budget entries (fringes applied to 500 lines); the redo that
// puts them back is not timed.
static void BM_UndoBudgetGroup500(benchmark::State& state)
{
    CastAndCrew f;
    std::vector<CBudgetAcct*> lines;
    std::function<void(CBudgetAcct*)> collect = [&](CBudgetAcct* a) {
        if (a->GetType() == CBudgetAcct::TYPE_LEAF && !a->AppliesFringe("Teamsters"))
            lines.push_back(a);
        if (a->GetType() == CBudgetAcct::TYPE_PARENT)
            for (CBudgetAcct* c = a->GetChildList()->GetFirst(); c; c = a->GetChildList()->GetNext(c))
                collect(c);
    };
    CBudgetAcctList* top = f.Budget().GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
        collect(a);
    f.doc.UndoAddHeadBudget(UG_CHANGE_ACCT_FRINGES, nullptr);
    int entries = 0;
    for (size_t i = 0; entries < 500; ++i, ++entries)
        f.doc.AddAcctFringe(lines[i % lines.size()], i < lines.size() ? "Teamsters" : "AFM");
    if (f.doc.GetUndoGroupCount() != 1)
        state.SkipWithError("the entries are not one undo group");
    for (auto _ : state) {
        f.doc.OnEditUndo();
        state.PauseTiming();
        f.doc.OnEditRedo();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_UndoBudgetGroup500)->Unit(benchmark::kMicrosecond);

// The whole budget as a ".bgt" file's bytes (the disk write is the atomic save's).
static void BM_SaveBudgetFile(benchmark::State& state)
{
    CastAndCrew f;
    size_t bytes = 0;
    for (auto _ : state) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        StoreBudgetFile(ar, f.Budget());
        ar.Close();
        bytes = file.Detach().size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SaveBudgetFile)->Unit(benchmark::kMicrosecond);

// The full workbook export: every sheet's records and the compound file around them.
static void BM_WorkbookExport(benchmark::State& state)
{
    CastAndCrew f;
    size_t bytes = 0;
    for (auto _ : state) {
        CBiff5Writer w;
        w.SetMemoryOnly();
        f.Budget().ExportToSpreadsheet(w);
        std::vector<BYTE> file;
        BuildCompoundFile({COMPOUND_STREAM{"Book", w.GetStream()}}, file);
        bytes = file.size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WorkbookExport)->Unit(benchmark::kMillisecond);
