#include "sharing/mail_link.h"

namespace corvalen {

using namespace Qt::StringLiterals;

QString mail_body(const QStringList &listing, const QString &total_line)
{
    QStringList entries = listing;
    entries.append(u'\n' + total_line);
    return entries.join(u'\n');
}

QByteArray percent_encode(const QString &text)
{
    // Qt leaves exactly the RFC 3986 unreserved characters alone and writes
    // upper-case hex; the slash is the one addition.
    return text.toUtf8().toPercentEncoding("/");
}

QByteArray mail_link(const QString &subject, const QString &body)
{
    return "mailto:?subject=" + percent_encode(subject) + "&body=" + percent_encode(body);
}

} // namespace corvalen
