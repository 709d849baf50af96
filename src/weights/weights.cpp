#include "weights/weights.h"

#include "catalogue/numbers.h"

#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;

double read_value(QStringView text)
{
    const double value = read_number_or(text, 0.0);
    return value < 0.0 ? 0.0 : value;
}

double row_weight(double value, const ConversionTable &conversions, const QString &key)
{
    const double *factor = conversions.find(key);
    return factor ? value * *factor : value;
}

double total_weight(const std::vector<GridRow> &rows, const ConversionTable &conversions)
{
    double sum = 0.0;
    for (const GridRow &row : rows)
        sum += row_weight(read_value(row.text), conversions, row.key);
    return sum;
}

QString total_text(double sum) { return shortest_form(round2(sum)) + u" g"_s; }

QString bare_number(const QString &total_text)
{
    QString number = total_text;
    return number.remove(u" g"_s);
}

std::optional<std::vector<double>> rescaled_amounts(const std::vector<GridRow> &rows,
                                                    const ConversionTable &conversions, double new_total)
{
    std::vector<double> values;
    values.reserve(rows.size());
    double sum = 0.0;
    for (const GridRow &row : rows) {
        const double value = read_value(row.text);
        values.push_back(value);
        sum += row_weight(value, conversions, row.key);
    }
    if (sum == 0.0)
        return std::nullopt;
    const double factor = new_total / sum;
    for (double &value : values)
        value = round2(value * factor);
    return values;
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
