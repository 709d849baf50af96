#pragma once

#include "formula/costs.h"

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

class CostsTableModel;

// The costs page of the formula window: each row of the dough with its price
// as bought, its cost and its share, the cost of the batch, per kilo and per
// piece of the production order, and the price list's own controls: a row's
// price typed, the currency, the list opened and saved. It shows the costs
// it is given and reports what the user asks for; its owner keeps the list.
//
// Each control is known by one word: its member, the key of its text and its
// object name ("price": price_, "price", price_entry and price_label).
class CostsTab : public QWidget {
    Q_OBJECT

public:
    explicit CostsTab(QWidget *parent);

    // The costs in a language; the texts follow the language. The row picked
    // for a price stays picked while it is there.
    void show_costs(const DoughCost &costs, const QString &language);
    // The currency of a list opened, shown as if typed.
    void set_currency(const QString &currency);
    [[nodiscard]] const DoughCost &costs() const { return costs_; }

Q_SIGNALS:
    // A price typed for a line of the costs shown: amount for quantity x unit;
    // an empty amount takes the row's price away.
    void price_requested(int line, const QString &price, const QString &per, corvalen::PriceUnit unit);
    void currency_changed(const QString &currency);
    void open_prices_requested();
    void save_prices_requested();
    // The page came to the front: its figures may be behind the order typed.
    void shown();

private:
    struct Field {
        QLabel *label;
        QLineEdit *entry;
        QString key;
    };
    Field add_field(QGridLayout *layout, const QString &word, bool read_only);
    QGroupBox *add_group(const QString &name);
    void build_figures();
    void build_price();
    void retranslate();
    void on_row_picked();
    void request_price();
    void show_table();
    void show_figures();
    void showEvent(QShowEvent *event) override;

    QString language_;
    DoughCost costs_;

    CostsTableModel *costs_model_;
    QTableView *costs_table_;
    QLabel *costs_message_label_;
    QGroupBox *figures_box_;
    QGroupBox *price_box_;
    std::vector<Field> fields_;
    Field batch_cost_;
    Field kilo_cost_;
    Field piece_cost_;
    QLabel *price_row_label_;
    QComboBox *price_row_menu_;
    Field price_;
    Field price_per_;
    QComboBox *price_unit_menu_;
    QPushButton *set_price_btn_;
    Field currency_;
    QPushButton *open_prices_btn_;
    QPushButton *save_prices_btn_;
};

} // namespace corvalen
