#pragma once

#include "catalogue/conversion_table.h"
#include "catalogue/name_maps.h"
#include "catalogue/normalize.h"
#include "catalogue/tables.h"

#include <QString>

#include <stdexcept>

namespace corvalen {

inline constexpr auto INGREDIENT_FILE = "Corvalen1.xml";
inline constexpr auto RECIPE_FILE = "Corvalen2.xml";
inline constexpr auto CONVERSION_FILE = "Corvalen3.xml";

// A data file that could not be read. The entry shows message() in English
// and ends the program. The error text is used whole: whoever builds it cuts
// what came from the file's content (quoted_content), never a path.
struct DataFileError : std::runtime_error {
    DataFileError(QString file_name, QString error_text);
    [[nodiscard]] QString message() const;

    QString file; // bare name, such as Corvalen1.xml
    QString error; // what went wrong, the "{error}" of the message
};

// A text from a file's content for an error message: a long one keeps its
// beginning and its end, so a box never has to lay out megabytes.
QString quoted_content(const QString &text);

// The longest name a data file may give (in UTF-16 code units). Names are
// row labels; a longer one is a fault of the file, and stops text gathering
// from growing without bound.
inline constexpr qsizetype LONGEST_NAME = 4096;

} // namespace corvalen
