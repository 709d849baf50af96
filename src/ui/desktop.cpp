/*
 * Puts questions, messages, programs and links before the user through Qt's own dialogs and
 * services. The dialogs are modal and run waits for its program, so each of these calls returns
 * only when the user or the program is done.
 */
#include "ui/desktop.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace corvalen {

std::optional<QString> QtDesktop::ask_text(QWidget *parent, const QString &title, const QString &prompt)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, QString(), &accepted);
    // Keeps a cancelled box apart from an accepted but empty answer.
    if (!accepted)
        return std::nullopt;
    return answer;
}

void QtDesktop::info(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

void QtDesktop::error(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text);
}

RunResult QtDesktop::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(program, arguments);
    // The -1 lifts Qt's default limit of 30 seconds, here and in the wait for the end, so a slow
    // program is not taken for a failed one.
    if (!process.waitForStarted(-1))
        return {RunResult::Kind::NotStarted, 0, process.errorString()};
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit)
        return {RunResult::Kind::Signalled, process.exitCode(), {}};
    return {RunResult::Kind::Exited, process.exitCode(), {}};
}

void QtDesktop::open_link(const QByteArray &link)
{
    // The link arrives percent-encoded, so it is parsed as such rather than encoded again.
    QDesktopServices::openUrl(QUrl::fromEncoded(link, QUrl::StrictMode));
}

} // namespace corvalen
