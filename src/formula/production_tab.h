#pragma once

#include "formula/production.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace corvalen {

class ProductionTableModel;

// The production page of the formula window: an order turned into the dough
// to mix, the pre-ferment build in three columns, the water temperature and
// the final dough in mixer loads. It follows the formula it is shown and its
// own fields live, and writes into the grid only when asked to rescale.
//
// Each control is known by one word: its member, the key of its text and
// its object name ("share": share_, "share", share_entry and share_label;
// "rescale_order_btn": rescale_order_btn_, its key and its object name).
class ProductionTab : public QWidget {
    Q_OBJECT

public:
    explicit ProductionTab(QWidget *parent);

    // A formula in a language, with the mixer capacity typed beside the
    // percentages; the texts follow the language.
    void show_formula(const BakersFormula &formula, const QString &language, const QString &mixer_capacity);
    [[nodiscard]] ProductionInput input() const;
    // Fields as a saved formula had them typed; the mixer is the window's.
    void set_input(const ProductionInput &input);
    // Rescaling writes the grid, so it waits while the grid is locked.
    void set_rescale_enabled(bool enabled);
    // True while the final dough is the grid's dough as it stands: no build
    // or soaker taken from its rows and no order that makes it at another weight.
    [[nodiscard]] bool final_dough_is_the_grid() const;
    // The share of the flour a build picked here pre-ferments, as typed;
    // nothing without one, or with the grid's starter, which the formula counts.
    [[nodiscard]] std::optional<double> chosen_share() const;

Q_SIGNALS:
    // A field was typed or picked, or the formula changed.
    void input_changed();
    void rescale_requested();
    void sheet_requested(bool print);

private:
    // A labelled field: word_label and word_entry (word_value when it only
    // shows a figure), its label's text under key.
    struct Field {
        QLabel *label;
        QLineEdit *entry;
        QString key;
    };
    QGridLayout *add_group(QGroupBox *&box, const QString &name, QVBoxLayout *column);
    // A field on a row of its own, its label wrapping between words.
    Field add_field(QGridLayout *layout, const QString &word, bool read_only = false);
    QComboBox *add_menu(QGridLayout *layout, QLabel *&label, const QString &word);
    // A button that opens a menu of checkable picks, word_btn and word_menu,
    // on a row of its own under its label.
    QPushButton *add_menu_button(QGridLayout *layout, QLabel *&label, QMenu *&menu, const QString &word);
    void build_table(QVBoxLayout *layout);
    void build_order(QVBoxLayout *column);
    void build_preferment(QVBoxLayout *column);
    void build_soaker(QGridLayout *preferment);
    void build_temperature(QVBoxLayout *column);
    void build_loads_and_sheet(QVBoxLayout *column);
    void retranslate();
    void show_base_label();
    void on_preferment_picked();
    // A label that names a levain's build in its own words.
    void name_field(Field &field, const QString &key);
    // The flour rows the build may take from, as the grid names them, and
    // what is picked.
    void show_flour_choice();
    void on_flour_picked(qsizetype position);
    // The rows a soaker may take, as the grid names them, and what is
    // picked; a row picked in or out, or none (nullptr).
    void show_soaker_choice();
    void on_soaker_picked(const BakersFormula::Line *line);
    void recompute();
    void show_lines();
    void fit_table();
    void showEvent(QShowEvent *event) override;

    QString language_;
    QString kind_; // the formula's kind, for the desired temperature's default
    int dough_ = 0; // which dough of the grid the fields were set for
    bool has_starter_row_ = false;
    // The flour rows the build takes its flour from, as a formula file gave
    // them; empty for every flour row.
    std::vector<qsizetype> preferment_flours_;
    SoakerInput soaker_; // the rows picked; the water is its field's
    // What the flour and soaker menus were last built from.
    QStringList flours_shown_;
    QStringList soaker_shown_;
    BakersFormula formula_;
    QString mixer_capacity_;
    Production production_;
    bool stale_ = true; // figures not shown since the last change

    ProductionTableModel *production_model_;
    QTableView *production_table_;
    QLabel *production_message_label_;
    QGroupBox *order_box_;
    QGroupBox *preferment_box_;
    QGroupBox *temperature_box_;
    std::vector<Field> fields_;
    Field pieces_;
    Field piece_weight_;
    QLabel *weighed_as_label_;
    QComboBox *weighed_as_menu_;
    Field bake_loss_;
    Field dividing_loss_;
    Field dough_per_piece_;
    Field dough_to_mix_;
    QPushButton *rescale_order_btn_;
    QLabel *preferment_label_;
    QComboBox *preferment_menu_;
    QLabel *preferment_flours_label_;
    QPushButton *preferment_flours_btn_;
    QMenu *preferment_flours_menu_;
    Field share_;
    Field preferment_hydration_;
    Field preferment_yield_;
    Field seed_;
    QLabel *soaker_rows_label_;
    QPushButton *soaker_rows_btn_;
    QMenu *soaker_rows_menu_;
    Field soaker_water_;
    Field desired_temperature_;
    Field flour_temperature_;
    Field room_temperature_;
    Field preferment_temperature_;
    Field friction_;
    Field tap_temperature_;
    Field base_temperature_;
    Field water_temperature_;
    Field ice_;
    Field tap_water_;
    Field ice_per_load_;
    Field tap_water_per_load_;
    Field final_loads_;
    QLabel *made_for_label_;
    QDateEdit *made_for_entry_;
    QPushButton *save_sheet_btn_;
    QPushButton *print_sheet_btn_;
};

} // namespace corvalen
