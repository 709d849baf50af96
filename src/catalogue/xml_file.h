#pragma once

#include "catalogue/data_file_error.h"
#include "catalogue/xml_handler.h"

#include <QString>

#include <exception>
#include <optional>

struct XML_ParserStruct;

namespace corvalen {

// One data file: opened by its path, then walked from start to end by expat,
// fed in pieces. Opening refuses anything but a regular file and never
// blocks on a FIFO. read() throws DataFileError for a file that cannot be
// read, for a document that is not well-formed ("Parse error: line L,
// column C: ..."), and, once the whole document proved well-formed, for the
// first fault that a reader found in its content.
class XmlFile {
public:
    XmlFile(const QString &data_dir, const char *file_name);
    // Any file, such as one the user picked; its errors name its file name.
    explicit XmlFile(const QString &path);
    ~XmlFile();
    XmlFile(const XmlFile &) = delete;
    XmlFile &operator=(const XmlFile &) = delete;

    // Walks the whole file, handing its elements to the handler.
    void read(XmlHandler &handler);

    // Character data reaches the handler only while this is on; text of an
    // element that is not used is never gathered.
    void gather_text(bool on) { gathering_ = on; }
    // Remembers the first fault in the content.
    void fault(const QString &what);
    // The line of the tag being handled.
    [[nodiscard]] qint64 line() const;
    [[nodiscard]] const QString &file_name() const { return file_name_; }
    // The size of the file as opened, in bytes.
    [[nodiscard]] qint64 size() const { return size_; }

private:
    // The failure for a read that failed, with the system's reason.
    [[nodiscard]] DataFileError read_error() const;
    // Throws the parse error, or what a handler threw, after a parse call.
    void check(int status) const;
    // Feeds the file to the parser as it is, in pieces.
    void parse_in_pieces();
    // Feeds the file to the parser decoded from an encoding expat cannot
    // read (UTF-32, windows-1252, ...), as UTF-8, in pieces.
    void parse_decoded(const QByteArray &encoding);

    QString file_name_;
    QString path_;
    int fd_ = -1;
    qint64 size_ = 0;
    XML_ParserStruct *parser_ = nullptr;
    XmlHandler *handler_ = nullptr;
    bool gathering_ = false;
    int depth_ = 0;
    quint64 events_ = 0; // elements and character data handed on so far
    std::exception_ptr handler_failure_; // kept from crossing the parser's C frames
    std::optional<QString> fault_;

    friend struct XmlCallbacks;
};

// Reads a data file into a new Reader(XmlFile &) and returns its take().
// A want of memory is the file's DataFileError, as any other failure.
template <typename Reader> auto read_xml_file(const QString &data_dir, const char *file_name)
{
    return reading_file(file_name, [&] {
        XmlFile file(data_dir, file_name);
        Reader reader(file);
        file.read(reader);
        return reader.take();
    });
}

} // namespace corvalen
