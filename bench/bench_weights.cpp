// The total and rescale arithmetic on a grid of 20 rows (a real catalogue)
// and of 10 000 rows. Both walk the rows once or twice, so the time per row
// should stay about the same.

#include "weights/weights.h"

#include <benchmark/benchmark.h>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

// Amount texts as typed: whole numbers, decimals, a comma now and then, and
// some text that does not read. Every fifth row has a conversion factor.
GridSnapshot make_rows(int count, ConversionTable &conversions)
{
    GridSnapshot grid;
    std::vector<GridRow> &rows = grid.rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString key = u"Ingredient %1 (g)"_s.arg(i);
        QString text;
        switch (i % 4) {
        case 0:
            text = QString::number(i % 5000);
            break;
        case 1:
            text = u"%1.%2"_s.arg(i % 700).arg(i % 100, 2, 10, QLatin1Char('0'));
            break;
        case 2:
            text = u"%1,5"_s.arg(i % 90);
            break;
        default:
            text = i % 8 == 3 ? u"abc"_s : u"2.675"_s;
            break;
        }
        rows.push_back({i, {}, key, text});
        if (i % 5 == 0)
            conversions.insert_or_assign(key, 1.03);
    }
    return grid;
}

void total(benchmark::State &state)
{
    ConversionTable conversions;
    const GridSnapshot grid = make_rows(static_cast<int>(state.range(0)), conversions);
    for (auto _ : state) {
        QString text = total_text(total_weight(grid, conversions));
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(total)->Arg(20)->Arg(10'000);

void rescale(benchmark::State &state)
{
    ConversionTable conversions;
    const GridSnapshot grid = make_rows(static_cast<int>(state.range(0)), conversions);
    for (auto _ : state) {
        Rescale result = rescaled_amounts(grid, conversions, 12'345.67);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(rescale)->Arg(20)->Arg(10'000);

} // namespace

BENCHMARK_MAIN();
