#pragma once

#include "formula/label.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvalen {

// The fewest and the most labels an A4 sheet is cut into.
inline constexpr int FEWEST_LABELS_PER_PAGE = 1;
inline constexpr int MOST_LABELS_PER_PAGE = 24;
inline constexpr int DEFAULT_LABELS_PER_PAGE = 8;

// What every label of a sheet shows, in the sheet's language.
struct LabelSheet {
    QString language;
    QString product_name;
    QString may_contain; // as the baker typed it; no line when empty
    QString net_weight; // grams of one piece, as typed; no line when empty
    int per_page = DEFAULT_LABELS_PER_PAGE;
    Label label;
};

// An A4 page of equal labels in two columns (one for a single label), each
// within its ruled box: the product's name, the ingredient list with the
// allergens in bold, the "may contain" line, the nutrition declaration per
// 100 g, the net weight and a line for the best-before date. The text
// shrinks until it fits its box. Helvetica and Helvetica-Bold, the standard
// fonts. Nothing, with the reason in *error, for a label that is not ready,
// a number per page outside its bounds, or a failure of the PDF library.
std::optional<QByteArray> render_label_sheet(const LabelSheet &sheet, QString *error = nullptr);

} // namespace corvalen
