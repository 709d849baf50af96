#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvalen {

// The listing's lines, an empty line, then the total line, joined by single
// line feeds. An empty listing gives a body that starts with a line feed.
QString mail_body(const QStringList &listing, const QString &total_line);

// The UTF-8 bytes of the text, every byte but A-Z a-z 0-9 - . _ ~ and "/"
// written as "%" and two upper-case hex digits.
QByteArray percent_encode(const QString &text);

// "mailto:?subject=...&body=..." with no recipient, ready to hand over as is.
QByteArray mail_link(const QString &subject, const QString &body);

} // namespace corvalen
