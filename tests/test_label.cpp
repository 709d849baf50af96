// The food label of a dough: the ingredient list by weight, the allergens,
// the nutrition declaration per 100 g of the baked product worked by hand
// from the label data's own figures, its rounding, its refusals, the label
// data file's reader, and the label sheet read back as a PDF.

#include "catalogue/data_file_error.h"
#include "catalogue/languages.h"
#include "formula/bakers_formula.h"
#include "formula/label.h"
#include "formula/label_data.h"
#include "formula/label_sheet.h"
#include "support/pdf_reading.h"
#include "support/shipped_grids.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

const LabelData &shipped_label_data()
{
    static const LabelData data = read_label_data(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    return data;
}

BakersFormula shipped_formula(const QString &recipe_nl, const QString &language = u"NL"_s)
{
    const Catalogue &catalogue = shipped();
    return formula_of_grid(loaded_grid(catalogue, language, recipe_nl), catalogue,
        *catalogue.CONVERSIONS.find(language), FormulaSettings{});
}

Label shipped_label(const QString &recipe_nl, const QString &language, double bake_loss)
{
    return make_label(shipped_formula(recipe_nl), shipped(), shipped_label_data(), language, bake_loss);
}

QString declared(const Label &label, const QString &language)
{
    QStringList figures;
    for (const DeclarationRow &row : declaration_rows(label, language))
        figures.append(row.value);
    return figures.join(u" | "_s);
}

QString write_temporary(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

// Every word drawn, with its base font, from the uncompressed content: the
// font resources of the page resolved through qpdf's QDF form.
QList<QPair<QString, QString>> drawn_words(const QString &path)
{
    QString problem;
    const QByteArray qdf = run_tool(u"qpdf"_s, {u"--qdf"_s, u"--object-streams=disable"_s, path, u"-"_s}, problem);
    if (!problem.isEmpty())
        qFatal("%s", qPrintable(problem));
    const QString pdf = QString::fromLatin1(qdf);
    QHash<QString, QString> base_fonts; // resource name -> base font
    static const QRegularExpression resource(uR"re(/(F\d+) (\d+) 0 R)re"_s);
    for (const QRegularExpressionMatch &m : resource.globalMatch(pdf)) {
        const QRegularExpression object(m.captured(2) + uR"re( 0 obj\s*<<[^>]*?/BaseFont /([\w-]+))re"_s);
        base_fonts.insert(m.captured(1), object.match(pdf).captured(1));
    }
    QList<QPair<QString, QString>> words;
    // A string is shown in parentheses, or in hex where it holds a byte
    // outside ASCII.
    static const QRegularExpression shown(
        uR"re(/(F\d+) [\d.]+ Tf\s+[\d.]+ [\d.]+ Td\s+(?:\((.*?)\)|<([0-9a-fA-F]*)>) Tj)re"_s);
    for (const QRegularExpressionMatch &m : shown.globalMatch(pdf)) {
        const QByteArray bytes
            = m.capturedLength(3) > 0 ? QByteArray::fromHex(m.captured(3).toLatin1()) : m.captured(2).toLatin1();
        QStringDecoder decoder("windows-1252");
        words.append({base_fonts.value(m.captured(1)), decoder.decode(bytes)});
    }
    return words;
}

} // namespace

class LabelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- The label of five shipped doughs, worked by hand from the label
    // data's figures per 100 g (converted rows: milk 1.03 g/ml, an egg 50 g).
    void shipped_doughs_give_hand_worked_labels_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("bake_loss");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("allergens");
        QTest::addColumn<QString>("figures");

        // Baguette, 1715 g of dough, nothing lost: fat 1000 x 0.98 % + 15 x
        // 1.90 % = 10.085 g, 0.588 per 100 g; carbohydrate 763.1 + 2.715 =
        // 765.815 g, 44.65; protein 103.3 + 1.26 = 104.56 g, 6.10; fibre 27 +
        // 1.215 g, 1.65; sodium 0.02 + 7.7516 + 0.0045 + 0.0272 g x 2.5 =
        // 19.508 g of salt, 1.14; kJ 37 x 0.588 + 17 x 44.65 + 17 x 6.10 + 8 x
        // 1.65 = 897.7.
        QTest::newRow("baguette, nothing lost")
            << u"Stokbrood"_s << u"EN"_s << 0.0 << u"Ingredients: WHEAT FLOUR, water, salt, yeast."_s
            << QStringList{u"gluten:wheat"_s}
            << u"898 kJ / 212 kcal | 0.6 g | <0.1 g | 45 g | <0.5 g | 1.6 g | 6.1 g | 1.1 g"_s;
        // 12 % of 1715 g is 205.8 g of water gone: the same sums over
        // 1509.2 g; the water left on the list is 680 - 205.8 = 474.2 g.
        QTest::newRow("baguette, 12 % lost")
            << u"Stokbrood"_s << u"EN"_s << 12.0 << u"Ingredients: WHEAT FLOUR, water, salt, yeast."_s
            << QStringList{u"gluten:wheat"_s}
            << u"1020 kJ / 240 kcal | 0.7 g | 0.1 g | 51 g | <0.5 g | 1.9 g | 6.9 g | 1.3 g"_s;
        // 20 %: 343 g gone, 1372 g baked; the water left, 337 g, still
        // outweighs the salt.
        QTest::newRow("baguette, 20 % lost")
            << u"Stokbrood"_s << u"EN"_s << 20.0 << u"Ingredients: WHEAT FLOUR, water, salt, yeast."_s
            << QStringList{u"gluten:wheat"_s}
            << u"1122 kJ / 264 kcal | 0.7 g | 0.1 g | 56 g | <0.5 g | 2.1 g | 7.6 g | 1.4 g"_s;
        // Sourdough: the 200 g levain is 100 g flour and 100 g water in
        // brackets; water 680 - 12 % of 1902 (228.24) = 451.76 g, so it stands
        // before the levain and the 100 g of wholemeal flour.
        QTest::newRow("sourdough, 12 % lost")
            << u"Desembrood"_s << u"EN"_s << 12.0
            << u"Ingredients: WHEAT FLOUR, water, sourdough (WHEAT FLOUR, water), WHOLEMEAL WHEAT FLOUR, salt."_s
            << QStringList{u"gluten:wheat"_s}
            << u"1012 kJ / 239 kcal | 0.7 g | 0.1 g | 50 g | <0.5 g | 2.3 g | 7.0 g | 1.3 g"_s;
        // Brioche, 1191.5 g (6 eggs of 50 g, 51.5 g of milk), 10 % lost:
        // fat 500 x 0.98 % + 51.5 x 3.25 % + 20 x 1.9 % + 250 x 81.11 % + 300
        // x 9.51 % = 238.26 g over 1072.35 g = 22.2; saturates 13.0.
        QTest::newRow("brioche, 10 % lost")
            << u"Brioche"_s << u"FR"_s << 10.0
            << u"Ingrédients : FARINE DE BLÉ, ŒUFS, BEURRE, sucre, LAIT, levure, sel."_s
            << QStringList{u"gluten:wheat"_s, u"milk"_s, u"eggs"_s}
            << u"1697 kJ / 406 kcal | 22 g | 13 g | 42 g | 6,1 g | 1,4 g | 8,8 g | 1,0 g"_s;
        // Croissant, 1143.75 g, 15 % lost (171.56 g): more than the 140 g of
        // water added, so none of it is left and water comes last; the two
        // butters are one.
        QTest::newRow("croissant, 15 % lost")
            << u"Croissantdeeg"_s << u"DE"_s << 15.0
            << u"Zutaten: WEIZENMEHL, BUTTER, MILCH, Zucker, Hefe, Salz, Wasser."_s
            << QStringList{u"gluten:wheat"_s, u"milk"_s}
            << u"1829 kJ / 438 kcal | 25 g | 16 g | 46 g | 6,5 g | 1,6 g | 6,2 g | 1,0 g"_s;
        // Pancake batter: 1030 g of milk outweighs the flour; salt 0.408 g
        // per 100 g shows two decimals.
        QTest::newRow("pancake batter, 8 % lost")
            << u"Pannenkoekbeslag"_s << u"NL"_s << 8.0 << u"Ingrediënten: MELK, TARWEBLOEM, EIEREN, BOTER, zout."_s
            << QStringList{u"gluten:wheat"_s, u"milk"_s, u"eggs"_s}
            << u"788 kJ / 187 kcal | 6,0 g | 3,2 g | 26 g | 3,3 g | 0,8 g | 6,7 g | 0,41 g"_s;
    }
    void shipped_doughs_give_hand_worked_labels()
    {
        QFETCH(QString, recipe);
        QFETCH(QString, language);
        QFETCH(double, bake_loss);
        QFETCH(QString, list);
        QFETCH(QStringList, allergens);
        QFETCH(QString, figures);

        const Label label = shipped_label(recipe, language, bake_loss);
        QCOMPARE(label.refusal, QString());
        QCOMPARE(ingredient_list_text(label, language), list);
        QCOMPARE(label.allergens, allergens);
        QCOMPARE(declared(label, language), figures);
    }

    // The water the oven takes leaves the mix: every figure per 100 g grows
    // by dough / baked, and the energy with them.
    void bake_loss_concentrates_every_figure()
    {
        const Label raw = shipped_label(u"Stokbrood"_s, u"EN"_s, 0.0);
        const Label baked = shipped_label(u"Stokbrood"_s, u"EN"_s, 12.0);
        QCOMPARE(raw.dough_grams, 1715.0);
        QVERIFY(std::abs(baked.baked_grams - 1509.2) < 1e-9);
        const double factor = 1715.0 / 1509.2;
        QVERIFY(std::abs(baked.per_100g.carbohydrate - raw.per_100g.carbohydrate * factor) < 1e-9);
        QVERIFY(std::abs(baked.per_100g.salt - raw.per_100g.salt * factor) < 1e-9);
        QVERIFY(std::abs(baked.per_100g.energy_kj - raw.per_100g.energy_kj * factor) < 1e-9);
    }

    // The cream a recipe loads into the free row is known to the label.
    void loaded_cream_is_on_the_label()
    {
        const Label label = shipped_label(u"Brusselse wafels"_s, u"EN"_s, 10.0);
        QCOMPARE(label.refusal, QString());
        QVERIFY2(ingredient_list_text(label, u"EN"_s).contains(u"CREAM"_s),
            qPrintable(ingredient_list_text(label, u"EN"_s)));
        QVERIFY(label.allergens.contains(u"milk"_s));
    }

    // ---- A free row counts by what the baker told of it, under its name.
    void free_row_counts_by_what_the_baker_told_data()
    {
        QTest::addColumn<QString>("told_for");
        QTest::addColumn<QStringList>("allergens");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("label_allergens");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("refusal");

        // Baguette (1715 g) and 100 g of walnuts, nothing lost, 1815 g: fat
        // 10.085 + 65.21 = 75.295 g, 4.148 per 100 g; saturates 1.586 +
        // 6.126 = 7.712 g, 0.42; carbohydrate 765.815 + 13.71 = 779.525 g,
        // 42.95; sugars 2.7 + 2.61 = 5.31 g, 0.29; fibre 28.215 + 6.7 =
        // 34.915 g, 1.92; protein 104.56 + 15.23 = 119.79 g, 6.60; sodium
        // 7803.3 + 2 mg, salt 1.075; kJ 37 x 4.148 + 17 x 42.95 + 17 x 6.60 +
        // 8 x 1.92 = 1011.2, kcal 239.4. Walnuts weigh more than the salt.
        const QString figures = u"1011 kJ / 239 kcal | 4.1 g | 0.4 g | 43 g | <0.5 g | 1.9 g | 6.6 g | 1.1 g"_s;
        QTest::newRow("walnuts, a nut: emphasised")
            << u"Walnoten"_s << QStringList{u"nuts:walnuts"_s}
            << u"Ingredients: WHEAT FLOUR, water, WALNOTEN, salt, yeast."_s
            << QStringList{u"gluten:wheat"_s, u"nuts:walnuts"_s} << figures << QString();
        QTest::newRow("told without allergens: none emphasised")
            << u"Walnoten"_s << QStringList{} << u"Ingredients: WHEAT FLOUR, water, Walnoten, salt, yeast."_s
            << QStringList{u"gluten:wheat"_s} << figures << QString();
        QTest::newRow("told under another name: refused")
            << u"Noten"_s << QStringList{u"nuts:walnuts"_s} << QString() << QStringList{} << QString()
            << u"Add the allergens of ' Walnoten ' or remove it."_s;
    }
    void free_row_counts_by_what_the_baker_told()
    {
        QFETCH(QString, told_for);
        QFETCH(QStringList, allergens);
        BakersFormula formula = shipped_formula(u"Stokbrood"_s);
        BakersFormula::Line nuts;
        nuts.name = u" Walnoten "_s; // the grid keeps what was typed
        nuts.grams = 100.0;
        nuts.extra_key = u"extra 1"_s;
        formula.lines.push_back(nuts);
        FreeRowLabel told;
        told.allergens = allergens;
        told.nutrients = {4.07, 15.23, 65.21, 6.126, 13.71, 2.61, 6.7, 2.0};
        const Label label
            = make_label(formula, shipped(), shipped_label_data(), u"EN"_s, 0.0, FreeRowLabels{{told_for, told}});

        QFETCH(QString, refusal);
        QCOMPARE(label.refusal, refusal);
        if (!refusal.isEmpty())
            return;
        QFETCH(QString, list);
        QFETCH(QStringList, label_allergens);
        QFETCH(QString, figures);
        QCOMPARE(ingredient_list_text(label, u"EN"_s), list);
        QCOMPARE(label.allergens, label_allergens);
        QCOMPARE(declared(label, u"EN"_s), figures);
    }

    // What the baker told is checked as the label data's figures are: each
    // from 0 to its bound, every allergen a key.
    void free_row_label_faults_data()
    {
        QTest::addColumn<QString>("which"); // a figure's attribute, or "allergen"
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("fault");
        QTest::newRow("fit") << u"fat"_s << 100.0 << QString();
        QTest::newRow("sodium of pure salt") << u"sodium-mg"_s << MOST_SODIUM_MG << QString();
        QTest::newRow("negative") << u"fat"_s << -0.01 << u"fat"_s;
        QTest::newRow("not a number") << u"water"_s << std::nan("") << u"water"_s;
        QTest::newRow("infinite") << u"sugars"_s << HUGE_VAL << u"sugars"_s;
        QTest::newRow("more than the whole") << u"protein"_s << 100.5 << u"protein"_s;
        QTest::newRow("sodium past pure salt") << u"sodium-mg"_s << 40000.5 << u"sodium-mg"_s;
        QTest::newRow("an unknown allergen") << u"allergen"_s << 0.0 << u"nuts:coconut"_s;
        QTest::newRow("gluten without its cereal") << u"allergen"_s << 0.0 << u"gluten"_s;
    }
    void free_row_label_faults()
    {
        QFETCH(QString, which);
        QFETCH(double, value);
        QFETCH(QString, fault);
        FreeRowLabel label;
        label.allergens = {u"milk"_s};
        label.nutrients.fibre = 3.0;
        for (const auto &[attribute, member, most] : NUTRIENT_FIELDS) {
            if (which == QLatin1String(attribute))
                label.nutrients.*member = value;
        }
        if (which == u"allergen"_s)
            label.allergens.append(fault);
        QCOMPARE(free_row_label_fault(label).value_or(QString()), fault);
    }

    // Every key the free row's page offers is a key the label data reads,
    // and each is named in every language.
    void every_offered_allergen_is_a_key_named_in_every_language()
    {
        const QStringList keys = allergen_keys();
        // Gluten is declared by its cereal; nuts may be named by kind or not.
        QVERIFY(!keys.contains(u"gluten"_s) && keys.contains(u"gluten:spelt"_s));
        QVERIFY(keys.contains(u"nuts"_s) && keys.contains(u"nuts:walnuts"_s));
        for (const QString &key : keys) {
            QVERIFY2(is_allergen_key(key), qPrintable(key));
            for (const QString &language : LANGUAGES)
                QVERIFY2(!label_text(language, u"allergen:"_s + key).isEmpty(), qPrintable(key + language));
        }
    }

    // ---- Refusals, in the label's language, naming what to do.
    void refuses_what_it_cannot_label_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("bake_loss");
        QTest::addColumn<bool>("free_row");
        QTest::addColumn<QString>("refusal");

        QTest::newRow("a free row of no known make-up, FR")
            << u"FR"_s << 10.0 << true << u"Ajoutez les allergènes de 'Graines de lin' ou retirez la ligne."_s;
        QTest::newRow("a free row of no known make-up, EN")
            << u"EN"_s << 10.0 << true << u"Add the allergens of 'Graines de lin' or remove it."_s;
        const QString loss
            = u"The bake loss must be a number from 0 to under 100 %, and no more than the water in the dough."_s;
        QTest::newRow("a loss of all the dough") << u"EN"_s << 100.0 << false << loss;
        QTest::newRow("a negative loss") << u"EN"_s << -1.0 << false << loss;
        QTest::newRow("a loss that is no number") << u"EN"_s << std::nan("") << false << loss;
        // 1715 g of baguette dough hold 808.98 g of water: 48 % is 823.2 g.
        QTest::newRow("more lost than the dough's water") << u"EN"_s << 48.0 << false << loss;
    }
    void refuses_what_it_cannot_label()
    {
        QFETCH(QString, language);
        QFETCH(double, bake_loss);
        QFETCH(bool, free_row);
        QFETCH(QString, refusal);

        BakersFormula formula = shipped_formula(u"Stokbrood"_s);
        if (free_row) {
            BakersFormula::Line seeds;
            seeds.name = u"Graines de lin"_s;
            seeds.grams = 50.0;
            seeds.extra_key = u"extra 2"_s;
            seeds.composition = Composition{};
            formula.lines.push_back(seeds);
        }
        const Label label = make_label(formula, shipped(), shipped_label_data(), language, bake_loss);
        QCOMPARE(label.refusal, refusal);
        QVERIFY(!label.ready());
        QString error;
        QVERIFY(!render_label_sheet({language, u"Pain"_s, {}, {}, 8, label}, &error));
        QCOMPARE(error, refusal);
    }

    // A figure the table does not give is never guessed: the label names the
    // row and the figure; only fibre, when missing, is left undeclared.
    void missing_figures_refuse_or_go_undeclared()
    {
        LabelData data = shipped_label_data();
        const BakersFormula formula = shipped_formula(u"Stokbrood"_s);
        data.ingredients.at(u"Bloem (g)"_s).nutrients->fibre.reset();
        const Label without_fibre = make_label(formula, shipped(), data, u"EN"_s, 0.0);
        QCOMPARE(without_fibre.refusal, QString());
        QVERIFY(!without_fibre.per_100g.fibre);

        data.ingredients.at(u"Bloem (g)"_s).nutrients->sugars.reset();
        QCOMPARE(make_label(formula, shipped(), data, u"FR"_s, 0.0).refusal,
            u"La table ne donne pas de Sucres pour 'Bloem (g)' : l'étiquette ne peut être calculée."_s);
        data.ingredients.at(u"Bloem (g)"_s).nutrients->fat.reset();
        QCOMPARE(make_label(formula, shipped(), data, u"DE"_s, 0.0).refusal,
            u"Die Tabelle nennt kein Fett für 'Bloem (g)': das Etikett kann nicht berechnet werden."_s);
    }

    // Amounts whose sums overflow give no figure, but words.
    void amounts_past_any_dough_refuse()
    {
        BakersFormula formula;
        for (qsizetype position : {0, 4}) // flour and water of the shipped list
            formula.lines.push_back({u"row"_s, 1e308, Composition::Role::Other, {}, 0.0, Composition::Yeast::None,
                position, {}, std::nullopt});
        const Label label = make_label(formula, shipped(), shipped_label_data(), u"EN"_s, 0.0);
        QCOMPARE(label.refusal, u"The dough's amounts are too large for a label."_s);
        QVERIFY(label.ingredients.empty());
    }

    // ---- Rounding, as the EU guidance on tolerances and rounding asks.
    void rounds_as_the_guidance_asks_data()
    {
        QTest::addColumn<int>("nutrient");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");

        const int fat = static_cast<int>(Nutrient::Fat);
        const int saturates = static_cast<int>(Nutrient::Saturates);
        const int salt = static_cast<int>(Nutrient::Salt);
        const int energy = static_cast<int>(Nutrient::Energy);
        QTest::newRow("fat from 10 g: whole grams") << fat << 10.0 << u"EN"_s << u"10"_s;
        QTest::newRow("fat 24.5 g rounds up") << fat << 24.5 << u"EN"_s << u"25"_s;
        QTest::newRow("fat under 10 g: one decimal") << fat << 9.94 << u"EN"_s << u"9.9"_s;
        QTest::newRow("fat 9.96 g reads 10.0") << fat << 9.96 << u"EN"_s << u"10.0"_s;
        QTest::newRow("fat just above 0.5 g") << fat << 0.51 << u"EN"_s << u"0.5"_s;
        QTest::newRow("fat of 0.5 g or less") << fat << 0.5 << u"EN"_s << u"<0.5"_s;
        QTest::newRow("fat with a decimal comma") << fat << 3.25 << u"DE"_s << u"3,3"_s;
        QTest::newRow("saturates above 0.1 g") << saturates << 0.15 << u"EN"_s << u"0.2"_s;
        QTest::newRow("saturates of 0.1 g or less") << saturates << 0.1 << u"FR"_s << u"<0,1"_s;
        QTest::newRow("saturates from 10 g") << saturates << 15.65 << u"EN"_s << u"16"_s;
        QTest::newRow("salt from 1 g: one decimal") << salt << 1.25 << u"EN"_s << u"1.3"_s;
        QTest::newRow("salt under 1 g: two decimals") << salt << 0.408 << u"EN"_s << u"0.41"_s;
        QTest::newRow("salt 0.995 g reads 1.00") << salt << 0.995 << u"EN"_s << u"1.00"_s;
        QTest::newRow("salt of 0.0125 g or less") << salt << 0.0125 << u"IT"_s << u"<0,01"_s;
        QTest::newRow("energy to the unit") << energy << 1019.5 << u"EN"_s << u"1020"_s;
    }
    void rounds_as_the_guidance_asks()
    {
        QFETCH(int, nutrient);
        QFETCH(double, value);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QCOMPARE(rounded_figure(static_cast<Nutrient>(nutrient), value, language), text);
    }

    // ---- The data: every shipped ingredient's allergens against the
    // fourteen groups, and every figure present.
    void shipped_ingredients_carry_their_allergens_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("allergens");

        const QStringList none;
        QTest::newRow("flour") << u"Bloem (g)"_s << QStringList{u"gluten:wheat"_s};
        QTest::newRow("wholemeal flour") << u"Volkorenmeel (g)"_s << QStringList{u"gluten:wheat"_s};
        QTest::newRow("rye flour") << u"Roggemeel (g)"_s << QStringList{u"gluten:rye"_s};
        QTest::newRow("spelt flour") << u"Speltmeel (g)"_s << QStringList{u"gluten:spelt"_s};
        QTest::newRow("water") << u"Water (ml)"_s << none;
        QTest::newRow("milk") << u"Melk (ml)"_s << QStringList{u"milk"_s};
        QTest::newRow("salt") << u"Zout (g)"_s << none;
        QTest::newRow("sugar") << u"Suiker (g)"_s << none;
        QTest::newRow("fresh yeast") << u"Verse gist (g)"_s << none;
        QTest::newRow("instant yeast") << u"Instantgist (g)"_s << none;
        QTest::newRow("butter") << u"Boter (g)"_s << QStringList{u"milk"_s};
        QTest::newRow("roll-in butter") << u"Boter om te toeren (g)"_s << QStringList{u"milk"_s};
        QTest::newRow("eggs") << u"Eieren (st.)"_s << QStringList{u"eggs"_s};
        QTest::newRow("oil") << u"Olie (ml)"_s << none;
        QTest::newRow("honey") << u"Honing (g)"_s << none;
        // The starter's allergens are those of its flour, through its parts.
        QTest::newRow("sourdough starter") << u"Desem (g)"_s << none;
        QTest::newRow("raisins") << u"Rozijnen (g)"_s << none;
        QTest::newRow("pearl sugar") << u"Parelsuiker (g)"_s << none;
    }
    void shipped_ingredients_carry_their_allergens()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, allergens);

        const auto found = shipped_label_data().ingredients.find(key);
        QVERIFY2(found != shipped_label_data().ingredients.end(), qPrintable(key));
        const LabelEntry &entry = found->second;
        QCOMPARE(entry.allergens, allergens);
        for (const QString &allergen : entry.allergens)
            QVERIFY(is_allergen_key(allergen));
        for (const QString &name : entry.names)
            QVERIFY2(!name.isEmpty() && !name.contains(u'('), qPrintable(key));
        if (entry.parts.empty()) {
            QVERIFY2(entry.nutrients && entry.source.startsWith(u"SR Legacy "_s), qPrintable(key));
            const Nutrients &n = *entry.nutrients;
            for (const std::optional<double> &figure :
                {n.water, n.protein, n.fat, n.saturates, n.carbohydrate, n.sugars, n.fibre, n.sodium_mg})
                QVERIFY2(figure.has_value(), qPrintable(key));
            // Sugars are measured apart from the carbohydrate by difference:
            // whole milk's 5.05 g exceed its 4.80 g, as the table has them.
            QVERIFY(*n.saturates <= *n.fat);
            QVERIFY(*n.water + *n.protein + *n.fat + *n.carbohydrate <= 100.5);
        }
    }

    // Every ingredient of the catalogue, and the cream, has label data.
    void every_catalogue_ingredient_is_known()
    {
        for (const QString &key : list_of(shipped().INGREDIENTS, KEY_LANGUAGE))
            QVERIFY2(shipped_label_data().ingredients.count(key) == 1, qPrintable(key));
        QVERIFY(shipped_label_data().cream);
        QCOMPARE(shipped_label_data().cream->allergens, QStringList{u"milk"_s});
    }

    void allergen_keys_are_the_fourteen_groups_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("known");
        QTest::newRow("gluten of a cereal") << u"gluten:oats"_s << true;
        QTest::newRow("gluten alone names no cereal") << u"gluten"_s << false;
        QTest::newRow("gluten of no cereal") << u"gluten:maize"_s << false;
        QTest::newRow("a nut") << u"nuts:walnuts"_s << true;
        QTest::newRow("nuts as a group") << u"nuts"_s << true;
        QTest::newRow("sulphites") << u"sulphites"_s << true;
        QTest::newRow("lupin") << u"lupin"_s << true;
        QTest::newRow("milk with a kind") << u"milk:cow"_s << false;
        QTest::newRow("not a group") << u"strawberries"_s << false;
    }
    void allergen_keys_are_the_fourteen_groups()
    {
        QFETCH(QString, key);
        QFETCH(bool, known);
        QCOMPARE(is_allergen_key(key), known);
    }

    // ---- The reader refuses a file it cannot trust.
    void label_file_faults_are_told_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault");

        const QByteArray names = "<name lang=\"EN\">x</name>";
        QTest::newRow("an unknown allergen")
            << QByteArray("<label-data><ingredient name=\"A\" allergens=\"milk gluten:maize\">" + names
                   + "<nutrients fat=\"1\"/></ingredient></label-data>")
            << u"gluten:maize is not an allergen"_s;
        QTest::newRow("a figure above 100 g") << QByteArray(
            "<label-data><ingredient name=\"A\">" + names + "<nutrients fat=\"101\"/></ingredient></label-data>")
                                              << u"101 is not a figure"_s;
        QTest::newRow("neither nutrients nor parts")
            << QByteArray("<label-data><ingredient name=\"A\">" + names + "</ingredient></label-data>")
            << u"A has neither nutrients nor parts"_s;
        // The data files' one reader keeps its guards for this file too.
        QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\">";
        for (char level = 'b'; level <= 'j'; ++level)
            bomb += "<!ENTITY " + QByteArray(1, level) + " \""
                + QByteArray(1, char(level - 1)).prepend('&').append(';').repeated(10) + "\">";
        bomb += "]><label-data><ingredient name=\"&j;\"/></label-data>";
        QTest::newRow("an entity expansion bomb") << bomb << u"amplification factor"_s;
        // A text from the file is cut in the message, so a box never lays
        // out megabytes.
        QTest::newRow("an allergen of 100,000 characters")
            << QByteArray("<label-data><ingredient name=\"A\" allergens=\"" + QByteArray(100'000, 'x') + "\">" + names
                   + "<nutrients fat=\"1\"/></ingredient></label-data>")
            << u"is not an allergen"_s;
        QTest::newRow("parts that make more than the whole") << QByteArray("<label-data><ingredient name=\"A\">" + names
            + "<part name=\"B\" share=\"0.6\"/><part name=\"C\" share=\"0.6\"/></ingredient></label-data>")
                                                             << u"the parts of A do not add up to 1"_s;
        QTest::newRow("no name in a language") << QByteArray(
            "<label-data><ingredient name=\"A\">" + names + "<nutrients fat=\"1\"/></ingredient></label-data>")
                                               << u"A has no name in NL"_s;
        QTest::newRow("a name in no known language") << QByteArray(
            "<label-data><ingredient name=\"A\"><name lang=\"XX\">x</name><nutrients "
            "fat=\"1\"/></ingredient></label-data>") << u"a name without a known lang"_s;
    }
    void label_file_faults_are_told()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);

        QTemporaryDir dir;
        write_temporary(dir, QString::fromLatin1(LABEL_FILE), content);
        try {
            read_label_data(dir.path());
            QFAIL("the file was read");
        } catch (const DataFileError &error) {
            QVERIFY2(error.error.contains(fault), qPrintable(error.error.left(300)));
            QVERIFY(error.message().size() <= 1100);
            QCOMPARE(error.file, QString::fromLatin1(LABEL_FILE));
        }
    }

    void missing_label_file_is_told()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(DataFileError, read_label_data(dir.path()));
    }

    // ---- The sheet: eight croissant labels on A4, read back in two languages.
    void label_sheet_reads_back_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("bold_words");
        QTest::addColumn<QStringList>("table");

        QTest::newRow("FR") << u"FR"_s
                            << QStringList{u"Ingrédients :"_s, u"Déclaration nutritionnelle pour 100 g"_s,
                                   u"Peut contenir : sésame"_s, u"Poids net : 80 g"_s,
                                   u"À consommer de préférence avant le :"_s}
                            << QStringList{u"farine"_s, u"blé"_s, u"beurre"_s, u"lait"_s}
                            << QStringList{u"Énergie 1829 kJ / 438 kcal"_s, u"Matières grasses 25 g"_s,
                                   u"dont acides gras saturés 16 g"_s, u"Sel 1,0 g"_s};
        QTest::newRow("DE") << u"DE"_s
                            << QStringList{u"Zutaten:"_s, u"Nährwertangaben je 100 g"_s, u"Kann enthalten: Sesam"_s,
                                   u"Nettogewicht: 80 g"_s, u"Mindestens haltbar bis:"_s}
                            << QStringList{u"Weizenmehl"_s, u"Butter"_s, u"Milch"_s}
                            << QStringList{u"Energie 1829 kJ / 438 kcal"_s, u"Fett 25 g"_s,
                                   u"davon gesättigte Fettsäuren 16 g"_s, u"Salz 1,0 g"_s};
    }
    void label_sheet_reads_back()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, bold_words);
        QFETCH(QStringList, table);

        const Label label = shipped_label(u"Croissantdeeg"_s, language, 15.0);
        const QString may_contain = language == u"FR" ? u"sésame"_s : u"Sesam"_s;
        QString error;
        const std::optional<QByteArray> pdf
            = render_label_sheet({language, u"Croissant"_s, may_contain, u"80"_s, 8, label}, &error);
        QVERIFY2(pdf, qPrintable(error));
        QTemporaryDir dir;
        const QString path = write_temporary(dir, u"labels.pdf"_s, *pdf);

        QString problem;
        const QString text
            = QString::fromUtf8(run_tool(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s}, problem)).simplified();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (const QString &heading : headings)
            QCOMPARE(text.count(heading), 8);
        for (const QString &row : table)
            QCOMPARE(text.count(row), 8);

        const QList<QPair<QString, QString>> words = drawn_words(path);
        QVERIFY(!words.isEmpty());
        for (const QString &word : bold_words)
            QVERIFY2(words.contains({u"Helvetica-Bold"_s, word}), qPrintable(word));
        // Sugar is no allergen, and the commas between names are never bold.
        const QString sugar = language == u"FR" ? u"sucre"_s : u"Zucker"_s;
        QVERIFY(words.contains({u"Helvetica"_s, sugar}));
        QVERIFY(!words.contains({u"Helvetica-Bold"_s, sugar}));
        QVERIFY(words.contains({u"Helvetica"_s, u","_s}));
        QVERIFY(!words.contains({u"Helvetica-Bold"_s, u","_s}));
        QCOMPARE(font_list(path),
            (QStringList{u"Helvetica | Type 1 | WinAnsi | embedded no"_s,
                u"Helvetica-Bold | Type 1 | WinAnsi | embedded no"_s}));
    }

    // Each word lies inside the box of its label, for any count per page.
    void every_label_stays_within_its_box_data()
    {
        QTest::addColumn<int>("per_page");
        QTest::newRow("one") << 1;
        QTest::newRow("eight") << 8;
        QTest::newRow("sixteen") << 16;
    }
    void every_label_stays_within_its_box()
    {
        QFETCH(int, per_page);
        const Label label = shipped_label(u"Desembrood"_s, u"IT"_s, 12.0);
        const std::optional<QByteArray> pdf
            = render_label_sheet({u"IT"_s, u"Pane a lievito madre"_s, {}, u"750"_s, per_page, label});
        QVERIFY(pdf);
        QTemporaryDir dir;
        const QString path = write_temporary(dir, u"labels.pdf"_s, *pdf);
        QString problem;
        const QString xhtml = QString::fromUtf8(run_tool(u"pdftotext"_s, {u"-bbox"_s, path, u"-"_s}, problem));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        // The boxes as the sheet rules them, 20 pt from the edges, 8 pt apart.
        const int columns = per_page == 1 ? 1 : 2;
        const int rows = (per_page + columns - 1) / columns;
        const double width = (595.28 - 40 - (columns - 1) * 8) / columns;
        const double height = (841.89 - 40 - (rows - 1) * 8) / rows;
        static const QRegularExpression word(
            uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re"_s);
        QList<int> words_in_box(per_page, 0);
        for (const QRegularExpressionMatch &m : word.globalMatch(xhtml)) {
            const double x_min = m.captured(1).toDouble(), y_min = m.captured(2).toDouble();
            const double x_max = m.captured(3).toDouble(), y_max = m.captured(4).toDouble();
            const int column = static_cast<int>((x_min - 20) / (width + 8));
            const int row = static_cast<int>((y_min - 20) / (height + 8));
            const double left = 20 + column * (width + 8), top = 20 + row * (height + 8);
            QVERIFY2(x_max <= left + width && y_max <= top + height && row < rows, qPrintable(m.captured(0)));
            ++words_in_box[row * columns + column];
        }
        for (int count : words_in_box)
            QCOMPARE(count, words_in_box[0]);
        QVERIFY(words_in_box[0] > 30);
    }

    void too_many_labels_per_page_are_refused()
    {
        const Label label = shipped_label(u"Stokbrood"_s, u"EN"_s, 12.0);
        QString error;
        QVERIFY(!render_label_sheet({u"EN"_s, u"Baguette"_s, {}, {}, 25, label}, &error));
        QCOMPARE(error, u"From 1 to 24 labels per page."_s);
    }
};

QTEST_GUILESS_MAIN(LabelTest)
#include "test_label.moc"
