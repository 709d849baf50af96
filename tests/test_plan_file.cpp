// The plan file: saved and opened again it gives the same plan, field by
// field; a plan whose formula file is missing, unreadable or hostile is
// refused with that file's name, and nothing of it is loaded.

#include "catalogue/catalogue.h"
#include "catalogue/translation_reader.h"
#include "formula/formula_file.h"
#include "formula/plan_file.h"
#include "formula/plan_texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

// Built on the first call and kept for the rest of the run, so the tests share one const catalogue
// instead of building it again from the source data folder. No test may depend on changing it.
const Catalogue &shipped()
{
    static const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    return catalogue;
}

// Creates the parent folders first, so a test can name a nested path straight away, and replaces
// what the file held. A short write counts as a failure too. Failure ends the whole run, because a
// test whose input was never written would go on to check the wrong thing.
void write_bytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The inside goes in as it stands, without escaping, so the caller gives finished markup. Version
// 1 is the one the reader takes; the row with version 2 below is refused.
QByteArray plan_with(const QByteArray &inside)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plan version=\"1\">\n" + inside + "\n</plan>\n";
}

// Ten pieces of 500 make 5000 of baked or divided product, the same order as the recipe line typed
// by hand in a_formula_file_line_is_its_dough; the two must stay alike for that comparison to
// hold. The path is not escaped, so it may hold no quote, ampersand or angle bracket.
QByteArray dough_of_formula(const QByteArray &path)
{
    return "<dough formula=\"" + path + "\" oven=\"06:00\"><product pieces=\"10\" piece-weight=\"500\"/></dough>";
}

// Nine levels of entities, each ten of the one below: 10^9 characters.
QByteArray entity_bomb()
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE formula [\n<!ENTITY e0 \"bread\">\n";
    // With "bread" as e0, e1 expands to 50 characters, e2 to 500 and e9 to 5,000,000,000, while
    // the document itself stays under a kilobyte. A reader that expanded the name would run out of
    // memory or time long before it could report a fault.
    for (int level = 1; level < 10; ++level) {
        doc += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int k = 0; k < 10; ++k)
            doc += "&e" + QByteArray::number(level - 1) + ';';
        doc += "\">\n";
    }
    return doc + "]>\n<formula version=\"1\" name=\"&e9;\"/>\n";
}

// Every field of a plan, one "where=value" each, written out here by hand so
// that a field the file forgets shows as a difference.
QStringList fields_of(const Plan &plan)
{
    // The strings follow the plan's own order, products directly after their dough, so a product
    // that moved to another dough or a stage out of order also shows as a difference. A new field
    // of the plan has to be added here by hand, or the round trip no longer covers it.
    QStringList out;
    const LevainInput &l = plan.levain;
    // The form of arg that takes several strings fills all places in one pass, so a typed value
    // that itself holds "%1" is not filled in again. It takes strings only, which is why the flag
    // becomes a word here and the enums below go through QString::number.
    out << u"levain=%1|%2|%3"_s.arg(l.overage, l.mother_hydration, l.keep_back ? u"yes"_s : u"no"_s);
    for (const LevainStageInput &s : l.stages)
        out << u"stage=%1|%2|%3|%4|%5"_s.arg(s.seed, s.flour, s.water, s.hours, s.temperature);
    for (const PlanLine &d : plan.lines) {
        out << u"dough=%1|%2|%3|%4|%5|%6"_s.arg(
            d.recipe_key, d.formula_path, d.dividing_loss, d.mixer, d.mixer_capacity, d.oven_time);
        for (const PlanProduct &p : d.products)
            out << u"product=%1|%2|%3|%4|%5"_s.arg(
                p.name, p.pieces, p.piece_weight, p.bake_loss, QString::number(static_cast<int>(p.weighed_as)));
        const PrefermentInput &pf = d.preferment;
        out << u"preferment=%1|%2|%3|%4"_s.arg(
            QString::number(static_cast<int>(pf.kind)), pf.share, pf.hydration, pf.seed);
        const TemperatureInput &t = d.temperature;
        out << u"temperature=%1|%2|%3|%4|%5|%6"_s.arg(t.desired, t.flour, t.room, t.preferment, t.friction, t.tap);
        const StageTimes &m = d.times;
        out << u"times=%1|%2|%3|%4|%5|%6|%7"_s.arg(
            m.mixing, m.bulk, m.dividing, m.shaping, m.proof, m.bake, m.preferment);
    }
    return out;
}

// A plan with every field typed, each its own text, some that XML must
// escape.
Plan every_field()
{
    Plan plan;
    // Three stages is the most a plan file may hold: this one opens, and the row with four is
    // refused. Each stage differs from the others, so a swap or a repeat is seen.
    plan.levain = {u"12.5"_s, u"55"_s, true,
        {{u"1"_s, u"2"_s, u"1"_s, u"4"_s, u"26"_s}, {u"1"_s, u"2"_s, u"2"_s, u"5"_s, u"25"_s},
            {u"1"_s, u"5"_s, u"5"_s, u"8"_s, u"24"_s}}};
    PlanLine first;
    first.recipe_key = u"Stokbrood"_s;
    // The quotes, the ampersand and the angle brackets would break an attribute if written raw.
    // "65,5" keeps its decimal comma, as the fields are text and must come back as typed, not as a
    // number written anew. The two products also cover both ways of weighing a piece.
    first.products = {{u"Baguette \"tradition\" & <co>"_s, u"40"_s, u"350"_s, PieceWeight::Baked, u"20"_s},
        {u"Pistolet"_s, u"60"_s, u"65,5"_s, PieceWeight::Dough, u"15"_s}};
    first.dividing_loss = u"2"_s;
    first.mixer = u"Spirale 1"_s;
    first.mixer_capacity = u"60"_s;
    first.oven_time = u"05:30"_s;
    first.preferment = {Preferment::Biga, u"45"_s, u"50"_s, u"1"_s};
    first.temperature = {u"24"_s, u"18"_s, u"21"_s, u"16"_s, u"11"_s, u"14"_s};
    first.times = {u"16"_s, u"110"_s, u"12"_s, u"35"_s, u"55"_s, u"30"_s, u"15"_s};
    PlanLine second;
    // This dough names a formula file and leaves recipe_key empty, since a dough has exactly one
    // source. The path has spaces and a letter outside ASCII to test the encoding. Its mixer,
    // temperatures and times stay unset, so fields left at their defaults make the round trip as
    // well.
    second.formula_path = u"formules/pain de mie é.xml"_s;
    second.products = {{u"Pain de mie"_s, u"12"_s, u"800"_s, PieceWeight::Baked, u"10"_s}};
    second.oven_time = u"07:00"_s;
    second.preferment = {Preferment::Levain, u"20"_s, u"100"_s, u"20"_s};
    plan.lines = {first, second};
    return plan;
}

} // namespace

// Two readers are tested. read_plan_document reads the plan's own text and leaves formula files
// alone; read_plan_file also loads the formulas the plan names, giving one dough for each line. On
// success the result holds a plan, on failure a fault and no plan. The writers return nullopt when
// the file was written. Tests that touch the disk each work in a temporary folder of their own.
class TestPlanFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saved_and_opened_again_it_is_the_same_plan()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lundi.xml"_s);
        const Plan plan = every_field();
        QCOMPARE(write_plan_file(path, plan, u"FR"_s), std::nullopt);
        // The formula file named by the second dough does not exist in this folder, so
        // read_plan_file would refuse this plan. Only the document itself is under test here.
        const PlanFileRead read = read_plan_document(path);
        // Must come before the comparison, which dereferences the plan; a failed check leaves the
        // test at once.
        QVERIFY(!read.fault);
        QCOMPARE(fields_of(*read.plan), fields_of(plan));
        // Written once more, the same bytes.
        const QString again = dir.filePath(u"again.xml"_s);
        // Writes the plan that was read, not the one built above, so anything the reading lost or
        // altered that fields_of does not list can still show in the bytes.
        QCOMPARE(write_plan_file(again, *read.plan, u"FR"_s), std::nullopt);
        QFile a(path), b(again);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), b.readAll());
    }

    // A formula file saved from the white bread opens in a plan as the
    // same dough: every row of the order weighs what the recipe's does, and
    // with the file's soaker.
    void a_formula_file_line_is_its_dough()
    {
        QTemporaryDir dir;
        // Neither this dereference nor the next is checked: the test needs the white bread to be
        // in the shipped catalogue under this key and to have a written formula.
        const BakersFormula recipe = *shipped_dough(shipped(), u"Witbrood"_s);
        WrittenFormula written = *written_formula_of(recipe);
        written.name = u"Wit"_s;
        const QString formula_path = dir.filePath(u"formulas/wit.xml"_s);
        QDir().mkpath(dir.filePath(u"formulas"_s));
        QDir().mkpath(dir.filePath(u"plans"_s));
        QCOMPARE(write_formula_file(formula_path, written, shipped(), u"EN"_s), std::nullopt);

        const QString plan_path = dir.filePath(u"plans/monday.xml"_s);
        // The plan file does not exist yet at this point. From plans/ the path climbs one folder
        // and goes down into formulas/, and the plan below is typed with that same path.
        QCOMPARE(relative_formula_path(plan_path, formula_path), u"../formulas/wit.xml"_s);
        write_bytes(plan_path,
            plan_with(dough_of_formula("../formulas/wit.xml") + "<dough recipe=\"Witbrood\" oven=\"06:00\">"
                + "<product pieces=\"10\" piece-weight=\"500\"/></dough>"));
        // The relative path is resolved from the plan file's folder, not from the folder the test
        // runs in.
        const PlanFileRead read = read_plan_file(plan_path, shipped());
        QVERIFY2(!read.fault, qPrintable(plan_file_error(u"EN"_s, plan_path, read)));
        // compute_plan takes the lines and their doughs side by side, so there must be one dough
        // for each line, in the same order.
        QCOMPARE(read.doughs.size(), std::size_t{2});
        const PlanResult result = compute_plan(*read.plan, read.doughs);
        const auto &from_file = result.doughs[0].production.dough.lines;
        const auto &from_recipe = result.doughs[1].production.dough.lines;
        QCOMPARE(from_file.size(), from_recipe.size());
        // Rows are paired by position, which is why the sizes are compared first. The weights have
        // passed through a file and may differ by less than 0.1 g; the names must match exactly.
        for (std::size_t i = 0; i < from_file.size(); ++i) {
            QCOMPARE(from_file[i].name, from_recipe[i].name);
            QVERIFY2(std::abs(from_file[i].grams - from_recipe[i].grams) < 0.1, qPrintable(from_file[i].name));
            QCOMPARE(from_file[i].unit_grams, from_recipe[i].unit_grams);
        }

        // The file's soaker comes with its dough; the plan file does not keep it.
        WrittenRow flax;
        // The row has a name and no catalogue key. The soaker therefore lists it among its free
        // rows, and it must also stand in the formula's own rows to have a weight.
        flax.name = u"Lijnzaad"_s;
        flax.percent = 12.0;
        written.rows.push_back(flax);
        written.production.soaker = {{}, {u"Lijnzaad"_s}, u"80"_s};
        // Replaces the formula file under the same path while the plan file stays untouched on
        // disk, so a soaker found after the second reading can have come only from the formula.
        QCOMPARE(write_formula_file(formula_path, written, shipped(), u"EN"_s), std::nullopt);
        const PlanFileRead soaked = read_plan_file(plan_path, shipped());
        QVERIFY(soaked.plan);
        QCOMPARE(soaked.plan->lines[0].soaker.free_rows, std::vector<QString>{u"Lijnzaad"_s});
        QCOMPARE(soaked.plan->lines[0].soaker.water, u"80"_s);
        QVERIFY(compute_plan(*soaked.plan, soaked.doughs).doughs[0].production.split.has_soaker());
        // The soaker belongs to one line: the recipe's dough in the same plan gets none.
        QVERIFY(soaked.plan->lines[1].soaker.empty());
    }

    void a_plan_that_cannot_open_is_refused_with_its_name_data()
    {
        // The key column is the fault of the plan as a whole. formula_key stays empty when the
        // formula file itself was read without fault or was never reached.
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("formula_name"); // a file beside the plan, or empty
        QTest::addColumn<QByteArray>("formula"); // its bytes; "dir" makes a folder, "none" nothing
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("formula_key"); // the formula file's own fault
        const QByteArray line = dough_of_formula("pain.xml");
        QTest::newRow("formula file missing")
            << plan_with(line) << u"pain.xml"_s << QByteArray("none") << u"plan_formula_fault"_s << u"file_not_found"_s;
        QTest::newRow("formula file not well-formed") << plan_with(line) << u"pain.xml"_s << QByteArray("<formula")
                                                      << u"plan_formula_fault"_s << u"file_not_xml"_s;
        QTest::newRow("formula file an entity bomb")
            << plan_with(line) << u"pain.xml"_s << entity_bomb() << u"plan_formula_fault"_s << u"file_entities"_s;
        QTest::newRow("formula file a folder")
            << plan_with(line) << u"pain.xml"_s << QByteArray("dir") << u"plan_formula_fault"_s << u"file_directory"_s;
        QTest::newRow("formula file unreadable") << plan_with(line) << u"pain.xml"_s << QByteArray("unreadable")
                                                 << u"plan_formula_fault"_s << u"file_unreadable"_s;
        // This file is well-formed and readable, but salt at 2 percent has no flour to be a
        // percentage of. The fault is therefore the plan's own and formula_fault stays unset,
        // though the formula's path is still reported.
        QTest::newRow("formula without flour gives no dough")
            << plan_with(line) << u"pain.xml"_s
            << QByteArray("<formula version=\"1\" name=\"x\"><row key=\"Zout (g)\" percent=\"2\"/></formula>")
            << u"plan_formula_no_dough"_s << QString();
        QTest::newRow("a recipe this program lacks") << plan_with("<dough recipe=\"Pain perdu\" oven=\"06:00\"/>")
                                                     << QString() << QByteArray() << u"file_plan_recipe"_s << QString();
        QTest::newRow("not a plan") << QByteArray("<formula version=\"1\"/>") << QString() << QByteArray()
                                    << u"file_not_plan"_s << QString();
        QTest::newRow("a later version") << QByteArray("<plan version=\"2\"/>") << QString() << QByteArray()
                                         << u"file_plan_version"_s << QString();
        QTest::newRow("empty") << QByteArray() << QString() << QByteArray() << u"file_empty"_s << QString();
        // The reader gives the same key for two sources as for none. No pain.xml is made here, and
        // the fault is still about the plan's line, not about a missing formula file.
        QTest::newRow("a dough from two places") << plan_with("<dough recipe=\"Witbrood\" formula=\"pain.xml\"/>")
                                                 << QString() << QByteArray() << u"file_plan_no_source"_s << QString();
        QTest::newRow("a dough from nowhere") << plan_with("<dough oven=\"06:00\"/>") << QString() << QByteArray()
                                              << u"file_plan_no_source"_s << QString();
        QTest::newRow("four levain stages") << plan_with("<levain><stage/><stage/><stage/><stage/></levain>")
                                            << QString() << QByteArray() << u"file_plan_too_many"_s << QString();
        // An unknown word is refused rather than read as one of the known ways of weighing, which
        // would quietly change the amount of dough.
        QTest::newRow("a weight weighed as nothing known")
            << plan_with("<dough recipe=\"Witbrood\"><product weighed-as=\"roasted\"/></dough>") << QString()
            << QByteArray() << u"file_value"_s << QString();
    }
    void a_plan_that_cannot_open_is_refused_with_its_name()
    {
        QFETCH(QByteArray, plan);
        QFETCH(QString, formula_name);
        QFETCH(QByteArray, formula);
        QFETCH(QString, key);
        QFETCH(QString, formula_key);
        QTemporaryDir dir;
        const QString plan_path = dir.filePath(u"plan.xml"_s);
        write_bytes(plan_path, plan);
        const QString formula_path = dir.filePath(formula_name);
        // The words "dir", "none" and "unreadable" are orders to this setup, not file contents.
        // Rows without a formula name pass through all the branches and leave only the plan on
        // disk.
        if (formula == "dir") {
            QDir().mkpath(formula_path);
        } else if (formula == "unreadable") {
            // Permission bits do not stop root, so under root the file would open and the case
            // would not arise.
            if (geteuid() == 0)
                QSKIP("root reads every file");
            write_bytes(formula_path, "<formula version=\"1\"/>");
            // The bytes go in first, because once the permissions are gone the file can no longer
            // be opened for writing.
            QFile::setPermissions(formula_path, QFileDevice::Permissions{});
        } else if (!formula_name.isEmpty() && formula != "none") {
            write_bytes(formula_path, formula);
        }
        const PlanFileRead read = read_plan_file(plan_path, shipped());
        QVERIFY(read.fault);
        QCOMPARE(read.fault->key, key);
        QVERIFY(!read.plan);
        // Nothing half loaded may remain: a caller that took the doughs without looking at the
        // fault would otherwise work with part of a plan.
        QVERIFY(read.doughs.empty());
        const QString message = plan_file_error(u"EN"_s, plan_path, read);
        QVERIFY2(message.startsWith(u"The plan file "_s + plan_path + u" cannot be opened: "_s), qPrintable(message));
        // A percent sign left in the message would be a place that no argument filled.
        QVERIFY2(!message.contains(u'%'), qPrintable(message));
        if (!formula_name.isEmpty() && key != u"file_plan_recipe") {
            // The path reported is the full one, resolved from the plan's folder, although the
            // plan itself says only pain.xml.
            QCOMPARE(read.formula_path, formula_path);
            QVERIFY2(message.contains(formula_path), qPrintable(message));
            // An unset fault is compared as an empty string, which is what the rows without a
            // fault of the formula file itself expect.
            QCOMPARE(read.formula_fault ? read.formula_fault->key : QString(), formula_key);
        }
    }

    // The texts of the plan in every language: none missing, and a fault
    // named in French stays French.
    void plan_texts_are_in_six_languages_data()
    {
        QTest::addColumn<QString>("key");
        for (const char *key : {"plan_error_no_products", "plan_error_oven_time", "plan_error_levain_ratio",
                 "plan_file_error", "file_not_plan", "plan_formula_fault"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void plan_texts_are_in_six_languages()
    {
        QFETCH(QString, key);
        QSet<QString> seen;
        for (const QString &language : {u"NL"_s, u"FR"_s, u"EN"_s, u"DE"_s, u"ES"_s, u"IT"_s}) {
            const QString text = plan_text(language, key);
            QVERIFY2(!text.isEmpty(), qPrintable(language));
            seen.insert(text);
        }
        // The set drops duplicates, so six means six different texts. If French fell back to the
        // English text, the set would hold five.
        QCOMPARE(seen.size(), 6);
    }

    void a_plan_too_large_to_keep_is_not_written()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"plan.xml"_s);
        // These bytes stand for an earlier plan. Both refusals must come before the file is
        // emptied, or the user would lose the old plan along with the new one.
        write_bytes(path, "kept");
        Plan plan = every_field();
        plan.lines[0].products[0].name = QString(LONGEST_NAME + 1, u'x');
        QVERIFY(write_plan_file(path, plan, u"EN"_s).has_value());
        // Starts from a fresh plan, so the name that was too long cannot be the reason for the
        // second refusal. This time only the number of lines is one over the limit.
        plan = every_field();
        plan.lines.resize(LARGEST_PLAN_LINES + 1, plan.lines[0]);
        QVERIFY(write_plan_file(path, plan, u"EN"_s).has_value());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }
};

// No widget is used in these tests, so they run without a GUI application and need no display.
QTEST_GUILESS_MAIN(TestPlanFile)
#include "test_plan_file.moc"
