// The baker's formula window: how it is reached, that it follows the grid
// live, scales the grid to the flour on hand and counts mixer loads.

#include "formula/formula_window.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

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
    QStringList table_column(int column) const
    {
        const QAbstractItemModel *model = find<QTableView>(formula(), u"formula_table"_s)->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    // The total display's sum as the window writes every weight: one decimal.
    QString total_to_one_decimal() const
    {
        return QString::number(display(u"total_entry"_s)->text().chopped(2).toDouble(), 'f', 1) + u" g"_s;
    }
    // Lets the window follow what was just typed or written.
    static void settle() { QCoreApplication::processEvents(); }

    void pick_language(const QString &display_name)
    {
        const int index = app_->language_menu->findText(display_name);
        app_->language_menu->setCurrentIndex(index);
        Q_EMIT app_->language_menu->activated(index);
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
        app_->open_formula_window();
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
        button(u"choose_btn"_s)->click();
        app_->load_recipe(u"Pain blanc"_s);
        app_->on_recipe_window_close();
        app_->open_formula_window();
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
        app_->open_formula_window();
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
        button(u"choose_btn"_s)->click();
        app_->load_recipe(u"Croissant"_s);
        app_->on_recipe_window_close();
        app_->open_formula_window();
        settle();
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
        button(u"choose_btn"_s)->click();
        app_->load_recipe(u"Brandteig"_s);
        app_->on_recipe_window_close();
        app_->open_formula_window();
        settle();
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
        button(u"choose_btn"_s)->click();
        app_->load_recipe(app_->get_recipe_names().first());
        app_->on_recipe_window_close();
        app_->open_formula_window();
        type_into(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s), u"1"_s);
        settle();
        for (QLabel *label : formula()->findChildren<QLabel *>()) {
            if (label->objectName() == u"no_flour_label"_s)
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

    void counts_mixer_loads()
    {
        button(u"choose_btn"_s)->click();
        app_->load_recipe(u"Pain blanc"_s); // 1661.27 g of dough
        app_->on_recipe_window_close();
        app_->open_formula_window();
        auto *table = find<QTableView>(formula(), u"formula_table"_s);
        QVERIFY(table->isColumnHidden(3));
        type_into(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s), u"0,8"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"mixer_loads"_s)->text(), u"3"_s);
        QVERIFY(!table->isColumnHidden(3));
        QCOMPARE(table_column(3), (QStringList{u"333.3"_s, u"212.9"_s, u"6.7"_s, u"0.9"_s}));
        // The grid is not touched.
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"1000.00"_s);
    }
};

QTEST_MAIN(TestFormulaWindow)
#include "test_formula_window.moc"
