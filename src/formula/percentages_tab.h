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
class QTableView;
class QVBoxLayout;

namespace corvalen {

class FormulaTableModel;

// The first page of the formula window: the formula's rows with their
// baker's percentages, typed over in place; the dough's figures; the
// starter's hydration, scaling to the flour on hand and the mixer's loads;
// rows added by name, the amount to make, and the formula's file.
//
// Each control is known by one word: its member, the key of its text and
// its object name ("flour": flour_, "flour", flour_value and flour_label;
// "scale_btn": scale_btn_, its key and its object name).
class PercentagesTab : public QWidget {
    Q_OBJECT

public:
    explicit PercentagesTab(QWidget *parent);

    // Shows a formula in a language; the texts follow the language.
    void show_formula(const BakersFormula &formula, const QString &language);
    // Every way of writing the formula writes the grid, so it waits while
    // the grid is locked.
    void set_scaling_enabled(bool enabled);
    // The starter's hydration as typed, in percent; NaN when it does not read.
    [[nodiscard]] double starter_hydration() const;
    void set_ingredient_names(const QStringList &names);
    // The per-load column is the grid's dough: shown only while the final
    // dough mixed is that dough, so no load is weighed from two doughs.
    void set_per_load_shown(bool shown);
    // The share of the flour a build picked on the production page
    // pre-ferments; nothing leaves the grid's starter's flour.
    void set_chosen_preferment(std::optional<double> share);
    [[nodiscard]] QString formula_name() const;
    [[nodiscard]] MakeBasis make_basis() const;
    [[nodiscard]] QString make_text() const;
    [[nodiscard]] QString mixer_capacity_text() const;
    // An opened formula's own settings, shown as if typed; its production
    // fields are the production page's.
    void show_settings(const WrittenFormula &formula);
    // The buttons the window's Ctrl+O and Ctrl+S press, on either page.
    [[nodiscard]] QPushButton *open_formula_btn() const { return open_formula_btn_; }
    [[nodiscard]] QPushButton *save_formula_btn() const { return save_formula_btn_; }

Q_SIGNALS:
    // The signals of FormulaWindow of the same names, which hands them on.
    void scale_requested(const QString &flour_text);
    void settings_changed();
    void percent_typed(int line, const QString &text);
    void row_added(const QString &name, const QString &percent_text);
    void make_requested();
    void open_requested();
    void save_requested();
    // The mixer capacity was typed: the production page counts loads too.
    void mixer_capacity_changed();

private:
    // A figure of the dough: word_label and word_value, its label's text
    // under the key word.
    struct Figure {
        QLabel *label;
        QLineEdit *value;
    };
    void build_name(QVBoxLayout *layout);
    void build_table(QVBoxLayout *layout);
    void build_add_row(QVBoxLayout *layout);
    void build_figures(QVBoxLayout *layout);
    void build_settings(QVBoxLayout *layout);
    void build_make(QVBoxLayout *layout);
    void build_file_buttons(QVBoxLayout *layout);
    void connect_controls();
    Figure add_figure(const QString &word, int column);
    void retranslate();
    void showEvent(QShowEvent *event) override;
    void show_loads();
    void show_prefermented();
    void fit_table_height();
    void fit_column_widths();
    void show_make_placeholder();

    QString language_;
    BakersFormula formula_;
    bool per_load_shown_ = true;
    std::optional<double> chosen_preferment_;
    // Each cell text's width in the table's font, measured once: a rescale
    // or a keystroke in a long grid changes a column or a row, not them all.
    QFont measured_font_;
    QHash<QString, int> text_widths_;
    bool table_stale_ = false; // the grid changed while the production page was in front
    FormulaTableModel *formula_model_;
    QTableView *formula_table_;
    QLabel *no_flour_label_;
    QGridLayout *figures_layout_;
    std::vector<std::pair<Figure, QString>> figures_; // with their words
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
    QLabel *mixer_capacity_label_;
    QLineEdit *mixer_capacity_entry_;
    Figure mixer_loads_;
};

} // namespace corvalen
