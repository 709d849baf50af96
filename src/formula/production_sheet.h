#pragma once

#include "formula/costs.h"
#include "formula/production.h"
#include "sharing/recipe_sheet.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <vector>

namespace corvalen {

// The name a production line shows in a language: the grid row's own name,
// or the build's words for the lines the build adds.
QString production_line_name(const ProductionLine &line, Preferment kind, const QString &language);

// The locale a language writes its dates in.
QLocale date_locale(const QString &language);
// The day a sheet is for, written out in a language ("vendredi 18 décembre 2026").
QString made_for_text(QDate date, const QString &language);
// The format a date is typed in, in a language, with the year in four digits.
QString date_field_format(const QString &language);

// The pre-ferment's name in a language ("Poolish", "Levain", ...).
QString preferment_name(Preferment kind, const QString &language);

// Everything the wall sheet shows: the dough is the production's, the
// order's when one stands.
struct ProductionSheet {
    QString title; // the dough's name
    QString language;
    ProductionInput input;
    Production production;
    // What the dough costs, when a price list is in use; without one the
    // sheet has no costs at all.
    std::optional<DoughCost> costs{};
};

// The production sheet on A4 pages: the dough's name and kind, the overall
// formula in baker's % and grams beside the pre-ferment and the final dough,
// the build, the final dough per mixer load, the water temperature and ice,
// the order, what it costs when a price list is in use, and the dough's
// figures, in the sheet's language.
std::vector<SheetPage> production_sheet_pages(const ProductionSheet &sheet);

} // namespace corvalen
