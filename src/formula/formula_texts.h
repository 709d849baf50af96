#pragma once

#include <QString>

namespace corvalen {

// A text of the baker's formula (its window, its sheet, its refusals and its
// file's faults) in a language, EN for a code it does not know; empty for a
// key it does not hold, and for "dough_yield" outside DE, where bakers read
// no Teigausbeute. The file faults the ground floor words for every file
// ("file_directory", "file_not_regular") are its texts too.
QString formula_text(const QString &language, QStringView key);

} // namespace corvalen
