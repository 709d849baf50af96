#pragma once

#include "widgets/sub_window.h"

#include <QStringList>

class QListWidget;

namespace corvalen {

// The recipe window: the recipe names of one language; a pick is reported
// by recipe_picked, Cancel and the window manager's close by close_requested.
class RecipeWindow : public SubWindow {
    Q_OBJECT

public:
    RecipeWindow(QWidget *main_window, const QString &language, const QStringList &recipe_names);

Q_SIGNALS:
    void recipe_picked(const QString &selected_recipe);

private:
    // Every change of selection picks, keyboard moves included.
    void on_select();

    QListWidget *list_ = nullptr;
};

} // namespace corvalen
