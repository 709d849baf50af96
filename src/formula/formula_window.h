#pragma once

#include "formula/bakers_formula.h"
#include "formula/written_formula.h"

#include <QWidget>

class QScrollArea;
class QTabWidget;

namespace corvalen {

class CostsTab;
class LabelTab;
class PercentagesTab;
class ProductionTab;

// The baker's formula of the grid, a window of four pages: the percentages
// (its rows, the dough's figures, scaling to the flour on hand and mixer
// loads), production from it (order, pre-ferment, water temperature, the
// wall sheet), what the dough costs, and its food label, which its desk
// shows it. It belongs to the main window (transient for it, gone with
// it) and locks nothing: its owner places it and shows it the formula
// afresh whenever the grid changes. Its methods are the pages'; what the
// user asks for comes from the pages' own signals.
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
    [[nodiscard]] PercentagesTab *percentages() const { return percentages_; }
    [[nodiscard]] ProductionTab *production() const { return production_; }
    [[nodiscard]] CostsTab *costs() const { return costs_; }
    [[nodiscard]] LabelTab *label() const { return label_; }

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

private:
    void add_shortcuts();
    void retranslate();
    void show_production();
    void fit_production_area();
    // To its pages' size, growing away from the calculator.
    void grow_to_fit();
    void showEvent(QShowEvent *event) override;

    QString language_;
    BakersFormula formula_;
    QTabWidget *formula_tabs_;
    PercentagesTab *percentages_;
    // Production scrolls when the screen is short; the percentages never do.
    QScrollArea *production_area_;
    ProductionTab *production_;
    CostsTab *costs_;
    LabelTab *label_;
};

} // namespace corvalen
