// IngredientApp's baker's formula: how the window is reached, kept live and
// asked to scale the grid. It reads the grid through the grid value only.

#include "catalogue/numbers.h"
#include "formula/bakers_formula.h"
#include "formula/formula_window.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// Beside the main window, so both can be read at once: to its left when
// there is room, else to its right, kept on the screen.
void place_beside(QWidget *window, const QWidget *main_window)
{
    const QScreen *screen = main_window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect main = main_window->frameGeometry();
    const QSize size = window->sizeHint();
    constexpr int gap = 10;
    int x = main.left() - gap - size.width();
    if (x < area.left())
        x = std::min(main.right() + 1 + gap, std::max(area.left(), area.right() + 1 - size.width()));
    const int y = std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    window->move(x, y);
}

} // namespace

void IngredientApp::install_formula_access()
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F2), root);
    shortcut->setObjectName(u"formula_shortcut"_s);
    connect(shortcut, &QShortcut::activated, this, &IngredientApp::open_formula_window);

    // The fields keep their own menu; the formula is one item more.
    auto add_menu_item = [this](QLineEdit *field) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this, [this, field](const QPoint &position) {
            QMenu *menu = field->createStandardContextMenu();
            menu->setObjectName(u"field_menu"_s);
            menu->addSeparator();
            QAction *item = menu->addAction(formula_text(language, u"menu_item"));
            item->setObjectName(u"formula_action"_s);
            connect(item, &QAction::triggered, this, &IngredientApp::open_formula_window);
            menu->exec(field->mapToGlobal(position));
            delete menu;
        });
    };
    add_menu_item(total_entry);
    update_formula_hint();
    connect(this, &IngredientApp::language_changed, this, [this] {
        update_formula_hint();
        schedule_formula_refresh(); // its names and texts follow the language
    });
    for (const auto &[key, field] : entries) {
        add_menu_item(field);
        connect(field, &QLineEdit::textChanged, this, &IngredientApp::schedule_formula_refresh);
    }
    for (const auto &[key, field] : extraname_entries)
        connect(field, &QLineEdit::textChanged, this, &IngredientApp::schedule_formula_refresh);
}

void IngredientApp::update_formula_hint()
{
    total_entry->setToolTip(formula_text(language, u"tooltip"));
}

void IngredientApp::open_formula_window()
{
    if (formula_window_) {
        formula_window_->raise();
        formula_window_->activateWindow();
        return;
    }
    formula_window_ = new FormulaWindow(root);
    connect(formula_window_, &FormulaWindow::scale_requested, this, &IngredientApp::scale_to_flour);
    // Closed by the window manager, it goes; the next F2 builds it anew.
    formula_window_->setAttribute(Qt::WA_DeleteOnClose);
    formula_window_->set_scaling_enabled(!sub_window_open());
    connect(this, &IngredientApp::locked_changed, formula_window_,
        [window = formula_window_.data()](bool locked) { window->set_scaling_enabled(!locked); });
    refresh_formula();
    place_beside(formula_window_, root);
    formula_window_->show();
}

void IngredientApp::schedule_formula_refresh()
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

void IngredientApp::refresh_formula()
{
    if (formula_window_)
        formula_window_->show_formula(
            formula_of_grid(grid_snapshot(), catalogue_, language, get_conversions()), language);
}

void IngredientApp::scale_to_flour(const QString &flour_text)
{
    const std::optional<double> on_hand = read_number(flour_text);
    auto refuse = [this](const char16_t *key) {
        desktop_.error(formula_window_, text(language, u"error_title"_s), formula_text(language, key));
    };
    if (!on_hand || !(*on_hand > 0.0) || !std::isfinite(*on_hand)) {
        refuse(u"error_flour_value");
        return;
    }
    const BakersFormula formula = formula_of_grid(grid_snapshot(), catalogue_, language, get_conversions());
    if (!formula.has_flour() || !formula.finite()) {
        refuse(u"error_no_flour");
        return;
    }
    // Every amount times flour on hand / flour: the multiplication window's
    // rescale to the matching total, with its rounding and its refusals.
    // The rewritten fields bring the formula up to date, like any write.
    rescale_values(formula.dough_weight * (*on_hand / formula.flour));
}

} // namespace corvalen
