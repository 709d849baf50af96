#include "sharing/mail_link.h"

#include <QHash>

namespace corvalen {

using namespace Qt::StringLiterals;

QString mail_subject(const QString &language)
{
    static const QHash<QString, QString> subjects{
        {u"NL"_s, u"recept"_s},
        {u"EN"_s, u"recipe"_s},
        {u"FR"_s, u"recette"_s},
        {u"DE"_s, u"Rezept"_s},
        {u"ES"_s, u"receta"_s},
        {u"IT"_s, u"ricetta"_s},
    };
    return subjects.value(language, u"recipe"_s);
}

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
