#pragma once

#include "formula/bakers_formula.h"

#include <QWidget>

#include <utility>
#include <vector>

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

Q_SIGNALS:
    // The user asks for the grid to be scaled to the flour typed (unread).
    void scale_requested(const QString &flour_text);
    // The starter hydration was typed: the formula must be worked out again.
    void settings_changed();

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
    void showEvent(QShowEvent *event) override;

    QString language_;
    BakersFormula formula_;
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
    QLabel *mixer_label_;
    QLineEdit *mixer_entry_;
    Figure loads_;
};

} // namespace corvalen
