// IngredientApp's weights commands: glue between the grid, the
// multiplication window and the arithmetic of weights.cpp.

#include "catalogue/numbers.h"
#include "ui/ingredient_app.h"
#include "weights/multiplication_window.h"
#include "weights/weights.h"

#include <QLineEdit>

#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// The text of each refusal of Enter.
QString refusal_key(MultiplicationOutcome::Kind kind)
{
    using Kind = MultiplicationOutcome::Kind;
    switch (kind) {
    case Kind::ErrorCombination:
        return u"error_combination"_s;
    case Kind::ErrorMultiplyDivide:
        return u"error_multiply_divide"_s;
    case Kind::ErrorValue:
        return u"error_value"_s;
    case Kind::ErrorZero:
    case Kind::Rescale: // no refusal: never asked for
        break;
    }
    // Stands after the switch, which has no default, so a compiler can warn when a new kind is
    // left out.
    return u"error_zero"_s;
}

} // namespace

// Reads the amounts afresh from the grid. When the sum is not finite, both displays keep their
// former text.
void IngredientApp::calculate_total()
{
    const double sum = total_weight(grid_snapshot(), get_conversions());
    if (!std::isfinite(sum)) {
        show_error(total_too_large_text(language));
        return;
    }
    const QString total = total_text(sum);
    total_var.set(total);
    newtotal_var.set(bare_number(total));
}

void IngredientApp::rescale_values(double new_total)
{
    // One snapshot serves both the arithmetic and the writing, because the new amounts are matched
    // to rows by their index in it.
    const GridSnapshot grid = grid_snapshot();
    const Rescale rescale = rescaled_amounts(grid, get_conversions(), new_total);
    // Each refusal returns before a field is written, so the grid is rescaled as a whole or not at
    // all.
    switch (rescale.status) {
    case Rescale::Status::ZeroTotal:
        show_error(text(language, u"error_zero"_s));
        return;
    case Rescale::Status::TotalTooLarge:
        show_error(total_too_large_text(language));
        return;
    case Rescale::Status::AmountsTooLarge:
        show_error(amounts_too_large_text(language));
        return;
    case Rescale::Status::AllRoundToZero:
        show_error(amounts_round_to_zero_text(language));
        return;
    case Rescale::Status::Rescaled:
        break;
    }
    write_rescaled(grid, rescale);
}

void IngredientApp::rescale_to(double new_total)
{
    // Only the display is rounded; the rescale uses the exact value. After a successful rescale
    // calculate_total replaces this text with the sum really reached: three unconverted rows of 1
    // rescaled to 10 become 3.33 each, so it then shows 9.99.
    newtotal_var.set(shortest_form(round2(new_total)));
    rescale_values(new_total);
}

void IngredientApp::write_rescaled(const GridSnapshot &grid, const Rescale &rescale)
{
    for (const std::size_t i : grid.sum_order()) {
        // The amounts have one entry for each snapshot row, so i fits both lists. A row without a
        // field is skipped.
        if (QLineEdit *field = amount_field(grid.rows[i].row_key()))
            write_field(field, shortest_form(rescale.amounts[i]));
    }
    // Must follow the loop, as it sums the texts just written.
    calculate_total();
}

void IngredientApp::open_multiplication_window()
{
    MultiplicationWindow *window = open_sub_window<MultiplicationWindow>(mult_window, language);
    if (!window)
        return;
    connect(window, &MultiplicationWindow::enter_requested, this, [this, window] { process_multiplication(window); });
    connect(window, &SubWindow::close_requested, this, &IngredientApp::on_mult_window_close);
    // Comes last: the constructor has fixed the size by now, which the centring needs.
    window->show_over(root);
}

// Shared end of Cancel, the window manager's close and a handled Enter.
void IngredientApp::on_mult_window_close()
{
    close_sub_window(mult_window);
}

void IngredientApp::process_multiplication(MultiplicationWindow *window)
{
    // Only the open window's Enter counts: its fields are the ones read.
    if (!window || window != mult_window)
        return;
    MultiplicationInput input = window->input();
    // The window does not know the current total, which a factor is applied to: "200 g" with
    // multiply 3 and divide 2 gives a new total of 300.
    input.total_display = total_var.get();

    // Either outcome closes the window, so after a refusal the user has to open it and type again.
    const MultiplicationOutcome outcome = decide_multiplication(input);
    if (outcome.kind == MultiplicationOutcome::Kind::Rescale) {
        rescale_to(outcome.new_total);
    } else {
        show_error(text(language, refusal_key(outcome.kind)));
    }

    // The window passed in is the open one (checked above).
    on_mult_window_close();
}

} // namespace corvalen
