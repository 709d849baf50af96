#pragma once

#include "formula/levain_build.h"
#include "formula/production.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace corvalen {

// The day's clock, worked back from each dough's oven time. Times are whole
// minutes from midnight at the start of the baking day: a step the evening
// before has a negative time. Refusals are keys of plan_text.

// The steps of a dough, in the order they are done, and the pre-ferment
// builds before them.
enum class Step {
    LevainStage, // a stage of the day's one levain build
    Preferment, // a dough's own poolish or biga
    Mixing,
    Bulk,
    Dividing,
    Shaping, // shaping and bench rest
    Proof, // final proof
    Bake,
};

// A dough's stage times as typed over its kind's: minutes, and the
// pre-ferment's hours; an empty field takes the default.
struct StageTimes {
    QString mixing; // minutes per mixer load
    QString bulk;
    QString dividing;
    QString shaping;
    QString proof;
    QString bake;
    QString preferment; // hours
};

struct StageMinutes {
    int mixing = 0;
    int bulk = 0;
    int dividing = 0;
    int shaping = 0;
    int proof = 0;
    int bake = 0;
    int preferment = 0; // minutes, from the hours
};

// The times a baker starts from for a kind of dough (as recipe files name
// it) and its pre-ferment.
StageMinutes default_stage_minutes(const QString &kind, Preferment preferment);

// The defaults with the fields typed over them; a refusal key when a field
// holds no number of minutes (or hours) from 0 to a day and a half.
struct StageTimesRead {
    QString refusal;
    StageMinutes minutes;
};
StageTimesRead read_stage_times(const StageTimes &typed, const QString &kind, Preferment preferment);

// "6:30", "06:30" or "6.30" as minutes after midnight; nothing for a time
// that is not on a clock.
std::optional<int> read_clock_time(const QString &text);

// A time of the schedule as a baker reads it: the day (-1 the day before,
// 0 the baking day) and "18:00".
struct ClockTime {
    int day = 0;
    QString time;
};
ClockTime clock_time(int minutes);

// What the clock needs of one dough.
struct DoughClock {
    bool worked = true; // false for a dough whose figures were refused: no steps
    QString oven_time; // as typed
    StageMinutes minutes;
    int loads = 1; // mixer loads, each mixed in turn
    QString mixer; // the mixer's name; mixes on one name cannot overlap
    bool takes_levain = false;
    bool has_preferment = false; // its own poolish or biga
};

struct ScheduledStep {
    Step step = Step::Mixing;
    int dough = -1; // index into the doughs; -1 for the levain build
    int stage = 0; // the levain stage, first fed 0
    int start = 0; // minutes from the baking day's midnight
    int end = 0;
};

// Two doughs mixed on one mixer at once.
struct MixerClash {
    QString mixer;
    int first = -1; // the dough whose mix starts first
    int second = -1;
};

struct Schedule {
    std::vector<QString> refusals; // per dough: why it has no steps, else empty
    std::vector<ScheduledStep> steps; // by start, then dough, then step
    std::vector<MixerClash> clashes;
};

// Every step of every dough worked back from its oven time: the bake starts
// at the oven time; each step before ends where the next starts; mixing takes
// its minutes once per load; a poolish or biga is built its hours before the
// mix. The levain's last stage is ready at the first mix of a dough that
// takes it, each stage before it fed its hours earlier.
Schedule work_back(const std::vector<DoughClock> &doughs, const LevainBuild &levain);

} // namespace corvalen
