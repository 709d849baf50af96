#pragma once

#include "catalogue/conversion_file.h"
#include "catalogue/data_files.h"
#include "catalogue/ingredient_file.h"
#include "catalogue/languages.h"
#include "catalogue/name_maps.h"
#include "catalogue/ordered_map.h"
#include "catalogue/recipe_file.h"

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
    // What each ingredient is made of, by its place in the NL list, and the
    // cream row's; read for the baker's formula, unused by the calculator.
    std::vector<std::optional<Composition>> COMPOSITIONS;
    std::optional<Composition> CREAM_COMPOSITION;
    // Each recipe's kind of dough by its NL name; "" when it states none.
    OrderedMap<QString, QString> RECIPE_KINDS;
};

// Reads the three files in order; throws DataFileError at the first failure.
Catalogue build_catalogue(const QString &data_dir);

// The grid keys its rows by name, so it can only show ingredient lists of
// one length without repeated names, and none named like a free row's key.
// Throws DataFileError naming the ingredient file otherwise.
void check_catalogue_for_grid(const Catalogue &catalogue);

} // namespace corvalen
