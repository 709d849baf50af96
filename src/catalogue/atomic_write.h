#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvalen {

// Writes bytes at path as the program writes every file: a new file beside
// the old one, put in its place only once every byte is down, so a failure
// (a full disk, a file-size limit, no right to write) leaves what was there
// as it was. A replaced file keeps its permission bits. Only a regular file
// is replaced: a folder, a pipe, a socket or a device at path (or at the end
// of a link there) is refused in the words of the language, as the formula
// reader refuses it. Nothing on success, else why, in words for the user.
[[nodiscard]] std::optional<QString> write_atomically(
    const QString &path, const QByteArray &bytes, const QString &language);

} // namespace corvalen
