#pragma once

#include "catalogue/composition.h"
#include "catalogue/tables.h"

#include <optional>
#include <vector>

namespace corvalen {

class XmlAttributes;

// Everything the ingredient file holds: the names per language, and what
// each ingredient is made of, where it says so.
struct IngredientFile {
    LanguageLists lists;
    // Parallel to the NL list: the first <composition> of each ingredient.
    std::vector<std::optional<Composition>> compositions;
    // The cream row that a recipe loads into "extra 1" (an <extra> element).
    std::optional<Composition> cream;
};

// The ingredient file, in the data directory.
inline constexpr auto INGREDIENT_FILE = "Corvalen1.xml";

// Reads Corvalen1.xml from the data directory. Throws DataFileError on any
// failure; never returns a partial result.
IngredientFile read_ingredient_file(const QString &data_dir);

// The ingredient names per language from Corvalen1.xml, as above.
LanguageLists load_ingredients(const QString &data_dir);

// A <composition> element's attributes, or nothing when one of them is not
// a share from 0 to 1, the shares add up to more than 1, or the yeast or
// the role is not one of its words. Such an ingredient counts only by its
// weight.
std::optional<Composition> read_composition(const XmlAttributes &attributes);

} // namespace corvalen
