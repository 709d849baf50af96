/*
 * Turns weighed grid rows into a baker's formula and derives from it the percentages, dough yield,
 * scaling factor and mixer loads. formula_rows pairs each grid row with its weight and make-up,
 * compute_formula sorts those weights into sums by role, and the query methods divide these sums
 * on demand. Bad input travels as NaN or infinity inside the sums; finite() detects it and the
 * queries then return nothing. Scaling goes back through compute_formula rather than multiplying
 * the finished figures, so both paths share one set of rules.
 */
#include "formula/bakers_formula.h"

#include "weights/weights.h"

#include <cmath>
#include <limits>

namespace corvalen {

using namespace Qt::StringLiterals;
using Role = Composition::Role;

bool is_dough_kind(const QString &kind)
{
    return kind != u"choux"_s && kind != u"batter"_s && kind != u"sponge"_s;
}

StarterSplit split_starter(double grams, double hydration_percent)
{
    // The NaN pair flows into starter_flour and starter_water, which makes finite() false and so
    // blanks the percentages of the whole formula, not just the starter's.
    if (!std::isfinite(hydration_percent) || !(hydration_percent >= 0.0)) {
        const double none = std::numeric_limits<double>::quiet_NaN();
        return {none, none};
    }
    // The divisor is at least 100, so it cannot be zero. For 150 g at 50 percent it is 150, giving
    // 100 g of flour and 50 g of water.
    const double parts = 100.0 + hydration_percent;
    return {grams * 100.0 / parts, grams * hydration_percent / parts};
}

bool BakersFormula::finite() const
{
    // fresh_equivalent() is tested as well as its two parts, because tripling a finite instant
    // yeast weight can still overflow. A new sum that feeds a figure belongs in this list too.
    for (const double sum : {dough_weight, base_dough_weight, flour_from_sack, starter_flour, starter_water,
             total_flour, prefermented_flour, base_dough_water, liquid, sugar_added, fat_as_weighed, roll_in,
             fresh_yeast, instant_yeast, salt, inclusions, fresh_equivalent()}) {
        if (!std::isfinite(sum))
            return false;
    }
    return true;
}

std::optional<double> BakersFormula::percent_of_flour(double grams) const
{
    if (!has_flour() || !finite())
        return std::nullopt;
    // With 1000 g of flour rows and 200 g of starter at 100 percent hydration, total flour is 1100
    // g, so the flour rows read 90.9 here but 100 in percent_of_sack.
    const double percent = grams / total_flour * 100.0;
    // Finite operands can still overflow when the flour weight is tiny, so the quotient needs its
    // own test.
    if (!std::isfinite(percent))
        return std::nullopt;
    return percent;
}

std::optional<double> BakersFormula::percent_of_sack(double grams) const
{
    if (!finite() || !(flour_from_sack > 0.0))
        return std::nullopt;
    const double percent = grams / flour_from_sack * 100.0;
    if (!std::isfinite(percent))
        return std::nullopt;
    return percent;
}

std::optional<double> BakersFormula::hydration() const
{
    if (!is_dough)
        return std::nullopt;
    return percent_of_flour(base_dough_water);
}

std::optional<int> BakersFormula::dough_yield() const
{
    if (!is_dough)
        return std::nullopt;
    const std::optional<double> liquid_percent = percent_of_flour(liquid);
    // Leaving room for the 100 added below keeps the rounded result within int; converting a
    // larger double would be undefined behaviour.
    if (!liquid_percent || !(*liquid_percent <= static_cast<double>(std::numeric_limits<int>::max() - 100)))
        return std::nullopt;
    return static_cast<int>(std::lround(100.0 + *liquid_percent));
}

std::optional<double> BakersFormula::roll_in_percent_of_base_dough() const
{
    if (!finite() || !(base_dough_weight > 0.0))
        return std::nullopt;
    const double percent = roll_in / base_dough_weight * 100.0;
    if (!std::isfinite(percent))
        return std::nullopt;
    return percent;
}

std::optional<double> BakersFormula::starter_percent() const
{
    if (!finite() || !(flour_from_sack > 0.0))
        return std::nullopt;
    double starter = 0.0;
    // Starter rows count with their full weight, flour and water together: 200 g against 1000 g of
    // flour rows is 20 percent.
    for (const Line &line : lines) {
        if (line.role == Role::Starter)
            starter += line.grams;
    }
    const double percent = starter / flour_from_sack * 100.0;
    if (!std::isfinite(percent))
        return std::nullopt;
    return percent;
}

BakersFormula compute_formula(const std::vector<FormulaRow> &rows, const FormulaSettings &settings)
{
    BakersFormula formula;
    formula.kind = settings.kind;
    formula.is_dough = is_dough_kind(settings.kind);
    formula.starter_hydration = settings.starter_hydration;
    formula.dough = settings.dough;
    double other_flour = 0.0;
    // One block for every line: a 5,000-row grid would otherwise move its
    // lines a dozen times over at each keystroke.
    formula.lines.reserve(rows.size());
    for (const FormulaRow &row : rows) {
        // Added like the total adds its rows, so the dough weight is the
        // very double the total shows.
        formula.dough_weight += row.grams;
        // Such a row has already entered dough_weight but gets no line. Written as a negated
        // comparison, the test also drops a NaN weight, which by then has made dough_weight NaN
        // and finite() false.
        if (!(row.grams > 0.0))
            continue;
        const Role role = row.composition ? row.composition->role : Role::Other;
        // The values follow the declaration order of Line's fields. Percent stays empty until all
        // sums are known, and water share and yeast hold neutral values for a row without a known
        // composition.
        formula.lines.push_back({row.name, row.grams, role, std::nullopt, 0.0, Composition::Yeast::None, row.position,
            row.extra_key, row.composition, row.unit_grams});
        if (!row.composition)
            continue;
        formula.lines.back().water_share = row.composition->water;
        formula.lines.back().yeast = row.composition->yeast;
        const Composition &c = *row.composition;
        const double g = row.grams;
        switch (role) {
        case Role::Flour:
            formula.flour_from_sack += g;
            break;
        case Role::Starter: {
            // The hydration typed, not the shares, says what the starter holds.
            const StarterSplit split = split_starter(g, settings.starter_hydration);
            formula.starter_flour += split.flour;
            formula.starter_water += split.water;
            break;
        }
        case Role::RollIn:
            formula.roll_in += g;
            break;
        case Role::Inclusion:
            formula.inclusions += g;
            break;
        case Role::Liquid:
            formula.liquid += g;
            break;
        case Role::Fat:
            formula.fat_as_weighed += g;
            break;
        case Role::Sweetener:
            formula.sugar_added += g * c.sugar;
            break;
        case Role::Other:
            break;
        }
        // Whatever a starter, roll-in or inclusion holds is counted above
        // or not at all; every other row brings its shares to the base dough.
        if (role == Role::Starter || role == Role::RollIn || role == Role::Inclusion)
            continue;
        // Flour rows were counted whole in the switch, so adding their flour share here would
        // count them twice. Another row of 100 g with a flour share of 0.4 adds 40 g.
        if (role != Role::Flour)
            other_flour += g * c.flour;
        // Takes the water share, whereas liquid took the whole weight: 500 g of a liquid with a
        // water share of 0.9 adds 450 g here and 500 g there.
        formula.base_dough_water += g * c.water;
        formula.salt += g * c.salt;
        if (c.yeast == Composition::Yeast::Fresh)
            formula.fresh_yeast += g;
        else if (c.yeast == Composition::Yeast::Dry)
            formula.instant_yeast += g;
    }
    formula.base_dough_water += formula.starter_water;
    formula.liquid += formula.starter_water;
    formula.prefermented_flour = formula.starter_flour;
    formula.total_flour = formula.flour_from_sack + formula.starter_flour + other_flour;
    formula.base_dough_weight = formula.dough_weight - formula.roll_in;

    // Has to follow the loop and the totals, since percent_of_sack needs the complete
    // flour_from_sack and checks every sum through finite().
    for (BakersFormula::Line &line : formula.lines)
        line.percent = formula.percent_of_sack(line.grams);

    formula.flour = formula.total_flour;
    formula.water = formula.base_dough_water;
    formula.fat = formula.fat_as_weighed;
    formula.sugar = formula.sugar_added;
    formula.yeast = formula.fresh_equivalent();
    return formula;
}

BakersFormula scaled_formula(const BakersFormula &formula, double factor)
{
    std::vector<FormulaRow> rows;
    rows.reserve(formula.lines.size());
    for (const BakersFormula::Line &line : formula.lines) {
        // Only grams are scaled; unit_grams describes the unit, not the amount. The composition
        // goes along so that compute_formula can assign the roles again.
        rows.push_back(
            {line.name, line.grams * factor, line.composition, line.position, line.extra_key, line.unit_grams});
    }
    return compute_formula(rows, {formula.kind, formula.starter_hydration, formula.dough});
}

std::vector<FormulaRow> formula_rows(
    const GridSnapshot &grid, const Catalogue &catalogue, const ConversionTable &conversions)
{
    std::vector<FormulaRow> rows;
    rows.reserve(grid.rows.size());
    for (const GridRow &row : grid.rows) {
        // Weighing an amount of 1.0 through the same conversion yields the grams in one unit of
        // this row.
        FormulaRow formula_row{row.name, row_weight(read_value(row.amount_text), conversions, row.row_key()), {},
            row.position, row.extra_key, row_weight(1.0, conversions, row.row_key())};
        if (!row.is_extra()) {
            const auto position = static_cast<std::size_t>(row.position);
            // A position beyond the table leaves the composition empty; compute_formula then
            // treats the row as Other, counting its weight but none of its contents.
            if (position < catalogue.COMPOSITIONS.size())
                formula_row.composition = catalogue.COMPOSITIONS[position];
        } else if (const auto known = grid.extra_compositions.find(row.extra_key);
                   known != grid.extra_compositions.end()) {
            formula_row.composition = known->second;
        }
        rows.push_back(std::move(formula_row));
    }
    return rows;
}

BakersFormula formula_of_grid(const GridSnapshot &grid, const Catalogue &catalogue, const ConversionTable &conversions,
    const FormulaSettings &settings)
{
    BakersFormula formula = compute_formula(formula_rows(grid, catalogue, conversions), settings);
    // The grid adds its rows in its own order; a sum of doubles depends on it.
    formula.dough_weight = total_weight(grid, conversions);
    // Derived again because compute_formula subtracted roll_in from its own sum, which may differ
    // in the last bits from the one just stored.
    formula.base_dough_weight = formula.dough_weight - formula.roll_in;
    return formula;
}

BakersFormula formula_of_grid(
    const GridSnapshot &grid, const Catalogue &catalogue, const QString &, const ConversionTable &conversions)
{
    // Three arguments select the overload with default settings: an empty kind, which counts as a
    // dough, and a starter hydration of 100.
    return formula_of_grid(grid, catalogue, conversions);
}

QString percent_text(double percent)
{
    // Two decimals when they still read below 1: 0.996 reads 1.0, not 1.00.
    if (percent > 0.0) {
        // QString::number ignores the locale, so the separator is a point and the prefix test
        // holds: 0.35 gives 0.35, while 0.996 rounds to 1.00 and falls through.
        const QString two = QString::number(percent, 'f', 2);
        if (two.startsWith(u"0."))
            return two;
    }
    return QString::number(percent, 'f', 1);
}

std::optional<double> flour_on_hand_factor(const BakersFormula &formula, double flour_on_hand)
{
    if (!(flour_on_hand > 0.0) || !std::isfinite(flour_on_hand) || !formula.finite()
        || !(formula.flour_from_sack > 0.0))
        return std::nullopt;
    const double factor = flour_on_hand / formula.flour_from_sack;
    // The quotient of two positive numbers can underflow to zero, which would wipe out every
    // amount. Normally 750 g on hand against 500 g gives 1.5.
    if (!std::isfinite(factor) || !(factor > 0.0))
        return std::nullopt;
    return factor;
}

std::optional<int> mixer_loads(double dough_weight_grams, double capacity_kg)
{
    if (!(capacity_kg > 0.0) || !std::isfinite(capacity_kg) || !std::isfinite(dough_weight_grams))
        return std::nullopt;
    // A dough of 12500 g in a 5 kg mixer gives 2.5, rounded up to 3 loads. A negative weight
    // counts as zero and ends as one load.
    const double loads = std::ceil(std::max(0.0, dough_weight_grams) / (capacity_kg * 1000.0));
    // A minute capacity can push the count past int or to infinity, so this precedes the cast.
    if (!(loads <= static_cast<double>(std::numeric_limits<int>::max())))
        return std::nullopt;
    return std::max(1, static_cast<int>(loads));
}

std::optional<MixerPlan> mixer_plan(const BakersFormula &formula, double capacity_kg)
{
    if (!formula.finite())
        return std::nullopt;
    const std::optional<int> loads = mixer_loads(formula.base_dough_weight, capacity_kg);
    if (!loads)
        return std::nullopt;
    MixerPlan plan;
    plan.loads = *loads;
    for (const BakersFormula::Line &line : formula.lines) {
        if (!line.in_base_dough())
            continue;
        BakersFormula::Line per_load = line;
        // Divides the weight alone; the copied percentage still holds because flour shrinks by the
        // same ratio. With 3 loads, a 6000 g line becomes 2000 g.
        per_load.grams = line.grams / *loads;
        plan.per_load.push_back(std::move(per_load));
    }
    return plan;
}

} // namespace corvalen
