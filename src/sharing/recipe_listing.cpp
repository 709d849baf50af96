/*
 * Turns a grid snapshot into text lines in one pass, dropping rows without a positive amount, and
 * builds the total line from texts it is handed.
 */
#include "sharing/recipe_listing.h"

#include "catalogue/numbers.h"

namespace corvalen {

using namespace Qt::StringLiterals;

QStringList build_recipe_listing(const GridSnapshot &grid)
{
    QStringList lines;
    // The snapshot already stands ingredient rows first, in list order.
    for (const GridRow &row : grid.rows) {
        const double value = read_number_or(row.amount_text, 0.0);
        // Written as a negation so that NaN is dropped too; unreadable text arrives here as 0.0
        // and goes the same way.
        if (!(value > 0))
            continue;
        if (!row.is_extra()) {
            lines.append(row.name + u": "_s + shortest_form(value));
            continue;
        }
        const QString name = row.name.trimmed();
        if (!name.isEmpty())
            lines.append(name + u" (g): "_s + shortest_form(value));
    }
    return lines;
}

QString build_total_line(const QString &total_text, const QString &total_display)
{
    return total_text + u' ' + total_display;
}

} // namespace corvalen
