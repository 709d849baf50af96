#pragma once

#include "formula/bakers_formula.h"
#include "formula/production.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

class QMenu;

namespace corvalen {

class Desktop;
class GridAccess;
class PlanWindow;
struct Plan;
struct PlanLine;
struct PlanResult;

// The day's plan's desk: its window beside the calculator (F3, or the menu
// of the total and of every amount field), the doughs it offers (the
// shipped recipes and the formula files of one folder), the figures worked
// out on every edit, and the plan file. It locks nothing and writes nothing
// into the grid; of the main window it reads the language alone.
class PlanDesk : public QObject {
    Q_OBJECT

public:
    PlanDesk(GridAccess &grid, Desktop &desktop);

    void open_plan_window();
    // The plan's item in a field's menu.
    void add_menu_item(QMenu *menu);

private:
    [[nodiscard]] const QString &language() const;
    void list_doughs();
    void schedule_refresh();
    void refresh_plan();
    // The plan worked out with each line's dough, and each line's name.
    PlanResult worked_plan(const Plan &plan, QStringList &names);
    // The dough of a line: a shipped recipe, or its formula file, read once
    // this run; nothing for a file that cannot be read.
    [[nodiscard]] const BakersFormula *dough_of(const PlanLine &line);
    [[nodiscard]] QString dough_name(const PlanLine &line) const;
    void open_plan();
    void save_plan();
    // The plan sheet: the timeline, the weigh-up, and each dough's three
    // columns with its loads.
    void deliver_plan_sheet(bool print);

    GridAccess &grid_;
    Desktop &desktop_;
    QPointer<PlanWindow> plan_window_;
    bool refresh_pending_ = false;
    // The doughs read this run, by the window's choice, and each file's name.
    std::map<QString, std::optional<BakersFormula>> doughs_;
    std::map<QString, QString> file_names_;
    std::map<QString, SoakerInput> soakers_; // a formula file's soaker goes with its dough
    QString plan_folder_; // where the last plan was saved or opened, this run only
};

} // namespace corvalen
