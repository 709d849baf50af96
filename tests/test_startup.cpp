// Start-up with broken data files: one English error box, exit status 1 and
// no window.

#include "app/startup.h"
#include "support/scripted_desktop.h"

#include <QApplication>
#include <QTest>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

const QString TEST_DATA = QStringLiteral(CORVALEN_TEST_DATA_DIR);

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
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
