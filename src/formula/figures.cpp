/*
 * Turns weights, amounts, percentages and temperatures into display text; the functions keep no
 * state, and amounts pass through the gram formatting, so they share its dash and decimals.
 */
#include "formula/figures.h"

#include "catalogue/numbers.h"
#include "formula/bakers_formula.h"

#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;

QString grams_text(const std::optional<double> &grams)
{
    if (!grams || !std::isfinite(*grams))
        return u"—"_s;
    // The bound is 9.995 because 9.996 at two places would round to "10.00"; it shows as "10.0",
    // and zero as "0.0".
    const bool small = std::abs(*grams) < 9.995 && *grams != 0.0;
    return QString::number(*grams, 'f', small ? 2 : 1);
}

QString unit_of(const QString &name)
{
    const QString trimmed = name.trimmed();
    const qsizetype open = trimmed.lastIndexOf(u'(');
    // Only a closing bracket at the very end counts: "Lait (ml)" has its "(" at 5 of 9 characters,
    // so two are taken from 6.
    if (!trimmed.endsWith(u')') || open < 0)
        return u"g"_s;
    const QString unit = trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed();
    return unit.isEmpty() ? u"g"_s : unit;
}

QString amount_text(const std::optional<double> &grams, double unit_grams)
{
    // The negated test also catches a NaN unit, which falls back to plain grams.
    if (!grams || !(unit_grams > 0.0))
        return grams_text(grams);
    return grams_text(*grams / unit_grams);
}

QString title_with_units(QString title, const QStringList &units)
{
    if (!units.isEmpty())
        title.replace(u"(g)"_s, u'(' + units.join(u" / "_s) + u')');
    return title;
}

QString percent_figure(const std::optional<double> &percent)
{
    return percent ? percent_text(*percent) + u" %"_s : u"—"_s;
}

QString degrees_text(double degrees)
{
    return QString::number(degrees, 'f', 1) + u" °C"_s;
}

QString production_percent(double percent)
{
    QString text = percent_text(percent);
    // Exact limits, values outside them and NaN keep the plain text.
    if (!(percent > 0.0 && percent < 100.0))
        return text;
    const auto reads_as_a_limit = [](const QString &figure) {
        const double value = figure.toDouble();
        return value == 0.0 || value == 100.0;
    };
    // A double near 100 needs at most 14 places; one near 0 may need
    // hundreds, and is written with an exponent instead.
    for (int places = 2; places <= 15 && reads_as_a_limit(text); ++places)
        text = QString::number(percent, 'f', places);
    // 99.9999 leaves the loop at four places; 1e-20 still reads as 0 at fifteen and ends here.
    return reads_as_a_limit(text) ? shortest_form(percent) : text;
}

} // namespace corvalen
