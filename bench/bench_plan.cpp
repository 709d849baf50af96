// Recomputing the day's plan, as its window does on every keystroke: 50
// doughs from the shipped recipes, the levain built in three stages, the
// clock worked back and the weigh-up summed; the arithmetic alone, then the
// window's whole refresh after a keystroke in a line's oven time.

#include "bench_support.h"
#include "catalogue/catalogue.h"
#include "formula/plan.h"
#include "formula/plan_desk.h"
#include "formula/plan_window.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

struct Day {
    Plan plan;
    std::vector<BakersFormula> doughs;
};

// Every shipped recipe in turn until the day holds `lines` doughs: breads
// on the levain, a poolish or a biga, the rest straight.
Day day_of(int lines)
{
    const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    const NameList &recipes = *catalogue.RECIPE_NAMES.find(u"NL"_s);
    const Preferment kinds[] = {Preferment::Levain, Preferment::Poolish, Preferment::Biga, Preferment::None};
    Day day;
    day.plan.levain.stages = {{u"1"_s, u"2"_s, u"1"_s, u"4"_s, u"26"_s}, {u"1"_s, u"2"_s, u"2"_s, u"4"_s, u"25"_s},
        {u"1"_s, u"5"_s, u"5"_s, u"8"_s, u"24"_s}};
    for (int i = 0; i < lines; ++i) {
        const QString &recipe = recipes[i % recipes.size()];
        PlanLine line;
        line.recipe_key = recipe;
        line.products = {{recipe, u"40"_s, u"500"_s, PieceWeight::Baked, u"12"_s},
            {recipe, u"60"_s, u"70"_s, PieceWeight::Baked, u"15"_s}};
        line.dividing_loss = u"2"_s;
        line.mixer = u"spiral %1"_s.arg(i % 3);
        line.mixer_capacity = u"60"_s;
        line.oven_time = u"%1:%2"_s.arg(i % 24).arg((i * 7) % 60, 2, 10, QChar(u'0'));
        line.preferment.kind = catalogue.RECIPE_KINDS.value(recipe) == u"bread"_s ? kinds[i % 4] : Preferment::None;
        line.temperature = {u"24"_s, u"20"_s, u"22"_s, u"24"_s, u""_s, u"14"_s};
        day.plan.lines.push_back(line);
        day.doughs.push_back(*shipped_dough(catalogue, recipe));
    }
    return day;
}

void recompute_plan(benchmark::State &state)
{
    const Day day = day_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PlanResult result = compute_plan(day.plan, day.doughs);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(recompute_plan)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void keystroke_in_the_plan_window(benchmark::State &state)
{
    const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    bench::NoDesktop desktop;
    auto *root = new QWidget;
    const MainWindowParts parts = build_main_window(root, catalogue, desktop, AppOptions{.notice_duration_ms = 1});
    parts.plan_desk->open_plan_window();
    auto *window = root->findChild<PlanWindow *>();
    window->set_plan(day_of(static_cast<int>(state.range(0))).plan);
    QCoreApplication::processEvents();
    auto *oven = window->findChild<QLineEdit *>(u"oven_time_entry"_s);
    bool later = false;
    for (auto _ : state) {
        oven->setText(later ? u"06:05"_s : u"06:00"_s);
        later = !later;
        Q_EMIT oven->textEdited(oven->text());
        QCoreApplication::processEvents();
    }
    delete root;
}
BENCHMARK(keystroke_in_the_plan_window)
    ->Arg(5)
    ->Arg(50)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->MeasureProcessCPUTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::run_widget_benchmarks(argc, argv);
}
