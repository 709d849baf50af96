// The recipe file reader.

#include "catalogue/catalogue.h"
#include "fuzz_support.h"

#include <cmath>

using namespace corvalen;
using namespace Qt::StringLiterals;

// Reads the input as the recipe file and checks that the recipes, name lists and kinds agree with
// each other, then builds name maps from the lists; a DataFileError must name the recipe file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString dir = fuzzing::write_data_file(RECIPE_FILE, data, size);
    try {
        const auto [recipes, names, kinds] = load_recipes(dir);
        fuzzing::check(names.keys() == std::vector<QString>(LANGUAGES.begin(), LANGUAGES.end()),
            "every language has a list, in order");
        for (const auto &[recipe, table] : recipes) {
            fuzzing::check(names.value(u"NL"_s).contains(recipe), "a recipe's name is in the NL list");
            for (const auto &[ingredient, amount] : table) {
                fuzzing::check(!ingredient.isEmpty(), "an amount has a row");
                fuzzing::check(std::isfinite(amount), "an amount is finite");
            }
        }
        // Checked one way only: a recipe without a kind is accepted.
        for (const auto &[recipe, kind] : kinds.asKeyValueRange())
            fuzzing::check(recipes.contains(recipe), "a kind belongs to a recipe");
        // The maps are dropped; the call is here for the DataFileError it may throw, which the
        // handler below checks.
        build_name_maps(names);
    } catch (const DataFileError &failure) {
        fuzzing::check_failure(failure, RECIPE_FILE);
    }
    return 0;
}
