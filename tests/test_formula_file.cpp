// The formula file: what is written reads back as it was, a failed write
// leaves the old file whole, and files built to hurt end in a fault that
// names what is wrong, quickly.

#include "catalogue/catalogue.h"
#include "catalogue/languages.h"
#include "catalogue/translation_reader.h"
#include "formula/formula_file.h"
#include "formula/label_data.h"

#include "support/fifo_watchdog.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvalen;
using namespace Qt::StringLiterals;
using corvalen::testing::FifoWatchdog;

// Checks the formula writer and reader against one another, against fixed bytes and against
// hand-made input, with the files in temporary directories. Small builders make a valid base
// formula and its rows, and a test copies that formula and changes what it is about. Most checks
// come as a pair of slots: the one ending in _data fills a table, and its partner runs once for
// each row of it. Ingredient rows are told apart by their position in one shared catalogue, so
// formulas are built and read against the same object. A read gives either a formula or a fault,
// and tests look at which before they use it.
Q_DECLARE_METATYPE(WrittenFormula)

namespace {

// Built at the first call and shared by the whole run. Positions in a formula are indices into
// this catalogue's ingredient list, so a second one built from other data would make them point at
// other ingredients.
const Catalogue &catalogue()
{
    static const Catalogue shipped = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    return shipped;
}

// Turns an ingredient's key into its index in the key language's list. The result of find() is
// used unchecked here, which initTestCase() covers by testing it before the other slots run.
qsizetype position_of(const QString &key)
{
    const qsizetype at = catalogue().INGREDIENTS.find(KEY_LANGUAGE)->indexOf(key);
    // A mistyped key stops the run at once. Handing on -1 would quietly make the row a free one,
    // since -1 is the position a free row has.
    if (at < 0)
        qFatal("no ingredient %s", qPrintable(key));
    return at;
}

// The name is set to the key because the tests give the reader no other list of names, and it then
// names an ingredient row by its key. compare() would fail on a translated name.
WrittenRow ingredient(const QString &key, double percent)
{
    WrittenRow row;
    row.position = position_of(key);
    row.name = key;
    row.percent = percent;
    return row;
}

// The position keeps its default, which is what makes is_free() true. A label is not taken here:
// callers set it on the row once it stands in the formula.
WrittenRow free_row(const QString &name, double percent, std::optional<Composition> composition = std::nullopt)
{
    WrittenRow row;
    row.name = name;
    row.percent = percent;
    row.composition = composition;
    return row;
}

// Walnuts as FoodData Central's SR Legacy gives them.
FreeRowLabel walnuts()
{
    FreeRowLabel label;
    label.allergens = {u"nuts:walnuts"_s};
    // The figures fill the nutrients in the order their members are declared, so a change of that
    // order would shift them without an error. The third, 65.21, is the fat.
    label.nutrients = {4.07, 15.23, 65.21, 6.126, 13.71, 2.61, 6.7, 2.0};
    // The quotes, the angle bracket and the ampersand have to be escaped in an attribute, so a
    // round trip of this label tests the escaping too.
    label.source = u"SR Legacy 12155 \"Nuts, walnuts, english\" <& co>"_s;
    return label;
}

// A formula the writer accepts as it stands: two flours of 80 and 20 make 100 %, and water, salt
// and starter are percentages beside them. Tests that expect a refusal spoil one thing in a copy,
// so the refusal can have no other cause.
WrittenFormula campagne()
{
    WrittenFormula formula;
    formula.name = u"Pain de campagne"_s;
    formula.kind = u"bread"_s;
    formula.amount = 1000.0;
    formula.rows = {ingredient(u"Bloem (g)"_s, 80.0), ingredient(u"Volkorenmeel (g)"_s, 20.0),
        ingredient(u"Water (ml)"_s, 68.0), ingredient(u"Zout (g)"_s, 2.0), ingredient(u"Desem (g)"_s, 20.0)};
    return formula;
}

// A failed QCOMPARE returns from this function and not from the slot that called it. The test
// still counts as failed, but the slot runs on, so callers make this their last step.
void compare(const WrittenFormula &read, const WrittenFormula &written)
{
    QCOMPARE(read.name, written.name);
    QCOMPARE(read.kind, written.kind);
    QCOMPARE(read.starter_hydration, written.starter_hydration);
    QCOMPARE(read.basis, written.basis);
    QCOMPARE(read.amount, written.amount);
    // Has to come before the loop, which counts by the rows read and indexes the rows written with
    // the same number. With 6 rows read and 5 written, the loop would run past the end.
    QCOMPARE(read.rows.size(), written.rows.size());
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        const WrittenRow &got = read.rows[i];
        const WrittenRow &want = written.rows[i];
        // The position separates an ingredient row from a free row of the same name, which the
        // names alone would not show.
        QCOMPARE(got.position, want.position);
        QCOMPARE(got.name, want.name);
        QCOMPARE(got.percent, want.percent); // exact: the text reads back bit for bit
        // Compared before the values, so that when the wanted row has a composition the one read
        // is known to have one too and may be dereferenced. The label below follows the same
        // order.
        QCOMPARE(got.composition.has_value(), want.composition.has_value());
        if (want.composition)
            QVERIFY(*got.composition == *want.composition);
        QCOMPARE(got.label.has_value(), want.label.has_value());
        if (want.label)
            QVERIFY(*got.label == *want.label);
        QCOMPARE(got.extra_key, QString()); // never saved
    }
    // The figures of the production plan are texts, kept as typed. A difference such as "2,5"
    // against "2.5" therefore counts as a failure, although both mean the same number.
    const ProductionInput &got = read.production;
    const ProductionInput &want = written.production;
    QCOMPARE(got.order.pieces, want.order.pieces);
    QCOMPARE(got.order.piece_weight, want.order.piece_weight);
    QCOMPARE(got.order.weighed_as, want.order.weighed_as);
    QCOMPARE(got.order.bake_loss, want.order.bake_loss);
    QCOMPARE(got.order.dividing_loss, want.order.dividing_loss);
    QCOMPARE(got.preferment.kind, want.preferment.kind);
    QCOMPARE(got.preferment.share, want.preferment.share);
    QCOMPARE(got.preferment.hydration, want.preferment.hydration);
    QCOMPARE(got.preferment.seed, want.preferment.seed);
    QCOMPARE(got.preferment.flours, want.preferment.flours);
    QCOMPARE(got.soaker.rows, want.soaker.rows);
    QCOMPARE(got.soaker.free_rows, want.soaker.free_rows);
    QCOMPARE(got.soaker.water, want.soaker.water);
    QCOMPARE(got.temperature.desired, want.temperature.desired);
    QCOMPARE(got.temperature.flour, want.temperature.flour);
    QCOMPARE(got.temperature.room, want.temperature.room);
    QCOMPARE(got.temperature.preferment, want.temperature.preferment);
    QCOMPARE(got.temperature.friction, want.temperature.friction);
    QCOMPARE(got.temperature.tap, want.temperature.tap);
    QCOMPARE(got.mixer_capacity, want.mixer_capacity);
}

// A file that cannot be opened gives empty bytes, the same as an empty file. Tests compare the
// result with text that is not empty, so a lost file still shows as a difference.
QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Writes straight to the path, without the writer under test, so that any bytes can be put there.
// The file is closed when the function returns, and a reader called next finds the bytes complete.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write ends the run, because a test that went on would judge the reader by another
    // file than the one it describes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A formula file with these rows (and anything else) inside its root.
QByteArray formula_with(const QByteArray &inside)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<formula version=\"2\" name=\"Test\">\n" + inside
        + "\n</formula>\n";
}

// Nine levels of entities, each ten of the one below: 10^9 characters.
QByteArray entity_bomb()
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE formula [\n<!ENTITY e0 \"bread\">\n";
    // Each level refers ten times to the one below: e1 stands for ten copies of e0, e2 for a
    // hundred and e9 for 10^9. The document itself stays below a kilobyte, so a limit on file size
    // does not catch it.
    for (int level = 1; level < 10; ++level) {
        doc += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int k = 0; k < 10; ++k)
            doc += "&e" + QByteArray::number(level - 1) + ';';
        doc += "\">\n";
    }
    // The name refers to the top level, so a parser that expands entities would have to build the
    // whole text to read this one attribute.
    return doc + "]>\n<formula version=\"1\" name=\"&e9;\"/>\n";
}

// The text of a formula a file carries, by a short name: the formula's
// name, its kind, its one free row's name, or a production field by its
// attribute.
QString &text_of(WrittenFormula &formula, const QString &which)
{
    // The reference returned points into the formula passed in, so assigning to it changes that
    // formula. It holds until the formula goes or its rows are moved by an insertion.
    ProductionInput &p = formula.production;
    // The short names are the attributes of the file, so "flour" and "preferment" mean the
    // temperatures here, not the flours or the kind of pre-ferment.
    const std::pair<const char *, QString *> texts[] = {{"name", &formula.name}, {"kind", &formula.kind},
        {"pieces", &p.order.pieces}, {"piece-weight", &p.order.piece_weight}, {"bake-loss", &p.order.bake_loss},
        {"dividing-loss", &p.order.dividing_loss}, {"share", &p.preferment.share},
        {"hydration", &p.preferment.hydration}, {"seed", &p.preferment.seed}, {"desired", &p.temperature.desired},
        {"flour", &p.temperature.flour}, {"room", &p.temperature.room}, {"preferment", &p.temperature.preferment},
        {"friction", &p.temperature.friction}, {"tap", &p.temperature.tap}, {"capacity", &p.mixer_capacity}};
    for (const auto &[name, text] : texts) {
        if (which == QLatin1String(name))
            return *text;
    }
    // Reached by any name the table lacks, "free" among them, and gives the first free row's name.
    // A mistyped name ends in qFatal only when the formula has no free row.
    for (WrittenRow &row : formula.rows) {
        if (row.is_free())
            return row.name;
    }
    qFatal("no text %s", qPrintable(which));
}

// Files that are not what they claim, each made in the test's directory.
enum class Make { Bytes, Nothing, Directory, Fifo, Sparse100MB, SymlinkLoop, Unreadable };

} // namespace

// Has to stand outside the unnamed namespace, since it specialises a template of Qt's, and before
// the first column of this type. QFETCH finds the value by the type registered here.
Q_DECLARE_METATYPE(Make)

class TestFormulaFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this first and leaves out the other slots if it fails. It builds the shared
    // catalogue and makes sure the key language is in it, which position_of() takes for granted.
    void initTestCase() { QVERIFY(catalogue().INGREDIENTS.find(KEY_LANGUAGE)); }

    // The rows go from a plain formula to each part that could be lost or altered on the way: free
    // rows, labels, production fields, markup in names and numbers at the edge of what a double
    // holds.
    void write_then_read_gives_the_same_formula_data()
    {
        QTest::addColumn<WrittenFormula>("formula");

        QTest::newRow("plain") << campagne();

        WrittenFormula with_free = campagne();
        Composition raisins;
        raisins.role = Composition::Role::Inclusion;
        raisins.water = 0.15;
        raisins.sugar = 0.59;
        Composition yeast;
        yeast.yeast = Composition::Yeast::Fresh;
        yeast.water = 0.7;
        with_free.rows.push_back(free_row(u"Rozijnen"_s, 20.0, raisins));
        with_free.rows.push_back(free_row(u"Zuurdesemgist"_s, 0.5, yeast));
        with_free.rows.push_back(free_row(u"Noten"_s, 12.5));
        // A composition with nothing set is not the same as none at all. The row before this one
        // has none, and the file must keep the two apart when it is read back.
        with_free.rows.push_back(free_row(u"Empty make-up"_s, 1.0, Composition{}));
        QTest::newRow("free rows, with and without composition") << with_free;

        WrittenFormula labelled = campagne();
        labelled.rows.push_back(free_row(u"Walnoten"_s, 12.0, raisins));
        labelled.rows.back().label = walnuts();
        // Figures left out stay out; none is read as 0.
        FreeRowLabel partly;
        partly.nutrients.fat = 0.0;
        // The highest sodium figure a label may have. The limit itself has to pass both writer and
        // reader; a figure above it is a fault.
        partly.nutrients.sodium_mg = MOST_SODIUM_MG;
        partly.allergens = {u"sesame"_s, u"gluten:spelt"_s};
        labelled.rows.push_back(free_row(u"Zaden"_s, 5.0));
        labelled.rows.back().label = partly;
        labelled.rows.push_back(free_row(u"Told nothing"_s, 1.0));
        // A label that says nothing is still a label, so the row must read back with one and not
        // without.
        labelled.rows.back().label = FreeRowLabel{};
        QTest::newRow("free rows with their label data") << labelled;

        // One formula is changed step by step, and each newRow() streams in a copy of it as it is
        // then. Later rows therefore still carry the basis, the order and the temperatures set
        // here.
        WrittenFormula production = campagne();
        production.basis = MakeBasis::Order;
        production.starter_hydration = 75.0;
        // The last loss is typed with a decimal comma. The file keeps the text "2,5" as it is,
        // where the percentage of a row written as "80,5" is refused.
        production.production.order = {u"40"_s, u"500"_s, PieceWeight::Dough, u"12"_s, u"2,5"_s};
        production.production.preferment = {Preferment::Levain, u"20"_s, u"100"_s, u"20"_s};
        production.production.temperature = {u"26"_s, u"20"_s, u"22"_s, u"24"_s, u"12"_s, u"15"_s};
        production.production.mixer_capacity = u"10"_s;
        QTest::newRow("every production field") << production;
        // A levain of the bread flour alone, beside the wholemeal.
        production.production.preferment.flours = {position_of(u"Bloem (g)"_s)};
        QTest::newRow("the flour the pre-ferment takes") << production;
        // Assigning the whole pre-ferment also empties its list of flours, so this case no longer
        // names the bread flour the one above chose.
        production.production.preferment = {Preferment::PateFermentee, u"30"_s, u"65"_s, u"1"_s};
        QTest::newRow("a piece of old dough as the pre-ferment") << production;
        // Raisins and a free row of flax soaked in 80 % water beside it.
        production.rows.push_back(ingredient(u"Rozijnen (g)"_s, 8.0));
        production.rows.push_back(free_row(u"Lijnzaad & co"_s, 12.0));
        // A soaker points to an ingredient by its position and to a free row by its name. The two
        // rows are added to the formula first, because the reader refuses a soaked free row that
        // the formula lacks.
        production.production.soaker = {{position_of(u"Rozijnen (g)"_s)}, {u"Lijnzaad & co"_s}, u"80"_s};
        QTest::newRow("a soaker of an ingredient and a free row") << production;
        // An empty water text must come back empty. Filling in a figure while reading would turn a
        // field left blank into one that was typed.
        production.production.soaker = {{}, {u"Lijnzaad & co"_s}, u""_s};
        QTest::newRow("a soaker at the usual water") << production;

        WrittenFormula typed = campagne();
        typed.basis = MakeBasis::Dough;
        // Production texts need not be numbers: "1e999" is too large for a double and "-3" is no
        // bake loss, yet both are saved and read as they were typed. The same text as a row's
        // percentage ends in a fault.
        typed.production.order = {u" abc "_s, u""_s, PieceWeight::Baked, u"-3"_s, u"1e999"_s};
        typed.production.preferment.kind = Preferment::Biga;
        // Blanks around a no-break space, which a reader that trims its texts would turn into an
        // empty one.
        typed.production.temperature.tap = u" \u00a0 "_s;
        QTest::newRow("production fields as typed, not numbers") << typed;

        WrittenFormula marked = campagne();
        marked.name = u"Pain \"au\" <levain> & co 'maison' \u00e9\u00e8 \u4e2d\u6587 \U0001F35E"_s;
        marked.kind = u"sweet pastry"_s;
        // The name holds the characters of an escape, not the escape itself. Its ampersands have
        // to be escaped once more, or the text would read back as "&" and a line break.
        marked.rows.push_back(free_row(u"Ampersand &amp; &#10; \U0001F330"_s, 3.0));
        marked.rows.push_back(free_row(u"  spaced  "_s, 4.0));
        QTest::newRow("unicode, markup and blanks in names") << marked;

        WrittenFormula extremes = campagne();
        // The sum is 0.30000000000000004 and not 0.3, so it takes 17 significant digits to read
        // back as the same double.
        extremes.starter_hydration = 0.1 + 0.2;
        extremes.amount = 1e300;
        // The yeast's percentage is the smallest number above 0 a double can hold. Rounding it to
        // 0 on the way would lose the row, since the reader leaves out rows at 0.
        extremes.rows
            = {ingredient(u"Bloem (g)"_s, 100.0), ingredient(u"Zout (g)"_s, 1e-7), ingredient(u"Water (ml)"_s, 1e300),
                ingredient(u"Verse gist (g)"_s, 4.9406564584124654e-324), free_row(u"Third"_s, 1.0 / 3.0)};
        QTest::newRow("tiny, huge and inexact numbers") << extremes;

        // Everything but the one row keeps its default, so this also checks that the writer and
        // reader agree on what a formula says when nothing was set.
        WrittenFormula bare;
        bare.rows = {free_row(u"Only a free row"_s, 100.0)};
        QTest::newRow("no name, no kind, no ingredient row") << bare;
    }
    void write_then_read_gives_the_same_formula()
    {
        QFETCH(WrittenFormula, formula);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"formula.xml"_s);
        // A longer file at the path first: the new one replaces it whole.
        WrittenFormula longer = campagne();
        for (int i = 0; i < 50; ++i)
            longer.rows.push_back(free_row(u"Filler %1"_s.arg(i), 1.0));
        QCOMPARE(write_formula_file(path, longer, catalogue(), u"EN"_s), std::nullopt);

        QCOMPARE(write_formula_file(path, formula, catalogue(), u"EN"_s), std::nullopt);
        const FormulaFileRead read = read_formula_file(path, catalogue());
        // The message may be built even when the check passes, and then there is no fault to
        // dereference, hence the condition. The same form is used wherever a read has to succeed.
        QVERIFY2(!read.fault, qPrintable(read.fault ? formula_fault_text(u"EN"_s, *read.fault) : QString()));
        QVERIFY(read.formula);
        // Both writing and reading use the same catalogue, so no ingredient key can turn up as
        // unknown.
        QVERIFY(read.unknown_rows.isEmpty());
        compare(*read.formula, formula);
    }

    // The format as documented, byte for byte.
    void written_file_is_the_documented_format()
    {
        WrittenFormula formula = campagne();
        formula.rows = {ingredient(u"Bloem (g)"_s, 100.0), ingredient(u"Water (ml)"_s, 65.5)};
        Composition raisins;
        raisins.role = Composition::Role::Inclusion;
        raisins.water = 0.15;
        raisins.sugar = 0.59;
        formula.rows.push_back(free_row(u"Rozijnen & noten"_s, 20.0, raisins));
        // Label data are filled as allergens, nutrients and source. The nutrients start empty, and
        // the two figures set below are then the only ones the expected file shows.
        formula.rows.back().label = FreeRowLabel{{u"nuts:walnuts"_s, u"sulphites"_s}, {}, u"USDA & co"_s};
        formula.rows.back().label->nutrients.fat = 65.21;
        formula.rows.back().label->nutrients.sodium_mg = 2.0;
        formula.rows.push_back(free_row(u"Zaden"_s, 5.0));
        // The hydration is left blank on purpose: an empty production text is written as an empty
        // attribute, while a label figure that was not given has no attribute at all.
        formula.production.preferment = {Preferment::Poolish, u"30"_s, u""_s, u"0,1"_s};
        formula.production.order.pieces = u"12"_s;
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        QCOMPARE(write_formula_file(path, formula, catalogue(), u"EN"_s), std::nullopt);
        // Indentation, order of attributes and the line end at the close all count, so a change to
        // the writer's layout shows up here. Numbers take their short form, 100 and not 100.0. The
        // fields nobody set are there with empty texts, weighed-as has its default, and an empty
        // soaker leaves no element behind.
        const QByteArray expected = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<formula version="2" name="Pain de campagne" kind="bread" starter-hydration="100">
  <make basis="flour" grams="1000"/>
  <row key="Bloem (g)" name="Bloem (g)" percent="100"/>
  <row key="Water (ml)" name="Water (ml)" percent="65.5"/>
  <free name="Rozijnen &amp; noten" percent="20">
    <composition role="inclusion" water="0.15" sugar="0.59"/>
    <label allergens="nuts:walnuts sulphites" fat="65.21" sodium-mg="2" source="USDA &amp; co"/>
  </free>
  <free name="Zaden" percent="5"/>
  <production>
    <order pieces="12" piece-weight="" bake-loss="" dividing-loss="" weighed-as="baked"/>
    <preferment kind="poolish" share="30" hydration="" seed="0,1"/>
    <temperature desired="" flour="" room="" preferment="" friction="" tap=""/>
    <mixer capacity=""/>
  </production>
</formula>
)xml";
        QCOMPARE(contents(path), expected);
    }

    // A character no XML file can hold, or no one-line text, is written as
    // U+FFFD, so the file still opens, with the text as it was written.
    void unwritable_characters_become_replacement_characters()
    {
        WrittenFormula formula = campagne();
        // Four characters are to be replaced: the bell, the NUL, half a surrogate pair and a code
        // point that is no character. The half is followed by U+FFFE, which cannot complete the
        // pair, so the two count apart and give two replacements.
        formula.name = u"Bell\u0007 and NUL"_s + QChar(u'\0') + u"!"_s + QChar(0xd800) + QChar(0xfffe);
        // Tab, line feed, the right-to-left override and the C1 control U+0085 stand between the
        // digits. Tab and line feed are allowed in XML, but not in a text of one line, so they go
        // as well.
        formula.production.order.pieces = u"1\t2\n3\u202E4\u00855"_s;
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        QCOMPARE(write_formula_file(path, formula, catalogue(), u"EN"_s), std::nullopt);
        const FormulaFileRead read = read_formula_file(path, catalogue());
        QVERIFY(read.formula);
        QCOMPARE(read.formula->name, u"Bell\uFFFD and NUL\uFFFD!\uFFFD\uFFFD"_s);
        QCOMPARE(read.formula->production.order.pieces, u"1\uFFFD2\uFFFD3\uFFFD4\uFFFD5"_s);
        // The helper gives the same text as a write and a read, so the saved form of a text can be
        // known without a file.
        QCOMPARE(one_line_text(formula.production.order.pieces), read.formula->production.order.pieces);
    }

    // In each row one figure or key is bad and the rest of the formula could be written. That way
    // a refusal shows that this one was noticed.
    void figures_that_cannot_be_written_are_refused_data()
    {
        QTest::addColumn<WrittenFormula>("formula");
        WrittenFormula nan_percent = campagne();
        nan_percent.rows[0].percent = std::nan("");
        QTest::newRow("a percentage that is not a number") << nan_percent;
        WrittenFormula long_name = campagne();
        // The name is as long as a file allows, so the negative percentage is the fault here. A
        // message that quoted the name in full would break the limit of 500 characters checked
        // below.
        long_name.rows.push_back(free_row(QString(LONGEST_NAME, u'x'), -1.0));
        QTest::newRow("a negative percentage of a row of a long name") << long_name;
        WrittenFormula infinite = campagne();
        infinite.amount = HUGE_VAL;
        QTest::newRow("an infinite amount") << infinite;
        WrittenFormula negative = campagne();
        negative.starter_hydration = -1.0;
        QTest::newRow("a negative starter hydration") << negative;
        WrittenFormula outside = campagne();
        // A position far beyond the list. The writer needs the ingredient's key, and has to refuse
        // the row before it looks that up.
        outside.rows[0].position = 10'000;
        QTest::newRow("a row outside the ingredient list") << outside;
        WrittenFormula nan_figure = campagne();
        nan_figure.rows.push_back(free_row(u"Walnoten"_s, 12.0));
        nan_figure.rows.back().label = walnuts();
        nan_figure.rows.back().label->nutrients.fat = std::nan("");
        QTest::newRow("a label figure that is not a number") << nan_figure;
        WrittenFormula unknown_allergen = nan_figure;
        // The copy brings the NaN of the case before along. Setting a fresh label takes it away,
        // so that the unknown allergen is the one thing wrong.
        unknown_allergen.rows.back().label = walnuts();
        unknown_allergen.rows.back().label->allergens.append(u"nuts:coconut"_s);
        QTest::newRow("an allergen that is no key") << unknown_allergen;
    }
    void figures_that_cannot_be_written_are_refused()
    {
        QFETCH(WrittenFormula, formula);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        // Text that is no formula, so the last check can tell an untouched file from one that was
        // written again.
        put(path, "the old file");
        const std::optional<QString> failure = write_formula_file(path, formula, catalogue(), u"EN"_s);
        QVERIFY(failure);
        QVERIFY(!failure->isEmpty());
        QVERIFY2(failure->size() < 500, "short enough for a box");
        QCOMPARE(contents(path), QByteArray("the old file"));
    }

    // Whatever is saved opens again: the reader takes texts of up to 4096
    // characters, so the writer refuses a longer one, in words that name
    // its field, and writes nothing.
    void texts_longer_than_a_file_carries_are_refused_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("character"); // repeated to the length
        QTest::addColumn<QString>("field"); // its name in French
        const QString x = u"x"_s;
        QTest::newRow("the formula's name") << u"name"_s << x << u"Nom de la formule"_s;
        QTest::newRow("the kind") << u"kind"_s << x << u"Type de pâte"_s;
        QTest::newRow("a free row's name") << u"free"_s << x << u"Nom d'une ligne libre"_s;
        // The length is counted in characters, not in UTF-16 units. This one takes two units: 4097
        // of them, 8194 units, are refused, and 4096 of them, 8192 units, are written.
        QTest::newRow("a free row's name beyond the BMP") << u"free"_s << u"\U0001F35E"_s << u"Nom d'une ligne libre"_s;
        QTest::newRow("pieces") << u"pieces"_s << u"9"_s << u"Nombre de pièces"_s;
        QTest::newRow("piece weight") << u"piece-weight"_s << u"9"_s << u"Poids par pièce (g)"_s;
        QTest::newRow("bake loss") << u"bake-loss"_s << u"9"_s << u"Perte à la cuisson (%)"_s;
        QTest::newRow("dividing loss") << u"dividing-loss"_s << u"9"_s << u"Perte à la division et au façonnage (%)"_s;
        QTest::newRow("pre-ferment share") << u"share"_s << u"9"_s << u"Farine préfermentée (% de la farine totale)"_s;
        QTest::newRow("pre-ferment hydration") << u"hydration"_s << u"9"_s << u"Hydratation du préferment (%)"_s;
        QTest::newRow("seed of a levain") << u"seed"_s << u"9"_s << u"Levain-chef (% de la farine du rafraîchi)"_s;
        QTest::newRow("desired temperature") << u"desired"_s << u"9"_s << u"Température de pâte souhaitée (°C)"_s;
        QTest::newRow("flour temperature") << u"flour"_s << u"9"_s << u"Température de la farine (°C)"_s;
        QTest::newRow("room temperature") << u"room"_s << u"9"_s << u"Température du fournil (°C)"_s;
        QTest::newRow("pre-ferment temperature") << u"preferment"_s << u"9"_s << u"Température du préferment (°C)"_s;
        QTest::newRow("friction") << u"friction"_s << u"9"_s << u"Échauffement au pétrissage (°C)"_s;
        QTest::newRow("tap water") << u"tap"_s << u"9"_s << u"Température de l'eau du robinet (°C)"_s;
        QTest::newRow("mixer capacity") << u"capacity"_s << u"9"_s << u"Capacité du pétrin (kg de pâte)"_s;
    }
    void texts_longer_than_a_file_carries_are_refused()
    {
        QFETCH(QString, which);
        QFETCH(QString, character);
        QFETCH(QString, field);
        WrittenFormula formula = campagne();
        formula.rows.push_back(free_row(u"Noten"_s, 10.0));
        // The table expects the seed under its name for a levain, so the formula has to have one.
        formula.production.preferment.kind = Preferment::Levain;
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);

        // One character over the limit. Further down the same field gets exactly the limit, so the
        // two together pin the edge.
        text_of(formula, which) = character.repeated(LONGEST_NAME + 1);
        const std::optional<QString> failure = write_formula_file(path, formula, catalogue(), u"EN"_s);
        QVERIFY(failure);
        QVERIFY2(failure->contains(u"4096"_s), qPrintable(*failure));
        QVERIFY(!QFile::exists(path));
        // The folder must be empty too, which shows that no temporary copy was left when the write
        // was refused.
        QVERIFY(QDir(dir.path()).isEmpty());
        // The check can be made without a path or a write. It gives a fault whose detail is the
        // field's name in the language asked for.
        const std::optional<FormulaFault> fault = unwritable_formula(u"FR"_s, formula);
        QVERIFY(fault);
        QCOMPARE(formula_fault_text(u"FR"_s, *fault),
            u"« %1 » compte plus de 4096 caractères, plus qu'un fichier de formule n'en garde : raccourcissez-le."_s
                .arg(field));
        for (const QString &language : LANGUAGES) {
            const std::optional<FormulaFault> in_language = unwritable_formula(language, formula);
            QVERIFY(in_language);
            const QString message = formula_fault_text(language, *in_language);
            // The detail is made for the same language as the message and has to appear in it, so
            // a field without a name in some language fails here.
            QVERIFY2(!in_language->detail.isEmpty() && message.contains(in_language->detail), qPrintable(message));
            QVERIFY2(message.contains(u"4096"_s) && !message.contains(u"%1"_s) && !message.contains(u"%2"_s),
                qPrintable(message));
        }

        // Nothing else is changed, so the length alone decided the refusal above. The write now
        // has to succeed and the long text has to read back whole.
        text_of(formula, which) = character.repeated(LONGEST_NAME);
        QVERIFY(!unwritable_formula(u"FR"_s, formula));
        QCOMPARE(write_formula_file(path, formula, catalogue(), u"EN"_s), std::nullopt);
        const FormulaFileRead read = read_formula_file(path, catalogue());
        QVERIFY2(!read.fault, qPrintable(read.fault ? formula_fault_text(u"EN"_s, *read.fault) : QString()));
        compare(*read.formula, formula);
    }

    // The reader takes each free row by its name once, so a formula with
    // two free rows of one name, or one without a name, is not written.
    void free_rows_the_reader_would_refuse_are_not_written_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("detail");
        QTest::newRow("two of one name") << QStringList{u"Noten"_s, u"Noten"_s} << u"error_free_row_twice"_s
                                         << u"Noten"_s;
        // The two names are different strings, but line feed and tab both become U+FFFD in the
        // file. Names have to be compared after that replacement, or the writer would save a file
        // its own reader refuses.
        QTest::newRow("two that differ by a line break only")
            << QStringList{u"Noten\n"_s, u"Noten\t"_s} << u"error_free_row_twice"_s << u"Noten\uFFFD"_s;
        QTest::newRow("no name") << QStringList{u""_s} << u"error_free_row_no_name"_s << QString();
    }
    void free_rows_the_reader_would_refuse_are_not_written()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, key);
        QFETCH(QString, detail);
        WrittenFormula formula = campagne();
        for (const QString &name : names)
            formula.rows.push_back(free_row(name, 5.0));
        const std::optional<FormulaFault> fault = unwritable_formula(u"EN"_s, formula);
        QVERIFY(fault);
        QCOMPARE(fault->key, key);
        QCOMPARE(fault->detail, detail);
        QTemporaryDir dir;
        // The writer has to make the same check as unwritable_formula() by itself, so that a
        // caller who did not ask first still writes no such file.
        QVERIFY(write_formula_file(dir.filePath(u"f.xml"_s), formula, catalogue(), u"EN"_s));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // Control and bidi characters from a file never reach a one-line field:
    // each becomes U+FFFD in every text the file gives, as the writer
    // writes them.
    void one_line_texts_from_a_file_data()
    {
        QTest::addColumn<QByteArray>("character"); // as the file writes it
        QTest::addColumn<QString>("read"); // what stands for it

        const QString replaced = u"\uFFFD"_s;
        // Given as a reference because an XML parser turns a raw line break inside an attribute
        // into a blank. The reference brings the real character to the reader.
        QTest::newRow("line feed") << QByteArray("&#10;") << replaced;
        QTest::newRow("tab") << QByteArray("&#9;") << replaced;
        QTest::newRow("carriage return") << QByteArray("&#13;") << replaced;
        QTest::newRow("DEL") << QByteArray("&#127;") << replaced;
        QTest::newRow("next line (C1)") << QByteArray("&#x85;") << replaced;
        // Here the character stands in the file as its UTF-8 bytes, U+009B in two of them. The
        // replacement must not depend on whether a character came as a reference or as bytes.
        QTest::newRow("C1 control in UTF-8") << QByteArray("\xc2\x9b") << replaced;
        QTest::newRow("line separator") << QByteArray("&#x2028;") << replaced;
        QTest::newRow("left-to-right embedding") << QByteArray("&#x202A;") << replaced;
        QTest::newRow("right-to-left override") << QByteArray("\xe2\x80\xae") << replaced;
        QTest::newRow("pop directional formatting") << QByteArray("&#x202C;") << replaced;
        QTest::newRow("first strong isolate") << QByteArray("&#x2068;") << replaced;
        QTest::newRow("pop directional isolate") << QByteArray("&#x2069;") << replaced;
        QTest::newRow("right-to-left mark") << QByteArray("&#x200F;") << replaced;
        QTest::newRow("Arabic letter mark") << QByteArray("&#x61C;") << replaced;
        QTest::newRow("a space stays") << QByteArray(" ") << u" "_s;
        // A joiner is invisible too, but it is part of how emoji and some scripts are written.
        // Replacing it would spoil proper names, so it stays, as do letters written from right to
        // left.
        QTest::newRow("a zero-width joiner stays") << QByteArray("&#x200D;") << u"\u200D"_s;
        QTest::newRow("an Arabic letter stays") << QByteArray("&#x62E;") << u"\u062E"_s;
        QTest::newRow("a character beyond the BMP stays") << QByteArray("&#x1F35E;") << u"\U0001F35E"_s;
    }
    void one_line_texts_from_a_file()
    {
        QFETCH(QByteArray, character);
        QFETCH(QString, read);
        const QByteArray c = character;
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        // The character goes into six texts: the formula's name and kind, the key of an unknown
        // row, a free row's name, the pieces and the tap temperature. A text that skips the
        // replacement is found by its own check below.
        put(path,
            "<formula version=\"1\" name=\"x" + c + "y\" kind=\"k" + c
                + "\">\n<row key=\"Bloem (g)\" percent=\"100\"/>"
                  "<row key=\"Teff"
                + c + "\" percent=\"5\"/><free name=\"" + c
                + "Noten\" percent=\"5\"/>\n<production>"
                  "<order pieces=\"1"
                + c + "2\"/><temperature tap=\"" + c + "\"/></production></formula>");
        const FormulaFileRead file = read_formula_file(path, catalogue());
        QVERIFY2(!file.fault, qPrintable(file.fault ? formula_fault_text(u"EN"_s, *file.fault) : QString()));
        const WrittenFormula &formula = *file.formula;
        QCOMPARE(formula.name, u"x"_s + read + u"y"_s);
        QCOMPARE(formula.kind, u"k"_s + read);
        QCOMPARE(formula.rows.at(1).name, u"Teff"_s + read);
        // The list of unknown rows is meant to be shown as well, so it has to hold the replaced
        // text and match the name of the row.
        QCOMPARE(file.unknown_rows, QStringList{u"Teff"_s + read});
        QCOMPARE(formula.rows.at(2).name, read + u"Noten"_s);
        QCOMPARE(formula.production.order.pieces, u"1"_s + read + u"2"_s);
        QCOMPARE(formula.production.temperature.tap, read);
    }

    // The cases fail at different moments: one after part of the data is out, the others because
    // of what the path or its folder is.
    void failed_write_leaves_the_old_file_data()
    {
        QTest::addColumn<QString>("case_name");
        QTest::newRow("the system's file size limit is hit while writing") << u"limit"_s;
        QTest::newRow("the folder is a regular file") << u"parent file"_s;
        QTest::newRow("the path is a folder") << u"folder"_s;
        QTest::newRow("the folder is read-only") << u"read-only"_s;
    }
    void failed_write_leaves_the_old_file()
    {
        QFETCH(QString, case_name);
        QTemporaryDir dir;
        const QString old_path = dir.filePath(u"old.xml"_s);
        WrittenFormula old_formula = campagne();
        old_formula.name = u"The old formula"_s;
        QCOMPARE(write_formula_file(old_path, old_formula, catalogue(), u"EN"_s), std::nullopt);
        const QByteArray old_bytes = contents(old_path);

        QString path = old_path;
        std::optional<QString> failure;
        if (case_name == u"limit"_s) {
            // Larger than the limit: it can only fail part way.
            WrittenFormula large = campagne();
            for (int i = 0; i < 200; ++i)
                large.rows.push_back(free_row(u"Row %1"_s.arg(i), 1.0));
            rlimit before{};
            ::getrlimit(RLIMIT_FSIZE, &before);
            // Only the soft limit is lowered and the hard one stays as it was, so the process may
            // raise the soft limit again afterwards without special rights.
            rlimit limit = before;
            // Leaves room for 100 bytes more than the old file has. The 200 extra rows need far
            // more, so the write begins and then fails.
            limit.rlim_cur = rlim_t(old_bytes.size() + 100);
            // Going over the limit raises SIGXFSZ, which by default ends the process. When it is
            // ignored, the write returns an error, and that error is what the writer has to
            // handle.
            const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // No check stands between setting the limit and taking it back. One that failed there
            // would return from the slot and leave the limit on for the tests that follow.
            failure = write_formula_file(path, large, catalogue(), u"EN"_s);
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, old_handler);
        } else if (case_name == u"parent file"_s) {
            // Takes the old file as if it were a folder. The path cannot exist, and the failure
            // must not harm the file in its middle.
            path = old_path + u"/formula.xml"_s;
            failure = write_formula_file(path, campagne(), catalogue(), u"EN"_s);
        } else if (case_name == u"folder"_s) {
            QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
            path = dir.filePath(u"folder"_s);
            failure = write_formula_file(path, campagne(), catalogue(), u"EN"_s);
            // The folder must still be a folder: a writer that clears the target before it puts
            // the new file there could have removed it, as it is empty.
            QVERIFY(QFileInfo(path).isDir());
        } else {
            // Permissions do not hold root back, so under root the write would succeed and say
            // nothing about this case.
            if (::geteuid() == 0)
                QSKIP("root writes into a read-only folder");
            // Without write permission no name can be added to the folder or replaced in it,
            // although the old file itself could be written.
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
            failure = write_formula_file(path, campagne(), catalogue(), u"EN"_s);
            // Given back before the checks, so that a failed one does not leave a folder that
            // QTemporaryDir cannot clear.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QVERIFY(failure);
        QVERIFY(!failure->isEmpty());
        QCOMPARE(contents(old_path), old_bytes);
        // No half-written copy is left beside it.
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        left.removeAll(u"folder"_s);
        QCOMPARE(left, QStringList{u"old.xml"_s});
    }

    void reads_what_the_file_says_data()
    {
        QTest::addColumn<QByteArray>("inside");
        QTest::addColumn<QStringList>("rows"); // name@position=percent, in order
        QTest::addColumn<QStringList>("unknown_rows");

        // Positions are looked up and not written out, so an ingredient added to the catalogue
        // does not break the expected rows.
        const QString flour = QString::number(position_of(u"Bloem (g)"_s));
        const QString water = QString::number(position_of(u"Water (ml)"_s));
        QTest::newRow("rows keep the file's order")
            << QByteArray("<row key=\"Water (ml)\" percent=\"70\"/><row key=\"Bloem (g)\" percent=\"100\"/>")
            << QStringList{u"Water (ml)@"_s + water + u"=70"_s, u"Bloem (g)@"_s + flour + u"=100"_s} << QStringList{};
        QTest::newRow("an unknown key is a free row")
            << QByteArray("<row key=\"Bloem (g)\" percent=\"90\"/><row key=\"Teff (g)\" percent=\"10\"/>")
            << QStringList{u"Bloem (g)@"_s + flour + u"=90"_s, u"Teff (g)@-1=10"_s} << QStringList{u"Teff (g)"_s};
        // Being 0 is judged by value: "0", "0.0" and "-0" all count, and "-0" is not a negative
        // percentage. The unknown row is not reported as unknown either, as it adds nothing to the
        // formula.
        QTest::newRow("rows at 0 are left out, unknown or not")
            << QByteArray("<row key=\"Bloem (g)\" percent=\"100\"/><row key=\"Water (ml)\" percent=\"0\"/>"
                          "<row key=\"Teff (g)\" percent=\"0.0\"/><free name=\"Noten\" percent=\"-0\"/>")
            << QStringList{u"Bloem (g)@"_s + flour + u"=100"_s} << QStringList{};
        // "Flour (g)" is a name for the same ingredient and "bloem (g)" differs in one capital,
        // yet both become free rows. A looser match could join two rows the file keeps apart.
        QTest::newRow("a key is matched exactly, not by its translation")
            << QByteArray("<row key=\"Flour (g)\" percent=\"100\"/><row key=\"bloem (g)\" percent=\"5\"/>")
            << QStringList{u"Flour (g)@-1=100"_s, u"bloem (g)@-1=5"_s} << QStringList{u"Flour (g)"_s, u"bloem (g)"_s};
        // The row for water stands inside another row, where the format has none. It is passed
        // over with the other unknown parts and does not become a second row.
        QTest::newRow("unknown elements and attributes are passed over")
            << QByteArray("<note>hello</note><row key=\"Bloem (g)\" percent=\"100\" colour=\"white\">"
                          "<row key=\"Water (ml)\" percent=\"5\"/></row><production><oven heat=\"250\"/></production>")
            << QStringList{u"Bloem (g)@"_s + flour + u"=100"_s} << QStringList{};
        // Free rows and ingredient rows are checked for duplicates apart from one another, so the
        // shared name is no fault; position -1 shows which of the two is free.
        QTest::newRow("a free row may bear an ingredient's key")
            << QByteArray("<row key=\"Bloem (g)\" percent=\"100\"/><free name=\"Bloem (g)\" percent=\"5\"/>")
            << QStringList{u"Bloem (g)@"_s + flour + u"=100"_s, u"Bloem (g)@-1=5"_s} << QStringList{};
        QTest::newRow("numbers with blanks and exponents")
            << QByteArray("<row key=\"Bloem (g)\" percent=\" 1e2 \"/><free name=\"x\" percent=\"+2.50\"/>")
            << QStringList{u"Bloem (g)@"_s + flour + u"=100"_s, u"x@-1=2.5"_s} << QStringList{};
    }
    void reads_what_the_file_says()
    {
        QFETCH(QByteArray, inside);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, unknown_rows);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        put(path, formula_with(inside));
        const FormulaFileRead read = read_formula_file(path, catalogue());
        QVERIFY2(!read.fault, qPrintable(read.fault ? formula_fault_text(u"EN"_s, *read.fault) : QString()));
        QStringList got;
        // Each row becomes one text such as "Teff (g)@-1=10", so that order, position and
        // percentage are compared at once and a failure shows the row that differs.
        for (const WrittenRow &row : read.formula->rows)
            got << row.name + u'@' + QString::number(row.position) + u'=' + QString::number(row.percent);
        QCOMPARE(got, rows);
        QCOMPARE(read.unknown_rows, unknown_rows);
    }

    // The first version wrote every row but the starter against the total
    // flour, the starter's counted: the same dough reads against the flour
    // rows, the starter as written.
    void first_version_reads_as_the_same_dough()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        // The starter is 20 % of the flour rows at hydration 100, so half of it, 10 %, is flour,
        // and the total flour is 1.1 times the flour rows. Figures against the total are therefore
        // multiplied by 1.1: 72.7272 gives 80, 63.6363 gives 70 and 9.0909 gives 10. The starter
        // keeps its 20.
        put(path,
            "<formula version=\"1\" starter-hydration=\"100\"><row key=\"Bloem (g)\" percent=\"72.7272\"/>"
            "<row key=\"Roggemeel (g)\" percent=\"18.1818\"/><row key=\"Water (ml)\" percent=\"63.6363\"/>"
            "<row key=\"Desem (g)\" percent=\"20\"/><free name=\"Noten\" percent=\"9.0909\"/></formula>");
        const FormulaFileRead read = read_formula_file(path, catalogue());
        QVERIFY(read.formula);
        QStringList got;
        // Two decimals, because the figures in the file are cut off at four: 72.7272 times 1.1 is
        // 79.99992, which rounds to 80.00.
        for (const WrittenRow &row : read.formula->rows)
            got << row.name + u'=' + QString::number(row.percent, 'f', 2);
        QCOMPARE(got,
            (QStringList{u"Bloem (g)=80.00"_s, u"Roggemeel (g)=20.00"_s, u"Water (ml)=70.00"_s, u"Desem (g)=20.00"_s,
                u"Noten=10.00"_s}));
    }

    // A fault names the row as the window shows it, not by the file's
    // Dutch key; a free row by its own name.
    void faults_name_rows_in_the_windows_language_data()
    {
        QTest::addColumn<QByteArray>("inside");
        QTest::addColumn<QString>("detail");
        QTest::newRow("a percentage that does not read")
            << QByteArray("<row key=\"Bloem (g)\" percent=\"much\"/>") << u"Farine (g)"_s;
        QTest::newRow("a row twice") << QByteArray(
            "<row key=\"Zout (g)\" percent=\"2\"/><row key=\"Zout (g)\" percent=\"2\"/>")
                                     << u"Sel (g)"_s;
        QTest::newRow("a free row keeps its name") << QByteArray("<free name=\"Noten\" percent=\"-1\"/>") << u"Noten"_s;
    }
    void faults_name_rows_in_the_windows_language()
    {
        QFETCH(QByteArray, inside);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        put(path, formula_with(inside));
        // The third argument is the ingredient list of the language to name rows in. Keys are
        // still matched against the key language, and the name is taken from this list, so "Bloem
        // (g)" is reported as "Farine (g)".
        const FormulaFileRead read = read_formula_file(path, catalogue(), catalogue().INGREDIENTS.find(u"FR"_s));
        QVERIFY(read.fault);
        QFETCH(QString, detail);
        QCOMPARE(read.fault->detail, detail);
    }

    // The label of a free row reads before or after its composition, and
    // the first of each counts; a row of an ingredient takes none.
    void free_row_label_reads_beside_its_composition_data()
    {
        QTest::addColumn<QByteArray>("inside");
        QTest::addColumn<bool>("composition");
        QTest::addColumn<QStringList>("allergens");
        QTest::addColumn<double>("fat");
        // Eggs are named twice, and the reader keeps an allergen once, at its first place.
        const QByteArray label = "<label allergens=\"eggs milk eggs\" fat=\"9.5\"/>";
        const QByteArray composition = "<composition role=\"inclusion\" fat=\"0.1\"/>";
        QTest::newRow("after the composition") << "<free name=\"Room\" percent=\"5\">" + composition + label + "</free>"
                                               << true << QStringList{u"eggs"_s, u"milk"_s} << 9.5;
        QTest::newRow("before the composition")
            << "<free name=\"Room\" percent=\"5\">" + label + composition + "</free>" << true
            << QStringList{u"eggs"_s, u"milk"_s} << 9.5;
        // The second label holds a negative figure and an unknown allergen, either of which would
        // be a fault in a first label. It has to be passed over without its values being judged.
        QTest::newRow("a second label is passed over")
            << "<free name=\"Room\" percent=\"5\">" + label + "<label fat=\"-1\" allergens=\"x\"/></free>" << false
            << QStringList{u"eggs"_s, u"milk"_s} << 9.5;
        // A row whose key the catalogue lacks becomes a free row, so what it holds is read as for
        // a free row.
        QTest::newRow("an unknown key's row takes it") << "<row key=\"Teff\" percent=\"5\">" + label + "</row>" << false
                                                       << QStringList{u"eggs"_s, u"milk"_s} << 9.5;
    }
    void free_row_label_reads_beside_its_composition()
    {
        QFETCH(QByteArray, inside);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        // The ingredient row gets a label as well, which has to be dropped without a fault. The
        // row under test then comes second, at index 1.
        put(path,
            formula_with("<row key=\"Bloem (g)\" percent=\"100\">" + QByteArray("<label fat=\"1\"/></row>") + inside));
        const FormulaFileRead read = read_formula_file(path, catalogue());
        QVERIFY2(!read.fault, qPrintable(read.fault ? formula_fault_text(u"EN"_s, *read.fault) : QString()));
        QCOMPARE(read.formula->rows.size(), std::size_t(2));
        QVERIFY(!read.formula->rows[0].label);
        const WrittenRow &row = read.formula->rows[1];
        QFETCH(bool, composition);
        QCOMPARE(row.composition.has_value(), composition);
        QVERIFY(row.label);
        QFETCH(QStringList, allergens);
        QCOMPARE(row.label->allergens, allergens);
        QFETCH(double, fat);
        QCOMPARE(row.label->nutrients.fat, std::optional(fat));
        // The label says nothing about water, and that must stay "not given" and not turn into 0.
        QVERIFY(!row.label->nutrients.water);
    }

    // The smallest file that is a formula. Reading it has to give what a new WrittenFormula holds,
    // so a default changed on one side alone, in the type or in the reader, fails here.
    void missing_parts_read_as_their_defaults()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        put(path, "<formula version=\"1\"/>");
        const FormulaFileRead read = read_formula_file(path, catalogue());
        QVERIFY(read.formula);
        compare(*read.formula, WrittenFormula{});
    }

    void hostile_file_ends_in_its_fault_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("detail"); // "*": any

        // Adds a case made of bytes. The detail is what the fault has to name, such as a line, a
        // row or an attribute, and an asterisk leaves it open.
        auto bytes = [](const char *name, const QByteArray &content, const char *key, const QString &detail) {
            QTest::newRow(name) << Make::Bytes << content << QString::fromLatin1(key) << detail;
        };
        // Adds a case where the path itself is the trouble, so there are no bytes to give.
        auto thing = [](const char *name, Make make, const char *key, const QString &detail) {
            QTest::newRow(name) << make << QByteArray() << QString::fromLatin1(key) << detail;
        };
        thing("missing file", Make::Nothing, "file_not_found", u""_s);
        thing("a directory", Make::Directory, "file_directory", u""_s);
        thing("a FIFO", Make::Fifo, "file_not_regular", u""_s);
        // The text comes from the system for the error number, so the expectation holds whatever
        // language the system reports in.
        thing("a symbolic link loop", Make::SymlinkLoop, "file_unreadable", qt_error_string(ELOOP));
        thing("no read permission", Make::Unreadable, "file_unreadable", qt_error_string(EACCES));
        thing("100 MB", Make::Sparse100MB, "file_too_large", u"4"_s);
        bytes("0 bytes", "", "file_empty", u""_s);
        // Blanks, or a declaration and comments, hold no element at all. That is reported as an
        // empty file, although an XML parser would call it an error.
        bytes("blanks only", " \n\t\r\n ", "file_empty", u""_s);
        bytes("a declaration and a comment only", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", "file_empty", u""_s);
        bytes("not well-formed", "<formula version=\"1\">\n  <row key=\"Bloem (g)\" percent=\"80\">\n</formula>\n",
            "file_not_xml", u"3"_s);
        bytes(
            "cut short", "<formula version=\"1\">\n<row key=\"Bloem (g)\" percent=\"80\"/>\n", "file_not_xml", u"3"_s);
        bytes("not UTF-8", "<formula version=\"1\" name=\"Pain \xff\xfe\"/>", "file_not_xml", u"1"_s);
        bytes("text, not XML", "Bloem 80 %\nWater 65 %\n", "file_not_xml", u"1"_s);
        bytes("entity bomb", entity_bomb(), "file_entities", u"*"_s);
        QByteArray deep = "<formula version=\"1\">";
        // A hundred thousand open elements on one line. A reader that called itself for each level
        // would use up its stack here, so this has to end as an ordinary fault.
        for (int i = 0; i < 100'000; ++i)
            deep += "<a>";
        bytes("deep nesting, never closed", deep, "file_not_xml", u"1"_s);
        bytes("unknown root", "<ingredients><ingredient name=\"Bloem (g)\"/></ingredients>", "file_not_formula", u""_s);
        // The local name is right, but the element belongs to another namespace, so it is another
        // format.
        bytes("root in a namespace", "<f:formula xmlns:f=\"urn:x\" version=\"1\"/>", "file_not_formula", u""_s);
        bytes("no version", "<formula name=\"Pain\"/>", "file_not_formula", u""_s);
        bytes("a later version", "<formula version=\"3\"/>", "file_version", u"3"_s);
        // Besides plain nonsense these are forms a number parser may let through: a number too
        // large for a double, "nan", "inf", hexadecimal and a decimal comma. Each has to end in
        // the same fault, which names the row.
        for (const char *percent : {"abc", "-5", "", " ", "1e999", "nan", "inf", "0x10", "80,5"}) {
            QTest::newRow(qPrintable(u"percentage \"%1\""_s.arg(QString::fromLatin1(percent))))
                << Make::Bytes << formula_with("<row key=\"Bloem (g)\" percent=\"" + QByteArray(percent) + "\"/>")
                << u"file_percent"_s << u"Bloem (g)"_s;
        }
        bytes("percentage missing", formula_with("<free name=\"Noten\"/>"), "file_percent", u"Noten"_s);
        bytes("negative percentage of an unknown row", formula_with("<row key=\"Teff\" percent=\"-1\"/>"),
            "file_percent", u"Teff"_s);
        bytes("the same key twice",
            formula_with("<row key=\"Bloem (g)\" percent=\"80\"/><row key=\"Bloem (g)\" percent=\"20\"/>"),
            "file_duplicate", u"Bloem (g)"_s);
        bytes("the same unknown key twice",
            formula_with("<row key=\"Teff\" percent=\"80\"/><row key=\"Teff\" percent=\"20\"/>"), "file_duplicate",
            u"Teff"_s);
        bytes("the same free row twice",
            formula_with("<free name=\"X\" percent=\"5\"/><free name=\"X\" percent=\"5\"/>"), "file_duplicate", u"X"_s);
        // An unknown key is read as a free row, so it shares its names with the free rows. Both
        // orders are tested, because the clash has to be found whichever of the two comes first.
        bytes("an unknown key, then a free row of its name",
            formula_with("<row key=\"Zzz\" percent=\"5\"/><free name=\"Zzz\" percent=\"5\"/>"), "file_duplicate",
            u"Zzz"_s);
        bytes("a free row, then an unknown key of its name",
            formula_with("<free name=\"Zzz\" percent=\"5\"/><row key=\"Zzz\" percent=\"5\"/>"), "file_duplicate",
            u"Zzz"_s);
        bytes("free rows whose names differ by a control character only",
            formula_with("<free name=\"X&#9;\" percent=\"5\"/><free name=\"X&#10;\" percent=\"5\"/>"), "file_duplicate",
            u"X\uFFFD"_s);
        // There is no name to report, so the fault gives the line instead: 3, where formula_with()
        // puts its content.
        bytes("a row without a key", formula_with("<row percent=\"80\"/>"), "file_no_name", u"3"_s);
        bytes("a free row with an empty name", formula_with("<free name=\"\" percent=\"8\"/>"), "file_no_name", u"3"_s);
        bytes("unknown basis", formula_with("<make basis=\"loaf\" grams=\"10\"/>"), "file_value", u"basis=\"loaf\""_s);
        bytes("grams that do not read", formula_with("<make basis=\"flour\" grams=\"1 kg\"/>"), "file_value",
            u"grams=\"1 kg\""_s);
        bytes("negative grams", formula_with("<make grams=\"-1000\"/>"), "file_value", u"grams=\"-1000\""_s);
        bytes("starter hydration that does not read", "<formula version=\"1\" starter-hydration=\"wet\"/>",
            "file_value", u"starter-hydration=\"wet\""_s);
        bytes("unknown pre-ferment", formula_with("<production><preferment kind=\"sponge\"/></production>"),
            "file_value", u"kind=\"sponge\""_s);
        bytes("a soaked row of an unknown key",
            formula_with("<production><soaker water=\"100\"><row key=\"Teff\"/></soaker></production>"), "file_value",
            u"key=\"Teff\""_s);
        bytes("a soaked free row the formula lacks",
            formula_with("<free name=\"Lijnzaad\" percent=\"5\"/>"
                         "<production><soaker><free name=\"Sesam\"/></soaker></production>"),
            "file_value", u"name=\"Sesam\""_s);
        // A key that is missing is treated like an empty one, so the fault quotes an empty
        // attribute that the file does not have.
        bytes("a soaked row without a key", formula_with("<production><soaker><row/></soaker></production>"),
            "file_value", u"key=\"\""_s);
        for (const char *water : {"wet", "-100", "nan", "1e999"}) {
            QTest::newRow(qPrintable(u"soaker water \"%1\""_s.arg(QString::fromLatin1(water))))
                << Make::Bytes
                << formula_with("<production><soaker water=\"" + QByteArray(water)
                       + "\"><row key=\"Rozijnen (g)\"/></soaker></production>")
                << u"file_value"_s << u"water=\"%1\""_s.arg(QString::fromLatin1(water));
        }
        bytes("unknown piece weight", formula_with("<production><order weighed-as=\"raw\"/></production>"),
            "file_value", u"weighed-as=\"raw\""_s);
        // Either share could stand alone, but together they make 1.2 times the row itself.
        bytes("a composition that does not read",
            formula_with("<free name=\"Noten\" percent=\"5\"><composition fat=\"0.6\" water=\"0.6\"/></free>"),
            "file_composition", u"Noten"_s);
        // An empty figure is a fault, while leaving the attribute out is not. "gluten" by itself
        // is refused too, although "gluten:spelt" is a key. The fault names the row and not the
        // figure.
        for (const char *figure :
            {"fat=\"-0.1\"", "fat=\"nan\"", "water=\"inf\"", "protein=\"101\"", "sodium-mg=\"40001\"", "sugars=\"\"",
                "fibre=\"much\"", "allergens=\"nuts:coconut\"", "allergens=\"milk gluten\""}) {
            QTest::newRow(qPrintable(u"label figure %1"_s.arg(QString::fromLatin1(figure))))
                << Make::Bytes
                << formula_with("<free name=\"Noten\" percent=\"5\"><label " + QByteArray(figure) + "/></free>")
                << u"file_free_label"_s << u"Noten"_s;
        }
        bytes("a huge name", formula_with("<free name=\"" + QByteArray(1024 * 1024, 'x') + "\" percent=\"5\"/>"),
            "file_long_text", u"3"_s);
        bytes("a huge production field",
            formula_with("<production><mixer capacity=\"" + QByteArray(20000, '9') + "\"/></production>"),
            "file_long_text", u"3"_s);
        // The value is wrong and also two mebibytes long. What the fault quotes of it is left open
        // here, but the length check on the message below makes sure it is not quoted in full.
        bytes("a huge value in a fault", formula_with("<make basis=\"" + QByteArray(2 * 1024 * 1024, 'b') + "\"/>"),
            "file_value", u"*"_s);
        bytes("the first fault wins",
            formula_with("<row key=\"Bloem (g)\" percent=\"x\"/><row key=\"Water (ml)\" percent=\"y\"/>"),
            "file_percent", u"Bloem (g)"_s);
        // A fault in the content can only be reported once the file is known to be XML to its end,
        // so the first bad percentage has to wait for the rest to be read.
        bytes("not well-formed wins over a fault before it",
            formula_with("<row key=\"Bloem (g)\" percent=\"x\"/><row>"), "file_not_xml", u"*"_s);
    }
    void hostile_file_ends_in_its_fault()
    {
        QFETCH(Make, make);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, key);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hostile.xml"_s);
        // mkfifo() takes the path in the system's own encoding and not as a QString.
        const QByteArray native = QFile::encodeName(path);
        switch (make) {
        case Make::Bytes:
            put(path, bytes);
            break;
        case Make::Nothing:
            break;
        case Make::Directory:
            QVERIFY(QDir(dir.path()).mkdir(u"hostile.xml"_s));
            break;
        case Make::Fifo:
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
            break;
        // The size is set without writing any data, so on most file systems the case takes next to
        // no room or time.
        case Make::Sparse100MB: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(100 * 1024 * 1024));
            break;
        }
        case Make::SymlinkLoop:
            // The first argument is the target and the second the new link. Each link points to
            // the other, so following them never ends and the system gives up with ELOOP.
            QVERIFY(QFile::link(path + u".other"_s, path));
            QVERIFY(QFile::link(path, path + u".other"_s));
            break;
        case Make::Unreadable:
            if (::geteuid() == 0)
                QSKIP("root reads any file");
            put(path, formula_with(""));
            // The owner may write but not read, so the file is there and regular, and opening it
            // is what fails.
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
            break;
        }

        // Opening a FIFO to read waits for a writer, and none will come, so a reader that simply
        // opened it would hang the run. The guard is made for that case alone, and the optional
        // keeps it alive past the read.
        std::optional<FifoWatchdog> watchdog;
        if (make == Make::Fifo)
            watchdog.emplace(path);
        QElapsedTimer timer;
        timer.start();
        const FormulaFileRead read = read_formula_file(path, catalogue());
        // The time is printed for whoever reads the log and is not checked, so a slow machine does
        // not fail the test.
        qInfo("%s: %.3f s", QTest::currentDataTag(), double(timer.nsecsElapsed()) / 1e9);

        QVERIFY(read.fault);
        // A fault must not come with half a formula, which a caller could take for the whole.
        QVERIFY(!read.formula);
        QCOMPARE(read.fault->key, key);
        if (detail != u"*"_s)
            QCOMPARE(read.fault->detail, detail);

        // Its message, in every language, names the file and the fault in
        // full, and is short enough for a box.
        for (const QString &language : LANGUAGES) {
            const QString message = formula_file_error(language, path, *read.fault);
            QVERIFY2(message.contains(path), qPrintable(message));
            // A placeholder left in the message would mean that a translation and the values for
            // it do not match.
            QVERIFY2(!message.contains(u"%1"_s) && !message.contains(u"%2"_s), qPrintable(message));
            QVERIFY2(formula_fault_text(language, *read.fault).size() > 5, qPrintable(language));
            // Measured against the length of the path, which depends on the machine. What is left
            // has to stay short even when the file held a name of a mebibyte.
            QVERIFY2(message.size() < path.size() + 700, qPrintable(message));
        }
    }

    // Big5 bytes that stand for no character are refused where they stand,
    // whether ICU's table leaves them out or gives them a control or a
    // private-use character.
    void big5_bytes_that_stand_for_no_character_are_refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name"); // as read; empty when refused
        // An empty name marks bytes that have to be refused. The last two rows are valid pairs and
        // show that the refusal does not hit Big5 as a whole.
        QTest::newRow("0x80 0x40") << QByteArray("\x80\x40") << QString();
        QTest::newRow("0xC8 0x40") << QByteArray("\xc8\x40") << QString();
        QTest::newRow("0xFF") << QByteArray("\xff") << QString();
        QTest::newRow("0x81 0x40, user-defined") << QByteArray("\x81\x40") << QString();
        QTest::newRow("0xFA 0x40, user-defined") << QByteArray("\xfa\x40") << QString();
        QTest::newRow("0xC6 0xA0, left out of ICU's table") << QByteArray("\xc6\xa0") << QString();
        QTest::newRow("0xA4 0x40 is one") << QByteArray("\xa4\x40") << u"Pain \u4e00"_s;
        QTest::newRow("0xA3 0xE1 is the euro sign") << QByteArray("\xa3\xe1") << u"Pain \u20ac"_s;
    }
    void big5_bytes_that_stand_for_no_character_are_refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"f.xml"_s);
        put(path, "<?xml version=\"1.0\" encoding=\"Big5\"?>\n<formula version=\"1\" name=\"Pain " + bytes + "\"/>\n");
        const FormulaFileRead read = read_formula_file(path, catalogue());
        if (!name.isEmpty()) {
            QVERIFY2(!read.fault, qPrintable(read.fault ? formula_fault_text(u"EN"_s, *read.fault) : QString()));
            QCOMPARE(read.formula->name, name);
            // The valid pairs end here, and what follows is for the bytes that must be refused.
            return;
        }
        QVERIFY2(!read.formula, qPrintable(read.formula->name));
        QCOMPARE(read.fault->key, u"file_not_xml"_s);
        QCOMPARE(read.fault->detail, u"2"_s);
        QCOMPARE(read.fault->column, 32);
    }

    void fault_text_keeps_file_text_as_it_is()
    {
        // A name from the file that looks like a placeholder stays text.
        const FormulaFault fault{u"file_duplicate"_s, u"%2 %1 {file}"_s};
        QCOMPARE(formula_fault_text(u"EN"_s, fault), u"%2 %1 {file} appears twice."_s);
        // Both the path and the detail contain "%2". If the values were put in one after another,
        // the second would land inside the first, so they have to be filled in together.
        QCOMPARE(formula_file_error(u"EN"_s, u"/tmp/%2.xml"_s, fault),
            u"The formula file /tmp/%2.xml cannot be opened: %2 %1 {file} appears twice."_s);
        // The third value is the column, which this message gives along with the line.
        const FormulaFault place{u"file_not_xml"_s, u"3"_s, 7};
        QCOMPARE(formula_fault_text(u"FR"_s, place), u"ce n'est pas du XML bien formé (ligne 3, colonne 7)."_s);
    }

    void sample_file_reads_and_round_trips()
    {
        const QString sample = QStringLiteral(CORVALEN_SOURCE_DATA_DIR) + u"/formula-sample.xml"_s;
        const FormulaFileRead read = read_formula_file(sample, catalogue());
        QVERIFY2(!read.fault, qPrintable(read.fault ? formula_fault_text(u"EN"_s, *read.fault) : QString()));
        QVERIFY(read.unknown_rows.isEmpty());
        const WrittenFormula &formula = *read.formula;
        QCOMPARE(formula.kind, u"bread"_s);
        QCOMPARE(formula.production.preferment.kind, Preferment::Levain);
        qsizetype flour_rows = 0;
        bool free_with_composition = false;
        for (const WrittenRow &row : formula.rows) {
            // The test for a free row comes first because its position of -1 is no index. An
            // ingredient may also lack a composition, so that is tested before its role is read.
            if (!row.is_free() && catalogue().COMPOSITIONS[std::size_t(row.position)]
                && catalogue().COMPOSITIONS[std::size_t(row.position)]->role == Composition::Role::Flour)
                ++flour_rows;
            free_with_composition = free_with_composition || (row.is_free() && row.composition);
        }
        // The sample has to show what the format can do: more than one flour, a levain, and free
        // rows with a composition and with label data. Editing it down breaks these checks.
        QVERIFY(flour_rows >= 2);
        QVERIFY(free_with_composition);
        const auto nuts = std::find_if(
            formula.rows.begin(), formula.rows.end(), [](const WrittenRow &row) { return row.name == u"Walnoten"; });
        QVERIFY(nuts != formula.rows.end() && nuts->label);
        // The sample's figures and allergens have to equal those of walnuts(), so a change to one
        // needs the same change to the other. The source may be worded differently and is checked
        // for its number alone.
        QCOMPARE(nuts->label->nutrients, walnuts().nutrients);
        QCOMPARE(nuts->label->allergens, walnuts().allergens);
        QVERIFY(nuts->label->source.contains(u"12155"_s));

        // The sample was not made by the writer, so saving it again shows that nothing the reader
        // takes from it is lost in writing.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"again.xml"_s);
        QCOMPARE(write_formula_file(path, formula, catalogue(), u"EN"_s), std::nullopt);
        const FormulaFileRead again = read_formula_file(path, catalogue());
        QVERIFY(again.formula);
        compare(*again.formula, formula);
    }

    void file_name_of_formula_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file_name");
        QTest::newRow("plain") << u"Pain de campagne"_s << u"Pain de campagne.xml"_s;
        // A slash would split the name into folders, and it becomes a hyphen so that "50/50" can
        // still be read. Control characters are dropped without anything in their place.
        QTest::newRow("slash") << u"50/50 rogge"_s << u"50-50 rogge.xml"_s;
        QTest::newRow("NUL") << (u"Pain"_s + QChar(u'\0') + u"blanc"_s) << u"Painblanc.xml"_s;
        QTest::newRow("line feed and tab") << u"x\ny\tz"_s << u"xyz.xml"_s;
        QTest::newRow("C1 control and DEL") << u"Pain\u0085\u007F"_s << u"Pain.xml"_s;
        // With the override in place, the end of the name would be shown in reverse and could pass
        // for another extension. It is taken out, and the real extension comes last.
        QTest::newRow("right-to-left override") << u"\u202Elmx.exe"_s << u"lmx.exe.xml"_s;
        QTest::newRow("isolates and marks") << u"\u2066a\u2069\u200Fb\u061C"_s << u"ab.xml"_s;
        QTest::newRow("a line break around the name") << u"\nBrood\r\n"_s << u"Brood.xml"_s;
        // An extension that is already there is recognised in capitals too and is not doubled; the
        // name ends in the lower-case form.
        QTest::newRow("extension already there") << u"Brood.XML"_s << u"Brood.xml"_s;
        QTest::newRow("blanks around") << u"  Brood  "_s << u"Brood.xml"_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("blank") << u"   "_s << u""_s;
        // Without its extension nothing is left, so this counts as no name, like an empty or blank
        // one. The result is then empty and not a bare ".xml".
        QTest::newRow("the extension alone") << u".xml"_s << u""_s;
        // The limit is in bytes: 125 characters of two bytes and the four of ".xml" make 254,
        // while one character more would make 256.
        QTest::newRow("too long, in two-byte characters")
            << QString(300, QChar(0xe9)) << QString(125, QChar(0xe9)) + u".xml"_s;
        // The first letter takes one byte and each of the others four, so 62 of them and the
        // extension make 253 bytes, and 63 would make 257. The cut has to fall between whole
        // characters, as half a surrogate pair is no text.
        QTest::newRow("too long, cut between a surrogate pair") << QString(
            u"a"_s + u"\U0001F35E"_s.repeated(100)) << QString(u"a"_s + u"\U0001F35E"_s.repeated(62) + u".xml"_s);
    }
    void file_name_of_formula()
    {
        QFETCH(QString, name);
        QFETCH(QString, file_name);
        QCOMPARE(formula_file_name(name), file_name);
        // 255 bytes is the longest name the common Linux file systems take, and it counts the
        // extension.
        QVERIFY(formula_file_name(name).toUtf8().size() <= 255);
    }
};

// Runs the tests without a window system, as reading and writing files needs none. The include
// below brings in what moc makes for a class with Q_OBJECT that is declared in a source file.
QTEST_GUILESS_MAIN(TestFormulaFile)
#include "test_formula_file.moc"
