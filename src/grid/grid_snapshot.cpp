/*
 * Orders the rows for the total in two passes: two ingredient rows and a free row give 0, 1, 2, or
 * 2, 0, 1 with extras_summed_first.
 */
#include "grid/grid_snapshot.h"

namespace corvalen {

std::vector<std::size_t> GridSnapshot::sum_order() const
{
    std::vector<std::size_t> order;
    order.reserve(rows.size());
    for (const bool extras : {extras_summed_first, !extras_summed_first}) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].is_extra() == extras)
                order.push_back(i);
        }
    }
    return order;
}

} // namespace corvalen
