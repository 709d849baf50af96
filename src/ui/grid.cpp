// The ingredient grid: its rows, the write rule, reset and the locked state.

#include "ui/ingredient_app.h"
#include "ui/labels.h"
#include "ui/widget_size.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvalen {

using namespace Qt::StringLiterals;

void IngredientApp::create_input_fields()
{
    auto *grid = new QGridLayout(input_frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    int row = 0;
    for (const QString &name : get_ingredients()) {
        auto *label = make_plain_label(input_frame, {});
        auto *amount = make_text_field(input_frame, u"amount:"_s + name, 10, u"0"_s);
        label->setBuddy(amount);
        set_plain_text(label, name + u" :"_s);
        grid->addWidget(label, row, 0, Qt::AlignLeft);
        grid->addWidget(amount, row, 1, Qt::AlignHCenter);
        labels.append(label);
        entries.insert_or_assign(name, amount);
        ++row;
    }

    int n = 1;
    for (const QString &key : EXTRA_INGREDIENTS) {
        auto *name_field = make_text_field(input_frame, u"extraname:"_s + key, 15, default_extra_name(language, n));
        name_field->setAccessibleName(extra_name_field_name(language, n));
        auto *label = make_plain_label(input_frame, {});
        auto *amount = make_text_field(input_frame, u"amount:"_s + key, 10, u"0"_s);
        label->setBuddy(amount);
        set_plain_text(label, u"(g) :"_s);
        grid->addWidget(name_field, row, 0, Qt::AlignLeft);
        grid->addWidget(label, row, 1, Qt::AlignLeft);
        grid->addWidget(amount, row, 2, Qt::AlignHCenter);
        extraname_entries.insert_or_assign(key, name_field);
        labels.append(label);
        entries.insert_or_assign(key, amount);
        ++row;
        ++n;
    }
}

bool IngredientApp::sub_window_open() const
{
    return recipe_window || mult_window;
}

QWidget *IngredientApp::box_parent() const
{
    if (mult_window)
        return mult_window;
    if (recipe_window)
        return recipe_window;
    return root;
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

void IngredientApp::reset_values()
{
    for (const auto &[key, field] : entries)
        write_field(field, u"0"_s);
    int n = 1;
    for (const QString &key : EXTRA_INGREDIENTS)
        write_field(extraname_entries.value(key), default_extra_name(language, n++));
    total_var.set(u"0 g"_s);
    newtotal_var.set(u"0"_s);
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
}

} // namespace corvalen
