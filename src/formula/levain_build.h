#pragma once

#include <QString>

#include <vector>

namespace corvalen {

// One levain for the day, built from the mother starter in one to three
// stages. Every input is the text as typed, read by the program's number
// rule; a refusal is a key of plan_text, empty when the figures hold.

// The most stages a build has: a stiff chef, a second feed, the levain.
inline constexpr int LARGEST_LEVAIN_STAGES = 3;

struct LevainStageInput {
    // The feed as parts: seed : flour : water ("1", "5", "5").
    QString seed;
    QString flour;
    QString water;
    QString hours; // from feeding until it is taken
    QString temperature; // degrees it is kept at; only shown
};

struct LevainInput {
    QString overage = QStringLiteral("10"); // percent made beyond what is taken
    QString mother_hydration = QStringLiteral("100"); // percent, the mother starter's
    // The book's way: the last stage also makes as much as its seed, kept
    // back to carry the culture on, not counted in any formula.
    bool keep_back = false;
    std::vector<LevainStageInput> stages; // first fed first
};

struct LevainStage {
    double seed = 0.0; // grams of the stage before (the mother starter for the first)
    double flour = 0.0; // grams of fresh flour weighed
    double water = 0.0; // grams of water weighed
    double yield = 0.0; // seed + flour + water
    // Water per 100 g of flour in the stage as built, the seed's own flour
    // and water counted: a stiff chef reads 50 to 60.
    double hydration = 0.0;
    double hours = 0.0;
    QString temperature;
};

struct LevainBuild {
    QString refusal;
    double need = 0.0; // grams the doughs take
    double overage = 0.0; // percent
    double kept_back = 0.0; // grams left over for the culture (keep_back)
    std::vector<LevainStage> stages; // first fed first
    [[nodiscard]] bool built() const { return refusal.isEmpty() && !stages.empty(); }
};

// The last stage yields need x (1 + overage / 100), and with keep_back that
// much again in the ratio of its seed to its feed: yield x (s + f + w) / (f
// + w), of which the seed's share is kept back. Each earlier stage yields
// the next one's seed x (1 + overage / 100). A stage of yield Y in the ratio
// s : f : w weighs Y x s / (s + f + w) of seed, and likewise flour and water.
LevainBuild build_levain(double need, const LevainInput &input);

} // namespace corvalen
