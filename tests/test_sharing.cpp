// The recipe listing, the PDF sheet (read back with poppler and qpdf), the
// PDF, PRINT and Mail commands, and the hand-over to the desktop's opener.

#include "app/startup.h"
#include "catalogue/languages.h"
#include "sharing/mail_link.h"
#include "sharing/recipe_listing.h"
#include "sharing/recipe_sheet.h"
#include "support/desktop_doubles.h"
#include "support/fixture_catalogue.h"
#include "support/main_window_harness.h"
#include "support/pdf_reading.h"
#include "support/scripted_desktop.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <QXmlStreamReader>

#include <cctype>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

#if defined(Q_OS_MACOS)
// The PRINT tests compare this name with the command the window asked to run, and
// install_fake_opener gives it to the fake, so both sides follow the platform together.
const QString OPENER = u"open"_s;
#else
const QString OPENER = u"xdg-open"_s;
#endif

QStringList numbered_lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(u"Line %1 (g): %1.0"_s.arg(i));
    return lines;
}

// Holds the process's file-size limit low for its lifetime: a write past it
// fails with EFBIG, as on a full disk, even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Crossing the limit also raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write returns an error instead, which is what the tests want the
        // program to see.
        saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit goes down. The hard limit stays as saved, so the destructor may
        // raise the soft one again without being root.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back up before the old handler returns; in the other order a write
        // between the two steps could still end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, saved_handler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*saved_handler_)(int) = nullptr;
};

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with bytes that are not empty, or check what they parse from them.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names only, looked up in the temporary directory as it is at the time of the call. init takes
// the list before a test and cleanup takes it again, so the difference is what the test left
// there.
QStringList temporary_sheets()
{
    return QDir(QDir::tempPath()).entryList({u"corvalen-*.pdf"_s}, QDir::Files);
}

// Holds the address space a little above its size now, so a regression
// that reads /dev/zero into memory ends in bad_alloc, not in a machine out
// of memory. A sanitizer reserves terabytes up front: nothing to hold then.
class AddressSpaceCap {
public:
    AddressSpaceCap()
    {
#if !defined(__SANITIZE_ADDRESS__)
        QFile statm(u"/proc/self/statm"_s);
        // Without /proc there is no size to build on: active_ stays false, no limit is set and the
        // destructor has nothing to undo.
        if (!statm.open(QIODevice::ReadOnly))
            return;
        // The first field of statm is the size of the whole address space, counted in pages rather
        // than bytes.
        const qulonglong pages = statm.readLine().split(' ').value(0).toULongLong();
        getrlimit(RLIMIT_AS, &saved_);
        rlimit limit = saved_;
        // The present size in bytes plus 1 GiB of headroom. With 50000 pages of 4096 bytes that is
        // 204800000 + 1073741824 = 1278541824 bytes, enough for a dialog but soon used up by an
        // endless read.
        limit.rlim_cur = static_cast<rlim_t>(pages * static_cast<qulonglong>(sysconf(_SC_PAGESIZE)) + (1ULL << 30));
        // Only a limit that was really set is taken back later. On failure saved_ is left unused,
        // and the test goes on without a cap.
        active_ = setrlimit(RLIMIT_AS, &limit) == 0;
#endif
    }
    ~AddressSpaceCap()
    {
        if (active_)
            setrlimit(RLIMIT_AS, &saved_);
    }
    AddressSpaceCap(const AddressSpaceCap &) = delete;
    AddressSpaceCap &operator=(const AddressSpaceCap &) = delete;

private:
    rlimit saved_{};
    bool active_ = false;
};

// Every message Qt emits on this thread while it lives.
class MessageRecorder {
public:
    // Clears the shared list first, so messages from an earlier recorder do not count in this one.
    // For the same reason two recorders must not overlap: the inner one would empty the list of
    // the outer.
    MessageRecorder()
    {
        messages_().clear();
        // Qt takes a plain function pointer here, so the lambda can capture nothing and has to
        // reach its list through a static function. It does not pass messages on to the previous
        // handler, so they are recorded instead of printed.
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { messages_().append(message); });
    }
    ~MessageRecorder() { qInstallMessageHandler(previous_); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    // Returns a copy, which the caller can go on using after the recorder is gone.
    [[nodiscard]] QStringList messages() const { return messages_(); }

private:
    static QStringList &messages_()
    {
        static QStringList list;
        return list;
    }
    QtMessageHandler previous_ = nullptr;
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // The counter is its own event filter on the widget. Qt drops the filter when the counter is
    // destroyed, so it can live on the stack for just the stretch to be measured.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, which still paints as usual; true would
        // swallow it.
        return false;
    }
};

// Sets environment variables for its lifetime.
class ScopedEnvironment {
public:
    void set(const char *name, const QByteArray &value)
    {
        // Only the first change to a name saves its value. If a test sets a variable to "a" and
        // then to "b", the second call must not save "a" as the value to go back to.
        if (!saved_.contains(name))
            saved_.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }
    void unset(const char *name)
    {
        // The same rule as in set, so set and unset can be mixed freely on one name and the value
        // from before both comes back.
        if (!saved_.contains(name))
            saved_.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;
    // Variables that did not exist before are removed rather than set to an empty text, since a
    // program can tell the two apart.
    ~ScopedEnvironment()
    {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    // One entry for each name touched. An empty optional means the variable was not set, while an
    // empty byte array means it was set to nothing.
    QHash<QByteArray, std::optional<QByteArray>> saved_;
};

} // namespace

// QTest keeps the values of data columns as QVariant, so these two types must be known as
// metatypes before addColumn and QFETCH use them. The macro has to stand at global scope, hence
// its place after the unnamed namespace.
Q_DECLARE_METATYPE(corvalen::RunResult)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestSharing : public QObject {
    Q_OBJECT

private:
    // Every window in these tests is built on this one catalogue; it is const, so no test can
    // change it for the next.
    const Catalogue catalogue_ = standard_catalogue();
    // Held by pointer so that init can make a new directory for each test and cleanup can delete
    // it at a set moment, after the process has left it.
    std::unique_ptr<QTemporaryDir> work_dir_;
    QString previous_dir_;
    // Sheets already in the temporary directory when the test began. They may belong to someone
    // else, so cleanup spares them.
    QStringList sheets_before_;

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole run, so a machine without these tools reports
        // skipped tests and not failed ones.
        for (const QString &tool : {u"qpdf"_s, u"pdftotext"_s, u"pdffonts"_s}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(tool + u" (poppler-utils, qpdf) is needed to read sheets back"_s));
        }
    }

    // Each test runs in a fresh, empty current directory.
    void init()
    {
        // Taken before the change of directory, as it is the way back for cleanup.
        previous_dir_ = QDir::currentPath();
        work_dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_dir_->isValid());
        QVERIFY(QDir::setCurrent(work_dir_->path()));
        // Must be taken before the test body runs; a sheet made earlier than this list would be
        // left behind by cleanup.
        sheets_before_ = temporary_sheets();
    }

    void cleanup()
    {
        // Leave the directory first and delete it second, so that the process does not stand in a
        // directory that no longer exists.
        QDir::setCurrent(previous_dir_);
        work_dir_.reset();
        // PRINT leaves its files behind on purpose; the tests tidy theirs.
        for (const QString &name : temporary_sheets()) {
            if (!sheets_before_.contains(name))
                QFile::remove(QDir(QDir::tempPath()).filePath(name));
        }
    }

    // ---- The recipe listing

    void listing_follows_the_grid_data()
    {
        // Each entry is a field name and the text to type in it, and the order of entries is the
        // order of typing.
        QTest::addColumn<Typing>("typing");
        QTest::addColumn<QStringList>("expected");

        // The amounts are typed in the reverse of the expected order, extra row first and flour
        // last, so a listing that followed the typing would fail.
        QTest::newRow("ingredient rows in list order, then extra rows")
            << Typing{{u"amount:extra 1"_s, u"10"_s}, {u"extraname:extra 1"_s, u"Sugar"_s},
                   {u"amount:Yeast (g)"_s, u"2"_s}, {u"amount:Flour (g)"_s, u"500"_s}}
            << QStringList{u"Flour (g): 500.0"_s, u"Yeast (g): 2.0"_s, u"Sugar (g): 10.0"_s};
        // Typed as 3, 1, 2 and expected as 1, 2, 3, again to keep typing order and listing order
        // apart.
        QTest::newRow("extra rows in key order")
            << Typing{{u"extraname:extra 3"_s, u"C"_s}, {u"amount:extra 3"_s, u"3"_s}, {u"extraname:extra 1"_s, u"A"_s},
                   {u"amount:extra 1"_s, u"1"_s}, {u"extraname:extra 2"_s, u"B"_s}, {u"amount:extra 2"_s, u"2"_s}}
            << QStringList{u"A (g): 1.0"_s, u"B (g): 2.0"_s, u"C (g): 3.0"_s};
        QTest::newRow("extra name trimmed") << Typing{{u"extraname:extra 2"_s, u"  Raisins \t"_s},
            {u"amount:extra 2"_s, u"40"_s}} << QStringList{u"Raisins (g): 40.0"_s};
        QTest::newRow("blank extra name left out")
            << Typing{{u"extraname:extra 1"_s, u"   "_s}, {u"amount:extra 1"_s, u"40"_s}} << QStringList{};
        QTest::newRow("named extra row at 0 left out")
            << Typing{{u"extraname:extra 1"_s, u"Seeds"_s}, {u"amount:extra 1"_s, u"0"_s}} << QStringList{};
        // "1,234.5" counts as unreadable here while "1,5" in the next row is read as 1.5: a comma
        // can stand for the decimal point but not for a thousands separator.
        QTest::newRow("zero, negative and unreadable left out") << Typing{{u"amount:Flour (g)"_s, u"0"_s},
            {u"amount:Water (ml)"_s, u"-5"_s}, {u"amount:Salt (g)"_s, u"abc"_s}, {u"amount:Yeast (g)"_s, u"1,234.5"_s},
            {u"amount:extra 1"_s, u""_s}} << QStringList{};
        // The amount is read as a number and written again with one decimal: "250.00" gives 250.0,
        // and " 2e1 " with its blanks gives 20.0.
        QTest::newRow("written from the number read, not the text")
            << Typing{{u"amount:Flour (g)"_s, u"250.00"_s}, {u"amount:Water (ml)"_s, u"1,5"_s},
                   {u"amount:Salt (g)"_s, u" 2e1 "_s}}
            << QStringList{u"Flour (g): 250.0"_s, u"Water (ml): 1.5"_s, u"Salt (g): 20.0"_s};
        // The unit is added to an extra name without a look at what the name ends in, so "Cream
        // (g)" becomes "Cream (g) (g)".
        QTest::newRow("unit twice for a name that carries one") << Typing{{u"extraname:extra 1"_s, u"Cream (g)"_s},
            {u"amount:extra 1"_s, u"200"_s}} << QStringList{u"Cream (g) (g): 200.0"_s};
    }

    void listing_follows_the_grid()
    {
        QFETCH(Typing, typing);
        QFETCH(QStringList, expected);
        ScriptedDesktop desktop;
        MainWindow window(catalogue_, desktop);
        for (const auto &[field, text] : typing)
            window.type(field, text);

        // Calculate is not clicked in this test: the listing comes from the fields as they stand,
        // whatever the total display shows.
        QCOMPARE(build_recipe_listing(window.app.grid_snapshot()), expected);
    }

    void listing_after_language_switch_uses_new_names()
    {
        ScriptedDesktop desktop;
        MainWindow window(catalogue_, desktop);
        window.type(u"amount:Yeast (g)"_s, u"7"_s);
        window.type(u"amount:Flour (g)"_s, u"500"_s);
        window.type(u"extraname:extra 1"_s, u"Sugar"_s);
        window.type(u"amount:extra 1"_s, u"30"_s);

        // The amounts survive the switch while the names change: Flour at 500 is listed as Mehl at
        // 500.0. The typed name "Sugar" is lost, but its 30 stays.
        window.app.set_language(u"DE"_s);

        // The switch puts the default name back into the extra row.
        QCOMPARE(build_recipe_listing(window.app.grid_snapshot()),
            (QStringList{
                u"Mehl (g): 500.0"_s, u"Hefe (g): 7.0"_s, default_extra_name(u"DE"_s, 1).trimmed() + u" (g): 30.0"_s}));
        // The total line in the new language, beside the display as it stands.
        window.click(u"mail_btn"_s);
        // Calculate was not clicked, so the display still holds its starting "0 g". After a click
        // on an empty grid it would read "0.0 g", as the rows of mail_link show.
        QVERIFY(desktop.calls.last().link.endsWith("%0A%0AGesamtgewicht%20%3A%200%20g"));
    }

    // ---- The sheet

    void sheet_worked_example()
    {
        // Follows one recipe from typing to finished file. Total is calculated before the PDF is
        // asked for, because the sheet prints the text of the total display.
        ScriptedDesktop desktop;
        // The scripted reply to the file name prompt; with it no real dialog has to be answered.
        desktop.answers = {u"Bread"_s};
        MainWindow window(catalogue_, desktop);
        window.type(u"extraname:extra 1"_s, u"Salt"_s);
        window.type(u"amount:extra 1"_s, u"10"_s);
        window.click(u"calc_btn"_s);
        window.click(u"pdf_btn"_s);

        const QString path = QDir::current().absoluteFilePath(u"Bread.pdf"_s);
        const SheetReading sheet = read_sheet(path);
        QVERIFY2(sheet.problem.isEmpty(), qPrintable(sheet.problem));
        QCOMPARE(sheet.page_sizes, QStringList{u"595.28 x 841.89"_s});
        QCOMPARE(sheet.lines,
            (QStringList{
                u"1 Helvetica-Bold 16 50.00 791.89 Bread"_s,
                u"1 Helvetica 12 50.00 761.89 Salt (g): 10.0"_s,
                u"1 Helvetica-Bold 12 50.00 731.89 Total weight : 10.0 g"_s,
            }));
        // Neither font is embedded, which a reader can cope with because both belong to the
        // standard PDF fonts. WinAnsi is the encoding that sheet_text_in_win_ansi relies on.
        QCOMPARE(font_list(path),
            (QStringList{
                u"Helvetica | Type 1 | WinAnsi | embedded no"_s,
                u"Helvetica-Bold | Type 1 | WinAnsi | embedded no"_s,
            }));
    }

    void sheet_breaks_pages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("last_line"); // page, baseline
        QTest::addColumn<QString>("total");

        // Lines go down in steps of 20 from 761.89, and the total stands 10 below the place the
        // next line would have. With no lines that is 761.89 - 10 = 751.89, or 40 below the title.
        QTest::newRow("empty listing: total 40 below the title") << 0 << 1 << u""_s << u"1 751.89"_s;
        QTest::newRow("35 lines fit with the total") << 35 << 1 << u"1 81.89"_s << u"1 51.89"_s;
        QTest::newRow("36 lines fill page 1, total alone on page 2") << 36 << 2 << u"1 61.89"_s << u"2 781.89"_s;
        QTest::newRow("37 lines put one line and the total on page 2") << 37 << 2 << u"2 791.89"_s << u"2 761.89"_s;
        // Page 2 has no title, so its lines start at 791.89, and its 37th stands at 71.89. The
        // next place, 51.89, is still allowed, so no new page starts, although the total then
        // lands at 41.89.
        QTest::newRow("73 lines: total stays below the bottom limit") << 73 << 2 << u"2 71.89"_s << u"2 41.89"_s;
        // Page 1 holds 36 lines under its title and page 2 holds 38, together 74. The place after
        // the last one would be 31.89, so the total moves to page 3.
        QTest::newRow("74 lines fill page 2 with 38") << 74 << 3 << u"2 51.89"_s << u"3 781.89"_s;
    }

    void sheet_breaks_pages()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(QString, last_line);
        QFETCH(QString, total);
        const QStringList listing = numbered_lines(count);
        // write_sheet returns the reason of a failure, so an empty optional means that the sheet
        // was written.
        QVERIFY(!write_sheet(u"sheet.pdf"_s, {u"Title"_s, listing, u"Total weight : 1.0 g"_s}, u"EN"_s));

        const SheetReading sheet = read_sheet(u"sheet.pdf"_s);
        QVERIFY2(sheet.problem.isEmpty(), qPrintable(sheet.problem));
        QCOMPARE(sheet.pages, pages);
        // Nothing lost or reordered, and only page 1 has a title.
        QCOMPARE(sheet.texts, QStringList{u"Title"_s} + listing + QStringList{u"Total weight : 1.0 g"_s});
        QVERIFY(sheet.lines.first().startsWith(u"1 Helvetica-Bold 16 50.00 791.89 "_s));
        // Entry 0 is the title, so listing line i is entry i, counted from 1. Fields 1 to 3 are
        // font, size and left edge, which have to be the same on every page.
        for (qsizetype i = 1; i <= count; ++i)
            QVERIFY2(sheet.lines[i].section(u' ', 1, 3) == u"Helvetica 12 50.00", qPrintable(sheet.lines[i]));
        QVERIFY(sheet.lines.last().section(u' ', 1, 3) == u"Helvetica-Bold 12 50.00");

        const auto place
            = [](const QString &line) { return line.section(u' ', 0, 0) + u' ' + line.section(u' ', 4, 4); };
        // With an empty listing entry 0 is the title, not a last line, so there is nothing to
        // compare.
        if (count > 0)
            QCOMPARE(place(sheet.lines[count]), last_line);
        QCOMPARE(place(sheet.lines.last()), total);
    }

    void sheet_text_in_win_ansi_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("read_back");

        QTest::newRow("French accents") << u"Crème (g): 10.0"_s << u"Crème (g): 10.0"_s;
        QTest::newRow("upper half of Windows-1252") << u"Œufs € ß ñ Ÿ"_s << u"Œufs € ß ñ Ÿ"_s;
        QTest::newRow("outside Windows-1252 as ?") << u"Мука (g): 5.0"_s << u"???? (g): 5.0"_s;
        // The character takes two UTF-16 units in a QString, so replacing unit by unit would give
        // two question marks.
        QTest::newRow("outside the BMP as one ?") << u"Bread \U0001F35E"_s << u"Bread ?"_s;
        // The _s literal keeps its full length, so the zero character really stands in the middle
        // of the line. Code that took it for the end of the text would lose the "(g)".
        QTest::newRow("control character as ?") << u"Salt\u0000(g)"_s << u"Salt?(g)"_s;
        // An e followed by a combining grave accent has to become the single letter è before
        // encoding, since Windows-1252 has è but not the accent by itself.
        QTest::newRow("decomposed accent composed") << u"Cre\u0300me (g): 10.0"_s << u"Crème (g): 10.0"_s;
        // There is no single character for q with a grave accent, so the q stays and only the mark
        // turns into a question mark.
        QTest::newRow("mark with no composed form as ?") << u"Sq\u0300 (g): 1.0"_s << u"Sq? (g): 1.0"_s;
    }

    void sheet_text_in_win_ansi()
    {
        QFETCH(QString, line);
        QFETCH(QString, read_back);
        // Title and total carry text of their own here, so the accents in the title are read back
        // along with those of the line.
        QVERIFY(!write_sheet(u"sheet.pdf"_s, {u"Tarte à la crème"_s, {line}, u"Poids total : 10.0 g"_s}, u"EN"_s));

        const SheetReading sheet = read_sheet(u"sheet.pdf"_s);
        QVERIFY2(sheet.problem.isEmpty(), qPrintable(sheet.problem));
        QCOMPARE(sheet.texts, (QStringList{u"Tarte à la crème"_s, read_back, u"Poids total : 10.0 g"_s}));
    }

    void sheet_library_failure_is_reported_and_file_kept()
    {
        // Not a full PDF, just bytes that can be recognised, so the comparison below shows whether
        // the file was touched.
        const QByteArray old_sheet = "%PDF-1.3 an earlier sheet\n";
        QFile keep(u"keep.pdf"_s);
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write(old_sheet);
        keep.close();

        // libharu refuses a string over 65535 bytes.
        const QString too_long(70000, u'x');
        const std::optional<QString> reason = write_sheet(u"keep.pdf"_s, {u"Title"_s, {too_long}, u"Total"_s}, u"EN"_s);

        QCOMPARE(reason, std::optional<QString>(u"A line is too long for the PDF writer"_s));
        QCOMPARE(file_bytes(u"keep.pdf"_s), old_sheet);
        // Hidden files are listed too, so a temporary file under a dotted name would be noticed as
        // well.
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{u"keep.pdf"_s});
    }

    // ---- PDF

    void pdf_names_file_and_title_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("file_name");
        QTest::addColumn<QString>("title");

        // The file name and the title follow different rules. A ".pdf" in any mix of case counts
        // as the suffix, so none is added, but only the lower-case form is taken out of the title.
        QTest::newRow("suffix appended") << u"Bread"_s << u"Bread.pdf"_s << u"Bread"_s;
        QTest::newRow("lower-case suffix kept, not in title") << u"Bread.pdf"_s << u"Bread.pdf"_s << u"Bread"_s;
        QTest::newRow("upper-case suffix kept, also in title") << u"Bread.PDF"_s << u"Bread.PDF"_s << u"Bread.PDF"_s;
        QTest::newRow("mixed-case suffix kept, also in title") << u"Bread.Pdf"_s << u"Bread.Pdf"_s << u"Bread.Pdf"_s;
        // This name does not end in ".pdf", so the suffix is added: "rye.pdf.copy.pdf". In the
        // title the ".pdf" goes wherever it stands, which leaves "rye.copy".
        QTest::newRow(".pdf inside the name removed from title")
            << u"rye.pdf.copy"_s << u"rye.pdf.copy.pdf"_s << u"rye.copy"_s;
        QTest::newRow("blanks around the name kept") << u" Bread "_s << u" Bread .pdf"_s << u" Bread "_s;
        // Only a truly empty answer counts as no name, as prompt_cancelled_or_empty_does_nothing
        // checks; blanks give a file.
        QTest::newRow("blanks only is a name") << u"   "_s << u"   .pdf"_s << u"   "_s;
        QTest::newRow("relative subdirectory") << u"sub/Rye"_s << u"sub/Rye.pdf"_s << u"sub/Rye"_s;
    }

    void pdf_names_file_and_title()
    {
        QFETCH(QString, answer);
        QFETCH(QString, file_name);
        QFETCH(QString, title);
        // The program is not expected to make directories for the relative path, so the test makes
        // this one.
        QVERIFY(QDir::current().mkdir(u"sub"_s));
        ScriptedDesktop desktop;
        desktop.answers = {answer};
        MainWindow window(catalogue_, desktop);
        window.click(u"pdf_btn"_s);

        const QString path = QDir::current().absoluteFilePath(file_name);
        // Exactly the prompt and the box that reports success, with no question or warning between
        // them.
        QCOMPARE(desktop.calls.size(), 2);
        QCOMPARE(desktop.calls[0].kind, u"ask_text"_s);
        QCOMPARE(desktop.calls[0].title, u"PDF"_s);
        QCOMPARE(desktop.calls[0].text, u"Enter the PDF file name :"_s);
        QCOMPARE(desktop.calls[1].kind, u"info"_s);
        QCOMPARE(desktop.calls[1].title, u"PDF"_s);
        QCOMPARE(desktop.calls[1].text, u"PDF saved as :\n"_s + path);
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));

        const SheetReading sheet = read_sheet(path);
        QVERIFY2(sheet.problem.isEmpty(), qPrintable(sheet.problem));
        // pdftotext reads no words in blanks.
        QCOMPARE(sheet.texts.first(), title.trimmed());
        QCOMPARE(sheet.texts.last(), u"Total weight : 0 g"_s);
    }

    void pdf_absolute_path()
    {
        QTemporaryDir elsewhere;
        ScriptedDesktop desktop;
        desktop.answers = {elsewhere.filePath(u"rye"_s)};
        MainWindow window(catalogue_, desktop);
        window.click(u"pdf_btn"_s);

        const QString path = elsewhere.filePath(u"rye.pdf"_s);
        QCOMPARE(desktop.of_kind(u"info"_s).size(), 1);
        QCOMPARE(desktop.of_kind(u"info"_s).first().text, u"PDF saved as :\n"_s + path);
        QVERIFY(QFileInfo(path).isFile());
        // An absolute answer is used as it stands, and nothing is written to the current
        // directory.
        QVERIFY(QDir::current().isEmpty());
        // The title is the answer as typed, directories included, so the whole path without its
        // suffix heads the sheet.
        QCOMPARE(read_sheet(path).texts.first(), elsewhere.filePath(u"rye"_s));
    }

    void prompt_cancelled_or_empty_does_nothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<std::optional<QString>>("answer");

        // An empty optional stands for a cancelled prompt and an empty text for one accepted with
        // nothing in it; both must end the command.
        QTest::newRow("PDF cancelled") << u"pdf_btn"_s << std::optional<QString>();
        QTest::newRow("PDF empty") << u"pdf_btn"_s << std::optional<QString>(u""_s);
        QTest::newRow("PRINT cancelled") << u"print_btn"_s << std::optional<QString>();
        QTest::newRow("PRINT empty") << u"print_btn"_s << std::optional<QString>(u""_s);
    }

    void prompt_cancelled_or_empty_does_nothing()
    {
        QFETCH(QString, button);
        QFETCH(std::optional<QString>, answer);
        ScriptedDesktop desktop;
        desktop.answers = {answer};
        MainWindow window(catalogue_, desktop);
        window.type(u"amount:Flour (g)"_s, u"500"_s);
        window.click(button);

        // The prompt is the only call: no box, no opener. The checks after it cover both places a
        // sheet could go, the current directory and the temporary one.
        QCOMPARE(desktop.calls.size(), 1);
        QCOMPARE(desktop.calls[0].kind, u"ask_text"_s);
        QVERIFY(QDir::current().isEmpty());
        QCOMPARE(temporary_sheets(), sheets_before_);
    }

    void pdf_unwritable_path_reports_and_changes_nothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("reason");

        QTest::newRow("no such directory") << u"missing/rye"_s << u"No such file or directory"_s;
        // An empty reason means that the wording is left open; the test then asks only that some
        // reason is shown.
        QTest::newRow("a directory in the way") << u"taken"_s << u""_s;
        // The size limit set during the click makes the write fail, and "File too large" is the
        // system's text for EFBIG.
        QTest::newRow("write fails midway, as on a full disk") << u"keep"_s << u"File too large"_s;
    }

    void pdf_unwritable_path_reports_and_changes_nothing()
    {
        QFETCH(QString, answer);
        QFETCH(QString, reason);
        // Takes the place of the sheet for the answer "taken", as the suffix is added to the name.
        QVERIFY(QDir::current().mkdir(u"taken.pdf"_s));
        const QByteArray old_sheet = "%PDF-1.3 an earlier sheet that must survive\n";
        {
            // The block closes the file and so flushes it, which puts the old bytes on disk before
            // the program looks at them.
            QFile keep(u"keep.pdf"_s);
            QVERIFY(keep.open(QIODevice::WriteOnly));
            keep.write(old_sheet);
        }
        const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        ScriptedDesktop desktop;
        desktop.answers = {answer};
        MainWindow window(catalogue_, desktop);
        window.type(u"amount:Flour (g)"_s, u"500"_s);
        {
            // The old sheet's 44 bytes are the most any file may now hold, so a new sheet cannot
            // be finished. The block ends right after the click, so that the limit touches nothing
            // but the command.
            const FileSizeLimit limit(static_cast<rlim_t>(old_sheet.size()));
            window.click(u"pdf_btn"_s);
        }

        const QString path = QDir::current().absoluteFilePath(answer + u".pdf"_s);
        QCOMPARE(desktop.calls.size(), 2);
        QCOMPARE(desktop.calls[1].kind, u"error"_s);
        QCOMPARE(desktop.calls[1].title, u"Error"_s);
        QVERIFY2(desktop.calls[1].text.startsWith(path + u'\n'), qPrintable(desktop.calls[1].text));
        // The text is the path, a line feed, then the reason; skipping the path's length plus 1
        // leaves the reason alone.
        const QString shown_reason = desktop.calls[1].text.mid(path.size() + 1);
        QVERIFY2(!shown_reason.isEmpty(), "the system's reason is shown");
        if (!reason.isEmpty())
            QCOMPARE(shown_reason, reason);
        // No half-written file, no leftover temporary, the old sheet intact.
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        QCOMPARE(file_bytes(u"keep.pdf"_s), old_sheet);
        QVERIFY(QFileInfo(u"taken.pdf"_s).isDir());
    }

    void pdf_without_working_directory_data()
    {
        QTest::addColumn<bool>("absolute");

        QTest::newRow("relative name: refused with the system's reason") << false;
        QTest::newRow("absolute name: written") << true;
    }

    void pdf_without_working_directory()
    {
        QFETCH(bool, absolute);
        QTemporaryDir elsewhere;
        // The process number keeps the name apart from those of other runs, since the test looks
        // for it in the root directory, which all runs share.
        const QString name = u"corvalen-lost-%1"_s.arg(QCoreApplication::applicationPid());
        const QString in_root = u"/"_s + name + u".pdf"_s;
        // If a file of that name is already there, the test ends here, before the guard below
        // exists, and so does not delete a file it did not make.
        QVERIFY2(!QFileInfo::exists(in_root), qPrintable(in_root));
        const auto tidy = qScopeGuard([&in_root] { QFile::remove(in_root); });
        // The working directory removed from under the program.
        QVERIFY(QDir::current().mkdir(u"gone"_s));
        QVERIFY(QDir::setCurrent(u"gone"_s));
        // Linux lets a directory go while a process stands in it; from here on a relative path has
        // nothing to start from. The call uses the absolute path of work_dir_ for that reason.
        QVERIFY(QDir(work_dir_->path()).rmdir(u"gone"_s));
        ScriptedDesktop desktop;
        desktop.answers = {absolute ? elsewhere.filePath(name) : name};
        MainWindow window(catalogue_, desktop);
        window.type(u"amount:Flour (g)"_s, u"500"_s);
        window.click(u"pdf_btn"_s);

        QCOMPARE(desktop.calls.size(), 2);
        if (absolute) {
            QCOMPARE(desktop.calls[1].kind, u"info"_s);
            QVERIFY(QFileInfo(elsewhere.filePath(name + u".pdf"_s)).isFile());
        } else {
            QCOMPARE(desktop.calls[1].kind, u"error"_s);
            QCOMPARE(desktop.calls[1].title, u"Error"_s);
            // With no current directory there is no absolute path to show, so the box names the
            // file as it was typed, with its suffix.
            QCOMPARE(desktop.calls[1].text, name + u".pdf\n"_s + qt_error_string(ENOENT));
        }
        QVERIFY2(!QFileInfo::exists(in_root), "nothing falls back to the root directory");
    }

    void pdf_replacing_keeps_the_mode_data()
    {
        QTest::addColumn<uint>("mode");

        QTest::newRow("write-protected 0444") << 0444U;
        QTest::newRow("private 0600") << 0600U;
        QTest::newRow("group-readable 0640") << 0640U;
        QTest::newRow("executable 0755") << 0755U;
    }

    // Root replaces any sheet; anyone else is refused one they may not write.
    void pdf_replacing_keeps_the_mode()
    {
        QFETCH(uint, mode);
        const QByteArray old_sheet = "%PDF-1.3 an earlier sheet\n";
        {
            QFile old(u"locked.pdf"_s);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(old_sheet);
        }
        // Set after the file is closed, since a file made with mode 0444 could not be filled by an
        // ordinary user.
        QCOMPARE(::chmod("locked.pdf", mode), 0);
        ScriptedDesktop desktop;
        desktop.answers = {u"locked"_s};
        MainWindow window(catalogue_, desktop);
        window.type(u"amount:Flour (g)"_s, u"500"_s);
        window.click(u"pdf_btn"_s);

        // Root is not held back by the mode; for others the owner's write bit 0200 decides. 0444
        // has it clear, so the sheet is refused, while 0600, 0640 and 0755 have it set.
        const bool may_write = ::geteuid() == 0 || (mode & 0200U) != 0;
        QCOMPARE(desktop.calls.size(), 2);
        QCOMPARE(desktop.calls[1].kind, may_write ? u"info"_s : u"error"_s);
        // Entry 0 is the title and entry 1 the first listing line. value gives an empty text if
        // the sheet has no such entry, so the test fails instead of reading past the end.
        if (may_write)
            QCOMPARE(read_sheet(u"locked.pdf"_s).texts.value(1), u"Flour (g): 500.0"_s);
        else
            QCOMPARE(file_bytes(u"locked.pdf"_s), old_sheet);
        struct stat after { };
        QCOMPARE(::stat("locked.pdf", &after), 0);
        // The mask drops the bits for the file type and leaves the permissions. They must be the
        // same after a refusal as after a replacement.
        QCOMPARE(after.st_mode & 07777U, mode);
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{u"locked.pdf"_s});
    }

    // The same, run as an ordinary user, when the tests run as root.
    void pdf_replacing_as_another_user()
    {
        if (::geteuid() != 0)
            QSKIP("already run as an ordinary user");
        const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
        if (setpriv.isEmpty())
            QSKIP("setpriv (util-linux) is needed to drop root");
        QProcess child;
        // The child runs as another user, who may not enter the private directory this test stands
        // in, so it starts in the shared temporary one.
        child.setWorkingDirectory(QDir::tempPath());
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same test program with the name of one test function, so the child runs that
        // function's rows and does not come back to this one.
        child.start(setpriv,
            {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, QCoreApplication::applicationFilePath(),
                u"pdf_replacing_keeps_the_mode"_s});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        // Exit code 0 is not proof enough, because a run that skipped its tests ends with 0 as
        // well. The PASS line shows that the write-protected row was really run.
        QVERIFY2(output.contains(u"PASS   : TestSharing::pdf_replacing_keeps_the_mode(write-protected 0444)"_s),
            qPrintable(output));
    }

    void pdf_error_box_shows_the_path_tried_data()
    {
        QTest::addColumn<QString>("answer");

        // The slash in the closing tag and the one after it make the text a path through folders
        // that do not exist, so writing fails and the whole text appears in the box.
        QTest::newRow("heading markup") << u"<h1>Pain</h1>/x"_s;
        QTest::newRow("image markup, /dev/zero") << u"<img src=/dev/zero>/x"_s;
    }

    void pdf_error_box_shows_the_path_tried()
    {
        QFETCH(QString, answer);
        // The prompt is still answered by the script, while the error box is a real dialog, read
        // by the DialogReader below.
        RealBoxesDesktop desktop;
        desktop.script.answers = {answer};
        MainWindow window(catalogue_, desktop);
        DialogReader reader;
        {
            // Covers just the click, so the checks and the reading of results run without the cap.
            const AddressSpaceCap cap;
            window.click(u"pdf_btn"_s);
        }

        const QString path = QDir::current().absoluteFilePath(answer + u".pdf"_s);
        QCOMPARE(reader.shown.size(), 1);
        QCOMPARE(reader.shown[0].title, u"Error"_s);
        // Rich text would turn the markup into a heading, or try to load the image, instead of
        // showing the path.
        QVERIFY(!reader.shown[0].rich);
        QCOMPARE(reader.shown[0].text, path + u'\n' + qt_error_string(ENOENT));
    }

    // ---- PRINT

    void print_reports_how_the_opener_ended_data()
    {
        QTest::addColumn<RunResult>("result");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text"); // %1 is the temporary file's path

        // The opening words come from the program's own English texts; the rest of each sentence
        // is spelled out in the rows.
        const QString cannot_open = corvalen::text(u"EN"_s, u"print_error"_s) + u' ';
        QTest::newRow("exit status 0") << RunResult{RunResult::Kind::Exited, 0, {}} << u"info"_s << u"Print"_s
                                       << u"PDF opened for printing: %1"_s;
        QTest::newRow("exit status 3") << RunResult{RunResult::Kind::Exited, 3, {}} << u"error"_s << u"Error"_s
                                       << cannot_open + OPENER + u" \"%1\" exited with status 3"_s;
        QTest::newRow("stopped by signal 9") << RunResult{RunResult::Kind::Signalled, 9, {}} << u"error"_s << u"Error"_s
                                             << cannot_open + OPENER + u" \"%1\" was stopped by signal 9"_s;
        // Empty texts stand for no box at all; the test function takes an empty box column as the
        // sign for that case.
        QTest::newRow("main window closed meanwhile: no box")
            << RunResult{RunResult::Kind::WindowClosed, 0, {}} << u""_s << u""_s << u""_s;
        QTest::newRow("opener not installed")
            << RunResult{RunResult::Kind::NotStarted, 0, u"No such file or directory"_s} << u"error"_s << u"Error"_s
            << cannot_open + OPENER + u" \"%1\" could not be started: No such file or directory"_s;
    }

    void print_reports_how_the_opener_ended()
    {
        QFETCH(RunResult, result);
        QFETCH(QString, box);
        QFETCH(QString, title);
        QFETCH(QString, text);
        ScriptedDesktop desktop;
        desktop.answers = {u"Rye.pdf"_s};
        // The script gives this result back for the run, so no process is started and each way to
        // end can be tried.
        desktop.run_results = {result};
        MainWindow window(catalogue_, desktop);
        window.type(u"amount:Flour (g)"_s, u"500"_s);
        window.click(u"print_btn"_s);

        // The prompt and the run always come first; a box, if there is one, is the third call.
        QCOMPARE(desktop.calls.size(), box.isEmpty() ? 2 : 3);
        QCOMPARE(desktop.calls[0].title, u"Print"_s);
        QCOMPARE(desktop.calls[0].text, u"Enter the recipe title :"_s);
        QCOMPARE(desktop.calls[1].kind, u"run"_s);
        QCOMPARE(desktop.calls[1].text, OPENER);
        // The path goes over as one whole argument, not as part of a command line that would have
        // to be split or quoted.
        QCOMPARE(desktop.calls[1].arguments.size(), 1);
        const QString path = desktop.calls[1].arguments.first();
        QVERIFY2(QFileInfo(path).absolutePath() == QFileInfo(QDir::tempPath()).absoluteFilePath(), qPrintable(path));
        QVERIFY(path.endsWith(u".pdf"_s));
        if (box.isEmpty()) {
            QVERIFY2(!window.root.isVisible(), "the main window closes");
        } else {
            QCOMPARE(desktop.calls[2].kind, box);
            QCOMPARE(desktop.calls[2].title, title);
            QCOMPARE(desktop.calls[2].text, text.arg(path));
        }

        // The file stays, with the title as typed.
        const SheetReading sheet = read_sheet(path);
        QVERIFY2(sheet.problem.isEmpty(), qPrintable(sheet.problem));
        // PRINT prints the title as typed, so "Rye.pdf" keeps its ending, where the PDF command
        // would take it out. The total is "0 g" because Calculate was not clicked.
        QCOMPARE(sheet.texts, (QStringList{u"Rye.pdf"_s, u"Flour (g): 500.0"_s, u"Total weight : 0 g"_s}));
    }

    void print_without_temporary_directory_reports()
    {
        QTemporaryDir gone;
        // A name inside an existing directory that is not created, so it is sure to be missing.
        const QString missing = gone.filePath(u"missing"_s);
        const std::optional<QByteArray> saved
            = qEnvironmentVariableIsSet("TMPDIR") ? std::optional<QByteArray>(qgetenv("TMPDIR")) : std::nullopt;
        // The variable must be back before cleanup runs, because cleanup looks for sheets in the
        // temporary directory. The guard sees to that even when a check fails and the function
        // returns early.
        const auto restore = qScopeGuard([&saved] {
            if (saved)
                qputenv("TMPDIR", *saved);
            else
                qunsetenv("TMPDIR");
        });
        qputenv("TMPDIR", missing.toLocal8Bit());
        ScriptedDesktop desktop;
        desktop.answers = {u"Rye"_s};
        MainWindow window(catalogue_, desktop);
        window.click(u"print_btn"_s);

        // The prompt and the error box, with no run between them: the opener is not called when
        // there is no sheet to open.
        QCOMPARE(desktop.calls.size(), 2);
        QCOMPARE(desktop.calls[1].kind, u"error"_s);
        QCOMPARE(desktop.calls[1].title, u"Error"_s);
        QVERIFY2(desktop.calls[1].text.startsWith(missing + u'\n'), qPrintable(desktop.calls[1].text));
    }

    void print_waits_painting_without_input_data()
    {
        QTest::addColumn<bool>("close_meanwhile");

        QTest::newRow("viewer closed: the box follows") << false;
        QTest::newRow("main window closed: it goes, the viewer stays") << true;
    }

    // The opener may run the viewer in the foreground: the window paints
    // meanwhile, takes no input, and a close request ends the program.
    void print_waits_painting_without_input()
    {
        QFETCH(bool, close_meanwhile);
        install_fake_opener();
        const QString release = QDir::current().absoluteFilePath(u"release"_s);
        const QString pid_file = QDir::current().absoluteFilePath(u"opener.pid"_s);
        // Puts the variables back when the test ends. real_opener sets neither FAKE_OPENER_WAIT
        // nor FAKE_OPENER_PID, so values left over from here would reach its opener too.
        ScopedEnvironment environment;
        environment.set("FAKE_OPENER_STATUS", "0");
        environment.set("FAKE_OPENER_SIGNAL", "");
        environment.set("FAKE_OPENER_WAIT", release.toLocal8Bit());
        environment.set("FAKE_OPENER_PID", pid_file.toLocal8Bit());
        RealCommandsDesktop desktop;
        desktop.script.answers = {u"Rye"_s};
        // The window deletes itself when it is closed, and QPointer then turns null, which the
        // test uses to see that it has gone.
        const QPointer<QWidget> root = new QWidget;
        root->setAttribute(Qt::WA_DeleteOnClose);
        auto *app = new IngredientApp(root, catalogue_, desktop, AppOptions{.notice_duration_ms = 1});
        app->set_language(u"EN"_s);
        auto *flour = root->findChild<QLineEdit *>(u"amount:Flour (g)"_s);
        auto *total = root->findChild<QLineEdit *>(u"total_entry"_s);
        flour->setText(u"500"_s);

        bool looked = false;
        bool opener_running = false;
        int paints = 0;
        QTimer during;
        // The click on PRINT does not return until the wait for the opener is over, so whatever
        // has to happen meanwhile is left to a timer that fires inside that wait.
        during.setSingleShot(true);
        connect(&during, &QTimer::timeout, [&] {
            looked = true;
            // The opener has written its process number and the file it waits for is not there
            // yet, so it must still be running.
            opener_running = QFileInfo::exists(pid_file) && !QFileInfo::exists(release);
            // This click and the typing after it must have no effect: the total stays "0 g" and
            // the flour stays "500", as checked at the end.
            QTest::mouseClick(root->findChild<QPushButton *>(u"calc_btn"_s), Qt::LeftButton);
            QTest::keyClicks(flour, u"9"_s);
            // Counts just the repaint asked for here. qWait keeps events going for 100 ms, long
            // enough for it to arrive.
            const PaintCounter counter(root);
            root->update();
            QTest::qWait(100);
            paints = counter.count;
            // Either way the wait ends: a close request ends it from the window's side, and the
            // release file lets the opener finish. The close goes through the QWindow, the way the
            // window system sends one.
            if (close_meanwhile)
                root->windowHandle()->close();
            else
                QFile(release).open(QIODevice::WriteOnly);
        });
        // Started before the click, which blocks; a timer started after it would fire too late.
        during.start(300);
        root->findChild<QPushButton *>(u"print_btn"_s)->click();

        // looked is set only in the timer, so it fails the test if the click came back before the
        // timer fired.
        QVERIFY2(looked && opener_running, "the program ran while the opener did");
        QVERIFY2(paints > 0, "the window painted meanwhile");
        QCOMPARE(desktop.script.of_kind(u"run"_s).size(), 1);
        bool ok = false;
        const pid_t opener = static_cast<pid_t>(file_bytes(pid_file).trimmed().toInt(&ok));
        QVERIFY(ok);
        if (close_meanwhile) {
            QCOMPARE(desktop.script.calls.size(), 2); // the prompt and the run: no box
            // Deletion on close happens later, from the event loop, so this keeps trying for a
            // while rather than looking once.
            QTRY_VERIFY(root.isNull());
            // With WNOHANG a 0 means that the process is a child of this one and has not ended; an
            // ended child would give its number, a wrong number -1.
            QVERIFY2(::waitpid(opener, nullptr, WNOHANG) == 0, "the viewer is left running");
            QVERIFY(QFile(release).open(QIODevice::WriteOnly));
            int status = -1;
            // Waits until the released opener has ended and collects it, so that no process
            // outlives the test.
            QCOMPARE(::waitpid(opener, &status, 0), opener);
        } else {
            QCOMPARE(desktop.script.calls.last().kind, u"info"_s);
            QCOMPARE(total->text(), u"0 g"_s);
            QCOMPARE(flour->text(), u"500"_s);
            // In this row nobody closes the window, so the test has to delete it.
            delete root.data();
        }
    }

    // ---- Mail

    void mail_link_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Typing>("typing");
        QTest::addColumn<QByteArray>("link");

        // Each listing line ends in a line feed (%0A) and one more comes before the total, so a
        // body with one line shows two in a row. Blanks are written as %20.
        QTest::newRow("worked example")
            << u"EN"_s << Typing{{u"extraname:extra 1"_s, u"Salt"_s}, {u"amount:extra 1"_s, u"10"_s}}
            << QByteArray("mailto:?subject=recipe&body=Salt%20%28g%29%3A%2010.0%0A%0ATotal%20weight%20%3A%2010.0%20g");
        // The letter é is the two bytes C3 A9 in UTF-8, and each byte gets its own percent code.
        QTest::newRow("accented letter as its UTF-8 bytes")
            << u"EN"_s << Typing{{u"extraname:extra 1"_s, u"Café"_s}, {u"amount:extra 1"_s, u"1"_s}}
            << QByteArray(
                   "mailto:?subject=recipe&body=Caf%C3%A9%20%28g%29%3A%201.0%0A%0ATotal%20weight%20%3A%201.0%20g");
        // An & or # left as it is would end the body early, and some mail programs read + as a
        // blank, so all three are encoded.
        QTest::newRow("link delimiters encoded, slash kept")
            << u"EN"_s << Typing{{u"extraname:extra 1"_s, u"a&b=c?d#e/f+g"_s}, {u"amount:extra 1"_s, u"1"_s}}
            << QByteArray("mailto:?subject=recipe&body=a%26b%3Dc%3Fd%23e/f%2Bg%20%28g%29%3A%201.0%0A%0A"
                          "Total%20weight%20%3A%201.0%20g");
        QTest::newRow("unreserved kept, other marks encoded")
            << u"EN"_s << Typing{{u"extraname:extra 1"_s, u"Az09-._~!*'@$,;%"_s}, {u"amount:extra 1"_s, u"1"_s}}
            << QByteArray("mailto:?subject=recipe&body=Az09-._~%21%2A%27%40%24%2C%3B%25%20%28g%29%3A%201.0%0A%0A"
                          "Total%20weight%20%3A%201.0%20g");
        // With no lines only the line feed before the total is left, so a single %0A opens the
        // body.
        QTest::newRow("empty listing: body starts with a line feed")
            << u"EN"_s << Typing{} << QByteArray("mailto:?subject=recipe&body=%0ATotal%20weight%20%3A%200.0%20g");
        QTest::newRow("German subject capitalised")
            << u"DE"_s << Typing{{u"amount:Salz (g)"_s, u"20"_s}}
            << QByteArray("mailto:?subject=Rezept&body=Salz%20%28g%29%3A%2020.0%0A%0AGesamtgewicht%20%3A%2020.0%20g");
        QTest::newRow("French subject") << u"FR"_s << Typing{}
                                        << QByteArray("mailto:?subject=recette&body=%0APoids%20total%20%3A%200.0%20g");
    }

    void mail_link()
    {
        QFETCH(QString, language);
        QFETCH(Typing, typing);
        QFETCH(QByteArray, link);
        ScriptedDesktop desktop;
        MainWindow window(catalogue_, desktop);
        // The language comes first, because the names of the ingredient fields depend on it:
        // "amount:Salz (g)" is typed under DE. A later switch would also put the default names
        // back into the extra rows.
        window.app.set_language(language);
        for (const auto &[field, text] : typing)
            window.type(field, text);
        window.click(u"calc_btn"_s);
        window.click(u"mail_btn"_s);

        // Mail opens the link and does nothing else: no prompt before it and no box after it.
        QCOMPARE(desktop.calls.size(), 1);
        QCOMPARE(desktop.calls[0].kind, u"open_link"_s);
        QCOMPARE(desktop.calls[0].link, link);
    }

    void mail_total_is_the_display_text_not_recalculated()
    {
        ScriptedDesktop desktop;
        MainWindow window(catalogue_, desktop);
        window.type(u"amount:Salt (g)"_s, u"10"_s);
        window.click(u"calc_btn"_s);
        // Typed after the calculation, so the two sources differ: the listing is read from the
        // fields and gives 20.0, while the total is copied from the display and stays 10.0.
        window.type(u"amount:Salt (g)"_s, u"20"_s);
        window.click(u"mail_btn"_s);

        QCOMPARE(desktop.calls.size(), 1);
        QCOMPARE(desktop.calls[0].link,
            "mailto:?subject=recipe&body=Salt%20%28g%29%3A%2020.0%0A%0ATotal%20weight%20%3A%2010.0%20g");
    }

    void mail_subject_for_unknown_language_is_english() { QCOMPARE(mail_subject(u"XX"_s), u"recipe"_s); }

    // ---- The desktop layer's own boxes and prompt

    void qt_desktop_shows_texts_as_written_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");

        QTest::newRow("error box: heading markup") << u"error"_s << u"<h1>Pain</h1>/x"_s;
        QTest::newRow("error box: image markup, /dev/zero") << u"error"_s << u"<img src=/dev/zero>/x"_s;
        QTest::newRow("information box: entity") << u"info"_s << u"p&lt;q & <b>y</b>"_s;
        QTest::newRow("prompt: markup and ampersand") << u"ask_text"_s << u"<i>Sel</i> & poivre &lt;"_s;
        QTest::newRow("prompt: image markup, /dev/zero") << u"ask_text"_s << u"<img src=/dev/zero>"_s;
    }

    void qt_desktop_shows_texts_as_written()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QtDesktop desktop;
        QWidget parent;
        DialogReader reader;
        // The text the reader enters in the prompt; it should come back from ask_text unchanged.
        reader.answer = u"Rye"_s;
        std::optional<QString> answer;
        {
            const AddressSpaceCap cap;
            if (kind == u"error")
                desktop.error(&parent, u"Title"_s, text);
            else if (kind == u"info")
                desktop.info(&parent, u"Title"_s, text);
            else
                answer = desktop.ask_text(&parent, u"Title"_s, text);
        }

        QCOMPARE(reader.shown.size(), 1);
        QCOMPARE(reader.shown[0].title, u"Title"_s);
        // Checked for the prompt as well as for the boxes, as a label could also take such text
        // for markup.
        QVERIFY(!reader.shown[0].rich);
        QCOMPARE(reader.shown[0].text, text);
        if (kind == u"ask_text")
            QCOMPARE(answer, std::optional<QString>(u"Rye"_s));
    }

    void start_up_error_box_shows_the_folder_as_written_data()
    {
        QTest::addColumn<QString>("folder");

        QTest::newRow("markup in the folder name") << u"x<b>y"_s;
        QTest::newRow("entity in the folder name") << u"p&lt;q"_s;
    }

    void start_up_error_box_shows_the_folder_as_written()
    {
        QFETCH(QString, folder);
        QVERIFY(QDir::current().mkdir(folder));
        // The new folder is empty, so start-up cannot find its data file there and has to report
        // it.
        const QString data_dir = QDir::current().absoluteFilePath(folder);
        QtDesktop desktop;
        DialogReader reader;

        // Start-up ends with 1 after the box, and no main window keeps the call from returning.
        QCOMPARE(run_corvalen(desktop, data_dir, AppOptions{.notice_duration_ms = 1}), 1);
        QCOMPARE(reader.shown.size(), 1);
        QCOMPARE(reader.shown[0].title, u"Error"_s);
        QVERIFY(!reader.shown[0].rich);
        QVERIFY2(reader.shown[0].text.contains(data_dir + u"/Corvalen1.xml"_s), qPrintable(reader.shown[0].text));
    }

    // Qt tells the terminal when a link finds no handler, the whole recipe
    // with it; a failure the program handles prints nothing.
    void handled_failures_print_nothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");

        QTest::newRow("Mail without a launcher") << u"mail_btn"_s << u""_s;
        QTest::newRow("PDF into a missing folder") << u"pdf_btn"_s << u"missing/rye"_s;
        QTest::newRow("PRINT without an opener") << u"print_btn"_s << u"Rye"_s;
    }

    void handled_failures_print_nothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QTemporaryDir empty_bin;
        ScopedEnvironment environment;
        // An empty directory as the whole PATH means that no opener can be found by name.
        environment.set("PATH", empty_bin.path().toLocal8Bit());
        // Qt can also start the program named in these two variables for a link, so both must go,
        // or the row for Mail could find a launcher after all.
        environment.unset("BROWSER");
        environment.unset("DEFAULT_BROWSER");
        RealCommandsDesktop desktop;
        desktop.script.answers = {answer};
        MainWindow window(catalogue_, desktop);
        window.type(u"extraname:extra 1"_s, u"Salt & co"_s);
        window.type(u"amount:extra 1"_s, u"10"_s);
        QStringList messages;
        {
            const MessageRecorder recorder;
            window.click(button);
            // Gives messages that come from the event loop time to arrive while the recorder is
            // still in place.
            QTest::qWait(200);
            messages = recorder.messages();
        }

        // The offscreen test platform's own notice, which a desktop never shows.
        messages.removeAll(u"This plugin does not support propagateSizeHints()"_s);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        // A mail link that finds no handler ends quietly, without a box; the other two commands
        // show an error.
        if (button == u"mail_btn")
            QVERIFY(desktop.script.calls.isEmpty());
        else
            QCOMPARE(desktop.script.calls.last().kind, u"error"_s);
    }

    // ---- The real opener: a fake xdg-open first on PATH

    void real_opener_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text"); // %1 is the temporary file's path

        const QString cannot_open = corvalen::text(u"EN"_s, u"print_error"_s) + u' ';
        QTest::newRow("exits 0") << QByteArray("0") << QByteArray() << u"info"_s << u"PDF opened for printing: %1"_s;
        QTest::newRow("exits 3") << QByteArray("3") << QByteArray() << u"error"_s
                                 << cannot_open + OPENER + u" \"%1\" exited with status 3"_s;
        // The status is empty in this row and the signal is empty in the others, so each row asks
        // the fake for one way to end.
        QTest::newRow("killed by signal 9") << QByteArray() << QByteArray("9") << u"error"_s
                                            << cannot_open + OPENER + u" \"%1\" was stopped by signal 9"_s;
    }

    void real_opener()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, signal);
        QFETCH(QString, box);
        QFETCH(QString, text);
        const QString log = install_fake_opener();
        qputenv("FAKE_OPENER_STATUS", status);
        qputenv("FAKE_OPENER_SIGNAL", signal);
        RealCommandsDesktop desktop;
        desktop.script.answers = {u"Rye"_s};
        MainWindow window(catalogue_, desktop);
        window.type(u"amount:Flour (g)"_s, u"500"_s);
        window.click(u"print_btn"_s);

        const QList<DesktopCall> runs = desktop.script.of_kind(u"run"_s);
        QCOMPARE(runs.size(), 1);
        const QString path = runs.first().arguments.value(0);
        // The fake ends each argument with a zero byte. A log of just the path and one zero byte
        // shows that a single argument arrived, complete and unsplit.
        QCOMPARE(file_bytes(log), path.toLocal8Bit() + '\0');
        const DesktopCall shown = desktop.script.calls.last();
        QCOMPARE(shown.kind, box);
        QCOMPARE(shown.text, text.arg(path));
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(read_sheet(path).texts.value(1), u"Flour (g): 500.0"_s);
    }

    void real_mail_link_reaches_the_opener_byte_for_byte()
    {
        // Only a desktop platform plugin (xcb, wayland) hands links to xdg-open;
        // CTest runs this one again under Xvfb.
        if (QGuiApplication::platformName() == u"offscreen")
            QSKIP("the offscreen platform opens no links");
        // Must come before the click: without the fake on PATH the link would go to the machine's
        // own mail program.
        const QString log = install_fake_opener();
        qputenv("FAKE_OPENER_STATUS", "0");
        qputenv("FAKE_OPENER_SIGNAL", "");
        RealCommandsDesktop desktop;
        MainWindow window(catalogue_, desktop);
        window.type(u"extraname:extra 1"_s, u"Crème & co/2 #1"_s);
        window.type(u"amount:extra 1"_s, u"10"_s);
        window.click(u"calc_btn"_s);
        window.click(u"mail_btn"_s);

        const QByteArray expected = "mailto:?subject=recipe&body=Cr%C3%A8me%20%26%20co/2%20%231%20%28g%29%3A%2010.0"
                                    "%0A%0ATotal%20weight%20%3A%2010.0%20g";
        // The desktop starts the opener detached.
        QTRY_COMPARE_WITH_TIMEOUT(file_bytes(log), expected + '\0', 10000);
        // The link goes out through the real desktop, so an empty script shows that no prompt or
        // box appeared on the way.
        QVERIFY(desktop.script.calls.isEmpty());
    }

private:
    // Puts a fake xdg-open first on PATH for the rest of the run; returns the
    // file it records its arguments in, fresh for each test.
    QString install_fake_opener()
    {
        // Static, so the directory stays until the program ends and PATH keeps pointing at
        // something that exists.
        static QTemporaryDir bin;
        const QString opener = bin.filePath(OPENER);
        // True only on the first call, so the copy is made once and PATH does not grow with each
        // test.
        if (!QFileInfo::exists(opener)) {
            // Ends the whole run on failure, since without the fake the tests would start whatever
            // opener the machine has.
            if (!QFile::copy(QStringLiteral(CORVALEN_SHARING_FIXTURES "/fake_opener.sh"), opener))
                qFatal("cannot install the fake opener");
            QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("PATH", bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
        }
        // The current directory is new for each test, so the log starts out missing and holds
        // nothing from the test before.
        const QString log = QDir::current().absoluteFilePath(u"opener.log"_s);
        qputenv("FAKE_OPENER_LOG", log.toLocal8Bit());
        return log;
    }
};

// Provides main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSharing)
#include "test_sharing.moc"
