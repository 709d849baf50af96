// What the program writes to disk, and what it leaves alone: a save never
// puts a file in the place of a pipe, a socket or a device; a file-size
// limit fails a write instead of ending the program; Qt's file dialogs keep
// nothing from one run to the next.

#include "app/startup.h"
#include "support/app_fixture.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

// What can stand where a file is to be saved.
enum class Node { Fifo, Socket, LinkToFifo, Folder };
// The three commands that save a file the user names.
enum class Saver { CalculatorPdf, ProductionSheet, FormulaFile };

bool make_socket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(native.size()) >= sizeof(address.sun_path))
        return false;
    std::copy(native.begin(), native.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound; // the node stays when the socket is closed
}

// Puts the node at path; a link points at a FIFO beside it, "pipe".
bool make_node(Node node, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    switch (node) {
    case Node::Fifo:
        return ::mkfifo(native.constData(), 0644) == 0;
    case Node::Socket:
        return make_socket(path);
    case Node::LinkToFifo: {
        const QString target = QFileInfo(path).dir().filePath(u"pipe"_s);
        return make_node(Node::Fifo, target) && QFile::link(target, path);
    }
    case Node::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

// What stands at path, a link named with what it leads to.
QString node_at(const QString &path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return u"nothing"_s;
    if (S_ISLNK(info.st_mode))
        return u"a link to "_s + node_at(QFileInfo(path).symLinkTarget());
    if (S_ISFIFO(info.st_mode))
        return u"a FIFO"_s;
    if (S_ISSOCK(info.st_mode))
        return u"a socket"_s;
    if (S_ISDIR(info.st_mode))
        return u"a folder"_s;
    if (S_ISREG(info.st_mode))
        return u"a file of %1 bytes"_s.arg(info.st_size);
    return u"another node"_s;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The fixture's ingredients with flour and water known as such: a formula
// is saved only when it holds flour.
Catalogue catalogue_with_flour()
{
    Catalogue catalogue = standard_catalogue();
    Composition flour;
    flour.flour = 1;
    flour.role = Composition::Role::Flour;
    Composition water;
    water.water = 1;
    water.role = Composition::Role::Liquid;
    catalogue.COMPOSITIONS = {flour, water, Composition{}, Composition{}};
    return catalogue;
}

// Runs in a child process, so what kills it cannot kill the test: action
// gives the text to report. Nothing when the child did not end normally,
// with how it ended in *ending.
std::optional<QString> in_child(const std::function<QString()> &action, QString *ending)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray text = action().toUtf8();
        const bool sent = ::write(channel[1], text.constData(), static_cast<std::size_t>(text.size())) == text.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof(buffer))) != 0;) {
        if (n > 0)
            text.append(buffer, n);
        else if (errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (WIFSIGNALED(status)) {
        *ending = u"killed by signal %1"_s.arg(WTERMSIG(status));
        return std::nullopt;
    }
    if (WEXITSTATUS(status) != 0) {
        *ending = u"exit status %1"_s.arg(WEXITSTATUS(status));
        return std::nullopt;
    }
    return QString::fromUtf8(text);
}

// Qt's settings as its file dialog leaves them: the folders it visited, the
// places of its side bar and its width (without which Qt takes neither).
QByteArray dialog_settings(const QString &elsewhere)
{
    const QByteArray url = QUrl::fromLocalFile(elsewhere).toEncoded();
    return "[FileDialog]\nhistory=" + url + "\nlastVisited=" + url + "\nqtVersion=6.4.2\nshortcuts=" + url
        + "\nsidebarWidth=95\nviewMode=Detail\n";
}

// What an open file dialog showed.
struct DialogSeen {
    QString folder;
    QStringList history;
    QList<QUrl> places; // the side bar
    std::optional<QString> chosen;
};

} // namespace

Q_DECLARE_METATYPE(Node)
Q_DECLARE_METATYPE(Saver)

class TestFileWrites : public QObject, protected AppFixture {
    Q_OBJECT

public:
    // Qt's settings are looked for under config (XDG_CONFIG_HOME).
    explicit TestFileWrites(QString config) : config_(std::move(config)) { }

private:
    QString config_;

    QWidget *formula() const { return root_->findChild<QWidget *>(u"formula_window"_s); }

    // The command saves at path, as the user would have it: the calculator's
    // PDF and the production sheet name it at their prompt, the formula in
    // the file dialog.
    void save(Saver saver, const QString &path)
    {
        switch (saver) {
        case Saver::CalculatorPdf:
            desktop_.answers = {path};
            button(u"pdf_btn"_s)->click();
            return;
        case Saver::ProductionSheet:
            desk_->open_formula_window();
            QCoreApplication::processEvents();
            desktop_.answers = {path};
            find<QPushButton>(formula(), u"save_sheet_btn"_s)->click();
            return;
        case Saver::FormulaFile:
            button(u"choose_btn"_s)->click();
            app_->load_recipe(u"Pain blanc"_s);
            app_->on_recipe_window_close();
            desk_->open_formula_window();
            QCoreApplication::processEvents();
            desktop_.files = {path};
            find<QPushButton>(formula(), u"save_formula_btn"_s)->click();
            return;
        }
    }

    // Opens Qt's file dialog through the real desktop and answers it: a
    // file name typed and accepted, or cancelled. What it showed is kept.
    static DialogSeen answer_file_dialog(bool saving, const QString &folder, bool accept)
    {
        DialogSeen seen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&seen, accept] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QFileDialog *>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                seen.folder = dialog->directory().absolutePath();
                seen.history = dialog->history();
                seen.places = dialog->sidebarUrls();
                // Typed, as selectFile() leaves a field with the focus alone.
                auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
                if (accept && name) {
                    name->setText(u"pain.xml"_s);
                    static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides it
                } else {
                    dialog->reject();
                }
            }
        });
        poll.start(10);
        QtDesktop desktop;
        seen.chosen = saving
            ? desktop.save_file(nullptr, u"Save"_s, QDir(folder).filePath(u"pain.xml"_s), u"Formulas (*.xml)"_s)
            : desktop.open_file(nullptr, u"Open"_s, folder, u"Formulas (*.xml)"_s);
        return seen;
    }

private Q_SLOTS:
    void init() { start(catalogue_with_flour()); }
    void cleanup() { stop(); }

    // ---- A save never replaces what is not a file

    void a_target_that_is_not_a_file_is_refused_data()
    {
        QTest::addColumn<Node>("node");
        QTest::addColumn<Saver>("saver");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");

        const QString not_a_file = u"Ce n'est pas un fichier ordinaire, mais un tube ou un périphérique."_s;
        const QList<std::pair<Node, const char *>> nodes{
            {Node::Fifo, "a FIFO"}, {Node::Socket, "a socket"}, {Node::LinkToFifo, "a link to a FIFO"}};
        const QList<std::pair<Saver, const char *>> savers{{Saver::CalculatorPdf, "the calculator's PDF"},
            {Saver::ProductionSheet, "the production sheet"}, {Saver::FormulaFile, "a formula file"}};
        for (const auto &[node, node_name] : nodes) {
            for (const auto &[saver, saver_name] : savers) {
                QTest::addRow("%s over %s", saver_name, node_name) << node << saver << u"FR"_s << not_a_file;
            }
        }
        QTest::newRow("a formula file over a folder")
            << Node::Folder << Saver::FormulaFile << u"FR"_s << u"C'est un dossier, pas un fichier."_s;
        QTest::newRow("the production sheet over a FIFO, in German")
            << Node::Fifo << Saver::ProductionSheet << u"DE"_s
            << u"Das ist keine gewöhnliche Datei, sondern eine Pipe oder ein Gerät."_s;
    }

    void a_target_that_is_not_a_file_is_refused()
    {
        QFETCH(Node, node);
        QFETCH(Saver, saver);
        QFETCH(QString, language);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(saver == Saver::FormulaFile ? u"pain.xml"_s : u"pain.pdf"_s);
        QVERIFY(make_node(node, path));
        const QString before = node_at(path);
        const QStringList names = entries(dir.path());
        app_->set_language(language);

        save(saver, path);

        const QList<DesktopCall> errors = desktop_.of_kind(u"error"_s);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].text, path + u'\n' + reason);
        QVERIFY(desktop_.of_kind(u"info"_s).isEmpty());
        // The node as it was, and nothing written beside it.
        QCOMPARE(node_at(path), before);
        QCOMPARE(entries(dir.path()), names);
    }

    // ---- A file-size limit fails the write, not the program

    // As under "prlimit --fsize" or a full quota: the kernel would end the
    // program by SIGXFSZ; with the signal ignored as at start, the write
    // fails with EFBIG and the calculator says so, the old sheet kept.
    void a_file_size_limit_fails_the_write_and_keeps_the_old_file()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"pain.pdf"_s);
        const QByteArray old_bytes(4000, 'o'); // more than the limit: it was there before
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(old_bytes), old_bytes.size());
        }
        type_into(amount(u"Farine (g)"_s), u"1000"_s);

        QString ending;
        const std::optional<QString> shown = in_child(
            [this, &path] {
                ignore_file_size_signal();
                const rlimit limit{500, 500}; // bytes; a sheet takes more
                ::setrlimit(RLIMIT_FSIZE, &limit);
                desktop_.answers = {path};
                button(u"pdf_btn"_s)->click();
                return desktop_.of_kind(u"error"_s).value(0).text;
            },
            &ending);

        QVERIFY2(shown, qPrintable(u"the saving process was "_s + ending));
        QCOMPARE(*shown, path + u'\n' + qt_error_string(EFBIG));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), old_bytes);
        QCOMPARE(entries(dir.path()), QStringList{u"pain.pdf"_s});
    }

    // The program ignores the signal for itself only: a command it starts
    // (the viewer of PRINT) gets the default, as from a shell.
    void a_started_command_gets_the_file_size_signal_back()
    {
        if (!QFile::exists(u"/proc/self/status"_s))
            QSKIP("the signal state is read from /proc");
        ignore_file_size_signal();
        // The bit of SIGXFSZ in the set of ignored signals of the command.
        const QString script = u"ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status); "
                               "exit $(( (0x$ignored >> %1) & 1 ))"_s.arg(SIGXFSZ - 1);
        QtDesktop desktop;
        const RunResult result = desktop.run(nullptr, u"/bin/sh"_s, {u"-c"_s, script});
        std::signal(SIGXFSZ, SIG_DFL);
        QCOMPARE(result.kind, RunResult::Kind::Exited);
        QCOMPARE(result.code, 0);
    }

    // ---- Qt's file dialogs keep nothing between runs

    void file_dialogs_write_no_settings_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<bool>("accept");
        QTest::newRow("open, cancelled") << false << false;
        QTest::newRow("open, accepted") << false << true;
        QTest::newRow("save, cancelled") << true << false;
        QTest::newRow("save, accepted") << true << true;
    }

    void file_dialogs_write_no_settings()
    {
        QFETCH(bool, saving);
        QFETCH(bool, accept);
        QTemporaryDir folder;
        if (!saving && accept)
            QFile(folder.filePath(u"pain.xml"_s)).open(QIODevice::WriteOnly);
        QCOMPARE(entries(config_), QStringList());

        const DialogSeen seen = answer_file_dialog(saving, folder.path(), accept);

        QCOMPARE(seen.folder, folder.path());
        QCOMPARE(seen.chosen, accept ? std::optional(folder.filePath(u"pain.xml"_s)) : std::nullopt);
        QCOMPARE(entries(config_), QStringList());
    }

    // Settings left by an earlier Qt program (or by this one before it
    // kept nothing) are not read: the dialog starts in the folder given,
    // with no history of other folders, and the file stays as it was.
    void file_dialogs_read_no_settings()
    {
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        const QString settings_path = QDir(config_).filePath(u"QtProject.conf"_s);
        const QByteArray settings = dialog_settings(elsewhere.path());
        {
            QFile file(settings_path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(settings);
        }
        const auto tidy = qScopeGuard([&settings_path] { QFile::remove(settings_path); });

        const DialogSeen seen = answer_file_dialog(false, folder.path(), false);

        QCOMPARE(seen.folder, folder.path());
        QVERIFY2(!seen.history.contains(elsewhere.path()), qPrintable(seen.history.join(u", "_s)));
        QVERIFY(!seen.places.contains(QUrl::fromLocalFile(elsewhere.path())));
        QFile file(settings_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), settings);
        QCOMPARE(entries(config_), QStringList{u"QtProject.conf"_s});
    }
};

int main(int argc, char *argv[])
{
    // Qt reads XDG_CONFIG_HOME once, when it first looks for settings: the
    // test's own folder is set before the application starts.
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication application(argc, argv);
    TestFileWrites test(config.path());
    return QTest::qExec(&test, argc, argv);
}

#include "test_file_writes.moc"
