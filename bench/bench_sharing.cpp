// Writing the recipe sheet: a usual recipe and a listing far longer than any
// grid holds, to see how the writer grows with the page count.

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
        if (write_sheet(path, sheet))
            state.SkipWithError("the sheet could not be written");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(write_to_file)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
