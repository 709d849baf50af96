/*
 * Shows the costs of a dough as a table and three figures, and lets the baker edit one row's price
 * at a time. It works nothing out and stores no price: edits go out as signals with the text as
 * typed, and the owner answers by calling show_costs with fresh figures. The copy kept from that
 * call feeds the table, the messages and the price editor. The row menu lists its lines in the
 * same order, so a menu index is also a line index; both must change together.
 */
#include "formula/costs_tab.h"

#include "formula/bakers_formula.h"
#include "formula/formula_texts.h"
#include "widgets/labels.h"
#include "widgets/text_table_model.h"
#include "widgets/widget_size.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalen {

using namespace Qt::StringLiterals;

// Name, amount, price as bought, cost, share of the batch.
class CostsTableModel : public TextTableModel<5> {
public:
    using TextTableModel::TextTableModel;
};

namespace {

// Gives a key for formula_text, to be translated, unlike price_unit_word, whose words go into
// files.
QString unit_key(PriceUnit unit)
{
    switch (unit) {
    case PriceUnit::Gram:
        return u"unit_g"_s;
    case PriceUnit::Kilogram:
        return u"unit_kg"_s;
    case PriceUnit::Millilitre:
        return u"unit_ml"_s;
    case PriceUnit::Litre:
        return u"unit_l"_s;
    case PriceUnit::Piece:
        break;
    }
    return u"unit_piece"_s;
}

QString amount_text(const CostLine &line, const QString &language)
{
    const QString figure = QString::number(line.amount, 'f', 1);
    switch (line.unit) {
    case RowUnit::Gram:
        return figure + u' ' + formula_text(language, u"unit_g");
    case RowUnit::Millilitre:
        return figure + u' ' + formula_text(language, u"unit_ml");
    case RowUnit::Piece:
        break;
    }
    // Pieces are shown as a bare figure, so two eggs read "2.0".
    return figure;
}

// "18.40 / 25 kg", as the baker buys it.
QString price_text(const Price &price, const QString &language)
{
    // Ten significant digits write 25 without decimals and keep the largest purchase, 10000000,
    // out of exponent form.
    return exact_money_text(price.amount) + u" / "_s + QString::number(price.quantity, 'g', 10) + u' '
        + formula_text(language, unit_key(price.unit));
}

} // namespace

// Builds the widgets without wording; retranslate fills that in when show_costs first brings a new
// language. The two build steps must come before the layout and connect calls, which use the
// widgets they make.
CostsTab::CostsTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"costs_tab"_s);
    auto *layout = new QVBoxLayout(this);
    costs_model_ = new CostsTableModel(this);
    costs_table_ = new QTableView(this);
    costs_table_->setObjectName(u"costs_table"_s);
    costs_table_->setModel(costs_model_);
    costs_table_->verticalHeader()->hide();
    costs_table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    costs_table_->setSelectionMode(QAbstractItemView::NoSelection);
    costs_table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(costs_table_, 1);
    costs_message_label_ = make_plain_label(this, {}, u"costs_message_label"_s);
    costs_message_label_->setWordWrap(true);
    layout->addWidget(costs_message_label_);
    build_figures();
    build_price();
    layout->addWidget(figures_box_);
    layout->addWidget(price_box_);
    open_prices_btn_ = make_button(this, u"open_prices_btn"_s);
    save_prices_btn_ = make_button(this, u"save_prices_btn"_s);
    auto *files = new QHBoxLayout;
    files->addWidget(open_prices_btn_);
    files->addWidget(save_prices_btn_);
    files->addStretch(1);
    layout->addLayout(files);

    connect(price_row_menu_, &QComboBox::currentIndexChanged, this, &CostsTab::on_row_picked);
    connect(set_price_btn_, &QPushButton::clicked, this, &CostsTab::request_price);
    // textEdited fires only for typing, not for setText, so a currency set by the program is not
    // sent back as a change.
    connect(currency_.entry, &QLineEdit::textEdited, this, &CostsTab::currency_changed);
    connect(open_prices_btn_, &QPushButton::clicked, this, &CostsTab::open_prices_requested);
    connect(save_prices_btn_, &QPushButton::clicked, this, &CostsTab::save_prices_requested);
}

// The box always gets a QGridLayout: build_figures and build_price cast its layout back to that
// type without a check.
QGroupBox *CostsTab::add_group(const QString &name)
{
    auto *box = new QGroupBox(this);
    box->setObjectName(name);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    return box;
}

// The word serves twice: as the formula_text key of the label and as the stem of the object names,
// so "price" gives price_label and price_entry, and a read-only "batch_cost" gives
// batch_cost_value. The field goes on a new row below what the grid holds. Its copy in fields_ is
// how retranslate finds the label.
CostsTab::Field CostsTab::add_field(QGridLayout *layout, const QString &word, bool read_only)
{
    QWidget *owner = layout->parentWidget();
    auto *label = make_plain_label(owner, {}, word + u"_label"_s);
    auto *entry = make_text_field(owner, word + (read_only ? u"_value"_s : u"_entry"_s), read_only ? 14 : 9, {});
    entry->setReadOnly(read_only);
    label->setBuddy(entry);
    const int row = layout->rowCount();
    layout->addWidget(label, row, 0);
    layout->addWidget(entry, row, 1, Qt::AlignLeft);
    const Field field{label, entry, word};
    fields_.push_back(field);
    return field;
}

void CostsTab::build_figures()
{
    figures_box_ = add_group(u"figures_box"_s);
    auto *grid = static_cast<QGridLayout *>(figures_box_->layout());
    batch_cost_ = add_field(grid, u"batch_cost"_s, true);
    kilo_cost_ = add_field(grid, u"kilo_cost"_s, true);
    piece_cost_ = add_field(grid, u"piece_cost"_s, true);
}

// Rows follow from the order of the calls: row menu 0, price 1, quantity 2, button 3, currency 4.
// The unit menu is placed at rowCount() - 1 to stand beside the quantity, so it must come straight
// after that field.
void CostsTab::build_price()
{
    price_box_ = add_group(u"price_box"_s);
    auto *grid = static_cast<QGridLayout *>(price_box_->layout());
    price_row_label_ = make_plain_label(price_box_, {}, u"price_row_label"_s);
    price_row_menu_ = new QComboBox(price_box_);
    price_row_menu_->setObjectName(u"price_row_menu"_s);
    price_row_menu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    price_row_label_->setBuddy(price_row_menu_);
    grid->addWidget(price_row_label_, 0, 0);
    grid->addWidget(price_row_menu_, 0, 1, 1, 2, Qt::AlignLeft);
    price_ = add_field(grid, u"price"_s, false);
    price_per_ = add_field(grid, u"price_per"_s, false);
    price_unit_menu_ = new QComboBox(price_box_);
    price_unit_menu_->setObjectName(u"price_unit_menu"_s);
    price_unit_menu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(price_unit_menu_, grid->rowCount() - 1, 2, Qt::AlignLeft);
    set_price_btn_ = make_button(price_box_, u"set_price_btn"_s);
    grid->addWidget(set_price_btn_, grid->rowCount(), 1, 1, 2, Qt::AlignLeft);
    currency_ = add_field(grid, u"currency"_s, false);
    currency_.entry->setMaxLength(LONGEST_CURRENCY);
    // Starts from the default of an empty price list, so the field agrees with a list that has not
    // been changed.
    currency_.entry->setText(PriceList{}.currency);
    grid->setColumnStretch(3, 1);
}

// For a currency that comes from a list rather than from typing. The field's maximum length cuts
// longer text here too.
void CostsTab::set_currency(const QString &currency)
{
    currency_.entry->setText(currency);
}

void CostsTab::retranslate()
{
    for (const Field &field : fields_)
        set_plain_text(field.label, formula_text(language_, field.key));
    set_plain_text(price_row_label_, formula_text(language_, u"price_row"));
    figures_box_->setTitle(formula_text(language_, u"costs_tab"));
    price_box_->setTitle(formula_text(language_, u"col_price"));
    set_price_btn_->setText(formula_text(language_, u"set_price_btn"));
    open_prices_btn_->setText(formula_text(language_, u"open_prices_btn"));
    save_prices_btn_->setText(formula_text(language_, u"save_prices_btn"));
    // Five headers in the order in which show_table fills its rows.
    costs_model_->set_headers({formula_text(language_, u"ingredient"), formula_text(language_, u"col_amount"),
        formula_text(language_, u"col_price"), formula_text(language_, u"col_cost"),
        formula_text(language_, u"col_share")});
    // The menu stands beside the quantity's field, under no label of its own.
    price_unit_menu_->setAccessibleName(formula_text(language_, u"price_unit"));
    // Items are renamed in place by the unit stored in their data, so the unit picked stays
    // picked.
    for (int i = 0; i < price_unit_menu_->count(); ++i)
        price_unit_menu_->setItemText(
            i, formula_text(language_, unit_key(static_cast<PriceUnit>(price_unit_menu_->itemData(i).toInt()))));
}

// The order matters: the old and new price of the picked row are compared before costs_ is
// replaced, and language_ is set before anything is worded. The editor is refilled only when the
// rows or that price changed; doing it each time would wipe a price half typed whenever the costs
// are refreshed.
void CostsTab::show_costs(const DoughCost &costs, const QString &language)
{
    const bool new_language = language != language_;
    language_ = language;
    // A price set or a list opened shows in the editor of the row picked.
    const int picked_line = price_row_menu_->currentIndex();
    const auto price_at = [picked_line](const DoughCost &of) {
        return picked_line >= 0 && std::size_t(picked_line) < of.lines.size() ? of.lines[std::size_t(picked_line)].price
                                                                              : std::nullopt;
    };
    const bool price_changed = price_at(costs) != price_at(costs_);
    costs_ = costs;
    if (new_language)
        retranslate();
    QStringList names;
    for (const CostLine &line : costs_.lines)
        names << line.name;
    QStringList shown;
    for (int i = 0; i < price_row_menu_->count(); ++i)
        shown << price_row_menu_->itemText(i);
    if (names != shown) {
        const QString picked = price_row_menu_->currentText();
        // Clearing and filling the menu would signal each change of index and run on_row_picked
        // against a half-built menu; it is called once by hand afterwards.
        const QSignalBlocker blocker(price_row_menu_);
        price_row_menu_->clear();
        price_row_menu_->addItems(names);
        // Keeps the row by name, as its index may have moved. When it is gone indexOf gives -1 and
        // the first row is picked; of two rows with the same name, the first.
        price_row_menu_->setCurrentIndex(std::max(0, int(names.indexOf(picked))));
        on_row_picked();
    } else if (price_changed) {
        on_row_picked();
    }
    show_table();
    show_figures();
}

void CostsTab::show_table()
{
    std::vector<CostsTableModel::Row> rows;
    rows.reserve(costs_.lines.size());
    for (const CostLine &line : costs_.lines) {
        QString price = line.price ? price_text(*line.price, language_) : QString();
        // Such a line has no price of its own, so the column says how its cost was found instead
        // of staying blank.
        if (line.costed_by_parts)
            price = formula_text(language_, u"by_parts");
        rows.push_back({line.name, amount_text(line, language_), price,
            line.cost ? money_text(*line.cost) : formula_text(language_, u"cost_unknown"),
            line.share ? percent_text(*line.share) + u" %"_s : QString()});
    }
    costs_model_->set_rows(std::move(rows));
    // Comes after the rows are set, since the widths are measured from their contents.
    costs_table_->resizeColumnsToContents();
}

void CostsTab::show_figures()
{
    const auto shown = [this](const std::optional<Money> &amount) {
        return amount ? money_figure(costs_.currency, *amount) : formula_text(language_, u"cost_unknown");
    };
    batch_cost_.entry->setText(shown(costs_.batch));
    kilo_cost_.entry->setText(shown(costs_.per_kilo));
    // A dash means the batch is known but no order gives a price per piece; while the batch itself
    // is unknown the field says so like the other two.
    piece_cost_.entry->setText(costs_.per_piece || !costs_.batch ? shown(costs_.per_piece) : u"—"_s);
    QStringList messages;
    if (!costs_.refusal.isEmpty())
        messages << formula_text(language_, costs_.refusal);
    if (!costs_.unpriced.isEmpty())
        messages << formula_text(language_, u"unpriced").arg(costs_.unpriced.join(u", "_s));
    if (costs_.batch && !costs_.per_piece)
        messages << formula_text(language_, u"no_order_cost");
    costs_message_label_->setText(messages.join(u'\n'));
}

// Fills the editor from costs_, overwriting what was typed. A flour row at 18.40 for 25 kg gives
// "18.40", "25" and kg; a row without a price gives a blank price for 1 of its first unit. With no
// row picked it falls back on the gram units.
void CostsTab::on_row_picked()
{
    const int line = price_row_menu_->currentIndex();
    const bool known = line >= 0 && std::size_t(line) < costs_.lines.size();
    const RowUnit unit = known ? costs_.lines[std::size_t(line)].unit : RowUnit::Gram;
    const std::optional<Price> *own = known ? &costs_.lines[std::size_t(line)].price : nullptr;
    const Price *price = own && *own ? &**own : nullptr;
    price_unit_menu_->clear();
    // Each item carries its PriceUnit as a number, which request_price and retranslate read back;
    // the text changes with the language.
    for (const PriceUnit each : price_units_for(unit))
        price_unit_menu_->addItem(formula_text(language_, unit_key(each)), static_cast<int>(each));
    // The row's own price to start from; a new one is typed for one unit.
    price_.entry->setText(price ? exact_money_text(price->amount) : QString());
    price_per_.entry->setText(price ? QString::number(price->quantity, 'g', 10) : u"1"_s);
    // Needs the menu filled first. A unit that is not in it gives -1, and the first one is taken.
    if (price)
        price_unit_menu_->setCurrentIndex(std::max(0, price_unit_menu_->findData(static_cast<int>(price->unit))));
}

// Sends the texts unread: the desk parses them and reports what is wrong, so the reading rules
// stay in one place. The index is -1 when there are no rows.
void CostsTab::request_price()
{
    Q_EMIT price_requested(price_row_menu_->currentIndex(), price_.entry->text(), price_per_.entry->text(),
        static_cast<PriceUnit>(price_unit_menu_->currentData().toInt()));
}

// Runs each time the page comes to the front. The desk skips refreshes while the page is hidden,
// and this signal makes up for them; Qt already counts the widget as visible here, which
// refresh_costs checks.
void CostsTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Q_EMIT shown();
}

} // namespace corvalen
