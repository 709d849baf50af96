#pragma once

#include "catalogue/catalogue.h"
#include "formula/written_formula.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvalen {

struct DataFileError;

// A baker's formula saved as a small XML document: its name, kind, starter
// hydration, the amount to make, every ingredient row by its name in the
// catalogue's key language (so a formula saved in French opens in German),
// the free rows by name with their make-up when known, and the production
// tab's fields as typed. The README describes the elements.

// Why a formula file could not be opened: a key of formula_text whose text
// takes the detail as %1 (a row's name, a line, ...). The texts of a file
// that is not well-formed take the line as %1 and the column as %2.
struct FormulaFault {
    QString key;
    QString detail;
    qint64 column = 0; // for the texts that take a column
    QString limit{}; // for the texts that take a limit as %2 instead ("4096")
};

// The fault in words, in a language: "it is empty.".
QString formula_fault_text(const QString &language, const FormulaFault &fault);

// The whole message for a file that could not be opened, naming it: "The
// formula file /home/me/pain.xml cannot be opened: it is empty.".
QString formula_file_error(const QString &language, const QString &path, const FormulaFault &fault);

// A file that could not be read as XML, as a fault of the formula's texts:
// not found, not a file, unreadable, empty (saw_element false: nothing but
// blanks, a declaration or comments), not well-formed, its entities beyond
// reason. Every document the program opens says it so.
FormulaFault file_fault_of(const DataFileError &error, bool saw_element);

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
// reader and limits. Never throws: every failure is a fault. A fault names
// an ingredient row by its name in shown_names (the window's language)
// when given, else by its key.
FormulaFileRead read_formula_file(
    const QString &path, const Catalogue &catalogue, const NameList *shown_names = nullptr);

// A one-line text (a name, the kind, a production field) as a formula file
// carries it: each control character, the tab and line breaks included, and
// each character that reorders text on screen (bidi embeddings, overrides,
// isolates and marks) is U+FFFD, as is half a surrogate pair or a
// non-character no XML file can hold. Every text a file gives reads so, and
// is written so, so a name can neither break a line nor turn round.
QString one_line_text(QStringView text);

// Text as an XML attribute value, as one line, escaped: what the program's
// files write for a name.
QString attribute_text(QStringView text);

// The shortest text that reads back as exactly this number.
QString exact_number_text(double value);

// Why a formula cannot be written as a file that opens again, in words the
// user can act on: a text longer than a file carries (detail: the field's
// name in the language, limit: the most characters), a free row without a
// name or two of one name (detail: the name). Nothing when it can.
std::optional<FormulaFault> unwritable_formula(const QString &language, const WrittenFormula &formula);

// Writes the formula to path atomically: an existing file is replaced whole
// or left as it was. Nothing on success, else the reason: what
// unwritable_formula finds, or a figure the file cannot hold (each refused
// before anything is written), or why the write failed, as write_atomically
// says it.
std::optional<QString> write_formula_file(
    const QString &path, const WrittenFormula &formula, const Catalogue &catalogue, const QString &language);

// The file name a formula is offered under: its name with the extension,
// "/" written as "-", the characters one_line_text replaces left out, cut to
// what a file name may hold; empty for a blank name.
QString formula_file_name(const QString &formula_name);

} // namespace corvalen
