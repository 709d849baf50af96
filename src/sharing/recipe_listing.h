#pragma once

#include "grid/grid_snapshot.h"

#include <QString>
#include <QStringList>

namespace corvalen {

// The lines that the sheet and the mail list: the ingredient rows in list
// order, then the free rows, each only when its amount reads as a number
// above 0 (and, for a free row, its trimmed name is not empty). The value is
// written from the number read, so "250.00" lists as "250.0" and "1,5" as "1.5".
QStringList build_recipe_listing(const GridSnapshot &grid);

// "Total weight : 10.0 g": the language's total text, a blank and the total
// display's text as it stands (not recalculated).
QString build_total_line(const QString &total_text, const QString &total_display);

} // namespace corvalen
