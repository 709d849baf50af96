#pragma once

#include "catalogue/composition.h"
#include "catalogue/data_files.h"

#include <memory>
#include <optional>
#include <vector>

namespace corvalen {

// Reads Corvalen1.xml from the data directory: the ingredient names per
// language. Throws DataFileError on any failure; never returns a partial result.
LanguageLists load_ingredients(const QString &data_dir);

// Everything the ingredient file holds: the names per language, and what
// each ingredient is made of, where it says so.
struct IngredientFile {
    LanguageLists lists;
    // Parallel to the NL list: the first <composition> of each ingredient.
    std::vector<std::optional<Composition>> compositions;
    // The cream row that a recipe loads into "extra 1" (an <extra> element).
    std::optional<Composition> cream;
};

IngredientFile read_ingredient_file(const QString &data_dir);

template <typename Reader> class XmlFileInHalves;
class IngredientReader;

// The ingredient file read as two halves on two threads: read_head() and
// read_tail() may run at the same time, take() after both (see
// XmlFileInHalves). Throws DataFileError as read_ingredient_file does.
class IngredientFileInHalves {
public:
    explicit IngredientFileInHalves(const QString &data_dir);
    ~IngredientFileInHalves();
    void read_head();
    void read_tail();
    IngredientFile take();

private:
    std::unique_ptr<XmlFileInHalves<IngredientReader>> halves_;
};

} // namespace corvalen
