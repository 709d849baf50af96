// Writing the recipe sheet: a usual recipe and a listing far longer than any
// grid holds, to see how the writer grows with the page count; and the cost
// of one line's encoding.

#include "sharing/recipe_sheet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvalen;

namespace {

RecipeSheet sheet_of(int lines)
{
    RecipeSheet sheet{QStringLiteral("Pain de campagne"), {}, QStringLiteral("Poids total : 1234.5 g")};
    for (int i = 0; i < lines; ++i)
        sheet.listing.append(QStringLiteral("Farine de seigle %1 (g): 125.5").arg(i));
    return sheet;
}

void render_to_memory(benchmark::State &state)
{
    const RecipeSheet sheet = sheet_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::optional<QByteArray> bytes = render_sheet(sheet);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(render_to_memory)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

void write_to_file(benchmark::State &state)
{
    const RecipeSheet sheet = sheet_of(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        if (write_sheet(path, sheet, QStringLiteral("EN")))
            state.SkipWithError("the sheet could not be written");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(write_to_file)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One line into the fonts' encoding, composed first: a line as typed, and
// one whose accents come decomposed.
void encode_line(benchmark::State &state)
{
    const QString line = state.range(0) == 0 ? QStringLiteral("Crème fraîche épaisse (g): 125.5")
                                             : QStringLiteral("Cre\u0300me frai\u0302che e\u0301paisse (g): 125.5");
    for (auto _ : state) {
        QByteArray bytes = to_win_ansi(line);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(encode_line)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
