#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace corvalen {

// How an external command ended.
struct RunResult {
    // WindowClosed: the window was closed while the command ran; the command
    // is left running and its end is not waited for.
    enum class Kind { Exited, Signalled, NotStarted, WindowClosed };
    Kind kind = Kind::Exited;
    int code = 0; // exit status, or the signal number
    QString reason; // why it could not be started
};

// Everything that blocks on the user or reaches outside the program goes
// through here, so tests can answer dialogs and record commands in-process.
// Texts are shown exactly as given: never as markup, never with mnemonics.
class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal text prompt; nothing when cancelled.
    virtual std::optional<QString> ask_text(QWidget *parent, const QString &title, const QString &prompt) = 0;
    virtual void info(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void error(QWidget *parent, const QString &title, const QString &text) = 0;
    // A question answered Yes or No; No when the box is closed.
    virtual bool ask_yes_no(QWidget *parent, const QString &title, const QString &text) = 0;
    // The file to write, proposed as a path, or to read, from a folder;
    // filter is a name filter such as "Formulas (*.xml)". Nothing when cancelled.
    virtual std::optional<QString> save_file(
        QWidget *parent, const QString &title, const QString &proposed, const QString &filter)
        = 0;
    virtual std::optional<QString> open_file(
        QWidget *parent, const QString &title, const QString &folder, const QString &filter)
        = 0;
    // Starts the program directly (no shell) and waits for it to end. The
    // windows keep painting meanwhile but take no input; a close request of
    // parent's window ends the wait, closes that window and gives WindowClosed.
    virtual RunResult run(QWidget *parent, const QString &program, const QStringList &arguments) = 0;
    // Hands an already encoded link to the desktop's default handler.
    virtual void open_link(const QByteArray &link) = 0;
};

// The real desktop: Qt's dialogs, the system's process calls and
// QDesktopServices.
class QtDesktop final : public Desktop {
public:
    // Qt's file dialog keeps its folders, history and view in Qt's own
    // settings (~/.config/QtProject.conf) and starts from them the next
    // time; this program keeps nothing from one run to the next. Made, it
    // sends those settings where no file can be: the dialogs read none and
    // write none. The program has no settings of its own.
    QtDesktop();
    std::optional<QString> ask_text(QWidget *parent, const QString &title, const QString &prompt) override;
    void info(QWidget *parent, const QString &title, const QString &text) override;
    void error(QWidget *parent, const QString &title, const QString &text) override;
    bool ask_yes_no(QWidget *parent, const QString &title, const QString &text) override;
    std::optional<QString> save_file(
        QWidget *parent, const QString &title, const QString &proposed, const QString &filter) override;
    std::optional<QString> open_file(
        QWidget *parent, const QString &title, const QString &folder, const QString &filter) override;
    RunResult run(QWidget *parent, const QString &program, const QStringList &arguments) override;
    void open_link(const QByteArray &link) override;

private:
    // The main window was asked to close while a dialog was open.
    bool closing_ = false;
};

} // namespace corvalen
