#pragma once

#include "catalogue/conversion_table.h"
#include "grid/grid_snapshot.h"

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace corvalen {

// The amount a field counts for: its number, 0 when it does not read or is
// below 0. The text itself is never changed.
double read_value(QStringView text);

// The grams a row adds: its read value times its conversion factor, or the
// read value unchanged when the table has no factor for its key.
double row_weight(double value, const ConversionTable &conversions, const QString &key);

// The sum of the row weights, in the grid's sum order.
double total_weight(const GridSnapshot &grid, const ConversionTable &conversions);

// The total display's text: the sum rounded to two places, shortest form, " g".
QString total_text(double sum);

// The new-total display's text for a total text: every " g" removed.
QString bare_number(const QString &total_text);

// A rescale of the grid: the new amount of each row of the snapshot, in its
// order, or why there is none.
struct Rescale {
    enum class Status {
        Rescaled,
        ZeroTotal, // the rows' weights sum to exactly 0
        TotalTooLarge, // the current sum is no finite double
        AmountsTooLarge, // a new amount or the new sum is no finite double
        AllRoundToZero, // every amount above 0 would round to 0, wiping the recipe
    };
    Status status = Status::Rescaled;
    std::vector<double> amounts; // read value times new_total / sum, rounded to two places
};

Rescale rescaled_amounts(const GridSnapshot &grid, const ConversionTable &conversions, double new_total);

// The pieces and factors typed into the multiplication window.
struct MultiplicationInput {
    std::vector<std::pair<QString, QString>> piece_rows; // count text, piece-weight text
    QString multiply_text;
    QString divide_text;
    QString total_display; // the total display's text
};

// What Enter does with that input.
struct MultiplicationOutcome {
    enum class Kind { Rescale, ErrorCombination, ErrorMultiplyDivide, ErrorValue, ErrorZero };
    Kind kind = Kind::Rescale;
    double new_total = 0.0; // for Rescale: the total to rescale to, unrounded
};

MultiplicationOutcome decide_multiplication(const MultiplicationInput &input);

} // namespace corvalen
