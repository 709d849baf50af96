#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace corvalen::fuzzing {

// Stops the run like a sanitizer would, so libFuzzer keeps the input.
inline void check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// Writes the input as the data file `name` in a directory of this process's
// own and returns the directory, for a reader to take.
inline QString write_data_file(const char *name, const std::uint8_t *data, std::size_t size)
{
    static const QTemporaryDir dir;
    check(dir.isValid(), "temporary directory");
    QFile file(dir.filePath(QString::fromLatin1(name)));
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "open for writing");
    const auto length = static_cast<qint64>(size);
    check(file.write(reinterpret_cast<const char *>(data), length) == length, "write");
    return dir.path();
}

// A failure's message is what the error box shows: it names the file and
// stays short enough to lay out, whatever the input.
template <typename Error> void check_failure(const Error &failure, const char *file_name)
{
    check(failure.file == QString::fromLatin1(file_name), "the failure names the file");
    const QString message = failure.message();
    check(message.contains(failure.file), "the message names the file");
    check(message.size() <= 1100, "the message is short");
}

} // namespace corvalen::fuzzing
