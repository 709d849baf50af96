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
};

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

// The fourteen groups of allergens, as keys: a group ("milk") or a group and
// its kind ("gluten:wheat", "nuts:almonds").
[[nodiscard]] bool is_allergen_key(const QString &key);
// The group of a key: "gluten" for "gluten:wheat".
[[nodiscard]] QString allergen_group(const QString &key);

// Reads the label file from the data directory; throws DataFileError naming
// it when it is missing or does not read.
LabelData read_label_data(const QString &data_dir);

} // namespace corvalen
