// The recipe window: a pick loads a base recipe into the grid.

#include "recipes/recipe_loading.h"
#include "ui/ingredient_app.h"
#include "ui/labels.h"
#include "ui/sub_window.h"
#include "ui/widget_size.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

constexpr int LIST_LINES = 27;
constexpr int LIST_CHARACTERS = 60;

} // namespace

void IngredientApp::open_recipe_window()
{
    if (raise_if_open(recipe_window))
        return;
    disable_ui_elements();

    const FramedWindow framed = make_framed_window(
        root, u"recipe_window"_s, text(language, u"recipe_window_title"_s), [this] { on_recipe_window_close(); });
    SubWindow *const window = framed.window;
    QFrame *const frame = framed.frame;
    recipe_window = window;

    // Inside the frame each control has 10 px above and below (20 between two).
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(20);

    auto *header = make_plain_label(frame, text(language, u"recipe_header"_s), u"recipe_header"_s);
    fit_wrapped_label(header, 450);
    layout->addWidget(header, 0, Qt::AlignHCenter);

    auto *list = new QListWidget(frame);
    list->setObjectName(u"recipe_list"_s);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The wheel and the keyboard still scroll a longer list.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->addItems(get_recipe_names());
    const QFontMetrics metrics(list->font());
    const int frame_width = 2 * list->frameWidth();
    list->setFixedSize(
        character_width(metrics) * LIST_CHARACTERS + frame_width, metrics.lineSpacing() * LIST_LINES + frame_width);
    header->setBuddy(list);
    layout->addWidget(list, 0, Qt::AlignHCenter);

    auto *cancel = new QPushButton(text(language, u"cancel"_s), frame);
    cancel->setObjectName(u"recipe_cancel_btn"_s);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);

    // on_select: every change of selection loads, keyboard moves included.
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
        const QList<QListWidgetItem *> selected = list->selectedItems();
        if (selected.isEmpty())
            return;
        load_recipe(selected.first()->text());
        on_recipe_window_close();
    });
    connect(cancel, &QPushButton::clicked, this, &IngredientApp::on_recipe_window_close);

    frame->adjustSize();
    const QSize requested = frame->sizeHint();
    window->setFixedSize(requested.width() + 20, requested.height() + 20);
    place_near(window, root);
    window->show();
}

void IngredientApp::on_recipe_window_close()
{
    if (!recipe_window)
        return;
    static_cast<SubWindow *>(recipe_window.data())->destroy_window();
    recipe_window = nullptr;
    enable_ui_elements();
}

void IngredientApp::load_recipe(const QString &selected_recipe)
{
    const std::vector<RecipeWrite> writes = recipe_writes(catalogue_, language, selected_recipe);
    reset_values();
    for (const RecipeWrite &write : writes) {
        QLineEdit *const *field = entries.find(write.row_key);
        if (!field)
            continue;
        write_field(*field, write.amount);
        if (!write.extra_name.isEmpty())
            write_field(extraname_entries.value(write.row_key), write.extra_name);
    }
    calculate_total();
}

} // namespace corvalen
