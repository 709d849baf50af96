#pragma once

#include "catalogue/composition.h"

#include <QString>

#include <map>
#include <vector>

namespace corvalen {

// One write into the grid: an amount field by its row key, and for a free
// row the name to write into its name field.
struct GridWrite {
    QString row_key;
    QString amount;
    QString extra_name; // empty for an ingredient row
};

// Rows written into the grid at once, as a formula fills it.
struct GridFill {
    // A fresh grid first: every row reset, and kind becomes the grid's kind
    // of dough, as a loaded recipe's does.
    bool fresh_grid = false;
    QString kind;
    std::vector<GridWrite> writes; // in the order written
    // The free rows' make-up once written, by key; a free row named by a
    // write and not here has none.
    std::map<QString, Composition> extra_compositions;
};

} // namespace corvalen
