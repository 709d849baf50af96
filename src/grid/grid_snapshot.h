#pragma once

#include "catalogue/composition.h"

#include <QString>

#include <cstddef>
#include <map>
#include <vector>

namespace corvalen {

// One row of the ingredient grid as it stands.
struct GridRow {
    // An ingredient row's place in the language's ingredient list; -1 for a
    // free row. The start-up check keeps every list the same length and its
    // names distinct, so the place names the same ingredient in every language.
    qsizetype position = -1;
    QString extra_key; // a free row's key ("extra 1" to "extra 3"); empty for an ingredient row
    QString name; // the ingredient's name in the current language, or the name typed into a free row
    QString amount_text; // the amount field's text, unread

    [[nodiscard]] bool is_extra() const { return position < 0; }
    // The key the controller and the conversion table hold the row under.
    [[nodiscard]] const QString &row_key() const { return is_extra() ? extra_key : name; }
};

// The whole grid as one plain value: what the total, the rescale, the
// listing and any later reader work from, instead of walking widgets.
struct GridSnapshot {
    // Top to bottom, as the window shows them: the ingredient rows in list
    // order, then the free rows.
    std::vector<GridRow> rows;
    // After a language switch the controller holds the free rows before the
    // ingredient rows, and the total adds them up in that order.
    bool extras_summed_first = false;
    // The free rows whose make-up is known, by key: the cream a recipe
    // loaded, a row of an opened formula. Each keeps it whatever name a
    // language switch gives the row, until the user types its name or
    // amount, a recipe or formula is loaded or the grid is reset.
    std::map<QString, Composition> extra_compositions;

    // Indices into rows, in the order the total adds them up: a sum of
    // doubles depends on its order, so the total does not change with the
    // snapshot.
    [[nodiscard]] std::vector<std::size_t> sum_order() const;
};

} // namespace corvalen
