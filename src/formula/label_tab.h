#pragma once

#include "formula/label_sheet.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace corvalen {

class DeclarationModel;

// The label page of the formula window: the dough's ingredient list with its
// allergens in upper case, the "may contain" line and net weight the baker
// types, and the nutrition declaration per 100 g of the baked product, for
// the PDF or the printer. It follows the formula it is shown and its own
// fields live, and writes nothing into the grid.
//
// Each control is known by one word: its member, the key of its text and its
// object name ("may_contain": may_contain_, may_contain_entry and
// may_contain_label).
class LabelTab : public QWidget {
    Q_OBJECT

public:
    explicit LabelTab(QWidget *parent);

    // What the label is worked from. The data is null, with why in
    // data_error, when the label file could not be read.
    struct Source {
        BakersFormula formula;
        const Catalogue *catalogue = nullptr;
        const LabelData *data = nullptr;
        QString data_error;
        QString formula_name; // the product's name until one is typed
        QString order_bake_loss; // the production page's, as typed
        QString order_piece_weight; // grams of one baked piece, as typed
    };
    // The label of a formula in a language; the texts follow the language.
    void show_formula(const Source &source, const QString &language);
    // The sheet as the fields stand; its label holds the refusal when there
    // is no label to print.
    [[nodiscard]] LabelSheet sheet() const;

Q_SIGNALS:
    void sheet_requested(bool print);
    // The page came to the front: the order's bake loss may have changed.
    void shown();

private:
    struct Field {
        QLabel *label;
        QLineEdit *entry;
        QString key;
    };
    Field add_field(QGridLayout *layout, const QString &word, int characters);
    void retranslate();
    void recompute();
    void showEvent(QShowEvent *event) override;

    QString language_;
    Source source_;
    Label label_;

    std::vector<Field> fields_;
    Field product_name_;
    Field loss_in_oven_;
    Field may_contain_;
    Field net_weight_;
    Field labels_per_page_;
    QLabel *ingredient_list_label_;
    QPlainTextEdit *ingredient_list_value_;
    DeclarationModel *declaration_model_;
    QTableView *declaration_table_;
    QLabel *label_message_label_;
    QPushButton *save_label_btn_;
    QPushButton *print_label_btn_;
};

} // namespace corvalen
