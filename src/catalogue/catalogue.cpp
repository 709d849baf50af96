#include "catalogue/catalogue.h"

#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <future>

namespace corvalen {

using namespace Qt::StringLiterals;

Catalogue build_catalogue(const QString &data_dir)
{
    IngredientFile ingredients;
    NameMaps ingredient_maps;
    NormalisedNames dutch_keys;
    std::vector<ConversionEntry> conversions;
    NormalisedNames conversion_keys;
    std::pair<Recipes, LanguageLists> recipes;
    NameMaps recipe_maps;

    // One task per file, each with the work that needs only that file. This
    // thread and a second one each take the next task nobody has taken: the
    // ingredient file, most of the work, goes first and the small conversion
    // file last, to whichever thread is free.
    const std::array<std::function<void()>, 3> tasks = {
        [&] {
            ingredients = read_ingredient_file(data_dir);
            ingredient_maps = build_name_maps(ingredients.lists);
            dutch_keys = NormalisedNames(ingredients.lists.value(u"NL"_s));
            dutch_keys.index_first_positions();
        },
        [&] {
            recipes = load_recipes(data_dir);
            recipe_maps = build_name_maps(recipes.second);
        },
        [&] {
            conversions = read_conversion_entries(data_dir);
            conversion_keys = NormalisedNames(conversions);
        },
    };
    std::array<std::exception_ptr, 3> failures;
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
        for (std::size_t task = next++; task < tasks.size(); task = next++) {
            try {
                tasks[task]();
            } catch (...) {
                failures[task] = std::current_exception();
            }
        }
    };
    // The default launch policy works on this thread if no other can start.
    std::future<void> helper = std::async(work);
    work();
    helper.get();
    // A failure is reported for the first file in load order.
    for (const std::size_t task : {0, 2, 1}) {
        if (failures[task])
            std::rethrow_exception(failures[task]);
    }

    Catalogue catalogue;
    catalogue.CONVERSIONS = build_conversion_tables(conversions, conversion_keys, ingredient_maps, dutch_keys);
    catalogue.INGREDIENTS = std::move(ingredients.lists);
    catalogue.COMPOSITIONS = std::move(ingredients.compositions);
    catalogue.CREAM_COMPOSITION = ingredients.cream;
    catalogue.INGREDIENT_MAPS = std::move(ingredient_maps);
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
    const NameList dutch = catalogue.INGREDIENTS.value(u"NL"_s);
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
