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
