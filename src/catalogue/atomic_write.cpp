#include "catalogue/atomic_write.h"

#include "catalogue/languages.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>

namespace corvalen {

namespace {

// A file fault's text, which follows "cannot be opened:", as a
// sentence of its own.
QString sentence(const QString &language, QStringView key)
{
    QString text = file_text(language, key);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

std::optional<QString> write_atomically(const QString &path, const QByteArray &bytes, const QString &language)
{
    // What is there now, a link followed as the rename below would follow it.
    struct stat existing { };
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &existing) == 0;
    // The rename would put a plain file in the place of a pipe or a device
    // node (as root, /dev/null itself).
    if (replacing && S_ISDIR(existing.st_mode))
        return sentence(language, u"file_directory");
    if (replacing && !S_ISREG(existing.st_mode))
        return sentence(language, u"file_not_regular");
    // Unbuffered, because Qt 6.4's QSaveFile commits a buffered file whose
    // flush failed halfway (a full disk), truncated, and reports success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // The permission bits are copied here, not by Qt: Qt copies them through
    // its own view, in which everything is writable for root, so a 0444
    // sheet would come back 0644. (Anyone else is refused a file they may
    // not write, as before.)
    if (replacing && ::fchmod(file.handle(), existing.st_mode & 0777) != 0) {
        const QString reason = qt_error_string(errno);
        file.cancelWriting();
        return reason;
    }
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        written += count;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace corvalen
