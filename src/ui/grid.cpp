// The ingredient grid: its rows, the write rule, reset and the locked state.

#include "grid/field_names.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"
#include "widgets/labels.h"
#include "widgets/widget_size.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// Rows are laid out in blocks of this many. Qt walks a widget's siblings when
// it paints or names it to a screen reader, so one parent holding every row
// would make a large catalogue's window quadratic to draw, lock and switch.
constexpr int ROWS_PER_BLOCK = 64;

// The width a layout gives a widget: its size hint within its limits.
int laid_out_width(const QWidget *widget)
{
    return std::clamp(widget->sizeHint().width(), widget->minimumWidth(), widget->maximumWidth());
}

} // namespace

void IngredientApp::create_input_fields()
{
    auto *blocks = new QVBoxLayout(input_frame);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(0);

    QWidget *block = nullptr;
    QGridLayout *grid = nullptr;
    int row = 0;
    // The next grid row, in a new block when the current one is full.
    auto next_row = [&] {
        if (!grid || row == ROWS_PER_BLOCK) {
            block = new QWidget(input_frame);
            block->setObjectName(u"grid_block"_s);
            grid = new QGridLayout(block);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setSpacing(0);
            blocks->addWidget(block, 0, Qt::AlignLeft);
            grid_blocks_.append(grid);
            row = 0;
        }
        return row++;
    };

    for (const QString &name : get_ingredients()) {
        const int at = next_row();
        auto *label = make_plain_label(block, {});
        auto *amount = make_text_field(block, amount_object_name(name), 10, u"0"_s);
        label->setBuddy(amount);
        connect(amount, &QLineEdit::textChanged, this, &GridAccess::grid_changed);
        set_plain_text(label, row_label_text(name));
        grid->addWidget(label, at, 0, Qt::AlignLeft);
        grid->addWidget(amount, at, 1, Qt::AlignHCenter);
        labels.append(label);
        entries.insert_or_assign(name, amount);
    }

    for (const QString &key : EXTRA_INGREDIENTS) {
        const int at = next_row();
        auto *name_field = make_text_field(block, extraname_object_name(key), 15, {});
        auto *label = make_plain_label(block, {});
        auto *amount = make_text_field(block, amount_object_name(key), 10, u"0"_s);
        label->setBuddy(amount);
        set_plain_text(label, u"(g) :"_s);
        grid->addWidget(name_field, at, 0, Qt::AlignLeft);
        grid->addWidget(label, at, 1, Qt::AlignLeft);
        grid->addWidget(amount, at, 2, Qt::AlignHCenter);
        extraname_entries.insert_or_assign(key, name_field);
        // What the user types into a free row is theirs: its make-up is unknown again.
        for (QLineEdit *field : {name_field, amount}) {
            connect(field, &QLineEdit::textEdited, this, [this, key] { extra_compositions_.erase(key); });
            connect(field, &QLineEdit::textChanged, this, &GridAccess::grid_changed);
        }
        labels.append(label);
        entries.insert_or_assign(key, amount);
    }
    write_default_extra_names();
    align_grid_columns();
}

void IngredientApp::align_grid_columns()
{
    // Every block's columns as wide as the widest cell of that column in
    // any block, so the rows line up as one grid.
    // The ingredient labels and the extra names stand in the first column;
    // the ingredient amounts and the extra rows' "(g) :" in the second.
    int first = 0;
    int second = 0;
    const qsizetype ingredient_rows = labels.size() - EXTRA_INGREDIENTS.size();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        int &column = i < ingredient_rows ? first : second;
        column = std::max(column, laid_out_width(labels[i]));
    }
    for (const auto &[key, field] : extraname_entries)
        first = std::max(first, laid_out_width(field));
    for (const auto &[key, field] : entries)
        second = std::max(second, laid_out_width(field));
    for (QGridLayout *grid : grid_blocks_) {
        grid->setColumnMinimumWidth(0, first);
        grid->setColumnMinimumWidth(1, second);
    }
}

GridSnapshot IngredientApp::grid_snapshot() const
{
    GridSnapshot grid;
    const NameList &names = get_ingredients();
    grid.rows.reserve(static_cast<std::size_t>(names.size() + EXTRA_INGREDIENTS.size()));
    for (qsizetype position = 0; position < names.size(); ++position) {
        const QLineEdit *field = amount_field(names[position]);
        grid.rows.push_back({position, {}, names[position], field ? field->text() : QString()});
    }
    for (const QString &key : EXTRA_INGREDIENTS) {
        const QLineEdit *name_field = extraname_entries.value(key);
        const QLineEdit *field = amount_field(key);
        grid.rows.push_back({-1, key, name_field ? name_field->text() : QString(), field ? field->text() : QString()});
    }
    // A language switch re-keys the rows with the free rows first.
    grid.extras_summed_first = entries.size() > 0 && EXTRA_INGREDIENTS.contains(entries.begin()->first);
    grid.extra_compositions = extra_compositions_;
    return grid;
}

QLineEdit *IngredientApp::amount_field(const QString &row_key) const
{
    return entries.value(row_key);
}

QList<QLineEdit *> IngredientApp::amount_fields() const
{
    QList<QLineEdit *> fields;
    fields.reserve(entries.size());
    for (const auto &[key, field] : entries)
        fields.append(field);
    return fields;
}

QString IngredientApp::dough_kind() const
{
    return recipe_kind_;
}

bool IngredientApp::is_locked() const
{
    return sub_window_open();
}

bool IngredientApp::sub_window_open() const
{
    return !recipe_window.isNull() || !mult_window.isNull();
}

QWidget *IngredientApp::box_parent() const
{
    if (mult_window)
        return mult_window;
    if (recipe_window)
        return recipe_window;
    return root;
}

void IngredientApp::show_error(const QString &message) const
{
    desktop_.error(box_parent(), text(language, u"error_title"_s), message);
}

void IngredientApp::write_field(QLineEdit *field, const QString &text)
{
    field->setEnabled(true);
    // Replaces the whole text at once. A program write is no edit of the
    // user's: it leaves no undo step behind, so a long session does not
    // pile up every loaded amount in every field's history.
    field->setText(text);
    field->setCursorPosition(0); // a name wider than its field shows its start
    field->setEnabled(!sub_window_open());
}

void IngredientApp::write_formula(const GridFill &fill)
{
    if (fill.fresh_grid) {
        reset_values();
        recipe_kind_ = fill.kind;
    }
    for (const GridWrite &write : fill.writes) {
        if (QLineEdit *field = amount_field(write.row_key))
            write_field(field, write.amount);
        if (!write.extra_name.isEmpty()) {
            write_field(extraname_entries.value(write.row_key), write.extra_name);
            extra_compositions_.erase(write.row_key);
        }
    }
    for (const auto &[key, composition] : fill.extra_compositions)
        extra_compositions_.insert_or_assign(key, composition);
    calculate_total();
}

void IngredientApp::write_default_extra_names()
{
    int n = 1;
    for (const QString &key : EXTRA_INGREDIENTS) {
        QLineEdit *name_field = extraname_entries.value(key);
        write_field(name_field, default_extra_name(language, n));
        name_field->setAccessibleName(extra_name_field_name(language, n));
        ++n;
    }
}

void IngredientApp::reset_values()
{
    for (const auto &[key, field] : entries)
        write_field(field, u"0"_s);
    write_default_extra_names();
    extra_compositions_.clear();
    recipe_kind_.clear();
    ++fresh_grids_;
    total_var.set(u"0 g"_s);
    newtotal_var.set(u"0"_s);
}

void IngredientApp::close_sub_window(QPointer<SubWindow> &handle)
{
    if (!handle)
        return;
    handle->destroy_window();
    handle = nullptr;
    enable_ui_elements();
}

void IngredientApp::disable_ui_elements()
{
    set_locked(true);
}

void IngredientApp::enable_ui_elements()
{
    set_locked(false);
}

void IngredientApp::set_locked(bool locked)
{
    if (locked) {
        // Disabling the focused control would pass the focus on down the
        // chain, to close_btn at last, where one key ends the program. The
        // focus waits on the window itself and comes back on unlock.
        focus_before_lock_ = root->focusWidget();
        if (focus_before_lock_ && focus_before_lock_ != root)
            root->setFocus(Qt::OtherFocusReason);
    }
    for (QPushButton *button : buttons)
        button->setEnabled(!locked);
    language_menu->setEnabled(!locked);
    for (const auto &[key, field] : entries)
        field->setEnabled(!locked);
    for (const auto &[key, field] : extraname_entries)
        field->setEnabled(!locked);
    if (!locked && focus_before_lock_ && focus_before_lock_->isEnabled() && root->focusWidget() == root)
        focus_before_lock_->setFocus(Qt::OtherFocusReason);
    Q_EMIT locked_changed(locked);
}

} // namespace corvalen
