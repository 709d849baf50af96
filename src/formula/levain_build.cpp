/*
 * Turns the typed feeds of a levain into grams, working backwards from the weight the doughs take.
 * build_levain reads and checks the texts first, then weighs the stages from last to first,
 * because each one has to yield the seed of the next. A pass from first to last then works out the
 * hydration, which the seed carries over from the stage before. The first input that breaks a rule
 * ends the build through refuse, which leaves a key and no stages.
 */
#include "formula/levain_build.h"

#include "catalogue/numbers.h"

#include <cmath>
#include <optional>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// A part of a ratio or a percentage: a finite number of 0 or more; an empty
// field reads as none where none is allowed.
std::optional<double> non_negative(const QString &text)
{
    const std::optional<double> value = read_number(text);
    if (!value || *value < 0.0)
        return std::nullopt;
    return value;
}

struct Ratio {
    double seed = 0.0;
    double flour = 0.0;
    double water = 0.0;
    [[nodiscard]] double sum() const { return seed + flour + water; }
};

LevainBuild refuse(LevainBuild build, const char16_t *key)
{
    build.refusal = QString::fromUtf16(key);
    build.stages.clear();
    return build;
}

} // namespace

LevainBuild build_levain(double need, const LevainInput &input)
{
    LevainBuild build;
    build.need = need;
    if (!std::isfinite(need) || need < 0.0)
        return refuse(std::move(build), u"plan_error_levain_need");
    if (input.stages.empty() || input.stages.size() > static_cast<std::size_t>(LARGEST_LEVAIN_STAGES))
        return refuse(std::move(build), u"plan_error_levain_stages");
    const std::optional<double> overage = input.overage.trimmed().isEmpty() ? 0.0 : non_negative(input.overage);
    if (!overage || *overage > 100.0)
        return refuse(std::move(build), u"plan_error_overage");
    build.overage = *overage;
    const std::optional<double> mother = non_negative(input.mother_hydration);
    if (!mother || *mother > 1000.0)
        return refuse(std::move(build), u"plan_error_levain_hydration");

    std::vector<Ratio> ratios;
    for (const LevainStageInput &stage : input.stages) {
        const std::optional<double> seed = non_negative(stage.seed);
        const std::optional<double> flour = non_negative(stage.flour);
        const std::optional<double> water = non_negative(stage.water);
        // A stage needs a seed and fresh flour, or it builds nothing.
        if (!seed || !flour || !water || !(*seed > 0.0) || !(*flour > 0.0))
            return refuse(std::move(build), u"plan_error_levain_ratio");
        const std::optional<double> hours = non_negative(stage.hours);
        if (!hours || *hours > 72.0)
            return refuse(std::move(build), u"plan_error_levain_hours");
        ratios.push_back({*seed, *flour, *water});
        build.stages.push_back({});
        build.stages.back().hours = *hours;
        build.stages.back().temperature = stage.temperature.trimmed();
    }

    const double more = 1.0 + build.overage / 100.0;
    double yield = need * more;
    const Ratio &last = ratios.back();
    // A need of 1000 g without overage at 1 : 5 : 5 yields 1000 x 11 / 10 = 1100 g, of which 1100
    // x 1 / 11 = 100 g is kept back. The divisor cannot be zero, as each stage was checked to have
    // flour.
    if (input.keep_back) {
        yield = yield * last.sum() / (last.flour + last.water);
        build.kept_back = yield * last.seed / last.sum();
    }
    for (std::size_t i = ratios.size(); i-- > 0;) {
        const Ratio &ratio = ratios[i];
        LevainStage &stage = build.stages[i];
        stage.yield = yield;
        stage.seed = yield * ratio.seed / ratio.sum();
        stage.flour = yield * ratio.flour / ratio.sum();
        stage.water = yield * ratio.water / ratio.sum();
        // With 10 % overage, a seed of 100 g asks 110 g of the stage before; at 1 : 5 : 5 that
        // stage takes 10 g of seed itself.
        yield = stage.seed * more;
    }
    // Each stage's seed is the stage before at its hydration.
    double seed_hydration = *mother;
    for (LevainStage &stage : build.stages) {
        // A seed of 100 g at 100 % is 50 g flour and 50 g water. Fed 500 g flour and 250 g water,
        // it makes (250 + 50) / (500 + 50) = 54.5 %.
        const double seed_flour = stage.seed * 100.0 / (100.0 + seed_hydration);
        const double seed_water = stage.seed - seed_flour;
        stage.hydration = (stage.water + seed_water) / (stage.flour + seed_flour) * 100.0;
        seed_hydration = stage.hydration;
    }
    // Need and ratio parts have no upper limit, so finite inputs can still overflow on the way.
    for (const LevainStage &stage : build.stages) {
        if (!std::isfinite(stage.yield) || !std::isfinite(stage.hydration))
            return refuse(std::move(build), u"plan_error_levain_need");
    }
    return build;
}

} // namespace corvalen
