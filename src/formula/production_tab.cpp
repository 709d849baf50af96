#include "formula/production_tab.h"

#include "catalogue/numbers.h"
#include "formula/figures.h"
#include "formula/formula_texts.h"
#include "formula/production_sheet.h"
#include "widgets/labels.h"
#include "widgets/text_table_model.h"
#include "widgets/widget_size.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>

namespace corvalen {

using namespace Qt::StringLiterals;

// The three columns, each with its baker's percentage, and the per-load
// amounts: name, overall, %, pre-ferment, %, final dough, %, per load, then the soaker and its %. It holds the
// figures and writes a cell's text when the view asks: a dough of thousands of rows shows a dozen, and a keystroke
// that moves every per-load figure writes those alone.
struct ProductionRow {
    QString name;
    double unit_grams = 1.0; // grams in one of the row's units: amounts show in its unit
    // overall, %, pre-ferment, %, final dough, %, per load, soaker, %
    std::array<std::optional<double>, 9> figures;
    friend bool operator==(const ProductionRow &, const ProductionRow &) = default;
};

// The soaker's pair comes last in the model, so every other column keeps its
// number; the header shows it between the pre-ferment and the final dough.
constexpr int SOAKER_COLUMN = 8;
constexpr int SOAKER_PERCENT_COLUMN = 9;

class ProductionTableModel : public RowTableModel<10, ProductionRow> {
public:
    using RowTableModel::RowTableModel;

protected:
    QString text(const ProductionRow &row, int column) const override
    {
        if (column == 0)
            return row.name;
        const std::optional<double> &figure = row.figures[static_cast<std::size_t>(column - 1)];
        if (!figure)
            return {};
        const bool percent = column == 2 || column == 4 || column == 6 || column == SOAKER_PERCENT_COLUMN;
        return percent ? percent_text(*figure) : amount_text(figure, row.unit_grams);
    }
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

// A field's label wraps past this many characters.
constexpr int LABEL_CHARACTERS = 18;
constexpr int TEMPERATURE_LABEL_CHARACTERS = 24;

QString number_text(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

ProductionTab::ProductionTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"production_tab"_s);
    auto *layout = new QVBoxLayout(this);
    build_table(layout);
    auto *columns = new QHBoxLayout;
    // Three columns under the table, so the page fits a small screen's
    // height without scrolling in every language.
    auto *left = new QVBoxLayout;
    auto *middle = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);
    layout->addLayout(columns);
    build_order(left);
    build_loads_and_sheet(left);
    left->addStretch(1);
    build_preferment(middle);
    middle->addStretch(1);
    build_temperature(right);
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

void ProductionTab::build_table(QVBoxLayout *layout)
{
    production_model_ = new ProductionTableModel(this);
    production_table_ = new QTableView(this);
    production_table_->setObjectName(u"production_table"_s);
    production_table_->setModel(production_model_);
    production_table_->setItemDelegate(new RememberingDelegate(production_table_));
    production_table_->verticalHeader()->hide();
    production_table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    production_table_->setSelectionMode(QAbstractItemView::NoSelection);
    production_table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    production_table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    production_table_->horizontalHeader()->moveSection(SOAKER_COLUMN, 5);
    production_table_->horizontalHeader()->moveSection(SOAKER_PERCENT_COLUMN, 6);
    layout->addWidget(production_table_);

    production_message_label_ = make_plain_label(this, {}, u"production_message_label"_s);
    production_message_label_->setWordWrap(true);
    production_message_label_->hide();
    layout->addWidget(production_message_label_);
}

void ProductionTab::build_order(QVBoxLayout *column)
{
    QGridLayout *order = add_group(order_box_, u"order_box"_s, column);
    pieces_ = add_field(order, u"pieces"_s);
    piece_weight_ = add_field(order, u"piece_weight"_s);
    weighed_as_menu_ = add_menu(order, weighed_as_label_, u"weighed_as"_s);
    weighed_as_menu_->addItems({QString(), QString()}); // baked, dough: named by retranslate
    bake_loss_ = add_field(order, u"bake_loss"_s);
    dividing_loss_ = add_field(order, u"dividing_loss"_s);
    dough_per_piece_ = add_field(order, u"dough_per_piece"_s, true);
    dough_to_mix_ = add_field(order, u"dough_to_mix"_s, true);
    rescale_order_btn_ = make_button(order_box_, u"rescale_order_btn"_s);
    order->addWidget(rescale_order_btn_, order->rowCount(), 0, 1, 2);
}

void ProductionTab::build_preferment(QVBoxLayout *column)
{
    QGridLayout *preferment = add_group(preferment_box_, u"preferment_box"_s, column);
    preferment_menu_ = add_menu(preferment, preferment_label_, u"preferment"_s);
    for (const Preferment kind :
        {Preferment::None, Preferment::Levain, Preferment::Poolish, Preferment::Biga, Preferment::PateFermentee})
        preferment_menu_->addItem(QString(), static_cast<int>(kind));
    // Which flour rows feed the build: all in proportion unless picked.
    preferment_flours_btn_
        = add_menu_button(preferment, preferment_flours_label_, preferment_flours_menu_, u"preferment_flours"_s);
    share_ = add_field(preferment, u"share"_s);
    preferment_hydration_ = add_field(preferment, u"preferment_hydration"_s);
    preferment_yield_ = add_field(preferment, u"preferment_yield"_s, true);
    preferment_yield_.entry->setFixedWidth(6 * character_width(preferment_yield_.entry->fontMetrics()));
    seed_ = add_field(preferment, u"seed"_s);
    seed_.key = fields_.back().key = u"seed_yeast"_s; // the levain's is named when picked
    build_soaker(preferment);
}

void ProductionTab::build_soaker(QGridLayout *preferment)
{
    // The rows soaked ahead, none unless picked, and their water.
    soaker_rows_btn_ = add_menu_button(preferment, soaker_rows_label_, soaker_rows_menu_, u"soaker_rows"_s);
    soaker_water_ = add_field(preferment, u"soaker_water"_s);
    soaker_water_.entry->setPlaceholderText(u"100"_s);
}

void ProductionTab::build_temperature(QVBoxLayout *column)
{
    // A baker's usual bakehouse to start from.
    QGridLayout *temperature = add_group(temperature_box_, u"temperature_box"_s, column);
    desired_temperature_ = add_field(temperature, u"desired_temperature"_s);
    flour_temperature_ = add_field(temperature, u"flour_temperature"_s);
    room_temperature_ = add_field(temperature, u"room_temperature"_s);
    preferment_temperature_ = add_field(temperature, u"preferment_temperature"_s);
    friction_ = add_field(temperature, u"friction"_s);
    tap_temperature_ = add_field(temperature, u"tap_temperature"_s);
    water_temperature_ = add_field(temperature, u"water_temperature"_s, true);
    base_temperature_ = add_field(temperature, u"base_temperature"_s, true);
    ice_ = add_field(temperature, u"ice"_s, true);
    tap_water_ = add_field(temperature, u"tap_water"_s, true);
    ice_per_load_ = add_field(temperature, u"ice_per_load"_s, true);
    tap_water_per_load_ = add_field(temperature, u"tap_water_per_load"_s, true);
    // The temperatures' names are long in German: one line each.
    for (const Field &field : {desired_temperature_, flour_temperature_, room_temperature_, preferment_temperature_,
             friction_, tap_temperature_, water_temperature_, base_temperature_, ice_, tap_water_, ice_per_load_,
             tap_water_per_load_})
        field.label->setFixedWidth(TEMPERATURE_LABEL_CHARACTERS * character_width(field.label->fontMetrics()));
    desired_temperature_.entry->setText(number_text(default_dough_temperature({})));
    flour_temperature_.entry->setText(u"20"_s);
    room_temperature_.entry->setText(u"22"_s);
    preferment_temperature_.entry->setText(u"21"_s);
    friction_.entry->setText(number_text(default_friction({})));
    tap_temperature_.entry->setText(u"15"_s);
}

void ProductionTab::build_loads_and_sheet(QVBoxLayout *column)
{
    auto *loads = new QGridLayout;
    column->addLayout(loads);
    final_loads_ = add_field(loads, u"final_loads"_s, true);
    // The day the sheet is for: today unless typed.
    made_for_label_ = make_plain_label(this, {}, u"made_for_label"_s);
    made_for_entry_ = new QDateEdit(QDate::currentDate(), this);
    made_for_entry_->setObjectName(u"made_for_entry"_s);
    made_for_entry_->setCalendarPopup(true);
    made_for_label_->setBuddy(made_for_entry_);
    made_for_label_->setWordWrap(true);
    made_for_label_->setFixedWidth(LABEL_CHARACTERS * character_width(made_for_label_->fontMetrics()));
    const int row = loads->rowCount();
    loads->addWidget(made_for_label_, row, 0);
    loads->addWidget(made_for_entry_, row, 1, Qt::AlignLeft);
    save_sheet_btn_ = make_button(this, u"save_sheet_btn"_s);
    print_sheet_btn_ = make_button(this, u"print_sheet_btn"_s);
    // One above the other: the column stays as narrow as the order's box.
    auto *sheet_buttons = new QVBoxLayout;
    sheet_buttons->addWidget(save_sheet_btn_);
    sheet_buttons->addWidget(print_sheet_btn_);
    column->addLayout(sheet_buttons);
}

QGridLayout *ProductionTab::add_group(QGroupBox *&box, const QString &name, QVBoxLayout *column)
{
    box = new QGroupBox(this);
    box->setObjectName(name);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    // Rows close together, so the page fits a small screen's height.
    grid->setVerticalSpacing(2);
    column->addWidget(box);
    return grid;
}

ProductionTab::Field ProductionTab::add_field(QGridLayout *layout, const QString &word, bool read_only)
{
    QWidget *owner = layout->parentWidget() ? layout->parentWidget() : this;
    auto *label = make_plain_label(owner, {}, word + u"_label"_s);
    // Long names wrap between words, so three columns fit a small screen.
    label->setWordWrap(true);
    label->setFixedWidth(LABEL_CHARACTERS * character_width(label->fontMetrics()));
    auto *entry = make_text_field(owner, word + (read_only ? u"_value"_s : u"_entry"_s), read_only ? 10 : 7, {});
    entry->setReadOnly(read_only);
    label->setBuddy(entry);
    const int row = layout->rowCount();
    layout->addWidget(label, row, 0);
    layout->addWidget(entry, row, 1, Qt::AlignLeft);
    const Field field{label, entry, word};
    fields_.push_back(field);
    return field;
}

QPushButton *ProductionTab::add_menu_button(QGridLayout *layout, QLabel *&label, QMenu *&menu, const QString &word)
{
    QWidget *owner = layout->parentWidget();
    label = make_plain_label(owner, {}, word + u"_label"_s);
    label->setWordWrap(true);
    label->setFixedWidth(LABEL_CHARACTERS * character_width(label->fontMetrics()));
    auto *button = new QPushButton(owner);
    button->setObjectName(word + u"_btn"_s);
    menu = new QMenu(button);
    menu->setObjectName(word + u"_menu"_s);
    button->setMenu(menu);
    label->setBuddy(button);
    const int row = layout->rowCount();
    layout->addWidget(label, row, 0);
    layout->addWidget(button, row, 1, Qt::AlignLeft);
    return button;
}

QComboBox *ProductionTab::add_menu(QGridLayout *layout, QLabel *&label, const QString &word)
{
    QWidget *owner = layout->parentWidget();
    label = make_plain_label(owner, {}, word + u"_label"_s);
    auto *menu = new QComboBox(owner);
    menu->setObjectName(word + u"_menu"_s);
    menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(menu);
    label->setWordWrap(true);
    label->setFixedWidth(LABEL_CHARACTERS * character_width(label->fontMetrics()));
    const int row = layout->rowCount();
    layout->addWidget(label, row, 0);
    layout->addWidget(menu, row, 1);
    return menu;
}

void ProductionTab::set_rescale_enabled(bool enabled)
{
    rescale_order_btn_->setEnabled(enabled);
}

std::optional<double> ProductionTab::chosen_share() const
{
    const auto kind = static_cast<Preferment>(preferment_menu_->currentData().toInt());
    if (kind == Preferment::None || (kind == Preferment::Levain && has_starter_row_))
        return std::nullopt;
    const std::optional<double> share = read_number(share_.entry->text());
    if (!share || !(*share > 0.0) || *share > 100.0)
        return std::nullopt;
    return share;
}

bool ProductionTab::final_dough_is_the_grid() const
{
    const ProductionInput in = input();
    const bool built_from_rows
        = in.preferment.kind != Preferment::None && !(in.preferment.kind == Preferment::Levain && has_starter_row_);
    return !built_from_rows && in.soaker.empty() && !plan_order(in.order).ready();
}

ProductionInput ProductionTab::input() const
{
    ProductionInput in;
    in.order = {pieces_.entry->text(), piece_weight_.entry->text(),
        weighed_as_menu_->currentIndex() == 1 ? PieceWeight::Dough : PieceWeight::Baked, bake_loss_.entry->text(),
        dividing_loss_.entry->text()};
    in.preferment = {static_cast<Preferment>(preferment_menu_->currentData().toInt()), share_.entry->text(),
        preferment_hydration_.entry->text(), seed_.entry->text(), preferment_flours_};
    // A levain of the grid's starter shows its share and hydration worked
    // out from the grid; nothing of them was typed.
    if (in.preferment.kind == Preferment::Levain && has_starter_row_)
        in.preferment.share = in.preferment.hydration = QString();
    in.temperature
        = {desired_temperature_.entry->text(), flour_temperature_.entry->text(), room_temperature_.entry->text(),
            preferment_temperature_.entry->text(), friction_.entry->text(), tap_temperature_.entry->text()};
    in.mixer_capacity = mixer_capacity_;
    in.made_for = made_for_entry_->date();
    in.soaker = soaker_;
    in.soaker.water = soaker_water_.entry->text();
    return in;
}

void ProductionTab::set_input(const ProductionInput &input)
{
    weighed_as_menu_->setCurrentIndex(input.order.weighed_as == PieceWeight::Dough ? 1 : 0);
    // Picking the kind fills in its usual build: the saved fields come after.
    preferment_menu_->setCurrentIndex(std::max(0, preferment_menu_->findData(static_cast<int>(input.preferment.kind))));
    on_preferment_picked();
    preferment_flours_ = input.preferment.flours;
    show_flour_choice();
    soaker_ = input.soaker;
    soaker_water_.entry->setText(input.soaker.water);
    show_soaker_choice();
    const std::array<std::pair<QLineEdit *, QString>, 13> texts{
        {{pieces_.entry, input.order.pieces}, {piece_weight_.entry, input.order.piece_weight},
            {bake_loss_.entry, input.order.bake_loss}, {dividing_loss_.entry, input.order.dividing_loss},
            {share_.entry, input.preferment.share}, {preferment_hydration_.entry, input.preferment.hydration},
            {seed_.entry, input.preferment.seed}, {desired_temperature_.entry, input.temperature.desired},
            {flour_temperature_.entry, input.temperature.flour}, {room_temperature_.entry, input.temperature.room},
            {preferment_temperature_.entry, input.temperature.preferment},
            {friction_.entry, input.temperature.friction}, {tap_temperature_.entry, input.temperature.tap}}};
    for (const auto &[entry, text] : texts)
        entry->setText(text);
    recompute();
}

void ProductionTab::retranslate()
{
    order_box_->setTitle(formula_text(language_, u"order_box"));
    preferment_box_->setTitle(formula_text(language_, u"preferment_box"));
    temperature_box_->setTitle(formula_text(language_, u"temperature_box"));
    for (const Field &field : fields_)
        set_wrapping_field_label(field.label, formula_text(language_, field.key));
    set_wrapping_field_label(weighed_as_label_, formula_text(language_, u"weighed_as"));
    weighed_as_menu_->setItemText(0, formula_text(language_, u"weighed_as_baked"));
    weighed_as_menu_->setItemText(1, formula_text(language_, u"weighed_as_dough"));
    set_wrapping_field_label(preferment_label_, formula_text(language_, u"preferment"));
    set_wrapping_field_label(soaker_rows_label_, formula_text(language_, u"soaker_rows"));
    show_soaker_choice();
    const bool levain = preferment_menu_->currentData().toInt() == static_cast<int>(Preferment::Levain);
    set_wrapping_field_label(
        preferment_flours_label_, formula_text(language_, levain ? u"preferment_flours_levain" : u"preferment_flours"));
    // The Teigausbeute is a German baker's figure; elsewhere the hydration says it.
    const bool yield = !formula_text(language_, preferment_yield_.key).isEmpty();
    preferment_yield_.label->setVisible(yield);
    preferment_yield_.entry->setVisible(yield);
    for (int i = 0; i < preferment_menu_->count(); ++i)
        preferment_menu_->setItemText(
            i, preferment_name(static_cast<Preferment>(preferment_menu_->itemData(i).toInt()), language_));
    rescale_order_btn_->setText(formula_text(language_, u"rescale_order_btn"));
    save_sheet_btn_->setText(formula_text(language_, u"save_sheet_btn"));
    print_sheet_btn_->setText(formula_text(language_, u"print_sheet_btn"));
    production_model_->set_headers({formula_text(language_, u"ingredient"), header(language_, u"col_overall"), u"%"_s,
        header(language_, u"col_preferment"), u"%"_s, header(language_, u"col_final"), u"%"_s,
        header(language_, u"per_load"), header(language_, u"col_soaker"), u"%"_s});
    set_wrapping_field_label(made_for_label_, formula_text(language_, u"made_for"));
    // The date's own text field is the one a screen reader lands on.
    if (auto *text = made_for_entry_->findChild<QLineEdit *>())
        text->setAccessibleName(formula_text(language_, u"made_for"));
    made_for_entry_->setDisplayFormat(date_field_format(language_));
    made_for_entry_->setLocale(date_locale(language_));
    show_base_label();
}

// The base temperature's label names its factor: 3, or 4 with a pre-ferment.
void ProductionTab::show_base_label()
{
    set_wrapping_field_label(
        base_temperature_.label, formula_text(language_, base_temperature_.key).arg(production_.temperature.factor));
}

void ProductionTab::on_preferment_picked()
{
    const auto kind = static_cast<Preferment>(preferment_menu_->currentData().toInt());
    // Each kind starts from the usual build.
    const PrefermentDefaults defaults = preferment_defaults(kind);
    const bool typed = kind != Preferment::None;
    const bool from_starter = kind == Preferment::Levain && has_starter_row_;
    {
        const QSignalBlocker share_blocker(share_.entry);
        const QSignalBlocker hydration_blocker(preferment_hydration_.entry);
        const QSignalBlocker seed_blocker(seed_.entry);
        share_.entry->setText(typed ? number_text(defaults.share) : QString());
        preferment_hydration_.entry->setText(typed ? number_text(defaults.hydration) : QString());
        seed_.entry->setText(typed ? number_text(defaults.seed) : QString());
    }
    share_.entry->setEnabled(typed && !from_starter);
    preferment_hydration_.entry->setEnabled(typed && !from_starter);
    seed_.entry->setEnabled(typed);
    const bool levain = kind == Preferment::Levain;
    name_field(seed_, levain ? u"seed_levain"_s : u"seed_yeast"_s);
    name_field(share_, levain ? u"share_levain"_s : u"share"_s);
    name_field(preferment_hydration_, levain ? u"preferment_hydration_levain"_s : u"preferment_hydration"_s);
    name_field(preferment_temperature_, levain ? u"preferment_temperature_levain"_s : u"preferment_temperature"_s);
    set_wrapping_field_label(
        preferment_flours_label_, formula_text(language_, levain ? u"preferment_flours_levain" : u"preferment_flours"));
    show_flour_choice();
    recompute();
}

void ProductionTab::name_field(Field &field, const QString &key)
{
    field.key = key;
    for (Field &known : fields_) {
        if (known.entry == field.entry)
            known.key = key;
    }
    set_wrapping_field_label(field.label, formula_text(language_, key));
}

void ProductionTab::show_flour_choice()
{
    const auto kind = static_cast<Preferment>(preferment_menu_->currentData().toInt());
    // The grid's starter is a levain of its own; no build, no flour to pick.
    preferment_flours_btn_->setEnabled(kind != Preferment::None && !(kind == Preferment::Levain && has_starter_row_));
    // A keystroke in the grid that changes no flour row nor pick leaves the
    // menu as it is: a long dough would rebuild it on every one.
    QStringList shown{language_};
    for (const BakersFormula::Line &line : formula_.lines) {
        if (line.role == Composition::Role::Flour)
            shown << QString::number(line.position) << line.name;
    }
    for (const qsizetype position : preferment_flours_)
        shown << QString::number(position);
    if (shown == flours_shown_)
        return;
    flours_shown_ = std::move(shown);
    preferment_flours_menu_->clear();
    QAction *all = preferment_flours_menu_->addAction(formula_text(language_, u"preferment_flours_all"));
    all->setCheckable(true);
    all->setChecked(preferment_flours_.empty());
    connect(all, &QAction::triggered, this, [this] { on_flour_picked(-1); });
    preferment_flours_menu_->addSeparator();
    QStringList picked;
    for (const BakersFormula::Line &line : formula_.lines) {
        if (line.role != Composition::Role::Flour)
            continue;
        const bool chosen = std::ranges::find(preferment_flours_, line.position) != preferment_flours_.end();
        // A name from the grid: its "&" is a letter, not a mnemonic.
        QAction *action = preferment_flours_menu_->addAction(QString(line.name).replace(u'&', u"&&"_s));
        action->setCheckable(true);
        action->setChecked(chosen);
        connect(action, &QAction::triggered, this, [this, position = line.position] { on_flour_picked(position); });
        if (chosen)
            picked << line.name;
    }
    const QString text = picked.isEmpty() ? formula_text(language_, u"preferment_flours_all") : picked.join(u", "_s);
    set_menu_button_text(preferment_flours_btn_, text, LABEL_CHARACTERS + 4);
}

void ProductionTab::on_flour_picked(qsizetype position)
{
    // "All" clears the pick; a flour is taken in or left out.
    if (position < 0)
        preferment_flours_.clear();
    else if (const auto known = std::ranges::find(preferment_flours_, position); known != preferment_flours_.end())
        preferment_flours_.erase(known);
    else
        preferment_flours_.push_back(position);
    show_flour_choice();
    recompute();
}

void ProductionTab::show_soaker_choice()
{
    // As the flour menu: rebuilt only when a row it lists or a pick changed.
    QStringList shown{language_};
    for (const BakersFormula::Line &line : formula_.lines) {
        if (soakable(line))
            shown << QString::number(line.position) << line.name;
    }
    for (const qsizetype position : soaker_.rows)
        shown << QString::number(position);
    shown << u"|"_s;
    for (const QString &name : soaker_.free_rows)
        shown << name;
    if (shown == soaker_shown_)
        return;
    soaker_shown_ = std::move(shown);
    soaker_rows_menu_->clear();
    QAction *none = soaker_rows_menu_->addAction(formula_text(language_, u"soaker_none"));
    none->setCheckable(true);
    none->setChecked(soaker_.empty());
    connect(none, &QAction::triggered, this, [this] { on_soaker_picked(nullptr); });
    soaker_rows_menu_->addSeparator();
    QStringList picked;
    for (const BakersFormula::Line &line : formula_.lines) {
        if (!soakable(line))
            continue;
        const bool chosen = line.position >= 0
            ? std::ranges::find(soaker_.rows, line.position) != soaker_.rows.end()
            : std::ranges::find(soaker_.free_rows, line.name) != soaker_.free_rows.end();
        // A name from the grid: its "&" is a letter, not a mnemonic.
        QAction *action = soaker_rows_menu_->addAction(QString(line.name).replace(u'&', u"&&"_s));
        action->setCheckable(true);
        action->setChecked(chosen);
        connect(action, &QAction::triggered, this, [this, line] { on_soaker_picked(&line); });
        if (chosen)
            picked << line.name;
    }
    const QString text = picked.isEmpty() ? formula_text(language_, u"soaker_none") : picked.join(u", "_s);
    set_menu_button_text(soaker_rows_btn_, text, LABEL_CHARACTERS + 4);
}

void ProductionTab::on_soaker_picked(const BakersFormula::Line *line)
{
    // "No soaker" clears the pick; a row is taken in or left out.
    const auto toggle = [](auto &picks, const auto &value) {
        if (const auto known = std::ranges::find(picks, value); known != picks.end())
            picks.erase(known);
        else
            picks.push_back(value);
    };
    if (!line) {
        soaker_.rows.clear();
        soaker_.free_rows.clear();
    } else if (line->position >= 0) {
        toggle(soaker_.rows, line->position);
    } else {
        toggle(soaker_.free_rows, line->name);
    }
    show_soaker_choice();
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
    bool starter_row = false;
    for (const BakersFormula::Line &line : formula.lines)
        starter_row = starter_row || line.role == Composition::Role::Starter;
    // A recipe loaded, a file opened or the grid reset: another dough, which
    // starts from its own pre-ferment, not the last dough's.
    const bool new_dough = formula.dough != dough_ || formula.kind != kind_ || starter_row != has_starter_row_;
    dough_ = formula.dough;
    if (formula.kind != kind_) {
        // A desired temperature still at the last kind's default follows the new kind.
        if (read_number(desired_temperature_.entry->text()) == default_dough_temperature(kind_)) {
            const QSignalBlocker blocker(desired_temperature_.entry);
            desired_temperature_.entry->setText(number_text(default_dough_temperature(formula.kind)));
        }
        // So does a friction still at the last kind's.
        if (read_number(friction_.entry->text()) == default_friction(kind_)) {
            const QSignalBlocker blocker(friction_.entry);
            friction_.entry->setText(number_text(default_friction(formula.kind)));
        }
        kind_ = formula.kind;
    }
    if (new_dough) {
        has_starter_row_ = starter_row;
        preferment_flours_.clear();
        soaker_ = {};
        {
            const QSignalBlocker blocker(soaker_water_.entry);
            soaker_water_.entry->clear();
        }
        show_soaker_choice();
        // A starter in the grid is built as a levain; any other dough has none.
        const int own
            = preferment_menu_->findData(static_cast<int>(starter_row ? Preferment::Levain : Preferment::None));
        if (preferment_menu_->currentIndex() != own) {
            preferment_menu_->setCurrentIndex(own); // runs on_preferment_picked
            return;
        }
        on_preferment_picked();
        return;
    }
    show_flour_choice(); // the grid's flour rows may have changed
    show_soaker_choice();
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
    Q_EMIT input_changed();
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
        const QSignalBlocker hydration_blocker(preferment_hydration_.entry);
        share_.entry->setText(production_percent(split.share));
        preferment_hydration_.entry->setText(production_percent(split.hydration));
    }

    const OrderPlan &order = production_.order;
    dough_per_piece_.entry->setText(order.ready() ? grams_text(order.dough_per_piece) + u" g"_s : u"—"_s);
    dough_to_mix_.entry->setText(order.ready() ? grams_text(order.dough_to_mix) + u" g"_s : u"—"_s);

    const WaterTemperature &t = production_.temperature;
    const bool temperature = t.refusal.isEmpty() && t.not_worked.isEmpty();
    const auto grams_or_dash = [](bool shown, const std::optional<double> &grams) {
        return shown && grams ? grams_text(grams) + u" g"_s : u"—"_s;
    };
    water_temperature_.entry->setText(temperature ? degrees_text(t.water) : u"—"_s);
    base_temperature_.entry->setText(temperature ? degrees_text(t.base) : u"—"_s);
    show_base_label();
    ice_.entry->setText(grams_or_dash(temperature, t.ice));
    tap_water_.entry->setText(grams_or_dash(temperature, t.tap_water));
    const std::optional<FinalLoads> &loads = production_.loads;
    ice_per_load_.entry->setText(grams_or_dash(temperature && loads, loads ? loads->ice : std::nullopt));
    tap_water_per_load_.entry->setText(grams_or_dash(temperature && loads, loads ? loads->tap_water : std::nullopt));
    preferment_temperature_.entry->setEnabled(split.with_preferment);
    preferment_yield_.entry->setText(split.built() ? QString::number(100.0 + split.hydration, 'f', 0) : u"—"_s);
    final_loads_.entry->setText(loads ? QString::number(loads->loads) : QString());

    QStringList messages;
    for (const QString &refusal : {order.refusal, split.refusal, t.refusal, t.not_worked}) {
        if (!refusal.isEmpty())
            messages << formula_text(language_, refusal);
    }
    if (temperature && t.cold_liquids)
        messages << formula_text(language_, u"cold_liquids");
    if (messages.isEmpty() != production_message_label_->isHidden()) // keeps the layout still while typing
        production_message_label_->setVisible(!messages.isEmpty());
    production_message_label_->setText(messages.join(u'\n'));
    show_lines();
}

void ProductionTab::show_lines()
{
    const ProductionSplit &split = production_.split;
    // Each row in the unit it is weighed in, as the grid has it; the
    // build's own lines and the total in grams.
    QStringList units;
    std::vector<ProductionTableModel::Row> rows;
    rows.reserve(split.lines.size());
    for (std::size_t i = 0; i < split.lines.size(); ++i) {
        const ProductionLine &line = split.lines[i];
        QString name = production_line_name(line, split.kind, language_);
        const bool own_unit = line.kind == ProductionLine::Kind::Row;
        const QString unit = own_unit ? unit_of(name) : u"g"_s;
        if (!units.contains(unit))
            units << unit;
        rows.push_back({std::move(name), own_unit ? line.unit_grams : 1.0,
            {line.overall, line.percent, line.preferment, line.preferment_percent, line.final_dough, line.final_percent,
                production_.loads ? production_.loads->per_load[i] : std::nullopt, line.soaker, line.soaker_percent}});
    }
    bool changed = production_model_->set_rows(std::move(rows));
    const ProductionTableModel::Headers headers{formula_text(language_, u"ingredient"),
        title_with_units(header(language_, u"col_overall"), units), u"%"_s,
        title_with_units(
            header(language_, split.kind == Preferment::Levain ? u"col_preferment_levain" : u"col_preferment"), units),
        u"%"_s, title_with_units(header(language_, u"col_final"), units), u"%"_s,
        title_with_units(header(language_, u"per_load"), units),
        title_with_units(header(language_, u"col_soaker"), units), u"%"_s};
    if (production_model_->headers() != headers) {
        production_model_->set_headers(headers);
        changed = true;
    }
    // Without a build the final dough is the whole dough: its percentages
    // would repeat the overall ones.
    const bool soaker = split.has_soaker();
    for (const auto &[column, hidden] : {std::pair{3, !split.built()}, std::pair{4, !split.built()},
             std::pair{6, !split.built() && !soaker}, std::pair{7, !production_.loads.has_value()},
             std::pair{SOAKER_COLUMN, !soaker}, std::pair{SOAKER_PERCENT_COLUMN, !soaker}}) {
        changed = changed || production_table_->isColumnHidden(column) != hidden;
        production_table_->setColumnHidden(column, hidden);
    }
    // A field that moves no line (the friction, a temperature) leaves the
    // table as it stands.
    if (changed)
        fit_table();
}

void ProductionTab::fit_table()
{
    production_table_->resizeColumnsToContents();
    int width = 2 * production_table_->frameWidth();
    for (int column = 0; column < ProductionTableModel::columns; ++column) {
        if (!production_table_->isColumnHidden(column))
            width += production_table_->columnWidth(column);
    }
    // Room for the scroll bar a long formula brings.
    production_table_->setMinimumWidth(width + production_table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Up to eleven lines show at once, so the page fits a small screen;
    // a longer dough scrolls.
    const int rows = std::clamp(production_model_->rowCount(), 4, 11);
    const int height = production_table_->horizontalHeader()->sizeHint().height() + 2 * production_table_->frameWidth()
        + rows * production_table_->verticalHeader()->defaultSectionSize();
    if (production_table_->minimumHeight() != height || production_table_->maximumHeight() != height)
        production_table_->setFixedHeight(height);
}

} // namespace corvalen
