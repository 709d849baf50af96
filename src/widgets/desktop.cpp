#include "widgets/desktop.h"

#include "widgets/close_through_modal.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ; // NOLINT: POSIX declares it nowhere else

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// How often a running command is asked whether it has ended. A person waits
// on the viewer; 20 ms is far below what they notice.
constexpr int POLL_INTERVAL_MS = 20;

// Runs a dialog modally. A close request of the main window meanwhile
// cancels it and closes the main window after (see CloseThroughModal); from
// then on the program is ending, and every question is answered as cancelled.
int exec_dialog(QDialog *dialog, bool &closing)
{
    if (closing)
        return QDialog::Rejected;
    const CloseThroughModal watch(dialog);
    const int result = dialog->exec();
    closing = watch.requested();
    return result;
}

// On the heap and watched: a box whose parent goes away goes with it.
void show_box(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text, bool &closing)
{
    const QPointer<QMessageBox> box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    // Paths and names are not markup: "<img src=...>" would be loaded.
    box->setTextFormat(Qt::PlainText);
    exec_dialog(box, closing);
    delete box.data();
}

// Keeps user input away from every widget while a command runs, and turns a
// close request of the window into the end of the wait.
class WaitFilter final : public QObject {
public:
    WaitFilter(QWidget *window, QEventLoop &loop) : window_(window), loop_(loop)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WaitFilter() override { QCoreApplication::instance()->removeEventFilter(this); }
    WaitFilter(const WaitFilter &) = delete;
    WaitFilter &operator=(const WaitFilter &) = delete;

    [[nodiscard]] bool close_requested() const { return close_requested_; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && !window_.isNull() && watched == window_.data()) {
            // Closed here, the window would be destroyed under the caller,
            // which is still waiting; it is closed once the wait is over.
            close_requested_ = true;
            event->ignore();
            loop_.quit();
            return true;
        }
        return is_input(event);
    }

private:
    static bool is_input(const QEvent *event)
    {
        switch (event->type()) {
        // The pointer passing over a control only changes its look.
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
            return false;
        default:
            break;
        }
        if (event->isInputEvent()) // keys, mouse, wheel, touch, tablet, context menu
            return true;
        switch (event->type()) {
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Gesture:
        case QEvent::GestureOverride:
            return true;
        default:
            return false;
        }
    }

    QPointer<QWidget> window_;
    QEventLoop &loop_;
    bool close_requested_ = false;
};

// Drops Qt's messages from this thread for its lifetime. Qt reports a link
// it cannot hand over on the terminal; Mail ignores the outcome, and the
// link holds the whole recipe.
class QuietMessages {
public:
    QuietMessages()
    {
        owner_ = QThread::currentThread();
        previous_ = qInstallMessageHandler(&QuietMessages::handle);
    }
    ~QuietMessages() { qInstallMessageHandler(previous_); }
    QuietMessages(const QuietMessages &) = delete;
    QuietMessages &operator=(const QuietMessages &) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (QThread::currentThread() == owner_)
            return;
        if (previous_)
            previous_(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline QThread *owner_ = nullptr;
};

} // namespace

QtDesktop::QtDesktop()
{
    // Under /dev/null, which is no folder, not even for root: every read
    // finds nothing and every write fails, silently, without a file.
    const QString nowhere = u"/dev/null"_s;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}

std::optional<QString> QtDesktop::ask_text(QWidget *parent, const QString &title, const QString &prompt)
{
    const QPointer<QInputDialog> dialog = new QInputDialog(parent);
    dialog->setWindowTitle(title);
    dialog->setInputMode(QInputDialog::TextInput);
    // The prompt labels the field (its buddy), so a "&" would be a mnemonic.
    dialog->setLabelText(QString(prompt).replace(u'&', u"&&"_s));
    for (QLabel *label : dialog->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    const bool accepted = exec_dialog(dialog, closing_) == QDialog::Accepted;
    if (dialog.isNull())
        return std::nullopt;
    const QString answer = dialog->textValue();
    delete dialog.data();
    if (!accepted)
        return std::nullopt;
    return answer;
}

void QtDesktop::info(QWidget *parent, const QString &title, const QString &text)
{
    show_box(QMessageBox::Information, parent, title, text, closing_);
}

void QtDesktop::error(QWidget *parent, const QString &title, const QString &text)
{
    show_box(QMessageBox::Critical, parent, title, text, closing_);
}

bool QtDesktop::ask_yes_no(QWidget *parent, const QString &title, const QString &text)
{
    const QPointer<QMessageBox> box
        = new QMessageBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::No);
    const bool yes = exec_dialog(box, closing_) == QMessageBox::Yes;
    delete box.data();
    return yes;
}

// Qt's own dialog, not the platform's: it speaks the language picked in the
// program, whatever the desktop's. On the heap and watched, as the boxes.
namespace {

std::optional<QString> pick_file(QWidget *parent, const QString &title, const QString &start, const QString &filter,
    QFileDialog::AcceptMode mode, bool &closing)
{
    const QPointer<QFileDialog> dialog = new QFileDialog(parent, title, start, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (mode == QFileDialog::AcceptSave)
        dialog->setDefaultSuffix(QFileInfo(start).suffix());
    const bool accepted
        = exec_dialog(dialog, closing) == QDialog::Accepted && dialog && !dialog->selectedFiles().isEmpty();
    const std::optional<QString> path
        = accepted ? std::optional<QString>(dialog->selectedFiles().constFirst()) : std::nullopt;
    delete dialog.data();
    return path;
}

} // namespace

std::optional<QString> QtDesktop::save_file(
    QWidget *parent, const QString &title, const QString &proposed, const QString &filter)
{
    return pick_file(parent, title, proposed, filter, QFileDialog::AcceptSave, closing_);
}

std::optional<QString> QtDesktop::open_file(
    QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    return pick_file(parent, title, folder, filter, QFileDialog::AcceptOpen, closing_);
}

RunResult QtDesktop::run(QWidget *parent, const QString &program, const QStringList &arguments)
{
    QList<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.append(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // Spawned by hand, not by QProcess, which ends its command when it goes:
    // the viewer must outlive a window closed meanwhile. The command gets
    // our standard channels, and a clean signal state.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t reset;
    sigemptyset(&reset);
    sigaddset(&reset, SIGPIPE);
    sigaddset(&reset, SIGXFSZ);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawn_error = posix_spawnp(&pid, argv.front(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawn_error != 0)
        return {RunResult::Kind::NotStarted, 0, qt_error_string(spawn_error)};

    // Wait in an event loop of our own, so the windows keep painting (the
    // viewer may run in the foreground until the user closes it).
    const QPointer<QWidget> window = parent ? parent->window() : nullptr;
    std::optional<RunResult> result;
    bool close_requested = false;
    {
        QEventLoop loop;
        WaitFilter filter(window, loop);
        QTimer poll;
        poll.setInterval(POLL_INTERVAL_MS);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            int status = 0;
            const pid_t ended = waitpid(pid, &status, WNOHANG);
            if (ended == 0 || (ended < 0 && errno == EINTR))
                return;
            if (ended < 0)
                result = RunResult{RunResult::Kind::Exited, -1, qt_error_string(errno)};
            else if (WIFSIGNALED(status))
                result = RunResult{RunResult::Kind::Signalled, WTERMSIG(status), {}};
            else
                result = RunResult{RunResult::Kind::Exited, WEXITSTATUS(status), {}};
            loop.quit();
        });
        poll.start();
        loop.exec();
        close_requested = filter.close_requested();
    }
    if (result)
        return *result;

    // The window's close request (or the program's end) came first. The
    // command is left running: it may be the viewer the user still reads.
    if (close_requested && !window.isNull())
        window->close();
    return {RunResult::Kind::WindowClosed, 0, {}};
}

void QtDesktop::open_link(const QByteArray &link)
{
    const QuietMessages quiet;
    QDesktopServices::openUrl(QUrl::fromEncoded(link, QUrl::StrictMode));
}

} // namespace corvalen
