// Recomputing the baker's formula, as a live window does on every keystroke:
// the arithmetic alone on a real dough of 20 rows and on 10 000 rows, and
// the whole refresh of the open window on a 5 000-ingredient catalogue with
// 10 to 5 000 rows holding an amount.

#include "bench_support.h"
#include "catalogue/catalogue.h"
#include "formula/bakers_formula.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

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

// 5 000 ingredients; one in five is flour, one in five water, the rest other.
const Catalogue &large_catalogue()
{
    static const Catalogue catalogue = bench::large_catalogue_of([](int i) {
        Composition composition;
        composition.flour = i % 5 == 0 ? 1.0 : 0.0;
        composition.water = i % 5 == 1 ? 1.0 : 0.0;
        return composition;
    });
    return catalogue;
}

void keystroke_in_amount(benchmark::State &state)
{
    const bench::OpenFormula window(large_catalogue(), static_cast<int>(state.range(0)));
    bench::time_keystrokes(state, bench::first_amount(*window.app));
}

void keystroke_in_mixer_capacity(benchmark::State &state)
{
    const bench::OpenFormula window(large_catalogue(), static_cast<int>(state.range(0)));
    auto *field = window.root->findChild<QLineEdit *>(u"mixer_capacity_entry"_s);
    field->setText(u"2"_s);
    QCoreApplication::processEvents();
    bench::time_keystrokes(state, field);
}

BENCHMARK(keystroke_in_amount)->Apply(bench::filled_rows);
BENCHMARK(keystroke_in_mixer_capacity)->Apply(bench::filled_rows);

} // namespace

int main(int argc, char **argv)
{
    return corvalen::bench::run_widget_benchmarks(argc, argv);
}
