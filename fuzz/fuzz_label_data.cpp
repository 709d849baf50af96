// The label data file's reader, and a label of a dough of one gram of each
// ingredient it gives.

#include "catalogue/catalogue.h"
#include "formula/label.h"
#include "formula/label_data.h"
#include "fuzz_support.h"

#include <cmath>

using namespace corvalen;
using namespace Qt::StringLiterals;

// Reads the input as the label file, then turns its entries into a formula and a catalogue that
// holds just their keys, so that make_label works on the file's own ingredients. Figures and list
// text are checked only when the label is ready; a DataFileError must name the label file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString dir = fuzzing::write_data_file(LABEL_FILE, data, size);
    try {
        const LabelData label_data = read_label_data(dir);
        Catalogue catalogue;
        NameList keys;
        BakersFormula formula;
        for (const auto &[key, entry] : label_data.ingredients) {
            for (const QString &allergen : entry.allergens)
                fuzzing::check(is_allergen_key(allergen), "every allergen is a key of the fourteen groups");
            // keys.size() is taken before the key is appended, so it equals the index the key is
            // about to get: 0 for the first, 1 for the second.
            formula.lines.push_back(
                {key, 1.0, Composition::Role::Other, {}, 0.0, Composition::Yeast::None, keys.size(), {}, std::nullopt});
            keys.append(key);
        }
        catalogue.INGREDIENTS.insert_or_assign(KEY_LANGUAGE, keys);
        const Label label = make_label(formula, catalogue, label_data, u"EN"_s, 10.0);
        if (label.ready()) {
            const Declaration &d = label.per_100g;
            for (const double figure : {d.energy_kj, d.fat, d.saturates, d.carbohydrate, d.protein, d.salt})
                fuzzing::check(std::isfinite(figure) && figure >= 0.0, "a declared figure is a number of 0 or more");
            fuzzing::check(!ingredient_list_text(label, u"EN"_s).isEmpty(), "a ready label lists its ingredients");
        }
    } catch (const DataFileError &failure) {
        fuzzing::check_failure(failure, LABEL_FILE);
    }
    return 0;
}
