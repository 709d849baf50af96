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
};

// A dough in baker's terms: every part as a share of the total flour, the
// flour inside a starter included.
struct BakersFormula {
    struct Line {
        QString name;
        double grams = 0.0;
    };
    std::vector<Line> lines; // the rows that hold an amount, in grid order

    double dough_weight = 0.0; // the sum of every row's grams, as the total adds them
    double flour = 0.0;
    double water = 0.0; // the water really present, in milk, eggs, butter and starter too
    double fat = 0.0;
    double sugar = 0.0;
    double salt = 0.0;
    double yeast = 0.0; // fresh and dry together
    double prefermented_flour = 0.0; // the flour of ingredients that bring flour and water together

    // False when a sum overflowed: no figure of it may be shown.
    [[nodiscard]] bool finite() const;
    [[nodiscard]] bool has_flour() const { return flour > 0.0; }
    // A weight as a percentage of the total flour; nothing without flour or
    // when the result is no finite number.
    [[nodiscard]] std::optional<double> percent_of_flour(double grams) const;
    [[nodiscard]] std::optional<double> hydration() const { return percent_of_flour(water); }
};

BakersFormula compute_formula(const std::vector<FormulaRow> &rows);

// The grid as the formula reads it, in the grid's order: each row's weight as
// the total counts it, and the composition of its ingredient. A free row is
// "other", except the cream row that a recipe loads, known by its name.
std::vector<FormulaRow> formula_rows(
    const GridSnapshot &grid, const Catalogue &catalogue, const QString &language, const ConversionTable &conversions);

// The formula of the grid; its dough weight is the very sum the total shows.
BakersFormula formula_of_grid(
    const GridSnapshot &grid, const Catalogue &catalogue, const QString &language, const ConversionTable &conversions);

// A percentage as the program writes numbers: one decimal, a point.
QString percent_text(double percent);

// How many equal loads a mixer of this capacity (kg of dough) needs for the
// dough weight (g): at least one; nothing when the capacity is not above 0
// or either figure is not finite.
std::optional<int> mixer_loads(double dough_weight_grams, double capacity_kg);

} // namespace corvalen
