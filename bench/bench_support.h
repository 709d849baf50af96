#pragma once

// What the window benchmarks share: a desktop that never opens a dialog and
// a catalogue of generated names.

#include "catalogue/catalogue.h"
#include "widgets/desktop.h"

#include <optional>

namespace corvalen::bench {

// Answers nothing and runs nothing: a benchmark never opens a dialog.
class NoDesktop final : public Desktop {
public:
    std::optional<QString> ask_text(QWidget *, const QString &, const QString &) override { return std::nullopt; }
    void info(QWidget *, const QString &, const QString &) override { }
    void error(QWidget *, const QString &, const QString &) override { }
    RunResult run(QWidget *, const QString &, const QStringList &) override { return {}; }
    void open_link(const QByteArray &) override { }
};

// A catalogue of `rows` ingredients, named "<code> ingredient <n> (g)" in
// each language, with no conversions and no recipes.
inline Catalogue generated_catalogue(int rows)
{
    using namespace Qt::StringLiterals;
    Catalogue catalogue;
    for (const QString &language : LANGUAGES) {
        NameList names;
        names.reserve(rows);
        for (int i = 0; i < rows; ++i)
            names << u"%1 ingredient %2 (g)"_s.arg(language).arg(i);
        catalogue.INGREDIENTS.insert_or_assign(language, names);
        catalogue.RECIPE_NAMES.insert_or_assign(language, {});
    }
    catalogue.INGREDIENT_MAPS = build_name_maps(catalogue.INGREDIENTS);
    catalogue.CONVERSIONS = build_conversion_tables({}, catalogue.INGREDIENT_MAPS);
    catalogue.RECIPE_MAPS = build_name_maps(catalogue.RECIPE_NAMES);
    return catalogue;
}

} // namespace corvalen::bench
