#include "formula/bakers_formula.h"

#include "catalogue/languages.h"
#include "weights/weights.h"

#include <cmath>
#include <limits>

namespace corvalen {

using namespace Qt::StringLiterals;

bool BakersFormula::finite() const
{
    for (const double sum : {dough_weight, flour, water, fat, sugar, salt, yeast, prefermented_flour}) {
        if (!std::isfinite(sum))
            return false;
    }
    return true;
}

std::optional<double> BakersFormula::percent_of_flour(double grams) const
{
    if (!has_flour() || !finite())
        return std::nullopt;
    const double percent = grams / flour * 100.0;
    if (!std::isfinite(percent))
        return std::nullopt;
    return percent;
}

BakersFormula compute_formula(const std::vector<FormulaRow> &rows)
{
    BakersFormula formula;
    for (const FormulaRow &row : rows) {
        // Added like the total adds its rows, so the dough weight is the
        // very double the total shows.
        formula.dough_weight += row.grams;
        if (!(row.grams > 0.0))
            continue;
        formula.lines.push_back({row.name, row.grams});
        if (!row.composition)
            continue;
        const Composition &c = *row.composition;
        formula.flour += row.grams * c.flour;
        formula.water += row.grams * c.water;
        formula.fat += row.grams * c.fat;
        formula.sugar += row.grams * c.sugar;
        formula.salt += row.grams * c.salt;
        if (c.yeast != Composition::Yeast::None)
            formula.yeast += row.grams;
        // A starter or another pre-ferment: flour already fermented in water.
        if (c.flour > 0.0 && c.water > 0.0)
            formula.prefermented_flour += row.grams * c.flour;
    }
    return formula;
}

std::vector<FormulaRow> formula_rows(
    const GridSnapshot &grid, const Catalogue &catalogue, const QString &language, const ConversionTable &conversions)
{
    std::vector<FormulaRow> rows;
    rows.reserve(grid.rows.size());
    const QString cream = cream_name(language);
    for (const GridRow &row : grid.rows) {
        FormulaRow formula_row{row.name, row_weight(read_value(row.amount_text), conversions, row.row_key()), {}};
        if (!row.is_extra()) {
            const auto position = static_cast<std::size_t>(row.position);
            if (position < catalogue.COMPOSITIONS.size())
                formula_row.composition = catalogue.COMPOSITIONS[position];
        } else if (row.extra_key == EXTRA_INGREDIENTS.value(0) && row.name.trimmed() == cream) {
            formula_row.composition = catalogue.CREAM_COMPOSITION;
        }
        rows.push_back(std::move(formula_row));
    }
    return rows;
}

BakersFormula formula_of_grid(
    const GridSnapshot &grid, const Catalogue &catalogue, const QString &language, const ConversionTable &conversions)
{
    BakersFormula formula = compute_formula(formula_rows(grid, catalogue, language, conversions));
    // The grid adds its rows in its own order; a sum of doubles depends on it.
    formula.dough_weight = total_weight(grid, conversions);
    return formula;
}

QString percent_text(double percent)
{
    return QString::number(percent, 'f', 1);
}

std::optional<int> mixer_loads(double dough_weight_grams, double capacity_kg)
{
    if (!(capacity_kg > 0.0) || !std::isfinite(capacity_kg) || !std::isfinite(dough_weight_grams))
        return std::nullopt;
    const double loads = std::ceil(std::max(0.0, dough_weight_grams) / (capacity_kg * 1000.0));
    if (!(loads <= static_cast<double>(std::numeric_limits<int>::max())))
        return std::nullopt;
    return std::max(1, static_cast<int>(loads));
}

} // namespace corvalen
