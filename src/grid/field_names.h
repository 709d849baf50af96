#pragma once

#include <QString>

namespace corvalen {

// The object names of the grid's fields, which tests and screen readers
// find them by: "amount:<row key>" and "extraname:<extra key>".
inline QString amount_object_name(const QString &row_key)
{
    return QStringLiteral("amount:") + row_key;
}

inline QString extraname_object_name(const QString &extra_key)
{
    return QStringLiteral("extraname:") + extra_key;
}

} // namespace corvalen
