// The ingredient file reader, and the name maps and grid check built on it.

#include "catalogue/catalogue.h"
#include "fuzz_support.h"

using namespace corvalen;

// Takes the input through load_ingredients, build_name_maps and check_catalogue_for_grid, each
// working on what the step before put in the catalogue; a DataFileError from any of the three must
// name the ingredient file and carry a short message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString dir = fuzzing::write_data_file(INGREDIENT_FILE, data, size);
    try {
        Catalogue catalogue;
        catalogue.INGREDIENTS = load_ingredients(dir);
        fuzzing::check(catalogue.INGREDIENTS.keys() == std::vector<QString>(LANGUAGES.begin(), LANGUAGES.end()),
            "every language has a list, in order");
        catalogue.INGREDIENT_MAPS = build_name_maps(catalogue.INGREDIENTS);
        check_catalogue_for_grid(catalogue);
    } catch (const DataFileError &failure) {
        fuzzing::check_failure(failure, INGREDIENT_FILE);
    }
    return 0;
}
