#include "formula/plan_clock.h"

#include "catalogue/numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

constexpr int DAY = 24 * 60;
// A step longer than a day and a half is a slip: a retarded proof is the
// longest a bakery schedules.
constexpr double LONGEST_STEP = 36.0 * 60.0;

// Minutes that stand in a schedule: 0 or more, at most a day and a half.
std::optional<int> read_minutes(const QString &text, double unit)
{
    const std::optional<double> value = read_number(text);
    if (!value || *value < 0.0 || *value * unit > LONGEST_STEP)
        return std::nullopt;
    return static_cast<int>(std::lround(*value * unit));
}

int hours(double h)
{
    return static_cast<int>(std::lround(h * 60.0));
}

} // namespace

StageMinutes default_stage_minutes(const QString &kind, Preferment preferment)
{
    // mixing per load, bulk, dividing, shaping and bench rest, final proof,
    // bake: a lean bread kneaded to full development and proofed an hour; a
    // rye mixed short with a short bulk; an enriched dough proofed longer;
    // a laminated dough rested and folded cool; pastry rested, not proofed.
    StageMinutes m{15, 120, 15, 30, 60, 35, 0};
    if (kind == u"rye"_s)
        m = {10, 45, 10, 15, 60, 60, 0};
    else if (kind == u"enriched"_s)
        m = {15, 90, 15, 30, 90, 25, 0};
    else if (kind == u"laminated yeast"_s)
        m = {10, 180, 20, 30, 120, 18, 0};
    else if (kind == u"puff pastry"_s || kind == u"savoury pastry"_s || kind == u"sweet pastry"_s)
        m = {5, 120, 15, 20, 0, 25, 0};
    else if (kind == u"waffle"_s)
        m = {10, 30, 10, 10, 30, 5, 0};
    else if (kind == u"batter"_s || kind == u"sponge"_s || kind == u"choux"_s)
        m = {15, 0, 0, 15, 0, 30, 0};
    // A poolish or a piece of dough ripens overnight; a stiff biga takes
    // longer in the cool.
    if (preferment == Preferment::Poolish || preferment == Preferment::PateFermentee)
        m.preferment = hours(12.0);
    else if (preferment == Preferment::Biga)
        m.preferment = hours(16.0);
    return m;
}

StageTimesRead read_stage_times(const StageTimes &typed, const QString &kind, Preferment preferment)
{
    StageTimesRead read;
    read.minutes = default_stage_minutes(kind, preferment);
    const std::tuple<const QString *, int *, double> fields[] = {
        {&typed.mixing, &read.minutes.mixing, 1.0},
        {&typed.bulk, &read.minutes.bulk, 1.0},
        {&typed.dividing, &read.minutes.dividing, 1.0},
        {&typed.shaping, &read.minutes.shaping, 1.0},
        {&typed.proof, &read.minutes.proof, 1.0},
        {&typed.bake, &read.minutes.bake, 1.0},
        {&typed.preferment, &read.minutes.preferment, 60.0},
    };
    for (const auto &[text, minutes, unit] : fields) {
        if (text->trimmed().isEmpty())
            continue;
        const std::optional<int> value = read_minutes(*text, unit);
        if (!value) {
            read.refusal = u"plan_error_stage_time"_s;
            return read;
        }
        *minutes = *value;
    }
    return read;
}

std::optional<int> read_clock_time(const QString &text)
{
    static const QRegularExpression clock(u"^\\s*(\\d{1,2})[:.h](\\d{2})\\s*$"_s);
    const QRegularExpressionMatch match = clock.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

ClockTime clock_time(int minutes)
{
    // Floor division: a minute before midnight is the day before, 23:59.
    const int day = minutes >= 0 ? minutes / DAY : -((-minutes + DAY - 1) / DAY);
    const int of_day = minutes - day * DAY;
    return {day, u"%1:%2"_s.arg(of_day / 60, 2, 10, QChar(u'0')).arg(of_day % 60, 2, 10, QChar(u'0'))};
}

Schedule work_back(const std::vector<DoughClock> &doughs, const LevainBuild &levain)
{
    Schedule schedule;
    schedule.refusals.resize(doughs.size());
    std::optional<int> first_levain_mix;
    for (std::size_t i = 0; i < doughs.size(); ++i) {
        const DoughClock &dough = doughs[i];
        if (!dough.worked)
            continue;
        const std::optional<int> oven = read_clock_time(dough.oven_time);
        if (!oven) {
            schedule.refusals[i] = u"plan_error_oven_time"_s;
            continue;
        }
        const StageMinutes &m = dough.minutes;
        const int d = static_cast<int>(i);
        // From the oven back: each step ends where the next begins.
        const std::pair<Step, int> steps[] = {{Step::Bake, m.bake}, {Step::Proof, m.proof}, {Step::Shaping, m.shaping},
            {Step::Dividing, m.dividing}, {Step::Bulk, m.bulk}, {Step::Mixing, m.mixing * std::max(1, dough.loads)}};
        int end = *oven + m.bake;
        for (const auto &[step, length] : steps) {
            schedule.steps.push_back({step, d, 0, end - length, end});
            end -= length;
        }
        if (dough.has_preferment)
            schedule.steps.push_back({Step::Preferment, d, 0, end - m.preferment, end});
        if (dough.takes_levain)
            first_levain_mix = std::min(first_levain_mix.value_or(end), end);
    }
    if (first_levain_mix && levain.built()) {
        int end = *first_levain_mix;
        for (std::size_t s = levain.stages.size(); s-- > 0;) {
            const int length = hours(levain.stages[s].hours);
            schedule.steps.push_back({Step::LevainStage, -1, static_cast<int>(s), end - length, end});
            end -= length;
        }
    }
    std::stable_sort(schedule.steps.begin(), schedule.steps.end(), [](const auto &a, const auto &b) {
        return std::tie(a.start, a.dough, a.step, a.stage) < std::tie(b.start, b.dough, b.step, b.stage);
    });

    // Mixes in start order: a mix that starts before an earlier one on the
    // same mixer has ended clashes with it.
    std::vector<const ScheduledStep *> mixes;
    for (const ScheduledStep &step : schedule.steps) {
        if (step.step == Step::Mixing && !doughs[static_cast<std::size_t>(step.dough)].mixer.trimmed().isEmpty())
            mixes.push_back(&step);
    }
    for (std::size_t a = 0; a < mixes.size(); ++a) {
        const QString mixer = doughs[static_cast<std::size_t>(mixes[a]->dough)].mixer.trimmed();
        for (std::size_t b = a + 1; b < mixes.size() && mixes[b]->start < mixes[a]->end; ++b) {
            if (doughs[static_cast<std::size_t>(mixes[b]->dough)].mixer.trimmed() == mixer)
                schedule.clashes.push_back({mixer, mixes[a]->dough, mixes[b]->dough});
        }
    }
    return schedule;
}

} // namespace corvalen
