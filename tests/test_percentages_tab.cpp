// The percentages page of the formula window: it follows the grid live,
// scales the grid to the flour on hand, counts mixer loads and writes the
// grid from percentages typed, rows added, an amount to make and files.

#include "catalogue/numbers.h"
#include "support/formula_fixture.h"
#include "weights/weights.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

// QObject stands first among the bases because moc requires it. The fixture supplies the running
// application and desktop_, where message boxes and file dialogs are recorded in calls; a test
// puts the paths and the yes or no answers into desktop_ before the step that asks for them.
class TestPercentagesTab : public QObject, protected FormulaFixture {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and again before each row of a data table, so no case inherits a grid,
    // a language or recorded boxes from another. When the check fails, Qt Test skips the body of
    // that case.
    void init() { QVERIFY(start_active()); }
    void cleanup() { stop(); }

    void follows_the_grid_live()
    {
        // The window opens while the grid is still empty, so all it shows below must have come
        // from following the grid.
        desk_->open_formula_window();
        type_into(amount(u"Farine (g)"_s), u"1000"_s);
        type_into(amount(u"Eau (ml)"_s), u"600"_s);
        settle();
        // 600 ml of water at 1.03 g/ml, as the total counts it.
        QCOMPARE(table_column(1), (QStringList{u"1000.0"_s, u"618.0"_s}));
        QCOMPARE(figure(u"hydration"_s), u"61.8 %"_s);
        QCOMPARE(figure(u"dough_weight"_s), u"1618.0 g"_s);

        button(u"choose_btn"_s)->click();
        app_->load_recipe(u"Tarte à la crème"_s);
        app_->on_recipe_window_close();
        settle();
        // Loaded cream brings its water and fat; the second free row is "other".
        QCOMPARE(table_column(0), (QStringList{u"Farine (g)"_s, u"Crème (g)"_s, u"extra 2"_s}));
        QCOMPARE(figure(u"hydration"_s), u"48.0 %"_s);
        // Cream is a liquid: its fat is no fat as weighed.
        QCOMPARE(figure(u"fat"_s), u"0.0 %"_s);
        QCOMPARE(figure(u"dough_weight"_s), total_to_one_decimal());

        // A typed name is other, even when the amount stays.
        type_into(extra_name(1), u"Kirsch"_s);
        settle();
        QCOMPARE(figure(u"hydration"_s), u"0.0 %"_s);

        pick_language(u"Deutsch"_s);
        settle();
        QCOMPARE(formula()->windowTitle(), u"Bäckerprozente"_s);
        QCOMPARE(table_column(0).first(), u"Mehl (g)"_s);
        // The dough yield shows in German and is hidden again in French, so the switch has to work
        // in both directions.
        QVERIFY(find<QLineEdit>(formula(), u"dough_yield_value"_s)->isVisibleTo(formula()));
        pick_language(u"Français"_s);
        settle();
        QVERIFY(!find<QLineEdit>(formula(), u"dough_yield_value"_s)->isVisibleTo(formula()));

        button(u"reset_btn"_s)->click();
        settle();
        QCOMPARE(table_column(0), QStringList());
        QVERIFY(find<QLabel>(formula(), u"no_flour_label"_s)->isVisibleTo(formula()));
        // Without flour there is nothing to divide by, so the figure is a dash and not 0 %.
        QCOMPARE(figure(u"hydration"_s), u"—"_s);
    }

    // Behind the production page the table waits; it shows the grid as it
    // is when the baker comes back, rows added or gone included.
    void catches_up_with_the_grid_typed_behind_the_production_page()
    {
        desk_->open_formula_window();
        type_into(amount(u"Farine (g)"_s), u"1000"_s);
        settle();
        auto *tabs = find<QTabWidget>(formula(), u"formula_tabs"_s);
        // Index 1 is the production page and index 0 the percentages. The water typed next adds a
        // row the hidden table has not seen, and the flour typed after it changes one it has.
        tabs->setCurrentIndex(1);
        settle();
        type_into(amount(u"Eau (ml)"_s), u"600"_s);
        type_into(amount(u"Farine (g)"_s), u"500"_s);
        settle();
        // The production page is the one in view, so it has to follow at once.
        QCOMPARE(production_column(1).first(), u"500.0"_s);
        tabs->setCurrentIndex(0);
        settle();
        QCOMPARE(table_column(1), (QStringList{u"500.0"_s, u"618.0"_s}));
        // 618 g of water on 500 g of flour is 123.6 %. A table that had caught up on the amounts
        // but kept the old flour would show 61.8 %.
        QCOMPARE(table_column(2), (QStringList{u"100.0 %"_s, u"123.6 %"_s}));
    }

    void scales_the_grid_to_the_flour_on_hand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("amounts"); // Farine, Eau, Sel, Levure after the scale
        QTest::addColumn<QString>("message"); // the error box's; empty for none
        // The recipe loads with two decimals, while an amount written by the scale looks like
        // "1000.0". Finding these exact texts after a refusal shows that the grid was not
        // rewritten, not even with equal values.
        const QStringList loaded{u"1000.00"_s, u"620.00"_s, u"20.00"_s, u"2.67"_s};
        // The factor is 2300 / 1000 = 2.3, so 620 becomes 1426 and 2.67 becomes 6.141, written as
        // 6.14.
        QTest::newRow("2300 g") << u"2300"_s << QStringList{u"2300.0"_s, u"1426.0"_s, u"46.0"_s, u"6.14"_s}
                                << QString();
        QTest::newRow("a decimal comma") << u"500,5"_s << QStringList{u"500.5"_s, u"310.31"_s, u"10.01"_s, u"1.34"_s}
                                         << QString();
        QTest::newRow("not a number") << u"beaucoup"_s << loaded
                                      << u"Indiquez la farine dont vous disposez, en grammes, plus de 0."_s;
        QTest::newRow("zero") << u"0"_s << loaded << u"Indiquez la farine dont vous disposez, en grammes, plus de 0."_s;
        QTest::newRow("below 0") << u"-500"_s << loaded
                                 << u"Indiquez la farine dont vous disposez, en grammes, plus de 0."_s;
        // The refusals speak of the flour typed, not of a new total weight.
        const QString too_small
            = u"Avec si peu de farine, toutes les quantités tomberaient à 0 : indiquez plus de farine."_s;
        const QString too_large = u"Tant de farine ne peut pas être calculée : indiquez moins de farine."_s;
        // 1e-7 g is a positive number that reads well, but against 1000 g it is a factor of 1e-10,
        // which leaves nothing of any row at two decimals.
        QTest::newRow("so little that every amount rounds to 0") << u"1e-7"_s << loaded << too_small;
        QTest::newRow("below the smallest double") << u"1e-999"_s << loaded << too_small;
        QTest::newRow("400 nines, beyond a double") << QString(400, u'9') << loaded << too_large;
        // The flour itself fits a double, but this dough weighs about 1.66 times its flour, some
        // 2.5e308, and the largest double is near 1.8e308.
        QTest::newRow("a double whose amounts overflow") << u"1.5e308"_s << loaded << too_large;
    }
    void scales_the_grid_to_the_flour_on_hand()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, amounts);
        QFETCH(QString, message);
        load_and_open(u"Pain blanc"_s);
        type_into(find<QLineEdit>(formula(), u"flour_on_hand_entry"_s), typed);
        find<QPushButton>(formula(), u"scale_btn"_s)->click();
        settle();
        const QStringList shown{amount(u"Farine (g)"_s)->text(), amount(u"Eau (ml)"_s)->text(),
            amount(u"Sel (g)"_s)->text(), amount(u"Levure (g)"_s)->text()};
        QCOMPARE(shown, amounts);
        // An empty message stands for a scale that went through: no box at all, and the figures of
        // the window agree with the grid just written.
        if (message.isEmpty()) {
            QVERIFY(desktop_.calls.isEmpty());
            QCOMPARE(figure(u"flour"_s), amounts.first() + u" g"_s);
            QCOMPARE(figure(u"dough_weight"_s), total_to_one_decimal());
        } else {
            // The count comes first because the lines below index the list, which would be out of
            // range had no box appeared.
            QCOMPARE(desktop_.calls.size(), 1);
            QCOMPARE(desktop_.calls[0].title, u"Erreur"_s);
            QCOMPARE(desktop_.calls[0].text, message);
        }
    }

    void scaling_a_dough_without_flour_is_refused_and_waits_while_locked()
    {
        desk_->open_formula_window();
        type_into(amount(u"Eau (ml)"_s), u"100"_s);
        type_into(find<QLineEdit>(formula(), u"flour_on_hand_entry"_s), u"500"_s);
        auto *scale = find<QPushButton>(formula(), u"scale_btn"_s);
        scale->click();
        QCOMPARE(desktop_.calls.size(), 1);
        QCOMPARE(desktop_.calls[0].text, u"Cette pâte ne contient pas de farine : impossible de recalculer."_s);
        // The text is still "100" as typed, so the refusal came before anything was written.
        QCOMPARE(amount(u"Eau (ml)"_s)->text(), u"100"_s);

        // The rescale window locks the grid while it is open, and the scale button has to wait
        // with it. Closing the window gives the button back.
        button(u"rescale_btn"_s)->click();
        QVERIFY(!scale->isEnabled());
        app_->on_mult_window_close();
        QVERIFY(scale->isEnabled());
    }

    void shows_the_dough_as_the_trade_counts_it()
    {
        // The croissant and its starter come from the trade catalogue, so the application is
        // started again with that one after init.
        start(trade_catalogue());
        load_and_open(u"Croissant"_s);
        // A starter of 100 % is half flour, half water; total flour 1100 g.
        QCOMPARE(table_column(0),
            (QStringList{u"Farine (g)"_s, u"Eau (ml)"_s, u"Levain (g)"_s, u"  dont farine"_s, u"  dont eau"_s,
                u"Beurre (g)"_s, u"Beurre de tourage extra-sec pour croissants et feuilletés (g)"_s,
                u"Levure sèche instantanée (g)"_s}));
        // The two rows under the starter split its 200 g and add nothing to the dough: 1000 + 500
        // + 200 + 100 + 5 = 1805 g, then 500 g of roll-in butter makes 2305 g.
        QCOMPARE(table_column(1),
            (QStringList{
                u"1000.0"_s, u"500.0"_s, u"200.0"_s, u"100.0"_s, u"100.0"_s, u"100.0"_s, u"500.0"_s, u"5.00"_s}));
        QCOMPARE(figure(u"kind"_s), u"Pâte feuilletée"_s);
        QCOMPARE(figure(u"flour"_s), u"1100.0 g"_s);
        // Under 1 % two decimals; instant yeast works as three times fresh.
        QCOMPARE(figure(u"instant_yeast"_s), u"0.45 %"_s);
        QCOMPARE(figure(u"fresh_yeast"_s), u"0.0 %"_s);
        QCOMPARE(figure(u"fresh_equivalent"_s), u"1.4 %"_s);
        // The roll-in butter has two figures: 500 g against 1100 g of total flour is 45.5 %, and
        // against the 1805 g of base dough 27.7 %.
        QCOMPARE(figure(u"roll_in"_s), u"45.5 %"_s);
        QCOMPARE(figure(u"roll_in_base"_s), u"27.7 %"_s); // of 1805 g
        QCOMPARE(figure(u"base_dough_weight"_s), u"1805.0 g"_s);
        QCOMPARE(figure(u"dough_weight"_s), u"2305.0 g"_s);

        // A stiff starter of 50 % holds two thirds flour.
        type_into(find<QLineEdit>(formula(), u"starter_hydration_entry"_s), u"50"_s);
        settle();
        // Positions 3 and 4 are the starter's flour and water: 200 / 1.5 = 133.3 g and the
        // remaining 66.7 g.
        QCOMPARE(table_column(1).mid(3, 2), (QStringList{u"133.3"_s, u"66.7"_s}));
        QCOMPARE(figure(u"flour"_s), u"1133.3 g"_s);

        // The mixer takes the base dough only: 1805 g in loads of 1 kg.
        type_into(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s), u"1"_s);
        // A load begun counts as a load, so 1805 g in a mixer of 1000 g makes 2, and each takes
        // half of every base dough row: 500 g of the 1000 g of flour.
        QCOMPARE(find<QLineEdit>(formula(), u"mixer_loads_value"_s)->text(), u"2"_s);
        const QStringList per_load = table_column(3);
        QCOMPARE(per_load.first(), u"500.0"_s);
        // Position 6 is the roll-in butter. Its cell stays empty, which differs from a 0 that
        // would tell the baker to weigh none.
        QCOMPARE(per_load[6], QString()); // roll-in is folded in later

        // Flour on hand is flour from the sack: the flour row becomes it.
        type_into(find<QLineEdit>(formula(), u"flour_on_hand_entry"_s), u"500"_s);
        find<QPushButton>(formula(), u"scale_btn"_s)->click();
        settle();
        QVERIFY(desktop_.calls.isEmpty());
        // The factor is 500 / 1000, taken from the flour row alone. Measured against the total
        // flour of 1133.3 g, the flour row would have ended near 441 g.
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"500.0"_s);
        QCOMPARE(amount(u"Levain (g)"_s)->text(), u"100.0"_s);

        // German bakers read a whole-number Teigausbeute.
        pick_language(u"Deutsch"_s);
        settle();
        QVERIFY(QRegularExpression(u"^\\d+$"_s).match(figure(u"dough_yield"_s)).hasMatch());
        // The label leads to its field through the buddy. The field's accessible name is what a
        // screen reader speaks, so it has to change language along with the visible text.
        QCOMPARE(find<QLabel>(formula(), u"prefermented_label"_s)->buddy()->accessibleName(),
            u"Mehl in Sauer- und Vorteig :"_s);
    }

    void a_choux_has_no_hydration_nor_dough_yield()
    {
        start(trade_catalogue());
        pick_language(u"Deutsch"_s);
        load_and_open(u"Brandteig"_s);
        QCOMPARE(figure(u"kind"_s), u"Brandteig"_s);
        QCOMPARE(figure(u"hydration"_s), u"—"_s);
        QCOMPARE(figure(u"dough_yield"_s), u"—"_s);
        // The flour figure is there, so the dashes above come from the kind of dough and not from
        // a grid without flour.
        QVERIFY(figure(u"flour"_s) != u"—"_s);
    }

    void counts_mixer_loads()
    {
        load_and_open(u"Pain blanc"_s); // 1661.27 g of dough
        auto *table = find<QTableView>(formula(), u"formula_table"_s);
        // The column for one load stays hidden until a capacity has been typed, since before that
        // there is no load to show.
        QVERIFY(table->isColumnHidden(3));
        type_into(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s), u"0,8"_s);
        // 0,8 is in kilograms and has a decimal comma: 1661.27 / 800 is a little over 2, so 3
        // loads.
        QCOMPARE(find<QLineEdit>(formula(), u"mixer_loads_value"_s)->text(), u"3"_s);
        QVERIFY(!table->isColumnHidden(3));
        // Each row is divided by 3 from its grams, so the water shows 638.6 / 3 = 212.9 g and not
        // a third of its 620 ml.
        QCOMPARE(table_column(3), (QStringList{u"333.3"_s, u"212.9"_s, u"6.67"_s, u"0.89"_s}));
        // The grid is not touched.
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"1000.00"_s);
    }

    void typing_a_percentage_writes_the_grid_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("amounts"); // Farine, Eau, Sel, Levure
        QTest::addColumn<QString>("message");
        // As loaded, with two decimals. A percentage that is accepted rewrites the other rows too,
        // which is why the rows below expect "1000.0" for a flour that has not changed.
        const QStringList loaded{u"1000.00"_s, u"620.00"_s, u"20.00"_s, u"2.67"_s};
        // 65 % of 1000 g of flour is 650 g: 631.07 ml at 1.03 g/ml.
        QTest::newRow("water") << u"Eau (ml)"_s << u"65"_s
                               << QStringList{u"1000.0"_s, u"631.07"_s, u"20.0"_s, u"2.67"_s} << QString();
        QTest::newRow("a decimal comma") << u"Sel (g)"_s << u"2,5"_s
                                         << QStringList{u"1000.0"_s, u"620.0"_s, u"25.0"_s, u"2.67"_s} << QString();
        // At 0 the grid cell holds "0" and the ingredient leaves the table, a case the check on
        // the shown percentage has to allow for.
        QTest::newRow("0 takes the row out")
            << u"Levure (g)"_s << u"0"_s << QStringList{u"1000.0"_s, u"620.0"_s, u"20.0"_s, u"0"_s} << QString();
        // Percentages are counted against the flour, so a single flour is 100 % by definition and
        // 90 has no meaning until another flour can take the other 10.
        QTest::newRow("a lone flour") << u"Farine (g)"_s << u"90"_s << loaded
                                      << u"Une seule farine fait toujours toute la farine : ajoutez une deuxième "
                                         u"farine pour répartir."_s;
        QTest::newRow("below 0") << u"Sel (g)"_s << u"-1"_s << loaded
                                 << u"Un pourcentage est un nombre égal ou supérieur à 0."_s;
        QTest::newRow("not a number") << u"Sel (g)"_s << u"un peu"_s << loaded
                                      << u"Un pourcentage est un nombre égal ou supérieur à 0."_s;
    }
    void typing_a_percentage_writes_the_grid()
    {
        QFETCH(QString, row);
        QFETCH(QString, typed);
        QFETCH(QStringList, amounts);
        QFETCH(QString, message);
        load_and_open(u"Pain blanc"_s);
        // True says that the cell took the typing, even for a figure that is then refused. A
        // refusal shows in the error box and in the grid left as it was.
        QVERIFY(type_percent(row, typed));
        QCOMPARE(grid_amounts(), amounts);
        if (message.isEmpty()) {
            QVERIFY(desktop_.calls.isEmpty());
            // The figure typed is the figure shown.
            const qsizetype at = table_column(0).indexOf(row);
            // A row set to 0 is no longer in the table, so indexOf gives -1 and there is no
            // percentage to compare.
            if (at >= 0)
                QCOMPARE(table_column(2).at(at), percent_text(read_number(typed).value()) + u" %"_s);
            // The total in the main window is worked out afresh from the grid, which shows that
            // the write went through to it and did not stop at the cells.
            QCOMPARE(display(u"total_entry"_s)->text(),
                total_text(total_weight(app_->grid_snapshot(), app_->get_conversions())));
        } else {
            QCOMPARE(desktop_.of_kind(u"error"_s).size(), 1);
            QCOMPARE(desktop_.calls[0].text, message);
        }
    }

    void rows_added_by_name_and_the_amount_to_make()
    {
        load_and_open(u"Pain blanc"_s);
        // A name the catalogue lacks goes into the first free row.
        find<QComboBox>(formula(), u"add_row_menu"_s)->setEditText(u"Seigle & épeautre"_s);
        // 30 % of the 1000 g of flour gives the 300.0 g expected below.
        type_into(find<QLineEdit>(formula(), u"add_row_percent_entry"_s), u"30"_s);
        find<QPushButton>(formula(), u"add_row_btn"_s)->click();
        settle();
        QCOMPARE(extra_name(1)->text(), u"Seigle & épeautre"_s);
        QCOMPARE(amount(u"extra 1"_s)->text(), u"300.0"_s);
        QVERIFY(table_column(0).contains(u"Seigle & épeautre"_s));

        // Twice the dough: 1000 + 638.6 + 20 + 2.67 + 300 = 1961.27 g.
        find<QComboBox>(formula(), u"make_menu"_s)->setCurrentIndex(static_cast<int>(MakeBasis::Dough));
        type_into(find<QLineEdit>(formula(), u"make_entry"_s), u"3922.54"_s);
        find<QPushButton>(formula(), u"make_btn"_s)->click();
        settle();
        // 3922.54 / 1961.27 is exactly 2, and each row doubles, the water in millilitres from 620
        // to 1240.
        QCOMPARE(grid_amounts(), (QStringList{u"2000.0"_s, u"1240.0"_s, u"40.0"_s, u"5.34"_s}));
        QCOMPARE(amount(u"extra 1"_s)->text(), u"600.0"_s);
        QVERIFY(desktop_.calls.isEmpty());
    }

    void a_locked_grid_takes_no_formula()
    {
        load_and_open(u"Pain blanc"_s);
        // An open multiplication window locks the grid, so the percentage cells and the buttons
        // that would write to it must refuse until it closes.
        app_->open_multiplication_window();
        settle();
        QVERIFY(!type_percent(u"Eau (ml)"_s, u"70"_s));
        for (const QString &name : {u"add_row_btn"_s, u"make_btn"_s, u"open_formula_btn"_s})
            QVERIFY2(!find<QPushButton>(formula(), name)->isEnabled(), qPrintable(name));
        QCOMPARE(grid_amounts(), (QStringList{u"1000.00"_s, u"620.00"_s, u"20.00"_s, u"2.67"_s}));
        app_->on_mult_window_close();
        QVERIFY(type_percent(u"Eau (ml)"_s, u"70"_s));
        // The same percentage goes through once the lock is gone: 70 % of 1000 g is 700 g, and 700
        // / 1.03 = 679.61 ml.
        QCOMPARE(amount(u"Eau (ml)"_s)->text(), u"679.61"_s);
    }

    void a_saved_formula_opens_with_the_same_grams_in_another_language()
    {
        QTemporaryDir dir;
        load_and_open(u"Pain blanc"_s);
        // The second free row is used on purpose and the first left empty: the file does not keep
        // the position, and on opening the name goes into the first free row.
        type_into(extra_name(2), u"Graines"_s);
        type_into(amount(u"extra 2"_s), u"50"_s);
        settle();
        type_into(find<QLineEdit>(formula(), u"formula_name_entry"_s), u"Pain du jour"_s);
        const QString path = dir.filePath(u"pain.xml"_s);
        desktop_.files = {path};
        formula()->activateWindow();
        // A key sequence reaches the shortcut of an active window, so the test waits for
        // activation before it sends Save.
        QVERIFY(QTest::qWaitForWindowActive(formula()));
        QTest::keySequence(formula(), QKeySequence::Save);
        // Proposed under its name; the folder is the documents' until one is used.
        QCOMPARE(QFileInfo(desktop_.of_kind(u"save_file"_s).value(0).text).fileName(), u"Pain du jour.xml"_s);
        QCOMPARE(desktop_.of_kind(u"info"_s).value(0).text, u"Formule enregistrée :\n"_s + path);
        // Taken before the reset, as the grams that opening the file has to bring back.
        const QStringList before = grid_amounts();

        button(u"reset_btn"_s)->click();
        pick_language(u"English"_s);
        settle();
        desktop_.files = {path};
        find<QPushButton>(formula(), u"open_formula_btn"_s)->click();
        settle();
        QCOMPARE(desktop_.of_kind(u"error"_s).size(), 0);
        QStringList after = grid_amounts();
        for (qsizetype i = 0; i < after.size(); ++i)
            QCOMPARE(fixed2(read_number(after[i]).value()), fixed2(read_number(before[i]).value()));
        QCOMPARE(extra_name(1)->text(), u"Graines"_s);
        QCOMPARE(amount(u"extra 1"_s)->text(), u"50.0"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"formula_name_entry"_s)->text(), u"Pain du jour"_s);
    }

    void what_cannot_be_made_is_not_saved_data()
    {
        // Held as an int because it goes straight into the combo box as an index.
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("hydration");
        QTest::addColumn<QString>("message");
        QTest::newRow("an order not typed") << static_cast<int>(MakeBasis::Order) << u"abc"_s << u"100"_s
                                            << u"Indiquez d'abord le nombre de pièces et le poids par pièce."_s;
        QTest::newRow("an amount that does not read") << static_cast<int>(MakeBasis::Flour) << u"abc"_s << u"100"_s
                                                      << u"Indiquez la quantité à produire, un nombre supérieur à 0."_s;
        // Here the empty amount is no fault, and the white bread has no starter. The empty
        // hydration is refused all the same.
        QTest::newRow("a starter hydration that does not read")
            << static_cast<int>(MakeBasis::Flour) << QString() << QString()
            << u"L'hydratation du levain est un nombre égal ou supérieur à 0."_s;
    }
    void what_cannot_be_made_is_not_saved()
    {
        QFETCH(int, basis);
        QFETCH(QString, make);
        QFETCH(QString, hydration);
        QFETCH(QString, message);
        QTemporaryDir dir;
        load_and_open(u"Pain blanc"_s);
        type_into(find<QLineEdit>(formula(), u"make_entry"_s), make);
        find<QComboBox>(formula(), u"make_menu"_s)->setCurrentIndex(basis);
        find<QLineEdit>(formula(), u"starter_hydration_entry"_s)->setText(hydration);
        settle();
        desktop_.files = {dir.filePath(u"pain.xml"_s)};
        find<QPushButton>(formula(), u"save_formula_btn"_s)->click();
        // The inputs are checked before a path is asked for, so the baker does not choose a file
        // name for a formula that is then refused.
        QCOMPARE(desktop_.of_kind(u"save_file"_s).size(), 0);
        // value(0) gives an empty record when there is no box, so a missing message fails the
        // comparison and does not index past the end.
        QCOMPARE(desktop_.of_kind(u"error"_s).value(0).text, message);
        QVERIFY(!QFile::exists(dir.filePath(u"pain.xml"_s)));
    }

    // Made at 777 g of flour the grid holds grams to 0.01 g; the file keeps
    // the figures a baker writes, and each row's name beside its key.
    void saved_file_keeps_the_figures_as_written()
    {
        QTemporaryDir dir;
        load_and_open(u"Pain blanc"_s);
        // The menu is left alone, and the amount counts as flour.
        type_into(find<QLineEdit>(formula(), u"make_entry"_s), u"777"_s);
        find<QPushButton>(formula(), u"make_btn"_s)->click();
        settle();
        // 63.86 % of 777 g is 496.19 g, and divided by 1.03 g/ml that is 481.74 ml.
        QCOMPARE(amount(u"Eau (ml)"_s)->text(), u"481.74"_s);
        const QString path = dir.filePath(u"pain.xml"_s);
        desktop_.files = {path};
        find<QPushButton>(formula(), u"save_formula_btn"_s)->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // 496.19 g of water (481.74 ml) and 2.07 g of yeast on 777 g of flour.
        const QList<QByteArray> rows{"<row key=\"Bloem (g)\" name=\"Farine (g)\" percent=\"100\"/>",
            "<row key=\"Water (ml)\" name=\"Eau (ml)\" percent=\"63.86\"/>",
            "<row key=\"Gist (g)\" name=\"Levure (g)\" percent=\"0.266\"/>"};
        for (const QByteArray &row : rows)
            QVERIFY2(saved.contains(row), saved.constData());
    }

    // After a language switch the add-row box names a picked row in the new
    // language; a free row's name stays as typed.
    void add_row_box_follows_the_language_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // The first text is the name of a grid row, so it is translated. The second matches no row
        // and has to survive the switch.
        QTest::newRow("a row of the grid") << u"Farine (g)"_s << u"Mehl (g)"_s;
        QTest::newRow("a free row's name") << u"Graines"_s << u"Graines"_s;
    }
    void add_row_box_follows_the_language()
    {
        QFETCH(QString, typed);
        load_and_open(u"Pain blanc"_s);
        auto *box = find<QComboBox>(formula(), u"add_row_menu"_s);
        box->setEditText(typed);
        pick_language(u"Deutsch"_s);
        settle();
        QFETCH(QString, after);
        QCOMPARE(box->currentText(), after);
    }

    void a_starter_hydration_that_does_not_read_writes_nothing()
    {
        // The application started by init is closed first, and the trade catalogue, which has the
        // levain, takes its place.
        stop();
        start(trade_catalogue());
        type_into(amount(u"Farine (g)"_s), u"1000"_s);
        type_into(amount(u"Levain (g)"_s), u"200"_s);
        desk_->open_formula_window();
        // How much of the levain is flour depends on this field. Once it is empty, the flour to
        // weigh for 2000 g cannot be worked out.
        find<QLineEdit>(formula(), u"starter_hydration_entry"_s)->clear();
        type_into(find<QLineEdit>(formula(), u"make_entry"_s), u"2000"_s);
        settle();
        find<QComboBox>(formula(), u"add_row_menu"_s)->setEditText(u"Farine (g)"_s);
        type_into(find<QLineEdit>(formula(), u"add_row_percent_entry"_s), u"100"_s);
        find<QPushButton>(formula(), u"add_row_btn"_s)->click();
        settle();
        QCOMPARE(desktop_.of_kind(u"error"_s).value(0).text,
            u"L'hydratation du levain est un nombre égal ou supérieur à 0."_s);
        // Still "1000" as typed, without the decimal that a written amount would have, so not even
        // an equal value was put back.
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"1000"_s);
        QCOMPARE(amount(u"Levain (g)"_s)->text(), u"200"_s);
    }

    // Written from an empty grid, "flour 100, water 70, butter 5, levain 20"
    // reads as typed against the flour weighed, adds up to the dough, and is
    // saved as typed.
    void a_formula_with_a_starter_reads_as_typed()
    {
        stop();
        start(trade_catalogue());
        desk_->open_formula_window();
        // The amount to make is set before the first row is added, so each row has a quantity to
        // be worked out from.
        type_into(find<QLineEdit>(formula(), u"make_entry"_s), u"1100"_s);
        settle();
        for (const auto &[name, percent] : {std::pair{u"Farine (g)"_s, u"100"_s}, {u"Eau (ml)"_s, u"70"_s},
                 {u"Beurre (g)"_s, u"5"_s}, {u"Levain (g)"_s, u"20"_s}}) {
            find<QComboBox>(formula(), u"add_row_menu"_s)->setEditText(name);
            type_into(find<QLineEdit>(formula(), u"add_row_percent_entry"_s), percent);
            find<QPushButton>(formula(), u"add_row_btn"_s)->click();
            settle();
        }
        QVERIFY(desktop_.calls.isEmpty());
        // 1100 g of total flour: 1000 g weighed and the levain's 100 g.
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"1000.0"_s);
        QCOMPARE(amount(u"Levain (g)"_s)->text(), u"200.0"_s);
        // The levain is followed by its own flour and water, against the
        // same flour.
        QCOMPARE(table_column(2),
            (QStringList{u"100.0 %"_s, u"70.0 %"_s, u"20.0 %"_s, u"10.0 %"_s, u"10.0 %"_s, u"5.0 %"_s}));
        auto *table = find<QTableView>(formula(), u"formula_table"_s);
        // With a starter the percentages refer to the flour weighed, 1000 g, and not to the total
        // of 1100 g. The heading has to say which one is meant.
        QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), u"% de la farine pesée"_s);

        QTemporaryDir dir;
        const QString path = dir.filePath(u"levain.xml"_s);
        desktop_.files = {path};
        find<QPushButton>(formula(), u"save_formula_btn"_s)->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // Measured against the total flour, the water would be 63.6 % and the file would no longer
        // match what was typed.
        for (const QByteArray &row : {QByteArray("name=\"Farine (g)\" percent=\"100\""),
                 QByteArray("name=\"Eau (ml)\" percent=\"70\""), QByteArray("name=\"Levain (g)\" percent=\"20\"")})
            QVERIFY2(saved.contains(row), saved.constData());
    }

    void a_file_without_an_amount_is_made_at_the_grids()
    {
        QTemporaryDir dir;
        load_and_open(u"Pain blanc"_s);
        desktop_.files
            = {write_file(dir, "<row key=\"Bloem (g)\" percent=\"100\"/><row key=\"Zout (g)\" percent=\"3\"/>\n", {})};
        find<QPushButton>(formula(), u"open_formula_btn"_s)->click();
        settle();
        QVERIFY(desktop_.of_kind(u"error"_s).isEmpty());
        // The white bread held 1000 g of flour.
        QCOMPARE(grid_amounts(), (QStringList{u"1000.0"_s, u"0"_s, u"30.0"_s, u"0"_s}));
    }

    void formula_files_that_cannot_open_leave_the_grid_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QList<bool>>("answers"); // to the question about unknown rows
        QTest::addColumn<QString>("message"); // the box's, after the path; empty for none
        QTest::addColumn<QString>("free_name"); // extra 1's name after; empty when unchanged

        const QByteArray flour = "<row key=\"Bloem (g)\" percent=\"100\"/>\n";
        // Two answers are expected of each row: how many questions are asked, through the length
        // of the answers, and what the box says after the path.
        QTest::newRow("not XML") << QByteArray("<row") << QList<bool>{} << u"n'est pas du XML bien formé"_s
                                 << QString();
        QTest::newRow("no flour") << QByteArray("<row key=\"Water (ml)\" percent=\"60\"/>\n") << QList<bool>{}
                                  << u"Cette formule ne contient pas de farine"_s << QString();
        // The same file is used twice. Declining the question leaves the grid alone without an
        // error, and accepting it puts the unknown name into a free row.
        QTest::newRow("an unknown row, declined") << flour + "<row key=\"Spelt (g)\" percent=\"20\"/>\n"
                                                  << QList<bool>{false} << QString() << QString();
        QTest::newRow("an unknown row, taken as a free row") << flour + "<row key=\"Spelt (g)\" percent=\"20\"/>\n"
                                                             << QList<bool>{true} << QString() << u"Spelt (g)"_s;
        // The grid has three free rows, so A, B and C would fit and D does not. The whole file is
        // then refused and the first three are not written either.
        QTest::newRow("four free rows") << flour
                + "<free name=\"A\" percent=\"1\"/><free name=\"B\" percent=\"1\"/>"
                  "<free name=\"C\" percent=\"1\"/><free name=\"D\" percent=\"1\"/>\n"
                                        << QList<bool>{} << u"Il ne reste aucune ligne libre pour « D »."_s
                                        << QString();
    }
    void formula_files_that_cannot_open_leave_the_grid()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, message);
        QFETCH(QString, free_name);
        QTemporaryDir dir;
        load_and_open(u"Pain blanc"_s);
        const QStringList before = grid_amounts();
        desktop_.files = {write_file(dir, rows)};
        desktop_.yes_no_answers = answers;
        find<QPushButton>(formula(), u"open_formula_btn"_s)->click();
        settle();
        // Each answer prepared must have been asked for, and a question nobody expected fails here
        // as well.
        QCOMPARE(desktop_.of_kind(u"ask_yes_no"_s).size(), answers.size());
        if (!message.isEmpty()) {
            QCOMPARE(desktop_.of_kind(u"error"_s).size(), 1);
            const QString shown = desktop_.of_kind(u"error"_s)[0].text;
            // The box has to name the file as well as the reason, so the baker knows which one did
            // not open.
            QVERIFY2(shown.contains(dir.filePath(u"formula.xml"_s)) && shown.contains(message), qPrintable(shown));
        }
        // An empty name marks the cases where nothing may change. The texts of the amounts are
        // then compared exactly.
        if (free_name.isEmpty()) {
            QCOMPARE(grid_amounts(), before);
            return;
        }
        QCOMPARE(extra_name(1)->text(), free_name);
        QCOMPARE(amount(u"extra 1"_s)->text(), u"100.0"_s);
        // The file carries an amount of its own here, and it wins over the 1000 g in the grid: 500
        // g of flour, and 20 % of it is the 100.0 g of spelt.
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"500.0"_s);
    }
};

// The windows under test are widgets, so this main creates a full QApplication, where the number
// tests manage without one.
QTEST_MAIN(TestPercentagesTab)
#include "test_percentages_tab.moc"
