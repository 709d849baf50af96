/*
 * Builds the whole window in the constructor: a wrapped header, a list of names and a Cancel
 * button, stacked in one frame. The language serves only to look up texts, while the names are
 * listed in the order given. A selection in the list passes through on_select and leaves as
 * recipe_picked, carrying the row's text; Cancel leaves as close_requested. Neither path closes
 * the window here, so that is up to whoever listens.
 */
#include "recipes/recipe_window.h"

#include "catalogue/languages.h"
#include "widgets/labels.h"
#include "widgets/widget_size.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

constexpr int LIST_LINES = 27;
constexpr int LIST_CHARACTERS = 60;

} // namespace

RecipeWindow::RecipeWindow(QWidget *main_window, const QString &language, const QStringList &recipe_names)
    : SubWindow(main_window, u"recipe_window"_s, text(language, u"recipe_window_title"_s))
{
    QFrame *const frame = add_frame();

    // Inside the frame each control has 10 px above and below (20 between two).
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(20);

    auto *header = make_plain_label(frame, text(language, u"recipe_header"_s), u"recipe_header"_s);
    fit_wrapped_label(header, 450);
    layout->addWidget(header, 0, Qt::AlignHCenter);

    list_ = new QListWidget(frame);
    list_->setObjectName(u"recipe_list"_s);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The wheel and the keyboard still scroll a longer list.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->addItems(recipe_names);
    const QFontMetrics metrics(list_->font());
    const int frame_width = 2 * list_->frameWidth();
    // The frame is drawn on both sides, so its width counts twice: a line spacing of 16 px and a
    // frame of 1 px give a height of 27 * 16 + 2 = 434 px.
    list_->setFixedSize(
        character_width(metrics) * LIST_CHARACTERS + frame_width, metrics.lineSpacing() * LIST_LINES + frame_width);
    header->setBuddy(list_);
    layout->addWidget(list_, 0, Qt::AlignHCenter);

    auto *cancel = new QPushButton(text(language, u"cancel"_s), frame);
    cancel->setObjectName(u"recipe_cancel_btn"_s);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);

    // Connected once the list is filled, so filling it cannot report a pick.
    connect(list_, &QListWidget::itemSelectionChanged, this, &RecipeWindow::on_select);
    connect(cancel, &QPushButton::clicked, this, &SubWindow::close_requested);

    fix_size_to(frame, 20);
}

void RecipeWindow::on_select()
{
    const QList<QListWidgetItem *> selected = list_->selectedItems();
    // Clearing the selection raises the same signal, and first() must not be called on an empty
    // list.
    if (selected.isEmpty())
        return;
    Q_EMIT recipe_picked(selected.first()->text());
}

} // namespace corvalen
