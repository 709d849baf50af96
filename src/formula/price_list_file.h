#pragma once

#include "catalogue/catalogue.h"
#include "formula/costs.h"
#include "formula/formula_file.h"

#include <QString>

#include <optional>

namespace corvalen {

// A price list saved as a small XML document: the currency, and each row's
// price as bought, the ingredient rows by their name in the catalogue's key
// language (so a list saved in French opens in German), the free rows by
// name. The README describes the elements.
//
// <prices version="1" currency="€">
//   <row key="Bloem (g)" price="18.40" per="25" unit="kg"/>
//   <free name="Walnoten" price="12.50" per="1" unit="kg"/>
// </prices>

// Files larger than this are refused before they are read: a price for
// every row is a few kilobytes.
inline constexpr qint64 LARGEST_PRICE_FILE = 1024 * 1024;

struct PriceFileRead {
    std::optional<FormulaFault> fault; // set exactly when prices is not
    std::optional<PriceList> prices;
};

// Reads a price list from anywhere the user picked, with the formula file's
// rules: its size, entities within reason, numbers by the data files' rule,
// texts of at most LONGEST_NAME characters. A row of a key the catalogue
// lacks is the price of a free row of that name. Never throws: every
// failure is a fault, and nothing of the file is kept.
PriceFileRead read_price_file(const QString &path, const Catalogue &catalogue);

// The whole message for a list that could not be opened, naming it.
QString price_file_error(const QString &language, const QString &path, const FormulaFault &fault);

// Writes the list to path atomically; nothing on success, else why, in the
// words of the language. A list that would not open again (a currency or a
// name too long, a price that does not fit its row) is refused before
// anything is written.
std::optional<QString> write_price_file(
    const QString &path, const PriceList &prices, const Catalogue &catalogue, const QString &language);

} // namespace corvalen
