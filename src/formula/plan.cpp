/*
 * Works a day's plan from its lines to doughs, one levain, a clock and a weigh-up list.
 * shipped_dough and written_dough turn a recipe or a formula into the dough that compute_plan
 * takes for each line. compute_plan first runs work_line on the lines, which fills in missing
 * settings and puts the dough through compute_production, and sums the levain they draw. Only then
 * can the levain be built, and work_back and weigh_up both read that build. A refusal stays with
 * its own line, so the other doughs are still worked.
 */
#include "formula/plan.h"

#include "catalogue/languages.h"
#include "catalogue/numbers.h"
#include "weights/weights.h"

#include <algorithm>
#include <tuple>

namespace corvalen {

using namespace Qt::StringLiterals;
using Role = Composition::Role;

namespace {

const ConversionTable &key_conversions(const Catalogue &catalogue)
{
    // The function returns a reference, so the empty fallback is static to outlive the call.
    static const ConversionTable none;
    const ConversionTable *table = catalogue.CONVERSIONS.find(KEY_LANGUAGE);
    return table ? *table : none;
}

bool holds_starter_row(const BakersFormula &dough)
{
    for (const BakersFormula::Line &line : dough.lines) {
        if (line.role == Role::Starter)
            return true;
    }
    return false;
}

// A dough that holds a starter row takes it from the day's levain, whatever
// pre-ferment the line names: the grid's starter is built as a levain.
PrefermentInput preferment_of(const BakersFormula &dough, const PlanLine &line)
{
    // Worked on a copy: the plan's line keeps its fields as typed, blanks included.
    PrefermentInput input = line.preferment;
    if (holds_starter_row(dough))
        input.kind = Preferment::Levain;
    // Tested after the starter rule, so a line that names no pre-ferment still gets levain
    // defaults when its dough holds a starter row.
    if (input.kind == Preferment::None)
        return input;
    // A field left empty starts where the Production tab starts.
    const PrefermentDefaults defaults = preferment_defaults(input.kind);
    // The pairs hold pointers into input, so writing through text fills the copy's own fields.
    for (const auto &[text, value] : {std::pair{&input.share, defaults.share},
             std::pair{&input.hydration, defaults.hydration}, std::pair{&input.seed, defaults.seed}}) {
        if (text->trimmed().isEmpty())
            *text = shortest_form(value);
    }
    return input;
}

// The desired temperature and the friction a line leaves empty are its
// kind's, as the Production tab starts from.
TemperatureInput temperature_of(const BakersFormula &dough, const PlanLine &line)
{
    TemperatureInput input = line.temperature;
    if (input.desired.trimmed().isEmpty())
        input.desired = shortest_form(default_dough_temperature(dough.kind));
    if (input.friction.trimmed().isEmpty())
        input.friction = shortest_form(default_friction(dough.kind));
    return input;
}

} // namespace

std::optional<BakersFormula> shipped_dough(const Catalogue &catalogue, const QString &recipe_key)
{
    const RecipeTable *recipe = catalogue.RECIPES.find(recipe_key);
    const NameList *names = catalogue.INGREDIENTS.find(KEY_LANGUAGE);
    if (!recipe || !names)
        return std::nullopt;
    GridSnapshot grid;
    for (const auto &[name, amount] : *recipe) {
        GridRow row;
        row.name = name;
        row.amount_text = fixed2(amount);
        if (EXTRA_INGREDIENTS.contains(name)) {
            row.extra_key = name;
            if (name == EXTRA_INGREDIENTS[0] && catalogue.CREAM_COMPOSITION)
                grid.extra_compositions[name] = *catalogue.CREAM_COMPOSITION;
        } else {
            row.position = names->indexOf(name);
            // A name the key language's list does not hold is left out of the dough; the other
            // rows still stand.
            if (row.position < 0)
                continue;
        }
        grid.rows.push_back(std::move(row));
    }
    return formula_of_grid(grid, catalogue, key_conversions(catalogue), {catalogue.RECIPE_KINDS.value(recipe_key)});
}

std::optional<BakersFormula> written_dough(const WrittenFormula &formula, const Catalogue &catalogue)
{
    // The plan sets the size; a kilogram of flour is only a start.
    WrittenFormula sized = formula;
    // Basis and amount are set together: the rows' percentages are then taken on 1000 g of flour,
    // so a row at 65 percent comes to 650 g.
    sized.basis = MakeBasis::Flour;
    sized.amount = 1000.0;
    const FormulaGrams grams = grams_of(sized, catalogue);
    if (!grams.refusal.isEmpty())
        return std::nullopt;
    const NameList *names = catalogue.INGREDIENTS.find(KEY_LANGUAGE);
    const ConversionTable &conversions = key_conversions(catalogue);
    std::vector<FormulaRow> rows;
    // grams.grams is read by the same index as the rows, so the two must stay parallel.
    for (std::size_t i = 0; i < sized.rows.size(); ++i) {
        const WrittenRow &written = sized.rows[i];
        FormulaRow row;
        row.name = written.name;
        if (!written.is_free() && names && written.position < names->size())
            row.name = names->at(written.position);
        row.grams = grams.grams[i];
        row.composition = row_composition(written, catalogue);
        row.position = written.position;
        row.extra_key = written.extra_key;
        // A free row has no entry to convert by, so its unit is one gram and its units equal its
        // grams.
        row.unit_grams = written.is_free() ? 1.0 : row_weight(1.0, conversions, row.name);
        rows.push_back(std::move(row));
    }
    return compute_formula(rows, {formula.kind, formula.starter_hydration});
}

// Stops at the first product whose order is refused; worked then holds the products before it and
// a partial dough_to_mix, so check ready() before using the figures.
PlanDough work_line(const BakersFormula &dough, const PlanLine &line)
{
    PlanDough worked;
    if (line.products.empty()) {
        worked.refusal = u"plan_error_no_products"_s;
        return worked;
    }
    for (const PlanProduct &product : line.products) {
        const OrderPlan order = plan_order(
            {product.pieces, product.piece_weight, product.weighed_as, product.bake_loss, line.dividing_loss});
        if (!order.ready()) {
            // An order that was not asked for brings no refusal to pass on, so the line gets the
            // key for missing pieces.
            worked.refusal = order.asked ? order.refusal : u"error_pieces"_s;
            return worked;
        }
        worked.dough_to_mix += order.dough_to_mix;
        worked.products.push_back(order);
    }
    // The products' dough as one order of one piece: the Production tab's
    // arithmetic then scales the dough to it and checks it against a day.
    ProductionInput input;
    // Products needing 5000 g and 3000 g become one piece of 8000 g, weighed as dough. Both losses
    // stay empty because each product's plan_order has already counted them; filling them here
    // would count them twice.
    input.order = {u"1"_s, shortest_form(worked.dough_to_mix), PieceWeight::Dough, {}, {}};
    input.preferment = preferment_of(dough, line);
    input.temperature = temperature_of(dough, line);
    input.mixer_capacity = line.mixer_capacity;
    input.soaker = line.soaker;
    worked.production = compute_production(dough, input);
    const Production &production = worked.production;
    // The first failure found is the one reported: the order, then the pre-ferment split, then a
    // dough without weight. Written as a negated comparison, the last test also catches NaN.
    if (!production.order.ready())
        worked.refusal = production.order.refusal;
    else if (!production.split.refusal.isEmpty())
        worked.refusal = production.split.refusal;
    else if (!(dough.dough_weight > 0.0))
        worked.refusal = u"plan_error_no_dough"_s;
    // ready() reads the refusal, so this must follow the checks above. A refused dough keeps
    // levain at 0 and adds nothing to the day's need.
    worked.takes_levain = worked.ready() && production.split.kind == Preferment::Levain;
    if (worked.takes_levain)
        worked.levain = production.split.weight;
    return worked;
}

std::vector<WeighUpRow> weigh_up(const std::vector<PlanDough> &doughs, const LevainBuild &levain)
{
    using When = WeighUpRow::When;
    using Source = WeighUpRow::Source;
    std::vector<WeighUpRow> rows;
    // Rows merge on time, source and name: 600 g and 400 g of one flour in the morning make one
    // row of 1000 g. Role and unit are those of the first row added.
    const auto add = [&rows](When when, Source source, const QString &name, Role role, double grams, double unit) {
        for (WeighUpRow &row : rows) {
            if (std::tie(row.when, row.source, row.name) == std::tie(when, source, name)) {
                row.grams += grams;
                return;
            }
        }
        rows.push_back({when, source, name, role, grams, unit});
    };
    if (levain.built()) {
        // These rows carry no name, so the stages sum into one flour row and one water row: stages
        // of 100 g and 400 g of flour show as 500 g.
        for (const LevainStage &stage : levain.stages) {
            add(When::Evening, Source::LevainFlour, {}, Role::Flour, stage.flour, 1.0);
            add(When::Evening, Source::LevainWater, {}, Role::Liquid, stage.water, 1.0);
        }
        // Only the first stage's seed is weighed out as mother starter.
        add(When::Evening, Source::MotherStarter, {}, Role::Starter, levain.stages.front().seed, 1.0);
    }
    for (const PlanDough &dough : doughs) {
        if (!dough.ready())
            continue;
        const ProductionSplit &split = dough.production.split;
        // A poolish or biga is weighed the evening before from the dough's
        // own rows; a levain's share comes from the day's build instead. A
        // soaker is set ahead too.
        const bool own_build = split.built() && split.kind != Preferment::Levain;
        for (const ProductionLine &line : split.lines) {
            if (line.kind != ProductionLine::Kind::Row)
                continue;
            if (own_build && line.preferment)
                add(When::Evening, Source::Ingredient, line.name, line.role, *line.preferment, line.unit_grams);
            // Shares the evening key with the pre-ferment: 200 g of water in a poolish and 50 g in
            // the soaker give one row of 250 g.
            if (line.soaker)
                add(When::Evening, Source::Ingredient, line.name, line.role, *line.soaker, line.unit_grams);
            if (line.final_dough && *line.final_dough > 0.0)
                add(When::Morning, Source::Ingredient, line.name, line.role, *line.final_dough, line.unit_grams);
        }
    }
    // Evening is declared before Morning, so it sorts first; the stable sort keeps rows within
    // each in the order they were first added.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.when < b.when; });
    return rows;
}

PlanResult compute_plan(const Plan &plan, const std::vector<BakersFormula> &doughs)
{
    PlanResult result;
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        if (i < doughs.size()) {
            result.doughs.push_back(work_line(doughs[i], plan.lines[i]));
        } else {
            // A line with no dough still gets an entry, which keeps the result parallel to the
            // plan's lines.
            result.doughs.emplace_back();
            result.doughs.back().refusal = u"plan_error_no_dough"_s;
        }
        result.levain_need += result.doughs.back().levain;
    }
    if (result.levain_need > 0.0)
        result.levain = build_levain(result.levain_need, plan.levain);

    // Refused doughs get a clock too, marked as not worked, because work_back reports its steps
    // and refusals by index.
    std::vector<DoughClock> clocks;
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        PlanDough &dough = result.doughs[i];
        const PlanLine &line = plan.lines[i];
        DoughClock clock;
        clock.worked = dough.ready();
        clock.oven_time = line.oven_time;
        const ProductionSplit &split = dough.production.split;
        const StageTimesRead times = read_stage_times(line.times, dough.production.dough.kind, split.kind);
        if (clock.worked && !times.refusal.isEmpty()) {
            dough.clock_refusal = times.refusal;
            clock.worked = false;
        }
        clock.minutes = times.minutes;
        // A dough without a load count is timed as one load.
        clock.loads = dough.production.loads ? dough.production.loads->loads : 1;
        clock.mixer = line.mixer;
        clock.takes_levain = dough.takes_levain;
        clock.has_preferment = split.built() && split.kind != Preferment::Levain;
        clocks.push_back(std::move(clock));
    }
    result.schedule = work_back(clocks, result.levain);
    // A stage time's refusal, set above, is kept; the schedule's own fills only the empty ones.
    for (std::size_t i = 0; i < result.doughs.size(); ++i) {
        if (result.doughs[i].clock_refusal.isEmpty())
            result.doughs[i].clock_refusal = result.schedule.refusals[i];
    }
    // weigh_up goes by ready(), not clock_refusal, so a dough whose oven time does not read is
    // still weighed.
    result.weigh_up = weigh_up(result.doughs, result.levain);
    return result;
}

} // namespace corvalen
