// The formula desk's formula in percentages: a percentage typed or a row
// added in the formula window, the amount to make, and the formula saved to
// a file and opened again. Every grid write goes through the write rule.

#include "catalogue/numbers.h"
#include "formula/formula_desk.h"
#include "formula/formula_file.h"
#include "formula/formula_window.h"
#include "formula/production_tab.h"
#include "formula/written_formula.h"
#include "ui/grid_access.h"
#include "widgets/desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// Why there are no grams, as its text takes it.
FormulaFault fault_of(const FormulaGrams &grams)
{
    return {grams.refusal, grams.detail, 0, grams.limit};
}

} // namespace

void FormulaDesk::refuse_formula(const QString &key, const QString &detail) const
{
    desktop_.error(formula_window_, text(language(), u"error_title"_s), formula_fault_text(language(), {key, detail}));
}

std::optional<WrittenFormula> FormulaDesk::written_formula() const
{
    const BakersFormula formula = current_formula();
    std::optional<WrittenFormula> written = written_formula_of(formula);
    if (!written || !formula_window_)
        return written;
    written->name = formula_window_->formula_name();
    written->basis = formula_window_->make_basis();
    written->production = formula_window_->production()->input();
    written->production.mixer_capacity = formula_window_->mixer_capacity_text();
    // An empty amount makes what the grid holds now; the order's is its own.
    const QString typed = formula_window_->make_text().trimmed();
    if (written->basis == MakeBasis::Order)
        written->amount = 0.0;
    else if (!typed.isEmpty())
        written->amount = read_number(typed).value_or(std::numeric_limits<double>::quiet_NaN());
    else if (written->basis == MakeBasis::Dough)
        written->amount = formula.dough_weight;
    return written;
}

void FormulaDesk::type_formula_percent(int line, const QString &percent_text)
{
    const BakersFormula formula = current_formula();
    if (line < 0 || static_cast<std::size_t>(line) >= formula.lines.size())
        return;
    const BakersFormula::Line &typed = formula.lines[static_cast<std::size_t>(line)];
    set_formula_percent({typed.position, typed.name, 0.0, typed.composition, typed.extra_key}, percent_text);
}

void FormulaDesk::add_formula_row(const QString &typed_name, const QString &percent_text)
{
    const QString name = typed_name.trimmed();
    if (name.isEmpty()) {
        refuse_formula(u"error_row_name"_s);
        return;
    }
    WrittenRow row{grid_.get_ingredients().indexOf(name), name, 0.0, {}, {}};
    // A name the catalogue lacks is a free row's: the one already named so,
    // else a new one.
    if (row.is_free()) {
        const GridSnapshot grid = grid_.grid_snapshot();
        for (const GridRow &free : grid.rows) {
            if (free.is_extra() && free.name.trimmed() == name)
                row.extra_key = free.extra_key;
        }
        if (const auto known = grid.extra_compositions.find(row.extra_key); known != grid.extra_compositions.end())
            row.composition = known->second;
    }
    set_formula_percent(row, percent_text);
}

bool FormulaDesk::formula_stands(const BakersFormula &formula) const
{
    // A starter hydration that does not read leaves no figure to work from.
    if (formula.finite())
        return true;
    refuse_formula(u"error_starter_hydration"_s);
    return false;
}

void FormulaDesk::set_formula_percent(const WrittenRow &row, const QString &percent_text)
{
    if (grid_.is_locked() || !formula_stands(current_formula()))
        return;
    const std::optional<double> percent = read_number(percent_text);
    std::optional<WrittenFormula> written = written_formula();
    // A grid without flour from the sack has no percentages yet: its first
    // flour row is written alone, and the rows already there stay as they are.
    const bool first_flour = !(current_formula().flour_from_sack > 0.0);
    if (first_flour) {
        written = WrittenFormula{};
        written->basis = formula_window_ ? formula_window_->make_basis() : MakeBasis::Flour;
        written->amount = read_number(formula_window_ ? formula_window_->make_text() : QString())
                              .value_or(std::numeric_limits<double>::quiet_NaN());
        if (formula_window_)
            written->production = formula_window_->production()->input();
    }
    if (!written) {
        refuse_formula(u"error_no_flour"_s);
        return;
    }
    const FormulaEdit edit
        = with_percent(*written, row, percent.value_or(std::numeric_limits<double>::quiet_NaN()), grid_.catalogue());
    if (!edit.refusal.isEmpty()) {
        refuse_formula(edit.refusal);
        return;
    }
    write_formula(edit.formula, first_flour ? FormulaWrite::RowsOnly : FormulaWrite::Edit);
}

void FormulaDesk::make_formula()
{
    if (grid_.is_locked() || !formula_stands(current_formula()))
        return;
    const std::optional<WrittenFormula> written = written_formula();
    if (!written) {
        refuse_formula(u"error_no_flour"_s);
        return;
    }
    write_formula(*written, FormulaWrite::Edit);
}

bool FormulaDesk::write_formula(const WrittenFormula &formula, FormulaWrite how)
{
    if (grid_.is_locked())
        return false;
    const FormulaGrams grams = grams_of(formula, grid_.catalogue());
    if (!grams.refusal.isEmpty()) {
        desktop_.error(
            formula_window_, text(language(), u"error_title"_s), formula_fault_text(language(), fault_of(grams)));
        return false;
    }
    // A formula opened takes a fresh grid: the free rows are all its own.
    GridSnapshot grid = grid_.grid_snapshot();
    if (how == FormulaWrite::Replace) {
        int number = 0;
        for (GridRow &row : grid.rows) {
            row.amount_text = u"0"_s;
            if (row.is_extra())
                row.name = default_extra_name(language(), ++number);
        }
        grid.extra_compositions.clear();
    }
    const FormulaWrites writes = formula_writes(formula, grams.grams, grid, grid_.get_conversions());
    if (!writes.refusal.isEmpty()) {
        refuse_formula(writes.refusal, writes.detail);
        return false;
    }
    GridFill fill{how == FormulaWrite::Replace, formula.kind, {}, writes.extra_compositions};
    for (const GridWrite &write : writes.writes) {
        // Rows the formula leaves out are not the first flour's to clear.
        if (how == FormulaWrite::RowsOnly && write.amount == u"0"_s && write.extra_name.isEmpty())
            continue;
        fill.writes.push_back(write);
    }
    grid_.write_formula(fill);
    return true;
}

QString FormulaDesk::formula_folder() const
{
    // The folder of the last formula this run, else the documents, else home.
    if (!formula_folder_.isEmpty() && QDir(formula_folder_).exists())
        return formula_folder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void FormulaDesk::save_formula()
{
    if (!formula_stands(current_formula()))
        return;
    std::optional<WrittenFormula> written = written_formula();
    if (!written) {
        refuse_formula(u"error_save_no_flour"_s);
        return;
    }
    // The file keeps the figures as a baker typed them, not the grid's
    // rounding of grams.
    for (WrittenRow &row : written->rows)
        row.percent = percent_as_written(row.percent);
    if (!(written->starter_hydration >= 0.0) || !std::isfinite(written->starter_hydration)) {
        refuse_formula(u"error_starter_hydration"_s);
        return;
    }
    // Only a formula that can be made is saved: the file must open again.
    if (const FormulaGrams grams = grams_of(*written, grid_.catalogue()); !grams.refusal.isEmpty()) {
        desktop_.error(
            formula_window_, text(language(), u"error_title"_s), formula_fault_text(language(), fault_of(grams)));
        return;
    }
    if (const std::optional<FormulaFault> fault = unwritable_formula(language(), *written)) {
        desktop_.error(formula_window_, text(language(), u"error_title"_s), formula_fault_text(language(), *fault));
        return;
    }
    const QString folder = formula_folder();
    const QString name = written->name.trimmed().isEmpty() ? formula_text(language(), u"formula_default_name")
                                                           : written->name.trimmed();
    const std::optional<QString> path = desktop_.save_file(formula_window_, formula_text(language(), u"save_title"),
        QDir(folder).filePath(formula_file_name(name)), formula_text(language(), u"file_filter"));
    if (!path || path->isEmpty())
        return;
    if (written->name.trimmed().isEmpty())
        written->name = QFileInfo(*path).completeBaseName();
    attach_prices(*written);
    attach_free_row_labels(*written);
    if (const std::optional<QString> reason = write_formula_file(*path, *written, grid_.catalogue(), language())) {
        desktop_.error(formula_window_, text(language(), u"error_title"_s), *path + u'\n' + *reason);
        return;
    }
    formula_folder_ = QFileInfo(*path).absolutePath();
    desktop_.info(formula_window_, formula_text(language(), u"save_title"),
        formula_text(language(), u"formula_saved") + u'\n' + *path);
}

void FormulaDesk::open_formula()
{
    if (grid_.is_locked())
        return;
    const QString folder = formula_folder();
    const std::optional<QString> path = desktop_.open_file(
        formula_window_, formula_text(language(), u"open_title"), folder, formula_text(language(), u"file_filter"));
    if (!path || path->isEmpty())
        return;
    const auto refuse_file = [this, &path](const FormulaFault &fault) {
        desktop_.error(
            formula_window_, text(language(), u"error_title"_s), *path + u'\n' + formula_fault_text(language(), fault));
    };
    const FormulaFileRead read = read_formula_file(*path, grid_.catalogue(), &grid_.get_ingredients());
    if (read.fault) {
        desktop_.error(
            formula_window_, text(language(), u"error_title"_s), formula_file_error(language(), *path, *read.fault));
        return;
    }
    // Every free row needs a row of the grid; a row the catalogue lacks is
    // offered as one.
    qsizetype free_rows = 0;
    for (const WrittenRow &row : read.formula->rows) {
        if (row.is_free() && ++free_rows > EXTRA_INGREDIENTS.size()) {
            refuse_file({u"error_no_free_row"_s, row.name});
            return;
        }
    }
    if (!read.unknown_rows.isEmpty()
        && !desktop_.ask_yes_no(formula_window_, formula_text(language(), u"open_title"),
            formula_fault_text(language(), {u"unknown_rows"_s, read.unknown_rows.join(u", "_s)})))
        return;
    std::optional<WrittenFormula> formula = on_flour_basis(*read.formula, grid_.catalogue());
    if (!formula) {
        refuse_file({u"error_file_no_flour"_s, {}});
        return;
    }
    // A file that gives no amount to make is made at the window's amount,
    // else at the grid's, else at 1 kg of flour.
    if (formula->basis != MakeBasis::Order && !(formula->amount > 0.0)) {
        const BakersFormula current = current_formula();
        const double typed = formula_window_ ? read_number(formula_window_->make_text()).value_or(0.0) : 0.0;
        const double held = formula->basis == MakeBasis::Flour ? current.total_flour : current.dough_weight;
        if (typed > 0.0 && std::isfinite(typed))
            formula->amount = typed;
        else if (held > 0.0 && std::isfinite(held))
            formula->amount = held;
        else
            std::tie(formula->basis, formula->amount) = std::pair(MakeBasis::Flour, 1000.0);
    }
    // A figure no dough has is the file's fault, and said with its name,
    // each row named in the window's language().
    const NameList &names = grid_.get_ingredients();
    for (WrittenRow &row : formula->rows) {
        if (!row.is_free() && row.position < names.size())
            row.name = names[row.position];
    }
    if (const FormulaGrams grams = grams_of(*formula, grid_.catalogue()); !grams.refusal.isEmpty()) {
        refuse_file(fault_of(grams));
        return;
    }
    if (!write_formula(*formula, FormulaWrite::Replace))
        return;
    take_prices(*formula);
    take_free_row_labels(*formula);
    formula_folder_ = QFileInfo(*path).absolutePath();
    if (!formula_window_)
        return;
    // The window first sees the new grid: a starter row that comes or goes
    // there resets the pre-ferment fields, which must then take the file's.
    refresh_formula();
    formula_window_->show_settings(*formula);
}

} // namespace corvalen
