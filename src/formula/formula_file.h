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
// takes the detail as %1 (a row's name, a line, ...). The texts of a file
// that is not well-formed take the line as %1 and the column as %2.
struct FormulaFault {
    QString key;
    QString detail;
    qint64 column = 0; // for the texts that take a column
};

// The fault in words, in a language: "it is empty.".
QString formula_fault_text(const QString &language, const FormulaFault &fault);

// The whole message for a file that could not be opened, naming it: "The
// formula file /home/me/pain.xml cannot be opened: it is empty.".
QString formula_file_error(const QString &language, const QString &path, const FormulaFault &fault);

// Files larger than this are refused before they are read. A formula of
// every row with long names is a few kilobytes; the room above that is for
// hand-written comments, and the cap ends a huge file at once instead of
// parsing it.
inline constexpr qint64 LARGEST_FORMULA_FILE = 4 * 1024 * 1024;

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
// or left as it was. Nothing on success, else why, as write_atomically says.
std::optional<QString> write_formula_file(
    const QString &path, const WrittenFormula &formula, const Catalogue &catalogue, const QString &language);

// The file name a formula is offered under: its name with the extension,
// "/" written as "-" and NUL left out, cut to what a file name may hold;
// empty for a blank name.
QString formula_file_name(const QString &formula_name);

} // namespace corvalen
