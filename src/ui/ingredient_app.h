#pragma once

#include "catalogue/catalogue.h"
#include "grid/grid_snapshot.h"
#include "ui/app_options.h"
#include "ui/grid_access.h"
#include "widgets/bound_text.h"
#include "widgets/sub_window.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvalen {

class Desktop;
class MultiplicationWindow;
class QtTranslations;
struct Rescale;

// The one controller of the program: owns every control of the main window
// and all run-time state. Its own methods live in ui/; the features live in
// weights/, recipes/, sharing/ and formula/, each defining its methods of
// this class in its own folder, except a feature with a window of its own
// that locks nothing (formula/), which has a desk of its own that reaches
// the grid through GridAccess. The public members are those the program's
// description names and GridAccess's; the rest is private.
class IngredientApp : public GridAccess {
    Q_OBJECT

public:
    IngredientApp(QWidget *root, const Catalogue &catalogue, Desktop &desktop, const AppOptions &options = {});
    ~IngredientApp() override;

    // ---- Catalogue lookups for the current language
    [[nodiscard]] const NameList &get_ingredients() const override;
    [[nodiscard]] const ConversionTable &get_conversions() const override;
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
    [[nodiscard]] GridSnapshot grid_snapshot() const override;

    // ---- Language switching (ui/)
    void on_language_select();
    void set_language(const QString &code);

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

    // ---- The grid as a feature's desk reaches it (ui/, weights/)
    [[nodiscard]] const Catalogue &catalogue() const override;
    [[nodiscard]] const QString &current_language() const override;
    [[nodiscard]] QString dough_kind() const override;
    [[nodiscard]] int fresh_grids() const override { return fresh_grids_; }
    [[nodiscard]] bool is_locked() const override;
    void write_formula(const GridFill &fill) override;
    void write_rescaled(const GridSnapshot &grid, const Rescale &rescale) override;
    void rescale_to(double new_total) override;
    void show_error(const QString &message) const override;
    [[nodiscard]] QWidget *main_window() const override;
    [[nodiscard]] QLineEdit *total_field() const override;
    [[nodiscard]] QList<QLineEdit *> amount_fields() const override;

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

    // ---- Sharing (sharing/)
    [[nodiscard]] QStringList recipe_listing() const;
    [[nodiscard]] QString total_line() const;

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
    QList<QGridLayout *> grid_blocks_; // the grid's rows, in blocks
    // The free rows whose make-up is known (cream a recipe loaded, a row of
    // an opened formula), by key, until their name or amount is typed or the
    // grid is reset; a language switch renames a row and keeps its make-up.
    std::map<QString, Composition> extra_compositions_;
    // The kind of the last loaded recipe ("bread", "choux", ...), empty
    // after a reset: the formula reads hydration only for a dough.
    QString recipe_kind_;
    int fresh_grids_ = 0;
};

} // namespace corvalen
