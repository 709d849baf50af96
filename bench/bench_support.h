#pragma once

// What the window benchmarks share: a desktop that never opens a dialog, a
// catalogue of generated names, the formula window open on a filled grid,
// a keystroke, and a main() for widgets without a display.

#include "app/startup.h"
#include "catalogue/catalogue.h"
#include "formula/formula_desk.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <optional>

namespace corvalen::bench {

// Answers nothing and runs nothing: a benchmark never opens a dialog.
class NoDesktop final : public Desktop {
public:
    std::optional<QString> ask_text(QWidget *, const QString &, const QString &) override { return std::nullopt; }
    void info(QWidget *, const QString &, const QString &) override { }
    void error(QWidget *, const QString &, const QString &) override { }
    bool ask_yes_no(QWidget *, const QString &, const QString &) override { return false; }
    std::optional<QString> save_file(QWidget *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> open_file(QWidget *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    RunResult run(QWidget *, const QString &, const QStringList &) override { return {}; }
    void open_link(const QByteArray &) override { }
};

// A catalogue of `rows` ingredients, named "<code> ingredient <n> (g)" in
// each language, with no conversions and no recipes.
inline Catalogue generated_catalogue(int rows)
{
    using namespace Qt::StringLiterals;
    Catalogue catalogue;
    for (const QString &language : LANGUAGES) {
        NameList names;
        names.reserve(rows);
        for (int i = 0; i < rows; ++i)
            names << u"%1 ingredient %2 (g)"_s.arg(language).arg(i);
        catalogue.INGREDIENTS.insert_or_assign(language, names);
        catalogue.RECIPE_NAMES.insert_or_assign(language, {});
    }
    catalogue.INGREDIENT_MAPS = build_name_maps(catalogue.INGREDIENTS);
    catalogue.CONVERSIONS = build_conversion_tables({}, catalogue.INGREDIENT_MAPS);
    catalogue.RECIPE_MAPS = build_name_maps(catalogue.RECIPE_NAMES);
    return catalogue;
}

// The 5 000 ingredients the window benchmarks type into, each made of what
// composition_of(its index) says.
template <typename CompositionOf> Catalogue large_catalogue_of(CompositionOf composition_of)
{
    constexpr int rows = 5'000;
    Catalogue catalogue = generated_catalogue(rows);
    for (int i = 0; i < rows; ++i)
        catalogue.COMPOSITIONS.push_back(composition_of(i));
    return catalogue;
}

// The main window on a catalogue with the first `filled` rows holding an
// amount, and the formula window open beside it, settled.
struct OpenFormula {
    OpenFormula(const Catalogue &catalogue, int filled)
        : root(new QWidget), parts(build_main_window(root, catalogue, desktop, AppOptions{.notice_duration_ms = 1}))
    {
        using namespace Qt::StringLiterals;
        QCoreApplication::processEvents();
        const NameList &names = app->get_ingredients();
        for (int i = 0; i < filled; ++i)
            app->entries.value(names[i])->setText(QString::number(100 + i % 400));
        parts.formula_desk->open_formula_window();
        QCoreApplication::processEvents();
    }
    ~OpenFormula() { delete root; }
    OpenFormula(const OpenFormula &) = delete;
    OpenFormula &operator=(const OpenFormula &) = delete;

    NoDesktop desktop;
    QWidget *root;
    MainWindowParts parts;
    IngredientApp *app = parts.app;
};

// Times keystrokes into a field, each with the refresh it brings until it
// shows: a "5" typed, then taken back at the next, in turn. Counted per row
// holding an amount.
inline void time_keystrokes(benchmark::State &state, QLineEdit *field)
{
    using namespace Qt::StringLiterals;
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            field->backspace();
        else
            field->insert(u"5"_s);
        typed = !typed;
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The grid's first amount field.
inline QLineEdit *first_amount(const IngredientApp &app)
{
    return app.entries.value(app.get_ingredients().first());
}

// 10 to 5 000 rows holding an amount, twenty timed keystrokes each. The
// CPU is the whole process's: with the accessibility bridge on, its D-Bus
// thread works for every event too.
inline void filled_rows(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(10)
        ->Arg(100)
        ->Arg(1'000)
        ->Arg(5'000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20)
        ->MeasureProcessCPUTime();
}

// Runs the benchmarks with widgets and no display: the figures are the
// program's own work.
inline int run_widget_benchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace corvalen::bench
