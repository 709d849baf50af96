// The day's plan worked by hand: the levain built in stages, the clock
// worked back from the oven across midnight, one dough divided for two
// products, and a day of six doughs whose weigh-up is the single doughs'.

#include "catalogue/catalogue.h"
#include "catalogue/languages.h"
#include "formula/plan.h"
#include "formula/production.h"
#include "formula/written_formula.h"
#include "recipes/recipe_loading.h"

#include <QTest>

#include <cmath>
#include <map>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

// Built on the first call and kept in a function-local static, so every test reads the same
// catalogue and the reference stays valid until the program ends. CORVALEN_SOURCE_DATA_DIR has to
// be a string literal from the build, because QStringLiteral works on literals alone.
const Catalogue &shipped()
{
    static const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    return catalogue;
}

// A shipped recipe as the calculator loads it into a fresh NL grid: the
// single dough the Production tab would work, independent of the plan's
// own loading.
BakersFormula grid_formula(const QString &recipe_nl)
{
    const Catalogue &catalogue = shipped();
    const NameList &names = *catalogue.INGREDIENTS.find(KEY_LANGUAGE);
    // Every ingredient gets a row, starting at "0", before the recipe is written in. A write finds
    // its row by key, so a recipe's ingredient can only land in the formula if its row already
    // stands here.
    GridSnapshot grid;
    for (qsizetype i = 0; i < names.size(); ++i)
        grid.rows.push_back({i, {}, names[i], u"0"_s});
    for (const RecipeWrite &write : recipe_writes(catalogue, KEY_LANGUAGE, recipe_nl)) {
        for (GridRow &row : grid.rows) {
            if (row.row_key() == write.row_key)
                row.amount_text = write.amount;
        }
    }
    return formula_of_grid(
        grid, catalogue, *catalogue.CONVERSIONS.find(KEY_LANGUAGE), {catalogue.RECIPE_KINDS.value(recipe_nl)});
}

// Fixed notation with one decimal, compared as text: the rounding serves as the tolerance, so
// 70.588 g matches "70.6" without an epsilon in each test.
QString g1(double value)
{
    return QString::number(value, 'f', 1);
}

// The two-decimal form, for levain stages where a tenth is too coarse: 122.727 % reads "122.73".
QString g2(double value)
{
    return QString::number(value, 'f', 2);
}

// Each stage as "seed flour water hydration", two decimals.
QStringList stages_of(const LevainBuild &build)
{
    QStringList out;
    for (const LevainStage &stage : build.stages)
        out << u"%1 %2 %3 %4"_s.arg(g2(stage.seed), g2(stage.flour), g2(stage.water), g2(stage.hydration));
    return out;
}

// Splits "1:5:5" into seed, flour and water, still as text, as a user would type them.
// QStringList::value gives an empty string for a missing part, so a malformed ratio such as
// "one:five:five" reaches build_levain and is judged there instead of failing in this helper.
LevainStageInput stage(const QString &ratio, const QString &hours = u"4"_s)
{
    const QStringList parts = ratio.split(u':');
    return {parts.value(0), parts.value(1), parts.value(2), hours, u"24"_s};
}

// A line with one product, named after its recipe and weighed as dough, with no baking loss typed.
// What isn't set here keeps the PlanLine defaults; tests that need losses, a mixer capacity or a
// second product add them afterwards.
PlanLine line_of(const QString &recipe, const QString &pieces, const QString &weight, const QString &oven,
    Preferment kind = Preferment::None)
{
    PlanLine line;
    line.recipe_key = recipe;
    line.products.push_back({recipe, pieces, weight, PieceWeight::Dough, {}});
    line.oven_time = oven;
    line.preferment.kind = kind;
    return line;
}

// The names the expected schedules are written in. The return after the switch yields a null
// string for a value outside the cases.
QString step_name(Step step)
{
    switch (step) {
    case Step::LevainStage:
        return u"levain"_s;
    case Step::Preferment:
        return u"pre-ferment"_s;
    case Step::Mixing:
        return u"mix"_s;
    case Step::Bulk:
        return u"bulk"_s;
    case Step::Dividing:
        return u"divide"_s;
    case Step::Shaping:
        return u"shape"_s;
    case Step::Proof:
        return u"proof"_s;
    case Step::Bake:
        return u"bake"_s;
    }
    return {};
}

// Each step as "dough step day start", in the schedule's order.
QStringList steps_of(const Schedule &schedule)
{
    QStringList out;
    for (const ScheduledStep &step : schedule.steps) {
        const ClockTime at = clock_time(step.start);
        // A step with a negative dough index belongs to the levain, not to one dough, and is named
        // by its stage counted from one: stage 0 reads "L1". Other steps carry the dough's
        // position in the list given to work_back.
        const QString who = step.dough < 0 ? u"L%1"_s.arg(step.stage + 1) : QString::number(step.dough);
        // The first arg call fills %1 and %2, the chained ones %3 and then %4, giving for instance
        // "0 mix 0 02:00" or, for the day before, "0 pre-ferment -1 14:00".
        out << u"%1 %2 %3 %4"_s.arg(who, step_name(step.step)).arg(at.day).arg(at.time);
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data only fills a table; the slot it
// is named after then runs once per row and fetches the columns by name, so a QFETCH variable must
// keep its column's name and type. There is no init or cleanup slot: the tests share nothing but
// the catalogue held by shipped().
class TestPlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- The levain built in stages
    void levain_stages_match_the_hand_calculation_data()
    {
        QTest::addColumn<double>("need");
        // The overage applies at every stage, not just the last. The 100 g of seed the last stage
        // wants makes the stage before yield 110, and its 22 g of seed makes the first yield 24.2.
        QTest::addColumn<QString>("overage");
        // Decides whether the last stage's seed counts towards the need. Without it 1100 g is
        // shared over all eleven parts of 1:5:5, 100 g a part. With it the flour and water alone
        // must cover the 1100 g, so a part is 1100 / 10 = 110 g and that much is left over as
        // kept_back.
        QTest::addColumn<bool>("keep_back");
        QTest::addColumn<QStringList>("ratios");
        QTest::addColumn<QStringList>("expected"); // seed flour water hydration
        QTest::addColumn<QString>("kept_back");

        // 1000 g taken, 10 % over: the levain yields 1100 in 1:5:5, so 100
        // seed, 500 flour, 500 water; the feed before it yields 110 in 1:2:2
        // (22, 44, 44), the stiff chef 24.2 in 1:2:1 (6.05, 12.1, 6.05). The
        // chef of a 100 % mother: (6.05 + 3.025) / (12.1 + 3.025) = 60 %;
        // the feed: (44 + 8.25) / (44 + 13.75) = 90.48 %; the levain: its
        // seed of 90.48 % holds 52.5 flour, (500 + 47.5) / (500 + 52.5) =
        // 99.10 %. The book's: (2500 + 200) / (2000 + 200) = 122.73 %.
        QTest::newRow("three stages from a stiff chef, 10 % over")
            << 1000.0 << u"10"_s << false << QStringList{u"1:2:1"_s, u"1:2:2"_s, u"1:5:5"_s}
            << QStringList{u"6.05 12.10 6.05 60.00"_s, u"22.00 44.00 44.00 90.48"_s, u"100.00 500.00 500.00 99.10"_s}
            << u"0.0"_s;
        // The book's build: 2000 flour, 2500 water, 400 culture; 4500 g go
        // into the dough and the 400 kept back carry the culture on.
        QTest::newRow("the book's build with the culture kept back")
            << 4500.0 << u"0"_s << true << QStringList{u"400:2000:2500"_s}
            << QStringList{u"400.00 2000.00 2500.00 122.73"_s} << u"400.0"_s;
        // 550 x 1.1 = 605 in 1:5:5.
        QTest::newRow("one stage, the overage left empty is none")
            << 550.0 << u""_s << false << QStringList{u"1:5:5"_s} << QStringList{u"50.00 250.00 250.00 100.00"_s}
            << u"0.0"_s;
        // 605 g over eleven parts is 55 g a part, against 50 g when no overage is typed. The
        // hydration stays at 100 % in both, since the overage scales seed, flour and water alike.
        QTest::newRow("one stage, 10 % over") << 550.0 << u"10"_s << false << QStringList{u"1:5:5"_s}
                                              << QStringList{u"55.00 275.00 275.00 100.00"_s} << u"0.0"_s;
        // 1000 x 1.1 = 1100 go to the doughs, fed 1:5:5 its flour and
        // water: 1210 in all, the 110 of seed kept back.
        QTest::newRow("kept back and 10 % over") << 1000.0 << u"10"_s << true << QStringList{u"1:5:5"_s}
                                                 << QStringList{u"110.00 550.00 550.00 100.00"_s} << u"110.0"_s;
    }
    void levain_stages_match_the_hand_calculation()
    {
        QFETCH(double, need);
        QFETCH(QString, overage);
        QFETCH(bool, keep_back);
        QFETCH(QStringList, ratios);
        QFETCH(QStringList, expected);
        QFETCH(QString, kept_back);
        // The hydration of the mother that seeds the first stage is not set, so the expected
        // figures rest on its default. They are worked with 100 %: 6.05 g of seed counts as 3.025
        // g of flour and 3.025 g of water.
        LevainInput input;
        input.overage = overage;
        input.keep_back = keep_back;
        for (const QString &ratio : ratios)
            input.stages.push_back(stage(ratio));
        const LevainBuild build = build_levain(need, input);
        // Compared before the stages: QCOMPARE leaves the test at the first mismatch, so an
        // unexpected refusal is reported by its key and not as a puzzling difference between
        // lists.
        QCOMPARE(build.refusal, QString());
        // The whole list is compared at once, which also catches a stage too many, too few or out
        // of order.
        QCOMPARE(stages_of(build), expected);
        QCOMPARE(g1(build.kept_back), kept_back);
    }

    // Each row spoils one thing and leaves the rest valid, so the refusal expected can be traced
    // to that one cause.
    void levain_build_refuses_what_builds_nothing_data()
    {
        QTest::addColumn<QStringList>("ratios");
        QTest::addColumn<QString>("overage");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no stage") << QStringList{} << u"10"_s << u"4"_s << u"plan_error_levain_stages"_s;
        // Four is one too many, while the hand-worked table builds with one stage and with three.
        QTest::newRow("four stages") << QStringList{u"1:1:1"_s, u"1:1:1"_s, u"1:1:1"_s, u"1:1:1"_s} << u"10"_s << u"4"_s
                                     << u"plan_error_levain_stages"_s;
        // Seed and water alone are refused: a stage has to add flour of its own, whatever its
        // water.
        QTest::newRow("no fresh flour") << QStringList{u"1:0:5"_s} << u"10"_s << u"4"_s << u"plan_error_levain_ratio"_s;
        QTest::newRow("no seed") << QStringList{u"0:5:5"_s} << u"10"_s << u"4"_s << u"plan_error_levain_ratio"_s;
        QTest::newRow("a ratio in words")
            << QStringList{u"one:five:five"_s} << u"10"_s << u"4"_s << u"plan_error_levain_ratio"_s;
        // An empty overage is taken as none in the hand-worked table; a negative one is refused
        // and not read as zero.
        QTest::newRow("negative overage") << QStringList{u"1:5:5"_s} << u"-10"_s << u"4"_s << u"plan_error_overage"_s;
        QTest::newRow("hours below zero")
            << QStringList{u"1:5:5"_s} << u"10"_s << u"-1"_s << u"plan_error_levain_hours"_s;
    }
    void levain_build_refuses_what_builds_nothing()
    {
        QFETCH(QStringList, ratios);
        QFETCH(QString, overage);
        QFETCH(QString, hours);
        QFETCH(QString, refusal);
        LevainInput input;
        input.overage = overage;
        // The typed hours go to every stage of the row, so the row with "-1" has no valid stage
        // time to fall back on.
        for (const QString &ratio : ratios)
            input.stages.push_back(stage(ratio, hours));
        const LevainBuild build = build_levain(1000.0, input);
        QCOMPARE(build.refusal, refusal);
        // A refusal must also show in built(), since a caller may test that and never look at the
        // key.
        QVERIFY(!build.built());
    }

    // ---- The clock
    void clock_times_read_and_cross_midnight_data()
    {
        // Times are minutes after midnight: 6:30 is 6 x 60 + 30 = 390. A colon, a full stop and an
        // "h" all separate hours from minutes, and blanks around the time are dropped.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("minutes"); // -1: not a time
        QTest::newRow("6:30") << u"6:30"_s << 390;
        QTest::newRow("06:30 with blanks") << u" 06:30 "_s << 390;
        QTest::newRow("6.30") << u"6.30"_s << 390;
        QTest::newRow("6h30") << u"6h30"_s << 390;
        QTest::newRow("midnight") << u"0:00"_s << 0;
        // 23 x 60 + 59 = 1439 is the last minute of the day; 24:00 is refused, not wrapped round
        // to midnight.
        QTest::newRow("a minute before midnight") << u"23:59"_s << 1439;
        QTest::newRow("24:00 is no time") << u"24:00"_s << -1;
        QTest::newRow("60 minutes") << u"6:60"_s << -1;
        QTest::newRow("no separator") << u"630"_s << -1;
        QTest::newRow("empty") << u""_s << -1;
    }
    void clock_times_read_and_cross_midnight()
    {
        QFETCH(QString, typed);
        QFETCH(int, minutes);
        // An unreadable time comes back as an empty optional. It is mapped to -1 and not to 0,
        // because 0 is a valid answer: midnight.
        QCOMPARE(read_clock_time(typed).value_or(-1), minutes);
    }

    // Minutes count from midnight of the baking day and may be negative. The day must round down,
    // not towards zero as C++ integer division does: -1 / 1440 is 0, yet a minute before midnight
    // is day -1. Likewise -1441 = -2 x 1440 + 1439, which is 23:59 two days before.
    void clock_time_names_the_day_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("time");
        QTest::newRow("midnight") << 0 << 0 << u"00:00"_s;
        QTest::newRow("a minute before midnight is the day before") << -1 << -1 << u"23:59"_s;
        QTest::newRow("six hours before midnight") << -360 << -1 << u"18:00"_s;
        QTest::newRow("two days before") << -1441 << -2 << u"23:59"_s;
        QTest::newRow("after midnight, the day after") << 1470 << 1 << u"00:30"_s;
    }
    void clock_time_names_the_day()
    {
        QFETCH(int, minutes);
        QFETCH(int, day);
        QFETCH(QString, time);
        const ClockTime at = clock_time(minutes);
        QCOMPARE(at.day, day);
        QCOMPARE(at.time, time);
    }

    // Bulk is typed in minutes, the pre-ferment in hours, and both come back as whole minutes:
    // 14.5 h is 870, and 90,5 minutes rounds to 91. Each empty field falls back on its own
    // default, whatever the other holds.
    void stage_times_typed_over_the_defaults_data()
    {
        QTest::addColumn<QString>("bulk");
        QTest::addColumn<QString>("preferment");
        QTest::addColumn<int>("bulk_minutes");
        QTest::addColumn<int>("preferment_minutes");
        QTest::addColumn<QString>("refusal");
        // A poolish bread: 120 min bulk, 12 h poolish.
        QTest::newRow("empty fields take the kind's") << u""_s << u""_s << 120 << 720 << QString();
        QTest::newRow("typed minutes and hours") << u"90"_s << u"14.5"_s << 90 << 870 << QString();
        QTest::newRow("a decimal comma") << u"90,5"_s << u""_s << 91 << 720 << QString();
        QTest::newRow("negative minutes") << u"-5"_s << u""_s << 0 << 0 << u"plan_error_stage_time"_s;
        QTest::newRow("two days of bulk") << u"2880"_s << u""_s << 0 << 0 << u"plan_error_stage_time"_s;
        QTest::newRow("hours in words") << u""_s << u"twelve"_s << 0 << 0 << u"plan_error_stage_time"_s;
    }
    void stage_times_typed_over_the_defaults()
    {
        QFETCH(QString, bulk);
        QFETCH(QString, preferment);
        QFETCH(int, bulk_minutes);
        QFETCH(int, preferment_minutes);
        QFETCH(QString, refusal);
        StageTimes typed;
        typed.bulk = bulk;
        typed.preferment = preferment;
        // The kind and the pre-ferment together pick the defaults the empty fields take, here a
        // bread on a poolish.
        const StageTimesRead read = read_stage_times(typed, u"bread"_s, Preferment::Poolish);
        QCOMPARE(read.refusal, refusal);
        // The zeros in the refused rows are fillers: after a refusal the minutes are not looked
        // at.
        if (refusal.isEmpty()) {
            QCOMPARE(read.minutes.bulk, bulk_minutes);
            QCOMPARE(read.minutes.preferment, preferment_minutes);
        }
    }

    // Worked back from each oven: a bread's bake 35, proof 60, shaping 30,
    // dividing 15, bulk 120 and 15 minutes a load of mixing.
    void clock_works_back_from_the_oven_data()
    {
        // The oven time is when the bake starts, so the 35 minutes of baking move nothing before
        // it. The steps ahead are subtracted one after another, from the proof back to the mix.
        QTest::addColumn<QString>("oven");
        // Mixing lasts 15 minutes for each load. With two loads and bulk starting at 21:15, the
        // mix begins 30 minutes earlier, at 20:45.
        QTest::addColumn<int>("loads");
        QTest::addColumn<bool>("poolish");
        QTest::addColumn<QStringList>("expected");
        // Oven 06:00: proof 05:00, shape 04:30, divide 04:15, bulk 02:15,
        // mix 02:00; the poolish 12 h before the mix, 14:00 the day before.
        QTest::newRow("a poolish bread at six, its poolish the day before")
            << u"06:00"_s << 1 << true
            << QStringList{u"0 pre-ferment -1 14:00"_s, u"0 mix 0 02:00"_s, u"0 bulk 0 02:15"_s, u"0 divide 0 04:15"_s,
                   u"0 shape 0 04:30"_s, u"0 proof 0 05:00"_s, u"0 bake 0 06:00"_s};
        // Oven 01:00: proof from midnight, shaping 23:30 the day before.
        QTest::newRow("an oven after midnight, two loads")
            << u"1:00"_s << 2 << false
            << QStringList{u"0 mix -1 20:45"_s, u"0 bulk -1 21:15"_s, u"0 divide -1 23:15"_s, u"0 shape -1 23:30"_s,
                   u"0 proof 0 00:00"_s, u"0 bake 0 01:00"_s};
    }
    void clock_works_back_from_the_oven()
    {
        QFETCH(QString, oven);
        QFETCH(int, loads);
        QFETCH(bool, poolish);
        QFETCH(QStringList, expected);
        DoughClock dough;
        dough.oven_time = oven;
        // The durations and has_preferment are set separately, and both must follow the row: one
        // gives the poolish its 12 hours, the other tells the schedule that there is a pre-ferment
        // step to place.
        dough.minutes = default_stage_minutes(u"bread"_s, poolish ? Preferment::Poolish : Preferment::None);
        dough.loads = loads;
        dough.has_preferment = poolish;
        // The empty second argument stands for no levain build, so no "L" step is expected.
        const Schedule schedule = work_back({dough}, {});
        QCOMPARE(steps_of(schedule), expected);
    }

    // The levain's last stage is ripe at the first mix that takes it: two
    // doughs mixed at 02:00 and 04:00 take a build of 4 h and 8 h stages,
    // fed at 14:00 and 18:00 the day before.
    void levain_stages_end_at_the_first_mix()
    {
        DoughClock early;
        early.oven_time = u"06:00"_s;
        early.minutes = default_stage_minutes(u"bread"_s, Preferment::Levain);
        early.takes_levain = true;
        // Copied after takes_levain is set, so both doughs draw on the levain and differ only in
        // their oven time.
        DoughClock late = early;
        late.oven_time = u"08:00"_s;
        LevainInput input;
        input.stages = {stage(u"1:2:2"_s, u"4"_s), stage(u"1:5:5"_s, u"8"_s)};
        // The later dough is passed first on purpose. The levain must be ripe for the earliest
        // mix, not for the first dough in the list: 02:00 less 8 h gives 18:00, less another 4 h
        // gives 14:00.
        const Schedule schedule = work_back({late, early}, build_levain(1000.0, input));
        const QStringList steps = steps_of(schedule);
        // The early dough prints as 1, its place in the input, although its mix comes first: the
        // steps are ordered by start time while the index still points at the caller's list. Just
        // the first three are compared, as the two doughs' later steps interleave.
        QCOMPARE(steps.mid(0, 3), (QStringList{u"L1 levain -1 14:00"_s, u"L2 levain -1 18:00"_s, u"1 mix 0 02:00"_s}));
        QVERIFY(steps.contains(u"0 mix 0 04:00"_s));
    }

    // Ten minutes later means a second mix at 02:10, which overlaps the first by five minutes. One
    // starting at 02:15 does not clash, as the end of a mix is not part of it. Mixer names are
    // compared without the blanks around them, and a dough with no mixer named does not clash with
    // one on the spiral.
    void mixes_on_one_mixer_at_once_clash_data()
    {
        QTest::addColumn<QString>("second_oven");
        QTest::addColumn<QString>("second_mixer");
        QTest::addColumn<int>("clashes");
        // The first mixes 02:00-02:15.
        QTest::newRow("same mixer, ten minutes later") << u"06:10"_s << u"spiral"_s << 1;
        QTest::newRow("same mixer, the minute the first ends") << u"06:15"_s << u"spiral"_s << 0;
        QTest::newRow("another mixer at the same time") << u"06:00"_s << u"fork"_s << 0;
        QTest::newRow("same mixer, name with blanks") << u"06:00"_s << u" spiral "_s << 1;
        QTest::newRow("no mixer named") << u"06:00"_s << u""_s << 0;
    }
    void mixes_on_one_mixer_at_once_clash()
    {
        QFETCH(QString, second_oven);
        QFETCH(QString, second_mixer);
        QFETCH(int, clashes);
        DoughClock first;
        first.oven_time = u"06:00"_s;
        first.minutes = default_stage_minutes(u"bread"_s, Preferment::None);
        first.mixer = u"spiral"_s;
        DoughClock second = first;
        second.oven_time = second_oven;
        second.mixer = second_mixer;
        const Schedule schedule = work_back({first, second}, {});
        // The cast brings the container's size to int, the type of the column, as QCOMPARE wants
        // both sides alike.
        QCOMPARE(static_cast<int>(schedule.clashes.size()), clashes);
        // The entry is read only where one is expected; the size check above has already ended the
        // test if it is missing. A clash names its doughs by their position in the input.
        if (clashes > 0) {
            QCOMPARE(schedule.clashes[0].first, 0);
            QCOMPARE(schedule.clashes[0].second, 1);
        }
    }

    // ---- The doughs
    // 20 baguettes of 350 g baked, 20 % in the oven: 437.5 g of dough each;
    // 30 pistolets of 60 g baked, 15 %: 70.59 g each; 2 % at the divider:
    // (8750 + 2117.65) / 0.98 = 11089.4 g in one mix.
    void one_dough_divided_for_two_products()
    {
        PlanLine line = line_of(u"Stokbrood"_s, u"20"_s, u"350"_s, u"06:00"_s);
        // line_of weighs pieces as dough, so the first product is switched to baked weight here.
        // The loss is then divided out, not added on: 350 / 0.80 = 437.5 g, where 350 x 1.20 would
        // give 420.
        line.products[0].weighed_as = PieceWeight::Baked;
        line.products[0].bake_loss = u"20"_s;
        line.products.push_back({u"Pistolets"_s, u"30"_s, u"60"_s, PieceWeight::Baked, u"15"_s});
        // Taken on the sum of both products, since they leave the divider as one dough.
        line.dividing_loss = u"2"_s;
        const PlanDough dough = work_line(*shipped_dough(shipped(), line.recipe_key), line);
        QCOMPARE(dough.refusal, QString());
        QCOMPARE(g1(dough.products[0].dough_per_piece), u"437.5"_s);
        QCOMPARE(g1(dough.products[1].dough_per_piece), u"70.6"_s);
        QCOMPARE(g1(dough.dough_to_mix), u"11089.4"_s);
        // The production must be worked at the same weight the order came to, the loss at the
        // divider included, or the weigh-up would fall short of the pieces.
        QCOMPARE(g1(dough.production.dough.dough_weight), u"11089.4"_s);
    }

    // The oven time is valid in each row, so only the order can be refused. With both fields empty
    // the pieces are reported, not the weight.
    void a_line_refuses_what_the_order_refuses_data()
    {
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("nothing typed") << u""_s << u""_s << u"error_pieces"_s;
        QTest::newRow("half a loaf") << u"2.5"_s << u"500"_s << u"error_pieces_whole"_s;
        // 30000 pieces of 500 g make 15000 kg of dough.
        QTest::newRow("beyond a day") << u"30000"_s << u"500"_s << u"error_order_beyond_a_day"_s;
    }
    void a_line_refuses_what_the_order_refuses()
    {
        QFETCH(QString, pieces);
        QFETCH(QString, weight);
        QFETCH(QString, refusal);
        const PlanLine line = line_of(u"Stokbrood"_s, pieces, weight, u"06:00"_s);
        QCOMPARE(work_line(*shipped_dough(shipped(), line.recipe_key), line).refusal, refusal);
    }

    // The croissant dough ordered at twice its recipe: every row of the
    // weigh-up twice the recipe's, in the row's own unit (ml of milk), the
    // roll-in butter with it.
    void weigh_up_is_in_each_rows_unit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("units");
        QTest::newRow("milk in ml") << u"Melk (ml)"_s << u"250.0"_s;
        QTest::newRow("water in ml") << u"Water (ml)"_s << u"280.0"_s;
        QTest::newRow("flour in g") << u"Bloem (g)"_s << u"1000.0"_s;
        QTest::newRow("roll-in butter") << u"Boter om te toeren (g)"_s << u"500.0"_s;
    }
    void weigh_up_is_in_each_rows_unit()
    {
        QFETCH(QString, name);
        QFETCH(QString, units);
        const BakersFormula dough = *shipped_dough(shipped(), u"Croissantdeeg"_s);
        Plan plan;
        // Two pieces, each as heavy as the whole recipe's dough, double it, as no dividing loss is
        // typed. Seventeen significant digits let the weight go through text and come back as the
        // same double.
        plan.lines.push_back(
            line_of(u"Croissantdeeg"_s, u"2"_s, QString::number(dough.dough_weight, 'g', 17), u"07:00"_s));
        const PlanResult result = compute_plan(plan, {dough});
        QCOMPARE(result.doughs[0].refusal, QString());
        // Stops at the first row of that name. Falling out of the loop fails the test, so an
        // ingredient missing from the weigh-up cannot pass unnoticed.
        for (const WeighUpRow &row : result.weigh_up) {
            if (row.name == name) {
                // This dough has no pre-ferment and no soaker, so nothing of it belongs to the
                // evening before.
                QCOMPARE(row.when, WeighUpRow::When::Morning);
                QCOMPARE(g1(row.units()), units);
                return;
            }
        }
        QFAIL("no such row");
    }

    // A day of six doughs: two on the levain (their starter row), a
    // poolish baguette, a biga ciabatta, a laminated croissant dough and a
    // formula file's multigrain with a soaker.
    // Each single dough worked as the Production tab works it; the day's
    // weigh-up of each ingredient is their sum, the evening's builds apart.
    void six_doughs_weigh_up_is_the_single_doughs_summed()
    {
        // Desembrood is entered with no pre-ferment, as its levain already stands in the recipe as
        // a row. The plan has to find it there by itself.
        const struct {
            QString recipe;
            QString pieces;
            QString weight;
            Preferment kind;
        } day[] = {
            {u"Desembrood"_s, u"30"_s, u"900"_s, Preferment::None},
            {u"Boerenbrood"_s, u"20"_s, u"850"_s, Preferment::Levain},
            {u"Stokbrood"_s, u"60"_s, u"350"_s, Preferment::Poolish},
            {u"Ciabatta"_s, u"40"_s, u"400"_s, Preferment::Biga},
            {u"Croissantdeeg"_s, u"120"_s, u"75"_s, Preferment::None},
        };
        Plan plan;
        // The overage is not typed, so the check on the last stage's yield further down also pins
        // the default of 10 %.
        plan.levain.stages = {stage(u"1:2:2"_s), stage(u"1:5:5"_s, u"8"_s)};
        std::vector<BakersFormula> doughs;
        std::map<QString, double> evening;
        std::map<QString, double> morning;
        double levain_taken = 0.0;
        // Ovens run hourly from 5:00 to 9:00 for the five recipes, which leaves 10:00 for the
        // multigrain.
        int hour = 5;
        for (const auto &d : day) {
            PlanLine line = line_of(d.recipe, d.pieces, d.weight, u"%1:00"_s.arg(hour++), d.kind);
            line.dividing_loss = u"1.5"_s;
            // Given to the plan alone and not to the single doughs: the capacity may split a dough
            // into loads but must not change what is weighed up.
            line.mixer_capacity = u"60"_s;
            plan.lines.push_back(line);
            // Doughs are matched to lines by position, so each push here must go with a push to
            // plan.lines, in the same order.
            doughs.push_back(*shipped_dough(shipped(), d.recipe));

            // The single dough, as the Production tab takes it.
            ProductionInput input;
            input.order = {d.pieces, d.weight, PieceWeight::Dough, {}, u"1.5"_s};
            // The single dough has to be told what the plan finds out for itself: only Desembrood
            // meets this condition, and it is worked as a levain dough.
            input.preferment.kind
                = d.kind == Preferment::None && d.recipe != u"Croissantdeeg"_s ? Preferment::Levain : d.kind;
            // Spelled out here but left untyped on the plan's line, so the sums agree only if the
            // plan takes the same defaults for each kind.
            input.preferment.seed = u"%1"_s.arg(preferment_defaults(input.preferment.kind).seed);
            input.preferment.share = u"%1"_s.arg(preferment_defaults(input.preferment.kind).share);
            input.preferment.hydration = u"%1"_s.arg(preferment_defaults(input.preferment.kind).hydration);
            // Loaded through the grid, while the plan's dough came from shipped_dough, so an error
            // in one way of loading shows up as a difference in the sums.
            const Production single = compute_production(grid_formula(d.recipe), input);
            QCOMPARE(single.split.refusal, QString());
            // A poolish or biga is mixed from the dough's own flour, water and yeast, which are
            // weighed in the evening. A levain is built in its own stages, so just its total
            // weight is collected, for comparison with levain_need.
            const bool own = single.split.built() && single.split.kind != Preferment::Levain;
            for (const ProductionLine &l : single.split.lines) {
                if (l.kind != ProductionLine::Kind::Row)
                    continue;
                if (own && l.preferment)
                    evening[l.name] += *l.preferment;
                // An ingredient with nothing left for the final dough gets no entry at all. A zero
                // entry would upset the comparison of the maps' sizes below.
                if (l.final_dough.value_or(0.0) > 0.0)
                    morning[l.name] += *l.final_dough;
            }
            if (single.split.kind == Preferment::Levain)
                levain_taken += single.split.weight;
        }
        // A formula file's multigrain dough, its flax soaked ahead in its
        // weight of water: the soaker is weighed the evening before.
        const NameList &names = *shipped().INGREDIENTS.find(KEY_LANGUAGE);
        WrittenFormula multigrain;
        multigrain.kind = u"bread"_s;
        for (const auto &[name, percent] : {std::pair{u"Bloem (g)"_s, 100.0}, std::pair{u"Water (ml)"_s, 73.0},
                 std::pair{u"Zout (g)"_s, 2.0}, std::pair{u"Verse gist (g)"_s, 1.0}}) {
            WrittenRow row;
            // The position is the ingredient's place in the key-language list, as in the grid. The
            // flax row further down sets none and goes by its name.
            row.position = names.indexOf(name);
            row.name = name;
            row.percent = percent;
            multigrain.rows.push_back(row);
        }
        WrittenRow flax;
        flax.name = u"Lijnzaad"_s;
        flax.percent = 12.0;
        multigrain.rows.push_back(flax);
        PlanLine seeded = line_of(u"Meergranen"_s, u"24"_s, u"750"_s, u"%1:00"_s.arg(hour));
        // line_of has filled in a recipe key; clearing it and naming a path turns this into a line
        // whose dough comes from a formula file. The product keeps the name "Meergranen".
        seeded.recipe_key.clear();
        seeded.formula_path = u"meergranen.xml"_s;
        seeded.dividing_loss = u"1.5"_s;
        seeded.mixer_capacity = u"60"_s;
        seeded.soaker = {{}, {u"Lijnzaad"_s}, u"100"_s};
        plan.lines.push_back(seeded);
        doughs.push_back(*written_dough(multigrain, shipped()));
        ProductionInput input;
        input.order = {u"24"_s, u"750"_s, PieceWeight::Dough, {}, u"1.5"_s};
        // Taken from the plan's line and not typed again, so both calculations soak the same seeds
        // in the same water.
        input.soaker = seeded.soaker;
        const Production single = compute_production(doughs.back(), input);
        QCOMPARE(single.split.refusal, QString());
        QVERIFY(single.split.has_soaker());
        for (const ProductionLine &l : single.split.lines) {
            if (l.kind != ProductionLine::Kind::Row)
                continue;
            if (l.soaker)
                evening[l.name] += *l.soaker;
            if (l.final_dough.value_or(0.0) > 0.0)
                morning[l.name] += *l.final_dough;
        }
        const PlanResult result = compute_plan(plan, doughs);
        for (const PlanDough &dough : result.doughs) {
            QCOMPARE(dough.refusal, QString());
            QCOMPARE(dough.clock_refusal, QString());
        }
        // The same amounts reach the two sides through different sums of doubles, so a tenth of a
        // gram is allowed instead of exact equality.
        QVERIFY(std::abs(result.levain_need - levain_taken) < 0.1);
        QCOMPARE(g1(result.levain.stages.back().yield), g1(levain_taken * 1.1));

        std::map<QString, double> plan_evening;
        std::map<QString, double> plan_morning;
        // Several rows may bear one name, so they are added up per evening and morning. Rows from
        // another source than an ingredient are left out, because the single doughs' maps hold
        // ingredients only.
        for (const WeighUpRow &row : result.weigh_up) {
            if (row.source != WeighUpRow::Source::Ingredient)
                continue;
            (row.when == WeighUpRow::When::Evening ? plan_evening : plan_morning)[row.name] += row.grams;
        }
        // Sizes come first for two reasons: with the loops over the expected names they prove that
        // the plan weighs nothing extra, and the lookups by operator[] in those loops would add an
        // entry for a missing name.
        QCOMPARE(plan_evening.size(), evening.size());
        QCOMPARE(plan_morning.size(), morning.size());
        for (const auto &[name, grams] : evening)
            QVERIFY2(std::abs(plan_evening[name] - grams) < 0.1, qPrintable(name));
        for (const auto &[name, grams] : morning)
            QVERIFY2(std::abs(plan_morning[name] - grams) < 0.1, qPrintable(name));
        // The evening: the poolish's and the biga's flour, water and yeast.
        QVERIFY(evening.contains(u"Bloem (g)"_s) && evening.contains(u"Verse gist (g)"_s));
        // Salt goes into the final dough alone, so finding it here would mean a pre-ferment had
        // taken a share of every row.
        QVERIFY(!evening.contains(u"Zout (g)"_s));
        // The flax is soaked the evening before, none of it in the morning.
        QVERIFY(evening.contains(u"Lijnzaad"_s) && !morning.contains(u"Lijnzaad"_s));
    }

    // A line whose dough is missing, or not read, leaves the others standing.
    void a_missing_dough_refuses_its_line_only()
    {
        // Three lines but only two doughs: Witbrood, the third, has none at its position. Ciabatta
        // has its dough but no oven time.
        Plan plan;
        plan.lines.push_back(line_of(u"Stokbrood"_s, u"10"_s, u"350"_s, u"06:00"_s));
        plan.lines.push_back(line_of(u"Ciabatta"_s, u"10"_s, u"400"_s, u""_s));
        plan.lines.push_back(line_of(u"Witbrood"_s, u"10"_s, u"800"_s, u"07:00"_s));
        const PlanResult result
            = compute_plan(plan, {*shipped_dough(shipped(), u"Stokbrood"_s), *shipped_dough(shipped(), u"Ciabatta"_s)});
        QCOMPARE(result.doughs[0].refusal, QString());
        QCOMPARE(result.doughs[1].refusal, QString());
        // An unreadable oven time is kept apart from the line's refusal: the dough is still worked
        // and only its place on the clock is lost.
        QCOMPARE(result.doughs[1].clock_refusal, u"plan_error_oven_time"_s);
        QCOMPARE(result.doughs[2].refusal, u"plan_error_no_dough"_s);
        // Neither the line without an oven time nor the one without a dough may put a step in the
        // schedule. There is no levain in this plan either, whose steps would carry a negative
        // index.
        for (const ScheduledStep &step : result.schedule.steps)
            QCOMPARE(step.dough, 0);
    }
};

// Supplies a main with a QCoreApplication, so the tests run without a display. The moc file is
// included after it because a class with Q_OBJECT defined in a .cpp needs its generated code in
// the same file.
QTEST_GUILESS_MAIN(TestPlan)
#include "test_plan.moc"
