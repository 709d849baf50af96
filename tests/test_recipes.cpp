/*
 * Checks how a recipe picked by name ends up in the ingredient grid, first through the plain
 * functions that turn a name into row writes, then through the real recipe window, driven by
 * simulated clicks and keys. Most cases follow one path: open the window with its button, pick a
 * row, compare the grid's texts and totals, then confirm that the window is gone and the grid
 * unlocked. Each test function with a twin ending in _data runs once per row of that table. The
 * app, the root window and the scripted desktop are shared through the fixture, which init()
 * starts and cleanup() stops around every run.
 */
#include "recipes/recipe_loading.h"
#include "recipes/recipe_window.h"
#include "support/app_fixture.h"
#include "support/fixture_catalogue.h"
#include "support/scripted_desktop.h"
#include "ui/ingredient_app.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

// The standard four ingredients and recipes for every case of loading: a
// cream recipe with all three extras and an unknown ingredient, two recipes
// that share their French name, and a French name with no recipe behind it.
Catalogue recipe_catalogue()
{
    // Names stand in the order NL, FR, EN, DE, ES, IT. The NL name doubles as the recipe's key,
    // and ingredients are given by their NL row names or as "extra 1" to "extra 3". "Suiker (g)"
    // has no row in the four-ingredient grid, so its 80 g can be produced as a write but never
    // shown.
    Catalogue catalogue = make_catalogue(four_ingredients(), {{u"Water (ml)"_s, 1.03}},
        {
            {{u"Wit brood"_s, u"Pain blanc"_s, u"White bread"_s, u"Weißbrot"_s, u"Pan blanco"_s, u"Pane bianco"_s},
                {{u"Bloem (g)"_s, 1000}, {u"Water (ml)"_s, 620}, {u"Zout (g)"_s, 20}, {u"Gist (g)"_s, 2.675}}},
            {{u"Room taart"_s, u"Tarte à la crème"_s, u"Cream tart"_s, u"Sahnetorte"_s, u"Tarta de nata"_s,
                 u"Torta alla panna"_s},
                {{u"Bloem (g)"_s, 250}, {u"extra 1"_s, 200}, {u"Suiker (g)"_s, 80}, {u"extra 2"_s, 50},
                    {u"extra 3"_s, 0}}},
            {{u"Bruin brood"_s, u"Pain complet"_s, u"Brown bread"_s, u"Braunbrot"_s, u"Pan moreno"_s, u"Pane scuro"_s},
                {{u"Bloem (g)"_s, 500}}},
            {{u"Volkoren brood"_s, u"Pain complet"_s, u"Wholemeal bread"_s, u"Vollkornbrot"_s, u"Pan integral"_s,
                 u"Pane integrale"_s},
                {{u"Bloem (g)"_s, 700}, {u"Zout (g)"_s, 14}}},
        });
    // Only FR gets a fifth name, so index 4 has no counterpart in the other languages. The
    // dereference needs an FR entry in RECIPE_NAMES.
    catalogue.RECIPE_NAMES.find(u"FR"_s)->append(u"Brioche"_s);
    // Must follow the append, so that the maps are built from the same lists the window shows.
    catalogue.RECIPE_MAPS = build_name_maps(catalogue.RECIPE_NAMES);
    // The tests here look only at which row carries a composition, through known_extra_keys(), and
    // not at these figures.
    catalogue.CREAM_COMPOSITION
        = Composition{0.0, 0.59, 0.35, 0.03, 0.0, Composition::Yeast::None, Composition::Role::Liquid};
    return catalogue;
}

} // namespace

// QObject has to be the first base for moc to accept the class. The helpers ahead of the slots are
// not run as tests, because Qt Test calls private slots only.
class TestRecipes : public QObject, protected AppFixture {
    Q_OBJECT

    // Something in every kind of field, so a reset shows.
    void fill_grid()
    {
        // Amount fields count from 0: four ingredients, then the three free rows at 4 to 6.
        // Free-row names count from 1, so "Beurre" goes to the first free row while the 8 goes to
        // the third.
        type_into(amount_at(0), u"999"_s);
        type_into(amount_at(2), u"5"_s);
        type_into(amount_at(6), u"8"_s);
        type_into(extra_name(1), u"Beurre"_s);
        // Clicked last so that the total is computed from these values; later checks can then tell
        // a kept total from a recalculated one.
        QTest::mouseClick(button(u"calc_btn"_s), Qt::LeftButton);
    }

    // Goes through the button as a user would. The grid is locked from here until the window
    // closes, so tests fill it beforehand.
    RecipeWindow *open_window()
    {
        QTest::mouseClick(button(u"choose_btn"_s), Qt::LeftButton);
        // QVERIFY leaves with a bare return, which a function with a result cannot use. Aborting
        // the run also keeps callers from working on a null window.
        if (!app_->recipe_window)
            qFatal("the recipe window did not open");
        return qobject_cast<RecipeWindow *>(app_->recipe_window.data());
    }

    // The free rows whose make-up the grid knows, joined by commas.
    QString known_extra_keys() const
    {
        // With no known row the join gives an empty string, which compares equal to the QString()
        // that the data tables expect.
        QStringList keys;
        for (const auto &[key, composition] : app_->grid_snapshot().extra_compositions)
            keys.append(key);
        return keys.join(u',');
    }

    QListWidget *list_of(QWidget *window) const { return find<QListWidget>(window, u"recipe_list"_s); }

    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list itself. The row must exist and be in view.
    static void click_row(QListWidget *list, int row)
    {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Call this straight after the action that closes the window, while the object still exists:
    // isVisible() reads it before the event loop has had a chance to delete it. A failed check
    // returns only from this helper, so the calling test runs on, though it is marked as failed.
    void verify_closed(QWidget *window)
    {
        QVERIFY(app_->recipe_window.isNull());
        QVERIFY(!window->isVisible());
        verify_locked(false);
        QPointer<QWidget> old_window = window;
        // Deletion happens later, from the event loop, so this keeps processing events until the
        // guarded pointer turns null or the wait times out. The caller's raw window pointer is
        // dangling afterwards.
        QTRY_VERIFY(old_window.isNull());
    }

    // On a desktop the opened window is active and its list has the focus,
    // with the first entry current but not selected.
    void activate_list(QWidget *window)
    {
        window->activateWindow();
        // Activation comes from the window system as an event. Until it arrives,
        // QApplication::focusWidget() does not name the list, and the list has no current entry
        // for a key to start from.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), list_of(window));
        QVERIFY(list_of(window)->selectedItems().isEmpty());
    }

private Q_SLOTS:
    // Qt Test runs this pair around each data row and not just each function, so no row sees what
    // an earlier one typed. Tests that need another catalogue call start() a second time, so it
    // has to work on a fixture that is already started.
    void init() { start(recipe_catalogue()); }
    void cleanup() { stop(); }

    void window_lists_names_and_locks_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("names");

        // The window lists names and not recipes: the shared "Pain complet" appears twice, and
        // "Brioche" appears although nothing stands behind it.
        QTest::newRow("FR") << u"FR"_s << u"Choisir une recette"_s
                            << u"Quelques recettes de base. Cliquez sur une recette pour sélectionner !"_s
                            << u"Annuler"_s
                            << QStringList{u"Pain blanc"_s, u"Tarte à la crème"_s, u"Pain complet"_s, u"Pain complet"_s,
                                   u"Brioche"_s};
        QTest::newRow("NL") << u"NL"_s << u"Kies een recept"_s
                            << u"Enkele basis recepten. Klik op een recept om te selecteren !"_s << u"Annuleren"_s
                            << QStringList{u"Wit brood"_s, u"Room taart"_s, u"Bruin brood"_s, u"Volkoren brood"_s};
        QTest::newRow("EN") << u"EN"_s << u"Choose a recipe"_s << u"Some basic recipes. Click on a recipe to select !"_s
                            << u"Cancel"_s
                            << QStringList{u"White bread"_s, u"Cream tart"_s, u"Brown bread"_s, u"Wholemeal bread"_s};
    }

    void window_lists_names_and_locks()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, header);
        QFETCH(QString, cancel);
        QFETCH(QStringList, names);

        app_->set_language(language);
        QWidget *window = open_window();

        QVERIFY(window->isVisible());
        // It is a top-level window and yet a child of the root, so Qt destroys it with the root if
        // it is still open then.
        QVERIFY(window->isWindow());
        QCOMPARE(window->parentWidget(), root_.data());
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->minimumSize(), window->maximumSize()); // not resizable
        QCOMPARE(find<QLabel>(window, u"recipe_header"_s)->text(), header);
        QCOMPARE(find<QPushButton>(window, u"recipe_cancel_btn"_s)->text(), cancel);
        QListWidget *list = list_of(window);
        QStringList shown;
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        QCOMPARE(shown, names);
        // Opening must not select anything, since a selection loads a recipe at once and would
        // overwrite the grid.
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        verify_locked(true);
    }

    void open_again_raises_the_open_window()
    {
        QWidget *window = open_window();
        app_->open_recipe_window();
        QCOMPARE(app_->recipe_window.data(), window);
        // The pointer comparison alone would miss a second window that was created but not
        // recorded, so the root's children are counted by object name as well.
        QCOMPARE(root_->findChildren<QWidget *>(u"recipe_window"_s).size(), 1);
        verify_locked(true);
    }

    // ---- Loading, without a window: which rows a picked name writes

    void recipe_writes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("writes"); // "row key=amount", then "|name" for a free row

        // The recipe's 2.675 has no exact binary form and is stored slightly below that value, so
        // two decimals give 2.67 and not 2.68. Water stays at 620.00 here; its density enters only
        // into the total.
        const QStringList white_bread_fr{
            u"Farine (g)=1000.00"_s, u"Eau (ml)=620.00"_s, u"Sel (g)=20.00"_s, u"Levure (g)=2.67"_s};
        // Only the flour row and the cream's name vary by language. Sugar keeps its NL name
        // because no other language has a row to map it to, the other two extras are named by
        // their own key, and an amount of zero is still written, as 0.00.
        auto cream_tart = [](const QString &flour, const QString &cream) {
            return QStringList{flour + u"=250.00"_s, u"extra 1=200.00|"_s + cream, u"Suiker (g)=80.00"_s,
                u"extra 2=50.00|extra 2"_s, u"extra 3=0.00|extra 3"_s};
        };

        QTest::newRow("NL name is the recipe key")
            << u"NL"_s << u"Wit brood"_s
            << QStringList{u"Bloem (g)=1000.00"_s, u"Water (ml)=620.00"_s, u"Zout (g)=20.00"_s, u"Gist (g)=2.67"_s};
        QTest::newRow("FR name through the recipe map") << u"FR"_s << u"Pain blanc"_s << white_bread_fr;
        QTest::newRow("DE name through the recipe map")
            << u"DE"_s << u"Weißbrot"_s
            << QStringList{u"Mehl (g)=1000.00"_s, u"Wasser (ml)=620.00"_s, u"Salz (g)=20.00"_s, u"Hefe (g)=2.67"_s};
        QTest::newRow("NL cream") << u"NL"_s << u"Room taart"_s << cream_tart(u"Bloem (g)"_s, u"Room (g)"_s);
        QTest::newRow("FR cream") << u"FR"_s << u"Tarte à la crème"_s << cream_tart(u"Farine (g)"_s, u"Crème (g)"_s);
        QTest::newRow("EN cream") << u"EN"_s << u"Cream tart"_s << cream_tart(u"Flour (g)"_s, u"Cream (g)"_s);
        QTest::newRow("DE cream") << u"DE"_s << u"Sahnetorte"_s << cream_tart(u"Mehl (g)"_s, u"Sahne (g)"_s);
        QTest::newRow("ES cream") << u"ES"_s << u"Tarta de nata"_s << cream_tart(u"Harina (g)"_s, u"Nata (g)"_s);
        QTest::newRow("IT cream") << u"IT"_s << u"Torta alla panna"_s << cream_tart(u"Farina (g)"_s, u"Panna (g)"_s);
        // Two recipes answer to this name, with 500 g and 700 g of flour. The map leads to the
        // later one, so the result is 700 and 14.
        QTest::newRow("FR shared name loads the recipe its map gives")
            << u"FR"_s << u"Pain complet"_s << QStringList{u"Farine (g)=700.00"_s, u"Sel (g)=14.00"_s};
        // A name is looked up in the given language only. "Pain blanc" exists in FR, but under EN
        // it yields no writes at all.
        QTest::newRow("EN name that is another language's") << u"EN"_s << u"Pain blanc"_s << QStringList{};
        QTest::newRow("FR name without recipe") << u"FR"_s << u"Brioche"_s << QStringList{};
        QTest::newRow("unknown name") << u"NL"_s << u"Taart"_s << QStringList{};
    }

    void recipe_writes()
    {
        QFETCH(QString, language);
        QFETCH(QString, selected);
        QFETCH(QStringList, writes);

        QStringList actual;
        // The qualification is needed because this test method has the same name and hides the
        // free function. The catalogue is passed in directly, so neither the app nor the grid
        // takes part.
        for (const RecipeWrite &write : corvalen::recipe_writes(recipe_catalogue(), language, selected)) {
            QString line = write.row_key + u'=' + write.amount;
            // Ordinary ingredient rows carry an empty extra_name and get no "|" part.
            if (!write.extra_name.isEmpty())
                line += u'|' + write.extra_name;
            actual << line;
        }
        QCOMPARE(actual, writes);
    }

    // ---- The window: a pick resets the grid, writes the recipe, recalculates and closes.
    void pick_loads_recipe_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("total");

        // One entry per grid row, in order. A plain "0" is a row that was reset and not written,
        // while "0.00" is a row the recipe wrote with zero; the cream tart's last row shows the
        // difference.
        const QStringList white_bread{u"1000.00"_s, u"620.00"_s, u"20.00"_s, u"2.67"_s, u"0"_s, u"0"_s, u"0"_s};
        const QStringList cream_tart{u"250.00"_s, u"0"_s, u"0"_s, u"0"_s, u"200.00"_s, u"50.00"_s, u"0.00"_s};
        const QStringList wholemeal{u"700.00"_s, u"0"_s, u"14.00"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
        const QStringList defaults_fr{u"supplémentaire 1"_s, u"supplémentaire 2"_s, u"supplémentaire 3"_s};
        const QStringList keys{u"extra 1"_s, u"extra 2"_s, u"extra 3"_s};

        // The total weighs water by its density: 1000 + 620 * 1.03 + 20 + 2.67 = 1661.27. The
        // cream tart gives 250 + 200 + 50 + 0 = 500.0, as the sugar found no row.
        QTest::newRow("NL name is the recipe key") << u"NL"_s << 0 << white_bread << keys << u"1661.27 g"_s;
        QTest::newRow("FR name through the recipe map") << u"FR"_s << 0 << white_bread << defaults_fr << u"1661.27 g"_s;
        QTest::newRow("FR cream") << u"FR"_s << 1 << cream_tart
                                  << QStringList{u"Crème (g)"_s, u"extra 2"_s, u"extra 3"_s} << u"500.0 g"_s;
        // Entries 2 and 3 bear the same name and the load goes by name, so the map decides which
        // recipe comes: 700 + 14 = 714.0.
        QTest::newRow("FR shared name, second entry") << u"FR"_s << 3 << wholemeal << defaults_fr << u"714.0 g"_s;
        // The grid held 999, 5 and 8 before the pick, so zeros prove that the reset happens even
        // when there is nothing to load.
        QTest::newRow("FR name without recipe leaves the grid reset")
            << u"FR"_s << 4 << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s} << defaults_fr
            << u"0.0 g"_s;
    }

    void pick_loads_recipe()
    {
        QFETCH(QString, language);
        QFETCH(int, row);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, names);
        QFETCH(QString, total);

        app_->set_language(language);
        // The old values differ from every expected result, so a row that the pick failed to reset
        // would show up.
        fill_grid();
        QWidget *window = open_window();
        click_row(list_of(window), row);

        QCOMPARE(amount_texts(), amounts);
        QCOMPARE(extra_names(), names);
        QCOMPARE(find<QLineEdit>(root_, u"total_entry"_s)->text(), total);
        // Dropping the last two characters removes the " g": "1661.27 g" becomes "1661.27". After
        // a load the new total starts out equal to the current one.
        QCOMPARE(find<QLineEdit>(root_, u"newtotal_entry"_s)->text(), total.chopped(2));
        // The scripted desktop recorded no call, so the pick went through without involving it.
        QVERIFY(desktop_.calls.isEmpty());
        verify_closed(window);
    }

    // An ingredient that the map from NL lacks is looked up under its own
    // name: only a row that bears that very name takes it.
    void unmapped_ingredient_needs_a_row_of_its_name_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("amounts");

        // The fourth IT row is renamed below to the recipe's own ingredient name, so it takes the
        // 80. In FR the same name matches no row and the amount is dropped without stopping the
        // flour from loading.
        QTest::newRow("IT has a row of that name")
            << u"IT"_s << QStringList{u"100.00"_s, u"0"_s, u"0"_s, u"80.00"_s, u"0"_s, u"0"_s, u"0"_s};
        QTest::newRow("FR has none") << u"FR"_s
                                     << QStringList{u"100.00"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    }

    void unmapped_ingredient_needs_a_row_of_its_name()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, amounts);

        std::vector<QStringList> ingredients = four_ingredients();
        // Index 5 is IT and index 3 the fourth ingredient. The NL list lacks this name, so no map
        // from NL can translate it.
        ingredients[5][3] = u"Zucchero (g)"_s;
        // This replaces the catalogue from init(), so the language must be set and the window
        // opened after it.
        start(make_catalogue(ingredients, {},
            {{{u"Zoet"_s, u"Doux"_s, u"Sweet"_s, u"Süß"_s, u"Dulce"_s, u"Dolce"_s},
                {{u"Bloem (g)"_s, 100}, {u"Zucchero (g)"_s, 80}}}}));
        app_->set_language(language);
        QWidget *window = open_window();
        click_row(list_of(window), 0);

        QCOMPARE(amount_texts(), amounts);
        verify_closed(window);
    }

    void cream_name_falls_back_to_english() { QCOMPARE(cream_name(u"PT"_s), u"Cream (g)"_s); }

    void cancel_and_close_keep_the_grid_data()
    {
        QTest::addColumn<bool>("by_cancel");
        QTest::newRow("Cancel button") << true;
        QTest::newRow("close request") << false;
    }

    void cancel_and_close_keep_the_grid()
    {
        QFETCH(bool, by_cancel);

        fill_grid();
        // Copied before the window opens, so a change made by opening it would be caught too, not
        // just one made by closing it.
        const QStringList amounts = amount_texts();
        const QStringList names = extra_names();
        QWidget *window = open_window();
        if (by_cancel)
            QTest::mouseClick(find<QPushButton>(window, u"recipe_cancel_btn"_s), Qt::LeftButton);
        else
            window->close();

        QCOMPARE(amount_texts(), amounts);
        QCOMPARE(extra_names(), names);
        // 999 + 5 + 8 = 1012.0, the total from fill_grid(), so leaving the window without a pick
        // neither clears nor recalculates it.
        QCOMPARE(find<QLineEdit>(root_, u"total_entry"_s)->text(), u"1012.0 g"_s);
        verify_closed(window);
    }

    void keyboard_move_loads_at_once_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("flour");

        // All three start from the first entry being current but unselected. Down moves to the
        // cream tart with 250 g of flour, and Space selects the white bread where it stands. End
        // reaches "Brioche", which has no recipe, so the flour goes from 999 to the reset value 0.
        QTest::newRow("Down takes the second entry") << int(Qt::Key_Down) << u"250.00"_s;
        QTest::newRow("End takes the last entry") << int(Qt::Key_End) << u"0"_s;
        QTest::newRow("Space takes the first entry") << int(Qt::Key_Space) << u"1000.00"_s;
    }

    void keyboard_move_loads_at_once()
    {
        QFETCH(int, key);
        QFETCH(QString, flour);

        fill_grid();
        QWidget *window = open_window();
        activate_list(window);
        // One key press both moves and selects, which is enough to load and close; no Enter is
        // needed. The list must not be used after this.
        QTest::keyClick(list_of(window), Qt::Key(key));

        QCOMPARE(amount_at(0)->text(), flour);
        verify_closed(window);
    }

    // The list shows 27 lines and no scroll bar; the keyboard reaches the rest.
    void long_list_scrolls_by_wheel_and_keyboard()
    {
        std::vector<FixtureRecipe> recipes;
        for (int i = 1; i <= 40; ++i) {
            QStringList names;
            // Gives names such as "FR 07", padded to two digits. There must be one per language,
            // in the order of LANGUAGES, as the catalogue expects.
            for (const QString &language : LANGUAGES)
                names << u"%1 %2"_s.arg(language).arg(i, 2, 10, QLatin1Char('0'));
            // The flour amount equals the recipe's number, so the grid tells which entry was
            // taken.
            recipes.push_back({names, {{u"Bloem (g)"_s, double(i)}}});
        }
        start(make_catalogue(four_ingredients(), {}, recipes));
        QWidget *window = open_window();
        QListWidget *list = list_of(window);
        QCOMPARE(list->count(), 40);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        // The wheel scrolls the list although no scroll bar shows.
        const QPoint centre = list->viewport()->rect().center();
        // An angle delta of -120 is one notch of an ordinary wheel towards the user, which scrolls
        // down. The event goes to the viewport, where a scroll area receives its wheel input.
        QWheelEvent wheel(QPointF(centre), QPointF(list->viewport()->mapToGlobal(centre)), QPoint(), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
        // How far one notch scrolls depends on the platform and its settings, so only movement is
        // checked.
        QVERIFY(list->verticalScrollBar()->value() > 0);
        // Scrolling must not select, or the wheel would load a recipe and close the window.
        QVERIFY(list->selectedItems().isEmpty());

        activate_list(window);
        // Entry 40 lies beyond the 27 visible lines, and its 40.00 shows that the keyboard can
        // pick it.
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(amount_at(0)->text(), u"40.00"_s);
        verify_closed(window);
    }

    void every_field_is_editable_after_a_pick()
    {
        QWidget *window = open_window();
        // The cream tart is used because it writes the free rows' names as well as amounts, so
        // both kinds of field are tried after being written by code.
        click_row(list_of(window), 1);
        verify_closed(window);

        for (qsizetype i = 0; i < 7; ++i) {
            type_into(amount_at(i), u"12"_s);
            QCOMPARE(amount_at(i)->text(), u"12"_s);
        }
        for (int n = 1; n <= 3; ++n) {
            type_into(extra_name(n), u"Miel"_s);
            QCOMPARE(extra_name(n)->text(), u"Miel"_s);
        }
    }

    // While the window is open every written field ends disabled with the
    // rest of the locked grid, and is editable again once it closes.
    void loading_while_open_keeps_fields_locked()
    {
        QWidget *window = open_window();
        // Called directly because a pick in the list would close the window, and the lock could
        // then not be observed.
        app_->load_recipe(u"Tarte à la crème"_s);

        QCOMPARE(amount_at(0)->text(), u"250.00"_s);
        QCOMPARE(extra_name(1)->text(), u"Crème (g)"_s);
        QVERIFY(window->isVisible());
        verify_locked(true);

        QTest::mouseClick(find<QPushButton>(window, u"recipe_cancel_btn"_s), Qt::LeftButton);
        // Cancel only closes the window; it does not take back what was loaded while it was open.
        QCOMPARE(amount_at(0)->text(), u"250.00"_s);
        verify_closed(window);
    }

    // The formula reads the cream's composition on the row a recipe put it
    // in, whatever name the row shows, until the user makes the row theirs.
    void cream_row_lasts_until_the_user_types_it_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("cream_key"); // afterwards

        QTest::newRow("as loaded") << u"nothing"_s << u"extra 1"_s;
        QTest::newRow("a switch renames the row and keeps it") << u"switch"_s << u"extra 1"_s;
        QTest::newRow("picking the current language keeps it") << u"same language"_s << u"extra 1"_s;
        // The rescale changes the amount from code. Only the user's own typing in the row's name
        // or amount gives up the cream's composition.
        QTest::newRow("a rescale writes its amount and keeps it") << u"rescale"_s << u"extra 1"_s;
        QTest::newRow("typing another free row keeps it") << u"type other row"_s << u"extra 1"_s;
        QTest::newRow("typing its name, even the same") << u"type name"_s << QString();
        QTest::newRow("typing its amount") << u"type amount"_s << QString();
        QTest::newRow("reset") << u"reset"_s << QString();
        QTest::newRow("loading a recipe without cream") << u"load"_s << QString();
    }

    void cream_row_lasts_until_the_user_types_it()
    {
        QFETCH(QString, step);
        QFETCH(QString, cream_key);

        click_row(list_of(open_window()), 1); // the cream tart, in FR
        // Checked first because several rows expect no key at the end, and they would pass for
        // nothing if the cream had never been recorded.
        QCOMPARE(known_extra_keys(), u"extra 1"_s);

        // "nothing" matches none of the branches and goes straight to the check. A new step in the
        // table needs a branch here with exactly the same text.
        if (step == u"switch")
            app_->set_language(u"EN"_s);
        else if (step == u"same language")
            app_->set_language(app_->language);
        else if (step == u"rescale")
            app_->rescale_values(1000.0);
        else if (step == u"type other row")
            type_into(extra_name(2), u"Beurre"_s);
        else if (step == u"type name")
            type_into(extra_name(1), u"Cr"_s);
        else if (step == u"type amount")
            type_into(amount(u"extra 1"_s), u"150"_s);
        else if (step == u"reset")
            QTest::mouseClick(button(u"reset_btn"_s), Qt::LeftButton);
        else if (step == u"load")
            click_row(list_of(open_window()), 0);

        QCOMPARE(known_extra_keys(), cream_key);
    }

    void recipe_kind_follows_the_picked_name_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("kind");
        QTest::newRow("NL key") << u"NL"_s << u"Room taart"_s << u"sweet pastry"_s;
        QTest::newRow("FR name through the recipe map") << u"FR"_s << u"Tarte à la crème"_s << u"sweet pastry"_s;
        QTest::newRow("a recipe without kind") << u"FR"_s << u"Pain blanc"_s << QString();
        QTest::newRow("a name without recipe") << u"FR"_s << u"Brioche"_s << QString();
    }

    void recipe_kind_follows_the_picked_name()
    {
        QFETCH(QString, language);
        QFETCH(QString, selected);
        QFETCH(QString, kind);
        Catalogue catalogue = recipe_catalogue();
        // Kinds are stored under the NL name, so the FR name has to be mapped to "Room taart"
        // first. As this is the only kind the test adds, "Pain blanc" has a recipe but gives an
        // empty kind, just like "Brioche", which has no recipe.
        catalogue.RECIPE_KINDS.insert(u"Room taart"_s, u"sweet pastry"_s);
        QCOMPARE(recipe_kind(catalogue, language, selected), kind);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because a class with Q_OBJECT in a source file must be fully defined before its generated
// code is compiled.
QTEST_MAIN(TestRecipes)
#include "test_recipes.moc"
