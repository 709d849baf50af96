#pragma once

#include <QString>

#include <optional>
#include <string_view>

struct XML_ParserStruct;

namespace corvalen {

// The attributes of a start tag as the parser gives them: UTF-8 names and
// values, read in place.
class XmlAttributes {
public:
    explicit XmlAttributes(const char **pairs) : pairs_(pairs) { }
    // The value of the attribute with exactly this name and no namespace, or
    // nullptr when the tag has none.
    [[nodiscard]] const char *value(const char *name) const;
    // Every name and value in turn, in document order, then nullptr.
    [[nodiscard]] const char *const *pairs() const { return pairs_; }

private:
    const char **pairs_;
};

// What a reader does with a file's elements. Depth 1 is the root element.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // name is the element's name; an element in a namespace never equals a
    // plain name ("ingredient"), whatever its prefix.
    virtual void start_element(int depth, const char *name, const XmlAttributes &attributes) = 0;
    virtual void end_element(int depth) = 0;
    // Character data, in pieces, only while gathering is on (see XmlFile).
    virtual void characters(std::string_view utf8) = 0;
};

class QuickXmlScanner;

// One data file: opened by its path, then walked from start to end.
// Opening refuses anything but a regular file and never blocks on a FIFO.
// Throws DataFileError for a file that cannot be opened or read, for a
// document that is not well-formed ("Parse error: line L, column C: ..."),
// and, once the whole document proved well-formed, for the first fault that
// a reader found in its content. read_xml_file below is the way to use it.
class XmlFile {
public:
    XmlFile(const QString &data_dir, const char *file_name);
    ~XmlFile();
    XmlFile(const XmlFile &) = delete;
    XmlFile &operator=(const XmlFile &) = delete;

    // Walks the file with the quick scanner. False when the document is not
    // of the plain form it reads: the handler saw part of it, and the file
    // is to be read again with read() and a new handler.
    [[nodiscard]] bool read_quickly(XmlHandler &handler);
    // Walks the whole file with expat.
    void read(XmlHandler &handler);

    // Character data reaches the handler only while this is on; text of an
    // element that is not used is never gathered.
    void gather_text(bool on);
    // Remembers the first fault in the content.
    void fault(const QString &what);
    // The line of the tag being handled.
    [[nodiscard]] qint64 line() const;
    [[nodiscard]] const QString &file_name() const { return file_name_; }
    // The file's size when it was opened, for readers to size their lists.
    [[nodiscard]] qint64 size() const { return size_; }

private:
    QString file_name_;
    QString path_;
    int fd_ = -1;
    qint64 size_ = 0;
    XML_ParserStruct *parser_ = nullptr;
    const QuickXmlScanner *scanner_ = nullptr; // while read_quickly runs
    XmlHandler *handler_ = nullptr;
    bool gathering_ = false;
    int depth_ = 0;
    quint64 events_ = 0; // elements started and ended so far
    std::optional<QString> fault_;

    friend struct XmlCallbacks;
};

// Reads a data file into a new Reader(XmlFile &) and returns its take().
// A document the quick scanner declines is read again by expat, into a
// second new Reader.
template <typename Reader> auto read_xml_file(const QString &data_dir, const char *file_name)
{
    XmlFile file(data_dir, file_name);
    if (Reader reader(file); file.read_quickly(reader))
        return reader.take();
    Reader reader(file);
    file.read(reader);
    return reader.take();
}

// A name from the parser's UTF-8, or nothing when it is longer than
// LONGEST_NAME.
std::optional<QString> name_from_utf8(std::string_view utf8);

} // namespace corvalen
