#include "sharing/sheet_files.h"

namespace corvalen {

namespace {
const QString SUFFIX = QStringLiteral(".pdf");
}

QString pdf_file_name(const QString &typed_name)
{
    return typed_name.toLower().endsWith(SUFFIX) ? typed_name : typed_name + SUFFIX;
}

QString title_for_file_name(const QString &file_name)
{
    return QString(file_name).remove(SUFFIX, Qt::CaseSensitive);
}

} // namespace corvalen
