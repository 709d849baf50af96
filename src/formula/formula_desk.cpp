// The baker's formula's desk: how the window is reached, kept live and asked
// to scale the grid. It reads the grid through the grid value only.

#include "formula/formula_desk.h"

#include "catalogue/numbers.h"
#include "formula/bakers_formula.h"
#include "formula/formula_window.h"
#include "formula/label_tab.h"
#include "formula/percentages_tab.h"
#include "formula/production_sheet.h"
#include "formula/production_tab.h"
#include "sharing/recipe_sheet.h"
#include "sharing/sheet_delivery.h"
#include "ui/grid_access.h"
#include "weights/weights.h"
#include "widgets/desktop.h"
#include "widgets/placement.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace corvalen {

using namespace Qt::StringLiterals;

FormulaDesk::FormulaDesk(GridAccess &grid, Desktop &desktop) : QObject(&grid), grid_(grid), desktop_(desktop)
{
    install_formula_access();
}

const QString &FormulaDesk::language() const
{
    return grid_.current_language();
}

void FormulaDesk::install_formula_access()
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F2), grid_.main_window());
    shortcut->setObjectName(u"formula_shortcut"_s);
    connect(shortcut, &QShortcut::activated, this, &FormulaDesk::open_formula_window);

    // The fields keep their own menu; the formula is one item more.
    auto add_menu_item = [this](QLineEdit *field) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this, [this, field](const QPoint &position) {
            // The menu is the field's child: a close of the main window while
            // it runs destroys both inside exec(), so it is held weakly.
            const QPointer<QMenu> menu = field->createStandardContextMenu();
            menu->setObjectName(u"field_menu"_s);
            menu->addSeparator();
            QAction *item = menu->addAction(formula_text(language(), u"menu_item"));
            item->setObjectName(u"formula_action"_s);
            connect(item, &QAction::triggered, this, &FormulaDesk::open_formula_window);
            Q_EMIT field_menu_opening(menu);
            menu->exec(field->mapToGlobal(position));
            delete menu;
        });
    };
    add_menu_item(grid_.total_field());
    update_formula_hint();
    connect(&grid_, &GridAccess::language_changed, this, [this] {
        update_formula_hint();
        if (formula_window_)
            formula_window_->set_ingredient_names(grid_.get_ingredients());
        schedule_formula_refresh(); // its names and texts follow the language()
    });
    for (QLineEdit *field : grid_.amount_fields())
        add_menu_item(field);
    connect(&grid_, &GridAccess::grid_changed, this, &FormulaDesk::schedule_formula_refresh);
}

void FormulaDesk::update_formula_hint()
{
    grid_.total_field()->setToolTip(formula_text(language(), u"tooltip"));
}

void FormulaDesk::open_formula_window()
{
    if (formula_window_) {
        formula_window_->raise();
        formula_window_->activateWindow();
        return;
    }
    formula_window_ = new FormulaWindow(grid_.main_window());
    const PercentagesTab *percentages = formula_window_->percentages();
    connect(percentages, &PercentagesTab::scale_requested, this, &FormulaDesk::scale_to_flour);
    connect(percentages, &PercentagesTab::settings_changed, this, &FormulaDesk::schedule_formula_refresh);
    connect(percentages, &PercentagesTab::percent_typed, this, &FormulaDesk::type_formula_percent);
    connect(percentages, &PercentagesTab::row_added, this, &FormulaDesk::add_formula_row);
    connect(percentages, &PercentagesTab::make_requested, this, &FormulaDesk::make_formula);
    connect(percentages, &PercentagesTab::save_requested, this, &FormulaDesk::save_formula);
    connect(percentages, &PercentagesTab::open_requested, this, &FormulaDesk::open_formula);
    // Closed by the window manager, it goes; the next F2 builds it anew.
    formula_window_->setAttribute(Qt::WA_DeleteOnClose);
    formula_window_->set_ingredient_names(grid_.get_ingredients());
    formula_window_->set_scaling_enabled(!grid_.is_locked());
    connect(&grid_, &GridAccess::locked_changed, formula_window_,
        [window = formula_window_.data()](bool locked) { window->set_scaling_enabled(!locked); });
    ProductionTab *production_tab = formula_window_->production();
    connect(production_tab, &ProductionTab::rescale_requested, this, &FormulaDesk::rescale_to_order);
    connect(production_tab, &ProductionTab::sheet_requested, this, &FormulaDesk::deliver_production_sheet);
    connect_costs();
    connect(formula_window_->label(), &LabelTab::sheet_requested, this, &FormulaDesk::deliver_label_sheet);
    connect(formula_window_->label(), &LabelTab::shown, this, &FormulaDesk::refresh_label);
    connect(formula_window_->label(), &LabelTab::free_row_kept, this, &FormulaDesk::keep_free_row);
    refresh_formula();
    place_beside(formula_window_, grid_.main_window());
    formula_window_->show();
}

// The order rescales the grid as the multiplication window does: the new
// total shown, then every amount rescaled to it.
void FormulaDesk::rescale_to_order()
{
    const Production plan = compute_production(current_formula(), formula_window_->production()->input());
    if (!plan.order.ready()) {
        const QString key = plan.order.refusal.isEmpty() ? u"error_no_order"_s : plan.order.refusal;
        desktop_.error(formula_window_, text(language(), u"error_title"_s), formula_text(language(), key));
        return;
    }
    if (grid_.is_locked())
        return;
    grid_.rescale_to(plan.order.dough_to_mix);
}

void FormulaDesk::deliver_production_sheet(bool print)
{
    const BakersFormula formula = current_formula();
    const ProductionInput input = formula_window_->production()->input();
    const Production production = compute_production(formula, input);
    // A sheet for the wall holds only figures that stand.
    for (const QString &refusal : {production.split.refusal, production.temperature.refusal,
             production.order.asked ? production.order.refusal : QString()}) {
        if (!refusal.isEmpty()) {
            desktop_.error(formula_window_, text(language(), u"error_title"_s), formula_text(language(), refusal));
            return;
        }
    }
    const std::optional<DoughCost> costs = sheet_costs();
    deliver_sheet(desktop_, formula_window_, language(), print ? SheetDelivery::Print : SheetDelivery::Pdf,
        formula_text(language(), print ? u"sheet_print_prompt" : u"sheet_prompt"),
        [&](const QString &title, QString *error) {
            return render_pages(production_sheet_pages({title, language(), input, production, costs}), error);
        });
}

void FormulaDesk::schedule_formula_refresh()
{
    // A recipe load writes every field: the formula follows once, after.
    if (!formula_window_ || formula_refresh_pending_)
        return;
    formula_refresh_pending_ = true;
    QTimer::singleShot(0, this, [this] {
        formula_refresh_pending_ = false;
        refresh_formula();
    });
}

BakersFormula FormulaDesk::current_formula() const
{
    FormulaSettings settings;
    settings.kind = grid_.dough_kind();
    settings.dough = grid_.fresh_grids();
    if (formula_window_)
        settings.starter_hydration = formula_window_->starter_hydration();
    return formula_of_grid(grid_.grid_snapshot(), grid_.catalogue(), grid_.get_conversions(), settings);
}

void FormulaDesk::refresh_formula()
{
    if (formula_window_) {
        formula_window_->show_formula(current_formula(), language());
        refresh_costs();
        refresh_label();
    }
}

void FormulaDesk::scale_to_flour(const QString &flour_text)
{
    auto refuse = [this](const char16_t *key) {
        desktop_.error(formula_window_, text(language(), u"error_title"_s), formula_text(language(), key));
    };
    const FlourOnHand on_hand = read_flour_on_hand(flour_text);
    switch (on_hand.reading) {
    case FlourOnHand::Reading::NotPositive:
        refuse(u"error_flour_value");
        return;
    case FlourOnHand::Reading::TooLarge:
        refuse(u"error_flour_too_large");
        return;
    case FlourOnHand::Reading::TooSmall:
        refuse(u"error_flour_too_small");
        return;
    case FlourOnHand::Reading::Grams:
        break;
    }
    const GridSnapshot grid = grid_.grid_snapshot();
    const BakersFormula formula = current_formula();
    // The flour out of the sack becomes the amount typed.
    const std::optional<double> factor = flour_on_hand_factor(formula, on_hand.grams);
    if (!factor) {
        refuse(formula.finite() && formula.flour_from_sack > 0.0 ? u"error_flour_too_large" : u"error_no_flour");
        return;
    }
    // Every amount times the factor: the rescale to the matching total, with
    // its rounding. Its refusals speak of a new total weight, which was not
    // typed here: each gets a text about the flour instead.
    const Rescale rescale = rescaled_amounts(grid, grid_.get_conversions(), formula.dough_weight * *factor);
    switch (rescale.status) {
    case Rescale::Status::ZeroTotal:
        refuse(u"error_no_flour");
        return;
    case Rescale::Status::TotalTooLarge:
        grid_.show_error(total_too_large_text(language()));
        return;
    case Rescale::Status::AmountsTooLarge:
        refuse(u"error_flour_too_large");
        return;
    case Rescale::Status::AllRoundToZero:
        refuse(u"error_flour_too_small");
        return;
    case Rescale::Status::Rescaled:
        break;
    }
    // The rewritten fields bring the formula up to date, like any write.
    grid_.write_rescaled(grid, rescale);
}

} // namespace corvalen
