// Start-up with broken data files: one English error box, exit status 1 and
// no window.

#include "app/startup.h"
#include "support/scripted_desktop.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

const QString TEST_DATA = QStringLiteral(CORVALEN_TEST_DATA_DIR);

bool write_file(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Data files with this many ingredients, every name in six languages.
bool write_large_catalogue(const QString &dir, int ingredients)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ingredients>\n";
    for (int i = 0; i < ingredients; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<ingredient name=\"nl " + n + " (g)\"><translations>";
        for (const char *lang : {"FR", "EN", "DE", "ES", "IT"})
            xml += QByteArray("<translation lang=\"") + lang + "\">" + lang + " " + n + " (g)</translation>";
        xml += "</translations></ingredient>\n";
    }
    xml += "</ingredients>\n";
    return write_file(dir + u"/Corvalen1.xml"_s, xml)
        && write_file(dir + u"/Corvalen2.xml"_s, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recipes/>\n")
        && write_file(dir + u"/Corvalen3.xml"_s, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<conversions/>\n");
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void data_file_failure_shows_one_english_error_data()
    {
        QTest::addColumn<QString>("data_dir");
        QTest::addColumn<QString>("message");
        // The recipe file beside it is malformed: reading it would report Corvalen2.xml instead.
        QTest::newRow("conversion file missing") << TEST_DATA + u"/missing_conversions"_s
                                                 << u"Error loading Corvalen3.xml: File not found at "_s + TEST_DATA
                + u"/missing_conversions/Corvalen3.xml"_s;
        QTest::newRow("empty ingredient file")
            << TEST_DATA + u"/empty_ingredients"_s
            << u"Error loading Corvalen1.xml: Parse error: line 1, column 0: no element found"_s;
        QTest::newRow("ingredient lists of unequal length")
            << TEST_DATA + u"/unequal_lengths"_s
            << u"Error loading Corvalen1.xml: the FR ingredient list has 3 names but the NL list has 4; every "
               "ingredient needs exactly one name in each language"_s;
        QTest::newRow("ingredient named like a free row's key")
            << TEST_DATA + u"/extra_key_name"_s
            << u"Error loading Corvalen1.xml: the EN ingredient list holds \"extra 1\", the key of a free row; "
               "rename that ingredient"_s;
        // A path is shown whole, however long: only text from a file's content is cut.
        QString long_dir = TEST_DATA;
        for (int i = 0; i < 12; ++i)
            long_dir += u"/"_s + QString(100, QChar(u'a' + i));
        QTest::newRow("missing file under a path of 1,300 characters")
            << long_dir << u"Error loading Corvalen1.xml: File not found at "_s + long_dir + u"/Corvalen1.xml"_s;
    }

    void data_file_failure_shows_one_english_error()
    {
        QFETCH(QString, data_dir);
        QFETCH(QString, message);
        testing::ScriptedDesktop desktop;
        QCOMPARE(run_corvalen(desktop, data_dir), 1);
        QCOMPARE(desktop.calls.size(), 1);
        QCOMPARE(desktop.calls[0].kind, u"error"_s);
        QCOMPARE(desktop.calls[0].title, u"Error"_s);
        QCOMPARE(desktop.calls[0].text, message);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // A catalogue that can be read, under an address-space limit that leaves
    // no room for its window: the English error box and status 1 instead of
    // a crash inside Qt, before any window is made.
    void window_without_memory_ends_in_the_error_box()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer reserves the address space up front");
#endif
        QTemporaryDir dir;
        QVERIFY(write_large_catalogue(dir.path(), 30000));
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Room to read the catalogue, not for 30,000 rows of widgets.
            QFile statm(u"/proc/self/statm"_s);
            if (!statm.open(QIODevice::ReadOnly))
                ::_exit(3);
            const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = rlim_t(pages * ::sysconf(_SC_PAGESIZE) + (150LL << 20));
            if (::setrlimit(RLIMIT_AS, &limit) != 0)
                ::_exit(3);
            testing::ScriptedDesktop desktop;
            const int status = run_corvalen(desktop, dir.path());
            const bool told = desktop.calls.size() == 1 && desktop.calls[0].title == u"Error"_s
                && desktop.calls[0].text
                    == u"There is not enough memory to build the main window for this catalogue."_s;
            // 5: returned with the box and no window (an ending inside the
            // window's construction would give 1 or a signal).
            ::_exit(status == 1 && told && QApplication::topLevelWidgets().isEmpty() ? 5 : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY2(WIFEXITED(status), "the child was ended by a signal");
        QCOMPARE(WEXITSTATUS(status), 5);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
