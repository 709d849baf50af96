#pragma once

#include "formula/costs.h"
#include "formula/label_data.h"

#include <QMenu> // the signal's argument, complete for the meta-type system
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace corvalen {

class Desktop;
class FormulaWindow;
class GridAccess;
struct BakersFormula;
struct FreeRowTyped;
struct WrittenFormula;
struct WrittenRow;

// The baker's formula's desk: its window beside the calculator (F2, or the
// menu of the total and of every amount field), kept live with the grid, its
// commands, the formula file's folder and the production sheet. The formula
// locks nothing, so it has a desk of its own rather than commands of the
// controller; it reaches the grid through GridAccess, and every write it
// makes goes through the controller's write rule.
class FormulaDesk : public QObject {
    Q_OBJECT

public:
    // Offers the window in the main window's controls; owned by grid.
    FormulaDesk(GridAccess &grid, Desktop &desktop);

    void open_formula_window();

Q_SIGNALS:
    // A field's menu is about to show, the formula's item in it: another
    // feature may add its own.
    void field_menu_opening(QMenu *menu);

public:
    // Where the label page reads its data file; the program's own folder
    // unless set, as tests do.
    void set_label_data_dir(const QString &dir) { label_data_dir_ = dir; }

private:
    // ---- The window and its refresh (formula_desk.cpp)
    void install_formula_access();
    void update_formula_hint();
    void schedule_formula_refresh();
    void refresh_formula();
    [[nodiscard]] BakersFormula current_formula() const;
    void scale_to_flour(const QString &flour_text);
    void rescale_to_order();
    void deliver_production_sheet(bool print);

    // ---- The food label (label_commands.cpp)
    // The label page's label of the grid, with the order's bake loss.
    void refresh_label();
    void deliver_label_sheet(bool print);
    // What the baker typed for a free row, kept under its name when every
    // figure reads; refused with a box naming the row and figure when not.
    void keep_free_row(const FreeRowTyped &typed);
    // A formula saved carries what was kept for its free rows; one opened
    // brings its free rows' data.
    void attach_free_row_labels(WrittenFormula &formula) const;
    void take_free_row_labels(const WrittenFormula &formula);

    // ---- The formula in percentages and its file (written_formula_commands.cpp)
    // The grid's formula with the window's name, amount to make and
    // production settings; nothing for a grid without flour.
    [[nodiscard]] std::optional<WrittenFormula> written_formula() const;
    void type_formula_percent(int line, const QString &percent_text);
    void add_formula_row(const QString &typed_name, const QString &percent_text);
    void set_formula_percent(const WrittenRow &row, const QString &percent_text);
    void make_formula();
    void save_formula();
    void open_formula();
    // Where the file dialogs start: the last formula's folder this run, else
    // the documents folder, else home.
    [[nodiscard]] QString formula_folder() const;
    // Edit: the formula's rows and "0" into rows it left; RowsOnly: its rows
    // alone; Replace: a reset grid, then its rows, its kind and free rows.
    enum class FormulaWrite { Edit, RowsOnly, Replace };
    // Writes the formula's grams at its amount to make; false when refused.
    bool write_formula(const WrittenFormula &formula, FormulaWrite how);
    void refuse_formula(const QString &key, const QString &detail = {}) const;
    // False, with its box, for a formula whose figures do not stand.
    [[nodiscard]] bool formula_stands(const BakersFormula &formula) const;
    [[nodiscard]] const QString &language() const;

    // ---- What the dough costs and the price list (costs_commands.cpp)
    void connect_costs();
    // The dough's costs at the prices of the list, with the order typed.
    [[nodiscard]] DoughCost current_costs() const;
    // The costs for the sheet: nothing while no price list is in use.
    [[nodiscard]] std::optional<DoughCost> sheet_costs() const;
    void refresh_costs();
    void set_price(int line, const QString &price_text, const QString &per_text, PriceUnit unit);
    void set_currency(const QString &currency);
    void open_prices();
    void save_prices();
    // A formula saved carries the prices of its rows, while a list is in
    // use; one opened brings its rows' prices into the list.
    void attach_prices(WrittenFormula &formula) const;
    void take_prices(const WrittenFormula &formula);

    GridAccess &grid_;
    Desktop &desktop_;
    QPointer<FormulaWindow> formula_window_;
    bool formula_refresh_pending_ = false;
    QString formula_folder_; // where the last formula was saved or opened, this run only
    // The prices typed or opened this run; the list is in use once a price
    // is set or a list opened, and only then do the sheets carry costs.
    PriceList prices_;
    bool prices_in_use_ = false;
    // The label file, read when the label is first shown, or why it is not.
    std::shared_ptr<const LabelData> label_data_;
    QString label_data_dir_;
    QString label_data_error_;
    // The free rows' allergens and nutrients, kept this run by the row's name.
    FreeRowLabels free_row_labels_;
};

} // namespace corvalen
