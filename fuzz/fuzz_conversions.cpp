// The conversion file reader and the tables keyed through the ingredient maps.

#include "catalogue/catalogue.h"
#include "fuzz_support.h"

#include <cmath>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

// Gives the input to read_conversion_entries as the conversion file and joins the entries it
// returns to name maps built from six small fixed ingredient lists. A run ends with one table per
// language, or with a DataFileError whose file and message are checked.
NameMaps ingredient_maps()
{
    LanguageLists lists;
    lists.insert_or_assign(u"NL"_s, {u"Bloem (g)"_s, u"Water (ml)"_s, u"Melk (ML)"_s, u"Eieren (st)"_s});
    lists.insert_or_assign(u"FR"_s, {u"Farine (g)"_s, u"Eau (ml)"_s, u"Lait (ml)"_s, u"Oeufs (pc)"_s});
    // One name shorter than the other five lists, so the maps are also built from lists of unequal
    // length.
    lists.insert_or_assign(u"EN"_s, {u"Flour (g)"_s, u"Water (ml)"_s, u"Milk (ml)"_s});
    lists.insert_or_assign(u"DE"_s, {u"Mehl (g)"_s, u"Wasser (ml)"_s, u"Milch (ml)"_s, u"Eier (St)"_s});
    lists.insert_or_assign(u"ES"_s, {u"Harina (g)"_s, u"Agua (ml)"_s, u"Leche (ml)"_s, u"Huevos (u)"_s});
    lists.insert_or_assign(u"IT"_s, {u"Farina (g)"_s, u"Acqua (ml)"_s, u"Latte (ml)"_s, u"Uova (pz)"_s});
    return build_name_maps(lists);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Built on the first call and shared by later ones, as the maps do not depend on the input.
    static const NameMaps maps = ingredient_maps();
    const QString dir = fuzzing::write_data_file(CONVERSION_FILE, data, size);
    try {
        const std::vector<ConversionEntry> entries = read_conversion_entries(dir);
        for (const ConversionEntry &entry : entries) {
            fuzzing::check(!entry.name.isEmpty(), "an entry has a name");
            fuzzing::check(std::isfinite(entry.factor), "a factor is finite");
        }
        const ConversionTables tables = build_conversion_tables(entries, maps);
        // Holds for an empty entry list too: the count follows the languages, not the entries.
        fuzzing::check(tables.size() == static_cast<std::size_t>(LANGUAGES.size()), "a table per language");
    } catch (const DataFileError &failure) {
        fuzzing::check_failure(failure, CONVERSION_FILE);
    }
    return 0;
}
