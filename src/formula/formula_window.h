#pragma once

#include "formula/bakers_formula.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace corvalen {

class FormulaTableModel;

// The baker's formula of the grid: its rows with their baker's percentages,
// the dough's figures, scaling to the flour on hand and mixer loads. It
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

Q_SIGNALS:
    // The user asks for the grid to be scaled to the flour typed (unread).
    void scale_requested(const QString &flour_text);

private:
    struct Figure {
        QLabel *label;
        QLineEdit *value;
    };
    Figure add_figure(const QString &name);
    void retranslate();
    void show_loads();
    void fit_table_height();
    void fit_column_widths();

    QString language_;
    BakersFormula formula_;
    FormulaTableModel *model_;
    QTableView *table_;
    QLabel *no_flour_label_;
    Figure flour_;
    Figure water_;
    Figure hydration_;
    Figure dough_yield_;
    Figure salt_;
    Figure yeast_;
    Figure sugar_;
    Figure fat_;
    Figure prefermented_;
    Figure dough_weight_;
    QLabel *flour_on_hand_label_;
    QLineEdit *flour_on_hand_entry_;
    QPushButton *scale_btn_;
    QLabel *mixer_label_;
    QLineEdit *mixer_entry_;
    Figure loads_;
    QGridLayout *figures_layout_;
};

} // namespace corvalen
