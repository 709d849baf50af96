// Recomputing the baker's formula, as a live window does on every keystroke:
// a real dough of 20 rows, and 10 000 rows.

#include "formula/bakers_formula.h"

#include <benchmark/benchmark.h>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

std::vector<FormulaRow> make_rows(int count)
{
    const Composition kinds[] = {
        {1, 0, 0, 0, 0, Composition::Yeast::None},
        {0, 1, 0, 0, 0, Composition::Yeast::None},
        {0, 0.87, 0.035, 0.048, 0, Composition::Yeast::None},
        {0.5, 0.5, 0, 0, 0, Composition::Yeast::None},
        {0, 0, 0, 0, 0, Composition::Yeast::Fresh},
    };
    std::vector<FormulaRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::optional<Composition> composition;
        if (i % 6 != 5)
            composition = kinds[i % 5];
        rows.push_back({u"Ingredient %1 (g)"_s.arg(i), i % 7 == 3 ? 0.0 : 10.0 + i % 500, composition});
    }
    return rows;
}

void recompute(benchmark::State &state)
{
    const std::vector<FormulaRow> rows = make_rows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const BakersFormula formula = compute_formula(rows);
        QString hydration = percent_text(formula.hydration().value_or(0.0));
        benchmark::DoNotOptimize(hydration);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(recompute)->Arg(20)->Arg(10'000);

} // namespace

BENCHMARK_MAIN();
