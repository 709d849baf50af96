#pragma once

#include "catalogue/catalogue.h"
#include "ui/entry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvalen {

class Desktop;
class QtTranslations;

// A text shown by a read-only display: setting it updates the display at once.
class BoundText {
public:
    explicit BoundText(QString initial) : value_(std::move(initial)) { }
    void bind(QLineEdit *display);
    void set(const QString &value);
    [[nodiscard]] const QString &get() const { return value_; }

private:
    QString value_;
    QLineEdit *display_ = nullptr;
};

// The one controller of the program: owns every control of the main window
// and all run-time state. Each subsystem defines its methods in its own
// folder (ui/, weights/, recipes/, sharing/).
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
    // The write rule: every program write into a grid field goes through here.
    void write_field(QLineEdit *field, const QString &text);
    [[nodiscard]] bool sub_window_open() const;
    // A box raised while a sub-window is open belongs above that window.
    [[nodiscard]] QWidget *box_parent() const;

    // ---- Language switching (ui/)
    void on_language_select();
    void set_language(const QString &code);

    // ---- Weights (weights/)
    void calculate_total();
    void rescale_values(double new_total);
    void open_multiplication_window();
    void on_mult_window_close();
    void process_multiplication(QWidget *window);

    // ---- Recipes (recipes/)
    void open_recipe_window();
    void on_recipe_window_close();
    void load_recipe(const QString &selected_recipe);

    // ---- Sharing (sharing/)
    [[nodiscard]] QStringList recipe_listing() const;
    [[nodiscard]] QString total_line() const;
    void generate_pdf();
    void print_document();
    void send_email();

    // ---- State, in the order the constructor sets it
    QWidget *root = nullptr;
    QString language;
    OrderedMap<QString, QLineEdit *> entries; // row key -> amount field
    OrderedMap<QString, QLineEdit *> extraname_entries; // extra key -> name field
    QList<QLabel *> labels;
    BoundText total_var{QStringLiteral("0 g")};
    BoundText newtotal_var{QStringLiteral("0")};
    QPointer<QWidget> recipe_window;
    QPointer<QWidget> mult_window;
    QList<QPushButton *> buttons;
    QComboBox *language_menu = nullptr;

    // ---- Controls of the main window
    QFrame *input_frame = nullptr;
    QFrame *button_frame = nullptr;
    QFrame *total_frame = nullptr;
    QFrame *rescale_frame = nullptr;
    QFrame *language_frame = nullptr;
    QFrame *top_frame = nullptr;
    QLabel *language_label = nullptr;
    QPushButton *mail_btn = nullptr;
    QPushButton *pdf_btn = nullptr;
    QPushButton *print_btn = nullptr;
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

    // ---- Multiplication window controls, rebuilt at each opening
    QList<QLineEdit *> left_entries;
    QList<QLineEdit *> right_entries;
    QLineEdit *multiply_entry = nullptr;
    QLineEdit *divide_entry = nullptr;

private:
    // Locks or unlocks the main window: the buttons, then the selector, the
    // amount fields and the name fields, in that order.
    void set_locked(bool locked);
    void align_grid_columns();
    void set_tab_order();
    void fit_grid_to_screen();
    void fit_grid_width();
    void settle_layout();

    const Catalogue &catalogue_;
    Desktop &desktop_;
    AppOptions options_;
    QtTranslations *translations_ = nullptr;
    QPointer<QWidget> focus_before_lock_;
    QList<QGridLayout *> grid_blocks_; // the grid's rows, in blocks
};

} // namespace corvalen
