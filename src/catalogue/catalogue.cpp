/*
 * Builds the catalogue in dependent steps and checks that its ingredient lists can key a grid.
 * Each step runs inside reading_file under the name of its data file, and moves what was read into
 * the one Catalogue before maps are made from it. The check is a separate call, made on the
 * finished catalogue, and it throws at the first fault it meets.
 */
#include "catalogue/catalogue.h"

#include "catalogue/languages.h"

namespace corvalen {

using namespace Qt::StringLiterals;

Catalogue build_catalogue(const QString &data_dir)
{
    Catalogue catalogue;
    reading_file(INGREDIENT_FILE, [&] {
        IngredientFile ingredients = read_ingredient_file(data_dir);
        catalogue.INGREDIENTS = std::move(ingredients.lists);
        catalogue.COMPOSITIONS = std::move(ingredients.compositions);
        catalogue.CREAM_COMPOSITION = ingredients.cream;
        // Built from the catalogue's own lists, after the move, and before the conversions, which
        // look names up through these maps.
        catalogue.INGREDIENT_MAPS = build_name_maps(catalogue.INGREDIENTS);
    });
    reading_file(
        CONVERSION_FILE, [&] { catalogue.CONVERSIONS = load_conversions(data_dir, catalogue.INGREDIENT_MAPS); });
    reading_file(RECIPE_FILE, [&] {
        RecipeFile recipes = load_recipes(data_dir);
        catalogue.RECIPES = std::move(recipes.recipes);
        catalogue.RECIPE_NAMES = std::move(recipes.names);
        catalogue.RECIPE_KINDS = std::move(recipes.kinds);
        catalogue.RECIPE_MAPS = build_name_maps(catalogue.RECIPE_NAMES);
    });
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
    // The NL list sets the length the other languages are held to.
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
            // Walks down from the last place of the key to its first: a key at 7 and 3 gives 7,
            // then 3, then -1, so extra_key ends at 3.
            for (qsizetype p = index->last_below(key, list.size()); p >= 0; p = index->last_below(key, p)) {
                if (extra_key < 0 || p < extra_key)
                    extra_key = p;
            }
        }
        const qsizetype repeat = index->first_repeat();
        // A free row's key at 3 is reported before a repeat at 5; at the same position the repeat
        // is reported.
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
