#pragma once

#include "catalogue/ordered_map.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>

namespace corvalen {

inline constexpr auto INGREDIENT_FILE = "Corvalen1.xml";
inline constexpr auto RECIPE_FILE = "Corvalen2.xml";
inline constexpr auto CONVERSION_FILE = "Corvalen3.xml";

// A data file that could not be read. The entry shows message() in English
// and ends the program.
struct DataFileError : std::runtime_error {
    DataFileError(QString file_name, QString error_text);
    [[nodiscard]] QString message() const;

    QString file; // bare name, such as Corvalen1.xml
    QString error; // what went wrong, the "{error}" of the message
};

struct LanguagePair {
    QString source;
    QString target;
    friend bool operator==(const LanguagePair &, const LanguagePair &) = default;
};
inline size_t qHash(const LanguagePair &pair, size_t seed = 0)
{
    return qHashMulti(seed, pair.source, pair.target);
}

using NameList = QStringList;
using LanguageLists = OrderedMap<QString, NameList>; // language code -> names
using NameMap = OrderedMap<QString, QString>;
using NameMaps = QHash<LanguagePair, NameMap>;
using ConversionTable = OrderedMap<QString, double>;
using ConversionTables = OrderedMap<QString, ConversionTable>; // language code -> table
using RecipeTable = OrderedMap<QString, double>; // ingredient name -> amount
using Recipes = OrderedMap<QString, RecipeTable>; // NL recipe name -> table

struct ConversionEntry {
    QString name;
    double factor = 1.0;
};

// The readers take the directory that holds the data files and throw
// DataFileError on any failure; they never return a partial result.
LanguageLists load_ingredients(const QString &data_dir);
std::vector<ConversionEntry> read_conversion_entries(const QString &data_dir);
ConversionTables load_conversions(const QString &data_dir, const NameMaps &ingredient_maps);
std::pair<Recipes, LanguageLists> load_recipes(const QString &data_dir);

// Removes every "(g)" / "(ml)" marker (any letter case) with the white space
// around it, then lower-cases. Links conversion names to ingredient names.
QString normalize_ingredient_name(const QString &name);

} // namespace corvalen
