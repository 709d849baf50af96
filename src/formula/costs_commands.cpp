// The formula desk's costs: the price list kept this run, prices typed on
// the costs page, the list opened and saved, the costs shown.

#include "catalogue/numbers.h"
#include "formula/costs.h"
#include "formula/costs_tab.h"
#include "formula/formula_desk.h"
#include "formula/formula_texts.h"
#include "formula/formula_window.h"
#include "formula/price_list_file.h"
#include "formula/production_tab.h"
#include "formula/written_formula.h"
#include "ui/grid_access.h"
#include "widgets/desktop.h"

#include <QDir>
#include <QFileInfo>

namespace corvalen {

using namespace Qt::StringLiterals;

// The page only asks and the desk acts: it alone changes prices_, then hands new costs back
// through refresh_costs. The window must exist by now, and a second call for the same page would
// run each slot twice.
void FormulaDesk::connect_costs()
{
    const CostsTab *costs = formula_window_->costs();
    connect(costs, &CostsTab::shown, this, &FormulaDesk::refresh_costs);
    connect(costs, &CostsTab::price_requested, this, &FormulaDesk::set_price);
    connect(costs, &CostsTab::currency_changed, this, &FormulaDesk::set_currency);
    connect(costs, &CostsTab::open_prices_requested, this, &FormulaDesk::open_prices);
    connect(costs, &CostsTab::save_prices_requested, this, &FormulaDesk::save_prices);
}

// Costs the grid as it stands at the call; nothing is cached. Without a window it falls back on a
// starter hydration of 100 and an empty order, so it can be called before the window is made.
DoughCost FormulaDesk::current_costs() const
{
    const double hydration = formula_window_ ? formula_window_->starter_hydration() : 100.0;
    const OrderInput order = formula_window_ ? formula_window_->production()->input().order : OrderInput{};
    return cost_of_grid(grid_.grid_snapshot(), grid_.catalogue(), grid_.get_conversions(), prices_, hydration, order);
}

// Nothing until prices are in use, which happens when a price is set or cleared, a list is opened
// or a formula brings prices. A change of currency alone does not count.
std::optional<DoughCost> FormulaDesk::sheet_costs() const
{
    if (!prices_in_use_)
        return std::nullopt;
    return current_costs();
}

void FormulaDesk::refresh_costs()
{
    // Behind another page it waits: it is worked out when it comes to the front.
    if (!formula_window_ || !formula_window_->costs()->isVisible())
        return;
    formula_window_->costs()->show_costs(current_costs(), language());
}

// Line is an index into the lines the page showed last, not a grid row. A blank price removes the
// row's own price, and a blank quantity means 1. "18.40", "25" and Kilogram store 18'400'000 for
// 25 kg. Each refusal returns before prices_ is touched, so a wrong entry leaves the old price
// standing.
void FormulaDesk::set_price(int line, const QString &price_text, const QString &per_text, PriceUnit unit)
{
    const auto refuse = [this](const char16_t *key) {
        desktop_.error(formula_window_, text(language(), u"error_title"_s), formula_text(language(), key));
    };
    const std::vector<CostLine> &lines = formula_window_->costs()->costs().lines;
    // An empty row menu gives -1, so this is also the answer when the dough has no rows.
    if (line < 0 || std::size_t(line) >= lines.size()) {
        refuse(u"error_no_price_row");
        return;
    }
    const CostLine &row = lines[std::size_t(line)];
    std::optional<Price> price;
    if (!price_text.trimmed().isEmpty()) {
        const std::optional<Money> amount = read_money(price_text);
        if (!amount) {
            // A number that reads, only too large, is told so.
            const std::optional<double> number = read_number(price_text);
            // "2000000" reads as a number but passes LARGEST_PRICE, so it gets the first message;
            // "abc" gets the second.
            refuse(number && *number > 0.0 ? u"error_price_too_large" : u"error_price_value");
            return;
        }
        const std::optional<double> per = per_text.trimmed().isEmpty() ? 1.0 : read_number(per_text);
        if (!per || !(*per > 0.0) || *per > LARGEST_PURCHASE) {
            refuse(u"error_price_per");
            return;
        }
        price = Price{*amount, *per, unit};
        if (!price_fits(*price, row.unit)) {
            refuse(u"error_price_per");
            return;
        }
    }
    // Position -1 marks a free row. Its name is trimmed here just as cost_of_grid trims it for the
    // lookup; a different form would leave the price stored but never found.
    if (row.position >= 0) {
        if (price)
            prices_.rows[row.position] = *price;
        else
            prices_.rows.erase(row.position);
    } else {
        if (price)
            prices_.free_rows[row.name.trimmed()] = *price;
        else
            prices_.free_rows.erase(row.name.trimmed());
    }
    prices_in_use_ = true;
    refresh_costs();
}

// The cut text is not written back to the field, so the cursor of a baker still typing is not
// disturbed.
void FormulaDesk::set_currency(const QString &currency)
{
    prices_.currency = currency.trimmed().left(LONGEST_CURRENCY);
    refresh_costs();
}

// An opened list replaces the present one whole, currency included; nothing is merged.
void FormulaDesk::open_prices()
{
    const std::optional<QString> path = desktop_.open_file(formula_window_,
        formula_text(language(), u"prices_open_title"), formula_folder(), formula_text(language(), u"prices_filter"));
    if (!path || path->isEmpty())
        return;
    // A list that does not open changes nothing: the prices stay as they were.
    PriceFileRead read = read_price_file(*path, grid_.catalogue());
    if (read.fault) {
        desktop_.error(
            formula_window_, text(language(), u"error_title"_s), price_file_error(language(), *path, *read.fault));
        return;
    }
    // Relies on the reader giving prices whenever it reports no fault.
    prices_ = std::move(*read.prices);
    prices_in_use_ = true;
    formula_folder_ = QFileInfo(*path).absolutePath();
    formula_window_->costs()->set_currency(prices_.currency);
    refresh_costs();
}

void FormulaDesk::save_prices()
{
    const QString proposed = QDir(formula_folder()).filePath(formula_text(language(), u"prices_default_name"));
    const std::optional<QString> path = desktop_.save_file(formula_window_,
        formula_text(language(), u"prices_save_title"), proposed, formula_text(language(), u"prices_filter"));
    if (!path || path->isEmpty())
        return;
    if (const std::optional<QString> reason = write_price_file(*path, prices_, grid_.catalogue(), language())) {
        desktop_.error(formula_window_, text(language(), u"error_title"_s), *path + u'\n' + *reason);
        return;
    }
    // The folder is remembered only after a write that worked, so a failed save does not change
    // where the next dialog starts.
    formula_folder_ = QFileInfo(*path).absolutePath();
    desktop_.info(formula_window_, formula_text(language(), u"prices_save_title"),
        formula_text(language(), u"prices_saved") + u'\n' + *path);
}

// Fills only row.price, and only where the list has an entry; other rows keep what they held. The
// rows are matched by the same keys as in costing: trimmed name or position.
void FormulaDesk::attach_prices(WrittenFormula &formula) const
{
    if (!prices_in_use_)
        return;
    for (WrittenRow &row : formula.rows) {
        if (row.is_free()) {
            const auto found = prices_.free_rows.find(row.name.trimmed());
            if (found != prices_.free_rows.end())
                row.price = found->second;
        } else if (const auto found = prices_.rows.find(row.position); found != prices_.rows.end()) {
            row.price = found->second;
        }
    }
}

// The counterpart of attach_prices, but it merges: a row without a price leaves the list's entry
// alone, so prices for ingredients outside this formula survive. A formula without prices does not
// put the list in use.
void FormulaDesk::take_prices(const WrittenFormula &formula)
{
    for (const WrittenRow &row : formula.rows) {
        if (!row.price)
            continue;
        if (row.is_free())
            prices_.free_rows[row.name.trimmed()] = *row.price;
        else
            prices_.rows[row.position] = *row.price;
        prices_in_use_ = true;
    }
    refresh_costs();
}

} // namespace corvalen
