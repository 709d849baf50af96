#pragma once

#include "catalogue/composition.h"
#include "catalogue/conversion_file.h"
#include "catalogue/conversion_table.h"
#include "catalogue/data_file_error.h"
#include "catalogue/ingredient_file.h"
#include "catalogue/languages.h"
#include "catalogue/name_maps.h"
#include "catalogue/ordered_map.h"
#include "catalogue/recipe_file.h"
#include "catalogue/tables.h"

#include <optional>
#include <vector>

namespace corvalen {

// Everything the program knows from its data files, built once at start and
// read-only afterwards. Each language's lists are held once: the name maps
// are views over them.
struct Catalogue {
    LanguageLists INGREDIENTS;
    NameMaps INGREDIENT_MAPS;
    ConversionTables CONVERSIONS;
    Recipes RECIPES;
    LanguageLists RECIPE_NAMES;
    NameMaps RECIPE_MAPS;
    // What kind of dough or batter each recipe makes ("bread", "choux", ...),
    // under its NL name; RECIPE_KINDS.value(name) is "" for a recipe that
    // gives no kind.
    RecipeKinds RECIPE_KINDS;
    // What each ingredient is made of, by its place in the NL list, and the
    // cream row's; read for the baker's formula, unused by the calculator.
    std::vector<std::optional<Composition>> COMPOSITIONS;
    std::optional<Composition> CREAM_COMPOSITION;
};

// Builds the tables in their order: ingredients, their maps, conversions,
// recipes, their maps. Throws DataFileError at the first failure, a want of
// memory included.
Catalogue build_catalogue(const QString &data_dir);

// The grid keys its rows by name, so it can only show ingredient lists of
// one length without repeated names, and none named like a free row's key.
// Throws DataFileError naming the ingredient file otherwise.
void check_catalogue_for_grid(const Catalogue &catalogue);

} // namespace corvalen
