#pragma once

#include "catalogue/catalogue.h"

#include <QString>

#include <vector>

namespace corvalen {

// One write that loading a recipe makes into the grid.
struct RecipeWrite {
    QString row_key; // the amount field's row key
    QString amount; // in fixed two decimals
    QString extra_name; // for an extra row: the name to write, otherwise empty
    bool cream = false; // the row takes cream: the formula reads it so after any rename
};

// Resolves a recipe picked by its name in a language into the writes that
// load it, in the recipe's order; rows the grid lacks are left to the caller.
std::vector<RecipeWrite> recipe_writes(
    const Catalogue &catalogue, const QString &language, const QString &selected_recipe);

// The kind of dough of a recipe picked by its name in a language, as the
// recipe file states it; empty when it states none or there is no recipe.
QString recipe_kind(const Catalogue &catalogue, const QString &language, const QString &selected_recipe);

} // namespace corvalen
