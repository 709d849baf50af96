/*
 * Connects the day plan's window with the computing and the files behind it. A change signalled by
 * the window leads through a zero-length timer to refresh_plan, which takes the plan from the
 * window, has worked_plan find a dough for each line and compute, and hands finished texts back to
 * be shown. Three maps share one key, the window's choice for a line. dough_of fills them when it
 * reads a formula file, so it has to run before a file's name or soaker is looked up. Formula
 * paths are absolute while a plan is on screen and relative to the plan once it is saved.
 */
#include "formula/plan_desk.h"

#include "catalogue/languages.h"
#include "formula/formula_file.h"
#include "formula/formula_texts.h"
#include "formula/plan.h"
#include "formula/plan_file.h"
#include "formula/plan_sheet.h"
#include "formula/plan_texts.h"
#include "formula/plan_window.h"
#include "formula/production_sheet.h"
#include "sharing/sheet_delivery.h"
#include "ui/grid_access.h"
#include "widgets/desktop.h"
#include "widgets/placement.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// A folder of formulas is a baker's library, not a file system: the first
// few hundred files are offered.
constexpr int MOST_FORMULA_FILES = 500;

// One decimal and a point in every language, with no grouping: 1234.56 becomes "1234.6". Hydration
// figures go through here too.
QString grams_text(double grams)
{
    return QString::number(grams, 'f', 1);
}

// Days count back from the baking day, so they come as zero or below: 0 and -1 have words of their
// own, and -2 is negated to fill the text with 2.
QString day_text(const QString &language, int day)
{
    if (day == 0)
        return plan_text(language, u"the_day");
    if (day == -1)
        return plan_text(language, u"day_before");
    return plan_text(language, u"days_before").arg(-day);
}

QString step_text(const QString &language, const ScheduledStep &step)
{
    switch (step.step) {
    case Step::LevainStage:
        // Stages count from 0 in the schedule and from 1 on screen: stage 0 is shown as 1.
        return plan_text(language, u"step_levain").arg(step.stage + 1);
    case Step::Preferment:
        return plan_text(language, u"step_preferment");
    case Step::Mixing:
        return plan_text(language, u"step_mixing");
    case Step::Bulk:
        return plan_text(language, u"step_bulk");
    case Step::Dividing:
        return plan_text(language, u"step_dividing");
    case Step::Shaping:
        return plan_text(language, u"step_shaping");
    case Step::Proof:
        return plan_text(language, u"step_proof");
    case Step::Bake:
        return plan_text(language, u"step_bake");
    }
    return {};
}

QString weigh_up_name(const QString &language, const WeighUpRow &row, const Catalogue &catalogue)
{
    switch (row.source) {
    case WeighUpRow::Source::LevainFlour:
        return plan_text(language, u"levain_flour");
    case WeighUpRow::Source::LevainWater:
        return plan_text(language, u"levain_water");
    case WeighUpRow::Source::MotherStarter:
        return plan_text(language, u"mother_starter");
    case WeighUpRow::Source::Ingredient:
        // An ingredient has no fixed text; it leaves the switch to be translated from its
        // key-language name below.
        break;
    }
    const QString shown = translate_name(name_map(catalogue.INGREDIENT_MAPS, KEY_LANGUAGE, language), row.name);
    // A name without a translation is shown as it is held, so a row never loses its label.
    return shown.isEmpty() ? row.name : shown;
}

QString levain_text(const QString &language, const PlanResult &result)
{
    // Written as a negation so that a need that is not a number also ends here, along with zero.
    if (!(result.levain_need > 0.0))
        return {};
    const LevainBuild &levain = result.levain;
    if (!levain.refusal.isEmpty())
        return plan_text(language, levain.refusal);
    // The yield comes from the last stage, so a levain without a refusal must hold at least one
    // stage; back() on an empty list is undefined.
    QStringList lines{
        plan_text(language, u"levain_figures")
            .arg(grams_text(levain.need), grams_text(levain.stages.back().yield), grams_text(levain.kept_back))};
    for (std::size_t s = 0; s < levain.stages.size(); ++s) {
        const LevainStage &stage = levain.stages[s];
        lines << plan_text(language, u"stage_figures")
                     .arg(QString::number(s + 1), grams_text(stage.seed), grams_text(stage.flour),
                         grams_text(stage.water), grams_text(stage.hydration));
    }
    return lines.join(u'\n');
}

// A dough's three columns and one mixer load, as the wall sheet shows them.
PlanSheetTable dough_table(
    const QString &language, const QString &name, const PlanDough &dough, const Catalogue &catalogue)
{
    // The doughs hold their rows under the key language's names.
    const NameMap *names = name_map(catalogue.INGREDIENT_MAPS, KEY_LANGUAGE, language);
    const Production &p = dough.production;
    // Without a division into loads the heading counts the whole dough as one load, while the
    // per-load column below stays empty.
    const int loads = p.loads ? p.loads->loads : 1;
    PlanSheetTable table;
    table.heading = plan_text(language, u"dough_heading").arg(name, grams_text(dough.dough_to_mix)).arg(loads);
    table.headers = {plan_text(language, u"ingredient"), plan_text(language, u"col_overall"),
        plan_text(language, u"col_preferment"), plan_text(language, u"col_final"), plan_text(language, u"per_load")};
    // A soaker's column only where there is one, so each line closes across.
    const bool soaker = p.split.has_soaker();
    // Position 3 lies between the preferment and the final dough. The five columns become six, and
    // the final dough moves from 3 to 4; the rows below must insert at the same position.
    if (soaker)
        table.headers.insert(3, formula_text(language, u"line_soaker"));
    // A figure that does not apply gives an empty cell, which reads differently from a worked 0.0.
    const auto figure = [](const std::optional<double> &grams) { return grams ? grams_text(*grams) : QString(); };
    for (std::size_t i = 0; i < p.split.lines.size(); ++i) {
        const ProductionLine &line = p.split.lines[i];
        QString per_load;
        if (p.loads && i < p.loads->per_load.size() && p.loads->per_load[i].has_value())
            per_load = grams_text(p.loads->per_load[i].value());
        QString shown = production_line_name(line, p.split.kind, language);
        // Only these two kinds can carry a name from the ingredient list. The other lines keep the
        // text that production_line_name gave for the language.
        if (line.kind == ProductionLine::Kind::Row || line.kind == ProductionLine::Kind::Preferment) {
            const QString translated = translate_name(names, shown);
            shown = translated.isEmpty() ? shown : translated;
        }
        table.rows.push_back(
            {shown, figure(line.overall), figure(line.preferment), figure(line.final_dough), per_load});
        if (soaker)
            table.rows.back().insert(3, figure(line.soaker));
    }
    return table;
}

} // namespace

// The grid is also the Qt parent, so the desk is deleted with it and needs no other owner.
PlanDesk::PlanDesk(GridAccess &grid, Desktop &desktop) : QObject(&grid), grid_(grid), desktop_(desktop)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F3), grid_.main_window());
    shortcut->setObjectName(u"plan_shortcut"_s);
    connect(shortcut, &QShortcut::activated, this, &PlanDesk::open_plan_window);
    // The dough names are translated when the list is built, so a new language needs the list
    // built again as well as the figures. With no window open there is nothing to do, since
    // opening one reads the language afresh.
    connect(&grid_, &GridAccess::language_changed, this, [this] {
        if (!plan_window_)
            return;
        plan_window_->update_language(language());
        list_doughs();
        schedule_refresh();
    });
}

const QString &PlanDesk::language() const
{
    return grid_.current_language();
}

void PlanDesk::add_menu_item(QMenu *menu)
{
    QAction *item = menu->addAction(plan_text(language(), u"plan_menu_item"));
    item->setObjectName(u"plan_action"_s);
    connect(item, &QAction::triggered, this, &PlanDesk::open_plan_window);
}

void PlanDesk::open_plan_window()
{
    // There is one window at most. The pointer is a QPointer and the window deletes itself on
    // closing, so after a close this test fails and a new window is built.
    if (plan_window_) {
        plan_window_->raise();
        plan_window_->activateWindow();
        return;
    }
    plan_window_ = new PlanWindow(grid_.main_window());
    plan_window_->setAttribute(Qt::WA_DeleteOnClose);
    plan_window_->update_language(language());
    connect(plan_window_, &PlanWindow::plan_changed, this, &PlanDesk::schedule_refresh);
    connect(plan_window_, &PlanWindow::folder_changed, this, &PlanDesk::list_doughs);
    connect(plan_window_, &PlanWindow::open_requested, this, &PlanDesk::open_plan);
    connect(plan_window_, &PlanWindow::save_requested, this, &PlanDesk::save_plan);
    connect(plan_window_, &PlanWindow::sheet_requested, this, &PlanDesk::deliver_plan_sheet);
    // The first fill is done directly, not through the timer, so the window already holds its
    // doughs and figures when it is shown.
    list_doughs();
    refresh_plan();
    place_beside(plan_window_, grid_.main_window());
    plan_window_->show();
}

// Builds pairs of a shown name and a choice, first the shipped recipes, then the folder's files,
// then the files the plan itself uses. It reads the folder and the plan from the window, so the
// window must be open.
void PlanDesk::list_doughs()
{
    const Catalogue &catalogue = grid_.catalogue();
    std::vector<std::pair<QString, QString>> choices;
    const NameMap *recipe_names = name_map(catalogue.RECIPE_MAPS, KEY_LANGUAGE, language());
    if (const NameList *recipes = catalogue.RECIPE_NAMES.find(KEY_LANGUAGE)) {
        for (const QString &key : *recipes) {
            const QString name = translate_name(recipe_names, key);
            // The choice carries the key and not the translated name, so it stays the same when
            // the language changes.
            choices.emplace_back(name.isEmpty() ? key : name, u"recipe:"_s + key);
        }
    }
    // The folder's formula files that open, by their names and kinds.
    const QString folder = plan_window_->formulas_folder();
    if (!folder.isEmpty()) {
        const QFileInfoList files = QDir(folder).entryInfoList({u"*.xml"_s}, QDir::Files, QDir::Name);
        // A folder that is gone lists no files, so after the message the loop below has nothing to
        // do and the recipes are still offered.
        if (!QFileInfo(folder).isDir())
            desktop_.error(plan_window_, text(language(), u"error_title"_s),
                plan_text(language(), u"error_formulas_folder").arg(folder));
        // The limit counts files looked at, not files accepted: with 600 files, the last 100 by
        // name are not tried even if some of the first 500 do not open.
        for (qsizetype i = 0; i < files.size() && i < MOST_FORMULA_FILES; ++i) {
            PlanLine line;
            line.formula_path = files[i].absoluteFilePath();
            // dough_of comes first because it reads the file and stores its name, which dough_name
            // then finds.
            if (dough_of(line))
                choices.emplace_back(dough_name(line), PlanWindow::choice_of(line));
        }
    }
    // The files of an opened plan stay offered wherever they are.
    for (const PlanLine &line : plan_window_->plan().lines) {
        // A file from the folder that the plan also uses is already in the list under the same
        // choice, and is not added twice.
        const QString choice = PlanWindow::choice_of(line);
        if (!line.formula_path.isEmpty()
            && std::none_of(choices.begin(), choices.end(), [&](const auto &c) { return c.second == choice; }))
            choices.emplace_back(dough_name(line), choice);
    }
    plan_window_->set_dough_choices(choices);
}

// Looks the line up by its choice and reads or builds the dough only the first time. The pointer
// leads into the map, where later insertions do not move it; open_plan may assign a new dough to
// the same entry.
const BakersFormula *PlanDesk::dough_of(const PlanLine &line)
{
    const QString choice = PlanWindow::choice_of(line);
    auto known = doughs_.find(choice);
    if (known == doughs_.end()) {
        std::optional<BakersFormula> dough;
        if (!line.recipe_key.isEmpty()) {
            dough = shipped_dough(grid_.catalogue(), line.recipe_key);
        } else {
            const FormulaFileRead read = read_formula_file(line.formula_path, grid_.catalogue());
            if (read.formula) {
                dough = written_dough(*read.formula, grid_.catalogue());
                soakers_[choice] = read.formula->production.soaker;
                const QString name = read.formula->name.trimmed();
                // A formula without a name goes by its file name less the last suffix:
                // "rye.v2.xml" gives "rye.v2".
                file_names_[choice] = name.isEmpty() ? QFileInfo(line.formula_path).completeBaseName() : name;
            }
        }
        // An empty result is stored too, so a file that gave no dough is not read again at every
        // refresh.
        known = doughs_.emplace(choice, std::move(dough)).first;
    }
    return known->second ? &*known->second : nullptr;
}

// Reads no file itself. A formula whose name has not been stored by dough_of goes by its file
// name.
QString PlanDesk::dough_name(const PlanLine &line) const
{
    if (!line.recipe_key.isEmpty()) {
        const QString name
            = translate_name(name_map(grid_.catalogue().RECIPE_MAPS, KEY_LANGUAGE, language()), line.recipe_key);
        return name.isEmpty() ? line.recipe_key : name;
    }
    const auto known = file_names_.find(PlanWindow::choice_of(line));
    return known != file_names_.end() ? known->second : QFileInfo(line.formula_path).completeBaseName();
}

void PlanDesk::schedule_refresh()
{
    // Edits come in bursts (a plan set, a row added): one refresh for all.
    if (refresh_pending_)
        return;
    refresh_pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so that a change made during the refresh can ask for another
        // one.
        refresh_pending_ = false;
        // The window can be closed between the request and this call.
        if (plan_window_)
            refresh_plan();
    });
}

// Doughs, names and plan lines run in step: index 2 means the third line in all of them, and the
// result is read by the same index. Names are appended, so the list must come in empty.
PlanResult PlanDesk::worked_plan(const Plan &plan, QStringList &names)
{
    std::vector<BakersFormula> doughs;
    Plan worked = plan;
    for (PlanLine &line : worked.lines) {
        const BakersFormula *dough = dough_of(line);
        // A line without a dough still takes its place with an empty formula; leaving it out would
        // shift every later dough onto the wrong line.
        doughs.push_back(dough ? *dough : BakersFormula{});
        names << dough_name(line);
        // The soaker belongs to the formula file and is put into the working copy here, once
        // dough_of above has had the chance to store it.
        if (const auto soaker = soakers_.find(PlanWindow::choice_of(line)); soaker != soakers_.end())
            line.soaker = soaker->second;
    }
    return compute_plan(worked, doughs);
}

void PlanDesk::refresh_plan()
{
    const Plan plan = plan_window_->plan();
    QStringList names;
    const PlanResult result = worked_plan(plan, names);
    const QString &lang = language();
    PlanWindow::Shown shown;
    for (qsizetype i = 0; i < names.size(); ++i)
        shown.line_names << names[i] + u"  "_s + plan.lines[static_cast<std::size_t>(i)].oven_time.trimmed();
    for (const ScheduledStep &step : result.schedule.steps) {
        const ClockTime at = clock_time(step.start);
        // A negative dough index marks a step of the levain, which belongs to no single line; any
        // other index picks the line's name.
        const QString who = step.dough < 0 ? plan_text(lang, u"levain_box") : names[step.dough];
        shown.timeline.push_back({day_text(lang, at.day), at.time, who, step_text(lang, step)});
    }
    // Clashes follow all the steps as rows with only the last cell filled, so they carry no time
    // of their own.
    for (const MixerClash &clash : result.schedule.clashes)
        shown.timeline.push_back({QString(), QString(), QString(),
            plan_text(lang, u"mixer_clash").arg(clash.mixer, names[clash.first], names[clash.second])});
    for (const WeighUpRow &row : result.weigh_up) {
        const QString when = plan_text(lang, row.when == WeighUpRow::When::Evening ? u"when_evening" : u"when_morning");
        shown.weigh_up.push_back(
            {when, weigh_up_name(lang, row, grid_.catalogue()), grams_text(row.units()), grams_text(row.grams)});
    }
    for (std::size_t i = 0; i < result.doughs.size(); ++i) {
        const PlanDough &dough = result.doughs[i];
        const Production &p = dough.production;
        // A dough that could not be worked shows why. One that could may still have a refusal from
        // the clock, which then takes the same cell.
        QString note = dough.ready() ? dough.clock_refusal : dough.refusal;
        note = note.isEmpty() ? QString() : plan_text(lang, note);
        // The water figure needs a worked dough and a temperature with neither a refusal nor
        // anything left unworked; otherwise its cell is empty.
        const bool water = dough.ready() && p.temperature.refusal.isEmpty() && p.temperature.not_worked.isEmpty();
        shown.doughs.push_back(
            {names[static_cast<qsizetype>(i)], dough.ready() ? grams_text(dough.dough_to_mix) : QString(),
                dough.ready() && p.loads ? QString::number(p.loads->loads) : QString(),
                water ? grams_text(p.temperature.water) : QString(),
                dough.takes_levain ? grams_text(dough.levain) : QString(), note});
    }
    shown.levain = levain_text(lang, result);
    plan_window_->show_result(shown);
}

void PlanDesk::open_plan()
{
    const QString folder = plan_folder_.isEmpty() ? QDir::homePath() : plan_folder_;
    const std::optional<QString> path = desktop_.open_file(
        plan_window_, plan_text(language(), u"open_plan_title"), folder, plan_text(language(), u"plan_file_filter"));
    // No path, or an empty one, means nothing was chosen, and the plan stays as it is.
    if (!path || path->isEmpty())
        return;
    PlanFileRead read = read_plan_file(*path, grid_.catalogue());
    if (read.fault) {
        // The plan on screen stays as it was.
        desktop_.error(plan_window_, text(language(), u"error_title"_s), plan_file_error(language(), *path, read));
        return;
    }
    plan_folder_ = QFileInfo(*path).absolutePath();
    Plan plan = std::move(*read.plan);
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        PlanLine &line = plan.lines[i];
        // The file names formulas from its own folder, the window by full path. This comes before
        // choice_of below, so that the dough is stored under the key that later lookups make from
        // the same line.
        if (!line.formula_path.isEmpty())
            line.formula_path = resolved_formula_path(*path, line.formula_path);
        // The doughs come in the order of the lines. Storing them here replaces any dough held
        // under the choice and spares dough_of a second reading.
        doughs_[PlanWindow::choice_of(line)] = std::move(read.doughs[i]);
    }
    // The plan is set before the list is built, because list_doughs takes the plan's own files
    // from the window.
    plan_window_->set_plan(plan);
    list_doughs();
}

void PlanDesk::save_plan()
{
    const QString folder = plan_folder_.isEmpty() ? QDir::homePath() : plan_folder_;
    const std::optional<QString> path = desktop_.save_file(plan_window_, plan_text(language(), u"save_plan_title"),
        QDir(folder).filePath(plan_text(language(), u"plan_default_name")), plan_text(language(), u"plan_file_filter"));
    if (!path || path->isEmpty())
        return;
    // The file names each formula file from where the plan stands.
    Plan plan = plan_window_->plan();
    // Only this copy gets relative paths; the plan in the window keeps its full ones.
    for (PlanLine &line : plan.lines) {
        if (!line.formula_path.isEmpty())
            line.formula_path = relative_formula_path(*path, line.formula_path);
    }
    if (const std::optional<QString> reason = write_plan_file(*path, plan, language())) {
        desktop_.error(plan_window_, text(language(), u"error_title"_s), *path + u'\n' + *reason);
        return;
    }
    // Reached only after a successful write, so a failed save does not change the folder offered
    // next time.
    plan_folder_ = QFileInfo(*path).absolutePath();
}

void PlanDesk::deliver_plan_sheet(bool print)
{
    const Plan plan = plan_window_->plan();
    QStringList names;
    // The window holds only finished texts for its tables. The dough tables need the figures
    // themselves, so the plan is worked again.
    const PlanResult result = worked_plan(plan, names);
    const QString lang = language();
    // The tables as the window shows them, then each dough that stands.
    const PlanWindow::Shown shown = plan_window_->shown();
    std::vector<PlanSheetTable> tables;
    PlanSheetTable timeline{plan_text(lang, u"tab_timeline"),
        {plan_text(lang, u"col_day"), plan_text(lang, u"col_time"), plan_text(lang, u"col_dough"),
            plan_text(lang, u"col_step")},
        {}};
    for (const auto &row : shown.timeline)
        timeline.rows.push_back({row[0], row[1], row[2], row[3]});
    PlanSheetTable weigh_up{plan_text(lang, u"tab_weigh_up"),
        {plan_text(lang, u"col_when"), plan_text(lang, u"ingredient"), plan_text(lang, u"col_amount"),
            plan_text(lang, u"weight")},
        {}};
    for (const auto &row : shown.weigh_up)
        weigh_up.rows.push_back({row[0], row[1], row[2], row[3]});
    tables.push_back(std::move(timeline));
    tables.push_back(std::move(weigh_up));
    for (std::size_t i = 0; i < result.doughs.size(); ++i) {
        // A refused dough has no columns to print and gets no table; the index still counts it, so
        // the names stay with their doughs.
        if (result.doughs[i].ready())
            tables.push_back(dough_table(lang, names[static_cast<qsizetype>(i)], result.doughs[i], grid_.catalogue()));
    }
    // The lambda holds its own copy of the tables, so it does not depend on this method's locals
    // when it is called.
    deliver_sheet(desktop_, plan_window_, lang, print ? SheetDelivery::Print : SheetDelivery::Pdf,
        plan_text(lang, print ? u"plan_sheet_print_prompt" : u"plan_sheet_prompt"),
        [tables](
            const QString &title, QString *error) { return render_pages(plan_sheet_pages(title, tables), error); });
}

} // namespace corvalen
