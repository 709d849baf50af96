#pragma once

#include "catalogue/ordered_map.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvalen {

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
using RecipeTable = OrderedMap<QString, double>; // ingredient name -> amount
using Recipes = OrderedMap<QString, RecipeTable>; // NL recipe name -> table
using RecipeKinds = QHash<QString, QString>; // NL recipe name -> kind ("bread", "choux", ...)

struct ConversionEntry {
    QString name;
    double factor = 1.0;
};

} // namespace corvalen
