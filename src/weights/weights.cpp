#include "weights/weights.h"

#include "catalogue/numbers.h"

#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;

double read_value(QStringView text)
{
    // "-0" counts as 0 too, so a rescale writes it back as 0.0, not -0.0.
    const double value = read_number_or(text, 0.0);
    return value > 0.0 ? value : 0.0;
}

double row_weight(double value, const ConversionTable &conversions, const QString &key)
{
    const double *factor = conversions.find(key);
    return factor ? value * *factor : value;
}

double total_weight(const GridSnapshot &grid, const ConversionTable &conversions)
{
    double sum = 0.0;
    for (const std::size_t i : grid.sum_order()) {
        const GridRow &row = grid.rows[i];
        sum += row_weight(read_value(row.amount_text), conversions, row.row_key());
    }
    return sum;
}

QString total_text(double sum)
{
    return shortest_form(round2(sum)) + u" g"_s;
}

QString bare_number(const QString &total_text)
{
    QString number = total_text;
    return number.remove(u" g"_s);
}

Rescale rescaled_amounts(const GridSnapshot &grid, const ConversionTable &conversions, double new_total)
{
    const std::vector<GridRow> &rows = grid.rows;
    const std::vector<std::size_t> order = grid.sum_order();
    Rescale result;
    std::vector<double> &amounts = result.amounts;
    amounts.resize(rows.size());
    double sum = 0.0;
    for (const std::size_t i : order) {
        amounts[i] = read_value(rows[i].amount_text);
        sum += row_weight(amounts[i], conversions, rows[i].row_key());
    }
    if (sum == 0.0)
        return {Rescale::Status::ZeroTotal, {}};
    // An overflowing sum would give a factor of 0 and wipe every amount.
    if (!std::isfinite(sum))
        return {Rescale::Status::TotalTooLarge, {}};

    const double factor = new_total / sum;
    double new_sum = 0.0;
    bool had_amount = false;
    bool keeps_amount = false;
    for (const std::size_t i : order) {
        had_amount = had_amount || amounts[i] > 0.0;
        amounts[i] = round2(amounts[i] * factor);
        if (!std::isfinite(amounts[i]))
            return {Rescale::Status::AmountsTooLarge, {}};
        keeps_amount = keeps_amount || amounts[i] > 0.0;
        // Counted as the recalculation will read the written amount back.
        new_sum += row_weight(amounts[i] > 0.0 ? amounts[i] : 0.0, conversions, rows[i].row_key());
    }
    // The recalculation that follows must be able to show its sum.
    if (!std::isfinite(new_sum))
        return {Rescale::Status::AmountsTooLarge, {}};
    // Rounding that takes every amount to 0 would leave no recipe to go
    // back to; one small amount among others may round to 0.
    if (had_amount && !keeps_amount)
        return {Rescale::Status::AllRoundToZero, {}};
    return result;
}

MultiplicationOutcome decide_multiplication(const MultiplicationInput &input)
{
    using Kind = MultiplicationOutcome::Kind;

    double piece_total = 0.0;
    bool per_piece = false;
    for (const auto &[count_text, weight_text] : input.piece_rows) {
        const auto count = read_number(count_text);
        const auto weight = read_number(weight_text);
        if (!count || !weight || *count < 0.0 || *weight < 0.0)
            continue;
        if (*count != 0.0 || *weight != 0.0)
            per_piece = true;
        piece_total += *count * *weight;
    }

    auto factor = [](const QString &text) -> std::optional<double> {
        const auto value = read_number(text);
        if (value && *value > 0.0)
            return value;
        return std::nullopt;
    };
    const auto multiply = factor(input.multiply_text);
    const auto divide = factor(input.divide_text);

    if (per_piece && (multiply || divide))
        return {Kind::ErrorCombination};
    if (multiply && divide)
        return {Kind::ErrorMultiplyDivide};
    if (per_piece) {
        // A total too large for a double is no valid new total either.
        if (!(piece_total > 0.0) || !std::isfinite(piece_total))
            return {Kind::ErrorValue};
        return {Kind::Rescale, piece_total};
    }
    const double current = read_number_or(bare_number(input.total_display), 0.0);
    if (!(current > 0.0))
        return {Kind::ErrorZero};
    const double new_total = current * multiply.value_or(1.0) / divide.value_or(1.0);
    if (!(new_total > 0.0) || !std::isfinite(new_total))
        return {Kind::ErrorValue};
    return {Kind::Rescale, new_total};
}

} // namespace corvalen
