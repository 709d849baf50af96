#include "sharing/recipe_listing.h"

#include "catalogue/numbers.h"

namespace corvalen {

using namespace Qt::StringLiterals;

QStringList build_recipe_listing(
    const QStringList &ingredient_names, const AmountLookup &amount_text, const QList<ExtraRowText> &extra_rows)
{
    QStringList lines;
    for (const QString &name : ingredient_names) {
        const double value = read_number_or(amount_text(name), 0.0);
        if (value > 0)
            lines.append(name + u": "_s + shortest_form(value));
    }
    for (const ExtraRowText &row : extra_rows) {
        const QString name = row.name.trimmed();
        const double value = read_number_or(row.amount, 0.0);
        if (value > 0 && !name.isEmpty())
            lines.append(name + u" (g): "_s + shortest_form(value));
    }
    return lines;
}

QString build_total_line(const QString &total_text, const QString &total_display)
{
    return total_text + u' ' + total_display;
}

} // namespace corvalen
