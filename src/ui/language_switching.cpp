// Switching the interface language while every row keeps its amount.

#include "grid/field_names.h"
#include "ui/ingredient_app.h"
#include "widgets/labels.h"
#include "widgets/qt_translations.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace corvalen {

using namespace Qt::StringLiterals;

void IngredientApp::on_language_select()
{
    const QString *code = language_map.find(language_menu->currentText());
    if (code)
        set_language(*code);
}

void IngredientApp::set_language(const QString &code)
{
    const QString old_language = language;
    const NameList old_list = get_ingredients();

    const NameMap *map = name_map(catalogue_.INGREDIENT_MAPS, old_language, code);

    language = code;
    const NameList new_list = get_ingredients();

    OrderedMap<QString, QString> remembered;
    for (const QString &name : old_list) {
        // A name the map lacks is skipped; with no map it is its own image.
        const QLineEdit *field = amount_field(name);
        const QString *image = map ? map->find(name) : &name;
        if (field && image)
            remembered.insert_or_assign(*image, field->text());
    }

    for (qsizetype i = 0; i < new_list.size() && i < labels.size(); ++i)
        set_plain_text(labels[i], row_label_text(new_list[i]));
    align_grid_columns();

    // Re-key every row at once, so a name that moves from one row to another
    // never takes the other row's field.
    OrderedMap<QString, QLineEdit *> rekeyed;
    for (const QString &key : EXTRA_INGREDIENTS)
        rekeyed.insert_or_assign(key, entries.value(key));
    for (qsizetype i = 0; i < new_list.size() && i < old_list.size(); ++i) {
        if (QLineEdit *field = amount_field(old_list[i])) {
            field->setObjectName(amount_object_name(new_list[i]));
            rekeyed.insert_or_assign(new_list[i], field);
        }
    }
    entries = std::move(rekeyed);

    // Kept though each row holds its own text already: amounts follow their
    // ingredient through the map, not their row, and show from their start.
    for (const auto &[name, amount_text] : remembered) {
        if (QLineEdit *field = amount_field(name))
            write_field(field, amount_text);
    }

    write_default_extra_names();

    if (language != old_language)
        translations_->load(language);
    update_language();
    fit_grid_width();
    // The window takes what the new texts need, smaller as well as larger.
    settle_layout();
    Q_EMIT language_changed(language);
}

} // namespace corvalen
