// The production sheet as a finished PDF, compared byte for byte with the
// sheets kept in tests/data/production_sheets/: shipped doughs with each
// kind of build, an order, mixer loads, ice and refusals, in the six
// languages. The split and the sheet's layout can be reshaped freely as long
// as every byte stays.
//
// After a change meant to change the sheet, write the references anew with
// CORVALEN_WRITE_REFERENCES=1 and look at each of them before committing.

#include "catalogue/catalogue.h"
#include "formula/production.h"
#include "formula/production_sheet.h"
#include "sharing/recipe_sheet.h"
#include "support/shipped_grids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(corvalen::ProductionInput)

namespace {

// Temperatures of a bakehouse in spring: desired, flour, room, pre-ferment,
// friction, and no tap water unless a case wants ice.
TemperatureInput spring(const QString &tap = {})
{
    return {u"25"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, tap};
}

QString reference_path(const QString &file)
{
    return QStringLiteral(CORVALEN_TEST_DATA_DIR) + u"/production_sheets/"_s + file;
}

} // namespace

class TestProductionSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sheet_is_byte_for_byte_the_kept_one_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("recipe"); // its NL name
        QTest::addColumn<ProductionInput>("input");
        QTest::addColumn<QString>("seeds"); // a free row of 150 g soaked ahead, by its name

        const OrderInput no_order;
        QTest::newRow("levain bread: the starter row built as a levain, mixer loads")
            << u"desembrood_levain_nl.pdf"_s << u"NL"_s << u"Desembrood"_s
            << ProductionInput{no_order, {Preferment::Levain, u""_s, u""_s, u"20"_s}, spring(), u"10"_s} << QString();
        // 40 x 350 g baked at 12 % bake loss and 2 % dividing loss; water of
        // 21 °C from a tap at 25 °C is partly ice.
        QTest::newRow("poolish baguette with an order and ice")
            << u"stokbrood_poolish_fr.pdf"_s << u"FR"_s << u"Stokbrood"_s
            << ProductionInput{{u"40"_s, u"350"_s, PieceWeight::Baked, u"12"_s, u"2"_s},
                   {Preferment::Poolish, u"30"_s, u""_s, u"0.1"_s},
                   {u"24"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u"25"_s}, u"8"_s}
            << QString();
        // 120 croissants of 65 g dough: the roll-in butter stays out of the
        // mixer loads.
        QTest::newRow("croissant with an order, no pre-ferment")
            << u"croissantdeeg_order_de.pdf"_s << u"DE"_s << u"Croissantdeeg"_s
            << ProductionInput{{u"120"_s, u"65"_s, PieceWeight::Dough, u""_s, u"3"_s}, {},
                   {u"22"_s, u"18"_s, u"20"_s, u""_s, u"14"_s, u""_s}, u"5"_s}
            << QString();
        QTest::newRow("white bread with a levain built from its own flour")
            << u"witbrood_levain_en.pdf"_s << u"EN"_s << u"Witbrood"_s
            << ProductionInput{no_order, {Preferment::Levain, u"20"_s, u"80"_s, u"25"_s}, spring(), u""_s} << QString();
        // 1 000 000 x 10 g: exactly the most dough an order may ask for.
        QTest::newRow("ciabatta with a biga and a million pieces")
            << u"ciabatta_biga_it.pdf"_s << u"IT"_s << u"Ciabatta"_s
            << ProductionInput{{u"1000000"_s, u"10"_s, PieceWeight::Baked, u"0"_s, u"0"_s},
                   {Preferment::Biga, u"50"_s, u"55"_s, u"1"_s}, spring(u"30"_s), u"25"_s}
            << QString();
        // A piece of yesterday's dough carries its salt into the build.
        QTest::newRow("baguette on a piece of old dough")
            << u"stokbrood_pate_fermentee_fr.pdf"_s << u"FR"_s << u"Stokbrood"_s
            << ProductionInput{no_order, {Preferment::PateFermentee, u"20"_s, u"65"_s, u"1"_s}, spring(), u"10"_s}
            << QString();
        QTest::newRow("refusals in place of the figures: biga, order and water")
            << u"pizzadeeg_refused_es.pdf"_s << u"ES"_s << u"Pizzadeeg"_s
            << ProductionInput{{u"12"_s, u"0"_s, PieceWeight::Baked, u"10"_s, u"2"_s},
                   {Preferment::Biga, u"50"_s, u"70"_s, u"1"_s}, {u"40"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u""_s},
                   u""_s}
            << QString();
        // Flax soaked ahead in its weight of water (80 % in the German
        // dough): the soaker's pair of columns, narrower, on the same page.
        QTest::newRow("poolish baguette with a flax soaker")
            << u"stokbrood_poolish_soaker_fr.pdf"_s << u"FR"_s << u"Stokbrood"_s
            << ProductionInput{no_order, {Preferment::Poolish, u"30"_s, u""_s, u"0.1"_s}, spring(), u"10"_s, {},
                   {{}, {u"Graines de lin"_s}, u""_s}}
            << u"Graines de lin"_s;
        QTest::newRow("white bread with a flax soaker, no pre-ferment")
            << u"witbrood_soaker_de.pdf"_s << u"DE"_s << u"Witbrood"_s
            << ProductionInput{no_order, {}, spring(), u"10"_s, {}, {{}, {u"Leinsamen"_s}, u"80"_s}} << u"Leinsamen"_s;
    }
    void sheet_is_byte_for_byte_the_kept_one()
    {
        QFETCH(QString, file);
        QFETCH(QString, language);
        QFETCH(QString, recipe);
        QFETCH(ProductionInput, input);
        QFETCH(QString, seeds);
        input.made_for = QDate(2026, 12, 18); // a fixed day keeps the bytes

        const Catalogue &catalogue = shipped();
        GridSnapshot grid = loaded_grid(catalogue, language, recipe);
        for (GridRow &row : grid.rows) {
            if (!seeds.isEmpty() && row.extra_key == EXTRA_INGREDIENTS[1]) {
                row.name = seeds;
                row.amount_text = u"150"_s;
            }
        }
        const BakersFormula formula = formula_of_grid(
            grid, catalogue, *catalogue.CONVERSIONS.find(language), {catalogue.RECIPE_KINDS.value(recipe), 100.0});
        const qsizetype at = list_of(catalogue.RECIPE_NAMES, KEY_LANGUAGE).indexOf(recipe);
        const QString title = list_of(catalogue.RECIPE_NAMES, language).at(at);
        const Production production = compute_production(formula, input);
        QString failure;
        const std::optional<QByteArray> sheet
            = render_pages(production_sheet_pages({title, language, input, production}), &failure);
        QVERIFY2(sheet, qPrintable(failure));

        QFile reference(reference_path(file));
        if (qEnvironmentVariableIsSet("CORVALEN_WRITE_REFERENCES")) {
            QVERIFY(QDir().mkpath(QFileInfo(reference).absolutePath()));
            QVERIFY(reference.open(QIODevice::WriteOnly));
            QCOMPARE(reference.write(*sheet), sheet->size());
            return;
        }
        QVERIFY2(reference.open(QIODevice::ReadOnly), qPrintable(reference.fileName()));
        if (reference.readAll() != *sheet) {
            // Kept beside the reference's name for a look at what changed.
            QFile generated(QDir::temp().filePath(QFileInfo(file).completeBaseName() + u"-generated.pdf"_s));
            QVERIFY(generated.open(QIODevice::WriteOnly));
            generated.write(*sheet);
            QFAIL(qPrintable(
                u"the sheet differs from %1; it was written to %2"_s.arg(reference.fileName(), generated.fileName())));
        }
    }
};

QTEST_GUILESS_MAIN(TestProductionSheet)
#include "test_production_sheet.moc"
