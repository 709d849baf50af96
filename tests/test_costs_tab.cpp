// The costs page of the formula window: prices typed give the cost of the
// batch, per kilo and per piece of the order; a price that does not read is
// refused in the user's language; a price list is saved and opened again,
// and one that does not open changes nothing; the production sheet carries
// the costs once a list is in use.

#include "support/formula_fixture.h"
#include "support/pdf_reading.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

// The fixture's white bread at the baker's prices, by hand: flour 1000 g x
// 18.40 / 25000 = 0.736, water 620 ml x 0.0035 / 1000 = 0.00217, salt 20 g
// x 0.45 / 1000 = 0.009, yeast 2.675 g x 2.60 / 500 = 0.01391: 0.76108 for
// a dough of 1000 + 620 x 1.03 + 20 + 2.675 = 1661.275 g, 0.45813 a kilo.
struct Typed {
    QString row;
    QString price;
    QString per;
    int unit; // index in the unit menu
};
const QList<Typed> WHITE_BREAD_PRICES{
    {u"Farine (g)"_s, u"18,40"_s, u"25"_s, 0}, // kg
    {u"Eau (ml)"_s, u"0.0035"_s, u"1"_s, 0}, // l
    {u"Sel (g)"_s, u"0.45"_s, u"1"_s, 0}, {u"Levure (g)"_s, u"2.60"_s, u"500"_s, 1}, // g
};

} // namespace

class TestCostsTab : public QObject, protected FormulaFixture {
    Q_OBJECT

    void open_costs_of_white_bread()
    {
        load_and_open(u"Pain blanc"_s);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(2);
        settle();
    }
    void type_price(const Typed &typed)
    {
        auto *menu = find<QComboBox>(formula(), u"price_row_menu"_s);
        menu->setCurrentIndex(menu->findText(typed.row));
        type_into(find<QLineEdit>(formula(), u"price_entry"_s), typed.price);
        type_into(find<QLineEdit>(formula(), u"price_per_entry"_s), typed.per);
        find<QComboBox>(formula(), u"price_unit_menu"_s)->setCurrentIndex(typed.unit);
        find<QPushButton>(formula(), u"set_price_btn"_s)->click();
        settle();
    }
    void type_all_prices()
    {
        for (const Typed &typed : WHITE_BREAD_PRICES)
            type_price(typed);
    }
    QString message() const { return find<QLabel>(formula(), u"costs_message_label"_s)->text(); }

private Q_SLOTS:
    void init() { QVERIFY(start_active()); }
    void cleanup() { stop(); }

    void typed_prices_give_the_costs()
    {
        open_costs_of_white_bread();
        QCOMPARE(figure(u"batch_cost"_s), u"inconnu"_s);
        QCOMPARE(message(), u"Sans prix : Farine (g), Eau (ml), Sel (g), Levure (g). Le coût est inconnu."_s);
        type_price(WHITE_BREAD_PRICES[0]);
        QCOMPARE(figure(u"batch_cost"_s), u"inconnu"_s); // never the flour alone
        QCOMPARE(column_of(u"costs_table"_s, 3).first(), u"0.74"_s);
        type_all_prices();
        QVERIFY(desktop_.calls.isEmpty());
        QCOMPARE(figure(u"batch_cost"_s), u"€ 0.76"_s);
        QCOMPARE(figure(u"kilo_cost"_s), u"€ 0.46"_s);
        QCOMPARE(column_of(u"costs_table"_s, 2).first(), u"18.40 / 25 kg"_s);
        QCOMPARE(column_of(u"costs_table"_s, 4).first(), u"96.7 %"_s); // 0.736 of 0.76108

        // 40 loaves of 500 g baked, 12 % and 2 % lost: 579.777 g of dough
        // paid for each, 0.76108 x 579.777 / 1661.275 = 0.2656.
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(1);
        settle();
        const QStringList order{u"40"_s, u"500"_s, u"12"_s, u"2"_s};
        const QStringList names{
            u"pieces_entry"_s, u"piece_weight_entry"_s, u"bake_loss_entry"_s, u"dividing_loss_entry"_s};
        for (int i = 0; i < names.size(); ++i)
            type_into(production_field(names[i]), order[i]);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(2);
        settle();
        QCOMPARE(figure(u"piece_cost"_s), u"€ 0.27"_s);

        // The currency typed, and the costs in another language.
        type_into(find<QLineEdit>(formula(), u"currency_entry"_s), u"CHF"_s);
        settle();
        QCOMPARE(figure(u"batch_cost"_s), u"CHF 0.76"_s);
        pick_language(u"Deutsch"_s);
        settle();
        settle();
        QCOMPARE(figure(u"piece_cost"_s), u"CHF 0.27"_s);
        QCOMPARE(find<QLabel>(formula(), u"batch_cost_label"_s)->text(), u"Kosten des Teigs :"_s);
    }

    void price_that_does_not_read_is_refused_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("per");
        QTest::addColumn<QString>("error");
        const QString not_a_price
            = u"Un prix est un montant de 0 ou plus, avec au plus six décimales et sans monnaie (18,40)."_s;
        QTest::newRow("two points") << u"18.4.0"_s << u"25"_s << not_a_price;
        QTest::newRow("with its currency") << u"EUR 18"_s << u"25"_s << not_a_price;
        QTest::newRow("negative") << u"-2"_s << u"25"_s << not_a_price;
        QTest::newRow("a million and more")
            << u"2000000"_s << u"25"_s << u"Un prix de plus d'un million par achat est une faute de frappe."_s;
        QTest::newRow("for nothing") << u"18.40"_s << u"0"_s
                                     << u"La quantité achetée est un nombre supérieur à 0, au plus 10 000 000 (25 "
                                        u"pour un sac de 25 kg)."_s;
    }
    void price_that_does_not_read_is_refused()
    {
        QFETCH(QString, price);
        QFETCH(QString, per);
        QFETCH(QString, error);
        open_costs_of_white_bread();
        type_all_prices();
        type_price({u"Farine (g)"_s, price, per, 0});
        QCOMPARE(desktop_.calls.size(), 1);
        QCOMPARE(desktop_.calls[0].kind, u"error"_s);
        QCOMPARE(desktop_.calls[0].text, error);
        // The price that stood still stands.
        QCOMPARE(figure(u"batch_cost"_s), u"€ 0.76"_s);
    }

    void price_list_saved_opens_again_and_a_bad_one_changes_nothing()
    {
        open_costs_of_white_bread();
        type_all_prices();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"prix.xml"_s);
        desktop_.files = {path};
        find<QPushButton>(formula(), u"save_prices_btn"_s)->click();
        QCOMPARE(desktop_.of_kind(u"info"_s).size(), 1);
        desktop_.calls.clear();

        // The flour's price taken away: the cost is unknown again.
        type_price({u"Farine (g)"_s, u""_s, u"1"_s, 0});
        QCOMPARE(figure(u"batch_cost"_s), u"inconnu"_s);

        // A file that is no price list: named, and nothing changes.
        const QString hostile = dir.filePath(u"pas des prix.xml"_s);
        QFile file(hostile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<prices version=\"1\"><row key=\"Bloem (g)\" price=\"18,40\"/></prices>");
        file.close();
        desktop_.files = {hostile};
        find<QPushButton>(formula(), u"open_prices_btn"_s)->click();
        QCOMPARE(desktop_.calls.size(), 2);
        QCOMPARE(desktop_.calls[1].kind, u"error"_s);
        QVERIFY2(desktop_.calls[1].text.startsWith(u"Impossible d'ouvrir la liste de prix "_s + hostile),
            qPrintable(desktop_.calls[1].text));
        QCOMPARE(figure(u"batch_cost"_s), u"inconnu"_s);
        QCOMPARE(message(), u"Sans prix : Farine (g). Le coût est inconnu."_s);

        // The saved list brings every price back.
        desktop_.calls.clear();
        desktop_.files = {path};
        find<QPushButton>(formula(), u"open_prices_btn"_s)->click();
        QCOMPARE(desktop_.calls.size(), 1);
        QCOMPARE(figure(u"batch_cost"_s), u"€ 0.76"_s);
        // The row picked shows the price the list brought.
        QCOMPARE(find<QComboBox>(formula(), u"price_row_menu"_s)->currentText(), u"Farine (g)"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"price_entry"_s)->text(), u"18.40"_s);
        QCOMPARE(find<QLineEdit>(formula(), u"price_per_entry"_s)->text(), u"25"_s);
    }

    // A formula saved while a list is in use carries its rows' prices, and
    // brings them back when it is opened.
    void formula_file_carries_the_prices_of_its_rows()
    {
        open_costs_of_white_bread();
        QTemporaryDir dir;
        const QString plain = dir.filePath(u"sans prix.xml"_s);
        desktop_.files = {plain};
        find<QPushButton>(formula(), u"save_formula_btn"_s)->click();
        type_all_prices();
        const QString priced = dir.filePath(u"avec prix.xml"_s);
        desktop_.files = {priced};
        find<QPushButton>(formula(), u"save_formula_btn"_s)->click();
        QCOMPARE(desktop_.of_kind(u"info"_s).size(), 2);
        QFile file(plain);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("price"));
        QFile with(priced);
        QVERIFY(with.open(QIODevice::ReadOnly));
        QVERIFY(with.readAll().contains("<row key=\"Bloem (g)\" name=\"Farine (g)\" percent=\"100\" price=\"18.40\" "
                                        "price-per=\"25\" price-unit=\"kg\"/>"));

        type_price({u"Farine (g)"_s, u""_s, u"1"_s, 0});
        QCOMPARE(figure(u"batch_cost"_s), u"inconnu"_s);
        desktop_.files = {priced};
        find<QPushButton>(formula(), u"open_formula_btn"_s)->click();
        settle();
        settle();
        QCOMPARE(figure(u"batch_cost"_s), u"€ 0.76"_s);
    }

    void production_sheet_carries_the_costs_only_with_a_price_list()
    {
        open_costs_of_white_bread();
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const auto sheet_texts = [this, &dir](const QString &name) {
            desktop_.answers = {name};
            find<QPushButton>(formula(), u"save_sheet_btn"_s)->click();
            const SheetReading sheet = read_sheet(dir.filePath(name + u".pdf"_s));
            return sheet.texts;
        };
        const QStringList without = sheet_texts(u"sans prix"_s);
        type_all_prices();
        const QStringList with = sheet_texts(u"avec prix"_s);
        QDir::setCurrent(previous);
        QVERIFY(!without.isEmpty());
        QVERIFY(!without.contains(u"Coût de revient"_s));
        const QStringList in_order{u"Coût de revient"_s, u"Coût de la pâte :"_s, u"€ 0.76"_s, u"Par kilo de pâte :"_s,
            u"€ 0.46"_s, u"Repères de la pâte"_s};
        qsizetype at = 0;
        for (const QString &text : in_order) {
            at = with.indexOf(text, at);
            QVERIFY2(at >= 0, qPrintable(u"missing or out of order: "_s + text));
        }
    }
};

QTEST_MAIN(TestCostsTab)
#include "test_costs_tab.moc"
