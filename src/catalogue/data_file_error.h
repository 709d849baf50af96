#pragma once

#include <QString>

#include <stdexcept>

namespace corvalen {

// A data file that could not be read. The entry shows message() in English
// and ends the program. The error text is used whole: whoever builds it cuts
// what came from the file's content (quoted_content), never a path.
struct DataFileError : std::runtime_error {
    // What went wrong, for a caller that words the failure itself (a file
    // the user opened is reported in the interface's language).
    enum class Kind {
        Content, // the document is well-formed; a reader refused what it says
        NotFound,
        Directory,
        NotRegular, // a FIFO, a device, a socket
        Unreadable, // the system refused to open or read it: error_number says why
        NotWellFormed, // line and column say where
        NoElement, // not well-formed: the document ended before its root closed, or had none
        EntityLimit, // not well-formed: its entities expand past the guard's limit
        OutOfMemory,
    };

    DataFileError(QString file_name, QString error_text, Kind what_kind = Kind::Content);
    [[nodiscard]] QString message() const;

    QString file; // bare name, such as Corvalen1.xml
    QString error; // what went wrong, the "{error}" of the message
    Kind kind = Kind::Content;
    qint64 line = 0; // where the parser stopped, for the kinds of a document not well-formed
    qint64 column = 0;
    int error_number = 0; // errno, for Unreadable
};

// The error text for a file whose reading ran out of memory.
QString out_of_memory_text();

// Runs work() on the file (its reading, or building tables from it),
// turning a want of memory into the file's DataFileError, so start-up
// reports it as any other read failure instead of aborting.
template <typename Work> auto reading_file(const char *file_name, Work work)
{
    try {
        return work();
    } catch (const std::bad_alloc &) {
        throw DataFileError(QString::fromLatin1(file_name), out_of_memory_text(), DataFileError::Kind::OutOfMemory);
    }
}

// A text from a file's content for an error message: a long one keeps its
// beginning and its end, so a box never has to lay out megabytes.
QString quoted_content(const QString &text);

} // namespace corvalen
