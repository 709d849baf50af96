// The baker's formula worked out by hand for a few doughs, and read from the
// shipped recipes as the program loads them.

#include "catalogue/numbers.h"
#include "formula/bakers_formula.h"
#include "formula/figures.h"
#include "recipes/recipe_loading.h"
#include "weights/weights.h"

#include "support/shipped_grids.h"

#include <QTest>

#include <algorithm>

using namespace corvalen;
using namespace Qt::StringLiterals;
using namespace corvalen::testing;

Q_DECLARE_METATYPE(std::vector<FormulaRow>)

namespace {

using Role = Composition::Role;

// What a gram of each is made of, and how a baker counts it, as the shipped
// data states it.
Composition share(Role role, double flour, double water, double fat = 0, double sugar = 0, double salt = 0)
{
    Composition c{flour, water, fat, sugar, salt, Composition::Yeast::None};
    c.role = role;
    return c;
}
Composition yeast(Composition::Yeast kind)
{
    Composition c;
    c.yeast = kind;
    return c;
}
const Composition FLOUR = share(Role::Flour, 1, 0);
const Composition WATER = share(Role::Liquid, 0, 1);
const Composition MILK = share(Role::Liquid, 0, 0.87, 0.035, 0.048);
const Composition CREAM = share(Role::Liquid, 0, 0.59, 0.35, 0.03);
const Composition SALT = share(Role::Other, 0, 0, 0, 0, 1);
const Composition SUGAR = share(Role::Sweetener, 0, 0, 0, 1);
const Composition HONEY = share(Role::Sweetener, 0, 0.17, 0, 0.82);
const Composition BUTTER = share(Role::Fat, 0, 0.16, 0.82);
const Composition OIL = share(Role::Fat, 0, 0, 1);
const Composition ROLL_IN = share(Role::RollIn, 0, 0.16, 0.82);
const Composition EGG = share(Role::Other, 0, 0.76, 0.095);
const Composition STARTER = share(Role::Starter, 0.5, 0.5);
const Composition PEARL_SUGAR = share(Role::Inclusion, 0, 0);
const Composition FRESH = yeast(Composition::Yeast::Fresh);
const Composition INSTANT = yeast(Composition::Yeast::Dry);

QString shown(const std::optional<double> &percent)
{
    return percent ? percent_text(*percent) : u"—"_s;
}

QString shown(const std::optional<int> &whole)
{
    return whole ? QString::number(*whole) : u"—"_s;
}

// The figures a baker checks first: sugar added, fat as weighed, roll-in of
// the flour and of the base dough, fresh-yeast equivalent, hydration of the
// base dough and Teigausbeute, as the window writes them.
QStringList trade_figures(const BakersFormula &f)
{
    return {shown(f.percent_of_flour(f.sugar_added)), shown(f.percent_of_flour(f.fat_as_weighed)),
        shown(f.roll_in_percent_of_flour()), shown(f.roll_in_percent_of_base_dough()),
        shown(f.percent_of_flour(f.fresh_equivalent())), shown(f.hydration()), shown(f.dough_yield())};
}

// Every figure the formula shows, each as it is written: a switch of
// language may change the names and nothing else.
QStringList every_figure(const BakersFormula &f)
{
    QStringList figures = trade_figures(f);
    for (const double grams : {f.dough_weight, f.base_dough_weight, f.flour_from_sack, f.starter_flour, f.starter_water,
             f.total_flour, f.prefermented_flour, f.base_dough_water, f.liquid, f.sugar_added, f.fat_as_weighed,
             f.roll_in, f.fresh_yeast, f.instant_yeast, f.fresh_equivalent(), f.salt, f.inclusions})
        figures << total_text(grams) << shown(f.percent_of_flour(grams));
    figures << shown(f.starter_percent()) << f.kind << QString::number(f.is_dough);
    for (const BakersFormula::Line &line : f.lines)
        figures << total_text(line.grams) << shown(line.percent) << QString::number(int(line.role));
    for (const double capacity : {0.8, 1.0, 5.0}) {
        const std::optional<MixerPlan> plan = mixer_plan(f, capacity);
        figures << QString::number(plan ? plan->loads : 0);
        if (plan) {
            for (const BakersFormula::Line &line : plan->per_load)
                figures << total_text(line.grams);
        }
    }
    return figures;
}

bool shipped_data_has_roles_and_kinds()
{
    const Catalogue &catalogue = shipped();
    const bool roles = std::any_of(catalogue.COMPOSITIONS.begin(), catalogue.COMPOSITIONS.end(),
        [](const std::optional<Composition> &c) { return c && c->role == Role::Flour; });
    return roles && !catalogue.RECIPE_KINDS.empty();
}

// A language switch as the controller makes it: each row keeps its amount
// under its ingredient's new name, the free rows take the new language's
// default names and are summed first; the cream row stays the cream row.
GridSnapshot switched(const GridSnapshot &grid, const Catalogue &catalogue, const QString &language)
{
    const NameList &names = list_of(catalogue.INGREDIENTS, language);
    GridSnapshot after = grid;
    int n = 0;
    for (GridRow &row : after.rows)
        row.name = row.is_extra() ? default_extra_name(language, ++n) : names.at(row.position);
    after.extras_summed_first = true;
    return after;
}

BakersFormula shipped_formula(const GridSnapshot &grid, const QString &language, const QString &recipe_nl)
{
    const Catalogue &catalogue = shipped();
    return formula_of_grid(
        grid, catalogue, *catalogue.CONVERSIONS.find(language), {catalogue.RECIPE_KINDS.value(recipe_nl), 100.0});
}

} // namespace

class TestFormula : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void figures_as_the_trade_counts_them_data()
    {
        QTest::addColumn<std::vector<FormulaRow>>("rows");
        QTest::addColumn<QString>("kind");
        // sugar added, fat as weighed, roll-in % of flour, roll-in % of the
        // base dough, fresh equivalent (all % of flour), hydration of the
        // base dough, TA
        QTest::addColumn<QStringList>("figures");

        // Butter's water counts in the hydration: 600 + 20 x 0.16 = 603.2.
        QTest::newRow("white bread") << std::vector<FormulaRow>{{u"Flour (g)"_s, 1000, FLOUR},
            {u"Water (ml)"_s, 600, WATER}, {u"Fresh yeast (g)"_s, 25, FRESH}, {u"Salt (g)"_s, 20, SALT},
            {u"Sugar (g)"_s, 10, SUGAR}, {u"Butter (g)"_s, 20, BUTTER}}
                                     << u"bread"_s
                                     << QStringList{
                                            u"1.0"_s, u"2.0"_s, u"0.0"_s, u"0.0"_s, u"2.5"_s, u"60.3"_s, u"160"_s};
        // Butter 250 g on 500 g of flour is "butter 50 %", not its fat share
        // plus the eggs' and milk's (47.1). Water: 51.5 x 0.87 + 300 x 0.76
        // + 250 x 0.16 = 312.8; TA counts the milk alone: (500 + 51.5) / 5.
        QTest::newRow("brioche") << std::vector<FormulaRow>{{u"Flour (g)"_s, 500, FLOUR}, {u"Milk (ml)"_s, 51.5, MILK},
            {u"Fresh yeast (g)"_s, 20, FRESH}, {u"Salt (g)"_s, 10, SALT}, {u"Sugar (g)"_s, 60, SUGAR},
            {u"Butter (g)"_s, 250, BUTTER}, {u"Eggs (pc)"_s, 300, EGG}}
                                 << u"enriched"_s
                                 << QStringList{
                                        u"12.0"_s, u"50.0"_s, u"0.0"_s, u"0.0"_s, u"4.0"_s, u"62.6"_s, u"110"_s};
        // The détrempe: 140 + 128.75 x 0.87 + 40 x 0.16 = 258.4 g of water
        // on 500 g (51.7, not 59.7 with the roll-in's); roll-in 250 g on a
        // base dough of 1143.75 - 250 = 893.75 g is 28.0 %.
        QTest::newRow("croissant: roll-in on its own line")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 500, FLOUR}, {u"Water (ml)"_s, 140, WATER},
                   {u"Milk (ml)"_s, 128.75, MILK}, {u"Fresh yeast (g)"_s, 20, FRESH}, {u"Salt (g)"_s, 10, SALT},
                   {u"Sugar (g)"_s, 55, SUGAR}, {u"Butter (g)"_s, 40, BUTTER}, {u"Roll-in butter (g)"_s, 250, ROLL_IN}}
            << u"enriched"_s << QStringList{u"11.0"_s, u"8.0"_s, u"50.0"_s, u"28.0"_s, u"4.0"_s, u"51.7"_s, u"154"_s};
        // 7 g instant is 0.7 %, worth 21 g of fresh: 2.1 %. Oil 60 ml at
        // 0.91 g/ml is 54.6 g.
        QTest::newRow("focaccia: instant yeast as fresh")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 1000, FLOUR}, {u"Water (ml)"_s, 750, WATER},
                   {u"Instant dry yeast (g)"_s, 7, INSTANT}, {u"Salt (g)"_s, 22, SALT}, {u"Oil (ml)"_s, 54.6, OIL}}
            << u"bread"_s << QStringList{u"0.0"_s, u"5.5"_s, u"0.0"_s, u"0.0"_s, u"2.1"_s, u"75.0"_s, u"175"_s};
        QTest::newRow("choux: no hydration, no TA")
            << std::vector<FormulaRow>{{u"Water (ml)"_s, 250, WATER}, {u"Milk (ml)"_s, 257.5, MILK},
                   {u"Butter (g)"_s, 220, BUTTER}, {u"Salt (g)"_s, 6, SALT}, {u"Sugar (g)"_s, 10, SUGAR},
                   {u"Flour (g)"_s, 280, FLOUR}, {u"Eggs (pc)"_s, 500, EGG}}
            << u"choux"_s << QStringList{u"3.6"_s, u"78.6"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"—"_s, u"—"_s};
        // A 100 % starter of 720 g brings 360 g of flour and 360 g of
        // water: 1000 g of flour, (430 + 360) / 10 = 79.0, TA 179. The
        // fresh yeast is under 1 %: two decimals.
        QTest::newRow("rye bread: the starter's flour and water")
            << std::vector<FormulaRow>{{u"Rye flour (g)"_s, 540, FLOUR}, {u"Flour (g)"_s, 100, FLOUR},
                   {u"Water (ml)"_s, 430, WATER}, {u"Sourdough starter (g)"_s, 720, STARTER},
                   {u"Fresh yeast (g)"_s, 8, FRESH}, {u"Salt (g)"_s, 18, SALT}}
            << u"bread"_s << QStringList{u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.80"_s, u"79.0"_s, u"179"_s};
        // 1030 g of milk holds 49.4 g of lactose: that is no sugar added
        // (it read 9.9 %).
        QTest::newRow("pancake batter: milk brings no added sugar")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 500, FLOUR}, {u"Milk (ml)"_s, 1030, MILK},
                   {u"Salt (g)"_s, 5, SALT}, {u"Butter (g)"_s, 50, BUTTER}, {u"Eggs (pc)"_s, 200, EGG}}
            << u"batter"_s << QStringList{u"0.0"_s, u"10.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"—"_s, u"—"_s};
        QTest::newRow("sponge: no hydration")
            << std::vector<FormulaRow>{{u"Eggs (pc)"_s, 400, EGG}, {u"Sugar (g)"_s, 250, SUGAR},
                   {u"Flour (g)"_s, 250, FLOUR}}
            << u"sponge"_s << QStringList{u"100.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"—"_s, u"—"_s};
        // Pearl sugar stays whole: an inclusion, not 300 g of sugar. Honey
        // is 82 % sugar: 25 g add 20.5 g, (16 + 20.5) / 8 = 4.6.
        QTest::newRow("pearl sugar is no sugar, honey's sugar is")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 800, FLOUR}, {u"Milk (ml)"_s, 400, MILK},
                   {u"Sugar (g)"_s, 16, SUGAR}, {u"Honey (g)"_s, 25, HONEY}, {u"Pearl sugar (g)"_s, 300, PEARL_SUGAR}}
            << u"enriched"_s << QStringList{u"4.6"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"44.0"_s, u"150"_s};
        // The German definition: flour plus pourable liquid as weighed.
        QTest::newRow("TA of 1 kg flour and 550 g milk is 155")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 1000, FLOUR}, {u"Milk (ml)"_s, 550, MILK}} << QString()
            << QStringList{u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"47.9"_s, u"155"_s};
        // Cream pours: it counts in the TA as weighed and its water in the
        // hydration, its fat not as fat weighed.
        QTest::newRow("cream is a liquid")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 500, FLOUR}, {u"Water (ml)"_s, 200, WATER},
                   {u"Cream (g)"_s, 100, CREAM}}
            << QString() << QStringList{u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"51.8"_s, u"160"_s};
        QTest::newRow("a grid no recipe filled is a dough")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 100, FLOUR}, {u"Water (ml)"_s, 65, WATER}} << QString()
            << QStringList{u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"65.0"_s, u"165"_s};
        QTest::newRow("no flour: no percentages")
            << std::vector<FormulaRow>{{u"Water (ml)"_s, 100, WATER}, {u"Sugar (g)"_s, 50, SUGAR}} << QString()
            << QStringList{u"—"_s, u"—"_s, u"—"_s, u"0.0"_s, u"—"_s, u"—"_s, u"—"_s};
        // A free row or an ingredient without composition has no role.
        QTest::newRow("rows without composition count only in the weight")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 100, FLOUR}, {u"cinnamon"_s, 2, std::nullopt}} << QString()
            << QStringList{u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"100"_s};
        QTest::newRow("1e308 twice: no infinity is shown")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 1e308, FLOUR}, {u"Water (ml)"_s, 1e308, WATER}} << QString()
            << QStringList{u"—"_s, u"—"_s, u"—"_s, u"—"_s, u"—"_s, u"—"_s, u"—"_s};
    }

    void figures_as_the_trade_counts_them()
    {
        QFETCH(std::vector<FormulaRow>, rows);
        QFETCH(QString, kind);
        QFETCH(QStringList, figures);
        QCOMPARE(trade_figures(compute_formula(rows, {kind, 100.0})), figures);
    }

    void weights_of_the_dough_data()
    {
        QTest::addColumn<std::vector<FormulaRow>>("rows");
        QTest::addColumn<QStringList>("lines"); // the rows that hold an amount
        // dough, base dough, flour from the sack, total flour, salt (g)
        QTest::addColumn<QList<double>>("grams");

        QTest::newRow("croissant: the base dough leaves the roll-in out")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 500, FLOUR}, {u"Water (ml)"_s, 268.75, WATER},
                   {u"Salt (g)"_s, 10, SALT}, {u"Butter (g)"_s, 115, BUTTER}, {u"Roll-in butter (g)"_s, 250, ROLL_IN}}
            << QStringList{u"Flour (g)"_s, u"Water (ml)"_s, u"Salt (g)"_s, u"Butter (g)"_s, u"Roll-in butter (g)"_s}
            << QList<double>{1143.75, 893.75, 500, 500, 10};
        QTest::newRow("rye bread: total flour takes the starter's")
            << std::vector<FormulaRow>{{u"Rye flour (g)"_s, 540, FLOUR}, {u"Flour (g)"_s, 100, FLOUR},
                   {u"Sourdough starter (g)"_s, 720, STARTER}, {u"Salt (g)"_s, 18, SALT}}
            << QStringList{u"Rye flour (g)"_s, u"Flour (g)"_s, u"Sourdough starter (g)"_s, u"Salt (g)"_s}
            << QList<double>{1378, 1378, 640, 1000, 18};
        QTest::newRow("a row that does not read weighs 0 and is not listed")
            << std::vector<FormulaRow>{{u"Flour (g)"_s, 100, FLOUR}, {u"Water (ml)"_s, 0, WATER}}
            << QStringList{u"Flour (g)"_s} << QList<double>{100, 100, 100, 100, 0};
    }

    void weights_of_the_dough()
    {
        QFETCH(std::vector<FormulaRow>, rows);
        QFETCH(QStringList, lines);
        QFETCH(QList<double>, grams);
        const BakersFormula f = compute_formula(rows);
        QStringList names;
        for (const BakersFormula::Line &line : f.lines)
            names << line.name;
        QCOMPARE(names, lines);
        QCOMPARE((QList<double>{f.dough_weight, f.base_dough_weight, f.flour_from_sack, f.total_flour, f.salt}), grams);
    }

    // A levain dur or a lievito madre holds far less water than a liquid
    // levain; the hydration typed decides the split.
    void starter_splits_by_its_hydration_data()
    {
        QTest::addColumn<double>("hydration");
        // of which flour, of which water (g), starter row %, pre-fermented
        // flour %, hydration of the dough, TA
        QTest::addColumn<QStringList>("figures");

        // 720 g as 360 + 360: 1000 g of flour, the starter 720 / 640 of the
        // flour from the sack.
        QTest::newRow("liquid levain, 100 %")
            << 100.0 << QStringList{u"360.0 g"_s, u"360.0 g"_s, u"112.5"_s, u"36.0"_s, u"79.0"_s, u"179"_s};
        // 720 x 100 / 150 = 480 flour, 240 water: (430 + 240) / 1120.
        QTest::newRow("levain dur, 50 %")
            << 50.0 << QStringList{u"480.0 g"_s, u"240.0 g"_s, u"112.5"_s, u"42.9"_s, u"59.8"_s, u"160"_s};
        // 720 x 100 / 160 = 450, 270: (430 + 270) / 1090.
        QTest::newRow("lievito madre, 60 %")
            << 60.0 << QStringList{u"450.0 g"_s, u"270.0 g"_s, u"112.5"_s, u"41.3"_s, u"64.2"_s, u"164"_s};
        QTest::newRow("a negative hydration shows nothing")
            << -10.0 << QStringList{u"nan g"_s, u"nan g"_s, u"—"_s, u"—"_s, u"—"_s, u"—"_s};
    }

    void starter_splits_by_its_hydration()
    {
        QFETCH(double, hydration);
        QFETCH(QStringList, figures);
        const std::vector<FormulaRow> rye{{u"Rye flour (g)"_s, 540, FLOUR}, {u"Flour (g)"_s, 100, FLOUR},
            {u"Water (ml)"_s, 430, WATER}, {u"Sourdough starter (g)"_s, 720, STARTER}};
        const BakersFormula f = compute_formula(rye, {u"bread"_s, hydration});
        const QStringList got{QString::number(f.starter_flour, 'f', 1) + u" g"_s,
            QString::number(f.starter_water, 'f', 1) + u" g"_s, shown(f.lines.at(3).percent),
            shown(f.percent_of_flour(f.prefermented_flour)), shown(f.hydration()), shown(f.dough_yield())};
        QCOMPARE(got, figures);
    }

    void starter_hydration_without_a_starter_changes_nothing()
    {
        const std::vector<FormulaRow> bread{{u"Flour (g)"_s, 1000, FLOUR}, {u"Water (ml)"_s, 650, WATER}};
        QCOMPARE(trade_figures(compute_formula(bread, {{}, -1.0})), trade_figures(compute_formula(bread)));
    }

    void kinds_that_are_no_dough_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dough");
        QTest::newRow("none") << QString() << true;
        for (const char *kind : {"bread", "enriched", "savoury pastry", "sweet pastry", "puff pastry", "waffle"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << true;
        for (const char *kind : {"choux", "batter", "sponge"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << false;
    }

    void kinds_that_are_no_dough()
    {
        QFETCH(QString, kind);
        QFETCH(bool, dough);
        QCOMPARE(is_dough_kind(kind), dough);
    }

    void percent_text_shows_small_shares_to_two_places_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("yeast 0.35") << 0.35 << u"0.35"_s;
        QTest::newRow("instant 0.7") << 0.7 << u"0.70"_s;
        QTest::newRow("0.994 stays under 1") << 0.994 << u"0.99"_s;
        QTest::newRow("0.996 rounds to 1: one place") << 0.996 << u"1.0"_s;
        QTest::newRow("1 and above: one place") << 2.14 << u"2.1"_s;
        QTest::newRow("nothing is 0.0") << 0.0 << u"0.0"_s;
        QTest::newRow("hydration") << 62.561 << u"62.6"_s;
    }

    void percent_text_shows_small_shares_to_two_places()
    {
        QFETCH(double, percent);
        QFETCH(QString, text);
        QCOMPARE(percent_text(percent), text);
    }

    // Amounts as weighed: grams to a tenth, a pinch under 10 g to a
    // hundredth, a row typed in millilitres or pieces in its own unit.
    void amounts_in_the_unit_weighed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("grams");
        QTest::addColumn<double>("unit_grams");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");

        QTest::newRow("flour") << u"Farine (g)"_s << 4615.14 << 1.0 << u"4615.1"_s << u"g"_s;
        QTest::newRow("a quarter gram of yeast") << u"Levure (g)"_s << 0.25 << 1.0 << u"0.25"_s << u"g"_s;
        QTest::newRow("a pinch split in two") << u"Levure (g)"_s << 1.818 << 1.0 << u"1.82"_s << u"g"_s;
        QTest::newRow("just under 10 g rounds to 10: a tenth") << u"Sel (g)"_s << 9.999 << 1.0 << u"10.0"_s << u"g"_s;
        QTest::newRow("nothing") << u"Sel (g)"_s << 0.0 << 1.0 << u"0.0"_s << u"g"_s;
        // 812.4 g of milk at 1.03 g/ml; 401 g of oil at 0.91 g/ml.
        QTest::newRow("milk in millilitres") << u"Lait (ml)"_s << 812.4 << 1.03 << u"788.7"_s << u"ml"_s;
        QTest::newRow("oil in millilitres") << u"Huile (ml)"_s << 401.0 << 0.91 << u"440.7"_s << u"ml"_s;
        QTest::newRow("eggs in pieces") << u"Œufs (pce)"_s << 771.0 << 50.0 << u"15.4"_s << u"pce"_s;
        QTest::newRow("two eggs") << u"Eieren (st.)"_s << 100.0 << 50.0 << u"2.00"_s << u"st."_s;
        QTest::newRow("a free row without a unit") << u"extra 1"_s << 120.0 << 1.0 << u"120.0"_s << u"g"_s;
    }
    void amounts_in_the_unit_weighed()
    {
        QFETCH(QString, name);
        QFETCH(double, grams);
        QFETCH(double, unit_grams);
        QFETCH(QString, text);
        QFETCH(QString, unit);
        QCOMPARE(amount_text(grams, unit_grams), text);
        QCOMPARE(unit_of(name), unit);
    }

    void column_titles_name_the_units_of_their_rows()
    {
        QCOMPARE(title_with_units(u"Final dough (g)"_s, {u"g"_s, u"ml"_s, u"pce"_s}), u"Final dough (g / ml / pce)"_s);
        QCOMPARE(title_with_units(u"Final dough (g)"_s, {u"g"_s}), u"Final dough (g)"_s);
    }

    void flour_on_hand_scales_the_flour_from_the_sack_data()
    {
        QTest::addColumn<std::vector<FormulaRow>>("rows");
        QTest::addColumn<double>("on_hand");
        QTest::addColumn<double>("factor"); // 0 for none
        // The starter's flour is not in the sack: 640 g of flour rows.
        QTest::newRow("rye bread, 1280 g on hand") << std::vector<FormulaRow>{{u"Rye flour (g)"_s, 540, FLOUR},
            {u"Flour (g)"_s, 100, FLOUR}, {u"Sourdough starter (g)"_s, 720, STARTER}}
                                                   << 1280.0 << 2.0;
        QTest::newRow("nothing from the sack")
            << std::vector<FormulaRow>{{u"Sourdough starter (g)"_s, 720, STARTER}} << 500.0 << 0.0;
        QTest::newRow("no flour on hand") << std::vector<FormulaRow>{{u"Flour (g)"_s, 500, FLOUR}} << 0.0 << 0.0;
    }

    void flour_on_hand_scales_the_flour_from_the_sack()
    {
        QFETCH(std::vector<FormulaRow>, rows);
        QFETCH(double, on_hand);
        QFETCH(double, factor);
        QCOMPARE(flour_on_hand_factor(compute_formula(rows), on_hand).value_or(0.0), factor);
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

    void mixer_plan_leaves_the_roll_in_out_data()
    {
        QTest::addColumn<double>("capacity"); // kg
        QTest::addColumn<int>("loads");
        QTest::addColumn<QStringList>("per_load"); // name and grams of each line
        // The détrempe of 893.75 g fits one 1 kg load; the roll-in is folded
        // in afterwards.
        QTest::newRow("croissant in a 1 kg mixer")
            << 1.0 << 1
            << QStringList{u"Flour (g)"_s, u"500.0 g"_s, u"Water (ml)"_s, u"268.75 g"_s, u"Salt (g)"_s, u"10.0 g"_s,
                   u"Butter (g)"_s, u"115.0 g"_s};
        QTest::newRow("croissant in a 0.5 kg mixer")
            << 0.5 << 2
            << QStringList{u"Flour (g)"_s, u"250.0 g"_s, u"Water (ml)"_s, u"134.38 g"_s, u"Salt (g)"_s, u"5.0 g"_s,
                   u"Butter (g)"_s, u"57.5 g"_s};
    }

    void mixer_plan_leaves_the_roll_in_out()
    {
        QFETCH(double, capacity);
        QFETCH(int, loads);
        QFETCH(QStringList, per_load);
        const std::vector<FormulaRow> croissant{{u"Flour (g)"_s, 500, FLOUR}, {u"Water (ml)"_s, 268.75, WATER},
            {u"Salt (g)"_s, 10, SALT}, {u"Butter (g)"_s, 115, BUTTER}, {u"Roll-in butter (g)"_s, 250, ROLL_IN}};
        const std::optional<MixerPlan> plan = mixer_plan(compute_formula(croissant), capacity);
        QVERIFY(plan);
        QCOMPARE(plan->loads, loads);
        QStringList got;
        for (const BakersFormula::Line &line : plan->per_load)
            got << line.name << total_text(line.grams);
        QCOMPARE(got, per_load);
    }

    // The cream row is known by the key the recipe loaded it into, not by
    // the name it shows: a switch renames it, a user may type "Cream (g)".
    void cream_row_is_known_by_its_key_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cream_key");
        QTest::addColumn<bool>("cream");
        QTest::newRow("loaded, then renamed by a switch") << u"supplémentaire 1"_s << u"extra 1"_s << true;
        QTest::newRow("loaded, named as loaded") << u"Crème (g)"_s << u"extra 1"_s << true;
        QTest::newRow("typed by the user") << u"Crème (g)"_s << QString() << false;
        QTest::newRow("cream in another row") << u"Crème (g)"_s << u"extra 2"_s << false;
    }

    void cream_row_is_known_by_its_key()
    {
        QFETCH(QString, name);
        QFETCH(QString, cream_key);
        QFETCH(bool, cream);
        Catalogue catalogue;
        catalogue.CREAM_COMPOSITION = CREAM;
        GridSnapshot grid;
        grid.rows.push_back({-1, u"extra 1"_s, name, u"100"_s});
        if (!cream_key.isEmpty())
            grid.extra_compositions.insert_or_assign(cream_key, CREAM);
        const std::vector<FormulaRow> rows = formula_rows(grid, catalogue, ConversionTable());
        QCOMPARE(rows.at(0).composition.has_value(), cream);
        QCOMPARE(rows.at(0).grams, 100.0);
    }

    // ---- The shipped recipes; they need the data's roles and kinds.

    void shipped_recipes_read_as_worked_by_hand_data()
    {
        QTest::addColumn<QString>("recipe"); // NL name
        QTest::addColumn<QStringList>("figures"); // as figures_as_the_trade_counts_them
        QTest::newRow("white bread") << u"Witbrood"_s
                                     << QStringList{
                                            u"1.0"_s, u"2.0"_s, u"0.0"_s, u"0.0"_s, u"2.5"_s, u"60.3"_s, u"160"_s};
        // Milk 50 ml at 1.03 g/ml, six eggs of 50 g.
        QTest::newRow("brioche") << u"Brioche"_s
                                 << QStringList{
                                        u"12.0"_s, u"50.0"_s, u"0.0"_s, u"0.0"_s, u"4.0"_s, u"62.6"_s, u"110"_s};
        QTest::newRow("croissant") << u"Croissantdeeg"_s
                                   << QStringList{
                                          u"11.0"_s, u"8.0"_s, u"50.0"_s, u"28.0"_s, u"4.0"_s, u"51.7"_s, u"154"_s};
        // Oil 60 ml at 0.91 g/ml.
        QTest::newRow("focaccia") << u"Focaccia"_s
                                  << QStringList{u"0.0"_s, u"5.5"_s, u"0.0"_s, u"0.0"_s, u"2.1"_s, u"75.0"_s, u"175"_s};
        QTest::newRow("choux") << u"Soezendeeg"_s
                               << QStringList{u"3.6"_s, u"78.6"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"—"_s, u"—"_s};
        QTest::newRow("rye bread") << u"Roggebrood"_s
                                   << QStringList{
                                          u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.80"_s, u"79.0"_s, u"179"_s};
    }

    void shipped_recipes_read_as_worked_by_hand()
    {
        QFETCH(QString, recipe);
        QFETCH(QStringList, figures);
        if (!shipped_data_has_roles_and_kinds())
            QSKIP("the shipped data states no roles or kinds yet");
        for (const QString &language : LANGUAGES) {
            const BakersFormula f = shipped_formula(loaded_grid(shipped(), language, recipe), language, recipe);
            QCOMPARE(trade_figures(f), figures);
        }
    }

    void shipped_croissant_fits_one_kilogram_mixer()
    {
        if (!shipped_data_has_roles_and_kinds())
            QSKIP("the shipped data states no roles or kinds yet");
        const QString recipe = u"Croissantdeeg"_s;
        const BakersFormula f = shipped_formula(loaded_grid(shipped(), KEY_LANGUAGE, recipe), KEY_LANGUAGE, recipe);
        QCOMPARE(f.dough_weight, 1143.75);
        QCOMPARE(mixer_plan(f, 1.0)->loads, 1);
    }

    void language_switch_changes_no_figure_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const Catalogue &catalogue = shipped();
        for (const QString &recipe : list_of(catalogue.RECIPE_NAMES, KEY_LANGUAGE)) {
            for (const QString &from : LANGUAGES) {
                for (const QString &to : LANGUAGES)
                    QTest::addRow("%s %s to %s", qPrintable(recipe), qPrintable(from), qPrintable(to))
                        << recipe << from << to;
            }
        }
    }

    void language_switch_changes_no_figure()
    {
        QFETCH(QString, recipe);
        QFETCH(QString, from);
        QFETCH(QString, to);
        if (!shipped_data_has_roles_and_kinds())
            QSKIP("the shipped data states no roles or kinds yet");
        const GridSnapshot before = loaded_grid(shipped(), from, recipe);
        const GridSnapshot after = switched(before, shipped(), to);
        QCOMPARE(every_figure(shipped_formula(after, to, recipe)), every_figure(shipped_formula(before, from, recipe)));
    }
};

QTEST_GUILESS_MAIN(TestFormula)
#include "test_formula.moc"
