// The production part worked out by hand: an order to the dough to mix, the
// pre-ferment builds of shipped doughs in three columns, the water
// temperature with and without a pre-ferment and with ice, and the final
// dough in mixer loads.

#include "catalogue/catalogue.h"
#include "catalogue/languages.h"
#include "formula/figures.h"
#include "formula/production.h"
#include "formula/production_sheet.h"
#include "recipes/recipe_loading.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace corvalen;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(corvalen::PieceWeight)
Q_DECLARE_METATYPE(corvalen::Preferment)

namespace {

const Catalogue &shipped()
{
    static const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    return catalogue;
}

// The formula of a shipped recipe as the program loads it into a fresh NL
// grid, with the starter at the hydration given.
BakersFormula shipped_formula(const QString &recipe_nl, double starter_hydration = 100.0)
{
    const Catalogue &catalogue = shipped();
    const NameList &names = *catalogue.INGREDIENTS.find(KEY_LANGUAGE);
    GridSnapshot grid;
    for (qsizetype i = 0; i < names.size(); ++i)
        grid.rows.push_back({i, {}, names[i], u"0"_s});
    for (int n = 1; n <= EXTRA_INGREDIENTS.size(); ++n)
        grid.rows.push_back({-1, EXTRA_INGREDIENTS[n - 1], default_extra_name(KEY_LANGUAGE, n), u"0"_s});
    for (const RecipeWrite &write : recipe_writes(catalogue, KEY_LANGUAGE, recipe_nl)) {
        for (GridRow &row : grid.rows) {
            if (row.row_key() == write.row_key)
                row.amount_text = write.amount;
        }
    }
    return formula_of_grid(grid, catalogue, *catalogue.CONVERSIONS.find(KEY_LANGUAGE),
        {catalogue.RECIPE_KINDS.value(recipe_nl), starter_hydration});
}

QString grams(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 1) : u"—"_s;
}

// Each line as a baker reads the three columns: name, overall, pre-ferment,
// final dough, one decimal.
QStringList columns(const ProductionSplit &split)
{
    QStringList out;
    for (const ProductionLine &line : split.lines) {
        QString name = line.name;
        switch (line.kind) {
        case ProductionLine::Kind::Row:
            break;
        case ProductionLine::Kind::PrefermentFlour:
            name = u"[flour]"_s;
            break;
        case ProductionLine::Kind::PrefermentWater:
            name = u"[water]"_s;
            break;
        case ProductionLine::Kind::Seed:
            name = u"[seed]"_s;
            break;
        case ProductionLine::Kind::Preferment:
            name = u"[pre-ferment]"_s;
            break;
        case ProductionLine::Kind::Soaker:
            name = u"[soaker]"_s;
            break;
        case ProductionLine::Kind::Total:
            name = u"[total]"_s;
            break;
        }
        out << name + u" "_s + grams(line.overall) + u" "_s + grams(line.preferment) + u" "_s + grams(line.final_dough);
    }
    return out;
}

// Each line's baker's percentages as published formulas print them: name,
// of the total flour, of the pre-ferment's flour, of the final dough's
// flour, one decimal.
QStringList percent_columns(const ProductionSplit &split)
{
    QStringList out;
    const QStringList names = columns(split);
    for (std::size_t i = 0; i < split.lines.size(); ++i) {
        const ProductionLine &line = split.lines[i];
        out << names[static_cast<qsizetype>(i)].section(u' ', 0, -4) + u" "_s + grams(line.percent) + u" "_s
                + grams(line.preferment_percent) + u" "_s + grams(line.final_percent);
    }
    return out;
}

// A dough of shipped ingredients by their NL names and grams.
BakersFormula dough_of(const std::vector<std::pair<QString, double>> &amounts)
{
    const NameList &names = *shipped().INGREDIENTS.find(KEY_LANGUAGE);
    std::vector<FormulaRow> rows;
    for (const auto &[name, grams] : amounts) {
        const qsizetype at = names.indexOf(name);
        rows.push_back({name, grams, shipped().COMPOSITIONS[std::size_t(at)], at});
    }
    return compute_formula(rows, {u"bread"_s});
}

// A multigrain dough: shipped rows by their NL names and grams, and a free
// row of flax seeds, which the catalogue does not hold.
BakersFormula multigrain(const std::vector<std::pair<QString, double>> &amounts, double flax)
{
    const NameList &names = *shipped().INGREDIENTS.find(KEY_LANGUAGE);
    std::vector<FormulaRow> rows;
    for (const auto &[name, grams] : amounts) {
        const qsizetype at = names.indexOf(name);
        rows.push_back({name, grams, shipped().COMPOSITIONS[std::size_t(at)], at});
    }
    if (flax > 0.0)
        rows.push_back({u"Lijnzaad (g)"_s, flax, std::nullopt, -1, EXTRA_INGREDIENTS[1]});
    return compute_formula(rows, {u"bread"_s});
}

// The four columns with a soaker: name, overall, pre-ferment, soaker, final
// dough; then each line's soaker and final-dough percentages.
QStringList soaker_columns(const ProductionSplit &split)
{
    QStringList out;
    const QStringList names = columns(split);
    for (std::size_t i = 0; i < split.lines.size(); ++i) {
        const ProductionLine &line = split.lines[i];
        out << names[static_cast<qsizetype>(i)].section(u' ', 0, -4) + u" "_s + grams(line.overall) + u" "_s
                + grams(line.preferment) + u" "_s + grams(line.soaker) + u" "_s + grams(line.final_dough) + u" | "_s
                + grams(line.soaker_percent) + u" "_s + grams(line.final_percent);
    }
    return out;
}

} // namespace

class TestProduction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- From the order
    // Each row the baker's arithmetic: what a piece and the whole order ask
    // of the mixer, or the refusal that says why not.
    void order_gives_the_dough_to_mix_or_says_why_data()
    {
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<PieceWeight>("weighed_as");
        QTest::addColumn<QString>("bake_loss");
        QTest::addColumn<QString>("dividing_loss");
        QTest::addColumn<QString>("per_piece"); // empty when refused
        QTest::addColumn<QString>("to_mix");
        QTest::addColumn<QString>("refusal"); // empty: the order stands
        const auto stands = [](const char *name, const QStringList &order, PieceWeight weighed_as,
                                const QString &per_piece, const QString &to_mix) {
            QTest::newRow(name) << order[0] << order[1] << weighed_as << order[2] << order[3] << per_piece << to_mix
                                << QString();
        };
        const auto refused
            = [](const char *name, const QStringList &order, PieceWeight weighed_as, const QString &refusal) {
                  QTest::newRow(name) << order[0] << order[1] << weighed_as << order[2] << order[3] << QString()
                                      << QString() << refusal;
              };
        const auto baked = PieceWeight::Baked;
        const auto dough = PieceWeight::Dough;

        // 500 / 0.88 = 568.18 g of dough a loaf; 40 of them / 0.98.
        stands("40 baked loaves of 500 g, 12 % in the oven, 2 % at the divider", {u"40"_s, u"500"_s, u"12"_s, u"2"_s},
            baked, u"568.2"_s, u"23191.1"_s);
        stands("dough pieces lose nothing in the oven before scaling", {u"40"_s, u"500"_s, u"12"_s, u"2"_s}, dough,
            u"500.0"_s, u"20408.2"_s);
        stands("no loss typed is no loss", {u"12"_s, u"80"_s, u""_s, u" "_s}, baked, u"80.0"_s, u"960.0"_s);
        stands("decimal commas read as points", {u"2"_s, u"100,0"_s, u"12,5"_s, u"0"_s}, baked, u"114.3"_s, u"228.6"_s);
        // 20 000 x 500 g = 10 000 000 g, the most a day takes.
        stands(
            "10 tonnes of dough exactly", {u"20000"_s, u"500"_s, u"0"_s, u"0"_s}, dough, u"500.0"_s, u"10000000.0"_s);
        stands("whole pieces with a point and an exponent", {u"4.0e1"_s, u"500"_s, u"12"_s, u"2"_s}, baked, u"568.2"_s,
            u"23191.1"_s);

        refused("no pieces", {u"0"_s, u"500"_s, u"12"_s, u"2"_s}, baked, u"error_pieces"_s);
        refused("pieces as words", {u"forty"_s, u"500"_s, u"12"_s, u"2"_s}, baked, u"error_pieces"_s);
        refused("weight missing", {u"40"_s, u""_s, u"12"_s, u"2"_s}, baked, u"error_piece_weight"_s);
        refused("negative weight", {u"40"_s, u"-500"_s, u"12"_s, u"2"_s}, baked, u"error_piece_weight"_s);
        refused("negative bake loss", {u"40"_s, u"500"_s, u"-12"_s, u"2"_s}, baked, u"error_loss_negative"_s);
        refused("unreadable loss", {u"40"_s, u"500"_s, u"12%"_s, u"2"_s}, baked, u"error_loss_negative"_s);
        refused("the whole loaf lost in the oven", {u"40"_s, u"500"_s, u"100"_s, u"2"_s}, baked, u"error_loss_whole"_s);
        refused("everything lost at the divider", {u"40"_s, u"500"_s, u"12"_s, u"150"_s}, baked, u"error_loss_whole"_s);
        refused(
            "an order no double holds", {u"1e300"_s, u"1e300"_s, u"0"_s, u"0"_s}, baked, u"error_order_too_large"_s);
        // 1e12 x 1e12 / 1e-6 / 1e-6: 1e36 g, finite but no bakery's.
        refused("1e12 loaves of 1e12 g, 99.9999 % lost twice", {u"1e12"_s, u"1e12"_s, u"99.9999"_s, u"99.9999"_s},
            baked, u"error_order_beyond_a_day"_s);
        refused("one 500 g piece past 10 tonnes", {u"20001"_s, u"500"_s, u"0"_s, u"0"_s}, dough,
            u"error_order_beyond_a_day"_s);
        // 1000 / 0.00001 = 100 000 000 g for a single loaf.
        refused("one 1 kg loaf losing 99.999 % in the oven", {u"1"_s, u"1000"_s, u"99.999"_s, u"0"_s}, baked,
            u"error_order_beyond_a_day"_s);
        refused("a 100-tonne piece", {u"1"_s, u"1e8"_s, u"0"_s, u"0"_s}, dough, u"error_order_beyond_a_day"_s);
        refused("half a piece", {u"0.5"_s, u"500"_s, u"12"_s, u"2"_s}, baked, u"error_pieces_whole"_s);
        refused("forty and a half pieces, with a comma", {u"40,5"_s, u"500"_s, u"12"_s, u"2"_s}, baked,
            u"error_pieces_whole"_s);
        refused("a piece below the smallest normal double", {u"1e-320"_s, u"500"_s, u"12"_s, u"2"_s}, baked,
            u"error_pieces_whole"_s);
    }
    void order_gives_the_dough_to_mix_or_says_why()
    {
        QFETCH(QString, pieces);
        QFETCH(QString, weight);
        QFETCH(PieceWeight, weighed_as);
        QFETCH(QString, bake_loss);
        QFETCH(QString, dividing_loss);
        const OrderPlan plan = plan_order({pieces, weight, weighed_as, bake_loss, dividing_loss});
        QFETCH(QString, refusal);
        QCOMPARE(plan.refusal, refusal);
        QCOMPARE(plan.ready(), refusal.isEmpty());
        if (plan.ready()) {
            QFETCH(QString, per_piece);
            QCOMPARE(QString::number(plan.dough_per_piece, 'f', 1), per_piece);
            QFETCH(QString, to_mix);
            QCOMPARE(QString::number(plan.dough_to_mix, 'f', 1), to_mix);
            QVERIFY(plan.dough_to_mix <= LARGEST_DOUGH_GRAMS);
        }
        // Every refusal has its words in every language.
        for (const QString &language : LANGUAGES)
            QVERIFY(refusal.isEmpty() || !formula_text(language, refusal).isEmpty());
    }

    void empty_order_is_not_yet_asked()
    {
        const OrderPlan plan = plan_order({u""_s, u"  "_s, PieceWeight::Baked, u"12"_s, u"2"_s});
        QVERIFY(!plan.asked);
        QVERIFY(plan.refusal.isEmpty());
    }

    // ---- The pre-ferment build, three columns
    // Each row the build worked out by hand, or the refusal that says why
    // the dough cannot give it.
    void builds_split_the_shipped_doughs_or_say_why_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<Preferment>("kind");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("hydration");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QStringList>("lines"); // empty when refused
        QTest::addColumn<QString>("final_water");
        QTest::addColumn<QString>("refusal"); // empty: the build stands

        // 30 % of 1000 g flour: 300 flour, 300 water, 0.3 yeast; the rest
        // and the poolish make the final dough, 1715 g like the formula.
        QTest::newRow("poolish baguette, 30 % of the flour")
            << u"Stokbrood"_s << Preferment::Poolish << u"30"_s << u""_s << u"0,1"_s
            << QStringList{u"Bloem (g) 1000.0 300.0 700.0"_s, u"Water (ml) 680.0 300.0 380.0"_s,
                   u"Zout (g) 20.0 — 20.0"_s, u"Verse gist (g) 15.0 0.3 14.7"_s, u"[pre-ferment] — — 600.3"_s,
                   u"[total] 1715.0 600.3 1715.0"_s}
            << u"380.0"_s << QString();
        // A looser poolish, as typed: 300 flour, 225 water.
        QTest::newRow("poolish at 75 %") << u"Stokbrood"_s << Preferment::Poolish << u"30"_s << u"75"_s << u"0,1"_s
                                         << QStringList{u"Bloem (g) 1000.0 300.0 700.0"_s,
                                                u"Water (ml) 680.0 225.0 455.0"_s, u"Zout (g) 20.0 — 20.0"_s,
                                                u"Verse gist (g) 15.0 0.3 14.7"_s, u"[pre-ferment] — — 525.3"_s,
                                                u"[total] 1715.0 525.3 1715.0"_s}
                                         << u"455.0"_s << QString();
        // The Italian stiff biga: 500 flour, 225 water.
        QTest::newRow("biga at 45 %") << u"Ciabatta"_s << Preferment::Biga << u"50"_s << u"45"_s << u"1"_s
                                      << QStringList{u"Bloem (g) 1000.0 500.0 500.0"_s,
                                             u"Water (ml) 780.0 225.0 555.0"_s, u"Zout (g) 22.0 — 22.0"_s,
                                             u"Verse gist (g) 10.0 5.0 5.0"_s, u"Olie (ml) 18.2 — 18.2"_s,
                                             u"[pre-ferment] — — 730.0"_s, u"[total] 1830.2 730.0 1830.2"_s}
                                      << u"555.0"_s << QString();
        QTest::newRow("biga at 40 %") << u"Ciabatta"_s << Preferment::Biga << u"50"_s << u"40"_s << u"1"_s
                                      << QStringList{u"Bloem (g) 1000.0 500.0 500.0"_s,
                                             u"Water (ml) 780.0 200.0 580.0"_s, u"Zout (g) 22.0 — 22.0"_s,
                                             u"Verse gist (g) 10.0 5.0 5.0"_s, u"Olie (ml) 18.2 — 18.2"_s,
                                             u"[pre-ferment] — — 705.0"_s, u"[total] 1830.2 705.0 1830.2"_s}
                                      << u"580.0"_s << QString();
        QTest::newRow("biga at 60 %") << u"Ciabatta"_s << Preferment::Biga << u"50"_s << u"60"_s << u"1"_s
                                      << QStringList{u"Bloem (g) 1000.0 500.0 500.0"_s,
                                             u"Water (ml) 780.0 300.0 480.0"_s, u"Zout (g) 22.0 — 22.0"_s,
                                             u"Verse gist (g) 10.0 5.0 5.0"_s, u"Olie (ml) 18.2 — 18.2"_s,
                                             u"[pre-ferment] — — 805.0"_s, u"[total] 1830.2 805.0 1830.2"_s}
                                      << u"480.0"_s << QString();
        // Half the flour in a 55 % biga with 1 % yeast; the oil is 20 ml.
        QTest::newRow("biga ciabatta, half the flour at 55 %")
            << u"Ciabatta"_s << Preferment::Biga << u"50"_s << u"55"_s << u"1"_s
            << QStringList{u"Bloem (g) 1000.0 500.0 500.0"_s, u"Water (ml) 780.0 275.0 505.0"_s,
                   u"Zout (g) 22.0 — 22.0"_s, u"Verse gist (g) 10.0 5.0 5.0"_s, u"Olie (ml) 18.2 — 18.2"_s,
                   u"[pre-ferment] — — 780.0"_s, u"[total] 1830.2 780.0 1830.2"_s}
            << u"505.0"_s << QString();
        // 200 g of levain at 100 % from a 1:5:5 feed: 90.9 flour, 90.9
        // water, 18.2 mother starter; each stands in the overall formula as
        // weighed for the build, the levain itself in the final dough.
        QTest::newRow("the shipped sourdough's levain, fed 1:5:5")
            << u"Desembrood"_s << Preferment::Levain << u"99"_s << u"55"_s << u"20"_s
            << QStringList{u"Bloem (g) 900.0 — 900.0"_s, u"Volkorenmeel (g) 100.0 — 100.0"_s,
                   u"Water (ml) 680.0 — 680.0"_s, u"Zout (g) 22.0 — 22.0"_s, u"[flour] 90.9 90.9 —"_s,
                   u"[water] 90.9 90.9 —"_s, u"[seed] 18.2 18.2 —"_s, u"[pre-ferment] — — 200.0"_s,
                   u"[total] 1902.0 200.0 1902.0"_s}
            << u"680.0"_s << QString();
        // A levain of 20 % of the flour holds 200 flour and 200 water, of
        // which the mother starter brings 18.2 each: on its own line, so
        // the flour is 181.8 + 800.0 and the water 181.8 + 480.0.
        QTest::newRow("a baguette turned to levain, 20 % at 100 %")
            << u"Stokbrood"_s << Preferment::Levain << u"20"_s << u"100"_s << u"20"_s
            << QStringList{u"Bloem (g) 981.8 181.8 800.0"_s, u"Water (ml) 661.8 181.8 480.0"_s,
                   u"Zout (g) 20.0 — 20.0"_s, u"Verse gist (g) 15.0 — 15.0"_s, u"[seed] 36.4 36.4 —"_s,
                   u"[pre-ferment] — — 400.0"_s, u"[total] 1715.0 400.0 1715.0"_s}
            << u"480.0"_s << QString();
        QTest::newRow("no pre-ferment: the final dough is the formula")
            << u"Stokbrood"_s << Preferment::None << u""_s << u""_s << u""_s
            << QStringList{u"Bloem (g) 1000.0 — 1000.0"_s, u"Water (ml) 680.0 — 680.0"_s, u"Zout (g) 20.0 — 20.0"_s,
                   u"Verse gist (g) 15.0 — 15.0"_s, u"[total] 1715.0 — 1715.0"_s}
            << u"680.0"_s << QString();

        QTest::newRow("share over 100 %") << u"Stokbrood"_s << Preferment::Biga << u"101"_s << u"55"_s << u"1"_s
                                          << QStringList() << QString() << u"error_share"_s;
        QTest::newRow("share of 0") << u"Stokbrood"_s << Preferment::Poolish << u"0"_s << u""_s << u"0.1"_s
                                    << QStringList() << QString() << u"error_share"_s;
        QTest::newRow("share as words") << u"Stokbrood"_s << Preferment::Poolish << u"half"_s << u""_s << u"0.1"_s
                                        << QStringList() << QString() << u"error_share"_s;
        QTest::newRow("a biga at 39 % is too stiff")
            << u"Ciabatta"_s << Preferment::Biga << u"50"_s << u"39"_s << u"1"_s << QStringList() << QString()
            << u"error_biga_hydration"_s;
        QTest::newRow("a poolish at 55 % is no poolish")
            << u"Stokbrood"_s << Preferment::Poolish << u"30"_s << u"55"_s << u"0.1"_s << QStringList() << QString()
            << u"error_poolish_hydration"_s;
        QTest::newRow("a poolish at 130 %") << u"Stokbrood"_s << Preferment::Poolish << u"30"_s << u"130"_s << u"0.1"_s
                                            << QStringList() << QString() << u"error_poolish_hydration"_s;
        QTest::newRow("a biga at 80 % is no biga") << u"Ciabatta"_s << Preferment::Biga << u"50"_s << u"80"_s << u"1"_s
                                                   << QStringList() << QString() << u"error_biga_hydration"_s;
        QTest::newRow("levain of no water") << u"Stokbrood"_s << Preferment::Levain << u"20"_s << u"0"_s << u"20"_s
                                            << QStringList() << QString() << u"error_hydration"_s;
        QTest::newRow("negative seed") << u"Stokbrood"_s << Preferment::Poolish << u"30"_s << u""_s << u"-1"_s
                                       << QStringList() << QString() << u"error_seed"_s;
        // 80 % of the flour at 100 % wants 800 g of water of the 680 there.
        QTest::newRow("more water than the dough holds")
            << u"Stokbrood"_s << Preferment::Poolish << u"80"_s << u""_s << u"0.1"_s << QStringList() << QString()
            << u"error_preferment_water"_s;
        // 2 % of 1000 g flour is 20 g of the 15 g of yeast.
        QTest::newRow("more yeast than the dough holds")
            << u"Stokbrood"_s << Preferment::Biga << u"100"_s << u"55"_s << u"2"_s << QStringList() << QString()
            << u"error_preferment_yeast"_s;
        QTest::newRow("a poolish beside the starter the grid holds")
            << u"Desembrood"_s << Preferment::Poolish << u"30"_s << u""_s << u"0.1"_s << QStringList() << QString()
            << u"error_starter_is_levain"_s;
        QTest::newRow("puff pastry has no yeast to seed a poolish")
            << u"Bladerdeeg"_s << Preferment::Poolish << u"30"_s << u""_s << u"0.1"_s << QStringList() << QString()
            << u"error_preferment_yeast"_s;
    }
    void builds_split_the_shipped_doughs_or_say_why()
    {
        QFETCH(QString, recipe);
        QFETCH(Preferment, kind);
        QFETCH(QString, share);
        QFETCH(QString, hydration);
        QFETCH(QString, seed);
        const ProductionSplit split = split_production(shipped_formula(recipe), {kind, share, hydration, seed});
        QFETCH(QString, refusal);
        QCOMPARE(split.refusal, refusal);
        QFETCH(QStringList, lines);
        QCOMPARE(columns(split), lines);
        if (refusal.isEmpty()) {
            QFETCH(QString, final_water);
            QCOMPARE(QString::number(split.final_water, 'f', 1), final_water);
        }
        for (const QString &language : LANGUAGES)
            QVERIFY(refusal.isEmpty() || !formula_text(language, refusal).isEmpty());
    }

    void levain_of_the_starter_row_takes_its_hydration()
    {
        // A stiff levain of 200 g at 50 %: 133.3 flour and 66.7 water in
        // the formula; fed 1:5:2.5 it is 117.6 flour, 58.8 water, 23.5 seed,
        // each in the overall column as weighed.
        const ProductionSplit split
            = split_production(shipped_formula(u"Desembrood"_s, 50.0), {Preferment::Levain, u""_s, u"100"_s, u"20"_s});
        QVERIFY(split.from_starter_row);
        QCOMPARE(split.hydration, 50.0);
        QCOMPARE(QString::number(split.share, 'f', 1), u"11.8"_s); // 133.3 of 1133.3
        const QStringList lines = columns(split);
        QVERIFY(lines.contains(u"[flour] 117.6 117.6 —"_s));
        QVERIFY(lines.contains(u"[water] 58.8 58.8 —"_s));
        QVERIFY(lines.contains(u"[seed] 23.5 23.5 —"_s));
    }

    // The percentages of each column, each against its own flour: the
    // pre-ferment's flour is its 100, the final dough's flour rows theirs,
    // and each total is its column's weight against that flour.
    void each_column_has_the_percentages_of_its_own_flour_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<Preferment>("kind");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("hydration");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QStringList>("lines");

        // Poolish 300 flour, 300 water, 0.3 yeast: 100 / 100 / 0.1, 600.3 of
        // 300 is 200.1. The final dough's 700 g of flour: 380 water is 54.3,
        // 600.3 poolish 85.8, 1715 in all 245.0; overall 1715 of 1000.
        QTest::newRow("poolish baguette, 30 % at 100 %")
            << u"Stokbrood"_s << Preferment::Poolish << u"30"_s << u""_s << u"0.1"_s
            << QStringList{u"Bloem (g) 100.0 100.0 100.0"_s, u"Water (ml) 68.0 100.0 54.3"_s, u"Zout (g) 2.0 — 2.9"_s,
                   u"Verse gist (g) 1.5 0.1 2.1"_s, u"[pre-ferment] — — 85.8"_s, u"[total] 171.5 200.1 245.0"_s};
        // Biga 500 flour, 300 water, 1 yeast: 100 / 60 / 0.2, 801 of 500.
        // The final dough's 500 g: 480 water 96.0, 22 salt 4.4, 9 yeast
        // 1.8, 18.2 oil 3.6, the biga 160.2, 1830.2 in all 366.0.
        QTest::newRow("biga ciabatta, 50 % at 60 %")
            << u"Ciabatta"_s << Preferment::Biga << u"50"_s << u"60"_s << u"0.2"_s
            << QStringList{u"Bloem (g) 100.0 100.0 100.0"_s, u"Water (ml) 78.0 60.0 96.0"_s, u"Zout (g) 2.2 — 4.4"_s,
                   u"Verse gist (g) 1.0 0.2 1.8"_s, u"Olie (ml) 1.8 — 3.6"_s, u"[pre-ferment] — — 160.2"_s,
                   u"[total] 183.0 160.2 366.0"_s};
        // The grid's 200 g levain fed 1:5:5: 90.9 fresh flour is its 100,
        // water 100, seed 20, 200 g in all 220.0. Of the 1100 g of flour
        // overall the fresh flour and water are 8.3 each, the seed 1.7; the
        // final dough's flour is the 1000 g of its two flour rows.
        QTest::newRow("the shipped sourdough's levain")
            << u"Desembrood"_s << Preferment::Levain << u""_s << u""_s << u"20"_s
            << QStringList{u"Bloem (g) 81.8 — 90.0"_s, u"Volkorenmeel (g) 9.1 — 10.0"_s, u"Water (ml) 61.8 — 68.0"_s,
                   u"Zout (g) 2.0 — 2.2"_s, u"[flour] 8.3 100.0 —"_s, u"[water] 8.3 100.0 —"_s, u"[seed] 1.7 20.0 —"_s,
                   u"[pre-ferment] — — 20.0"_s, u"[total] 172.9 220.0 190.2"_s};
        QTest::newRow("no pre-ferment: the final dough's flour is all the flour")
            << u"Stokbrood"_s << Preferment::None << u""_s << u""_s << u""_s
            << QStringList{u"Bloem (g) 100.0 — 100.0"_s, u"Water (ml) 68.0 — 68.0"_s, u"Zout (g) 2.0 — 2.0"_s,
                   u"Verse gist (g) 1.5 — 1.5"_s, u"[total] 171.5 — 171.5"_s};
    }
    void each_column_has_the_percentages_of_its_own_flour()
    {
        QFETCH(QString, recipe);
        QFETCH(Preferment, kind);
        QFETCH(QString, share);
        QFETCH(QString, hydration);
        QFETCH(QString, seed);
        const ProductionSplit split = split_production(shipped_formula(recipe), {kind, share, hydration, seed});
        QVERIFY2(split.refusal.isEmpty(), qPrintable(split.refusal));
        QFETCH(QStringList, lines);
        QCOMPARE(percent_columns(split), lines);
    }

    // Every line closes across: its overall figure is what the pre-ferment
    // and the final dough weigh of it, and the overall column adds up to
    // the dough.
    void every_line_closes_across_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<Preferment>("kind");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("hydration");
        QTest::addColumn<QString>("seed");

        QTest::newRow("the grid's starter as a stiff levain")
            << u"Desembrood"_s << Preferment::Levain << u""_s << u""_s << u"50"_s;
        QTest::newRow("the grid's starter beside three flours")
            << u"Boerenbrood"_s << Preferment::Levain << u""_s << u""_s << u"20"_s;
        QTest::newRow("a levain from whole-wheat flour")
            << u"Volkorenbrood"_s << Preferment::Levain << u"25"_s << u"80"_s << u"30"_s;
        QTest::newRow("a poolish") << u"Stokbrood"_s << Preferment::Poolish << u"40"_s << u"100"_s << u"0.2"_s;
        QTest::newRow("a biga") << u"Ciabatta"_s << Preferment::Biga << u"50"_s << u"45"_s << u"1"_s;
    }
    void every_line_closes_across()
    {
        QFETCH(QString, recipe);
        QFETCH(Preferment, kind);
        QFETCH(QString, share);
        QFETCH(QString, hydration);
        QFETCH(QString, seed);
        const BakersFormula formula = shipped_formula(recipe, 60.0);
        const ProductionSplit split = split_production(formula, {kind, share, hydration, seed});
        QVERIFY2(split.built(), qPrintable(split.refusal));
        double overall = 0.0;
        for (const ProductionLine &line : split.lines) {
            if (line.kind == ProductionLine::Kind::Total || line.kind == ProductionLine::Kind::Preferment)
                continue;
            QVERIFY(line.overall);
            const double across = line.preferment.value_or(0.0) + line.final_dough.value_or(0.0);
            QVERIFY2(std::abs(*line.overall - across) < 1e-9, qPrintable(line.name));
            overall += *line.overall;
        }
        QVERIFY(std::abs(overall - formula.dough_weight) < 1e-9);
    }

    // A build takes its flour from the flour rows picked for it (a levain of
    // bread flour beside rye), else from every flour row in proportion.
    void a_build_takes_the_flours_picked_for_it_data()
    {
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("flours"); // name, overall, pre-ferment, final dough

        // 200 g of the 1000 g of flour pre-fermented; fed at 20 % of mother
        // starter at 100 %, 181.8 g of it is weighed fresh and 18.2 g comes
        // with the mother starter, on its own line.
        QTest::newRow("every flour in proportion")
            << QStringList{} << u"20"_s << QString()
            << QStringList{u"Bloem (g) 785.5 145.5 640.0"_s, u"Roggemeel (g) 196.4 36.4 160.0"_s};
        QTest::newRow("the bread flour alone")
            << QStringList{u"Bloem (g)"_s} << u"20"_s << QString()
            << QStringList{u"Bloem (g) 781.8 181.8 600.0"_s, u"Roggemeel (g) 200.0 — 200.0"_s};
        QTest::newRow("the rye alone, all of it")
            << QStringList{u"Roggemeel (g)"_s} << u"20"_s << QString()
            << QStringList{u"Bloem (g) 800.0 — 800.0"_s, u"Roggemeel (g) 181.8 181.8 0.0"_s};
        QTest::newRow("more than the rye holds")
            << QStringList{u"Roggemeel (g)"_s} << u"25"_s << u"error_preferment_flours_picked"_s << QStringList{};
        QTest::newRow("a flour the dough lacks")
            << QStringList{u"Volkorenmeel (g)"_s} << u"20"_s << u"error_preferment_flours_picked"_s << QStringList{};
    }
    void a_build_takes_the_flours_picked_for_it()
    {
        QFETCH(QStringList, picked);
        QFETCH(QString, share);
        QFETCH(QString, refusal);
        QFETCH(QStringList, flours);
        const NameList &names = *shipped().INGREDIENTS.find(KEY_LANGUAGE);
        std::vector<FormulaRow> rows;
        for (const auto &[name, grams] : {std::pair{u"Bloem (g)"_s, 800.0}, {u"Roggemeel (g)"_s, 200.0},
                 {u"Water (ml)"_s, 700.0}, {u"Zout (g)"_s, 20.0}}) {
            const qsizetype at = names.indexOf(name);
            rows.push_back({name, grams, shipped().COMPOSITIONS[std::size_t(at)], at});
        }
        PrefermentInput input{Preferment::Levain, share, u"100"_s, u"20"_s};
        for (const QString &name : picked)
            input.flours.push_back(names.indexOf(name));
        const ProductionSplit split = split_production(compute_formula(rows, {u"bread"_s}), input);
        QCOMPARE(split.refusal, refusal);
        if (!refusal.isEmpty())
            return;
        const QStringList lines = columns(split);
        QCOMPARE(lines.mid(0, 2), flours);
        QCOMPARE(QString::number(split.flour, 'f', 1), u"181.8"_s);
    }

    // A piece of an earlier dough, salted as this one: 1000 g of flour,
    // 680 water, 19 salt (1.9 %), 15 fresh yeast. A 40 % pâte fermentée at
    // 65 %, seeded 1 %, holds 400 flour, 260 water, 4 yeast and
    // 19 x 400 / 1000 = 7.6 salt: 671.6 g, 1.9 % salt of its own flour.
    void pate_fermentee_takes_its_salt_with_it_data()
    {
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("hydration");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<bool>("salted");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("40 % at 65 %, seeded 1 %")
            << u"40"_s << u"65"_s << u"1"_s << true << QString()
            << QStringList{u"Bloem (g) 1000.0 400.0 600.0"_s, u"Water (ml) 680.0 260.0 420.0"_s,
                   u"Zout (g) 19.0 7.6 11.4"_s, u"Verse gist (g) 15.0 4.0 11.0"_s, u"[pre-ferment] — — 671.6"_s,
                   u"[total] 1714.0 671.6 1714.0"_s};
        // All the flour: every gram of salt goes into the build, never more.
        QTest::newRow("all the flour at the dough's own water")
            << u"100"_s << u"68"_s << u"0"_s << true << QString()
            << QStringList{u"Bloem (g) 1000.0 1000.0 0.0"_s, u"Water (ml) 680.0 680.0 0.0"_s,
                   u"Zout (g) 19.0 19.0 0.0"_s, u"Verse gist (g) 15.0 — 15.0"_s, u"[pre-ferment] — — 1699.0"_s,
                   u"[total] 1714.0 1699.0 1714.0"_s};
        // An unsalted dough makes an unsalted piece.
        QTest::newRow("no salt in the dough")
            << u"40"_s << u"65"_s << u"1"_s << false << QString()
            << QStringList{u"Bloem (g) 1000.0 400.0 600.0"_s, u"Water (ml) 680.0 260.0 420.0"_s,
                   u"Verse gist (g) 15.0 4.0 11.0"_s, u"[pre-ferment] — — 664.0"_s, u"[total] 1695.0 664.0 1695.0"_s};
        QTest::newRow("more water than the dough holds")
            << u"100"_s << u"70"_s << u"1"_s << true << u"error_preferment_water"_s << QStringList{};
        QTest::newRow("more yeast than the dough holds")
            << u"40"_s << u"65"_s << u"5"_s << true << u"error_preferment_yeast"_s << QStringList{};
        QTest::newRow("no hydration") << u"40"_s << u""_s << u"1"_s << true << u"error_hydration"_s << QStringList{};
    }
    void pate_fermentee_takes_its_salt_with_it()
    {
        QFETCH(QString, share);
        QFETCH(QString, hydration);
        QFETCH(QString, seed);
        QFETCH(bool, salted);
        QFETCH(QString, refusal);
        QFETCH(QStringList, lines);
        std::vector<std::pair<QString, double>> amounts{{u"Bloem (g)"_s, 1000.0}, {u"Water (ml)"_s, 680.0}};
        if (salted)
            amounts.emplace_back(u"Zout (g)"_s, 19.0);
        amounts.emplace_back(u"Verse gist (g)"_s, 15.0);
        const ProductionSplit split
            = split_production(dough_of(amounts), {Preferment::PateFermentee, share, hydration, seed});
        QCOMPARE(split.refusal, refusal);
        QVERIFY(!formula_text(u"FR"_s, split.refusal.isEmpty() ? u"pf_pate_fermentee"_s : split.refusal).isEmpty());
        if (!refusal.isEmpty())
            return;
        QCOMPARE(columns(split), lines);
        // The piece is salted as the dough it came from.
        if (salted)
            QCOMPARE(grams(split.lines[2].preferment_percent), u"1.9"_s);
    }

    // A multigrain dough as published: flour 1000, water 730, salt 20, fresh
    // yeast 10 and flax 120, the flax soaked ahead in its weight of water
    // (or the figure typed) taken from the water row; with a poolish the
    // soaker takes its water from what the poolish leaves. Each line closes
    // across: overall = pre-ferment + soaker + final dough, whatever the
    // build beside it.
    void soaker_takes_its_water_from_the_water_left_data()
    {
        QTest::addColumn<Preferment>("kind");
        QTest::addColumn<double>("flour");
        QTest::addColumn<double>("water");
        QTest::addColumn<double>("flax");
        QTest::addColumn<QStringList>("soaked"); // catalogue rows beside the flax
        QTest::addColumn<QString>("soaker_water");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("lines");
        const QStringList flax_only;

        QTest::newRow("flax at 100 %, no pre-ferment")
            << Preferment::None << 1000.0 << 730.0 << 120.0 << flax_only << u""_s << QString()
            << QStringList{u"Bloem (g) 1000.0 — — 1000.0 | — 100.0"_s, u"Water (ml) 730.0 — 120.0 610.0 | 100.0 61.0"_s,
                   u"Zout (g) 20.0 — — 20.0 | — 2.0"_s, u"Verse gist (g) 10.0 — — 10.0 | — 1.0"_s,
                   u"Lijnzaad (g) 120.0 — 120.0 — | 100.0 —"_s, u"[soaker] — — — 240.0 | — 24.0"_s,
                   u"[total] 1880.0 — 240.0 1880.0 | 200.0 188.0"_s};
        // Poolish 30 %: 300 flour, 300 water, 0.3 yeast; 430 water left.
        QTest::newRow("flax at 100 % beside a poolish")
            << Preferment::Poolish << 1000.0 << 730.0 << 120.0 << flax_only << u"100"_s << QString()
            << QStringList{u"Bloem (g) 1000.0 300.0 — 700.0 | — 100.0"_s,
                   u"Water (ml) 730.0 300.0 120.0 310.0 | 100.0 44.3"_s, u"Zout (g) 20.0 — — 20.0 | — 2.9"_s,
                   u"Verse gist (g) 10.0 0.3 — 9.7 | — 1.4"_s, u"Lijnzaad (g) 120.0 — 120.0 — | 100.0 —"_s,
                   u"[pre-ferment] — — — 600.3 | — 85.8"_s, u"[soaker] — — — 240.0 | — 34.3"_s,
                   u"[total] 1880.0 600.3 240.0 1880.0 | 200.0 268.6"_s};
        // Biga 50 % at 55 %: 500 flour, 275 water, 5 yeast; 455 water left.
        QTest::newRow("flax beside a biga")
            << Preferment::Biga << 1000.0 << 730.0 << 120.0 << flax_only << u""_s << QString()
            << QStringList{u"Bloem (g) 1000.0 500.0 — 500.0 | — 100.0"_s,
                   u"Water (ml) 730.0 275.0 120.0 335.0 | 100.0 67.0"_s, u"Zout (g) 20.0 — — 20.0 | — 4.0"_s,
                   u"Verse gist (g) 10.0 5.0 — 5.0 | — 1.0"_s, u"Lijnzaad (g) 120.0 — 120.0 — | 100.0 —"_s,
                   u"[pre-ferment] — — — 780.0 | — 156.0"_s, u"[soaker] — — — 240.0 | — 48.0"_s,
                   u"[total] 1880.0 780.0 240.0 1880.0 | 200.0 376.0"_s};
        // The grid's 200 g starter, built 1:5:5 at 100 %, leaves the water
        // row whole to the soaker.
        QTest::newRow("flax beside the grid's levain")
            << Preferment::Levain << 1000.0 << 730.0 << 120.0 << flax_only << u""_s << QString()
            << QStringList{u"Bloem (g) 1000.0 — — 1000.0 | — 100.0"_s, u"Water (ml) 730.0 — 120.0 610.0 | 100.0 61.0"_s,
                   u"Zout (g) 20.0 — — 20.0 | — 2.0"_s, u"Verse gist (g) 10.0 — — 10.0 | — 1.0"_s,
                   u"Lijnzaad (g) 120.0 — 120.0 — | 100.0 —"_s, u"[flour] 90.9 90.9 — — | — —"_s,
                   u"[water] 90.9 90.9 — — | — —"_s, u"[seed] 18.2 18.2 — — | — —"_s,
                   u"[pre-ferment] — — — 200.0 | — 20.0"_s, u"[soaker] — — — 240.0 | — 24.0"_s,
                   u"[total] 2080.0 200.0 240.0 2080.0 | 200.0 208.0"_s};
        // Two rows soaked in half their weight: flax 60 %, raisins 40 %.
        QTest::newRow("flax and raisins at 50 %")
            << Preferment::None << 1000.0 << 730.0 << 120.0 << QStringList{u"Rozijnen (g)"_s} << u"50"_s << QString()
            << QStringList{u"Bloem (g) 1000.0 — — 1000.0 | — 100.0"_s, u"Water (ml) 730.0 — 100.0 630.0 | 50.0 63.0"_s,
                   u"Zout (g) 20.0 — — 20.0 | — 2.0"_s, u"Verse gist (g) 10.0 — — 10.0 | — 1.0"_s,
                   u"Rozijnen (g) 80.0 — 80.0 — | 40.0 —"_s, u"Lijnzaad (g) 120.0 — 120.0 — | 60.0 —"_s,
                   u"[soaker] — — — 300.0 | — 30.0"_s, u"[total] 1960.0 — 300.0 1960.0 | 150.0 196.0"_s};
        // A bakery batch: 2.1 kg of the 7.3 kg of water goes into the soaker.
        QTest::newRow("2.1 kg of 7.3 kg of water in a flax soaker")
            << Preferment::None << 10000.0 << 7300.0 << 2100.0 << flax_only << u"100"_s << QString()
            << QStringList{u"Bloem (g) 10000.0 — — 10000.0 | — 100.0"_s,
                   u"Water (ml) 7300.0 — 2100.0 5200.0 | 100.0 52.0"_s, u"Zout (g) 20.0 — — 20.0 | — 0.2"_s,
                   u"Verse gist (g) 10.0 — — 10.0 | — 0.1"_s, u"Lijnzaad (g) 2100.0 — 2100.0 — | 100.0 —"_s,
                   u"[soaker] — — — 4200.0 | — 42.0"_s, u"[total] 19430.0 — 4200.0 19430.0 | 200.0 194.3"_s};
        // The poolish leaves 430 g: 120 g of flax at 400 % asks 480.
        QTest::newRow("more soaker water than the poolish leaves")
            << Preferment::Poolish << 1000.0 << 730.0 << 120.0 << flax_only << u"400"_s << u"error_soaker_water"_s
            << QStringList{};
        QTest::newRow("soaker water that does not read")
            << Preferment::None << 1000.0 << 730.0 << 120.0 << flax_only << u"veel"_s << u"error_soaker_water_percent"_s
            << QStringList{};
        QTest::newRow("no soaker water") << Preferment::None << 1000.0 << 730.0 << 120.0 << flax_only << u"0"_s
                                         << u"error_soaker_water_percent"_s << QStringList{};
        QTest::newRow("a soaked row the dough lacks")
            << Preferment::None << 1000.0 << 730.0 << 0.0 << QStringList{u"Rozijnen (g)"_s} << u""_s
            << u"error_soaker_rows"_s << QStringList{};
        QTest::newRow("the flour picked") << Preferment::None << 1000.0 << 730.0 << 120.0 << QStringList{u"Bloem (g)"_s}
                                          << u""_s << u"error_soaker_rows"_s << QStringList{};
        QTest::newRow("the salt picked") << Preferment::Poolish << 1000.0 << 730.0 << 120.0
                                         << QStringList{u"Zout (g)"_s} << u""_s << u"error_soaker_rows"_s
                                         << QStringList{};
    }
    void soaker_takes_its_water_from_the_water_left()
    {
        QFETCH(Preferment, kind);
        QFETCH(double, flour);
        QFETCH(double, water);
        QFETCH(double, flax);
        QFETCH(QStringList, soaked);
        QFETCH(QString, soaker_water);
        QFETCH(QString, refusal);
        QFETCH(QStringList, lines);
        const NameList &names = *shipped().INGREDIENTS.find(KEY_LANGUAGE);
        std::vector<std::pair<QString, double>> amounts{
            {u"Bloem (g)"_s, flour}, {u"Water (ml)"_s, water}, {u"Zout (g)"_s, 20.0}, {u"Verse gist (g)"_s, 10.0}};
        if (soaked.contains(u"Rozijnen (g)"_s) && flax > 0.0)
            amounts.emplace_back(u"Rozijnen (g)"_s, 80.0);
        if (kind == Preferment::Levain)
            amounts.emplace_back(u"Desem (g)"_s, 200.0);
        SoakerInput soaker{{}, {}, soaker_water};
        for (const QString &name : soaked)
            soaker.rows.push_back(names.indexOf(name));
        if (flax > 0.0)
            soaker.free_rows.push_back(u"Lijnzaad (g)"_s);
        PrefermentInput preferment{kind, u""_s, u""_s, u"20"_s};
        if (kind == Preferment::Poolish)
            preferment = {Preferment::Poolish, u"30"_s, u"100"_s, u"0.1"_s};
        else if (kind == Preferment::Biga)
            preferment = {Preferment::Biga, u"50"_s, u"55"_s, u"1"_s};
        const ProductionSplit split = split_production(multigrain(amounts, flax), preferment, soaker);
        QCOMPARE(split.refusal, refusal);
        if (!refusal.isEmpty()) {
            QVERIFY(!formula_text(u"DE"_s, refusal).isEmpty());
            return;
        }
        QCOMPARE(soaker_columns(split), lines);
        for (const ProductionLine &line : split.lines) {
            if (line.kind != ProductionLine::Kind::Row)
                continue;
            const double across
                = line.preferment.value_or(0.0) + line.soaker.value_or(0.0) + line.final_dough.value_or(0.0);
            QVERIFY2(std::abs(*line.overall - across) < 1e-9, qPrintable(line.name));
        }
        // The final dough's water is what both builds leave.
        QCOMPARE(grams(split.final_water), lines[1].section(u' ', 5, 5));
    }

    // The mixer takes the final dough: the soaker line per load, the flax
    // not again; the water temperature's ice is worked on the water left.
    void soaker_goes_into_each_load_once()
    {
        ProductionInput input;
        input.preferment = {Preferment::Poolish, u"30"_s, u"100"_s, u"0.2"_s};
        input.soaker = {{}, {u"Lijnzaad (g)"_s}, u"100"_s};
        input.temperature = {u"24"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u"15"_s};
        input.mixer_capacity = u"1"_s;
        const Production p = compute_production(multigrain({{u"Bloem (g)"_s, 1000.0}, {u"Water (ml)"_s, 730.0},
                                                               {u"Zout (g)"_s, 20.0}, {u"Verse gist (g)"_s, 10.0}},
                                                    120.0),
            input);
        QVERIFY(p.loads);
        QCOMPARE(p.loads->loads, 2);
        QStringList per_load;
        for (std::size_t i = 0; i < p.split.lines.size(); ++i) {
            if (p.loads->per_load[i])
                per_load << production_line_name(p.split.lines[i], p.split.kind, u"EN"_s) + u" "_s
                        + grams(p.loads->per_load[i]);
        }
        QCOMPARE(per_load,
            (QStringList{u"Bloem (g) 350.0"_s, u"Water (ml) 155.0"_s, u"Zout (g) 10.0"_s, u"Verse gist (g) 4.7"_s,
                u"Poolish 300.3"_s, u"Soaker 120.0"_s}));
        // 4 x 24 - 20 - 22 - 21 - 12 = 21 °C from a 15 °C tap: no ice, and
        // the water the final dough gets is 310 g.
        QCOMPARE(p.temperature.refusal, QString());
        QCOMPARE(grams(p.split.final_water), u"310.0"_s);
    }

    void builds_refuse_a_dough_they_cannot_count()
    {
        // The starter hydration typed beside the percentages does not read.
        const ProductionSplit unread = split_production(
            shipped_formula(u"Desembrood"_s, std::nan("")), {Preferment::Levain, u""_s, u""_s, u"20"_s});
        QCOMPARE(unread.refusal, u"error_hydration"_s);
        // Amounts no double adds up.
        const BakersFormula huge = compute_formula(
            {{u"Bloem (g)"_s, 1e308, shipped().COMPOSITIONS[0]}, {u"Water (ml)"_s, 1e308, shipped().COMPOSITIONS[4]}});
        const ProductionSplit overflow = split_production(huge, {Preferment::Poolish, u"30"_s, u""_s, u"0.1"_s});
        QCOMPARE(overflow.refusal, u"error_dough_too_large"_s);
        QVERIFY(!formula_text(u"NL"_s, overflow.refusal).isEmpty());
    }

    // ---- The water temperature
    // Each row the water worked out by hand, with the ice it takes, or the
    // refusal of a temperature no bakehouse has.
    void water_temperature_as_the_mixer_needs_it_data()
    {
        QTest::addColumn<QStringList>("typed"); // desired, flour, room, pre-ferment, friction, tap
        QTest::addColumn<bool>("with_preferment");
        QTest::addColumn<double>("water_grams");
        QTest::addColumn<int>("factor"); // the rest empty when refused
        QTest::addColumn<QString>("water");
        QTest::addColumn<QString>("ice");
        QTest::addColumn<QString>("tap_water");
        QTest::addColumn<QString>("refusal"); // empty: the water stands

        // 3 x 24 - 20 - 22 - 12 = 18, warmer than the tap: no ice.
        QTest::newRow("straight dough, no ice") << QStringList{u"24"_s, u"20"_s, u"22"_s, u"30"_s, u"12"_s, u"15"_s}
                                                << false << 680.0 << 3 << u"18.0"_s << u"—"_s << u"—"_s << QString();
        // 4 x 25 - 20 - 22 - 21 - 12 = 25.
        QTest::newRow("with a pre-ferment its temperature counts")
            << QStringList{u"25"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u"15"_s} << true << 380.0 << 4 << u"25.0"_s
            << u"—"_s << u"—"_s << QString();
        // 3 x 24 - 30 - 32 - 14 = -4: 600 x (22 + 4) / (22 + 80) of ice.
        QTest::newRow("hot day: ice for part of the water")
            << QStringList{u"24"_s, u"30"_s, u"32"_s, u""_s, u"14"_s, u"22"_s} << false << 600.0 << 3 << u"-4.0"_s
            << u"152.9"_s << u"447.1"_s << QString();
        // 3 x 24 - 20 - 22 - 16 = 14, below a tap at 18.
        QTest::newRow("a little colder than the tap")
            << QStringList{u"24"_s, u"20"_s, u"22"_s, u""_s, u"16"_s, u"18"_s} << false << 500.0 << 3 << u"14.0"_s
            << u"20.4"_s << u"479.6"_s << QString();
        QTest::newRow("no tap typed: no ice worked out")
            << QStringList{u"24"_s, u"20"_s, u"22"_s, u""_s, u"16"_s, u""_s} << false << 500.0 << 3 << u"14.0"_s
            << u"—"_s << u"—"_s << QString();
        QTest::newRow("decimal commas") << QStringList{u"24,5"_s, u"20"_s, u"22"_s, u""_s, u"12,5"_s, u"15"_s} << false
                                        << 500.0 << 3 << u"19.0"_s << u"—"_s << u"—"_s << QString();

        QTest::newRow("water below 0 without a tap temperature")
            << QStringList{u"24"_s, u"30"_s, u"32"_s, u""_s, u"14"_s, u""_s} << false << 600.0 << 0 << QString()
            << QString() << QString() << u"error_water_below_zero"_s;
        QTest::newRow("water below 0 and no water to replace with ice")
            << QStringList{u"24"_s, u"30"_s, u"32"_s, u""_s, u"14"_s, u"20"_s} << false << 0.0 << 0 << QString()
            << QString() << QString() << u"error_water_below_zero"_s;
        QTest::newRow("colder than all the water as ice")
            << QStringList{u"1"_s, u"60"_s, u"60"_s, u""_s, u"40"_s, u"15"_s} << false << 500.0 << 0 << QString()
            << QString() << QString() << u"error_too_cold"_s;
        QTest::newRow("boiling water") << QStringList{u"45"_s, u"-30"_s, u"-30"_s, u""_s, u"0"_s, u"15"_s} << false
                                       << 500.0 << 0 << QString() << QString() << QString() << u"error_water_too_hot"_s;
        QTest::newRow("desired temperature as words")
            << QStringList{u"warm"_s, u"20"_s, u"22"_s, u""_s, u"12"_s, u"15"_s} << false << 500.0 << 0 << QString()
            << QString() << QString() << u"error_desired"_s;
        QTest::newRow("desired temperature of 0")
            << QStringList{u"0"_s, u"20"_s, u"22"_s, u""_s, u"12"_s, u"15"_s} << false << 500.0 << 0 << QString()
            << QString() << QString() << u"error_desired"_s;
        // 78 °F is a warm dough, 75 °F a room: typed as °C they are refused.
        QTest::newRow("a desired temperature in Fahrenheit")
            << QStringList{u"78"_s, u"20"_s, u"22"_s, u""_s, u"12"_s, u"15"_s} << false << 500.0 << 0 << QString()
            << QString() << QString() << u"error_desired"_s;
        QTest::newRow("a room temperature in Fahrenheit")
            << QStringList{u"24"_s, u"20"_s, u"75"_s, u""_s, u"12"_s, u"15"_s} << false << 500.0 << 0 << QString()
            << QString() << QString() << u"error_temperature"_s;
        QTest::newRow("flour at 90 degrees")
            << QStringList{u"24"_s, u"90"_s, u"22"_s, u""_s, u"12"_s, u"15"_s} << false << 500.0 << 0 << QString()
            << QString() << QString() << u"error_temperature"_s;
        QTest::newRow("pre-ferment temperature missing")
            << QStringList{u"24"_s, u"20"_s, u"22"_s, u""_s, u"12"_s, u"15"_s} << true << 500.0 << 0 << QString()
            << QString() << QString() << u"error_temperature"_s;
        QTest::newRow("negative friction") << QStringList{u"24"_s, u"20"_s, u"22"_s, u""_s, u"-2"_s, u"15"_s} << false
                                           << 500.0 << 0 << QString() << QString() << QString() << u"error_friction"_s;
        QTest::newRow("frozen tap") << QStringList{u"24"_s, u"20"_s, u"22"_s, u""_s, u"12"_s, u"-5"_s} << false << 500.0
                                    << 0 << QString() << QString() << QString() << u"error_tap"_s;
    }
    void water_temperature_as_the_mixer_needs_it()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, with_preferment);
        QFETCH(double, water_grams);
        const WaterTemperature t = water_temperature(
            {typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]}, with_preferment, water_grams);
        QFETCH(QString, refusal);
        QCOMPARE(t.refusal, refusal);
        if (!refusal.isEmpty()) {
            for (const QString &language : LANGUAGES)
                QVERIFY(!formula_text(language, refusal).isEmpty());
            return;
        }
        QFETCH(int, factor);
        QCOMPARE(t.factor, factor);
        QFETCH(QString, water);
        QCOMPARE(QString::number(t.water, 'f', 1), water);
        QFETCH(QString, ice);
        QCOMPARE(grams(t.ice), ice);
        QFETCH(QString, tap_water);
        QCOMPARE(grams(t.tap_water), tap_water);
    }

    // The French base temperature beside the water: the desired dough
    // temperature times the factor, the sum the flour, room, pre-ferment,
    // friction and water make.
    void base_temperature_is_the_factor_times_the_desired_data()
    {
        QTest::addColumn<QString>("desired");
        QTest::addColumn<bool>("with_preferment");
        QTest::addColumn<double>("base");

        QTest::newRow("straight dough, 3 x 24") << u"24"_s << false << 72.0;
        QTest::newRow("with a pre-ferment, 4 x 25") << u"25"_s << true << 100.0;
        QTest::newRow("a decimal comma, 3 x 24.5") << u"24,5"_s << false << 73.5;
    }
    void base_temperature_is_the_factor_times_the_desired()
    {
        QFETCH(QString, desired);
        QFETCH(bool, with_preferment);
        const WaterTemperature t
            = water_temperature({desired, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u""_s}, with_preferment, 500.0);
        QVERIFY2(t.refusal.isEmpty(), qPrintable(t.refusal));
        QFETCH(double, base);
        QCOMPARE(t.base, base);
        // The water makes up what the others leave of it.
        QCOMPARE(t.water, base - 20.0 - 22.0 - (with_preferment ? 21.0 : 0.0) - 12.0);
    }

    // ---- Mixer loads of the final dough
    void final_dough_loads_leave_roll_in_out()
    {
        // 1143.75 g of croissant dough, 250 g of it roll-in: 893.75 g in
        // the mixer, two loads of a 0.5 kg mixer.
        const ProductionSplit split
            = split_production(shipped_formula(u"Croissantdeeg"_s), {Preferment::Poolish, u"20"_s, u""_s, u"0.5"_s});
        QVERIFY2(split.refusal.isEmpty(), qPrintable(split.refusal));
        const std::optional<FinalLoads> plan = final_dough_loads(split, 0.5);
        QVERIFY(plan);
        QCOMPARE(plan->loads, 2);
        QCOMPARE(plan->per_load.size(), split.lines.size());
        QStringList per_load;
        for (std::size_t i = 0; i < split.lines.size(); ++i)
            per_load << (split.lines[i].kind == ProductionLine::Kind::Row ? split.lines[i].name : u"*"_s) + u" "_s
                    + grams(plan->per_load[i]);
        // Flour 400 after a poolish of 100 flour, water 140 - 100, yeast 20 - 0.5.
        QCOMPARE(per_load,
            (QStringList{u"Bloem (g) 200.0"_s, u"Water (ml) 20.0"_s, u"Melk (ml) 64.4"_s, u"Zout (g) 5.0"_s,
                u"Suiker (g) 27.5"_s, u"Verse gist (g) 9.8"_s, u"Boter (g) 20.0"_s, u"Boter om te toeren (g) —"_s,
                u"* 100.3"_s, u"* —"_s}));
        QVERIFY(!final_dough_loads(split, 0.0));
        QVERIFY(!final_dough_loads(split, -1.0));
    }

    // What a baker starts from for each kind: the dough's temperature and
    // the mixer's friction in its usual mixing time.
    void default_temperatures_by_kind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("desired");
        QTest::addColumn<double>("friction");

        QTest::newRow("bread") << u"bread"_s << 25.0 << 12.0;
        QTest::newRow("rye wants it warmer") << u"rye"_s << 29.0 << 12.0;
        QTest::newRow("enriched") << u"enriched"_s << 24.0 << 12.0;
        QTest::newRow("croissant and Danish") << u"laminated yeast"_s << 22.0 << 7.0;
        QTest::newRow("a détrempe mixed briefly") << u"puff pastry"_s << 18.0 << 3.0;
        QTest::newRow("shortcrust") << u"sweet pastry"_s << 18.0 << 3.0;
        QTest::newRow("no kind") << u""_s << 25.0 << 12.0;
    }
    void default_temperatures_by_kind()
    {
        QFETCH(QString, kind);
        QFETCH(double, desired);
        QFETCH(double, friction);
        QCOMPARE(default_dough_temperature(kind), desired);
        QCOMPARE(default_friction(kind), friction);
    }

    // Puff pastry on a plain day: 3 x 18 - 20 - 22 - 3 = 9 °C, no longer
    // water at 0 °C and ice for a bread's friction.
    void puff_pastry_water_with_its_own_friction()
    {
        ProductionInput input;
        const QString friction = QString::number(default_friction(u"puff pastry"_s));
        input.temperature = {u"18"_s, u"20"_s, u"22"_s, u""_s, friction, u"15"_s};
        const Production p = compute_production(shipped_formula(u"Bladerdeeg"_s), input);
        QVERIFY2(p.temperature.refusal.isEmpty(), qPrintable(p.temperature.refusal));
        QCOMPARE(p.temperature.water, 9.0);
        QVERIFY(p.temperature.ice);
    }

    // ---- The production sheet
    void sheet_writes_each_figure_as_it_was_typed_data()
    {
        QTest::addColumn<QStringList>("order"); // pieces, weight, bake loss, dividing loss
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("label"); // the key of the figure's label
        QTest::addColumn<QString>("figure");

        const QStringList loaves{u"40"_s, u"500"_s, u"12"_s, u"2"_s};
        QTest::newRow("a bake loss of 12 %") << loaves << u"30"_s << u"bake_loss"_s << u"12.0 %"_s;
        // 1 g / 0.000001 / 0.98: about 1 020 kg of dough, an order that stands.
        QTest::newRow("a bake loss that rounds to 100 at one decimal")
            << QStringList{u"1"_s, u"1"_s, u"99.9999"_s, u"2"_s} << u"30"_s << u"bake_loss"_s << u"99.9999 %"_s;
        QTest::newRow("a dividing loss that rounds to 100 at four decimals") << QStringList{u"1"_s, u"0.5"_s, u"12"_s,
            u"99.99999"_s} << u"30"_s << u"dividing_loss"_s << u"99.99999 %"_s;
        QTest::newRow("a loss of a thousandth of a percent")
            << QStringList{u"40"_s, u"500"_s, u"0.001"_s, u"2"_s} << u"30"_s << u"bake_loss"_s << u"0.001 %"_s;
        QTest::newRow("a share of the flour that rounds to none") << loaves << u"0.001"_s << u"share"_s << u"0.001 %"_s;
        QTest::newRow("the poolish's flour is pre-fermented") << loaves << u"30"_s << u"prefermented"_s << u"30.0 %"_s;
        QTest::newRow("a bread has no détrempe") << loaves << u"30"_s << u"base_dough_weight"_s << QString();
        // 1 000 000 x 10 g: exactly 10 tonnes, every piece counted.
        QTest::newRow("a million pieces")
            << QStringList{u"1000000"_s, u"10"_s, u"0"_s, u"0"_s} << u"30"_s << u"pieces"_s << u"1000000"_s;
    }
    void sheet_writes_each_figure_as_it_was_typed()
    {
        QFETCH(QStringList, order);
        QFETCH(QString, share);
        ProductionInput input;
        input.order = {order[0], order[1], PieceWeight::Baked, order[2], order[3]};
        input.preferment = {Preferment::Poolish, share, u""_s, u"0.1"_s};
        input.temperature = {u"25"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u""_s};
        const BakersFormula formula = shipped_formula(u"Stokbrood"_s);
        const Production production = compute_production(formula, input);
        QVERIFY2(production.order.ready(), qPrintable(production.order.refusal));
        QVERIFY2(production.split.built(), qPrintable(production.split.refusal));
        const std::vector<SheetPage> pages = production_sheet_pages({u"Stokbrood"_s, KEY_LANGUAGE, input, production});
        // The figure stands on its label's line, right-aligned.
        QFETCH(QString, label);
        const QString label_text = formula_text(KEY_LANGUAGE, label);
        QStringList found;
        for (const SheetPage &page : pages) {
            for (const SheetText &text : page) {
                if (text.text != label_text)
                    continue;
                for (const SheetText &beside : page) {
                    if (beside.y == text.y && beside.right_aligned)
                        found << beside.text;
                }
            }
        }
        QFETCH(QString, figure);
        QCOMPARE(found, figure.isEmpty() ? QStringList() : QStringList{figure});
    }

    // A sheet for the wall is one A4 page for a dough with a pre-ferment,
    // an order, two loads and ice.
    void sheet_of_a_preferment_dough_fits_one_page_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<Preferment>("kind");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("hydration");

        QTest::newRow("levain bread") << u"Desembrood"_s << Preferment::Levain << u""_s << u""_s;
        QTest::newRow("poolish baguette") << u"Stokbrood"_s << Preferment::Poolish << u"30"_s << u""_s;
        QTest::newRow("biga ciabatta") << u"Ciabatta"_s << Preferment::Biga << u"50"_s << u"55"_s;
        QTest::newRow("white bread on a levain") << u"Witbrood"_s << Preferment::Levain << u"20"_s << u"100"_s;
        QTest::newRow("farmhouse bread, three flours and a levain")
            << u"Boerenbrood"_s << Preferment::Levain << u""_s << u""_s;
        QTest::newRow("rye bread on its levain") << u"Roggebrood"_s << Preferment::Levain << u""_s << u""_s;
    }
    void sheet_of_a_preferment_dough_fits_one_page()
    {
        QFETCH(QString, recipe);
        QFETCH(Preferment, kind);
        QFETCH(QString, share);
        QFETCH(QString, hydration);
        ProductionInput input;
        input.order = {u"40"_s, u"500"_s, PieceWeight::Baked, u"12"_s, u"2"_s};
        input.preferment = {kind, share, hydration, u"1"_s};
        input.temperature = {u"24"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u"25"_s};
        input.mixer_capacity = u"15"_s;
        input.made_for = QDate(2026, 12, 18);
        const Production production = compute_production(shipped_formula(recipe), input);
        QVERIFY2(production.split.built(), qPrintable(production.split.refusal));
        QVERIFY(production.loads && production.loads->loads == 2);
        QVERIFY(production.temperature.ice);
        for (const QString &language : LANGUAGES)
            QCOMPARE(production_sheet_pages({recipe, language, input, production}).size(), std::size_t(1));
    }

    // One that runs over says on every page what it is and which page.
    void sheet_that_runs_over_names_every_page()
    {
        std::vector<FormulaRow> rows{{u"Bloem (g)"_s, 1000.0, shipped().COMPOSITIONS[0]}};
        for (int i = 1; i <= 60; ++i)
            rows.push_back({u"Seed %1"_s.arg(i), 5.0, std::nullopt});
        ProductionInput input;
        input.temperature = {u"24"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u""_s};
        const Production production = compute_production(compute_formula(rows), input);
        const std::vector<SheetPage> pages = production_sheet_pages({u"Zadenbrood"_s, KEY_LANGUAGE, input, production});
        QVERIFY(pages.size() > 1);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const QString footer = u"Zadenbrood  ·  %1 / %2"_s.arg(i + 1).arg(pages.size());
            QVERIFY2(
                std::any_of(pages[i].begin(), pages[i].end(), [&](const SheetText &t) { return t.text == footer; }),
                qPrintable(footer));
        }
    }

    // What the baker at the mixer reads beside each label of the sheet: the
    // day, how the loads divide, the yeast of the build named, the butter
    // of each laminating block, the base temperature and the blanks to
    // write each load's measured temperature in.
    void sheet_for_the_wall_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<QString>("language");
        QTest::addColumn<Preferment>("kind");
        QTest::addColumn<QStringList>("order"); // pieces, weight of the dough piece, dividing loss
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QDate>("made_for");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("figure"); // empty: no such line

        const QDate friday(2026, 12, 18);
        const QStringList forty{u"40"_s, u"500"_s, u"0"_s};
        QTest::newRow("the day in Dutch") << u"Stokbrood"_s << u"NL"_s << Preferment::Poolish << forty << u"15"_s
                                          << friday << u"Productiedag :"_s << u"vrijdag 18 december 2026"_s;
        QTest::newRow("the day in French") << u"Stokbrood"_s << u"FR"_s << Preferment::Poolish << forty << u"15"_s
                                           << friday << u"Production du :"_s << u"vendredi 18 décembre 2026"_s;
        QTest::newRow("the day in English, day before month")
            << u"Stokbrood"_s << u"EN"_s << Preferment::Poolish << forty << u"15"_s << friday << u"Production day :"_s
            << u"Friday, 18 December 2026"_s;
        QTest::newRow("no day typed, no line") << u"Stokbrood"_s << u"EN"_s << Preferment::Poolish << forty << u"15"_s
                                               << QDate() << u"Production day :"_s << QString();
        // 40 x 500 g = 20 kg in 2 loads of 15 kg at most: 20 each.
        QTest::newRow("pieces share evenly") << u"Stokbrood"_s << u"EN"_s << Preferment::Poolish << forty << u"15"_s
                                             << friday << u"Pieces per mixer load :"_s << u"20"_s;
        // In 3 loads of 8 kg: 13, 13 and 14.
        QTest::newRow("pieces share unevenly") << u"Stokbrood"_s << u"EN"_s << Preferment::Poolish << forty << u"8"_s
                                               << friday << u"Pieces per mixer load :"_s << u"13–14"_s;
        // 500 g a piece, 2 % lost in dividing: each piece is scaled at 500 g.
        QTest::newRow("the divide weight")
            << u"Stokbrood"_s << u"EN"_s << Preferment::Poolish << QStringList{u"40"_s, u"500"_s, u"2"_s} << u"15"_s
            << friday << u"Divide weight :"_s << u"500.0 g"_s;
        QTest::newRow("no order, no pieces per load")
            << u"Stokbrood"_s << u"EN"_s << Preferment::Poolish << QStringList{u""_s, u""_s, u""_s} << u"15"_s << friday
            << u"Pieces per mixer load :"_s << QString();
        QTest::newRow("a poolish of fresh yeast")
            << u"Stokbrood"_s << u"EN"_s << Preferment::Poolish << forty << u"15"_s << friday
            << u"Fresh yeast (% of the pre-ferment's flour) :"_s << u"0.10 %"_s;
        QTest::newRow("a poolish of instant yeast")
            << u"Focaccia"_s << u"FR"_s << Preferment::Poolish << forty << u"15"_s << friday
            << u"Levure sèche instantanée (% de la farine du préferment) :"_s << u"0.10 %"_s;
        // 200 croissants of 70 g, 3 % lost: 14 433.0 g of dough, 21.86 % of
        // it roll-in, 3 154.8 g in 2 blocks.
        QTest::newRow("the butter plaque of each croissant block")
            << u"Croissantdeeg"_s << u"FR"_s << Preferment::None << QStringList{u"200"_s, u"70"_s, u"3"_s} << u"10"_s
            << friday << u"Plaque de beurre par détrempe :"_s << u"1577.4 g"_s;
        QTest::newRow("a bread has no plaque") << u"Stokbrood"_s << u"FR"_s << Preferment::Poolish << forty << u"15"_s
                                               << friday << u"Plaque de beurre par détrempe :"_s << QString();
        // 4 x 24 with the poolish.
        QTest::newRow("the base temperature") << u"Stokbrood"_s << u"FR"_s << Preferment::Poolish << forty << u"15"_s
                                              << friday << u"Température de base (× 4) :"_s << u"96.0 °C"_s;
        QTest::newRow("a blank for each of two loads")
            << u"Stokbrood"_s << u"EN"_s << Preferment::Poolish << forty << u"15"_s << friday
            << u"Measured dough temperature :"_s << u"1: ________ °C     2: ________ °C"_s;
        QTest::newRow("one blank for one load") << u"Stokbrood"_s << u"EN"_s << Preferment::Poolish << forty << u"25"_s
                                                << friday << u"Measured dough temperature :"_s << u"________ °C"_s;
    }
    void sheet_for_the_wall()
    {
        QFETCH(QString, recipe);
        QFETCH(QString, language);
        QFETCH(Preferment, kind);
        QFETCH(QStringList, order);
        QFETCH(QString, capacity);
        QFETCH(QDate, made_for);
        ProductionInput input;
        input.order = {order[0], order[1], PieceWeight::Dough, u""_s, order[2]};
        input.preferment = {kind, u"30"_s, u""_s, u"0.1"_s};
        input.temperature = {u"24"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u""_s};
        input.mixer_capacity = capacity;
        input.made_for = made_for;
        const Production production = compute_production(shipped_formula(recipe), input);
        QVERIFY2(production.split.refusal.isEmpty(), qPrintable(production.split.refusal));
        QFETCH(QString, label);
        QStringList found;
        bool labelled = false;
        for (const SheetPage &page : production_sheet_pages({recipe, language, input, production})) {
            for (const SheetText &text : page) {
                if (text.text != label)
                    continue;
                labelled = true;
                for (const SheetText &beside : page) {
                    if (beside.y == text.y && beside.x != text.x)
                        found << beside.text;
                }
            }
        }
        QFETCH(QString, figure);
        QCOMPARE(labelled, !figure.isEmpty());
        QCOMPARE(found, figure.isEmpty() ? QStringList() : QStringList{figure});
    }

    void percentages_between_the_limits_never_read_as_them_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");

        QTest::newRow("12 % as ever") << 12.0 << u"12.0"_s;
        QTest::newRow("below 1: two places") << 0.25 << u"0.25"_s;
        QTest::newRow("100 itself") << 100.0 << u"100.0"_s;
        QTest::newRow("0 itself") << 0.0 << u"0.0"_s;
        QTest::newRow("99.96 rounds to 100 at one place") << 99.96 << u"99.96"_s;
        QTest::newRow("the double just below 100") << std::nextafter(100.0, 0.0) << u"99.99999999999999"_s;
        QTest::newRow("0.004 rounds to 0 at two places") << 0.004 << u"0.004"_s;
        QTest::newRow("a subnormal") << 1e-320 << u"1e-320"_s;
        QTest::newRow("beyond 100, as it is") << 150.04 << u"150.0"_s;
    }
    void percentages_between_the_limits_never_read_as_them()
    {
        QFETCH(double, percent);
        QFETCH(QString, text);
        QCOMPARE(production_percent(percent), text);
    }

    // ---- One dough for every figure
    // An order that stands makes the grid's dough at the order's weight:
    // the table's total, the final dough, the loads and their amounts are
    // all of the dough ordered; without an order, of the grid's.
    void an_order_is_the_dough_of_every_figure_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<Preferment>("kind");
        QTest::addColumn<QStringList>("order"); // pieces, weight, bake loss, dividing loss
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("loads");
        QTest::addColumn<QString>("flour_per_load");
        QTest::addColumn<QString>("water_per_load");

        // 40 x 500 / 0.88 / 0.98 = 23191.1 g, 13.845 times the grid's 1675 g:
        // flour 13845.4 in three loads of a 10 kg mixer.
        QTest::newRow("white bread, 40 loaves")
            << u"Witbrood"_s << Preferment::None << QStringList{u"40"_s, u"500"_s, u"12"_s, u"2"_s} << u"23191.1"_s << 3
            << u"4615.1"_s << u"2769.1"_s;
        // 60 x 250 / 0.82 / 0.98 = 18666.0 g, 10.884 times 1715 g: flour
        // 10884.0 less a poolish of 3265.2, water 7401.1 less 3265.2, in two loads.
        QTest::newRow("poolish baguette, 60 pieces")
            << u"Stokbrood"_s << Preferment::Poolish << QStringList{u"60"_s, u"250"_s, u"18"_s, u"2"_s} << u"18666.0"_s
            << 2 << u"3809.4"_s << u"2068.0"_s;
        QTest::newRow("no order: the grid's dough")
            << u"Stokbrood"_s << Preferment::Poolish << QStringList{u""_s, u""_s, u""_s, u""_s} << u"1715.0"_s << 1
            << u"700.0"_s << u"380.0"_s;
    }
    void an_order_is_the_dough_of_every_figure()
    {
        QFETCH(QString, recipe);
        QFETCH(Preferment, kind);
        QFETCH(QStringList, order);
        ProductionInput input;
        input.order = {order[0], order[1], PieceWeight::Baked, order[2], order[3]};
        input.preferment = {kind, u"30"_s, u""_s, u"0.1"_s};
        input.temperature = {u"25"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u""_s};
        input.mixer_capacity = u"10"_s;
        const Production p = compute_production(shipped_formula(recipe), input);
        QVERIFY2(p.split.refusal.isEmpty(), qPrintable(p.split.refusal));
        QFETCH(QString, total);
        QCOMPARE(grams(p.split.lines.back().overall), total);
        QCOMPARE(grams(p.split.lines.back().final_dough), total);
        QCOMPARE(grams(p.dough.dough_weight), total);
        QVERIFY(p.loads);
        QFETCH(int, loads);
        QCOMPARE(p.loads->loads, loads);
        QFETCH(QString, flour_per_load);
        QCOMPARE(grams(p.loads->per_load[0]), flour_per_load);
        QFETCH(QString, water_per_load);
        QCOMPARE(grams(p.loads->per_load[1]), water_per_load);
    }

    // The water made with ice, one load's share of each; no water figure
    // where there is no water or nothing is kneaded to a temperature; a
    // line for the milk and eggs that are not tempered.
    void water_and_ice_per_load_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("ice"); // one load's; "—" for none
        QTest::addColumn<QString>("tap_water");
        QTest::addColumn<QString>("not_worked");
        QTest::addColumn<bool>("cold_liquids");

        // 3 x 22 - 20 - 22 - 12 = 12 °C from a 15 °C tap: 680 x 3 / 95 =
        // 21.47 g of ice and 658.53 g of tap water for the 1715 g.
        QTest::newRow("one load") << u"Stokbrood"_s << u"2"_s << u"21.5"_s << u"658.5"_s << QString() << false;
        QTest::newRow("two loads") << u"Stokbrood"_s << u"1"_s << u"10.7"_s << u"329.3"_s << QString() << false;
        QTest::newRow("four loads: small amounts in hundredths")
            << u"Stokbrood"_s << u"0.5"_s << u"5.37"_s << u"164.6"_s << QString() << false;
        QTest::newRow("milk rolls have no water")
            << u"Melkbroodjes"_s << u"2"_s << u"—"_s << u"—"_s << u"water_none"_s << true;
        QTest::newRow("brioche has no water") << u"Brioche"_s << u"2"_s << u"—"_s << u"—"_s << u"water_none"_s << true;
        QTest::newRow("choux paste is boiled")
            << u"Soezendeeg"_s << u"2"_s << u"—"_s << u"—"_s << u"water_not_dough"_s << true;
    }
    void water_and_ice_per_load()
    {
        QFETCH(QString, recipe);
        QFETCH(QString, capacity);
        ProductionInput input;
        input.temperature = {u"22"_s, u"20"_s, u"22"_s, u"21"_s, u"12"_s, u"15"_s};
        input.mixer_capacity = capacity;
        const Production p = compute_production(shipped_formula(recipe), input);
        QVERIFY(p.temperature.refusal.isEmpty());
        QFETCH(QString, not_worked);
        QCOMPARE(p.temperature.not_worked, not_worked);
        QVERIFY(p.loads);
        QFETCH(QString, ice);
        QCOMPARE(grams_text(p.loads->ice), ice);
        QFETCH(QString, tap_water);
        QCOMPARE(grams_text(p.loads->tap_water), tap_water);
        if (p.loads->ice) {
            QCOMPARE(*p.loads->ice * p.loads->loads, *p.temperature.ice);
            QCOMPARE(*p.loads->tap_water * p.loads->loads, *p.temperature.tap_water);
        }
        QFETCH(bool, cold_liquids);
        QCOMPARE(p.temperature.cold_liquids, cold_liquids);
        for (const QString &language : LANGUAGES)
            QVERIFY(not_worked.isEmpty() || !formula_text(language, not_worked).isEmpty());
    }

    // Each row in the unit its name says: millilitres of milk, pieces of
    // egg, as typed in the grid.
    void rows_keep_the_unit_they_are_weighed_in()
    {
        const ProductionSplit split = split_production(shipped_formula(u"Melkbroodjes"_s), {});
        QStringList shown;
        for (const ProductionLine &line : split.lines) {
            if (line.kind == ProductionLine::Kind::Row)
                shown << line.name + u" "_s + amount_text(line.overall, line.unit_grams) + u" "_s + unit_of(line.name);
        }
        QCOMPARE(shown,
            (QStringList{u"Bloem (g) 1000.0 g"_s, u"Melk (ml) 520.0 ml"_s, u"Zout (g) 20.0 g"_s,
                u"Suiker (g) 100.0 g"_s, u"Verse gist (g) 40.0 g"_s, u"Boter (g) 120.0 g"_s,
                u"Eieren (st.) 2.00 st."_s}));
    }

    void every_figure_at_once()
    {
        ProductionInput input;
        input.order = {u"40"_s, u"500"_s, PieceWeight::Baked, u"12"_s, u"2"_s};
        input.preferment = {Preferment::Levain, u""_s, u""_s, u"20"_s};
        input.temperature = {u"26"_s, u"20"_s, u"22"_s, u"24"_s, u"12"_s, u"15"_s};
        input.mixer_capacity = u"1"_s;
        const Production p = compute_production(shipped_formula(u"Desembrood"_s), input);
        QVERIFY(p.order.ready());
        QVERIFY(p.split.built());
        // 4 x 26 - 20 - 22 - 24 - 12 = 26, warmer than the tap.
        QCOMPARE(p.temperature.factor, 4);
        QCOMPARE(p.temperature.water, 26.0);
        QVERIFY(p.loads);
        // The 23191.1 g ordered, in a 1 kg mixer.
        QCOMPARE(p.loads->loads, 24);
    }
};

QTEST_GUILESS_MAIN(TestProduction)
#include "test_production.moc"
