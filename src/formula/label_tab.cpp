/*
 * Runs a page with entry fields and a live preview of a product label, beside a box for the
 * dough's free rows. show_formula() stores its source and refreshes everything; after that, an
 * edit in one of the label's fields runs recompute(), which rebuilds label_, and sheet() combines
 * that label with the fields. The box works apart from this: its typing leaves only through the
 * free_row_kept signal, and reaches the label when the owner shows a source that holds it. Saving
 * and printing are likewise only requested by signal.
 */
#include "formula/label_tab.h"

#include "catalogue/numbers.h"
#include "catalogue/translation_reader.h"
#include "formula/formula_file.h"
#include "widgets/labels.h"
#include "widgets/text_table_model.h"
#include "widgets/widget_size.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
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

// The word of each nutrient's field, and the heading and unit of its label,
// in NUTRIENT_FIELDS order.
struct FigureWords {
    // The stem of the field's object names; heading is a text key, while unit is printed as it
    // stands.
    const char16_t *word;
    const char16_t *heading;
    const char16_t *unit;
};
constexpr FigureWords FIGURE_WORDS[] = {
    {u"free_water", u"label_water", u" (g)"},
    {u"free_protein", u"label_protein", u" (g)"},
    {u"free_fat", u"label_fat", u" (g)"},
    {u"free_saturates", u"figure_saturates", u" (g)"},
    {u"free_carbohydrate", u"label_carbohydrate", u" (g)"},
    {u"free_sugars", u"figure_sugars", u" (g)"},
    {u"free_fibre", u"label_fibre", u" (g)"},
    {u"free_sodium", u"label_sodium", u" (mg)"},
};
// Both tables are walked with one index. This checks only their length, so a reordering of either
// must be matched by hand.
static_assert(std::size(FIGURE_WORDS) == NUTRIENT_FIELDS.size());

// A figure as the baker reads it back.
QString figure_text(const std::optional<double> &value)
{
    // An unknown figure gives an empty field, which keeps it apart from a known zero.
    return value ? exact_number_text(*value) : QString();
}

// A typed field, else what it stands in for.
QString typed_or(const QLineEdit *entry)
{
    // The placeholder is a working default, not just a hint: with 12 as placeholder and nothing
    // but spaces typed, the result is 12.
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
    auto *page = new QHBoxLayout(this);
    auto *layout = new QVBoxLayout;
    page->addLayout(layout, 1);
    auto *fields = new QGridLayout;
    layout->addLayout(fields);
    product_name_ = add_field(fields, u"product_name"_s, 30);
    loss_in_oven_ = add_field(fields, u"loss_in_oven"_s, 7);
    net_weight_ = add_field(fields, u"net_weight"_s, 7);
    may_contain_ = add_field(fields, u"may_contain"_s, 30);
    labels_per_page_ = add_field(fields, u"labels_per_page"_s, 7);
    // Set before textChanged is connected below, so it does not run recompute() while the widgets
    // that fills are still to be made.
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
    // Ten rows are the nine of the table and its header. With a font 16 pixels high a row is 22,
    // so the table gets 220 plus its frame and 4 to spare.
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
    // fields_ holds only the label's own fields at this point and later. The box keeps its entries
    // in free_figures_ and free_source_, so typing there does not recompute the label.
    for (const Field &field : fields_)
        connect(field.entry, &QLineEdit::textChanged, this, &LabelTab::recompute);

    page->addWidget(build_free_row_box(), 0, Qt::AlignTop);
}

// Starts hidden; show_free_rows() shows it once the dough has a free row. The labels stay without
// text until retranslate_free_row_box() runs.
QGroupBox *LabelTab::build_free_row_box()
{
    free_row_box_ = new QGroupBox(this);
    free_row_box_->setObjectName(u"free_row_box"_s);
    free_row_box_->hide();
    auto *layout = new QVBoxLayout(free_row_box_);
    auto *select = new QHBoxLayout;
    free_row_select_label_ = make_plain_label(free_row_box_, {}, u"free_row_select_label"_s);
    free_row_select_ = new QComboBox(free_row_box_);
    free_row_select_->setObjectName(u"free_row_select"_s);
    free_row_select_label_->setBuddy(free_row_select_);
    select->addWidget(free_row_select_label_);
    select->addWidget(free_row_select_, 1);
    layout->addLayout(select);

    free_allergens_label_ = make_plain_label(free_row_box_, {}, u"free_allergens_label"_s);
    layout->addWidget(free_allergens_label_);
    auto *allergens = new QGridLayout;
    const QStringList keys = allergen_keys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        auto *box = new QCheckBox(free_row_box_);
        // The object name does double duty: whole, it is the key of the box's text; after the
        // colon, it is the allergen key that is stored and compared.
        box->setObjectName(u"allergen:"_s + keys[i]);
        // Three boxes to a row: i = 4 goes to row 1, column 1.
        allergens->addWidget(box, int(i / 3), int(i % 3));
        allergen_boxes_.push_back(box);
    }
    // Relies on allergen_keys() giving at least one key, as front() of an empty vector is
    // undefined.
    free_allergens_label_->setBuddy(allergen_boxes_.front());
    layout->addLayout(allergens);

    auto *figures = new QGridLayout;
    for (const FigureWords &words : FIGURE_WORDS) {
        const QString word = QStringView(words.word).toString();
        auto *label = make_plain_label(free_row_box_, {}, word + u"_label"_s);
        auto *entry = make_text_field(free_row_box_, word + u"_entry"_s, 8, {});
        label->setBuddy(entry);
        const int row = figures->rowCount();
        figures->addWidget(label, row, 0);
        figures->addWidget(entry, row, 1, Qt::AlignLeft);
        // Pushed in FIGURE_WORDS order, which lets the other methods match entry i with nutrient
        // i.
        free_figures_.push_back({label, entry, word});
    }
    free_source_.label = make_plain_label(free_row_box_, {}, u"free_source_label"_s);
    free_source_.entry = make_text_field(free_row_box_, u"free_source_entry"_s, 24, {});
    free_source_.entry->setMaxLength(LONGEST_NAME);
    free_source_.label->setBuddy(free_source_.entry);
    free_source_.key = u"free_source"_s;
    const int row = figures->rowCount();
    figures->addWidget(free_source_.label, row, 0);
    figures->addWidget(free_source_.entry, row, 1, Qt::AlignLeft);
    layout->addLayout(figures);

    keep_free_row_btn_ = make_button(free_row_box_, u"keep_free_row_btn"_s);
    layout->addWidget(keep_free_row_btn_, 0, Qt::AlignLeft);
    // Connected once the boxes and entries exist, since fill_free_row() writes to all of them.
    connect(free_row_select_, &QComboBox::currentTextChanged, this, &LabelTab::fill_free_row);
    connect(keep_free_row_btn_, &QPushButton::clicked, this, &LabelTab::keep_free_row);
    return free_row_box_;
}

// Adds a labelled entry on a new row. The copy in fields_ and the returned one point to the same
// widgets: the first serves the loops over all fields, the second gives the caller a named member.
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

// The formula is copied, but catalogue, data and free_rows are kept as pointers and read again on
// later edits, so they must stay valid until the next call.
void LabelTab::show_formula(const Source &source, const QString &language)
{
    source_ = source;
    // language_ starts empty, so the first call with a real language sets all the texts.
    if (language != language_) {
        language_ = language;
        retranslate();
    }
    show_free_rows();
    // Changing a placeholder does not emit textChanged, though recompute() and sheet() fall back
    // on it. That is why recompute() is called here, after all three are set.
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
    // The two columns share the width: each as wide as the heading, so the
    // box of free rows beside it never cuts the heading short.
    const QFontMetrics header(declaration_table_->horizontalHeader()->font());
    // Both columns stretch equally, so the wider need counts twice: a heading of 150 pixels and an
    // average character of 6 ask for 2 * (150 + 24) = 348, plus the frame. The heading itself is
    // set in recompute().
    declaration_table_->setMinimumWidth(
        2 * (header.horizontalAdvance(label_text(language_, u"label_declaration")) + 4 * header.averageCharWidth())
        + 2 * declaration_table_->frameWidth());
    retranslate_free_row_box();
}

void LabelTab::retranslate_free_row_box()
{
    free_row_box_->setTitle(label_text(language_, u"free_row_box"));
    set_plain_text(free_row_select_label_, label_text(language_, u"free_row_select"));
    set_plain_text(free_allergens_label_, label_text(language_, u"free_allergens"));
    for (QCheckBox *box : allergen_boxes_)
        box->setText(label_text(language_, box->objectName()));
    for (std::size_t i = 0; i < free_figures_.size(); ++i) {
        const FigureWords &words = FIGURE_WORDS[i];
        // The unit is joined on here because the heading texts are looked up without it.
        set_plain_text(free_figures_[i].label,
            label_text(language_, words.heading) + QStringView(words.unit).toString() + u" :"_s);
    }
    set_plain_text(free_source_.label, label_text(language_, u"free_source"));
    keep_free_row_btn_->setText(label_text(language_, u"keep_free_row_btn"));
}

void LabelTab::show_free_rows()
{
    QStringList names;
    for (const BakersFormula::Line &line : source_.formula.lines) {
        // A row counts as free when its position is negative; it also needs a weight and a name to
        // be offered.
        if (line.position < 0 && line.grams > 0.0 && !line.name.trimmed().isEmpty())
            names.append(line.name.trimmed());
    }
    // What is kept for free rows is found by name, so rows of the same name share one entry.
    names.removeDuplicates();
    const QString picked = free_row_select_->currentText();
    QStringList held;
    for (int i = 0; i < free_row_select_->count(); ++i)
        held.append(free_row_select_->itemText(i));
    // An unchanged list is left alone. Otherwise the signals are blocked, because clear() and
    // addItems() would each change the current text and run fill_free_row(), wiping what is being
    // typed.
    if (held != names) {
        const QSignalBlocker blocker(free_row_select_);
        free_row_select_->clear();
        free_row_select_->addItems(names);
        // The earlier pick is restored by name; if it is gone, indexOf() gives -1 and the first
        // row is taken.
        free_row_select_->setCurrentIndex(std::max(0, int(names.indexOf(picked))));
    }
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false while
    // the whole page is out of sight, and grew() would then be emitted again for a box already
    // shown.
    if (free_row_box_->isHidden() != names.isEmpty()) {
        free_row_box_->setVisible(!names.isEmpty());
        if (!names.isEmpty())
            Q_EMIT grew();
    }
    // Typing is kept until the row or what was kept for it changes.
    const QString row = free_row_select_->currentText();
    // Without free_rows this iterator is only a placeholder; the test below stops at the null
    // pointer before comparing it.
    const auto told = source_.free_rows ? source_.free_rows->find(row) : FreeRowLabels::const_iterator{};
    const std::optional<FreeRowLabel> kept
        = source_.free_rows && told != source_.free_rows->end() ? std::optional(told->second) : std::nullopt;
    if (row != filled_row_ || kept != filled_)
        fill_free_row();
}

// Runs when another row is picked and when show_free_rows() finds a change. It overwrites typing
// that was not kept, and records in filled_row_ and filled_ what the fields now stand for.
void LabelTab::fill_free_row()
{
    filled_row_ = free_row_select_->currentText();
    filled_.reset();
    if (source_.free_rows) {
        if (const auto told = source_.free_rows->find(filled_row_); told != source_.free_rows->end())
            filled_ = told->second;
    }
    // A row with nothing kept gets a default label, which clears what the previous row left in the
    // fields.
    const FreeRowLabel shown = filled_.value_or(FreeRowLabel{});
    for (QCheckBox *box : allergen_boxes_)
        box->setChecked(shown.allergens.contains(box->objectName().section(u':', 1)));
    for (std::size_t i = 0; i < free_figures_.size(); ++i)
        free_figures_[i].entry->setText(figure_text(shown.nutrients.*NUTRIENT_FIELDS[i].member));
    free_source_.entry->setText(shown.source);
}

// Passes the typing on without reading the numbers or storing anything here. filled_ stays as it
// was, so the next show_formula() sees the kept label as a change and fills the fields from it.
void LabelTab::keep_free_row()
{
    FreeRowTyped typed{free_row_select_->currentText(), {}, {}, free_source_.entry->text().trimmed()};
    for (const QCheckBox *box : allergen_boxes_) {
        if (box->isChecked())
            typed.allergens.append(box->objectName().section(u':', 1));
    }
    // Empty entries are sent too, so a figure's place in the list still tells its nutrient.
    for (const Field &field : free_figures_)
        typed.figures.push_back(field.entry->text().trimmed());
    Q_EMIT free_row_kept(typed);
}

void LabelTab::showEvent(QShowEvent *event)
{
    // Qt also sends this event when a minimised window is restored, so shown() can come more than
    // once without a change of page.
    QWidget::showEvent(event);
    Q_EMIT shown();
}

// Rebuilds label_ from scratch and brings the table, list, message and buttons in line with it, so
// a refused label leaves no old figures on show.
void LabelTab::recompute()
{
    label_ = {};
    const QString loss_text = typed_or(loss_in_oven_.entry);
    // No loss given counts as 0. One that cannot be read goes to make_label() as NaN, which keeps
    // it apart from a real zero.
    const std::optional<double> loss = loss_text.isEmpty() ? 0.0 : read_number(loss_text);
    if (!source_.data || !source_.catalogue)
        label_.refusal = source_.data_error;
    else
        label_ = make_label(source_.formula, *source_.catalogue, *source_.data, language_, loss.value_or(std::nan("")),
            source_.free_rows ? *source_.free_rows : FreeRowLabels{});

    std::vector<DeclarationModel::Row> rows;
    if (label_.ready()) {
        // The table has no indent of its own, so four spaces mark a sub-row.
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
    // Rejects fractions, and bounds the value before the cast, which is undefined for a double
    // beyond int. "8" gives 8, while "8.5" and "2000" give 0, which render_label_sheet() refuses
    // as out of range.
    const bool whole = per_page && *per_page == std::floor(*per_page) && std::abs(*per_page) <= 1000;
    // The values follow the member order of LabelSheet; may_contain and net_weight are both
    // strings, so swapping them would still compile. may_contain has no fallback: left empty, it
    // prints no line.
    return {language_, typed_or(product_name_.entry), may_contain_.entry->text().trimmed(), typed_or(net_weight_.entry),
        whole ? static_cast<int>(*per_page) : 0, label_};
}

} // namespace corvalen
