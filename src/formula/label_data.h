#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace corvalen {

// The shipped file of what a food label needs of each ingredient.
inline constexpr auto LABEL_FILE = "CorvalenLabel.xml";

// Grams per 100 g of an ingredient as weighed (sodium in milligrams), as the
// food composition table publishes them; a figure the table does not give
// is absent.
struct Nutrients {
    std::optional<double> water;
    std::optional<double> protein;
    std::optional<double> fat;
    std::optional<double> saturates;
    std::optional<double> carbohydrate;
    std::optional<double> sugars;
    std::optional<double> fibre;
    std::optional<double> sodium_mg;
    bool operator==(const Nutrients &) const = default;
};

// The most a figure per 100 g can be: grams of anything in 100 g, and
// sodium up to pure sodium chloride's 40 g (table salt has 38.758 g).
inline constexpr double MOST_GRAMS = 100.0;
inline constexpr double MOST_SODIUM_MG = 40000.0;

// Each nutrient with its attribute name in the files and its bound: one
// list for reading, writing and checking, so they cannot drift apart.
struct NutrientField {
    const char *attribute;
    std::optional<double> Nutrients::*member;
    double most;
};
extern const std::array<NutrientField, 8> NUTRIENT_FIELDS;

// One ingredient made of others, by share of its weight (a starter: flour
// and water).
struct LabelPart {
    QString key; // the other ingredient's key (its Dutch name)
    double share = 0.0;
};

// What the label knows of one ingredient.
struct LabelEntry {
    std::array<QString, 6> names; // the consumer's name, in LANGUAGES order
    QStringList allergens; // Annex II keys: "gluten:wheat", "milk", ...
    bool added_water = false; // listed by its weight left after baking
    QString source; // the table and food number of its nutrients
    std::optional<Nutrients> nutrients;
    std::vector<LabelPart> parts; // for an ingredient made of others
    // The name in a language; the English one for a code not known.
    [[nodiscard]] QString name(const QString &language) const;
};

struct LabelData {
    std::map<QString, LabelEntry> ingredients; // by the key language's name
    std::optional<LabelEntry> cream; // the cream a recipe loads into "extra 1"
};

// What the baker tells the label of a free row (an ingredient the label
// data does not hold): its allergens and its nutrients per 100 g.
struct FreeRowLabel {
    QStringList allergens; // Annex II keys, as in the label data
    Nutrients nutrients;
    QString source; // where the figures come from, as the baker says it
    bool operator==(const FreeRowLabel &) const = default;
};
// By the free row's name, trimmed.
using FreeRowLabels = std::map<QString, FreeRowLabel>;

// What makes a free row's label data unfit: the attribute of the first
// figure that is not a number from 0 to its bound, else the first allergen
// that is not a key; nothing when it is fit.
[[nodiscard]] std::optional<QString> free_row_label_fault(const FreeRowLabel &label);

// The fourteen groups of allergens, as keys: a group ("milk") or a group and
// its kind ("gluten:wheat", "nuts:almonds").
[[nodiscard]] bool is_allergen_key(const QString &key);
// The group of a key: "gluten" for "gluten:wheat".
[[nodiscard]] QString allergen_group(const QString &key);
// Every key, groups in Annex II order, each group's kinds after it.
[[nodiscard]] QStringList allergen_keys();

// Reads the label file from the data directory; throws DataFileError naming
// it when it is missing or does not read.
LabelData read_label_data(const QString &data_dir);

} // namespace corvalen
