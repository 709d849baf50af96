#pragma once

#include "catalogue/data_files.h"

namespace corvalen {

// Reads Corvalen1.xml from the data directory: the ingredient names per
// language. Throws DataFileError on any failure; never returns a partial result.
LanguageLists load_ingredients(const QString &data_dir);

} // namespace corvalen
