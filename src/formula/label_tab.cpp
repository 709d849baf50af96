#include "formula/label_tab.h"

#include "catalogue/numbers.h"
#include "widgets/labels.h"
#include "widgets/text_table_model.h"
#include "widgets/widget_size.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// A typed field, else what it stands in for.
QString typed_or(const QLineEdit *entry)
{
    const QString typed = entry->text().trimmed();
    return typed.isEmpty() ? entry->placeholderText().trimmed() : typed;
}

} // namespace

// The declaration per 100 g: heading, figure.
class DeclarationModel : public TextTableModel<2> {
public:
    using TextTableModel::TextTableModel;
};

LabelTab::LabelTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"label_tab"_s);
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    layout->addLayout(fields);
    product_name_ = add_field(fields, u"product_name"_s, 30);
    loss_in_oven_ = add_field(fields, u"loss_in_oven"_s, 7);
    net_weight_ = add_field(fields, u"net_weight"_s, 7);
    may_contain_ = add_field(fields, u"may_contain"_s, 30);
    labels_per_page_ = add_field(fields, u"labels_per_page"_s, 7);
    labels_per_page_.entry->setText(QString::number(DEFAULT_LABELS_PER_PAGE));

    // The list as text, the allergens in upper case, to read or copy.
    ingredient_list_label_ = make_plain_label(this, {}, u"ingredient_list_label"_s);
    ingredient_list_value_ = new QPlainTextEdit(this);
    ingredient_list_value_->setObjectName(u"ingredient_list_value"_s);
    ingredient_list_value_->setReadOnly(true);
    ingredient_list_value_->setFixedHeight(5 * QFontMetrics(font()).height());
    ingredient_list_label_->setBuddy(ingredient_list_value_);
    layout->addWidget(ingredient_list_label_);
    layout->addWidget(ingredient_list_value_);

    declaration_model_ = new DeclarationModel(this);
    declaration_table_ = new QTableView(this);
    declaration_table_->setObjectName(u"declaration_table"_s);
    declaration_table_->setModel(declaration_model_);
    declaration_table_->verticalHeader()->hide();
    declaration_table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    declaration_table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    declaration_table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Every row shows, nine at most, with no scroll bar.
    const int row_height = QFontMetrics(font()).height() + 6;
    declaration_table_->verticalHeader()->setDefaultSectionSize(row_height);
    declaration_table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    declaration_table_->setFixedHeight(10 * row_height + 2 * declaration_table_->frameWidth() + 4);
    layout->addWidget(declaration_table_);

    label_message_label_ = make_plain_label(this, {}, u"label_message_label"_s);
    label_message_label_->setWordWrap(true);
    label_message_label_->hide();
    layout->addWidget(label_message_label_);

    save_label_btn_ = make_button(this, u"save_label_btn"_s);
    print_label_btn_ = make_button(this, u"print_label_btn"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save_label_btn_);
    buttons->addWidget(print_label_btn_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(save_label_btn_, &QPushButton::clicked, this, [this] { Q_EMIT sheet_requested(false); });
    connect(print_label_btn_, &QPushButton::clicked, this, [this] { Q_EMIT sheet_requested(true); });
    for (const Field &field : fields_)
        connect(field.entry, &QLineEdit::textChanged, this, &LabelTab::recompute);
}

LabelTab::Field LabelTab::add_field(QGridLayout *layout, const QString &word, int characters)
{
    auto *label = make_plain_label(this, {}, word + u"_label"_s);
    auto *entry = make_text_field(this, word + u"_entry"_s, characters, {});
    label->setBuddy(entry);
    const int row = layout->rowCount();
    layout->addWidget(label, row, 0);
    layout->addWidget(entry, row, 1, Qt::AlignLeft);
    const Field field{label, entry, word};
    fields_.push_back(field);
    return field;
}

void LabelTab::show_formula(const Source &source, const QString &language)
{
    source_ = source;
    if (language != language_) {
        language_ = language;
        retranslate();
    }
    product_name_.entry->setPlaceholderText(source.formula_name);
    loss_in_oven_.entry->setPlaceholderText(source.order_bake_loss);
    net_weight_.entry->setPlaceholderText(source.order_piece_weight);
    recompute();
}

void LabelTab::retranslate()
{
    for (const Field &field : fields_)
        set_plain_text(field.label, label_text(language_, field.key));
    set_plain_text(ingredient_list_label_, label_text(language_, u"ingredient_list"));
    save_label_btn_->setText(label_text(language_, u"save_label_btn"));
    print_label_btn_->setText(label_text(language_, u"print_label_btn"));
}

void LabelTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Q_EMIT shown();
}

void LabelTab::recompute()
{
    label_ = {};
    const QString loss_text = typed_or(loss_in_oven_.entry);
    const std::optional<double> loss = loss_text.isEmpty() ? 0.0 : read_number(loss_text);
    if (!source_.data || !source_.catalogue)
        label_.refusal = source_.data_error;
    else
        label_ = make_label(source_.formula, *source_.catalogue, *source_.data, language_, loss.value_or(std::nan("")));

    std::vector<DeclarationModel::Row> rows;
    if (label_.ready()) {
        for (const DeclarationRow &row : declaration_rows(label_, language_))
            rows.push_back({row.indented ? u"    "_s + row.heading : row.heading, row.value});
    }
    declaration_model_->set_headers({label_text(language_, u"label_declaration"), QString()});
    declaration_model_->set_rows(std::move(rows));
    ingredient_list_value_->setPlainText(label_.ready() ? ingredient_list_text(label_, language_) : QString());
    label_message_label_->setText(label_.refusal);
    label_message_label_->setVisible(!label_.ready());
    save_label_btn_->setEnabled(label_.ready());
    print_label_btn_->setEnabled(label_.ready());
}

LabelSheet LabelTab::sheet() const
{
    const std::optional<double> per_page = read_number(labels_per_page_.entry->text());
    const bool whole = per_page && *per_page == std::floor(*per_page) && std::abs(*per_page) <= 1000;
    return {language_, typed_or(product_name_.entry), may_contain_.entry->text().trimmed(), typed_or(net_weight_.entry),
        whole ? static_cast<int>(*per_page) : 0, label_};
}

} // namespace corvalen
