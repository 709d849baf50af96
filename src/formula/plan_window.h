#pragma once

#include "formula/plan.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace corvalen {

// The day's plan beside the calculator: the doughs of the day in a list, the
// one picked in an editor (its dough, its products, the order's loss, its
// mixer, oven time, pre-ferment, temperatures and stage times), the levain
// built for all of them, and the day worked out in three tables: the
// timeline, the weigh-up and each dough's figures. It holds the plan as
// typed and reports every edit; its desk works the figures out.
class PlanWindow : public QWidget {
    Q_OBJECT

public:
    explicit PlanWindow(QWidget *main_window);

    void update_language(const QString &language);
    // The doughs the editor offers: each its text and its choice ("recipe:"
    // and a recipe key, or "file:" and a formula file's path).
    void set_dough_choices(const std::vector<std::pair<QString, QString>> &choices);
    // The plan as typed; a line's formula path is the file's whole path.
    [[nodiscard]] Plan plan() const;
    void set_plan(const Plan &plan);
    [[nodiscard]] QString formulas_folder() const;

    // What the desk worked out, in words: each line's name in the list, the
    // three tables and the levain's figures.
    struct Shown {
        QStringList line_names;
        std::vector<std::array<QString, 4>> timeline; // day, time, dough, step
        std::vector<std::array<QString, 4>> weigh_up; // when, ingredient, amount in its unit, grams
        std::vector<std::array<QString, 6>> doughs; // dough, to mix, loads, water, levain, note
        QString levain;
    };
    void show_result(const Shown &shown);
    // What it shows now.
    [[nodiscard]] const Shown &shown() const { return shown_; }

    // A line's dough choice as the editor keeps it.
    static QString choice_of(const PlanLine &line);

Q_SIGNALS:
    void plan_changed();
    void folder_changed();
    void open_requested();
    void save_requested();
    // The plan sheet, saved as a PDF or printed.
    void sheet_requested(bool print);

private:
    struct Field {
        QLabel *label = nullptr;
        QLineEdit *entry = nullptr;
        QString key;
    };
    QGridLayout *add_group(QGroupBox *&box, const QString &name, QVBoxLayout *column);
    Field add_field(QGridLayout *grid, const QString &key, const QString &name);
    void build_buttons(QVBoxLayout *column);
    void build_editor(QVBoxLayout *column);
    void build_products(QVBoxLayout *column);
    void build_times(QVBoxLayout *column);
    void build_levain(QVBoxLayout *column);
    void build_results(QVBoxLayout *column);
    void connect_edits();

    void add_line();
    void remove_line();
    void add_product();
    void remove_product();
    void pick_line(int row);
    // The editor's fields into the picked line, then the plan reported.
    void take_edit();
    void show_line(const PlanLine &line);
    [[nodiscard]] PlanLine line_of_editor() const;
    void name_seed(Preferment kind);

    QString language_;
    Shown shown_;
    std::vector<PlanLine> lines_;
    LevainInput levain_;
    bool showing_ = false; // the fields are being filled, not typed

    QLineEdit *formulas_folder_entry_ = nullptr;
    QLabel *formulas_folder_label_ = nullptr;
    QPushButton *add_line_btn_ = nullptr;
    QPushButton *remove_line_btn_ = nullptr;
    QPushButton *open_plan_btn_ = nullptr;
    QPushButton *save_plan_btn_ = nullptr;
    QPushButton *save_sheet_btn_ = nullptr;
    QPushButton *print_sheet_btn_ = nullptr;
    QListWidget *lines_list_ = nullptr;

    QGroupBox *line_box_ = nullptr;
    QLabel *dough_label_ = nullptr;
    QComboBox *dough_menu_ = nullptr;
    QLabel *preferment_label_ = nullptr;
    QComboBox *preferment_menu_ = nullptr;
    Field dividing_loss_;
    Field mixer_;
    Field mixer_capacity_;
    Field oven_time_;
    Field share_;
    Field preferment_hydration_;
    Field seed_;
    Field desired_temperature_;
    Field flour_temperature_;
    Field room_temperature_;
    Field preferment_temperature_;
    Field friction_;
    Field tap_temperature_;
    QTableWidget *products_table_ = nullptr;
    QPushButton *add_product_btn_ = nullptr;
    QPushButton *remove_product_btn_ = nullptr;

    QGroupBox *times_box_ = nullptr;
    Field mixing_time_;
    Field bulk_time_;
    Field dividing_time_;
    Field shaping_time_;
    Field proof_time_;
    Field bake_time_;
    Field preferment_hours_;

    QGroupBox *levain_box_ = nullptr;
    Field overage_;
    Field mother_hydration_;
    QCheckBox *keep_back_check_ = nullptr;
    std::array<QLabel *, LARGEST_LEVAIN_STAGES> stage_labels_{};
    // Per stage: seed, flour, water, hours, temperature.
    std::array<std::array<QLineEdit *, 5>, LARGEST_LEVAIN_STAGES> stage_entries_{};
    QLabel *levain_label_ = nullptr;

    QTabWidget *results_tabs_ = nullptr;
    QTableWidget *timeline_table_ = nullptr;
    QTableWidget *weigh_up_table_ = nullptr;
    QTableWidget *doughs_table_ = nullptr;
};

} // namespace corvalen
