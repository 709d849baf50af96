#pragma once

#include "formula/bakers_formula.h"
#include "formula/formula_texts.h" // every refusal is one of its keys

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace corvalen {

// The production part of the formula: from an order to the dough to mix, the
// pre-ferment built ahead, the water temperature of the mix and the final
// dough in mixer loads. Every input is the text as typed, read by the
// program's number rule; a refusal is a key of formula_text, empty when the
// figures hold.

// ---- From the order
enum class PieceWeight { Dough, Baked };

// The most dough an order or a formula may ask for, in grams: 10 tonnes,
// more than any bakery mixes in a day. Beyond it the figure is a typing slip
// or a file built to hurt, and the grid rescaled to it would hold amounts no
// scale weighs. The refusals' words name it in tonnes.
inline constexpr double LARGEST_DOUGH_GRAMS = 1e7;

struct OrderInput {
    QString pieces;
    QString piece_weight; // grams
    PieceWeight weighed_as = PieceWeight::Baked;
    QString bake_loss; // percent of the dough piece lost in the oven
    QString dividing_loss; // percent of the mixed dough lost in dividing and shaping
};

struct OrderPlan {
    QString refusal;
    bool asked = false; // false while neither pieces nor weight is typed
    double dough_per_piece = 0.0; // grams of dough scaled for one piece
    double dough_to_mix = 0.0; // grams
    [[nodiscard]] bool ready() const { return asked && refusal.isEmpty(); }
};

// dough per piece = baked / (1 - bake loss); dough to mix = pieces x dough
// per piece / (1 - dividing loss). A piece weighed as dough loses nothing in
// the oven before it is scaled. Pieces are whole, and the dough to mix at
// most LARGEST_DOUGH_GRAMS.
OrderPlan plan_order(const OrderInput &input);

// ---- The pre-ferment build
// A pâte fermentée is a piece of an earlier dough: salted as the dough is.
enum class Preferment { None, Levain, Poolish, Biga, PateFermentee };

struct PrefermentInput {
    Preferment kind = Preferment::None;
    QString share; // percent of the total flour it pre-ferments
    QString hydration; // percent; a poolish left empty is 100
    QString seed; // percent of the build's fresh flour (levain) or of its flour (yeast)
    // The flour rows a chosen build takes its flour from, by their places in
    // the catalogue (a bread-flour levain beside rye); empty for every flour
    // row in proportion.
    std::vector<qsizetype> flours{};
};

// What a pre-ferment starts from when nothing is typed.
struct PrefermentDefaults {
    double share = 0.0;
    double hydration = 0.0;
    double seed = 0.0;
};
PrefermentDefaults preferment_defaults(Preferment kind);

// ---- The soaker
// Seeds, grains or dried fruit soaked ahead in part of the dough's water,
// outside the flour.
struct SoakerInput {
    std::vector<qsizetype> rows; // the catalogue rows soaked, by their places
    // The free rows soaked, by the name the grid shows: they have no place.
    std::vector<QString> free_rows{};
    QString water{}; // percent of the soaked rows' weight; empty is 100
    [[nodiscard]] bool empty() const { return rows.empty() && free_rows.empty(); }
};

// A row a soaker may take: not flour, water or another liquid, salt,
// yeast, fat, sugar, roll-in or the starter.
[[nodiscard]] bool soakable(const BakersFormula::Line &line);

// One line of the three columns: an ingredient with its grams in the overall
// formula, in the pre-ferment and in the final dough (nothing where it has no
// part), and its baker's percentage in each: of the total flour, of the
// pre-ferment's own flour and of the final dough's own flour. Every line
// closes across: overall = pre-ferment + final dough.
struct ProductionLine {
    enum class Kind {
        Row, // a row of the grid
        PrefermentFlour, // the flour of the grid's starter (its build's fresh flour)
        PrefermentWater, // the water of the grid's starter (its build's water)
        Seed, // the mother starter a levain is built from
        Preferment, // the pre-ferment itself, mixed into the final dough
        Soaker, // the soaked rows with their water, mixed into the final dough
        Total,
    };
    Kind kind = Kind::Row;
    // The grid row's name; for the pre-ferment made of a starter row, that
    // row's name; empty for the other kinds, which the window names.
    QString name;
    Composition::Role role = Composition::Role::Other;
    std::optional<double> overall;
    std::optional<double> percent;
    std::optional<double> preferment;
    std::optional<double> final_dough;
    std::optional<double> preferment_percent{}; // percent of the flour weighed for the build
    std::optional<double> final_percent{}; // percent of the final dough's flour rows
    // Grams soaked ahead, and their percent of the soaked rows' weight.
    std::optional<double> soaker{};
    std::optional<double> soaker_percent{};
    // The dough's line a Row shows (its place in BakersFormula::lines); -1 for the others.
    std::ptrdiff_t row = -1;
    // Grams in one unit of the row as weighed (a millilitre, a piece); the
    // build's own lines are weighed in grams.
    double unit_grams = 1.0;
};

struct ProductionSplit {
    QString refusal;
    Preferment kind = Preferment::None;
    // The build makes the starter the grid holds, at that starter's hydration.
    bool from_starter_row = false;
    // A dough with a pre-ferment, chosen or in the grid as a starter: its
    // temperature counts in the water's.
    bool with_preferment = false;
    double share = 0.0; // percent of the total flour pre-fermented
    double hydration = 0.0; // percent
    double seed_percent = 0.0;
    double flour = 0.0; // fresh flour weighed for the build
    double water = 0.0; // water weighed for the build
    double seed = 0.0; // mother starter or yeast weighed for the build
    // The yeast a poolish or biga is seeded with: the dough's fresh, else its dry.
    Composition::Yeast seed_yeast = Composition::Yeast::None;
    double weight = 0.0; // the pre-ferment as mixed into the final dough
    double final_water = 0.0; // the water row(s) of the final dough
    double soaked = 0.0; // the soaked rows' grams
    double soaker_water = 0.0; // the water they soak in, taken from the water row(s)
    double soaker_water_percent = 0.0; // of the soaked rows' weight
    [[nodiscard]] bool has_soaker() const { return refusal.isEmpty() && soaked > 0.0; }
    double final_weight = 0.0;
    std::vector<ProductionLine> lines; // grid order, then the build's own lines, then the total
    [[nodiscard]] bool built() const { return refusal.isEmpty() && kind != Preferment::None; }
};

// The dough as three columns. Poolish, biga and pâte fermentée take their
// flour from the flour rows (those picked, else all) and their water from
// the water row in proportion, and their yeast from the yeast the dough
// holds; a pâte fermentée also its salt, at the dough's salt per flour; a levain likewise, seeded with mother
// starter kept at the levain's hydration, so its flour and water are part of
// the levain's. A grid that holds a starter row is built as a levain of that
// weight. The mother starter's own flour and water stand on its line in the
// overall column, not on the flour and water lines, so each line's overall
// is what the pre-ferment and the final dough weigh of it.
// A soaker takes its rows whole into the soaker column and its water from
// the water left after the pre-ferment, in proportion; the final dough
// receives it as one line.
ProductionSplit split_production(
    const BakersFormula &formula, const PrefermentInput &input, const SoakerInput &soaker = {});

// ---- The water temperature
struct TemperatureInput {
    QString desired; // desired dough temperature
    QString flour;
    QString room;
    QString preferment;
    QString friction; // the mixer's heating of the dough, in degrees
    QString tap; // tap water; empty when no ice is to be worked out
};

struct WaterTemperature {
    QString refusal;
    // Why no water temperature is worked out though nothing is wrong: a
    // dough without water, or a batter; a key of formula_text, else empty.
    QString not_worked;
    int factor = 3; // 3, or 4 with a pre-ferment
    // The French "température de base": factor x desired, the sum the
    // flour, room, pre-ferment, friction and water temperatures make.
    double base = 0.0;
    double water = 0.0; // degrees the water must have
    std::optional<double> ice; // grams of ice replacing part of the water
    std::optional<double> tap_water; // grams of tap water beside the ice
    // The dough holds milk, cream or eggs beside its water: they come from
    // the cold room as they are, and the figure is the water's alone.
    bool cold_liquids = false;
};

// water = N x desired - flour - room [- pre-ferment] - friction. Water
// colder than the tap is made with ice: water x (tap - wanted) / (tap + 80),
// the rest tap water.
WaterTemperature water_temperature(const TemperatureInput &input, bool with_preferment, double water_grams);

// The desired dough temperature a baker starts from for a kind of dough.
double default_dough_temperature(const QString &kind);

// The degrees a mixer adds to a kind of dough in its usual mixing time.
double default_friction(const QString &kind);

// ---- The final dough in mixer loads
struct FinalLoads {
    int loads = 1;
    // Parallel to the split's lines: one load's grams of each final-dough
    // line; nothing for roll-in, folded in after mixing, and for the total.
    std::vector<std::optional<double>> per_load;
    // One load's ice and tap water, when the water is made with ice.
    std::optional<double> ice;
    std::optional<double> tap_water;
    // A laminated dough: the roll-in folded into one load's base dough, the
    // plaque laid in each laminating block.
    std::optional<double> roll_in_per_block{};
};
std::optional<FinalLoads> final_dough_loads(const ProductionSplit &split, double capacity_kg);

// ---- Everything at once, as the window and the sheet show it
struct ProductionInput {
    OrderInput order;
    PrefermentInput preferment;
    TemperatureInput temperature;
    QString mixer_capacity; // kg of dough
    QDate made_for{}; // the day the sheet is for; not kept in the formula file
    SoakerInput soaker{};
};

struct Production {
    // The dough every figure is of: the order's when one is typed and
    // stands, else the grid's.
    BakersFormula dough;
    OrderPlan order;
    ProductionSplit split;
    WaterTemperature temperature;
    std::optional<FinalLoads> loads;
};

// The pieces of an order that each load makes: pieces / loads, the fewest
// and the most when they do not share evenly; nothing without an order.
struct PiecesPerLoad {
    qint64 fewest = 0;
    qint64 most = 0;
};
std::optional<PiecesPerLoad> pieces_per_load(const Production &production, const OrderInput &order);

// An order that stands makes the grid's dough at the order's weight, so the
// table, the loads, the water and the sheet are all of the dough ordered.
Production compute_production(const BakersFormula &formula, const ProductionInput &input);

} // namespace corvalen
