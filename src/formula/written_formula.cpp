#include "formula/written_formula.h"

#include "catalogue/numbers.h"
#include "weights/weights.h"

#include <algorithm>
#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;
using Role = Composition::Role;

namespace {

// A typed percentage this close to the one a single flour row must make is
// that one: the window shows one decimal.
constexpr double SAME_PERCENT = 0.05;

Role role_of(const WrittenRow &row, const Catalogue &catalogue)
{
    const std::optional<Composition> composition = row_composition(row, catalogue);
    return composition ? composition->role : Role::Other;
}

// The flour a row brings besides the flour rows and the starter, as the
// formula counts it: nothing from roll-in and inclusions.
double own_flour_share(const WrittenRow &row, const Catalogue &catalogue)
{
    const std::optional<Composition> composition = row_composition(row, catalogue);
    if (!composition)
        return 0.0;
    switch (composition->role) {
    case Role::Flour:
    case Role::Starter:
    case Role::RollIn:
    case Role::Inclusion:
        return 0.0;
    default:
        return composition->flour;
    }
}

// The sums a formula's percentages make, each against the flour rows.
struct FlourSums {
    double sack = 0.0; // the flour rows
    double starter = 0.0; // the starter rows
    double starter_flour = 0.0; // the starter's own flour
    double others = 0.0; // the flour other rows bring
    double all = 0.0; // every row: the dough
    [[nodiscard]] double total() const { return sack + starter_flour + others; }
};

FlourSums flour_sums(const WrittenFormula &formula, const Catalogue &catalogue)
{
    FlourSums sums;
    for (const WrittenRow &row : formula.rows) {
        switch (role_of(row, catalogue)) {
        case Role::Flour:
            sums.sack += row.percent;
            break;
        case Role::Starter:
            sums.starter += row.percent;
            break;
        default:
            sums.others += row.percent * own_flour_share(row, catalogue);
            break;
        }
        sums.all += row.percent;
    }
    if (sums.starter > 0.0)
        sums.starter_flour = split_starter(sums.starter, formula.starter_hydration).flour;
    return sums;
}

bool same_row(const WrittenRow &a, const WrittenRow &b)
{
    if (a.is_free() != b.is_free())
        return false;
    if (!a.is_free())
        return a.position == b.position;
    if (!a.extra_key.isEmpty() || !b.extra_key.isEmpty())
        return a.extra_key == b.extra_key;
    return a.name == b.name;
}

// Grid order: the ingredient rows by place, then the free rows as they came.
bool goes_before(const WrittenRow &a, const WrittenRow &b)
{
    if (a.is_free() || b.is_free())
        return !a.is_free() && b.is_free();
    return a.position < b.position;
}

void drop_empty_rows(WrittenFormula &formula)
{
    std::erase_if(formula.rows, [](const WrittenRow &row) { return !(row.percent > 0.0); });
}

} // namespace

std::optional<Composition> row_composition(const WrittenRow &row, const Catalogue &catalogue)
{
    if (row.is_free())
        return row.composition;
    const auto position = static_cast<std::size_t>(row.position);
    return position < catalogue.COMPOSITIONS.size() ? catalogue.COMPOSITIONS[position] : std::nullopt;
}

double percent_as_written(double percent)
{
    if (!std::isfinite(percent))
        return percent;
    const double places = std::abs(percent) < 1.0 ? 1000.0 : 100.0;
    const double rounded = std::round(percent * places) / places;
    return rounded == 0.0 || !std::isfinite(rounded) ? percent : rounded;
}

std::optional<WrittenFormula> written_formula_of(const BakersFormula &formula)
{
    if (!formula.has_flour() || !formula.finite())
        return std::nullopt;
    WrittenFormula written;
    written.kind = formula.kind;
    written.starter_hydration = formula.starter_hydration;
    written.basis = MakeBasis::Flour;
    written.amount = formula.total_flour;
    for (const BakersFormula::Line &line : formula.lines) {
        if (!line.percent)
            return std::nullopt; // a starter without flour from the sack
        WrittenRow row{line.position, line.name, *line.percent, {}, line.extra_key};
        if (row.is_free())
            row.composition = line.composition;
        written.rows.push_back(std::move(row));
    }
    return written;
}

FormulaGrams grams_of(const WrittenFormula &formula, const Catalogue &catalogue)
{
    const double hydration = formula.starter_hydration;
    if (!std::isfinite(hydration) || !(hydration >= 0.0))
        return {u"error_starter_hydration"_s, {}};
    if (hydration > LARGEST_STARTER_HYDRATION)
        return {u"error_starter_too_wet"_s, {}, QString::number(LARGEST_STARTER_HYDRATION)};
    for (const WrittenRow &row : formula.rows) {
        if (!std::isfinite(row.percent) || row.percent > LARGEST_PERCENT)
            return {u"error_percent_too_large"_s, {}, row.name, QString::number(LARGEST_PERCENT)};
    }
    const FlourSums sums = flour_sums(formula, catalogue);
    const double total = sums.total();
    if (!(sums.sack > 0.0) || !std::isfinite(total) || !std::isfinite(sums.all))
        return {u"error_no_flour"_s, {}};

    // Grams per percent, from what is to be made: the total flour counts
    // the starter's flour and any row's own beside the flour rows.
    double per_percent = 0.0;
    switch (formula.basis) {
    case MakeBasis::Flour:
        per_percent = formula.amount / total;
        break;
    case MakeBasis::Dough:
    case MakeBasis::Order: {
        double dough = formula.amount;
        if (formula.basis == MakeBasis::Order) {
            const OrderPlan order = plan_order(formula.production.order);
            if (!order.ready())
                return {order.refusal.isEmpty() ? u"error_no_order"_s : order.refusal, {}};
            dough = order.dough_to_mix;
        }
        per_percent = dough / sums.all;
        break;
    }
    }
    const FormulaGrams beyond_a_day{u"error_dough_beyond_day"_s, {}, QString::number(LARGEST_DOUGH_GRAMS / 1000.0)};
    if (std::isinf(per_percent))
        return beyond_a_day;
    if (!std::isfinite(per_percent) || !(per_percent > 0.0))
        return {u"error_make_amount"_s, {}};

    FormulaGrams result;
    result.grams.reserve(formula.rows.size());
    double dough = 0.0;
    bool flour_shows = false;
    for (const WrittenRow &row : formula.rows) {
        const double grams = row.percent * per_percent;
        dough += grams;
        if (!std::isfinite(grams) || !(dough <= LARGEST_DOUGH_GRAMS))
            return beyond_a_day;
        // The grid shows two decimals: flour below them is no flour at all.
        flour_shows = flour_shows || (role_of(row, catalogue) == Role::Flour && round2(grams) > 0.0);
        result.grams.push_back(grams);
    }
    if (!flour_shows)
        return {u"error_dough_too_small"_s, {}};
    return result;
}

std::optional<WrittenFormula> on_flour_basis(WrittenFormula formula, const Catalogue &catalogue)
{
    const double sack = flour_sums(formula, catalogue).sack;
    if (!(sack > 0.0) || !std::isfinite(sack))
        return std::nullopt;
    // A flour so small that the factor overflows still keeps the flour rows
    // at their share of 100 %: only what no dough holds grows past bounds.
    const double factor = 100.0 / sack;
    for (WrittenRow &row : formula.rows)
        row.percent = std::isfinite(factor) ? row.percent * factor : row.percent / sack * 100.0;
    return formula;
}

std::optional<WrittenFormula> from_total_flour_basis(WrittenFormula formula, const Catalogue &catalogue)
{
    // There every row but the starter read against the total flour, and the
    // starter against the flour rows: the flour rows made less than 100 %
    // by the flour of the starter and of the other rows.
    const FlourSums sums = flour_sums(formula, catalogue);
    if (!(sums.sack > 0.0) || !std::isfinite(sums.sack))
        return std::nullopt;
    for (WrittenRow &row : formula.rows) {
        if (role_of(row, catalogue) != Role::Starter)
            row.percent = row.percent / sums.sack * 100.0;
    }
    return formula;
}

FormulaEdit with_percent(
    const WrittenFormula &formula, const WrittenRow &row, double percent, const Catalogue &catalogue)
{
    if (!std::isfinite(percent) || percent < 0.0)
        return {u"error_percent_value"_s, formula};
    FormulaEdit edit{{}, formula};
    std::vector<WrittenRow> &rows = edit.formula.rows;
    auto typed = std::find_if(rows.begin(), rows.end(), [&row](const WrittenRow &r) { return same_row(r, row); });
    if (typed == rows.end()) {
        if (percent == 0.0)
            return edit;
        WrittenRow added = row;
        added.percent = 0.0;
        typed = rows.insert(std::upper_bound(rows.begin(), rows.end(), added, goes_before), added);
    }
    const Role role = role_of(*typed, catalogue);
    const double before = typed->percent;
    typed->percent = percent;

    const double sack = flour_sums(edit.formula, catalogue).sack;
    if (role == Role::Flour) {
        // The other flour rows make the rest of the 100 %, in proportion.
        const double others = sack - percent;
        if (!(others > 0.0)) {
            // A single flour row is the whole flour: a first one takes it
            // whatever is typed, a lone one cannot be changed.
            if (percent == 0.0)
                return {u"error_flour_first"_s, formula};
            if (before != 0.0 && std::abs(percent - 100.0) > SAME_PERCENT)
                return {u"error_single_flour"_s, formula};
            typed->percent = 100.0;
        } else {
            if (percent > 100.0 + SAME_PERCENT)
                return {u"error_flour_over"_s, formula};
            typed->percent = std::min(percent, 100.0);
            const double rest = 100.0 - typed->percent;
            for (WrittenRow &other : rows) {
                if (&other != &*typed && role_of(other, catalogue) == Role::Flour)
                    other.percent *= rest / others;
            }
        }
    } else if (!(sack > 0.0)) {
        // Every other row is a share of the flour rows and leaves them as
        // they are.
        return {u"error_flour_first"_s, formula};
    }
    drop_empty_rows(edit.formula);
    return edit;
}

FormulaWrites formula_writes(const WrittenFormula &formula, const std::vector<double> &grams, const GridSnapshot &grid,
    const ConversionTable &conversions)
{
    FormulaWrites result;
    // Free rows keep their own row; the others take the first row left,
    // one still under its default name before one the baker named.
    std::vector<QString> free_keys;
    std::vector<QString> named_keys;
    int number = 0;
    for (const GridRow &row : grid.rows) {
        if (!row.is_extra())
            continue;
        ++number;
        const bool taken = std::any_of(formula.rows.begin(), formula.rows.end(),
            [&row](const WrittenRow &r) { return r.is_free() && r.extra_key == row.extra_key; });
        if (taken)
            continue;
        const bool default_name = std::any_of(LANGUAGES.begin(), LANGUAGES.end(),
            [&row, number](const QString &language) { return row.name == default_extra_name(language, number); });
        (default_name ? free_keys : named_keys).push_back(row.extra_key);
    }
    free_keys.insert(free_keys.end(), named_keys.begin(), named_keys.end());
    std::map<QString, std::size_t> written; // row key -> formula row
    std::size_t next_free = 0;
    for (std::size_t i = 0; i < formula.rows.size() && i < grams.size(); ++i) {
        const WrittenRow &row = formula.rows[i];
        QString key = row.extra_key;
        if (!row.is_free()) {
            const auto at = std::find_if(
                grid.rows.begin(), grid.rows.end(), [&row](const GridRow &g) { return g.position == row.position; });
            if (at == grid.rows.end())
                continue;
            key = at->name;
        } else if (key.isEmpty()) {
            if (next_free >= free_keys.size())
                return {u"error_no_free_row"_s, row.name, {}, {}};
            key = free_keys[next_free++];
        }
        written.emplace(key, i);
    }
    for (const GridRow &row : grid.rows) {
        const QString &key = row.row_key();
        const auto at = written.find(key);
        if (at == written.end()) {
            if (read_value(row.amount_text) != 0.0)
                result.writes.push_back({key, u"0"_s, {}});
            continue;
        }
        const WrittenRow &formula_row = formula.rows[at->second];
        double factor = row_weight(1.0, conversions, key);
        if (!(factor > 0.0) || !std::isfinite(factor))
            factor = 1.0;
        const QString amount = shortest_form(round2(grams[at->second] / factor));
        result.writes.push_back({key, amount, row.is_extra() ? formula_row.name : QString()});
        if (row.is_extra() && formula_row.composition)
            result.extra_compositions.insert_or_assign(key, *formula_row.composition);
    }
    return result;
}

} // namespace corvalen
