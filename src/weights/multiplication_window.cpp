#include "weights/multiplication_window.h"

#include "catalogue/languages.h"
#include "widgets/labels.h"
#include "widgets/widget_size.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

constexpr int PIECE_ROWS = 7;

// Padding around a control in its grid cell. A layout, not a wrapper
// widget: a label names its buddy to a screen reader only while both have
// the same parent.
QLayout *padded(QWidget *control, const QMargins &margins)
{
    auto *cell = new QHBoxLayout;
    cell->setContentsMargins(margins);
    cell->addWidget(control, 0, Qt::AlignCenter);
    return cell;
}

} // namespace

MultiplicationWindow::MultiplicationWindow(QWidget *main_window, const QString &language)
    : SubWindow(main_window, u"mult_window"_s, text(language, u"multiplication_window_title"_s))
{
    QFrame *const frame = add_frame();

    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    for (int row = 0; row < PIECE_ROWS; ++row) {
        auto *count = make_text_field(frame, u"count:%1"_s.arg(row), 10, u"0"_s);
        auto *times = make_plain_label(frame, text(language, u"multiplication_label"_s));
        auto *weight = make_text_field(frame, u"piece_weight:%1"_s.arg(row), 10, u"0"_s);
        auto *grams = make_plain_label(frame, {});
        // Each field is named by the label beside it: the count by " x ",
        // the piece weight by " g ".
        times->setBuddy(count);
        grams->setBuddy(weight);
        set_plain_text(grams, text(language, u"value_label"_s));
        grid->addLayout(padded(count, {0, 5, 0, 5}), row, 0, Qt::AlignCenter);
        grid->addLayout(padded(times, {5, 0, 5, 0}), row, 1, Qt::AlignCenter);
        grid->addLayout(padded(weight, {0, 5, 0, 5}), row, 2, Qt::AlignCenter);
        grid->addLayout(padded(grams, {5, 0, 5, 0}), row, 3, Qt::AlignCenter);
        left_entries.append(count);
        right_entries.append(weight);
    }

    // A factor field, empty, behind the label that names it.
    auto factor_row = [&](const QString &name, const QString &label_key, int row) {
        auto *label = make_plain_label(frame, {});
        auto *field = make_text_field(frame, name, 10, {});
        label->setBuddy(field);
        set_plain_text(label, text(language, label_key));
        grid->addLayout(padded(label, {0, 5, 0, 5}), row, 0, Qt::AlignCenter);
        grid->addLayout(padded(field, {0, 5, 0, 5}), row, 1, Qt::AlignCenter);
        return field;
    };
    multiply_entry = factor_row(u"multiply_entry"_s, u"multiply_by"_s, 7);
    divide_entry = factor_row(u"divide_entry"_s, u"divide_by"_s, 8);

    auto *buttons_frame = new QFrame(frame);
    buttons_frame->setObjectName(u"mult_button_frame"_s);
    auto *button_row = new QHBoxLayout(buttons_frame);
    button_row->setContentsMargins(5, 10, 5, 10);
    button_row->setSpacing(10);
    auto *enter = new QPushButton(text(language, u"enter_button"_s), buttons_frame);
    enter->setObjectName(u"enter_btn"_s);
    enter->setAutoDefault(false);
    auto *cancel = new QPushButton(text(language, u"cancel"_s), buttons_frame);
    cancel->setObjectName(u"mult_cancel_btn"_s);
    cancel->setAutoDefault(false);
    button_row->addWidget(enter);
    button_row->addWidget(cancel);
    grid->addWidget(buttons_frame, 9, 0, 1, 4, Qt::AlignCenter);

    connect(enter, &QPushButton::clicked, this, &MultiplicationWindow::enter_requested);
    connect(cancel, &QPushButton::clicked, this, &SubWindow::close_requested);

    // No field takes the focus on opening: the user clicks into the one wanted.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();

    fix_size_to(frame, 40);
}

MultiplicationInput MultiplicationWindow::input() const
{
    MultiplicationInput input;
    for (qsizetype row = 0; row < left_entries.size(); ++row)
        input.piece_rows.emplace_back(left_entries[row]->text(), right_entries[row]->text());
    input.multiply_text = multiply_entry->text();
    input.divide_text = divide_entry->text();
    return input;
}

} // namespace corvalen
