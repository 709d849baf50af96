#include "catalogue/xml_file.h"

#include "catalogue/data_files.h"
#include "catalogue/quick_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>

// Debian's expat is built with DTD support; the header declares the entity
// guard's settings only when told so.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// Splits a namespaced name from its namespace. It cannot occur in a
// document (XML 1.0 forbids the character), so no plain name contains it.
constexpr char NAMESPACE_SEPARATOR = '\x01';

QString system_reason(int error_number)
{
    return QString::fromLocal8Bit(std::strerror(error_number));
}

// Opens a data file for reading. Only a regular file is accepted, and it is
// opened without blocking, so a FIFO left at the path cannot hang start-up.
int open_data_file(const QString &file_name, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    if (::stat(native.constData(), &info) != 0) {
        const int error_number = errno;
        if (error_number == ENOENT || error_number == ENOTDIR)
            throw DataFileError(file_name, u"File not found at "_s + path);
        throw DataFileError(file_name, u"Cannot open "_s + path + u": "_s + system_reason(error_number));
    }
    if (S_ISDIR(info.st_mode))
        throw DataFileError(file_name, path + u" is a directory, not a file"_s);

    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error_number = errno;
        if (error_number == EACCES || error_number == EPERM)
            throw DataFileError(file_name, u"Permission denied"_s);
        throw DataFileError(file_name, u"Cannot open "_s + path + u": "_s + system_reason(error_number));
    }
    // Checked again on the open descriptor: the path may have changed since.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw DataFileError(file_name, path + u" is not a regular file"_s);
    }
    return fd;
}

// The largest piece read at once, and the largest decoded file.
constexpr qint64 largest_read = qint64(1) << 30;

// Reads up to `size` bytes from `offset` on; fewer only at the end of the
// file. -1 on error.
qint64 read_fully(int fd, char *buffer, qint64 size, qint64 offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buffer + done, static_cast<std::size_t>(size - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

bool is_expat_encoding(const QByteArray &name)
{
    for (const char *known : {"UTF-8", "UTF-16", "UTF-16BE", "UTF-16LE", "ISO-8859-1", "US-ASCII"}) {
        if (qstricmp(name.constData(), known) == 0)
            return true;
    }
    return false;
}

// The encoding a document's start names, when expat cannot read it itself
// and Qt can decode it: UTF-32 (by its byte-order mark or its first "<"), or
// an encoding declared in the XML declaration such as windows-1252.
std::optional<QStringDecoder> foreign_encoding(const QByteArray &start)
{
    auto starts = [&](const char *bytes, qsizetype n) { return start.startsWith(QByteArrayView(bytes, n)); };
    if (starts("\x00\x00\xfe\xff", 4) || starts("\x00\x00\x00<", 4))
        return QStringDecoder(QStringConverter::Utf32BE, QStringConverter::Flag::Stateless);
    if (starts("\xff\xfe\x00\x00", 4) || starts("<\x00\x00\x00", 4))
        return QStringDecoder(QStringConverter::Utf32LE, QStringConverter::Flag::Stateless);
    if (!start.startsWith("<?xml"))
        return std::nullopt;
    const qsizetype end = start.indexOf("?>");
    const QByteArray declaration = start.left(end < 0 ? start.size() : end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return std::nullopt;
    at += 8;
    auto skip_blanks = [&] {
        while (at < declaration.size() && std::strchr(" \t\r\n", declaration[at]) && declaration[at] != '\0')
            ++at;
    };
    skip_blanks();
    if (at >= declaration.size() || declaration[at] != '=')
        return std::nullopt;
    ++at;
    skip_blanks();
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return std::nullopt;
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    if (close < 0)
        return std::nullopt;
    const QByteArray name = declaration.mid(at + 1, close - at - 1);
    if (name.isEmpty() || is_expat_encoding(name))
        return std::nullopt;
    // Stateless: the file is decoded in one call, so bytes cut off at its end
    // are an error, not a character left for later.
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt; // expat names the unknown encoding
    return decoder;
}

} // namespace

struct XmlCallbacks {
    static void start(void *data, const XML_Char *name, const XML_Char **attributes)
    {
        auto *file = static_cast<XmlFile *>(data);
        ++file->events_;
        file->handler_->start_element(++file->depth_, name, XmlAttributes(attributes));
    }
    static void end(void *data, const XML_Char *)
    {
        auto *file = static_cast<XmlFile *>(data);
        ++file->events_;
        file->handler_->end_element(file->depth_--);
    }
    static void characters(void *data, const XML_Char *text, int length)
    {
        static_cast<XmlFile *>(data)->handler_->characters(std::string_view(text, static_cast<std::size_t>(length)));
    }
};

namespace {

// Hands the quick scanner's events to the file's handler, as expat's are.
class QuickEvents final : public QuickXmlEvents {
public:
    QuickEvents(XmlFile &file, const bool &gathering) : file_(file), gathering_(gathering) { }
    void start_element(const char *name, const char **attributes) override
    {
        XmlCallbacks::start(&file_, name, attributes);
    }
    void end_element() override { XmlCallbacks::end(&file_, nullptr); }
    bool wants_text() const override { return gathering_; }
    void characters(std::string_view utf8) override
    {
        XmlCallbacks::characters(&file_, utf8.data(), static_cast<int>(utf8.size()));
    }

private:
    XmlFile &file_;
    const bool &gathering_;
};

} // namespace

// Where a quick read stands between calls: its scanner, and the bytes read
// from the file but not yet scanned.
struct XmlFile::QuickRead {
    // Pieces of 60 KB stay in the caches; a piece that ends inside one long
    // token makes the next twice as large, as in read().
    static constexpr std::size_t first_piece = 60 * 1024;
    // Room for a piece after what is left of the one before, so that the
    // buffer is allocated once. Never cleared first: only what is read is
    // touched, and fresh pages are dear. Two pieces stay below the 128 KB
    // from which malloc maps fresh memory of its own, so the buffer comes
    // from the heap, which a large build has mapped ahead.
    explicit QuickRead(XmlFile &file) : events(file, file.gathering_), scanner(events) { }
    QuickEvents events;
    QuickXmlScanner scanner;
    std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(2 * first_piece);
    std::size_t capacity = 2 * first_piece;
    std::size_t filled = 0;
    qint64 offset = 0; // of the next byte to read
    std::size_t piece = first_piece;

    void make_room(std::size_t needed)
    {
        if (capacity >= needed)
            return;
        auto larger = std::make_unique_for_overwrite<char[]>(needed);
        if (filled > 0)
            std::memcpy(larger.get(), buffer.get(), filled);
        buffer = std::move(larger);
        capacity = needed;
    }
};

XmlFile::XmlFile(const QString &data_dir, const char *file_name)
    : file_name_(QString::fromLatin1(file_name))
    , path_(QFileInfo(QDir(data_dir), file_name_).absoluteFilePath())
    , fd_(open_data_file(file_name_, path_))
{
    struct stat info { };
    if (::fstat(fd_, &info) == 0)
        size_ = info.st_size;
}

XmlFile::XmlFile(const XmlFile &whole)
    : file_name_(whole.file_name_), path_(whole.path_), fd_(::fcntl(whole.fd_, F_DUPFD_CLOEXEC, 0)), size_(whole.size_)
{
    if (fd_ < 0)
        throw read_error();
}

XmlFile::~XmlFile()
{
    if (parser_)
        XML_ParserFree(parser_);
    ::close(fd_);
}

void XmlFile::gather_text(bool on)
{
    gathering_ = on;
    if (parser_)
        XML_SetCharacterDataHandler(parser_, on ? &XmlCallbacks::characters : nullptr);
}

void XmlFile::fault(const QString &what)
{
    if (!fault_)
        fault_ = what;
}

DataFileError XmlFile::read_error() const
{
    return DataFileError(file_name_, u"Cannot read "_s + path_ + u": "_s + system_reason(errno));
}

void XmlFile::throw_fault() const
{
    if (fault_)
        throw DataFileError(file_name_, *fault_);
}

qint64 XmlFile::line() const
{
    if (!quick_)
        return static_cast<qint64>(XML_GetCurrentLineNumber(parser_));
    if (uncounted_to_ > 0) {
        lines_before_ = line_ends_before(uncounted_to_);
        uncounted_to_ = 0;
    }
    return lines_before_ + quick_->scanner.line();
}

qint64 XmlFile::line_ends_before(qint64 to) const
{
    const auto piece = std::make_unique_for_overwrite<char[]>(QuickRead::first_piece);
    qint64 count = 0;
    for (qint64 offset = 0; offset < to;) {
        const qint64 n = read_fully(fd_, piece.get(), std::min(qint64(QuickRead::first_piece), to - offset), offset);
        if (n < 0)
            throw read_error();
        if (n == 0)
            break;
        count += std::count(piece.get(), piece.get() + n, '\n');
        offset += n;
    }
    return count;
}

void XmlFile::start_quickly(XmlHandler &handler, qint64 offset, std::string_view prefix)
{
    handler_ = &handler;
    lines_before_ = 0;
    uncounted_to_ = 0;
    quick_ = std::make_unique<QuickRead>(*this);
    quick_->offset = offset;
    quick_->make_room(prefix.size() + quick_->piece);
    if (!prefix.empty())
        std::memcpy(quick_->buffer.get(), prefix.data(), prefix.size());
    quick_->filled = prefix.size();
}

XmlFile::QuickEnd XmlFile::scan_quickly(qint64 to)
{
    QuickRead &quick = *quick_;
    for (;;) {
        if (quick.filled + quick.piece > std::size_t(largest_read))
            return QuickEnd::Declined; // expat gives the error for a token this long
        quick.make_room(quick.filled + quick.piece);
        const qint64 wanted = std::min(qint64(quick.piece), to - quick.offset);
        const qint64 size = read_fully(fd_, quick.buffer.get() + quick.filled, wanted, quick.offset);
        if (size < 0)
            throw read_error();
        quick.offset += size;
        quick.filled += std::size_t(size);
        const bool last = size < wanted || wanted == 0; // the end of the file
        std::size_t consumed = 0;
        const auto outcome = quick.scanner.scan(std::string_view(quick.buffer.get(), quick.filled), last, consumed);
        if (outcome == QuickXmlScanner::Outcome::Declined)
            return QuickEnd::Declined;
        if (outcome == QuickXmlScanner::Outcome::Done)
            return QuickEnd::Done;
        if (consumed == 0)
            quick.piece *= 2;
        std::memmove(quick.buffer.get(), quick.buffer.get() + consumed, quick.filled - consumed);
        quick.filled -= consumed;
        if (quick.offset == to)
            return QuickEnd::Stopped;
    }
}

bool XmlFile::read_quickly(XmlHandler &handler)
{
    QByteArray start(1024, Qt::Uninitialized);
    const ssize_t start_size = ::pread(fd_, start.data(), static_cast<std::size_t>(start.size()), 0);
    if (start_size < 0)
        throw read_error();
    start.truncate(start_size);
    if (foreign_encoding(start))
        return false;
    start_quickly(handler, 0, {});
    return read_quickly_on();
}

bool XmlFile::read_quickly_on()
{
    const auto done = qScopeGuard([this] { quick_.reset(); });
    if (scan_quickly(std::numeric_limits<qint64>::max()) != QuickEnd::Done)
        return false;
    throw_fault();
    return true;
}

namespace {

// Takes the name of the root element, and nothing else.
class RootName final : public QuickXmlEvents {
public:
    std::optional<std::string> name;
    void start_element(const char *element, const char **) override
    {
        if (!name)
            name = element;
    }
    void end_element() override { }
    bool wants_text() const override { return false; }
    void characters(std::string_view) override { }
};

} // namespace

std::optional<XmlFile::Split> XmlFile::find_split() const
{
    // Halves smaller than this are not worth a thread.
    constexpr qint64 smallest_half = 256 * 1024;
    if (size_ < 2 * smallest_half)
        return std::nullopt;
    // The root's start tag and a line that opens a tag both come within a
    // few KB in a data file; where they do not, the file is read whole.
    std::array<char, 16 * 1024> bytes;
    auto read_at = [&](qint64 offset) {
        const ssize_t n = ::pread(fd_, bytes.data(), bytes.size(), offset);
        return std::string_view(bytes.data(), n > 0 ? std::size_t(n) : 0);
    };

    const std::string_view start = read_at(0);
    if (foreign_encoding(QByteArray::fromRawData(start.data(), qsizetype(start.size()))))
        return std::nullopt;
    RootName root;
    QuickXmlScanner scanner(root);
    std::size_t consumed = 0;
    if (scanner.scan(start, false, consumed) == QuickXmlScanner::Outcome::Declined || !root.name)
        return std::nullopt;

    // A line that starts, after blanks, with the opening of a tag.
    const qint64 middle = size_ / 2;
    const std::string_view around = read_at(middle);
    for (std::size_t i = around.find('\n'); i != std::string_view::npos; i = around.find('\n', i + 1)) {
        std::size_t at = i + 1;
        while (at < around.size() && (around[at] == ' ' || around[at] == '\t'))
            ++at;
        if (at + 1 >= around.size())
            break; // the tag's start may lie beyond what was read
        const char next = around[at + 1];
        if (around[at] == '<' && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')))
            return Split{middle + qint64(at), *root.name};
    }
    return std::nullopt;
}

XmlFile::HeadEnd XmlFile::read_quickly_to(XmlHandler &handler, const Split &split)
{
    start_quickly(handler, 0, {});
    switch (scan_quickly(split.offset)) {
    case QuickEnd::Declined:
        quick_.reset();
        return HeadEnd::Declined;
    case QuickEnd::Done: // the root closed before the split: not well-formed
        quick_.reset();
        return HeadEnd::Declined;
    case QuickEnd::Stopped:
        break;
    }
    // Only blanks may be left before the split, and they are no text anyone
    // gathers between two children of the root.
    const std::string_view left(quick_->buffer.get(), quick_->filled);
    const bool blanks_left = left.find_first_not_of(" \t\n") == std::string_view::npos;
    if (blanks_left && !gathering_ && quick_->scanner.depth() == 1) {
        quick_.reset();
        return HeadEnd::AtSplit;
    }
    return HeadEnd::NotAtSplit;
}

bool XmlFile::read_quickly_from(XmlHandler &handler, const Split &split)
{
    const std::string prefix = "<" + split.root + ">";
    start_quickly(handler, split.offset, prefix);
    // Lines are numbered from the file's start, but only a fault asks for
    // one: the lines before the split are counted then, not read twice.
    uncounted_to_ = split.offset;
    const auto done = qScopeGuard([this] { quick_.reset(); });
    return scan_quickly(std::numeric_limits<qint64>::max()) == QuickEnd::Done;
}

void XmlFile::read(XmlHandler &handler)
{
    handler_ = &handler;
    depth_ = 0;
    events_ = 0;
    fault_.reset();
    gathering_ = false;
    struct stat info { };
    if (::fstat(fd_, &info) != 0)
        throw read_error();
    const qint64 first_read = std::clamp<qint64>(info.st_size + 1, 64 * 1024, largest_read);

    QByteArray start(1024, Qt::Uninitialized);
    const ssize_t start_size = ::pread(fd_, start.data(), static_cast<std::size_t>(start.size()), 0);
    if (start_size < 0)
        throw read_error();
    start.truncate(start_size);
    std::optional<QStringDecoder> decoder = foreign_encoding(start);

    parser_ = XML_ParserCreateNS(decoder ? "UTF-8" : nullptr, NAMESPACE_SEPARATOR);
    if (!parser_)
        throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &XmlCallbacks::start, &XmlCallbacks::end);
    // The library's guard against entity bombs, flat or nested: expanding
    // past 8 MB, text may be at most 100 times the input.
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser_, 8 * 1024 * 1024);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser_, 100.0f);

    auto check = [&](XML_Status status) {
        if (status != XML_STATUS_ERROR)
            return;
        throw DataFileError(file_name_,
            u"Parse error: line %1, column %2: %3"_s.arg(XML_GetCurrentLineNumber(parser_))
                .arg(XML_GetCurrentColumnNumber(parser_))
                .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser_)))));
    };

    if (decoder) {
        // Decoded by Qt, handed over as UTF-8 (which overrides the declaration).
        QByteArray bytes(info.st_size, Qt::Uninitialized);
        const qint64 size = read_fully(fd_, bytes.data(), bytes.size(), 0);
        if (size < 0)
            throw read_error();
        bytes.truncate(size);
        const QString decoded = decoder->decode(bytes);
        if (decoder->hasError()) {
            const qsizetype bad = std::max<qsizetype>(0, decoded.indexOf(QChar::ReplacementCharacter));
            const qsizetype line_start = bad > 0 ? decoded.lastIndexOf(u'\n', bad - 1) + 1 : 0;
            throw DataFileError(file_name_,
                u"Parse error: line %1, column %2: not well-formed (invalid %3 content)"_s
                    .arg(decoded.left(bad).count(u'\n') + 1)
                    .arg(bad - line_start)
                    .arg(QString::fromLatin1(decoder->name())));
        }
        const QByteArray utf8 = decoded.toUtf8();
        if (utf8.size() > largest_read)
            throw DataFileError(file_name_, path_ + u" is too large to decode"_s);
        check(XML_Parse(parser_, utf8.constData(), static_cast<int>(utf8.size()), true));
    } else {
        // Read in pieces through the parser's one buffer, so a large file
        // costs no copy of itself. A piece that ends inside one long token
        // (a 100 MB attribute) makes the next piece twice as large, so that
        // the token is scanned a few times, not once per piece.
        qint64 chunk = std::min<qint64>(first_read, 1024 * 1024);
        for (qint64 offset = 0;;) {
            void *buffer = XML_GetBuffer(parser_, static_cast<int>(chunk));
            if (!buffer)
                throw std::bad_alloc();
            const qint64 size = read_fully(fd_, static_cast<char *>(buffer), chunk, offset);
            if (size < 0)
                throw read_error();
            offset += size;
            const quint64 events_before = events_;
            check(XML_ParseBuffer(parser_, static_cast<int>(size), size == 0));
            if (size == 0)
                break;
            if (events_ == events_before)
                chunk = std::min(chunk * 2, largest_read);
        }
    }
    if (fault_)
        throw DataFileError(file_name_, *fault_);
}

} // namespace corvalen
