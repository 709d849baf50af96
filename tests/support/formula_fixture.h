#pragma once

// The baker's formula window on the fixture catalogue: the ground its
// tests share, the shell's and each page's.

#include "formula/formula_window.h"
#include "support/app_fixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace corvalen::testing {

using namespace Qt::StringLiterals;

// The standard fixture with what its ingredients and its cream are made of.
inline Catalogue catalogue_with_compositions()
{
    Catalogue catalogue = standard_catalogue();
    const Composition none{};
    auto with = [none](double Composition::*member, double share) {
        Composition c = none;
        c.*member = share;
        return c;
    };
    Composition yeast = none;
    yeast.yeast = Composition::Yeast::Fresh;
    // Bloem, Water, Zout, Gist
    Composition flour = with(&Composition::flour, 1);
    flour.role = Composition::Role::Flour;
    Composition water = with(&Composition::water, 1);
    water.role = Composition::Role::Liquid;
    catalogue.COMPOSITIONS = {flour, water, with(&Composition::salt, 1), yeast};
    catalogue.CREAM_COMPOSITION = Composition{0, 0.6, 0.35, 0, 0, Composition::Yeast::None};
    return catalogue;
}

// A laminated dough's ingredients with their roles, a croissant and a choux.
inline Catalogue trade_catalogue()
{
    const QStringList nl{
        u"Bloem (g)"_s, u"Water (ml)"_s, u"Desem (g)"_s, u"Boter (g)"_s, u"Korstboter (g)"_s, u"Instantgist (g)"_s};
    const QStringList fr{u"Farine (g)"_s, u"Eau (ml)"_s, u"Levain (g)"_s, u"Beurre (g)"_s,
        u"Beurre de tourage extra-sec pour croissants et feuilletés (g)"_s, u"Levure sèche instantanée (g)"_s};
    const QStringList en{u"Flour (g)"_s, u"Water (ml)"_s, u"Starter (g)"_s, u"Butter (g)"_s, u"Roll-in butter (g)"_s,
        u"Instant yeast (g)"_s};
    const QStringList de{u"Mehl (g)"_s, u"Wasser (ml)"_s, u"Sauerteig (g)"_s, u"Butter (g)"_s, u"Ziehbutter (g)"_s,
        u"Trockenhefe (g)"_s};
    Catalogue catalogue = make_catalogue({nl, fr, en, de, en, en}, {},
        {
            {{u"Croissant"_s, u"Croissant"_s, u"Croissant"_s, u"Croissant"_s, u"Croissant"_s, u"Cornetto"_s},
                {{nl[0], 1000}, {nl[1], 500}, {nl[2], 200}, {nl[3], 100}, {nl[4], 500}, {nl[5], 5}}},
            {{u"Soezen"_s, u"Choux"_s, u"Choux"_s, u"Brandteig"_s, u"Choux"_s, u"Bignè"_s},
                {{nl[0], 150}, {nl[1], 250}, {nl[3], 100}}},
        });
    catalogue.RECIPE_KINDS.insert(u"Croissant"_s, u"puff pastry"_s);
    catalogue.RECIPE_KINDS.insert(u"Soezen"_s, u"choux"_s);
    using Role = Composition::Role;
    auto made_of = [](Role role, double flour, double water, double fat, Composition::Yeast yeast) {
        Composition c;
        c.role = role;
        c.flour = flour;
        c.water = water;
        c.fat = fat;
        c.yeast = yeast;
        return c;
    };
    const auto none = Composition::Yeast::None;
    catalogue.COMPOSITIONS = {made_of(Role::Flour, 1, 0, 0, none), made_of(Role::Liquid, 0, 1, 0, none),
        made_of(Role::Starter, 0.5, 0.5, 0, none), made_of(Role::Fat, 0, 0.16, 0.82, none),
        made_of(Role::RollIn, 0, 0.16, 0.82, none), made_of(Role::Other, 0, 0, 0, Composition::Yeast::Dry)};
    return catalogue;
}

// A main window with its formula window to open, and the ways a baker
// reaches into it.
class FormulaFixture : public AppFixture {
protected:
    // The main window on the catalogue with compositions, active as the
    // baker leaves it.
    [[nodiscard]] bool start_active()
    {
        start(catalogue_with_compositions());
        root_->activateWindow();
        return QTest::qWaitForWindowActive(root_);
    }

    FormulaWindow *formula() const { return root_->findChild<FormulaWindow *>(u"formula_window"_s); }
    QString figure(const QString &name) const { return find<QLineEdit>(formula(), name + u"_value"_s)->text(); }
    QStringList column_of(const QString &table, int column) const
    {
        const QAbstractItemModel *model = find<QTableView>(formula(), table)->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    QStringList table_column(int column) const { return column_of(u"formula_table"_s, column); }
    // The total display's sum as the window writes every weight: one decimal.
    QString total_to_one_decimal() const
    {
        return QString::number(display(u"total_entry"_s)->text().chopped(2).toDouble(), 'f', 1) + u" g"_s;
    }
    QLineEdit *production_field(const QString &name) const { return find<QLineEdit>(formula(), name); }
    QStringList production_column(int column) const { return column_of(u"production_table"_s, column); }
    // The white bread of the fixture in the window, its production tab shown.
    void open_production_of_white_bread()
    {
        load_and_open(u"Pain blanc"_s);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(1);
        settle();
    }
    void pick_preferment(int index)
    {
        find<QComboBox>(formula(), u"preferment_menu"_s)->setCurrentIndex(index);
        settle();
    }
    // A recipe loaded as the recipe window loads it, then the formula window.
    void load_and_open(const QString &recipe)
    {
        button(u"choose_btn"_s)->click();
        app_->load_recipe(recipe);
        app_->on_recipe_window_close();
        desk_->open_formula_window();
        settle();
    }
    // Lets the window follow what was just typed or written.
    static void settle() { QCoreApplication::processEvents(); }

    void pick_language(const QString &display_name)
    {
        const int index = app_->language_menu->findText(display_name);
        app_->language_menu->setCurrentIndex(index);
        Q_EMIT app_->language_menu->activated(index);
    }

    // The amounts of the four ingredient rows, top to bottom.
    QStringList grid_amounts() const
    {
        QStringList texts;
        for (const QString &name : app_->get_ingredients())
            texts << amount(name)->text();
        return texts;
    }
    // Types over the percentage of the table row that names the ingredient,
    // as the table's editor hands it on, and lets the grid and window follow.
    bool type_percent(const QString &name, const QString &typed)
    {
        QAbstractItemModel *model = find<QTableView>(formula(), u"formula_table"_s)->model();
        const int row = static_cast<int>(table_column(0).indexOf(name));
        const bool taken = model->setData(model->index(row, 2), typed);
        settle();
        settle();
        return taken;
    }
    // A formula file for the fixture, in the catalogue's key names; its
    // amount to make is 500 g of flour unless the rows say otherwise.
    static QString write_file(const QTemporaryDir &dir, const QByteArray &rows,
        const QByteArray &make = "<make basis=\"flour\" grams=\"500\"/>")
    {
        const QString path = dir.filePath(u"formula.xml"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the fixture");
        file.write(
            "<?xml version=\"1.0\"?>\n<formula version=\"2\" name=\"Test\">\n" + make + "\n" + rows + "</formula>\n");
        return path;
    }
};

} // namespace corvalen::testing
