// The baker's formula worked out by hand for a few doughs.

#include "formula/bakers_formula.h"

#include <QTest>

using namespace corvalen;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::vector<FormulaRow>)

namespace {

// What a gram of each is made of, as the shipped data states it.
Composition share(double flour, double water, double fat = 0, double sugar = 0, double salt = 0)
{
    return {flour, water, fat, sugar, salt, Composition::Yeast::None};
}
const Composition FLOUR = share(1, 0);
const Composition WATER = share(0, 1);
const Composition SALT = share(0, 0, 0, 0, 1);
const Composition SUGAR = share(0, 0, 0, 1);
const Composition BUTTER = share(0, 0.16, 0.82);
const Composition MILK = share(0, 0.87, 0.035, 0.048);
const Composition EGG = share(0, 0.75, 0.10);
const Composition STARTER = share(0.5, 0.5);
const Composition FRESH_YEAST{0, 0, 0, 0, 0, Composition::Yeast::Fresh};

QString shown(const std::optional<double> &percent)
{
    return percent ? percent_text(*percent) : u"none"_s;
}

} // namespace

class TestFormula : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formula_of_a_dough_data()
    {
        QTest::addColumn<std::vector<FormulaRow>>("rows");
        QTest::addColumn<QStringList>("lines"); // names of the rows that hold an amount
        QTest::addColumn<double>("flour");
        QTest::addColumn<double>("dough_weight");
        // hydration, salt, yeast, sugar, fat and pre-fermented flour, in % of the flour
        QTest::addColumn<QStringList>("percentages");

        QTest::newRow("white bread") << std::vector<FormulaRow>{{u"Farine (g)"_s, 1000, FLOUR},
            {u"Eau (ml)"_s, 600, WATER}, {u"Levure fraîche (g)"_s, 25, FRESH_YEAST}, {u"Sel (g)"_s, 20, SALT},
            {u"Sucre (g)"_s, 10, SUGAR}, {u"Beurre (g)"_s, 20, BUTTER}, {u"Lait (ml)"_s, 0, MILK}}
                                     << QStringList{u"Farine (g)"_s, u"Eau (ml)"_s, u"Levure fraîche (g)"_s,
                                            u"Sel (g)"_s, u"Sucre (g)"_s, u"Beurre (g)"_s}
                                     << 1000.0 << 1675.0
                                     << QStringList{u"60.3"_s, u"2.0"_s, u"2.5"_s, u"1.0"_s, u"1.6"_s, u"0.0"_s};
        // Milk at 1.03 g/ml and six eggs of 50 g, as the total counts them:
        // the eggs and the butter bring most of the water.
        QTest::newRow("brioche") << std::vector<FormulaRow>{{u"Flour (g)"_s, 500, FLOUR}, {u"Milk (ml)"_s, 51.5, MILK},
            {u"Eggs (pc)"_s, 300, EGG}, {u"Butter (g)"_s, 250, BUTTER}, {u"Sugar (g)"_s, 60, SUGAR},
            {u"Salt (g)"_s, 10, SALT}, {u"Fresh yeast (g)"_s, 20, FRESH_YEAST}}
                                 << QStringList{u"Flour (g)"_s, u"Milk (ml)"_s, u"Eggs (pc)"_s, u"Butter (g)"_s,
                                        u"Sugar (g)"_s, u"Salt (g)"_s, u"Fresh yeast (g)"_s}
                                 << 500.0 << 1191.5
                                 << QStringList{u"62.0"_s, u"2.0"_s, u"4.0"_s, u"12.5"_s, u"47.4"_s, u"0.0"_s};
        QTest::newRow("sourdough: the starter's flour is flour")
            << std::vector<FormulaRow>{{u"Bloem (g)"_s, 900, FLOUR}, {u"Desem (g)"_s, 200, STARTER},
                   {u"Water (ml)"_s, 630, WATER}, {u"Zout (g)"_s, 20, SALT}}
            << QStringList{u"Bloem (g)"_s, u"Desem (g)"_s, u"Water (ml)"_s, u"Zout (g)"_s} << 1000.0 << 1750.0
            << QStringList{u"73.0"_s, u"2.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"10.0"_s};
        QTest::newRow("no flour: no percentages")
            << std::vector<FormulaRow>{{u"Eau (ml)"_s, 100, WATER}, {u"Sucre (g)"_s, 50, SUGAR}}
            << QStringList{u"Eau (ml)"_s, u"Sucre (g)"_s} << 0.0 << 150.0
            << QStringList{u"none"_s, u"none"_s, u"none"_s, u"none"_s, u"none"_s, u"none"_s};
        QTest::newRow("rows without composition count only in the weight")
            << std::vector<FormulaRow>{{u"Farine (g)"_s, 100, FLOUR}, {u"Raisins (g)"_s, 40, std::nullopt},
                   {u"cannelle"_s, 2, std::nullopt}}
            << QStringList{u"Farine (g)"_s, u"Raisins (g)"_s, u"cannelle"_s} << 100.0 << 142.0
            << QStringList{u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s};
        QTest::newRow("a row that does not read weighs 0 and is not listed")
            << std::vector<FormulaRow>{{u"Farine (g)"_s, 100, FLOUR}, {u"Eau (ml)"_s, 0, WATER}}
            << QStringList{u"Farine (g)"_s} << 100.0 << 100.0
            << QStringList{u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s};
        QTest::newRow("1e308 twice: no infinity is shown")
            << std::vector<FormulaRow>{{u"Farine (g)"_s, 1e308, FLOUR}, {u"Eau (ml)"_s, 1e308, WATER},
                   {u"Sel (g)"_s, 1e308, SALT}}
            << QStringList{u"Farine (g)"_s, u"Eau (ml)"_s, u"Sel (g)"_s} << 1e308
            << std::numeric_limits<double>::infinity()
            << QStringList{u"none"_s, u"none"_s, u"none"_s, u"none"_s, u"none"_s, u"none"_s};
    }

    void formula_of_a_dough()
    {
        QFETCH(std::vector<FormulaRow>, rows);
        QFETCH(QStringList, lines);
        QFETCH(double, flour);
        QFETCH(double, dough_weight);
        QFETCH(QStringList, percentages);
        const BakersFormula formula = compute_formula(rows);
        QStringList names;
        for (const BakersFormula::Line &line : formula.lines)
            names << line.name;
        QCOMPARE(names, lines);
        QCOMPARE(formula.flour, flour);
        QCOMPARE(formula.dough_weight, dough_weight);
        const QStringList figures{shown(formula.hydration()), shown(formula.percent_of_flour(formula.salt)),
            shown(formula.percent_of_flour(formula.yeast)), shown(formula.percent_of_flour(formula.sugar)),
            shown(formula.percent_of_flour(formula.fat)), shown(formula.percent_of_flour(formula.prefermented_flour))};
        QCOMPARE(figures, percentages);
    }

    void shipped_recipes_read_as_their_formula_data()
    {
        QTest::addColumn<QString>("recipe"); // NL name
        QTest::addColumn<QString>("hydration");
        QTest::addColumn<QString>("salt");
        QTest::newRow("white bread") << u"Witbrood"_s << u"60.3"_s << u"2.0"_s;
        QTest::newRow("brioche: eggs and butter bring water") << u"Brioche"_s << u"62.6"_s << u"2.0"_s;
        QTest::newRow("sourdough: the starter's flour counts") << u"Desembrood"_s << u"70.9"_s << u"2.0"_s;
    }

    void shipped_recipes_read_as_their_formula()
    {
        QFETCH(QString, recipe);
        QFETCH(QString, hydration);
        QFETCH(QString, salt);
        // The shipped files, read as the program reads them, in NL.
        const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
        const RecipeTable *amounts = catalogue.RECIPES.find(recipe);
        QVERIFY(amounts);
        GridSnapshot grid;
        const NameList &names = *catalogue.INGREDIENTS.find(u"NL"_s);
        for (qsizetype i = 0; i < names.size(); ++i)
            grid.rows.push_back({i, {}, names[i], QString::number(amounts->value(names[i], 0.0), 'g', 17)});
        const BakersFormula formula = formula_of_grid(grid, catalogue, u"NL"_s, *catalogue.CONVERSIONS.find(u"NL"_s));
        QCOMPARE(shown(formula.hydration()), hydration);
        QCOMPARE(shown(formula.percent_of_flour(formula.salt)), salt);
    }

    void mixer_loads_data()
    {
        QTest::addColumn<double>("dough_weight"); // g
        QTest::addColumn<double>("capacity"); // kg
        QTest::addColumn<int>("loads"); // 0 for none
        QTest::newRow("white bread in a 0.8 kg mixer") << 1675.0 << 0.8 << 3;
        QTest::newRow("exactly two loads") << 1600.0 << 0.8 << 2;
        QTest::newRow("an empty grid still takes one") << 0.0 << 5.0 << 1;
        QTest::newRow("no capacity") << 1675.0 << 0.0 << 0;
        QTest::newRow("a negative capacity") << 1675.0 << -2.0 << 0;
        QTest::newRow("an overflowed dough") << std::numeric_limits<double>::infinity() << 5.0 << 0;
        QTest::newRow("more loads than a count holds") << 1e300 << 1e-300 << 0;
    }

    void mixer_loads()
    {
        QFETCH(double, dough_weight);
        QFETCH(double, capacity);
        QFETCH(int, loads);
        QCOMPARE(corvalen::mixer_loads(dough_weight, capacity).value_or(0), loads);
    }
};

QTEST_GUILESS_MAIN(TestFormula)
#include "test_formula.moc"
