#pragma once

// The shipped data files, read once, and grids loaded from them the way the
// program loads a recipe: for tests of the rules, without a window.

#include "catalogue/catalogue.h"
#include "catalogue/languages.h"
#include "grid/grid_snapshot.h"
#include "recipes/recipe_loading.h"

#include <QtGlobal>

namespace corvalen::testing {

using namespace Qt::StringLiterals;

// The shipped files, read as the program reads them. Roles and kinds come
// from the data: the tests that read them skip while it has none.
inline const Catalogue &shipped()
{
    static const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    return catalogue;
}

inline const NameList &list_of(const LanguageLists &lists, const QString &language)
{
    const NameList *list = lists.find(language);
    if (!list)
        qFatal("no list for %s", qPrintable(language));
    return *list;
}

// A fresh grid in a language with a recipe loaded through the program's
// loading: every field "0", the default free names, then the recipe's writes.
inline GridSnapshot loaded_grid(const Catalogue &catalogue, const QString &language, const QString &recipe_nl)
{
    const NameList &names = list_of(catalogue.INGREDIENTS, language);
    GridSnapshot grid;
    for (qsizetype i = 0; i < names.size(); ++i)
        grid.rows.push_back({i, {}, names[i], u"0"_s});
    for (int n = 1; n <= EXTRA_INGREDIENTS.size(); ++n)
        grid.rows.push_back({-1, EXTRA_INGREDIENTS[n - 1], default_extra_name(language, n), u"0"_s});

    const qsizetype at = list_of(catalogue.RECIPE_NAMES, KEY_LANGUAGE).indexOf(recipe_nl);
    const QString picked = list_of(catalogue.RECIPE_NAMES, language).at(at);
    for (const RecipeWrite &write : recipe_writes(catalogue, language, picked)) {
        for (GridRow &row : grid.rows) {
            if (row.row_key() != write.row_key)
                continue;
            row.amount_text = write.amount;
            if (!write.extra_name.isEmpty())
                row.name = write.extra_name;
            if (write.cream)
                grid.extra_compositions.insert_or_assign(write.row_key, *catalogue.CREAM_COMPOSITION);
        }
    }
    return grid;
}

} // namespace corvalen::testing
