/*
 * Turns a recipe's name, as picked in the window's language, into grid writes and a kind of dough.
 * Both lookups first translate the name into KEY_LANGUAGE, under which the recipes are held; the
 * ingredient names then go the opposite way, since the grid keys its ingredient rows by their name
 * in the current language.
 */
#include "recipes/recipe_loading.h"

#include "catalogue/languages.h"
#include "catalogue/numbers.h"

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// The NL name the recipes are held under.
QString recipe_key(const Catalogue &catalogue, const QString &language, const QString &selected_recipe)
{
    return translate_name(name_map(catalogue.RECIPE_MAPS, language, KEY_LANGUAGE), selected_recipe);
}

} // namespace

std::vector<RecipeWrite> recipe_writes(
    const Catalogue &catalogue, const QString &language, const QString &selected_recipe)
{
    const QString key = recipe_key(catalogue, language, selected_recipe);

    std::vector<RecipeWrite> writes;
    const RecipeTable *recipe = catalogue.RECIPES.find(key);
    if (!recipe)
        return writes;

    const NameMap *ingredient_map = name_map(catalogue.INGREDIENT_MAPS, KEY_LANGUAGE, language);
    for (const auto &[name, amount] : *recipe) {
        RecipeWrite write;
        // A free row's key is the same in every language, so it is not translated; the first of
        // them holds cream and gets its name in the language.
        if (EXTRA_INGREDIENTS.contains(name)) {
            write.row_key = name;
            write.cream = name == EXTRA_INGREDIENTS[0];
            write.extra_name = write.cream ? cream_name(language) : name;
        } else {
            write.row_key = translate_name(ingredient_map, name);
        }
        // Text with two decimals, so 12.5 becomes 12.50.
        write.amount = fixed2(amount);
        writes.push_back(std::move(write));
    }
    return writes;
}

QString recipe_kind(const Catalogue &catalogue, const QString &language, const QString &selected_recipe)
{
    return catalogue.RECIPE_KINDS.value(recipe_key(catalogue, language, selected_recipe));
}

} // namespace corvalen
