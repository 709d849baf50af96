#pragma once

#include "catalogue/catalogue.h"
#include "grid/grid_snapshot.h"
#include "ui/app_options.h"
#include "widgets/bound_text.h"
#include "widgets/sub_window.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvalen {

class Desktop;
class FormulaWindow;
struct BakersFormula;
class MultiplicationWindow;
class QtTranslations;
struct Rescale;
struct WrittenFormula;
struct WrittenRow;

// The one controller of the program: owns every control of the main window
// and all run-time state. Each subsystem defines its methods in its own
// folder (ui/, weights/, recipes/, sharing/). The public members are those
// the program's description names; the rest is private.
class IngredientApp : public QObject {
    Q_OBJECT

public:
    IngredientApp(QWidget *root, const Catalogue &catalogue, Desktop &desktop, const AppOptions &options = {});
    ~IngredientApp() override;

    // ---- Catalogue lookups for the current language
    [[nodiscard]] const NameList &get_ingredients() const;
    [[nodiscard]] const ConversionTable &get_conversions() const;
    [[nodiscard]] const NameList &get_recipe_names() const;

    // ---- Main window (ui/)
    void update_language();
    void create_language_menu();
    void create_input_fields();
    void create_recipe_section();
    void create_total_display();
    void create_rescale_section();
    void check_and_install_libraries(QWidget *window);

    // ---- Ingredient grid and locked state (ui/)
    void reset_values();
    void disable_ui_elements();
    void enable_ui_elements();
    // The grid as it stands, for every reader of its rows: built afresh at
    // each call, never kept.
    [[nodiscard]] GridSnapshot grid_snapshot() const;

    // ---- Language switching (ui/)
    void on_language_select();
    void set_language(const QString &code);

    // ---- Baker's formula (formula/): a window of its own, beside the
    // calculator; F2, or the menu of the total and of every amount field.
    void open_formula_window();

    // ---- Weights (weights/)
    void calculate_total();
    void rescale_values(double new_total);
    void open_multiplication_window();
    void on_mult_window_close();
    void process_multiplication(MultiplicationWindow *window);

    // ---- Recipes (recipes/)
    void open_recipe_window();
    void on_recipe_window_close();
    void load_recipe(const QString &selected_recipe);

    // ---- Sharing (sharing/)
    void generate_pdf();
    void print_document();
    void send_email();

Q_SIGNALS:
    // The main window was locked or unlocked: a feature window that writes
    // into the grid waits while it is locked.
    void locked_changed(bool locked);
    // The language was switched; the controller's texts already follow it.
    void language_changed(const QString &language);

public:
    // ---- State, in the order the constructor sets it
    QWidget *root = nullptr;
    QString language;
    OrderedMap<QString, QLineEdit *> entries; // row key -> amount field
    OrderedMap<QString, QLineEdit *> extraname_entries; // extra key -> name field
    QList<QLabel *> labels;
    BoundText total_var{QStringLiteral("0 g")};
    BoundText newtotal_var{QStringLiteral("0")};
    QPointer<SubWindow> recipe_window; // held by the base: the controller knows no feature window
    QPointer<SubWindow> mult_window;
    QList<QPushButton *> buttons;
    QComboBox *language_menu = nullptr;

    // ---- Controls of the main window
    QFrame *input_frame = nullptr;
    QFrame *button_frame = nullptr;
    QFrame *total_frame = nullptr;
    QFrame *rescale_frame = nullptr;
    QFrame *top_frame = nullptr;
    QLabel *language_label = nullptr;
    QPushButton *close_btn = nullptr;
    QLabel *recipe_label = nullptr;
    QPushButton *choose_btn = nullptr;
    QPushButton *calc_btn = nullptr;
    QPushButton *reset_btn = nullptr;
    QLabel *total_label = nullptr;
    QLineEdit *total_entry = nullptr;
    QLabel *newtotal_label = nullptr;
    QLineEdit *newtotal_entry = nullptr;
    QPushButton *rescale_btn = nullptr;

private:
    // ---- Grid (ui/)
    // The amount field of a row key; null when the grid has no such row.
    [[nodiscard]] QLineEdit *amount_field(const QString &row_key) const;
    // The write rule: every program write into a grid field goes through here.
    void write_field(QLineEdit *field, const QString &text);
    // Each free row's default name in the current language, by the write rule.
    void write_default_extra_names();
    // Locks or unlocks the main window: the buttons, then the selector, the
    // amount fields and the name fields, in that order.
    void set_locked(bool locked);
    [[nodiscard]] bool sub_window_open() const;
    // A box raised while a sub-window is open belongs above that window.
    [[nodiscard]] QWidget *box_parent() const;
    // The error box of a failure at run time, in the current language.
    void show_error(const QString &message) const;

    // ---- Sub-windows: the main window is locked exactly while one is open,
    // and its handle is set exactly that long.
    // A fresh window, or nothing when one is open already (it is raised).
    template <typename Window, typename... Args>
    Window *open_sub_window(QPointer<SubWindow> &handle, const Args &...args)
    {
        if (handle) {
            handle->raise_above_others();
            return nullptr;
        }
        disable_ui_elements();
        auto *window = new Window(root, args...);
        handle = window;
        return window;
    }
    // Destroys the open window, clears its handle, then unlocks.
    void close_sub_window(QPointer<SubWindow> &handle);

    // ---- Weights (weights/)
    // Writes a rescale's amounts into the grid by the write rule, in the
    // order the total adds them, then shows the new total.
    void write_rescaled(const GridSnapshot &grid, const Rescale &rescale);

    // ---- Sharing (sharing/)
    [[nodiscard]] QStringList recipe_listing() const;
    [[nodiscard]] QString total_line() const;

    // ---- Baker's formula (formula/)
    void install_formula_access();
    void update_formula_hint();
    void schedule_formula_refresh();
    void refresh_formula();
    [[nodiscard]] BakersFormula current_formula() const;
    void scale_to_flour(const QString &flour_text);
    void deliver_production_sheet(bool print);

    // ---- The formula in percentages and its file (formula/)
    // The grid's formula with the window's name, amount to make and
    // production settings; nothing for a grid without flour.
    [[nodiscard]] std::optional<WrittenFormula> written_formula() const;
    void type_formula_percent(int line, const QString &percent_text);
    void add_formula_row(const QString &typed_name, const QString &percent_text);
    void set_formula_percent(const WrittenRow &row, const QString &percent_text);
    void make_formula();
    void save_formula();
    void open_formula();
    // Where the file dialogs start: the last formula's folder this run, else
    // the documents folder, else home.
    [[nodiscard]] QString formula_folder() const;
    // Edit: the formula's rows and "0" into rows it left; RowsOnly: its rows
    // alone; Replace: a reset grid, then its rows, its kind and free rows.
    enum class FormulaWrite { Edit, RowsOnly, Replace };
    // Writes the formula's grams at its amount to make; false when refused.
    bool write_formula(const WrittenFormula &formula, FormulaWrite how);
    void refuse_formula(const QString &key, const QString &detail = {}) const;
    // False, with its box, for a formula whose figures do not stand.
    [[nodiscard]] bool formula_stands(const BakersFormula &formula) const;

    // ---- Layout (ui/)
    void align_grid_columns();
    void set_tab_order();
    void fit_grid_to_screen();
    void fit_grid_width();
    void settle_layout();

    QFrame *language_frame = nullptr;
    QPushButton *mail_btn = nullptr;
    QPushButton *pdf_btn = nullptr;
    QPushButton *print_btn = nullptr;

    const Catalogue &catalogue_;
    Desktop &desktop_;
    AppOptions options_;
    QtTranslations *translations_ = nullptr;
    QPointer<QWidget> focus_before_lock_;
    QPointer<FormulaWindow> formula_window_;
    bool formula_refresh_pending_ = false;
    QString formula_folder_; // where the last formula was saved or opened, this run only
    QList<QGridLayout *> grid_blocks_; // the grid's rows, in blocks
    // The free rows whose make-up is known (cream a recipe loaded, a row of
    // an opened formula), by key, until their name or amount is typed or the
    // grid is reset; a language switch renames a row and keeps its make-up.
    std::map<QString, Composition> extra_compositions_;
    // The kind of the last loaded recipe ("bread", "choux", ...), empty
    // after a reset: the formula reads hydration only for a dough.
    QString recipe_kind_;
};

} // namespace corvalen
