// The price list reader, and the writer on whatever it reads: a list that
// opens is saved and opened again unchanged.

#include "catalogue/catalogue.h"
#include "formula/price_list_file.h"
#include "fuzz_support.h"

using namespace corvalen;
using namespace Qt::StringLiterals;

// Saves the input as prices.xml and reads it against the catalogue built from the source data. A
// fault ends the run after checks on its message. A price list is checked, written to a second
// path, read back and compared as a whole.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    const QString path = fuzzing::write_data_file("prices.xml", data, size) + u"/prices.xml"_s;
    const PriceFileRead read = read_price_file(path, catalogue);
    fuzzing::check(read.fault.has_value() != read.prices.has_value(), "a fault or a price list");
    if (read.fault) {
        FormulaFault bare = *read.fault;
        // The file's own detail may contain "%1", which would look like a place left unfilled; a
        // fixed word rules that out.
        bare.detail = u"detail"_s;
        const QString filled = price_file_error(u"EN"_s, path, bare);
        fuzzing::check(!filled.contains(u"%1"_s) && !filled.contains(u"%2"_s), "every place is filled");
        // Uses the real fault again, as the length has to hold for whatever detail the file
        // supplied.
        fuzzing::check(price_file_error(u"EN"_s, path, *read.fault).size() <= path.size() + 700, "a short message");
        return 0;
    }
    const PriceList &prices = *read.prices;
    fuzzing::check(prices.currency.size() <= LONGEST_CURRENCY, "a short currency");
    for (const auto &[name, price] : prices.free_rows)
        fuzzing::check(price_fits(price, RowUnit::Gram) && !name.isEmpty(), "a free row's price fits grams");

    const QString again_path = path + u".again"_s;
    fuzzing::check(!write_price_file(again_path, prices, catalogue, u"EN"_s), "what was read is written");
    const PriceFileRead again = read_price_file(again_path, catalogue);
    // Must hold before the dereference in the next check.
    fuzzing::check(again.prices.has_value(), "what was written reads");
    fuzzing::check(*again.prices == prices, "the same prices");
    return 0;
}
