#pragma once

#include "catalogue/tables.h"

#include <QHash>

namespace corvalen {

// Everything the recipe file holds.
struct RecipeFile {
    Recipes recipes; // under their NL names
    LanguageLists names; // the recipe names per language
    RecipeKinds kinds; // NL name -> kind, for the recipes that give one
};

// The recipe file, in the data directory.
inline constexpr auto RECIPE_FILE = "Corvalen2.xml";

// Reads Corvalen2.xml from the data directory. Throws DataFileError on any
// failure; never returns a partial result.
RecipeFile load_recipes(const QString &data_dir);

} // namespace corvalen
