#pragma once

#include "catalogue/catalogue.h"

#include <utility>
#include <vector>

namespace corvalen::testing {

using namespace Qt::StringLiterals;

// A recipe for an in-memory catalogue: its name per language (LANGUAGES
// order) and its amounts under NL ingredient names or extra keys.
struct FixtureRecipe {
    QStringList names;
    std::vector<std::pair<QString, double>> amounts;
};

// Builds the catalogue tables from lists, as the readers would from files.
inline Catalogue make_catalogue(const std::vector<QStringList> &ingredient_names_per_language,
    const std::vector<ConversionEntry> &conversions = {}, const std::vector<FixtureRecipe> &recipes = {})
{
    Catalogue catalogue;
    for (qsizetype i = 0; i < LANGUAGES.size(); ++i) {
        catalogue.INGREDIENTS.insert_or_assign(
            LANGUAGES[i], ingredient_names_per_language[static_cast<std::size_t>(i)]);
        catalogue.RECIPE_NAMES.insert_or_assign(LANGUAGES[i], {});
    }
    catalogue.INGREDIENT_MAPS = build_name_maps(catalogue.INGREDIENTS);
    catalogue.CONVERSIONS = build_conversion_tables(conversions, catalogue.INGREDIENT_MAPS);
    for (const FixtureRecipe &recipe : recipes) {
        for (qsizetype i = 0; i < LANGUAGES.size(); ++i)
            catalogue.RECIPE_NAMES.find(LANGUAGES[i])->append(recipe.names[i]);
        RecipeTable table;
        for (const auto &[name, amount] : recipe.amounts)
            table.insert_or_assign(name, amount);
        catalogue.RECIPES.insert_or_assign(recipe.names[0], std::move(table));
    }
    catalogue.RECIPE_MAPS = build_name_maps(catalogue.RECIPE_NAMES);
    return catalogue;
}

// Four ingredients in the six languages (NL, FR, EN, DE, ES, IT).
inline std::vector<QStringList> four_ingredients()
{
    return {
        {u"Bloem (g)"_s, u"Water (ml)"_s, u"Zout (g)"_s, u"Gist (g)"_s},
        {u"Farine (g)"_s, u"Eau (ml)"_s, u"Sel (g)"_s, u"Levure (g)"_s},
        {u"Flour (g)"_s, u"Water (ml)"_s, u"Salt (g)"_s, u"Yeast (g)"_s},
        {u"Mehl (g)"_s, u"Wasser (ml)"_s, u"Salz (g)"_s, u"Hefe (g)"_s},
        {u"Harina (g)"_s, u"Agua (ml)"_s, u"Sal (g)"_s, u"Levadura (g)"_s},
        {u"Farina (g)"_s, u"Acqua (ml)"_s, u"Sale (g)"_s, u"Lievito (g)"_s},
    };
}

// The four ingredients, milk-like water at 1.03 g/ml, and two recipes.
inline Catalogue standard_catalogue()
{
    return make_catalogue(four_ingredients(), {{u"Water (ml)"_s, 1.03}},
        {
            {{u"Wit brood"_s, u"Pain blanc"_s, u"White bread"_s, u"Weißbrot"_s, u"Pan blanco"_s, u"Pane bianco"_s},
                {{u"Bloem (g)"_s, 1000}, {u"Water (ml)"_s, 620}, {u"Zout (g)"_s, 20}, {u"Gist (g)"_s, 2.675}}},
            {{u"Room taart"_s, u"Tarte à la crème"_s, u"Cream tart"_s, u"Sahnetorte"_s, u"Tarta de nata"_s,
                 u"Torta alla panna"_s},
                {{u"Bloem (g)"_s, 250}, {u"extra 1"_s, 200}, {u"extra 2"_s, 50}, {u"Suiker (g)"_s, 80}}},
        });
}

} // namespace corvalen::testing
