#pragma once

#include "catalogue/catalogue.h"
#include "grid/grid_snapshot.h"
#include "grid/grid_write.h"

#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace corvalen {

struct Rescale;

// What a feature with a desk of its own reaches of the main window: the grid
// as one value, the writes it makes into it (each through the controller's
// one write rule, then the total shown), the locked state and its signals,
// and the controls where the feature is offered. IngredientApp implements
// it; a desk knows nothing more of the controller.
class GridAccess : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // ---- What the grid holds, in the current language
    [[nodiscard]] virtual const Catalogue &catalogue() const = 0;
    [[nodiscard]] virtual const QString &current_language() const = 0;
    [[nodiscard]] virtual const NameList &get_ingredients() const = 0;
    [[nodiscard]] virtual const ConversionTable &get_conversions() const = 0;
    // Built afresh at each call, never kept.
    [[nodiscard]] virtual GridSnapshot grid_snapshot() const = 0;
    // The kind of the last loaded recipe or opened formula ("bread",
    // "choux", ...); empty after a reset.
    [[nodiscard]] virtual QString dough_kind() const = 0;
    // How many times the grid was cleared for a new dough (a reset, a recipe
    // loaded, a formula opened): what was set for the last dough goes.
    [[nodiscard]] virtual int fresh_grids() const = 0;
    // Locked while a sub-window is open: no write is made then.
    [[nodiscard]] virtual bool is_locked() const = 0;

    // ---- Writes into the grid, by the write rule
    // The rows of a fill, then its free rows' make-up, then the new total.
    virtual void write_formula(const GridFill &fill) = 0;
    // A rescale's amounts, in the order the total adds them, then the total.
    virtual void write_rescaled(const GridSnapshot &grid, const Rescale &rescale) = 0;
    // As the multiplication window rescales: the new total shown, then every
    // amount rescaled to it, or the refusal in a box.
    virtual void rescale_to(double new_total) = 0;
    // The error box of a failure at run time, in the current language.
    virtual void show_error(const QString &message) const = 0;

    // ---- Where a feature is offered
    [[nodiscard]] virtual QWidget *main_window() const = 0;
    [[nodiscard]] virtual QLineEdit *total_field() const = 0;
    // Every amount field, of the ingredient rows and the free rows.
    [[nodiscard]] virtual QList<QLineEdit *> amount_fields() const = 0;

Q_SIGNALS:
    // The main window was locked or unlocked: a feature window that writes
    // into the grid waits while it is locked.
    void locked_changed(bool locked);
    // The language was switched; the controller's texts already follow it.
    void language_changed(const QString &language);
    // A field of the grid, an amount or a free row's name, changed its text:
    // typed or written.
    void grid_changed();
};

} // namespace corvalen
