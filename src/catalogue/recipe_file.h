#pragma once

#include "catalogue/data_files.h"

#include <memory>
#include <utility>

namespace corvalen {

// Reads Corvalen2.xml from the data directory: the recipes' tables under
// their NL names, and the recipe names per language. Throws DataFileError on
// any failure; never returns a partial result.
std::pair<Recipes, LanguageLists> load_recipes(const QString &data_dir);

template <typename Reader> class XmlFileInHalves;
class RecipeReader;

// The recipe file read as two halves on two threads: read_head() and
// read_tail() may run at the same time, take() after both (see
// XmlFileInHalves). Throws DataFileError as load_recipes does.
class RecipeFileInHalves {
public:
    explicit RecipeFileInHalves(const QString &data_dir);
    ~RecipeFileInHalves();
    void read_head();
    void read_tail();
    std::pair<Recipes, LanguageLists> take();

private:
    std::unique_ptr<XmlFileInHalves<RecipeReader>> halves_;
};

} // namespace corvalen
