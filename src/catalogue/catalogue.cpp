#include "catalogue/catalogue.h"

#include "catalogue/languages.h"
#include "catalogue/task_graph.h"
#include "catalogue/warm_heap.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// How much of its heap each thread of the build has mapped ahead. A cold
// build of large files spends most of its time in page faults; some 0.8
// bytes a byte of the files is most of what the build takes from the heap
// (its large lists come from mappings of their own). Files of a few hundred
// KB touch too few pages to be worth it, and the bound keeps a file padded
// with blanks from costing much memory for nothing.
std::size_t warm_bytes(const QString &data_dir)
{
    constexpr qint64 smallest = 256 << 10;
    constexpr qint64 largest = 16 << 20;
    qint64 file_bytes = 0;
    for (const char *file : {INGREDIENT_FILE, RECIPE_FILE, CONVERSION_FILE})
        file_bytes += QFileInfo(QDir(data_dir), QString::fromLatin1(file)).size();
    return file_bytes < smallest ? 0 : std::size_t(std::min(file_bytes / 10 * 8, largest));
}

} // namespace

Catalogue build_catalogue(const QString &data_dir)
{
    IngredientFile ingredients;
    NameMaps ingredient_maps;
    NormalisedNames dutch_keys;
    std::vector<ConversionEntry> conversions;
    NormalisedNames conversion_keys;
    std::vector<qsizetype> conversion_places;
    std::pair<Recipes, LanguageLists> recipes;
    NameMaps recipe_maps;
    std::vector<ConversionTable> tables(std::size_t(LANGUAGES.size()));

    // The two large files are read in halves, one on each thread, and the
    // conversion file beside them; then both threads work on the lists, and
    // key the conversion tables a few languages each. Opening a file is a
    // task too, so that its failure takes its place in load order.
    std::optional<IngredientFileInHalves> ingredient_file;
    std::optional<RecipeFileInHalves> recipe_file;
    TaskGraph work;
    const std::size_t open_ingredients = work.add([&] { ingredient_file.emplace(data_dir); });
    const std::size_t ingredients_head = work.add([&] { ingredient_file->read_head(); }, {open_ingredients});
    const std::size_t ingredients_tail = work.add([&] { ingredient_file->read_tail(); }, {open_ingredients});
    const std::size_t open_recipes = work.add([&] { recipe_file.emplace(data_dir); });
    const std::size_t recipes_head = work.add([&] { recipe_file->read_head(); }, {open_recipes});
    const std::size_t recipes_tail = work.add([&] { recipe_file->read_tail(); }, {open_recipes});
    const std::size_t read_conversions = work.add([&] {
        conversions = read_conversion_entries(data_dir);
        conversion_keys = NormalisedNames(conversions);
    });
    const std::size_t read_ingredients = work.add(
        [&] {
            ingredients = ingredient_file->take();
            ingredient_file.reset();
        },
        {ingredients_head, ingredients_tail});
    const std::size_t read_recipes = work.add(
        [&] {
            recipes = recipe_file->take();
            recipe_file.reset();
            recipe_maps = build_name_maps(recipes.second);
        },
        {recipes_head, recipes_tail});
    const std::size_t map_ingredients
        = work.add([&] { ingredient_maps = build_name_maps(ingredients.lists); }, {read_ingredients});
    const std::size_t key_dutch_names = work.add(
        [&] {
            dutch_keys = NormalisedNames(ingredients.lists.value(KEY_LANGUAGE));
            dutch_keys.index_first_positions();
        },
        {read_ingredients});
    const std::size_t place_entries = work.add(
        [&] {
            conversion_places = first_places(conversion_keys, dutch_keys);
            // Their memory serves the tables.
            conversion_keys = {};
            dutch_keys = {};
        },
        {read_conversions, key_dutch_names});
    for (std::size_t l = 0; l < tables.size(); ++l) {
        work.add(
            [&, l] {
                tables[l]
                    = build_conversion_table(LANGUAGES[qsizetype(l)], conversions, conversion_places, ingredient_maps);
            },
            {place_entries, map_ingredients});
    }
    work.run([bytes = warm_bytes(data_dir)] { return WarmHeap(bytes); });
    // The failure reported is that of the first file in load order; any
    // other piece fails only when a file did, or for want of memory.
    for (const std::size_t file : {read_ingredients, read_conversions, read_recipes})
        work.rethrow_failure(file);
    for (std::size_t task = 0; task < work.size(); ++task)
        work.rethrow_failure(task);

    Catalogue catalogue;
    catalogue.INGREDIENTS = std::move(ingredients.lists);
    catalogue.COMPOSITIONS = std::move(ingredients.compositions);
    catalogue.CREAM_COMPOSITION = ingredients.cream;
    catalogue.INGREDIENT_MAPS = std::move(ingredient_maps);
    for (std::size_t l = 0; l < tables.size(); ++l)
        catalogue.CONVERSIONS.insert_or_assign(LANGUAGES[qsizetype(l)], std::move(tables[l]));
    catalogue.RECIPES = std::move(recipes.first);
    catalogue.RECIPE_NAMES = std::move(recipes.second);
    catalogue.RECIPE_MAPS = std::move(recipe_maps);
    return catalogue;
}

namespace {

QString names(qsizetype count)
{
    return count == 1 ? u"1 name"_s : u"%1 names"_s.arg(count);
}

} // namespace

void check_catalogue_for_grid(const Catalogue &catalogue)
{
    const QString file = QString::fromLatin1(INGREDIENT_FILE);
    const NameList dutch = catalogue.INGREDIENTS.value(KEY_LANGUAGE);
    for (const auto &[language, list] : catalogue.INGREDIENTS) {
        if (list.size() != dutch.size()) {
            throw DataFileError(file,
                u"the %1 ingredient list has %2 but the NL list has %3; every ingredient needs exactly one name in "
                u"each language"_s.arg(language, names(list.size()), QString::number(dutch.size())));
        }
        // The maps' index of the list knows its repeats and finds the free
        // rows' keys; the first fault in list order is reported.
        std::shared_ptr<const NameIndex> index = catalogue.INGREDIENT_MAPS.index_of(language);
        if (!index || index->names() != list) // maps built from other lists
            index = std::make_shared<const NameIndex>(list);
        qsizetype extra_key = -1;
        for (const QString &key : EXTRA_INGREDIENTS) {
            for (qsizetype p = index->last_below(key, list.size()); p >= 0; p = index->last_below(key, p)) {
                if (extra_key < 0 || p < extra_key)
                    extra_key = p;
            }
        }
        const qsizetype repeat = index->first_repeat();
        if (extra_key >= 0 && (repeat < 0 || extra_key < repeat)) {
            throw DataFileError(file,
                u"the %1 ingredient list holds \"%2\", the key of a free row; rename that ingredient"_s.arg(
                    language, list[extra_key]));
        }
        if (repeat >= 0) {
            throw DataFileError(
                file, u"the %1 ingredient list holds \"%2\" twice"_s.arg(language, quoted_content(list[repeat])));
        }
    }
}

} // namespace corvalen
