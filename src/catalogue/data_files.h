#pragma once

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

// The error text for a file whose reading ran out of memory.
QString out_of_memory_text();

// Runs read(), turning a want of memory into the file's DataFileError, so
// start-up reports it as any other read failure instead of aborting.
template <typename Read> auto reading_file(const char *file_name, Read read)
{
    try {
        return read();
    } catch (const std::bad_alloc &) {
        throw DataFileError(QString::fromLatin1(file_name), out_of_memory_text());
    }
}

// A text from a file's content for an error message: a long one keeps its
// beginning and its end, so a box never has to lay out megabytes.
QString quoted_content(const QString &text);

// The longest name a data file may give, in characters. Names are row
// labels; a longer one is a fault of the file, and stops text gathering
// from growing without bound.
inline constexpr qsizetype LONGEST_NAME = 4096;

} // namespace corvalen
