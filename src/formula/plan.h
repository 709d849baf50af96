#pragma once

#include "catalogue/catalogue.h"
#include "formula/bakers_formula.h"
#include "formula/levain_build.h"
#include "formula/plan_clock.h"
#include "formula/production.h"
#include "formula/written_formula.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvalen {

// A bakery's day: several doughs, each from a shipped recipe or a formula
// file, each made for its products and worked as one dough is (the order,
// the pre-ferment's three columns, the water, the mixer loads), one levain
// built in stages for the doughs that take it, the clock worked back from
// each oven time, and every ingredient of the day summed. Every input is
// the text as typed; a refusal is a key of plan_text or formula_text.

// One product of a dough: pieces of a weight, weighed as dough or baked.
struct PlanProduct {
    QString name;
    QString pieces;
    QString piece_weight; // grams
    PieceWeight weighed_as = PieceWeight::Baked;
    QString bake_loss; // percent of the dough piece lost in the oven
};

struct PlanLine {
    // The dough: a shipped recipe by its key (its NL name), or a formula
    // file by its path relative to the plan's folder.
    QString recipe_key;
    QString formula_path;
    std::vector<PlanProduct> products; // one mix, divided for each
    QString dividing_loss; // percent of the mixed dough
    QString mixer; // the mixer's name
    QString mixer_capacity; // kg of dough
    QString oven_time; // "06:30" on the baking day
    PrefermentInput preferment; // a levain is drawn from the day's build
    TemperatureInput temperature;
    StageTimes times;
    // A formula file's soaker, read with its dough; the plan file does not keep it.
    SoakerInput soaker{};
};

struct Plan {
    std::vector<PlanLine> lines;
    LevainInput levain;
};

// A shipped recipe's dough as the program loads it into a grid in the key
// language; nothing for a key no recipe has.
std::optional<BakersFormula> shipped_dough(const Catalogue &catalogue, const QString &recipe_key);

// A formula file's dough, its rows at their percentages of its amount to
// make; nothing when it holds no grams (grams_of refuses it).
std::optional<BakersFormula> written_dough(const WrittenFormula &formula, const Catalogue &catalogue);

// One line worked out.
struct PlanDough {
    QString refusal; // a key of plan_text or formula_text; empty when it stands
    // Why a dough that stands has no steps on the clock (no oven time, a
    // stage time that does not read); empty when it has.
    QString clock_refusal;
    std::vector<OrderPlan> products; // each product's own order, its dividing loss counted
    double dough_to_mix = 0.0; // grams: the products' summed
    Production production; // the dough at that weight, as the Production tab works it
    bool takes_levain = false;
    double levain = 0.0; // grams drawn from the day's levain build
    [[nodiscard]] bool ready() const { return refusal.isEmpty(); }
};

// The products' dough to mix summed, then the dough worked through
// compute_production at that weight with the line's pre-ferment,
// temperatures and mixer.
PlanDough work_line(const BakersFormula &dough, const PlanLine &line);

// One row of the weigh-up: an ingredient of the doughs by its name, or a
// part of the levain build.
struct WeighUpRow {
    enum class When { Evening, Morning };
    enum class Source { Ingredient, LevainFlour, LevainWater, MotherStarter };
    When when = When::Morning;
    Source source = Source::Ingredient;
    QString name; // the ingredient's, as its dough names it
    Composition::Role role = Composition::Role::Other;
    double grams = 0.0;
    double unit_grams = 1.0; // grams in one unit as weighed (ml, piece)
    [[nodiscard]] double units() const { return grams / unit_grams; }
};

// Every ingredient of the day, summed by name: the evening's builds (each
// poolish or biga's flour, water and yeast, the levain's stages) and the
// morning's mixes (each dough's final dough, roll-in included). The levain
// as mixed into a dough comes from the build, not from the store.
std::vector<WeighUpRow> weigh_up(const std::vector<PlanDough> &doughs, const LevainBuild &levain);

struct PlanResult {
    std::vector<PlanDough> doughs; // parallel to the plan's lines
    double levain_need = 0.0; // grams the doughs take
    LevainBuild levain; // built when a dough takes the levain
    Schedule schedule;
    std::vector<WeighUpRow> weigh_up;
};

// The whole day, from the lines and each line's dough (parallel to them).
PlanResult compute_plan(const Plan &plan, const std::vector<BakersFormula> &doughs);

} // namespace corvalen
