#include "formula/production_tab.h"

#include "catalogue/languages.h"
#include "catalogue/numbers.h"
#include "formula/production_sheet.h"
#include "formula/text_table_model.h"
#include "widgets/labels.h"
#include "widgets/widget_size.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace corvalen {

using namespace Qt::StringLiterals;

// The three columns and the per-load amounts: name, overall, %, pre-ferment,
// final dough, per load.
class ProductionTableModel : public TextTableModel<6> {
public:
    using TextTableModel::TextTableModel;
};

namespace {

// The production table's delegate, remembering the size of each text it has
// measured: fitting the columns after a refresh measures only the texts
// that changed, where a long dough has thousands that did not.
class RememberingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view wraps text to its column: the width of the column is part
        // of what is measured.
        const Key key{index.column(), option.rect.size(), index.data(Qt::DisplayRole).toString()};
        if (option.font != font_ || sizes_.size() > 8 * 1024 + 4 * index.model()->rowCount()) {
            font_ = option.font;
            sizes_.clear();
        }
        auto known = sizes_.constFind(key);
        if (known == sizes_.constEnd())
            known = sizes_.insert(key, QStyledItemDelegate::sizeHint(option, index));
        return *known;
    }

private:
    struct Key {
        int column;
        QSize cell;
        QString text;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.column, key.cell.width(), key.cell.height(), key.text);
        }
    };
    mutable QFont font_;
    mutable QHash<Key, QSize> sizes_;
};

// A header on two lines, its unit under its name, so the columns stay narrow.
QString header(const QString &language, QStringView key)
{
    QString text = formula_text(language, key);
    text.replace(u" ("_s, u"\n("_s);
    return text;
}

QString number_text(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

ProductionTab::ProductionTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"production_tab"_s);
    auto *layout = new QVBoxLayout(this);

    model_ = new ProductionTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(u"production_table"_s);
    table_->setModel(model_);
    table_->setItemDelegate(new RememberingDelegate(table_));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    layout->addWidget(table_);

    message_label_ = make_plain_label(this, {}, u"production_message_label"_s);
    message_label_->setWordWrap(true);
    message_label_->hide();
    layout->addWidget(message_label_);

    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);

    auto group = [this](const QString &name, QVBoxLayout *column) {
        auto *box = new QGroupBox(this);
        box->setObjectName(name);
        auto *grid = new QGridLayout(box);
        grid->setHorizontalSpacing(6);
        column->addWidget(box);
        return std::pair{box, grid};
    };

    // From the order.
    auto [order_box, order] = group(u"order_box"_s, left);
    order_box_ = order_box;
    pieces_ = add_field(order, u"pieces", u"pieces_entry"_s);
    piece_weight_ = add_field(order, u"piece_weight", u"piece_weight_entry"_s);
    weighed_as_label_ = make_plain_label(order_box_, {}, u"weighed_as_menu_label"_s);
    weighed_as_menu_ = new QComboBox(order_box_);
    weighed_as_menu_->setObjectName(u"weighed_as_menu"_s);
    weighed_as_menu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    weighed_as_menu_->addItems({QString(), QString()}); // baked, dough: named by retranslate
    weighed_as_label_->setBuddy(weighed_as_menu_);
    weighed_as_label_->setWordWrap(true);
    weighed_as_label_->setFixedWidth(17 * character_width(weighed_as_label_->fontMetrics()));
    const int weighed_row = order->rowCount();
    order->addWidget(weighed_as_label_, weighed_row, 0);
    order->addWidget(weighed_as_menu_, weighed_row, 1);
    bake_loss_ = add_field(order, u"bake_loss", u"bake_loss_entry"_s);
    dividing_loss_ = add_field(order, u"dividing_loss", u"dividing_loss_entry"_s);
    dough_per_piece_ = add_field(order, u"dough_per_piece", u"dough_per_piece_value"_s, true);
    dough_to_mix_ = add_field(order, u"dough_to_mix", u"dough_to_mix_value"_s, true);
    rescale_order_btn_ = new QPushButton(order_box_);
    rescale_order_btn_->setObjectName(u"rescale_order_btn"_s);
    rescale_order_btn_->setAutoDefault(false);
    order->addWidget(rescale_order_btn_, order->rowCount(), 0, 1, 2);

    // The pre-ferment build.
    auto [preferment_box, preferment] = group(u"preferment_box"_s, left);
    preferment_box_ = preferment_box;
    preferment_label_ = make_plain_label(preferment_box_, {}, u"preferment_menu_label"_s);
    preferment_menu_ = new QComboBox(preferment_box_);
    preferment_menu_->setObjectName(u"preferment_menu"_s);
    preferment_menu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const Preferment kind : {Preferment::None, Preferment::Levain, Preferment::Poolish, Preferment::Biga})
        preferment_menu_->addItem(QString(), static_cast<int>(kind));
    preferment_label_->setBuddy(preferment_menu_);
    preferment_label_->setWordWrap(true);
    preferment_label_->setFixedWidth(17 * character_width(preferment_label_->fontMetrics()));
    preferment->addWidget(preferment_label_, 0, 0);
    preferment->addWidget(preferment_menu_, 0, 1);
    share_ = add_field(preferment, u"pf_share", u"pf_share_entry"_s);
    pf_hydration_ = add_field(preferment, u"pf_hydration", u"pf_hydration_entry"_s);
    seed_ = add_field(preferment, u"seed_yeast", u"seed_entry"_s);
    left->addStretch(1);

    // The water temperature: a baker's usual bakehouse to start from.
    auto [temperature_box, temperature] = group(u"temperature_box"_s, right);
    temperature_box_ = temperature_box;
    desired_ = add_field(temperature, u"desired_temperature", u"desired_temperature_entry"_s);
    flour_temperature_ = add_field(temperature, u"flour_temperature", u"flour_temperature_entry"_s);
    room_temperature_ = add_field(temperature, u"room_temperature", u"room_temperature_entry"_s);
    preferment_temperature_ = add_field(temperature, u"preferment_temperature", u"preferment_temperature_entry"_s);
    friction_ = add_field(temperature, u"friction", u"friction_entry"_s);
    tap_ = add_field(temperature, u"tap_temperature", u"tap_temperature_entry"_s);
    water_temperature_ = add_field(temperature, u"water_temperature", u"water_temperature_value"_s, true);
    ice_ = add_field(temperature, u"ice", u"ice_value"_s, true);
    tap_water_ = add_field(temperature, u"tap_water", u"tap_water_value"_s, true);
    desired_.entry->setText(number_text(default_dough_temperature({})));
    flour_temperature_.entry->setText(u"20"_s);
    room_temperature_.entry->setText(u"22"_s);
    preferment_temperature_.entry->setText(u"21"_s);
    friction_.entry->setText(u"12"_s);
    tap_.entry->setText(u"15"_s);

    auto *loads = new QGridLayout;
    right->addLayout(loads);
    final_loads_ = add_field(loads, u"final_loads", u"final_loads_value"_s, true);
    save_sheet_btn_ = new QPushButton(this);
    save_sheet_btn_->setObjectName(u"save_sheet_btn"_s);
    save_sheet_btn_->setAutoDefault(false);
    print_sheet_btn_ = new QPushButton(this);
    print_sheet_btn_->setObjectName(u"print_sheet_btn"_s);
    print_sheet_btn_->setAutoDefault(false);
    auto *sheet_buttons = new QHBoxLayout;
    sheet_buttons->addWidget(save_sheet_btn_);
    sheet_buttons->addWidget(print_sheet_btn_);
    right->addLayout(sheet_buttons);
    right->addStretch(1);

    connect(rescale_order_btn_, &QPushButton::clicked, this, &ProductionTab::rescale_requested);
    connect(save_sheet_btn_, &QPushButton::clicked, this, [this] { Q_EMIT sheet_requested(false); });
    connect(print_sheet_btn_, &QPushButton::clicked, this, [this] { Q_EMIT sheet_requested(true); });
    connect(weighed_as_menu_, &QComboBox::currentIndexChanged, this, &ProductionTab::recompute);
    connect(preferment_menu_, &QComboBox::currentIndexChanged, this, &ProductionTab::on_preferment_picked);
    for (const Field &field : fields_) {
        if (!field.entry->isReadOnly())
            connect(field.entry, &QLineEdit::textChanged, this, &ProductionTab::recompute);
    }
}

ProductionTab::Field ProductionTab::add_field(
    QGridLayout *layout, const char16_t *key, const QString &name, bool read_only)
{
    QWidget *owner = layout->parentWidget() ? layout->parentWidget() : this;
    auto *label = make_plain_label(owner, {}, name + u"_label"_s);
    // Long names wrap, so both columns fit a small screen.
    label->setWordWrap(true);
    label->setFixedWidth(17 * character_width(label->fontMetrics()));
    auto *entry = make_text_field(owner, name, read_only ? 10 : 7, {});
    entry->setReadOnly(read_only);
    label->setBuddy(entry);
    const int row = layout->rowCount();
    layout->addWidget(label, row, 0);
    layout->addWidget(entry, row, 1, Qt::AlignLeft);
    const Field field{label, entry, key};
    fields_.push_back(field);
    return field;
}

void ProductionTab::set_rescale_enabled(bool enabled)
{
    rescale_order_btn_->setEnabled(enabled);
}

ProductionInput ProductionTab::input() const
{
    ProductionInput in;
    in.order = {pieces_.entry->text(), piece_weight_.entry->text(),
        weighed_as_menu_->currentIndex() == 1 ? PieceWeight::Dough : PieceWeight::Baked, bake_loss_.entry->text(),
        dividing_loss_.entry->text()};
    in.preferment = {static_cast<Preferment>(preferment_menu_->currentData().toInt()), share_.entry->text(),
        pf_hydration_.entry->text(), seed_.entry->text()};
    in.temperature = {desired_.entry->text(), flour_temperature_.entry->text(), room_temperature_.entry->text(),
        preferment_temperature_.entry->text(), friction_.entry->text(), tap_.entry->text()};
    in.mixer_capacity = mixer_capacity_;
    return in;
}

void ProductionTab::set_input(const ProductionInput &input)
{
    weighed_as_menu_->setCurrentIndex(input.order.weighed_as == PieceWeight::Dough ? 1 : 0);
    // Picking the kind fills in its usual build: the saved fields come after.
    preferment_menu_->setCurrentIndex(std::max(0, preferment_menu_->findData(static_cast<int>(input.preferment.kind))));
    on_preferment_picked();
    const std::array<std::pair<QLineEdit *, QString>, 13> texts{
        {{pieces_.entry, input.order.pieces}, {piece_weight_.entry, input.order.piece_weight},
            {bake_loss_.entry, input.order.bake_loss}, {dividing_loss_.entry, input.order.dividing_loss},
            {share_.entry, input.preferment.share}, {pf_hydration_.entry, input.preferment.hydration},
            {seed_.entry, input.preferment.seed}, {desired_.entry, input.temperature.desired},
            {flour_temperature_.entry, input.temperature.flour}, {room_temperature_.entry, input.temperature.room},
            {preferment_temperature_.entry, input.temperature.preferment},
            {friction_.entry, input.temperature.friction}, {tap_.entry, input.temperature.tap}}};
    for (const auto &[entry, text] : texts)
        entry->setText(text);
    recompute();
}

void ProductionTab::retranslate()
{
    order_box_->setTitle(formula_text(language_, u"order_title"));
    preferment_box_->setTitle(formula_text(language_, u"preferment_title"));
    temperature_box_->setTitle(formula_text(language_, u"temperature_title"));
    for (const Field &field : fields_)
        set_plain_text(field.label, formula_text(language_, field.key));
    set_plain_text(weighed_as_label_, formula_text(language_, u"weighed_as"));
    weighed_as_menu_->setItemText(0, formula_text(language_, u"weighed_baked"));
    weighed_as_menu_->setItemText(1, formula_text(language_, u"weighed_dough"));
    set_plain_text(preferment_label_, formula_text(language_, u"preferment"));
    for (int i = 0; i < preferment_menu_->count(); ++i)
        preferment_menu_->setItemText(
            i, preferment_name(static_cast<Preferment>(preferment_menu_->itemData(i).toInt()), language_));
    rescale_order_btn_->setText(formula_text(language_, u"rescale_to_order"));
    save_sheet_btn_->setText(formula_text(language_, u"save_sheet"));
    print_sheet_btn_->setText(formula_text(language_, u"print_sheet"));
    model_->set_headers({formula_text(language_, u"ingredient"), header(language_, u"col_overall"), u"%"_s,
        header(language_, u"col_preferment"), header(language_, u"col_final"), header(language_, u"per_load")});
}

void ProductionTab::on_preferment_picked()
{
    const auto kind = static_cast<Preferment>(preferment_menu_->currentData().toInt());
    // Each kind starts from the usual build; a poolish is always 100 %.
    const PrefermentDefaults defaults = preferment_defaults(kind);
    const bool typed = kind != Preferment::None;
    const bool from_starter = kind == Preferment::Levain && has_starter_row_;
    {
        const QSignalBlocker share_blocker(share_.entry);
        const QSignalBlocker hydration_blocker(pf_hydration_.entry);
        const QSignalBlocker seed_blocker(seed_.entry);
        share_.entry->setText(typed ? number_text(defaults.share) : QString());
        pf_hydration_.entry->setText(typed ? number_text(defaults.hydration) : QString());
        seed_.entry->setText(typed ? number_text(defaults.seed) : QString());
    }
    share_.entry->setEnabled(typed && !from_starter);
    pf_hydration_.entry->setEnabled(typed && !from_starter && kind != Preferment::Poolish);
    seed_.entry->setEnabled(typed);
    seed_.key = kind == Preferment::Levain ? u"seed_levain" : u"seed_yeast";
    for (Field &field : fields_) {
        if (field.entry == seed_.entry)
            field.key = seed_.key;
    }
    set_plain_text(seed_.label, formula_text(language_, seed_.key));
    recompute();
}

void ProductionTab::show_formula(const BakersFormula &formula, const QString &language, const QString &mixer_capacity)
{
    if (language != language_) {
        language_ = language;
        retranslate();
    }
    formula_ = formula;
    mixer_capacity_ = mixer_capacity;
    if (formula.kind != kind_) {
        // A desired temperature still at the last kind's default follows the new kind.
        if (read_number(desired_.entry->text()) == default_dough_temperature(kind_)) {
            const QSignalBlocker blocker(desired_.entry);
            desired_.entry->setText(number_text(default_dough_temperature(formula.kind)));
        }
        kind_ = formula.kind;
    }
    bool starter_row = false;
    for (const BakersFormula::Line &line : formula.lines)
        starter_row = starter_row || line.role == Composition::Role::Starter;
    if (starter_row != has_starter_row_) {
        has_starter_row_ = starter_row;
        // A starter in the grid is built as a levain.
        const int levain = preferment_menu_->findData(static_cast<int>(Preferment::Levain));
        if (starter_row && preferment_menu_->currentIndex() != levain) {
            preferment_menu_->setCurrentIndex(levain); // runs on_preferment_picked
            return;
        }
        on_preferment_picked();
        return;
    }
    recompute();
}

void ProductionTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (stale_)
        recompute();
}

void ProductionTab::recompute()
{
    // Behind the percentages' tab it waits: the grid may change many times
    // before the baker looks, and the sheet and the rescale work out their
    // own figures.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    production_ = compute_production(formula_, input());
    const ProductionSplit &split = production_.split;
    if (split.from_starter_row) {
        const QSignalBlocker share_blocker(share_.entry);
        const QSignalBlocker hydration_blocker(pf_hydration_.entry);
        share_.entry->setText(production_percent(split.share));
        pf_hydration_.entry->setText(production_percent(split.hydration));
    }

    const OrderPlan &order = production_.order;
    dough_per_piece_.entry->setText(order.ready() ? production_grams(order.dough_per_piece) + u" g"_s : u"—"_s);
    dough_to_mix_.entry->setText(order.ready() ? production_grams(order.dough_to_mix) + u" g"_s : u"—"_s);

    const WaterTemperature &t = production_.temperature;
    const bool temperature = t.refusal.isEmpty();
    water_temperature_.entry->setText(temperature ? degrees_text(t.water) : u"—"_s);
    ice_.entry->setText(temperature && t.ice ? production_grams(t.ice) + u" g"_s : u"—"_s);
    tap_water_.entry->setText(temperature && t.tap_water ? production_grams(t.tap_water) + u" g"_s : u"—"_s);
    preferment_temperature_.entry->setEnabled(split.with_preferment);
    final_loads_.entry->setText(production_.loads ? QString::number(production_.loads->loads) : QString());

    QStringList messages;
    for (const QString &refusal : {order.refusal, split.refusal, t.refusal}) {
        if (!refusal.isEmpty())
            messages << formula_text(language_, refusal);
    }
    if (messages.isEmpty() != message_label_->isHidden()) // keeps the layout still while typing
        message_label_->setVisible(!messages.isEmpty());
    message_label_->setText(messages.join(u'\n'));

    std::vector<ProductionTableModel::Row> rows;
    rows.reserve(split.lines.size());
    for (std::size_t i = 0; i < split.lines.size(); ++i) {
        const ProductionLine &line = split.lines[i];
        const auto shown
            = [](const std::optional<double> &grams) { return grams ? production_grams(grams) : QString(); };
        QString per_load;
        if (production_.loads)
            per_load = shown(production_.loads->per_load[i]);
        rows.push_back({production_line_name(line, split.kind, language_), shown(line.overall),
            line.percent ? percent_text(*line.percent) : QString(), shown(line.preferment), shown(line.final_dough),
            per_load});
    }
    model_->set_rows(std::move(rows));
    table_->setColumnHidden(3, !split.built());
    table_->setColumnHidden(5, !production_.loads);
    fit_table();
}

void ProductionTab::fit_table()
{
    table_->resizeColumnsToContents();
    int width = 2 * table_->frameWidth();
    for (int column = 0; column < ProductionTableModel::columns; ++column) {
        if (!table_->isColumnHidden(column))
            width += table_->columnWidth(column);
    }
    // Room for the scroll bar a long formula brings.
    table_->setMinimumWidth(width + table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Up to a dozen lines show at once; a longer dough scrolls.
    const int rows = std::clamp(model_->rowCount(), 4, 12);
    const int height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth()
        + rows * table_->verticalHeader()->defaultSectionSize();
    if (table_->minimumHeight() != height || table_->maximumHeight() != height)
        table_->setFixedHeight(height);
}

} // namespace corvalen
