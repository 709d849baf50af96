#include "sharing/sheet_files.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <unistd.h>
#include <vector>

namespace corvalen {

namespace {
const QString SUFFIX = QStringLiteral(".pdf");
}

QString pdf_file_name(const QString &typed_name)
{
    // Only the comparison is lower-cased: "Bread" becomes "Bread.pdf", while "Bread.PDF" is
    // returned as typed.
    return typed_name.toLower().endsWith(SUFFIX) ? typed_name : typed_name + SUFFIX;
}

std::optional<QString> sheet_path(const QString &file_name, QString *error)
{
    if (QDir::isAbsolutePath(file_name))
        return file_name;
    std::vector<char> buffer(PATH_MAX);
    // ERANGE means only that the buffer is too short, so it doubles and tries again; any other
    // error ends the search.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            if (error)
                *error = qt_error_string(errno);
            return std::nullopt;
        }
        buffer.resize(buffer.size() * 2);
    }
    QString directory = QFile::decodeName(buffer.data());
    // The root directory already ends in a slash; adding another would give "//Bread.pdf".
    if (!directory.endsWith(u'/'))
        directory += u'/';
    return directory + file_name;
}

QString title_for_file_name(const QString &file_name)
{
    // Works on a copy, since remove() changes the string it is called on.
    return QString(file_name).remove(SUFFIX, Qt::CaseSensitive);
}

} // namespace corvalen
