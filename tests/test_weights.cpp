/*
 * Checks the weight arithmetic and the multiplication window at three levels: plain functions
 * given hand-built inputs, the running app driven by simulated typing and clicks, and long random
 * runs compared with an independent oracle. Expected texts depend on rounding to two decimals with
 * exact ties going to even, so the tables and the oracles pin the displayed string rather than a
 * number. Interactive tests start from a fresh app, type amounts, press a button, then read the
 * displays, the fields and the message boxes recorded by the scripted desktop. Random runs use
 * fixed seeds, so a failing set comes back on the next run with the same standard library.
 */
#include "catalogue/numbers.h"
#include "support/app_fixture.h"
#include "support/fixture_catalogue.h"
#include "support/oracles.h"
#include "support/scripted_desktop.h"
#include "ui/ingredient_app.h"
#include "weights/multiplication_window.h"
#include "weights/weights.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <iterator>
#include <random>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

// Amount texts as a baker types them: whole and decimal numbers, decimal
// commas, exact ties, and now and then something that does not count.
QString random_amount(std::mt19937 &random)
{
    // Kinds 8 to 10 have no case of their own and reach the default, so plain three-decimal texts
    // come up three times in eleven and each other kind once. Each kind draws a different number
    // of values from the generator, so adding or reordering a draw changes every text that follows
    // it for a given seed.
    std::uniform_int_distribution<int> kind(0, 10);
    std::uniform_int_distribution<int> whole(0, 5000);
    std::uniform_int_distribution<int> thousandths(0, 999);
    switch (kind(random)) {
    case 0:
        return QString::number(whole(random));
    case 1:
        // Integer division leaves 0 to 99 and the padding keeps two digits, so 57 becomes "05" and
        // the text reads 12,05 rather than 12,5.
        return u"%1,%2"_s.arg(whole(random)).arg(thousandths(random) / 10, 2, 10, QLatin1Char('0'));
    case 2: // a third decimal of 5: a tie in decimal, rarely one in binary
        // Dividing and multiplying by 10 clears the last digit before 5 is added: 347 becomes 345,
        // and 3 becomes 5, padded to "005".
        return u"%1.%2"_s.arg(whole(random)).arg(thousandths(random) / 10 * 10 + 5, 3, 10, QLatin1Char('0'));
    case 3:
        return u"0.%1"_s.arg(thousandths(random), 3, 10, QLatin1Char('0'));
    case 4:
        // The fraction is deliberately left without padding here, since any digits will do: 42 and
        // 7 give "42.7e1", which is 427.
        return u"%1.%2e1"_s.arg(whole(random) % 100).arg(thousandths(random));
    case 5:
        // A draw of 0 gives "-0", so the negative zero is covered along with the real negatives.
        return u"-%1"_s.arg(whole(random));
    case 6:
        return random() % 2 ? u"abc"_s : QString();
    case 7: // eighths: exact ties in binary too
        // The fraction is one of 000, 125, 250 up to 875. These are exact in binary, so 3.125 is a
        // true tie and must round to 3.12, while 3.375 must round to 3.38.
        return u"%1.%2"_s.arg(whole(random) % 50).arg(int(random() % 8) * 125, 3, 10, QLatin1Char('0'));
    default:
        return u"%1.%2"_s.arg(whole(random)).arg(thousandths(random), 3, 10, QLatin1Char('0'));
    }
}

// Factors on both sides of 1. Only 2.5 is exact in binary; the others bring a representation error
// into the product, which the oracle has to reproduce by multiplying in the same way.
const double FACTORS[] = {1.03, 0.95, 1.1, 2.5, 0.7};

} // namespace

// QObject has to be the first base for moc. QTest runs the private slots as tests, so the helpers
// stand outside that section; a helper moved into it could be picked up as a test of its own.
class TestWeights : public QObject, protected AppFixture {
    Q_OBJECT

    MultiplicationWindow *open_mult_window()
    {
        // The window is opened through the real button, so the main window must not be locked when
        // this is called. A failure ends the run with qFatal, because QVERIFY returns without a
        // value and cannot stand in a function that returns a pointer.
        QTest::mouseClick(button(u"rescale_btn"_s), Qt::LeftButton);
        if (!app_->mult_window)
            qFatal("the multiplication window did not open");
        // The cast gives null if the window is of another class, so callers rely on the app
        // storing a MultiplicationWindow here.
        return qobject_cast<MultiplicationWindow *>(app_->mult_window.data());
    }

    // Fills the window's fields from "objectName=text" pairs.
    void fill_window(QWidget *window, const QStringList &inputs)
    {
        // Each pair is cut at its first equals sign, so a colon in the object name and a comma in
        // the text pass through: "piece_weight:0=0,125" types 0,125 into piece_weight:0. Fields
        // that are not listed keep what they hold.
        for (const QString &input : inputs) {
            const qsizetype equals = input.indexOf(u'=');
            type_into(find<QLineEdit>(window, input.left(equals)), input.mid(equals + 1));
        }
    }

    void verify_fresh_window(QWidget *window) const
    {
        // A failed QCOMPARE leaves only this helper, not the test that called it. The failure is
        // still recorded, but the caller goes on with its next step.
        for (int row = 0; row < 7; ++row) {
            QCOMPARE(find<QLineEdit>(window, u"count:%1"_s.arg(row))->text(), u"0"_s);
            QCOMPARE(find<QLineEdit>(window, u"piece_weight:%1"_s.arg(row))->text(), u"0"_s);
        }
        QCOMPARE(find<QLineEdit>(window, u"multiply_entry"_s)->text(), QString());
        QCOMPARE(find<QLineEdit>(window, u"divide_entry"_s)->text(), QString());
    }

private Q_SLOTS:
    // QTest calls init and cleanup around each data row as well as around each test, so no row
    // sees amounts, a language or recorded boxes left by the one before.
    void init() { start(standard_catalogue()); }
    void cleanup() { stop(); }

    // ---- Total weight

    void calculate_total_shows_rounded_sum_data()
    {
        QTest::addColumn<QStringList>("amounts"); // Farine, Eau (x1.03), Sel, Levure, extras 1 to 3
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("newtotal");

        // A calculated zero is shown as "0.0 g", whereas the display reads "0 g" until a total has
        // been calculated. The two texts tell the tests whether a calculation has taken place.
        QTest::newRow("every amount 0") << QStringList{} << u"0.0 g"_s << u"0.0"_s;
        QTest::newRow("every field emptied")
            << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s} << u"0.0 g"_s << u"0.0"_s;
        QTest::newRow("decimal comma") << QStringList{u"12,5"_s} << u"12.5 g"_s << u"12.5"_s;
        QTest::newRow("comma and point do not read")
            << QStringList{u"1,234.5"_s, u""_s, u"3"_s} << u"3.0 g"_s << u"3.0"_s;
        QTest::newRow("letters count 0") << QStringList{u"abc"_s, u""_s, u"3"_s} << u"3.0 g"_s << u"3.0"_s;
        QTest::newRow("negative counts 0") << QStringList{u"-5"_s, u""_s, u"3"_s} << u"3.0 g"_s << u"3.0"_s;
        QTest::newRow("white space and exponent") << QStringList{u" 1e3 "_s} << u"1000.0 g"_s << u"1000.0"_s;
        // 0.125 has an exact binary form, so it lies precisely between 0.12 and 0.13 and the even
        // last digit wins. In the next row 2.675 is stored slightly below its decimal value, so it
        // rounds down without being a tie at all.
        QTest::newRow("exact tie 0.125 goes to even") << QStringList{u"0.125"_s} << u"0.12 g"_s << u"0.12"_s;
        QTest::newRow("2.675 is stored below the tie") << QStringList{u"2.675"_s} << u"2.67 g"_s << u"2.67"_s;
        QTest::newRow("1234.5 keeps one decimal") << QStringList{u"1234.5"_s} << u"1234.5 g"_s << u"1234.5"_s;
        QTest::newRow("1000 ends in .0") << QStringList{u"1000"_s} << u"1000.0 g"_s << u"1000.0"_s;
        QTest::newRow("below a cent rounds to 0.0") << QStringList{u"0.004"_s} << u"0.0 g"_s << u"0.0"_s;
        QTest::newRow("from 1e16 in exponent form") << QStringList{u"1e16"_s} << u"1e+16 g"_s << u"1e+16"_s;
        // Only the second row carries a factor: 100 + 100 x 1.03 = 203.
        QTest::newRow("conversion factor applies") << QStringList{u"100"_s, u"100"_s} << u"203.0 g"_s << u"203.0"_s;
        QTest::newRow("extra rows count")
            << QStringList{u"1"_s, u""_s, u""_s, u""_s, u"2"_s, u"3,5"_s, u"4"_s} << u"10.5 g"_s << u"10.5"_s;
        // The three amounts add up to 0.012, shown as 0.01. Rounding each row first would turn
        // every 0.004 into 0 and lose the total.
        QTest::newRow("sum is rounded, not each row")
            << QStringList{u"0.004"_s, u""_s, u"0.004"_s, u"0.004"_s} << u"0.01 g"_s << u"0.01"_s;
    }

    void calculate_total_shows_rounded_sum()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        QFETCH(QString, newtotal);

        type_amounts(amounts);
        const QStringList typed = amount_texts();
        QTest::mouseClick(button(u"calc_btn"_s), Qt::LeftButton);

        QCOMPARE(display(u"total_entry"_s)->text(), total);
        QCOMPARE(display(u"newtotal_entry"_s)->text(), newtotal);
        QCOMPARE(amount_texts(), typed); // reading never changes a field
        // Unreadable and negative amounts are counted as 0 silently, so no row of this table may
        // bring up a box.
        QVERIFY(desktop_.calls.isEmpty());
    }

    // The sum of the row weights overflows: no "inf" on screen, a box instead.
    void too_large_total_is_refused_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::newRow("two huge amounts") << QStringList{u"1e308"_s, u""_s, u"1e308"_s};
        // 1.75e308 still fits in a double, but 1.75e308 x 1.03 is about 1.80e308 and passes the
        // limit near 1.797e308. The overflow therefore comes from the conversion, before any
        // addition of a second amount.
        QTest::newRow("conversion factor overflows") << QStringList{u""_s, u"1.75e308"_s};
    }

    void too_large_total_is_refused()
    {
        QFETCH(QStringList, amounts);

        // A first, valid calculation puts 5.0 on both displays. The refused one must leave them at
        // that, which could not be told from a reset if they had started at zero.
        type_into(amount_at(0), u"5"_s);
        QTest::mouseClick(button(u"calc_btn"_s), Qt::LeftButton);
        type_amounts(amounts);
        const QStringList typed = amount_texts();
        QTest::mouseClick(button(u"calc_btn"_s), Qt::LeftButton);

        // The count covers both clicks, so it also shows that the first calculation raised no box.
        QCOMPARE(desktop_.calls.size(), 1);
        QCOMPARE(desktop_.calls[0].kind, u"error"_s);
        QCOMPARE(desktop_.calls[0].title, u"Erreur"_s);
        QCOMPARE(desktop_.calls[0].text, u"Le poids total est trop élevé pour être calculé."_s);
        QCOMPARE(display(u"total_entry"_s)->text(), u"5.0 g"_s);
        QCOMPARE(display(u"newtotal_entry"_s)->text(), u"5.0"_s);
        QCOMPARE(amount_texts(), typed);
    }

    // ---- The multiplication window

    void window_opens_fresh_and_locks_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions"); // multiply, divide, Enter, Cancel

        QTest::newRow("FR") << u"FR"_s << u"Calcul de multiplication"_s
                            << QStringList{u"Multiplier par :"_s, u"Diviser par :"_s, u"Entrer"_s, u"Annuler"_s};
        QTest::newRow("EN") << u"EN"_s << u"Multiplication Calculation"_s
                            << QStringList{u"Multiply by :"_s, u"Divide by :"_s, u"Enter"_s, u"Cancel"_s};
    }

    void window_opens_fresh_and_locks()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);

        app_->set_language(language);
        QWidget *window = open_mult_window();

        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        // The window is a child of the main window and yet a top-level window of its own, so the
        // parent owns it while it has its own frame and title.
        QCOMPARE(window->parentWidget(), root_.data());
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->minimumSize(), window->maximumSize()); // not resizable
        verify_fresh_window(window);

        // Active, the window gives no field the focus, and Return presses nothing.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        // The key goes straight to a field although none has the focus. If Enter were the default
        // button, Return would trigger it here, and the window would close or a box would appear;
        // the next two checks exclude both.
        QTest::keyClick(find<QLineEdit>(window, u"count:0"_s), Qt::Key_Return);
        QCOMPARE(app_->mult_window.data(), window);
        QVERIFY(desktop_.calls.isEmpty());

        QStringList labels;
        // The unit labels are counted by their exact text, spaces included, one of each for the
        // seven rows. A label that also held a caption would not be counted.
        for (const QLabel *label : window->findChildren<QLabel *>())
            labels << label->text();
        QCOMPARE(labels.count(u" x "_s), 7);
        QCOMPARE(labels.count(u" g "_s), 7);
        QVERIFY(labels.contains(captions[0]));
        QVERIFY(labels.contains(captions[1]));
        QCOMPARE(find<QPushButton>(window, u"enter_btn"_s)->text(), captions[2]);
        QCOMPARE(find<QPushButton>(window, u"mult_cancel_btn"_s)->text(), captions[3]);
        verify_locked(true);

        // A screen reader announces each of the 16 fields by its label.
        auto spoken = [this, window](const QString &field) {
            return QAccessible::queryAccessibleInterface(find<QLineEdit>(window, field))->text(QAccessible::Name);
        };
        for (int row = 0; row < 7; ++row) {
            QCOMPARE(spoken(u"count:%1"_s.arg(row)), u" x "_s);
            QCOMPARE(spoken(u"piece_weight:%1"_s.arg(row)), u" g "_s);
        }
        QCOMPARE(spoken(u"multiply_entry"_s), captions[0]);
        QCOMPARE(spoken(u"divide_entry"_s), captions[1]);
    }

    void open_again_raises_the_open_window()
    {
        QWidget *window = open_mult_window();
        type_into(find<QLineEdit>(window, u"count:0"_s), u"12"_s);

        // The method is called directly while the window is open, without going through the
        // button. The typed 12 must survive, which rules out both a reset of the fields and a
        // replacement window.
        app_->open_multiplication_window();

        QCOMPARE(app_->mult_window.data(), window);
        // The search by object name also finds hidden children, so a second window created but not
        // shown would raise the count to 2.
        QCOMPARE(root_->findChildren<QWidget *>(u"mult_window"_s).size(), 1);
        QCOMPARE(find<QLineEdit>(window, u"count:0"_s)->text(), u"12"_s);
        verify_locked(true);
    }

    // An Enter that arrives for a window already closed reads nothing.
    void enter_of_a_closed_window_does_nothing()
    {
        type_into(amount_at(0), u"100"_s);
        QTest::mouseClick(button(u"calc_btn"_s), Qt::LeftButton);
        MultiplicationWindow *window = open_mult_window();
        fill_window(window, {u"multiply_entry=2"_s});
        QTest::mouseClick(find<QPushButton>(window, u"mult_cancel_btn"_s), Qt::LeftButton);

        // Closing does not destroy the window at once, so the pointer can still be passed here
        // before control returns to the event loop. If the call were carried out, multiplying by 2
        // would turn the amount of 100 into 200.
        app_->process_multiplication(window);

        QVERIFY(desktop_.calls.isEmpty());
        QCOMPARE(amount_at(0)->text(), u"100"_s);
        QCOMPARE(display(u"total_entry"_s)->text(), u"100.0 g"_s);
        verify_locked(false);
    }

    // ---- Deciding what Enter does, without a window

    void decide_multiplication_data()
    {
        QTest::addColumn<QStringList>("pieces"); // count, piece weight, count, ...; other rows at "0"
        QTest::addColumn<QString>("multiply");
        QTest::addColumn<QString>("divide");
        QTest::addColumn<QString>("total_display");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("new_total");

        using Kind = MultiplicationOutcome::Kind;
        // The kinds are stored as int so that the column needs no enum type; the test converts the
        // outcome in the same way before comparing. The 0.0 given as new total for the error kinds
        // is a filler that is not compared.
        const int rescale = int(Kind::Rescale);
        const int combination = int(Kind::ErrorCombination);
        const int both = int(Kind::ErrorMultiplyDivide);
        const int value = int(Kind::ErrorValue);
        const int zero = int(Kind::ErrorZero);
        const QStringList none;

        QTest::newRow("twelve pieces of 80 g")
            << QStringList{u"12"_s, u"80"_s} << QString() << QString() << u"0 g"_s << rescale << 960.0;
        QTest::newRow("2,5 pieces of 100 g")
            << QStringList{u"2,5"_s, u"100"_s} << QString() << QString() << u"0 g"_s << rescale << 250.0;
        QTest::newRow("pieces over several rows")
            << QStringList{u"2"_s, u"100"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"50"_s} << QString() << QString()
            << u"0 g"_s << rescale << 250.0;
        // A positive count with a weight of 0 still makes the row count as used. The piece total
        // is then 0, which is an invalid new total, instead of the input falling back to the
        // displayed 100.
        QTest::newRow("two pieces of 0 g")
            << QStringList{u"2"_s, u"0"_s} << QString() << QString() << u"100.0 g"_s << value << 0.0;
        QTest::newRow("piece total overflows")
            << QStringList{u"1e308"_s, u"10"_s} << QString() << QString() << u"100.0 g"_s << value << 0.0;
        // No row is used here, so multiplying is allowed and gives 100 x 2 = 200. An emptied
        // weight is not the same as a weight of 0: the emptied one drops the row, while 0 keeps it
        // and would lead to the combination error.
        QTest::newRow("negative sides and an emptied weight skip their rows")
            << QStringList{u"-3"_s, u"100"_s, u"4"_s, u"-1"_s, u"5"_s, QString()} << u"2"_s << QString() << u"100.0 g"_s
            << rescale << 200.0;
        QTest::newRow("pieces and multiply")
            << QStringList{u"12"_s, u"80"_s} << u"2"_s << QString() << u"100.0 g"_s << combination << 0.0;
        QTest::newRow("one piece of 0 g and divide")
            << QStringList{u"1"_s, u"0"_s} << QString() << u"2"_s << u"100.0 g"_s << combination << 0.0;
        // Pieces together with both factors give the combination error, so that check takes
        // precedence over the one for two factors.
        QTest::newRow("pieces and both factors")
            << QStringList{u"12"_s, u"80"_s} << u"2"_s << u"4"_s << u"100.0 g"_s << combination << 0.0;
        QTest::newRow("both factors") << none << u"2"_s << u"4"_s << u"100.0 g"_s << both << 0.0;
        // A factor counts as given only above 0. With 0 and -2 neither is given, so 12 x 80 = 960
        // goes through without a combination error.
        QTest::newRow("factors of 0 and below are not given")
            << QStringList{u"12"_s, u"80"_s} << u"0"_s << u"-2"_s << u"100.0 g"_s << rescale << 960.0;
        QTest::newRow("multiply by 1,5") << none << u"1,5"_s << QString() << u"100.0 g"_s << rescale << 150.0;
        QTest::newRow("divide by 3") << none << QString() << u"3"_s << u"100.0 g"_s << rescale << 100.0 / 3;
        QTest::newRow("no factor keeps the displayed total")
            << none << QString() << QString() << u"1234.5 g"_s << rescale << 1234.5;
        // Both spellings of zero must be recognised: "0 g" from before any calculation and "0.0 g"
        // from after one.
        QTest::newRow("display 0 g") << none << u"2"_s << QString() << u"0 g"_s << zero << 0.0;
        QTest::newRow("display 0.0 g") << none << u"2"_s << QString() << u"0.0 g"_s << zero << 0.0;
        // Both inputs are finite, but 1e300 x 1e10 exceeds the range of a double, so the product
        // has to be checked as well as the factors.
        QTest::newRow("new total overflows") << none << u"1e10"_s << QString() << u"1e+300 g"_s << value << 0.0;
    }

    void decide_multiplication()
    {
        QFETCH(QStringList, pieces);
        QFETCH(QString, multiply);
        QFETCH(QString, divide);
        QFETCH(QString, total_display);
        QFETCH(int, kind);
        QFETCH(double, new_total);

        MultiplicationInput input;
        for (qsizetype row = 0; row < 7; ++row) {
            // The flat list holds count and weight in turn, so row 3 takes entries 6 and 7. Rows
            // beyond the end of the list get "0" on both sides, as in a freshly opened window.
            const qsizetype at = 2 * row;
            input.piece_rows.emplace_back(
                at < pieces.size() ? pieces[at] : u"0"_s, at + 1 < pieces.size() ? pieces[at + 1] : u"0"_s);
        }
        input.multiply_text = multiply;
        input.divide_text = divide;
        input.total_display = total_display;

        // The namespace is needed: inside the class, the slot of the same name hides the function
        // under test.
        const MultiplicationOutcome outcome = corvalen::decide_multiplication(input);
        QCOMPARE(int(outcome.kind), kind);
        // QCOMPARE on doubles allows a tiny relative difference, so 100 / 3 need not match to the
        // last bit.
        if (outcome.kind == MultiplicationOutcome::Kind::Rescale)
            QCOMPARE(outcome.new_total, new_total);
    }

    // ---- The grid value

    // Rows stand as the window shows them, with the free rows' typed names;
    // the total adds them up in the controller's order, which a language
    // switch changes.
    void grid_snapshot_follows_the_window()
    {
        type_into(amount(u"Eau (ml)"_s), u"10"_s);
        type_into(extra_name(2), u"Noix"_s);
        type_into(amount(u"extra 2"_s), u"5"_s);

        GridSnapshot grid = app_->grid_snapshot();
        // The rows are four catalogue ingredients followed by three free rows. Free rows have
        // position -1 and are identified by their extra key, so row_key stays "extra 2" even while
        // the displayed name is "Noix".
        QCOMPARE(grid.rows.size(), std::size_t(7));
        QCOMPARE(grid.rows[1].position, qsizetype(1));
        QCOMPARE(grid.rows[1].name, u"Eau (ml)"_s);
        QCOMPARE(grid.rows[1].amount_text, u"10"_s);
        QCOMPARE(grid.rows[5].position, qsizetype(-1));
        QCOMPARE(grid.rows[5].extra_key, u"extra 2"_s);
        QCOMPARE(grid.rows[5].name, u"Noix"_s);
        QCOMPARE(grid.rows[5].row_key(), u"extra 2"_s);
        // The extra parentheses keep the commas of the list from being read as separate macro
        // arguments.
        QCOMPARE(grid.sum_order(), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));

        app_->set_language(u"EN"_s);
        grid = app_->grid_snapshot();
        QCOMPARE(grid.rows[1].position, qsizetype(1));
        QCOMPARE(grid.rows[1].name, u"Water (ml)"_s);
        QCOMPARE(grid.rows[1].amount_text, u"10"_s);
        QCOMPARE(grid.rows[5].name, u"extra 2"_s);
        QCOMPARE(grid.rows[5].amount_text, u"5"_s);
        // The rows keep their places in the window, but the free rows are now added first. Order
        // matters because adding doubles is not associative: the last bit of a sum can change, and
        // with it the side of a rounding tie.
        QCOMPARE(grid.sum_order(), (std::vector<std::size_t>{4, 5, 6, 0, 1, 2, 3}));
    }

    // Cancel, the close request and Enter wired to the grid: each kind of box
    // and of rescale, what the grid and the displays hold, and that the
    // window is gone. Which outcome an input gives is decide_multiplication's
    // table below.
    void multiplication_outcomes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("calculated"); // amounts typed, then "Calculate total" pressed
        QTest::addColumn<QStringList>("typed"); // amounts typed afterwards
        QTest::addColumn<QStringList>("inputs"); // window fields, "name=text"
        QTest::addColumn<QString>("action"); // enter, cancel or close
        QTest::addColumn<QString>("message"); // the error box's message; empty for none
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("newtotal");

        const QString combination
            = u"Impossible de combiner les calculs par pièce avec la multiplication ou la division."_s;
        const QString both = u"Impossible d'utiliser à la fois la multiplication et la division."_s;
        const QString value = u"Entrez un nombre positif valide pour le nouveau poids total."_s;
        const QString zero = u"Le poids total actuel est 0. Impossible de recalculer."_s;
        const QString too_large = u"Le poids total est trop élevé pour être calculé."_s;
        const QString amounts_too_large = u"Les nouvelles quantités sont trop élevées pour être calculées."_s;
        const QString all_zero
            = u"Les nouvelles quantités seraient toutes arrondies à 0. Choisissez un nouveau poids total plus élevé."_s;
        const QStringList hundred{u"100"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
        const QStringList zeros{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
        const QStringList none;

        QTest::newRow("cancel") << u"FR"_s << hundred << none << QStringList{u"count:0=12"_s, u"piece_weight:0=80"_s}
                                << u"cancel"_s << QString() << hundred << u"100.0 g"_s << u"100.0"_s;
        QTest::newRow("close request") << u"FR"_s << hundred << none << QStringList{u"multiply_entry=2"_s} << u"close"_s
                                       << QString() << hundred << u"100.0 g"_s << u"100.0"_s;
        QTest::newRow("pieces and multiply: combination")
            << u"FR"_s << hundred << none << QStringList{u"count:0=12"_s, u"piece_weight:0=80"_s, u"multiply_entry=2"_s}
            << u"enter"_s << combination << hundred << u"100.0 g"_s << u"100.0"_s;
        QTest::newRow("both factors: multiply_divide")
            << u"FR"_s << hundred << none << QStringList{u"multiply_entry=2"_s, u"divide_entry=4"_s} << u"enter"_s
            << both << hundred << u"100.0 g"_s << u"100.0"_s;
        QTest::newRow("two pieces of 0 g: value")
            << u"FR"_s << hundred << none << QStringList{u"count:0=2"_s, u"piece_weight:0=0"_s} << u"enter"_s << value
            << hundred << u"100.0 g"_s << u"100.0"_s;
        // The piece total is 3 x 0.125 = 0.375, shown as 0.38. It is displayed before the sum of
        // the grid is checked, so the new total stays on screen although the rescale is refused.
        QTest::newRow("pieces, grid at 0: zero after new total shown")
            << u"FR"_s << none << none << QStringList{u"count:0=3"_s, u"piece_weight:0=0,125"_s} << u"enter"_s << zero
            << zeros << u"0 g"_s << u"0.38"_s;
        QTest::newRow("pieces, grid at 0, in English")
            << u"EN"_s << none << none << QStringList{u"count:0=12"_s, u"piece_weight:0=80"_s} << u"enter"_s
            << u"The current total weight is 0. Cannot rescale."_s << zeros << u"0 g"_s << u"960.0"_s;
        // The new total of 960 is divided by the grid's 800, so each amount is multiplied by 1.2.
        QTest::newRow("twelve pieces of 80 g")
            << u"FR"_s << none << QStringList{u"500"_s, u"0"_s, u"300"_s}
            << QStringList{u"count:0=12"_s, u"piece_weight:0=80"_s} << u"enter"_s << QString()
            << QStringList{u"600.0"_s, u"0.0"_s, u"360.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s} << u"960.0 g"_s
            << u"960.0"_s;
        QTest::newRow("every piece row is read")
            << u"FR"_s << none << hundred
            << QStringList{u"count:0=1"_s, u"piece_weight:0=10"_s, u"count:1=1"_s, u"piece_weight:1=20"_s,
                   u"count:2=1"_s, u"piece_weight:2=30"_s, u"count:3=1"_s, u"piece_weight:3=40"_s, u"count:4=1"_s,
                   u"piece_weight:4=50"_s, u"count:5=1"_s, u"piece_weight:5=60"_s, u"count:6=1"_s,
                   u"piece_weight:6=70"_s}
            << u"enter"_s << QString()
            << QStringList{u"280.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s} << u"280.0 g"_s
            << u"280.0"_s;
        // The grid adds up to 817, so the factor is 1000 / 817, about 1.224. The amounts are
        // rounded one by one to 612, 367.2, 12.24 and 8.57, and their sum is 1000.01. Both
        // displays show the sum of the written amounts, not the 1000 that was asked for.
        QTest::newRow("worked example") << u"FR"_s << none << QStringList{u"500"_s, u"0"_s, u"300"_s, u"10"_s, u"7"_s}
                                        << QStringList{u"count:0=1"_s, u"piece_weight:0=1000"_s} << u"enter"_s
                                        << QString()
                                        << QStringList{u"612.0"_s, u"0.0"_s, u"367.2"_s, u"12.24"_s, u"8.57"_s,
                                               u"0.0"_s, u"0.0"_s}
                                        << u"1000.01 g"_s << u"1000.01"_s;
        // The typed 100 weighs 103 after conversion, and 206 / 103 = 2. The factor applies to the
        // typed amount, giving 200; the conversion is applied again only when the new total is
        // added up.
        QTest::newRow("conversion scales the typed amount")
            << u"FR"_s << none << QStringList{u"0"_s, u"100"_s} << QStringList{u"count:0=1"_s, u"piece_weight:0=206"_s}
            << u"enter"_s << QString()
            << QStringList{u"0.0"_s, u"200.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s} << u"206.0 g"_s
            << u"206.0"_s;
        QTest::newRow("unreadable, negative and -0 written as 0.0")
            << u"FR"_s << none << QStringList{u"abc"_s, u"-5"_s, u"10"_s, u"-0"_s}
            << QStringList{u"count:0=1"_s, u"piece_weight:0=20"_s} << u"enter"_s << QString()
            << QStringList{u"0.0"_s, u"0.0"_s, u"20.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s} << u"20.0 g"_s
            << u"20.0"_s;
        // Dividing 1e300 by 1e-300 overflows. The amounts keep their typed form, "1e-300" and "0",
        // because nothing is written unless the whole rescale succeeds.
        QTest::newRow("rescaled amount too large")
            << u"FR"_s << none << QStringList{u"1e-300"_s} << QStringList{u"count:0=1e300"_s, u"piece_weight:0=1"_s}
            << u"enter"_s << amounts_too_large
            << QStringList{u"1e-300"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s} << u"0 g"_s << u"1e+300"_s;
        QTest::newRow("sum of the rescaled amounts too large")
            << u"FR"_s << none << QStringList{u"1"_s, u"0"_s, u"1"_s, u"1"_s}
            << QStringList{u"count:0=1.7976931348623157e308"_s, u"piece_weight:0=1"_s} << u"enter"_s
            << amounts_too_large << QStringList{u"1"_s, u"0"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s} << u"0 g"_s
            << u"1.7976931348623157e+308"_s;
        // The new total is 100.5 / 100000, which is already shown as 0.0. The amounts would become
        // 0.001 and 0.000005, so the recipe would be wiped out; the grid keeps its texts instead.
        QTest::newRow("every amount would round to 0: refused")
            << u"FR"_s << QStringList{u"100"_s, u"0"_s, u"0,5"_s} << none << QStringList{u"divide_entry=100000"_s}
            << u"enter"_s << all_zero << QStringList{u"100"_s, u"0"_s, u"0,5"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}
            << u"100.5 g"_s << u"0.0"_s;
        QTest::newRow("one small amount rounds to 0 among others")
            << u"FR"_s << QStringList{u"100"_s, u"0.004"_s} << none << QStringList{u"divide_entry=2"_s} << u"enter"_s
            << QString() << QStringList{u"50.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s}
            << u"50.0 g"_s << u"50.0"_s;
        // The grid holds 100, but no total has been calculated. Without pieces the displayed total
        // is the starting point, so this is refused before the new total display is touched.
        QTest::newRow("factor mode, display 0 g: zero")
            << u"FR"_s << none << hundred << QStringList{} << u"enter"_s << zero << hundred << u"0 g"_s << u"0"_s;
        QTest::newRow("factor mode, grid set to 0: zero after new total shown")
            << u"FR"_s << hundred << zeros << QStringList{u"divide_entry=3"_s} << u"enter"_s << zero << zeros
            << u"100.0 g"_s << u"33.33"_s;
        QTest::newRow("factor mode, grid sum overflows: amounts kept")
            << u"FR"_s << hundred << QStringList{u"1e308"_s, u"0"_s, u"1e308"_s} << QStringList{} << u"enter"_s
            << too_large << QStringList{u"1e308"_s, u"0"_s, u"1e308"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s} << u"100.0 g"_s
            << u"100.0"_s;
        // The factor applies to the displayed 200, not to the 400 now in the grid, so the new
        // total is 400. The grid already weighs that much, and its amounts are only rewritten with
        // one decimal.
        QTest::newRow("multiply by 2 after the grid changed")
            << u"FR"_s << QStringList{u"100"_s, u"0"_s, u"100"_s} << QStringList{u"100"_s, u"0"_s, u"300"_s}
            << QStringList{u"multiply_entry=2"_s} << u"enter"_s << QString()
            << QStringList{u"100.0"_s, u"0.0"_s, u"300.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s} << u"400.0 g"_s
            << u"400.0"_s;
        QTest::newRow("no factor rescales to the displayed total")
            << u"FR"_s << hundred << QStringList{u"25"_s, u"0"_s, u"25"_s} << QStringList{} << u"enter"_s << QString()
            << QStringList{u"50.0"_s, u"0.0"_s, u"50.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s} << u"100.0 g"_s
            << u"100.0"_s;
    }

    void multiplication_outcomes()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, calculated);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, inputs);
        QFETCH(QString, action);
        QFETCH(QString, message);
        QFETCH(QStringList, fields);
        QFETCH(QString, total);
        QFETCH(QString, newtotal);

        app_->set_language(language);
        // An empty list skips the calculation altogether, which leaves the total display at "0 g".
        // Some rows depend on that state.
        if (!calculated.isEmpty()) {
            type_amounts(calculated);
            QTest::mouseClick(button(u"calc_btn"_s), Qt::LeftButton);
        }
        type_amounts(typed);
        const QStringList names = extra_names();

        QWidget *window = open_mult_window();
        fill_window(window, inputs);
        // Both flags start as false, so a box that never reaches the callback fails the test too.
        // The checks are stored rather than made inside the callback, where a failed QVERIFY would
        // leave only the lambda.
        bool open_while_shown = false;
        bool locked_while_shown = false;
        desktop_.while_shown = [&](const DesktopCall &) {
            open_while_shown = app_->mult_window == window && window->isVisible();
            locked_while_shown = !button(u"calc_btn"_s)->isEnabled() && !amount_at(0)->isEnabled();
        };
        if (action == u"enter"_s)
            QTest::mouseClick(find<QPushButton>(window, u"enter_btn"_s), Qt::LeftButton);
        else if (action == u"cancel"_s)
            QTest::mouseClick(find<QPushButton>(window, u"mult_cancel_btn"_s), Qt::LeftButton);
        else
            window->close();
        // The callback refers to local variables, so it is removed before the first check that
        // could return early from this function.
        desktop_.while_shown = nullptr;

        if (message.isEmpty()) {
            QVERIFY(desktop_.calls.isEmpty());
        } else {
            QCOMPARE(desktop_.calls.size(), 1);
            QCOMPARE(desktop_.calls[0].kind, u"error"_s);
            QCOMPARE(desktop_.calls[0].title, language == u"EN"_s ? u"Error"_s : u"Erreur"_s);
            QCOMPARE(desktop_.calls[0].text, message);
            QVERIFY(open_while_shown);
            QVERIFY(locked_while_shown);
        }
        QCOMPARE(amount_texts(), fields);
        QCOMPARE(display(u"total_entry"_s)->text(), total);
        QCOMPARE(display(u"newtotal_entry"_s)->text(), newtotal);
        QCOMPARE(extra_names(), names);

        QVERIFY(app_->mult_window.isNull());
        QVERIFY(!window->isVisible());
        verify_locked(false);
        // The window is hidden at once but deleted later, from the event loop. The guarded pointer
        // becomes null on deletion and QTRY_VERIFY runs the loop until then; after that the plain
        // pointer must not be used.
        QPointer<QWidget> old_window = window;
        QTRY_VERIFY(old_window.isNull());

        // Nothing typed survives into the next opening.
        verify_fresh_window(open_mult_window());
    }

    // ---- Arithmetic against the printf oracle

    void total_matches_decimal_oracle()
    {
        std::mt19937 random(20240611);
        for (int set = 0; set < 5000; ++set) {
            GridSnapshot grid;
            ConversionTable conversions;
            double sum = 0.0;
            for (int row = 0; row < 7; ++row) {
                const QString key = u"row %1"_s.arg(row);
                // The generated name also serves as the key of the conversion table, so a factor
                // inserted under it applies to this row alone.
                grid.rows.push_back({row, {}, key, random_amount(random)});
                double weight = oracle_read(grid.rows.back().amount_text);
                if (random() % 3 == 0) {
                    const double factor = FACTORS[random() % std::size(FACTORS)];
                    conversions.insert_or_assign(key, factor);
                    weight *= factor;
                }
                // The oracle adds unrounded weights from row 0 to row 6 and rounds once at the
                // end. Rounding earlier or adding in another order could differ in the last bit
                // and give false failures near a tie.
                sum += weight;
            }
            const QString expected = oracle_shortest(oracle_round2(sum)) + u" g"_s;
            const QString actual = total_text(total_weight(grid, conversions));
            // The comparison is made by hand so that a failure can list the seven amount texts,
            // which are needed to reproduce the set.
            if (actual != expected) {
                QStringList texts;
                for (const GridRow &row : grid.rows)
                    texts << row.amount_text;
                QFAIL(
                    qPrintable(u"set %1 (%2): %3, expected %4"_s.arg(set).arg(texts.join(u" | "_s), actual, expected)));
            }
        }
    }

    void rescale_matches_decimal_oracle()
    {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> new_totals(1, 200000);
        int rescaled = 0;
        for (int set = 0; set < 3000; ++set) {
            GridSnapshot grid;
            ConversionTable conversions;
            std::vector<double> values;
            double sum = 0.0;
            for (int row = 0; row < 7; ++row) {
                const QString key = u"row %1"_s.arg(row);
                grid.rows.push_back({row, {}, key, random_amount(random)});
                // The unweighted value is kept apart from the weight: the weights give the sum
                // that sets the factor, but the factor is then applied to the value as typed.
                values.push_back(oracle_read(grid.rows.back().amount_text));
                double weight = values.back();
                if (random() % 3 == 0) {
                    const double factor = FACTORS[random() % std::size(FACTORS)];
                    conversions.insert_or_assign(key, factor);
                    weight *= factor;
                }
                sum += weight;
            }
            // Now and then a factor of exactly 1 or 0.5, so ties reach the rounding.
            double new_total = new_totals(random) / 100.0;
            if (set % 3 == 1)
                new_total = sum;
            else if (set % 3 == 2)
                new_total = sum / 2;

            const Rescale rescale = rescaled_amounts(grid, conversions, new_total);
            // With no weight there is nothing to scale, whatever new total was asked for. The
            // oracle has to stop here as well, since its own factor would divide by zero.
            if (sum == 0.0) {
                QCOMPARE(rescale.status, Rescale::Status::ZeroTotal);
                continue;
            }
            QCOMPARE(rescale.status, Rescale::Status::Rescaled);
            ++rescaled;
            const double factor = new_total / sum;
            for (std::size_t i = 0; i < grid.rows.size(); ++i) {
                const QString expected = oracle_shortest(oracle_round2(values[i] * factor));
                const QString actual = shortest_form(rescale.amounts[i]);
                if (actual != expected)
                    QFAIL(qPrintable(u"set %1 row %2 (%3 to %4): %5, expected %6"_s.arg(set)
                                         .arg(i)
                                         .arg(grid.rows[i].amount_text)
                                         .arg(new_total)
                                         .arg(actual, expected)));
            }
        }
        QVERIFY(rescaled > 2000); // the zero-sum refusal must not swallow the test
    }

    // The same oracle through the window: typed texts in, displayed texts out.
    void grid_matches_decimal_oracle()
    {
        std::mt19937 random(99);
        const ConversionTable conversions = app_->get_conversions();
        for (int set = 0; set < 150; ++set) {
            QStringList texts;
            double sum = 0.0;
            for (qsizetype i = 0; i < 7; ++i) {
                texts << random_amount(random);
                // Factors are looked up by the key of the row in the running app, and a null
                // result means the row has none, so it counts with a factor of 1.
                const double *factor = conversions.find(app_->entries.keys()[static_cast<std::size_t>(i)]);
                sum += oracle_read(texts.back()) * (factor ? *factor : 1.0);
            }
            type_amounts(texts);
            QTest::mouseClick(button(u"calc_btn"_s), Qt::LeftButton);
            const QString expected = oracle_shortest(oracle_round2(sum));
            QCOMPARE(display(u"total_entry"_s)->text(), expected + u" g"_s);
            // Enter on a grid without weight would bring up a box, and the later check that no box
            // was recorded covers every set so far.
            if (sum == 0.0)
                continue;

            // Dividing by 7 gives totals that mostly have no short decimal form. They start at 1,
            // so at least one of the seven rows keeps about a seventh of a gram or more and the
            // refusal for amounts all rounding to 0 cannot occur.
            const double new_total = 1.0 + random() % 100000 / 7.0;
            MultiplicationWindow *window = open_mult_window();
            // One piece carries the whole new total, so the product adds no rounding of its own.
            // The comparison needs the typed text to read back as the same double, because the
            // scale below is computed from the number and not from the text.
            fill_window(window, {u"count:0=1"_s, u"piece_weight:0="_s + shortest_form(new_total)});
            QTest::mouseClick(find<QPushButton>(window, u"enter_btn"_s), Qt::LeftButton);
            QVERIFY(desktop_.calls.isEmpty());
            const double scale = new_total / sum;
            for (qsizetype i = 0; i < 7; ++i)
                QCOMPARE(amount_at(i)->text(), oracle_shortest(oracle_round2(oracle_read(texts[i]) * scale)));
        }
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it; without that the meta-object code would be missing at link time.
QTEST_MAIN(TestWeights)
#include "test_weights.moc"
