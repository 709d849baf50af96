// The baker's formula window: how it is reached, that it follows the grid
// live, scales the grid to the flour on hand and counts mixer loads.

#include "catalogue/numbers.h"
#include "formula/formula_window.h"
#include "support/app_fixture.h"
#include "support/pdf_reading.h"
#include "weights/weights.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

// The standard fixture with what its ingredients and its cream are made of.
Catalogue catalogue_with_compositions()
{
    Catalogue catalogue = standard_catalogue();
    const Composition none{};
    auto with = [none](double Composition::*member, double share) {
        Composition c = none;
        c.*member = share;
        return c;
    };
    Composition yeast = none;
    yeast.yeast = Composition::Yeast::Fresh;
    // Bloem, Water, Zout, Gist
    Composition flour = with(&Composition::flour, 1);
    flour.role = Composition::Role::Flour;
    Composition water = with(&Composition::water, 1);
    water.role = Composition::Role::Liquid;
    catalogue.COMPOSITIONS = {flour, water, with(&Composition::salt, 1), yeast};
    catalogue.CREAM_COMPOSITION = Composition{0, 0.6, 0.35, 0, 0, Composition::Yeast::None};
    return catalogue;
}

// A laminated dough's ingredients with their roles, a croissant and a choux.
Catalogue trade_catalogue()
{
    const QStringList nl{
        u"Bloem (g)"_s, u"Water (ml)"_s, u"Desem (g)"_s, u"Boter (g)"_s, u"Korstboter (g)"_s, u"Instantgist (g)"_s};
    const QStringList fr{u"Farine (g)"_s, u"Eau (ml)"_s, u"Levain (g)"_s, u"Beurre (g)"_s,
        u"Beurre de tourage extra-sec pour croissants et feuilletés (g)"_s, u"Levure sèche instantanée (g)"_s};
    const QStringList en{u"Flour (g)"_s, u"Water (ml)"_s, u"Starter (g)"_s, u"Butter (g)"_s, u"Roll-in butter (g)"_s,
        u"Instant yeast (g)"_s};
    const QStringList de{u"Mehl (g)"_s, u"Wasser (ml)"_s, u"Sauerteig (g)"_s, u"Butter (g)"_s, u"Ziehbutter (g)"_s,
        u"Trockenhefe (g)"_s};
    Catalogue catalogue = make_catalogue({nl, fr, en, de, en, en}, {},
        {
            {{u"Croissant"_s, u"Croissant"_s, u"Croissant"_s, u"Croissant"_s, u"Croissant"_s, u"Cornetto"_s},
                {{nl[0], 1000}, {nl[1], 500}, {nl[2], 200}, {nl[3], 100}, {nl[4], 500}, {nl[5], 5}}},
            {{u"Soezen"_s, u"Choux"_s, u"Choux"_s, u"Brandteig"_s, u"Choux"_s, u"Bignè"_s},
                {{nl[0], 150}, {nl[1], 250}, {nl[3], 100}}},
        });
    catalogue.RECIPE_KINDS.insert(u"Croissant"_s, u"puff pastry"_s);
    catalogue.RECIPE_KINDS.insert(u"Soezen"_s, u"choux"_s);
    using Role = Composition::Role;
    auto made_of = [](Role role, double flour, double water, double fat, Composition::Yeast yeast) {
        Composition c;
        c.role = role;
        c.flour = flour;
        c.water = water;
        c.fat = fat;
        c.yeast = yeast;
        return c;
    };
    const auto none = Composition::Yeast::None;
    catalogue.COMPOSITIONS = {made_of(Role::Flour, 1, 0, 0, none), made_of(Role::Liquid, 0, 1, 0, none),
        made_of(Role::Starter, 0.5, 0.5, 0, none), made_of(Role::Fat, 0, 0.16, 0.82, none),
        made_of(Role::RollIn, 0, 0.16, 0.82, none), made_of(Role::Other, 0, 0, 0, Composition::Yeast::Dry)};
    return catalogue;
}

} // namespace

class TestFormulaWindow : public QObject, protected AppFixture {
    Q_OBJECT

    FormulaWindow *formula() const { return root_->findChild<FormulaWindow *>(u"formula_window"_s); }
    QString figure(const QString &name) const { return find<QLineEdit>(formula(), name + u"_value"_s)->text(); }
    QStringList column_of(const QString &table, int column) const
    {
        const QAbstractItemModel *model = find<QTableView>(formula(), table)->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    QStringList table_column(int column) const { return column_of(u"formula_table"_s, column); }
    // The total display's sum as the window writes every weight: one decimal.
    QString total_to_one_decimal() const
    {
        return QString::number(display(u"total_entry"_s)->text().chopped(2).toDouble(), 'f', 1) + u" g"_s;
    }
    QLineEdit *production_field(const QString &name) const { return find<QLineEdit>(formula(), name); }
    QStringList production_column(int column) const { return column_of(u"production_table"_s, column); }
    // The white bread of the fixture in the window, its production tab shown.
    void open_production_of_white_bread()
    {
        load_and_open(u"Pain blanc"_s);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(1);
        settle();
    }
    void pick_preferment(int index)
    {
        find<QComboBox>(formula(), u"preferment_menu"_s)->setCurrentIndex(index);
        settle();
    }
    // A recipe loaded as the recipe window loads it, then the formula window.
    void load_and_open(const QString &recipe)
    {
        button(u"choose_btn"_s)->click();
        app_->load_recipe(recipe);
        app_->on_recipe_window_close();
        desk_->open_formula_window();
        settle();
    }
    // Lets the window follow what was just typed or written.
    static void settle() { QCoreApplication::processEvents(); }

    void pick_language(const QString &display_name)
    {
        const int index = app_->language_menu->findText(display_name);
        app_->language_menu->setCurrentIndex(index);
        Q_EMIT app_->language_menu->activated(index);
    }

    // ---- The formula written in percentages

    // The amounts of the four ingredient rows, top to bottom.
    QStringList grid_amounts() const
    {
        QStringList texts;
        for (const QString &name : app_->get_ingredients())
            texts << amount(name)->text();
        return texts;
    }
    // Types over the percentage of the table row that names the ingredient,
    // as the table's editor hands it on, and lets the grid and window follow.
    bool type_percent(const QString &name, const QString &typed)
    {
        QAbstractItemModel *model = find<QTableView>(formula(), u"formula_table"_s)->model();
        const int row = static_cast<int>(table_column(0).indexOf(name));
        const bool taken = model->setData(model->index(row, 2), typed);
        settle();
        settle();
        return taken;
    }
    // A formula file for the fixture, in the catalogue's key names.
    // A formula file for the fixture, in the catalogue's key names; its
    // amount to make is 500 g of flour unless the rows say otherwise.
    static QString write_file(const QTemporaryDir &dir, const QByteArray &rows,
        const QByteArray &make = "<make basis=\"flour\" grams=\"500\"/>")
    {
        const QString path = dir.filePath(u"formula.xml"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the fixture");
        file.write(
            "<?xml version=\"1.0\"?>\n<formula version=\"1\" name=\"Test\">\n" + make + "\n" + rows + "</formula>\n");
        return path;
    }

private Q_SLOTS:
    void init()
    {
        start(catalogue_with_compositions());
        root_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(root_));
    }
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

    void follows_the_grid_live()
    {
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
        QVERIFY(find<QLineEdit>(formula(), u"dough_yield_value"_s)->isVisibleTo(formula()));
        pick_language(u"Français"_s);
        settle();
        QVERIFY(!find<QLineEdit>(formula(), u"dough_yield_value"_s)->isVisibleTo(formula()));

        button(u"reset_btn"_s)->click();
        settle();
        QCOMPARE(table_column(0), QStringList());
        QVERIFY(find<QLabel>(formula(), u"no_flour_label"_s)->isVisibleTo(formula()));
        QCOMPARE(figure(u"hydration"_s), u"—"_s);
    }

    void scales_the_grid_to_the_flour_on_hand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("amounts"); // Farine, Eau, Sel, Levure after the scale
        QTest::addColumn<QString>("message"); // the error box's; empty for none
        const QStringList loaded{u"1000.00"_s, u"620.00"_s, u"20.00"_s, u"2.67"_s};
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
        QTest::newRow("so little that every amount rounds to 0") << u"1e-7"_s << loaded << too_small;
        QTest::newRow("below the smallest double") << u"1e-999"_s << loaded << too_small;
        QTest::newRow("400 nines, beyond a double") << QString(400, u'9') << loaded << too_large;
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
        if (message.isEmpty()) {
            QVERIFY(desktop_.calls.isEmpty());
            QCOMPARE(figure(u"flour"_s), amounts.first() + u" g"_s);
            QCOMPARE(figure(u"dough_weight"_s), total_to_one_decimal());
        } else {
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
        QCOMPARE(amount(u"Eau (ml)"_s)->text(), u"100"_s);

        button(u"rescale_btn"_s)->click();
        QVERIFY(!scale->isEnabled());
        app_->on_mult_window_close();
        QVERIFY(scale->isEnabled());
    }

    void shows_the_dough_as_the_trade_counts_it()
    {
        start(trade_catalogue());
        load_and_open(u"Croissant"_s);
        // A starter of 100 % is half flour, half water; total flour 1100 g.
        QCOMPARE(table_column(0),
            (QStringList{u"Farine (g)"_s, u"Eau (ml)"_s, u"Levain (g)"_s, u"  dont farine"_s, u"  dont eau"_s,
                u"Beurre (g)"_s, u"Beurre de tourage extra-sec pour croissants et feuilletés (g)"_s,
                u"Levure sèche instantanée (g)"_s}));
        QCOMPARE(table_column(1),
            (QStringList{
                u"1000.0"_s, u"500.0"_s, u"200.0"_s, u"100.0"_s, u"100.0"_s, u"100.0"_s, u"500.0"_s, u"5.0"_s}));
        QCOMPARE(figure(u"kind"_s), u"Pâte feuilletée"_s);
        QCOMPARE(figure(u"flour"_s), u"1100.0 g"_s);
        // Under 1 % two decimals; instant yeast works as three times fresh.
        QCOMPARE(figure(u"instant_yeast"_s), u"0.45 %"_s);
        QCOMPARE(figure(u"fresh_yeast"_s), u"0.0 %"_s);
        QCOMPARE(figure(u"fresh_equivalent"_s), u"1.4 %"_s);
        QCOMPARE(figure(u"roll_in"_s), u"45.5 %"_s);
        QCOMPARE(figure(u"roll_in_base"_s), u"27.7 %"_s); // of 1805 g
        QCOMPARE(figure(u"base_dough_weight"_s), u"1805.0 g"_s);
        QCOMPARE(figure(u"dough_weight"_s), u"2305.0 g"_s);

        // A stiff starter of 50 % holds two thirds flour.
        type_into(find<QLineEdit>(formula(), u"starter_hydration_entry"_s), u"50"_s);
        settle();
        QCOMPARE(table_column(1).mid(3, 2), (QStringList{u"133.3"_s, u"66.7"_s}));
        QCOMPARE(figure(u"flour"_s), u"1133.3 g"_s);

        // The mixer takes the base dough only: 1805 g in loads of 1 kg.
        type_into(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s), u"1"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"mixer_loads"_s)->text(), u"2"_s);
        const QStringList per_load = table_column(3);
        QCOMPARE(per_load.first(), u"500.0"_s);
        QCOMPARE(per_load[6], QString()); // roll-in is folded in later

        // Flour on hand is flour from the sack: the flour row becomes it.
        type_into(find<QLineEdit>(formula(), u"flour_on_hand_entry"_s), u"500"_s);
        find<QPushButton>(formula(), u"scale_btn"_s)->click();
        settle();
        QVERIFY(desktop_.calls.isEmpty());
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"500.0"_s);
        QCOMPARE(amount(u"Levain (g)"_s)->text(), u"100.0"_s);

        // German bakers read a whole-number Teigausbeute.
        pick_language(u"Deutsch"_s);
        settle();
        QVERIFY(QRegularExpression(u"^\\d+$"_s).match(figure(u"dough_yield"_s)).hasMatch());
        QCOMPARE(find<QLabel>(formula(), u"prefermented_label"_s)->text(), u"Mehl in Sauer- und Vorteig :"_s);
    }

    void a_choux_has_no_hydration_nor_dough_yield()
    {
        start(trade_catalogue());
        pick_language(u"Deutsch"_s);
        load_and_open(u"Brandteig"_s);
        QCOMPARE(figure(u"kind"_s), u"Brandteig"_s);
        QCOMPARE(figure(u"hydration"_s), u"—"_s);
        QCOMPARE(figure(u"dough_yield"_s), u"—"_s);
        QVERIFY(figure(u"flour"_s) != u"—"_s);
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
            if (label->objectName() == u"no_flour_label"_s || label->objectName() == u"production_message_label"_s)
                continue;
            QVERIFY2(!label->objectName().isEmpty(), qPrintable(label->text()));
            QVERIFY2(label->buddy(), qPrintable(label->objectName()));
            QVERIFY2(!label->buddy()->objectName().isEmpty(), qPrintable(label->objectName()));
        }
        auto *table = find<QTableView>(formula(), u"formula_table"_s);
        const QFontMetrics metrics(table->font());
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QString name = table->model()->index(row, 0).data().toString();
            QVERIFY2(metrics.horizontalAdvance(name) < table->columnWidth(0), qPrintable(name));
        }
        // The window and every figure stay within the screen.
        QVERIFY(formula()->sizeHint().height() <= formula()->screen()->availableGeometry().height());
    }

    // ---- Production
    void production_rescales_the_grid_to_an_order_data()
    {
        QTest::addColumn<QStringList>("typed"); // pieces, weight per piece, bake loss, dividing loss
        QTest::addColumn<QString>("to_mix");
        QTest::addColumn<QString>("message"); // the error box's; empty for none

        QTest::newRow("40 baked loaves of 500 g, 12 % and 2 % lost")
            << QStringList{u"40"_s, u"500"_s, u"12"_s, u"2"_s} << u"23191.1 g"_s << QString();
        QTest::newRow("pieces as words") << QStringList{u"quarante"_s, u"500"_s, u"12"_s, u"2"_s} << u"—"_s
                                         << u"Indiquez le nombre de pièces, un nombre supérieur à 0."_s;
        QTest::newRow("a negative loss") << QStringList{u"40"_s, u"500"_s, u"-12"_s, u"2"_s} << u"—"_s
                                         << u"Une perte est un nombre égal ou supérieur à 0."_s;
        QTest::newRow("nothing ordered") << QStringList{u""_s, u""_s, u""_s, u""_s} << u"—"_s
                                         << u"Indiquez d'abord le nombre de pièces et le poids par pièce."_s;
        // 1e12 x 1e12 / 0.000001 / 0.000001: 1e36 g of dough.
        QTest::newRow("an order of 1e36 g")
            << QStringList{u"1e12"_s, u"1e12"_s, u"99.9999"_s, u"99.9999"_s} << u"—"_s
            << u"Cette commande demande plus de 10 tonnes de pâte, plus qu'un fournil n'en pétrit en un jour."_s;
        QTest::newRow("half a piece") << QStringList{u"0.5"_s, u"500"_s, u"12"_s, u"2"_s} << u"—"_s
                                      << u"Le nombre de pièces est un nombre entier, comme 40."_s;
    }
    void production_rescales_the_grid_to_an_order()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, to_mix);
        QFETCH(QString, message);
        open_production_of_white_bread();
        const QStringList before = amount_texts();
        const QStringList names{
            u"pieces_entry"_s, u"piece_weight_entry"_s, u"bake_loss_entry"_s, u"dividing_loss_entry"_s};
        for (int i = 0; i < names.size(); ++i)
            type_into(production_field(names[i]), typed[i]);
        settle();
        QCOMPARE(production_field(u"dough_to_mix_value"_s)->text(), to_mix);
        find<QPushButton>(formula(), u"rescale_order_btn"_s)->click();
        settle();
        if (message.isEmpty()) {
            QVERIFY(desktop_.calls.isEmpty());
            // The multiplication window's rule: amounts rounded to two
            // places, the total recalculated from them and shown in both displays.
            const double total = display(u"total_entry"_s)->text().chopped(2).toDouble();
            QVERIFY2(std::abs(total - 23191.1) < 0.05, qPrintable(display(u"total_entry"_s)->text()));
            QCOMPARE(display(u"newtotal_entry"_s)->text() + u" g"_s, display(u"total_entry"_s)->text());
            QCOMPARE(amount(u"Farine (g)"_s)->text(), u"13959.86"_s); // 1000 x 23191.095 / 1661.27
            // The window follows the rescaled grid.
            QCOMPARE(production_column(1).first(), u"13959.9"_s);
        } else {
            QCOMPARE(desktop_.calls.size(), 1);
            QCOMPARE(desktop_.calls[0].kind, u"error"_s);
            QCOMPARE(desktop_.calls[0].title, u"Erreur"_s);
            QCOMPARE(desktop_.calls[0].text, message);
            QCOMPARE(amount_texts(), before);
        }
    }

    void both_tables_fit_their_texts_after_a_rescale()
    {
        open_production_of_white_bread();
        pick_preferment(2);
        // Widths measured for a 1661 g dough, then for 10 tonnes: every
        // figure gains digits, the names stay.
        type_into(production_field(u"pieces_entry"_s), u"20000"_s);
        type_into(production_field(u"piece_weight_entry"_s), u"500"_s);
        find<QPushButton>(formula(), u"rescale_order_btn"_s)->click();
        settle();
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"6019491.11"_s); // 1000 g of 1661.27 g, at 10 tonnes
        for (const QString &name : {u"formula_table"_s, u"production_table"_s}) {
            const auto *table = find<QTableView>(formula(), name);
            const QFontMetrics metrics(table->font());
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                if (table->isColumnHidden(column))
                    continue;
                for (int row = 0; row < table->model()->rowCount(); ++row) {
                    const QString text = table->model()->index(row, column).data().toString();
                    QVERIFY2(table->columnWidth(column) > metrics.horizontalAdvance(text),
                        qPrintable(name + u": "_s + text));
                }
            }
        }
    }

    void production_rescale_waits_while_a_sub_window_locks_the_grid()
    {
        open_production_of_white_bread();
        auto *rescale = find<QPushButton>(formula(), u"rescale_order_btn"_s);
        button(u"rescale_btn"_s)->click();
        QVERIFY(!rescale->isEnabled());
        app_->on_mult_window_close();
        QVERIFY(rescale->isEnabled());
    }

    void production_follows_the_grid_its_fields_and_the_language()
    {
        open_production_of_white_bread();
        // A poolish of 30 % of the flour, 0.1 % of yeast: the three columns.
        pick_preferment(2);
        QCOMPARE(production_field(u"pf_share_entry"_s)->text(), u"30"_s);
        QVERIFY(!production_field(u"pf_hydration_entry"_s)->isEnabled()); // a poolish is 100 %
        QCOMPARE(production_column(0),
            (QStringList{u"Farine (g)"_s, u"Eau (ml)"_s, u"Sel (g)"_s, u"Levure (g)"_s, u"Poolish"_s, u"Total"_s}));
        QCOMPARE(production_column(3), (QStringList{u"300.0"_s, u"300.0"_s, u""_s, u"0.3"_s, u""_s, u"600.3"_s}));
        QCOMPARE(
            production_column(4), (QStringList{u"700.0"_s, u"338.6"_s, u"20.0"_s, u"2.4"_s, u"600.3"_s, u"1661.3"_s}));
        // 4 x 25 - 20 - 22 - 21 - 12 = 25 °C with the pre-ferment.
        QCOMPARE(production_field(u"water_temperature_value"_s)->text(), u"25.0 °C"_s);
        QCOMPARE(production_field(u"ice_value"_s)->text(), u"—"_s);

        // A hot day: the water must be colder than the tap, so ice.
        type_into(production_field(u"flour_temperature_entry"_s), u"30"_s);
        type_into(production_field(u"room_temperature_entry"_s), u"32"_s);
        settle();
        // 100 - 30 - 32 - 21 - 12 = 5 °C: 338.6 x (15 - 5) / 95 of ice.
        QCOMPARE(production_field(u"water_temperature_value"_s)->text(), u"5.0 °C"_s);
        QCOMPARE(production_field(u"ice_value"_s)->text(), u"35.6 g"_s);
        QCOMPARE(production_field(u"tap_water_value"_s)->text(), u"303.0 g"_s);

        // Mixer loads from the capacity typed beside the percentages.
        type_into(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s), u"0,5"_s);
        settle();
        QCOMPARE(production_field(u"final_loads_value"_s)->text(), u"4"_s);
        QCOMPARE(production_column(5).first(), u"175.0"_s);

        // A share over 100 % is said at once, and the columns go.
        type_into(production_field(u"pf_share_entry"_s), u"120"_s);
        settle();
        auto *message = find<QLabel>(formula(), u"production_message_label"_s);
        QVERIFY(message->isVisibleTo(formula()));
        QCOMPARE(message->text(), u"La part de la farine dans le préferment est supérieure à 0 et au plus de 100 %."_s);
        QCOMPARE(production_column(0), QStringList());
        type_into(production_field(u"pf_share_entry"_s), u"30"_s);
        settle();
        QVERIFY(!message->isVisibleTo(formula()));

        // The grid typed into: the columns follow.
        type_into(amount(u"Farine (g)"_s), u"2000"_s);
        settle();
        QCOMPARE(production_column(3).first(), u"600.0"_s);

        pick_language(u"Deutsch"_s);
        settle();
        QCOMPARE(find<QTabWidget>(formula(), u"formula_tabs"_s)->tabText(1), u"Produktion"_s);
        QCOMPARE(find<QLabel>(formula(), u"water_temperature_value_label"_s)->text(), u"Schüttwassertemperatur :"_s);
        QCOMPARE(production_column(0).first(), u"Mehl (g)"_s);
        QCOMPARE(production_column(3).first(), u"600.0"_s); // what was typed stays
    }

    void production_sheet_is_saved_and_read_back()
    {
        start(trade_catalogue());
        load_and_open(u"Croissant"_s);
        // The starter in the grid is built as a levain of its weight.
        QCOMPARE(find<QComboBox>(formula(), u"preferment_menu"_s)->currentText(), u"Levain"_s);
        // A name without a suffix, in the working directory, as PDF saves.
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        desktop_.answers = {u"Croissant du matin"_s};
        find<QPushButton>(formula(), u"save_sheet_btn"_s)->click();
        QDir::setCurrent(previous);
        const QString path = dir.filePath(u"Croissant du matin.pdf"_s);
        QCOMPARE(desktop_.calls.size(), 2);
        QCOMPARE(desktop_.calls[0].kind, u"ask_text"_s);
        QCOMPARE(desktop_.calls[1].kind, u"info"_s);
        QCOMPARE(desktop_.calls[1].text, u"PDF enregistré sous :\n"_s + path);

        const SheetReading sheet = read_sheet(path);
        QVERIFY2(sheet.problem.isEmpty(), qPrintable(sheet.problem));
        QCOMPARE(sheet.page_sizes.first(), u"595.28 x 841.89"_s);
        QCOMPARE(font_list(path),
            (QStringList{u"Helvetica | Type 1 | WinAnsi | embedded no"_s,
                u"Helvetica-Bold | Type 1 | WinAnsi | embedded no"_s}));
        // Title in bold 16 at the recipe sheet's place; the build's lines as
        // a baker reads them, right-aligned figures included.
        QCOMPARE(sheet.lines.first(), u"1 Helvetica-Bold 16 50.00 791.89 Croissant du matin"_s);
        const QStringList texts = sheet.texts;
        const QStringList in_order{u"Type de pâte :"_s, u"Pâte feuilletée"_s,
            u"Formule globale, préferment et pâte finale"_s, u"Farine (g)"_s, u"1000.0"_s, u"Farine du levain"_s,
            u"100.0"_s, u"90.9"_s, u"Eau du levain"_s, u"Levain-chef"_s, u"18.2"_s, u"Levain (g)"_s, u"200.0"_s,
            u"Total"_s, u"Température de l'eau"_s, u"Température de pâte souhaitée (°C) :"_s, u"18.0 °C"_s,
            u"Température de l'eau de coulage :"_s, u"Repères de la pâte"_s, u"Farine totale :"_s, u"1100.0 g"_s};
        qsizetype at = 0;
        for (const QString &text : in_order) {
            at = texts.indexOf(text, at);
            QVERIFY2(at >= 0, qPrintable(u"missing or out of order: "_s + text));
        }
        // 4 x 18 - 20 - 22 - 21 - 12 = -3 °C: with ice from the 500 g of water.
        QVERIFY(texts.contains(u"-3.0 °C"_s));
        QVERIFY(texts.contains(u"94.7 g"_s)); // 500 x (15 + 3) / (15 + 80) of ice, the tap at 15 °C
    }

    void production_sheet_refuses_bad_input_and_is_printed()
    {
        open_production_of_white_bread();
        // A friction no mixer has: a message, no prompt, no file.
        type_into(production_field(u"friction_entry"_s), u"-3"_s);
        find<QPushButton>(formula(), u"save_sheet_btn"_s)->click();
        QCOMPARE(desktop_.calls.size(), 1);
        QCOMPARE(desktop_.calls[0].kind, u"error"_s);
        QCOMPARE(desktop_.calls[0].text, u"L'échauffement du pétrin est compris entre 0 et 40 °C."_s);
        desktop_.calls.clear();

        type_into(production_field(u"friction_entry"_s), u"12"_s);
        desktop_.answers = {u"Baguettes"_s};
        find<QPushButton>(formula(), u"print_sheet_btn"_s)->click();
        const QList<DesktopCall> runs = desktop_.of_kind(u"run"_s);
        QCOMPARE(runs.size(), 1);
        const QString path = runs[0].arguments.value(0);
        QVERIFY(path.endsWith(u".pdf"_s));
        QCOMPARE(desktop_.of_kind(u"info"_s).value(0).text, u"PDF opened for printing: "_s + path);
        const SheetReading sheet = read_sheet(path);
        QVERIFY2(sheet.problem.isEmpty(), qPrintable(sheet.problem));
        QCOMPARE(sheet.texts.first(), u"Baguettes"_s);
        QFile::remove(path);
    }

    void counts_mixer_loads()
    {
        load_and_open(u"Pain blanc"_s); // 1661.27 g of dough
        auto *table = find<QTableView>(formula(), u"formula_table"_s);
        QVERIFY(table->isColumnHidden(3));
        type_into(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s), u"0,8"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"mixer_loads"_s)->text(), u"3"_s);
        QVERIFY(!table->isColumnHidden(3));
        QCOMPARE(table_column(3), (QStringList{u"333.3"_s, u"212.9"_s, u"6.7"_s, u"0.9"_s}));
        // The grid is not touched.
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"1000.00"_s);
    }
    void typing_a_percentage_writes_the_grid_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("amounts"); // Farine, Eau, Sel, Levure
        QTest::addColumn<QString>("message");
        const QStringList loaded{u"1000.00"_s, u"620.00"_s, u"20.00"_s, u"2.67"_s};
        // 65 % of 1000 g of flour is 650 g: 631.07 ml at 1.03 g/ml.
        QTest::newRow("water") << u"Eau (ml)"_s << u"65"_s
                               << QStringList{u"1000.0"_s, u"631.07"_s, u"20.0"_s, u"2.67"_s} << QString();
        QTest::newRow("a decimal comma") << u"Sel (g)"_s << u"2,5"_s
                                         << QStringList{u"1000.0"_s, u"620.0"_s, u"25.0"_s, u"2.67"_s} << QString();
        QTest::newRow("0 takes the row out")
            << u"Levure (g)"_s << u"0"_s << QStringList{u"1000.0"_s, u"620.0"_s, u"20.0"_s, u"0"_s} << QString();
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
        QVERIFY(type_percent(row, typed));
        QCOMPARE(grid_amounts(), amounts);
        if (message.isEmpty()) {
            QVERIFY(desktop_.calls.isEmpty());
            // The figure typed is the figure shown.
            const qsizetype at = table_column(0).indexOf(row);
            if (at >= 0)
                QCOMPARE(table_column(2).at(at), percent_text(read_number(typed).value()) + u" %"_s);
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
        QCOMPARE(grid_amounts(), (QStringList{u"2000.0"_s, u"1240.0"_s, u"40.0"_s, u"5.34"_s}));
        QCOMPARE(amount(u"extra 1"_s)->text(), u"600.0"_s);
        QVERIFY(desktop_.calls.isEmpty());
    }

    void a_locked_grid_takes_no_formula()
    {
        load_and_open(u"Pain blanc"_s);
        app_->open_multiplication_window();
        settle();
        QVERIFY(!type_percent(u"Eau (ml)"_s, u"70"_s));
        for (const QString &name : {u"add_row_btn"_s, u"make_btn"_s, u"open_formula_btn"_s})
            QVERIFY2(!find<QPushButton>(formula(), name)->isEnabled(), qPrintable(name));
        QCOMPARE(grid_amounts(), (QStringList{u"1000.00"_s, u"620.00"_s, u"20.00"_s, u"2.67"_s}));
        app_->on_mult_window_close();
        QVERIFY(type_percent(u"Eau (ml)"_s, u"70"_s));
        QCOMPARE(amount(u"Eau (ml)"_s)->text(), u"679.61"_s);
    }

    void a_saved_formula_opens_with_the_same_grams_in_another_language()
    {
        QTemporaryDir dir;
        load_and_open(u"Pain blanc"_s);
        type_into(extra_name(2), u"Graines"_s);
        type_into(amount(u"extra 2"_s), u"50"_s);
        settle();
        type_into(find<QLineEdit>(formula(), u"formula_name_entry"_s), u"Pain du jour"_s);
        const QString path = dir.filePath(u"pain.xml"_s);
        desktop_.files = {path};
        formula()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(formula()));
        QTest::keySequence(formula(), QKeySequence::Save);
        // Proposed under its name; the folder is the documents' until one is used.
        QCOMPARE(QFileInfo(desktop_.of_kind(u"save_file"_s).value(0).text).fileName(), u"Pain du jour.xml"_s);
        QCOMPARE(desktop_.of_kind(u"info"_s).value(0).text, u"Formule enregistrée :\n"_s + path);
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

    void what_cannot_be_made_is_not_saved_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("hydration");
        QTest::addColumn<QString>("message");
        QTest::newRow("an order not typed") << static_cast<int>(MakeBasis::Order) << u"abc"_s << u"100"_s
                                            << u"Indiquez d'abord le nombre de pièces et le poids par pièce."_s;
        QTest::newRow("an amount that does not read") << static_cast<int>(MakeBasis::Flour) << u"abc"_s << u"100"_s
                                                      << u"Indiquez la quantité à produire, un nombre supérieur à 0."_s;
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
        QCOMPARE(desktop_.of_kind(u"save_file"_s).size(), 0);
        QCOMPARE(desktop_.of_kind(u"error"_s).value(0).text, message);
        QVERIFY(!QFile::exists(dir.filePath(u"pain.xml"_s)));
    }

    void a_starter_hydration_that_does_not_read_writes_nothing()
    {
        stop();
        start(trade_catalogue());
        type_into(amount(u"Farine (g)"_s), u"1000"_s);
        type_into(amount(u"Levain (g)"_s), u"200"_s);
        desk_->open_formula_window();
        find<QLineEdit>(formula(), u"starter_hydration_entry"_s)->clear();
        type_into(find<QLineEdit>(formula(), u"make_entry"_s), u"2000"_s);
        settle();
        find<QComboBox>(formula(), u"add_row_menu"_s)->setEditText(u"Farine (g)"_s);
        type_into(find<QLineEdit>(formula(), u"add_row_percent_entry"_s), u"100"_s);
        find<QPushButton>(formula(), u"add_row_btn"_s)->click();
        settle();
        QCOMPARE(desktop_.of_kind(u"error"_s).value(0).text,
            u"L'hydratation du levain est un nombre égal ou supérieur à 0."_s);
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"1000"_s);
        QCOMPARE(amount(u"Levain (g)"_s)->text(), u"200"_s);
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
        QTest::newRow("not XML") << QByteArray("<row") << QList<bool>{} << u"n'est pas du XML bien formé"_s
                                 << QString();
        QTest::newRow("no flour") << QByteArray("<row key=\"Water (ml)\" percent=\"60\"/>\n") << QList<bool>{}
                                  << u"Cette formule ne contient pas de farine"_s << QString();
        QTest::newRow("an unknown row, declined") << flour + "<row key=\"Spelt (g)\" percent=\"20\"/>\n"
                                                  << QList<bool>{false} << QString() << QString();
        QTest::newRow("an unknown row, taken as a free row") << flour + "<row key=\"Spelt (g)\" percent=\"20\"/>\n"
                                                             << QList<bool>{true} << QString() << u"Spelt (g)"_s;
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
        QCOMPARE(desktop_.of_kind(u"ask_yes_no"_s).size(), answers.size());
        if (!message.isEmpty()) {
            QCOMPARE(desktop_.of_kind(u"error"_s).size(), 1);
            const QString shown = desktop_.of_kind(u"error"_s)[0].text;
            QVERIFY2(shown.contains(dir.filePath(u"formula.xml"_s)) && shown.contains(message), qPrintable(shown));
        }
        if (free_name.isEmpty()) {
            QCOMPARE(grid_amounts(), before);
            return;
        }
        QCOMPARE(extra_name(1)->text(), free_name);
        QCOMPARE(amount(u"extra 1"_s)->text(), u"100.0"_s);
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"500.0"_s);
    }
};

QTEST_MAIN(TestFormulaWindow)
#include "test_formula_window.moc"
