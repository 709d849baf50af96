#pragma once

#include "formula/production.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace corvalen {

class ProductionTableModel;

// The production part of the formula window: an order turned into the dough
// to mix, the pre-ferment build in three columns, the water temperature and
// the final dough in mixer loads. It follows the formula it is shown and its
// own fields live, and writes into the grid only when asked to rescale.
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

Q_SIGNALS:
    void rescale_requested();
    void sheet_requested(bool print);

private:
    struct Field {
        QLabel *label;
        QLineEdit *entry;
        const char16_t *key;
    };
    Field add_field(QGridLayout *layout, const char16_t *key, const QString &name, bool read_only = false);
    void retranslate();
    void on_preferment_picked();
    void recompute();
    void fit_table();
    void showEvent(QShowEvent *event) override;

    QString language_;
    QString kind_; // the formula's kind, for the desired temperature's default
    bool has_starter_row_ = false;
    BakersFormula formula_;
    QString mixer_capacity_;
    Production production_;
    bool stale_ = true; // figures not shown since the last change

    ProductionTableModel *model_;
    QTableView *table_;
    QLabel *message_label_;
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
    Field share_;
    Field pf_hydration_;
    Field seed_;
    Field desired_;
    Field flour_temperature_;
    Field room_temperature_;
    Field preferment_temperature_;
    Field friction_;
    Field tap_;
    Field water_temperature_;
    Field ice_;
    Field tap_water_;
    Field final_loads_;
    QPushButton *save_sheet_btn_;
    QPushButton *print_sheet_btn_;
};

} // namespace corvalen
