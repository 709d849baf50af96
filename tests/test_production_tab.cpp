// The production page of the formula window: an order rescales the grid,
// the build and the water temperature follow the grid and their fields, and
// the production sheet is saved and printed.

#include "support/formula_fixture.h"
#include "support/pdf_reading.h"

#include "formula/production_sheet.h"

#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cmath>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

// What a lean bread's rows are made of, for the fixtures' catalogues.
struct BreadCompositions {
    Composition flour;
    Composition water;
    Composition salt;
    Composition yeast;
};
BreadCompositions bread_compositions()
{
    BreadCompositions c;
    c.flour.flour = 1;
    c.flour.role = Composition::Role::Flour;
    c.water.water = 1;
    c.water.role = Composition::Role::Liquid;
    c.salt.salt = 1;
    c.yeast.yeast = Composition::Yeast::Fresh;
    return c;
}

// A bread of wheat and rye flour, for a build fed from one of them.
Catalogue wheat_and_rye_catalogue()
{
    Catalogue catalogue = make_catalogue(
        {
            {u"Bloem (g)"_s, u"Roggemeel (g)"_s, u"Water (ml)"_s, u"Zout (g)"_s, u"Gist (g)"_s},
            {u"Farine (g)"_s, u"Farine de seigle (g)"_s, u"Eau (ml)"_s, u"Sel (g)"_s, u"Levure (g)"_s},
            {u"Flour (g)"_s, u"Rye flour (g)"_s, u"Water (ml)"_s, u"Salt (g)"_s, u"Yeast (g)"_s},
            {u"Mehl (g)"_s, u"Roggenmehl (g)"_s, u"Wasser (ml)"_s, u"Salz (g)"_s, u"Hefe (g)"_s},
            {u"Harina (g)"_s, u"Harina de centeno (g)"_s, u"Agua (ml)"_s, u"Sal (g)"_s, u"Levadura (g)"_s},
            {u"Farina (g)"_s, u"Farina di segale (g)"_s, u"Acqua (ml)"_s, u"Sale (g)"_s, u"Lievito (g)"_s},
        },
        {},
        {{{u"Tarwe-rogge"_s, u"Pain de méteil"_s, u"Wheat and rye"_s, u"Mischbrot"_s, u"Pan mixto"_s, u"Pane misto"_s},
            {{u"Bloem (g)"_s, 700}, {u"Roggemeel (g)"_s, 300}, {u"Water (ml)"_s, 650}, {u"Zout (g)"_s, 20},
                {u"Gist (g)"_s, 5}}}});
    const BreadCompositions c = bread_compositions();
    catalogue.COMPOSITIONS = {c.flour, c.flour, c.water, c.salt, c.yeast};
    return catalogue;
}

// A multigrain bread with flax seeds, which a soaker may take.
Catalogue multigrain_catalogue()
{
    Catalogue catalogue = make_catalogue(
        {
            {u"Bloem (g)"_s, u"Water (ml)"_s, u"Zout (g)"_s, u"Gist (g)"_s, u"Lijnzaad (g)"_s},
            {u"Farine (g)"_s, u"Eau (ml)"_s, u"Sel (g)"_s, u"Levure (g)"_s, u"Graines de lin (g)"_s},
            {u"Flour (g)"_s, u"Water (ml)"_s, u"Salt (g)"_s, u"Yeast (g)"_s, u"Flax seeds (g)"_s},
            {u"Mehl (g)"_s, u"Wasser (ml)"_s, u"Salz (g)"_s, u"Hefe (g)"_s, u"Leinsamen (g)"_s},
            {u"Harina (g)"_s, u"Agua (ml)"_s, u"Sal (g)"_s, u"Levadura (g)"_s, u"Semillas de lino (g)"_s},
            {u"Farina (g)"_s, u"Acqua (ml)"_s, u"Sale (g)"_s, u"Lievito (g)"_s, u"Semi di lino (g)"_s},
        },
        {},
        {{{u"Meergranen"_s, u"Pain multicéréale"_s, u"Multigrain"_s, u"Mehrkornbrot"_s, u"Pan multicereal"_s,
              u"Pane multicereale"_s},
            {{u"Bloem (g)"_s, 1000}, {u"Water (ml)"_s, 730}, {u"Zout (g)"_s, 20}, {u"Gist (g)"_s, 10},
                {u"Lijnzaad (g)"_s, 120}}}});
    const BreadCompositions c = bread_compositions();
    catalogue.COMPOSITIONS = {c.flour, c.water, c.salt, c.yeast, Composition{}};
    return catalogue;
}

} // namespace

class TestProductionTab : public QObject, protected FormulaFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(start_active()); }
    void cleanup() { stop(); }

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

    // The desired dough temperature starts at the kind's usual one: a
    // croissant's 18 °C. When the grid becomes another kind of dough, a
    // temperature the baker typed stays; one still at the old kind's
    // default follows the new kind.
    void desired_temperature_follows_the_kind_until_typed_data()
    {
        QTest::addColumn<QString>("typed"); // empty: left as shown
        QTest::addColumn<QString>("next"); // the recipe loaded next; empty: the grid reset
        QTest::addColumn<QString>("desired");

        QTest::newRow("left at 18, a choux: its 22") << QString() << u"Choux"_s << u"22"_s;
        QTest::newRow("left at 18, the grid cleared: bread's 25") << QString() << QString() << u"25"_s;
        QTest::newRow("typed 23, a choux: still 23") << u"23"_s << u"Choux"_s << u"23"_s;
        QTest::newRow("typed 26,5, the grid cleared: still 26,5") << u"26,5"_s << QString() << u"26,5"_s;
    }
    void desired_temperature_follows_the_kind_until_typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, next);
        QFETCH(QString, desired);
        start(trade_catalogue());
        load_and_open(u"Croissant"_s);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(1);
        settle();
        QLineEdit *field = production_field(u"desired_temperature_entry"_s);
        QCOMPARE(field->text(), u"18"_s);
        QCOMPARE(production_field(u"friction_entry"_s)->text(), u"3"_s); // a détrempe's
        if (!typed.isEmpty())
            type_into(field, typed);
        if (next.isEmpty()) {
            button(u"reset_btn"_s)->click();
        } else {
            button(u"choose_btn"_s)->click();
            app_->load_recipe(next);
            app_->on_recipe_window_close();
        }
        settle();
        QCOMPARE(field->text(), desired);
        // The friction, never typed, follows the kind: bread's, or a
        // choux's, which has none of its own.
        QCOMPARE(production_field(u"friction_entry"_s)->text(), u"12"_s);
    }

    // A new dough in the grid starts from its own pre-ferment: a starter
    // row's levain, else none, with the last build's fields cleared; the
    // water is then worked without a pre-ferment's temperature.
    void a_new_dough_starts_from_its_own_preferment_data()
    {
        QTest::addColumn<bool>("trade"); // the croissant and choux catalogue
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("picked"); // the pre-ferment picked for it; -1: its own
        QTest::addColumn<QString>("next"); // the recipe loaded next; empty: the grid reset
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("share");

        QTest::newRow("a poolish, then a cream tart")
            << false << u"Pain blanc"_s << 2 << u"Tarte à la crème"_s << u"aucun"_s << QString();
        QTest::newRow("a biga, then the same bread again")
            << false << u"Pain blanc"_s << 3 << u"Pain blanc"_s << u"aucun"_s << QString();
        QTest::newRow("a levain, then the grid reset")
            << false << u"Pain blanc"_s << 1 << QString() << u"aucun"_s << QString();
        QTest::newRow("the croissant's levain, then choux")
            << true << u"Croissant"_s << -1 << u"Choux"_s << u"aucun"_s << QString();
        QTest::newRow("a choux, then the croissant's levain")
            << true << u"Choux"_s << -1 << u"Croissant"_s << u"Levain"_s << u"9.1"_s;
    }
    void a_new_dough_starts_from_its_own_preferment()
    {
        QFETCH(bool, trade);
        QFETCH(QString, first);
        QFETCH(int, picked);
        QFETCH(QString, next);
        if (trade)
            start(trade_catalogue());
        load_and_open(first);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(1);
        settle();
        if (picked >= 0)
            pick_preferment(picked);
        if (next.isEmpty()) {
            button(u"reset_btn"_s)->click();
        } else {
            button(u"choose_btn"_s)->click();
            app_->load_recipe(next);
            app_->on_recipe_window_close();
        }
        settle();
        QFETCH(QString, own);
        QCOMPARE(find<QComboBox>(formula(), u"preferment_menu"_s)->currentText(), own);
        QFETCH(QString, share);
        QCOMPARE(production_field(u"share_entry"_s)->text(), share);
        QCOMPARE(production_field(u"preferment_temperature_entry"_s)->isEnabled(), own != u"aucun"_s);
        // Neither none nor the grid's own starter has flour to pick from.
        const auto *flours = find<QPushButton>(formula(), u"preferment_flours_btn"_s);
        QVERIFY(!flours->isEnabled());
        QCOMPARE(flours->text(), u"Toutes, en proportion"_s);
    }

    // A poolish of the wheat-and-rye bread fed from the flours picked for
    // it: the final dough's flour rows give what it took.
    void a_build_takes_its_flour_from_the_rows_picked_data()
    {
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QStringList>("final_flours"); // wheat, rye
        QTest::addColumn<QString>("message");

        QTest::newRow("all, in proportion")
            << QStringList{} << u"30"_s << QStringList{u"490.0"_s, u"210.0"_s} << QString();
        QTest::newRow("the rye alone") << QStringList{u"Farine de seigle (g)"_s} << u"30"_s
                                       << QStringList{u"700.0"_s, u"0.0"_s} << QString();
        QTest::newRow("the wheat alone") << QStringList{u"Farine (g)"_s} << u"30"_s
                                         << QStringList{u"400.0"_s, u"300.0"_s} << QString();
        QTest::newRow("both picked is every flour") << QStringList{u"Farine (g)"_s, u"Farine de seigle (g)"_s}
                                                    << u"30"_s << QStringList{u"490.0"_s, u"210.0"_s} << QString();
        QTest::newRow("more than the rye holds")
            << QStringList{u"Farine de seigle (g)"_s} << u"40"_s << QStringList{}
            << u"Le préferment demande plus de farine que les farines choisies pour lui n'en apportent à la pâte."_s;
    }
    void a_build_takes_its_flour_from_the_rows_picked()
    {
        QFETCH(QStringList, picked);
        QFETCH(QString, share);
        start(wheat_and_rye_catalogue());
        load_and_open(u"Pain de méteil"_s);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(1);
        settle();
        auto *flours = find<QPushButton>(formula(), u"preferment_flours_btn"_s);
        QVERIFY(!flours->isEnabled());
        pick_preferment(2);
        QVERIFY(flours->isEnabled());
        type_into(production_field(u"share_entry"_s), share);
        for (const QString &name : picked) {
            const QList<QAction *> actions = find<QMenu>(formula(), u"preferment_flours_menu"_s)->actions();
            const auto action = std::ranges::find_if(actions, [&name](QAction *a) { return a->text() == name; });
            QVERIFY(action != actions.end());
            (*action)->trigger();
            settle();
        }
        QCOMPARE(flours->toolTip(), picked.isEmpty() ? u"Toutes, en proportion"_s : picked.join(u", "_s));
        QFETCH(QString, message);
        const auto *refusal = find<QLabel>(formula(), u"production_message_label"_s);
        QCOMPARE(refusal->isVisibleTo(formula()) ? refusal->text() : QString(), message);
        QFETCH(QStringList, final_flours);
        if (!final_flours.isEmpty())
            QCOMPARE(production_column(5).mid(0, 2), final_flours);

        // Another dough starts again from every flour.
        button(u"reset_btn"_s)->click();
        settle();
        load_and_open(u"Pain de méteil"_s);
        QCOMPARE(flours->text(), u"Toutes, en proportion"_s);
        pick_preferment(2);
        QCOMPARE(production_column(5).mid(0, 2), (QStringList{u"490.0"_s, u"210.0"_s}));
    }

    // The soaker's pair of columns stands between the pre-ferment and the
    // final dough while rows are soaked, and goes with the last one picked
    // off: the page is then as it was. 1000 flour, 730 water, 20 salt, 10
    // yeast, 120 flax.
    void a_soaker_shows_its_columns_only_while_rows_are_soaked_data()
    {
        QTest::addColumn<int>("preferment");
        QTest::addColumn<bool>("soaked");
        QTest::addColumn<QString>("water");
        QTest::addColumn<QStringList>("soaker");
        QTest::addColumn<QStringList>("final_dough");

        QTest::newRow("no soaker") << 0 << false << u""_s << QStringList{}
                                   << QStringList{
                                          u"1000.0"_s, u"730.0"_s, u"20.0"_s, u"10.0"_s, u"120.0"_s, u"1880.0"_s};
        QTest::newRow("flax in its weight of water")
            << 0 << true << u""_s << QStringList{u""_s, u"120.0"_s, u""_s, u""_s, u"120.0"_s, u""_s, u"240.0"_s}
            << QStringList{u"1000.0"_s, u"610.0"_s, u"20.0"_s, u"10.0"_s, u""_s, u"240.0"_s, u"1880.0"_s};
        QTest::newRow("flax in half its weight")
            << 0 << true << u"50"_s << QStringList{u""_s, u"60.0"_s, u""_s, u""_s, u"120.0"_s, u""_s, u"180.0"_s}
            << QStringList{u"1000.0"_s, u"670.0"_s, u"20.0"_s, u"10.0"_s, u""_s, u"180.0"_s, u"1880.0"_s};
        // The poolish takes 300 g of water first; the soaker 120 of the 430 left.
        QTest::newRow("flax beside a poolish")
            << 2 << true << u"100"_s
            << QStringList{u""_s, u"120.0"_s, u""_s, u""_s, u"120.0"_s, u""_s, u""_s, u"240.0"_s}
            << QStringList{u"700.0"_s, u"310.0"_s, u"20.0"_s, u"9.70"_s, u""_s, u"600.3"_s, u"240.0"_s, u"1880.0"_s};
    }
    void a_soaker_shows_its_columns_only_while_rows_are_soaked()
    {
        QFETCH(int, preferment);
        QFETCH(bool, soaked);
        QFETCH(QString, water);
        start(multigrain_catalogue());
        load_and_open(u"Pain multicéréale"_s);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(1);
        settle();
        pick_preferment(preferment);
        auto *rows = find<QPushButton>(formula(), u"soaker_rows_btn"_s);
        QCOMPARE(rows->text(), u"pas de trempage"_s);
        const auto pick = [this](const QString &name) {
            const QList<QAction *> actions = find<QMenu>(formula(), u"soaker_rows_menu"_s)->actions();
            const auto action = std::ranges::find_if(actions, [&name](QAction *a) { return a->text() == name; });
            QVERIFY(action != actions.end());
            (*action)->trigger();
            settle();
        };
        // Only the flax may be soaked: not the flour, water, salt or yeast.
        QCOMPARE(find<QMenu>(formula(), u"soaker_rows_menu"_s)->actions().size(), 3);
        if (soaked)
            pick(u"Graines de lin (g)"_s);
        type_into(production_field(u"soaker_water_entry"_s), water);
        const auto *table = find<QTableView>(formula(), u"production_table"_s);
        QCOMPARE(!table->isColumnHidden(8), soaked);
        QCOMPARE(!table->isColumnHidden(9), soaked);
        QCOMPARE(!table->isColumnHidden(6), soaked || preferment != 0);
        // Read left to right: the soaker before the final dough.
        QCOMPARE(table->horizontalHeader()->visualIndex(8), 5);
        QCOMPARE(table->model()->headerData(8, Qt::Horizontal).toString(), u"Trempage\n(g / ml)"_s);
        QFETCH(QStringList, soaker);
        QFETCH(QStringList, final_dough);
        if (soaked) {
            QCOMPARE(rows->text(), u"Graines de lin (g)"_s);
            QCOMPARE(production_column(8), soaker);
            QCOMPARE(production_column(9).last(), water == u"50"_s ? u"150.0"_s : u"200.0"_s);
        }
        QCOMPARE(production_column(5), final_dough);
        // The first page's per-load column is the grid's dough: it goes while
        // a soaker takes from the grid's rows, as while a build does.
        type_into(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s), u"1"_s);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(0);
        settle();
        QCOMPARE(find<QTableView>(formula(), u"formula_table"_s)->isColumnHidden(3), soaked || preferment != 0);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(1);
        settle();

        // Picked off again, or another dough: no soaker, as before.
        if (soaked)
            pick(u"pas de trempage"_s);
        QVERIFY(table->isColumnHidden(8) && table->isColumnHidden(9));
        QCOMPARE(table->model()->rowCount(), preferment == 0 ? 6 : 7);
        pick(u"Graines de lin (g)"_s);
        QVERIFY(!table->isColumnHidden(8));
        button(u"reset_btn"_s)->click();
        settle();
        load_and_open(u"Pain multicéréale"_s);
        QCOMPARE(rows->text(), u"pas de trempage"_s);
        QCOMPARE(production_field(u"soaker_water_entry"_s)->text(), QString());
        QVERIFY(table->isColumnHidden(8));
    }

    // A formula saved with a soaker of an ingredient and a free row opens
    // with the same soaker, in another language too.
    void a_saved_soaker_opens_again()
    {
        QTemporaryDir dir;
        start(multigrain_catalogue());
        load_and_open(u"Pain multicéréale"_s);
        type_into(extra_name(1), u"Sesame & co"_s);
        type_into(amount(u"extra 1"_s), u"60"_s);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(1);
        settle();
        for (const QString &name : {u"Graines de lin (g)"_s, u"Sesame && co"_s}) {
            const QList<QAction *> actions = find<QMenu>(formula(), u"soaker_rows_menu"_s)->actions();
            const auto action = std::ranges::find_if(actions, [&name](QAction *a) { return a->text() == name; });
            QVERIFY2(action != actions.end(), qPrintable(name));
            (*action)->trigger();
            settle();
        }
        type_into(production_field(u"soaker_water_entry"_s), u"80"_s);
        const QStringList soaker = production_column(8);
        QCOMPARE(soaker.at(1), u"144.0"_s); // 80 % of 180 g
        const QString path = dir.filePath(u"multi.xml"_s);
        desktop_.files = {path};
        find<QPushButton>(formula(), u"save_formula_btn"_s)->click();
        QCOMPARE(desktop_.of_kind(u"error"_s).size(), 0);

        button(u"reset_btn"_s)->click();
        pick_language(u"English"_s);
        settle();
        desktop_.files = {path};
        find<QPushButton>(formula(), u"open_formula_btn"_s)->click();
        settle();
        QCOMPARE(desktop_.of_kind(u"error"_s).size(), 0);
        QCOMPARE(find<QPushButton>(formula(), u"soaker_rows_btn"_s)->toolTip(), u"Flax seeds (g), Sesame & co"_s);
        QCOMPARE(production_field(u"soaker_water_entry"_s)->text(), u"80"_s);
        QCOMPARE(production_column(8), soaker);
    }

    // A per-load amount is the final dough's wherever it shows: the first
    // page's column, the grid's dough, goes while a build takes from the
    // grid's rows or an order makes another weight of it.
    void per_load_amounts_are_the_final_doughs_data()
    {
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("pieces"); // 500 g each
        QTest::addColumn<bool>("first_page");

        QTest::newRow("no pre-ferment, no order") << 0 << QString() << true;
        QTest::newRow("a poolish") << 2 << QString() << false;
        QTest::newRow("a levain") << 1 << QString() << false;
        QTest::newRow("an order") << 0 << u"40"_s << false;
    }
    void per_load_amounts_are_the_final_doughs()
    {
        QFETCH(int, picked);
        QFETCH(QString, pieces);
        QFETCH(bool, first_page);
        open_production_of_white_bread();
        type_into(find<QLineEdit>(formula(), u"mixer_capacity_entry"_s), u"1"_s);
        pick_preferment(picked);
        if (!pieces.isEmpty()) {
            type_into(production_field(u"pieces_entry"_s), pieces);
            type_into(production_field(u"piece_weight_entry"_s), u"500"_s);
        }
        settle();
        QVERIFY(!production_column(7).isEmpty());
        // The first page as the baker finds it on coming back to it.
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(0);
        settle();
        const auto *table = find<QTableView>(formula(), u"formula_table"_s);
        QCOMPARE(!table->isColumnHidden(3), first_page);
        QCOMPARE(!find<QLineEdit>(formula(), u"mixer_loads_value"_s)->text().isEmpty(), first_page);
    }

    // The first page's pre-fermented flour is every build's: the grid's
    // starter, or the share of a build picked here. A bread has no
    // détrempe to name.
    void first_page_counts_the_flour_of_every_build_data()
    {
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("prefermented");

        QTest::newRow("none") << 0 << u"0.0 %"_s;
        QTest::newRow("a levain of 20 %") << 1 << u"20.0 %"_s;
        QTest::newRow("a poolish of 30 %") << 2 << u"30.0 %"_s;
        QTest::newRow("a biga of 50 %") << 3 << u"50.0 %"_s;
    }
    void first_page_counts_the_flour_of_every_build()
    {
        QFETCH(int, picked);
        open_production_of_white_bread();
        pick_preferment(picked);
        QFETCH(QString, prefermented);
        QCOMPARE(figure(u"prefermented"_s), prefermented);
        QVERIFY(!find<QLabel>(formula(), u"base_dough_weight_label"_s)->isVisibleTo(formula()));
        QVERIFY(!find<QLineEdit>(formula(), u"base_dough_weight_value"_s)->isVisibleTo(formula()));
    }

    // A poolish takes the hydration typed, within what a poolish is.
    void poolish_hydration_is_typed_or_refused_in_words()
    {
        open_production_of_white_bread();
        pick_preferment(2);
        QLineEdit *hydration = production_field(u"preferment_hydration_entry"_s);
        QVERIFY(hydration->isEnabled());
        type_into(hydration, u"75"_s);
        settle();
        QCOMPARE(production_column(3).first(), u"300.0"_s);
        QCOMPARE(production_column(3).at(1), u"218.4"_s); // 225 g at 1.03 g/ml
        type_into(hydration, u"55"_s);
        settle();
        QCOMPARE(find<QLabel>(formula(), u"production_message_label"_s)->text(),
            u"Un poolish a une hydratation de 75 à 125 %, le plus souvent 100 %."_s);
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
        QCOMPARE(production_field(u"share_entry"_s)->text(), u"30"_s);
        QCOMPARE(production_field(u"preferment_hydration_entry"_s)->text(), u"100"_s); // the classic poolish
        QCOMPARE(production_column(0),
            (QStringList{u"Farine (g)"_s, u"Eau (ml)"_s, u"Sel (g)"_s, u"Levure (g)"_s, u"Poolish"_s, u"Total"_s}));
        // The water in millilitres as the grid has it (1.03 g each here),
        // the units in the titles; a pinch of yeast to a hundredth.
        QCOMPARE(production_column(3), (QStringList{u"300.0"_s, u"291.3"_s, u""_s, u"0.30"_s, u""_s, u"600.3"_s}));
        QCOMPARE(
            production_column(5), (QStringList{u"700.0"_s, u"328.7"_s, u"20.0"_s, u"2.37"_s, u"600.3"_s, u"1661.3"_s}));
        const QAbstractItemModel *model = find<QTableView>(formula(), u"production_table"_s)->model();
        QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), u"Pâte finale\n(g / ml)"_s);
        // Each column's baker's percentages against its own flour: the
        // whole 1000 g (1661.3 g in all is 166.1), the poolish's 300 g, the
        // final dough's 700 g (its 338.6 g of water is 48.4 %).
        QCOMPARE(production_column(2), (QStringList{u"100.0"_s, u"63.9"_s, u"2.0"_s, u"0.27"_s, u""_s, u"166.1"_s}));
        QCOMPARE(production_column(4), (QStringList{u"100.0"_s, u"100.0"_s, u""_s, u"0.10"_s, u""_s, u"200.1"_s}));
        QCOMPARE(
            production_column(6), (QStringList{u"100.0"_s, u"48.4"_s, u"2.9"_s, u"0.34"_s, u"85.8"_s, u"237.3"_s}));
        // 4 x 25 - 20 - 22 - 21 - 12 = 25 °C with the pre-ferment; the base
        // temperature beside it is 4 x 25.
        QCOMPARE(production_field(u"water_temperature_value"_s)->text(), u"25.0 °C"_s);
        QCOMPARE(production_field(u"base_temperature_value"_s)->text(), u"100.0 °C"_s);
        QCOMPARE(find<QLabel>(formula(), u"base_temperature_label"_s)->buddy()->accessibleName(),
            u"Température de base (× 4) :"_s);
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
        QCOMPARE(production_column(7).first(), u"175.0"_s);

        // A share over 100 % is said at once, and the columns go.
        type_into(production_field(u"share_entry"_s), u"120"_s);
        settle();
        auto *message = find<QLabel>(formula(), u"production_message_label"_s);
        QVERIFY(message->isVisibleTo(formula()));
        QCOMPARE(message->text(), u"La part de la farine dans le préferment est supérieure à 0 et au plus de 100 %."_s);
        QCOMPARE(production_column(0), QStringList());
        type_into(production_field(u"share_entry"_s), u"30"_s);
        settle();
        QVERIFY(!message->isVisibleTo(formula()));

        // The grid typed into: the columns follow.
        type_into(amount(u"Farine (g)"_s), u"2000"_s);
        settle();
        QCOMPARE(production_column(3).first(), u"600.0"_s);

        pick_language(u"Deutsch"_s);
        settle();
        QCOMPARE(find<QTabWidget>(formula(), u"formula_tabs"_s)->tabText(1), u"Produktion"_s);
        QCOMPARE(find<QLabel>(formula(), u"water_temperature_label"_s)->buddy()->accessibleName(),
            u"Schüttwassertemperatur :"_s);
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
            u"90.9"_s, u"8.3"_s, u"90.9"_s, u"100.0"_s, u"Eau du levain"_s, u"Levain-chef"_s, u"18.2"_s,
            u"Levain (g)"_s, u"200.0"_s, u"Total"_s, u"Température de l'eau"_s,
            u"Température de pâte souhaitée (°C) :"_s, u"18.0 °C"_s, u"Température de l'eau de coulage :"_s,
            u"Repères de la pâte"_s, u"Farine totale :"_s, u"1100.0 g"_s};
        qsizetype at = 0;
        for (const QString &text : in_order) {
            at = texts.indexOf(text, at);
            QVERIFY2(at >= 0, qPrintable(u"missing or out of order: "_s + text));
        }
        // A détrempe's friction of 3 °C: 4 x 18 - 20 - 22 - 21 - 3 = 6 °C,
        // with ice from the 500 g of water.
        QVERIFY(texts.contains(u"6.0 °C"_s));
        QVERIFY(texts.contains(u"47.4 g"_s)); // 500 x (15 - 6) / (15 + 80) of ice, the tap at 15 °C
        // The day it is for: today unless typed, written out in French.
        const auto *made_for = find<QDateEdit>(formula(), u"made_for_entry"_s);
        QCOMPARE(made_for->date(), QDate::currentDate());
        QCOMPARE(made_for->displayFormat(), u"dd/MM/yyyy"_s);
        QVERIFY(texts.contains(made_for_text(QDate::currentDate(), u"FR"_s)));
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
};

QTEST_MAIN(TestProductionTab)
#include "test_production_tab.moc"
