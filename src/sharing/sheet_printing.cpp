/*
 * Serves the print path at both ends: it makes the empty file the sheet is later written into, and
 * words the message when the opener fails on it.
 */
#include "sharing/sheet_printing.h"

#include <QDir>
#include <QTemporaryFile>

namespace corvalen {

using namespace Qt::StringLiterals;

QString describe_failed_run(const QString &program, const QString &argument, const RunResult &result)
{
    const QString command = program + u" \""_s + argument + u'"';
    switch (result.kind) {
    case RunResult::Kind::Exited:
        return command + u" exited with status "_s + QString::number(result.code);
    case RunResult::Kind::Signalled:
        return command + u" was stopped by signal "_s + QString::number(result.code);
    // deliver_sheet returns on WindowClosed before it asks for a description, so in that flow only
    // NotStarted reaches the text below.
    case RunResult::Kind::NotStarted:
    case RunResult::Kind::WindowClosed:
        break;
    }
    QString description = command + u" could not be started"_s;
    if (!result.reason.isEmpty())
        description += u": "_s + result.reason;
    return description;
}

std::optional<QString> kept_temporary_pdf(QString *failure)
{
    // Qt's temporary path is empty when TMPDIR names a missing directory;
    // trying that directory lets the system say why, rather than writing to "/".
    QString temporary_dir = QDir::tempPath();
    if (temporary_dir.isEmpty())
        temporary_dir = qEnvironmentVariable("TMPDIR", u"/tmp"_s);
    QTemporaryFile temporary(temporary_dir + u"/corvalen-XXXXXX.pdf"_s);
    // Without this the destructor would delete the file on return, and the caller would hold a
    // path to nothing.
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        if (failure)
            *failure = temporary_dir + u'\n' + temporary.errorString();
        return std::nullopt;
    }
    // Read after open(), because the unique name that replaces the X's is chosen there.
    const QString path = temporary.fileName();
    temporary.close();
    return path;
}

} // namespace corvalen
