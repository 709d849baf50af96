/*
 * Works out what a dough costs from the amounts on the grid and a price list, and reads and writes
 * the money and price texts around it. One walk over the grid gives each filled row a line and
 * gathers what flour and water cost by the gram; a second pass costs starters without a price from
 * those figures, and the batch, shares, per-kilo and per-piece figures come last. A missing price
 * or a cost too large leaves results empty instead of 0. Nothing is kept between calls.
 */
#include "formula/costs.h"

#include "catalogue/languages.h"
#include "catalogue/numbers.h"
#include "formula/bakers_formula.h"
#include "weights/weights.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

constexpr int MONEY_DECIMALS = 6;

// What one gram, millilitre or piece costs at this price, in millionths.
long double price_per_unit(const Price &price)
{
    // 18.40 for 25 kg is 18'400'000 / (25 x 1000) = 736 millionths a gram. The quantity divides,
    // so callers ask price_fits first.
    const bool thousand = price.unit == PriceUnit::Kilogram || price.unit == PriceUnit::Litre;
    return static_cast<long double>(price.amount) / (static_cast<long double>(price.quantity) * (thousand ? 1000 : 1));
}

// A figure of money as counted, or nothing when it is beyond LARGEST_COST.
std::optional<Money> counted(long double amount)
{
    // Negating the whole range also refuses NaN, which fails both comparisons; llround gets only
    // figures that fit 64 bits.
    if (!(amount >= 0.0L && amount <= static_cast<long double>(LARGEST_COST)))
        return std::nullopt;
    return static_cast<Money>(std::llround(amount));
}

// The pointer leads into the price list's own maps and holds only while that entry stays. Whether
// the price fits the row's unit is still to be checked.
const Price *price_of(const GridRow &row, const PriceList &prices)
{
    if (row.is_extra()) {
        const auto found = prices.free_rows.find(row.name.trimmed());
        return found == prices.free_rows.end() ? nullptr : &found->second;
    }
    const auto found = prices.rows.find(row.position);
    return found == prices.rows.end() ? nullptr : &found->second;
}

std::optional<Composition> composition_of(const GridRow &row, const Catalogue &catalogue)
{
    // A negative position becomes a huge unsigned number in the cast, so one comparison guards
    // both ends.
    if (row.is_extra() || std::size_t(row.position) >= catalogue.COMPOSITIONS.size())
        return std::nullopt;
    return catalogue.COMPOSITIONS[std::size_t(row.position)];
}

// What the starter's own flour and water cost by the gram: the flour at the
// flour rows' price, weighted by what each row weighs, the water at the
// water row's. Nothing for either when a row it depends on has no price.
struct PartPrices {
    long double flour_cost = 0.0L;
    double flour_grams = 0.0;
    bool flour_unpriced = false;
    std::optional<long double> water_per_gram;

    [[nodiscard]] std::optional<long double> flour_per_gram() const
    {
        // One flour row without a price leaves the average unknown rather than too low. 600 g at
        // 736 and 400 g at 1'000 millionths give 841'600 / 1'000 = 841.6 a gram.
        if (flour_unpriced || !(flour_grams > 0.0))
            return std::nullopt;
        return flour_cost / flour_grams;
    }
};

// Called also for rows without an amount: an empty water row can still price the starter's water,
// while a flour row counts only when it weighs something.
void note_part_price(PartPrices &parts, const GridRow &row, const Composition &composition, const Price *price,
    RowUnit unit, double grams, const ConversionTable &conversions)
{
    const bool priced = price && price_fits(*price, unit);
    if (composition.role == Composition::Role::Flour && grams > 0.0) {
        parts.flour_grams += grams;
        if (priced)
            parts.flour_cost += price_per_unit(*price) * read_value(row.amount_text);
        else
            parts.flour_unpriced = true;
    }
    // Only a liquid that is wholly water sets this price, and the last priced one counts. Dividing
    // by the row's conversion factor turns a price per unit into one per gram.
    if (composition.role == Composition::Role::Liquid && composition.water == 1.0 && priced) {
        const double factor = conversions.value(row.row_key(), 1.0);
        if (factor > 0.0)
            parts.water_per_gram = price_per_unit(*price) / factor;
    }
}

// Needs every line finished, starters included; the first line without a cost ends it with the
// batch still empty. A batch of 736'000 for 1'600 g of dough is 460 a gram, so 460'000 a kilo; an
// order mixing 3'200 g for 4 pieces then costs 1'472'000, or 368'000 a piece.
void add_up(DoughCost &cost, const OrderInput &order)
{
    long double batch = 0.0L;
    for (const CostLine &line : cost.lines) {
        if (!line.cost)
            return;
        batch += static_cast<long double>(*line.cost);
    }
    cost.batch = counted(batch);
    if (!cost.batch) {
        cost.refusal = u"error_cost_too_large"_s;
        return;
    }
    for (CostLine &line : cost.lines) {
        // When all prices are 0 the batch is 0 too, and the shares stay empty instead of dividing
        // by it.
        if (*cost.batch > 0)
            line.share = 100.0 * static_cast<double>(*line.cost) / static_cast<double>(*cost.batch);
    }
    if (!(cost.dough_weight > 0.0) || !std::isfinite(cost.dough_weight))
        return;
    const long double per_gram = static_cast<long double>(*cost.batch) / cost.dough_weight;
    cost.per_kilo = counted(per_gram * 1000);
    const OrderPlan plan = plan_order(order);
    const std::optional<double> pieces = read_number(order.pieces);
    if (plan.ready() && pieces && *pieces > 0.0) {
        cost.order_batch = counted(per_gram * plan.dough_to_mix);
        cost.per_piece = counted(per_gram * plan.dough_to_mix / *pieces);
    }
}

} // namespace

// Gathers the digits as one whole number, so no binary fraction comes in, then pads it to six
// decimals. "0,25" leaves amount 25 with decimals 2, and four more tens make 250'000. "5." and
// ".5" read; a lone point does not.
std::optional<Money> read_money(QStringView text)
{
    const QStringView typed = text.trimmed();
    Money amount = 0;
    int decimals = -1; // -1 before the point
    bool digit = false;
    for (const QChar c : typed) {
        if (c == u'.' || c == u',') {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digit = true;
        if (decimals >= 0 && ++decimals > MONEY_DECIMALS)
            return std::nullopt;
        amount = amount * 10 + (c.unicode() - u'0');
        // Tested at each digit, so the next times ten starts from at most 10^13 and cannot
        // overflow 64 bits.
        if (amount > LARGEST_PRICE * 10) // the digits still to come can only grow it
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    // Padding stops once the limit is passed, so it cannot overflow either; "2000000" reaches 2 x
    // 10^12 and is refused below.
    for (int place = std::max(decimals, 0); place < MONEY_DECIMALS && amount <= LARGEST_PRICE; ++place)
        amount *= 10;
    if (amount > LARGEST_PRICE)
        return std::nullopt;
    return amount;
}

QString money_text(Money amount)
{
    const bool negative = amount < 0;
    // Half-up, away from zero: 0.005 is 0.01.
    const Money cents = (std::abs(amount) + MONEY_PER_UNIT / 200) / (MONEY_PER_UNIT / 100);
    // The cents come from the absolute amount, so the sign is put back here, but not on an amount
    // that rounds to 0.00. 18'404'999 gives "18.40", 18'405'000 gives "18.41".
    return (negative && cents > 0 ? u"-"_s : QString()) + QString::number(cents / 100) + u'.'
        + QString::number(cents % 100).rightJustified(2, u'0');
}

QString money_figure(const QString &currency, Money amount)
{
    return currency.isEmpty() ? money_text(amount) : currency + u' ' + money_text(amount);
}

QString exact_money_text(Money amount)
{
    // 73'600 is padded to "073600" first, as without the leading zero it would read as 0.736;
    // trimming then leaves "0736". Expects an amount of 0 or more.
    QString decimals = QString::number(amount % MONEY_PER_UNIT).rightJustified(MONEY_DECIMALS, u'0');
    while (decimals.size() > 2 && decimals.endsWith(u'0'))
        decimals.chop(1);
    return QString::number(amount / MONEY_PER_UNIT) + u'.' + decimals;
}

RowUnit unit_of_row_name(QStringView key_name)
{
    const QStringView name = key_name.trimmed();
    if (name.endsWith(u"(g)", Qt::CaseInsensitive))
        return RowUnit::Gram;
    if (name.endsWith(u"(ml)", Qt::CaseInsensitive))
        return RowUnit::Millilitre;
    return RowUnit::Piece;
}

// The order counts: read_price_texts takes the first unit when none is given, and the costs page
// offers it first.
std::vector<PriceUnit> price_units_for(RowUnit unit)
{
    switch (unit) {
    case RowUnit::Gram:
        return {PriceUnit::Kilogram, PriceUnit::Gram};
    case RowUnit::Millilitre:
        return {PriceUnit::Litre, PriceUnit::Millilitre};
    case RowUnit::Piece:
        break;
    }
    return {PriceUnit::Piece};
}

bool price_fits(const Price &price, RowUnit unit)
{
    const std::vector<PriceUnit> units = price_units_for(unit);
    // NaN fails these comparisons too. Costing relies on this test to keep the divisor in
    // price_per_unit above 0.
    return std::find(units.begin(), units.end(), price.unit) != units.end() && price.quantity > 0.0
        && price.quantity <= LARGEST_PURCHASE && price.amount >= 0 && price.amount <= LARGEST_PRICE;
}

// Not translated: read_price_texts matches these words letter for letter, so a changed word makes
// files with the old one fail with Fault::Unit.
const char *price_unit_word(PriceUnit unit)
{
    switch (unit) {
    case PriceUnit::Gram:
        return "g";
    case PriceUnit::Kilogram:
        return "kg";
    case PriceUnit::Millilitre:
        return "ml";
    case PriceUnit::Litre:
        return "l";
    case PriceUnit::Piece:
        break;
    }
    return "piece";
}

PriceReading read_price_texts(const char *amount, const char *quantity, const char *unit, RowUnit row_unit)
{
    using Fault = PriceReading::Fault;
    // The data files' number rule: a point, never a comma.
    const std::optional<Money> read
        = amount && !std::strchr(amount, ',') ? read_money(QString::fromUtf8(amount)) : std::nullopt;
    if (!read)
        return {std::nullopt, Fault::Amount};
    Price price{*read, 1.0, price_units_for(row_unit).front()};
    if (quantity) {
        const std::optional<double> per = read_data_number(QString::fromUtf8(quantity));
        if (!per || !(*per > 0.0) || *per > LARGEST_PURCHASE)
            return {std::nullopt, Fault::Quantity};
        price.quantity = *per;
    }
    if (unit) {
        bool known = false;
        for (const PriceUnit each :
            {PriceUnit::Gram, PriceUnit::Kilogram, PriceUnit::Millilitre, PriceUnit::Litre, PriceUnit::Piece}) {
            if (std::strcmp(unit, price_unit_word(each)) == 0) {
                price.unit = each;
                known = true;
            }
        }
        if (!known)
            return {std::nullopt, Fault::Unit};
    }
    // Amount and quantity are within their limits by now, so only the unit can fail, such as a
    // kilo price for a row counted in pieces.
    if (!price_fits(price, row_unit))
        return {std::nullopt, Fault::UnitNotFit};
    return {price, Fault::None};
}

DoughCost cost_of_grid(const GridSnapshot &grid, const Catalogue &catalogue, const ConversionTable &conversions,
    const PriceList &prices, double starter_hydration, const OrderInput &order)
{
    DoughCost cost;
    cost.currency = prices.currency;
    cost.dough_weight = total_weight(grid, conversions);
    const NameList *keys = catalogue.INGREDIENTS.find(KEY_LANGUAGE);
    PartPrices parts;
    std::vector<double> starter_grams(grid.rows.size(), 0.0);
    for (const GridRow &row : grid.rows) {
        const double amount = read_value(row.amount_text);
        const bool known = !row.is_extra() && keys && row.position < keys->size();
        // Read from the key language's name, whatever language the grid shows; a free row or an
        // unknown position counts in grams.
        const RowUnit unit = known ? unit_of_row_name(keys->at(row.position)) : RowUnit::Gram;
        const Price *price = price_of(row, prices);
        const std::optional<Composition> composition = composition_of(row, catalogue);
        const double grams = row_weight(amount, conversions, row.row_key());
        if (composition)
            note_part_price(parts, row, *composition, price, unit, grams, conversions);
        if (!(amount > 0.0))
            continue;
        CostLine line{row.name, row.position, unit, amount, {}, {}, false, {}};
        if (price && price_fits(*price, unit)) {
            line.price = *price;
            line.cost = counted(price_per_unit(*price) * amount);
            if (!line.cost)
                cost.refusal = u"error_cost_too_large"_s;
        } else if (composition && composition->role == Composition::Role::Starter) {
            line.costed_by_parts = true; // costed once every flour row is seen
            // The line is not added yet, so the size is the index it will get. There are never
            // more lines than grid rows, so the slot exists.
            starter_grams[cost.lines.size()] = grams;
        }
        cost.lines.push_back(std::move(line));
    }
    // A starter is the baker's own flour and water: at their prices.
    for (std::size_t i = 0; i < cost.lines.size(); ++i) {
        CostLine &line = cost.lines[i];
        if (!line.costed_by_parts)
            continue;
        const StarterSplit split = split_starter(starter_grams[i], starter_hydration);
        const std::optional<long double> flour = parts.flour_per_gram();
        // A split of 100 g flour and 100 g water at 736 and 2 millionths a gram costs 73'800. With
        // either price missing the line drops its flag and counts as unpriced.
        if (flour && parts.water_per_gram && std::isfinite(split.flour))
            line.cost = counted(*flour * split.flour + *parts.water_per_gram * split.water);
        else
            line.costed_by_parts = false;
    }
    for (const CostLine &line : cost.lines) {
        // A cost too large is empty as well; without the test for a refusal that row would be
        // named as lacking a price.
        if (!line.cost && cost.refusal.isEmpty())
            cost.unpriced << line.name;
    }
    if (cost.refusal.isEmpty())
        add_up(cost, order);
    return cost;
}

} // namespace corvalen
