/*
 * Shows a baker's formula as a table with its derived figures, and passes typed changes on as
 * signals instead of changing the formula itself. The constructor builds the controls from top to
 * bottom and connects them last. show_formula is the way in for data: it stores a copy of the
 * formula, fills the figures and ends in show_loads, which builds the table rows and then fits
 * column widths and height. Typing a mixer capacity runs show_loads again on the stored formula.
 * While another page hides the tab, show_loads only marks the table stale and showEvent refills
 * it.
 */
#include "formula/percentages_tab.h"

#include "catalogue/numbers.h"
#include "formula/figures.h"
#include "weights/weights.h"
#include "widgets/labels.h"
#include "widgets/text_table_model.h"
#include "widgets/widget_size.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace corvalen {

using namespace Qt::StringLiterals;

// The formula's lines as the table shows them: name, weight, percentage, per
// load. A line's percentage can be typed over while the grid takes writes;
// the starter's flour and water follow from the starter and cannot.
class FormulaTableModel : public TextTableModel<4> {
public:
    using TextTableModel::TextTableModel;
    static constexpr int percent_column = 2;

    // Has to be replaced together with the rows, one entry for each; a row past its end counts as
    // -1 and cannot be edited.
    std::vector<int> line_of_row; // the formula line a table row shows, -1 for none
    bool editable = true;
    std::function<void(int line, const QString &text)> percent_typed;

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = TextTableModel::flags(index);
        if (editable && index.column() == percent_column && line(index) >= 0)
            flags |= Qt::ItemIsEditable | Qt::ItemIsSelectable;
        return flags;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The editor starts from the figure, without its sign.
        if (role == Qt::EditRole && index.isValid())
            return TextTableModel::data(index, Qt::DisplayRole).toString().remove(u" %"_s);
        return TextTableModel::data(index, role);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // The flags are asked again when the editor closes, because the grid may have been locked
        // since it was opened.
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !percent_typed)
            return false;
        const QString text = value.toString();
        // Both sides are the shown figure without its sign, so opening a cell that reads "65 %"
        // and leaving "65" in it writes nothing, and the exact percentage behind the shown one is
        // not replaced by its shown form.
        if (text == data(index, Qt::EditRole).toString())
            return false; // left as it was
        // The row keeps its old text here. The new figure appears when show_formula brings the
        // changed formula and the rows are filled again.
        percent_typed(line(index), text);
        return true;
    }

private:
    [[nodiscard]] int line(const QModelIndex &index) const
    {
        const auto row = static_cast<std::size_t>(index.row());
        // An invalid index has row -1, which wraps to a huge number in the cast, so neither test
        // lets it reach the vector.
        return index.isValid() && row < line_of_row.size() ? line_of_row[row] : -1;
    }
};

// Each builder appends to the same layout, so the order of the calls is the order on screen.
// connect_controls comes last because it needs the widgets of the builders before it. Labels and
// buttons have no words yet: retranslate sets them once show_formula brings a language other than
// the one held.
PercentagesTab::PercentagesTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"percentages_tab"_s);
    auto *layout = new QVBoxLayout(this);
    build_name(layout);
    build_table(layout);
    build_add_row(layout);
    build_figures(layout);
    build_settings(layout);
    // The production page may make the window taller: the room goes below.
    layout->addStretch(1);
    build_make(layout);
    build_file_buttons(layout);
    connect_controls();
}

void PercentagesTab::build_name(QVBoxLayout *layout)
{
    auto *name_row = new QHBoxLayout;
    formula_name_label_ = make_plain_label(this, {}, u"formula_name_label"_s);
    formula_name_entry_ = make_text_field(this, u"formula_name_entry"_s, 30, {});
    formula_name_label_->setBuddy(formula_name_entry_);
    name_row->addWidget(formula_name_label_);
    name_row->addWidget(formula_name_entry_);
    name_row->addStretch(1);
    layout->addLayout(name_row);
}

void PercentagesTab::build_table(QVBoxLayout *layout)
{
    formula_model_ = new FormulaTableModel(this);
    formula_table_ = new QTableView(this);
    formula_table_->setObjectName(u"formula_table"_s);
    formula_table_->setModel(formula_model_);
    formula_table_->verticalHeader()->hide();
    // A percentage is typed over in place: double-click, F2 or a digit.
    formula_table_->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    formula_table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Handed on once the editor is gone: the grid is written, and a refusal
    // may show a box.
    formula_model_->percent_typed = [this](int line, const QString &text) {
        // The tab as context drops the call if the tab is destroyed before the timer fires. Line
        // and text are captured by value, since the index and the editor they came from may be
        // gone by then.
        QTimer::singleShot(0, this, [this, line, text] { Q_EMIT percent_typed(line, text); });
    };
    // Widths are measured here, once a refresh, over every row: a header that
    // sizes to contents measures its whole column again at every change.
    formula_table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    formula_table_->horizontalHeader()->setStretchLastSection(false);
    // Nothing is cut off without this bar, because fit_column_widths makes the table at least as
    // wide as its shown columns.
    formula_table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    formula_table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    formula_table_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A height for the time before the first refresh; fit_table_height replaces it. It has to stay
    // a fixed height, as that method takes the table's minimum height for its share of the window.
    formula_table_->setFixedHeight(formula_table_->verticalHeader()->defaultSectionSize() * 4);
    layout->addWidget(formula_table_, 1);

    no_flour_label_ = make_plain_label(this, {}, u"no_flour_label"_s);
    no_flour_label_->setWordWrap(true);
    layout->addWidget(no_flour_label_);
}

void PercentagesTab::build_add_row(QVBoxLayout *layout)
{
    auto *add_row = new QHBoxLayout;
    add_row_label_ = make_plain_label(this, {}, u"add_row_label"_s);
    add_row_menu_ = new QComboBox(this);
    add_row_menu_->setObjectName(u"add_row_menu"_s);
    // A name the catalogue lacks is a free row's.
    add_row_menu_->setEditable(true);
    // Without this, Enter would add the typed name to the list. set_ingredient_names finds a
    // picked row again by its position, so the list may hold the given names only.
    add_row_menu_->setInsertPolicy(QComboBox::NoInsert);
    add_row_menu_->setMinimumContentsLength(20);
    add_row_menu_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    add_row_label_->setBuddy(add_row_menu_);
    add_row_percent_entry_ = make_text_field(this, u"add_row_percent_entry"_s, 6, {});
    add_row_percent_entry_->setPlaceholderText(u"%"_s);
    add_row_btn_ = make_button(this, u"add_row_btn"_s);
    add_row->addWidget(add_row_label_);
    add_row->addWidget(add_row_menu_);
    add_row->addWidget(add_row_percent_entry_);
    add_row->addWidget(add_row_btn_);
    add_row->addStretch(1);
    layout->addLayout(add_row);
}

void PercentagesTab::build_figures(QVBoxLayout *layout)
{
    figures_layout_ = new QGridLayout;
    figures_layout_->setHorizontalSpacing(10);
    layout->addLayout(figures_layout_);
    // Two columns of figures: the dough on the left, yeast and weights on
    // the right, so the window stays short enough for a small screen.
    kind_ = add_figure(u"kind"_s, 0);
    // A row of its own, across both columns: "Angereicherter Teig" shows
    // whole without widening the column of figures below it.
    set_width_in_characters(kind_.value, 20);
    // Only the layout lets go of the field, which stays a child of the tab; it has to leave its
    // first cell before it is added again over grid columns 1 to 3.
    figures_layout_->removeWidget(kind_.value);
    figures_layout_->addWidget(kind_.value, 0, 1, 1, 3, Qt::AlignLeft);
    flour_ = add_figure(u"flour"_s, 0);
    prefermented_ = add_figure(u"prefermented"_s, 0);
    hydration_ = add_figure(u"hydration"_s, 0);
    salt_ = add_figure(u"salt"_s, 0);
    sugar_ = add_figure(u"sugar"_s, 0);
    // Last in its column: where it is not shown, it leaves no gap that
    // would set the figures beside it a row apart.
    dough_yield_ = add_figure(u"dough_yield"_s, 0);
    // The kind field spans into this column's cell of row 0, so add_figure finds that cell taken
    // and puts the fat in row 1, level with the flour. Without the span this column would start
    // one row higher.
    fat_ = add_figure(u"fat"_s, 1);
    roll_in_ = add_figure(u"roll_in"_s, 1);
    roll_in_base_ = add_figure(u"roll_in_base"_s, 1);
    fresh_yeast_ = add_figure(u"fresh_yeast"_s, 1);
    instant_yeast_ = add_figure(u"instant_yeast"_s, 1);
    fresh_equivalent_ = add_figure(u"fresh_equivalent"_s, 1);
    base_dough_weight_ = add_figure(u"base_dough_weight"_s, 1);
    dough_weight_ = add_figure(u"dough_weight"_s, 1);
}

void PercentagesTab::build_settings(QVBoxLayout *layout)
{
    auto *settings = new QGridLayout;
    settings->setHorizontalSpacing(6);
    layout->addLayout(settings);
    starter_hydration_label_ = make_plain_label(this, {}, u"starter_hydration_label"_s);
    starter_hydration_entry_ = make_text_field(this, u"starter_hydration_entry"_s, 6, u"100"_s);
    starter_hydration_label_->setBuddy(starter_hydration_entry_);
    settings->addWidget(starter_hydration_label_, 0, 0);
    settings->addWidget(starter_hydration_entry_, 0, 1, Qt::AlignLeft);

    flour_on_hand_label_ = make_plain_label(this, {}, u"flour_on_hand_label"_s);
    flour_on_hand_entry_ = make_text_field(this, u"flour_on_hand_entry"_s, 10, {});
    flour_on_hand_label_->setBuddy(flour_on_hand_entry_);
    scale_btn_ = make_button(this, u"scale_btn"_s);
    settings->addWidget(flour_on_hand_label_, 1, 0);
    settings->addWidget(flour_on_hand_entry_, 1, 1, Qt::AlignLeft);
    settings->addWidget(scale_btn_, 1, 2, 1, 2, Qt::AlignLeft);

    mixer_capacity_label_ = make_plain_label(this, {}, u"mixer_capacity_label"_s);
    mixer_capacity_entry_ = make_text_field(this, u"mixer_capacity_entry"_s, 6, {});
    mixer_capacity_label_->setBuddy(mixer_capacity_entry_);
    mixer_loads_.label = make_plain_label(this, {}, u"mixer_loads_label"_s);
    mixer_loads_.value = make_text_field(this, u"mixer_loads_value"_s, 4, {});
    mixer_loads_.value->setReadOnly(true);
    mixer_loads_.label->setBuddy(mixer_loads_.value);
    settings->addWidget(mixer_capacity_label_, 2, 0);
    settings->addWidget(mixer_capacity_entry_, 2, 1, Qt::AlignLeft);
    settings->addWidget(mixer_loads_.label, 2, 2);
    settings->addWidget(mixer_loads_.value, 2, 3, Qt::AlignLeft);
    // Column 4 holds nothing. It takes the spare width, so the labels and fields before it stay
    // together on the left.
    settings->setColumnStretch(4, 1);
}

void PercentagesTab::build_make(QVBoxLayout *layout)
{
    auto *make_row = new QHBoxLayout;
    make_label_ = make_plain_label(this, {}, u"make_label"_s);
    make_menu_ = new QComboBox(this);
    make_menu_->setObjectName(u"make_menu"_s);
    // The items are blank until retranslate names them by index. make_basis casts the index
    // straight to MakeBasis, so another basis needs its item here, its key in retranslate and its
    // case in show_make_placeholder.
    make_menu_->addItems({QString(), QString(), QString()}); // MakeBasis order
    make_entry_ = make_text_field(this, u"make_entry"_s, 10, {});
    make_label_->setBuddy(make_entry_);
    make_btn_ = make_button(this, u"make_btn"_s);
    make_row->addWidget(make_label_);
    make_row->addWidget(make_menu_);
    make_row->addWidget(make_entry_);
    make_row->addWidget(make_btn_);
    make_row->addStretch(1);
    layout->addLayout(make_row);
}

void PercentagesTab::build_file_buttons(QVBoxLayout *layout)
{
    auto *file_row = new QHBoxLayout;
    open_formula_btn_ = make_button(this, u"open_formula_btn"_s);
    save_formula_btn_ = make_button(this, u"save_formula_btn"_s);
    file_row->addWidget(open_formula_btn_);
    file_row->addWidget(save_formula_btn_);
    file_row->addStretch(1);
    layout->addLayout(file_row);
}

void PercentagesTab::connect_controls()
{
    connect(scale_btn_, &QPushButton::clicked, this, [this] { Q_EMIT scale_requested(flour_on_hand_entry_->text()); });
    // Slots run in the order they were connected: the tab's own loads are worked out first, then
    // the change is passed on to listeners.
    connect(mixer_capacity_entry_, &QLineEdit::textChanged, this, &PercentagesTab::show_loads);
    connect(mixer_capacity_entry_, &QLineEdit::textChanged, this, &PercentagesTab::mixer_capacity_changed);
    connect(starter_hydration_entry_, &QLineEdit::textChanged, this, &PercentagesTab::settings_changed);
    // Shared by the button and by Enter in the percentage field. Both texts go out as typed;
    // reading or refusing them is left to the receiver.
    const auto add = [this] { Q_EMIT row_added(add_row_menu_->currentText(), add_row_percent_entry_->text()); };
    connect(add_row_btn_, &QPushButton::clicked, this, add);
    connect(add_row_percent_entry_, &QLineEdit::returnPressed, this, add);
    connect(make_btn_, &QPushButton::clicked, this, &PercentagesTab::make_requested);
    connect(make_entry_, &QLineEdit::returnPressed, this, &PercentagesTab::make_requested);
    // The order's dough comes from the production page: nothing to type here.
    connect(make_menu_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The field is only disabled, so a typed amount is still there when another basis is
        // chosen again.
        make_entry_->setEnabled(index != static_cast<int>(MakeBasis::Order));
        show_make_placeholder();
    });
    connect(open_formula_btn_, &QPushButton::clicked, this, &PercentagesTab::open_requested);
    connect(save_formula_btn_, &QPushButton::clicked, this, &PercentagesTab::save_requested);
}

// Puts a label and a read-only field into the first free row of a column of figures. Each such
// column takes two grid columns, 0 and 1 or 2 and 3, so the order of the calls sets the order of
// the rows. The word does double duty: it names the two widgets, as in "salt_label" and
// "salt_value", and it is the key retranslate looks the label's text up by.
PercentagesTab::Figure PercentagesTab::add_figure(const QString &word, int column)
{
    int row = 0;
    while (figures_layout_->itemAtPosition(row, 2 * column))
        ++row;
    auto *label = make_plain_label(this, {}, word + u"_label"_s);
    // Long names wrap between words, so the window fits beside the calculator.
    label->setWordWrap(true);
    label->setFixedWidth(26 * character_width(label->fontMetrics()));
    auto *value = make_text_field(this, word + u"_value"_s, 10, {});
    value->setReadOnly(true);
    label->setBuddy(value);
    figures_layout_->addWidget(label, row, 2 * column, Qt::AlignLeft);
    figures_layout_->addWidget(value, row, 2 * column + 1, Qt::AlignLeft);
    figures_.push_back({{label, value}, word});
    return {label, value};
}

void PercentagesTab::set_scaling_enabled(bool enabled)
{
    scale_btn_->setEnabled(enabled);
    // An editor still open when the grid locks hands on nothing.
    formula_model_->editable = enabled;
    formula_table_->setEditTriggers(enabled
            ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
            : QAbstractItemView::NoEditTriggers);
    for (QWidget *control :
        std::initializer_list<QWidget *>{add_row_btn_, add_row_percent_entry_, make_btn_, open_formula_btn_})
        control->setEnabled(enabled);
}

void PercentagesTab::set_ingredient_names(const QStringList &names)
{
    // A row picked from the list is named anew in the new language; a name
    // typed for a free row stays as typed.
    const QString typed = add_row_menu_->currentText();
    const int picked = add_row_menu_->findText(typed);
    add_row_menu_->clear();
    add_row_menu_->addItems(names);
    // Filling an empty combo box selects its first item; this undoes that before the text is put
    // back.
    add_row_menu_->setCurrentIndex(-1);
    add_row_menu_->setEditText(picked >= 0 && picked < names.size() ? names[picked] : typed);
}

QString PercentagesTab::formula_name() const
{
    return formula_name_entry_->text();
}

MakeBasis PercentagesTab::make_basis() const
{
    // With nothing selected the index is -1, which stands for no basis; max turns it into 0, the
    // first item.
    return static_cast<MakeBasis>(std::max(0, make_menu_->currentIndex()));
}

QString PercentagesTab::make_text() const
{
    return make_entry_->text();
}

QString PercentagesTab::mixer_capacity_text() const
{
    return mixer_capacity_entry_->text();
}

// Setting a field to a new value emits its change signal just as typing does, so settings_changed
// and mixer_capacity_changed can go out from in here. They go out part way through: when the
// starter hydration changes, the basis, the amount and the capacity below it still hold their
// former values.
void PercentagesTab::show_settings(const WrittenFormula &formula)
{
    formula_name_entry_->setText(formula.name);
    // Fifteen significant digits give back a typed decimal as it was, so 66.7 shows as 66.7; with
    // seventeen it would read 66.700000000000003.
    starter_hydration_entry_->setText(QString::number(formula.starter_hydration, 'g', 15));
    make_menu_->setCurrentIndex(static_cast<int>(formula.basis));
    make_entry_->setText(formula.basis == MakeBasis::Order ? QString() : QString::number(formula.amount, 'g', 15));
    mixer_capacity_entry_->setText(formula.production.mixer_capacity);
}

void PercentagesTab::show_make_placeholder()
{
    // An empty field makes as much as the grid holds now.
    switch (make_basis()) {
    case MakeBasis::Flour:
        make_entry_->setPlaceholderText(formula_.has_flour() ? grams_text(formula_.total_flour) : QString());
        break;
    case MakeBasis::Dough:
        make_entry_->setPlaceholderText(formula_.dough_weight > 0.0 ? grams_text(formula_.dough_weight) : QString());
        break;
    case MakeBasis::Order:
        make_entry_->setPlaceholderText({});
        break;
    }
}

double PercentagesTab::starter_hydration() const
{
    return read_number(starter_hydration_entry_->text()).value_or(std::numeric_limits<double>::quiet_NaN());
}

void PercentagesTab::retranslate()
{
    formula_model_->set_headers({formula_text(language_, u"ingredient"), formula_text(language_, u"weight"),
        formula_text(language_, u"percentage"), formula_text(language_, u"per_load")});
    // Every figure made by add_figure is named by this loop; a new one needs a text under its key
    // but no line here.
    for (const auto &[figure, key] : figures_)
        set_wrapping_field_label(figure.label, formula_text(language_, key));
    set_plain_text(mixer_loads_.label, formula_text(language_, u"mixer_loads"));
    // German bakers read the Teigausbeute; elsewhere it is not shown.
    const bool dough_yield = !formula_text(language_, u"dough_yield").isEmpty();
    dough_yield_.label->setVisible(dough_yield);
    dough_yield_.value->setVisible(dough_yield);
    no_flour_label_->setText(formula_text(language_, u"no_flour"));
    set_plain_text(starter_hydration_label_, formula_text(language_, u"starter_hydration"));
    set_plain_text(flour_on_hand_label_, formula_text(language_, u"flour_on_hand"));
    scale_btn_->setText(formula_text(language_, u"scale_btn"));
    set_plain_text(mixer_capacity_label_, formula_text(language_, u"mixer_capacity"));
    set_plain_text(formula_name_label_, formula_text(language_, u"formula_name"));
    set_plain_text(add_row_label_, formula_text(language_, u"add_row"));
    add_row_btn_->setText(formula_text(language_, u"add_row_btn"));
    add_row_percent_entry_->setAccessibleName(formula_text(language_, u"percentage"));
    // A combo box is not named by its buddy on every platform's tree.
    add_row_menu_->setAccessibleName(formula_text(language_, u"add_row"));
    make_menu_->setAccessibleName(formula_text(language_, u"make"));
    set_plain_text(make_label_, formula_text(language_, u"make"));
    const std::array<const char16_t *, 3> bases{u"make_flour", u"make_dough", u"make_order"};
    // Renaming the items in place keeps the chosen basis. Clearing and refilling the menu would
    // move the index and run the handler that enables the amount field.
    for (int i = 0; i < 3; ++i)
        make_menu_->setItemText(i, formula_text(language_, bases[static_cast<std::size_t>(i)]));
    make_btn_->setText(formula_text(language_, u"make_btn"));
    open_formula_btn_->setText(formula_text(language_, u"open_formula_btn"));
    save_formula_btn_->setText(formula_text(language_, u"save_formula_btn"));
    formula_table_->setToolTip(formula_text(language_, u"formula_table"));
}

// The order matters. The language comes first, because the kind and the starter's rows are worded
// with language_. The formula is stored next, because show_prefermented, show_make_placeholder and
// show_loads take no argument and read formula_.
void PercentagesTab::show_formula(const BakersFormula &formula, const QString &language)
{
    if (language != language_) {
        language_ = language;
        retranslate();
    }
    formula_ = formula;
    const bool finite = formula_.finite();
    no_flour_label_->setVisible(!formula_.has_flour());

    const auto grams_figure = [finite](double grams) { return finite ? grams_text(grams) + u" g"_s : u"—"_s; };
    const auto of_flour = [this](double grams) { return percent_figure(formula_.percent_of_flour(grams)); };
    const QString kind_key = u"kind_"_s + formula_.kind;
    const QString kind = formula_.kind.isEmpty() ? u"—"_s : formula_text(language_, kind_key);
    // A kind that has no text in this language shows its own word instead of an empty field.
    kind_.value->setText(kind.isEmpty() ? formula_.kind : kind);
    flour_.value->setText(grams_figure(formula_.total_flour));
    show_prefermented();
    hydration_.value->setText(percent_figure(formula_.hydration()));
    const std::optional<int> dough_yield = formula_.dough_yield();
    dough_yield_.value->setText(dough_yield ? QString::number(*dough_yield) : u"—"_s);
    salt_.value->setText(of_flour(formula_.salt));
    sugar_.value->setText(of_flour(formula_.sugar_added));
    fat_.value->setText(of_flour(formula_.fat_as_weighed));
    roll_in_.value->setText(percent_figure(formula_.roll_in_percent_of_flour()));
    roll_in_base_.value->setText(percent_figure(formula_.roll_in_percent_of_base_dough()));
    fresh_yeast_.value->setText(of_flour(formula_.fresh_yeast));
    instant_yeast_.value->setText(of_flour(formula_.instant_yeast));
    fresh_equivalent_.value->setText(of_flour(formula_.fresh_equivalent()));
    base_dough_weight_.value->setText(grams_figure(formula_.base_dough_weight));
    // The base dough has a name of its own only where butter is rolled into it.
    const bool laminated = formula_.roll_in > 0.0;
    // isVisibleTo asks whether the field would show if the tab did. Plain isVisible is false
    // whenever another page is in front and would give the wrong answer then. The comparison
    // spares the layout a pass when nothing changes.
    if (base_dough_weight_.value->isVisibleTo(this) != laminated) {
        base_dough_weight_.label->setVisible(laminated);
        base_dough_weight_.value->setVisible(laminated);
    }
    dough_weight_.value->setText(grams_figure(formula_.dough_weight));
    show_make_placeholder();
    show_loads();
}

void PercentagesTab::fit_table_height()
{
    // Every row shows while the window fits the screen's height; a longer
    // formula scrolls, so the figures and the mixer row stay in reach.
    const int row_height = formula_table_->verticalHeader()->defaultSectionSize();
    // The height the table needs besides its rows: the header, and the frame at top and bottom.
    const int chrome = formula_table_->horizontalHeader()->sizeHint().height() + 2 * formula_table_->frameWidth();
    // Used as it is only when the widget has no screen to measure.
    int most_rows = 24;
    if (const QScreen *screen = this->screen()) {
        constexpr int title_bar = 40; // the window manager's frame, roughly
        // The window's size hint counts the table at its present fixed height, so taking that off
        // leaves the room all other controls need.
        const int others = window()->sizeHint().height() - formula_table_->minimumHeight();
        // With 1040 pixels available, 500 for the other controls, 28 of chrome and rows of 22,
        // this gives (1040 - 40 - 500 - 28) / 22 = 21 whole rows.
        most_rows = (screen->availableGeometry().height() - title_bar - others - chrome) / row_height;
    }
    // On a small screen most_rows can fall below 3 or even below zero. The inner max keeps the
    // upper bound from dropping under the lower one, which std::clamp does not allow. With room
    // for 21 rows, a table of 30 shows 21 and scrolls, and a table of one row is given the height
    // of three.
    const int rows = std::clamp(formula_model_->rowCount(), 3, std::max(3, most_rows));
    const int height = chrome + rows * row_height;
    // Typing changes figures, not rows: the window keeps its size then.
    if (formula_table_->height() == height && formula_table_->minimumHeight() == height)
        return;
    formula_table_->setFixedHeight(height);
    // A layout can push its window larger, but it does not pull the window in again when rows go
    // away, so the window is fitted here.
    window()->adjustSize();
}

void PercentagesTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Inside its show event the tab already counts as visible, so show_loads passes its first test
    // now and clears the mark.
    if (table_stale_)
        show_loads();
}

void PercentagesTab::set_chosen_preferment(std::optional<double> share)
{
    if (share == chosen_preferment_)
        return;
    chosen_preferment_ = share;
    show_prefermented();
}

void PercentagesTab::show_prefermented()
{
    // A chosen share is a percentage already and shows as it is, while the formula's own share is
    // worked out from grams. The choice is kept in a member, so it still holds after show_formula
    // brings another formula; without flour it gives way to the formula's own figure.
    prefermented_.value->setText(chosen_preferment_ && formula_.has_flour()
            ? percent_figure(chosen_preferment_)
            : percent_figure(formula_.percent_of_flour(formula_.prefermented_flour)));
}

void PercentagesTab::set_per_load_shown(bool shown)
{
    if (shown == per_load_shown_)
        return;
    // show_loads makes no plan while this is false, so the per-load column is hidden and the
    // number of loads is blank too.
    per_load_shown_ = shown;
    show_loads();
}

void PercentagesTab::show_loads()
{
    // Behind the production page the table waits, as that page waits
    // behind this one: a keystroke refills the table in front only.
    if (window()->isVisible() && !isVisible()) {
        // Leaving here also keeps the number of loads and the widths as they were. However many
        // refreshes are skipped, showEvent makes up for them with one refill from the formula held
        // then. Before the window is first shown the test does not hold, so the table is filled
        // and counts in the window's first size.
        table_stale_ = true;
        return;
    }
    table_stale_ = false;
    const std::optional<double> capacity = read_number(mixer_capacity_entry_->text());
    // An empty plan covers a capacity that cannot be read, per-load amounts switched off and a
    // refusal by mixer_plan. All of them blank the number of loads and hide column 3.
    const std::optional<MixerPlan> plan = capacity && per_load_shown_ ? mixer_plan(formula_, *capacity) : std::nullopt;
    mixer_loads_.value->setText(plan ? QString::number(plan->loads) : QString());
    formula_table_->setColumnHidden(3, !plan);

    // Every line, the starter followed by its flour and its water; a load
    // holds the base dough only, so roll-in has no per-load amount.
    std::vector<FormulaTableModel::Row> rows;
    // Two more than the lines, for the flour and water rows that follow a starter.
    rows.reserve(formula_.lines.size() + 2);
    std::vector<int> line_of_row;
    line_of_row.reserve(formula_.lines.size() + 2);
    // The plan's per_load list holds base dough lines only, so it needs a count of its own beside
    // i. For flour, rolled-in butter and salt, i runs 0, 1, 2, but salt is the second base dough
    // line and reads per_load[1].
    std::size_t base_line = 0;
    for (std::size_t i = 0; i < formula_.lines.size(); ++i) {
        const BakersFormula::Line &line = formula_.lines[i];
        line_of_row.push_back(static_cast<int>(i));
        QString per_load;
        if (plan && line.in_base_dough() && base_line < plan->per_load.size())
            per_load = grams_text(plan->per_load[base_line].grams);
        if (line.in_base_dough())
            ++base_line;
        rows.push_back({line.name, grams_text(line.grams), percent_figure(line.percent), per_load});
        if (line.role == Composition::Role::Starter) {
            // The per-load amounts of flour and water are split in the same proportion as the
            // whole starter. A starter of 200 g with 100 g of each has shares of 0.5; over two
            // loads that is 100 g of starter a load, shown as 50 g of flour and 50 g of water.
            const double share_of_flour = formula_.starter_flour / line.grams;
            const double share_of_water = formula_.starter_water / line.grams;
            const double per_load_grams = plan ? line.grams / plan->loads : 0.0;
            rows.push_back({formula_text(language_, u"starter_flour"), grams_text(formula_.starter_flour),
                percent_figure(formula_.percent_of_sack(formula_.starter_flour)),
                plan ? grams_text(per_load_grams * share_of_flour) : QString()});
            rows.push_back({formula_text(language_, u"starter_water"), grams_text(formula_.starter_water),
                percent_figure(formula_.percent_of_sack(formula_.starter_water)),
                plan ? grams_text(per_load_grams * share_of_water) : QString()});
            // One -1 for each of the two rows just added, which keeps both lists the same length
            // and those rows closed to typing. With the starter as the second of three lines the
            // list reads 0, 1, -1, -1, 2.
            line_of_row.insert(line_of_row.end(), 2, -1);
        }
    }
    // The lines go in before the rows, so a view that asks for flags while the rows are being
    // replaced already finds the lines that belong to the new ones.
    formula_model_->line_of_row = std::move(line_of_row);
    formula_model_->set_rows(std::move(rows));
    // Widths come before height, because fit_table_height may resize the window, and the window's
    // size depends on the minimum width set here.
    fit_column_widths();
    fit_table_height();
}

void PercentagesTab::fit_column_widths()
{
    // Each column as wide as its widest text, names whole.
    const QFontMetrics cells(formula_table_->font());
    const QFontMetrics header(formula_table_->horizontalHeader()->font());
    const int margin
        = 2 * (formula_table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, formula_table_) + 1) + 8;
    std::array<int, FormulaTableModel::columns> widths{};
    for (std::size_t c = 0; c < widths.size(); ++c)
        widths[c] = header.horizontalAdvance(formula_model_->headers()[c]) + margin + 8;
    const std::vector<FormulaTableModel::Row> &rows = formula_model_->rows();
    // Widths of texts no longer shown go once they outnumber the cells a
    // few times over.
    if (formula_table_->font() != measured_font_
        || text_widths_.size() > 4 * static_cast<qsizetype>(rows.size() * widths.size()) + 1024) {
        // For 12 rows of 4 cells the limit is 4 x 48 + 1024 = 1216 texts. A change of font empties
        // the store at any size, as its widths were measured in the old one.
        measured_font_ = formula_table_->font();
        text_widths_.clear();
    }
    // Measures a text once and keeps its width for later refreshes, where most cells tend to read
    // the same. The text alone is the key, so only cells may be measured through here; the headers
    // have a font of their own and are measured above.
    const auto width_of = [this, &cells](const QString &text) {
        auto known = text_widths_.constFind(text);
        if (known == text_widths_.constEnd())
            known = text_widths_.insert(text, cells.horizontalAdvance(text));
        return *known;
    };
    for (const FormulaTableModel::Row &row : rows) {
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], width_of(row[c]) + margin);
    }
    // Room for the vertical scroll bar is counted even while it is not shown, so that it does not
    // cover the last column when a long formula brings it up.
    int total = 2 * formula_table_->frameWidth() + formula_table_->verticalScrollBar()->sizeHint().width();
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const int column = static_cast<int>(c);
        if (formula_table_->columnWidth(column) != widths[c])
            formula_table_->setColumnWidth(column, widths[c]);
        // A hidden per-load column has been given its width for when it is shown again, but it
        // takes no room in the table now.
        if (!formula_table_->isColumnHidden(column))
            total += widths[c];
    }
    if (formula_table_->minimumWidth() != total)
        formula_table_->setMinimumWidth(total);
}

} // namespace corvalen
