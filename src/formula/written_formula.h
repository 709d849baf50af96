#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/composition.h"
#include "formula/bakers_formula.h"
#include "formula/costs.h"
#include "formula/label_data.h"
#include "formula/production.h"
#include "grid/grid_snapshot.h"
#include "grid/grid_write.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace corvalen {

// A hundred times the flour: the most of one ingredient a formula holds.
// The shipped recipes stay below 250 %; beyond this the flour is a pinch in
// something that is no dough, and its percentages only grow into nonsense.
inline constexpr double LARGEST_PERCENT = 1e4;
// Ten parts of water to one of flour is water with a trace of flour, not a
// starter; a liquid levain has 100 to 200 %.
inline constexpr double LARGEST_STARTER_HYDRATION = 1000.0;

// A baker's formula as a baker writes it: each row's baker's percentage and
// the amount to make, from which the grams follow. The percentages are the
// very figures the formula window shows: the starter's of the flour from the
// sack, every other row's of the total flour.

struct WrittenRow {
    // The ingredient's place in the catalogue's lists; -1 for a free row.
    qsizetype position = -1;
    // A free row's name; an ingredient row's name in the language it was
    // written in, for messages only.
    QString name;
    double percent = 0.0;
    // A free row's make-up, when known (the cream a recipe loaded).
    std::optional<Composition> composition;
    // The free row of the grid it stands in ("extra 2"), when it came from
    // the grid; never saved: opening puts free rows in the first free places.
    QString extra_key;
    // Its price as bought, when the formula carries one.
    std::optional<Price> price{};
    // A free row's allergens and nutrients for the food label, when told.
    std::optional<FreeRowLabel> label{};
    [[nodiscard]] bool is_free() const { return position < 0; }
};

// What the amount to make is given as.
enum class MakeBasis {
    Flour, // the total flour (the starter's counted), in grams
    Dough, // the dough weight, in grams
    Order, // the production tab's order: pieces x weight, with its losses
};

struct WrittenFormula {
    QString name;
    QString kind; // as recipe files name it; empty for none
    double starter_hydration = 100.0;
    std::vector<WrittenRow> rows; // in grid order, each with a percentage above 0
    MakeBasis basis = MakeBasis::Flour;
    double amount = 0.0; // grams of flour or of dough; unused for the order
    ProductionInput production; // as typed in the production tab and the mixer field
};

// The formula of the grid as it stands: its lines' percentages, its total
// flour as the amount to make. Nothing for a grid without flour, whose rows
// have no percentage.
std::optional<WrittenFormula> written_formula_of(const BakersFormula &formula);

// A percentage worked out from the grid's grams as a baker writes it: to a
// hundredth, a thousandth under 1 % (a yeast of 0.125 %). The grid keeps
// grams to 0.01 g, which leaves digits no one typed (a typed 20 reads back
// as 20.000220000219997); a share so small it would round to 0 stays as it is.
double percent_as_written(double percent);

// What one row of a written formula is made of: the catalogue's for an
// ingredient row, the row's own for a free row; nothing when unknown.
std::optional<Composition> row_composition(const WrittenRow &row, const Catalogue &catalogue);

// The grams of each row, parallel to formula.rows, at its amount to make
// (dough_to_mix is the order's, for MakeBasis::Order); or the key of
// formula_text that says why there are none, with what it takes as %1 (a
// row's name or a limit) and %2. Refused beyond the bounds above, and when
// no flour row comes to a hundredth of a gram, which leaves a grid of zeros.
struct FormulaGrams {
    QString refusal;
    std::vector<double> grams;
    QString detail{};
    QString limit{};
};
FormulaGrams grams_of(const WrittenFormula &formula, const Catalogue &catalogue);

// A formula whose flour rows do not make 100 % (a file written by hand,
// "rye 30, wheat 60") read as the same dough: every row scaled so that they
// do. Nothing when the formula holds no flour.
std::optional<WrittenFormula> on_flour_basis(WrittenFormula formula, const Catalogue &catalogue);

// A formula written by the first file version, every row but the starter
// against the total flour, read as the same dough against the flour rows.
// Nothing when the formula holds no flour.
std::optional<WrittenFormula> from_total_flour_basis(WrittenFormula formula, const Catalogue &catalogue);

// The formula with one row's percentage typed: a new row when the formula
// lacks it, gone at 0. The flour rows keep making 100 %: a flour row typed
// takes its share from the other flour rows, in proportion; any other row
// leaves them as they are. Refused with a key of formula_text when that
// cannot be.
struct FormulaEdit {
    QString refusal;
    WrittenFormula formula;
};
FormulaEdit with_percent(
    const WrittenFormula &formula, const WrittenRow &row, double percent, const Catalogue &catalogue);

// How a formula's grams go into a grid: each formula row's amount in its
// row's unit (ml, pieces), rounded to two places as a rescale writes it;
// "0" into every other row that counts for an amount now; each free row
// into the free row it stands in, else the first one no other row of the
// formula takes. Refused (detail: the row's name) when the free rows run out.
struct FormulaWrites {
    QString refusal;
    QString detail;
    std::vector<GridWrite> writes;
    std::map<QString, Composition> extra_compositions; // the free rows' make-up, by key
};
FormulaWrites formula_writes(const WrittenFormula &formula, const std::vector<double> &grams, const GridSnapshot &grid,
    const ConversionTable &conversions);

} // namespace corvalen
