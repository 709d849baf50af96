#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace corvalen {

struct DataFileError;

// Whether the parser's NUL-terminated text is exactly this name. Compared in
// place, without a call: readers ask this of every element and attribute.
inline bool is_named(const char *text, std::string_view name)
{
    // A shorter text differs at its NUL, so no byte past it is read.
    for (const char c : name) {
        if (*text++ != c)
            return false;
    }
    return *text == '\0';
}

// The attributes of a start tag as the parser gives them: UTF-8 names and
// values, read in place.
class XmlAttributes {
public:
    explicit XmlAttributes(const char **pairs) : pairs_(pairs) { }
    // The value of the attribute with exactly this name and no namespace, or
    // nullptr when the tag has none.
    [[nodiscard]] const char *value(std::string_view name) const
    {
        for (const char **pair = pairs_; *pair; pair += 2) {
            if (is_named(pair[0], name))
                return pair[1];
        }
        return nullptr;
    }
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
    // The same file again, for reading its second half on another thread.
    explicit XmlFile(const XmlFile &whole);
    ~XmlFile();
    XmlFile &operator=(const XmlFile &) = delete;

    // Walks the file with the quick scanner. False when the document is not
    // of the plain form it reads: the handler saw part of it, and the file
    // is to be read again with read() and a new handler.
    [[nodiscard]] bool read_quickly(XmlHandler &handler);
    // Walks the whole file with expat.
    void read(XmlHandler &handler);

    // Reading in halves (see XmlFileInHalves). Where a second half may
    // start: just before a tag that opens a line near the middle.
    struct Split {
        qint64 offset = 0;
        std::string root; // the root element's name, to open the second half with
    };
    [[nodiscard]] std::optional<Split> find_split() const;
    enum class HeadEnd { AtSplit, NotAtSplit, Declined };
    // Walks the file quickly up to split.offset: AtSplit when it stops there
    // between two children of the root, so that a second half read from
    // there follows on.
    [[nodiscard]] HeadEnd read_quickly_to(XmlHandler &handler, const Split &split);
    // After NotAtSplit: walks on to the end, as read_quickly() would have.
    [[nodiscard]] bool read_quickly_on();
    // Walks the file quickly from split.offset, as inside the root element.
    // False when that part is not of the plain form.
    [[nodiscard]] bool read_quickly_from(XmlHandler &handler, const Split &split);
    // Throws the first fault in the content, if a reader found one.
    void throw_fault() const;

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
    struct QuickRead;
    // The failure for a read that failed, with the system's reason.
    [[nodiscard]] DataFileError read_error() const;
    enum class QuickEnd { Done, Declined, Stopped };
    // Starts a quick read at offset, of prefix and then the file from there.
    void start_quickly(XmlHandler &handler, qint64 offset, std::string_view prefix);
    QuickEnd scan_quickly(qint64 to);
    // How many line ends the file has before offset `to`.
    [[nodiscard]] qint64 line_ends_before(qint64 to) const;

    QString file_name_;
    QString path_;
    int fd_ = -1;
    qint64 size_ = 0;
    XML_ParserStruct *parser_ = nullptr;
    std::unique_ptr<QuickRead> quick_; // while the quick scanner reads
    // A quick read from a split numbers its lines from there; the lines
    // before the split are counted when a line is first asked for.
    mutable qint64 lines_before_ = 0;
    mutable qint64 uncounted_to_ = 0;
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

// Reads a large data file as two halves on two threads, each into a Reader
// of its own: read_head() and read_tail() may run at the same time, take()
// after both. The second half starts near the middle, where a line opens a
// tag; the first checks that it stops there between two children of the
// root, and otherwise reads on to the end itself. A Reader has
// append(Reader &&later), which adds what the later half read. A document
// the quick scanner declines is read by expat, as read_xml_file does.
template <typename Reader> class XmlFileInHalves {
public:
    XmlFileInHalves(const QString &data_dir, const char *file_name)
        : head_file_(data_dir, file_name), head_(head_file_), split_(head_file_.find_split())
    {
        if (split_) {
            tail_file_.emplace(head_file_);
            tail_.emplace(*tail_file_);
        }
    }

    void read_head()
    {
        if (!split_) {
            quick_ = head_file_.read_quickly(head_);
            return;
        }
        switch (head_file_.read_quickly_to(head_, *split_)) {
        case XmlFile::HeadEnd::AtSplit:
            at_split_ = true;
            break;
        case XmlFile::HeadEnd::NotAtSplit:
            quick_ = head_file_.read_quickly_on();
            break;
        case XmlFile::HeadEnd::Declined:
            break;
        }
    }

    void read_tail()
    {
        if (split_)
            tail_quick_ = tail_file_->read_quickly_from(*tail_, *split_);
    }

    auto take()
    {
        if (at_split_ && tail_quick_) {
            head_file_.throw_fault();
            tail_file_->throw_fault();
            head_.append(std::move(*tail_));
            return head_.take();
        }
        if (quick_)
            return head_.take();
        Reader reader(head_file_);
        head_file_.read(reader);
        return reader.take();
    }

private:
    XmlFile head_file_;
    Reader head_;
    std::optional<XmlFile::Split> split_;
    std::optional<XmlFile> tail_file_;
    std::optional<Reader> tail_;
    bool quick_ = false; // the head read the whole file quickly
    bool at_split_ = false;
    bool tail_quick_ = false;
};

} // namespace corvalen
