#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/composition.h"
#include "grid/grid_snapshot.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvalen {

// One row of the grid as the formula reads it: its name as the grid shows
// it, its weight in grams as the total counts it (the read value times the
// conversion factor), and what one gram of it is made of, when known.
struct FormulaRow {
    QString name;
    double grams = 0.0;
    std::optional<Composition> composition;
    // Which grid row it is: its ingredient's place, or -1 and its free key.
    qsizetype position = -1;
    QString extra_key = {};
    // Grams in one unit of the row as typed: 1 for grams, a millilitre's
    // weight, a piece's.
    double unit_grams = 1.0;
};

// What the formula needs beyond the grid.
struct FormulaSettings {
    // The kind of the last loaded recipe, as the recipe file names it
    // ("bread", "choux", ...); empty for a grid that no recipe filled.
    QString kind;
    // Water per 100 g of the starter's own flour: 100 for a liquid levain,
    // 50 to 60 for a levain dur or a lievito madre.
    double starter_hydration = 100.0;
    // Which dough the grid holds: a new number each time it is cleared.
    int dough = 0;
};

// Choux, batters and sponges are liquids bound with flour: hydration and
// Teigausbeute say nothing about them. Any other kind, or none, is a dough.
[[nodiscard]] bool is_dough_kind(const QString &kind);

// A starter of a hydration (percent) splits into flour g x 100 / (100 + h)
// and water g x h / (100 + h). A hydration that is not a finite number of 0
// or more gives no split (both NaN), so no figure built on it shows.
struct StarterSplit {
    double flour = 0.0;
    double water = 0.0;
};
[[nodiscard]] StarterSplit split_starter(double grams, double hydration_percent);

// A dough as a baker reads it. The rows' percentages are of the flour rows;
// the dough's figures (hydration, salt, ...) of the total flour (the flour
// rows plus the starter's flour). Roll-in
// butter is folded in after mixing: it stays out of the base dough, its
// water and its mixer loads, and has a line of its own.
struct BakersFormula {
    struct Line {
        QString name;
        double grams = 0.0;
        Composition::Role role = Composition::Role::Other;
        // The row's baker's percentage, against the flour rows as a baker
        // writes "flour 100, water 70, levain 20" at the mixer: against the
        // total flour, the starter would count its own flour in its base
        // and the flour rows would make less than the 100 % typed.
        std::optional<double> percent;
        // The share of one gram that is water, and the yeast it is: a
        // pre-ferment takes its water from the water row and its seed from
        // the yeast the dough already holds.
        double water_share = 0.0;
        Composition::Yeast yeast = Composition::Yeast::None;
        // The grid row it was read from, and that row's make-up when known.
        qsizetype position = -1;
        QString extra_key = {};
        std::optional<Composition> composition = {};
        double unit_grams = 1.0; // grams in one unit of the row as typed
        [[nodiscard]] bool in_base_dough() const { return role != Composition::Role::RollIn; }
    };
    std::vector<Line> lines; // the rows that hold an amount, in grid order

    QString kind; // as given; empty for a grid no recipe filled
    bool is_dough = true; // false for choux, batter and sponge
    double starter_hydration = 100.0; // percent, as given
    int dough = 0; // which dough, as given

    double dough_weight = 0.0; // the very sum the total shows
    double base_dough_weight = 0.0; // dough weight minus roll-in

    double flour_from_sack = 0.0; // the flour rows, as weighed
    double starter_flour = 0.0; // the starter's "of which flour"
    double starter_water = 0.0; // the starter's "of which water"
    double total_flour = 0.0; // flour from the sack, the starter's flour and any other row's flour share
    double prefermented_flour = 0.0; // the flour fermented ahead: the starter's

    // The water really present in the base dough: water, and the water in
    // milk, eggs, butter, cream, honey and the starter; roll-in excluded.
    double base_dough_water = 0.0;
    // The pourable liquid as weighed (water, milk, cream) and the starter's
    // water: the liquid of the Teigausbeute.
    double liquid = 0.0;

    double sugar_added = 0.0; // sugar rows and the sugar of honey; not milk's lactose
    double fat_as_weighed = 0.0; // butter and oil as weighed; not the fat of eggs or milk
    double roll_in = 0.0; // roll-in butter as weighed
    double fresh_yeast = 0.0;
    double instant_yeast = 0.0;
    double salt = 0.0;
    double inclusions = 0.0; // raisins, pearl sugar: their weight, no sugar

    // Instant yeast works like three times its weight of fresh yeast.
    [[nodiscard]] double fresh_equivalent() const { return fresh_yeast + 3.0 * instant_yeast; }

    // False when a sum overflowed or the starter did not split: no figure
    // of it may be shown.
    [[nodiscard]] bool finite() const;
    [[nodiscard]] bool has_flour() const { return total_flour > 0.0; }
    // A weight as a percentage of the total flour; nothing without flour or
    // when the result is no finite number.
    [[nodiscard]] std::optional<double> percent_of_flour(double grams) const;
    // A weight as a percentage of the flour rows, as the rows' percentages
    // read; nothing without flour rows.
    [[nodiscard]] std::optional<double> percent_of_sack(double grams) const;
    // The base dough's water per 100 g of flour; nothing for a non-dough.
    [[nodiscard]] std::optional<double> hydration() const;
    // Teigausbeute: (flour + liquid) x 100 / flour, a whole number (1 kg of
    // flour and 550 g of milk is 155); nothing for a non-dough.
    [[nodiscard]] std::optional<int> dough_yield() const;
    [[nodiscard]] std::optional<double> roll_in_percent_of_flour() const { return percent_of_flour(roll_in); }
    // Roll-in as a share of the dough it is folded into.
    [[nodiscard]] std::optional<double> roll_in_percent_of_base_dough() const;
    // The starter against the flour from the sack.
    [[nodiscard]] std::optional<double> starter_percent() const;

    // Transitional: the names the current window reads, filled with the
    // figures above (flour = total_flour, water = base_dough_water, fat =
    // fat_as_weighed, sugar = sugar_added, yeast = fresh_equivalent()).
    // They go once the window reads the named figures.
    double flour = 0.0;
    double water = 0.0;
    double fat = 0.0;
    double sugar = 0.0;
    double yeast = 0.0;
};

BakersFormula compute_formula(const std::vector<FormulaRow> &rows, const FormulaSettings &settings = {});

// The same dough at another size: every row's grams times the factor, the
// figures worked out anew.
BakersFormula scaled_formula(const BakersFormula &formula, double factor);

// The grid as the formula reads it, in the grid's order: each row's weight as
// the total counts it, and the composition of its ingredient. A free row has
// none, except one whose make-up the grid knows (grid.extra_compositions),
// whatever its name reads.
std::vector<FormulaRow> formula_rows(
    const GridSnapshot &grid, const Catalogue &catalogue, const ConversionTable &conversions);

// The formula of the grid; its dough weight is the very sum the total shows.
BakersFormula formula_of_grid(const GridSnapshot &grid, const Catalogue &catalogue, const ConversionTable &conversions,
    const FormulaSettings &settings = {});
// Transitional, for the current window's commands: the language no longer
// matters to the formula.
BakersFormula formula_of_grid(
    const GridSnapshot &grid, const Catalogue &catalogue, const QString &language, const ConversionTable &conversions);

// A percentage as the formula writes it: one decimal, a point; two decimals
// under 1 % so a yeast of 0.35 % does not read 0.3 or 0.4 (0 stays "0.0").
QString percent_text(double percent);

// The factor that scales every amount so the flour from the sack becomes
// the flour on hand (g); nothing without flour rows or for a flour on hand
// that is not a finite number above 0.
std::optional<double> flour_on_hand_factor(const BakersFormula &formula, double flour_on_hand);

// How many equal loads a mixer of this capacity (kg of dough) needs for the
// dough weight (g): at least one; nothing when the capacity is not above 0
// or either figure is not finite.
std::optional<int> mixer_loads(double dough_weight_grams, double capacity_kg);

// The base dough in equal mixer loads: roll-in is folded in later and takes
// no room in the mixer.
struct MixerPlan {
    int loads = 1;
    std::vector<BakersFormula::Line> per_load; // the base dough's lines, grams of one load
};
std::optional<MixerPlan> mixer_plan(const BakersFormula &formula, double capacity_kg);

} // namespace corvalen
