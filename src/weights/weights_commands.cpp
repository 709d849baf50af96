// IngredientApp's weights commands: they only read and write widgets; the
// arithmetic lives in weights.cpp.

#include "catalogue/numbers.h"
#include "ui/desktop.h"
#include "ui/ingredient_app.h"
#include "weights/weights.h"

#include <QLineEdit>

#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

std::vector<GridRow> grid_rows(const OrderedMap<QString, QLineEdit *> &entries)
{
    std::vector<GridRow> rows;
    rows.reserve(entries.size());
    for (const auto &[key, field] : entries)
        rows.push_back({key, field->text()});
    return rows;
}

} // namespace

void IngredientApp::calculate_total()
{
    const double sum = total_weight(grid_rows(entries), get_conversions());
    if (!std::isfinite(sum)) {
        desktop_.error(box_parent(), text(language, u"error_title"_s), total_too_large_text(language));
        return;
    }
    const QString total = total_text(sum);
    total_var.set(total);
    newtotal_var.set(bare_number(total));
}

void IngredientApp::rescale_values(double new_total)
{
    const std::vector<GridRow> rows = grid_rows(entries);
    const Rescale rescale = rescaled_amounts(rows, get_conversions(), new_total);
    switch (rescale.status) {
    case Rescale::Status::ZeroTotal:
        desktop_.error(box_parent(), text(language, u"error_title"_s), text(language, u"error_zero"_s));
        return;
    case Rescale::Status::TotalTooLarge:
        desktop_.error(box_parent(), text(language, u"error_title"_s), total_too_large_text(language));
        return;
    case Rescale::Status::AmountsTooLarge:
        desktop_.error(box_parent(), text(language, u"error_title"_s), amounts_too_large_text(language));
        return;
    case Rescale::Status::AllRoundToZero:
        desktop_.error(box_parent(), text(language, u"error_title"_s), amounts_round_to_zero_text(language));
        return;
    case Rescale::Status::Rescaled:
        break;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        write_field(*entries.find(rows[i].key), shortest_form(rescale.amounts[i]));
    calculate_total();
}

} // namespace corvalen
