#pragma once

#include <QString>

namespace corvalen {

// Removes every "(g)" / "(ml)" marker (any letter case) with the white space
// around it, then lower-cases by Unicode's full rules (final sigma included).
// Links conversion names to ingredient names.
QString normalize_ingredient_name(const QString &name);

} // namespace corvalen
