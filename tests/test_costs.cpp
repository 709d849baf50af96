// What a dough costs: prices read and shown to the cent, the cost of
// shipped doughs against a hand calculation, a starter's flour counted once,
// a row without a price named and never counted as 0, and the price list
// file, saved and opened, and refusing files built to hurt.

#include "catalogue/catalogue.h"
#include "catalogue/languages.h"
#include "formula/costs.h"
#include "formula/formula_file.h"
#include "formula/price_list_file.h"
#include "formula/production_sheet.h"
#include "weights/weights.h"

#include "support/shipped_grids.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(corvalen::PriceList)

namespace {

// Turns a row key into its place in the shipped ingredient list, which is the key PriceList::rows
// is filled under throughout these tests. A key that isn't in the list stops the whole run through
// qFatal, so a mistyped name can't pass a position of -1 on to a price list.
qsizetype position_of(const QString &key)
{
    const qsizetype at = list_of(shipped().INGREDIENTS, KEY_LANGUAGE).indexOf(key);
    if (at < 0)
        qFatal("no ingredient %s", qPrintable(key));
    return at;
}

// Reads a price literal through read_money, so the tests build their prices with the parser they
// also test. A literal that doesn't parse makes value() throw instead of quietly becoming 0.
Money money(const char *text)
{
    return read_money(QString::fromLatin1(text)).value();
}

// The prices a baker typed for the white bread: 18.40 for a 25 kg sack of
// flour, 0.0035 a litre of water, 2.60 for 500 g of fresh yeast, 0.45 a kilo
// of salt, 1.20 a kilo of sugar, 6.90 a block of 1 kg of butter.
PriceList bakers_prices()
{
    PriceList prices;
    // Each entry is a price, the quantity it buys and the unit of that quantity. The sack is kept
    // as 18.40 for 25 kg and not as a price per gram: 18'400'000 millionths over 25'000 g gives
    // 736 millionths a gram.
    prices.rows[position_of(u"Bloem (g)"_s)] = {money("18.40"), 25, PriceUnit::Kilogram};
    prices.rows[position_of(u"Water (ml)"_s)] = {money("0.0035"), 1, PriceUnit::Litre};
    prices.rows[position_of(u"Verse gist (g)"_s)] = {money("2.60"), 500, PriceUnit::Gram};
    prices.rows[position_of(u"Zout (g)"_s)] = {money("0.45"), 1, PriceUnit::Kilogram};
    prices.rows[position_of(u"Suiker (g)"_s)] = {money("1.20"), 1, PriceUnit::Kilogram};
    prices.rows[position_of(u"Boter (g)"_s)] = {money("6.90"), 1, PriceUnit::Kilogram};
    return prices;
}

// A fresh NL grid with these amounts typed.
GridSnapshot grid_with(const std::vector<std::pair<QString, QString>> &amounts)
{
    // Starts from the loaded white bread so that the grid has its usual rows, then sets every
    // amount to 0. Only the amounts passed in then count, and nothing of the white bread's own
    // recipe leaks into the expected costs.
    GridSnapshot grid = loaded_grid(shipped(), KEY_LANGUAGE, u"Witbrood"_s);
    for (GridRow &row : grid.rows)
        row.amount_text = u"0"_s;
    // Amounts are matched on row_key() and not on the shown name, so the free rows can be reached
    // as "extra 2" and "extra 3" before they have a name.
    for (const auto &[key, amount] : amounts) {
        bool found = false;
        for (GridRow &row : grid.rows) {
            if (row.row_key() == key) {
                row.amount_text = amount;
                found = true;
            }
        }
        // An amount that found no row would leave the dough lighter than the test believes, so it
        // stops the run here instead of failing later on a puzzling total.
        if (!found)
            qFatal("no row %s", qPrintable(key));
    }
    return grid;
}

// The conversion table that goes with grids loaded in KEY_LANGUAGE. It is returned by reference
// into the shipped catalogue, and KEY_LANGUAGE must have an entry there because the result of
// find() is dereferenced directly. The sheet test uses an EN grid and fetches the EN table itself.
const ConversionTable &conversions()
{
    return *shipped().CONVERSIONS.find(KEY_LANGUAGE);
}

// The order as it would be typed: 40 pieces of 500 g weighed after baking, 12 % lost in baking and
// 2 % lost in the work. The dough to mix is 40 x 500 / 0.88 / 0.98 = 23191.1 g.
const OrderInput FORTY_LOAVES{u"40"_s, u"500"_s, PieceWeight::Baked, u"12"_s, u"2"_s};

// Gives an absent amount its own word, so that comparing texts tells an unknown cost from a real
// 0.00.
QString shown(const std::optional<Money> &amount)
{
    return amount ? money_text(*amount) : u"unknown"_s;
}

// Replaces the whole content of a file. A short write counts as a failure, and the file is closed
// when the function returns, so the reader under test finds all the bytes.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray prices_with(const QByteArray &inside)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prices version=\"1\">\n" + inside + "\n</prices>\n";
}

} // namespace

// Follows a price along its whole path: text read into whole millionths, amounts and prices
// combined by cost_of_grid, and the result shown to the cent or on a production sheet. The same
// prices then go through the price list file and the formula file. Each test builds its own grid,
// prices and temporary directory, so the tests share no changing state and can run in any order. A
// slot ending in _data supplies the rows for the slot of the same name without that ending.
class TestCosts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void money_reads_exactly_data()
    {
        QTest::addColumn<QString>("typed");
        // Money is a whole number of millionths, so 18.40 is 18'400'000 and the smallest step is
        // 1.
        QTest::addColumn<qint64>("millionths"); // -1: refused
        QTest::newRow("a sack") << u"18.40"_s << qint64(18'400'000);
        QTest::newRow("a decimal comma") << u"18,40"_s << qint64(18'400'000);
        QTest::newRow("blanks around") << u" 0.25 "_s << qint64(250'000);
        QTest::newRow("whole") << u"1000"_s << qint64(1'000'000'000);
        QTest::newRow("a point at the end") << u"12."_s << qint64(12'000'000);
        QTest::newRow("no digit before the point") << u".5"_s << qint64(500'000);
        QTest::newRow("six decimals") << u"0.000001"_s << qint64(1);
        // One decimal more than a millionth can hold is refused, not rounded: rounding would turn
        // this price into 0, which counts as free of charge.
        QTest::newRow("seven decimals") << u"0.0000001"_s << qint64(-1);
        QTest::newRow("the largest price") << u"1000000"_s << qint64(LARGEST_PRICE);
        // One millionth above the limit, so together with the row before it this pins the bound as
        // inclusive.
        QTest::newRow("above the largest price") << u"1000000.000001"_s << qint64(-1);
        // The text is longer than a 64-bit number could fill, but its value is small. Refusing on
        // length alone would fail here, while the next row has a value that really doesn't fit.
        QTest::newRow("many leading zeros") << u"000000000000000000000000018.40"_s << qint64(18'400'000);
        QTest::newRow("digits beyond any integer") << u"99999999999999999999999"_s << qint64(-1);
        QTest::newRow("negative") << u"-1"_s << qint64(-1);
        QTest::newRow("a plus sign") << u"+1"_s << qint64(-1);
        QTest::newRow("an exponent") << u"1e3"_s << qint64(-1);
        QTest::newRow("a currency") << u"€ 18.40"_s << qint64(-1);
        // A comma is read as a decimal sign, so this text has two of them. It must be refused
        // rather than cut short to 1.234.
        QTest::newRow("a thousands separator") << u"1,234.50"_s << qint64(-1);
        QTest::newRow("empty") << u""_s << qint64(-1);
        QTest::newRow("a point alone") << u"."_s << qint64(-1);
        // These two characters are digits in Unicode, so a check that accepts every Unicode digit
        // would let them through. Only 0 to 9 count in a price.
        QTest::newRow("Arabic-Indic digits") << u"\u0661\u0662"_s << qint64(-1);
    }
    void money_reads_exactly()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, millionths);
        const std::optional<Money> read = read_money(typed);
        // Compares acceptance first. A failed QCOMPARE leaves the function, so the value is
        // compared only when a price was both expected and read.
        QCOMPARE(read.has_value(), millionths >= 0);
        if (read)
            QCOMPARE(*read, millionths);
    }

    void money_shows_half_up_to_the_cent_data()
    {
        QTest::addColumn<qint64>("millionths");
        QTest::addColumn<QString>("cents");
        // The exact form shows at least two decimals and at most six, without padding beyond the
        // second: 5'000 millionths is 0.005, and 18'400'000 is 18.40.
        QTest::addColumn<QString>("exact");
        QTest::newRow("zero") << qint64(0) << u"0.00"_s << u"0.00"_s;
        QTest::newRow("a sack") << qint64(18'400'000) << u"18.40"_s << u"18.40"_s;
        // A cent is 10'000 millionths, so 5'000 is exactly half and goes up to 0.01, while 4'999
        // in the next row stays at 0.00.
        QTest::newRow("half a cent goes up") << qint64(5'000) << u"0.01"_s << u"0.005"_s;
        QTest::newRow("just under half a cent goes down") << qint64(4'999) << u"0.00"_s << u"0.004999"_s;
        QTest::newRow("4.995 is 5.00") << qint64(4'995'000) << u"5.00"_s << u"4.995"_s;
        QTest::newRow("a gram of flour from a sack") << qint64(736) << u"0.00"_s << u"0.000736"_s;
        QTest::newRow("the largest cost") << qint64(LARGEST_COST) << u"1000000000.00"_s << u"1000000000.00"_s;
    }
    void money_shows_half_up_to_the_cent()
    {
        QFETCH(qint64, millionths);
        QFETCH(QString, cents);
        QFETCH(QString, exact);
        QCOMPARE(money_text(millionths), cents);
        QCOMPARE(exact_money_text(millionths), exact);
        // Costs may reach 1'000'000'000 but prices stop at 1'000'000, so the row with the largest
        // cost is left out of the round trip: read_money would refuse it.
        if (millionths <= LARGEST_PRICE) // the file's form reads back
            QCOMPARE(read_money(exact), std::optional<Money>(millionths));
    }

    // The white bread (1000 g flour, 600 ml water, 25 g fresh yeast, 20 g
    // salt, 10 g sugar, 20 g butter: 1675 g) at the baker's prices, by hand:
    //   flour  1000 x 18.40 / 25000 = 0.736
    //   water   600 x 0.0035 / 1000 = 0.0021
    //   yeast    25 x 2.60 / 500    = 0.13
    //   salt     20 x 0.45 / 1000   = 0.009
    //   sugar    10 x 1.20 / 1000   = 0.012
    //   butter   20 x 6.90 / 1000   = 0.138
    //   batch 1.0271 (1.03), per kilo 1.0271 / 1.675 = 0.6132 (0.61).
    // 40 loaves of 500 g baked at 12 % and 2 % loss: 500 / 0.88 / 0.98 =
    // 579.777 g of dough paid for each, 1.0271 x 579.777 / 1675 = 0.3555
    // (0.36) a loaf. Rescaled to the order (23191.1 g, every amount rounded
    // to two places: 13845.43 flour, 8307.26 water, 346.14 yeast, 276.91
    // salt, 138.45 sugar, 276.91 butter) the batch is 14.2207 (14.22).
    void cost_of_the_white_bread_matches_the_hand_calculation_data()
    {
        QTest::addColumn<bool>("rescaled_to_order");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("per_kilo");
        QTest::addColumn<QString>("per_piece");
        // The batch is also given in millionths because the cent form hides small errors. As
        // loaded it is 736'000 + 2'100 + 130'000 + 9'000 + 12'000 + 138'000 = 1'027'100.
        QTest::addColumn<qint64>("batch_millionths");
        QTest::newRow("as loaded") << false << u"1.03"_s << u"0.61"_s << u"0.36"_s << qint64(1'027'100);
        // Scaling the dough multiplies cost and weight alike, so only the batch changes; the cost
        // per kilo and per piece must stay what they were.
        QTest::newRow("rescaled to the order") << true << u"14.22"_s << u"0.61"_s << u"0.36"_s << qint64(14'220'668);
    }
    void cost_of_the_white_bread_matches_the_hand_calculation()
    {
        QFETCH(bool, rescaled_to_order);
        QFETCH(QString, batch);
        QFETCH(QString, per_kilo);
        QFETCH(QString, per_piece);
        QFETCH(qint64, batch_millionths);
        GridSnapshot grid = loaded_grid(shipped(), KEY_LANGUAGE, u"Witbrood"_s);
        // Pins the shipped recipe before any cost is checked. If the white bread's amounts change,
        // the test fails here and shows that the hand calculation has to be redone, not the
        // costing code.
        QCOMPARE(total_weight(grid, conversions()), 1675.0);
        if (rescaled_to_order) {
            const Rescale rescale = rescaled_amounts(grid, conversions(), plan_order(FORTY_LOAVES).dough_to_mix);
            QCOMPARE(rescale.status, Rescale::Status::Rescaled);
            // Amounts and rows belong together by index. They are written with two decimals
            // because the hand calculation starts from amounts rounded that way; other rounding
            // would move the batch away from 14'220'668.
            for (std::size_t i = 0; i < grid.rows.size(); ++i)
                grid.rows[i].amount_text = QString::number(rescale.amounts[i], 'f', 2);
        }
        // The 100.0 is the starter's hydration in percent, which plays no part in the six rows of
        // this hand calculation. The order is needed only for the cost per piece.
        const DoughCost cost = cost_of_grid(grid, shipped(), conversions(), bakers_prices(), 100.0, FORTY_LOAVES);
        // Checked first, and with the names in the message, so that a row that can't be costed is
        // reported by name rather than as a batch that reads "unknown".
        QVERIFY2(cost.unpriced.isEmpty(), qPrintable(cost.unpriced.join(u", ")));
        QVERIFY(cost.refusal.isEmpty());
        // Besides checking the figure, this makes the dereferences of cost.batch below valid: an
        // absent batch would read "unknown", fail the comparison and leave the test.
        QCOMPARE(shown(cost.batch), batch);
        QCOMPARE(shown(cost.per_kilo), per_kilo);
        QCOMPARE(shown(cost.per_piece), per_piece);
        // Each row is counted to the millionth, so the sum may differ from
        // the exact one by a millionth a row, never by a cent.
        QVERIFY2(qAbs(*cost.batch - batch_millionths) <= 6, qPrintable(QString::number(*cost.batch)));
        QCOMPARE(money_figure(u"€"_s, *cost.batch), u"€ "_s + batch);
        // The flour's share: 0.736 of 1.0271.
        QCOMPARE(cost.lines.front().name, u"Bloem (g)"_s);
        // The share is in percent, so 0.736 / 1.0271 is 71.66. Times ten and rounded it is 717,
        // which compares to a tenth of a percent without testing a double for equality.
        QCOMPARE(qRound(*cost.lines.front().share * 10), 717);
        // Without an order there is no cost per piece, but the rest stands.
        const DoughCost no_order = cost_of_grid(grid, shipped(), conversions(), bakers_prices(), 100.0, {});
        QVERIFY(!no_order.per_piece);
        QCOMPARE(no_order.batch, cost.batch);
    }

    // A levain bread: 900 g flour, 600 ml water, 20 g salt and 200 g of
    // starter at 100 %, whose 100 g of flour and 100 g of water the baker
    // feeds from the sack and the tap. Flour 1.00 a kilo, water 0.002 a
    // litre, salt 0.50 a kilo: 1000 g of flour in all, counted once, 1.00;
    // 700 g of water 0.0014; salt 0.01; batch 1.0114.
    void a_starter_counts_its_flour_once_data()
    {
        QTest::addColumn<QString>("starter_price"); // empty: none
        QTest::addColumn<double>("hydration");
        QTest::addColumn<qint64>("starter_cost"); // -1: unknown
        QTest::addColumn<qint64>("batch"); // -1: unknown
        // At 100 % the 200 g split into 100 g of flour, 100'000 millionths, and 100 g of water,
        // 200 millionths. With 900'000 for the typed flour, 1'200 for the water and 10'000 for the
        // salt the batch is 1'011'400.
        QTest::newRow("fed from the sack") << u""_s << 100.0 << qint64(100'200) << qint64(1'011'400);
        // 200 g at 50 %: 133.33 g flour, 66.67 g water.
        QTest::newRow("a stiff levain") << u""_s << 50.0 << qint64(133'467) << qint64(1'044'667);
        // A starter bought ready, at 4.00 a kilo: 0.80, and no flour of the sack in it.
        QTest::newRow("bought with its own price") << u"4.00"_s << 100.0 << qint64(800'000) << qint64(1'711'200);
        // NaN stands for a hydration that couldn't be read. Without it the starter can't be split
        // into flour and water, and it has no price of its own to fall back on, so its cost and
        // the batch are both unknown.
        QTest::newRow("a hydration that does not read") << u""_s << qQNaN() << qint64(-1) << qint64(-1);
    }
    void a_starter_counts_its_flour_once()
    {
        QFETCH(QString, starter_price);
        QFETCH(double, hydration);
        QFETCH(qint64, starter_cost);
        QFETCH(qint64, batch);
        const GridSnapshot grid = grid_with({{u"Bloem (g)"_s, u"900"_s}, {u"Water (ml)"_s, u"600"_s},
            {u"Zout (g)"_s, u"20"_s}, {u"Desem (g)"_s, u"200"_s}});
        PriceList prices;
        prices.rows[position_of(u"Bloem (g)"_s)] = {money("1.00"), 1, PriceUnit::Kilogram};
        prices.rows[position_of(u"Water (ml)"_s)] = {money("0.002"), 1, PriceUnit::Litre};
        prices.rows[position_of(u"Zout (g)"_s)] = {money("0.50"), 1, PriceUnit::Kilogram};
        // The starter gets an entry only when the case gives a price. Its own price then replaces
        // the costing by flour and water, so the hydration no longer affects the result.
        if (!starter_price.isEmpty())
            prices.rows[position_of(u"Desem (g)"_s)] = {*read_money(starter_price), 1, PriceUnit::Kilogram};
        const DoughCost cost = cost_of_grid(grid, shipped(), conversions(), prices, hydration, {});
        // Rows with an amount of 0 give no cost line, so only the four typed rows remain. The
        // count is checked before back() is taken, which must be the starter.
        QCOMPARE(cost.lines.size(), std::size_t(4));
        const CostLine &starter = cost.lines.back();
        QCOMPARE(starter.name, u"Desem (g)"_s);
        QCOMPARE(starter.cost.has_value(), starter_cost >= 0);
        if (starter.cost)
            QCOMPARE(*starter.cost, starter_cost);
        // The flag marks a cost worked out from the starter's flour and water. It is false for a
        // starter with its own price, and also when no cost could be found at all.
        QCOMPARE(starter.costed_by_parts, starter_cost >= 0 && starter_price.isEmpty());
        QCOMPARE(cost.batch.has_value(), batch >= 0);
        if (cost.batch)
            QCOMPARE(*cost.batch, batch);
        else
            QCOMPARE(cost.unpriced, QStringList{u"Desem (g)"_s});
    }

    // The batch of the white bread with one price less, or one that cannot
    // cost its row: the row is named, and every total is unknown, never 0.
    void a_row_without_a_price_makes_the_cost_unknown_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("price"); // empty: taken out of the list
        // The unit travels as an int and is cast back to PriceUnit in the test. The 0 in the first
        // row is never read, because an empty price removes the entry instead.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("unpriced");
        QTest::newRow("butter without a price") << u"Boter (g)"_s << u""_s << 0 << QStringList{u"Boter (g)"_s};
        // Butter is weighed in grams and water is measured in millilitres. A price in the other
        // kind of unit can't be applied to the row, so it has the same effect as no price.
        QTest::newRow("butter priced by the litre")
            << u"Boter (g)"_s << u"6.90"_s << int(PriceUnit::Litre) << QStringList{u"Boter (g)"_s};
        QTest::newRow("water priced by the kilo")
            << u"Water (ml)"_s << u"0.01"_s << int(PriceUnit::Kilogram) << QStringList{u"Water (ml)"_s};
        // A price of 0 is still a price: nothing is reported as unpriced and all the totals are
        // known. This keeps "free" and "unknown" apart.
        QTest::newRow("water free of charge is a price")
            << u"Water (ml)"_s << u"0"_s << int(PriceUnit::Litre) << QStringList{};
    }
    void a_row_without_a_price_makes_the_cost_unknown()
    {
        QFETCH(QString, key);
        QFETCH(QString, price);
        QFETCH(int, unit);
        QFETCH(QStringList, unpriced);
        PriceList prices = bakers_prices();
        if (price.isEmpty())
            prices.rows.erase(position_of(key));
        else
            prices.rows[position_of(key)] = {*read_money(price), 1, PriceUnit(unit)};
        const GridSnapshot grid = loaded_grid(shipped(), KEY_LANGUAGE, u"Witbrood"_s);
        const DoughCost cost = cost_of_grid(grid, shipped(), conversions(), prices, 100.0, FORTY_LOAVES);
        QCOMPARE(cost.unpriced, unpriced);
        QCOMPARE(cost.batch.has_value(), unpriced.isEmpty());
        QCOMPARE(cost.per_kilo.has_value(), unpriced.isEmpty());
        QCOMPARE(cost.per_piece.has_value(), unpriced.isEmpty());
        // Every line loses its share, also those with a good price, because a share is a part of
        // the batch and the batch is unknown.
        for (const CostLine &line : cost.lines)
            QCOMPARE(line.share.has_value(), unpriced.isEmpty());
    }

    void free_rows_are_priced_by_name()
    {
        GridSnapshot grid = grid_with({{u"Bloem (g)"_s, u"1000"_s}, {u"extra 2"_s, u"150"_s}, {u"extra 3"_s, u"5"_s}});
        // The names are set after grid_with because that function finds the rows by key. The last
        // two rows of the grid must be "extra 2" and "extra 3", in that order, for the amounts and
        // names to match.
        grid.rows[grid.rows.size() - 2].name = u"Walnoten"_s;
        grid.rows.back().name = u"Kaneel"_s;
        PriceList prices;
        prices.rows[position_of(u"Bloem (g)"_s)] = {money("1.00"), 1, PriceUnit::Kilogram};
        // Free rows have no place in the ingredient list, so their prices are stored under the
        // name the baker gave them.
        prices.free_rows[u"Walnoten"_s] = {money("12.50"), 1, PriceUnit::Kilogram};
        DoughCost cost = cost_of_grid(grid, shipped(), conversions(), prices, 100.0, {});
        // Only the cinnamon row lacks a price, yet there is no batch at all rather than a partial
        // sum of flour and walnuts.
        QCOMPARE(cost.unpriced, QStringList{u"Kaneel"_s});
        QVERIFY(!cost.batch);
        prices.free_rows[u"Kaneel"_s] = {money("3.00"), 100, PriceUnit::Gram};
        cost = cost_of_grid(grid, shipped(), conversions(), prices, 100.0, {});
        // 1.00 + 150 g x 12.50 / 1000 + 5 g x 3.00 / 100 = 1.00 + 1.875 + 0.15
        QCOMPARE(cost.batch, std::optional<Money>(3'025'000));
        // 3.025 lies exactly between two cents and is shown as 3.03, the same half-up rule as for
        // a single price.
        QCOMPARE(money_text(*cost.batch), u"3.03"_s);
    }

    void a_cost_beyond_counting_is_refused()
    {
        // 10 tonnes of flour at a million for a milligram.
        const GridSnapshot grid = grid_with({{u"Bloem (g)"_s, u"10000000"_s}});
        PriceList prices;
        // This comes to 10'000'000 g x 10^12 millionths / 0.001 g = 10^22 millionths, while a
        // 64-bit integer ends near 9.2 x 10^18. The cost must be refused with an error key, not
        // wrapped round into a believable number.
        prices.rows[position_of(u"Bloem (g)"_s)] = {LARGEST_PRICE, 0.001, PriceUnit::Gram};
        const DoughCost cost = cost_of_grid(grid, shipped(), conversions(), prices, 100.0, {});
        QCOMPARE(cost.refusal, u"error_cost_too_large"_s);
        QVERIFY(!cost.batch);
    }

    void price_list_saved_and_opened_gives_the_same_prices()
    {
        PriceList prices = bakers_prices();
        // A currency other than the euro sign a new list starts with, so a file that loses the
        // currency can't compare equal by accident.
        prices.currency = u"CHF"_s;
        prices.rows[position_of(u"Eieren (st.)"_s)] = {money("0.25"), 1, PriceUnit::Piece};
        prices.rows[position_of(u"Melk (ml)"_s)] = {money("1.10"), 1, PriceUnit::Litre};
        // The smallest price above 0, for a quantity that isn't whole: a writer that rounds to
        // cents or to whole units would lose it.
        prices.rows[position_of(u"Olie (ml)"_s)] = {money("0.000001"), 0.1, PriceUnit::Millilitre};
        // The ampersand, the angle bracket and the quotes have a meaning in XML, so this name
        // survives only if it is escaped on writing and restored on reading.
        prices.free_rows[u"Walnoten & <pecan> \"noten\""_s] = {money("12.50"), 2.5, PriceUnit::Kilogram};
        QTemporaryDir dir;
        const QString path = dir.filePath(u"prijzen.xml"_s);
        // The writer returns an error message, or nothing when the file was written.
        QCOMPARE(write_price_file(path, prices, shipped(), u"EN"_s), std::nullopt);
        const PriceFileRead read = read_price_file(path, shipped());
        QVERIFY2(!read.fault, read.fault ? qPrintable(formula_fault_text(u"EN"_s, *read.fault)) : "");
        QVERIFY(*read.prices == prices);
        // Written again, the same bytes.
        QFile first(path);
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray bytes = first.readAll();
        QVERIFY(bytes.contains("<row key=\"Bloem (g)\" price=\"18.40\" per=\"25\" unit=\"kg\"/>"));
        const QString again = dir.filePath(u"again.xml"_s);
        // Writing what was just read must give identical bytes, so the order of the rows and the
        // form of the numbers can't depend on how the list was built.
        QCOMPARE(write_price_file(again, *read.prices, shipped(), u"EN"_s), std::nullopt);
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), bytes);
    }

    void unwritable_price_list_is_refused_before_writing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"prijzen.xml"_s);
        // Old content is put in place first, so that the end of the test can show that neither
        // refusal emptied or replaced the file.
        put(path, "old");
        PriceList prices;
        prices.currency = u"123456789"_s;
        QVERIFY(write_price_file(path, prices, shipped(), u"FR"_s).value().contains(u"8"_s));
        // The currency is made valid again before the second attempt; otherwise its fault could
        // hide the one about the eggs, which are priced by the piece and not by the kilo.
        prices.currency = u"€"_s;
        prices.rows[position_of(u"Eieren (st.)"_s)] = {money("0.25"), 1, PriceUnit::Kilogram};
        QVERIFY(write_price_file(path, prices, shipped(), u"EN"_s).value().contains(u"Eieren"_s));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
    }

    void hostile_price_file_is_refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("detail"); // "*": any
        QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE prices [\n<!ENTITY e0 \"euro\">\n";
        // Nine levels, each naming the one below ten times: &e9; would expand to 10^9 copies of
        // "euro", about 4 GB, from a file of well under a few kilobytes. The reader must refuse it
        // as entities, without expanding it.
        for (int level = 1; level < 10; ++level) {
            bomb += "<!ENTITY e" + QByteArray::number(level) + " \"";
            for (int k = 0; k < 10; ++k)
                bomb += "&e" + QByteArray::number(level - 1) + ';';
            bomb += "\">\n";
        }
        bomb += "]>\n<prices version=\"1\" currency=\"&e9;\"/>\n";
        QTest::newRow("entity bomb") << bomb << u"file_entities"_s << u"*"_s;
        QTest::newRow("larger than a price list")
            << prices_with(QByteArray(LARGEST_PRICE_FILE, ' ')) << u"file_prices_too_large"_s << u"1"_s;
        QTest::newRow("empty") << QByteArray() << u"file_empty"_s << u""_s;
        QTest::newRow("not well-formed") << QByteArray("<prices version=\"1\">\n<row key=\"Bloem (g)\">\n</prices>")
                                         << u"file_not_xml"_s << u"3"_s;
        QTest::newRow("a formula file") << QByteArray("<formula version=\"1\"/>") << u"file_not_prices"_s << u""_s;
        QTest::newRow("no version") << QByteArray("<prices/>") << u"file_not_prices"_s << u""_s;
        QTest::newRow("a later version") << QByteArray("<prices version=\"2\"/>") << u"file_prices_version"_s << u"2"_s;
        // The file is stricter than the typed form: "18,40" is accepted by read_money but refused
        // here, so a saved price has one decimal sign only.
        for (const char *price : {"18,40", "-1", "1e3", "", "abc", "1000000.01", "0x10", "inf"}) {
            QTest::newRow(qPrintable(u"price \"%1\""_s.arg(QString::fromLatin1(price))))
                << prices_with("<row key=\"Bloem (g)\" price=\"" + QByteArray(price) + "\"/>") << u"file_price"_s
                << u"Bloem (g)"_s;
        }
        QTest::newRow("no price") << prices_with("<free name=\"Noten\" per=\"1\"/>") << u"file_price"_s << u"Noten"_s;
        // The quantity divides the price, so 0, negative, infinite and not-a-number values must
        // all be stopped on reading. "1e999" is too large for a double, and "10000001" is an
        // ordinary number that is simply too large.
        for (const char *per : {"0", "-25", "abc", "1e999", "nan", "10000001"}) {
            QTest::newRow(qPrintable(u"per \"%1\""_s.arg(QString::fromLatin1(per))))
                << prices_with("<row key=\"Bloem (g)\" price=\"1\" per=\"" + QByteArray(per) + "\"/>")
                << u"file_value"_s << u"per=\"%1\""_s.arg(QString::fromLatin1(per));
        }
        QTest::newRow("an unknown unit") << prices_with("<row key=\"Bloem (g)\" price=\"1\" unit=\"sack\"/>")
                                         << u"file_value"_s << u"unit=\"sack\""_s;
        // The unit is known but doesn't suit the row: eggs are counted by the piece. That is a
        // different fault from a unit that doesn't exist, as in the case before.
        QTest::newRow("eggs by the kilo") << prices_with("<row key=\"Eieren (st.)\" price=\"1\" unit=\"kg\"/>")
                                          << u"file_price_unit"_s << u"Eieren (st.)"_s;
        QTest::newRow("a free row by the litre")
            << prices_with("<free name=\"Noten\" price=\"1\" unit=\"l\"/>") << u"file_price_unit"_s << u"Noten"_s;
        QTest::newRow("the same key twice")
            << prices_with("<row key=\"Bloem (g)\" price=\"1\"/><row key=\"Bloem (g)\" price=\"2\"/>")
            << u"file_duplicate"_s << u"Bloem (g)"_s;
        // A key that isn't in the ingredient list is treated as a free row of that name, so it
        // collides with the real free row "Teff". Two prices for one name are refused instead of
        // letting the last one win.
        QTest::newRow("an unknown key and a free row of its name")
            << prices_with("<row key=\"Teff\" price=\"1\"/><free name=\"Teff\" price=\"2\"/>") << u"file_duplicate"_s
            << u"Teff"_s;
        QTest::newRow("a row without a key") << prices_with("<row price=\"1\"/>") << u"file_no_name"_s << u"3"_s;
        QTest::newRow("a huge name") << prices_with("<free name=\"" + QByteArray(100'000, 'x') + "\" price=\"1\"/>")
                                     << u"file_long_text"_s << u"3"_s;
        QTest::newRow("a long currency") << QByteArray("<prices version=\"1\" currency=\"euro euro\"/>")
                                         << u"file_value"_s << u"currency=\"euro euro\""_s;
        // Both rows are faulty, and the report must name the flour, the first in the file.
        QTest::newRow("the first fault wins")
            << prices_with("<row key=\"Bloem (g)\" price=\"x\"/><row key=\"Zout (g)\" price=\"y\"/>") << u"file_price"_s
            << u"Bloem (g)"_s;
    }
    void hostile_price_file_is_refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, key);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hostile prices.xml"_s);
        put(path, bytes);
        const PriceFileRead read = read_price_file(path, shipped());
        QVERIFY(read.fault);
        // A refused file gives no prices at all, not even from rows that read well before the
        // fault.
        QVERIFY(!read.prices);
        QCOMPARE(read.fault->key, key);
        if (detail != u"*"_s)
            QCOMPARE(read.fault->detail, detail);
        // Each fault is put into words in every language. The message must name the file and have
        // no placeholder left, which catches a translation that lacks a text or an argument.
        for (const QString &language : LANGUAGES) {
            const QString message = price_file_error(language, path, *read.fault);
            QVERIFY2(message.contains(path), qPrintable(message));
            QVERIFY2(!message.contains(u"%1"_s) && !message.contains(u"%2"_s), qPrintable(message));
            QVERIFY2(formula_fault_text(language, *read.fault).size() > 5, qPrintable(language));
        }
    }

    void not_a_file_is_refused_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::newRow("missing") << false;
        QTest::newRow("a directory") << true;
    }
    void not_a_file_is_refused()
    {
        QFETCH(bool, directory);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"prices.xml"_s);
        // A directory under the very name of the file, so the two cases differ only in what stands
        // at the path and must still give different faults.
        if (directory)
            QVERIFY(QDir(dir.path()).mkdir(u"prices.xml"_s));
        const PriceFileRead read = read_price_file(path, shipped());
        QVERIFY(read.fault);
        QCOMPARE(read.fault->key, directory ? u"file_directory"_s : u"file_not_found"_s);
    }

    // A formula file may carry its rows' prices; a row without one opens
    // without one, as every file written before prices did.
    void formula_file_carries_its_rows_prices()
    {
        // Builds one row to write. An empty key makes a free row, marked by position -1 and named
        // "Walnoten"; any other key gets its place in the ingredient list.
        const auto row = [](const QString &key, double percent, std::optional<Price> price) {
            WrittenRow written;
            written.position = key.isEmpty() ? -1 : position_of(key);
            written.name = key.isEmpty() ? u"Walnoten"_s : key;
            written.percent = percent;
            written.price = price;
            return written;
        };
        WrittenFormula formula;
        formula.name = u"Notenbrood"_s;
        formula.amount = 1000.0;
        formula.rows = {row(u"Bloem (g)"_s, 100, Price{money("18.40"), 25, PriceUnit::Kilogram}),
            row(u"Eieren (st.)"_s, 10, Price{money("0.25"), 1, PriceUnit::Piece}), row(u"Zout (g)"_s, 2, {}),
            row({}, 12, Price{money("12.50"), 1, PriceUnit::Kilogram})};
        QTemporaryDir dir;
        const QString path = dir.filePath(u"noten.xml"_s);
        QCOMPARE(write_formula_file(path, formula, shipped(), u"EN"_s), std::nullopt);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // In a formula file the attributes are called price-per and price-unit, unlike per and
        // unit in a price list.
        QVERIFY(file.readAll().contains(
            "<row key=\"Bloem (g)\" name=\"Bloem (g)\" percent=\"100\" price=\"18.40\" price-per=\"25\" "
            "price-unit=\"kg\"/>"));
        const FormulaFileRead read = read_formula_file(path, shipped());
        QVERIFY(read.formula);
        QCOMPARE(read.formula->rows.size(), formula.rows.size());
        // Compares the optional prices row by row, so the salt, which was written without a price,
        // must also come back without one.
        for (std::size_t i = 0; i < formula.rows.size(); ++i)
            QVERIFY2(read.formula->rows[i].price == formula.rows[i].price, qPrintable(formula.rows[i].name));

        // A price in a unit its row is not weighed in is not written.
        formula.rows[1].price = Price{money("0.25"), 1, PriceUnit::Kilogram};
        QVERIFY(write_formula_file(path, formula, shipped(), u"EN"_s).has_value());
    }

    void formula_file_price_that_does_not_read_is_refused_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("detail");
        QTest::newRow("a comma") << QByteArray("<row key=\"Bloem (g)\" percent=\"100\" price=\"18,40\"/>")
                                 << u"file_price"_s << u"Bloem (g)"_s;
        QTest::newRow("for nothing") << QByteArray(
            "<row key=\"Bloem (g)\" percent=\"100\" price=\"1\" price-per=\"0\"/>")
                                     << u"file_value"_s << u"price-per=\"0\""_s;
        QTest::newRow("by the sack") << QByteArray(
            "<row key=\"Bloem (g)\" percent=\"100\" price=\"1\" price-unit=\"sack\"/>")
                                     << u"file_value"_s << u"price-unit=\"sack\""_s;
        QTest::newRow("a free row by the piece")
            << QByteArray("<row key=\"Bloem (g)\" percent=\"100\"/><free name=\"Noten\" percent=\"5\" "
                          "price=\"1\" price-unit=\"piece\"/>")
            << u"file_price_unit"_s << u"Noten"_s;
    }
    void formula_file_price_that_does_not_read_is_refused()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, key);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        // Only the row under test varies, so the fault reported has to come from it.
        put(path, "<formula version=\"1\" name=\"Test\">" + row + "</formula>");
        const FormulaFileRead read = read_formula_file(path, shipped());
        QVERIFY(read.fault);
        QCOMPARE(read.fault->key, key);
        QCOMPARE(read.fault->detail, detail);
    }

    // The sheet carries the costs only when a price list is in use; the
    // sheets without one are the kept references of test_production_sheet.
    void sheet_carries_the_costs_of_a_price_list()
    {
        // The grid is in English while bakers_prices finds its positions through KEY_LANGUAGE. The
        // costs still match because prices belong to positions in the ingredient list, not to
        // translated names.
        const GridSnapshot grid = loaded_grid(shipped(), u"EN"_s, u"Witbrood"_s);
        const ConversionTable &en = *shipped().CONVERSIONS.find(u"EN"_s);
        const BakersFormula formula = formula_of_grid(grid, shipped(), en, {u"bread"_s, 100.0});
        ProductionInput input;
        input.order = FORTY_LOAVES;
        const Production production = compute_production(formula, input);
        ProductionSheet sheet{u"White bread"_s, u"EN"_s, input, production};
        // Captures the sheet by reference and lays out its pages anew on each call, so every call
        // sees the costs set on the sheet just before it.
        const auto texts = [&sheet] {
            QStringList all;
            for (const SheetPage &page : production_sheet_pages(sheet)) {
                for (const SheetText &text : page)
                    all << text.text;
            }
            return all;
        };
        QVERIFY(!texts().contains(u"Costs"_s));
        PriceList prices = bakers_prices();
        // The grid passed in is still the loaded 1675 g, whose batch costs 1.03. The sheet itself
        // has to bring this to the order's dough: 1.0271 x 23191.1 / 1675 = 14.22.
        sheet.costs = cost_of_grid(grid, shipped(), en, prices, 100.0, input.order);
        QStringList shown = texts();
        QVERIFY(shown.contains(u"Costs"_s));
        // The sheet is the order's dough, 23191.1 g: so is its batch.
        QVERIFY(shown.contains(u"€ 14.22"_s));
        QVERIFY(!shown.contains(u"€ 1.03"_s));
        QVERIFY(shown.contains(u"€ 0.36"_s));
        // Without the salt's price the old total has to disappear from the sheet, and the row is
        // listed under its English name.
        prices.rows.erase(position_of(u"Zout (g)"_s));
        sheet.costs = cost_of_grid(grid, shipped(), en, prices, 100.0, input.order);
        shown = texts();
        QVERIFY(!shown.contains(u"€ 14.22"_s));
        QVERIFY(shown.contains(u"Salt (g)"_s));
        QCOMPARE(shown.count(u"unknown"_s), 4); // batch, kilo, piece and the salt's line
    }
};

// Runs the tests with a QCoreApplication, so no display is needed; anything added here must do
// without widgets and windows.
QTEST_GUILESS_MAIN(TestCosts)
#include "test_costs.moc"
