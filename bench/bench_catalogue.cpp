// Building the catalogue from files of growing size. Every step of the build
// should be linear in the number of ingredients: 10 times the ingredients,
// about 10 times the time.

#include "catalogue/catalogue.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

using namespace corvalen;

namespace {

// Fixed while the ingredient count grows: the recipe file has 1000 * 10 = 10 000 ingredient lines
// at every size, so its reading adds a roughly constant share to the whole build.
constexpr int RECIPES = 1000;
constexpr int INGREDIENTS_PER_RECIPE = 10;

const char *const OTHER_LANGUAGES[] = {"FR", "EN", "DE", "ES", "IT"};

// The escaped bytes are ë in UTF-8, the encoding the XML headers declare. The index keeps each
// name distinct, and the three files must share this spelling for their entries to meet.
QByteArray dutch_name(int i)
{
    return "Ingredi\xc3\xabnt " + QByteArray::number(i) + " (g)";
}

// The base goes into the XML unescaped, so it must hold no markup characters such as & or <.
QByteArray translations(const QByteArray &base)
{
    QByteArray xml = "    <translations>\n";
    for (const char *language : OTHER_LANGUAGES)
        xml += "      <translation lang=\"" + QByteArray(language) + "\">" + base + " " + language + "</translation>\n";
    return xml + "    </translations>\n";
}

QByteArray ingredient_file(int count)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ingredients>\n";
    for (int i = 0; i < count; ++i)
        xml += "  <ingredient name=\"" + dutch_name(i) + "\">\n" + translations(dutch_name(i)) + "  </ingredient>\n";
    return xml + "</ingredients>\n";
}

// Half the entries spell the Dutch name exactly, half only match it once
// normalised, so both ways of keying are exercised.
QByteArray conversion_file(int count)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<conversions>\n";
    for (int i = 0; i < count; ++i) {
        // Entry 2 repeats the Dutch name as it stands; entry 3 becomes "INGREDIËNT 3", in capitals
        // and without the " (g)", so an exact lookup misses it.
        const QByteArray name = i % 2 == 0 ? dutch_name(i) : "INGREDI\xc3\x8bNT " + QByteArray::number(i);
        xml += "  <ingredient name=\"" + name + "\"><conversion factor=\"" + QByteArray::number(1.0 + i * 1e-3)
            + "\"/></ingredient>\n";
    }
    return xml + "</conversions>\n";
}

QByteArray recipe_file(int ingredient_count)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recipes>\n";
    for (int r = 0; r < RECIPES; ++r) {
        const QByteArray name = "Recept " + QByteArray::number(r);
        xml += "  <recipe name=\"" + name + "\">\n" + translations(name) + "    <ingredients>\n";
        for (int k = 0; k < INGREDIENTS_PER_RECIPE; ++k) {
            // The modulo keeps every reference inside the ingredient file. The largest sum is 999
            // * 7 + 9 * 131 = 8172: with 1 000 ingredients it wraps to 172, with 10 000 or more
            // nothing wraps. At the sizes registered below, the ten picks of one recipe are all
            // different.
            const int ingredient = (r * 7 + k * 131) % ingredient_count;
            xml += "      <ingredient name=\"" + dutch_name(ingredient) + "\" amount=\"" + QByteArray::number(k * 12.5)
                + "\"/>\n";
        }
        xml += "    </ingredients>\n  </recipe>\n";
    }
    return xml + "</recipes>\n";
}

// A short write counts as failure. The file is flushed and closed when it goes out of scope,
// before the caller goes on to read it.
bool write_file(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The data directory for a number of ingredients, written on first use.
QString data_dir(int ingredient_count)
{
    // Static because the library may call a benchmark function several times while it settles the
    // iteration count, and several benchmarks use the same size. The directories stay until the
    // program ends, when their destructors remove them.
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    auto &dir = dirs[ingredient_count];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid()
            || !write_file(dir->filePath(QStringLiteral("Corvalen1.xml")), ingredient_file(ingredient_count))
            || !write_file(dir->filePath(QStringLiteral("Corvalen2.xml")), recipe_file(ingredient_count))
            || !write_file(dir->filePath(QStringLiteral("Corvalen3.xml")), conversion_file(ingredient_count)))
            return {};
    }
    return dir->path();
}

void build_catalogue_from_files(benchmark::State &state)
{
    const int ingredient_count = static_cast<int>(state.range(0));
    const QString dir = data_dir(ingredient_count);
    if (dir.isEmpty()) {
        // SkipWithError only marks the run as failed; the return is what keeps the loop from
        // starting.
        state.SkipWithError("could not write the data files");
        return;
    }
    for (auto _ : state) {
        // The catalogue is destroyed at the end of each pass, so the time includes freeing it.
        Catalogue catalogue = build_catalogue(dir);
        benchmark::DoNotOptimize(catalogue);
    }
    // Counted in ingredients, so a linear build shows about the same items per second at each
    // size.
    state.SetItemsProcessed(state.iterations() * ingredient_count);
}

// The steps of the build one by one, to tell which one grows faster than
// the ingredient count when the whole does.
void read_ingredient_file(benchmark::State &state)
{
    const QString dir = data_dir(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(load_ingredients(dir));
}

void build_ingredient_maps(benchmark::State &state)
{
    // Loaded before the loop, so the file reading stays out of the time.
    const LanguageLists lists = load_ingredients(data_dir(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(build_name_maps(lists));
}

void read_conversion_file(benchmark::State &state)
{
    const QString dir = data_dir(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(read_conversion_entries(dir));
}

void key_conversion_tables(benchmark::State &state)
{
    const QString dir = data_dir(static_cast<int>(state.range(0)));
    // Maps and entries are both made once up front; the loop times the keying alone, over exact
    // and normalised names in equal parts.
    const NameMaps maps = build_name_maps(load_ingredients(dir));
    const std::vector<ConversionEntry> entries = read_conversion_entries(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(build_conversion_tables(entries, maps));
}

BENCHMARK(build_catalogue_from_files)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
// The steps run at two sizes a factor of ten apart, so the ratio of their times shows the growth
// directly.
BENCHMARK(read_ingredient_file)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(build_ingredient_maps)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(read_conversion_file)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(key_conversion_tables)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

// Stands outside the unnamed namespace because it defines main(), which must be global.
BENCHMARK_MAIN();
