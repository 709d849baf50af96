// A formula written in percentages: typing one row's percentage, the flour
// basis that keeps the flour at 100 %, the grams at each amount to make, and
// every shipped recipe taken to percentages and back to the same grams.

#include "catalogue/numbers.h"
#include "formula/formula_file.h"
#include "formula/written_formula.h"
#include "weights/weights.h"

#include "support/shipped_grids.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

// Checks the percentage form of a dough through tables of cases, then end to end on the shipped
// recipes. Small formulas built by the helpers go through the editing, flour-basis, gram and
// grid-writing functions, and each result is compared as rounded text or as an error key, where an
// empty key means accepted. The last test chains these steps: grid to percentages, to a file, back
// to grams and into an emptied grid. The declaration here lets a whole formula be a column of a
// data table.
Q_DECLARE_METATYPE(WrittenFormula)

namespace {

using Role = Composition::Role;

// The fractions are parts of one, not percentages: a starter of 0.5 and 0.5 is half flour and half
// water by weight.
Composition role(Role r, double flour = 0.0, double water = 0.0)
{
    Composition c;
    c.role = r;
    c.flour = flour;
    c.water = water;
    return c;
}

// Five ingredients: two flours, water, salt, a starter.
enum Place : qsizetype { WHITE, WHOLEMEAL, WATER, SALT, LEVAIN };

// Built once on first use and then shared. It is const, so no test can change the catalogue that
// another one relies on.
const Catalogue &five()
{
    static const Catalogue catalogue = [] {
        Catalogue c;
        c.COMPOSITIONS = {role(Role::Flour, 1), role(Role::Flour, 1), role(Role::Liquid, 0, 1), role(Role::Other),
            role(Role::Starter, 0.5, 0.5)};
        return c;
    }();
    return catalogue;
}

// Fills the fields by order: position, name, percentage, and last the key of the free row it
// stands in. The name and key stay empty, which suits a row that has a place in the catalogue.
WrittenRow row(qsizetype place, double percent = 0.0)
{
    return {place, {}, percent, {}, {}};
}

// Sets 1000 as the amount and leaves the basis at its default, which the gram cases read as grams
// of total flour, the starter's share included. Cases that need dough or an order change the basis
// themselves.
WrittenFormula formula(std::vector<WrittenRow> rows)
{
    WrittenFormula f;
    f.rows = std::move(rows);
    f.amount = 1000.0;
    return f;
}

// Each row as "place:percent", one decimal.
QString shown(const WrittenFormula &f)
{
    QStringList out;
    for (const WrittenRow &r : f.rows)
        out.append(u"%1:%2"_s.arg(r.position).arg(r.percent, 0, 'f', 1));
    return out.join(u' ');
}

} // namespace

// Qt Test runs each private slot as a test, in the order declared, and feeds it from the slot of
// the same name ending in _data. A renamed test must take its table with it.
class TestWrittenFormula : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void percentages_worked_out_from_grams_read_as_typed_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("written");

        QTest::newRow("a typed 20 after the grid's rounding") << 20.000220000219997 << 20.0;
        QTest::newRow("to a hundredth") << 62.004 << 62.0;
        // Below 1 % a hundredth is too coarse: 0.12499999 would read 0.12, while a thousandth
        // gives back 0.125.
        QTest::newRow("a yeast under 1 % to a thousandth") << 0.12499999 << 0.125;
        // Even at a thousandth this would round to 0, and a row at 0 % is a row that goes, so the
        // figure has to pass unrounded.
        QTest::newRow("a trace kept as it is") << 1e-7 << 1e-7;
        QTest::newRow("a third") << 100.0 / 3.0 << 33.33;
    }
    void percentages_worked_out_from_grams_read_as_typed()
    {
        QFETCH(double, percent);
        QFETCH(double, written);
        // QCOMPARE on doubles allows only a tiny relative difference, so 62.004 left unrounded
        // would not pass for 62.
        QCOMPARE(percent_as_written(percent), written);
    }

    void typing_a_percentage_data()
    {
        QTest::addColumn<WrittenFormula>("before");
        QTest::addColumn<qsizetype>("place");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("after");

        const WrittenFormula bread = formula({row(WHITE, 100), row(WATER, 60), row(SALT, 2)});
        const WrittenFormula two_flours = formula({row(WHITE, 80), row(WHOLEMEAL, 20), row(WATER, 65)});
        // The place is written as qsizetype{...} because the type streamed in must be the type of
        // the column. A bare enumerator would be a Place and fail the table's type check.
        QTest::newRow("water leaves the flour")
            << bread << qsizetype{WATER} << 65.0 << QString() << u"0:100.0 2:65.0 3:2.0"_s;
        // The newcomer's 20 comes off the flour already there, 100 - 20 = 80, so the flours still
        // sum to 100. Water and salt are shares of that whole and stay put.
        QTest::newRow("a second flour takes its share of the first")
            << bread << qsizetype{WHOLEMEAL} << 20.0 << QString() << u"0:80.0 1:20.0 2:60.0 3:2.0"_s;
        QTest::newRow("a flour typed, the other makes the rest")
            << two_flours << qsizetype{WHITE} << 70.0 << QString() << u"0:70.0 1:30.0 2:65.0"_s;
        QTest::newRow("a flour at 0 leaves the other the whole flour")
            << two_flours << qsizetype{WHOLEMEAL} << 0.0 << QString() << u"0:100.0 2:65.0"_s;
        // The other flour is left with 100 - 100 = 0, and its row goes just as if 0 had been typed
        // into it.
        QTest::newRow("a flour at 100 takes it all")
            << two_flours << qsizetype{WHITE} << 100.0 << QString() << u"0:100.0 2:65.0"_s;
        QTest::newRow("a row at 0 goes") << bread << qsizetype{SALT} << 0.0 << QString() << u"0:100.0 2:60.0"_s;
        // Every row reads against the flour rows: the levain's own flour
        // takes nothing from them, and the figures stay as typed.
        QTest::newRow("a starter leaves the flour rows as typed")
            << bread << qsizetype{LEVAIN} << 20.0 << QString() << u"0:100.0 2:60.0 3:2.0 4:20.0"_s;
        QTest::newRow("the same figure on a lone flour")
            << bread << qsizetype{WHITE} << 100.0 << QString() << u"0:100.0 2:60.0 3:2.0"_s;

        // With no second flour to take up the missing 10 %, the flours would sum to 90. A refused
        // edit hands back the formula as it was, hence shown(bread) as the expected text.
        QTest::newRow("a lone flour cannot change")
            << bread << qsizetype{WHITE} << 90.0 << u"error_single_flour"_s << shown(bread);
        // Accepting 120 would leave the other flour at -20 %.
        QTest::newRow("a flour above the whole")
            << two_flours << qsizetype{WHITE} << 120.0 << u"error_flour_over"_s << shown(two_flours);
        // Typing 0 on the lone flour has its own refusal, apart from the one for 90: the other
        // rows would be left with nothing to be a percentage of.
        QTest::newRow("the last flour removed")
            << bread << qsizetype{WHITE} << 0.0 << u"error_flour_first"_s << shown(bread);
        QTest::newRow("water before any flour")
            << formula({}) << qsizetype{WATER} << 60.0 << u"error_flour_first"_s << QString();
        QTest::newRow("a negative percentage")
            << bread << qsizetype{SALT} << -2.0 << u"error_percent_value"_s << shown(bread);
        // NaN compares false with every number, so a plain test for less than zero would let it
        // through.
        QTest::newRow("no number") << bread << qsizetype{SALT} << qQNaN() << u"error_percent_value"_s << shown(bread);
        // The typed 80 is accepted but stored as 100, since the only flour is by definition the
        // whole of it.
        QTest::newRow("a first flour is the whole flour")
            << formula({}) << qsizetype{WHITE} << 80.0 << QString() << u"0:100.0"_s;
    }

    void typing_a_percentage()
    {
        QFETCH(WrittenFormula, before);
        QFETCH(qsizetype, place);
        QFETCH(double, percent);
        QFETCH(QString, refusal);
        QFETCH(QString, after);
        // The row passed in only says which ingredient is meant; its own percentage is 0 and the
        // new figure travels as a separate argument.
        const FormulaEdit edit = with_percent(before, row(place), percent, five());
        QCOMPARE(edit.refusal, refusal);
        QCOMPARE(shown(edit.formula), after);
    }

    void grams_at_the_amount_to_make_data()
    {
        QTest::addColumn<WrittenFormula>("written");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("grams");

        // The same formula is altered from case to case. Each row of the table stores a copy as it
        // stands when streamed in, so the order of these statements decides what each case tests.
        WrittenFormula bread = formula({row(WHITE, 100), row(WATER, 60), row(SALT, 2)});
        QTest::newRow("1 kg of flour") << bread << QString() << QStringList{u"1000.00"_s, u"600.00"_s, u"20.00"_s};
        bread.basis = MakeBasis::Dough;
        bread.amount = 1620.0;
        QTest::newRow("1620 g of dough") << bread << QString() << QStringList{u"1000.00"_s, u"600.00"_s, u"20.00"_s};
        // Twelve baked pieces of 90 g lose 10 % in the oven: 1200 g of dough.
        bread.basis = MakeBasis::Order;
        // 12 x 90 g is 1080 g baked, and 1080 / 0.9 is 1200 g of dough. The column sums to 162 %,
        // so the flour is 1200 / 1.62 = 740.74 g.
        bread.production.order = {u"12"_s, u"90"_s, PieceWeight::Baked, u"10"_s, u"0"_s};
        QTest::newRow("an order") << bread << QString() << QStringList{u"740.74"_s, u"444.44"_s, u"14.81"_s};
        bread.production.order.pieces.clear();
        QTest::newRow("an order without pieces") << bread << u"error_pieces"_s << QStringList{};

        // Flour 100, water 70, salt 2, levain 20 at 1000 g of total flour:
        // the levain's 10 % of flour makes the total 110 % of the flour rows.
        WrittenFormula levain = formula({row(WHITE, 100), row(WATER, 70), row(SALT, 2), row(LEVAIN, 20)});
        // 1000 g of total flour is 110 % of the flour rows, so they hold 1000 / 1.1 = 909.09 g.
        // The levain is 20 % of that, 181.82 g, and brings the other 90.91 g of flour.
        QTest::newRow("a levain, the total flour")
            << levain << QString() << QStringList{u"909.09"_s, u"636.36"_s, u"18.18"_s, u"181.82"_s};
        // The dough is the column's sum, 192 % of the flour rows.
        levain.basis = MakeBasis::Dough;
        levain.amount = 1920.0;
        QTest::newRow("a levain, the dough")
            << levain << QString() << QStringList{u"1000.00"_s, u"700.00"_s, u"20.00"_s, u"200.00"_s};

        WrittenFormula none = formula({row(WATER, 60)});
        QTest::newRow("no flour") << none << u"error_no_flour"_s << QStringList{};
        WrittenFormula nothing = formula({row(WHITE, 100)});
        nothing.amount = 0.0;
        QTest::newRow("nothing to make") << nothing << u"error_make_amount"_s << QStringList{};
        nothing.amount = 1e308;
        // Water at 10000 % is a hundred times 1e308, past the largest double of about 1.8e308. The
        // overflow must end in a refusal and not in infinite grams.
        nothing.rows.push_back(row(WATER, 1e4));
        QTest::newRow("beyond a double") << nothing << u"error_dough_beyond_day"_s << QStringList{};

        // Figures no dough has, refused before they reach the grid.
        WrittenFormula soaked = formula({row(WHITE, 100), row(WATER, 1e300)});
        QTest::newRow("water at 1e300 %") << soaked << u"error_percent_too_large"_s << QStringList{};
        // 10000 % is the largest percentage accepted: the limit itself passes. The amount drops to
        // 10 g so that the dough stays small and only the percentage is on trial.
        soaked.rows[1].percent = 1e4;
        soaked.amount = 10.0;
        QTest::newRow("water at a hundred times the flour")
            << soaked << QString() << QStringList{u"10.00"_s, u"1000.00"_s};
        WrittenFormula wet = formula({row(WHITE, 100), row(LEVAIN, 20)});
        wet.starter_hydration = 1e308;
        QTest::newRow("a starter at 1e308 % hydration") << wet << u"error_starter_too_wet"_s << QStringList{};
        // The flour rows hold 1000 / 1.01818 = 982.14 g. The hydration written in the formula
        // decides the starter's split here, not the halves in the catalogue of five().
        wet.starter_hydration = 1000.0;
        // Its flour is 20 x 100 / 1100 = 1.82 % of the sack's.
        QTest::newRow("a starter at 1000 % hydration") << wet << QString() << QStringList{u"982.14"_s, u"196.43"_s};
        WrittenFormula huge = formula({row(WHITE, 100), row(WATER, 60)});
        huge.amount = 1e300;
        QTest::newRow("1e300 g of flour") << huge << u"error_dough_beyond_day"_s << QStringList{};
        huge.basis = MakeBasis::Dough;
        huge.amount = 1.6e7;
        QTest::newRow("16 tonnes of dough") << huge << u"error_dough_beyond_day"_s << QStringList{};
        // At 160 % in all, 9.6e6 g of dough needs 6e6 g of flour. Together with the refused 1.6e7
        // g this brackets the upper limit without fixing its exact value.
        huge.amount = 9.6e6;
        QTest::newRow("9.6 tonnes of dough") << huge << QString() << QStringList{u"6000000.00"_s, u"3600000.00"_s};
        huge.amount = 1e-300;
        QTest::newRow("1e-300 g of dough") << huge << u"error_dough_too_small"_s << QStringList{};
        huge.basis = MakeBasis::Flour;
        // The amount is above zero, yet 0.004 g shows as 0.00 at two decimals, so it is refused
        // like the far smaller dough before it.
        huge.amount = 0.004;
        QTest::newRow("flour that rounds to 0.00 g") << huge << u"error_dough_too_small"_s << QStringList{};
    }

    void grams_at_the_amount_to_make()
    {
        QFETCH(WrittenFormula, written);
        QFETCH(QString, refusal);
        QFETCH(QStringList, grams);
        const FormulaGrams result = grams_of(written, five());
        // The refusal is compared first, so a case that goes wrong reports the error key before
        // any grams. Refused cases also expect an empty list: no partial grams come with a
        // refusal.
        QCOMPARE(result.refusal, refusal);
        QStringList shown_grams;
        for (const double g : result.grams)
            shown_grams.append(QString::number(g, 'f', 2));
        QCOMPARE(shown_grams, grams);
    }

    void flour_basis_of_a_file()
    {
        // Flours written by hand as 27 and 63 are 30 and 70 %: every row,
        // the levain too, keeps its share of them.
        const WrittenFormula by_hand = formula({row(WHITE, 27), row(WHOLEMEAL, 63), row(WATER, 63), row(LEVAIN, 18)});
        const std::optional<WrittenFormula> basis = on_flour_basis(by_hand, five());
        QVERIFY(basis);
        QCOMPARE(shown(*basis), u"0:30.0 1:70.0 2:70.0 4:20.0"_s);
        // Without a flour row there is nothing to scale by, so the result is empty.
        QVERIFY(!on_flour_basis(formula({row(WATER, 65)}), five()));

        // The first file version wrote the rows but the starter against the
        // total flour: flour 90.9, water 59.1 and levain 20 is the dough of
        // flour 100, water 65 and levain 20, and makes the same grams.
        WrittenFormula first = formula({row(WHITE, 100.0 / 1.1), row(WATER, 65.0 / 1.1), row(LEVAIN, 20)});
        const std::optional<WrittenFormula> read = from_total_flour_basis(first, five());
        QVERIFY(read);
        QCOMPARE(shown(*read), u"0:100.0 2:65.0 4:20.0"_s);
        // Row 1 is the water: 1000 g of total flour leaves 909.09 g in the flour row, and 65 % of
        // that is 590.91 g.
        QCOMPARE(QString::number(grams_of(*read, five()).grams.at(1), 'f', 2), u"590.91"_s);
        QVERIFY(!from_total_flour_basis(formula({row(WATER, 65)}), five()));
    }

    // A file's flour so small that the rest grows past any dough: the row
    // that grows is named, whether or not the scaling overflows.
    void a_files_flour_too_small_for_its_rows_data()
    {
        QTest::addColumn<double>("flour");
        QTest::newRow("flour at 1e-300 %") << 1e-300;
        // Here 100 divided by the flour is already infinite, while at 1e-300 the water still comes
        // to a finite 6.5e303 %. The two cases cover both sides of the overflow.
        QTest::newRow("flour at 4.9e-324 %, the smallest double") << 4.9e-324;
    }
    void a_files_flour_too_small_for_its_rows()
    {
        QFETCH(double, flour);
        WrittenFormula sack = formula({row(WHITE, flour), row(WATER, 65)});
        // The rows get names because the refusal reports the offending row by name.
        sack.rows[0].name = u"Bloem (g)"_s;
        sack.rows[1].name = u"Water (ml)"_s;
        const std::optional<WrittenFormula> basis = on_flour_basis(sack, five());
        QVERIFY(basis);
        // The flour must come out at 100 even when the scale overflows; otherwise the refusal
        // could name the flour instead of the water.
        QCOMPARE(basis->rows[0].percent, 100.0);
        const FormulaGrams grams = grams_of(*basis, five());
        QCOMPARE(grams.refusal, u"error_percent_too_large"_s);
        QCOMPARE(grams.detail, u"Water (ml)"_s);
        QCOMPARE(grams.limit, u"10000"_s);
    }

    void free_rows_find_their_place_data()
    {
        QTest::addColumn<QStringList>("grid_names"); // extra 1 to extra 3 as the grid names them
        QTest::addColumn<QStringList>("free_keys"); // where each free row stands, "" for a new one
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("names"); // extra 1 to extra 3 after the writes, "-" where unwritten

        const QStringList defaults = EXTRA_INGREDIENTS;
        QTest::newRow("new rows fill from the first")
            << defaults << QStringList{{}, {}} << QString() << QStringList{u"free 0"_s, u"free 1"_s, u"-"_s};
        QTest::newRow("a row keeps its place, a new one takes the first left")
            << defaults << QStringList{u"extra 1"_s, {}} << QString() << QStringList{u"free 0"_s, u"free 1"_s, u"-"_s};
        QTest::newRow("a new row goes round a kept one")
            << defaults << QStringList{{}, u"extra 1"_s} << QString() << QStringList{u"free 1"_s, u"free 0"_s, u"-"_s};
        // A name the baker typed into an empty row is kept while another is free.
        QTest::newRow("a named row is taken last")
            << QStringList{u"Noix"_s, u"zusätzlich 2"_s, u"extra 3"_s} << QStringList{{}, {}} << QString()
            << QStringList{u"-"_s, u"free 0"_s, u"free 1"_s};
        QTest::newRow("four free rows") << defaults << QStringList{{}, {}, {}, {}} << u"error_no_free_row"_s
                                        << QStringList{};
    }

    void free_rows_find_their_place()
    {
        QFETCH(QStringList, grid_names);
        QFETCH(QStringList, free_keys);
        QFETCH(QString, refusal);
        QFETCH(QStringList, names);
        GridSnapshot grid;
        grid.rows.push_back({WHITE, {}, u"White (g)"_s, u"0"_s});
        // Free rows carry position -1 and are known by their fixed key; the displayed name is
        // separate and may be a default or the baker's own.
        for (qsizetype i = 0; i < EXTRA_INGREDIENTS.size(); ++i)
            grid.rows.push_back({-1, EXTRA_INGREDIENTS[i], grid_names[i], u"0"_s});
        WrittenFormula f = formula({row(WHITE, 100)});
        // The grams run parallel to the formula's rows, so each row pushed below needs its own
        // entry here.
        std::vector<double> grams{1000.0};
        for (qsizetype i = 0; i < free_keys.size(); ++i) {
            f.rows.push_back({-1, u"free %1"_s.arg(i), 10.0, {}, free_keys[i]});
            grams.push_back(100.0);
        }
        const FormulaWrites writes = formula_writes(f, grams, grid, ConversionTable());
        QCOMPARE(writes.refusal, refusal);
        if (!refusal.isEmpty()) {
            // With three free rows in the grid, the fourth, numbered 3, is the one left over. A
            // refusal must bring no writes at all, so that the grid is never half filled.
            QCOMPARE(writes.detail, u"free 3"_s);
            QVERIFY(writes.writes.empty());
            return;
        }
        QStringList seen{u"-"_s, u"-"_s, u"-"_s};
        for (const GridWrite &write : writes.writes) {
            // The flour's write has a key outside the list, so indexOf gives -1 and it is passed
            // over. Untouched places keep their dash.
            if (const qsizetype at = EXTRA_INGREDIENTS.indexOf(write.row_key); at >= 0)
                seen[at] = write.extra_name;
        }
        QCOMPARE(seen, names);
    }

    // Every shipped recipe, in every language: its percentages saved to a
    // file and opened again at its own total flour give back the amounts
    // loaded, to the two decimals a field holds.
    void shipped_recipes_come_back_from_a_formula_file()
    {
        const Catalogue &catalogue = shipped();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"formula.xml"_s);
        int round_trips = 0;
        for (const QString &language : LANGUAGES) {
            const ConversionTable &conversions = *catalogue.CONVERSIONS.find(language);
            for (const QString &recipe : list_of(catalogue.RECIPE_NAMES, KEY_LANGUAGE)) {
                const GridSnapshot grid = loaded_grid(catalogue, language, recipe);
                const BakersFormula shown_formula
                    = formula_of_grid(grid, catalogue, conversions, {catalogue.RECIPE_KINDS.value(recipe), 100.0});
                const std::optional<WrittenFormula> written = written_formula_of(shown_formula);
                // A recipe may lack a percentage form only because it has no flour; for any other
                // reason the test fails instead of skipping it.
                if (!written) {
                    QVERIFY2(!shown_formula.has_flour(), qPrintable(recipe));
                    continue;
                }
                // The result is empty on success and holds a fault otherwise. Each round writes to
                // the same path, so the read that follows must come after this check.
                QVERIFY(!write_formula_file(path, *written, catalogue, u"EN"_s));
                const FormulaFileRead read = read_formula_file(path, catalogue);
                QVERIFY2(!read.fault && read.unknown_rows.isEmpty(), qPrintable(recipe));
                const std::optional<WrittenFormula> opened = on_flour_basis(*read.formula, catalogue);
                QVERIFY(opened);
                const FormulaGrams grams = grams_of(*opened, catalogue);
                QVERIFY2(grams.refusal.isEmpty(), qPrintable(recipe + u": "_s + grams.refusal));
                // Opened into a fresh grid: every row "0", the free rows free.
                GridSnapshot fresh = grid;
                int number = 0;
                for (GridRow &r : fresh.rows) {
                    // Amounts are cleared so that a write that never comes leaves 0 and shows up
                    // against the loaded amount, instead of passing on the old text.
                    r.amount_text = u"0"_s;
                    if (r.is_extra())
                        r.name = default_extra_name(language, ++number);
                }
                fresh.extra_compositions.clear();
                const FormulaWrites writes = formula_writes(*opened, grams.grams, fresh, conversions);
                QVERIFY(writes.refusal.isEmpty());
                GridSnapshot after = fresh;
                for (const GridWrite &write : writes.writes) {
                    for (GridRow &r : after.rows) {
                        if (r.row_key() == write.row_key)
                            r.amount_text = write.amount;
                    }
                }
                // The emptied grid is a copy of the loaded one, so rows pair up by index. A free
                // ingredient put back in another free row would fail here too.
                for (std::size_t i = 0; i < grid.rows.size(); ++i) {
                    QCOMPARE(
                        fixed2(read_value(after.rows[i].amount_text)), fixed2(read_value(grid.rows[i].amount_text)));
                }
                ++round_trips;
            }
        }
        // Guards against a hollow pass: if no recipe were listed or all were skipped, the loops
        // would end without checking anything.
        QVERIFY(round_trips > 0);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include after it holds
// the meta-object code for a Q_OBJECT class defined in a source file, and must follow the class.
QTEST_GUILESS_MAIN(TestWrittenFormula)
#include "test_written_formula.moc"
