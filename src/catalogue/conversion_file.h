#pragma once

#include "catalogue/conversion_table.h"
#include "catalogue/name_maps.h"
#include "catalogue/tables.h"

#include <vector>

namespace corvalen {

// The conversion file, in the data directory.
inline constexpr auto CONVERSION_FILE = "Corvalen3.xml";

// Reads Corvalen3.xml from the data directory: one entry per ingredient
// element with a name, in file order. Throws DataFileError on any failure.
std::vector<ConversionEntry> read_conversion_entries(const QString &data_dir);

// Keys each conversion entry per language: NL as the entry spells it, the
// other languages through the first NL ingredient with the same normalised
// name.
ConversionTables build_conversion_tables(const std::vector<ConversionEntry> &entries, const NameMaps &ingredient_maps);

// The conversion tables from Corvalen3.xml; needs the ingredient maps.
ConversionTables load_conversions(const QString &data_dir, const NameMaps &ingredient_maps);

} // namespace corvalen
