// Building the main window, switching its language and reading its grid
// value on catalogues of 1 000 and 5 000 ingredients. Each should cost
// about the same per row.

#include "bench_support.h"
#include "catalogue/catalogue.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <unistd.h>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

// A main window on a catalogue, built and settled; gone with this value.
class MainWindow {
public:
    explicit MainWindow(Catalogue catalogue)
        : catalogue_(std::move(catalogue))
        , root_(new QWidget)
        , app(new IngredientApp(root_, catalogue_, desktop_, AppOptions{.notice_duration_ms = 1}))
    {
        QCoreApplication::processEvents();
    }
    ~MainWindow() { delete root_; }
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

private:
    const Catalogue catalogue_;
    bench::NoDesktop desktop_;
    QWidget *root_;

public:
    IngredientApp *const app; // owned by the window
};

void construct_main_window(benchmark::State &state)
{
    const Catalogue catalogue = bench::generated_catalogue(static_cast<int>(state.range(0)));
    bench::NoDesktop desktop;
    for (auto _ : state) {
        auto *root = new QWidget;
        new IngredientApp(root, catalogue, desktop, AppOptions{.notice_duration_ms = 1});
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete root;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(construct_main_window)->Arg(1'000)->Arg(5'000)->Unit(benchmark::kMillisecond)->Iterations(2);

void switch_language(benchmark::State &state)
{
    const MainWindow window(bench::generated_catalogue(static_cast<int>(state.range(0))));
    IngredientApp *const app = window.app;
    bool english = false;
    for (auto _ : state) {
        english = !english;
        app->set_language(english ? u"EN"_s : u"FR"_s);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(switch_language)->Arg(1'000)->Arg(5'000)->Unit(benchmark::kMillisecond)->Iterations(4);

void lock_and_unlock(benchmark::State &state)
{
    const MainWindow window(bench::generated_catalogue(static_cast<int>(state.range(0))));
    IngredientApp *const app = window.app;
    for (auto _ : state) {
        app->disable_ui_elements();
        app->enable_ui_elements();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(lock_and_unlock)->Arg(1'000)->Arg(5'000)->Unit(benchmark::kMillisecond)->Iterations(4);

// The grid value that every reader of the rows builds: one pass over the
// rows, no widget walked beyond each row's fields.
void grid_snapshot(benchmark::State &state)
{
    const MainWindow window(bench::generated_catalogue(static_cast<int>(state.range(0))));
    IngredientApp *const app = window.app;
    for (auto _ : state) {
        GridSnapshot grid = app->grid_snapshot();
        benchmark::DoNotOptimize(grid);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(grid_snapshot)->Arg(1'000)->Arg(5'000)->Unit(benchmark::kMicrosecond);

long resident_kib()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// A long session on the shipped data: recipe loads and language switches
// must not pile anything up. Reports the growth of the resident set.
void long_session(benchmark::State &state)
{
    const MainWindow window(build_catalogue(QCoreApplication::applicationDirPath() + u"/../bin"_s));
    IngredientApp *const app = window.app;
    const NameList recipes = app->get_recipe_names();
    auto one_round = [&](int i) {
        app->open_recipe_window();
        app->load_recipe(recipes[i % recipes.size()]);
        app->on_recipe_window_close();
        app->set_language(LANGUAGES[i % LANGUAGES.size()]);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 50; ++i) // warm up: caches, fonts, translations
        one_round(i);
    const long before = resident_kib();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            one_round(i);
    }
    state.counters["growth_KiB"] = static_cast<double>(resident_kib() - before);
}
BENCHMARK(long_session)->Arg(1'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return corvalen::bench::run_widget_benchmarks(argc, argv);
}
