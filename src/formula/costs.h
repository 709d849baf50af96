#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/composition.h"
#include "formula/production.h"
#include "grid/grid_snapshot.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace corvalen {

// What a dough costs: each row's price as the baker buys it (18.40 for a
// 25 kg sack, 0.25 an egg), the cost of the batch on screen, per kilo of
// dough and per piece of an order. Money is counted in whole millionths of
// the currency, so a sum never drifts the way binary fractions of a euro
// do, and is rounded half-up to the cent only where it is shown.

// An amount of money in millionths of the currency (a ten-thousandth of a
// cent): 18.40 is 18'400'000.
using Money = std::int64_t;
inline constexpr Money MONEY_PER_UNIT = 1'000'000;
// The most a purchase unit may cost: a million, more than any sack or
// block a bakery buys. Beyond it the price is a typing slip.
inline constexpr Money LARGEST_PRICE = 1'000'000 * MONEY_PER_UNIT;
// The most a batch may cost: a thousand million. A dough of 10 tonnes at
// the largest price per gram would not fit a 64-bit count of millionths.
inline constexpr Money LARGEST_COST = Money(1'000'000'000) * MONEY_PER_UNIT;
// The most units a purchase may hold (10 tonnes in grams, or pieces).
inline constexpr double LARGEST_PURCHASE = 1e7;
// A currency symbol is a few characters ("€", "CHF", "zł").
inline constexpr qsizetype LONGEST_CURRENCY = 8;

// A price as typed: digits with at most six decimals after a point or a
// comma ("18.40", "0,25", "1000"), from 0 up to LARGEST_PRICE, blanks around
// allowed. Nothing for any other text: a sign, an exponent, a thousands
// separator, a currency symbol.
std::optional<Money> read_money(QStringView text);

// The amount rounded half-up to the cent, with a point: "18.40", "0.07".
QString money_text(Money amount);

// The amount with its currency: "€ 18.40".
QString money_figure(const QString &currency, Money amount);

// The amount with every decimal it needs and at least two, so that it
// reads back exactly: "18.40", "0.073600" is "0.0736".
QString exact_money_text(Money amount);

// The unit a row is weighed in, and the units a price may be given per.
enum class RowUnit { Gram, Millilitre, Piece };
enum class PriceUnit { Gram, Kilogram, Millilitre, Litre, Piece };

// The unit of an ingredient by its name in the key language, which ends in
// it: "(g)", "(ml)", or a piece marker ("(st.)").
RowUnit unit_of_row_name(QStringView key_name);

// The units a row's price may be given per: grams and kilos, millilitres
// and litres, or pieces.
std::vector<PriceUnit> price_units_for(RowUnit unit);

// The price of a purchase unit: amount for quantity x unit (18.40 for 25 kg).
struct Price {
    Money amount = 0;
    double quantity = 1.0;
    PriceUnit unit = PriceUnit::Kilogram;
    friend bool operator==(const Price &, const Price &) = default;
};

// A price that a row can be costed by: its unit fits the row's, its
// quantity is above 0 and at most LARGEST_PURCHASE, its amount at most
// LARGEST_PRICE.
bool price_fits(const Price &price, RowUnit unit);

// A price as a file writes it: the amount with a point and at most six
// decimals, the quantity by the data files' number rule (1 when not given),
// the unit's word ("g", "kg", "ml", "l", "piece"; the row's first unit when
// not given). Any of the texts may be missing (nullptr). The fault says
// which text is wrong, or that the unit does not fit the row.
struct PriceReading {
    enum class Fault { None, Amount, Quantity, Unit, UnitNotFit };
    std::optional<Price> price;
    Fault fault = Fault::None;
};
PriceReading read_price_texts(const char *amount, const char *quantity, const char *unit, RowUnit row_unit);

// The word a file writes for a unit: "kg".
const char *price_unit_word(PriceUnit unit);

// The prices of a price list: the ingredient rows by their place in the
// catalogue's lists, so one list serves every language; the free rows by
// their name.
struct PriceList {
    QString currency = QStringLiteral("€");
    std::map<qsizetype, Price> rows;
    std::map<QString, Price> free_rows;
    friend bool operator==(const PriceList &, const PriceList &) = default;
};

// What one row of the dough costs.
struct CostLine {
    QString name; // as the grid shows it
    qsizetype position = -1; // the ingredient's place; -1 for a free row
    RowUnit unit = RowUnit::Gram;
    double amount = 0.0; // in the row's unit, as read
    std::optional<Price> price; // its own, when the list has one
    // Nothing when the row has no price; a starter without one is costed by
    // its flour and water at the prices of the flour and water rows.
    std::optional<Money> cost;
    bool costed_by_parts = false;
    std::optional<double> share; // percent of the batch; nothing while the batch is unknown
};

struct DoughCost {
    QString currency;
    std::vector<CostLine> lines; // the rows that hold an amount, in grid order
    QStringList unpriced; // the names of the rows without a price, in grid order
    // A key of formula_text when a cost cannot be counted (too large).
    QString refusal;
    double dough_weight = 0.0; // grams, as the total shows it
    // Nothing while a row has no price: an unknown cost is never 0.
    std::optional<Money> batch;
    std::optional<Money> per_kilo;
    // What one piece of the order costs: its share of the dough mixed, the
    // bake and dividing losses included (a lost gram was still paid for).
    // Nothing without an order that stands.
    std::optional<Money> per_piece;
    // The dough the order mixes, at the same price a gram: the batch of a
    // sheet that shows the order's dough.
    std::optional<Money> order_batch;
};

// The cost of the dough on the grid: each row's amount at its price (per
// gram, millilitre or piece from the purchase unit), added up as money;
// per kilo = batch x 1000 / dough weight; per piece = batch x dough to mix
// / pieces / dough weight. The grid is the overall formula, so a
// pre-ferment's flour and water, taken from the flour and water rows, count
// once.
DoughCost cost_of_grid(const GridSnapshot &grid, const Catalogue &catalogue, const ConversionTable &conversions,
    const PriceList &prices, double starter_hydration, const OrderInput &order);

} // namespace corvalen
