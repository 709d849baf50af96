#pragma once

#include "formula/bakers_formula.h"
#include "formula/written_formula.h"

#include <QFont>
#include <QHash>
#include <QWidget>

#include <utility>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;

namespace corvalen {

class FormulaTableModel;
class ProductionTab;

// The baker's formula of the grid: its rows with their baker's percentages,
// the dough's figures, scaling to the flour on hand and mixer loads on a
// first tab; production from it (order, pre-ferment, water temperature, the
// wall sheet) on a second. It
// belongs to the main window (transient for it, gone with it) and locks
// nothing: the controller shows it the formula afresh whenever the grid
// changes.
class FormulaWindow : public QWidget {
    Q_OBJECT

public:
    explicit FormulaWindow(QWidget *main_window);

    // Shows a formula in a language; the texts follow the language.
    void show_formula(const BakersFormula &formula, const QString &language);
    // Scaling rewrites the grid, so it waits while the grid is locked.
    void set_scaling_enabled(bool enabled);
    // The starter's hydration as typed, in percent; NaN when it does not read,
    // so that no figure built on the split shows.
    [[nodiscard]] double starter_hydration() const;
    [[nodiscard]] ProductionTab *production() const { return production_; }

    // ---- Writing the formula in percentages
    // The grid's rows a percentage can be typed for, in the language shown.
    void set_ingredient_names(const QStringList &names);
    [[nodiscard]] QString formula_name() const;
    // What is to be made, as picked and typed; an empty text is the grid's own.
    [[nodiscard]] MakeBasis make_basis() const;
    [[nodiscard]] QString make_text() const;
    [[nodiscard]] QString mixer_capacity_text() const;
    // An opened formula's own settings, shown as if typed.
    void show_settings(const WrittenFormula &formula);

Q_SIGNALS:
    // The user asks for the grid to be scaled to the flour typed (unread).
    void scale_requested(const QString &flour_text);
    // The starter hydration was typed: the formula must be worked out again.
    void settings_changed();
    // A percentage was typed for the formula's line (an index into its lines).
    void percent_typed(int line, const QString &text);
    // A row asked for by name, with its percentage, both as typed.
    void row_added(const QString &name, const QString &percent_text);
    // The grid to be filled with the formula at the amount to make.
    void make_requested();
    void open_requested();
    void save_requested();

private:
    struct Figure {
        QLabel *label;
        QLineEdit *value;
    };
    Figure add_figure(const QString &name, int column);
    void retranslate();
    void show_loads();
    void fit_table_height();
    void fit_column_widths();
    void show_production();
    void fit_production_area();
    void show_make_placeholder();
    void showEvent(QShowEvent *event) override;

    QString language_;
    BakersFormula formula_;
    // Each cell text's width in the table's font, measured once: a rescale
    // or a keystroke in a long grid changes a column or a row, not them all.
    QFont measured_font_;
    QHash<QString, int> text_widths_;
    QTabWidget *tabs_;
    QScrollArea *production_area_;
    ProductionTab *production_;
    FormulaTableModel *model_;
    QTableView *table_;
    QLabel *no_flour_label_;
    QGridLayout *figures_layout_;
    std::vector<std::pair<Figure, const char16_t *>> figures_; // with their text keys
    Figure kind_;
    Figure flour_;
    Figure prefermented_;
    Figure hydration_;
    Figure dough_yield_;
    Figure salt_;
    Figure sugar_;
    Figure fat_;
    Figure roll_in_;
    Figure roll_in_base_;
    Figure fresh_yeast_;
    Figure instant_yeast_;
    Figure fresh_equivalent_;
    Figure base_dough_weight_;
    Figure dough_weight_;
    QLabel *starter_hydration_label_;
    QLineEdit *starter_hydration_entry_;
    QLabel *flour_on_hand_label_;
    QLineEdit *flour_on_hand_entry_;
    QPushButton *scale_btn_;
    QLabel *formula_name_label_;
    QLineEdit *formula_name_entry_;
    QLabel *add_row_label_;
    QComboBox *add_row_menu_;
    QLineEdit *add_row_percent_entry_;
    QPushButton *add_row_btn_;
    QLabel *make_label_;
    QComboBox *make_menu_;
    QLineEdit *make_entry_;
    QPushButton *make_btn_;
    QPushButton *open_formula_btn_;
    QPushButton *save_formula_btn_;
    QLabel *mixer_label_;
    QLineEdit *mixer_entry_;
    Figure loads_;
};

} // namespace corvalen
