#pragma once

#include "catalogue/catalogue.h"
#include "formula/formula_file.h"
#include "formula/plan.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvalen {

// A day's plan saved as a small XML document: the levain build and each
// dough line with its products, pre-ferment, temperatures and stage times,
// every field as typed. A line names its dough by a shipped recipe's key or
// by the path of its formula file, relative to the plan's folder. The
// README describes the elements.
//
// <plan version="1">
//   <levain overage="10" mother-hydration="100" keep-back="no">
//     <stage seed="1" flour="5" water="5" hours="8" temperature="24"/>
//   </levain>
//   <dough recipe="Stokbrood" dividing-loss="2" mixer="spiral" capacity="60" oven="06:00">
//     <product name="Baguette" pieces="40" piece-weight="350" weighed-as="baked" bake-loss="20"/>
//     <preferment kind="poolish" share="30" hydration="100" seed="0.1"/>
//     <temperature desired="" flour="" room="" preferment="" friction="" tap=""/>
//     <times mixing="" bulk="" dividing="" shaping="" proof="" bake="" preferment=""/>
//   </dough>
// </plan>

// A plan of a bakery's day is a few kilobytes; beyond a megabyte it is
// something else, refused before it is read.
inline constexpr qint64 LARGEST_PLAN_FILE = 1024 * 1024;
// More doughs than a bakery mixes in a day, more products than one dough is
// divided into.
inline constexpr int LARGEST_PLAN_LINES = 500;
inline constexpr int LARGEST_PLAN_PRODUCTS = 50;

struct PlanFileRead {
    // The plan's own fault, a key of plan_text: set exactly when plan is not.
    std::optional<FormulaFault> fault;
    // For a fault of a line's formula file: its path, and why it could not
    // be opened (its own fault, or none for a file that gives no dough).
    QString formula_path;
    std::optional<FormulaFault> formula_fault;
    std::optional<Plan> plan;
    std::vector<BakersFormula> doughs; // parallel to plan->lines
};

// The plan document alone, its lines' doughs not loaded. Never throws.
PlanFileRead read_plan_document(const QString &path);

// The plan and every line's dough: a recipe key this catalogue lacks, or a
// formula file that is missing, unreadable, hostile or gives no dough,
// refuses the whole plan, naming it; nothing is half loaded.
PlanFileRead read_plan_file(const QString &path, const Catalogue &catalogue);

// The whole message for a plan that could not be opened: "The plan file
// /home/me/monday.xml cannot be opened: its formula file /home/me/pain.xml
// cannot be opened: it does not exist.".
QString plan_file_error(const QString &language, const QString &path, const PlanFileRead &read);

// A formula file's path as the plan at plan_path keeps it: relative to the
// plan's folder.
QString relative_formula_path(const QString &plan_path, const QString &formula_path);

// The formula file of a line as the plan at plan_path names it.
QString resolved_formula_path(const QString &plan_path, const QString &formula_path);

// Writes the plan atomically: an existing file is replaced whole or left as
// it was. Nothing on success, else why, in the language's words: a text
// longer than a file keeps, more lines or products than a plan keeps, or
// what write_atomically says.
std::optional<QString> write_plan_file(const QString &path, const Plan &plan, const QString &language);

} // namespace corvalen
