#include "catalogue/catalogue.h"

#include <QSet>

namespace corvalen {

using namespace Qt::StringLiterals;

Catalogue build_catalogue(const QString &data_dir)
{
    Catalogue catalogue;
    catalogue.INGREDIENTS = load_ingredients(data_dir);
    catalogue.INGREDIENT_MAPS = build_name_maps(catalogue.INGREDIENTS);
    catalogue.CONVERSIONS = load_conversions(data_dir, catalogue.INGREDIENT_MAPS);
    auto [recipes, recipe_names] = load_recipes(data_dir);
    catalogue.RECIPES = std::move(recipes);
    catalogue.RECIPE_NAMES = std::move(recipe_names);
    catalogue.RECIPE_MAPS = build_name_maps(catalogue.RECIPE_NAMES);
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
        QSet<QString> seen;
        seen.reserve(list.size());
        for (const QString &name : list) {
            // A row named like a free row's key would share its field.
            if (EXTRA_INGREDIENTS.contains(name)) {
                throw DataFileError(file,
                    u"the %1 ingredient list holds \"%2\", the key of a free row; rename that ingredient"_s.arg(
                        language, name));
            }
            if (seen.contains(name)) {
                throw DataFileError(
                    file, u"the %1 ingredient list holds \"%2\" twice"_s.arg(language, quoted_content(name)));
            }
            seen.insert(name);
        }
    }
}

} // namespace corvalen
