#include "formula/production.h"

#include "catalogue/numbers.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace corvalen {

using namespace Qt::StringLiterals;
using Role = Composition::Role;

namespace {

// Temperatures a bakehouse meets, in degrees Celsius: flour from a cold
// store to a hot loft; anything beyond is a typing slip.
constexpr double COLDEST = -30.0;
constexpr double HOTTEST = 60.0;
// The heat ice takes up as it melts, in degrees of water of its weight.
constexpr double ICE_MELT = 80.0;

std::optional<double> typed(const QString &text)
{
    return read_number(text);
}

bool is_blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The lines a part of the build comes from, and how much of each it takes:
// in proportion to their grams, so the blend of flours stays the dough's.
std::vector<double> take_in_proportion(
    const BakersFormula &formula, const std::function<bool(const BakersFormula::Line &)> &from, double grams)
{
    double available = 0.0;
    for (const BakersFormula::Line &line : formula.lines) {
        if (from(line))
            available += line.grams;
    }
    std::vector<double> taken(formula.lines.size(), 0.0);
    if (!(available > 0.0))
        return taken;
    for (std::size_t i = 0; i < formula.lines.size(); ++i) {
        if (from(formula.lines[i]))
            taken[i] = grams * formula.lines[i].grams / available;
    }
    return taken;
}

double available_grams(const BakersFormula &formula, const std::function<bool(const BakersFormula::Line &)> &from)
{
    double sum = 0.0;
    for (const BakersFormula::Line &line : formula.lines) {
        if (from(line))
            sum += line.grams;
    }
    return sum;
}

bool is_flour(const BakersFormula::Line &line)
{
    return line.role == Role::Flour;
}

// The water row: a pourable liquid that is all water (not milk or cream).
bool is_water(const BakersFormula::Line &line)
{
    return line.role == Role::Liquid && line.water_share == 1.0;
}

// A salt row: an ingredient that is mostly salt.
bool is_salt(const BakersFormula::Line &line)
{
    return line.composition && line.composition->salt >= 0.5;
}

bool has_starter_row(const BakersFormula &formula)
{
    for (const BakersFormula::Line &line : formula.lines) {
        if (line.role == Role::Starter)
            return true;
    }
    return false;
}

// The final dough's own flour: what its flour rows still weigh.
double final_flour(const ProductionSplit &split)
{
    double flour = 0.0;
    for (const ProductionLine &line : split.lines) {
        if (line.kind == ProductionLine::Kind::Row && line.role == Role::Flour)
            flour += line.final_dough.value_or(0.0);
    }
    return flour;
}

// Each line's percentages of the pre-ferment's own flour and of the final
// dough's own flour, as published formulas print the two columns.
void add_column_percents(ProductionSplit &split)
{
    const double final_base = final_flour(split);
    const double preferment_base = split.built() ? split.flour : 0.0;
    for (ProductionLine &line : split.lines) {
        if (line.preferment && preferment_base > 0.0)
            line.preferment_percent = *line.preferment / preferment_base * 100.0;
        if (line.final_dough && final_base > 0.0)
            line.final_percent = *line.final_dough / final_base * 100.0;
    }
}

// The total line: the overall column is the dough weight the grid shows; the
// other two add up their own lines. Each column's total also as a
// percentage of its own flour.
void add_total(ProductionSplit &split, const BakersFormula &formula)
{
    double preferment = 0.0;
    double soaker = 0.0;
    double final_dough = 0.0;
    for (const ProductionLine &line : split.lines) {
        if (line.kind != ProductionLine::Kind::Preferment)
            preferment += line.preferment.value_or(0.0);
        soaker += line.soaker.value_or(0.0);
        final_dough += line.final_dough.value_or(0.0);
    }
    split.final_weight = final_dough;
    ProductionLine total;
    total.kind = ProductionLine::Kind::Total;
    total.overall = formula.dough_weight;
    total.percent = formula.percent_of_flour(formula.dough_weight);
    if (split.built())
        total.preferment = preferment;
    if (split.has_soaker()) {
        total.soaker = soaker;
        total.soaker_percent = soaker / split.soaked * 100.0;
    }
    total.final_dough = final_dough;
    split.lines.push_back(std::move(total));
    add_column_percents(split);
}

// A row that the build leaves as it is: in the overall formula and the
// final dough alike, its water counted in the final dough's. The overall
// formula's percentages are of the total flour, the pre-ferment's counted.
void add_unchanged_line(const BakersFormula &formula, std::size_t row, ProductionSplit &split)
{
    const BakersFormula::Line &line = formula.lines[row];
    ProductionLine out;
    out.row = static_cast<std::ptrdiff_t>(row);
    out.name = line.name;
    out.role = line.role;
    out.overall = line.grams;
    out.percent = formula.percent_of_flour(line.grams);
    out.final_dough = line.grams;
    out.unit_grams = line.unit_grams;
    if (is_water(line))
        split.final_water += line.grams;
    split.lines.push_back(std::move(out));
}

// The grid as it is: every column the same, no build.
void lines_as_grid(const BakersFormula &formula, ProductionSplit &split)
{
    for (std::size_t i = 0; i < formula.lines.size(); ++i)
        add_unchanged_line(formula, i, split);
}

ProductionSplit refuse(ProductionSplit split, const char16_t *key)
{
    split.refusal = QString::fromUtf16(key);
    return split;
}

// The build of the starter the grid holds, at that starter's hydration h:
// fresh flour f, its water f x h / 100 and f x seed / 100 of mother starter
// add up to the starter's weight, so f = starter / (1 + h / 100 + seed / 100).
// The grid's other rows stay as they are; one levain line stands for every
// starter row, named as the first.
ProductionSplit build_starter_row(const BakersFormula &formula, ProductionSplit split)
{
    split.from_starter_row = true;
    split.hydration = formula.starter_hydration;
    if (!(formula.has_flour()))
        return refuse(std::move(split), u"error_preferment_no_flour");
    split.share = formula.prefermented_flour / formula.total_flour * 100.0;
    double starter = 0.0;
    QString starter_name;
    for (std::size_t i = 0; i < formula.lines.size(); ++i) {
        const BakersFormula::Line &line = formula.lines[i];
        if (line.role == Role::Starter) {
            starter += line.grams;
            if (starter_name.isEmpty())
                starter_name = line.name;
            continue;
        }
        add_unchanged_line(formula, i, split);
    }
    const double seed = split.seed_percent;
    const double parts = 1.0 + split.hydration / 100.0 + seed / 100.0;
    split.flour = starter / parts;
    split.water = split.flour * split.hydration / 100.0;
    split.seed = split.flour * seed / 100.0;
    split.weight = starter;
    // The mother starter's flour and water stand on its own line.
    ProductionLine flour{ProductionLine::Kind::PrefermentFlour, {}, Role::Flour, split.flour,
        formula.percent_of_flour(split.flour), split.flour, {}};
    ProductionLine water{ProductionLine::Kind::PrefermentWater, {}, Role::Liquid, split.water,
        formula.percent_of_flour(split.water), split.water, {}};
    ProductionLine mother{ProductionLine::Kind::Seed, {}, Role::Starter, split.seed,
        formula.percent_of_flour(split.seed), split.seed, {}};
    ProductionLine levain{ProductionLine::Kind::Preferment, starter_name, Role::Starter, {}, {}, {}, starter};
    split.lines.insert(split.lines.end(), {flour, water, mother, levain});
    return split;
}

// The share of the flour a chosen build pre-ferments, above 0 and at most
// 100 %, and its hydration: a poolish 75 to 125 % (100 when left empty),
// a biga 40 to 60 % (the Italian stiff biga is 44-45 %), a levain anything
// above 0. A refusal key, or empty.
QString read_share_and_hydration(const PrefermentInput &input, ProductionSplit &split)
{
    const std::optional<double> share = typed(input.share);
    if (!share || !(*share > 0.0) || *share > 100.0)
        return u"error_share"_s;
    split.share = *share;
    const bool classic_poolish = input.kind == Preferment::Poolish && is_blank(input.hydration);
    const std::optional<double> hydration = classic_poolish ? 100.0 : typed(input.hydration);
    if (input.kind == Preferment::Poolish) {
        if (!hydration || *hydration < 75.0 || *hydration > 125.0)
            return u"error_poolish_hydration"_s;
    } else if (input.kind == Preferment::Biga) {
        if (!hydration || *hydration < 40.0 || *hydration > 60.0)
            return u"error_biga_hydration"_s;
    } else if (!hydration || !(*hydration > 0.0)) {
        return u"error_hydration"_s;
    }
    split.hydration = *hydration;
    return {};
}

// The yeast a poolish or biga is seeded with: the dough's own, fresh if it
// has some, else dry; none when the dough holds no yeast.
Composition::Yeast seed_yeast_of(const BakersFormula &formula)
{
    for (const Composition::Yeast kind : {Composition::Yeast::Fresh, Composition::Yeast::Dry}) {
        if (available_grams(formula, [kind](const auto &line) { return line.yeast == kind; }) > 0.0)
            return kind;
    }
    return Composition::Yeast::None;
}

// What a chosen build takes from the dough, in grams: its flour and water
// and, for a poolish, biga or pâte fermentée, its yeast; for a pâte
// fermentée its salt too.
struct Taken {
    double flour = 0.0;
    double water = 0.0;
    double yeast = 0.0;
    double salt = 0.0;
};

// Each grid row in three columns under a chosen build. The build takes its
// flour, water and yeast from the rows that hold them in proportion to their
// grams; the pre-ferment column shows what is weighed of the row for the
// build (a levain's fresh flour and water, its mother starter bringing the
// rest), the final dough what remains: the row's grams less what is taken.
void split_rows(const BakersFormula &formula, const Taken &taken,
    const std::function<bool(const BakersFormula::Line &)> &feeds,
    const std::function<bool(const BakersFormula::Line &)> &is_seed_yeast, ProductionSplit &split)
{
    const std::vector<double> flour_taken = take_in_proportion(formula, feeds, taken.flour);
    const std::vector<double> flour_weighed = take_in_proportion(formula, feeds, split.flour);
    const std::vector<double> water_taken = take_in_proportion(formula, is_water, taken.water);
    const std::vector<double> water_weighed = take_in_proportion(formula, is_water, split.water);
    const std::vector<double> yeast_taken = take_in_proportion(formula, is_seed_yeast, taken.yeast);
    const std::vector<double> salt_taken = take_in_proportion(formula, is_salt, taken.salt);
    for (std::size_t i = 0; i < formula.lines.size(); ++i) {
        const BakersFormula::Line &line = formula.lines[i];
        ProductionLine out;
        out.row = static_cast<std::ptrdiff_t>(i);
        out.name = line.name;
        out.role = line.role;
        out.overall = line.grams;
        out.percent = formula.percent_of_flour(line.grams);
        out.unit_grams = line.unit_grams;
        const double row_taken = flour_taken[i] + water_taken[i] + yeast_taken[i] + salt_taken[i];
        const double weighed = flour_weighed[i] + water_weighed[i] + yeast_taken[i] + salt_taken[i];
        // The part of the row the mother starter brings is on its line.
        if (row_taken > weighed) {
            out.overall = line.grams - (row_taken - weighed);
            out.percent = formula.percent_of_flour(*out.overall);
        }
        if (row_taken > 0.0)
            out.preferment = weighed;
        out.final_dough = line.grams - row_taken;
        if (is_water(line))
            split.final_water += line.grams - row_taken;
        split.lines.push_back(std::move(out));
    }
}

// A levain, poolish, biga or pâte fermentée built from the dough's own
// flour, water and yeast, and a pâte fermentée's salt. It holds flour = total flour x share / 100 and water = flour x
// hydration / 100, all taken from the dough's flour from the sack and its
// water row; a poolish or biga also yeast = flour x seed / 100 of the
// dough's yeast. A levain's mother starter, kept at the levain's hydration
// h, brings part of its flour and water: the fresh flour weighed is
// flour / (1 + seed / 100 x 100 / (100 + h)), with its water at h.
ProductionSplit build_chosen_preferment(
    const BakersFormula &formula, const PrefermentInput &input, ProductionSplit split)
{
    if (const QString refusal = read_share_and_hydration(input, split); !refusal.isEmpty()) {
        split.refusal = refusal;
        return split;
    }
    if (!formula.has_flour() || !(formula.flour_from_sack > 0.0))
        return refuse(std::move(split), u"error_preferment_no_flour");

    const double seed = split.seed_percent;
    const auto feeds = [&input](const BakersFormula::Line &line) {
        return is_flour(line)
            && (input.flours.empty()
                || std::find(input.flours.begin(), input.flours.end(), line.position) != input.flours.end());
    };
    Taken taken;
    taken.flour = formula.total_flour * split.share / 100.0;
    taken.water = taken.flour * split.hydration / 100.0;
    if (taken.flour > available_grams(formula, feeds) * (1.0 + 1e-12))
        return refuse(
            std::move(split), input.flours.empty() ? u"error_preferment_flour" : u"error_preferment_flours_picked");
    if (taken.water > available_grams(formula, is_water) * (1.0 + 1e-12))
        return refuse(std::move(split), u"error_preferment_water");

    const bool levain = input.kind == Preferment::Levain;
    const Composition::Yeast seed_yeast = levain ? Composition::Yeast::None : seed_yeast_of(formula);
    const auto is_seed_yeast = [seed_yeast](const BakersFormula::Line &line) {
        return seed_yeast != Composition::Yeast::None && line.yeast == seed_yeast;
    };
    if (!levain) {
        taken.yeast = taken.flour * seed / 100.0;
        if (taken.yeast > available_grams(formula, is_seed_yeast) * (1.0 + 1e-12))
            return refuse(std::move(split), u"error_preferment_yeast");
    }
    // An earlier dough was salted as this one is: its salt per flour.
    if (input.kind == Preferment::PateFermentee)
        taken.salt = available_grams(formula, is_salt) * taken.flour / formula.total_flour;

    split.flour = levain ? taken.flour / (1.0 + seed / 100.0 * 100.0 / (100.0 + split.hydration)) : taken.flour;
    split.water = split.flour * split.hydration / 100.0;
    split.seed = levain ? split.flour * seed / 100.0 : taken.yeast;
    split.weight = taken.flour + taken.water + taken.yeast + taken.salt;

    split.seed_yeast = seed_yeast;
    split_rows(formula, taken, feeds, is_seed_yeast, split);
    if (levain) {
        split.lines.push_back({ProductionLine::Kind::Seed, {}, Role::Starter, split.seed,
            formula.percent_of_flour(split.seed), split.seed, {}});
    }
    split.lines.push_back({ProductionLine::Kind::Preferment, {}, Role::Other, {}, {}, {}, split.weight});
    return split;
}

// Each pick names a soakable row the dough holds; the picked lines' places.
std::optional<std::vector<std::size_t>> soaked_rows(const BakersFormula &formula, const SoakerInput &input)
{
    std::vector<std::size_t> rows;
    const auto find = [&formula, &rows](const auto &is_it) {
        for (std::size_t i = 0; i < formula.lines.size(); ++i) {
            if (is_it(formula.lines[i]) && soakable(formula.lines[i])) {
                if (std::find(rows.begin(), rows.end(), i) == rows.end())
                    rows.push_back(i);
                return true;
            }
        }
        return false;
    };
    for (const qsizetype position : input.rows) {
        if (!find([position](const BakersFormula::Line &line) { return line.position == position; }))
            return std::nullopt;
    }
    for (const QString &name : input.free_rows) {
        if (!find([&name](const BakersFormula::Line &line) { return line.position < 0 && line.name == name; }))
            return std::nullopt;
    }
    return rows;
}

// The soaker: the picked rows whole, and water = their grams x water % /
// 100 taken from what the water rows still hold after the pre-ferment, in
// proportion. The final dough receives both as one line.
void add_soaker(const BakersFormula &formula, const SoakerInput &input, ProductionSplit &split)
{
    const auto refuse_soaker = [&split](const char16_t *key) {
        split.refusal = QString::fromUtf16(key);
        split.lines.clear();
    };
    const std::optional<std::vector<std::size_t>> rows = soaked_rows(formula, input);
    if (!rows)
        return refuse_soaker(u"error_soaker_rows");
    const std::optional<double> percent = is_blank(input.water) ? 100.0 : typed(input.water);
    if (!percent || !(*percent > 0.0) || *percent > 1000.0)
        return refuse_soaker(u"error_soaker_water_percent");
    double seeds = 0.0;
    for (const std::size_t row : *rows)
        seeds += formula.lines[row].grams;
    if (!(seeds > 0.0))
        return refuse_soaker(u"error_soaker_rows");
    const auto is_water_line = [&formula](const ProductionLine &line) {
        return line.kind == ProductionLine::Kind::Row && line.row >= 0
            && is_water(formula.lines[static_cast<std::size_t>(line.row)]);
    };
    double water_left = 0.0;
    for (const ProductionLine &line : split.lines) {
        if (is_water_line(line))
            water_left += line.final_dough.value_or(0.0);
    }
    const double water = seeds * *percent / 100.0;
    if (water > water_left * (1.0 + 1e-12))
        return refuse_soaker(u"error_soaker_water");
    for (ProductionLine &line : split.lines) {
        if (line.row >= 0 && std::find(rows->begin(), rows->end(), static_cast<std::size_t>(line.row)) != rows->end()) {
            line.soaker = line.final_dough;
            line.final_dough.reset();
        } else if (is_water_line(line) && line.final_dough) {
            const double taken = water * *line.final_dough / water_left;
            line.soaker = taken;
            *line.final_dough -= taken;
            split.final_water -= taken;
        }
        if (line.soaker)
            line.soaker_percent = *line.soaker / seeds * 100.0;
    }
    ProductionLine soaker;
    soaker.kind = ProductionLine::Kind::Soaker;
    soaker.final_dough = seeds + water;
    split.lines.push_back(soaker);
    split.soaked = seeds;
    split.soaker_water = water;
    split.soaker_water_percent = *percent;
}

} // namespace

bool soakable(const BakersFormula::Line &line)
{
    const bool kind = line.role == Role::Other || line.role == Role::Inclusion;
    // Eggs and other liquids are no seeds; salt and yeast keep their own jobs.
    return kind && line.yeast == Composition::Yeast::None && !is_salt(line) && line.water_share < 0.5;
}

OrderPlan plan_order(const OrderInput &input)
{
    OrderPlan plan;
    plan.asked = !is_blank(input.pieces) || !is_blank(input.piece_weight);
    if (!plan.asked)
        return plan;
    auto refuse_order = [&plan](const char16_t *key) {
        plan.refusal = QString::fromUtf16(key);
        return plan;
    };
    const std::optional<double> pieces = typed(input.pieces);
    if (!pieces || !(*pieces > 0.0))
        return refuse_order(u"error_pieces");
    // Half a loaf is not baked: 0.5 pieces, or 1e-320, is a slip.
    if (std::floor(*pieces) != *pieces)
        return refuse_order(u"error_pieces_whole");
    const std::optional<double> weight = typed(input.piece_weight);
    if (!weight || !(*weight > 0.0))
        return refuse_order(u"error_piece_weight");
    // An empty loss field is no loss.
    const std::optional<double> bake_loss = is_blank(input.bake_loss) ? 0.0 : typed(input.bake_loss);
    const std::optional<double> dividing_loss = is_blank(input.dividing_loss) ? 0.0 : typed(input.dividing_loss);
    for (const std::optional<double> &loss : {bake_loss, dividing_loss}) {
        if (!loss || *loss < 0.0)
            return refuse_order(u"error_loss_negative");
        if (!(*loss < 100.0))
            return refuse_order(u"error_loss_whole");
    }
    const double per_piece = input.weighed_as == PieceWeight::Baked ? *weight / (1.0 - *bake_loss / 100.0) : *weight;
    const double to_mix = *pieces * per_piece / (1.0 - *dividing_loss / 100.0);
    if (!std::isfinite(per_piece) || !std::isfinite(to_mix))
        return refuse_order(u"error_order_too_large");
    if (to_mix > LARGEST_DOUGH_GRAMS)
        return refuse_order(u"error_order_beyond_a_day");
    plan.dough_per_piece = per_piece;
    plan.dough_to_mix = to_mix;
    return plan;
}

PrefermentDefaults preferment_defaults(Preferment kind)
{
    // A levain fed 1:5:5 at 100 %; a poolish with a trace of yeast for a
    // night; a stiff biga with 1 % for 16 hours in the cool.
    switch (kind) {
    case Preferment::Levain:
        return {20.0, 100.0, 20.0};
    case Preferment::Poolish:
        return {30.0, 100.0, 0.1};
    case Preferment::Biga:
        return {50.0, 55.0, 1.0};
    case Preferment::PateFermentee:
        // A piece of yesterday's dough, about a fifth of the flour.
        return {20.0, 65.0, 1.0};
    case Preferment::None:
        break;
    }
    return {};
}

ProductionSplit split_production(const BakersFormula &formula, const PrefermentInput &input, const SoakerInput &soaker)
{
    ProductionSplit split;
    split.kind = input.kind;
    const bool starter_row = has_starter_row(formula);
    split.with_preferment = input.kind != Preferment::None || starter_row;
    // A starter hydration that does not read leaves no split of the starter.
    if (!std::isfinite(formula.starter_hydration) || formula.starter_hydration < 0.0)
        return refuse(std::move(split), u"error_hydration");
    if (!formula.finite())
        return refuse(std::move(split), u"error_dough_too_large");

    if (input.kind == Preferment::None) {
        lines_as_grid(formula, split);
    } else {
        if (starter_row && input.kind != Preferment::Levain)
            return refuse(std::move(split), u"error_starter_is_levain");
        const std::optional<double> seed = typed(input.seed);
        if (!seed || *seed < 0.0)
            return refuse(std::move(split), u"error_seed");
        split.seed_percent = *seed;
        split = starter_row ? build_starter_row(formula, std::move(split))
                            : build_chosen_preferment(formula, input, std::move(split));
        if (!split.refusal.isEmpty())
            return split;
    }
    if (!soaker.empty())
        add_soaker(formula, soaker, split);
    if (split.refusal.isEmpty())
        add_total(split, formula);
    return split;
}

WaterTemperature water_temperature(const TemperatureInput &input, bool with_preferment, double water_grams)
{
    WaterTemperature result;
    result.factor = with_preferment ? 4 : 3;
    auto refuse_temperature = [&result](const char16_t *key) {
        result.refusal = QString::fromUtf16(key);
        return result;
    };
    const std::optional<double> desired = typed(input.desired);
    if (!desired || !(*desired > 0.0) || *desired > 45.0)
        return refuse_temperature(u"error_desired");
    double others = 0.0;
    for (const QString *text : {&input.flour, &input.room}) {
        const std::optional<double> degrees = typed(*text);
        if (!degrees || *degrees < COLDEST || *degrees > HOTTEST)
            return refuse_temperature(u"error_temperature");
        others += *degrees;
    }
    if (with_preferment) {
        const std::optional<double> degrees = typed(input.preferment);
        if (!degrees || *degrees < COLDEST || *degrees > HOTTEST)
            return refuse_temperature(u"error_temperature");
        others += *degrees;
    }
    const std::optional<double> friction = typed(input.friction);
    if (!friction || *friction < 0.0 || *friction > 40.0)
        return refuse_temperature(u"error_friction");
    std::optional<double> tap;
    if (!is_blank(input.tap)) {
        tap = typed(input.tap);
        if (!tap || *tap < 0.0 || *tap > HOTTEST)
            return refuse_temperature(u"error_tap");
    }

    result.base = result.factor * *desired;
    result.water = result.base - others - *friction;
    if (!(result.water < 100.0))
        return refuse_temperature(u"error_water_too_hot");
    const bool needs_ice = tap && result.water < *tap && water_grams > 0.0;
    if (!needs_ice) {
        // Water below 0 °C is ice: without ice worked out, no such water.
        if (result.water < 0.0)
            return refuse_temperature(u"error_water_below_zero");
        return result;
    }
    const double ice = water_grams * (*tap - result.water) / (*tap + ICE_MELT);
    if (ice > water_grams)
        return refuse_temperature(u"error_too_cold");
    result.ice = ice;
    result.tap_water = water_grams - ice;
    return result;
}

double default_dough_temperature(const QString &kind)
{
    // Laminated and short doughs are kept cool so the butter stays in its
    // layers; yeasted doughs ferment best warm, a rye sourdough warmer still.
    if (kind == u"puff pastry"_s || kind == u"savoury pastry"_s || kind == u"sweet pastry"_s)
        return 18.0;
    if (kind == u"laminated yeast"_s)
        return 22.0;
    if (kind == u"enriched"_s)
        return 24.0;
    if (kind == u"rye"_s)
        return 29.0;
    if (kind == u"batter"_s || kind == u"sponge"_s || kind == u"choux"_s)
        return 22.0;
    return 25.0; // bread, waffle, or a dough no recipe named
}

double default_friction(const QString &kind)
{
    // A détrempe or a short paste is mixed two or three minutes; a laminated
    // yeast dough a little longer; a bread is kneaded to full development.
    if (kind == u"puff pastry"_s || kind == u"savoury pastry"_s || kind == u"sweet pastry"_s)
        return 3.0;
    if (kind == u"laminated yeast"_s)
        return 7.0;
    return 12.0;
}

std::optional<FinalLoads> final_dough_loads(const ProductionSplit &split, double capacity_kg)
{
    if (!split.refusal.isEmpty())
        return std::nullopt;
    double in_mixer = 0.0;
    for (const ProductionLine &line : split.lines) {
        if (line.kind != ProductionLine::Kind::Total && line.role != Role::RollIn)
            in_mixer += line.final_dough.value_or(0.0);
    }
    const std::optional<int> loads = mixer_loads(in_mixer, capacity_kg);
    if (!loads)
        return std::nullopt;
    FinalLoads plan;
    plan.loads = *loads;
    double roll_in = 0.0;
    for (const ProductionLine &line : split.lines) {
        if (line.kind != ProductionLine::Kind::Total && line.role == Role::RollIn)
            roll_in += line.final_dough.value_or(0.0);
    }
    // Each load's base dough is one laminating block.
    if (roll_in > 0.0)
        plan.roll_in_per_block = roll_in / *loads;
    for (const ProductionLine &line : split.lines) {
        if (line.kind == ProductionLine::Kind::Total || line.role == Role::RollIn || !line.final_dough)
            plan.per_load.emplace_back();
        else
            plan.per_load.emplace_back(*line.final_dough / *loads);
    }
    return plan;
}

std::optional<PiecesPerLoad> pieces_per_load(const Production &production, const OrderInput &order)
{
    if (!production.order.ready() || !production.loads)
        return std::nullopt;
    // The order stands: its pieces are whole, and at most ten tonnes of them.
    const auto pieces = static_cast<qint64>(read_number(order.pieces).value_or(0.0));
    const qint64 loads = production.loads->loads;
    return PiecesPerLoad{pieces / loads, (pieces + loads - 1) / loads};
}

Production compute_production(const BakersFormula &formula, const ProductionInput &input)
{
    Production production;
    production.order = plan_order(input.order);
    const bool scaled = production.order.ready() && formula.finite() && formula.dough_weight > 0.0;
    production.dough = scaled ? scaled_formula(formula, production.order.dough_to_mix / formula.dough_weight) : formula;
    production.split = split_production(production.dough, input.preferment, input.soaker);
    const ProductionSplit &split = production.split;
    const double water = split.refusal.isEmpty() ? split.final_water : 0.0;
    production.temperature = water_temperature(input.temperature, split.with_preferment, water);
    WaterTemperature &t = production.temperature;
    // A batter is whisked or boiled, not kneaded to a temperature; a dough
    // without water has no water to warm or cool.
    const auto not_worked = [&t](const char16_t *key) {
        WaterTemperature none;
        none.not_worked = QString::fromUtf16(key);
        none.factor = t.factor;
        t = none;
    };
    if (!production.dough.is_dough)
        not_worked(u"water_not_dough");
    else if (split.refusal.isEmpty() && !(split.final_water > 0.0))
        not_worked(u"water_none");
    for (const BakersFormula::Line &line : production.dough.lines) {
        const bool other_liquid = line.role == Role::Liquid ? !is_water(line) : line.water_share >= 0.5;
        t.cold_liquids = t.cold_liquids || (other_liquid && line.role != Role::Starter && line.role != Role::RollIn);
    }
    if (const std::optional<double> capacity = read_number(input.mixer_capacity))
        production.loads = final_dough_loads(split, *capacity);
    if (production.loads && t.refusal.isEmpty() && t.ice) {
        production.loads->ice = *t.ice / production.loads->loads;
        production.loads->tap_water = *t.tap_water / production.loads->loads;
    }
    return production;
}

} // namespace corvalen
