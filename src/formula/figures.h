#pragma once

#include <QString>

#include <optional>

namespace corvalen {

// The formula's figures as the window and the sheets write them.

// Grams with one decimal and a point, as every weight of the formula shows:
// "1661.3", and two under 10 g, where a tenth is a large part of a pinch of
// yeast: "0.25"; "—" for a weight that is not there or no double holds.
QString grams_text(const std::optional<double> &grams);

// The unit a row's name ends in ("Lait (ml)": "ml"); "g" for a name
// without one.
QString unit_of(const QString &name);

// An amount in the unit its row is weighed in: its grams over the grams of
// one unit, written as grams_text writes grams.
QString amount_text(const std::optional<double> &grams, double unit_grams);

// A column title with the units of its rows in place of its "(g)":
// "Final dough (g / ml / pce)".
QString title_with_units(QString title, const QStringList &units);

// A percentage as percent_text writes it, with its sign: "61.8 %"; "—" for
// one that is not there.
QString percent_figure(const std::optional<double> &percent);

// Degrees with one decimal and their unit: "25.0 °C".
QString degrees_text(double degrees);

// A percentage as percent_text writes it, with the places it needs never to
// read as 0 or 100 when it lies between: a loss of 99.9999 % is not the
// 100 % that leaves no bread, nor a share of 0.001 % none at all.
QString production_percent(double percent);

} // namespace corvalen
