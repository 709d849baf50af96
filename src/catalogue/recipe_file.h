#pragma once

#include "catalogue/data_files.h"

#include <utility>

namespace corvalen {

// Reads Corvalen2.xml from the data directory: the recipes' tables under
// their NL names, and the recipe names per language. Throws DataFileError on
// any failure; never returns a partial result.
std::pair<Recipes, LanguageLists> load_recipes(const QString &data_dir);

} // namespace corvalen
