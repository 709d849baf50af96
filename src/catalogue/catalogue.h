#pragma once

#include "catalogue/data_files.h"
#include "catalogue/languages.h"

namespace corvalen {

// Everything the program knows from its data files, built once at start and
// read-only afterwards.
struct Catalogue {
    LanguageLists INGREDIENTS;
    NameMaps INGREDIENT_MAPS;
    ConversionTables CONVERSIONS;
    Recipes RECIPES;
    LanguageLists RECIPE_NAMES;
    NameMaps RECIPE_MAPS;
};

// The map for every ordered pair of two different languages, pairing the
// lists position by position up to the end of the shorter one.
NameMaps build_name_maps(const LanguageLists &lists);

// Keys each conversion entry per language: NL as the entry spells it, the
// other languages through the first NL ingredient with the same normalised name.
ConversionTables build_conversion_tables(const std::vector<ConversionEntry> &entries, const NameMaps &ingredient_maps);

// The map for a pair of languages, or nullptr when source and target are
// the same language: then every name maps to itself.
const NameMap *name_map(const NameMaps &maps, const QString &source, const QString &target);

// A name through such a map: its partner, or the name itself where there is
// no map (same language) or the map lacks it.
QString translate_name(const NameMap *map, const QString &name);

// Reads the three files in order; throws DataFileError at the first failure.
Catalogue build_catalogue(const QString &data_dir);

// The grid keys its rows by name, so it can only show ingredient lists of
// one length without repeated names. Throws DataFileError naming the
// ingredient file otherwise.
void check_catalogue_for_grid(const Catalogue &catalogue);

} // namespace corvalen
