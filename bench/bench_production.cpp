// Recomputing the production part, as the live tab does on every keystroke:
// the arithmetic for each shipped recipe with a pre-ferment, the water
// temperature and mixer loads, and the whole refresh of the open tab on a
// 5 000-ingredient catalogue with 10 to 5 000 rows holding an amount.

#include "bench_support.h"
#include "catalogue/catalogue.h"
#include "catalogue/languages.h"
#include "formula/production.h"
#include "recipes/recipe_loading.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <benchmark/benchmark.h>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

// Every shipped recipe's formula, loaded as the program loads it.
std::vector<BakersFormula> shipped_formulas()
{
    const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    const NameList &names = *catalogue.INGREDIENTS.find(KEY_LANGUAGE);
    std::vector<BakersFormula> formulas;
    for (const QString &recipe : *catalogue.RECIPE_NAMES.find(KEY_LANGUAGE)) {
        GridSnapshot grid;
        for (qsizetype i = 0; i < names.size(); ++i)
            grid.rows.push_back({i, {}, names[i], u"0"_s});
        for (int n = 1; n <= EXTRA_INGREDIENTS.size(); ++n)
            grid.rows.push_back({-1, EXTRA_INGREDIENTS[n - 1], default_extra_name(KEY_LANGUAGE, n), u"0"_s});
        for (const RecipeWrite &write : recipe_writes(catalogue, KEY_LANGUAGE, recipe)) {
            for (GridRow &row : grid.rows) {
                if (row.row_key() == write.row_key)
                    row.amount_text = write.amount;
            }
        }
        formulas.push_back(formula_of_grid(
            grid, catalogue, *catalogue.CONVERSIONS.find(KEY_LANGUAGE), {catalogue.RECIPE_KINDS.value(recipe), 100.0}));
    }
    return formulas;
}

ProductionInput typical_input(Preferment kind)
{
    ProductionInput input;
    input.order = {u"40"_s, u"500"_s, PieceWeight::Baked, u"12"_s, u"2"_s};
    const PrefermentDefaults defaults = preferment_defaults(kind);
    input.preferment
        = {kind, QString::number(defaults.share), QString::number(defaults.hydration), QString::number(defaults.seed)};
    input.temperature = {u"24"_s, u"30"_s, u"32"_s, u"24"_s, u"14"_s, u"22"_s};
    input.mixer_capacity = u"1,5"_s;
    return input;
}

// All the shipped recipes, each with its production worked out once.
void production_of_shipped_recipes(benchmark::State &state)
{
    const std::vector<BakersFormula> formulas = shipped_formulas();
    const ProductionInput input = typical_input(static_cast<Preferment>(state.range(0)));
    for (auto _ : state) {
        for (const BakersFormula &formula : formulas) {
            Production production = compute_production(formula, input);
            benchmark::DoNotOptimize(production);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(formulas.size()));
}
BENCHMARK(production_of_shipped_recipes)
    ->Arg(static_cast<int>(Preferment::None))
    ->Arg(static_cast<int>(Preferment::Poolish))
    ->Arg(static_cast<int>(Preferment::Levain));

QString recipe_of(int rows)
{
    return u"Recipe of %1 rows"_s.arg(rows);
}

// 5 000 ingredients: flour, water, fresh yeast and others in turn.
const Catalogue &large_catalogue()
{
    static const Catalogue catalogue = [] {
        Catalogue c = bench::large_catalogue_of([](int i) {
            Composition composition;
            if (i % 4 == 0) {
                composition.flour = 1.0;
                composition.role = Composition::Role::Flour;
            } else if (i % 4 == 1) {
                composition.water = 1.0;
                composition.role = Composition::Role::Liquid;
            } else if (i % 4 == 2) {
                composition.yeast = Composition::Yeast::Fresh;
            }
            return composition;
        });
        // Recipes of the first 10 to 5 000 ingredients, to load.
        for (const int size : {10, 100, 1'000, 5'000}) {
            const QString name = recipe_of(size);
            for (const QString &language : LANGUAGES)
                c.RECIPE_NAMES.find(language)->append(name);
            RecipeTable table;
            for (int i = 0; i < size; ++i)
                table.insert_or_assign(c.INGREDIENTS.find(KEY_LANGUAGE)->at(i), 100.0 + i % 400);
            c.RECIPES.insert_or_assign(name, std::move(table));
        }
        c.RECIPE_MAPS = build_name_maps(c.RECIPE_NAMES);
        return c;
    }();
    return catalogue;
}

// The formula window on its production tab with a poolish and a mixer of
// 2 kg, over `filled` rows holding an amount, settled.
struct OpenProduction : bench::OpenFormula {
    explicit OpenProduction(int filled) : OpenFormula(large_catalogue(), filled)
    {
        root->findChild<QTabWidget *>(u"formula_tabs"_s)->setCurrentIndex(1);
        root->findChild<QComboBox *>(u"preferment_menu"_s)->setCurrentIndex(2);
        root->findChild<QLineEdit *>(u"mixer_capacity_entry"_s)->setText(u"2"_s);
        QCoreApplication::processEvents();
    }
};

// A keystroke in a production field: the production part alone follows.
void keystroke_in_production_field(benchmark::State &state)
{
    const OpenProduction window(static_cast<int>(state.range(0)));
    bench::time_keystrokes(state, window.root->findChild<QLineEdit *>(u"friction_entry"_s));
}

// A keystroke in the grid: the formula and its production both follow.
void keystroke_in_amount_with_production(benchmark::State &state)
{
    const OpenProduction window(static_cast<int>(state.range(0)));
    bench::time_keystrokes(state, bench::first_amount(*window.app));
}

// "Rescale the recipe to this dough", the tab in front: every amount of the
// grid rewritten, the formula and its production following. The order
// goes from 40 to 41 pieces and back, so each press changes every amount.
void rescale_to_the_order(benchmark::State &state)
{
    const OpenProduction window(static_cast<int>(state.range(0)));
    auto *pieces = window.root->findChild<QLineEdit *>(u"pieces_entry"_s);
    window.root->findChild<QLineEdit *>(u"piece_weight_entry"_s)->setText(u"500"_s);
    auto *rescale = window.root->findChild<QPushButton *>(u"rescale_order_btn"_s);
    bool more = false;
    for (auto _ : state) {
        state.PauseTiming();
        more = !more;
        pieces->setText(more ? u"41"_s : u"40"_s);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        rescale->click();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The multiplication window's rescale with the formula window open.
void rescale_with_formula_open(benchmark::State &state)
{
    const OpenProduction window(static_cast<int>(state.range(0)));
    bool more = false;
    for (auto _ : state) {
        more = !more;
        window.app->rescale_values(more ? 25'000.0 : 20'000.0);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A recipe of as many rows as hold an amount, loaded with the formula
// window open: the grid reset, then every row of the recipe written.
void load_recipe_with_formula_open(benchmark::State &state)
{
    const OpenProduction window(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        window.app->load_recipe(recipe_of(static_cast<int>(state.range(0))));
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(keystroke_in_production_field)->Apply(bench::filled_rows);
BENCHMARK(keystroke_in_amount_with_production)->Apply(bench::filled_rows);
BENCHMARK(rescale_to_the_order)->Apply(bench::filled_rows);
BENCHMARK(rescale_with_formula_open)->Apply(bench::filled_rows);
BENCHMARK(load_recipe_with_formula_open)->Apply(bench::filled_rows);

} // namespace

int main(int argc, char **argv)
{
    return corvalen::bench::run_widget_benchmarks(argc, argv);
}
