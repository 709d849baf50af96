// The formula file reader, and the writer on whatever it reads: a formula
// that opens is saved and opened again unchanged.

#include "catalogue/catalogue.h"
#include "formula/formula_file.h"
#include "fuzz_support.h"

#include <cmath>

using namespace corvalen;
using namespace Qt::StringLiterals;

// Saves the input as formula.xml and reads it against the catalogue built from the source data. A
// fault sends the run through the message checks and ends it there. A formula has its rows
// checked, is written to a second path and read back, and the two readings are compared field by
// field.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    const qsizetype ingredients = catalogue.INGREDIENTS.value(KEY_LANGUAGE).size();
    const QString path = fuzzing::write_data_file("formula.xml", data, size) + u"/formula.xml"_s;
    const FormulaFileRead read = read_formula_file(path, catalogue);
    // The two flags differ only when exactly one is set; the dereferences on both branches below
    // rely on that.
    fuzzing::check(read.fault.has_value() != read.formula.has_value(), "a fault or a formula");
    if (read.fault) {
        const QString message = formula_file_error(u"EN"_s, path, *read.fault);
        fuzzing::check(!formula_fault_text(u"EN"_s, *read.fault).isEmpty(), "the fault has a text");
        // The detail comes from the file and may hold "%1" itself.
        FormulaFault bare = *read.fault;
        bare.detail = u"detail"_s;
        const QString filled = formula_file_error(u"EN"_s, path, bare);
        fuzzing::check(!filled.contains(u"%1"_s) && !filled.contains(u"%2"_s), "every place is filled");
        // Measured with the real detail, so a long text from the file cannot stretch the message.
        // The limit grows with the path: a path of 40 characters allows 740.
        fuzzing::check(message.size() <= path.size() + 700, "the message is short");
        return 0;
    }
    const WrittenFormula &formula = *read.formula;
    for (const WrittenRow &row : formula.rows) {
        // Zero is excluded as well: the writer leaves out rows of zero, so one here would make the
        // row counts below differ.
        fuzzing::check(std::isfinite(row.percent) && row.percent > 0.0, "a percentage is above 0");
        // A position of -1 marks a free row; with 50 ingredients the others run from 0 to 49.
        fuzzing::check(row.position >= -1 && row.position < ingredients, "a row is free or in the list");
        fuzzing::check(!row.name.isEmpty(), "a row has a name");
    }

    const QString again_path = path + u".again"_s;
    // The writer returns a refusal text, or nothing when it succeeded, hence the negation.
    fuzzing::check(!write_formula_file(again_path, formula, catalogue, u"EN"_s), "what was read is written");
    const FormulaFileRead again = read_formula_file(again_path, catalogue);
    fuzzing::check(again.formula.has_value(), "what was written reads");
    fuzzing::check(again.formula->name == formula.name && again.formula->kind == formula.kind, "the same name");
    fuzzing::check(again.formula->amount == formula.amount, "the same amount");
    fuzzing::check(again.formula->starter_hydration == formula.starter_hydration, "the same hydration");
    // Comes before the loop, which uses one index for both lists.
    fuzzing::check(again.formula->rows.size() == formula.rows.size(), "the same rows");
    for (std::size_t i = 0; i < formula.rows.size(); ++i) {
        const WrittenRow &a = formula.rows[i];
        const WrittenRow &b = again.formula->rows[i];
        fuzzing::check(a.position == b.position && a.name == b.name && a.percent == b.percent, "the same row");
        fuzzing::check(a.composition == b.composition, "the same composition");
        fuzzing::check(a.price == b.price, "the same price");
    }
    // A row of an unknown key is saved as the free row it became.
    fuzzing::check(again.unknown_rows.isEmpty(), "no unknown rows once saved");
    fuzzing::check(again.formula->production.temperature.tap == formula.production.temperature.tap
            && again.formula->production.order.pieces == formula.production.order.pieces,
        "the same production fields");
    return 0;
}
