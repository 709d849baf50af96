/*
 * Lets the user type a day's plan and shows the figures worked out from it. The typed texts live
 * in lines_ and levain_. An edit in the line editor goes through take_edit, which rebuilds the
 * picked line with line_of_editor and emits plan_changed; pick_line and show_line carry a stored
 * line back into the fields. Results come in from outside through show_result. The flag showing_
 * is up while code fills the fields, so that the signals this sets off are not taken for edits.
 * Widgets are built without texts, which update_language gives them.
 */
#include "formula/plan_window.h"

#include "formula/plan_texts.h"
#include "formula/production_sheet.h"
#include "widgets/labels.h"
#include "widgets/widget_size.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// The columns of the products' table.
enum ProductColumn { NameColumn, PiecesColumn, WeightColumn, DoughPieceColumn, BakeLossColumn, ProductColumns };

// The table starts without rows and belongs to its Qt parent, so callers do not delete it. They
// may set other column sizing afterwards, as build_products and build_results do.
QTableWidget *make_table(QWidget *parent, const QString &name, int columns)
{
    auto *table = new QTableWidget(0, columns, parent);
    table->setObjectName(name);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// A read-only table of texts, filled afresh.
template <std::size_t N> void fill(QTableWidget *table, const std::vector<std::array<QString, N>> &rows)
{
    // Rows that stay keep their items: going from five rows to three deletes the items of the last
    // two and reuses the first three. N has to match the column count the table was made with in
    // build_results.
    table->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < N; ++c) {
            QTableWidgetItem *item = table->item(static_cast<int>(r), static_cast<int>(c));
            if (!item) {
                item = new QTableWidgetItem;
                // Without the editable flag a result can be selected but not typed over.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                table->setItem(static_cast<int>(r), static_cast<int>(c), item);
            }
            if (item->text() != rows[r][c])
                item->setText(rows[r][c]);
        }
    }
}

// The keys name the columns from left to right, so their order has to follow the order in which
// the cells are filled.
void set_headers(QTableWidget *table, const QString &language, std::initializer_list<const char16_t *> keys)
{
    QStringList headers;
    for (const char16_t *key : keys)
        headers << plan_text(language, key);
    table->setHorizontalHeaderLabels(headers);
}

// A cell nobody has typed in may have no item at all, as in a row add_product has just inserted.
// It reads as an empty text.
QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

// The order matters: the widgets must exist before connect_edits and the shortcuts use their
// pointers, and the connections must exist before set_plan, which relies on the list's signal to
// show a picked line. The plan_changed emitted by that first set_plan reaches no outside listener,
// since none can be connected yet; plan() gives the starting plan. The dialog flag makes this a
// window of its own although it has a parent.
PlanWindow::PlanWindow(QWidget *main_window) : QWidget(main_window, Qt::Dialog)
{
    setObjectName(u"plan_window"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    auto *top = new QHBoxLayout;
    outer->addLayout(top);
    auto *left = new QVBoxLayout;
    auto *middle = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // The stretch factors share spare width as 2, 3 and 3 parts of 8, so of 80 spare pixels the
    // left column gets about 20 and the others about 30 each.
    top->addLayout(left, 2);
    top->addLayout(middle, 3);
    top->addLayout(right, 3);
    build_buttons(left);
    build_levain(left);
    build_editor(middle);
    build_products(right);
    build_times(right);
    build_results(outer);
    connect_edits();
    auto *open_shortcut = new QShortcut(QKeySequence::Open, this);
    open_shortcut->setObjectName(u"open_plan_shortcut"_s);
    // Going through the button's click keeps one path for key and mouse, and a disabled button
    // would ignore the key as well.
    connect(open_shortcut, &QShortcut::activated, open_plan_btn_, &QPushButton::click);
    auto *save_shortcut = new QShortcut(QKeySequence::Save, this);
    save_shortcut->setObjectName(u"save_plan_shortcut"_s);
    connect(save_shortcut, &QShortcut::activated, save_plan_btn_, &QPushButton::click);
    // A day starts with the levain fed once, 1:5:5, eight hours ahead.
    Plan start;
    // The texts stand in the order seed, flour, water, hours, temperature. No line is added, so
    // the window opens with the line editor disabled.
    start.levain.stages.push_back({u"1"_s, u"5"_s, u"5"_s, u"8"_s, u"24"_s});
    set_plan(start);
}

// The box is passed by reference to its pointer so that the member itself is set. Widgets later
// added to the returned grid become children of the box, even when made with the window as parent;
// that is why disabling line_box_ or times_box_ in pick_line disables their fields too.
QGridLayout *PlanWindow::add_group(QGroupBox *&box, const QString &name, QVBoxLayout *column)
{
    box = new QGroupBox(this);
    box->setObjectName(name);
    column->addWidget(box);
    return new QGridLayout(box);
}

// The name forms the object names of the label and the entry, while the key is kept in the field
// for update_language to look up the label's text. The two can differ: the seed field is named
// "seed" but its key changes with the pre-ferment.
PlanWindow::Field PlanWindow::add_field(QGridLayout *grid, const QString &key, const QString &name)
{
    Field field;
    field.key = key;
    // The row is read once, before anything is added, because adding the label makes the grid
    // grow; asking again for the entry would put it one row lower. A new Qt grid already counts
    // one row, so the first field of an empty group lands in row 1 and row 0 stays empty.
    const int row = grid->rowCount();
    field.label = make_plain_label(this, {}, name + u"_label"_s);
    field.entry = make_text_field(this, name + u"_entry"_s, 8, {});
    field.label->setBuddy(field.entry);
    grid->addWidget(field.label, row, 0);
    grid->addWidget(field.entry, row, 1);
    return field;
}

// The object names of these buttons are also their text keys: update_language passes each one to
// plan_text. Renaming a button therefore needs the same change in the table of texts.
void PlanWindow::build_buttons(QVBoxLayout *column)
{
    auto *folder = new QGridLayout;
    column->addLayout(folder);
    formulas_folder_label_ = make_plain_label(this, {}, u"formulas_folder_label"_s);
    formulas_folder_entry_ = make_text_field(this, u"formulas_folder_entry"_s, 20, {});
    formulas_folder_label_->setBuddy(formulas_folder_entry_);
    folder->addWidget(formulas_folder_label_, 0, 0);
    folder->addWidget(formulas_folder_entry_, 1, 0);
    auto *buttons = new QGridLayout;
    column->addLayout(buttons);
    add_line_btn_ = make_button(this, u"add_line_btn"_s);
    remove_line_btn_ = make_button(this, u"remove_line_btn"_s);
    open_plan_btn_ = make_button(this, u"open_plan_btn"_s);
    save_plan_btn_ = make_button(this, u"save_plan_btn"_s);
    buttons->addWidget(add_line_btn_, 0, 0);
    buttons->addWidget(remove_line_btn_, 0, 1);
    buttons->addWidget(open_plan_btn_, 1, 0);
    buttons->addWidget(save_plan_btn_, 1, 1);
    save_sheet_btn_ = make_button(this, u"save_sheet_btn"_s);
    print_sheet_btn_ = make_button(this, u"print_sheet_btn"_s);
    buttons->addWidget(save_sheet_btn_, 2, 0);
    buttons->addWidget(print_sheet_btn_, 2, 1);
    lines_list_ = new QListWidget(this);
    lines_list_->setObjectName(u"lines_list"_s);
    // The list takes the spare height of the left column, as the layouts above it and the levain
    // group below have no stretch of their own.
    column->addWidget(lines_list_, 1);
}

// The fields made here are the ones pick_line enables and disables through line_box_. A new one
// also needs its place in connect_edits, update_language, show_line and line_of_editor, or it
// would not be reported, labelled, shown or stored.
void PlanWindow::build_editor(QVBoxLayout *column)
{
    QGridLayout *grid = add_group(line_box_, u"line_box"_s, column);
    dough_label_ = make_plain_label(this, {}, u"dough_label"_s);
    dough_menu_ = new QComboBox(this);
    dough_menu_->setObjectName(u"dough_menu"_s);
    dough_label_->setBuddy(dough_menu_);
    grid->addWidget(dough_label_, 0, 0);
    grid->addWidget(dough_menu_, 0, 1);
    dividing_loss_ = add_field(grid, u"dividing_loss"_s, u"dividing_loss"_s);
    mixer_ = add_field(grid, u"mixer"_s, u"mixer"_s);
    mixer_capacity_ = add_field(grid, u"mixer_capacity"_s, u"mixer_capacity"_s);
    oven_time_ = add_field(grid, u"oven_time"_s, u"oven_time"_s);
    preferment_label_ = make_plain_label(this, {}, u"preferment_label"_s);
    preferment_menu_ = new QComboBox(this);
    preferment_menu_->setObjectName(u"preferment_menu"_s);
    // Each entry carries its enum value as data and has no text yet. The other methods go by that
    // data and not by the position in the menu, so the entries can be reordered here without
    // changing what is stored.
    for (const Preferment kind :
        {Preferment::None, Preferment::Levain, Preferment::Poolish, Preferment::Biga, Preferment::PateFermentee})
        preferment_menu_->addItem(QString(), static_cast<int>(kind));
    preferment_label_->setBuddy(preferment_menu_);
    const int row = grid->rowCount();
    grid->addWidget(preferment_label_, row, 0);
    grid->addWidget(preferment_menu_, row, 1);
    share_ = add_field(grid, u"share"_s, u"share"_s);
    preferment_hydration_ = add_field(grid, u"preferment_hydration"_s, u"preferment_hydration"_s);
    // The key is the starting one; name_seed replaces it when the kind of pre-ferment is a levain.
    seed_ = add_field(grid, u"seed_yeast"_s, u"seed"_s);
    desired_temperature_ = add_field(grid, u"desired_temperature"_s, u"desired_temperature"_s);
    flour_temperature_ = add_field(grid, u"flour_temperature"_s, u"flour_temperature"_s);
    room_temperature_ = add_field(grid, u"room_temperature"_s, u"room_temperature"_s);
    preferment_temperature_ = add_field(grid, u"preferment_temperature"_s, u"preferment_temperature"_s);
    friction_ = add_field(grid, u"friction"_s, u"friction"_s);
    tap_temperature_ = add_field(grid, u"tap_temperature"_s, u"tap_temperature"_s);
    column->addStretch();
}

void PlanWindow::build_products(QVBoxLayout *column)
{
    products_table_ = make_table(this, u"products_table"_s, ProductColumns);
    products_table_->setMinimumHeight(110);
    // The figures' columns are as wide as their headings; the name takes
    // the rest.
    products_table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This has to follow the call that sets the mode of all columns, which would otherwise
    // overwrite the name column's mode.
    products_table_->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    column->addWidget(products_table_);
    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    add_product_btn_ = make_button(this, u"add_product_btn"_s);
    remove_product_btn_ = make_button(this, u"remove_product_btn"_s);
    buttons->addWidget(add_product_btn_);
    buttons->addWidget(remove_product_btn_);
    buttons->addStretch();
}

// These fields belong to the picked line like those of build_editor, but sit in a group of their
// own that pick_line switches separately.
void PlanWindow::build_times(QVBoxLayout *column)
{
    QGridLayout *grid = add_group(times_box_, u"times_box"_s, column);
    mixing_time_ = add_field(grid, u"mixing_time"_s, u"mixing_time"_s);
    bulk_time_ = add_field(grid, u"bulk_time"_s, u"bulk_time"_s);
    dividing_time_ = add_field(grid, u"dividing_time"_s, u"dividing_time"_s);
    shaping_time_ = add_field(grid, u"shaping_time"_s, u"shaping_time"_s);
    proof_time_ = add_field(grid, u"proof_time"_s, u"proof_time"_s);
    bake_time_ = add_field(grid, u"bake_time"_s, u"bake_time"_s);
    preferment_hours_ = add_field(grid, u"preferment_hours"_s, u"preferment_hours"_s);
    column->addStretch();
}

// The fields here belong to the plan as a whole, so pick_line leaves them enabled even when no
// line is picked.
void PlanWindow::build_levain(QVBoxLayout *column)
{
    QGridLayout *grid = add_group(levain_box_, u"levain_box"_s, column);
    overage_ = add_field(grid, u"overage"_s, u"overage"_s);
    mother_hydration_ = add_field(grid, u"mother_hydration"_s, u"mother_hydration"_s);
    keep_back_check_ = new QCheckBox(this);
    keep_back_check_->setObjectName(u"keep_back_check"_s);
    grid->addWidget(keep_back_check_, grid->rowCount(), 0, 1, 2);
    // This order is the one in which the entries are indexed elsewhere: index 0 is the seed and
    // index 4 the temperature, both when connect_edits reads them and when set_plan writes them.
    const char16_t *parts[] = {u"seed", u"flour", u"water", u"hours", u"temperature"};
    // A stage takes two grid rows across both columns, the label above and its five entries side
    // by side below. Object names count from 1, so s = 0 and p = 1 give "stage_1_flour_entry".
    for (int s = 0; s < LARGEST_LEVAIN_STAGES; ++s) {
        stage_labels_[s] = make_plain_label(this, {}, u"stage_%1_label"_s.arg(s + 1));
        grid->addWidget(stage_labels_[s], grid->rowCount(), 0, 1, 2);
        auto *entries = new QHBoxLayout;
        grid->addLayout(entries, grid->rowCount(), 0, 1, 2);
        for (int p = 0; p < 5; ++p) {
            stage_entries_[s][p]
                = make_text_field(this, u"stage_%1_%2_entry"_s.arg(s + 1).arg(QString::fromUtf16(parts[p])), 4, {});
            entries->addWidget(stage_entries_[s][p]);
        }
        stage_labels_[s]->setBuddy(stage_entries_[s][0]);
    }
}

// The pages are added in a fixed order, timeline 0, weigh-up 1, doughs 2 and levain 3, and
// update_language names them by these numbers. The column counts 4, 4 and 6 match the arrays in
// Shown, which fill relies on.
void PlanWindow::build_results(QVBoxLayout *column)
{
    results_tabs_ = new QTabWidget(this);
    results_tabs_->setObjectName(u"results_tabs"_s);
    results_tabs_->setMinimumHeight(180);
    timeline_table_ = make_table(results_tabs_, u"timeline_table"_s, 4);
    weigh_up_table_ = make_table(results_tabs_, u"weigh_up_table"_s, 4);
    doughs_table_ = make_table(results_tabs_, u"doughs_table"_s, 6);
    results_tabs_->addTab(timeline_table_, {});
    results_tabs_->addTab(weigh_up_table_, {});
    results_tabs_->addTab(doughs_table_, {});
    // The levain's stages as built, on a page of their own.
    levain_label_ = make_plain_label(results_tabs_, {}, u"levain_label"_s);
    levain_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    levain_label_->setMargin(6);
    levain_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    results_tabs_->addTab(levain_label_, {});
    // Equal stretched columns keep the tables within the window's width, and without word wrap a
    // long text does not make its row higher.
    for (QTableWidget *table : {timeline_table_, weigh_up_table_, doughs_table_}) {
        table->setWordWrap(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    column->addWidget(results_tabs_, 1);
}

// Called once, after the widgets are built; a second call would connect the slots twice and report
// an edit twice.
void PlanWindow::connect_edits()
{
    connect(add_line_btn_, &QPushButton::clicked, this, &PlanWindow::add_line);
    connect(remove_line_btn_, &QPushButton::clicked, this, &PlanWindow::remove_line);
    connect(open_plan_btn_, &QPushButton::clicked, this, &PlanWindow::open_requested);
    connect(save_plan_btn_, &QPushButton::clicked, this, &PlanWindow::save_requested);
    // Both buttons share one signal, and the flag tells them apart: false to save the sheet, true
    // to print it.
    connect(save_sheet_btn_, &QPushButton::clicked, this, [this] { Q_EMIT sheet_requested(false); });
    connect(print_sheet_btn_, &QPushButton::clicked, this, [this] { Q_EMIT sheet_requested(true); });
    connect(add_product_btn_, &QPushButton::clicked, this, &PlanWindow::add_product);
    connect(remove_product_btn_, &QPushButton::clicked, this, &PlanWindow::remove_product);
    connect(lines_list_, &QListWidget::currentRowChanged, this, &PlanWindow::pick_line);
    // The folder is reported when the user leaves the entry or presses Enter, not at each key, so
    // half a path is not reported while it is being typed.
    connect(formulas_folder_entry_, &QLineEdit::editingFinished, this, &PlanWindow::folder_changed);
    connect(dough_menu_, &QComboBox::currentIndexChanged, this, &PlanWindow::take_edit);
    connect(preferment_menu_, &QComboBox::currentIndexChanged, this, &PlanWindow::take_edit);
    connect(products_table_, &QTableWidget::itemChanged, this, &PlanWindow::take_edit);
    // For line entries, textEdited is used because it fires for typing but not for setText, so
    // filling the fields from a stored line sets off nothing here. The menus and the products'
    // table have no such signal and depend on showing_ instead.
    for (const Field *field : {&dividing_loss_, &mixer_, &mixer_capacity_, &oven_time_, &share_, &preferment_hydration_,
             &seed_, &desired_temperature_, &flour_temperature_, &room_temperature_, &preferment_temperature_,
             &friction_, &tap_temperature_, &mixing_time_, &bulk_time_, &dividing_time_, &shaping_time_, &proof_time_,
             &bake_time_, &preferment_hours_})
        connect(field->entry, &QLineEdit::textEdited, this, &PlanWindow::take_edit);
    // The levain is the plan's, not a line's.
    const auto take_levain = [this] {
        levain_.overage = overage_.entry->text();
        levain_.mother_hydration = mother_hydration_.entry->text();
        levain_.keep_back = keep_back_check_->isChecked();
        levain_.stages.clear();
        // The temperature is left out of the test below, so a stage holding nothing but a
        // temperature of 24 is dropped. Stages that remain close up: with the first and third
        // filled in, the list holds two.
        for (const auto &stage : stage_entries_) {
            LevainStageInput input{
                stage[0]->text(), stage[1]->text(), stage[2]->text(), stage[3]->text(), stage[4]->text()};
            // A stage left empty is no stage.
            if (!(input.seed + input.flour + input.water + input.hours).trimmed().isEmpty())
                levain_.stages.push_back(input);
        }
        if (!showing_)
            Q_EMIT plan_changed();
    };
    for (QLineEdit *entry : {overage_.entry, mother_hydration_.entry})
        connect(entry, &QLineEdit::textEdited, this, take_levain);
    for (const auto &stage : stage_entries_) {
        for (QLineEdit *entry : stage)
            connect(entry, &QLineEdit::textEdited, this, take_levain);
    }
    connect(keep_back_check_, &QCheckBox::toggled, this, take_levain);
}

// Can be called again at any time to change the language. Setting these texts leaves the current
// menu entries and the typed values alone, so no edit is reported.
void PlanWindow::update_language(const QString &language)
{
    // Kept because name_seed has to word the seed label again later, when the pre-ferment changes.
    language_ = language;
    setWindowTitle(plan_text(language, u"plan_window"));
    set_plain_text(formulas_folder_label_, plan_text(language, u"formulas_folder"));
    for (QPushButton *button : {add_line_btn_, remove_line_btn_, open_plan_btn_, save_plan_btn_, save_sheet_btn_,
             print_sheet_btn_, add_product_btn_, remove_product_btn_})
        button->setText(plan_text(language, button->objectName()));
    line_box_->setTitle(plan_text(language, u"line_box"));
    times_box_->setTitle(plan_text(language, u"times_box"));
    levain_box_->setTitle(plan_text(language, u"levain_box"));
    set_plain_text(dough_label_, plan_text(language, u"dough"));
    set_plain_text(preferment_label_, plan_text(language, u"preferment"));
    // The kind is read back from the entry's data, so the name fits whatever the order of the
    // menu.
    for (int i = 0; i < preferment_menu_->count(); ++i)
        preferment_menu_->setItemText(
            i, preferment_name(static_cast<Preferment>(preferment_menu_->itemData(i).toInt()), language));
    // The seed field's label follows the key name_seed last gave it, so changing the language
    // keeps the wording for the kind of pre-ferment shown.
    for (Field *field : {&dividing_loss_, &mixer_, &mixer_capacity_, &oven_time_, &share_, &preferment_hydration_,
             &seed_, &desired_temperature_, &flour_temperature_, &room_temperature_, &preferment_temperature_,
             &friction_, &tap_temperature_, &mixing_time_, &bulk_time_, &dividing_time_, &shaping_time_, &proof_time_,
             &bake_time_, &preferment_hours_, &overage_, &mother_hydration_})
        set_plain_text(field->label, plan_text(language, field->key));
    keep_back_check_->setText(plan_text(language, u"keep_back_check"));
    for (int s = 0; s < LARGEST_LEVAIN_STAGES; ++s)
        set_plain_text(stage_labels_[s], plan_text(language, u"stage").arg(s + 1));
    // The order follows ProductColumn.
    set_headers(products_table_, language,
        {u"col_product", u"col_pieces", u"col_weight", u"col_dough_piece", u"col_bake_loss"});
    // Every heading whole, and room for a product's name beside them.
    int headings = products_table_->verticalHeader()->sizeHint().width() + 2 * products_table_->frameWidth();
    // The headings must already be set, since a section's size hint depends on its text. With
    // hints adding up to 400, a vertical header hint of 15 and a frame of 1, headings is 15 + 2 +
    // 400 = 417 and the minimum width becomes 477.
    for (int c = 0; c < ProductColumns; ++c)
        headings += products_table_->horizontalHeader()->sectionSizeHint(c);
    products_table_->setMinimumWidth(headings + 60);
    set_headers(timeline_table_, language, {u"col_day", u"col_time", u"col_dough", u"col_step"});
    set_headers(weigh_up_table_, language, {u"col_when", u"ingredient", u"col_amount", u"weight"});
    set_headers(
        doughs_table_, language, {u"col_dough", u"col_to_mix", u"col_loads", u"col_water", u"col_levain", u"col_note"});
    results_tabs_->setTabText(0, plan_text(language, u"tab_timeline"));
    results_tabs_->setTabText(1, plan_text(language, u"tab_weigh_up"));
    results_tabs_->setTabText(2, plan_text(language, u"tab_doughs"));
    results_tabs_->setTabText(3, plan_text(language, u"levain_box"));
}

// Replaces the menu's entries while keeping the picked line's dough. Clearing the menu changes its
// current index, and without showing_ take_edit would store that passing state in the line. The
// entry is then found again by its data, so it may have moved or changed its text.
void PlanWindow::set_dough_choices(const std::vector<std::pair<QString, QString>> &choices)
{
    showing_ = true;
    dough_menu_->clear();
    for (const auto &[text, choice] : choices)
        dough_menu_->addItem(text, choice);
    const int row = lines_list_->currentRow();
    if (row >= 0 && static_cast<std::size_t>(row) < lines_.size())
        dough_menu_->setCurrentIndex(dough_menu_->findData(choice_of(lines_[static_cast<std::size_t>(row)])));
    showing_ = false;
}

// The prefix tells the two kinds apart in one text: a key "rye" gives "recipe:rye", a path
// "/doughs/rye" gives "file:/doughs/rye". A recipe key wins if both are set, and a line with
// neither gives "file:" with nothing after it.
QString PlanWindow::choice_of(const PlanLine &line)
{
    return line.recipe_key.isEmpty() ? u"file:"_s + line.formula_path : u"recipe:"_s + line.recipe_key;
}

// The caller gets copies, so later edits in the window do not reach them.
Plan PlanWindow::plan() const
{
    return {lines_, levain_};
}

QString PlanWindow::formulas_folder() const
{
    return formulas_folder_entry_->text().trimmed();
}

// Replaces the whole plan, puts it into the widgets, picks the first line if there is one and
// reports the change once at the end.
void PlanWindow::set_plan(const Plan &plan)
{
    showing_ = true;
    lines_ = plan.lines;
    levain_ = plan.levain;
    overage_.entry->setText(levain_.overage);
    mother_hydration_.entry->setText(levain_.mother_hydration);
    keep_back_check_->setChecked(levain_.keep_back);
    for (std::size_t s = 0; s < stage_entries_.size(); ++s) {
        const LevainStageInput stage = s < levain_.stages.size() ? levain_.stages[s] : LevainStageInput{};
        const QString parts[] = {stage.seed, stage.flour, stage.water, stage.hours, stage.temperature};
        for (std::size_t p = 0; p < 5; ++p)
            stage_entries_[s][p]->setText(parts[p]);
    }
    lines_list_->clear();
    // The items have no text yet; show_result names them once the plan has been worked out.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        lines_list_->addItem(QString());
    // The flag goes down before a row is picked, because show_line, reached through the list's
    // signal, raises and lowers it itself.
    showing_ = false;
    lines_list_->setCurrentRow(lines_.empty() ? -1 : 0);
    // The cleared list already has no current row, so setting -1 signals nothing. The call made
    // here blanks and disables the editor for a plan without lines.
    if (lines_.empty())
        pick_line(-1);
    Q_EMIT plan_changed();
}

// A new line starts with the first dough on offer, one blank product and an oven time of 06:00.
// With an empty menu both the recipe key and the path stay empty.
void PlanWindow::add_line()
{
    PlanLine line;
    if (dough_menu_->count() > 0) {
        const QString choice = dough_menu_->itemData(0).toString();
        if (choice.startsWith(u"recipe:"))
            line.recipe_key = choice.mid(7);
        else
            line.formula_path = choice.mid(5);
    }
    line.products.push_back({});
    line.oven_time = u"06:00"_s;
    // The line is stored before its item is made current, because setCurrentRow runs pick_line,
    // which looks the row up in lines_.
    lines_.push_back(line);
    lines_list_->addItem(QString());
    lines_list_->setCurrentRow(lines_list_->count() - 1);
    Q_EMIT plan_changed();
}

// Does nothing when no line is picked. Removing the last line that is left blanks and disables the
// editor.
void PlanWindow::remove_line()
{
    const int row = lines_list_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size())
        return;
    lines_.erase(lines_.begin() + row);
    delete lines_list_->takeItem(row);
    // While the item is being taken out, the list can announce a new current row still counted
    // with the old item in place. Removing the first of three lines, it may announce row 1 for
    // what ends up as row 0. Picking again afterwards shows the right line.
    pick_line(lines_list_->currentRow());
    Q_EMIT plan_changed();
}

void PlanWindow::add_product()
{
    // Inserting an empty row changes no item and so sends no itemChanged; take_edit is called by
    // hand to store the new product. The same holds for removing a row.
    products_table_->insertRow(products_table_->rowCount());
    take_edit();
}

void PlanWindow::remove_product()
{
    const int row = products_table_->currentRow();
    if (row < 0)
        return;
    products_table_->removeRow(row);
    take_edit();
}

// Runs from the list's signal and directly from set_plan and remove_line. A row outside lines_,
// such as -1, shows a blank line in disabled fields, so texts of a line no longer picked do not
// linger.
void PlanWindow::pick_line(int row)
{
    const bool picked = row >= 0 && static_cast<std::size_t>(row) < lines_.size();
    line_box_->setEnabled(picked);
    times_box_->setEnabled(picked);
    products_table_->setEnabled(picked);
    add_product_btn_->setEnabled(picked);
    remove_product_btn_->setEnabled(picked);
    remove_line_btn_->setEnabled(picked);
    show_line(picked ? lines_[static_cast<std::size_t>(row)] : PlanLine{});
}

// Copies a stored line into the widgets, the reverse of line_of_editor. The line is usually the
// one in lines_ itself, so a take_edit set off halfway would overwrite it with a mix of old and
// new fields while it is still being read; showing_ prevents that.
void PlanWindow::show_line(const PlanLine &line)
{
    showing_ = true;
    // For a choice the menu does not hold, findData gives -1 and the menu shows nothing.
    dough_menu_->setCurrentIndex(dough_menu_->findData(choice_of(line)));
    preferment_menu_->setCurrentIndex(preferment_menu_->findData(static_cast<int>(line.preferment.kind)));
    // Each entry is paired with the text it shows. The pointers lead into the line and are used at
    // once in the loop below.
    const std::pair<Field *, const QString *> fields[] = {{&dividing_loss_, &line.dividing_loss},
        {&mixer_, &line.mixer}, {&mixer_capacity_, &line.mixer_capacity}, {&oven_time_, &line.oven_time},
        {&share_, &line.preferment.share}, {&preferment_hydration_, &line.preferment.hydration},
        {&seed_, &line.preferment.seed}, {&desired_temperature_, &line.temperature.desired},
        {&flour_temperature_, &line.temperature.flour}, {&room_temperature_, &line.temperature.room},
        {&preferment_temperature_, &line.temperature.preferment}, {&friction_, &line.temperature.friction},
        {&tap_temperature_, &line.temperature.tap}, {&mixing_time_, &line.times.mixing},
        {&bulk_time_, &line.times.bulk}, {&dividing_time_, &line.times.dividing}, {&shaping_time_, &line.times.shaping},
        {&proof_time_, &line.times.proof}, {&bake_time_, &line.times.bake},
        {&preferment_hours_, &line.times.preferment}};
    for (const auto &[field, text] : fields)
        field->entry->setText(*text);
    name_seed(line.preferment.kind);
    products_table_->setRowCount(static_cast<int>(line.products.size()));
    for (int r = 0; r < products_table_->rowCount(); ++r) {
        const PlanProduct &product = line.products[static_cast<std::size_t>(r)];
        // The texts follow ProductColumn; the empty one belongs to the tick box column, whose
        // value is a check state.
        const QString texts[] = {product.name, product.pieces, product.piece_weight, {}, product.bake_loss};
        for (int c = 0; c < ProductColumns; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            if (c == DoughPieceColumn) {
                // Leaving out the editable flag means the cell can be ticked but not typed in.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
                item->setCheckState(product.weighed_as == PieceWeight::Dough ? Qt::Checked : Qt::Unchecked);
            }
            products_table_->setItem(r, c, item);
        }
    }
    showing_ = false;
}

// Builds a line from nothing but the widgets, and take_edit puts it in place of the stored one. A
// member of PlanLine that is not read here falls back to its default at the first edit. Texts are
// taken as typed, without trimming or checking.
PlanLine PlanWindow::line_of_editor() const
{
    PlanLine line;
    // With nothing picked in the menu the text is empty, matches neither prefix, and leaves both
    // the recipe key and the path empty.
    const QString choice = dough_menu_->currentData().toString();
    if (choice.startsWith(u"recipe:"))
        line.recipe_key = choice.mid(7);
    else if (choice.startsWith(u"file:"))
        line.formula_path = choice.mid(5);
    line.dividing_loss = dividing_loss_.entry->text();
    line.mixer = mixer_.entry->text();
    line.mixer_capacity = mixer_capacity_.entry->text();
    line.oven_time = oven_time_.entry->text();
    // Here and in the next two assignments the values go in by position. Since nearly all are
    // texts, swapping two would still compile and put a value in the wrong member.
    line.preferment = {static_cast<Preferment>(preferment_menu_->currentData().toInt()), share_.entry->text(),
        preferment_hydration_.entry->text(), seed_.entry->text()};
    line.temperature
        = {desired_temperature_.entry->text(), flour_temperature_.entry->text(), room_temperature_.entry->text(),
            preferment_temperature_.entry->text(), friction_.entry->text(), tap_temperature_.entry->text()};
    line.times = {mixing_time_.entry->text(), bulk_time_.entry->text(), dividing_time_.entry->text(),
        shaping_time_.entry->text(), proof_time_.entry->text(), bake_time_.entry->text(),
        preferment_hours_.entry->text()};
    for (int r = 0; r < products_table_->rowCount(); ++r) {
        const QTableWidgetItem *dough_piece = products_table_->item(r, DoughPieceColumn);
        const bool as_dough = dough_piece && dough_piece->checkState() == Qt::Checked;
        line.products.push_back({cell(products_table_, r, NameColumn), cell(products_table_, r, PiecesColumn),
            cell(products_table_, r, WeightColumn), as_dough ? PieceWeight::Dough : PieceWeight::Baked,
            cell(products_table_, r, BakeLossColumn)});
    }
    return line;
}

void PlanWindow::take_edit()
{
    const int row = lines_list_->currentRow();
    // Edits are ignored while code fills the fields and when no stored line is picked, as there is
    // nothing to write to.
    if (showing_ || row < 0 || static_cast<std::size_t>(row) >= lines_.size())
        return;
    lines_[static_cast<std::size_t>(row)] = line_of_editor();
    name_seed(lines_[static_cast<std::size_t>(row)].preferment.kind);
    Q_EMIT plan_changed();
}

// The key is stored in the field as well as used at once, so that update_language finds the right
// wording later.
void PlanWindow::name_seed(Preferment kind)
{
    // A levain is seeded with mother starter, a poolish or biga with yeast.
    seed_.key = kind == Preferment::Levain ? u"seed_levain"_s : u"seed_yeast"_s;
    set_plain_text(seed_.label, plan_text(language_, seed_.key));
}

// Takes in the worked-out figures without touching the typed plan, so it does not emit
// plan_changed and cannot start another round of working out.
void PlanWindow::show_result(const Shown &shown)
{
    shown_ = shown;
    // The loop stops at the shorter of the two, so names worked out for fewer or more lines than
    // the list holds do no harm; items beyond them keep their text.
    for (int i = 0; i < lines_list_->count() && i < shown.line_names.size(); ++i) {
        if (lines_list_->item(i)->text() != shown.line_names[i])
            lines_list_->item(i)->setText(shown.line_names[i]);
    }
    fill(timeline_table_, shown.timeline);
    fill(weigh_up_table_, shown.weigh_up);
    fill(doughs_table_, shown.doughs);
    set_plain_text(levain_label_, shown.levain);
}

} // namespace corvalen
