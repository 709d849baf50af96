#pragma once

#include "formula/label_sheet.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace corvalen {

class DeclarationModel;

// What the baker typed of a free row for its label, as typed: its allergen
// keys checked, its figures in NUTRIENT_FIELDS order, and their source.
struct FreeRowTyped {
    QString row;
    QStringList allergens;
    std::vector<QString> figures;
    QString source;
};

// The label page of the formula window: the dough's ingredient list with its
// allergens in upper case, the "may contain" line and net weight the baker
// types, and the nutrition declaration per 100 g of the baked product, for
// the PDF or the printer. It follows the formula it is shown and its own
// fields live, and writes nothing into the grid.
//
// Each control is known by one word: its member, the key of its text and its
// object name ("may_contain": may_contain_, may_contain_entry and
// may_contain_label). A dough with free rows shows a box beside the label
// where the baker gives each free row its allergens and nutrients, which
// the label has no table for.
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
        const FreeRowLabels *free_rows = nullptr; // what the baker told of the free rows
    };
    // The label of a formula in a language; the texts follow the language.
    void show_formula(const Source &source, const QString &language);
    // The sheet as the fields stand; its label holds the refusal when there
    // is no label to print.
    [[nodiscard]] LabelSheet sheet() const;

Q_SIGNALS:
    void sheet_requested(bool print);
    // The baker keeps what is typed for a free row.
    void free_row_kept(const corvalen::FreeRowTyped &typed);
    // The page needs more room: the box of free rows came.
    void grew();
    // The page came to the front: the order's bake loss may have changed.
    void shown();

private:
    struct Field {
        QLabel *label;
        QLineEdit *entry;
        QString key;
    };
    Field add_field(QGridLayout *layout, const QString &word, int characters);
    QGroupBox *build_free_row_box();
    void retranslate();
    void retranslate_free_row_box();
    // The free rows of the dough in the box's list, the box shown only
    // when there is one.
    void show_free_rows();
    // The fields of the free row picked, as last kept.
    void fill_free_row();
    void keep_free_row();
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

    QGroupBox *free_row_box_;
    QLabel *free_row_select_label_;
    QComboBox *free_row_select_;
    QLabel *free_allergens_label_;
    std::vector<QCheckBox *> allergen_boxes_; // "allergen:<key>", in allergen_keys() order
    std::vector<Field> free_figures_; // "free_water", ..., in NUTRIENT_FIELDS order
    Field free_source_;
    QPushButton *keep_free_row_btn_;
    // The row and data the fields were last filled from.
    QString filled_row_;
    std::optional<FreeRowLabel> filled_;
};

} // namespace corvalen
