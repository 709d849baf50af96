// The baker's formula window as a whole: how it is reached, that it belongs
// to the main window, that every field of both pages is named and shows
// whole, and that an opened formula fills both pages.

#include "support/formula_fixture.h"
#include "support/shipped_grids.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

// What is wrong with the way a wrapping label shows its name, if anything:
// a line that breaks elsewhere than at a plain space (inside a term such as
// "roll-in" or "× 3", or before the closing colon), a line wider than the
// label, or lines taller than it.
QString wrapping_fault(const QLabel *label)
{
    const QString text = label->text();
    const int width = label->contentsRect().width();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    QString fault;
    for (QTextLine line = layout.createLine(); line.isValid() && fault.isEmpty(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
        const qsizetype start = line.textStart();
        // A line may start after a plain space only, and not with the
        // colon that closes the name nor the number a "×" counts.
        if (start > 0
            && (text.at(start - 1) != u' ' || text.mid(start).trimmed() == u":"_s
                || (start > 1 && text.at(start - 2) == u'×')))
            fault = u"breaks inside a term"_s;
        else if (line.naturalTextWidth() > width + 0.5)
            fault = u"runs past its label"_s;
    }
    layout.endLayout();
    if (fault.isEmpty() && lines * QFontMetrics(label->font()).height() > label->contentsRect().height() + 1)
        fault = u"is cut below"_s;
    return fault.isEmpty() ? fault : label->objectName() + u" \""_s + text + u"\" "_s + fault;
}

} // namespace

class TestFormulaWindow : public QObject, protected FormulaFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(start_active()); }
    void cleanup() { stop(); }

    void f2_opens_one_window_that_belongs_to_the_main_window()
    {
        QVERIFY(!formula());
        QTest::keyClick(root_, Qt::Key_F2);
        QVERIFY(formula());
        QVERIFY(formula()->isVisible());
        QCOMPARE(formula()->windowTitle(), u"Pourcentages du boulanger"_s);
        QCOMPARE(formula()->windowHandle()->transientParent(), root_->windowHandle());
        root_->activateWindow();
        QTest::keyClick(root_, Qt::Key_F2);
        QCOMPARE(root_->findChildren<FormulaWindow *>().size(), 1);
        // The calculator stays usable: nothing is locked.
        QVERIFY(button(u"calc_btn"_s)->isEnabled());
        QVERIFY(amount(u"Farine (g)"_s)->isEnabled());
        // It goes with the main window.
        const QPointer<FormulaWindow> window = formula();
        button(u"close_btn"_s)->click();
        QTRY_VERIFY(root_.isNull());
        QVERIFY(window.isNull());
    }

    void menu_of_the_total_and_of_amount_fields_opens_it_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("total display") << u"total_entry"_s;
        QTest::newRow("an amount field") << amount_object_name(u"Eau (ml)"_s);
        QTest::newRow("a free row's amount field") << amount_object_name(u"extra 3"_s);
    }
    void menu_of_the_total_and_of_amount_fields_opens_it()
    {
        QFETCH(QString, field);
        QString item_text;
        // The menu runs its own loop: pick the item once it shows.
        QTimer::singleShot(0, this, [&item_text] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            auto *item = menu->findChild<QAction *>(u"formula_action"_s);
            QVERIFY(item);
            item_text = item->text();
            item->trigger();
            menu->close();
        });
        Q_EMIT find<QLineEdit>(field)->customContextMenuRequested(QPoint(2, 2));
        QCOMPARE(item_text, u"Pourcentages du boulanger…"_s);
        QVERIFY(formula());
        QVERIFY(display(u"total_entry"_s)->toolTip().contains(u"pourcentages du boulanger"_s));
    }

    void closing_the_main_window_while_a_field_menu_runs_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("total display") << u"total_entry"_s;
        QTest::newRow("an amount field") << amount_object_name(u"Sel (g)"_s);
    }
    // The window manager's close arrives inside the menu's own loop: the
    // field, the menu's parent, goes with the main window before exec()
    // returns.
    void closing_the_main_window_while_a_field_menu_runs()
    {
        QFETCH(QString, field);
        bool menu_shown = false;
        QTimer::singleShot(0, this, [this, &menu_shown] {
            menu_shown = qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr;
            root_->close();
        });
        Q_EMIT find<QLineEdit>(field)->customContextMenuRequested(QPoint(2, 2));
        QVERIFY(menu_shown);
        QTRY_VERIFY(root_.isNull());
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Every label names its field, every field has a name, and every name
    // shows whole, in every language.
    void every_figure_is_named_and_shows_whole_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &name : LANGUAGE_DISPLAY_NAMES)
            QTest::newRow(qPrintable(name)) << name;
    }
    void every_figure_is_named_and_shows_whole()
    {
        QFETCH(QString, language);
        start(trade_catalogue());
        pick_language(language);
        load_and_open(app_->get_recipe_names().first());
        type_into(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s), u"1"_s);
        settle();
        for (QLabel *label : formula()->findChildren<QLabel *>()) {
            // Messages, not names of fields.
            if (label->objectName() == u"no_flour_label"_s || label->objectName() == u"production_message_label"_s
                || label->objectName() == u"costs_message_label"_s || label->objectName() == u"label_message_label"_s)
                continue;
            QVERIFY2(!label->objectName().isEmpty(), qPrintable(label->text()));
            QVERIFY2(label->buddy(), qPrintable(label->objectName()));
            QVERIFY2(!label->buddy()->objectName().isEmpty(), qPrintable(label->objectName()));
        }
        // A menu or field without a label of its own still has a name to be
        // announced by, on every page once it has been shown.
        // A name that wraps keeps its terms whole, on every page.
        auto *tabs = find<QTabWidget>(formula(), u"formula_tabs"_s);
        for (int page = tabs->count() - 1; page >= 0; --page) {
            tabs->setCurrentIndex(page);
            settle();
            for (const QLabel *label : tabs->currentWidget()->findChildren<QLabel *>()) {
                if (label->wordWrap() && label->buddy() && label->isVisibleTo(formula())) {
                    const QString fault = wrapping_fault(label);
                    QVERIFY2(fault.isEmpty(), qPrintable(fault));
                }
            }
        }
        QSet<const QWidget *> buddies;
        for (const QLabel *label : formula()->findChildren<QLabel *>())
            buddies.insert(label->buddy());
        QList<QWidget *> controls;
        for (QComboBox *menu : formula()->findChildren<QComboBox *>())
            controls << menu;
        for (QLineEdit *field : formula()->findChildren<QLineEdit *>()) {
            if (!qobject_cast<QComboBox *>(field->parentWidget()))
                controls << field;
        }
        for (const QWidget *control : std::as_const(controls))
            QVERIFY2(
                buddies.contains(control) || !control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        auto *table = find<QTableView>(formula(), u"formula_table"_s);
        const QFontMetrics metrics(table->font());
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QString name = table->model()->index(row, 0).data().toString();
            QVERIFY2(metrics.horizontalAdvance(name) < table->columnWidth(0), qPrintable(name));
        }
        // The window and every figure stay within the screen.
        QVERIFY(formula()->sizeHint().height() <= formula()->screen()->availableGeometry().height());
        // On a 1366 x 768 screen the window fits across and the production
        // page shows whole, below a title bar and the tab bar, unscrolled.
        QVERIFY(formula()->sizeHint().width() <= 1366);
        const int production = find<QWidget>(formula(), u"production_tab"_s)->sizeHint().height();
        QVERIFY2(
            production <= 768 - 40 - tabs->tabBar()->sizeHint().height() - 40, qPrintable(QString::number(production)));
    }

    // The production page shows whole on a 1366 x 768 screen, unscrolled,
    // for the shipped doughs with the most lines, on each pre-ferment, in
    // every language.
    void production_page_fits_a_small_screen_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &name : LANGUAGE_DISPLAY_NAMES)
            QTest::newRow(qPrintable(name)) << name;
    }
    void production_page_fits_a_small_screen()
    {
        QFETCH(QString, language);
        start(shipped());
        pick_language(language);
        const QStringList keys = list_of(shipped().RECIPE_NAMES, KEY_LANGUAGE);
        for (const QString &recipe : {u"Croissantdeeg"_s, u"Brusselse wafels"_s, u"Rozijnenbrood"_s}) {
            load_and_open(app_->get_recipe_names().at(keys.indexOf(recipe)));
            auto *tabs = find<QTabWidget>(formula(), u"formula_tabs"_s);
            tabs->setCurrentIndex(1);
            settle();
            const int most = 768 - 40 - tabs->tabBar()->sizeHint().height() - 40;
            const auto *kinds = find<QComboBox>(formula(), u"preferment_menu"_s);
            for (int kind = 0; kind < kinds->count(); ++kind) {
                pick_preferment(kind);
                const QSize page = find<QWidget>(formula(), u"production_tab"_s)->sizeHint();
                const QString where = recipe + u" on "_s + kinds->itemText(kind) + u": "_s
                    + QString::number(page.width()) + u" x "_s + QString::number(page.height());
                QVERIFY2(page.height() <= most, qPrintable(where));
                QVERIFY2(formula()->sizeHint().width() <= 1366, qPrintable(where));
            }
        }
    }

    void an_opened_formula_keeps_its_production_fields()
    {
        stop();
        start(trade_catalogue());
        desk_->open_formula_window();
        settle();
        QTemporaryDir dir;
        desktop_.files = {write_file(dir,
            "<row key=\"Bloem (g)\" percent=\"100\"/><row key=\"Desem (g)\" percent=\"20\"/>\n"
            "<production><order pieces=\"12\"/><preferment kind=\"levain\" seed=\"35\"/>"
            "<temperature desired=\"27\"/><mixer capacity=\"8\"/></production>\n")};
        find<QPushButton>(formula(), u"open_formula_btn"_s)->click();
        settle();
        settle();
        QVERIFY2(desktop_.of_kind(u"error"_s).isEmpty(), qPrintable(desktop_.of_kind(u"error"_s).value(0).text));
        // 500 g of total flour: the sack 500 / 1.1, the levain 20 % of it.
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"454.55"_s);
        QCOMPARE(amount(u"Levain (g)"_s)->text(), u"90.91"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"seed_entry"_s)->text(), u"35"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"pieces_entry"_s)->text(), u"12"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"desired_temperature_entry"_s)->text(), u"27"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s)->text(), u"8"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"make_entry"_s)->text(), u"500"_s);
    }
};

QTEST_MAIN(TestFormulaWindow)
#include "test_formula_window.moc"
