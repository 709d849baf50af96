// The formula file writer on a formula built from arbitrary texts and
// numbers: it is refused, for a reason the formula shows and with nothing
// written, or it opens again as it was, each text as one_line_text gives it.

#include "catalogue/catalogue.h"
#include "catalogue/translation_reader.h"
#include "formula/formula_file.h"
#include "fuzz_support.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <vector>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

// Any UTF-16 text, lone surrogates and controls included; now and then a
// piece repeated up to past the longest text a file carries.
QString any_text(FuzzedDataProvider &data)
{
    // Zero units give an empty text, which is also what comes out once the input bytes have run
    // out.
    const std::size_t units = data.ConsumeIntegralInRange<std::size_t>(0, 12);
    QString piece;
    for (std::size_t i = 0; i < units; ++i)
        piece += QChar(data.ConsumeIntegral<char16_t>());
    if (data.ConsumeBool())
        return piece;
    // A piece of one character can pass the limit by one or two, right at the edge of the length
    // rule; a count of 0 gives an empty text again.
    return piece.repeated(data.ConsumeIntegralInRange<qsizetype>(0, LONGEST_NAME + 2));
}

// Any double, NaN, infinities and subnormals included, or a plain figure.
double any_number(FuzzedDataProvider &data)
{
    if (data.ConsumeBool())
        return std::bit_cast<double>(data.ConsumeIntegral<std::uint64_t>());
    // Starts below zero so that plain negative figures, which must be refused, turn up too.
    return data.ConsumeFloatingPointInRange<double>(-1.0, 1e5);
}

// A share of a composition: mostly a fraction, now and then anything.
double any_share(FuzzedDataProvider &data)
{
    // One draw in eight may be any number. The rest are at most 0.5, so five shares add up to 2.5
    // at most: five of 0.1 make a readable composition, five of 0.5 do not.
    return data.ConsumeIntegralInRange<int>(0, 7) == 0 ? any_number(data) : data.ConsumeProbability<double>() / 2.0;
}

// Counts code points, not UTF-16 units: a surrogate pair is one character here, where
// QString::size() gives two.
qsizetype characters(const QString &text)
{
    return QStringView(text).toUcs4().size();
}

// Zero passes; NaN, the infinities and anything negative do not.
bool is_amount(double value)
{
    return std::isfinite(value) && value >= 0.0;
}

// Looks at the five shares only; role and yeast play no part in whether a composition can be read.
bool is_readable(const Composition &c)
{
    double sum = 0.0;
    for (const double share : {c.flour, c.water, c.fat, c.sugar, c.salt}) {
        // Written as a negated range so that NaN is turned down: both comparisons are false for
        // it, while a test for below 0 or above 1 would let it through.
        if (!(share >= 0.0 && share <= 1.0))
            return false;
        sum += share;
    }
    // The margin absorbs rounding in the additions: a sum of 1.0000000005 passes, 1.000000002 does
    // not.
    return sum <= 1.0 + 1e-9;
}

// Every text of the formula, for the length rule.
std::vector<const QString *> texts_of(const WrittenFormula &formula)
{
    const ProductionInput &p = formula.production;
    // The pointers lead into the formula itself, so it must outlive the list and keep its rows
    // unchanged while the list is in use.
    std::vector<const QString *> texts{&formula.name, &formula.kind, &p.order.pieces, &p.order.piece_weight,
        &p.order.bake_loss, &p.order.dividing_loss, &p.preferment.share, &p.preferment.hydration, &p.preferment.seed,
        &p.temperature.desired, &p.temperature.flour, &p.temperature.room, &p.temperature.preferment,
        &p.temperature.friction, &p.temperature.tap, &p.mixer_capacity};
    // The percentage is not looked at, so an overlong name is a reason to refuse even on a row of
    // zero, which the other row rules skip.
    for (const WrittenRow &row : formula.rows) {
        if (row.is_free())
            texts.push_back(&row.name);
    }
    return texts;
}

// Whether the formula gives the writer a reason to refuse it: a text too
// long, a figure that does not read back, a row the reader would refuse.
bool has_a_reason_to_refuse(const WrittenFormula &formula, qsizetype ingredients)
{
    for (const QString *text : texts_of(formula)) {
        // Measures the text as typed, before one_line_text has changed it.
        if (characters(*text) > LONGEST_NAME)
            return true;
    }
    if (!is_amount(formula.starter_hydration) || !is_amount(formula.amount))
        return true;
    QSet<QString> free_names;
    QSet<qsizetype> positions;
    for (const WrittenRow &row : formula.rows) {
        // Must come before the test for zero, so that a negative or NaN percentage is a reason
        // whatever else the row holds.
        if (!is_amount(row.percent))
            return true;
        // A row of zero is not written, so its empty or repeated name, or its position past the
        // list, does no harm.
        if (row.percent == 0.0)
            continue;
        if (row.is_free()) {
            // Names are compared in the form they are saved in: two that differ as typed but come
            // out of one_line_text the same are duplicates.
            const QString name = one_line_text(row.name);
            if (name.isEmpty() || free_names.contains(name) || (row.composition && !is_readable(*row.composition)))
                return true;
            free_names.insert(name);
        } else {
            // Positions count from 0, so one equal to the number of ingredients is already past
            // the end.
            if (row.position >= ingredients || positions.contains(row.position))
                return true;
            positions.insert(row.position);
        }
    }
    return false;
}

// The draws consume the input in order, so moving, adding or removing one changes what the bytes
// of a saved input stand for.
WrittenFormula any_formula(FuzzedDataProvider &data, qsizetype ingredients)
{
    WrittenFormula formula;
    formula.name = any_text(data);
    formula.kind = any_text(data);
    formula.starter_hydration = any_number(data);
    // The bounds of this and the other enum draws are plain numbers; an enumerator added at the
    // end is not drawn until its bound is raised.
    formula.basis = static_cast<MakeBasis>(data.ConsumeIntegralInRange<int>(0, 2));
    formula.amount = any_number(data);
    const int rows = data.ConsumeIntegralInRange<int>(0, 12);
    for (int i = 0; i < rows; ++i) {
        WrittenRow row;
        if (data.ConsumeBool()) {
            // The upper bound is included on purpose of the refusal check: with 50 ingredients, 50
            // can be drawn and is one past the last.
            row.position = data.ConsumeIntegralInRange<qsizetype>(0, ingredients);
        } else {
            row.name = any_text(data);
            if (data.ConsumeBool()) {
                Composition c;
                c.role = static_cast<Composition::Role>(data.ConsumeIntegralInRange<int>(0, 7));
                c.yeast = static_cast<Composition::Yeast>(data.ConsumeIntegralInRange<int>(0, 2));
                c.flour = any_share(data);
                c.water = any_share(data);
                c.fat = any_share(data);
                c.sugar = any_share(data);
                c.salt = any_share(data);
                row.composition = c;
            }
        }
        // About half the rows get zero, which mixes rows that are left out with rows that are
        // written.
        row.percent = data.ConsumeBool() ? 0.0 : any_number(data);
        formula.rows.push_back(std::move(row));
    }
    ProductionInput &p = formula.production;
    for (QString *field : {&p.order.pieces, &p.order.piece_weight, &p.order.bake_loss, &p.order.dividing_loss,
             &p.preferment.share, &p.preferment.hydration, &p.preferment.seed, &p.temperature.desired,
             &p.temperature.flour, &p.temperature.room, &p.temperature.preferment, &p.temperature.friction,
             &p.temperature.tap, &p.mixer_capacity}) {
        if (data.ConsumeBool())
            *field = any_text(data);
    }
    p.order.weighed_as = data.ConsumeBool() ? PieceWeight::Dough : PieceWeight::Baked;
    p.preferment.kind = static_cast<Preferment>(data.ConsumeIntegralInRange<int>(0, 3));
    return formula;
}

// Expects a reading of a formula the writer accepted. Texts are compared through one_line_text,
// numbers for exact equality.
void check_opens_as_written(const WrittenFormula &formula, const WrittenFormula &read)
{
    using fuzzing::check;
    check(read.name == one_line_text(formula.name) && read.kind == one_line_text(formula.kind), "the same name");
    check(read.starter_hydration == formula.starter_hydration, "the same hydration");
    check(read.basis == formula.basis && read.amount == formula.amount, "the same amount to make");
    // Gathers the rows the file should hold so that the indices line up: of percentages 0, 10, 0
    // and 5, read.rows[0] is held against 10 and read.rows[1] against 5.
    std::vector<const WrittenRow *> rows;
    for (const WrittenRow &row : formula.rows) {
        if (row.percent != 0.0)
            rows.push_back(&row);
    }
    check(read.rows.size() == rows.size(), "the same rows");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WrittenRow &a = *rows[i];
        const WrittenRow &b = read.rows[i];
        check(a.position == b.position && a.percent == b.percent, "the same row");
        // any_formula gives a listed row neither name nor composition, so for those only position
        // and percentage can be compared.
        if (a.is_free()) {
            check(b.name == one_line_text(a.name), "the same free row's name");
            check(a.composition == b.composition, "the same composition");
        }
    }
    const ProductionInput &p = formula.production;
    const ProductionInput &q = read.production;
    // Pairs of references, so no text is copied. A new production text belongs here, in texts_of
    // and in any_formula; one missing here would go uncompared.
    const std::pair<const QString &, const QString &> fields[]
        = {{p.order.pieces, q.order.pieces}, {p.order.piece_weight, q.order.piece_weight},
            {p.order.bake_loss, q.order.bake_loss}, {p.order.dividing_loss, q.order.dividing_loss},
            {p.preferment.share, q.preferment.share}, {p.preferment.hydration, q.preferment.hydration},
            {p.preferment.seed, q.preferment.seed}, {p.temperature.desired, q.temperature.desired},
            {p.temperature.flour, q.temperature.flour}, {p.temperature.room, q.temperature.room},
            {p.temperature.preferment, q.temperature.preferment}, {p.temperature.friction, q.temperature.friction},
            {p.temperature.tap, q.temperature.tap}, {p.mixer_capacity, q.mixer_capacity}};
    for (const auto &[typed, opened] : fields)
        check(opened == one_line_text(typed), "the same production field");
    check(q.order.weighed_as == p.order.weighed_as && q.preferment.kind == p.preferment.kind, "the same choices");
}

} // namespace

// Holds the writer against has_a_reason_to_refuse both ways: a refusal needs a reason, and a
// formula with a reason must not be written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    static const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    static const QTemporaryDir dir;
    fuzzing::check(dir.isValid(), "temporary directory");
    const qsizetype ingredients = catalogue.INGREDIENTS.value(KEY_LANGUAGE).size();
    FuzzedDataProvider data(bytes, size);
    const WrittenFormula formula = any_formula(data, ingredients);

    const QString path = dir.filePath(u"formula.xml"_s);
    // The directory is shared by all runs of the process; a file left by the run before would fail
    // the check that a refusal writes nothing.
    QFile::remove(path);
    if (const std::optional<QString> refusal = write_formula_file(path, formula, catalogue, u"EN"_s)) {
        fuzzing::check(!refusal->isEmpty() && refusal->size() < 1000, "a refusal says why, briefly");
        // The directory must be empty too, which also catches a partial file left under another
        // name.
        fuzzing::check(!QFile::exists(path) && QDir(dir.path()).isEmpty(), "a refusal writes nothing");
        fuzzing::check(has_a_reason_to_refuse(formula, ingredients), "a refusal has its reason");
        return 0;
    }
    fuzzing::check(!has_a_reason_to_refuse(formula, ingredients), "what cannot open again is refused");
    const FormulaFileRead read = read_formula_file(path, catalogue);
    fuzzing::check(!read.fault && read.formula, "what was written opens");
    fuzzing::check(read.unknown_rows.isEmpty(), "every written key is known");
    check_opens_as_written(formula, *read.formula);
    return 0;
}
