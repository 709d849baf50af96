#pragma once

#include <QString>

namespace corvalen {

// The object names of the grid's fields, which tests and screen readers
// find them by: "amount:<row key>" and "extraname:<extra key>"; and the
// text of a row's label.
inline QString amount_object_name(const QString &row_key)
{
    return QStringLiteral("amount:") + row_key;
}

inline QString extraname_object_name(const QString &extra_key)
{
    return QStringLiteral("extraname:") + extra_key;
}

// The text of an ingredient row's label, "<name> :". A catalogue name shares
// its memory with the names read before it, and a string grown from it
// would keep room for them all; built to size, each label holds its text.
inline QString row_label_text(const QString &name)
{
    QString text;
    text.reserve(name.size() + 2);
    return text.append(name).append(QStringView(u" :"));
}

} // namespace corvalen
