// IngredientApp's recipe commands: glue between the recipe window and the grid.

#include "recipes/recipe_loading.h"
#include "recipes/recipe_window.h"
#include "ui/ingredient_app.h"

#include <QLineEdit>

namespace corvalen {

void IngredientApp::open_recipe_window()
{
    RecipeWindow *window = open_sub_window<RecipeWindow>(recipe_window, language, get_recipe_names());
    if (!window)
        return;
    connect(window, &RecipeWindow::recipe_picked, this, [this](const QString &selected_recipe) {
        load_recipe(selected_recipe);
        on_recipe_window_close();
    });
    connect(window, &SubWindow::close_requested, this, &IngredientApp::on_recipe_window_close);
    window->show_over(root);
}

void IngredientApp::on_recipe_window_close()
{
    close_sub_window(recipe_window);
}

void IngredientApp::load_recipe(const QString &selected_recipe)
{
    // For a name that matches no recipe the list is empty; the reset below still runs, so the grid
    // is left without the earlier recipe's rows.
    const std::vector<RecipeWrite> writes = recipe_writes(catalogue_, language, selected_recipe);
    // The reset must come before the writes: a recipe lists its own rows only, and amounts from an
    // earlier one would otherwise stay in the others and count in the total.
    reset_values();
    for (const RecipeWrite &write : writes) {
        QLineEdit *field = amount_field(write.row_key);
        // A recipe row without a field in the grid is skipped whole, its name and make-up
        // included.
        if (!field)
            continue;
        write_field(field, write.amount);
        if (!write.extra_name.isEmpty())
            write_field(extraname_entries.value(write.row_key), write.extra_name);
        if (write.cream && catalogue_.CREAM_COMPOSITION)
            extra_compositions_.insert_or_assign(write.row_key, *catalogue_.CREAM_COMPOSITION);
    }
    // Assigned even when the recipe states no kind, so that an earlier recipe's kind does not
    // linger.
    recipe_kind_ = recipe_kind(catalogue_, language, selected_recipe);
    calculate_total();
}

} // namespace corvalen
