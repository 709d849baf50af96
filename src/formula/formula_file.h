#pragma once

#include "catalogue/catalogue.h"
#include "formula/written_formula.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvalen {

// A baker's formula saved as a small XML document: its name, kind, starter
// hydration, the amount to make, every ingredient row by its name in the
// catalogue's key language (so a formula saved in French opens in German),
// the free rows by name with their make-up when known, and the production
// tab's fields as typed. The README describes the elements.

// Why a formula file could not be opened: a key of FORMULA_TEXTS whose text
// takes the detail as %1 (a line and column, a row's name, ...).
struct FormulaFault {
    QString key;
    QString detail;
};

struct FormulaFileRead {
    std::optional<FormulaFault> fault; // set exactly when formula is not
    std::optional<WrittenFormula> formula;
    // Rows named by a key this catalogue lacks, in file order: each stands in
    // formula.rows as a free row of that name.
    QStringList unknown_rows;
};

// Reads a formula file from anywhere the user picked, with the data files'
// reader and limits. Never throws: every failure is a fault.
FormulaFileRead read_formula_file(const QString &path, const Catalogue &catalogue);

// Writes the formula to path atomically: an existing file is replaced whole
// or left as it was. Nothing on success, else the system's reason.
std::optional<QString> write_formula_file(
    const QString &path, const WrittenFormula &formula, const Catalogue &catalogue);

// The file name a formula is offered under: its name with the extension.
QString formula_file_name(const QString &formula_name);

} // namespace corvalen
