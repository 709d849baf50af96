#pragma once

#include <QString>

namespace corvalen {

// A text of the day's plan (its window, its sheet, its refusals and its
// file's faults) in a language, EN for a code it does not know. A key the
// plan's table does not hold is the formula's (formula_text): the order's
// refusals and the file faults every document words the same.
QString plan_text(const QString &language, QStringView key);

} // namespace corvalen
