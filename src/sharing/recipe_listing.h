#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvalen {

// A free row as the grid shows it: the typed name and the amount text.
struct ExtraRowText {
    QString name;
    QString amount;
};

// The amount text of an ingredient row; empty when the grid has no such row.
using AmountLookup = std::function<QString(const QString &ingredient_name)>;

// The lines that the sheet and the mail list: the ingredient rows in the
// order of ingredient_names, then the free rows, each only when its amount
// reads as a number above 0 (and, for a free row, its trimmed name is not
// empty). The value is written from the number read, so "250.00" lists as
// "250.0" and "1,5" as "1.5".
QStringList build_recipe_listing(
    const QStringList &ingredient_names, const AmountLookup &amount_text, const QList<ExtraRowText> &extra_rows);

// "Total weight : 10.0 g": the language's total text, a blank and the total
// display's text as it stands (not recalculated).
QString build_total_line(const QString &total_text, const QString &total_display);

} // namespace corvalen
