#pragma once

#include "catalogue/catalogue.h"
#include "formula/bakers_formula.h"
#include "formula/label_data.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvalen {

// The food label of a dough: its ingredient list, its allergens and its
// nutrition declaration per 100 g of the baked product.

// One name on the ingredient list, with the ingredients it is made of (a
// starter's flour and water) in brackets after it.
struct LabelItem {
    QString name; // as a consumer reads it, in the label's language
    bool allergen = false; // emphasised: bold, or upper case in plain text
    double grams = 0.0; // its weight in the mix; added water, what the oven leaves of it
    std::vector<LabelItem> parts;
};

// Per 100 g of the baked product, unrounded. Energy by the conversion
// factors of Annex XIV of Regulation (EU) No 1169/2011: fat 37 kJ (9 kcal),
// carbohydrate and protein 17 kJ (4 kcal), fibre 8 kJ (2 kcal) when it is
// declared. Salt is sodium x 2.5.
struct Declaration {
    double energy_kj = 0.0;
    double energy_kcal = 0.0;
    double fat = 0.0;
    double saturates = 0.0;
    double carbohydrate = 0.0;
    double sugars = 0.0;
    std::optional<double> fibre; // declared when every ingredient gives it
    double protein = 0.0;
    double salt = 0.0;
};

struct Label {
    // Why no label can be made, in words in the label's language; empty when
    // it can.
    QString refusal;
    std::vector<LabelItem> ingredients; // by weight, the heaviest first
    QStringList allergens; // the Annex II keys the dough holds, each once
    Declaration per_100g;
    double dough_grams = 0.0; // the mix
    double baked_grams = 0.0; // the mix less the bake loss
    [[nodiscard]] bool ready() const { return refusal.isEmpty(); }
};

// The label of a formula in a language. The bake loss (percent of the dough,
// 0 to under 100) is water the oven takes: it leaves the mix before the
// figures per 100 g are worked. Every row must be known to the label data:
// a free row counts by what the baker told of it in free_rows, under its
// own name; one that is in neither refuses the label, naming it, so that no
// allergen is left off silently.
Label make_label(const BakersFormula &formula, const Catalogue &catalogue, const LabelData &data,
    const QString &language, double bake_loss_percent, const FreeRowLabels &free_rows = {});

// ---- The declaration as printed, rounded as the EU guidance on tolerances
// and rounding of nutrition labelling (December 2012) asks.
enum class Nutrient { Energy, Fat, Saturates, Carbohydrate, Sugars, Fibre, Protein, Salt };

// A figure rounded for the label, with the language's decimal sign: fat,
// carbohydrate, sugars, fibre and protein to 1 g from 10 g, to 0.1 g above
// 0.5 g, else "<0.5"; saturates likewise with "<0.1" at 0.1 g or less; salt
// to 0.1 g from 1 g, to 0.01 g above 0.0125 g, else "<0.01"; energy to 1.
QString rounded_figure(Nutrient nutrient, double value, const QString &language);

// One row of the declaration table.
struct DeclarationRow {
    QString heading; // "Energy", "of which sugars", ...
    QString value; // "1033 kJ / 243 kcal", "1,2 g"
    bool indented = false; // the "of which" rows
};
std::vector<DeclarationRow> declaration_rows(const Label &label, const QString &language);

// The ingredient list as one text: "Ingredients: WHEAT FLOUR, water,
// sourdough (WHEAT FLOUR, water), salt." with the allergens in upper case,
// for where only text is possible.
QString ingredient_list_text(const Label &label, const QString &language);

// A legal heading or line of the label in a language ("label_ingredients",
// "label_declaration", "label_net_weight", "label_best_before",
// "label_may_contain", ...).
QString label_text(const QString &language, QStringView key);

} // namespace corvalen
